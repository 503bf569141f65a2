#pragma once

#include <QEvent>
#include <QObject>
#include <QWindow>

#include <cstdlib>

// Finit le processus dès que la première fenêtre est peinte à l'écran, ses enfants compris
// (textes, boutons) : la mesure s'arrête au premier affichage, pour le programme comme pour
// la fenêtre minimale.
class PremierePeinture : public QObject {
public:
    bool eventFilter(QObject* objet, QEvent* evenement) override
    {
        if (evenement->type() != QEvent::Expose || !objet->isWindowType() ||
            !static_cast<QWindow*>(objet)->isExposed())
            return false;
        // La fenêtre exposée se peint tout entière et s'envoie au serveur pendant ce
        // traitement : on le fait ici, puis on sort.
        objet->event(evenement);
        std::_Exit(0);
    }
};
