#include "LecteurSonSdl.h"

#include "ErreurES.h"

#include "Bibliotheque.h"
#include <QFile>
#include <QFileInfo>

#include <QLibrary>

// Pour les types et les prototypes seulement : les fonctions viennent de QLibrary.
#include <SDL.h>
#include <rubberband/rubberband-c.h>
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

// Les fonctions de Rubber Band utilisées (l'interface C).
struct FonctionsRubberband {
    decltype(&::rubberband_new) rubberband_new = nullptr;
    decltype(&::rubberband_delete) rubberband_delete = nullptr;
    decltype(&::rubberband_set_max_process_size) rubberband_set_max_process_size = nullptr;
    decltype(&::rubberband_get_preferred_start_pad) rubberband_get_preferred_start_pad = nullptr;
    decltype(&::rubberband_get_start_delay) rubberband_get_start_delay = nullptr;
    decltype(&::rubberband_process) rubberband_process = nullptr;
    decltype(&::rubberband_available) rubberband_available = nullptr;
    decltype(&::rubberband_retrieve) rubberband_retrieve = nullptr;
};

namespace {

// En dessous, le fichier n'est pas un son (en-tête seul, fichier tronqué).
constexpr sf_count_t TRAMES_MINIMUM = 16;
// Un morceau décodé d'un coup : assez petit pour que jouer() rende vite la main, assez
// grand pour qu'un rappel audio n'en demande que quelques-uns.
constexpr sf_count_t TRAMES_MORCEAU = 4096;

// Le nom écrit une fois donne le champ et le symbole : ils ne peuvent pas diverger.
#define RESOUDRE(table, nom) resoudre(bibliotheque, table->nom, #nom)

std::unique_ptr<const FonctionsSdl> chargerSdl(const QList<LecteurSonSdl::NomBibliotheque>& noms)
{
    QLibrary bibliotheque;
    if (!ChargerPremiere(bibliotheque, noms))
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
    if (!ChargerPremiere(bibliotheque, noms))
        return nullptr;
    auto f = std::make_unique<FonctionsSndfile>();
    const bool toutes = RESOUDRE(f, sf_open_virtual) && RESOUDRE(f, sf_strerror) &&
                        RESOUDRE(f, sf_readf_float) && RESOUDRE(f, sf_close);
    if (!toutes)
        return nullptr;
    return f;
}

// Les versions 2 n'ont pas le remplissage de départ : sans lui, le début du mot serait
// estompé ; elles comptent comme absentes.
std::unique_ptr<const FonctionsRubberband>
chargerRubberband(const QList<LecteurSonSdl::NomBibliotheque>& noms)
{
    QLibrary bibliotheque;
    if (!ChargerPremiere(bibliotheque, noms))
        return nullptr;
    auto f = std::make_unique<FonctionsRubberband>();
    const bool toutes = RESOUDRE(f, rubberband_new) && RESOUDRE(f, rubberband_delete) &&
                        RESOUDRE(f, rubberband_set_max_process_size) &&
                        RESOUDRE(f, rubberband_get_preferred_start_pad) &&
                        RESOUDRE(f, rubberband_get_start_delay) &&
                        RESOUDRE(f, rubberband_process) && RESOUDRE(f, rubberband_available) &&
                        RESOUDRE(f, rubberband_retrieve);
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

// Un son en cours : son fichier en mémoire (ou ses échantillons), décodé par morceaux dans
// le flux SDL qui le convertit au format de la carte ; étiré en chemin pour le ralenti.
struct LecteurSonSdl::Source {
    const FonctionsSndfile* sf = nullptr;
    const FonctionsSdl* sdl = nullptr;       // dès que le flux existe
    const FonctionsRubberband* rb = nullptr; // dès que l'étireur existe
    Memoire memoire;
    SNDFILE* fichier = nullptr;
    QList<qint16> echantillons; // sans fichier : un son mono en mémoire
    qsizetype lus = 0;
    sf_count_t enAttente = 0; // le premier morceau, décodé avant que le flux existe
    SDL_AudioStream* flux = nullptr;
    RubberBandState etireur = nullptr;
    double etirement = 1; // durée jouée pour une seconde du son
    unsigned aJeter = 0;  // le retard de l'étireur, en tête de sa sortie
    int canaux = 0;
    int frequence = 0;
    sf_count_t tramesALire = 0; // d'après l'en-tête
    bool fin = false;           // silence final ajouté, flux vidangé
    float crete = 0;
    std::vector<float> morceau;
    // Pour l'étireur, qui prend et rend chaque canal à part.
    std::vector<std::vector<float>> plans;
    std::vector<float*> voies;

    Source() = default;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;
    ~Source()
    {
        if (etireur)
            rb->rubberband_delete(etireur);
        if (flux)
            sdl->SDL_FreeAudioStream(flux);
        if (fichier)
            sf->sf_close(fichier);
    }

    sf_count_t decoder()
    {
        if (fichier)
            return sf->sf_readf_float(fichier, morceau.data(), TRAMES_MORCEAU);
        const qsizetype n = std::min<qsizetype>(echantillons.size() - lus, TRAMES_MORCEAU);
        for (qsizetype i = 0; i < n; ++i)
            morceau[size_t(i)] = float(echantillons.at(lus + i)) / 32768.0f;
        lus += n;
        return n;
    }

    void mettre(const float* donnees, sf_count_t trames)
    {
        sdl->SDL_AudioStreamPut(flux, donnees, int(trames * canaux * sf_count_t(sizeof(float))));
    }

    // Ralenti d'un facteur etirement, à la même hauteur : temps réel, sans fil à lui, car
    // l'étireur tourne dans le rappel audio.
    bool preparerEtireur(const FonctionsRubberband* fonctions)
    {
        RubberBandOptions options =
            RubberBandOptionProcessRealTime | RubberBandOptionThreadingNever;
        if (canaux > 1)
            options |= RubberBandOptionChannelsTogether;
        etireur = fonctions->rubberband_new(unsigned(frequence), unsigned(canaux), options,
                                            etirement, 1.0);
        if (!etireur)
            return false;
        rb = fonctions;
        rb->rubberband_set_max_process_size(etireur, unsigned(TRAMES_MORCEAU));
        plans.assign(size_t(canaux), std::vector<float>(size_t(TRAMES_MORCEAU)));
        voies.resize(size_t(canaux));
        for (int c = 0; c < canaux; ++c)
            voies[size_t(c)] = plans[size_t(c)].data();
        // Des zéros d'abord, puis la sortie prise après le retard : le début du son n'est
        // ni estompé ni précédé d'un blanc.
        sf_count_t remplissage = rb->rubberband_get_preferred_start_pad(etireur);
        for (auto& plan : plans)
            std::fill(plan.begin(), plan.end(), 0.0f);
        while (remplissage > 0) {
            const sf_count_t n = std::min(remplissage, TRAMES_MORCEAU);
            rb->rubberband_process(etireur, voies.data(), unsigned(n), 0);
            remplissage -= n;
        }
        aJeter = rb->rubberband_get_start_delay(etireur);
        return true;
    }

    // Ce que l'étireur a de prêt, vers le flux.
    void recuperer()
    {
        int prets = 0;
        while ((prets = rb->rubberband_available(etireur)) > 0) {
            const unsigned n = rb->rubberband_retrieve(
                etireur, voies.data(), unsigned(std::min<sf_count_t>(prets, TRAMES_MORCEAU)));
            if (n == 0)
                break;
            const unsigned jetes = std::min(n, aJeter);
            aJeter -= jetes;
            for (unsigned i = jetes; i < n; ++i)
                for (int c = 0; c < canaux; ++c)
                    morceau[size_t((i - jetes) * unsigned(canaux) + unsigned(c))] =
                        plans[size_t(c)][i];
            mettre(morceau.data(), n - jetes);
        }
    }

    void etirer(sf_count_t lues, bool dernier)
    {
        for (sf_count_t i = 0; i < lues; ++i)
            for (int c = 0; c < canaux; ++c)
                plans[size_t(c)][size_t(i)] = morceau[size_t(i * canaux + c)];
        rb->rubberband_process(etireur, voies.data(), unsigned(lues), dernier ? 1 : 0);
        recuperer();
        // Après le dernier morceau, l'étireur rend sa queue en quelques appels au plus.
        for (int essai = 0; dernier && essai < 8 && rb->rubberband_available(etireur) == 0;
             ++essai) {
            rb->rubberband_process(etireur, voies.data(), 0, 1);
            recuperer();
        }
    }

    void verser(sf_count_t lues)
    {
        const bool dernier = lues < TRAMES_MORCEAU;
        if (lues > 0 || (etireur && dernier)) {
            if (etireur)
                etirer(std::max<sf_count_t>(lues, 0), dernier);
            else
                mettre(morceau.data(), lues);
            tramesALire = std::max<sf_count_t>(0, tramesALire - std::max<sf_count_t>(lues, 0));
        }
        // Un morceau incomplet : fin du fichier, ou données tronquées ou abîmées. On joue ce
        // qui a été lu.
        if (dernier) {
            // 100 ms de silence : le rééchantillonneur garde la fin du son sinon.
            std::fill(morceau.begin(), morceau.end(), 0.0f);
            sf_count_t silence = frequence / 10;
            while (silence > 0) {
                const sf_count_t n = std::min(silence, TRAMES_MORCEAU);
                mettre(morceau.data(), n);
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
    // Linux : libSDL2-2.0.so.0, libsndfile.so.1, librubberband.so.2 ; Windows : SDL2.dll,
    // sndfile.dll ou libsndfile-1.dll, rubberband.dll ; macOS : libSDL2.dylib,
    // libsndfile.1.dylib, librubberband.2.dylib.
    return {{{u"SDL2-2.0"_s, 0}, {u"SDL2"_s, -1}},
            {{u"sndfile"_s, 1}, {u"sndfile"_s, -1}, {u"libsndfile-1"_s, -1}, {u"sndfile-1"_s, -1}},
            {{u"rubberband"_s, 2}, {u"rubberband"_s, -1}, {u"rubberband-2"_s, -1}}};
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

const FonctionsRubberband* LecteurSonSdl::rubberband()
{
    if (!m_rubberbandEssaye) {
        m_rubberbandEssaye = true;
        m_rubberband = chargerRubberband(m_bibliotheques.rubberband);
    }
    return m_rubberband.get();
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
    auto* moi = static_cast<LecteurSonSdl*>(lecteur);
    Source* source = moi->m_source.get();
    int donnes = 0;
    if (source) {
        const FonctionsSdl* sdl = source->sdl;
        while (!source->fin && sdl->SDL_AudioStreamAvailable(source->flux) < longueur)
            source->verser(source->decoder());
        donnes = std::max(0, sdl->SDL_AudioStreamGet(source->flux, sortie, longueur));
        const auto* echantillons = reinterpret_cast<const float*>(sortie);
        for (size_t i = 0; i < size_t(donnes) / sizeof(float); ++i)
            source->crete = std::max(source->crete, std::fabs(echantillons[i]));
        const int trames = donnes / int(sizeof(float)) / moi->m_canaux;
        if (moi->m_sortie && trames > 0)
            moi->m_sortie(echantillons, trames, moi->m_canaux, moi->m_frequence);
    }
    std::memset(sortie + donnes, 0, size_t(longueur - donnes));
}

std::unique_ptr<LecteurSonSdl::Source> LecteurSonSdl::ouvrir(const QString& chemin)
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
    source->enAttente = lues;
    return source;
}

void LecteurSonSdl::lancer(std::unique_ptr<Source> source, const QString& nom)
{
    source->sdl = m_sdl.get();
    source->flux = m_sdl->SDL_NewAudioStream(AUDIO_F32SYS, Uint8(source->canaux), source->frequence,
                                             AUDIO_F32SYS, Uint8(m_canaux), m_frequence);
    if (!source->flux) {
        const QString raison = QString::fromLocal8Bit(m_sdl->SDL_GetError());
        throw ErreurES(nom.isEmpty() ? u"Le son ne peut pas être joué : %1"_s.arg(raison)
                                     : u"Le son %1 ne peut pas être joué : %2"_s.arg(nom, raison));
    }
    // Le premier morceau, décodé à l'ouverture, attend dans le tampon.
    source->verser(source->enAttente);

    // L'échange coupe le son précédent ; l'ancienne source est libérée hors du verrou.
    m_sdl->SDL_LockAudioDevice(m_peripherique);
    m_source.swap(source);
    m_sdl->SDL_UnlockAudioDevice(m_peripherique);
}

void LecteurSonSdl::jouer(const QString& chemin)
{
    auto source = ouvrir(chemin);
    if (!ouvrirPeripherique())
        return;
    lancer(std::move(source), QFileInfo(chemin).fileName());
}

void LecteurSonSdl::jouerLentement(const QString& chemin, double vitesse)
{
    auto source = ouvrir(chemin);
    if (!ouvrirPeripherique())
        return;
    // Sans Rubber Band, ou si l'étireur refuse ce son, l'élève l'entend à vitesse normale
    // plutôt que rien.
    if (vitesse > 0 && vitesse != 1 && rubberband()) {
        source->etirement = 1 / vitesse;
        if (!source->preparerEtireur(m_rubberband.get()))
            source->etirement = 1;
    }
    lancer(std::move(source), QFileInfo(chemin).fileName());
}

void LecteurSonSdl::jouerSon(const Son& son)
{
    if (!ouvrirPeripherique())
        return;
    if (son.echantillons.isEmpty() || son.frequence < 1) {
        // Rien à jouer : le son précédent s'arrête quand même.
        std::unique_ptr<Source> aucune;
        m_sdl->SDL_LockAudioDevice(m_peripherique);
        m_source.swap(aucune);
        m_sdl->SDL_UnlockAudioDevice(m_peripherique);
        return;
    }
    auto source = std::make_unique<Source>();
    source->echantillons = son.echantillons;
    source->canaux = 1;
    source->frequence = son.frequence;
    source->tramesALire = son.echantillons.size();
    source->morceau.resize(size_t(TRAMES_MORCEAU));
    source->enAttente = source->decoder();
    lancer(std::move(source), QString());
}

void LecteurSonSdl::surveillerSortie(Sortie sortie)
{
    if (m_peripherique != 0)
        m_sdl->SDL_LockAudioDevice(m_peripherique);
    m_sortie = std::move(sortie);
    if (m_peripherique != 0)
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
                              double(s->tramesALire) * s->etirement / s->frequence +
                              (s->fin ? 0.0 : 0.1);
        e.crete = s->crete;
    }
    m_sdl->SDL_UnlockAudioDevice(m_peripherique);
    return e;
}

} // namespace plumeson
