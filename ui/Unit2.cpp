/*
 * Builds the modal start window, where a group, a pupil and an exercise are chosen, and mirrors
 * the model ctx.form2. A choice is first written to the model as an index, then agir runs the
 * core's handler; depending on the fermer flag it either closes the window or calls actualiser to
 * copy the model back. actualiser mutes the lists while it fills them, so that its own changes are
 * not taken for choices of the user. ouvrir prepares the model, then blocks until agir closes the
 * window. Key presses and double clicks in the exercise list pass through eventFilter first.
 */
#include "Unit2.h"

#include "Dessin.h"

#include "Contexte.h"
#include "Navigateur.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

const QColor VERT(40, 150, 70);
const QColor ROUGE(205, 50, 45);
const QColor JAUNE(250, 200, 60);

constexpr int LARGEUR = 470;
constexpr int HAUTEUR = 424;
// These rectangles only draw the frames. The widgets inside are placed by their own numbers in the
// constructor and have to be moved by hand with them: the exercise list, from 192 to 350, sits in
// the block that runs from 144 to 360.
const QRect BLOC_QUI(10, 8, 450, 128);
const QRect BLOC_EXERCICE(10, 144, 450, 216);
// Below the second block, and 50 pixels high: the row ends at 418 in a window of 424.
constexpr int RANGEE_BOUTONS = 368;

// Une tête et des épaules, vues de face.
void enfant(QPainter& p, QPointF centre, double taille, const QColor& couleur)
{
    // The shoulders are the upper half of an ellipse, closed by a flat edge; the head is drawn
    // after them to cover their top. For a size of 22 at (16, 12), the head has a radius of 6.6
    // and the shoulders go from x = 3.9 to 28.1, which fits in a 32 unit drawing.
    p.setPen(QPen(ENCRE, 1.2));
    p.setBrush(couleur);
    p.drawChord(
        QRectF(centre.x() - taille * 0.55, centre.y() + taille * 0.1, taille * 1.1, taille * 1.1),
        0, 180 * 16);
    p.setBrush(QColor(255, 220, 185));
    p.drawEllipse(centre, taille * 0.3, taille * 0.3);
}

QPixmap groupe()
{
    return dessin(32, [](QPainter& p) {
        // Back to front: the larger child in the middle comes last and overlaps the other two.
        enfant(p, {9, 12}, 14, QColor(240, 150, 60));
        enfant(p, {23, 12}, 14, QColor(120, 190, 90));
        enfant(p, {16, 16}, 16, QColor(80, 140, 220));
    });
}

QPixmap eleve()
{
    return dessin(32, [](QPainter& p) { enfant(p, {16, 12}, 22, QColor(80, 140, 220)); });
}

QPixmap nouvelEleve()
{
    return dessin(32, [](QPainter& p) {
        enfant(p, {13, 11}, 20, QColor(80, 140, 220));
        p.setPen(Qt::NoPen);
        p.setBrush(VERT);
        // The badge touches the right edge (19 + 13 = 32). Its centre is (25.5, 23.5), where the
        // two strokes of the plus sign cross.
        p.drawEllipse(QRectF(19, 17, 13, 13));
        p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(25.5, 20), QPointF(25.5, 27));
        p.drawLine(QPointF(22, 23.5), QPointF(29, 23.5));
    });
}

// Le bilan : des barres qui montent et une étoile.
QPixmap bilan()
{
    return dessin(32, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(2, 4, 28, 26), 3, 3);
        const QColor couleurs[] = {ROUGE, JAUNE, VERT};
        for (int i = 0; i < 3; ++i) {
            p.setBrush(couleurs[i]);
            // Heights of 6, 12 and 18. The top is computed from the height so that the three bars
            // stand on the same line, y = 27.
            const double h = 6 + 6 * i;
            p.drawRect(QRectF(6 + 8 * i, 27 - h, 6, h));
        }
    });
}

// Le module enseignant : une toque de fin d'études.
QPixmap toque()
{
    return dessin(32, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(60, 60, 80));
        p.drawRect(QRectF(9, 14, 14, 9));
        // Drawn after the band, whose top it must hide: the band starts at y = 14 and the lower
        // corner of the board reaches 17.
        QPolygonF dessus{{16, 5}, {31, 11}, {16, 17}, {1, 11}};
        p.setBrush(QColor(40, 40, 60));
        p.drawPolygon(dessus);
        p.setPen(QPen(JAUNE, 1.6));
        p.drawLine(QPointF(16, 11), QPointF(27, 14));
        p.drawLine(QPointF(27, 14), QPointF(27, 22));
        p.setBrush(JAUNE);
        p.drawEllipse(QPointF(27, 23), 1.8, 1.8);
    });
}

