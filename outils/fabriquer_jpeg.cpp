// Dessine une image simple (chat, maison, soleil, pomme, plume) et l'écrit en JPEG.
// Usage : fabriquer_jpeg SORTIE.jpg LARGEUR HAUTEUR "TEXTE" [THEME]
// Une sortie en ".png" donne un aperçu (écrit par Qt) pour regarder le dessin.
// Sert à fabriquer les images du dossier de démonstration : elles sont dessinées par nous.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QFont>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QtMath>

#include <turbojpeg.h>

#include <cstdio>

namespace {

// Les dessins sont tracés dans un carré de 100 × 100 unités, mis à l'échelle de l'image.
constexpr qreal kCote = 100.0;

// The gradient runs from unit 0 to unit 100, and Qt's default spread holds the end colours beyond
// that: a tall image shows plain haut above the square and plain bas below it. Must be called
// before the rest of a scene, since it paints over what is already there.
void ciel(QPainter &p, const QColor &haut, const QColor &bas)
{
    QLinearGradient g(0, 0, 0, kCote);
    g.setColorAt(0, haut);
    g.setColorAt(1, bas);
    // Le fond déborde du carré : une image non carrée est remplie jusqu'aux bords.
    p.fillRect(QRectF(-10 * kCote, -10 * kCote, 21 * kCote, 21 * kCote), g);
}

// y is the height of the grass at the left edge of the square; at the right edge it is 2 units
// higher. With y = 78 the curve goes from 78 to 76, pulled towards 72 and then 84. The painter is
// left without a pen, so the caller must set one before outlining anything.
void herbe(QPainter &p, qreal y)
{
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x6c, 0xbf, 0x4b));
    QPainterPath colline;
    colline.moveTo(-10 * kCote, y);
    colline.lineTo(0, y);
    colline.cubicTo(30, y - 6, 70, y + 6, kCote, y - 2);
    colline.lineTo(11 * kCote, y - 2);
    colline.lineTo(11 * kCote, 11 * kCote);
    colline.lineTo(-10 * kCote, 11 * kCote);
    colline.closeSubpath();
    p.drawPath(colline);
}

void soleil(QPainter &p, QPointF centre, qreal rayon, bool visage)
{
    p.setPen(QPen(QColor(0xf5, 0xa6, 0x23), rayon * 0.12, Qt::SolidLine, Qt::RoundCap));
    // One ray every 30 degrees; starting at 1.2 × rayon leaves a gap around the disc.
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const QPointF dir(qCos(a), qSin(a));
        p.drawLine(centre + dir * rayon * 1.2, centre + dir * rayon * 1.6);
    }
    // The gradient is centred up and to the left of the disc, which puts the pale spot there and
    // the darker yellow at the opposite edge.
    QRadialGradient g(centre - QPointF(rayon / 3, rayon / 3), rayon * 1.3);
    g.setColorAt(0, QColor(0xff, 0xf3, 0x80));
    g.setColorAt(1, QColor(0xff, 0xc8, 0x1e));
    p.setPen(QPen(QColor(0xf5, 0xa6, 0x23), rayon * 0.06));
    p.setBrush(g);
    p.drawEllipse(centre, rayon, rayon);
    if (!visage)
        return;
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x3a, 0x10));
    p.drawEllipse(centre + QPointF(-rayon * 0.35, -rayon * 0.2), rayon * 0.1, rayon * 0.13);
    p.drawEllipse(centre + QPointF(rayon * 0.35, -rayon * 0.2), rayon * 0.1, rayon * 0.13);
    p.setPen(QPen(QColor(0x5a, 0x3a, 0x10), rayon * 0.08, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Qt counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock. From
    // 200, over 140 degrees, the arc ends at 340 and passes through 270, the bottom of the
    // rectangle: a smile.
    const QRectF bouche(centre.x() - rayon * 0.45, centre.y() - rayon * 0.3, rayon * 0.9, rayon * 0.8);
    p.drawArc(bouche, 200 * 16, 140 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x8a, 0x65, 150));
    p.drawEllipse(centre + QPointF(-rayon * 0.6, rayon * 0.2), rayon * 0.15, rayon * 0.1);
    p.drawEllipse(centre + QPointF(rayon * 0.6, rayon * 0.2), rayon * 0.15, rayon * 0.1);
}

