#include "Application.h"

#include "Contexte.h"
#include "FenetresQt.h"
#include "LecteurSonSdl.h"
#include "Services.h"
#include "Unit1.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

using namespace Qt::StringLiterals;

namespace plumeson {

int executerPlumeson(QApplication& application)
{
    application.setApplicationName(u"Plumeson"_s);

    // Les boutons des boîtes de Qt en français.
    QTranslator traduction;
    if (traduction.load(u"qtbase_fr"_s, QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&traduction);

    BoitesQt boites;
    FenetresQt fenetres;
    LecteurSonSdl son;
    HorlogeSysteme horloge;
    HasardSysteme hasard;
    AttenteQt attente;
    ShellQt shell;
    Contexte ctx(Services{boites, fenetres, son, horloge, hasard, attente, shell},
                 dossierDuProgramme());

    // Les fenêtres, créées une fois, la fenêtre d'exercice d'abord.
    TForm1 form1(ctx, &fenetres);
    boites.setParent(&form1);

    form1.show();
    return application.exec();
}

} // namespace plumeson
