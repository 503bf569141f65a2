#pragma once

#include <QString>
#include <QStringList>

namespace plumeson {

// Le parcours de l'arbre des médias, sur le dossier courant du programme. Un dossier
// donné par son nom seul est pris dans le dossier courant.

inline const QString PrefixeSousDossiers = QStringLiteral("[+] ");

// Les entrées de la liste des dossiers : chaque dossier sans "." du dossier, précédé de
// "[+] " quand il a lui-même de tels dossiers. Chaque dossier montré n'est lu qu'une fois.
QStringList ListerDossiers(const QString& dossier);
// Vrai quand le dossier a au moins un dossier sans "." ; faux s'il ne peut être lu.
bool ASousDossiers(const QString& dossier);
// Vrai quand le dossier a au moins une entrée en ".WAV" (casse ignorée) ; faux s'il ne peut
// être lu.
bool ContientSons(const QString& dossier);

// Le nom du dossier d'une entrée de la liste, chaque "[+] " retiré.
QString DossierDeLEntree(const QString& entree);
// Vrai quand le dossier est la racine des médias (comparés en majuscules de A à Z).
bool EstRacineMedias(const QString& dossier, const QString& dossierMedias);

QString DossierCourant();
// Entre dans le dossier ; lève ErreurES s'il n'existe plus ou reste fermé, et le dossier
// courant ne change pas.
void EntrerDossier(const QString& dossier);
// Fait du parent de ce dossier (celui que la liste montre) le dossier courant ; le chemin
// se calcule sur le texte, et un dossier effacé entre-temps n'empêche pas d'en sortir.
void RemonterDossier(const QString& dossier);

} // namespace plumeson
