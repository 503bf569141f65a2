/*
 * Paints a keyboard help picture and shows it in a modal dialog. The paint handler fills the
 * widget, centres and scales a fixed 382 by 295 coordinate system, then calls the static drawing
 * routine, which lays out five rows of keys from left to right. Within a row, a running x is
 * passed along: the key lambda advances it and the sign helpers return the x that follows what
 * they drew. The picture is redrawn at the current scale on each paint. The dialog sets its outer
 * size and position on its first showing only, and remembers this with a flag.
 */
#include "CopieEcran.h"

#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

const QColor FOND(250, 248, 240);
const QColor CARTE(255, 255, 255);
const QColor ENCRE(32, 56, 100);
const QColor GRIS(70, 70, 78);
const QColor ROUGE(205, 40, 35);
constexpr double LARGEUR_TOUCHE = 38;

// The size is in pixels, not points, so text keeps its proportion to the keys when the painter is
// scaled. qRound makes it whole: 14.5 becomes 15 and 11.5 becomes 12.
QFont police(double pixels, bool gras = true)
{
    QFont f;
    f.setPixelSize(qRound(pixels));
    f.setBold(gras);
    return f;
}

// Ce qui est imprimé sur une touche ; le caractère qu'elle donne ici est en rouge.
struct Touche {
    QString haut;   // avec la majuscule
    QString bas;    // sans la majuscule
    // When this is not empty, dessinerTouche draws it alone and ignores haut and bas.
    QString centre; // lettre seule, au milieu
    bool hautRouge = false;
    bool basRouge = false;
    // Tested before the texts, so a key with maj set shows the arrow and "Maj" whatever else it
    // holds.
    bool maj = false; // la touche Maj
};

// Une touche en relief : un socle plus sombre sous une face claire.
void dessinerTouche(QPainter& p, const QRectF& r, const Touche& t)
{
    p.setPen(QPen(QColor(90, 98, 112), 1.2));
    p.setBrush(QColor(176, 184, 198));
    p.drawRoundedRect(r, 6, 6);
    // The inset is larger at the bottom (6) than at the top (2), which leaves a visible edge of
    // the base there and gives the relief. A key of 38 by 42 gets a face of 32 by 34.
    const QRectF face = r.adjusted(3, 2, -3, -6);
    QLinearGradient degrade(face.topLeft(), face.bottomLeft());
    degrade.setColorAt(0, Qt::white);
    degrade.setColorAt(1, QColor(230, 234, 241));
    p.setPen(Qt::NoPen);
    p.setBrush(degrade);
    p.drawRoundedRect(face, 4, 4);

    if (t.maj) {
        // La flèche de la majuscule, puis "Maj".
        const double x = face.left() + 7;
        const double y = face.top() + 4;
        QPainterPath fleche;
        // The outline starts at the tip and turns clockwise in a box of 14 by 14; closeSubpath
        // adds the last slanted side back to the tip.
        fleche.moveTo(x + 7, y);
        fleche.lineTo(x + 14, y + 8);
        fleche.lineTo(x + 10, y + 8);
        fleche.lineTo(x + 10, y + 14);
        fleche.lineTo(x + 4, y + 14);
        fleche.lineTo(x + 4, y + 8);
        fleche.lineTo(x, y + 8);
        fleche.closeSubpath();
        p.setPen(QPen(ROUGE, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // The brush still holds the gradient of the face, and without this reset the arrow would
        // be filled with it.
        p.setBrush(Qt::NoBrush);
        p.drawPath(fleche);
        p.setPen(ROUGE);
        p.setFont(police(13));
        p.drawText(face.adjusted(6, 0, -4, -1), Qt::AlignLeft | Qt::AlignBottom, u"Maj"_s);
        return;
    }
    if (!t.centre.isEmpty()) {
        p.setPen(ROUGE);
        p.setFont(police(21));
        p.drawText(face, Qt::AlignCenter, t.centre);
        return;
    }
    const QRectF zone = face.adjusted(6, 0, -4, 1);
    p.setFont(police(16));
    p.setPen(t.hautRouge ? ROUGE : GRIS);
    p.drawText(zone, Qt::AlignLeft | Qt::AlignTop, t.haut);
    p.setPen(t.basRouge ? ROUGE : GRIS);
    p.drawText(zone, Qt::AlignLeft | Qt::AlignBottom, t.bas);
}

// Le signe entre deux touches pressées ensemble.
double plus(QPainter& p, double x, double milieu)
{
    p.setPen(ENCRE);
    p.setFont(police(20));
    // The sign is centred in a box 18 wide, and the returned x is the right edge of that box,
    // where the next key starts.
    p.drawText(QRectF(x, milieu - 14, 18, 28), Qt::AlignCenter, u"+"_s);
    return x + 18;
}

// "Lâcher puis" entre deux touches frappées l'une après l'autre.
double lacherPuis(QPainter& p, double x, double milieu)
{
    const QRectF zone(x, milieu - 17, 52, 34);
    p.setPen(ENCRE);
    p.setFont(police(11.5));
    p.drawText(zone, Qt::AlignCenter | Qt::TextWordWrap, u"Lâcher puis"_s);
    return x + 52;
}

} // namespace

ImageAccents::ImageAccents(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"Image1"_s);
    // Integer division gives 191 by 147, half the drawing's own size.
    setMinimumSize(Largeur / 2, Hauteur / 2);
    setAccessibleName(u"Image"_s);
    // The picture is only painted, so this text is what a screen reader has to describe the five
    // rows.
    setAccessibleDescription(
        u"Touches simples : é, è, ç, à, ù. Le nombre : 2, Maj et la touche 2. La majuscule : "
        "A, Maj et A. L'accent circonflexe : ê, la touche ^, lâcher puis E. Le tréma : ë, Maj "
        "et la touche ^, lâcher puis E."_s);
}

