#pragma once

#include <QString>

namespace plumeson {

// Ce qu'on entend d'un texte français : ses phonèmes. Le programme passe la synthèse
// vocale du système, chargée au premier appel ; les tests une table.
class Phonemiseur {
public:
    virtual ~Phonemiseur() = default;
    // Faux quand la bibliothèque manque : l'analyse se fait alors sur les lettres seules.
    virtual bool disponible() = 0;
    // Phonèmes (API) du texte ; vide quand indisponible.
    virtual QString phonemes(const QString& texte) = 0;
};

// Phonèmes ramenés à ce qu'un élève de la classe distingue : sans accents toniques, ni
// séparateurs, ni pauses, et les voyelles e/ɛ, o/ɔ, a/ɑ, ø/œ, ɛ̃/œ̃ confondues.
QString PhonemesRapproches(const QString& phonemes);

} // namespace plumeson
