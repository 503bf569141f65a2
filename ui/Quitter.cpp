#include "Quitter.h"

#include "Dessin.h"

#include "modeles/Quitter.h"

#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

#include <functional>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Une flèche qui tourne : on recommence avec un autre exercice.
QPixmap recommencer()
{
    return dessin(20, [](QPainter& p) {
        p.setPen(QPen(QColor(30, 140, 60), 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(QRectF(3, 3, 14, 14), 60 * 16, 280 * 16);
        QPainterPath pointe;
        pointe.moveTo(13.5, 0.5);
        pointe.lineTo(18.5, 5);
        pointe.lineTo(12, 8);
        pointe.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 140, 60));
        p.drawPath(pointe);
    });
}

// Une porte ouverte et une flèche qui sort.
QPixmap porte()
{
    return dessin(20, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(150, 95, 50));
        p.drawRect(QRectF(2, 2, 9, 16));
        p.setBrush(QColor(255, 235, 160));
        p.drawEllipse(QRectF(8, 9, 2, 2));
        p.setPen(QPen(QColor(200, 40, 35), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(10, 10), QPointF(18, 10));
        p.drawLine(QPointF(15, 6.5), QPointF(18.5, 10));
        p.drawLine(QPointF(15, 13.5), QPointF(18.5, 10));
    });
}

// Une flèche qui revient : on retourne à l'exercice.
QPixmap retour()
{
    return dessin(20, [](QPainter& p) {
        QPainterPath chemin;
        chemin.moveTo(17, 16);
        chemin.cubicTo(17, 6, 12, 6, 5, 6);
        p.setPen(QPen(QColor(30, 90, 190), 2.8, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(chemin);
        QPainterPath pointe;
        pointe.moveTo(1, 6);
        pointe.lineTo(7, 1.5);
        pointe.lineTo(7, 10.5);
        pointe.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(30, 90, 190));
        p.drawPath(pointe);
    });
}

// La face du bouton : le dessin à gauche, le nom à droite (sur deux lignes s'il le faut, le
// bouton n'a que 90 pixels de large).
QPixmap face(const QPixmap& image, const QString& texte)
{
    QPixmap p(168, 70);
    p.setDevicePixelRatio(2);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    peintre.setRenderHint(QPainter::TextAntialiasing);
    peintre.drawPixmap(QPointF(1, 7.5), image);
    QFont f;
    f.setPixelSize(12);
    f.setBold(true);
    peintre.setFont(f);
    peintre.setPen(ENCRE);
    peintre.drawText(QRectF(23, 0, 61, 35), Qt::AlignCenter | Qt::TextWordWrap, texte);
    return p;
}

QToolButton* bouton(QWidget* parent, const QString& nom, const QString& texte, int gauche,
                    const QPixmap& image)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(nom);
    // Le texte n'est pas peint (il l'est sur la face) mais nomme le bouton.
    b->setText(texte);
    b->setIcon(QIcon(face(image, texte)));
    b->setIconSize(QSize(84, 35));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setGeometry(gauche, 5, 90, 41);
    // Des boutons pour la souris : le clavier n'y entre pas.
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

} // namespace

TfQuitter::TfQuitter(Contexte& ctx, QWidget* parent) : QDialog(parent), m_ctx(ctx)
{
    setObjectName(u"fQuitter"_s);
    setWindowTitle(u"Quitter"_s);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    setModal(true);
    setFixedSize(290, 48);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, BLEU_CIEL);
    setPalette(palette);

    bNouvelExo = bouton(this, u"bNouvelExo"_s, u"Nouvel exercice"_s, 6, recommencer());
    bQuitter = bouton(this, u"bQuitter"_s, u"Quitter"_s, 102, porte());
    bAnnuler = bouton(this, u"bAnnuler"_s, u"Annuler"_s, 198, retour());

    // Différés : l'appui (souris, Échap ou lecteur d'écran) rend la main avant que l'action
    // n'ouvre la fenêtre de départ, modale ; une boîte déjà fermée n'agit plus.
    const auto relier = [this](QToolButton* b,
                               bool (*gestionnaire)(Contexte&, const std::function<void()>&)) {
        connect(
            b, &QToolButton::clicked, this,
            [this, gestionnaire] {
                if (isVisible())
                    gestionnaire(m_ctx, [this] { fermer(); });
            },
            Qt::QueuedConnection);
    };
    relier(bNouvelExo, Quitter::bNouvelExoClick);
    relier(bQuitter, Quitter::bQuitterClick);
    relier(bAnnuler, Quitter::bAnnulerClick);
}

void TfQuitter::fermer()
{
    // Cachée tout de suite : l'adieu et la fenêtre de départ viennent sans elle.
    done(QDialog::Accepted);
}

void TfQuitter::keyPressEvent(QKeyEvent* evenement)
{
    if (evenement->key() == Qt::Key_Escape) {
        bAnnuler->click();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

} // namespace plumeson
