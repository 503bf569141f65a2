#pragma once

#include <QColor>
#include <QFont>
#include <QPixmap>

#include <functional>

class QPainter;

namespace plumeson {

// Ce que toutes les fenêtres partagent pour se dessiner : les couleurs du programme, les
// polices à la taille en pixels, les petites images dessinées au double pour rester nettes.

inline const QColor BLEU_CIEL(166, 202, 240);
inline const QColor ENCRE(32, 56, 100);

QFont police(int pixels, bool gras = false);

// Une image transparente de largeur × hauteur pixels logiques, tracée à l'échelle 2.
QPixmap dessin(int largeur, int hauteur, const std::function<void(QPainter&)>& trace);
inline QPixmap dessin(int cote, const std::function<void(QPainter&)>& trace)
{
    return dessin(cote, cote, trace);
}

} // namespace plumeson
