#pragma once

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QPixmap>

#include <functional>

class QKeyEvent;

class QPainter;

namespace plumeson {

// Ce que toutes les fenêtres partagent pour se dessiner : les couleurs du programme, les
// polices à la taille en pixels, les petites images dessinées au double pour rester nettes.

inline const QColor BLEU_CIEL(166, 202, 240);
inline const QColor ENCRE(32, 56, 100);

QFont police(int pixels, bool gras = false);

// Entrée (13) et Échap (27), comme les reçoivent les opérations du cœur ; 0 sinon.
int codeTouche(const QKeyEvent* touche);

// Ouvre la boîte en modal au-dessus de cette fenêtre : son parent le temps de l'ouverture,
// pour y être centrée, puis elle revient à son parent de toujours, qui la détruira. avant :
// ce qui se fait juste avant l'ouverture.
int ouvrirModale(QDialog* boite, QWidget* dessous, const std::function<void()>& avant = {});

// Une image transparente de largeur × hauteur pixels logiques, tracée à l'échelle 2.
QPixmap dessin(int largeur, int hauteur, const std::function<void(QPainter&)>& trace);
inline QPixmap dessin(int cote, const std::function<void(QPainter&)>& trace)
{
    return dessin(cote, cote, trace);
}

} // namespace plumeson
