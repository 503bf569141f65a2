/*
 * Builds and drives two modal dialogs: one creates and edits the items of an exercise folder, the
 * other records a sound and saves it to a file. Handlers write into a model or call Createur
 * functions, and actualiser then copies the model back into the widgets. That copy blocks signals
 * or compares before writing, since a refresh would otherwise set off the handlers again. File and
 * text questions go through a replaceable dialogue object. While a recording runs, a timer feeds
 * the level bar, and the recording is stopped before its sound is played or written.
 */
#include "Createur.h"

#include "Dessin.h"

#include "Contexte.h"
#include "ImageJpeg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Assez souvent pour que l'aiguille suive la voix, sans charger la fenêtre.
constexpr int PERIODE_VUMETRE = 50;

const QColor ROUGE_REFUS(170, 40, 20);

// Common settings for the buttons. The accessible name is the text without its marks, so
// "&Renommer…" is announced as "Renommer", and the tooltip also serves as the accessible
// description.
QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte,
                    const QString& bulle = {})
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    // Le nom dit sans la lettre soulignée.
    b->setAccessibleName(QString(texte).remove(u'&').remove(u'…'));
    if (!bulle.isEmpty()) {
        b->setToolTip(bulle);
        b->setAccessibleDescription(bulle);
    }
    // In a QDialog, push buttons are autoDefault at first, and a focused one would become the
    // target of Enter. Turning this off keeps Enter for the button explicitly made default.
    b->setAutoDefault(false);
    return b;
}

// The label starts without text. It wraps, and its text can be selected with the mouse so that a
// message can be copied.
QLabel* message(QWidget* parent, const QString& nom, const QString& nomAccessible)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setAccessibleName(nomAccessible);
    l->setWordWrap(true);
    l->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return l;
}

// An empty text hides the label, so callers pass the model's message without testing it. The text
// also goes into the accessible description, because the fixed accessible name would otherwise be
// announced in its place. Refusals are red, other messages ink-coloured.
void montrerMessage(QLabel* l, const QString& texte, bool refus = true)
{
    l->setText(texte);
    l->setAccessibleDescription(texte);
    l->setVisible(!texte.isEmpty());
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, refus ? ROUGE_REFUS : QColor(ENCRE));
    l->setPalette(p);
}

QProgressBar* barre(QWidget* parent, const QString& nom, const QString& nomAccessible)
{
    auto* b = new QProgressBar(parent);
    b->setObjectName(nom);
    b->setAccessibleName(nomAccessible);
    // A percentage scale: the meters multiply the level by 100 before setting it. The list bar
    // replaces this range while it runs.
    b->setRange(0, 100);
    b->setValue(0);
    b->setTextVisible(false);
    return b;
}

QSlider* curseur(QWidget* parent, const QString& nom, const QString& nomAccessible, int min,
                 int max)
{
    auto* s = new QSlider(Qt::Horizontal, parent);
    s->setObjectName(nom);
    s->setAccessibleName(nomAccessible);
    s->setRange(min, max);
    // A tenth of the range per page step, by integer division: a range from 0 to 40 gives 4. A
    // range narrower than 10 would give 0.
    s->setPageStep((max - min) / 10);
    return s;
}

QLabel* libelle(QWidget* parent, const QString& texte, QWidget* commande)
{
    auto* l = new QLabel(texte, parent);
    // The buddy link makes the "&" letter of the label move the focus to the command, which is why
    // the label needs a pointer to it.
    l->setBuddy(commande);
    return l;
}

// Un libellé de plusieurs mots au-dessus de sa commande : il passe à la ligne plutôt que
// d'élargir la page.
QLabel* consigne(QWidget* parent, const QString& texte, QWidget* commande)
{
    QLabel* l = libelle(parent, texte, commande);
    l->setWordWrap(true);
    return l;
}

// Le texte de l'enregistrement : son bouton et son vumètre.
void peindreEnregistrement(const Enregistrement& e, QPushButton* b, QLabel* l)
{
    // The same button starts and stops, and both dialogs share this code. The accessible name was
    // fixed when the button was made, so it has to change together with the visible text.
    b->setText(e.enCours ? u"&Arrêter"_s : u"&Enregistrer"_s);
    b->setAccessibleName(e.enCours ? u"Arrêter"_s : u"Enregistrer"_s);
    montrerMessage(l, e.lMicro, e.lMicroRefus);
}

} // namespace

// Returns an empty string when the user cancels, and the callers test for that. The same holds for
// the two other file choices.
QString DialoguesCreateur::choisirImage(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, u"Choisir l'image de l'item"_s, QDir::homePath(),
                                        u"Images JPEG (*.jpg *.jpeg *.JPG *.JPEG)"_s);
}

QString DialoguesCreateur::choisirListe(QWidget* parent)
{
    return QFileDialog::getOpenFileName(parent, u"Ouvrir une liste de réponses"_s, QDir::homePath(),
                                        u"Textes (*.txt *.TXT);;Tous les fichiers (*)"_s);
}

