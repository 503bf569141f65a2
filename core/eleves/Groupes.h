#pragma once

#include "Etat.h"

#include <QString>
#include <QStringList>

namespace plumeson {

// Les groupes (dossiers du dossier des bilans) et leurs élèves (un fichier "<prénom>.txt"
// chacun). Les listes suivent l'ordre alphabétique, sans égard aux majuscules de A à Z.

inline const QString ChoisisTonGroupe = QStringLiteral("Choisis ton groupe");
inline const QString Visiteur = QStringLiteral("Visiteur");
inline const QString Nouveau = QStringLiteral("Nouveau");

// Les entrées de la liste des groupes : "Choisis ton groupe", puis chaque entrée du dossier
// des bilans dont le nom n'a pas de ".". Un dossier illisible ne donne que la première.
QStringList ListerGroupes(const QString& dossierBilans);

// Les entrées de la liste des élèves : "Visiteur", puis "Nouveau" quand le dossier a au
// moins une entrée en ".txt", puis le prénom de chaque ".txt" sans "_".
QStringList ListerEleves(const QString& dossierGroupe);

// Le prénom qu'un nom d'entrée en ".txt" désigne (chaque ".txt" retiré, casse ignorée) ;
// vide quand l'entrée n'est pas un élève.
QString PrenomDuFichier(const QString& nomFichier);

// Indice de la première entrée égale au texte, majuscules de A à Z ignorées ; -1 sans elle.
int IndiceSansCasse(const QStringList& entrees, const QString& texte);

// Le dossier des fichiers des élèves d'un groupe ; le dossier des bilans lui-même sans
// groupe choisi.
QString DossierDuGroupe(const QString& dossierBilans, const QString& texteGroupe);

// Prend le texte de la liste des groupes dans NomGroupe et DossierGroupe.
void PrendreGroupe(Etat& etat, const QString& texteGroupe);

// Crée vides, s'ils manquent, les fichiers des réussites, du détail et des exercices de
// l'élève dans son dossier ; ceux qui existent ne sont pas touchés.
void CreerFichiersEleve(const QString& dossierGroupe, const QString& nom);

} // namespace plumeson
