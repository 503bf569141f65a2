#pragma once

// Petits outils de fichiers pour les tests.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace plumeson::test {

QByteArray lireOctets(const QString& chemin);
void ecrireOctets(const QString& chemin, const QByteArray& octets);
// Écrit un texte en Windows-1252 (les "\n" deviennent CR LF).
void ecrireTexte(const QString& chemin, const QString& texte);
// Le texte d'un fichier Windows-1252, CR LF rendus en "\n".
QString lireTexte(const QString& chemin);
// Un exercice d'un fichier de détail, daté du jour donné ("10/12/2026") : en-tête, lignes
// d'items, fin.
QString exerciceDetail(const QString& date, const QString& dossier, const QStringList& lignes);

} // namespace plumeson::test
