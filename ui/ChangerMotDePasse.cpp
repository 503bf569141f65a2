/*
 * Shows the two masked fields for a new password and hands every action to handlers that work on
 * ctx.changerMotDePasse. Clicks, keystrokes and the opening itself go through agir, which copies
 * the fields into that model, runs the handler, then redraws from the model with actualiser. The
 * handlers never touch the widgets: they leave texts, a focus request or a closing request in the
 * model, and the dialog carries them out.
 */
#include "ChangerMotDePasse.h"

#include "Dessin.h"
#include "MotDePasse.h"
#include "NouvelEleve.h"

#include "Contexte.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

QLabel* etiquette(QWidget* parent, const QString& nom, QRect place)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setGeometry(place);
    l->setFont(police(20, true));
    return l;
}

QLineEdit* champ(QWidget* parent, const QString& nom, QRect place, const QString& nomAccessible)
{
    auto* c = new QLineEdit(parent);
    c->setObjectName(nom);
    c->setGeometry(place);
    c->setFont(police(22));
    c->setAccessibleName(nomAccessible);
    // Masked at creation, so the field has no moment where it shows its text in clear.
    masquer(c);
    return c;
}

} // namespace

TfChangerMotDePasse::TfChangerMotDePasse(Contexte& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_image(cadenas())
{
    setObjectName(u"fChangerMotDePasse"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(420, 246);

    Label1 = etiquette(this, u"Label1"_s, {84, 12, 320, 32});
    eNouveau = champ(this, u"eNouveau"_s, {84, 46, 320, 42}, u"Nouveau mot de passe"_s);
    Label2 = etiquette(this, u"Label2"_s, {84, 96, 320, 32});
    eConfirmation = champ(this, u"eConfirmation"_s, {84, 130, 320, 42},
                          u"Nouveau mot de passe, encore une fois"_s);
    Label1->setBuddy(eNouveau);
    Label2->setBuddy(eConfirmation);

    // The inner lambda refers to the model's own string, not to a copy, so the context must
    // outlive this dialog. textEdited fires for the user's edits but not for setText, so
    // actualiser can rewrite a field without writing back here.
    const auto copier = [](QString& dans) { return [&dans](const QString& t) { dans = t; }; };
    connect(eNouveau, &QLineEdit::textEdited, this, copier(ctx.changerMotDePasse.eNouveau));
    connect(eConfirmation, &QLineEdit::textEdited, this,
            copier(ctx.changerMotDePasse.eConfirmation));
    eNouveau->installEventFilter(this);
    eConfirmation->installEventFilter(this);

    bOk = boutonBoite(this, "bOk", {84, 186, 155, 46}, u"Valider"_s, coche());
    bAnnuler = boutonBoite(this, "bAnnuler", {249, 186, 155, 46}, u"Annuler"_s, croix());
    bOk->setDefault(true);
    connect(bOk, &QPushButton::clicked, this, [this] { agir(ChangerMotDePasse::bOkClick); });
    connect(bAnnuler, &QPushButton::clicked, this,
            [this] { agir(ChangerMotDePasse::bAnnulerClick); });

    setTabOrder(eNouveau, eConfirmation);
    setTabOrder(eConfirmation, bOk);
    setTabOrder(bOk, bAnnuler);
    // Captions come from the model, so they are filled once here before the first showing.
    actualiser();
}

int TfChangerMotDePasse::ouvrir(QWidget* dessous)
{
    return ouvrirModale(this, dessous);
}

void TfChangerMotDePasse::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    agir(ChangerMotDePasse::FormActivate);
}

// Copies both fields first, so the handler judges what is on screen even if the model was changed
// elsewhere. The closing request is cleared before done; left set, it would close the dialog at
// the next action after reopening.
void TfChangerMotDePasse::agir(const std::function<void(Contexte&)>& gestionnaire)
{
    ModeleChangerMotDePasse& m = m_ctx.changerMotDePasse;
    m.eNouveau = eNouveau->text();
    m.eConfirmation = eConfirmation->text();
    executerAction(m_ctx, [this, &gestionnaire] { gestionnaire(m_ctx); });
    actualiser();
    if (m.fermer) {
        m.fermer = false;
        done(QDialog::Accepted);
    }
}

void TfChangerMotDePasse::actualiser()
{
    ModeleChangerMotDePasse& m = m_ctx.changerMotDePasse;
    setWindowTitle(m.Caption);
    Label1->setText(m.Label1);
    Label2->setText(m.Label2);
    // Le modèle vidé vide aussi les champs : rien du mot de passe ne reste à l'écran.
    if (eNouveau->text() != m.eNouveau)
        eNouveau->setText(m.eNouveau);
    // Unequal texts only: setText on an unchanged field would throw the cursor to the end.
    if (eConfirmation->text() != m.eConfirmation)
        eConfirmation->setText(m.eConfirmation);
    // A request is served once, then erased. Names other than eConfirmation lead to eNouveau.
    if (!m.demandeFocus.isEmpty()) {
        QLineEdit* cible = m.demandeFocus == u"eConfirmation"_s ? eConfirmation : eNouveau;
        m.demandeFocus.clear();
        activateWindow();
        cible->setFocus();
    }
}

// Does not call the base reject: the dialog closes when the cancel handler sets fermer, through
// done in agir. The result is then Accepted, as with the other button.
void TfChangerMotDePasse::reject()
{
    agir(ChangerMotDePasse::bAnnulerClick);
}

bool TfChangerMotDePasse::eventFilter(QObject* objet, QEvent* evenement)
{
    if ((objet == eNouveau || objet == eConfirmation) && evenement->type() == QEvent::KeyPress) {
        const auto* touche = static_cast<QKeyEvent*>(evenement);
        const int code = codeTouche(touche);
        // A zero code leaves the key to the field as usual. Otherwise the handler of that field
        // takes it, and returning true keeps the field from seeing it too.
        if (code != 0) {
            const auto gestionnaire = objet == eNouveau ? ChangerMotDePasse::eNouveauKeyPress
                                                        : ChangerMotDePasse::eConfirmationKeyPress;
            agir([gestionnaire, code](Contexte& ctx) { gestionnaire(ctx, code); });
            return true;
        }
    }
    return QDialog::eventFilter(objet, evenement);
}

void TfChangerMotDePasse::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), BLEU_CIEL);
    p.drawPixmap(18, 22, m_image);
}

} // namespace plumeson
