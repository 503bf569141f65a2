// Les noms et les chemins de Windows, sur les deux systèmes : chaque endroit où le programme
// fait un nom depuis ce que tape l'utilisateur refuse ce que Windows n'ouvrirait pas ; un
// fichier INI écrit sous Windows se lit aussi sous Linux ; un chemin trop long est dit.

#include "Configuration.h"
#include "CreerExercice.h"
#include "DialogueRevision.h"
#include "EcrivainBrut.h"
#include "ErreurES.h"
#include "FausseSynthese.h"
#include "Faux.h"
#include "Fichiers.h"
#include "GroupeARevoir.h"
#include "Groupes.h"
#include "NomsWindows.h"
#include "NouvelEleve.h"
#include "Revision.h"
#include "Texte.h"
#include "modeles/Createur.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Ceux qui font un nom depuis un texte tapé.
enum Faiseur { Eleve, Item, Dossier, RevisionDialogue, RevisionCommande };

const char* nomFaiseur(Faiseur f)
{
    switch (f) {
    case Eleve:
        return "élève";
    case Item:
        return "item";
    case Dossier:
        return "dossier";
    case RevisionDialogue:
        return "révision (dialogue)";
    case RevisionCommande:
        return "révision (ligne de commande)";
    }
    return "";
}

// Le refus dit, pourvu que rien ne soit créé à sa place.
QString refusSansRien(const QString& place, const QString& dit)
{
    return QFileInfo::exists(place) ? u"créé malgré le refus"_s : dit;
}

// Ce que le faiseur dit du nom, vide quand il l'accepte ; rien n'est créé quand il refuse.
QString essayer(Faiseur f, const QString& nom)
{
    switch (f) {
    case Eleve: {
        QTemporaryDir tmp;
        Banc b(tmp.path() + u'/');
        b.ctx.etat.DossierBilans = tmp.path() + u"/bilans/"_s;
        b.ctx.etat.DossierGroupe = b.ctx.etat.DossierBilans + u"CE1/"_s;
        QDir().mkpath(b.ctx.etat.DossierGroupe);
        NouvelEleve::FormActivate(b.ctx);
        b.ctx.nouvelEleve.eUtilisateur = nom;
        NouvelEleve::bOkClick(b.ctx);
        if (b.ctx.nouvelEleve.fermer)
            return {};
        return b.trace.value(0);
    }
    case Item: {
        QTemporaryDir tmp;
        Banc b{QString()};
        FausseSynthese synthese;
        EcrivainBrut ecrivain;
        b.ctx.synthese = &synthese;
        b.ctx.ecrivainWav = &ecrivain;
        b.ctx.etat.DossierMedias = tmp.path() + u"/medias/"_s;
        const QString dossier = b.ctx.etat.DossierMedias + u"CE1/"_s;
        QDir().mkpath(dossier);
        ModeleCreateur m;
        Createur::Ouvrir(b.ctx, m);
        Createur::ReponseChange(m, nom);
        const bool permis = m.bAjouterActif;
        const QString refus = m.lRefus;
        // Le refus dit à la frappe est celui de l'ajout, et rien n'est écrit.
        const bool ajoute = Createur::Ajouter(b.ctx, m);
        if (permis != ajoute || (!ajoute && !QDir(dossier).isEmpty()) ||
            (!ajoute && b.trace != QStringList{u"message: "_s + refus}))
            return u"incohérent : "_s + refus + b.trace.join(u'|');
        return refus;
    }
    case Dossier: {
        QTemporaryDir tmp;
        Banc b{QString()};
        b.ctx.etat.DossierMedias = tmp.path() + u"/medias/"_s;
        QDir().mkpath(b.ctx.etat.DossierMedias);
        ModeleCreateur m;
        Createur::Ouvrir(b.ctx, m);
        if (Createur::CreerDossier(b.ctx, m, u"CE2/"_s + nom))
            return {};
        return refusSansRien(b.ctx.etat.DossierMedias + u"CE2"_s, b.trace.value(0));
    }
    case RevisionDialogue: {
        GroupeARevoir g;
        ModeleRevision m;
        DialogueRevision::Preparer(g.ctx, m, u"CE1"_s, g.groupe, {}, Periode::TrenteJours, {},
                                   QDate(2026, 12, 17));
        DialogueRevision::DossierChange(m, u"Révisions/"_s + nom);
        if (DialogueRevision::Creer(g.ctx, m))
            return {};
        return refusSansRien(g.ctx.etat.DossierMedias + u"Révisions"_s, g.trace.value(0));
    }
    case RevisionCommande: {
        GroupeARevoir g;
        const QList<ItemAReviser> items{{{u"le chat"_s}, u"CE1/Dictée 1"_s, 1, 1}};
        try {
            CreerRevision(g.ctx.etat.DossierMedias, u"Révisions/"_s + nom, items, g.synthese, {},
                          g.ecrivain);
            return {};
        } catch (const ErreurES& e) {
            return refusSansRien(g.ctx.etat.DossierMedias + u"Révisions"_s, e.texte());
        }
    }
    }
    return {};
}

