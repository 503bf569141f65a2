#pragma once

// Le graphique de la vue de la classe vient d'un module à part, chargé à sa première
// ouverture : Qt Charts et ses bibliothèques graphiques ne pèsent pas sur le démarrage.

#include <QList>
#include <QStringList>

class QWidget;

namespace plumeson {

// Un diagramme en barres : une barre par type, dans l'ordre donné.
using FabriqueGraphique = QWidget* (*)(const QStringList& types, const QList<int>& nombres,
                                       QWidget* parent);

// Le module, sans préfixe ni extension (QLibrary les ajoute), et sa fonction.
inline constexpr char16_t NomModuleGraphique[] = u"plumeson_graphique";
inline constexpr char SymboleGraphique[] = "plumeson_graphique_erreurs";

} // namespace plumeson
