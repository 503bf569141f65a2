#include "Application.h"
#include "LigneDeCommande.h"
#include "Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Les exports en ligne de commande passent avant toute fenêtre : ils tournent sans écran.
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    if (plumeson::EstLigneDeCommande(arguments)) {
        QCoreApplication application(argc, argv);
        QTextStream sortie(stdout);
        QTextStream erreur(stderr);
        return plumeson::ExecuterLigneDeCommande(application.arguments().mid(1),
                                                 plumeson::dossierDuProgramme(), sortie, erreur);
    }

    QApplication application(argc, argv);
    plumeson::fermerSurSignalArret();
    return plumeson::executerPlumeson(application);
}
