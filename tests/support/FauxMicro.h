#pragma once

#include "Micro.h"

#include <QList>

namespace plumeson::test {

// Microphone des tests, réglé d'avance : la raison de son refus, le son qu'il rend et les
// niveaux que lit le vumètre. Les appels sont comptés.
class FauxMicro : public Micro {
public:
    QString erreur;       // non vide : demarrer() refuse avec ce texte
    Son son;              // rendu par arreter() après un demarrer() réussi
    QList<float> niveaux; // lus un à un, puis 0
    bool enCours = false;
    int demarrages = 0; // demarrer() réussis
    int arrets = 0;

    bool demarrer(QString& raison) override;
    float niveau() override;
    Son arreter() override;
};

} // namespace plumeson::test
