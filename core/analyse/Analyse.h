#pragma once

#include "CheminsExercices.h"
#include "Detail.h"
#include "Progres.h"
#include "TypesErreurs.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <functional>

namespace plumeson {

class Phonemiseur;

// Les erreurs d'un élève ou d'un groupe sur une période : ce que montrent l'onglet
// "Analyse" du bilan et la vue de la classe, et ce qu'écrivent les exports.

enum class Periode { DernierExercice, TrenteJours, AnneeScolaire, Tout };
// "Le dernier exercice", "Les 30 derniers jours", "L'année scolaire", "Tout".
QString NomPeriode(Periode periode);
QList<Periode> ToutesLesPeriodes();

// Les exercices de la période (l'année scolaire commence le 1er septembre), et du dossier
// d'exercice donné quand il n'est pas vide. Un exercice sans date lisible n'est gardé que
// pour "Tout" et "Le dernier exercice".
QList<ExerciceDetail> ExercicesDeLaPeriode(const QList<ExerciceDetail>& exercices, Periode periode,
                                           QDate aujourdhui, const QString& dossier = {});

struct ErreurDatee {
    QString eleve;
    QDate date;
    QString dateTexte;
    QString dossier;
    AnalyseErreur analyse;
};

struct ResumeType {
    TypeErreur type;
    int nombre = 0;
    QStringList exemples; // deux au plus, sous la forme de DifferenceEnTexte
};

struct AnalyseEleve {
    QList<ErreurDatee> erreurs; // dans l'ordre du fichier
    QList<ResumeType> resume;   // les types rencontrés, le plus fréquent d'abord
    QList<Semaine> semaines;    // celles qui ont un exercice daté, dans l'ordre
    int lignesIllisibles = 0;
    int exercicesSansDate = 0;         // dans tout le fichier, quelle que soit la période
    SemainesLaissees semainesLaissees; // datés hors des semaines montrées
};

// "N exercices sans date lisible…", pour l'enseignant (rien quand il n'y en a pas).
QString TexteExercicesSansDate(int nombre);

AnalyseEleve AnalyserEleve(const LectureDetail& lecture, Periode periode, QDate aujourdhui,
                           Phonemiseur* phonemiseur, const QString& nomEleve = {});

struct LigneClasse {
    QString eleve;
    int exercices = 0;
    int items = 0;          // chaque item d'un exercice une fois, même revenu après une erreur
    int reussisPremier = 0; // items justes dès leur première présentation
    std::array<int, NombreTypesErreur> parType{};
    QList<Semaine> semaines; // les mêmes comptes, semaine par semaine
    SemainesLaissees semainesLaissees;
    int pourcentPremier() const; // arrondi ; 0 sans item
};

struct ItemManque {
    QString item;   // réponse attendue
    int eleves = 0; // élèves qui l'ont manqué au moins une fois
    int essais = 0; // essais faux en tout
};

struct BilanClasse {
    QList<LigneClasse> eleves;      // dans l'ordre des élèves du groupe, sauf ceux laissés
    QList<ItemManque> itemsManques; // le plus manqué d'abord
    std::array<int, NombreTypesErreur> parType{};
    QList<Semaine> semaines; // le groupe entier, semaine par semaine
    SemainesLaissees semainesLaissees;
    QStringList dossiers; // dossiers d'exercice rencontrés, pour le filtre
    int lignesIllisibles = 0;
    int exercicesSansDate = 0; // dans les fichiers entiers, quelle que soit la période
    // Un avis par élève dont le fichier de détail ne se lit pas : il est laissé de côté, les
    // autres sont comptés.
    QStringList elevesLaisses;
    qsizetype nombreErreurs = 0; // essais faux de la période
};

// Les erreurs d'un élève dans l'ordre de son fichier, par paquets, élève après élève : la
// liste de chaque essai faux d'une année de classe ne tient jamais en mémoire d'un coup.
using RecevoirErreurs = std::function<void(const QList<ErreurDatee>&)>;

// Lit les fichiers de détail des élèves du groupe (jamais n'y écrit), en mémoire bornée quel
// que soit leur contenu. Un fichier illisible laisse son élève de côté, avec un avis qui le
// nomme. Avec recevoir, chaque essai faux lui est passé. Avec chemins, chaque exercice est
// rangé sous le chemin entier de son dossier (filtre, dossiers rencontrés, erreurs rendues).
BilanClasse AnalyserGroupe(const QString& dossierBilans, const QString& dossierGroupe,
                           Periode periode, QDate aujourdhui, const QString& dossier,
                           Phonemiseur* phonemiseur, const RecevoirErreurs& recevoir = {},
                           const CheminsExercices* chemins = nullptr);

} // namespace plumeson