// Shared by the two folder images, and meant for a 32 unit drawing. It leaves its own pen and
// brush on the painter, so callers set theirs again before drawing over it.
void chemise(QPainter& p, const QColor& couleur)
{
    QPainterPath c;
    c.moveTo(2, 8);
    c.lineTo(12, 8);
    c.lineTo(14, 11);
    c.lineTo(30, 11);
    c.lineTo(30, 27);
    c.lineTo(2, 27);
    c.closeSubpath();
    p.setPen(QPen(ENCRE.lighter(130), 1.2));
    p.setBrush(couleur);
    p.drawPath(c);
}

// Un dossier qui en contient d'autres.
QPixmap dossierPlein()
{
    return dessin(32, [](QPainter& p) {
        chemise(p, JAUNE);
        p.setPen(QPen(ENCRE, 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16, 14.5), QPointF(16, 24.5));
        p.drawLine(QPointF(11, 19.5), QPointF(21, 19.5));
    });
}

// Un exercice : un cahier et une note de musique (on y écoute des mots).
QPixmap cahier()
{
    return dessin(32, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(120, 180, 240));
        p.drawRoundedRect(QRectF(6, 3, 21, 27), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(9, 6, 15, 21));
        p.setPen(QPen(ENCRE, 1.8));
        p.drawLine(QPointF(18.5, 10), QPointF(18.5, 21));
        p.drawLine(QPointF(18.5, 10), QPointF(22, 12));
        p.setPen(Qt::NoPen);
        p.setBrush(ENCRE);
        p.drawEllipse(QPointF(16, 21.5), 2.8, 2.2);
    });
}

QPixmap remonter()
{
    return dessin(32, [](QPainter& p) {
        chemise(p, JAUNE);
        p.setPen(QPen(VERT.darker(120), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The shaft starts inside the folder and its tip, at y = 5, rises above the folder's top
        // edge, at 11 on that side.
        p.drawLine(QPointF(16, 25), QPointF(16, 5));
        p.drawLine(QPointF(10, 11), QPointF(16, 5));
        p.drawLine(QPointF(22, 11), QPointF(16, 5));
    });
}

// "Commencer" : le triangle de lecture.
QPixmap commencer()
{
    // 24 units, the icon size given to bValider.
    return dessin(24, [](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(1, 1, 22, 22));
        p.setBrush(VERT);
        p.drawPolygon(QPolygonF{{9, 6}, {18, 12}, {9, 18}});
    });
}

// Une porte ouverte et une flèche qui sort.
QPixmap porte()
{
    return dessin(24, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(150, 95, 50));
        p.drawRect(QRectF(3, 3, 11, 19));
        p.setBrush(QColor(255, 235, 160));
        p.drawEllipse(QRectF(10, 12, 2.4, 2.4));
        p.setPen(QPen(ROUGE, 2.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(12, 13), QPointF(22, 13));
        p.drawLine(QPointF(18, 9), QPointF(22, 13));
        p.drawLine(QPointF(18, 17), QPointF(22, 13));
    });
}

// Le fond : deux blocs encadrés, leurs traits sous les titres et les images des listes.
QPixmap fondEcran()
{
    QPixmap fond(LARGEUR, HAUTEUR);
    QPainter p(&fond);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient ciel(0, 0, 0, HAUTEUR);
    ciel.setColorAt(0, QColor(130, 180, 235));
    ciel.setColorAt(0.5, BLEU_CIEL);
    ciel.setColorAt(1, QColor(190, 220, 245));
    // Must cover the whole surface: a new QPixmap has undefined content until it is painted.
    p.fillRect(fond.rect(), ciel);
    for (const QRect& bloc : {BLOC_QUI, BLOC_EXERCICE}) {
        p.setPen(QPen(ENCRE, 1.5));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRoundedRect(bloc, 10, 10);
        // The line falls 42 pixels under the top of each block, at y = 50 and 186, between the
        // title and the list below it.
        p.setPen(QPen(ENCRE.lighter(160), 1));
        p.drawLine(bloc.left() + 14, bloc.top() + 42, bloc.right() - 14, bloc.top() + 42);
    }
    // Part of the background and not widgets: they stop at x = 54, left of the two drop-down lists
    // that start at 62.
    p.drawPixmap(22, 57, groupe());
    p.drawPixmap(22, 97, eleve());
    return fond;
}

