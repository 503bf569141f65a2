#pragma once

// Un PDF imprimé par le programme, relu par les outils de poppler-utils.

#include <QProcess>
#include <QString>
#include <QStringList>

namespace plumeson::test {

// Ce qu'écrit le programme ; vide s'il ne finit pas.
inline QString sortie(const QString& programme, const QStringList& arguments)
{
    QProcess p;
    p.start(programme, arguments);
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// Les images du PDF : pdfimages en fait une ligne chacune, sous deux lignes d'en-tête.
inline qsizetype nombreImagesPdf(const QString& pdf)
{
    return sortie(QStringLiteral("pdfimages"), {QStringLiteral("-list"), pdf}).count(u'\n') - 2;
}

} // namespace plumeson::test
