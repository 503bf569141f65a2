#include "Imprimante.h"

#include "ErreurES.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextOption>
#include <QUrl>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

bool ChoixImprimanteQt::choisir(QPrinter& imprimante, QWidget* parent)
{
    QPrintDialog dialogue(&imprimante, parent);
    dialogue.setWindowTitle(u"Imprimer le bilan"_s);
    return dialogue.exec() == QDialog::Accepted;
}

QFont PoliceBilan()
{
    QFont police = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    police.setStyleHint(QFont::TypeWriter);
    police.setFixedPitch(true);
    return police;
}

void ImprimerTexte(QPrinter& imprimante, const QString& texte, const QList<QImage>& images)
{
    QTextDocument document;
    QFont police = PoliceBilan();
    police.setPointSize(8);
    document.setDefaultFont(police);
    // Une ligne sans espace (un chemin, une suite de points) se coupe quand même au bord.
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    document.setDefaultTextOption(option);
    document.setPlainText(texte);

    imprimante.setDocName(QString());
    // Sans marges choisies, celles de Qt : 2 cm.
    if (imprimante.pageLayout().margins().isNull())
        imprimante.setPageMargins(QMarginsF(20, 20, 20, 20), QPageLayout::Millimeter);
    // Mis en page d'avance sur la surface imprimable : Qt n'ajoute alors ni marge ni numéro
    // de page.
    document.documentLayout()->setPaintDevice(&imprimante);
    document.setPageSize(QSizeF(imprimante.width(), imprimante.height()));
    QTextCursor curseur(&document);
    for (qsizetype i = 0; i < images.size(); ++i) {
        const QImage& image = images.at(i);
        if (image.isNull())
            continue;
        const QUrl nom(u"plumeson:image%1"_s.arg(i));
        document.addResource(QTextDocument::ImageResource, nom, image);
        QTextImageFormat format;
        format.setName(nom.toString());
        // À sa taille d'écran, mais jamais plus large que la page : elle y serait coupée. La
        // mise en page compte les images en pixels d'écran et les agrandit pour l'imprimante.
        const qreal page = imprimante.width() * 96.0 / imprimante.logicalDpiX();
        const qreal largeur = std::min<qreal>(page, image.width() / image.devicePixelRatio());
        format.setWidth(largeur);
        format.setHeight(largeur * image.height() / image.width());
        curseur.movePosition(QTextCursor::End);
        curseur.insertBlock();
        curseur.insertImage(format);
    }
    document.print(&imprimante);
    // print() ne dit rien d'un échec : l'état de l'imprimante le dit.
    if (imprimante.printerState() == QPrinter::Error ||
        imprimante.printerState() == QPrinter::Aborted) {
        const QString cible = imprimante.outputFileName().isEmpty() ? imprimante.printerName()
                                                                    : imprimante.outputFileName();
        throw ErreurES(u"Impression impossible sur « "_s + cible + u" »"_s);
    }
}

} // namespace plumeson
