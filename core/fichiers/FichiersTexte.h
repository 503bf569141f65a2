#pragma once

#include <QByteArrayList>
#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson {

// Fichiers texte en Windows-1252, lignes finies par CR LF. Chaque opération ouvre, écrit
// et ferme ; un échec lève ErreurES avec le texte du système. Seul un fichier ordinaire,
// ou un lien vers l'un d'eux, est lu ou écrit : un tube, un dossier, un périphérique ou
// une prise à ce nom est refusé (accès refusé), sans attente et sans rien y écrire.

// Le fichier existe et est vide : créé s'il manque, vidé s'il existe.
void CreerFichierVide(const QString& chemin);
// Ajoute texte et une fin de ligne, seulement si le fichier existe.
void AjouterLigne(const QString& chemin, const QString& texte);
// Ajoute texte sans fin de ligne, seulement si le fichier existe.
void AjouterTexte(const QString& chemin, const QString& texte);

// Crée le fichier vide seulement s'il n'existe pas encore ; faux s'il existait déjà.
bool CreerFichierExclusif(const QString& chemin);

// Toutes les lignes d'un fichier, sans leurs fins de ligne (CR LF ou LF) ; la dernière
// ligne compte même sans fin de ligne.
QByteArrayList LireLignesBrutes(const QString& chemin);
QStringList LireLignes(const QString& chemin);
// Les mêmes lignes passées une à une, sans jamais garder le fichier entier en mémoire. Une
// ligne plus longue que longueurMax arrive coupée à cette longueur, entiere faux.
void ParcourirLignesBrutes(const QString& chemin, qsizetype longueurMax,
                           const std::function<void(QByteArrayView ligne, bool entiere)>& traiter);

// Remplace le contenu d'un fichier d'un seul coup (fichier temporaire mis sur disque puis
// renommé) : une panne ou une coupure de courant laisse l'ancien fichier entier ou le
// nouveau. Dans un dossier qui refuse les fichiers nouveaux, le fichier est réécrit en
// place ; un échec y laisse aussi l'ancien contenu entier.
void EcrireFichierAtomique(const QString& chemin, const QByteArray& contenu);
// Met sur disque ce qui a été écrit par ce descripteur ; le numéro d'erreur, 0 si tout est
// passé.
int SynchroniserDescripteur(int descripteur);
// Met sur disque le dossier du chemin : sans lui, une coupure de courant peut défaire un
// renommage.
void SynchroniserDossier(const QString& chemin);

bool FichierExiste(const QString& chemin);
// Fait du dossier le dossier courant ; lève ErreurES en cas d'échec.
void RendreCourant(const QString& dossier);
// Supprime le fichier s'il existe ; faux s'il n'a pas pu être supprimé.
bool SupprimerFichier(const QString& chemin);

} // namespace plumeson
