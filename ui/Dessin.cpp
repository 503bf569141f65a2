#include "Dessin.h"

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
    p.setDevicePixelRatio(2);
    p.fill(Qt::transparent);
    QPainter peintre(&p);
    peintre.setRenderHint(QPainter::Antialiasing);
    trace(peintre);
    return p;
}

} // namespace plumeson
