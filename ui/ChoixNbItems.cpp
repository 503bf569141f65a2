/*
 * Offers eight radio buttons for the number of items and mirrors ctx.choixNbItems in them. Showing
 * the dialog runs FormActivate on the model, then actualiser copies texts, enabled states and the
 * chosen button to the widgets. A tick by the user goes back to the model at once through
 * rChoixClick, and Ok runs bOkClick before closing.
 */
#include "ChoixNbItems.h"

#include "Dessin.h"

#include "Contexte.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Place et texte de départ de chaque bouton, rChoix1 à rChoix8.
struct Choix {
    int haut;
    const char16_t* texte;
};
// The position in this table is the button's number less one, not its place on screen. The fourth
// entry, all the items, sits lowest at 246, while the fifth goes back up to 92, just under the
// third at 61.
constexpr std::array<Choix, 8> CHOIX{{{0, u"4 items (20 points)"},
                                      {30, u"10 items (50 points)"},
                                      {61, u"20 items (100 points)"},
                                      {246, u"Tous les items"},
                                      {92, u"40 items (200 points)"},
                                      {123, u"60 items (300 points)"},
                                      {154, u"80 items (400 points)"},
                                      {185, u"100 items (500 points)"}}};

} // namespace

TfChoixNbItems::TfChoixNbItems(Contexte& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"fChoixNbItems"_s);
    setWindowTitle(u"Choix nombre d'items"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(254, 364);
    // Without the automatic fill, the Window colour set below might not be painted by the dialog
    // itself.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BLEU_CIEL);
    setPalette(palette);

    for (int n = 1; n <= 8; ++n) {
        const Choix& c = CHOIX.at(std::size_t(n - 1));
        auto* r = new QRadioButton(QString::fromUtf16(c.texte), this);
        r->setObjectName(u"rChoix"_s + QString::number(n));
        r->setGeometry(16, c.haut, 232, 28);
        // Une ligne de 19 pixels de haut.
        r->setFont(police(16, true));
        // toggled fires for the button that loses the tick as well as for the one that gains it:
        // only the gain is passed on. n is captured by value, since the loop variable is gone when
        // the click comes.
        connect(r, &QRadioButton::toggled, this, [this, n](bool coche) {
            if (coche && !m_recopie)
                ChoixNbItems::rChoixClick(m_ctx, n);
        });
        rChoix.at(std::size_t(n - 1)) = r;
    }

    Label1 = new QLabel(u"TOUS LES ITEMS"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(0, 223, 233, 22);
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(police(15, true));

    lInfo = new QLabel(u"TOUS LES ITEMS"_s, this);
    lInfo->setObjectName(u"lInfo"_s);
    lInfo->setGeometry(8, 278, 233, 43);
    lInfo->setAlignment(Qt::AlignCenter);
    lInfo->setWordWrap(true);
    lInfo->setFont(police(15, true));
    QPalette rouge = lInfo->palette();
    rouge.setColor(QPalette::WindowText, QColor(200, 0, 0));
    lInfo->setPalette(rouge);

    bOk = new QPushButton(u"Ok"_s, this);
    bOk->setObjectName(u"bOk"_s);
    bOk->setGeometry(110, 326, 40, 27);
    bOk->setDefault(true);
    bOk->setAutoDefault(true);
    // The handler runs while the dialog is still open, then accept closes it.
    connect(bOk, &QPushButton::clicked, this, [this] {
        executerAction(m_ctx, [this] { ChoixNbItems::bOkClick(m_ctx); });
        accept();
    });

    // Les choix limités de haut en bas, puis tous les items, puis Ok.
    QWidget* precedent = nullptr;
    // Follows the heights in CHOIX: 0, 30, 61, 92, 123, 154, 185, then 246 for number 4.
    for (int n : {1, 2, 3, 5, 6, 7, 8, 4}) {
        QWidget* suivant = rChoix.at(std::size_t(n - 1));
        if (precedent)
            setTabOrder(precedent, suivant);
        precedent = suivant;
    }
    setTabOrder(precedent, bOk);
}

// FormActivate must come before actualiser, which copies what it prepared. choixCoche must lie
// between 1 and 8: it is turned into an index from 0 to 7, and at() throws outside that range.
void TfChoixNbItems::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    ChoixNbItems::FormActivate(m_ctx);
    actualiser();
    // Entrée garde aussitôt tous les items ; les flèches passent d'un choix à l'autre.
    rChoix.at(std::size_t(m_ctx.choixNbItems.choixCoche - 1))->setFocus();
}

void TfChoixNbItems::actualiser()
{
    const ModeleChoixNbItems& m = m_ctx.choixNbItems;
    // Raised during the whole copy, because setChecked emits toggled and would otherwise call
    // rChoixClick as if the user had chosen.
    m_recopie = true;
    rChoix.at(3)->setText(m.rChoix4);
    lInfo->setText(m.lInfo);
    // Qt refuses to untick the current button of an exclusive set, so the old choice may keep its
    // tick until the loop reaches the new one, which then takes it away.
    for (std::size_t i = 0; i < rChoix.size(); ++i) {
        rChoix.at(i)->setEnabled(m.actif.at(i));
        rChoix.at(i)->setChecked(int(i) + 1 == m.choixCoche);
    }
    m_recopie = false;
}

void TfChoixNbItems::keyPressEvent(QKeyEvent* evenement)
{
    // On ne sort que par Ok.
    if (evenement->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evenement);
}

} // namespace plumeson
