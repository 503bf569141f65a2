#pragma once

#include <QString>

namespace plumeson {

// Les noms que Windows refuse. Les dossiers des médias et des bilans sont partagés entre
// postes Windows et Linux (par Samba) : un nom fait ici doit aussi s'ouvrir là-bas, il est
// donc refusé sur les deux systèmes. Un nom déjà sur le disque n'est jamais refusé à la
// lecture : seul un nom nouveau l'est.

// Pourquoi Windows refuse ce nom de fichier ou de dossier (un seul élément de chemin) : la
// fin d'une phrase qui commence par le nom (« est un nom réservé par Windows ») ; vide
// quand Windows l'accepte, ou que le nom est vide.
QString RaisonRefusWindows(const QString& nom);

// Vrai quand le nom désigne un périphérique de Windows (CON, PRN, AUX, NUL, CONIN$,
// CONOUT$, COM1 à COM9, LPT1 à LPT9), en toute casse, même suivi d'une extension.
bool NomReserveWindows(const QString& nom);

// Le nom entre « », chaque caractère de contrôle montré « ? ».
QString NomCite(const QString& nom);

// La phrase pour une fenêtre qui n'a pas sa propre façon de dire un refus :
// « CON » est un nom réservé par Windows : choisissez-en un autre. Vide quand accepté.
QString RefusWindows(const QString& nom);

// Au-delà, Windows n'ouvre plus un chemin (un dossier n'a que 248 caractères, pour laisser
// un nom de fichier 8.3 dedans).
inline constexpr qsizetype LongueurCheminWindows = 259;
inline constexpr qsizetype LongueurDossierWindows = 247;

// Pourquoi ce chemin, absolu, ne peut pas être créé sous Windows : trop long pour que
// l'Explorateur et les autres programmes l'ouvrent. enPlus : les caractères qu'un chemin
// de travail (dossier caché) a de plus que lui. Vide quand il tient, et hors de Windows, où
// le système dit lui-même un chemin trop long (« Nom de fichier incorrect »).
QString RaisonCheminTropLong(const QString& chemin, bool dossier, qsizetype enPlus = 0);

} // namespace plumeson
