#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace plumeson {

// Les items d'un dossier d'exercice vus par l'enseignant qui le fabrique : chacun avec ses
// compagnons ".txt" et ".jpg", trouvés sans égard à la casse comme l'exercice les trouve.

struct ItemDuDossier {
    QString fichier;      // le nom du son, casse gardée
    QStringList reponses; // relues comme l'exercice les relit, en forme normale C
    QString texte;        // chemin du compagnon texte ; vide sans lui
    QString image;        // chemin du compagnon image ; vide sans lui
};

// Les items du dossier dans l'ordre alphabétique d'un dossier Windows ; un lien n'est pas
// un item.
QList<ItemDuDossier> ItemsDuDossier(const QString& dossier);

// Supprime les temporaires d'écritures interrompues (programme arrêté, ordinateur éteint)
// que plus personne n'écrit : seulement les noms que le programme leur donne, et ceux qui
// n'ont pas bougé depuis quelques minutes. Sans erreur : ce qui ne part pas reste.
void SupprimerTemporairesAnciens(const QString& dossier);

// Ce que la liste montre d'un item : ses réponses séparées par " £ ".
QString TexteItem(const ItemDuDossier& item);

// Les compagnons d'un item : le chemin trouvé, ou celui à créer (nom de l'item, extension en
// minuscules).
QString CheminCompagnon(const QString& dossier, const QString& fichierItem,
                        const QString& extension);

// Chaque écriture, renommage et suppression qui suit regarde d'abord la place de chaque
// fichier touché (VerifierPlace) : sous la racine des médias, jamais un lien ; sinon
// ErreurES et rien n'est touché.

// Renomme le son et ses compagnons, qui gardent la casse de leur extension. Un autre item
// déjà à ce nom ou aux mêmes réponses (ItemExistant), ou un compagnon d'un autre à ce nom :
// ErreurES, rien n'est touché. Un échec au
// milieu remet les noms d'avant.
void RenommerItem(const QString& dossier, const QString& ancien, const QString& nouveau,
                  const QString& racine);
// Supprime les compagnons puis le son : un item reste entier tant que son son est là.
void SupprimerItem(const QString& dossier, const QString& fichier, const QString& racine);

// Pourquoi ce texte d'aide ne peut pas être écrit (un caractère hors de Windows-1252) ; vide
// quand il le peut.
QString RefusTexteItem(const QString& texte);
// Le texte d'aide de l'item, en Windows-1252 et CR LF, qui remplace l'ancien d'un seul coup.
void EcrireTexteItem(const QString& dossier, const QString& fichierItem, const QString& texte,
                     const QString& racine);
// Copie l'image choisie comme compagnon de l'item, d'un seul coup.
void CopierImageItem(const QString& dossier, const QString& fichierItem, const QString& image,
                     const QString& racine);

} // namespace plumeson