// Le dessin, et sous lui son nom quand il en a un. Des QPushButton : leur action par un
// lecteur d'écran n'attend pas la fin d'une boîte qu'elle ouvrirait.
QPushButton* boutonImage(QWidget* parent, const char* nom, QRect place, const QPixmap& image,
                         const QString& texte, bool texteSous)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(place);
    b->setToolTip(texte);
    // The button has no text of its own, since the name is either painted in the image or absent:
    // this is what a screen reader announces.
    b->setAccessibleName(texte);
    b->setCursor(Qt::PointingHandCursor);
    if (!texteSous) {
        b->setIcon(QIcon(image));
        b->setIconSize(image.deviceIndependentSize().toSize());
        return b;
    }
    // A little smaller than the button, to leave room for its border. For a 96 by 50 button the
    // face is 90 by 46, held in a pixmap of 180 by 92 whose ratio of 2 keeps the text sharp on
    // dense screens.
    const QSize taille = place.size() - QSize(6, 4);
    QPixmap face(taille * 2);
    face.setDevicePixelRatio(2);
    face.fill(Qt::transparent);
    QPainter p(&face);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The image is brought to 26 by 26 and centred, at x = 32 for a face 90 wide; the text gets
    // what remains under y = 28. The source rectangle is in the pixmap's own pixels, hence
    // image.rect().
    p.drawPixmap(QRectF((taille.width() - 26) / 2.0, 2, 26, 26), image, image.rect());
    p.setFont(police(12));
    p.setPen(ENCRE);
    p.drawText(QRectF(0, 28, taille.width(), taille.height() - 28), Qt::AlignCenter, texte);
    // The painting has to be finished before the pixmap is handed to the icon.
    p.end();
    b->setIcon(QIcon(face));
    b->setIconSize(taille);
    return b;
}

// Created empty: remplir puts the entries in. The list is not editable, so the answer is just a
// rank among the entries.
QComboBox* liste(QWidget* parent, const char* nom, QRect place, const QString& nomAccessible)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nom));
    c->setGeometry(place);
    c->setEditable(false);
    c->setFont(police(18));
    c->setMaxVisibleItems(12);
    // Le nom d'une liste déroulante est son texte : la description dit ce qu'elle est.
    c->setAccessibleName(nomAccessible);
    c->setAccessibleDescription(nomAccessible);
    return c;
}

void remplir(QComboBox* c, const ListeSelection& l)
{
    // Clearing and filling change the current entry, and would send signals as if something had
    // been chosen.
    const QSignalBlocker muet(c);
    QStringList montrees;
    for (int i = 0; i < c->count(); ++i)
        montrees << c->itemText(i);
    // Entries that are already right are kept and only the rank is set again. A rank of -1 shows
    // the list with nothing chosen.
    if (montrees != l.entrees) {
        c->clear();
        c->addItems(l.entrees);
    }
    c->setCurrentIndex(l.index);
}

} // namespace

