#pragma once

#include <QString>

namespace plumeson {

// Où un export peut être écrit : jamais sous la racine des bilans ni sous celle des médias
// (il y prendrait la place du fichier d'un élève ou d'un exercice), ni dans le dossier du
// programme (plumeson.ini, l'exécutable, ses bibliothèques), quoi que dise l'enseignant.

struct DossiersProteges {
    QString bilans;
    QString medias;
    QString programme;
};

// Le chemin tel que le système le trouve : liens suivis, « .. » et « . » résolus ; la
// partie qui n'existe pas encore est prise après son plus proche parent existant.
QString CheminReel(const QString& chemin);

// Vrai quand chemin est le dossier ou se trouve dessous, comparés par CheminReel, sans égard
// à la casse là où le système n'en tient pas compte.
bool EstSous(const QString& chemin, const QString& dossier);

// Pourquoi l'export ne peut pas aller à ce chemin ; vide quand il le peut.
QString RefusExport(const QString& chemin, const DossiersProteges& proteges);

// Vrai quand un fichier, ou un lien, porte déjà ce nom : il ne sera remplacé qu'avec
// l'accord de l'enseignant.
bool ExportDejaLa(const QString& chemin);

} // namespace plumeson
