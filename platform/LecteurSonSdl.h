#pragma once

#include "Plateforme.h"

#include <cstdint>

namespace plumeson {

// Le lecteur unique du programme : libsndfile lit tous les codecs WAV, SDL2 joue. Un
// nouveau son vide la file (il coupe le précédent). Sans périphérique audio, silence.
class LecteurSonSdl : public LecteurSon {
public:
    LecteurSonSdl() = default;
    ~LecteurSonSdl() override;
    LecteurSonSdl(const LecteurSonSdl&) = delete;
    LecteurSonSdl& operator=(const LecteurSonSdl&) = delete;

    void jouer(const QString& chemin) override;

private:
    bool ouvrirPeripherique();

    bool m_essaye = false;
    std::uint32_t m_peripherique = 0;
    int m_frequence = 0;
    int m_canaux = 0;
};

} // namespace plumeson