// The context is kept by reference and must outlive the window. Captions and hints come from the
// model; actualiser refreshes the captions later, while the hints are read only here.
TForm2::TForm2(Contexte& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"Form2"_s);
    // A title without the usual buttons: leaving goes through the core, by bQuitter or by starting
    // an exercise, which fits the empty reject below.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(LARGEUR, HAUTEUR);
    m_fond = fondEcran();
    const ModeleForm2& m = m_ctx.form2;
    setWindowTitle(m.Caption);

    Label1 = new QLabel(m.Label1, this);
    Label1->setObjectName(u"Label1"_s);
    Label1->setGeometry(26, 12, 340, 32);
    Label1->setFont(police(24, true));
    cChoixGroupe = liste(this, "cChoixGroupe", {62, 52, 386, 36}, u"Groupe"_s);
    cChoixUtilisateur = liste(this, "cChoixUtilisateur", {62, 92, 386, 36}, u"Élève"_s);
    bSuperviseur =
        boutonImage(this, "bSuperviseur", {412, 9, 42, 38}, toque(), m.bSuperviseurHint, false);
    bSuperviseur->setFlat(true);

    Label2 = new QLabel(m.Label2, this);
    Label2->setObjectName(u"Label2"_s);
    Label2->setGeometry(26, 148, 340, 32);
    Label2->setFont(police(24, true));
    bRemonter =
        boutonImage(this, "bRemonter", {404, 147, 48, 36}, remonter(), m.bRemonterHint, false);

    eRepertoires = new QListWidget(this);
    eRepertoires->setObjectName(u"eRepertoires"_s);
    eRepertoires->setGeometry(24, 192, 422, 158);
    eRepertoires->setFont(police(19));
    eRepertoires->setIconSize(QSize(28, 28));
    eRepertoires->setSpacing(2);
    eRepertoires->setSelectionMode(QAbstractItemView::SingleSelection);
    eRepertoires->setAccessibleName(u"Exercices"_s);
    eRepertoires->setAccessibleDescription(u"Exercices"_s);
    // Two filters because Qt sends key presses to the list itself and mouse events to its
    // viewport.
    eRepertoires->installEventFilter(this);
    eRepertoires->viewport()->installEventFilter(this);
    // Posé sur la liste vide : ce qu'il faut faire quand il n'y a encore aucun exercice.
    lAucunExercice = new QLabel(eRepertoires->viewport());
    lAucunExercice->setObjectName(u"lAucunExercice"_s);
    lAucunExercice->setWordWrap(true);
    lAucunExercice->setAlignment(Qt::AlignCenter);
    lAucunExercice->setFont(police(16));
    lAucunExercice->setContentsMargins(12, 8, 12, 8);
    // Hidden until actualiser finds a text to show in the model.
    lAucunExercice->hide();

    bValider = new QPushButton(commencer(), m.bValiderCaption, this);
    bValider->setObjectName(u"bValider"_s);
    bValider->setGeometry(10, RANGEE_BOUTONS, 150, 50);
    bValider->setIconSize(QSize(24, 24));
    bValider->setFont(police(17, true));
    bValider->setCursor(Qt::PointingHandCursor);
    // Le bouton qui lance l'exercice se voit de loin, gris tant qu'il n'y a rien à commencer.
    bValider->setStyleSheet(
        u"QPushButton { background: rgb(40,150,70); color: white; border: 2px solid rgb(25,100,45);"
        " border-radius: 10px; padding: 0 4px; }"
        "QPushButton:hover { background: rgb(50,170,85); }"
        "QPushButton:pressed { background: rgb(30,120,55); }"
        "QPushButton:focus { border: 3px solid rgb(250,200,60); }"
        "QPushButton:disabled { background: rgb(175,195,185); color: rgb(240,245,240);"
        " border-color: rgb(150,170,160); }"_s);

    bBilan =
        boutonImage(this, "bBilan", {170, RANGEE_BOUTONS, 96, 50}, bilan(), m.bBilanHint, true);
    bNouvelEleve = boutonImage(this, "bNouvelEleve", {272, RANGEE_BOUTONS, 96, 50}, nouvelEleve(),
                               m.bNouvelEleveHint, true);

    bQuitter = boutonImage(this, "bQuitter", {374, RANGEE_BOUTONS, 86, 50}, porte(),
                           m.bQuitterCaption, true);

    // Au clavier : qui, puis quel exercice, puis "Commencer" ; les autres boutons ensuite.
    setTabOrder(cChoixGroupe, cChoixUtilisateur);
    // Each call places the second widget right after the first, so every pair starts with the
    // widget that ended the previous one.
    setTabOrder(cChoixUtilisateur, eRepertoires);
    setTabOrder(eRepertoires, bValider);
    setTabOrder(bValider, bRemonter);
    setTabOrder(bRemonter, bBilan);
    setTabOrder(bBilan, bNouvelEleve);
    setTabOrder(bNouvelEleve, bQuitter);
    setTabOrder(bQuitter, bSuperviseur);

    // "activated" : seulement les choix de l'utilisateur, jamais ceux du programme.
    connect(cChoixGroupe, &QComboBox::activated, this, [this](int rang) {
        // The rank is stored before the call because the handler takes only the context, and so
        // has to find the choice there.
        m_ctx.form2.cChoixGroupe.index = rang;
        agir(Form2::cChoixGroupeChange);
    });
    connect(cChoixUtilisateur, &QComboBox::activated, this, [this](int rang) {
        m_ctx.form2.cChoixUtilisateur.index = rang;
        agir(Form2::cChoixUtilisateurChange);
    });
    connect(eRepertoires, &QListWidget::itemSelectionChanged, this, [this] {
        // The selection may have become empty; -1 tells the model so. Moving through the list with
        // the arrows comes this way as well as a click.
        const QList<QListWidgetItem*> choisies = eRepertoires->selectedItems();
        choisirDossier(choisies.isEmpty() ? -1 : eRepertoires->row(choisies.first()));
    });
    connect(eRepertoires, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        // Stores the rank of the entry double-clicked, so the handler does not depend on the
        // selection signal having come first.
        m_ctx.form2.eRepertoires.index = eRepertoires->row(item);
        agir(Form2::eRepertoiresDblClick);
    });
    connect(bSuperviseur, &QPushButton::clicked, this, [this] { agir(Form2::bSuperviseurClick); });
    connect(bRemonter, &QPushButton::clicked, this, [this] { agir(Form2::bRemonterClick); });
    connect(bValider, &QPushButton::clicked, this, [this] { agir(Form2::bValiderClick); });
    connect(bBilan, &QPushButton::clicked, this, [this] { agir(Form2::bBilanClick); });
    connect(bNouvelEleve, &QPushButton::clicked, this, [this] { agir(Form2::bNouvelEleveClick); });
    connect(bQuitter, &QPushButton::clicked, this, [this] { agir(Form2::bQuitterClick); });

    // Gives the widgets a coherent state before the first opening.
    actualiser();
}

