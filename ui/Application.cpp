#include "Application.h"

#include "AttenteVerrouQt.h"
#include "Bilans.h"
#include "ChangerMotDePasse.h"
#include "ChoixNbItems.h"
#include "Contexte.h"
#include "CopieEcran.h"
#include "EcrivainWavSndfile.h"
#include "FenetresQt.h"
#include "LecteurSonSdl.h"
#include "MessagePerso.h"
#include "MicroSdl.h"
#include "MotDePasse.h"
#include "NouvelEleve.h"
#include "PhonemiseurEspeak.h"
#include "Quitter.h"
#include "Services.h"
#include "SyntheseEspeak.h"
#include "Unit1.h"
#include "Unit2.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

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
    // Le verrou d'un élève tenu par un autre poste : attendu la fenêtre vivante, l'élève averti.
    AttenteVerrouQt attenteVerrou(attente);
    const AttenteVerrouPosee attenteVerrouPosee(attenteVerrou);
    Contexte ctx(Services{boites, fenetres, son, horloge, hasard, attente, shell},
                 dossierDuProgramme());
    // La synthèse vocale ne se charge qu'à la première analyse des erreurs.
    PhonemiseurEspeak phonemiseur;
    ctx.phonemiseur = &phonemiseur;
    // Pour fabriquer un exercice : chacun charge sa bibliothèque à son premier usage.
    SyntheseEspeak synthese;
    ctx.synthese = &synthese;
    MicroSdl micro;
    ctx.micro = &micro;
    EcrivainWavSndfile ecrivain;
    ctx.ecrivainWav = &ecrivain;

    // Les fenêtres, créées une fois, la fenêtre d'exercice d'abord ; les autres s'ouvrent
    // au-dessus d'elle. Détruites dans l'ordre inverse, avant leur parent.
    TForm1 form1(ctx, &fenetres);
    boites.setParent(&form1);

    // Les neuf autres fenêtres, dans leur ordre, une fois la fenêtre d'exercice peinte et
    // avant sa première activation : l'écran s'ouvre sans les attendre, et aucune n'est
    // demandée avant d'exister. Détruites avant leur parent (déclarées après lui).
    struct Autres {
        std::unique_ptr<TForm2> form2;
        std::unique_ptr<TCPEcr> cpEcr;
        std::unique_ptr<TfChoixNbItems> fChoixNbItems;
        std::unique_ptr<TfQuitter> fQuitter;
        std::unique_ptr<TfMessagePerso> fMessagePerso;
        std::unique_ptr<TfBilans> fBilans;
        std::unique_ptr<TfNouvelEleve> fNouvelEleve;
        std::unique_ptr<TfMotDePasse> fMotDePasse;
        std::unique_ptr<TfChangerMotDePasse> fChangerMotDePasse;
    } autres;
    form1.setAvantActivation([&] {
        autres.form2 = std::make_unique<TForm2>(ctx, &form1);
        fenetres.setForm2(autres.form2.get());
        autres.cpEcr = std::make_unique<TCPEcr>(&form1);
        fenetres.setCPEcr(autres.cpEcr.get());
        autres.fChoixNbItems = std::make_unique<TfChoixNbItems>(ctx, &form1);
        fenetres.setChoixNbItems(autres.fChoixNbItems.get());
        autres.fQuitter = std::make_unique<TfQuitter>(ctx, &form1);
        fenetres.setQuitter(autres.fQuitter.get());
        autres.fMessagePerso = std::make_unique<TfMessagePerso>(&form1);
        fenetres.setMessagePerso(autres.fMessagePerso.get());
        autres.fBilans = std::make_unique<TfBilans>(ctx, &form1);
        fenetres.setBilans(autres.fBilans.get());
        autres.fNouvelEleve = std::make_unique<TfNouvelEleve>(ctx, &form1);
        fenetres.setNouvelEleve(autres.fNouvelEleve.get());
        autres.fMotDePasse = std::make_unique<TfMotDePasse>(ctx, &form1);
        fenetres.setMotDePasse(autres.fMotDePasse.get());
        autres.fChangerMotDePasse = std::make_unique<TfChangerMotDePasse>(ctx, &form1);
        fenetres.setChangerMotDePasse(autres.fChangerMotDePasse.get());
    });

    form1.show();
    return application.exec();
}

} // namespace plumeson
