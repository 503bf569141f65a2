#include "LecteurSonSdl.h"

#include "ErreurES.h"

#include <QFile>
#include <QFileInfo>
#include <QLibrary>

// Pour les types et les prototypes seulement : les fonctions viennent de QLibrary.
#include <SDL.h>
#include <sndfile.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

using namespace Qt::StringLiterals;

namespace plumeson {

// Les fonctions de SDL2 utilisées, prises dans la bibliothèque chargée.
struct FonctionsSdl {
    decltype(&::SDL_SetMainReady) SDL_SetMainReady = nullptr;
    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) SDL_GetError = nullptr;
    decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) SDL_PauseAudioDevice = nullptr;
    decltype(&::SDL_LockAudioDevice) SDL_LockAudioDevice = nullptr;
    decltype(&::SDL_UnlockAudioDevice) SDL_UnlockAudioDevice = nullptr;
    decltype(&::SDL_NewAudioStream) SDL_NewAudioStream = nullptr;
    decltype(&::SDL_FreeAudioStream) SDL_FreeAudioStream = nullptr;
    decltype(&::SDL_AudioStreamPut) SDL_AudioStreamPut = nullptr;
    decltype(&::SDL_AudioStreamGet) SDL_AudioStreamGet = nullptr;
    decltype(&::SDL_AudioStreamAvailable) SDL_AudioStreamAvailable = nullptr;
    decltype(&::SDL_AudioStreamFlush) SDL_AudioStreamFlush = nullptr;
};

// Les fonctions de libsndfile utilisées.
struct FonctionsSndfile {
    decltype(&::sf_open_virtual) sf_open_virtual = nullptr;
    decltype(&::sf_strerror) sf_strerror = nullptr;
    decltype(&::sf_readf_float) sf_readf_float = nullptr;
    decltype(&::sf_close) sf_close = nullptr;
};