const QList<Faiseur> Faiseurs{Eleve, Item, Dossier, RevisionDialogue, RevisionCommande};
const QList<Faiseur> Dossiers{Dossier, RevisionDialogue, RevisionCommande};

// Un chemin de Linux écrit comme sous Windows : "\" partout.
QString aLaWindows(const QString& chemin)
{
    return QString(chemin).replace(u'/', u'\\');
}

// Windows ignore la casse des noms : le dossier de l'INI garde celle que l'enseignant a tapée.
bool memeChemin(const QString& a, const QString& b)
{
#ifdef Q_OS_WIN
    return a.compare(b, Qt::CaseInsensitive) == 0;
#else
    return a == b;
#endif
}

} // namespace

class TestNomsWindows : public QObject {
    Q_OBJECT

private slots:
    void raison_data();
    void raison();
    void faiseurs_data();
    void faiseurs();
    void existantsLus();
    void ini_data();
    void ini();
    void iniAmbigu();
    void cheminsLongs_data();
    void cheminsLongs();
    void itemDansUnDossierProfond();
};

// La règle seule : ce que Windows refuse, et les noms voisins qu'il accepte.
void TestNomsWindows::raison_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("raison"); // vide : accepté

    const QString reserve = u"est un nom réservé par Windows"_s;
    for (const QString& n : {u"CON"_s, u"prn"_s, u"Aux"_s, u"nUl"_s, u"COM1"_s, u"com9"_s,
                             u"LPT1"_s, u"lpt9"_s, u"COM²"_s, u"LPT¹"_s, u"conin$"_s, u"CONOUT$"_s})
        QTest::addRow("%s", qPrintable(n)) << n << reserve;
    QTest::newRow("avec une extension")
        << u"con.txt"_s << u"commence par « con », un nom réservé par Windows"_s;
    QTest::newRow("deux extensions")
        << u"Nul.tar.gz"_s << u"commence par « Nul », un nom réservé par Windows"_s;
    QTest::newRow("blanc avant l'extension")
        << u"AUX .wav"_s << u"commence par « AUX », un nom réservé par Windows"_s;
    QTest::newRow("point final") << u"Lucas."_s
                                 << u"finit par un point, que Windows ôte des noms"_s;
    QTest::newRow("blanc final") << u"Lucas "_s
                                 << u"finit par un blanc, que Windows ôte des noms"_s;
    for (const QString& c :
         {u"<"_s, u">"_s, u":"_s, u"\""_s, u"/"_s, u"\\"_s, u"|"_s, u"?"_s, u"*"_s})
        QTest::addRow("caractère %s", qPrintable(c))
            << u"a"_s + c + u"b"_s << u"contient « %1 », que Windows refuse dans un nom"_s.arg(c);
    QTest::newRow("tabulation") << u"a\tb"_s
                                << u"contient un caractère de contrôle (code 9), que Windows "
                                   u"refuse dans un nom"_s;
    QTest::newRow("code 31") << u"a\x1f"_s
                             << u"contient un caractère de contrôle (code 31), que Windows "
                                u"refuse dans un nom"_s;
    for (const QString& n : {u"Conrad"_s, u"COM10"_s, u"COM0"_s, u"CONIN"_s, u"Auxane"_s,
                             u"Nulle part"_s, u"LPT"_s, u"Con Lucas"_s, u"aux champs.wav"_s,
                             u".Lucas"_s, u" Lucas"_s, u"J.-P"_s, u"Élève£cœur"_s})
        QTest::addRow("accepté : %s", qPrintable(n)) << n << QString();
}

void TestNomsWindows::raison()
{
    QFETCH(QString, nom);
    QFETCH(QString, raison);
    QCOMPARE(RaisonRefusWindows(nom), raison);
    QCOMPARE(RefusWindows(nom).isEmpty(), raison.isEmpty());
}

