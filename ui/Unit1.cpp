/*
 * Builds the exercise window and keeps its widgets in step with the model held in ctx.form1. A
 * click on a command button, or a key the core has a code for, goes through agir: the typed text
 * is copied to the model, a core operation runs inside executerAction, then actualiser copies the
 * model back to the widgets. The one-second timer takes a shorter path and rewrites only the
 * elapsed time. Requests for focus or selection are flags in the model, which actualiser carries
 * out once and clears. The first paint schedules FormActivate, so the window is on screen before
 * that work starts.
 */
#include "Unit1.h"

#include "Dessin.h"

#include "FenetresQt.h"
#include "Form1.h"
#include "ImageJpeg.h"
#include "Texte.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// The description serves both screen readers and the tooltip; an empty one leaves the label
// without a tooltip. The parent owns the label, as for the other widgets made by these helpers.
QLabel* etiquette(QWidget* parent, const char* nom, QRect place, const QString& description,
                  int pixels = 15)
{
    auto* l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(nom));
    l->setGeometry(place);
    l->setAlignment(Qt::AlignCenter);
    l->setFont(police(pixels, true));
    l->setAccessibleDescription(description);
    if (!description.isEmpty())
        l->setToolTip(description);
    return l;
}

// La plus grande police (13 pixels au plus) où "99 h 59 min 59 s" tient dans cette largeur :
// les polices des systèmes n'ont pas toutes la même chasse.
QFont policeTemps(int largeur)
{
    // That is 359999 seconds, the longest time the label is sized for.
    const QString plusLong = DureeEnTexte(99 * 3600 + 59 * 60 + 59, true);
    // Starts at 13 and drops one pixel at a time until the text fits. The loop stops at 6 even if
    // the text is still too wide, so a very small width cannot drive the size down to zero.
    QFont f = police(13);
    while (f.pixelSize() > 6 && QFontMetrics(f).horizontalAdvance(plusLong) > largeur)
        f.setPixelSize(f.pixelSize() - 1);
    return f;
}

// Les images des boutons, dessinées ici.
QPixmap casque()
{
    return dessin(32, 32, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 3.5, Qt::SolidLine, Qt::RoundCap));
        // QPainter counts angles in sixteenths of a degree, from three o'clock and
        // counterclockwise: 0 to 180 * 16 draws the upper half of the ellipse, the headband.
        p.drawArc(QRectF(5, 4, 22, 24), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 70, 60));
        p.drawRoundedRect(QRectF(2, 15, 8, 13), 3, 3);
        p.drawRoundedRect(QRectF(22, 15, 8, 13), 3, 3);
    });
}

// Le casque et un escargot : la même écoute, plus lente.
QPixmap casqueLent()
{
    return dessin(44, 32, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 2.5, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(2.5, 2, 14, 15), 0, 180 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 70, 60));
        p.drawRoundedRect(QRectF(0.5, 8.5, 5.5, 9), 2, 2);
        p.drawRoundedRect(QRectF(13, 8.5, 5.5, 9), 2, 2);

        // Le corps, qui rampe sous la coquille et lève la tête à droite.
        QPainterPath corps;
        corps.moveTo(21, 30);
        corps.lineTo(38, 30);
        corps.cubicTo(42, 30, 43, 27, 42, 22);
        corps.cubicTo(41, 19, 37, 19, 37, 23);
        corps.lineTo(36, 26);
        corps.lineTo(23, 26);
        corps.cubicTo(20, 26, 19, 30, 21, 30);
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(170, 200, 110));
        p.drawPath(corps);
        p.drawLine(QPointF(39.5, 20), QPointF(37.5, 14));
        p.drawLine(QPointF(41, 20.5), QPointF(43, 15));
        p.setBrush(ENCRE);
        p.drawEllipse(QPointF(37.5, 14), 1, 1);
        p.drawEllipse(QPointF(43, 15), 1, 1);

        p.setBrush(QColor(230, 160, 70));
        p.drawEllipse(QPointF(29, 19), 8, 8);
        QPainterPath spirale;
        spirale.moveTo(29, 19);
        // Spiral made of 38 short segments around the shell's centre (29, 19). The last point has
        // an angle of 15.96 radians, about two and a half turns, and a radius of 7.22, so the line
        // stays inside the shell of radius 8.
        for (int i = 1; i <= 38; ++i) {
            const double a = i * 0.42;
            const double r = 0.19 * i;
            spirale.lineTo(29 + r * std::cos(a), 19 + r * std::sin(a));
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(spirale);
    });
}

