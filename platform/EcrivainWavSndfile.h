#pragma once

#include "EcrireItem.h"

#include "LecteurSonSdl.h"

namespace plumeson {

// Les items écrits par libsndfile en WAV PCM 16 bits. La bibliothèque est chargée au premier
// item, comme pour le lecteur ; sans elle, chaque écriture le signale.
class EcrivainWavSndfile : public EcrivainWav {
public:
    explicit EcrivainWavSndfile(
        QList<LecteurSonSdl::NomBibliotheque> noms = LecteurSonSdl::bibliothequesSysteme().sndfile);
    ~EcrivainWavSndfile() override;
    EcrivainWavSndfile(const EcrivainWavSndfile&) = delete;
    EcrivainWavSndfile& operator=(const EcrivainWavSndfile&) = delete;

    void ecrire(QIODevice& fichier, const Son& son) override;

private:
    struct Fonctions;
    const Fonctions* fonctions();

    QList<LecteurSonSdl::NomBibliotheque> m_noms;
    bool m_essaye = false;
    std::unique_ptr<const Fonctions> m_fonctions;
};

} // namespace plumeson
