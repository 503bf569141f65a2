#pragma once

#include <QList>
#include <QStringView>

namespace plumeson {

// Une entrée par ligne de la vue des items (lignes séparées par "\n") : vrai quand la ligne
// finit par "|" suivi de reponsesNecessaires, c'est-à-dire quand l'item a été réussi de
// suite le nombre de fois voulu sans série plus ancienne. Ces lignes sont en rouge, les
// autres en noir.
QList<bool> ColorerItemsReussis(QStringView texte, int reponsesNecessaires);

} // namespace plumeson
