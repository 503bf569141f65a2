#include "Application.h"

#include "Bilans.h"
#include "ChoixNbItems.h"
#include "Contexte.h"
#include "CopieEcran.h"
#include "FenetresQt.h"
#include "LecteurSonSdl.h"
#include "MessagePerso.h"
#include "MotDePasse.h"
#include "NouvelEleve.h"
#include "Quitter.h"
#include "Services.h"
#include "Unit1.h"
#include "Unit2.h"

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

    // Les fenêtres, créées une fois, la fenêtre d'exercice d'abord ; les autres s'ouvrent
    // au-dessus d'elle. Détruites dans l'ordre inverse, avant leur parent.
    TForm1 form1(ctx, &fenetres);
    boites.setParent(&form1);
    TForm2 form2(ctx, &form1);
    fenetres.setForm2(&form2);
    TCPEcr cpEcr(&form1);
    TfChoixNbItems fChoixNbItems(ctx, &form1);
    TfQuitter fQuitter(ctx, &form1);
    TfMessagePerso fMessagePerso(&form1);
    fenetres.setCPEcr(&cpEcr);
    fenetres.setChoixNbItems(&fChoixNbItems);
    fenetres.setQuitter(&fQuitter);
    fenetres.setMessagePerso(&fMessagePerso);
    TfBilans fBilans(ctx, &form1);
    fenetres.setBilans(&fBilans);
    TfNouvelEleve fNouvelEleve(ctx, &form1);
    TfMotDePasse fMotDePasse(ctx, &form1);
    fenetres.setNouvelEleve(&fNouvelEleve);
    fenetres.setMotDePasse(&fMotDePasse);

    form1.show();
    return application.exec();
}

} // namespace plumeson
