#pragma once

#include "EcrireItem.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson {

// Un exercice fabriqué d'une liste de réponses, une par ligne, dites par la synthèse vocale.

// Le dossier de l'exercice, donné par rapport à la racine des médias ("CE1/Les animaux").
struct DossierExercice {
    QString chemin; // absolu, finissant par "/"
    QString erreur; // pourquoi le nom est refusé
    bool accepte() const { return erreur.isEmpty(); }
};
// Le dossier n'est pas créé ici ; un dossier déjà là (ou un lien) doit rester sous la racine.
// Refusé aussi quand il a déjà des dossiers (ses items ne seraient jamais proposés), ou quand
// il serait créé dans un dossier qui a des items (cet exercice ne pourrait plus commencer).
// Un dossier à créer doit avoir un nom que Windows accepte, et un chemin qu'il ouvre.
DossierExercice DossierSousRacine(const QString& racine, const QString& relatif);

// Les lignes de la liste : UTF-8 (marque d'ordre ôtée), ou Windows-1252 quand les octets
// n'en sont pas. Les lignes vides restent, pour que les numéros suivent le fichier.
QStringList LignesDeListe(const QByteArray& octets);

struct ItemPrevu {
    int ligne = 0;    // à partir de 1
    QString reponse;  // telle que tapée, blancs des bouts ôtés
    QString fichier;  // avec ".wav"
    QString existant; // le fichier du dossier qui est déjà cet item ; vide sinon
};

struct PlanExercice {
    QList<ItemPrevu> items;
    // Une ligne refusée, ou deux lignes qui donneraient le même fichier : rien ne doit
    // être écrit.
    QStringList erreurs;
    // Les lignes collées d'un traitement de texte, écrites telles qu'un clavier les tape.
    QStringList conversions;
};

// Toutes les lignes vérifiées avant toute écriture, chaque problème dit avec son numéro de
// ligne : une réponse sans nom de fichier possible, ou dont la partie dite n'a ni lettre ni
// chiffre pour la synthèse vocale. Deux noms qui ne diffèrent que par la casse sont le même fichier
// sur un partage Windows : ils sont refusés aussi.
PlanExercice PlanifierExercice(const QString& dossier, const QStringList& lignes);

// Appelé après chaque item prévu : écrit, ou gardé parce qu'il était déjà là (existant dit
// alors son fichier). Faux arrête la fabrication après cet item.
using SuiteCreation = std::function<bool(const ItemPrevu& item, bool ecrit)>;
// Écrit, dans l'ordre, chaque item prévu que le dossier (déjà créé) n'a pas encore, dit par
// la voix ; le nombre d'items écrits. Un item déjà là n'est jamais remplacé, même apparu
// après la vérification (un autre poste qui fabrique le même exercice). Lève ErreurES
// quand la voix ne dit rien ou qu'un item ne s'écrit pas : les items écrits avant restent.
// Chaque item est écrit sous la racine des médias, jamais à travers un lien (racine vide :
// sans cette vérification).
int CreerItems(const QString& dossier, const PlanExercice& plan, Synthese& synthese,
               const ReglagesVoix& reglages, EcrivainWav& ecrivain, const SuiteCreation& suite,
               const QString& racine = {});

// Les dossiers d'exercice sous la racine, chemins relatifs ("CE1/Les animaux"), tels que la
// fenêtre de départ les montre aux élèves : dossier par dossier dans l'ordre de la liste.
// Les dossiers de travail oubliés de chaque dossier parcouru partent au passage
// (SupprimerTravauxOublies).
QStringList DossiersExercice(const QString& racine);

// Supprime, avec leur contenu, les dossiers de travail cachés (".<nom>.<hasard>.tmp") qu'une
// fabrication arrêtée en route (programme tué, ordinateur éteint) a laissés dans le dossier,
// s'ils n'ont pas bougé depuis une heure ; jamais à travers un lien. Sans erreur : ce qui ne
// part pas reste.
void SupprimerTravauxOublies(const QString& dossier);

} // namespace plumeson
