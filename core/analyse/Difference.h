#pragma once

#include <QList>
#include <QString>

namespace plumeson {

// Différence alignée entre la réponse attendue et une réponse écrite : mot à mot d'abord,
// puis lettre à lettre dans les mots qui diffèrent. Stable : la même paire donne toujours
// le même alignement.

enum class GenreEcart { Garde, Change, Manque, Ajoute };

struct Ecart {
    GenreEcart genre;
    QString attendu; // vide pour Ajoute
    QString ecrit;   // vide pour Manque
};

// Au-delà de cette longueur, un texte n'a pas été tapé pour une dictée : l'aligner coûterait
// comme le produit des deux longueurs. Seuls son début et sa fin communs sont gardés, le
// milieu montré en un seul écart.
inline constexpr qsizetype LongueurMaxAlignee = 500;

QList<Ecart> Aligner(const QString& attendu, const QString& ecrit);

// Forme lisible, pour l'impression et l'export : "mai[s→z]on", "poi[-s]son", "mai[+s]son".
QString DifferenceEnTexte(const QList<Ecart>& ecarts);

} // namespace plumeson