// Each shape covers the ones before it, so the order of the calls is the order of the layers.
// Apart from the eye highlights, the right half mirrors the left around x = 50: a point moved at x
// needs its twin moved at 100 - x.
void dessinerChat(QPainter &p)
{
    ciel(p, QColor(0xd6, 0xee, 0xff), QColor(0xf4, 0xfa, 0xff));
    const QColor roux(0xf0, 0x8c, 0x2e), contour(0x8a, 0x4a, 0x12);
    p.setPen(QPen(contour, 1.5));
    p.setBrush(roux);
    // Oreilles, puis tête par-dessus.
    p.drawPolygon(QPolygonF({QPointF(22, 42), QPointF(26, 12), QPointF(46, 30)}));
    p.drawPolygon(QPolygonF({QPointF(78, 42), QPointF(74, 12), QPointF(54, 30)}));
    p.setBrush(QColor(0xff, 0xc0, 0xcb));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygonF({QPointF(27, 36), QPointF(29, 19), QPointF(40, 30)}));
    p.drawPolygon(QPolygonF({QPointF(73, 36), QPointF(71, 19), QPointF(60, 30)}));
    p.setPen(QPen(contour, 1.5));
    p.setBrush(roux);
    // The head spans y 24 to 80 and so hides the bases of the ears, whose outer corners go down to
    // 42.
    p.drawEllipse(QPointF(50, 52), 32, 28);
    // Rayures du front.
    p.setPen(QPen(contour, 2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(50, 26), QPointF(50, 34));
    p.drawLine(QPointF(43, 27), QPointF(45, 34));
    p.drawLine(QPointF(57, 27), QPointF(55, 34));
    // Yeux.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9b, 0xd1, 0x4b));
    p.drawEllipse(QPointF(38, 48), 6, 7);
    p.drawEllipse(QPointF(62, 48), 6, 7);
    p.setBrush(QColor(0x20, 0x20, 0x20));
    p.drawEllipse(QPointF(38, 48), 2, 5.5);
    p.drawEllipse(QPointF(62, 48), 2, 5.5);
    p.setBrush(Qt::white);
    // Both highlights are shifted the same way, 1.5 right and 2.5 up, instead of being mirrored,
    // as if one light shone on both eyes.
    p.drawEllipse(QPointF(39.5, 45.5), 1.2, 1.2);
    p.drawEllipse(QPointF(63.5, 45.5), 1.2, 1.2);
    // Museau.
    p.setBrush(QColor(0xff, 0xe8, 0xd0));
    p.drawEllipse(QPointF(50, 63), 11, 8);
    p.setBrush(QColor(0xe2, 0x5b, 0x7a));
    p.drawPolygon(QPolygonF({QPointF(46, 58), QPointF(54, 58), QPointF(50, 62)}));
    p.setPen(QPen(contour, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    // Two lower half circles, from 180 to 360 degrees, that meet at (50, 62), the tip of the nose.
    p.drawArc(QRectF(44, 59, 6, 6), 180 * 16, 180 * 16);
    p.drawArc(QRectF(50, 59, 6, 6), 180 * 16, 180 * 16);
    // Moustaches.
    p.setPen(QPen(QColor(0x55, 0x35, 0x10), 0.9, Qt::SolidLine, Qt::RoundCap));
    for (int i = -1; i <= 1; ++i) {
        // The whiskers start 2.5 units apart and end 6 apart, which makes them fan out: the top
        // one goes from y = 60.5 to 53, the bottom one from 65.5 to 65.
        p.drawLine(QPointF(40, 63 + i * 2.5), QPointF(14, 59 + i * 6));
        p.drawLine(QPointF(60, 63 + i * 2.5), QPointF(86, 59 + i * 6));
    }
}

// Sun and hill come before the house, so the walls, which go down to 84, stand in front of grass
// that starts near 78. The pen is set again after herbe(), which removes it.
void dessinerMaison(QPainter &p)
{
    ciel(p, QColor(0x7e, 0xc8, 0xf7), QColor(0xd9, 0xf1, 0xff));
    soleil(p, QPointF(84, 15), 7, false);
    herbe(p, 78);
    const QColor contour(0x5a, 0x3b, 0x2a);
    // Cheminée derrière le toit.
    p.setPen(QPen(contour, 1.2));
    p.setBrush(QColor(0xb0, 0x4a, 0x3a));
    // The base is at y = 38, while the roof edge passes at about 30 and 36 on the two sides of the
    // chimney: the roof drawn later hides the base entirely.
    p.drawRect(QRectF(64, 22, 8, 16));
    // Murs.
    p.setBrush(QColor(0x5b, 0x9b, 0xd5));
    p.drawRect(QRectF(22, 46, 56, 38));
    // Toit.
    p.setBrush(QColor(0xd9, 0x4a, 0x3d));
    p.drawPolygon(QPolygonF({QPointF(14, 48), QPointF(50, 18), QPointF(86, 48)}));
    // Porte et poignée.
    p.setBrush(QColor(0x8b, 0x5a, 0x2b));
    // The door ends at 62 + 22 = 84, level with the bottom of the walls (46 + 38); the two must
    // move together.
    p.drawRoundedRect(QRectF(44, 62, 13, 22), 5, 5);
    p.setBrush(QColor(0xff, 0xd5, 0x4f));
    p.drawEllipse(QPointF(54, 74), 1.2, 1.2);
    // Fenêtres avec croisillons.
    for (qreal x : {28.0, 62.0}) {
        p.setBrush(QColor(0xff, 0xf5, 0xc0));
        p.drawRect(QRectF(x, 54, 11, 11));
        p.drawLine(QPointF(x + 5.5, 54), QPointF(x + 5.5, 65));
        p.drawLine(QPointF(x, 59.5), QPointF(x + 11, 59.5));
    }
    // Quelques fleurs devant.
    p.setPen(Qt::NoPen);
    const QColor fleurs[] = {QColor(0xff, 0x6f, 0x91), QColor(0xff, 0xd5, 0x4f), QColor(0xb3, 0x88, 0xff)};
    for (int i = 0; i < 6; ++i) {
        p.setBrush(fleurs[i % 3]);
        // The jump of 68 after the third flower leaves the house clear: x is 8, 11.5 and 15 on the
        // left, then 86.5, 90 and 93.5 on the right. Odd flowers sit 3 units higher.
        p.drawEllipse(QPointF(8 + i * 3.5 + (i > 2 ? 68 : 0), 90 - (i % 2) * 3), 2, 2);
    }
}

void dessinerSoleil(QPainter &p)
{
    ciel(p, QColor(0x4f, 0xb3, 0xf6), QColor(0xc8, 0xea, 0xff));
    // Deux nuages doux.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 230));
    for (const QPointF &c : {QPointF(18, 80), QPointF(80, 84)}) {
        p.drawEllipse(c, 12, 6);
        p.drawEllipse(c + QPointF(-7, -3), 7, 6);
        p.drawEllipse(c + QPointF(5, -5), 8, 7);
    }
    // Drawn after the clouds, because one lower ray ends near (69, 78), over the edge of the
    // right-hand cloud.
    soleil(p, QPointF(50, 45), 24, true);
}

void dessinerPomme(QPainter &p)
{
    ciel(p, QColor(0xff, 0xf6, 0xe0), QColor(0xff, 0xe4, 0xc4));
    // Ombre sous le fruit.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 35));
    p.drawEllipse(QPointF(50, 88), 28, 5);
    QPainterPath fruit;
    // Four curves that start and end at (50, 32), so the outline closes by itself. The last two
    // mirror the first two around x = 50; the dips at the top and bottom come from control points
    // placed beyond the middle points.
    fruit.moveTo(50, 32);
    fruit.cubicTo(70, 18, 92, 36, 84, 60);
    fruit.cubicTo(78, 80, 62, 90, 50, 84);
    fruit.cubicTo(38, 90, 22, 80, 16, 60);
    fruit.cubicTo(8, 36, 30, 18, 50, 32);
    QRadialGradient g(QPointF(38, 44), 48);
    g.setColorAt(0, QColor(0xff, 0x6b, 0x5b));
    g.setColorAt(1, QColor(0xb3, 0x17, 0x1c));
    p.setPen(QPen(QColor(0x7a, 0x10, 0x14), 1.2));
    p.setBrush(g);
    p.drawPath(fruit);
    // Reflet.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 110));
    p.drawEllipse(QPointF(32, 46), 5, 9);
    // Queue et feuille.
    p.setPen(QPen(QColor(0x6b, 0x42, 0x1e), 2.5, Qt::SolidLine, Qt::RoundCap));
    // The stem starts one unit below the top dip of the fruit, so that no gap shows between them.
    p.drawLine(QPointF(50, 33), QPointF(53, 18));
    QPainterPath feuille;
    feuille.moveTo(53, 22);
    feuille.cubicTo(60, 10, 74, 12, 76, 16);
    feuille.cubicTo(70, 24, 60, 26, 53, 22);
    p.setPen(QPen(QColor(0x2e, 0x7d, 0x32), 1));
    p.setBrush(QColor(0x66, 0xbb, 0x6a));
    p.drawPath(feuille);
}

void dessinerPlume(QPainter &p)
{
    ciel(p, QColor(0xfd, 0xf0, 0xff), QColor(0xe3, 0xf2, 0xfd));
    // Ondes sonores à droite : le « son » de Plumeson.
    p.setBrush(Qt::NoBrush);
    const QColor ondes[] = {QColor(0x42, 0xa5, 0xf5), QColor(0x7e, 0x57, 0xc2), QColor(0xec, 0x40, 0x7a)};
    for (int i = 0; i < 3; ++i) {
        p.setPen(QPen(ondes[i], 3, Qt::SolidLine, Qt::RoundCap));
        const qreal r = 10 + i * 8;
        // Arcs from -45 to +45 degrees around (58, 36), open to the right, with radii 10, 18 and
        // 26. They are drawn before the translation below and do not move with the feather.
        p.drawArc(QRectF(58 - r, 36 - r, 2 * r, 2 * r), -45 * 16, 90 * 16);
    }
    // La plume, en diagonale, un peu remontée pour laisser la place au texte.
    p.save();
    // The feather keeps its own coordinates and the painter moves instead: its tip at (20, 80)
    // lands at (26, 72). restore() undoes this shift, along with the pen and brush.
    p.translate(6, -8);
    QPainterPath plume;
    plume.moveTo(20, 80);
    plume.cubicTo(22, 50, 40, 22, 66, 10);
    plume.cubicTo(60, 34, 46, 60, 20, 80);
    QLinearGradient g(20, 80, 66, 10);
    g.setColorAt(0, QColor(0x4d, 0xb6, 0xac));
    g.setColorAt(1, QColor(0x9c, 0x6a, 0xde));
    p.setPen(QPen(QColor(0x37, 0x47, 0x7f), 1));
    p.setBrush(g);
    p.drawPath(plume);
    // Tige et barbes.
    p.setPen(QPen(QColor(0x37, 0x47, 0x7f), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(14, 88), QPointF(58, 22));
    p.setPen(QPen(QColor(255, 255, 255, 160), 0.8));
    for (int i = 1; i < 7; ++i) {
        // The divisor must stay a floating-point number: with integers, t would be 0 for the six
        // barbs. Going from 1/7 to 6/7 leaves both ends of the stem bare; the first barb starts
        // near (25.4, 71.7).
        const qreal t = i / 7.0;
        const QPointF s(20 + (58 - 20) * t, 80 + (22 - 80) * t);
        p.drawLine(s, s + QPointF(7, 3));
    }
    // Une goutte d'encre sous la pointe.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x37, 0x47, 0x7f));
    p.drawEllipse(QPointF(13, 91), 2.2, 1.6);
    p.restore();
}

// Un fond uni et doux quand aucun thème n'est demandé : seul le texte compte.
void dessinerFond(QPainter &p)
{
    ciel(p, QColor(0xff, 0xf8, 0xe1), QColor(0xff, 0xe0, 0xb2));
    p.setPen(Qt::NoPen);
    const QColor bulles[] = {QColor(0xff, 0x8a, 0x65, 90), QColor(0x4f, 0xc3, 0xf7, 90), QColor(0xae, 0xd5, 0x81, 90)};
    for (int i = 0; i < 9; ++i) {
        p.setBrush(bulles[i % 3]);
        // The remainders scatter the bubbles without any random draw, so the same arguments give
        // the same picture. For i = 3, x = 8 + 111 % 90 = 29 and y = 10 + 69 % 60 = 19. The radius
        // cycles through 4, 6, 8 and 10.
        p.drawEllipse(QPointF(8 + (i * 37) % 90, 10 + (i * 23) % 60), 4 + i % 4 * 2, 4 + i % 4 * 2);
    }
}

// Bandeau blanc arrondi en bas de l'image, avec le texte centré.
void ecrireTexte(QPainter &p, const QString &texte, int largeur, int hauteur)
{
    if (texte.isEmpty())
        return;
    // Back to pixels: the sizes below come from the width and height of the image, not from the
    // 100-unit square.
    p.resetTransform();
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setBold(true);
    police.setPixelSize(qMax(10, hauteur / 9));
    QFontMetrics mesure(police);
    // On réduit la taille jusqu'à ce que le texte tienne dans la largeur.
    while (mesure.horizontalAdvance(texte) > largeur * 0.9 && police.pixelSize() > 8) {
        // One pixel less at each turn, with a new measure each time since the old one describes
        // the previous size. The loop stops at 8 pixels even when the text is still too wide.
        police.setPixelSize(police.pixelSize() - 1);
        mesure = QFontMetrics(police);
    }
    const qreal h = mesure.height() * 1.5;
    const qreal w = qMin<qreal>(largeur * 0.96, mesure.horizontalAdvance(texte) + mesure.height() * 1.4);
    // Centred across the image, with a margin of 3 % of its height underneath. The width follows
    // the text but is capped at 96 % of the image.
    const QRectF bandeau((largeur - w) / 2, hauteur - h - hauteur * 0.03, w, h);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 225));
    p.drawRoundedRect(bandeau, h / 2, h / 2);
    p.setFont(police);
    p.setPen(QColor(0x33, 0x33, 0x66));
    p.drawText(bandeau, Qt::AlignCenter, texte);
}

QImage dessiner(int largeur, int hauteur, const QString &texte, const QString &theme)
{
    // Four bytes per pixel in the order R, G, B, unused: ecrireJpeg() announces the same layout
    // with TJPF_RGBX, so both must change together.
    QImage image(largeur, hauteur, QImage::Format_RGBX8888);
    // A new QImage has undefined pixels until it is filled.
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Le dessin garde ses proportions : centré dans le plus grand carré qui tient.
    const qreal cote = qMin(largeur, hauteur);
    // The shift comes before the scale, so it is counted in pixels. For 800 × 600: side 600, shift
    // (100, 0), then 6 pixels per unit.
    p.translate((largeur - cote) / 2, (hauteur - cote) / 2);
    p.scale(cote / kCote, cote / kCote);
    // The comparison is exact, capitals included; an empty or unknown theme falls through to the
    // plain background.
    if (theme == QLatin1String("chat"))
        dessinerChat(p);
    else if (theme == QLatin1String("maison"))
        dessinerMaison(p);
    else if (theme == QLatin1String("soleil"))
        dessinerSoleil(p);
    else if (theme == QLatin1String("pomme"))
        dessinerPomme(p);
    else if (theme == QLatin1String("plume"))
        dessinerPlume(p);
    else
        dessinerFond(p);
    ecrireTexte(p, texte, largeur, hauteur);
    // The painter must let go of the image before it is handed to the caller.
    p.end();
    return image;
}

// Encodage par TurboJPEG ; tout retour non nul est un échec.
bool ecrireJpeg(const QImage &image, const QString &chemin, QString &erreur)
{
    tjhandle h = tjInitCompress();
    if (!h) {
        erreur = QString::fromLocal8Bit(tjGetErrorStr2(nullptr));
        return false;
    }
    // With a null pointer and a zero size, TurboJPEG allocates the output itself; that memory has
    // to go back through tjFree().
    unsigned char *donnees = nullptr;
    unsigned long taille = 0;
    // The row length is taken from the image, as rows may carry padding. Quality is 90, with
    // colour stored at half resolution in both directions (4:2:0).
    const int r = tjCompress2(h, image.constBits(), image.width(), static_cast<int>(image.bytesPerLine()),
                              image.height(), TJPF_RGBX, &donnees, &taille, TJSAMP_420, 90, TJFLAG_ACCURATEDCT);
    bool ok = r == 0;
    if (!ok)
        erreur = QString::fromLocal8Bit(tjGetErrorStr2(h));
    if (ok) {
        QFile f(chemin);
        // A partial write counts as a failure, not just a refused one.
        ok = f.open(QIODevice::WriteOnly)
             && f.write(reinterpret_cast<const char *>(donnees), static_cast<qint64>(taille))
                    == static_cast<qint64>(taille);
        if (!ok)
            erreur = f.errorString();
    }
    // Reached on success and on failure alike; the error text was copied before the handle is
    // destroyed.
    tjFree(donnees);
    tjDestroy(h);
    return ok;
}

// Sans session de bureau, Qt avertit que XDG_RUNTIME_DIR manque : sans intérêt ici.
void filtrerMessages(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths:")))
        return;
    // The installed handler replaces Qt's own output, so the other messages have to be printed
    // here.
    QTextStream(stderr) << message << '\n';
}

} // namespace

