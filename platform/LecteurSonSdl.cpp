#include "LecteurSonSdl.h"

#include "ErreurES.h"

#include <QFile>

#include <SDL.h>
#include <sndfile.h>

#include <vector>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// En dessous, le fichier n'est pas un son (en-tête seul, fichier tronqué).
constexpr sf_count_t TRAMES_MINIMUM = 16;

} // namespace

LecteurSonSdl::~LecteurSonSdl()
{
    if (m_peripherique != 0)
        SDL_CloseAudioDevice(m_peripherique);
    if (m_essaye)
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool LecteurSonSdl::ouvrirPeripherique()
{
    // Ouvert au premier son seulement : le démarrage du programme n'attend pas l'audio.
    if (m_essaye)
        return m_peripherique != 0;
    m_essaye = true;
    SDL_SetMainReady();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        return false;
    SDL_AudioSpec voulu{};
    voulu.freq = 44100;
    voulu.format = AUDIO_F32SYS;
    voulu.channels = 2;
    voulu.samples = 2048;
    SDL_AudioSpec obtenu{};
    m_peripherique =
        SDL_OpenAudioDevice(nullptr, 0, &voulu, &obtenu,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE);
    if (m_peripherique == 0)
        return false;
    m_frequence = obtenu.freq;
    m_canaux = obtenu.channels;
    return true;
}

void LecteurSonSdl::jouer(const QString& chemin)
{
    SF_INFO info{};
    SNDFILE* fichier = sf_open(QFile::encodeName(chemin).constData(), SFM_READ, &info);
    if (!fichier)
        throw ErreurES(QString::fromLocal8Bit(sf_strerror(nullptr)));
    if (info.frames < TRAMES_MINIMUM || info.channels < 1) {
        sf_close(fichier);
        throw ErreurES(u"Le fichier son %1 est vide ou abîmé"_s.arg(chemin));
    }
    std::vector<float> echantillons(size_t(info.frames) * size_t(info.channels));
    const sf_count_t lues = sf_readf_float(fichier, echantillons.data(), info.frames);
    sf_close(fichier);
    echantillons.resize(size_t(lues) * size_t(info.channels));

    if (!ouvrirPeripherique())
        return;

    SDL_AudioStream* flux = SDL_NewAudioStream(AUDIO_F32SYS, Uint8(info.channels), info.samplerate,
                                               AUDIO_F32SYS, Uint8(m_canaux), m_frequence);
    if (!flux)
        return;
    SDL_AudioStreamPut(flux, echantillons.data(), int(echantillons.size() * sizeof(float)));
    // 100 ms de silence : le rééchantillonneur garde la fin du son sinon.
    std::vector<float> silence(size_t(info.samplerate / 10) * size_t(info.channels), 0.0f);
    SDL_AudioStreamPut(flux, silence.data(), int(silence.size() * sizeof(float)));
    SDL_AudioStreamFlush(flux);
    std::vector<Uint8> sortie(size_t(SDL_AudioStreamAvailable(flux)));
    const int obtenus = SDL_AudioStreamGet(flux, sortie.data(), int(sortie.size()));
    SDL_FreeAudioStream(flux);

    SDL_ClearQueuedAudio(m_peripherique);
    if (obtenus > 0)
        SDL_QueueAudio(m_peripherique, sortie.data(), Uint32(obtenus));
    SDL_PauseAudioDevice(m_peripherique, 0);
}

} // namespace plumeson
