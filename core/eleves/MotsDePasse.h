#pragma once

#include "Etat.h"

namespace plumeson {

struct Contexte;

// Les mots de passe des élèves, en clair dans "<prénom>_Pwd.txt" (la fenêtre des bilans
// les montre). Ils ne sont écrits nulle part ailleurs.

inline const QString SaisieDuMotDePasse = QStringLiteral("Saisie du mot de passe");
inline const QString ChoixDuMotDePasse = QStringLiteral("Choix du mot de passe");

QString CheminMotDePasse(const Etat& etat, const QString& nom);
// Le mot de passe de l'élève du groupe courant : la dernière ligne de son fichier, vide
// pour un fichier sans ligne.
QString LireMotDePasse(const Etat& etat, const QString& nom);
// Compare sans les blancs des bouts ni la casse de A à Z ; le mot de passe de
// l'enseignant ouvre aussi le nom de tout élève. Une entrée vide est toujours refusée.
bool MotDePasseAccepte(const Etat& etat, const QString& entree, const QString& stocke);

// Montre la boîte "Mot de passe" avec ce titre ; le texte tapé, vide si elle est annulée.
QString DemanderMotDePasse(Contexte& ctx, const QString& titre);

// Avant un exercice : le mot de passe de NomEleve, ou son premier choix. Faux quand
// l'élève n'est pas admis.
bool ControleEleveExercice(Contexte& ctx);
// Avant le bilan de l'élève.
bool ControleEleveBilan(Contexte& ctx);
// Avant le module enseignant.
bool ControleEnseignant(Contexte& ctx);

} // namespace plumeson
