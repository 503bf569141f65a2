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

// Les groupes du dossier des bilans : ses entrées sans "." qui restent sous lui, liens suivis
// (un lien vers un autre dossier du disque n'est pas un groupe), triées.
QStringList GroupesDuDossier(const QString& dossierBilans);
// Les prénoms des élèves d'un dossier de groupe, triés : chaque entrée en ".txt" sans "_" qui
// reste sous le dossier des bilans. unTxt dit si le dossier a au moins une entrée en ".txt".
QStringList ElevesDuDossier(const QString& dossierBilans, const QString& dossierGroupe,
                            bool* unTxt = nullptr);

// Les entrées de la liste des groupes : "Choisis ton groupe", puis les groupes. Un dossier
// illisible ne donne que la première.
QStringList ListerGroupes(const QString& dossierBilans);

// Les entrées de la liste des élèves : "Visiteur", puis "Nouveau" quand le dossier a au
// moins une entrée en ".txt", puis les élèves.
QStringList ListerEleves(const QString& dossierBilans, const QString& dossierGroupe);

// Le prénom qu'un nom d'entrée en ".txt" désigne (chaque ".txt" retiré, casse ignorée) ;
// vide quand l'entrée n'est pas un élève.
QString PrenomDuFichier(const QString& nomFichier);

// Indice de la première entrée égale au texte, majuscules de A à Z ignorées ; -1 sans elle.
int IndiceSansCasse(const QStringList& entrees, const QString& texte);
// Indice du groupe nommé sur la ligne de commande, où l'enseignant tape à la main : toute
// lettre sans égard à la casse ("ce2 été" trouve "CE2 Été"), accents composés ou non ;
// l'entrée exacte d'abord. -1 sans elle.
int IndiceGroupeNomme(const QStringList& groupes, const QString& texte);

// Le dossier des fichiers des élèves d'un groupe ; le dossier des bilans lui-même sans
// groupe choisi.
QString DossierDuGroupe(const QString& dossierBilans, const QString& texteGroupe);

// Prend le texte de la liste des groupes dans NomGroupe et DossierGroupe.
void PrendreGroupe(Etat& etat, const QString& texteGroupe);

// Crée vides, s'ils manquent, les fichiers des réussites, du détail et des exercices de
// l'élève dans son dossier ; ceux qui existent ne sont pas touchés.
void CreerFichiersEleve(const QString& dossierBilans, const QString& dossierGroupe,
                        const QString& nom);

// Les fichiers compagnons ("_Pwd", "_Detail", "_Exos") d'un prénom qui existent déjà dans le
// dossier : restes d'un élève supprimé à moitié, qu'un nouvel élève ne doit pas hériter.
QStringList CompagnonsPresents(const QString& dossierGroupe, const QString& nom);

// Supprime les quatre fichiers de l'élève : les trois compagnons d'abord, le fichier des
// réussites en dernier, pour qu'une suppression coupée laisse un élève encore listé, donc
// supprimable. Seuls les fichiers ordinaires qui restent sous le dossier des bilans sont
// supprimés : le premier qui ne peut pas l'être arrête la suppression (ErreurES).
void SupprimerEleve(const QString& dossierBilans, const QString& dossierGroupe, const QString& nom);

} // namespace plumeson
