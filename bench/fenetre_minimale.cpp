// La référence : un programme Qt Widgets minimal qui montre une fenêtre avec un texte et un
// bouton (le texte fait charger les polices, comme chez Plumeson). Avec --rester, elle reste
// ouverte (mesure de mémoire) au lieu de finir à sa première peinture.
#include "PremierePeinture.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <cstring>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    PremierePeinture filtre;
    if (!(argc > 1 && std::strcmp(argv[1], "--rester") == 0))
        application.installEventFilter(&filtre);
    QWidget fenetre;
    fenetre.resize(628, 429);
    QLabel texte(u"J'observe"_s, &fenetre);
    texte.setGeometry(164, 114, 100, 24);
    QPushButton bouton(u"J'écoute"_s, &fenetre);
    bouton.setGeometry(131, 155, 185, 47);
    fenetre.show();
    return application.exec();
}