// Chaque endroit qui fait un nom, avec les mêmes noms : son refus dans ses propres mots.
// Un point ou un blanc final ne gêne ni un élève ni un item, dont le nom de fichier finit
// par une extension ("Lucas..txt", "etc..wav") ; un dossier n'a jamais eu ni l'un ni l'autre.
void TestNomsWindows::faiseurs_data()
{
    QTest::addColumn<int>("faiseur");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendu"); // un morceau du refus ; vide : accepté

    const auto ligne = [](Faiseur f, const QString& nom, const QString& attendu) {
        QTest::addRow("%s %s", nomFaiseur(f), qPrintable(nom)) << int(f) << nom << attendu;
    };
    for (Faiseur f : Faiseurs) {
        for (const QString& n : {u"CON"_s, u"nul"_s, u"Aux"_s, u"com1"_s, u"LPT9"_s})
            ligne(f, n,
                  f == Item
                      ? u"« %1.wav », qui commence par « %1 », un nom réservé par Windows"_s.arg(n)
                      : u"« %1 » est un nom réservé par Windows"_s.arg(n));
        for (const QString& n : {u"Conrad"_s, u"COM10"_s, u"Auxane"_s})
            ligne(f, n, QString());
    }
    // Les mots exacts de chaque fenêtre, une fois chacune.
    ligne(Eleve, u"Prn"_s,
          u"message: « Prn » est un nom réservé par Windows : choisis un autre "_s
          u"prénom."_s);
    ligne(Item, u"prn"_s,
          u"Le fichier de l'item serait « prn.wav », qui commence par « prn », "_s
          u"un nom réservé par Windows : ajoutez un mot à la réponse."_s);
    ligne(Dossier, u"PRN"_s,
          u"message: Dossier refusé « CE2/PRN » : « PRN » est un nom réservé par Windows."_s);
    ligne(RevisionDialogue, u"PRN"_s,
          u"erreur: Dossier refusé « Révisions/PRN » : « PRN » est un nom réservé par Windows"_s);

    // Un élève « Con.Lucas » aurait « Con.Lucas.txt » : le périphérique CON.
    ligne(Eleve, u"Con.Lucas"_s, u"commence par « Con », un nom réservé par Windows"_s);
    ligne(Item, u"con.£con"_s, u"commence par « con », un nom réservé par Windows"_s);
    ligne(Item, u"con£aux"_s, QString());
    for (Faiseur f : {Eleve, Item}) {
        ligne(f, u"Lucas."_s, QString());
        ligne(f, u"Lucas "_s, QString());
    }
    for (Faiseur f : Dossiers)
        ligne(f, u"Lucas."_s, u"contient un point"_s);
    // Le dialogue ôte les blancs des bouts de ce qui est tapé, comme un copier-coller en laisse.
    for (Faiseur f : {Dossier, RevisionCommande})
        ligne(f, u"Lucas "_s, u"commence ou finit par un blanc"_s);
    ligne(RevisionDialogue, u"Lucas "_s, QString());
    // Un élève garde le refus de sa fenêtre ; un item code ces caractères dans son nom.
    for (const QString& c : {u"<"_s, u">"_s, u"\""_s, u"|"_s, u"?"_s, u"*"_s}) {
        ligne(Eleve, u"Jo"_s + c + u"e"_s, u"message: Saisis ton prénom."_s);
        ligne(Item, u"Jo"_s + c + u"e"_s, QString());
        for (Faiseur f : Dossiers)
            ligne(f, u"Jo"_s + c + u"e"_s,
                  u"contient « %1 », que Windows refuse dans un nom"_s.arg(c));
    }
}

void TestNomsWindows::faiseurs()
{
    QFETCH(int, faiseur);
    QFETCH(QString, nom);
    QFETCH(QString, attendu);
    const QString dit = essayer(Faiseur(faiseur), nom);
    if (attendu.isEmpty())
        QVERIFY2(dit.isEmpty(), qPrintable(dit));
    else
        QVERIFY2(dit.contains(attendu), qPrintable(dit));
}