void TForm2::ouvrir()
{
    // Runs before exec, so that the window appears already filled. exec then returns only when
    // agir has called done.
    executerAction(m_ctx, [this] { Form2::FormShow(m_ctx); });
    actualiser();
    // Chaque ouverture commence par le premier choix : le groupe.
    cChoixGroupe->setFocus();
    exec();
}

void TForm2::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    // L'activation peut ouvrir la boîte du nouvel élève : une fois la fenêtre à l'écran.
    QTimer::singleShot(0, this, [this] {
        // The call is delayed, and the window may have been closed in the meantime.
        if (isVisible())
            agir(Form2::FormActivate);
    });
}

void TForm2::agir(const std::function<void(Contexte&)>& gestionnaire)
{
    executerAction(m_ctx, [this, &gestionnaire] { gestionnaire(m_ctx); });
    // The flag is lowered as it is read; left up, it would close the next opening at the first
    // action. The widgets are not refreshed on this path, since ouvrir does it before showing the
    // window again.
    if (m_ctx.form2.fermer) {
        m_ctx.form2.fermer = false;
        done(QDialog::Accepted);
        return;
    }
    actualiser();
}

// Common path for the selection signal and for the keys handled by toucheDansLaListe. The refresh
// at the end of agir then aligns the list's selection with the rank the handler left in the model.
void TForm2::choisirDossier(int rang)
{
    m_ctx.form2.eRepertoires.index = rang;
    agir(Form2::eRepertoiresClick);
}

void TForm2::actualiser()
{
    const ModeleForm2& m = m_ctx.form2;
    setWindowTitle(m.Caption);
    Label1->setText(m.Label1);
    Label2->setText(m.Label2);
    remplir(cChoixGroupe, m.cChoixGroupe);
    remplir(cChoixUtilisateur, m.cChoixUtilisateur);

    {
        // Without it, clear and setCurrentRow would send itemSelectionChanged, which leads to
        // choisirDossier, agir and back here.
        const QSignalBlocker muet(eRepertoires);
        // The folder is compared as well as the entries: two folders may hold entries with the
        // same names, and going from one to the other must still count as a refill for the double
        // click test.
        if (m.eRepertoires.entrees != m_dossiersMontres || m.dossierMontre != m_dossierMontre) {
            m_dossiersMontres = m.eRepertoires.entrees;
            m_dossierMontre = m.dossierMontre;
            // Read by eventFilter to know whether the list changed between two clicks.
            ++m_remplissages;
            eRepertoires->clear();
            for (const QString& entree : m.eRepertoires.entrees) {
                // The prefix of the entry alone decides between the folder and the notebook.
                const bool plein = entree.startsWith(PrefixeSousDossiers);
                new QListWidgetItem(QIcon(plein ? dossierPlein() : cahier()), entree, eRepertoires);
            }
        }
        // Any rank outside the list, -1 included, means no choice: with 5 entries, only 0 to 4
        // select one.
        if (m.eRepertoires.index >= 0 && m.eRepertoires.index < eRepertoires->count()) {
            eRepertoires->setCurrentRow(m.eRepertoires.index);
        } else {
            // Qt keeps the selected entry and the current one separately, so both are removed.
            eRepertoires->clearSelection();
            eRepertoires->setCurrentRow(-1);
        }
    }

    lAucunExercice->setText(m.lAucunExercice);
    lAucunExercice->setAccessibleName(m.lAucunExercice);
    // The label lies over the viewport without a layout, so its size is set again at each refresh.
    lAucunExercice->setGeometry(eRepertoires->viewport()->rect());
    lAucunExercice->setVisible(!m.lAucunExercice.isEmpty());

    bValider->setText(m.bValiderCaption);
    bValider->setEnabled(m.bValiderActif);
    bRemonter->setEnabled(m.bRemonterActif);
    bBilan->setEnabled(m.bBilanActif);
    bNouvelEleve->setEnabled(m.bNouvelEleveActif);
    bQuitter->setEnabled(m.bQuitterActif);
    bSuperviseur->setEnabled(m.bSuperviseurActif);
    // Un bouton grisé perd le clavier : il revient à la liste des dossiers.
    QWidget* focus = focusWidget();
    // Comes after the setEnabled calls, which decide whether the focused widget can still keep the
    // keyboard.
    if (focus && !focus->isEnabled())
        eRepertoires->setFocus();
}

