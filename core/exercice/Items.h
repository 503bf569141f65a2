#pragma once

#include <QString>
#include <QStringList>

namespace plumeson {

// Un item est un fichier son ".WAV" (en toute casse) d'un dossier d'exercice ; son nom de
// base est la réponse attendue, avec des codes pour les caractères interdits et "£" entre
// les réponses possibles.

bool EstItem(QStringView nomFichier);
struct CodeNomItem {
    QString code;
    QChar caractere;
};
// Les treize codes "#ast#" à "#eur#", dans l'ordre où ils sont remplacés.
const QList<CodeNomItem>& CodesNomItem();
// Chaque code remplacé par son caractère, dans l'ordre de la table.
QString DecoderNomItem(const QString& texte);
// Réponses attendues : sans l'extension, coupé à chaque "£", chaque part décodée.
QStringList ReponsesAttendues(const QString& fichierItem);
// Texte du modèle montré après des erreurs.
QString TexteModele(const QString& fichierItem);
// Nom affiché dans les fichiers de résultats (codes non décodés).
QString NomAffiche(const QString& fichierItem);
// Clé cherchée dans la table des réussites.
QString CleReussite(const QString& fichierItem);
// Chemin du compagnon (extension ".TXT" ou ".JPG") de l'item dans le dossier, trouvé sans
// égard à la casse ; vide quand il n'y en a pas.
QString TrouverCompagnon(const QString& dossier, const QString& fichierItem,
                         const QString& extension);

} // namespace plumeson
