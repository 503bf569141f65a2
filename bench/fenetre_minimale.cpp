// La référence : un programme Qt Widgets minimal qui montre une fenêtre.
#include "PremierePeinture.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PremierePeinture filtre;
    application.installEventFilter(&filtre);
    QWidget fenetre;
    fenetre.resize(628, 429);
    fenetre.show();
    return application.exec();
}
