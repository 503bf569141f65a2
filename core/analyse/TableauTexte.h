#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plumeson {

// Un tableau en texte à pas fixe, pour l'impression : chaque colonne aussi large que sa plus
// longue cellule, la première à gauche, les autres (des nombres) à droite. L'en-tête, puis
// une ligne par ligne donnée.
QStringList TableauEnTexte(const QStringList& entetes, const QList<QStringList>& lignes);

} // namespace plumeson