namespace {

// En dessous, le fichier n'est pas un son (en-tête seul, fichier tronqué).
constexpr sf_count_t TRAMES_MINIMUM = 16;
// Un morceau décodé d'un coup : assez petit pour que jouer() rende vite la main, assez
// grand pour qu'un rappel audio n'en demande que quelques-uns.
constexpr sf_count_t TRAMES_MORCEAU = 4096;

// Le premier nom qui se charge. Une bibliothèque chargée le reste jusqu'à la fin du
// programme (QLibrary ne la décharge pas à sa destruction) : le fil audio peut y être encore.
bool charger(QLibrary& bibliotheque, const QList<LecteurSonSdl::NomBibliotheque>& noms)
{
    for (const auto& n : noms) {
        bibliotheque.setFileNameAndVersion(n.nom, n.version);
        if (bibliotheque.load())
            return true;
    }
    return false;
}

template <typename Fonction>
bool resoudre(QLibrary& bibliotheque, Fonction& fonction, const char* nom)
{
    fonction = reinterpret_cast<Fonction>(bibliotheque.resolve(nom));
    return fonction != nullptr;
}

// Le nom écrit une fois donne le champ et le symbole : ils ne peuvent pas diverger.
#define RESOUDRE(table, nom) resoudre(bibliotheque, table->nom, #nom)

std::unique_ptr<const FonctionsSdl> chargerSdl(const QList<LecteurSonSdl::NomBibliotheque>& noms)
{
    QLibrary bibliotheque;
    if (!charger(bibliotheque, noms))
        return nullptr;
    auto f = std::make_unique<FonctionsSdl>();
    const bool toutes = RESOUDRE(f, SDL_SetMainReady) && RESOUDRE(f, SDL_SetHint) &&
                        RESOUDRE(f, SDL_InitSubSystem) && RESOUDRE(f, SDL_QuitSubSystem) &&
                        RESOUDRE(f, SDL_GetError) && RESOUDRE(f, SDL_OpenAudioDevice) &&
                        RESOUDRE(f, SDL_CloseAudioDevice) && RESOUDRE(f, SDL_PauseAudioDevice) &&
                        RESOUDRE(f, SDL_LockAudioDevice) && RESOUDRE(f, SDL_UnlockAudioDevice) &&
                        RESOUDRE(f, SDL_NewAudioStream) && RESOUDRE(f, SDL_FreeAudioStream) &&
                        RESOUDRE(f, SDL_AudioStreamPut) && RESOUDRE(f, SDL_AudioStreamGet) &&
                        RESOUDRE(f, SDL_AudioStreamAvailable) && RESOUDRE(f, SDL_AudioStreamFlush);
    if (!toutes)
        return nullptr;
    return f;
}

std::unique_ptr<const FonctionsSndfile>
chargerSndfile(const QList<LecteurSonSdl::NomBibliotheque>& noms)
{
    QLibrary bibliotheque;
    if (!charger(bibliotheque, noms))
        return nullptr;
    auto f = std::make_unique<FonctionsSndfile>();
    const bool toutes = RESOUDRE(f, sf_open_virtual) && RESOUDRE(f, sf_strerror) &&
                        RESOUDRE(f, sf_readf_float) && RESOUDRE(f, sf_close);
    if (!toutes)
        return nullptr;
    return f;
}

#undef RESOUDRE

// Le fichier entier en mémoire : il est fermé dès jouer(), et le fil audio ne touche
// jamais le disque.
struct Memoire {
    QByteArray octets;
    sf_count_t position = 0;
};

sf_count_t longueur(void* m)
{
    return static_cast<Memoire*>(m)->octets.size();
}

sf_count_t deplacer(sf_count_t decalage, int origine, void* m)
{
    auto* memoire = static_cast<Memoire*>(m);
    const sf_count_t base = origine == SEEK_CUR   ? memoire->position
                            : origine == SEEK_END ? memoire->octets.size()
                                                  : 0;
    memoire->position = std::clamp<sf_count_t>(base + decalage, 0, memoire->octets.size());
    return memoire->position;
}

sf_count_t lire(void* destination, sf_count_t nombre, void* m)
{
    auto* memoire = static_cast<Memoire*>(m);
    const sf_count_t n =
        std::clamp<sf_count_t>(memoire->octets.size() - memoire->position, 0, nombre);
    std::memcpy(destination, memoire->octets.constData() + memoire->position, size_t(n));
    memoire->position += n;
    return n;
}

sf_count_t ecrire(const void*, sf_count_t, void*)
{
    return 0;
}

sf_count_t position(void* m)
{
    return static_cast<Memoire*>(m)->position;
}

SF_VIRTUAL_IO ES_MEMOIRE{longueur, deplacer, lire, ecrire, position};

} // namespace

// Un son en cours : son fichier en mémoire, décodé par morceaux dans le flux SDL qui le
// convertit au format de la carte.
struct LecteurSonSdl::Source {
    const FonctionsSndfile* sf = nullptr;
    const FonctionsSdl* sdl = nullptr; // dès que le flux existe
    Memoire memoire;
    SNDFILE* fichier = nullptr;
    SDL_AudioStream* flux = nullptr;
    int canaux = 0;
    int frequence = 0;
    sf_count_t tramesALire = 0; // d'après l'en-tête
    bool fin = false;           // silence final ajouté, flux vidangé
    float crete = 0;
    std::vector<float> morceau;

    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source()
    {
        if (flux)
            sdl->SDL_FreeAudioStream(flux);
        if (fichier)
            sf->sf_close(fichier);
    }

    sf_count_t decoder() { return sf->sf_readf_float(fichier, morceau.data(), TRAMES_MORCEAU); }

