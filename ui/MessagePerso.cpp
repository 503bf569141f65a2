/*
 * Shows a one-line answer in a small modal window with a happy or sad face, and holds the caller
 * until the window closes. The constructor builds the widgets at provisional places; montrer
 * stores the message, then exec makes the window appear and showEvent hands over to FormActivate.
 * That step measures the text and lets the model decide the width, the positions and which face is
 * visible, so the layout is redone at each opening.
 */
#include "MessagePerso.h"

#include "Dessin.h"

#include "modeles/MessagePerso.h"

#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

const QColor CONTOUR(120, 80, 0);

// Un visage jaune de 32 sur 32 au fond transparent, dessiné au double pour rester net.
QPixmap visage(bool content)
{
    // 64 real pixels at ratio 2 give 32 drawing units; the ratio is set before the painter opens
    // so that it works in those units.
    QPixmap image(64, 64);
    image.setDevicePixelRatio(2);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QRadialGradient jaune(QPointF(13, 11), 20);
    jaune.setColorAt(0, QColor(255, 240, 120));
    jaune.setColorAt(1, QColor(250, 200, 30));
    p.setPen(QPen(CONTOUR, 1.4));
    p.setBrush(jaune);
    p.drawEllipse(QRectF(1.5, 1.5, 29, 29));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 10));
    p.drawEllipse(QRectF(9.5, 10, 4, 5.5));
    p.drawEllipse(QRectF(18.5, 10, 4, 5.5));

    QPainterPath bouche;
    // y grows downwards: the control point at 27.5 pulls the curve below its ends, down to 23 in
    // the middle, for a smile; the one at 18 pulls it up to 21.25.
    if (content) {
        bouche.moveTo(8.5, 18.5);
        bouche.quadTo(16, 27.5, 23.5, 18.5);
    } else {
        bouche.moveTo(9.5, 24.5);
        bouche.quadTo(16, 18, 22.5, 24.5);
        // Sourcils penchés : le chagrin se lit d'un coup d'œil.
        p.setPen(QPen(QColor(60, 40, 10), 1.4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(8, 8.5), QPointF(13, 7));
        p.drawLine(QPointF(24, 8.5), QPointF(19, 7));
    }
    p.setPen(QPen(QColor(60, 40, 10), 1.8, Qt::SolidLine, Qt::RoundCap));
    // An open path is filled as if it were closed, so the brush left from the eyes must go.
    p.setBrush(Qt::NoBrush);
    p.drawPath(bouche);
    return image;
}

QLabel* image(QWidget* parent, const QString& nom, int largeur, const QString& accessible,
              bool content)
{
    auto* l = new QLabel(parent);
    l->setObjectName(nom);
    l->setGeometry(0, 26, largeur, 32);
    l->setAlignment(Qt::AlignCenter);
    l->setPixmap(visage(content));
    l->setAccessibleName(accessible);
    return l;
}

} // namespace

TfMessagePerso::TfMessagePerso(QWidget* parent) : QDialog(parent)
{
    setObjectName(u"fMessagePerso"_s);
    setWindowTitle(u"Plumeson"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BLEU_CIEL);
    setPalette(palette);
    setFixedSize(MessagePerso::LargeurMini, 93);

    lTexte = new QLabel(this);
    lTexte->setObjectName(u"lTexte"_s);
    lTexte->move(8, 8);
    QFont police = lTexte->font();
    police.setPixelSize(15);
    police.setBold(true);
    lTexte->setFont(police);
    lTexte->setWordWrap(false);

    iBon = image(this, u"iBon"_s, MessagePerso::LargeurBon, u"Content"_s, true);
    iPasBon = image(this, u"iPasBon"_s, MessagePerso::LargeurPasBon, u"Triste"_s, false);

    bOk = new QPushButton(u"Ok"_s, this);
    bOk->setObjectName(u"bOk"_s);
    bOk->setGeometry(0, 63, MessagePerso::LargeurOk, 27);
    bOk->setDefault(true);
    bOk->setAutoDefault(true);
    connect(bOk, &QPushButton::clicked, this, &QDialog::accept);
}

void TfMessagePerso::montrer(const QString& texteMessage, const QString& genreMessage)
{
    // Stored before exec, because showEvent reads them while exec is running.
    TexteMessage = texteMessage;
    GenreMessage = genreMessage;
    exec();
}

void TfMessagePerso::showEvent(QShowEvent* evenement)
{
    QDialog::showEvent(evenement);
    FormActivate();
}

void TfMessagePerso::FormActivate()
{
    lTexte->setText(TexteMessage);
    lTexte->setAccessibleName(TexteMessage);
    // Without this, the width read just below would still be that of the previous message.
    lTexte->adjustSize();
    const ModeleMessagePerso m =
        MessagePerso::FormActivate(TexteMessage, GenreMessage, lTexte->width());
    // La largeur comprend le cadre ; la zone intérieure en est d'autant plus étroite.
    const int cadre = frameGeometry().width() - geometry().width();
    // With a Width of 300 and a frame of 6, the inside gets 294; the height stays at 93.
    setFixedSize(m.Width - cadre, 93);
    iBon->move(m.iBonLeft, iBon->y());
    iPasBon->move(m.iPasBonLeft, iPasBon->y());
    bOk->move(m.bOkLeft, bOk->y());
    iBon->setVisible(m.iBonVisible);
    iPasBon->setVisible(m.iPasBonVisible);
    bOk->setFocus();
    // Au milieu de la fenêtre d'exercice, à sa nouvelle largeur.
    if (const QWidget* dessous = parentWidget()) {
        const QRect d = dessous->frameGeometry();
        // move places the corner of the frame, so the full Width is halved here: a centre at 500
        // and a Width of 300 give 350.
        move(d.center().x() - m.Width / 2, d.center().y() - frameGeometry().height() / 2);
    }
}

void TfMessagePerso::keyPressEvent(QKeyEvent* evenement)
{
    // Seul "Ok" ferme la fenêtre : l'élève doit avoir lu le message.
    if (evenement->key() == Qt::Key_Escape)
        return;
    QDialog::keyPressEvent(evenement);
}

} // namespace plumeson
