#include "Application.h"
#include "LigneDeCommande.h"
#include "Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    // Les exports en ligne de commande, et une option mal tapée, passent avant toute
    // fenêtre : ils tournent sans écran.
    QStringList arguments = plumeson::ArgumentsDeLaLigne(argc, argv);
    if (plumeson::EstLigneDeCommande(arguments)) {
        QCoreApplication application(argc, argv);
        plumeson::attacherConsoleParente();
#ifdef Q_OS_WIN
        // Windows donne la ligne de commande en UTF-16 : aucun octet à deviner.
        arguments = application.arguments().mid(1);
#endif
        QTextStream sortie(stdout);
        QTextStream erreur(stderr);
        return plumeson::ExecuterLigneDeCommande(arguments, plumeson::dossierDuProgramme(), sortie,
                                                 erreur);
    }

    QApplication application(argc, argv);
    plumeson::fermerSurSignalArret();
    return plumeson::executerPlumeson(application);
}