// Ce qui est déjà sur le disque se lit tel quel : seul un nom nouveau est refusé.
void TestNomsWindows::existantsLus()
{
#ifdef Q_OS_WIN
    QSKIP("Windows ne laisse pas créer un dossier ni un fichier nommé « Aux » ou « con.txt »");
#endif
    QTemporaryDir tmp;
    const QString bilans = tmp.path() + u"/bilans/"_s;
    QDir().mkpath(bilans + u"Aux"_s);
    ecrireOctets(bilans + u"Aux/con.txt"_s, {});
    QCOMPARE(ListerGroupes(bilans), (QStringList{ChoisisTonGroupe, u"Aux"_s}));
    QCOMPARE(ListerEleves(bilans, bilans + u"Aux/"_s), (QStringList{Visiteur, Nouveau, u"con"_s}));

    // Un dossier d'exercice au nom réservé, posé par un poste Linux, reçoit encore des items.
    const QString medias = tmp.path() + u"/medias/"_s;
    QDir().mkpath(medias + u"CE1/nul"_s);
    const DossierExercice d = DossierSousRacine(medias, u"CE1/nul"_s);
    QVERIFY2(d.accepte(), qPrintable(d.erreur));
}

// Le dossier des exercices et celui des bilans tels qu'un enseignant les écrit sous Windows.
// "{P}" : le dossier du programme (d'où il est lancé), "{T}" celui qui le contient.
void TestNomsWindows::ini_data()
{
    QTest::addColumn<QString>("medias");        // valeur de REPERTOIRE
    QTest::addColumn<QString>("bilans");        // valeur de BILAN
    QTest::addColumn<QString>("dossierMedias"); // vide : introuvable, message
    QTest::addColumn<QString>("dossierBilans"); // vide : introuvable, message

    QTest::newRow("relatifs, « \\ » final")
        << u"_Medias\\"_s << u"_Bilans\\"_s << u"{P}_Medias/"_s << u"{P}_Bilans/"_s;
    QTest::newRow("relatifs, autre casse")
        << u"_medias"_s << u"_BILANS"_s << u"{P}_Medias/"_s << u"{P}_Bilans/"_s;
    QTest::newRow("sous-dossier, « \\ » et autre casse")
        << u"_MEDIAS\\dictées\\"_s << u"_bilans\\ce1"_s << u"{P}_Medias/Dictées/"_s
        << u"{P}_Bilans/CE1/"_s;
    QTest::newRow("dossier voisin par « ..\\ »")
        << u"..\\Partage\\_medias"_s << u"..\\partage\\_Bilans\\"_s << u"{T}Partage/_Medias/"_s
        << u"{T}Partage/_Bilans/"_s;
    QTest::newRow("absolus, « \\ » partout")
        << u"{P\\}_Medias\\"_s << u"{P\\}_bilans"_s << u"{P}_Medias/"_s << u"{P}_Bilans/"_s;
    QTest::newRow("lettre de lecteur absente")
        << u"Q:\\Plumeson\\_Medias\\"_s << u"Q:\\Plumeson\\_Bilans"_s << QString() << QString();
    QTest::newRow("partage injoignable")
        << u"\\\\serveur-absent\\classe\\_Medias\\"_s << u"\\\\serveur-absent\\classe\\_Bilans\\"_s
        << QString() << QString();
    QTest::newRow("dossier qui manque")
        << u"_Medias\\Sons"_s << u"Autres\\_Bilans"_s << QString() << QString();
}