QPixmap crayon()
{
    return dessin(32, 32, [](QPainter& p) {
        // The pencil is drawn lying flat around the origin, then turned: the tip at (-15, 0) lands
        // near (5.4, 26.6), at the bottom left, and the eraser ends up at the top right.
        p.translate(16, 16);
        p.rotate(-45);
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(250, 200, 60));
        p.drawRect(QRectF(-9, -4, 18, 8));
        p.setBrush(QColor(240, 150, 150));
        p.drawRect(QRectF(9, -4, 4, 8));
        QPainterPath pointe;
        pointe.moveTo(-9, -4);
        pointe.lineTo(-15, 0);
        pointe.lineTo(-9, 4);
        pointe.closeSubpath();
        p.setBrush(QColor(240, 220, 180));
        p.drawPath(pointe);
    });
}

QPixmap clavier()
{
    return dessin(40, 28, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.5));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(1, 3, 38, 22), 3, 3);
        p.setBrush(QColor(200, 215, 235));
        p.setPen(Qt::NoPen);
        // Three rows of six keys, 5.6 apart, with the middle row shifted by 1.5 as on a real
        // keyboard. Its last key ends at 4 + 28 + 1.5 + 4 = 37.5, still inside the frame that ends
        // at 39.
        for (int rangee = 0; rangee < 3; ++rangee) {
            for (int t = 0; t < 6; ++t)
                p.drawRect(QRectF(4 + t * 5.6 + (rangee == 1 ? 1.5 : 0), 6 + rangee * 5, 4, 3.5));
        }
        p.drawRect(QRectF(10, 21, 20, 2.5));
        p.setPen(ENCRE);
        p.setFont(police(9, true));
        p.drawText(QRectF(26, 0, 14, 12), Qt::AlignCenter, u"é"_s);
    });
}

QPixmap panneauStop()
{
    return dessin(32, 32, [](QPainter& p) {
        QPolygonF octogone;
        for (int i = 0; i < 8; ++i) {
            // Starting at 22.5 degrees puts a flat side at the top instead of a corner. The radius
            // of 15 around (16, 16) leaves one unit for the outline.
            const double a = (22.5 + 45 * i) * M_PI / 180;
            octogone << QPointF(16 + 15 * std::cos(a), 16 + 15 * std::sin(a));
        }
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(QColor(200, 30, 30));
        p.drawPolygon(octogone);
        p.setPen(Qt::white);
        p.setFont(police(8, true));
        p.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, u"STOP"_s);
    });
}

// The accessible name is passed apart from the text because the text may be empty, or start with a
// space that only sets it off from the icon.
QPushButton* bouton(QWidget* parent, const char* nom, QRect place, const QString& texte,
                    const QString& nomAccessible, const QPixmap& image)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(place);
    b->setIcon(QIcon(image));
    // The size in logical units, not in pixels: a pixmap drawn at a higher density would otherwise
    // give an icon that is too large.
    b->setIconSize(image.deviceIndependentSize().toSize());
    b->setFont(police(17, true));
    // Comme des boutons plats : ils ne prennent pas le clavier, Entrée et Échap suffisent.
    b->setFocusPolicy(Qt::NoFocus);
    b->setAccessibleName(nomAccessible);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Les touches de la rangée d'accents : nom de l'objet, minuscule, capitale.
