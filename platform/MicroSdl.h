#pragma once

#include "Micro.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <memory>

namespace plumeson {

struct FonctionsCaptureSdl;

// Le microphone par défaut du système, capté par SDL2. La bibliothèque est chargée au
// premier enregistrement, pas au lancement ; sans elle, chaque demarrer() le dit.
class MicroSdl : public Micro {
public:
    // Les noms essayés dans l'ordre : un nom sans préfixe ni suffixe (QLibrary les ajoute)
    // et une version majeure (-1 : sans numéro).
    struct NomBibliotheque {
        QString nom;
        int version = -1;
    };
    static QList<NomBibliotheque> bibliothequesSysteme();

    explicit MicroSdl(QList<NomBibliotheque> bibliotheques = bibliothequesSysteme());
    ~MicroSdl() override;
    MicroSdl(const MicroSdl&) = delete;
    MicroSdl& operator=(const MicroSdl&) = delete;

    bool demarrer(QString& erreur) override;
    float niveau() override;
    Son arreter() override;

private:
    struct Capture;
    bool initialiser(QString& erreur);
    void fermer();
    static void rappel(void* capture, std::uint8_t* donnees, int longueur);

    QList<NomBibliotheque> m_bibliotheques;
    bool m_chargementEssaye = false;
    std::unique_ptr<const FonctionsCaptureSdl> m_sdl;
    bool m_initialise = false; // le sous-système audio est à nous jusqu'à la destruction
    std::uint32_t m_peripherique = 0;
    // Remplie par le fil audio de SDL, sous le verrou du périphérique.
    std::unique_ptr<Capture> m_capture;
};

} // namespace plumeson
