#pragma once

#include "Analyse.h"
#include "Revision.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson {

struct Contexte;
struct ModeleClasse;

// Ce que montre le dialogue "Exercice de révision", ouvert depuis la vue de la classe (tout
// le groupe) ou l'onglet "Analyse" d'un élève : les items qui seront repris, leur nombre et
// le dossier où l'exercice sera fait.
struct ModeleRevision {
    QString Caption;
    QString lQui; // pour qui, sur quelle période et quels exercices
    QString dossierGroupe;
    QString eleve; // vide : tout le groupe
    Periode periode = Periode::TrenteJours;
    QString dossierFiltre; // vide : tous les dossiers d'exercice
    QDate aujourdhui;
    int sNombre = 20;
    QString eDossier;   // sous la racine des médias : "Révisions/CE1 17-12-2026"
    QStringList lItems; // une ligne par item qui sera fait, le plus manqué d'abord
    QString lAvis;      // fichiers laissés de côté, ou "aucun item manqué"
    bool bCreerActif = false;
    QList<ItemAReviser> items; // les sNombre premiers de tous
    // Lus une fois à l'ouverture : changer le nombre ne relit pas les fichiers du groupe,
    // qui peuvent peser plusieurs mégaoctets.
    QList<ItemAReviser> tous;
    QStringList avisLecture;
    CheminsExercices chemins; // les dossiers d'exercice, lus une fois à l'ouverture
};

namespace DialogueRevision {

inline constexpr int NombreMaxi = 100;

// Lit les fichiers du groupe (ou du seul élève) sous les filtres donnés (dossierFiltre : un
// chemin sous la racine des médias, comme la vue de la classe les montre) et propose le
// dossier "Révisions/<groupe ou prénom> <date>".
// Les dossiers d'exercice sont ceux donnés (déjà listés), ou listés ici.
void Preparer(const Contexte& ctx, ModeleRevision& m, const QString& groupe,
              const QString& dossierGroupe, const QString& eleve, Periode periode,
              const QString& dossierFiltre, QDate aujourdhui,
              const CheminsExercices* chemins = nullptr);
// Le groupe de la vue de la classe, sur la période et le dossier d'exercice qu'elle montre.
void PreparerPourClasse(const Contexte& ctx, ModeleRevision& m, const ModeleClasse& classe);
// L'élève montré par le bilan en mode enseignant, sur la période de son onglet "Analyse" ;
// faux sans élève choisi.
bool PreparerPourEleve(const Contexte& ctx, ModeleRevision& m);
// L'enseignant a changé le nombre d'items (borné de 1 à NombreMaxi) : la liste est prise
// dans ce qui a été lu à l'ouverture.
void NombreChange(ModeleRevision& m, int nombre);
void DossierChange(ModeleRevision& m, const QString& dossier);

// Où en est la fabrication, pour la barre de progression : items faits sur total, et ce qui
// se fait ("Item 3 sur 20 : « le chat »"). Faux pour l'arrêter.
using Avancement = std::function<bool(int faits, int total, const QString& texte)>;
inline constexpr int LongueurItemAvancement = 60; // au-delà, l'item finit par « … »
QString TexteAvancement(const ModeleRevision& m, int faits);

// Fait l'exercice avec la voix et l'écrivain de sons du contexte ; dit ce qui est fait (ou
// pourquoi rien ne l'est) dans une boîte. Vrai quand l'exercice est fait. Arrêté par
// avancer, il ne laisse rien et ne dit rien : l'enseignant l'a voulu.
bool Creer(Contexte& ctx, ModeleRevision& m, const Avancement& avancer = {});

} // namespace DialogueRevision

} // namespace plumeson