// Returns 2 for bad arguments, 1 when the image cannot be written, 0 otherwise.
int main(int argc, char **argv)
{
    // Pas d'écran nécessaire : les polices viennent de la plateforme hors écran.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Installed before the application object, so that messages from its start-up are filtered
    // too.
    qInstallMessageHandler(filtrerMessages);
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = QGuiApplication::arguments();
    // The program name counts: 5 entries without a theme, 6 with one.
    if (args.size() < 5 || args.size() > 6) {
        err << "Usage : fabriquer_jpeg SORTIE.jpg LARGEUR HAUTEUR \"TEXTE\" [chat|maison|soleil|pomme|plume]\n";
        return 2;
    }
    bool okL = false, okH = false;
    const int largeur = args[2].toInt(&okL);
    const int hauteur = args[3].toInt(&okH);
    // The bounds also limit memory: 4000 × 4000 pixels of 4 bytes make 64 million bytes.
    if (!okL || !okH || largeur < 8 || hauteur < 8 || largeur > 4000 || hauteur > 4000) {
        err << "Largeur et hauteur : des nombres entiers entre 8 et 4000.\n";
        return 2;
    }
    const QString theme = args.size() == 6 ? args[5] : QString();
    const QImage image = dessiner(largeur, hauteur, args[4], theme);
    QString erreur;
    // Any other extension, or none, gives a JPEG.
    if (args[1].endsWith(QLatin1String(".png"), Qt::CaseInsensitive)) {
        if (!image.save(args[1], "PNG")) {
            err << "Impossible d'écrire " << args[1] << '\n';
            return 1;
        }
        return 0;
    }
    if (!ecrireJpeg(image, args[1], erreur)) {
        err << "Impossible d'écrire " << args[1] << " : " << erreur << '\n';
        return 1;
    }
    return 0;
}
