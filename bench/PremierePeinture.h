#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

#include <cstdlib>

// Finit le processus dès que la première fenêtre de premier niveau est peinte : la mesure
// s'arrête au premier affichage, pour le programme comme pour la fenêtre minimale.
class PremierePeinture : public QObject {
public:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() == QEvent::Paint && objet->isWidgetType() &&
            static_cast<QWidget*>(objet)->isWindow())
            std::_Exit(0);
        return false;
    }
};
