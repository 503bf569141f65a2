#pragma once

#include "Analyse.h"
#include "Difference.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace plumeson {

class Phonemiseur;

// La page "Analyse" du bilan d'un élève, sur une période : ses essais faux groupés par
// exercice, chacun avec ses écarts et ses types, et le compte de ses erreurs par type.

struct EssaiAnalyse {
    QString attendu;
    QList<Ecart> ecarts;
    QString types; // TypesEnTexte
};

struct ExerciceAnalyse {
    QString titre; // "14/12/2023 à 10:32:05 - Dictées 1"
    QList<EssaiAnalyse> essais;
};

// Un bout de ligne et sa façon d'être montré : les écarts sont marqués à l'écran, mis entre
// crochets à l'impression.
struct Morceau {
    enum Genre { Texte, Titre, Avis, Ecarts };
    Genre genre = Texte;
    QString texte;
    QList<Ecart> ecarts; // pour Ecarts seulement
};
using LigneAnalyse = QList<Morceau>;

struct PageAnalyse {
    QString periode;  // NomPeriode
    QStringList avis; // lignes illisibles, sons indisponibles
    QString rien;     // phrase montrée quand la période n'a aucun essai faux
    QList<ResumeType> resume;
    QList<ExerciceAnalyse> exercices;
    QList<Semaine> semaines; // pour les courbes de progrès

    // La page ligne à ligne, telle que l'écran et l'imprimante la montrent.
    QList<LigneAnalyse> lignes() const;
    // Pour l'impression : la période, puis les lignes, les écarts entre crochets
    // ("mai[s→z]on").
    QString texte() const;
};

PageAnalyse ComposerPageAnalyse(QStringView detail, Periode periode, QDate aujourdhui,
                                Phonemiseur* phonemiseur, const QString& nomEleve = {});

// Les entrées de la liste des périodes, dans l'ordre ; l'année scolaire d'abord choisie.
QStringList NomsPeriodes();
inline constexpr Periode PERIODE_PAR_DEFAUT = Periode::AnneeScolaire;
// La période d'une entrée de la liste ; celle par défaut sans entrée choisie.
Periode PeriodeDeLaListe(int choisi);

// Le jour d'une date courte "14/12/2023" ; celui du système quand elle ne se lit pas.
QDate DateDuJour(const QString& dateCourte);

// "Les types liés aux sons (...) ne sont pas disponibles ...".
QString TexteSonsIndisponibles();

} // namespace plumeson
