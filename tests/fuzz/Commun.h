#pragma once

// Outils partagés des cibles de fuzzing : un dossier de travail pour tout le processus, un
// arbre de fichiers décrit par l'entrée, et l'instantané qui dit si un lecteur a écrit.

#include <QByteArrayView>
#include <QMap>
#include <QString>

namespace plumeson::fuzz {

// Arrête le processus en nommant l'invariant rompu : libFuzzer garde l'entrée fautive.
[[noreturn]] void echec(const char* invariant, const char* fichier, int ligne);

#define EXIGER(condition)                                                                          \
    do {                                                                                           \
        if (!(condition))                                                                          \
            ::plumeson::fuzz::echec(#condition, __FILE__, __LINE__);                               \
    } while (false)

// Un dossier temporaire créé au premier appel, retiré à la fin du processus ; finit par "/".
// Le dossier courant y est remis à chaque appel.
QString dossierDeTravail();

// Vide un dossier sans jamais suivre un lien : seul le lien est retiré, jamais sa cible.
void vider(const QString& dossier);

// Chaque entrée sous le dossier (liens non suivis) : sorte, cible d'un lien, taille et date
// d'un fichier. Deux instantanés égaux disent que rien n'a été écrit.
QMap<QString, QString> instantane(const QString& dossier);

// Construit sous le dossier l'arbre que décrit l'entrée : une ligne par entrée (CR LF ou LF,
// texte Windows-1252 comme les fichiers du programme), "a/b/" un dossier, "a/b.txt" un
// fichier vide, "nom -> cible" un lien vers cible (texte brut). Les éléments ".", ".." et
// vides sont sautés : rien n'est créé hors du dossier.
void construireArbre(const QString& dossier, QByteArrayView description);

} // namespace plumeson::fuzz