void TestNomsWindows::ini()
{
    QFETCH(QString, medias);
    QFETCH(QString, bilans);
    QFETCH(QString, dossierMedias);
    QFETCH(QString, dossierBilans);

    QTemporaryDir tmp;
    const QString haut = QDir(tmp.path()).canonicalPath() + u'/';
    const QString programme = haut + u"Plumeson/"_s;
    for (const QString& d : {u"Plumeson/_Medias/Dictées"_s, u"Plumeson/_Bilans/CE1"_s,
                             u"Partage/_Medias"_s, u"Partage/_Bilans"_s})
        QDir().mkpath(haut + d);
    const auto remplir = [&](QString v) {
        return v.replace(u"{P\\}"_s, aLaWindows(programme))
            .replace(u"{P}"_s, programme)
            .replace(u"{T}"_s, haut);
    };
    // Le fichier comme l'écrit le Bloc-notes : Windows-1252, CR LF.
    // BILAN d'abord : REPERTOIRE change le dossier courant, d'où se lit un BILAN relatif.
    ecrireOctets(programme + u"plumeson.ini"_s, versCp1252(u"BILAN=%1\r\nREPERTOIRE=%2\r\n"_s.arg(
                                                    remplir(bilans), remplir(medias))));
    const QString avant = QDir::currentPath();
    QDir::setCurrent(programme);
    Banc b(programme);
    ChargerConfiguration(b.ctx);
    const QString courant = QDir::currentPath() + u'/';
    QDir::setCurrent(avant);

    const QString medias_absent = u"message: Le répertoire où se trouve le dossier [_medias] est "_s
                                  u"introuvable.\rIl est nécessaire de redéfinir son chemin "_s
                                  u"d'accès dans le fichier INI."_s;
    QStringList messages;
    if (dossierBilans.isEmpty())
        messages << QString(medias_absent).replace(u"_medias"_s, u"_bilans"_s);
    if (dossierMedias.isEmpty())
        messages << medias_absent;
    QCOMPARE(b.trace, messages);
    // Introuvable : le dossier du programme reste celui des exercices, rien n'est changé.
    const QString attenduMedias = dossierMedias.isEmpty() ? programme : remplir(dossierMedias);
    QVERIFY2(memeChemin(b.ctx.etat.DossierMedias, attenduMedias),
             qPrintable(b.ctx.etat.DossierMedias));
    if (!dossierMedias.isEmpty())
        QVERIFY2(memeChemin(courant, attenduMedias), qPrintable(courant));
    // Introuvable : "_Bilans" à côté du programme.
    const QString attenduBilans =
        dossierBilans.isEmpty() ? programme + u"_Bilans/"_s : remplir(dossierBilans);
    QVERIFY2(memeChemin(b.ctx.etat.DossierBilans, attenduBilans),
             qPrintable(b.ctx.etat.DossierBilans));
}

// Deux dossiers qui ne diffèrent que par la casse : aucun n'est pris au hasard.
void TestNomsWindows::iniAmbigu()
{
#ifdef Q_OS_WIN
    QSKIP("Windows ne garde pas deux dossiers qui ne diffèrent que par la casse");
#endif
    QTemporaryDir tmp;
    const QString programme = tmp.path() + u'/';
    QDir().mkpath(programme + u"Medias"_s);
    QDir().mkpath(programme + u"MEDIAS"_s);
    ecrireOctets(programme + u"plumeson.ini"_s, "REPERTOIRE=medias\\\r\n");
    const QString avant = QDir::currentPath();
    QDir::setCurrent(programme);
    Banc b(programme);
    ChargerConfiguration(b.ctx);
    QDir::setCurrent(avant);
    QCOMPARE(b.traces(u"message"_s).size(), 1);
    QCOMPARE(b.ctx.etat.DossierMedias, programme);
}

// Un dossier trop long pour le système : dit avec son chemin, jamais créé en silence ni à
// moitié. Sous Windows, 247 caractères pour un dossier ; sous Linux, 255 octets par nom et
// 4096 par chemin.
void TestNomsWindows::cheminsLongs_data()
{
    QTest::addColumn<QStringList>("elements"); // sous la racine des médias
    QTest::addColumn<bool>("refuseWindows");
    QTest::addColumn<bool>("refuseLinux");

    QTest::newRow("un nom de 300 caractères") << QStringList{QString(300, u'a')} << true << true;
    QTest::newRow("un chemin de plus de 4096 caractères")
        << QStringList(20, QString(210, u'b')) << true << true;
    // Un peu plus que ce que Windows permet, quel que soit le dossier temporaire.
    QTest::newRow("un chemin de 300 caractères")
        << QStringList(3, QString(100, u'c')) << true << false;
}

void TestNomsWindows::cheminsLongs()
{
    QFETCH(QStringList, elements);
    QFETCH(bool, refuseWindows);
    QFETCH(bool, refuseLinux);
#ifdef Q_OS_WIN
    const bool refuse = refuseWindows;
    Q_UNUSED(refuseLinux);
#else
    const bool refuse = refuseLinux;
    Q_UNUSED(refuseWindows);
#endif
    QTemporaryDir tmp;
    Banc b{QString()};
    b.ctx.etat.DossierMedias = tmp.path() + u"/medias/"_s;
    QDir().mkpath(b.ctx.etat.DossierMedias);
    ModeleCreateur m;
    Createur::Ouvrir(b.ctx, m);
    const QString relatif = elements.join(u'/');
    QCOMPARE(Createur::CreerDossier(b.ctx, m, relatif), !refuse);
    if (!refuse)
        return;
    QCOMPARE(b.trace.size(), 1);
    const QString& dit = b.trace.constFirst();
    QVERIFY2(dit.contains(u"Nom de fichier incorrect"_s), qPrintable(dit));
    QVERIFY2(dit.contains(elements.first()), qPrintable(dit));
    QVERIFY(QDir(b.ctx.etat.DossierMedias).isEmpty());

    // La révision dans un dossier aussi long : le même refus, rien ne reste.
    GroupeARevoir g;
    const QList<ItemAReviser> items{{{u"le chat"_s}, u"CE1/Dictée 1"_s, 1, 1}};
    try {
        CreerRevision(g.ctx.etat.DossierMedias, relatif, items, g.synthese, {}, g.ecrivain);
        QFAIL("révision faite");
    } catch (const ErreurES& e) {
        QVERIFY2(e.texte().contains(u"Nom de fichier incorrect"_s), qPrintable(e.texte()));
    }
    QCOMPARE(QDir(g.ctx.etat.DossierMedias)
                 .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{u"CE1"_s});
}

