#pragma once

// Le graphique de la vue de la classe vient d'un module à part, chargé à sa première
// ouverture : Qt Charts et ses bibliothèques graphiques ne pèsent pas sur le démarrage.

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace plumeson {

// Un diagramme en barres : une barre par type, dans l'ordre donné.
using FabriqueGraphique = QWidget* (*)(const QStringList& types, const QList<int>& nombres,
                                       QWidget* parent);

// Les courbes de progrès, semaine par semaine. Une valeur NaN : pas d'exercice cette
// semaine-là (des vacances), la courbe s'y interrompt.
struct CourbeProgres {
    QString nom;
    QList<double> valeurs; // une par semaine
};

struct DonneesProgres {
    QList<QDate> semaines;      // les lundis, à la suite
    QList<double> premierEssai; // part des items réussis au premier essai, en %
    QList<CourbeProgres> types; // erreurs de chaque type montré
    QString rien;               // la phrase montrée quand il n'y a aucune semaine
};

// Deux graphiques : la part des réussis au premier essai, puis les erreurs par type ; l'un
// sous l'autre, ou côte à côte quand la place manque en hauteur.
using FabriqueProgres = QWidget* (*)(const DonneesProgres& donnees, bool coteACote,
                                     QWidget* parent);

// Le module, sans préfixe ni extension (QLibrary les ajoute), et sa fonction.
inline constexpr char16_t NomModuleGraphique[] = u"plumeson_graphique";
inline constexpr char SymboleGraphique[] = "plumeson_graphique_erreurs";
inline constexpr char SymboleProgres[] = "plumeson_graphique_progres";

} // namespace plumeson