struct ToucheAccent {
    const char* nom;
    char16_t minuscule;
    char16_t capitale;
};
// The order of this table is the order of the keys on screen, and basculerMajuscules finds each
// letter again by the same index. The row is laid out for these 13 entries: adding one also means
// moving bMajuscules, which is placed at 13 * 34.
constexpr ToucheAccent TOUCHES_ACCENTS[] = {
    {"bEAigu", u'é', u'É'},        {"bEGrave", u'è', u'È'}, {"bECirconflexe", u'ê', u'Ê'},
    {"bETrema", u'ë', u'Ë'},       {"bAGrave", u'à', u'À'}, {"bACirconflexe", u'â', u'Â'},
    {"bCCedille", u'ç', u'Ç'},     {"bUGrave", u'ù', u'Ù'}, {"bUCirconflexe", u'û', u'Û'},
    {"bICirconflexe", u'î', u'Î'}, {"bITrema", u'ï', u'Ï'}, {"bOCirconflexe", u'ô', u'Ô'},
    {"bOE", u'œ', u'Œ'},
};

// Text and accessible name are left to the caller, since those of the letters change with the
// capitals key.
QPushButton* toucheAccent(QWidget* parent, const char* nom, QRect place)
{
    auto* b = new QPushButton(parent);
    b->setObjectName(QString::fromLatin1(nom));
    b->setGeometry(place);
    b->setFont(police(17, true));
    // La saisie garde le clavier : Entrée répond toujours, la frappe continue où elle était.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// Le fond : titre, plume et les quatre cadres de la colonne de gauche.
QPixmap fondEcran()
{
    // Same size as the window, and painted at (0, 0): the coordinates below are those of the
    // widgets laid over it, and both must move together.
    QPixmap fond(628, 429);
    fond.fill(BLEU_CIEL);
    QPainter p(&fond);
    p.setRenderHint(QPainter::Antialiasing);

    // The gradient ends on the colour of the fill at y = 100, so no edge shows where it stops.
    QLinearGradient ciel(0, 0, 0, 100);
    ciel.setColorAt(0, QColor(120, 170, 230));
    ciel.setColorAt(1, BLEU_CIEL);
    p.fillRect(QRect(0, 0, 628, 100), ciel);

    // La plume
    QPainterPath plume;
    plume.moveTo(18, 88);
    plume.cubicTo(30, 40, 60, 18, 92, 10);
    plume.cubicTo(78, 40, 56, 70, 18, 88);
    p.setPen(QPen(ENCRE, 1.5));
    p.setBrush(Qt::white);
    p.drawPath(plume);
    p.drawLine(QPointF(18, 88), QPointF(70, 30));

    p.setPen(ENCRE);
    p.setFont(police(40, true));
    p.drawText(QRect(120, 8, 420, 54), Qt::AlignCenter, u"Plumeson"_s);

    // Half-transparent white lets the sky show through. The title takes the 18 pixels under the
    // top edge, and the labels created in the constructor sit below it: lBonus is at y = 124 in
    // the frame that starts at 100.
    const auto cadre = [&p](QRect r, const QString& titre) {
        p.setPen(QPen(ENCRE, 1.5));
        p.setBrush(QColor(255, 255, 255, 150));
        p.drawRoundedRect(r, 8, 8);
        p.setFont(police(13, true));
        p.drawText(QRect(r.left(), r.top() + 3, r.width(), 18), Qt::AlignCenter, titre);
    };
    cadre(QRect(12, 100, 104, 52), u"En jeu"_s);
    cadre(QRect(12, 190, 104, 60), u"Scores"_s);
    cadre(QRect(12, 290, 104, 60), u"Réponses"_s);
    // No title here: the stopwatch takes its place, above lTemps.
    cadre(QRect(12, 368, 104, 52), QString());
    // Le chronomètre
    p.setBrush(Qt::white);
    p.drawEllipse(QRectF(56, 371, 16, 16));
    p.drawLine(QPointF(64, 379), QPointF(64, 374));
    p.drawLine(QPointF(64, 379), QPointF(68, 379));
    return fond;
}

} // namespace