    void verser(sf_count_t lues)
    {
        if (lues > 0) {
            sdl->SDL_AudioStreamPut(flux, morceau.data(),
                                    int(lues * canaux * sf_count_t(sizeof(float))));
            tramesALire = std::max<sf_count_t>(0, tramesALire - lues);
        }
        // Un morceau incomplet : fin du fichier, ou données tronquées ou abîmées. On joue ce
        // qui a été lu.
        if (lues < TRAMES_MORCEAU) {
            // 100 ms de silence : le rééchantillonneur garde la fin du son sinon.
            std::fill(morceau.begin(), morceau.end(), 0.0f);
            sf_count_t silence = frequence / 10;
            while (silence > 0) {
                const sf_count_t n = std::min(silence, TRAMES_MORCEAU);
                sdl->SDL_AudioStreamPut(flux, morceau.data(),
                                        int(n * canaux * sf_count_t(sizeof(float))));
                silence -= n;
            }
            sdl->SDL_AudioStreamFlush(flux);
            tramesALire = 0;
            fin = true;
        }
    }
};

LecteurSonSdl::Bibliotheques LecteurSonSdl::bibliothequesSysteme()
{
    // Linux : libSDL2-2.0.so.0, libsndfile.so.1 ; Windows : SDL2.dll, sndfile.dll ou
    // libsndfile-1.dll ; macOS : libSDL2.dylib, libsndfile.1.dylib.
    return {{{u"SDL2-2.0"_s, 0}, {u"SDL2"_s, -1}},
            {{u"sndfile"_s, 1}, {u"sndfile"_s, -1}, {u"libsndfile-1"_s, -1}, {u"sndfile-1"_s, -1}}};
}

LecteurSonSdl::LecteurSonSdl(Bibliotheques bibliotheques)
    : m_bibliotheques(std::move(bibliotheques))
{
}

