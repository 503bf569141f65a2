#pragma once

#include <QString>
#include <QStringList>

namespace plumeson {

// Le parcours de l'arbre des médias, sur le dossier courant du programme. Un dossier
// donné par son nom seul est pris dans le dossier courant.

inline const QString PrefixeSousDossiers = QStringLiteral("[+] ");

// Les entrées de la liste des dossiers : chaque dossier sans "." du dossier, précédé de
// "[+] " quand il a lui-même de tels dossiers. Chaque dossier montré n'est lu qu'une fois.
// Un lien qui mène hors de la racine des médias n'est pas un dossier de la liste, et un
// dossier hors d'elle (ou dont le chemin est inconnu) n'en montre aucun : l'élève ne doit
// pas parcourir le disque. Sans racine donnée, le dossier listé en tient lieu.
QStringList ListerDossiers(const QString& dossier, const QString& dossierMedias = {});
// Vrai quand le dossier a au moins un dossier sans "." (mêmes liens écartés) ; faux s'il
// ne peut être lu.
bool ASousDossiers(const QString& dossier, const QString& dossierMedias = {});
// Vrai quand le dossier a au moins une entrée en ".WAV" (casse ignorée) ; faux s'il ne peut
// être lu.
bool ContientSons(const QString& dossier);

// Le nom du dossier d'une entrée de la liste, chaque "[+] " retiré.
QString DossierDeLEntree(const QString& entree);
// Vrai quand le dossier est la racine des médias (comparés en majuscules de A à Z).
bool EstRacineMedias(const QString& dossier, const QString& dossierMedias);
// Vrai quand le dossier, liens résolus, est la racine des médias ou se trouve dessous ;
// faux quand l'un des deux est introuvable ou que son chemin est trop long pour le système.
bool DansRacineMedias(const QString& dossier, const QString& dossierMedias);

// Le chemin du dossier courant ; vide quand le système ne peut le dire (arbre trop profond,
// dossier effacé).
QString DossierCourant();
// Entre dans le dossier ; lève ErreurES s'il n'existe plus ou reste fermé, et le dossier
// courant ne change pas. Un dossier qui mène hors de la racine des médias, ou où le
// dossier courant deviendrait inconnu, lève aussi ErreurES : on revient où l'on était.
void EntrerDossier(const QString& dossier, const QString& dossierMedias);
// Fait du parent de ce dossier (celui que la liste montre) le dossier courant ; le chemin
// se calcule sur le texte, et un dossier effacé entre-temps n'empêche pas d'en sortir. Un
// parent hors de la racine des médias ramène à la racine même.
void RemonterDossier(const QString& dossier, const QString& dossierMedias);

} // namespace plumeson