// QDialog turns Escape and a close request into a call to reject. With nothing done here, the
// window stays until agir calls done.
void TForm2::reject()
{
    // Ni Échap ni le système ne ferment la fenêtre.
}

bool TForm2::eventFilter(QObject* objet, QEvent* evenement)
{
    if (objet == eRepertoires && evenement->type() == QEvent::KeyPress)
        return toucheDansLaListe(static_cast<QKeyEvent*>(evenement));
    if (objet == eRepertoires->viewport()) {
        // Qt announces the second press of a double click as MouseButtonDblClick, so the value
        // kept is that of the first press, taken before the list reacts. If it was 4 and the first
        // click refilled the list, the counter is at 5 when the double click comes, and that event
        // is swallowed.
        if (evenement->type() == QEvent::MouseButtonPress)
            m_remplissagesAuClic = m_remplissages;
        // Le premier clic d'un double clic a déjà ouvert le dossier : le second ne doit pas
        // choisir aussi une entrée de la nouvelle liste.
        if (evenement->type() == QEvent::MouseButtonDblClick &&
            m_remplissages != m_remplissagesAuClic)
            return true;
    }
    return QDialog::eventFilter(objet, evenement);
}

// Returns true when the key has been dealt with and must not reach the list, false to let the list
// handle it.
bool TForm2::toucheDansLaListe(const QKeyEvent* touche)
{
    const bool rienDeChoisi = eRepertoires->selectedItems().isEmpty();
    switch (touche->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: {
        // L'entrée sous le curseur, pas encore choisie, l'est d'abord.
        if (rienDeChoisi && eRepertoires->currentRow() >= 0)
            choisirDossier(eRepertoires->currentRow());
        // choisirDossier runs a handler that may have closed the window; in that case the key goes
        // no further. Otherwise 13, the carriage return code, is passed on.
        if (isVisible())
            agir([](Contexte& ctx) { Form2::eRepertoiresKeyPress(ctx, 13); });
        return true;
    }
    case Qt::Key_Backspace:
        // The key is consumed even when there is nowhere to go up to, so the list does not react
        // to it.
        if (bRemonter->isEnabled())
            bRemonter->click();
        return true;
    case Qt::Key_Down:
    case Qt::Key_Up:
        // Sans entrée choisie, la flèche choisit la première (ou la dernière).
        if (rienDeChoisi && eRepertoires->count() > 0) {
            // With 5 entries and none chosen, Down takes rank 0 and Up takes rank 4.
            choisirDossier(touche->key() == Qt::Key_Down ? 0 : eRepertoires->count() - 1);
            return true;
        }
        // An entry is already chosen, or the list is empty: the list's own arrow handling applies.
        return false;
    default:
        return false;
    }
}

void TForm2::paintEvent(QPaintEvent*)
{
    // The background is exactly the size of the window, which is fixed, so one copy covers it all.
    QPainter p(this);
    p.drawPixmap(0, 0, m_fond);
}

} // namespace plumeson
