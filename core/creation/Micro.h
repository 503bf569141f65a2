#pragma once

#include "Son.h"

#include <QString>

namespace plumeson {

// Le microphone, pour enregistrer le son d'un item. Le programme passe la capture du
// système, chargée au premier enregistrement ; les tests une imitation.
class Micro {
public:
    virtual ~Micro() = default;
    // Commence à capter, en mono 16 bits à 22 050 Hz. Faux, avec la raison en français dans
    // erreur, quand aucun microphone ne peut être ouvert.
    virtual bool demarrer(QString& erreur) = 0;
    // La plus grande amplitude captée depuis l'appel précédent, de 0 à 1 (le vumètre).
    virtual float niveau() = 0;
    // Arrête et rend tout ce qui a été capté depuis demarrer(), tel quel.
    virtual Son arreter() = 0;
};

} // namespace plumeson
