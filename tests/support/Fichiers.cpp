#include "Fichiers.h"

#include "Texte.h"

#include <QFile>

namespace plumeson::test {

QByteArray lireOctets(const QString& chemin)
{
    QFile f(chemin);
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
    octets.replace("\n", "\r\n");
    ecrireOctets(chemin, octets);
}

QString lireTexte(const QString& chemin)
{
    QByteArray octets = lireOctets(chemin);
    octets.replace("\r\n", "\n");
    return depuisCp1252(octets);
}

} // namespace plumeson::test
