#include "MicroSdl.h"

#include "Bibliotheque.h"

#include <QLibrary>

// Pour les types et les prototypes seulement : les fonctions viennent de QLibrary.
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

using namespace Qt::StringLiterals;

namespace plumeson {

// Les fonctions de SDL2 dont la capture a besoin, prises dans la bibliothèque chargée.
struct FonctionsCaptureSdl {
    decltype(&::SDL_SetMainReady) SDL_SetMainReady = nullptr;
    decltype(&::SDL_SetHint) SDL_SetHint = nullptr;
    decltype(&::SDL_InitSubSystem) SDL_InitSubSystem = nullptr;
    decltype(&::SDL_QuitSubSystem) SDL_QuitSubSystem = nullptr;
    decltype(&::SDL_GetError) SDL_GetError = nullptr;
    decltype(&::SDL_GetNumAudioDevices) SDL_GetNumAudioDevices = nullptr;
    decltype(&::SDL_OpenAudioDevice) SDL_OpenAudioDevice = nullptr;
    decltype(&::SDL_CloseAudioDevice) SDL_CloseAudioDevice = nullptr;
    decltype(&::SDL_PauseAudioDevice) SDL_PauseAudioDevice = nullptr;
    decltype(&::SDL_LockAudioDevice) SDL_LockAudioDevice = nullptr;
    decltype(&::SDL_UnlockAudioDevice) SDL_UnlockAudioDevice = nullptr;
};

namespace {

constexpr int FREQUENCE = 22050;
// 23 ms par rappel : le vumètre bouge sans à-coups et le début du mot n'attend pas.
constexpr Uint16 TRAMES_RAPPEL = 512;
// De quoi dire une phrase sans que le fil audio ait à agrandir la mémoire.
constexpr int SECONDES_RESERVEES = 10;

// Le nom écrit une fois donne le champ et le symbole.
#define RESOUDRE(nom) resoudre(bibliotheque, f->nom, #nom)

// Une bibliothèque chargée le reste jusqu'à la fin du programme (QLibrary ne la décharge pas
// à sa destruction) : le lecteur de sons peut s'en servir aussi.
std::unique_ptr<const FonctionsCaptureSdl> chargerSdl(const QList<MicroSdl::NomBibliotheque>& noms)
{
    QLibrary bibliotheque;
    if (!ChargerPremiere(bibliotheque, noms))
        return nullptr;
    auto f = std::make_unique<FonctionsCaptureSdl>();
    const bool toutes = RESOUDRE(SDL_SetMainReady) && RESOUDRE(SDL_SetHint) &&
                        RESOUDRE(SDL_InitSubSystem) && RESOUDRE(SDL_QuitSubSystem) &&
                        RESOUDRE(SDL_GetError) && RESOUDRE(SDL_GetNumAudioDevices) &&
                        RESOUDRE(SDL_OpenAudioDevice) && RESOUDRE(SDL_CloseAudioDevice) &&
                        RESOUDRE(SDL_PauseAudioDevice) && RESOUDRE(SDL_LockAudioDevice) &&
                        RESOUDRE(SDL_UnlockAudioDevice);
    if (!toutes)
        return nullptr;
    return f;
}

#undef RESOUDRE

} // namespace

// Ce qu'un enregistrement a capté, et sa crête depuis la dernière lecture du vumètre.
struct MicroSdl::Capture {
    Son son;
    int crete = 0;
};

QList<MicroSdl::NomBibliotheque> MicroSdl::bibliothequesSysteme()
{
    // Linux : libSDL2-2.0.so.0 ; Windows : SDL2.dll ; macOS : libSDL2.dylib.
    return {{u"SDL2-2.0"_s, 0}, {u"SDL2"_s, -1}};
}

MicroSdl::MicroSdl(QList<NomBibliotheque> bibliotheques) : m_bibliotheques(std::move(bibliotheques))
{
}

MicroSdl::~MicroSdl()
{
    fermer();
    if (m_initialise)
        m_sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool MicroSdl::initialiser(QString& erreur)
{
    if (!m_chargementEssaye) {
        m_chargementEssaye = true;
        m_sdl = chargerSdl(m_bibliotheques);
    }
    if (!m_sdl) {
        erreur = u"Impossible d'enregistrer : bibliothèque SDL2 absente"_s;
        return false;
    }
    if (m_initialise)
        return true;
    m_sdl->SDL_SetMainReady();
    // Comme le lecteur de sons : SIGINT et SIGTERM restent au programme.
    m_sdl->SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Sans bus de session, la bibliothèque D-Bus que SDL appelle en démarrerait un qui
    // survivrait au programme ; le temps de l'ouverture seulement.
    const bool sansBus = qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS");
    if (sansBus)
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    // Compté par SDL : le lecteur de sons et le microphone l'ouvrent et le ferment chacun.
    m_initialise = m_sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
    if (sansBus)
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // Réessayé au prochain enregistrement : le son de l'ordinateur a pu revenir.
    if (!m_initialise)
        erreur = u"Impossible d'enregistrer : le son de l'ordinateur ne répond pas (%1)"_s.arg(
            QString::fromUtf8(m_sdl->SDL_GetError()));
    return m_initialise;
}

bool MicroSdl::demarrer(QString& erreur)
{
    // Recommencer efface l'enregistrement en cours.
    fermer();
    if (!initialiser(erreur))
        return false;
    m_capture = std::make_unique<Capture>();
    m_capture->son.frequence = FREQUENCE;
    m_capture->son.echantillons.reserve(qsizetype(FREQUENCE) * SECONDES_RESERVEES);
    SDL_AudioSpec voulu{};
    voulu.freq = FREQUENCE;
    voulu.format = AUDIO_S16SYS;
    voulu.channels = 1;
    voulu.samples = TRAMES_RAPPEL;
    voulu.callback = &MicroSdl::rappel;
    voulu.userdata = m_capture.get();
    SDL_AudioSpec obtenu{};
    // Aucun changement permis : SDL convertit ce que donne la carte, le son arrive au format
    // des items.
    m_peripherique = m_sdl->SDL_OpenAudioDevice(nullptr, 1, &voulu, &obtenu, 0);
    if (m_peripherique == 0) {
        const QString raison = QString::fromUtf8(m_sdl->SDL_GetError());
        m_capture.reset();
        if (m_sdl->SDL_GetNumAudioDevices(1) <= 0)
            erreur = u"Aucun microphone n'a été trouvé (%1)"_s.arg(raison);
        else
            erreur = u"Le microphone n'a pas pu être ouvert (%1)"_s.arg(raison);
        return false;
    }
    m_sdl->SDL_PauseAudioDevice(m_peripherique, 0);
    return true;
}

void MicroSdl::rappel(void* capture, std::uint8_t* donnees, int longueur)
{
    // Dans le fil audio de SDL, le périphérique verrouillé.
    auto* c = static_cast<Capture*>(capture);
    auto& e = c->son.echantillons;
    const qsizetype debut = e.size();
    const qsizetype n = longueur / qsizetype(sizeof(qint16));
    e.resize(debut + n);
    std::memcpy(e.data() + debut, donnees, size_t(n) * sizeof(qint16));
    for (qsizetype i = debut; i < e.size(); ++i)
        c->crete = std::max(c->crete, std::abs(int(e[i])));
}

float MicroSdl::niveau()
{
    if (m_peripherique == 0)
        return 0;
    m_sdl->SDL_LockAudioDevice(m_peripherique);
    const int crete = std::exchange(m_capture->crete, 0);
    m_sdl->SDL_UnlockAudioDevice(m_peripherique);
    return std::min(1.0f, float(crete) / 32767.0f);
}

Son MicroSdl::arreter()
{
    if (m_peripherique == 0)
        return {};
    // La fermeture attend la fin du fil audio : la capture n'est plus touchée ensuite.
    m_sdl->SDL_CloseAudioDevice(m_peripherique);
    m_peripherique = 0;
    Son son = std::move(m_capture->son);
    m_capture.reset();
    return son;
}

void MicroSdl::fermer()
{
    if (m_peripherique != 0) {
        m_sdl->SDL_CloseAudioDevice(m_peripherique);
        m_peripherique = 0;
    }
    m_capture.reset();
}

} // namespace plumeson
