#pragma once

#include <QString>

namespace plumeson {

// Un prénom d'élève devient un nom de fichier dans le dossier de son groupe : il ne doit
// jamais en sortir ni désigner autre chose qu'un fichier de cet élève.

// Vrai quand le prénom peut nommer les fichiers de l'élève : ni "/", "\", ":", ni caractère
// de commande (NUL compris), ni "." au début.
bool NomEleveSur(const QString& nom);

// Vrai quand le chemin, liens suivis, mène sous la racine (elle aussi liens suivis). Un lien
// cassé ne mène nulle part de sûr : faux. Un chemin dont le dossier manque ne mène nulle part
// non plus : vrai, son ouverture échouera d'elle-même.
bool DansLaRacine(const QString& racine, const QString& chemin);

// Lève ErreurES quand le chemin ne mène pas sous le dossier des bilans.
void VerifierDansLesBilans(const QString& dossierBilans, const QString& chemin);

// Le fichier de l'élève dans le dossier du groupe (DossierGroupe + nom + suffixe), vérifié au
// moment de l'appel : lève ErreurES pour un prénom refusé ou pour un fichier qui mène hors de
// la racine des bilans, avant toute lecture ou écriture.
QString CheminFichierEleve(const QString& dossierBilans, const QString& dossierGroupe,
                           const QString& nom, const QString& suffixe);

} // namespace plumeson