QString DialoguesCreateur::choisirEnregistrement(QWidget* parent)
{
    // La question de remplacer vient du programme, en français, et seulement pour un vrai
    // fichier.
    return QFileDialog::getSaveFileName(parent, u"Enregistrer le son"_s,
                                        QDir::home().filePath(u"son.wav"_s), u"Sons WAV (*.wav)"_s,
                                        nullptr, QFileDialog::DontConfirmOverwrite);
}

// The optional separates a cancelled question from a confirmed empty text: the first gives nullopt
// and the caller does nothing, the second is passed on for Createur to handle.
std::optional<QString> DialoguesCreateur::demander(QWidget* parent, const QString& titre,
                                                   const QString& question, const QString& valeur)
{
    bool ok = false;
    const QString texte =
        QInputDialog::getText(parent, titre, question, QLineEdit::Normal, valeur, &ok);
    if (!ok)
        return std::nullopt;
    return texte;
}

QPixmap ImageCreateur(int cote)
{
    return dessin(cote, [cote](QPainter& p) {
        // The drawing is laid out on a grid of 18 by 18, so a cote of 36 doubles everything, line
        // widths included. The white cross is centred on 13.25, the middle of the green disc that
        // runs from 9 to 17.5.
        p.scale(cote / 18.0, cote / 18.0);
        p.setPen(QPen(ENCRE, 1.1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 1.5, 10, 14));
        p.setPen(QPen(QColor(120, 140, 170), 1));
        for (qreal y : {5.0, 8.0, 11.0})
            p.drawLine(QPointF(4.5, y), QPointF(10.5, y));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 150, 70));
        p.drawEllipse(QRectF(9, 9, 8.5, 8.5));
        p.setPen(QPen(Qt::white, 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(13.25, 10.9), QPointF(13.25, 15.6));
        p.drawLine(QPointF(10.9, 13.25), QPointF(15.6, 13.25));
    });
}

