/*
 * Stateless helpers that build fonts and pictures, turn key events into numeric codes and run
 * dialogs modally under a temporary parent.
 */
#include "Dessin.h"

#include <QKeyEvent>

#include <QPainter>

namespace plumeson {

QFont police(int pixels, bool gras)
{
    QFont f;
    f.setPixelSize(pixels);
    f.setBold(gras);
    return f;
}

QPixmap dessin(int largeur, int hauteur, const std::function<void(QPainter&)>& trace)
{
    QPixmap p(largeur * 2, hauteur * 2);
    // With this ratio trace draws in logical units: a 20 × 10 request is backed by 40 × 20 real
    // pixels.
    p.setDevicePixelRatio(2);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    trace(peintre);
    return p;
}

int codeTouche(const QKeyEvent* touche)
{
    switch (touche->key()) {
    case Qt::Key_Escape:
        return 27;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return 13;
    default:
        return 0;
    }
}

int ouvrirModale(QDialog* boite, QWidget* dessous, const std::function<void()>& avant)
{
    QWidget* parentDeToujours = boite->parentWidget();
    const bool ailleurs = dessous && dessous != parentDeToujours && dessous != boite;
    // The flags are passed again because setParent with the parent alone drops the window type,
    // embedding the box in its parent.
    if (ailleurs)
        boite->setParent(dessous, boite->windowFlags());
    if (avant)
        avant();
    const int resultat = boite->exec();
    if (ailleurs)
        boite->setParent(parentDeToujours, boite->windowFlags());
    return resultat;
}

} // namespace plumeson