void ImageAccents::dessiner(QPainter& p)
{
    // Hints, pen, brush and font are changed and not restored; a caller that goes on drawing with
    // the same painter must save its state first.
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.fillRect(QRectF(0, 0, Largeur, Hauteur), FOND);

    const QStringList titres{u"Touches simples"_s, u"Le nombre : 2"_s, u"La majuscule : A"_s,
                             u"L'accent circonflexe : ê"_s, u"Le tréma : ë"_s};
    // Rows are 59 apart: the first starts at 4 and the fifth at 240, ending at 295, exactly
    // Hauteur. A taller row or a sixth one needs a larger Hauteur.
    const double hauteurRangee = 55;
    const double hTouche = 42;
    for (int i = 0; i < 5; ++i) {
        const double y = 4 + i * (hauteurRangee + 4);
        const QRectF carte(4, y, Largeur - 8, hauteurRangee);
        p.setPen(QPen(QColor(200, 210, 228), 1));
        p.setBrush(CARTE);
        p.drawRoundedRect(carte, 8, 8);
        // Une pastille numérotée : l'enfant suit les rangées dans l'ordre.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(120, 170, 230));
        p.drawEllipse(QRectF(10, y + hauteurRangee / 2 - 9, 18, 18));
        p.setPen(Qt::white);
        p.setFont(police(12));
        p.drawText(QRectF(10, y + hauteurRangee / 2 - 9, 18, 18), Qt::AlignCenter,
                   QString::number(i + 1));
        p.setPen(ENCRE);
        p.setFont(police(14.5));
        p.drawText(QRectF(34, y, 124, hauteurRangee),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, titres.at(i));

        const double milieu = y + hauteurRangee / 2;
        const double haut = milieu - hTouche / 2;
        double x = 162;
        // Captures x by reference and moves it past the key, so successive calls place keys side
        // by side without any gap of their own.
        const auto touche = [&](const Touche& t, double largeur = LARGEUR_TOUCHE) {
            dessinerTouche(p, QRectF(x, haut, largeur, hTouche), t);
            x += largeur;
        };
        const Touche maj{{}, {}, {}, false, false, true};
        // The same key serves two rows, and the row number chooses which sign is red: "^" when i
        // is 3, "¨" when i is 4.
        const Touche chapeau{u"¨"_s, u"^"_s, {}, i == 4, i == 3};
        const Touche e{{}, {}, u"E"_s};
        switch (i) {
        case 0: {
            const QList<Touche> simples{{u"2"_s, u"é"_s, {}, false, true},
                                        {u"7"_s, u"è"_s, {}, false, true},
                                        {u"9"_s, u"ç"_s, {}, false, true},
                                        {u"0"_s, u"à"_s, {}, false, true},
                                        {u"%"_s, u"ù"_s, {}, false, true}};
            for (const Touche& t : simples) {
                touche(t);
                x += 4;
            }
            break;
        }
        case 1:
            touche(maj, 58);
            x = plus(p, x, milieu);
            touche({u"2"_s, u"é"_s, {}, true, false});
            break;
        case 2:
            touche(maj, 58);
            x = plus(p, x, milieu);
            touche({{}, {}, u"A"_s});
            break;
        case 3:
            touche(chapeau);
            x = lacherPuis(p, x + 4, milieu) + 4;
            touche(e);
            break;
        default:
            // The widest row: 162 + 58 + 18 + 38 + 2 + 52 + 2 + 38 ends at 370, inside the card's
            // right edge at 378.
            touche(maj, 58);
            x = plus(p, x, milieu);
            touche(chapeau);
            x = lacherPuis(p, x + 2, milieu) + 2;
            touche(e);
            break;
        }
    }
}

void ImageAccents::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), FOND);
    // Agrandie sans se déformer, au milieu de la fenêtre.
    const double echelle = std::min(width() / double(Largeur), height() / double(Hauteur));
    // The smaller ratio was kept so that the whole picture fits; the rest becomes equal margins.
    // The translation precedes the scaling because these margins are in widget pixels.
    p.translate((width() - Largeur * echelle) / 2, (height() - Hauteur * echelle) / 2);
    p.scale(echelle, echelle);
    dessiner(p);
}

TCPEcr::TCPEcr(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"CPEcr"_s);
    setWindowTitle(u"Aide"_s);
    // setWindowFlags replaces the whole set, so Qt::Dialog has to be repeated beside the chosen
    // title bar buttons.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
    setModal(true);
    Image1 = new ImageAccents(this);
    auto* disposition = new QVBoxLayout(this);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(Image1);
    resize(384, 311);
}

void TCPEcr::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    if (m_placee)
        return;
    m_placee = true;
    // 384 sur 311 cadre compris, au milieu de l'écran ; la taille choisie ensuite par
    // l'élève est gardée d'une ouverture à l'autre.
    const QSize cadre = frameGeometry().size() - geometry().size();
    // resize sets the size without the frame, so the frame is taken off first: one of 16 by 39
    // would leave 368 by 272 for the picture. This waits for the showing because the frame is not
    // known earlier.
    resize(QSize(384, 311) - cadre);
    if (const QScreen* ecran = screen()) {
        QRect place(QPoint(), QSize(384, 311));
        place.moveCenter(ecran->availableGeometry().center());
        // move places the outer corner, frame included, which is why the centred rectangle has the
        // full 384 by 311.
        move(place.topLeft());
    }
}

} // namespace plumeson