// The context is kept by reference and must outlive the window. The widgets all exist before
// FormCreate and actualiser run at the end, because actualiser touches nearly every one of them.
TForm1::TForm1(Contexte& ctx, FenetresQt* fenetres, QWidget* parent)
    : QMainWindow(parent), m_ctx(ctx)
{
    setObjectName(u"Form1"_s);
    // CustomizeWindowHint drops the default title bar buttons and only the title is asked for
    // again, so there is no close button. A close request can still come from the system;
    // closeEvent handles it.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setFixedSize(628, 429);
    // Drawn once here; paintEvent then only copies it.
    m_fond = fondEcran();
    // Sans menu ni barre d'outils, la zone centrale est toute la fenêtre.
    auto* zone = new QWidget(this);
    zone->setObjectName(u"zone"_s);
    setCentralWidget(zone);

    // Le ralenti colle à l'écoute : deux façons d'entendre le même item.
    bEntendre =
        bouton(zone, "bEntendre", {131, 155, 160, 47}, u" J'écoute"_s, u"J'écoute"_s, casque());
    bLentement = bouton(zone, "bLentement", {295, 155, 58, 47}, QString(), u"Réécouter lentement"_s,
                        casqueLent());
    bLentement->setToolTip(u"Réécouter lentement (F2)"_s);
    bClavier = bouton(zone, "bClavier", {369, 155, 62, 47}, QString(),
                      u"Comment écrire un accent ?"_s, clavier());
    bClavier->setToolTip(u"Comment écrire un accent ?"_s);
    bRepondre =
        bouton(zone, "bRepondre", {447, 155, 177, 47}, u" J'ai écrit"_s, u"J'ai écrit"_s, crayon());
    bStop =
        bouton(zone, "bStop", {587, 11, 39, 41}, QString(), u"Arrêter l'exercice"_s, panneauStop());
    bStop->setToolTip(u"Arrêter l'exercice"_s);
    bStop->setFlat(true);

    eSaisie = new QLineEdit(zone);
    eSaisie->setObjectName(u"eSaisie"_s);
    eSaisie->setGeometry(131, 215, 494, 45);
    eSaisie->setFont(police(32));
    eSaisie->setAccessibleName(u"Ma réponse"_s);
    // The filter sees key presses before the field does, which lets eventFilter hand the answer
    // keys to the core instead of the editor.
    eSaisie->installEventFilter(this);

    pAccents = new QWidget(zone);
    pAccents->setObjectName(u"pAccents"_s);
    pAccents->setGeometry(131, 264, 494, 32);
    // Un clic sur la rangée donnerait le clavier à la fenêtre, premier parent qui le
    // prend : la saisie, qui l'a déjà, le garde.
    pAccents->setFocusProxy(eSaisie);
    // One key every 34 pixels, 32 wide, so a gap of 2: the thirteenth starts at 408 and ends at
    // 440.
    for (int i = 0; i < int(std::size(TOUCHES_ACCENTS)); ++i) {
        QPushButton* b = toucheAccent(pAccents, TOUCHES_ACCENTS[i].nom, {i * 34, 0, 32, 32});
        const QChar minuscule(TOUCHES_ACCENTS[i].minuscule);
        b->setText(minuscule);
        b->setAccessibleName(minuscule);
        // The letter is read from the key at the time of the click, so it follows the capitals
        // state. The insertion goes to the cursor and replaces any selected text.
        connect(b, &QPushButton::clicked, this, [this, b] { eSaisie->insert(b->text()); });
        m_touchesAccents.append(b);
    }
    // Takes what the letters leave free: it starts at 442 and is 52 wide, up to the end of the 494
    // pixel row.
    bMajuscules = toucheAccent(pAccents, "bMajuscules", {13 * 34, 0, 494 - 13 * 34, 32});
    bMajuscules->setText(u"Maj"_s);
    bMajuscules->setFont(police(15, true));
    bMajuscules->setCheckable(true);
    bMajuscules->setAccessibleName(u"Majuscules"_s);
    bMajuscules->setToolTip(u"Majuscules"_s);
    connect(bMajuscules, &QPushButton::toggled, this, [this] { basculerMajuscules(); });

    auto* label3 = new QLabel(u"J'observe"_s, zone);
    label3->setObjectName(u"Label3"_s);
    label3->setGeometry(164, 114, 100, 24);
    label3->setFont(police(17, true));
    eModele = new QLineEdit(zone);
    eModele->setObjectName(u"eModele"_s);
    eModele->setGeometry(271, 111, 355, 32);
    eModele->setFont(police(20));
    eModele->setEnabled(false);
    eModele->setAccessibleName(u"J'observe"_s);
    eModele->setFocusPolicy(Qt::NoFocus);

    mMessage = new QPlainTextEdit(zone);
    mMessage->setObjectName(u"mMessage"_s);
    mMessage->setFont(police(16));
    mMessage->setReadOnly(true);
    mMessage->setFocusPolicy(Qt::NoFocus);
    mMessage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mMessage->setAccessibleName(u"Message"_s);

    iExplication = new QLabel(zone);
    iExplication->setObjectName(u"iExplication"_s);
    iExplication->setAlignment(Qt::AlignCenter);
    iExplication->setAccessibleName(u"Image"_s);
    // Gives mMessage and iExplication their geometry, which is not set above. It must come after
    // the creation of pAccents, mMessage and iExplication, since it uses all three.
    placerSousLaSaisie();

    lDossierCourant = etiquette(zone, "lDossierCourant", {195, 66, 361, 24}, u"Dossier"_s, 20);
    lBonus = etiquette(zone, "lBonus", {64, 124, 42, 20}, u"Nombre de points en jeu"_s, 18);
    lNote = etiquette(zone, "lNote", {22, 221, 39, 20}, u"Mon score"_s);
    lNoteMaxi = etiquette(zone, "lNoteMaxi", {64, 221, 42, 20}, u"Score maximum"_s);
    lNbItemsRepondus = etiquette(zone, "lNbItemsRepondus", {22, 321, 39, 20},
                                 u"Nombre d'items réussis au 1er essai"_s);
    lNbItemsTotal =
        etiquette(zone, "lNbItemsTotal", {64, 321, 42, 20}, u"Nombre d'items de la partie"_s);
    // Toute la largeur du cadre, à une police où le temps le plus long tient en entier.
    lTemps = etiquette(zone, "lTemps", {14, 394, 100, 20}, u"Temps effectif"_s, 12);
    // Replaces the 12 pixel font given just above with one measured against the label's real
    // width.
    lTemps->setFont(policeTemps(lTemps->contentsRect().width()));
    // Les barres obliques entre score et maximum, items réussis et items de la partie.
    for (int y : {221, 321}) {
        auto* sur = new QLabel(u"/"_s, zone);
        sur->setGeometry(57, y, 10, 20);
        sur->setFont(police(15, true));
    }

    // Created stopped: actualiser starts and stops it according to the model.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(u"Timer1"_s);
    Timer1->setInterval(1000);
    // A tick does not go through agir: it neither copies the input nor refreshes the whole window,
    // so it cannot disturb the text, the selection or the focus while the pupil is typing.
    connect(Timer1, &QTimer::timeout, this, [this] {
        executerAction(m_ctx, [this] { Timer1Timer(m_ctx); });
        lTemps->setText(m_ctx.form1.lTemps);
    });

    connect(bEntendre, &QPushButton::clicked, this, [this] { agir(bEntendreClick); });
    connect(bLentement, &QPushButton::clicked, this, [this] { agir(bLentementClick); });
    connect(bRepondre, &QPushButton::clicked, this, [this] { agir(bRepondreClick); });
    connect(bStop, &QPushButton::clicked, this, [this] { agir(bStopClick); });
    connect(bClavier, &QPushButton::clicked, this, [this] { agir(SpeedButton2Click); });
    // textEdited and not textChanged: the setText done by actualiser does not come back to the
    // model as if it had been typed.
    connect(eSaisie, &QLineEdit::textEdited, this,
            [this](const QString& texte) { m_ctx.form1.eSaisie = texte; });

    // Comes before FormCreate, which may already load an image through these windows. A null
    // pointer just skips the link.
    if (fenetres)
        fenetres->setForm1(this);
    // Une image par défaut illisible s'annonce dès la création ; la fenêtre s'ouvre quand même.
    executerAction(m_ctx, [this] { FormCreate(m_ctx); });
    actualiser();
}

