#pragma once

#include "Analyse.h"
#include "modeles/Bilans.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>

namespace plumeson {

struct Contexte;

// Ce que montre la vue de la classe (fClasse) : les erreurs d'un groupe, filtrées par
// période et par dossier d'exercice.
struct ModeleClasse {
    QString Caption;
    QString groupe;
    QString dossierGroupe;
    QDate aujourdhui;
    ListeChoix cPeriode;
    ListeChoix cDossier;      // "Tous les dossiers", puis les chemins des dossiers rencontrés
    CheminsExercices chemins; // lus une fois, à l'ouverture
    BilanClasse bilan;
    TypesCoches types;    // ceux que montrent les courbes de progrès
    QString lIllisibles;  // vide quand tout s'est lu
    QString lPhonemiseur; // vide quand les sons sont reconnus
    QString lLaisses;     // un avis par ligne pour chaque élève laissé de côté
};

enum class GenreExport { ElevesEtTypes, ToutesLesErreurs, Semaines };
inline constexpr GenreExport TousLesExports[] = {
    GenreExport::ElevesEtTypes, GenreExport::ToutesLesErreurs, GenreExport::Semaines};

namespace Classe {

inline const QString TousLesDossiers = QStringLiteral("Tous les dossiers");

// Le groupe montré dans la liste des groupes du bilan ; faux quand il n'y en a pas.
bool Preparer(const Contexte& ctx, ModeleClasse& m, QDate aujourdhui);
// Relit les fichiers du groupe selon les filtres ; un fichier illisible laisse son élève de
// côté, annoncé dans lLaisses.
void Analyser(Contexte& ctx, ModeleClasse& m);
// L'utilisateur a choisi cPeriode.choisi ou cDossier.choisi : faux quand la lecture a échoué.
bool FiltreChange(Contexte& ctx, ModeleClasse& m);

Periode PeriodeChoisie(const ModeleClasse& m);
// Le dossier choisi, vide pour "Tous les dossiers".
QString DossierChoisi(const ModeleClasse& m);

// Les colonnes du tableau des élèves et leurs valeurs, une ligne par élève ; la bulle de
// chaque colonne dit ce qu'elle compte.
QStringList EnTetesEleves();
QStringList BullesEleves();
QList<int> ValeursEleve(const LigneClasse& ligne);

QString LegendeExport(GenreExport genre);
// "Classe CE1 - erreurs.csv" : le nom proposé dans le dossier personnel.
QString NomExport(const ModeleClasse& m, GenreExport genre);
// Toutes les erreurs relisent les fichiers du groupe, sous les mêmes filtres.
QByteArray ContenuExport(Contexte& ctx, const ModeleClasse& m, GenreExport genre);
// Le nom tapé dans le dialogue, terminé par ".csv" pour que le tableur l'ouvre d'un double
// clic. Quand ".csv" est ajouté et que ce fichier existe, l'enseignant est d'abord
// consulté (le dialogue n'a vu que le nom tapé) : vide s'il ne veut pas le remplacer.
QString CheminExport(Contexte& ctx, const QString& choisi);
// Écrit l'export choisi, toutes les erreurs au fur et à mesure de leur lecture ; une erreur
// s'affiche dans la boîte d'erreur (faux alors).
bool Exporter(Contexte& ctx, const ModeleClasse& m, GenreExport genre, const QString& chemin);

// Les tableaux en texte à pas fixe, pour l'impression.
QString TexteImpression(const ModeleClasse& m);

} // namespace Classe

} // namespace plumeson
