/*
 * Drives the modal window that builds a revision exercise from the most missed items. Each way of
 * preparing it has the DialogueRevision functions fill m_modele, then the widgets are recopied
 * from that model; user edits travel the other way, through signals, into the model first.
 * m_recopie keeps the two directions apart, so a copy made by the code is not taken for user
 * input. Creation runs on this same thread behind a progress window, and the dialog closes itself
 * as accepted only when creation reports success.
 */
#include "DialogueRevision.h"

#include "Classe.h"
#include "Contexte.h"

#include <QCoreApplication>
#include <QCursor>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <limits>

using namespace Qt::StringLiterals;

namespace plumeson {

TfRevision::TfRevision(Contexte& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"fRevision"_s);
    setWindowTitle(u"Exercice de révision"_s);
    setWindowIcon(QIcon(ImageClasse(32)));
    setModal(true);
    resize(560, 460);

    auto* cadre = new QVBoxLayout(this);
    lQui = new QLabel(this);
    lQui->setObjectName(u"lQui"_s);
    lQui->setWordWrap(true);
    cadre->addWidget(lQui);

    sNombre = new QSpinBox(this);
    sNombre->setObjectName(u"sNombre"_s);
    sNombre->setAccessibleName(u"Nombre d'items"_s);
    sNombre->setRange(1, DialogueRevision::NombreMaxi);
    eDossier = new QLineEdit(this);
    eDossier->setObjectName(u"eDossier"_s);
    eDossier->setAccessibleName(u"Dossier de l'exercice"_s);
    eDossier->setToolTip(u"Sous la racine des médias ; « / » entre les dossiers"_s);
    auto* champs = new QFormLayout;
    champs->addRow(u"&Nombre d'items :"_s, sNombre);
    champs->addRow(u"&Dossier de l'exercice :"_s, eDossier);
    cadre->addLayout(champs);

    lItems = new QListWidget(this);
    lItems->setObjectName(u"lItems"_s);
    lItems->setAccessibleName(u"Items de l'exercice"_s);
    auto* titreItems = new QLabel(u"&Items de l'exercice, le plus manqué d'abord :"_s, this);
    // addRow ties the two form labels to their fields by itself. This label is placed by hand, so
    // without a buddy its & shortcut would not reach the list.
    titreItems->setBuddy(lItems);
    cadre->addWidget(titreItems);
    cadre->addWidget(lItems, 1);

    lAvis = new QLabel(this);
    lAvis->setObjectName(u"lAvis"_s);
    lAvis->setWordWrap(true);
    // With plain text, a "<" in the notice is displayed as it stands instead of being read as
    // markup.
    lAvis->setTextFormat(Qt::PlainText);
    QPalette encre = lAvis->palette();
    encre.setColor(QPalette::WindowText, QColor(170, 60, 20));
    lAvis->setPalette(encre);
    cadre->addWidget(lAvis);

    auto* boutons = new QDialogButtonBox(this);
    bCreer = boutons->addButton(u"&Créer l'exercice"_s, QDialogButtonBox::AcceptRole);
    bCreer->setObjectName(u"bCreer"_s);
    bCreer->setAccessibleName(u"Créer l'exercice"_s);
    bCreer->setDefault(true);
    bAnnuler = boutons->addButton(u"Annuler"_s, QDialogButtonBox::RejectRole);
    bAnnuler->setObjectName(u"bAnnuler"_s);
    bAnnuler->setAccessibleName(u"Annuler"_s);
    cadre->addWidget(boutons);

    connect(sNombre, &QSpinBox::valueChanged, this, [this](int n) {
        if (m_recopie)
            return;
        // The model takes the number first, then the whole window is recopied, because the list
        // and the notice come from the model too.
        DialogueRevision::NombreChange(m_modele, n);
        actualiser();
    });
    // textChanged : un lecteur d'écran remplit le champ sans « frappe » de l'utilisateur.
    connect(eDossier, &QLineEdit::textChanged, this, [this](const QString& texte) {
        if (m_recopie)
            return;
        DialogueRevision::DossierChange(m_modele, texte);
        // Only the button is refreshed here. A full recopy at each keystroke would refill the list
        // and could replace the text under the user's caret.
        bCreer->setEnabled(m_modele.bCreerActif);
    });
    // The click goes to creer and not straight to accept, so a cancelled or failed creation leaves
    // the dialog open with its entries.
    connect(bCreer, &QPushButton::clicked, this, &TfRevision::creer);
    connect(bAnnuler, &QPushButton::clicked, this, &QDialog::reject);
}

