#pragma once

#include "Analyse.h"
#include "FichiersTexte.h"

#include <QByteArray>
#include <QString>

namespace plumeson {

// Exports pour un tableur français : UTF-8 avec marque d'ordre, ";" entre les colonnes,
// CR LF, une ligne d'en-tête. Un texte qui commencerait une formule (= + - @ |, ou leurs
// formes pleine chasse, même après des blancs ; tabulation, retour chariot) est précédé
// d'une apostrophe : le tableur le montre tel quel, sans le calculer.

// Élève;Exercices;Items;Réussis au premier essai;puis une colonne par type d'erreur.
QByteArray CsvClasse(const BilanClasse& bilan);
// Élève;Semaine;Items;Réussis au premier essai;puis une colonne par type d'erreur : une ligne
// par élève et par semaine où il a fait un exercice, la semaine nommée par son lundi.
QByteArray CsvSemaines(const BilanClasse& bilan);
// Élève;Date;Exercice;Réponse attendue;Réponse écrite;Types
QByteArray CsvErreurs(const QList<ErreurDatee>& erreurs);
// Le même export en deux temps, pour l'écrire au fil de la lecture : la marque d'ordre et
// l'en-tête, puis les lignes de chaque paquet d'erreurs.
QByteArray EnTeteCsvErreurs();
QByteArray LignesCsvErreurs(const QList<ErreurDatee>& erreurs);

// Écrit le fichier d'un coup : rien de partiel sous ce nom en cas d'échec (ErreurES). Avec
// Garder, un fichier déjà à ce nom, même apparu pendant l'écriture, n'est pas remplacé
// (ErreurES aussi).
void EcrireExport(const QString& chemin, const QByteArray& contenu,
                  EcritureAtomique::SiPresent siPresent = EcritureAtomique::SiPresent::Remplacer);

} // namespace plumeson
