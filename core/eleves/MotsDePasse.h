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
// l'enseignant ouvre aussi le nom de tout élève. Une entrée vide une fois rognée est
// toujours refusée.
bool MotDePasseAccepte(const Etat& etat, const QString& entree, const QString& stocke);
// Un mot de passe gardé vide une fois rogné ne protège rien : il compte comme absent.
bool MotDePasseVide(const QString& stocke);

// Ce qu'un champ de mot de passe garde de ce qui est tapé ou collé : tout sauf les
// caractères de contrôle (la fin de ligne collée avec le mot n'en fait pas partie).
QString SansControle(const QString& texte);
// Pourquoi ce mot de passe ne peut pas être choisi, en mots d'élève ; vide quand il peut
// l'être. Il lui faut autre chose que des blancs, et rien que le fichier (Windows-1252) ne
// sache garder.
QString DefautMotDePasse(const QString& motDePasse);
// Remplace d'un seul coup le fichier du mot de passe de l'élève : une ligne, sans les
// caractères de contrôle, en Windows-1252, finie par CR LF.
void EcrireMotDePasse(const Etat& etat, const QString& nom, const QString& motDePasse);

// Montre la boîte "Mot de passe" avec ce titre ; le texte tapé, vide si elle est annulée.
QString DemanderMotDePasse(Contexte& ctx, const QString& titre);

// Avant un exercice : le mot de passe de NomEleve, ou son premier choix. Faux quand
// l'élève n'est pas admis.
bool ControleEleveExercice(Contexte& ctx);
// Avant le bilan de l'élève. Sans mot de passe gardé, refusé en silence.
bool ControleEleveBilan(Contexte& ctx);
// Avant le module enseignant.
bool ControleEnseignant(Contexte& ctx);

} // namespace plumeson