// m_dialogues borrows the object owned by m_dialoguesQt, so the owner has to be initialised first.
// The constructor leaves the model's content to ouvrir, which has to be called before the dialog
// is used.
TfCreateur::TfCreateur(Contexte& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_dialoguesQt(std::make_unique<DialoguesCreateur>()),
      m_dialogues(m_dialoguesQt.get()), m_vumetre(new QTimer(this))
{
    setObjectName(u"fCreateur"_s);
    setWindowTitle(m_modele.Caption);
    setWindowIcon(QIcon(u":/plumeson.svg"_s));
    setModal(true);
    resize(900, 600);
    setMinimumSize(800, 540);

    auto* cadre = new QVBoxLayout(this);

    // Le dossier de l'exercice.
    cDossier = new QComboBox(this);
    cDossier->setObjectName(u"cDossier"_s);
    cDossier->setAccessibleName(u"Dossier de l'exercice"_s);
    cDossier->setAccessibleDescription(u"Dossier de l'exercice"_s);
    cDossier->setToolTip(u"Le dossier de l'exercice, sous la racine des médias"_s);
    // The width follows a minimum of 28 characters rather than the longest folder name, so a deep
    // path does not widen the window.
    cDossier->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    cDossier->setMinimumContentsLength(28);
    bNouveauDossier = bouton(this, u"bNouveauDossier"_s, u"&Nouveau dossier…"_s,
                             u"Créer un dossier d'exercice sous la racine des médias"_s);
    auto* haut = new QHBoxLayout;
    haut->addWidget(libelle(this, u"&Dossier de l'exercice :"_s, cDossier));
    haut->addWidget(cDossier, 1);
    haut->addWidget(bNouveauDossier);
    cadre->addLayout(haut);
    lDossier = message(this, u"lDossier"_s, u"Dossier refusé"_s);
    cadre->addWidget(lDossier);

    auto* milieu = new QHBoxLayout;
    cadre->addLayout(milieu, 1);

    // Les items du dossier.
    lItems = new QListWidget(this);
    lItems->setObjectName(u"lItems"_s);
    lItems->setAccessibleName(u"Items du dossier"_s);
    lItems->setSelectionMode(QAbstractItemView::SingleSelection);
    // Lets the list measure one row and reuse its height, which keeps a long folder quick to lay
    // out.
    lItems->setUniformItemSizes(true);
    bRenommer = bouton(this, u"bRenommer"_s, u"&Renommer…"_s,
                       u"Changer la réponse de l'item choisi (son texte et son image suivent)"_s);
    bNouveauSon = bouton(this, u"bNouveauSon"_s, u"Nouveau s&on"_s,
                         u"Remplacer le son de l'item choisi par la voix ou l'enregistrement"_s);
    bSupprimer = bouton(this, u"bSupprimer"_s, u"&Supprimer"_s,
                        u"Supprimer l'item choisi, son texte et son image"_s);
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(libelle(this, u"&Items du dossier :"_s, lItems));
    gauche->addWidget(lItems, 1);
    auto* actionsItem = new QHBoxLayout;
    actionsItem->addWidget(bRenommer);
    actionsItem->addWidget(bNouveauSon);
    actionsItem->addWidget(bSupprimer);
    gauche->addLayout(actionsItem);
    milieu->addLayout(gauche, 2);

    // Un item, ou une liste.
    pModes = new QTabWidget(this);
    pModes->setObjectName(u"pModes"_s);
    pModes->setAccessibleName(u"Un item ou une liste"_s);
    // Le clavier va à la rangée d'onglets : elle porte son propre nom.
    pModes->tabBar()->setObjectName(u"ongletsModes"_s);
    pModes->tabBar()->setAccessibleName(u"Un item ou une liste"_s);
    milieu->addWidget(pModes, 3);

    // Made without a parent: addTab later hands the page to pModes, which then owns it and
    // everything on it.
    auto* pageItem = new QWidget;
    pageItem->setObjectName(u"ongletItem"_s);
    auto* colonne = new QVBoxLayout(pageItem);
    eReponse = new QLineEdit(pageItem);
    eReponse->setObjectName(u"eReponse"_s);
    eReponse->setAccessibleName(u"Réponse"_s);
    eReponse->setAccessibleDescription(u"Écrite comme l'élève doit l'écrire ; « £ » entre les "
                                       u"réponses acceptées, « #liv# » pour un « £ » dans une "
                                       u"réponse"_s);
    eReponse->setPlaceholderText(u"ex. : la clé£la clef"_s);
    eReponse->setToolTip(eReponse->accessibleDescription());
    colonne->addWidget(consigne(pageItem,
                                u"Ré&ponse, écrite comme l'élève doit l'écrire (« £ » entre les "
                                u"réponses acceptées, « #liv# » pour un « £ » dans une "
                                u"réponse) :"_s,
                                eReponse));
    colonne->addWidget(eReponse);
    lRefus = message(pageItem, u"lRefus"_s, u"Réponse refusée"_s);
    colonne->addWidget(lRefus);
    lClavier = message(pageItem, u"lClavier"_s, u"Réponse écrite"_s);
    colonne->addWidget(lClavier);

    auto* son = new QGroupBox(u"Son de l'item"_s, pageItem);
    son->setObjectName(u"gSon"_s);
    auto* grille = new QGridLayout(son);
    rSynthese = new QRadioButton(u"&Voix de synthèse"_s, son);
    rSynthese->setObjectName(u"rSynthese"_s);
    rSynthese->setAccessibleName(u"Voix de synthèse"_s);
    rMicro = new QRadioButton(u"&Microphone"_s, son);
    rMicro->setObjectName(u"rMicro"_s);
    rMicro->setAccessibleName(u"Microphone"_s);
    // The group is exclusive, so choosing one source unchecks the other and toggled is emitted by
    // both buttons. The handlers below have to cope with the unchecked half.
    auto* sources = new QButtonGroup(this);
    sources->addButton(rSynthese);
    sources->addButton(rMicro);
    // The limits come from Createur, so the slider cannot put a value outside them into the model.
    sVitesse = curseur(son, u"sVitesse"_s, u"Vitesse de la voix"_s, Createur::VitesseMin,
                       Createur::VitesseMax);
    sHauteur = curseur(son, u"sHauteur"_s, u"Hauteur de la voix"_s, Createur::HauteurMin,
                       Createur::HauteurMax);
    lSynthese = message(son, u"lSynthese"_s, u"Voix de synthèse"_s);
    bEnregistrer = bouton(son, u"bEnregistrer"_s, u"&Enregistrer"_s,
                          u"Enregistrer le son au microphone, puis appuyer sur « Arrêter »"_s);
    pNiveau = barre(son, u"pNiveau"_s, u"Niveau du microphone"_s);
    lMicro = message(son, u"lMicro"_s, u"Microphone"_s);
    bEcouter = bouton(son, u"bEcouter"_s, u"É&couter"_s, u"Écouter le son que prendra l'item"_s);
    grille->addWidget(rSynthese, 0, 0);
    grille->addWidget(new QLabel(u"Vitesse"_s, son), 0, 1);
    grille->addWidget(sVitesse, 0, 2);
    grille->addWidget(new QLabel(u"Hauteur"_s, son), 1, 1);
    grille->addWidget(sHauteur, 1, 2);
    grille->addWidget(lSynthese, 2, 0, 1, 3);
    grille->addWidget(rMicro, 3, 0);
    grille->addWidget(bEnregistrer, 3, 1);
    grille->addWidget(pNiveau, 3, 2);
    grille->addWidget(lMicro, 4, 0, 1, 3);
    grille->addWidget(bEcouter, 5, 0);
    grille->setColumnStretch(2, 1);
    colonne->addWidget(son);

    eTexte = new QPlainTextEdit(pageItem);
    eTexte->setObjectName(u"eTexte"_s);
    eTexte->setAccessibleName(u"Texte d'aide"_s);
    // In a multi-line field Tab would otherwise insert a tab character, and keyboard users could
    // not leave the field with it.
    eTexte->setTabChangesFocus(true);
    // Three lines of the field's own font plus 12 pixels. The height is fixed, so spare room goes
    // to the stretch at the foot of the page.
    eTexte->setFixedHeight(eTexte->fontMetrics().lineSpacing() * 3 + 12);
    colonne->addWidget(
        consigne(pageItem, u"&Texte d'aide, montré à la première écoute (facultatif) :"_s, eTexte));
    colonne->addWidget(eTexte);
    lImage = message(pageItem, u"lImage"_s, u"Image de l'item"_s);
    lImage->setWordWrap(false);
    bImage = bouton(pageItem, u"bImage"_s, u"C&hoisir une image…"_s,
                    u"Une image JPEG montrée à la première écoute (facultatif)"_s);
    bSansImage = bouton(pageItem, u"bSansImage"_s, u"Retirer l'ima&ge"_s);
    auto* ligneImage = new QHBoxLayout;
    ligneImage->addWidget(bImage);
    ligneImage->addWidget(bSansImage);
    ligneImage->addWidget(lImage, 1);
    colonne->addLayout(ligneImage);
    bAjouter = bouton(pageItem, u"bAjouter"_s, u"A&jouter l'item"_s,
                      u"Écrire l'item dans le dossier (Entrée)"_s);
    // Enter typed in the answer field reaches this button, so items can be added one after another
    // without the mouse.
    bAjouter->setDefault(true);
    auto* ligneAjouter = new QHBoxLayout;
    ligneAjouter->addStretch();
    ligneAjouter->addWidget(bAjouter);
    colonne->addLayout(ligneAjouter);
    colonne->addStretch();
    pModes->addTab(pageItem, u"&Un item"_s);

    auto* pageListe = new QWidget;
    pageListe->setObjectName(u"ongletListe"_s);
    auto* colonneListe = new QVBoxLayout(pageListe);
    eListe = new QPlainTextEdit(pageListe);
    eListe->setObjectName(u"eListe"_s);
    eListe->setAccessibleName(u"Liste des réponses"_s);
    eListe->setAccessibleDescription(u"Une réponse par ligne, « £ » entre les réponses "
                                     u"acceptées, « #liv# » pour un « £ » dans une réponse ; la "
                                     u"voix dit la première"_s);
    eListe->setTabChangesFocus(true);
    colonneListe->addWidget(
        consigne(pageListe,
                 u"Une réponse &par ligne (« £ » entre les réponses acceptées, « #liv# » pour un "
                 u"« £ » dans une réponse), dite par la voix de synthèse. Les items déjà là "
                 u"sont gardés."_s,
                 eListe));
    colonneListe->addWidget(eListe, 1);
    bOuvrirListe = bouton(pageListe, u"bOuvrirListe"_s, u"Ou&vrir un fichier…"_s,
                          u"Lire la liste d'un fichier texte (UTF-8 ou Windows-1252)"_s);
    bCreerListe = bouton(pageListe, u"bCreerListe"_s, u"&Créer les items"_s,
                         u"Un item par ligne, dans le dossier choisi"_s);
    auto* ligneListe = new QHBoxLayout;
    ligneListe->addWidget(bOuvrirListe);
    ligneListe->addStretch();
    ligneListe->addWidget(bCreerListe);
    colonneListe->addLayout(ligneListe);
    pListe = barre(pageListe, u"pListe"_s, u"Avancement de la liste"_s);
    bAnnulerListe = bouton(pageListe, u"bAnnulerListe"_s, u"&Annuler"_s,
                           u"Arrêter après l'item en cours ; les items écrits restent"_s);
    auto* ligneAvance = new QHBoxLayout;
    ligneAvance->addWidget(pListe, 1);
    ligneAvance->addWidget(bAnnulerListe);
    colonneListe->addLayout(ligneAvance);
    lListe = message(pageListe, u"lListe"_s, u"Compte rendu de la liste"_s);
    colonneListe->addWidget(lListe);
    pModes->addTab(pageListe, u"Une &liste"_s);

    bFermer = bouton(this, u"bFermer"_s, u"&Fermer"_s);
    auto* bas = new QHBoxLayout;
    bas->addStretch();
    bas->addWidget(bFermer);
    cadre->addLayout(bas);

    // L'ordre du clavier suit la lecture : dossier, items, puis la page choisie.
    const QList<QWidget*> ordre{cDossier,    bNouveauDossier, lItems,       bRenommer, bNouveauSon,
                                bSupprimer,  pModes,          eReponse,     rSynthese, rMicro,
                                sVitesse,    sHauteur,        bEnregistrer, bEcouter,  eTexte,
                                bImage,      bSansImage,      bAjouter,     eListe,    bOuvrirListe,
                                bCreerListe, bAnnulerListe,   bFermer};
    // setTabOrder links two widgets at a time, so the loop chains neighbours: cDossier to
    // bNouveauDossier, then bNouveauDossier to lItems, and so on. It has to run after addTab,
    // because both widgets of a pair must be in the same window. A new control needs its place in
    // the list.
    for (qsizetype i = 1; i < ordre.size(); ++i)
        setTabOrder(ordre.at(i - 1), ordre.at(i));

    // The level is polled rather than pushed: the timer runs only during a recording, and each
    // tick turns a level of 0.5 into 50 on the bar.
    m_vumetre->setInterval(PERIODE_VUMETRE);
    connect(m_vumetre, &QTimer::timeout, this,
            [this] { pNiveau->setValue(int(Createur::Niveau(m_ctx, m_modele.micro) * 100)); });

    // activated is sent for a choice made by the user, not for setCurrentIndex, and also when the
    // same entry is picked again, in which case ChoisirDossier runs once more.
    connect(cDossier, &QComboBox::activated, this, [this](int index) {
        m_modele.cDossier.choisi = index;
        Createur::ChoisirDossier(m_ctx, m_modele);
        actualiser();
    });
    connect(bNouveauDossier, &QPushButton::clicked, this, [this] {
        const auto nom = m_dialogues->demander(
            this, u"Nouveau dossier"_s,
            u"Nom du dossier sous la racine des médias (par exemple « CE1/Les animaux ») :"_s, {});
        // A cancelled question creates nothing. The refresh that follows shows either the updated
        // folder list or the refusal left in lDossier.
        if (nom)
            Createur::CreerDossier(m_ctx, m_modele, *nom);
        actualiser();
    });
    connect(lItems, &QListWidget::currentRowChanged, this, [this](int ligne) {
        // The row is -1 when the list has no current item. Only the three buttons are updated
        // here: actualiser may clear and refill the list, and it is not run from inside the list's
        // own signal.
        Createur::ChoisirItem(m_modele, ligne);
        bRenommer->setEnabled(m_modele.bItemActifs);
        bNouveauSon->setEnabled(m_modele.bItemActifs);
        bSupprimer->setEnabled(m_modele.bItemActifs);
    });
    connect(bRenommer, &QPushButton::clicked, this, [this] {
        // With no item chosen there is nothing to rename, so the question is not even asked.
        if (m_modele.itemChoisi < 0)
            return;
        const auto nouvelle = m_dialogues->demander(
            this, u"Renommer l'item"_s,
            u"Nouvelle réponse (« £ » entre les réponses acceptées, « #liv# » pour un « £ » "
            u"dans une réponse) :"_s,
            Createur::ReponseARenommer(m_modele));
        if (nouvelle)
            Createur::Renommer(m_ctx, m_modele, *nouvelle);
        actualiser();
    });
    connect(bNouveauSon, &QPushButton::clicked, this, [this] {
        // A running recording is closed first, so that EnregistrerANouveau finds a finished sound
        // in the model.
        arreterEnregistrement();
        Createur::EnregistrerANouveau(m_ctx, m_modele);
        actualiser();
    });
    connect(bSupprimer, &QPushButton::clicked, this, [this] {
        Createur::Supprimer(m_ctx, m_modele);
        actualiser();
    });
    // textChanged aussi pour le texte posé d'un coup par un lecteur d'écran.
    connect(eReponse, &QLineEdit::textChanged, this, [this](const QString& texte) {
        // The model judges the answer on each keystroke, and the refresh shows its messages. The
        // field itself is rewritten only if the model's text differs from what was typed, so the
        // caret normally stays where it is.
        Createur::ReponseChange(m_modele, texte);
        actualiser();
    });
    connect(rSynthese, &QRadioButton::toggled, this, [this](bool coche) {
        if (!coche)
            return;
        // The refresh made while stopping still sees the microphone as the source and checks
        // rMicro again, with signals blocked. The assignment and the second refresh below then
        // settle on the voice, so this order must be kept.
        arreterEnregistrement();
        m_modele.source = SourceSon::Synthese;
        actualiser();
    });
    connect(rMicro, &QRadioButton::toggled, this, [this](bool coche) {
        if (coche)
            m_modele.source = SourceSon::Micro;
        actualiser();
    });
    // The sliders only store their value: no other widget displays it, so no refresh is needed.
    connect(sVitesse, &QSlider::valueChanged, this,
            [this](int valeur) { m_modele.voix.vitesse = valeur; });
    connect(sHauteur, &QSlider::valueChanged, this,
            [this](int valeur) { m_modele.voix.hauteur = valeur; });
    connect(bEnregistrer, &QPushButton::clicked, this, &TfCreateur::basculerEnregistrement);
    connect(bEcouter, &QPushButton::clicked, this, [this] {
        // Playing during a recording first ends it, so the sound heard is the one just made.
        arreterEnregistrement();
        Createur::Ecouter(m_ctx, m_modele);
    });
    connect(eTexte, &QPlainTextEdit::textChanged, this,
            [this] { m_modele.eTexte = eTexte->toPlainText(); });
    connect(bImage, &QPushButton::clicked, this, [this] {
        // An empty path means the user cancelled, and the image already chosen is kept. The lambda
        // passed to ChoisirImage runs the JPEG loader on the path and returns nothing, so the
        // image is not handed over through it.
        const QString chemin = m_dialogues->choisirImage(this);
        if (!chemin.isEmpty())
            Createur::ChoisirImage(m_ctx, m_modele, chemin,
                                   [](const QString& c) { chargerJpeg(c); });
        actualiser();
    });
    connect(bSansImage, &QPushButton::clicked, this, [this] {
        m_modele.image.clear();
        actualiser();
    });
    connect(bAjouter, &QPushButton::clicked, this, [this] {
        // Stopping comes first, because Ajouter needs a finished recording when the microphone is
        // the source. On success the focus returns to the answer for the next item; on refusal it
        // stays put and the refresh shows the reason.
        arreterEnregistrement();
        if (Createur::Ajouter(m_ctx, m_modele))
            eReponse->setFocus();
        actualiser();
    });
    connect(eListe, &QPlainTextEdit::textChanged, this,
            [this] { m_modele.eListe = eListe->toPlainText(); });
    connect(bOuvrirListe, &QPushButton::clicked, this, [this] {
        // The field is replaced only when a file was chosen and OuvrirListe accepted it, so a
        // cancelled or failed opening keeps what was typed.
        const QString chemin = m_dialogues->choisirListe(this);
        if (!chemin.isEmpty() && Createur::OuvrirListe(m_ctx, m_modele, chemin))
            eListe->setPlainText(m_modele.eListe);
    });
    connect(bCreerListe, &QPushButton::clicked, this, &TfCreateur::creerListe);
    // The click only raises a flag. creerListe's progress callback reads it after handling pending
    // events and then asks CreerListe to stop.
    connect(bAnnulerListe, &QPushButton::clicked, this, [this] { m_annuler = true; });
    connect(bFermer, &QPushButton::clicked, this, &TfCreateur::reject);
}

TfCreateur::~TfCreateur()
{
    // Stopping also refreshes the widgets. This still works here because the child widgets are
    // deleted later, by the base class destructor.
    arreterEnregistrement();
}

void TfCreateur::setDialogues(DialoguesCreateur* dialogues)
{
    // The given object is borrowed, not owned, and must outlive its use here. A null pointer
    // brings back the dialog's own Qt questions.
    m_dialogues = dialogues ? dialogues : m_dialoguesQt.get();
}

void TfCreateur::ouvrir()
{
    // The model is filled first, then shown. The sliders are set here because actualiser does not
    // touch them; their signals merely write the same values back.
    Createur::Ouvrir(m_ctx, m_modele);
    sVitesse->setValue(m_modele.voix.vitesse);
    sHauteur->setValue(m_modele.voix.hauteur);
    actualiser();
    eReponse->setFocus();
}

void TfCreateur::reject()
{
    // Escape and the title bar's close button also arrive here, possibly from the processEvents
    // call inside creerListe. While a list runs, the request becomes a cancellation and the window
    // stays open, so the user has to close it again afterwards.
    if (m_listeEnCours) {
        m_annuler = true;
        return;
    }
    arreterEnregistrement();
    QDialog::reject();
}

void TfCreateur::basculerEnregistrement()
{
    // Starting a recording also selects the microphone as the source, so the new sound is the one
    // the item will take. The meter runs only if the start succeeded; otherwise the refresh shows
    // the message held in lMicro.
    if (m_modele.micro.enCours) {
        arreterEnregistrement();
    } else {
        rMicro->setChecked(true);
        m_modele.source = SourceSon::Micro;
        if (Createur::DemarrerEnregistrement(m_ctx, m_modele.micro))
            m_vumetre->start();
    }
    actualiser();
}

void TfCreateur::arreterEnregistrement()
{
    // Does nothing when no recording runs, so handlers and the destructor can call it without
    // testing first.
    if (!m_modele.micro.enCours)
        return;
    // The timer stops before the recording does, and the bar is put back to zero so that it does
    // not stay at the last level.
    m_vumetre->stop();
    Createur::ArreterEnregistrement(m_ctx, m_modele.micro);
    pNiveau->setValue(0);
    actualiser();
}

void TfCreateur::creerListe()
{
    // Raised for the whole run: it keeps bAjouter and bCreerListe disabled if actualiser runs and
    // turns reject into a cancellation. m_annuler is cleared so that an earlier cancellation does
    // not end this list at once.
    m_listeEnCours = true;
    m_annuler = false;
    // Rien d'autre ne bouge pendant la liste : seul "Annuler" répond.
    const QList<QWidget*> figes{cDossier,     bNouveauDossier, lItems,           bRenommer,
                                bNouveauSon,  bSupprimer,      pModes->tabBar(), eListe,
                                bOuvrirListe, bCreerListe,     bFermer};
    // Disabling the tab bar keeps the single-item page out of reach, which is why the widgets on
    // that page are not in the list.
    for (QWidget* w : figes)
        w->setEnabled(false);
    bAnnulerListe->setEnabled(true);
    // A range of 0 to 0 makes the bar show a busy movement until the first callback brings the
    // total.
    pListe->setRange(0, 0);
    montrerMessage(lListe, {});
    // The button that had the focus has just been disabled, so the keyboard is given the one
    // command that still answers.
    bAnnulerListe->setFocus();
    QApplication::setOverrideCursor(Qt::BusyCursor);
    // The call runs in this thread and returns when the list is finished or stopped. After 3 items
    // of 12, the callback sets the range to 0-12, the value to 3 and the text to "3 / 12".
    Createur::CreerListe(m_ctx, m_modele, [this](int faits, int total) {
        pListe->setRange(0, total);
        pListe->setValue(faits);
        pListe->setFormat(u"%1 / %2"_s.arg(faits).arg(total));
        pListe->setTextVisible(true);
        // Without this, the window would neither repaint nor receive the click on "Annuler" during
        // the loop. It also lets other input in, hence the disabled widgets. The flag is read just
        // after, so a click counts at once.
        QApplication::processEvents();
        return !m_annuler;
    });
    QApplication::restoreOverrideCursor();
    // Everything is enabled first, then actualiser disables again what the model does not allow,
    // such as the item buttons when no item is chosen. The reverse order would lose those states.
    for (QWidget* w : figes)
        w->setEnabled(true);
    // Lowered before the refresh, which would otherwise keep bCreerListe disabled and make the
    // final setFocus useless.
    m_listeEnCours = false;
    // The maximum is still 0 if the callback never ran or gave a total of 0. A normal range then
    // stops the busy movement.
    if (pListe->maximum() == 0)
        pListe->setRange(0, 100);
    actualiser();
    bCreerListe->setFocus();
}

void TfCreateur::actualiserItems()
{
    const ModeleCreateur& m = m_modele;
    // The texts on screen are compared with the model's, so the list is refilled only when they
    // differ and an ordinary refresh leaves the rows in place.
    QStringList actuelles;
    for (int i = 0; i < lItems->count(); ++i)
        actuelles << lItems->item(i)->text();
    // clear would emit currentRowChanged with -1, and the handler would pass it to ChoisirItem.
    // Since m refers to the live model, the choice could be lost before setCurrentRow reads it.
    const QSignalBlocker bloque(lItems);
    if (actuelles != m.lItems) {
        lItems->clear();
        lItems->addItems(m.lItems);
    }
    // A value of -1 leaves no current row; currentItem is then null and nothing is scrolled.
    lItems->setCurrentRow(m.itemChoisi);
    // L'item choisi reste en vue, même au bout d'une longue liste.
    if (QListWidgetItem* choisi = lItems->currentItem())
        lItems->scrollToItem(choisi);
    // The handler that usually sets these buttons was silenced by the blocker, so they are set by
    // hand.
    bRenommer->setEnabled(m.bItemActifs);
    bNouveauSon->setEnabled(m.bItemActifs);
    bSupprimer->setEnabled(m.bItemActifs);
}

// Can be called at any time and as often as needed: it reads the model and the context and brings
// the widgets into line with them. A handler that changes displayed state ends with it.
void TfCreateur::actualiser()
{
    const ModeleCreateur& m = m_modele;
    setWindowTitle(m.Caption);
    {
        // The inner block limits the blocker to this combo box and frees it as soon as the entries
        // and the index are in place.
        const QSignalBlocker bloque(cDossier);
        QStringList actuelles;
        for (int i = 0; i < cDossier->count(); ++i)
            actuelles << cDossier->itemText(i);
        if (actuelles != m.cDossier.entrees) {
            cDossier->clear();
            cDossier->addItems(m.cDossier.entrees);
        }
        cDossier->setCurrentIndex(m.cDossier.choisi);
    }
    montrerMessage(lDossier, m.lDossier);
    actualiserItems();

    // setText moves the caret to the end, so the field is written only when the model changed the
    // answer by itself. The blocker keeps that write from being handled as typing.
    if (eReponse->text() != m.eReponse) {
        const QSignalBlocker bloque(eReponse);
        eReponse->setText(m.eReponse);
    }
    montrerMessage(lRefus, m.lRefus);
    montrerMessage(lClavier, m.lClavier, false);
    bAjouter->setEnabled(m.bAjouterActif && !m_listeEnCours);

    // An empty lSynthese stands for a usable voice. Any text in it is shown as a refusal, and the
    // voice choice and both sliders are disabled.
    const bool voix = m.lSynthese.isEmpty();
    // Without a microphone in the context, both the source choice and the recording button are
    // disabled.
    const bool microphone = m_ctx.micro != nullptr;
    {
        // Both are blocked because checking one button also unchecks the other, and either signal
        // would call back into this method.
        const QSignalBlocker b1(rSynthese);
        const QSignalBlocker b2(rMicro);
        rSynthese->setChecked(m.source == SourceSon::Synthese);
        rMicro->setChecked(m.source == SourceSon::Micro);
    }
    rSynthese->setEnabled(voix);
    sVitesse->setEnabled(voix);
    sHauteur->setEnabled(voix);
    montrerMessage(lSynthese, m.lSynthese);
    rMicro->setEnabled(microphone);
    bEnregistrer->setEnabled(microphone);
    pNiveau->setEnabled(m.micro.enCours);
    peindreEnregistrement(m.micro, bEnregistrer, lMicro);

    // No blocker is needed: the write triggers textChanged, which copies the same text into the
    // model and goes no further. The comparison avoids resetting the caret and the undo history at
    // each refresh.
    if (eTexte->toPlainText() != m.eTexte)
        eTexte->setPlainText(m.eTexte);
    const QString image =
        m.image.isEmpty() ? u"Aucune image"_s : u"Image : "_s + QDir::toNativeSeparators(m.image);
    lImage->setText(image);
    lImage->setAccessibleDescription(image);
    lImage->setToolTip(m.image);
    lImage->setVisible(true);
    bSansImage->setEnabled(!m.image.isEmpty());

    bCreerListe->setEnabled(!m_listeEnCours);
    bAnnulerListe->setEnabled(m_listeEnCours);
    // The colour is chosen from the first words of the report: one starting with "Aucun", "La " or
    // "Dossier refusé" is red, any other ink-coloured. Rewording these reports in the model means
    // adapting the tests here.
    montrerMessage(lListe, m.lListe,
                   m.lListe.startsWith(u"Aucun"_s) || m.lListe.startsWith(u"La "_s) ||
                       m.lListe.startsWith(u"Dossier refusé"_s));
}

// A smaller counterpart of TfCreateur: it holds a single recording instead of a whole model, and
// the constructor loads the starting state itself, so no separate opening call is needed.
TfEnregistreur::TfEnregistreur(Contexte& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_dialoguesQt(std::make_unique<DialoguesCreateur>()),
      m_dialogues(m_dialoguesQt.get()), m_vumetre(new QTimer(this))
{
    setObjectName(u"fEnregistreur"_s);
    setWindowTitle(u"Enregistrer un son"_s);
    setWindowIcon(QIcon(u":/plumeson.svg"_s));
    setModal(true);
    setMinimumWidth(460);

    bEnregistrer = bouton(this, u"bEnregistrer"_s, u"&Enregistrer"_s,
                          u"Enregistrer au microphone, puis appuyer sur « Arrêter »"_s);
    pNiveau = barre(this, u"pNiveau"_s, u"Niveau du microphone"_s);
    lMicro = message(this, u"lMicro"_s, u"Microphone"_s);
    bEcouter = bouton(this, u"bEcouter"_s, u"É&couter"_s, u"Écouter le son enregistré"_s);
    bEnregistrerSous = bouton(this, u"bEnregistrerSous"_s, u"Enregistrer &sous…"_s,
                              u"Écrire le son dans un fichier WAV"_s);
    bFermer = bouton(this, u"bFermer"_s, u"&Fermer"_s);

    auto* cadre = new QVBoxLayout(this);
    auto* haut = new QHBoxLayout;
    haut->addWidget(bEnregistrer);
    haut->addWidget(pNiveau, 1);
    cadre->addLayout(haut);
    cadre->addWidget(lMicro);
    auto* bas = new QHBoxLayout;
    bas->addWidget(bEcouter);
    bas->addWidget(bEnregistrerSous);
    bas->addStretch();
    bas->addWidget(bFermer);
    cadre->addLayout(bas);

    m_vumetre->setInterval(PERIODE_VUMETRE);
    connect(m_vumetre, &QTimer::timeout, this,
            [this] { pNiveau->setValue(int(Createur::Niveau(m_ctx, m_enregistrement) * 100)); });
    connect(bEnregistrer, &QPushButton::clicked, this, &TfEnregistreur::basculer);
    connect(bEcouter, &QPushButton::clicked, this, [this] {
        // basculer acts as a stop here because of the test. The recording has to be finished
        // before it can be played.
        if (m_enregistrement.enCours)
            basculer();
        Createur::EcouterEnregistrement(m_ctx, m_enregistrement);
    });
    connect(bEnregistrerSous, &QPushButton::clicked, this, [this] {
        if (m_enregistrement.enCours)
            basculer();
        // Tested after the stop, since a recording ended at once may hold no samples. In that case
        // no file name is asked for.
        if (m_enregistrement.son.echantillons.isEmpty())
            return;
        const QString chemin = m_dialogues->choisirEnregistrement(this);
        if (!chemin.isEmpty())
            Createur::EnregistrerSous(m_ctx, m_enregistrement, chemin);
    });
    connect(bFermer, &QPushButton::clicked, this, &QDialog::reject);
    // finished is emitted whichever way the dialog is closed, by the button, Escape or the title
    // bar, so a recording does not go on behind a closed window.
    connect(this, &QDialog::finished, this, [this] {
        if (m_enregistrement.enCours)
            basculer();
    });
    // Done once all widgets exist, because actualiser writes to them.
    m_enregistrement = Createur::EnregistreurOuvert(m_ctx);
    actualiser();
}

TfEnregistreur::~TfEnregistreur()
{
    // Covers a dialog destroyed without having been closed. The recording is stopped directly,
    // without the meter or the refresh, as nothing will be shown any more.
    if (m_enregistrement.enCours)
        Createur::ArreterEnregistrement(m_ctx, m_enregistrement);
}

void TfEnregistreur::setDialogues(DialoguesCreateur* dialogues)
{
    m_dialogues = dialogues ? dialogues : m_dialoguesQt.get();
}

void TfEnregistreur::basculer()
{
    // One method for both directions, chosen by the current state. If the start fails, the timer
    // stays off and the refresh displays the message left in the recording.
    if (m_enregistrement.enCours) {
        m_vumetre->stop();
        Createur::ArreterEnregistrement(m_ctx, m_enregistrement);
        pNiveau->setValue(0);
    } else if (Createur::DemarrerEnregistrement(m_ctx, m_enregistrement)) {
        m_vumetre->start();
    }
    actualiser();
}

void TfEnregistreur::actualiser()
{
    const Enregistrement& e = m_enregistrement;
    bEnregistrer->setEnabled(m_ctx.micro != nullptr);
    peindreEnregistrement(e, bEnregistrer, lMicro);
    pNiveau->setEnabled(e.enCours);
    const bool son = !e.son.echantillons.isEmpty();
    // Both buttons are available during a recording even with no finished sound yet, because their
    // handlers stop it first.
    bEcouter->setEnabled(son || e.enCours);
    bEnregistrerSous->setEnabled(son || e.enCours);
}

} // namespace plumeson