void TfRevision::preparer(const QString& groupe, const QString& dossierGroupe, const QString& eleve,
                          Periode periode, const QString& dossierFiltre, QDate aujourdhui)
{
    DialogueRevision::Preparer(m_ctx, m_modele, groupe, dossierGroupe, eleve, periode,
                               dossierFiltre, aujourdhui);
    montrer();
}

void TfRevision::preparerClasse(const ModeleClasse& classe)
{
    DialogueRevision::PreparerPourClasse(m_ctx, m_modele, classe);
    montrer();
}

bool TfRevision::preparerEleve()
{
    // On false the widgets are not recopied and still display the previous content, so the caller
    // must test the result before opening the window.
    if (!DialogueRevision::PreparerPourEleve(m_ctx, m_modele))
        return false;
    montrer();
    return true;
}

// Does not make the window visible: it recopies the model and puts the keyboard in the folder
// field, ready for the caller to open the dialog.
void TfRevision::montrer()
{
    actualiser();
    eDossier->setFocus();
}

// Copies the model to the widgets, in that direction only. setValue and setText emit their change
// signals, and m_recopie must stay true until the last of them, otherwise the slots would write
// back to the model and call this method again halfway through.
void TfRevision::actualiser()
{
    const ModeleRevision& m = m_modele;
    m_recopie = true;
    setWindowTitle(m.Caption);
    lQui->setText(m.lQui);
    sNombre->setValue(m.sNombre);
    // setText moves the caret to the end even for identical text, so it is skipped when nothing
    // differs.
    if (eDossier->text() != m.eDossier)
        eDossier->setText(m.eDossier);
    lItems->clear();
    lItems->addItems(m.lItems);
    lAvis->setText(m.lAvis);
    lAvis->setVisible(!m.lAvis.isEmpty());
    bCreer->setEnabled(m.bCreerActif);
    m_recopie = false;
}

void TfRevision::creer()
{
    // La voix ne se partage pas entre fils : l'exercice se fait ici, et la barre rend la main
    // à la fenêtre entre deux items. Modale sur ce dialogue, elle en bloque les commandes.
    QProgressDialog progres(this);
    progres.setObjectName(u"pAvancement"_s);
    progres.setWindowTitle(u"Fabrication de l'exercice de révision"_s);
    progres.setWindowModality(Qt::WindowModal);
    progres.setCancelButtonText(u"Annuler"_s);
    progres.setMinimumWidth(420);
    // Montrée par nous seuls, passée une seconde : sa propre minuterie la ferait paraître
    // derrière la boîte d'une erreur survenue en route.
    progres.setMinimumDuration(std::numeric_limits<int>::max());
    QElapsedTimer depuis;
    depuis.start();
    // Called as items progress; false asks for a stop. At 3 items of 20 after 1.2 seconds the bar
    // appears; at 20 of 20 it does not, since the work is over.
    const auto avancer = [&](int faits, int total, const QString& texte) {
        // Lu avant setValue, qui ferme la barre au bout en oubliant l'annulation.
        if (progres.wasCanceled())
            return false;
        progres.setMaximum(total);
        progres.setLabelText(texte);
        progres.setValue(faits);
        if (!progres.isVisible() && faits < total && depuis.elapsed() >= 1000)
            progres.show();
        // Tant que la barre n'est pas montrée, rien ne bloque les clics : seuls le dessin et
        // les minuteries passent.
        QCoreApplication::processEvents(progres.isVisible() ? QEventLoop::AllEvents
                                                            : QEventLoop::ExcludeUserInputEvents);
        return !progres.wasCanceled();
    };
    // Stays false if the action ends before Creer returns a result, and the dialog then remains
    // open.
    bool fait = false;
    QGuiApplication::setOverrideCursor(QCursor(Qt::BusyCursor));
    executerAction(m_ctx, [&] { fait = DialogueRevision::Creer(m_ctx, m_modele, avancer); });
    QGuiApplication::restoreOverrideCursor();
    progres.hide();
    if (fait)
        accept();
}

} // namespace plumeson
