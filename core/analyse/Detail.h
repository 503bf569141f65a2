#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson {

// Lecture des fichiers "_Detail.txt" d'un élève pour l'analyse de ses erreurs. Ne lève
// jamais sur une ligne : ce qui ne se lit pas est compté et laissé.

// Un item répondu (ou laissé en cours par une interruption) dans un exercice.
struct ItemDetail {
    QString nomAffiche;     // tel qu'écrit : codes non décodés, "£" montré en cinq blancs
    QStringList reponses;   // réponses attendues, décodées (une par réponse possible)
    QStringList erreurs;    // chaque essai faux, dans l'ordre ("" pour une réponse vide "...")
    QString temps;          // "12 s", vide quand l'item n'a pas été fini
    int essais = 0;         // nombre d'essais écrit ; 0 quand l'item n'a pas été fini
    bool dejaTente = false; // "(déjà tenté)"
    bool fini = true;       // faux pour un item coupé par l'interruption de l'exercice

    // La réponse attendue montrée à l'enseignant : les réponses possibles jointes par " / ".
    QString attendu() const;
};

enum class FinExercice { Terminee, Interrompue, Inconnue };

struct ExerciceDetail {
    QDate date;        // invalide quand la date ne se lit pas, ou se lit de deux façons
    QString dateTexte; // telle qu'écrite
    QString heure;
    QString dossier; // entre les crochets de l'en-tête
    int nbItems = 0; // annoncé par l'en-tête
    QList<ItemDetail> items;
    FinExercice fin = FinExercice::Inconnue;
    QString score; // "8/10", vide sans ligne de score
    // Un exercice démesuré (des milliers de lignes sans séparateur) est rendu en morceaux :
    // vrai pour chaque morceau après le premier, qui porte le même en-tête.
    bool suite = false;
};

struct LectureDetail {
    QList<ExerciceDetail> exercices;
    int lignesIllisibles = 0;
};

// Lit le texte d'un fichier de détail (déjà décodé, fins de ligne "\n" ou "\r\n").
LectureDetail LireDetail(QStringView texte);
// Lit le fichier (Windows-1252). Un fichier absent donne une lecture vide ; un fichier
// présent mais illisible lève ErreurES.
LectureDetail LireFichierDetail(const QString& chemin);
// La même lecture rendue exercice par exercice, sans rien garder : toute une classe se
// parcourt avec la mémoire d'un seul exercice. Le nombre de lignes illisibles.
int ParcourirFichierDetail(const QString& chemin,
                           const std::function<void(ExerciceDetail&&)>& exercice);

// "N lignes illisibles ignorées" (rien quand il n'y en a pas).
QString TexteLignesIllisibles(int nombre);

} // namespace plumeson
