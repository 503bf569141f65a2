/*
 * Runs a small modal box with one text field, whose behaviour comes from a model and its handlers.
 * Opening, the buttons, closing and the special keys all go through agir, which copies the field
 * into the model, runs the handler, then closes the box or refreshes it from the model.
 * TfNouvelEleve only supplies its model, its names and its picture. The tick, the cross and the
 * button builder serve the box as well.
 */
#include "NouvelEleve.h"

#include "Dessin.h"

#include "Contexte.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Un enfant et un signe plus : quelqu'un arrive dans le groupe.
QPixmap nouveau()
{
    return dessin(48, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.5));
        p.setBrush(QColor(80, 140, 220));
        // Only the upper half of the ellipse is drawn, cut flat at y 39, for the shoulders; the
        // head and the green disc then cover part of it.
        p.drawChord(QRectF(4, 22, 34, 34), 0, 180 * 16);
        p.setBrush(QColor(255, 220, 185));
        p.drawEllipse(QPointF(21, 17), 9, 9);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 70));
        p.drawEllipse(QRectF(28, 24, 19, 19));
        p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(37.5, 28.5), QPointF(37.5, 38.5));
        p.drawLine(QPointF(32.5, 33.5), QPointF(42.5, 33.5));
    });
}

} // namespace

QPixmap coche()
{
    return dessin(22, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 140, 60), 3.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF{{3, 12}, {9, 18}, {19, 4}});
    });
}

QPixmap croix()
{
    return dessin(22, [](QPainter& p) {
        p.setPen(QPen(QColor(205, 50, 45), 3.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(5, 5), QPointF(17, 17));
        p.drawLine(QPointF(17, 5), QPointF(5, 17));
    });
}

QPushButton* boutonBoite(QWidget* parent, const char* nom, QRect place, const QString& texte,
                         const QPixmap& image)
{
    auto* b = new QPushButton(QIcon(image), texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(place);
    b->setIconSize(QSize(22, 22));
    b->setFont(police(17, true));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

BoiteSaisie::BoiteSaisie(Contexte& ctx, Modele modele, const char* nom, const char* nomChamp,
                         const QString& nomAccessible, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_modele(std::move(modele))
{
    setObjectName(QString::fromLatin1(nom));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(350, 164);

    m_label = new QLabel(m_modele.Label1, this);
    m_label->setObjectName(u"Label1"_s);
    m_label->setGeometry(84, 12, 250, 32);
    m_label->setFont(police(20, true));

    m_champ = new QLineEdit(this);
    m_champ->setObjectName(QString::fromLatin1(nomChamp));
    m_champ->setGeometry(84, 48, 250, 42);
    m_champ->setFont(police(22));
    m_champ->setAccessibleName(nomAccessible);
    m_label->setBuddy(m_champ);
    m_champ->installEventFilter(this);
    // textEdited is emitted for the user's changes only, so the setText of actualiser does not
    // come back through here.
    connect(m_champ, &QLineEdit::textEdited, this,
            [this](const QString& texte) { m_modele.texte = texte; });

    m_ok = boutonBoite(this, "bOk", {84, 104, 122, 46}, u"Valider"_s, coche());
    m_annuler = boutonBoite(this, "bAnnuler", {212, 104, 122, 46}, u"Annuler"_s, croix());
    m_ok->setDefault(true);
    connect(m_ok, &QPushButton::clicked, this, [this] { agir(m_modele.bOkClick); });
    connect(m_annuler, &QPushButton::clicked, this, [this] { agir(m_modele.bAnnulerClick); });

    setTabOrder(m_champ, m_ok);
    setTabOrder(m_ok, m_annuler);
}

int BoiteSaisie::ouvrir(QWidget* dessous)
{
    return ouvrirModale(this, dessous);
}

void BoiteSaisie::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // agir reads the field first, so the handler finds what it still holds from the last opening;
    // what the handler leaves in texte is then displayed.
    agir(m_modele.FormActivate);
}

void BoiteSaisie::agir(const std::function<void(Contexte&)>& gestionnaire)
{
    m_modele.texte = m_champ->text();
    executerAction(m_ctx, [this, &gestionnaire] { gestionnaire(m_ctx); });
    if (m_modele.fermer) {
        // The request serves once: left at true, it would close the box again at its next opening.
        // The result is Accepted whichever handler asked for it, so it does not tell "Valider"
        // from "Annuler".
        m_modele.fermer = false;
        done(QDialog::Accepted);
        return;
    }
    actualiser();
}

void BoiteSaisie::actualiser()
{
    setWindowTitle(m_modele.Caption);
    m_label->setText(m_modele.Label1);
    // setText sends the cursor to the end and clears the undo history, so an unchanged text is
    // left alone.
    if (m_champ->text() != m_modele.texte)
        m_champ->setText(m_modele.texte);
    if (m_modele.demandeFocus) {
        m_modele.demandeFocus = false;
        activateWindow();
        m_champ->setFocus();
    }
}

void BoiteSaisie::reject()
{
    // Escape arrives here through QDialog. The base method is not called: the box closes only if
    // the handler sets fermer.
    agir(m_modele.bAnnulerClick);
}

bool BoiteSaisie::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == m_champ && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        const int code = codeTouche(touche);
        if (code != 0) {
            // The filter runs before the field, so the model sees the text as it was before this
            // key. Returning true keeps the key from the field; a code of 0 lets it be typed as
            // usual.
            agir([this, code](Contexte& ctx) { m_modele.KeyPress(ctx, code); });
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void BoiteSaisie::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BLEU_CIEL);
    p.drawPixmap(18, 22, m_image);
}

// The model's values are matched by position, the two flags fermer and demandeFocus side by side,
// so their order here must follow that of Modele.
TfNouvelEleve::TfNouvelEleve(Contexte& ctx, QWidget* parent)
    : BoiteSaisie(ctx,
                  {ctx.nouvelEleve.Caption, ctx.nouvelEleve.Label1, ctx.nouvelEleve.eUtilisateur,
                   ctx.nouvelEleve.fermer, ctx.nouvelEleve.demandeFocus, NouvelEleve::FormActivate,
                   NouvelEleve::bOkClick, NouvelEleve::bAnnulerClick,
                   NouvelEleve::eUtilisateurKeyPress},
                  "fNouvelEleve", "eUtilisateur", u"Prénom"_s, parent)
{
    setImage(nouveau());
}

} // namespace plumeson