// The text is copied first so that the operation works on what is on screen. The refresh runs
// whatever executerAction returns, so the window shows the state the operation left, even after a
// failure.
void TForm1::agir(const std::function<void(Contexte&)>& operation)
{
    m_ctx.form1.eSaisie = eSaisie->text();
    executerAction(m_ctx, [this, &operation] { operation(m_ctx); });
    actualiser();
}

// Safe to call again at any time is not assumed of each setter: those that would lose a cursor, a
// scroll position or a running interval are called only on a real change.
void TForm1::actualiser()
{
    const ModeleForm1& f = m_ctx.form1;
    setWindowTitle(f.Caption);
    bEntendre->setEnabled(f.bEntendreActif);
    bLentement->setEnabled(LentementActif(m_ctx));
    bRepondre->setEnabled(f.bRepondreActif);
    eSaisie->setEnabled(f.eSaisieActif);
    pAccents->setEnabled(f.eSaisieActif);
    // isVisibleTo ignores the state of the window itself. With isVisible, the row would count as
    // hidden as long as the window is not shown, and the comparison would be wrong during
    // construction.
    if (pAccents->isVisibleTo(this) != f.pAccentsVisible)
        placerSousLaSaisie();
    // setText moves the cursor to the end and drops the selection, so it is skipped when the text
    // is already right.
    if (eSaisie->text() != f.eSaisie)
        eSaisie->setText(f.eSaisie);
    eModele->setText(f.eModele);
    const QString message = f.mMessage.join(u'\n');
    // Setting the same message again would send the scroll position back to the top.
    if (mMessage->toPlainText() != message)
        mMessage->setPlainText(message);
    lBonus->setText(f.lBonus);
    lNote->setText(f.lNote);
    lNoteMaxi->setText(f.lNoteMaxi);
    lNbItemsRepondus->setText(f.lNbItemsRepondus);
    lNbItemsTotal->setText(f.lNbItemsTotal);
    lTemps->setText(f.lTemps);
    lDossierCourant->setText(f.lDossierCourant);
    montrerImage();
    // start() on a running timer begins its interval again. Called at each refresh, it would push
    // the tick back each time: with an action every half second, the 1000 ms would not run out.
    if (f.Timer1Actif != Timer1->isActive()) {
        if (f.Timer1Actif)
            Timer1->start();
        else
            Timer1->stop();
    }
    // The request is cleared as it is served, otherwise each later refresh would take the keyboard
    // again. It comes after setEnabled, since a disabled field cannot receive the focus.
    if (m_ctx.form1.demandeFocusSaisie) {
        m_ctx.form1.demandeFocusSaisie = false;
        eSaisie->setFocus();
    }
    // After setText above, which would have undone the selection.
    if (m_ctx.form1.demandeSelectionSaisie) {
        m_ctx.form1.demandeSelectionSaisie = false;
        eSaisie->selectAll();
    }
    // Sans zone de saisie active, le clavier revient à la fenêtre (Entrée pour écouter).
    if (!eSaisie->isEnabled() && !hasFocus())
        setFocus();
}