LecteurSonSdl::~LecteurSonSdl()
{
    // Fermer le périphérique arrête le fil audio : la source n'est plus lue ensuite.
    if (m_peripherique != 0)
        m_sdl->SDL_CloseAudioDevice(m_peripherique);
    m_source.reset();
    if (m_sdl)
        m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const FonctionsSndfile* LecteurSonSdl::sndfile()
{
    if (!m_sndfileEssaye) {
        m_sndfileEssaye = true;
        m_sndfile = chargerSndfile(m_bibliotheques.sndfile);
    }
    return m_sndfile.get();
}

bool LecteurSonSdl::ouvrirPeripherique()
{
    // Ouvert au premier son seulement : le démarrage du programme n'attend pas l'audio.
    if (m_essaye)
        return m_peripherique != 0;
    m_essaye = true;
    // Sans SDL2, comme sans carte son : silence.
    m_sdl = chargerSdl(m_bibliotheques.sdl);
    if (!m_sdl)
        return false;
    m_sdl->SDL_SetMainReady();
    // Sans cela, SDL prend SIGINT et SIGTERM pour lui : une fin de session ne fermerait plus
    // le programme, ou sans l'enregistrement de fermeture.
    m_sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Un écran sans bus de session (sans bureau, ssh -X) : la bibliothèque D-Bus que SDL
    // appelle en démarrerait un, qui survivrait au programme. Le temps de l'ouverture
    // seulement : les programmes lancés ensuite retrouvent l'environnement tel quel.
    const bool sansBus = qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
    if (sansBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    const bool ouvert = m_sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (sansBus)
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    if (!ouvert) {
        m_sdl.reset();
        return false;
    }
    SDL_AudioSpec voulu{};
    voulu.freq = 44100;
    voulu.format = AUDIO_F32SYS;
    voulu.channels = 2;
    voulu.samples = 2048;
    voulu.callback = &LecteurSonSdl::rappel;
    voulu.userdata = this;
    SDL_AudioSpec obtenu{};
    m_peripherique = m_sdl->SDL_OpenAudioDevice(nullptr, 0, &voulu, &obtenu,
                                                SDL_AUDIO_ALLOW_FREQUENCY_CHANGE |
                                                    SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m_peripherique == 0)
        return false;
    m_frequence = obtenu.freq;
    m_canaux = obtenu.channels;
    // La carte tourne dès lors : sans son en cours, le rappel donne du silence.
    m_sdl->SDL_PauseAudioDevice(m_peripherique, 0);
    return true;
}

void LecteurSonSdl::rappel(void* lecteur, std::uint8_t* sortie, int longueur)
{
    // Appelé dans le fil audio de SDL, le périphérique verrouillé.
    Source* source = static_cast<LecteurSonSdl*>(lecteur)->m_source.get();
    int donnes = 0;
    if (source) {
        const FonctionsSdl* sdl = source->sdl;
        while (!source->fin && sdl->SDL_AudioStreamAvailable(source->flux) < longueur)
            source->verser(source->decoder());
        donnes = std::max(0, sdl->SDL_AudioStreamGet(source->flux, sortie, longueur));
        const auto* echantillons = reinterpret_cast<const float*>(sortie);
        for (size_t i = 0; i < size_t(donnes) / sizeof(float); ++i)
            source->crete = std::max(source->crete, std::fabs(echantillons[i]));
    }
    std::memset(sortie + donnes, 0, size_t(longueur - donnes));
}

void LecteurSonSdl::jouer(const QString& chemin)
{
    auto source = std::make_unique<Source>();
    {
        QFile fichier(chemin);
        errno = 0;
        if (!fichier.open(QIODevice::ReadOnly))
            throw ErreurES::depuisErrno(errno != 0 ? errno : ENOENT);
        source->memoire.octets = fichier.readAll();
    }
    source->sf = sndfile();
    if (!source->sf)
        throw ErreurES(u"Impossible de lire les sons : bibliothèque libsndfile absente"_s);
    const QString nom = QFileInfo(chemin).fileName();
    SF_INFO info{};
    source->fichier = source->sf->sf_open_virtual(&ES_MEMOIRE, SFM_READ, &info, &source->memoire);
    if (!source->fichier)
        throw ErreurES(u"Le son %1 est illisible : %2"_s.arg(
            nom, QString::fromLocal8Bit(source->sf->sf_strerror(nullptr))));
    const auto vide = [&] { return ErreurES(u"Le son %1 est vide ou abîmé"_s.arg(nom)); };
    if (info.frames < TRAMES_MINIMUM || info.channels < 1 || info.samplerate < 1)
        throw vide();
    source->canaux = info.channels;
    source->frequence = info.samplerate;
    source->tramesALire = info.frames;
    source->morceau.resize(size_t(TRAMES_MORCEAU) * size_t(info.channels));
    // Le premier morceau tout de suite : des données illisibles se voient ici.
    const sf_count_t lues = source->decoder();
    if (lues < TRAMES_MINIMUM)
        throw vide();

    if (!ouvrirPeripherique())
        return;
    source->sdl = m_sdl.get();
    source->flux = m_sdl->SDL_NewAudioStream(AUDIO_F32SYS, Uint8(info.channels), info.samplerate,
                                             AUDIO_F32SYS, Uint8(m_canaux), m_frequence);
    if (!source->flux)
        throw ErreurES(u"Le son %1 ne peut pas être joué : %2"_s.arg(
            nom, QString::fromLocal8Bit(m_sdl->SDL_GetError())));
    source->verser(lues);

    // L'échange coupe le son précédent ; l'ancienne source est libérée hors du verrou.
    m_sdl->SDL_LockAudioDevice(m_peripherique);
    m_source.swap(source);
    m_sdl->SDL_UnlockAudioDevice(m_peripherique);
}

LecteurSonSdl::EtatLecture LecteurSonSdl::etat() const
{
    EtatLecture e;
    if (m_peripherique == 0)
        return e;
    e.peripherique = true;
    m_sdl->SDL_LockAudioDevice(m_peripherique);
    if (const Source* s = m_source.get()) {
        e.octetsPrets = std::max(0, m_sdl->SDL_AudioStreamAvailable(s->flux));
        const double octetsParSeconde = double(m_frequence) * m_canaux * sizeof(float);
        e.secondesRestantes = double(e.octetsPrets) / octetsParSeconde +
                              double(s->tramesALire) / s->frequence + (s->fin ? 0.0 : 0.1);
        e.crete = s->crete;
    }
    m_sdl->SDL_UnlockAudioDevice(m_peripherique);
    return e;
}

} // namespace plumeson
