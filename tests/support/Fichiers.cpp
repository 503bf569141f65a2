/*
 * Reads and writes test files as raw bytes, with text helpers on top that turn "\n" in memory into
 * CRLF in Windows-1252 on disk, and back.
 */
#include "Fichiers.h"

#include "Texte.h"

#include <QFile>

namespace plumeson::test {

QByteArray lireOctets(const QString& chemin)
{
    QFile f(chemin);
    // A file that cannot be opened reads as empty, so a missing file and an empty one look alike.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void ecrireOctets(const QString& chemin, const QByteArray& octets)
{
    QFile f(chemin);
    if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        f.write(octets);
}

void ecrireTexte(const QString& chemin, const QString& texte)
{
    QByteArray octets = versCp1252(texte);
    // Expects bare "\n": text already holding "\r\n" would end up with "\r\r\n".
    octets.replace("\n", "\r\n");
    ecrireOctets(chemin, octets);
}

QString lireTexte(const QString& chemin)
{
    QByteArray octets = lireOctets(chemin);
    octets.replace("\r\n", "\n");
    return depuisCp1252(octets);
}

QString exerciceDetail(const QString& date, const QString& dossier, const QStringList& lignes)
{
    using namespace Qt::StringLiterals;
    return u"%1 à 10:00:00 - %2 items - Exercice sur [%3]\n"_s.arg(date)
               .arg(lignes.size())
               .arg(dossier) +
           lignes.join(u'\n') + u"\n\nTemps exercice : 60 s.\nScore : 10/20.\n"_s +
           QString(68, u'-') + u'\n';
}

} // namespace plumeson::test