// With the accents row, which covers 264 to 296, the message starts at 300 and is 128 high;
// without it, it starts at 267 and is 161 high. The bottom edge stays at 428 in both cases.
void TForm1::placerSousLaSaisie()
{
    const bool accents = m_ctx.form1.pAccentsVisible;
    pAccents->setVisible(accents);
    const int haut = accents ? 300 : 267;
    mMessage->setGeometry(131, haut, 329, 428 - haut);
    iExplication->setGeometry(467, haut, 160, 427 - haut);
}

void TForm1::basculerMajuscules()
{
    const bool capitales = bMajuscules->isChecked();
    // Relies on m_touchesAccents having been filled in the order of the table. Only the letters
    // shown change; text already typed is left alone.
    for (int i = 0; i < m_touchesAccents.size(); ++i) {
        const QChar lettre(capitales ? TOUCHES_ACCENTS[i].capitale : TOUCHES_ACCENTS[i].minuscule);
        m_touchesAccents[i]->setText(lettre);
        m_touchesAccents[i]->setAccessibleName(lettre);
    }
}

// Two paths are compared with the model: m_imageMontree, the last one dealt with here, and
// m_imageChargee, the one m_image was decoded from. A path that is not the decoded one empties the
// label rather than leaving the previous picture under a new name.
void TForm1::montrerImage()
{
    const ModeleForm1& f = m_ctx.form1;
    iExplication->setVisible(f.iExplicationVisible);
    if (f.iExplication == m_imageMontree)
        return;
    m_imageMontree = f.iExplication;
    if (f.iExplication == m_imageChargee)
        iExplication->setPixmap(m_image);
    else
        iExplication->clear();
}