// Un vrai dossier profond, presque à la limite de Windows : une réponse longue y ferait un
// chemin que l'Explorateur n'ouvre plus. Le refus est dit à la frappe, par la liste, et au
// nouvel élève d'un groupe aussi profond.
void TestNomsWindows::itemDansUnDossierProfond()
{
#ifndef Q_OS_WIN
    QSKIP("Sous Linux, un item tient toujours : 200 octets pour son nom, 4096 pour le chemin");
#endif
    QTemporaryDir tmp;
    Banc b{QString()};
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    b.ctx.synthese = &synthese;
    b.ctx.ecrivainWav = &ecrivain;
    b.ctx.etat.DossierMedias = QDir(tmp.path()).canonicalPath() + u"/medias/"_s;
    // Le dossier d'exercice finit à 230 caractères : il tient encore.
    QString profond = b.ctx.etat.DossierMedias;
    // Peu de niveaux : la liste des dossiers d'exercice n'en parcourt que huit.
    while (QDir::toNativeSeparators(profond).size() < 200)
        profond += u"Un dossier assez profond pour Windows/"_s;
    profond += QString(229 - QDir::toNativeSeparators(profond).size(), u'd') + u'/';
    QCOMPARE(QDir::toNativeSeparators(profond).size(), 230);
    QVERIFY(QDir().mkpath(profond));
    ModeleCreateur m;
    Createur::Ouvrir(b.ctx, m);
    QVERIFY2(m.dossier == profond, qPrintable(m.dossier + u" / "_s + m.lDossier));

    Createur::ReponseChange(m, u"chat"_s);
    QVERIFY2(m.bAjouterActif, qPrintable(m.lRefus));
    const QString longue = u"le chat de la voisine dort au soleil"_s;
    Createur::ReponseChange(m, longue);
    QVERIFY(!m.bAjouterActif);
    QVERIFY2(m.lRefus.startsWith(u"Nom de fichier incorrect : le chemin « "_s +
                                 QDir::toNativeSeparators(profond + longue + u".wav"_s)),
             qPrintable(m.lRefus));

    const PlanExercice plan = PlanifierExercice(profond, {u"chat"_s, longue});
    QCOMPARE(plan.items.size(), 1);
    QCOMPARE(plan.erreurs.size(), 1);
    QVERIFY2(plan.erreurs.first().startsWith(u"Ligne 2 : Nom de fichier incorrect"_s),
             qPrintable(plan.erreurs.first()));

    // Un élève dans un groupe aussi profond : son fichier le plus long ne tiendrait pas.
    b.ctx.etat.DossierBilans = profond;
    b.ctx.etat.DossierGroupe = profond;
    NouvelEleve::FormActivate(b.ctx);
    b.ctx.nouvelEleve.eUtilisateur = u"Léa"_s;
    NouvelEleve::bOkClick(b.ctx);
    QVERIFY(b.ctx.nouvelEleve.fermer);
    NouvelEleve::FormActivate(b.ctx);
    b.ctx.nouvelEleve.eUtilisateur = u"Marie-Charlotte-Amandine"_s;
    NouvelEleve::bOkClick(b.ctx);
    QVERIFY(!b.ctx.nouvelEleve.fermer);
    QCOMPARE(b.trace.size(), 1);
    QVERIFY2(b.trace.first().startsWith(
                 u"message: Nom de fichier incorrect : le chemin « "_s +
                 QDir::toNativeSeparators(profond + u"Marie-Charlotte-Amandine_Detail.txt"_s)),
             qPrintable(b.trace.first()));
}

QTEST_GUILESS_MAIN(TestNomsWindows)
#include "tst_NomsWindows.moc"
