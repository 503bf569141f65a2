#pragma once

#include "Son.h"

#include <QString>

namespace plumeson {

// Réglages de la voix, aux bornes de la synthèse vocale du système.
struct ReglagesVoix {
    int vitesse = 150; // mots par minute, de 80 à 450
    int hauteur = 50;  // de 0 à 100
};

// La voix qui dit les items d'un exercice fabriqué. Le programme passe la synthèse vocale
// du système, chargée au premier appel ; les tests une imitation.
class Synthese {
public:
    virtual ~Synthese() = default;
    // Faux quand la bibliothèque ou la voix française manque.
    virtual bool disponible() = 0;
    // Le texte dit en français, sans silence au début ni à la fin ; vide quand indisponible.
    virtual Son dire(const QString& texte, const ReglagesVoix& reglages) = 0;
};

} // namespace plumeson
