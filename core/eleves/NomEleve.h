#pragma once

#include <QString>

namespace plumeson {

// Un prénom d'élève devient un nom de fichier dans le dossier de son groupe : il ne doit
// jamais en sortir ni désigner autre chose qu'un fichier de cet élève.

// Vrai quand le prénom peut nommer les fichiers de l'élève : ni "/", "\", ":", ni caractère
// de commande (NUL compris), ni "." au début.
bool NomEleveSur(const QString& nom);

// Le fichier de l'élève dans le dossier du groupe (DossierGroupe + nom + suffixe) ; lève
// ErreurES pour un prénom refusé, avant toute lecture ou écriture.
QString CheminFichierEleve(const QString& dossierGroupe, const QString& nom,
                           const QString& suffixe);

} // namespace plumeson