void TForm1::chargerExplication(const QString& chemin)
{
    // Comes first: if the decoding throws, the lines below do not run, and the previous image and
    // its path still match each other.
    const QImage image = chargerImage(chemin);
    // Scaled to the label's size at the time of the call, keeping proportions: the picture may be
    // narrower or lower than the label, which centres it.
    m_image = QPixmap::fromImage(
        image.scaled(iExplication->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    m_imageChargee = chemin;
    // La même image chargée de nouveau (image par défaut à chaque item) se remontre.
    m_imageMontree.clear();
}

void TForm1::showEvent(QShowEvent* evenement)
{
    QMainWindow::showEvent(evenement);
    if (m_dejaMontree)
        return;
    // Later shows stop at the test above, so the focus policy is set only once.
    m_dejaMontree = true;
    setFocusPolicy(Qt::StrongFocus);
}

void TForm1::closeEvent(QCloseEvent* evenement)
{
    // The exercise has already been closed and recorded as finished: FormClose must not run a
    // second time.
    if (m_ctx.termine) {
        evenement->accept();
        return;
    }
    // Fermée par le système : on enregistre d'abord ; si l'écriture échoue, on reste.
    const bool ferme = executerAction(m_ctx, [this] {
        // The flag is set after FormClose: if that call throws, termine stays false, the event is
        // ignored and a new attempt can be made later.
        FormClose(m_ctx);
        m_ctx.termine = true;
    });
    if (ferme)
        evenement->accept();
    else
        evenement->ignore();
}

void TForm1::keyPressEvent(QKeyEvent* evenement)
{
    // F2 sans modificateur, d'où que vienne la frappe (la saisie la laisse passer) ; une
    // touche gardée enfoncée ne relance pas le son sans fin.
    if (evenement->key() == Qt::Key_F2 && evenement->modifiers() == Qt::NoModifier) {
        // The repeated press is swallowed too: the return below applies in both cases.
        if (!evenement->isAutoRepeat())
            agir(bLentementClick);
        return;
    }
    // Zero means a key without a code for the core; it keeps its usual Qt handling.
    const int code = codeTouche(evenement);
    if (code == 0) {
        QMainWindow::keyPressEvent(evenement);
        return;
    }
    agir([code](Contexte& ctx) { FormKeyPress(ctx, code); });
}

bool TForm1::eventFilter(QObject* objet, QEvent* evenement)
{
    // A coded key is given to the core, after agir has copied the full text, and true keeps it
    // from the field. Other keys go on to the field, which types them as usual.
    if (objet == eSaisie && evenement->type() == QEvent::KeyPress) {
        const int code = codeTouche(static_cast<QKeyEvent*>(evenement));
        if (code != 0) {
            agir([code](Contexte& ctx) { eSaisieKeyPress(ctx, code); });
            return true;
        }
    }
    return QMainWindow::eventFilter(objet, evenement);
}

void TForm1::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_fond);
    // La première activation une fois la fenêtre peinte : elle s'affiche sans attendre la
    // configuration, le journal ni les fenêtres qui suivent.
    if (!m_activee) {
        // Set before the timer is armed, so that a second paint arriving in between does not
        // schedule another activation.
        m_activee = true;
        QTimer::singleShot(0, this, [this] {
            // L'icône du lanceur, chargée après le premier affichage : son moteur SVG n'a pas
            // à retarder l'ouverture.
            QApplication::setWindowIcon(QIcon(u":/plumeson.svg"_s));
            if (m_avantActivation)
                m_avantActivation();
            // Last, because the function called just above prepares what the activation needs.
            agir(FormActivate);
        });
    }
}

} // namespace plumeson
