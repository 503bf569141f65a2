#pragma once

// Un PDF imprimé par le programme, relu par les outils de poppler-utils.

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTest>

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

// Les pages d'un PDF de Qt, lues sans outil : leurs dictionnaires ne sont pas compressés ;
// -1 si le fichier n'est pas un PDF.
inline qsizetype nombrePagesPdf(const QString& pdf)
{
    QFile f(pdf);
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray octets = f.readAll();
    if (!octets.startsWith("%PDF-"))
        return -1;
    static const QRegularExpression page(QStringLiteral("/Type\\s*/Page(?![a-zA-Z])"));
    return QString::fromLatin1(octets).count(page);
}

} // namespace plumeson::test

// Sous Windows, pas de poppler-utils : le test vérifie le PDF et ses pages, puis saute le
// texte et les images, vérifiés par la suite de Linux sur la même impression.
#ifdef Q_OS_WIN
#define SAUTER_TEXTE_PDF_SOUS_WINDOWS(pdf, pagesMin)                                               \
    do {                                                                                           \
        QVERIFY2(plumeson::test::nombrePagesPdf(pdf) >= (pagesMin), qPrintable(pdf));              \
        QSKIP("Windows n'a pas pdftotext ni pdfimages pour relire le PDF : son texte et ses "      \
              "images sont vérifiés sous Linux");                                                  \
    } while (false)
#else
#define SAUTER_TEXTE_PDF_SOUS_WINDOWS(pdf, pagesMin)                                               \
    QVERIFY2(plumeson::test::nombrePagesPdf(pdf) >= (pagesMin), qPrintable(pdf))
#endif
