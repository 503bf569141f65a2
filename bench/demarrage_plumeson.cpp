// Démarrage à froid de Plumeson jusqu'à sa première fenêtre.
#include "Application.h"
#include "PremierePeinture.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PremierePeinture filtre;
    application.installEventFilter(&filtre);
    return plumeson::executerPlumeson(application);
}
