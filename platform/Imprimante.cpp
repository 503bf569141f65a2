#include "Imprimante.h"

#include "ErreurES.h"

#include <QAbstractTextDocumentLayout>
#include <QFontDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QTextDocument>
#include <QTextOption>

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

void ImprimerTexte(QPrinter& imprimante, const QString& texte)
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
