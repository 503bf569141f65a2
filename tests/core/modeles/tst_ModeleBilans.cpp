// Fenêtre des bilans : ses listes, ses deux modes, l'actualisation, la suppression d'un élève,
// les clics droits, les outils de l'enseignant et le texte imprimé.

#include "Partie.h"

#include "Bilans.h"
#include "ChangerMotDePasse.h"
#include "Depart.h"
#include "Obstacles.h"
#include "Selection.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

// Lets an Onglet travel through a test data column, as the table for impression() does. The macro
// has to stand outside any namespace, hence the qualified name.
Q_DECLARE_METATYPE(plumeson::Onglet)

namespace {

// Une classe : CE1 (Léa, Tom) et CM2 (Zoé), chacun avec ses quatre fichiers ; Léa est
// l'élève de la fenêtre de départ.
struct Classe : DossierTemporaire, Banc {
    // These paths are built from racine(), which belongs to a base class and is therefore ready
    // before the members. Their order matters too: ce1 is derived from bilans.
    QString programme = racine() + u"programme/"_s;
    QString bilans = racine() + u"bilans/"_s;
    QString ce1 = bilans + u"CE1/"_s;

    // The program path is spelled out again for Banc because bases are built before members: the
    // field programme does not exist yet at that point.
    Classe() : Banc(racine() + u"programme/"_s)
    {
        QDir().mkpath(programme);
        eleve(u"CE1"_s, u"Léa"_s);
        eleve(u"CE1"_s, u"Tom"_s);
        eleve(u"CM2"_s, u"Zoé"_s);
        Etat& e = ctx.etat;
        // The state that the start window would have filled is set by hand. NomEleve stays on Léa
        // while tests open other pupils, which lets them tell the pupil of the start window from
        // the one being consulted.
        e.DossierBilans = bilans;
        e.NomEleve = u"Léa"_s;
        e.NomGroupe = u"CE1"_s;
        e.DossierGroupe = ce1;
        // Equal to the count on the first line of each pupil's table ("Léa|3"), so that line is
        // expected in red and "chien|1" is not.
        e.ReponsesNecessaires = 3;
        e.ImpressionAutorisee = false;
    }
    // Les quatre fichiers d'un élève, chacun nommant l'élève et la page.
    void eleve(const QString& groupe, const QString& nom)
    {
        const QString dossier = bilans + groupe + u'/';
        // Called again for Tom in a CE1 folder that Léa already created; mkpath accepts an
        // existing folder.
        QDir().mkpath(dossier);
        ecrireTexte(dossier + nom + u"_Exos.txt"_s, u"exos de "_s + nom + u'\n');
        ecrireTexte(dossier + nom + u"_Detail.txt"_s, u"détail de "_s + nom + u'\n');
        // The first line carries the pupil's own name, so a view filled from the wrong table is
        // noticed at once.
        ecrireTexte(dossier + nom + u".txt"_s, nom + u"|3\nchien|1\n"_s);
        ecrireTexte(dossier + nom + u"_Pwd.txt"_s, u"mdp de "_s + nom);
    }
    // Opens the window and then empties the trace, so that a later comparison sees just what the
    // command under test did. Calling it again on the same Classe reopens the window with the
    // model left by the previous opening.
    void ouvrir(bool enseignant, const QString& groupe = u"CE1"_s,
                const QString& eleveDepart = u"Léa"_s)
    {
        ctx.etat.ModeEnseignant = enseignant;
        QVERIFY(Bilans::FormActivate(ctx, groupe, eleveDepart));
        trace.clear();
    }
    // Replaces the whole configuration file; nothing is merged with an earlier content.
    void ini(const QString& lignes) { ecrireTexte(programme + u"plumeson.ini"_s, lignes); }
    const ModeleBilans& m() const { return ctx.bilans; }
};

// Les commandes montrées, dans l'ordre de la fenêtre.
QStringList visibles(const ModeleBilans& m)
{
    // Turns the visibility flags into a list of names, so a failed comparison shows which command
    // is wrong. The order of the table below is part of the result.
    QStringList v;
    const std::pair<const char16_t*, bool> commandes[] = {
        {u"Tcadre", m.TcadreVisible},
        {u"cChoixGroupe", m.cChoixGroupeVisible},
        {u"cChoixEleve", m.cChoixEleveVisible},
        {u"bSupprimer", m.bSupprimerVisible},
        {u"bGererGroupes", m.bGererGroupesVisible},
        {u"bConfigurer", m.bConfigurerVisible},
        {u"bMagneto", m.bMagnetoVisible},
        {u"bImprime", m.bImprimeVisible},
        {u"bModifier", m.bModifierVisible},
        {u"bRafraichir", m.bRafraichirVisible},
        {u"bBanque", m.bBanqueVisible},
        {u"bAide", m.bAideVisible}};
    for (const auto& [nom, visible] : commandes) {
        if (visible)
            v << QString::fromUtf16(nom);
    }
    return v;
}

// The full set shown to a teacher. QStringList equality depends on order, so these names must
// follow the same sequence as the table in visibles(); a command added to one has to be added to
// the other.
const QStringList OUTILS{u"Tcadre"_s,        u"cChoixGroupe"_s, u"cChoixEleve"_s, u"bSupprimer"_s,
                         u"bGererGroupes"_s, u"bConfigurer"_s,  u"bMagneto"_s,    u"bImprime"_s,
                         u"bModifier"_s,     u"bRafraichir"_s,  u"bBanque"_s,     u"bAide"_s};

} // namespace

// A slot named with _data fills the table for the slot of the same name, which QTest then runs
// once per row. The slots build their own Classe or Partie, so rows share neither files nor state.
class TestBilans : public QObject {
    Q_OBJECT

private slots:
    void groupes_data();
    void groupes();
    void eleves_data();
    void eleves();
    void activation_data();
    void activation();
    void ongletGardeEtChoixGroupe();
    void fichierIllisible();
    void modeEleveMemeSurErreur();
    void rafraichir_data();
    void rafraichir();
    void supprimer_data();
    void supprimer();
    void supprimerSansEleve();
    void eleveSupprimeResteSupprime();
    void modificationDeLEnseignantGardee();
    void clicsDroits_data();
    void clicsDroits();
    void rienPourOuvrir();
    void motDePasseEleve_data();
    void motDePasseEleve();
    void outils_data();
    void outils();
    void magneto_data();
    void magneto();
    void impression_data();
    void impression();
};

void TestBilans::groupes_data()
{
    QTest::addColumn<QStringList>("entrees"); // "/" final : un dossier
    QTest::addColumn<QString>("nomGroupe");
    QTest::addColumn<QStringList>("liste");
    QTest::addColumn<int>("choisi");

    // What decides is the dot in the name, not the kind of entry: the plain file LISEZMOI is kept
    // as a group, while the folders "CE2.a" and ".cache" are left out.
    const QStringList racine{u"CE1/"_s,     u"cm2/"_s,      u"CE2.a/"_s,
                             u"LISEZMOI"_s, u"notes.txt"_s, u".cache/"_s};
    // The order ignores case: sorting by character code would put "LISEZMOI" before "cm2".
    const QStringList groupes{u"CE1"_s, u"cm2"_s, u"LISEZMOI"_s};
    QTest::newRow("sans groupe courant : le premier") << racine << QString() << groupes << 0;
    // "CM2" finds "cm2" at index 1, and the list keeps the spelling found on disk.
    QTest::newRow("groupe courant, casse ignorée") << racine << u"CM2"_s << groupes << 1;
    // A group that is named but missing is not replaced by the first one; that fallback is kept
    // for an empty name. Showing another group unasked would hide that the folder has gone.
    QTest::newRow("groupe courant disparu : aucun") << racine << u"CE9"_s << groupes << -1;
    QTest::newRow("racine vide") << QStringList{} << QString() << QStringList{} << -1;
}

void TestBilans::groupes()
{
    QFETCH(QStringList, entrees);
    QFETCH(QString, nomGroupe);
    QFETCH(QStringList, liste);
    QFETCH(int, choisi);

    Classe c;
    // A folder apart from the one Classe filled, otherwise its CE1 and CM2 would join the entries
    // of the row.
    c.ctx.etat.DossierBilans = c.racine() + u"autre/"_s;
    QDir().mkpath(c.ctx.etat.DossierBilans);
    for (const QString& e : entrees) {
        // A final "/" asks for a folder; anything else becomes an empty file, as the listing
        // depends on names alone.
        if (e.endsWith(u'/'))
            QDir().mkpath(c.ctx.etat.DossierBilans + e);
        else
            ecrireOctets(c.ctx.etat.DossierBilans + e, {});
    }
    c.ctx.etat.NomGroupe = nomGroupe;
    Bilans::ListerGroupesBilan(c.ctx);
    QCOMPARE(c.m().cChoixGroupe.entrees, liste);
    QCOMPARE(c.m().cChoixGroupe.choisi, choisi);
}

void TestBilans::eleves_data()
{
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QStringList>("liste");

    // An underscore marks a companion file, so "Jean_Paul.txt" is dropped along with
    // "Léa_Pwd.txt". The extension is matched whatever its case, a folder named "CM1.txt" counts
    // as a pupil, and "a.txt.txt" is listed as "a".
    QTest::newRow("fichiers compagnons et autres noms")
        << QStringList{u"Marie.TXT"_s, u"Jean_Paul.txt"_s, u"CM1.txt/"_s,
                       u"Léa.txt"_s,   u"Léa_Pwd.txt"_s,   u"Léa_Exos.txt"_s,
                       u"notes.doc"_s, u"LISEZMOI"_s,      u"a.txt.txt"_s}
        << QStringList{u"a"_s, u"CM1"_s, u"Léa"_s, u"Marie"_s};
    // ".txt" would give a pupil with an empty name, and ".cache.txt" one whose name starts with a
    // dot: both are left out, and Tom remains.
    QTest::newRow("noms qui ne peuvent pas nommer de fichiers")
        << QStringList{u".txt"_s, u".cache.txt"_s, u"Tom.txt"_s} << QStringList{u"Tom"_s};
    QTest::newRow("dossier vide") << QStringList{} << QStringList{};
}

void TestBilans::eleves()
{
    QFETCH(QStringList, entrees);
    QFETCH(QStringList, liste);

    Classe c;
    const QString dossier = c.bilans + u"groupe/"_s;
    QDir().mkpath(dossier);
    for (const QString& e : entrees) {
        if (e.endsWith(u'/'))
            QDir().mkpath(dossier + e);
        else
            ecrireOctets(dossier + e, {});
    }
    c.ctx.etat.DossierGroupe = dossier;
    Bilans::ListerElevesBilan(c.ctx);
    QCOMPARE(c.m().cChoixEleve.entrees, liste);
    // The first pupil is selected when there is one; -1 stands for no selection in an empty list.
    QCOMPARE(c.m().cChoixEleve.choisi, liste.isEmpty() ? -1 : 0);

    // Un dossier de groupe absent : liste vide.
    c.ctx.etat.DossierGroupe = c.racine() + u"absent/"_s;
    // The second listing runs on the same model, so it also proves that the entries of the
    // previous folder are cleared rather than kept.
    Bilans::ListerElevesBilan(c.ctx);
    QCOMPARE(c.m().cChoixEleve.entrees, QStringList());
}

void TestBilans::activation_data()
{
    // The three flags are independent inputs: in pupil mode, impression and son each bring out one
    // command, while in teacher mode the whole set shows whatever their value.
    QTest::addColumn<bool>("enseignant");
    QTest::addColumn<bool>("impression");
    QTest::addColumn<bool>("son");
    QTest::addColumn<QString>("groupeDepart");
    QTest::addColumn<QString>("eleveDepart");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("groupe");  // texte choisi dans cChoixGroupe
    QTest::addColumn<QString>("eleve");   // dont les vues sont montrées ("" : aucune)
    QTest::addColumn<QString>("dossier"); // DossierGroupe après, sous le dossier des bilans
    QTest::addColumn<QStringList>("montres");

    // A pupil gets no lists, so the expected group text is empty, and the caption names the pupil.
    QTest::newRow("élève, impression permise")
        << false << true << false << u"CE1"_s << u"Léa"_s << u"Bilans de Léa"_s << QString()
        << u"Léa"_s << u"CE1/"_s << QStringList{u"bImprime"_s};
    QTest::newRow("élève, enregistrement permis")
        << false << false << true << u"CE1"_s << u"Léa"_s << u"Bilans de Léa"_s << QString()
        << u"Léa"_s << u"CE1/"_s << QStringList{u"bMagneto"_s};
    // "ce1" and "TOM" are matched without regard to case; the window then shows the names as they
    // are on disk.
    QTest::newRow("enseignant, sur le choix de départ")
        << true << false << false << u"ce1"_s << u"TOM"_s << u"Tom"_s << u"CE1"_s << u"Tom"_s
        << u"CE1/"_s << OUTILS;
    // Both texts stand for "nothing chosen yet" in the start window, so they select the first
    // entry. A real name that is missing selects nothing, as the rows for "Paul" and "CE9" show.
    QTest::newRow("enseignant, « Choisis ton groupe » et « Visiteur » : les premiers")
        << true << false << false << u"Choisis ton groupe"_s << u"Visiteur"_s << u"Léa"_s
        << u"CE1"_s << u"Léa"_s << u"CE1/"_s << OUTILS;
    QTest::newRow("enseignant, « Nouveau » : premier élève du groupe")
        << true << true << true << u"CM2"_s << u"Nouveau"_s << u"Zoé"_s << u"CM2"_s << u"Zoé"_s
        << u"CM2/"_s << OUTILS;
    QTest::newRow("enseignant, élève vide : le premier")
        << true << false << false << u"CE1"_s << QString() << u"Léa"_s << u"CE1"_s << u"Léa"_s
        << u"CE1/"_s << OUTILS;
    // Caption and views stay empty instead of falling back on Léa: a teacher who asked for Paul
    // must not take another pupil's results for his.
    QTest::newRow("enseignant, élève disparu : aucun, vues vides")
        << true << false << false << u"CE1"_s << u"Paul"_s << QString() << u"CE1"_s << QString()
        << u"CE1/"_s << OUTILS;
    // With no group selected, the group name added to the root is empty, which leaves "bilans/"
    // followed by "/". The pupils listed are then those lying in the root itself, among them
    // "Racine".
    QTest::newRow("enseignant, groupe disparu : la racine des bilans")
        << true << false << false << u"CE9"_s << u"Racine"_s << u"Racine"_s << QString()
        << u"Racine"_s << u"/"_s << OUTILS;
}

void TestBilans::activation()
{
    QFETCH(bool, enseignant);
    QFETCH(bool, impression);
    QFETCH(bool, son);
    QFETCH(QString, groupeDepart);
    QFETCH(QString, eleveDepart);
    QFETCH(QString, caption);
    QFETCH(QString, groupe);
    QFETCH(QString, eleve);
    QFETCH(QString, dossier);
    QFETCH(QStringList, montres);

    Classe c;
    // Un élève posé à la racine des bilans, hors de tout groupe.
    ecrireTexte(c.bilans + u"Racine.txt"_s, u"racine|3\n"_s);
    // A reference, not a copy: the checks made on it after the opening read the state that
    // FormActivate may have changed.
    Etat& e = c.ctx.etat;
    e.ModeEnseignant = enseignant;
    e.ImpressionAutorisee = impression;
    e.EnregistrementSon = son;

    QVERIFY(Bilans::FormActivate(c.ctx, groupeDepart, eleveDepart));

    const ModeleBilans& m = c.m();
    QCOMPARE(m.Caption, caption);
    QCOMPARE(m.lTitre, enseignant ? u"MODULE ENSEIGNANT"_s : u"MON BILAN"_s);
    // Compares the complete list, so a command that shows when it should be hidden fails the row
    // as surely as a missing one.
    QCOMPARE(visibles(m), montres);
    QCOMPARE(m.cChoixGroupe.texte(), groupe);
    QCOMPARE(m.cChoixEleve.texte(), enseignant ? eleve : QString());
    QCOMPARE(e.DossierGroupe, c.bilans + dossier);
    // Consulting Tom or Zoé must not change who is chosen in the start window; the pupil opened
    // here is held by the lists of the model alone.
    QCOMPARE(e.NomEleve, u"Léa"_s);
    // The pupil in the root is read from the root directly, which avoids the doubled separator of
    // DossierGroupe in that row.
    const QString dossierEleve = eleve == u"Racine"_s ? c.bilans : c.bilans + dossier;
    QCOMPARE(m.vues.BilanExo,
             eleve.isEmpty() ? QString() : lireTexte(dossierEleve + eleve + u"_Exos.txt"_s));
    QCOMPARE(m.vues.BilanDetail,
             eleve.isEmpty() ? QString() : lireTexte(dossierEleve + eleve + u"_Detail.txt"_s));
    QCOMPARE(m.vues.ItemReussis,
             eleve.isEmpty() ? QString() : lireTexte(dossierEleve + eleve + u".txt"_s));
    // "Racine" was given a table and no password file; a missing file must leave the view empty
    // without any error box.
    QCOMPARE(m.vues.MotDePasse,
             eleve == u"Racine"_s || eleve.isEmpty() ? QString() : u"mdp de "_s + eleve);
    // value(0) gives false when the list is empty, so the same line covers the rows with no pupil.
    // Otherwise the first line holds the count 3, equal to ReponsesNecessaires, and must be red.
    QCOMPARE(m.vues.ItemReussisRouge.value(0), !eleve.isEmpty());
    const QString bulle = enseignant ? u"Clic droit pour modifier le bilan."_s : QString();
    QCOMPARE(m.BilanExoHint, bulle);
    QCOMPARE(m.BilanDetailHint, bulle);
    QCOMPARE(m.ItemReussisHint,
             enseignant ? u"Clic droit pour modifier la liste des items réussis."_s : QString());
    // The same hint in both modes, unlike the three others: a pupil may change this one page.
    QCOMPARE(m.MotDePasseHint, u"Un clic droit pour modifier le mot de passe."_s);
    // Opening is silent in all rows, including those where the group or the pupil has disappeared.
    QCOMPARE(c.trace, QStringList());
}

// La page choisie reste d'une ouverture à l'autre ; un groupe choisi par l'enseignant
// change DossierGroupe, la liste et les vues.
void TestBilans::ongletGardeEtChoixGroupe()
{
    Classe c;
    // State of a model that was never opened: the page and the caption have their starting values
    // before any FormActivate.
    QCOMPARE(c.m().onglet, Onglet::TabSheet3);
    QCOMPARE(c.m().Caption, u"Bilan"_s);
    c.ouvrir(false);
    // Sets the page the way a click on a tab would, between two openings; FormActivate must leave
    // it alone even when the mode changes.
    c.ctx.bilans.onglet = Onglet::TabSheet1;
    c.ouvrir(true);
    QCOMPARE(c.m().onglet, Onglet::TabSheet1);

    // The groups are CE1 and CM2, so index 1 is CM2. The selection is stored first and the handler
    // called next, because the handler takes the group from the model.
    c.ctx.bilans.cChoixGroupe.choisi = 1;
    QVERIFY(Bilans::cChoixGroupeChange(c.ctx));
    QCOMPARE(c.ctx.etat.DossierGroupe, c.bilans + u"CM2/"_s);
    QCOMPARE(c.m().cChoixEleve.entrees, QStringList{u"Zoé"_s});
    QCOMPARE(c.m().Caption, u"Zoé"_s);
    QCOMPARE(c.m().vues.MotDePasse, u"mdp de Zoé"_s);

    // Retour en mode élève : plus d'outils, les vues de l'élève lui-même.
    c.ctx.etat.DossierGroupe = c.ce1;
    // The teacher's choice had moved DossierGroupe to CM2, which is why it was put back to CE1
    // first. Without that, Léa's files would be sought in the wrong group.
    c.ouvrir(false);
    // Empty because printing and recording are both off here; each of them would bring back one
    // command.
    QCOMPARE(visibles(c.m()), QStringList());
    QCOMPARE(c.m().vues.MotDePasse, u"mdp de Léa"_s);
    QCOMPARE(c.m().onglet, Onglet::TabSheet1);
}

// Un fichier présent mais illisible : la boîte d'erreur le nomme et l'activation s'arrête.
void TestBilans::fichierIllisible()
{
    Classe c;
    const FichierIllisible illisible(c.ce1 + u"Léa_Exos.txt"_s);
    // Confirms that the file really cannot be read before anything is concluded from a failed
    // opening.
    QVERIFY(illisible.pret());
    c.ctx.etat.ModeEnseignant = true;
    // Tom is requested although the unreadable file is Léa's: the opening loads the pupil of the
    // start window before it turns to the requested one, so it fails in spite of Tom's files being
    // fine.
    QVERIFY(!Bilans::FormActivate(c.ctx, u"CE1"_s, u"Tom"_s));
#ifdef Q_OS_WIN
    // Tenu ouvert par un autre programme : la boîte le nomme.
    QCOMPARE(c.trace.size(), 1);
    // Just the prefix and the path are compared, since the rest of the sentence is not fixed by
    // this test. The trace line is added to the failure message to show what was received.
    QVERIFY2(c.trace.at(0).startsWith(u"erreur: "_s) &&
                 c.trace.at(0).contains(QDir::toNativeSeparators(c.ce1 + u"Léa_Exos.txt"_s)),
             qPrintable(c.trace.at(0)));
#else
    // Le lien illisible mène aussi hors du dossier des bilans : refusé avant d'être ouvert.
    QCOMPARE(c.trace, QStringList{u"erreur: Le fichier "_s + c.ce1 +
                                  u"Léa_Exos.txt mène hors du dossier des bilans : il n'est ni "
                                  u"lu, ni écrit, ni supprimé."_s});
#endif
    // Arrêtée au chargement de Léa : les listes de l'enseignant ne sont pas encore faites.
    QCOMPARE(c.m().vues.BilanDetail, u"détail de Léa\n"_s);
    QCOMPARE(c.m().cChoixEleve.entrees, QStringList());
}

// Après le module enseignant, un élève ouvre son bilan et l'un de ses fichiers ne peut être
// lu : il ne garde ni les listes ni les commandes de l'enseignant, et rien ne les fait jouer.
void TestBilans::modeEleveMemeSurErreur()
{
    Classe c;
    // A successful teacher opening comes first, so that there are lists and commands which a
    // failed pupil opening could leave behind.
    c.ouvrir(true, u"CE1"_s, u"Tom"_s);
    QVERIFY(!visibles(c.m()).isEmpty());
    c.trace.clear();

    const FichierIllisible illisible(c.ce1 + u"Léa_Exos.txt"_s);
    QVERIFY(illisible.pret());
    c.ctx.etat.ModeEnseignant = false;
    c.ctx.etat.DossierGroupe = c.ce1;
    // The failure has to come after the switch to pupil mode: the title, the hidden commands and
    // the emptied lists checked below are all in place although the opening returns false.
    QVERIFY(!Bilans::FormActivate(c.ctx, u"CE1"_s, u"Léa"_s));
    QCOMPARE(c.trace.size(), 1);
    QCOMPARE(visibles(c.m()), QStringList());
    QCOMPARE(c.m().lTitre, u"MON BILAN"_s);
    QCOMPARE(c.m().cChoixEleve.entrees, QStringList());

    // Les commandes de l'enseignant, appelées quand même, ne font rien en mode élève.
    c.trace.clear();
    // Puts plausible selections back by hand. With empty lists the handlers might do nothing for
    // want of a pupil; here the mode alone can stop them.
    c.ctx.bilans.cChoixGroupe = {{u"CM2"_s}, 0};
    c.ctx.bilans.cChoixEleve = {{u"Zoé"_s}, 0};
    // A "yes" is ready, so if the deletion did ask its question, it would be accepted and would
    // show in the trace.
    c.boites.reponses = {true};
    // The handlers return true: refusing to act in pupil mode is not reported as a failure.
    QVERIFY(Bilans::cChoixGroupeChange(c.ctx));
    QVERIFY(Bilans::cChoixEleveChange(c.ctx));
    QVERIFY(Bilans::bSupprimerClick(c.ctx));
    QVERIFY(Bilans::bModifierClick(c.ctx));
    QVERIFY(Bilans::bRafraichirClick(c.ctx));
    QCOMPARE(c.trace, QStringList());
    // cChoixGroupeChange would have moved the folder to CM2, had it used the selection placed
    // above.
    QCOMPARE(c.ctx.etat.DossierGroupe, c.ce1);
}

void TestBilans::rafraichir_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("changement");
    QTest::addColumn<QStringList>("groupes");
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("items");
    // One value per line of the text, counting the empty one after the last line break: two items
    // give three values, and an empty text gives one.
    QTest::addColumn<QList<bool>>("rouges");

    const QStringList deux{u"CE1"_s, u"CM2"_s};
    // With 3 answers needed, "chien|3" turns red while "chat|2-3" does not, although a 3 appears
    // in it.
    QTest::newRow("fichier modifié : nouveau contenu, même choix")
        << u"BILAN=<racine>bilans"_s << u"modifier"_s << deux << u"CM2"_s << u"Zoé"_s
        << u"chat|2-3\nchien|3\n"_s << QList<bool>{false, true, false};
    // The count has to equal the number needed, not merely reach it: with 1 needed, "chien|1"
    // turns red and "Zoé|3" no longer is.
    QTest::newRow("réponses nécessaires changées : la ligne rougit")
        << u"BILAN=<racine>bilans\nREPONSES NECESSAIRES=1"_s << QString() << deux << u"CM2"_s
        << u"Zoé"_s << u"Zoé|3\nchien|1\n"_s << QList<bool>{false, true, false};
    // The group is kept and the pupil is not replaced by another, in line with the rule for a
    // missing name at opening.
    QTest::newRow("élève parti : plus d'élève choisi")
        << u"BILAN=<racine>bilans"_s << u"supprimer"_s << deux << u"CM2"_s << QString() << QString()
        << QList<bool>{false};
    // The selection is carried over by name, not by index: "CM2" and "Zoé" find "cm2" and "zoé" in
    // the new root, and the new spelling is the one displayed.
    QTest::newRow("autre racine avec ce groupe")
        << u"BILAN=<racine>autre"_s << QString() << QStringList{u"cm2"_s} << u"cm2"_s << u"zoé"_s
        << u"ailleurs|3\n"_s << QList<bool>{true, false};
    // Neither the group nor the pupil exists there. The pupils of the root are listed, yet none is
    // selected, so the views are empty.
    QTest::newRow("autre racine sans ce groupe : aucun groupe, élèves de la racine")
        << u"BILAN=<racine>vide"_s << QString() << QStringList{u"CP"_s} << QString() << QString()
        << QString() << QList<bool>{false};
}

void TestBilans::rafraichir()
{
    QFETCH(QString, ini);
    QFETCH(QString, changement);
    QFETCH(QStringList, groupes);
    QFETCH(QString, groupe);
    QFETCH(QString, eleve);
    QFETCH(QString, items);
    QFETCH(QList<bool>, rouges);

    Classe c;
    QDir().mkpath(c.racine() + u"autre/cm2"_s);
    ecrireTexte(c.racine() + u"autre/cm2/zoé.txt"_s, u"ailleurs|3\n"_s);
    QDir().mkpath(c.racine() + u"vide/CP"_s);
    ecrireTexte(c.racine() + u"vide/Racine.txt"_s, u"racine|3\n"_s);
    // The row's lines come after the common ones, so a second "REPONSES NECESSAIRES" replaces the
    // first: 3, then 1, gives 1. QFETCH made a local copy, which replace() may modify.
    c.ini(u"REPERTOIRE=.\nREPONSES NECESSAIRES=3\n"_s + ini.replace(u"<racine>"_s, c.racine()) +
          u'\n');
    c.ctx.etat.ModeEnseignant = true;
    QVERIFY(Bilans::FormActivate(c.ctx, u"CM2"_s, u"Zoé"_s));
    // The change is made once the window is open, so the new content can reach the views through
    // the refresh alone.
    if (changement == u"modifier"_s)
        ecrireTexte(c.bilans + u"CM2/Zoé.txt"_s, u"chat|2-3\nchien|3\n"_s);
    else if (changement == u"supprimer"_s)
        QFile::remove(c.bilans + u"CM2/Zoé.txt"_s);
    c.trace.clear();

    QVERIFY(Bilans::bRafraichirClick(c.ctx));

    // A pupil or a group that has gone since the opening is not an error: the refresh shows no
    // box.
    QCOMPARE(c.trace, QStringList());
    QCOMPARE(c.m().cChoixGroupe.entrees, groupes);
    QCOMPARE(c.m().cChoixGroupe.texte(), groupe);
    QCOMPARE(c.m().cChoixEleve.texte(), eleve);
    QCOMPARE(c.m().Caption, eleve);
    QCOMPARE(c.m().vues.ItemReussis, items);
    QCOMPARE(c.m().vues.ItemReussisRouge, rouges);
    if (groupe.isEmpty()) {
        // The root, an empty group name and a separator, as in the opening with a missing group;
        // the doubled "/" is expected.
        QCOMPARE(c.ctx.etat.DossierGroupe, c.racine() + u"vide//"_s);
        QCOMPARE(c.m().cChoixEleve.entrees, QStringList{u"Racine"_s});
    }
}

void TestBilans::supprimer_data()
{
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QString>("resiste"); // suffixe d'un fichier qui ne peut être supprimé
    QTest::addColumn<QStringList>("restent");
    QTest::addColumn<QStringList>("liste");

    // Used through contains() alone, so the order of these names has no effect on the checks.
    const QStringList tous{u"Tom.txt"_s, u"Tom_Pwd.txt"_s, u"Tom_Detail.txt"_s, u"Tom_Exos.txt"_s};
    QTest::newRow("non : rien ne change")
        << false << QString() << tous << QStringList{u"Léa"_s, u"Tom"_s};
    // The selection then moves to Léa, whose files must be intact.
    QTest::newRow("oui : les quatre fichiers")
        << true << QString() << QStringList{} << QStringList{u"Léa"_s};
    // Une suppression coupée laisse l'élève dans la liste : l'enseignant le voit et peut la
    // reprendre, et aucun nouvel élève n'hérite de ses fichiers.
    QTest::newRow("oui, mot de passe qui résiste : l'élève reste dans la liste")
        << true << u"_Pwd.txt"_s << tous << QStringList{u"Léa"_s, u"Tom"_s};
    // The rows with a resisting file fix the order: password, detail, exercises, then the table,
    // stopping at the first failure. Here the first two are gone and the table is still there.
    QTest::newRow("oui, exercices qui résistent : l'élève reste dans la liste")
        << true << u"_Exos.txt"_s << QStringList{u"Tom.txt"_s, u"Tom_Exos.txt"_s}
        << QStringList{u"Léa"_s, u"Tom"_s};
    // The table goes last because its name is what puts the pupil in the list. Even replaced by a
    // folder called "Tom.txt", it keeps Tom visible.
    QTest::newRow("oui, table qui résiste : les compagnons partis d'abord")
        << true << u".txt"_s << QStringList{u"Tom.txt"_s} << QStringList{u"Léa"_s, u"Tom"_s};
}

void TestBilans::supprimer()
{
    QFETCH(bool, oui);
    QFETCH(QString, resiste);
    QFETCH(QStringList, restent);
    QFETCH(QStringList, liste);

    Classe c;
    // Starts with "Tom_" without being one of the four files: it must survive, which rules out a
    // deletion by prefix.
    ecrireOctets(c.ce1 + u"Tom_Notes.txt"_s, "reste");
    if (!resiste.isEmpty()) {
        // Un dossier non vide à ce nom : sa suppression échoue.
        QFile::remove(c.ce1 + u"Tom"_s + resiste);
        // The inner folder makes the obstacle non-empty. It is put in place before the opening, so
        // the window is opened with it already there.
        QDir().mkpath(c.ce1 + u"Tom"_s + resiste + u"/dedans"_s);
    }
    c.ouvrir(true, u"CE1"_s, u"Tom"_s);
    c.boites.reponses = {oui};

    // False is kept for a deletion that was cut short. Answering "no" returns true, as the command
    // did what was asked.
    QCOMPARE(Bilans::bSupprimerClick(c.ctx), resiste.isEmpty());

    QStringList attendu{
        u"confirmation: Voulez-vous vraiment supprimer l'élève Tom de ce groupe ?"_s};
    // The question comes first, then a single error: nothing else is attempted after the file that
    // resists. The folder is written with the system's separators, as in the box.
    if (!resiste.isEmpty())
        attendu << u"erreur: Le fichier "_s + QDir::toNativeSeparators(c.ce1) + u"Tom"_s + resiste +
                       u" n'est pas un fichier ordinaire : il n'est pas supprimé."_s;
    QCOMPARE(c.trace, attendu);
    // A folder standing in for a file counts as existing here, so the resisting name is expected
    // among those that remain.
    for (const QString& f :
         {u"Tom.txt"_s, u"Tom_Pwd.txt"_s, u"Tom_Detail.txt"_s, u"Tom_Exos.txt"_s})
        QCOMPARE(QFileInfo::exists(c.ce1 + f), restent.contains(f));
    QVERIFY(QFile::exists(c.ce1 + u"Tom_Notes.txt"_s));
    QVERIFY(QFile::exists(c.ce1 + u"Léa.txt"_s));
    // After a refusal or a failure the list still holds both names, so the deletion can be started
    // again from the same window.
    QCOMPARE(c.m().cChoixEleve.entrees, liste);
    // Après la suppression, le premier élève du groupe est montré.
    const QString montre = oui && resiste.isEmpty() ? u"Léa"_s : u"Tom"_s;
    QCOMPARE(c.m().cChoixEleve.texte(), montre);
    QCOMPARE(c.m().Caption, montre);
    // Left out when a file resists, because the password file may itself be the obstacle or may
    // already have been deleted.
    if (resiste.isEmpty())
        QCOMPARE(c.m().vues.MotDePasse, u"mdp de "_s + montre);
}

// Sans élève choisi : ni question ni fichier touché, même ceux nommés du seul suffixe.
void TestBilans::supprimerSansEleve()
{
    Classe c;
    // An empty pupil name followed by each suffix gives exactly these names, so a deletion that
    // ignored the missing selection would hit them.
    const QStringList orphelins{u".txt"_s, u"_Pwd.txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s};
    for (const QString& f : orphelins)
        ecrireOctets(c.ce1 + f, "orphelin");
    // Paul is not in CE1, and an unknown name selects nobody; an empty one would have selected
    // Léa.
    c.ouvrir(true, u"CE1"_s, u"Paul"_s);
    QCOMPARE(c.m().cChoixEleve.texte(), QString());
    c.boites.reponses = {true};

    QVERIFY(Bilans::bSupprimerClick(c.ctx));

    QCOMPARE(c.trace, QStringList());
    for (const QString& f : orphelins)
        QVERIFY(QFile::exists(c.ce1 + f));
    // The file called ".txt" does not appear as a pupil with an empty name either.
    QCOMPARE(c.m().cChoixEleve.entrees, (QStringList{u"Léa"_s, u"Tom"_s}));
}

// Léa fait un exercice, Tom est choisi ensuite, l'enseignant supprime Léa : la fermeture du
// programme ne recrée pas sa table. Supprimer un autre élève garde la table de Léa.
void TestBilans::eleveSupprimeResteSupprime()
{
    // Both runs go through the same steps and differ in the pupil deleted: in the first the table
    // held in memory belongs to that pupil, in the second it does not.
    for (const bool supprimerLea : {true, false}) {
        Partie p;
        // Deux items : l'exercice reste en cours après la première réponse.
        p.auDepart(u"Léa"_s, p.exercice(u"Dictées"_s, {u"chat.wav"_s, u"chien.wav"_s}));
        DemarrerExercice(p.ctx);
        p.ecouter();
        // Removes the four characters of ".wav": "chat.wav" gives "chat". The item is read from
        // the state so that the test does not depend on which one comes first.
        const QString mot = p.ctx.etat.ItemCourant.chopped(4);
        p.repondre(mot);
        // Gives Léa all four files, so the check at the end bears on a password file that did
        // exist.
        ecrireOctets(p.groupe + u"Léa_Pwd.txt"_s, "soleil");
        const QString tableLea = p.groupe + u"Léa.txt"_s;
        // The precondition of the whole test: the program holds Léa's table in memory, along with
        // the path where it will be saved.
        QCOMPARE(p.ctx.etat.FichierReussites, tableLea);
        // Tom est choisi dans la fenêtre de départ : sa table n'est pas chargée.
        p.ctx.etat.NomEleve = u"Tom"_s;
        // Tom gets no password file, so the second run also shows that a missing companion does
        // not make the deletion fail.
        for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
            ecrireOctets(p.groupe + u"Tom"_s + suffixe, {});

        p.ctx.etat.ModeEnseignant = true;
        const bool active =
            Bilans::FormActivate(p.ctx, u"CE1"_s, supprimerLea ? u"Léa"_s : u"Tom"_s);
        // Shows the boxes met on the way if the opening fails; without them the message would not
        // say which file was at fault.
        QVERIFY2(active, qPrintable(p.trace.join(u'|')));
        p.boites.reponses = {true};
        QVERIFY(Bilans::bSupprimerClick(p.ctx));
        // Closing saves the table held in memory. It is called after the deletion because that
        // save is what could bring Léa's file back.
        FormClose(p.ctx);

        const QString qui = supprimerLea ? u"Léa"_s : u"Tom"_s;
        for (const QString& suffixe : {u".txt"_s, u"_Pwd.txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
            QVERIFY2(!QFile::exists(p.groupe + qui + suffixe), qPrintable(qui + suffixe));
        if (supprimerLea) {
            // The deletion has to clear both the path and the items: with the path left in place,
            // closing would still have somewhere to write.
            QVERIFY(p.ctx.etat.FichierReussites.isEmpty());
            QVERIFY(p.ctx.etat.ItemsReussis.estVide());
        } else {
            // One correct answer was given, so the table holds that word with the count 1.
            // Deleting Tom must neither lose it nor detach it from its file.
            QCOMPARE(lireTexte(tableLea), mot + u"|1\n"_s);
            QCOMPARE(p.ctx.etat.FichierReussites, tableLea);
        }
    }
}

// Léa termine un exercice ; l'enseignant ouvre ses "Items réussis" avec "Modifier" et les
// change ; le "Quitter" suivant garde sa modification, et le prochain exercice de Léa part
// de la table modifiée.
void TestBilans::modificationDeLEnseignantGardee()
{
    Partie p;
    p.auDepart(u"Léa"_s, p.exercice(u"Dictées"_s, {u"chat.wav"_s, u"chien.wav"_s}));
    DemarrerExercice(p.ctx);
    p.ecouter();
    p.repondre(p.ctx.etat.ItemCourant.chopped(4));
    const QString tableLea = p.groupe + u"Léa.txt"_s;

    p.ctx.etat.ModeEnseignant = true;
    QVERIFY(Bilans::FormActivate(p.ctx, u"CE1"_s, u"Léa"_s));
    // The page decides which file "Modifier" opens; this one holds the items, hence "Léa.txt".
    p.ctx.bilans.onglet = Onglet::TabSheet3;
    // The table in memory must be written before the file is handed to the desktop, otherwise the
    // teacher would edit a version without the latest answer.
    QVERIFY(Bilans::bModifierClick(p.ctx));
    QCOMPARE(p.traces(u"ouvrir: "_s), QStringList{u"ouvrir: "_s + tableLea});
    // Le fichier confié au bureau porte déjà la réussite de l'exercice.
    QVERIFY(lireTexte(tableLea).endsWith(u"|1\n"_s));
    // Plays the part of the teacher saving in an editor: the file changes on disk without the
    // program being told.
    ecrireTexte(tableLea, u"lapin|3\n"_s);

    // A save of the old table at this point would erase "lapin|3"; the file must come through
    // closing unchanged.
    FormClose(p.ctx);
    QCOMPARE(lireTexte(tableLea), u"lapin|3\n"_s);
}

void TestBilans::clicsDroits_data()
{
    QTest::addColumn<bool>("enseignant");
    // Either the page that is right-clicked, or a prefix and a target: "bModifier:" names the open
    // page, "absent:" removes the password file, "personne:" opens with no pupil selected.
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("ouvert"); // fichier confié au bureau ("" : aucun)

    QTest::newRow("élève : résultats, rien") << false << u"BilanExo"_s << QString();
    QTest::newRow("élève : détail, rien") << false << u"BilanDetail"_s << QString();
    QTest::newRow("élève : items, rien") << false << u"ItemReussis"_s << QString();
    // Aucun fichier confié au bureau en mode élève : son éditeur mènerait partout.
    QTest::newRow("élève : mot de passe, rien confié au bureau")
        << false << u"MotDePasse"_s << QString();
    QTest::newRow("élève : Modifier, rien") << false << u"bModifier:TabSheet3"_s << QString();
    QTest::newRow("enseignant : résultats") << true << u"BilanExo"_s << u"Tom_Exos.txt"_s;
    QTest::newRow("enseignant : détail") << true << u"BilanDetail"_s << u"Tom_Detail.txt"_s;
    QTest::newRow("enseignant : items") << true << u"ItemReussis"_s << u"Tom.txt"_s;
    QTest::newRow("enseignant : mot de passe de l'élève choisi")
        << true << u"MotDePasse"_s << u"Tom_Pwd.txt"_s;
    // "Modifier" follows the open page and leads to the same files as the right clicks.
    QTest::newRow("enseignant : Modifier sur « Mot de passe »")
        << true << u"bModifier:TabSheet4"_s << u"Tom_Pwd.txt"_s;
    QTest::newRow("enseignant : Modifier sur « Résultats »")
        << true << u"bModifier:TabSheet1"_s << u"Tom_Exos.txt"_s;
    // A missing file is neither created nor handed over, and the command still succeeds.
    QTest::newRow("enseignant : fichier absent, rien")
        << true << u"absent:MotDePasse"_s << QString();
    QTest::newRow("enseignant : aucun élève choisi, rien")
        << true << u"personne:MotDePasse"_s << QString();
}

void TestBilans::clicsDroits()
{
    QFETCH(bool, enseignant);
    QFETCH(QString, commande);
    QFETCH(QString, ouvert);

    Classe c;
    // Files named by the suffix alone: with no pupil selected, an empty name would lead to one
    // that exists, and it would be opened.
    for (const QString& f : {u".txt"_s, u"_Pwd.txt"_s, u"_Exos.txt"_s})
        ecrireOctets(c.ce1 + f, "orphelin");
    if (commande.startsWith(u"absent:"_s))
        QFile::remove(c.ce1 + u"Tom_Pwd.txt"_s);
    c.ouvrir(enseignant, u"CE1"_s, commande.startsWith(u"personne:"_s) ? u"Paul"_s : u"Tom"_s);
    // Keeps what follows the last colon, or the whole text when there is none: "absent:MotDePasse"
    // gives "MotDePasse", "BilanExo" stays as it is.
    const QString nom = commande.section(u':', -1);
    // "TabSheet3" ends in 3, and 3 - 1 = 2 is the value of that page. This holds as long as the
    // pages are numbered from 0 in the order of their names.
    if (commande.startsWith(u"bModifier:"_s))
        c.ctx.bilans.onglet = Onglet(nom.back().digitValue() - 1);

    // What remains for the last branch are the "bModifier:" rows, whose name is by then that of a
    // page.
    bool ok = false;
    if (nom == u"BilanExo"_s)
        ok = Bilans::BilanExoContextPopup(c.ctx);
    else if (nom == u"BilanDetail"_s)
        ok = Bilans::BilanDetailContextPopup(c.ctx);
    else if (nom == u"ItemReussis"_s)
        ok = Bilans::ItemReussisContextPopup(c.ctx);
    else if (nom == u"MotDePasse"_s)
        ok = Bilans::MotDePasseContextPopup(c.ctx);
    else
        ok = Bilans::bModifierClick(c.ctx);

    QVERIFY(ok);
    // Just the files handed to the desktop are compared, as a pupil's click on the password page
    // may leave the trace of its own window.
    QCOMPARE(c.traces(u"ouvrir: "_s),
             ouvert.isEmpty() ? QStringList() : QStringList{u"ouvrir: "_s + c.ce1 + ouvert});
}

void TestBilans::motDePasseEleve_data()
{
    QTest::addColumn<bool>("actif");
    QTest::addColumn<QStringList>("tapes"); // nouveau et confirmation ; vide : Annuler
    QTest::addColumn<QStringList>("traceAttendue");
    QTest::addColumn<QString>("motDePasse"); // le texte du fichier après, et de la vue

    // The trace records the opening of the window by its name; whether it is accepted or cancelled
    // does not show there.
    const QStringList boite{u"ChangerMotDePasse"_s};
    // The new password is written with a line break at the end, and the view shows the text of the
    // file as it is.
    QTest::newRow("changé : écrit, vue relue")
        << true << QStringList{u"Lune 2"_s, u"Lune 2"_s} << boite << u"Lune 2\n"_s;
    // No line break here: this is still the text written by Classe, proof that the file was not
    // rewritten.
    QTest::newRow("annulé : rien") << true << QStringList{} << boite << u"mdp de Léa"_s;
    // The window does not even open, so nothing is expected in the trace.
    QTest::newRow("mots de passe coupés : rien à changer")
        << false << QStringList{} << QStringList{} << u"mdp de Léa"_s;
}

// En mode élève, le clic droit sur la page du mot de passe ouvre la boîte du programme pour
// changer le sien ; rien n'est confié au bureau.
void TestBilans::motDePasseEleve()
{
    QFETCH(bool, actif);
    QFETCH(QStringList, tapes);
    QFETCH(QStringList, traceAttendue);
    QFETCH(QString, motDePasse);

    Classe c;
    c.ctx.etat.MotDePasseActif = actif;
    c.ouvrir(false);
    // Plays the pupil while the window is open: it runs inside the right click, and the view is
    // compared after that click has returned. It must be installed before the click.
    c.fenetres.surChangerMotDePasse = [&] {
        ChangerMotDePasse::FormActivate(c.ctx);
        // No text typed means the pupil cancels; returning here also keeps the two at() calls
        // below away from an empty list.
        if (tapes.isEmpty()) {
            ChangerMotDePasse::bAnnulerClick(c.ctx);
            return;
        }
        c.ctx.changerMotDePasse.eNouveau = tapes.at(0);
        c.ctx.changerMotDePasse.eConfirmation = tapes.at(1);
        ChangerMotDePasse::bOkClick(c.ctx);
    };

    QVERIFY(Bilans::MotDePasseContextPopup(c.ctx));
    QCOMPARE(c.trace, traceAttendue);
    QCOMPARE(lireTexte(c.ce1 + u"Léa_Pwd.txt"_s), motDePasse);
    // The view must have been read again after the change: it was filled at the opening with the
    // old password.
    QCOMPARE(c.m().vues.MotDePasse, motDePasse);
    // Le mot de passe de Tom n'a pas bougé.
    QCOMPARE(lireTexte(c.ce1 + u"Tom_Pwd.txt"_s), u"mdp de Tom"_s);
}

// Sans programme pour ouvrir les fichiers (xdg-utils absent), chaque commande le dit au lieu
// de ne rien faire.
void TestBilans::rienPourOuvrir()
{
    Classe c;
    // "Configurer" does nothing when its file is missing, so the file has to exist for the
    // attempt, and its failure, to take place.
    ecrireOctets(c.programme + u"plumeson.ini"_s, {});
    c.ouvrir(true, u"CE1"_s, u"Tom"_s);
    // From here on the simulated desktop refuses to open anything. The handlers still return true:
    // the failure is told in a box, not by the result.
    c.shell.reussit = false;
    // With Tom selected, this page makes "Modifier" aim at "Tom_Exos.txt", the last path expected
    // below.
    c.ctx.bilans.onglet = Onglet::TabSheet1;
    // The messages are compared in order, so the expected list has to follow the order of these
    // calls.
    for (const auto commande : {Bilans::bConfigurerClick, Bilans::bGererGroupesClick,
                                Bilans::bBanqueClick, Bilans::bModifierClick})
        QVERIFY(commande(c.ctx));
#ifdef Q_OS_WIN
    const QString message = u"message: Rien n'a pu ouvrir « %1 » sur cet ordinateur : aucun "
                            u"programme n'y ouvre ce genre de fichier. Demandez à "
                            u"l'administrateur d'en associer un."_s;
#else
    const QString message = u"message: Rien n'a pu ouvrir « %1 » sur cet ordinateur. Il y manque "
                            u"sans doute le paquet xdg-utils : demandez-le à l'administrateur."_s;
#endif
    // Les chemins tels que le système les écrit ; une adresse telle quelle.
    const auto natif = [](const QString& chemin) { return QDir::toNativeSeparators(chemin); };
    QCOMPARE(c.traces(u"message: "_s),
             (QStringList{message.arg(natif(c.programme + u"plumeson.ini"_s)),
                          message.arg(natif(c.bilans)), message.arg(u"https://lingualibre.org"_s),
                          message.arg(natif(c.ce1 + u"Tom_Exos.txt"_s))}));
}

void TestBilans::outils_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<bool>("present");
    // Empty when nothing must be opened; the two markers are replaced in outils(), once the
    // temporary folder is known.
    QTest::addColumn<QString>("attendu"); // "<programme>/" et "<bilans>/" remplacés

    QTest::newRow("Configurer") << u"bConfigurer"_s << true
                                << u"ouvrir: <programme>/plumeson.ini"_s;
    // A missing file is passed over without a message, unlike a file that exists and that nothing
    // can open.
    QTest::newRow("Configurer sans fichier") << u"bConfigurer"_s << false << QString();
    QTest::newRow("Aide") << u"bAide"_s << true << u"ouvrir: <programme>/aide/index.htm"_s;
    QTest::newRow("Aide absente") << u"bAide"_s << false << QString();
    QTest::newRow("Gérer les groupes") << u"bGererGroupes"_s << true << u"ouvrir: <bilans>/"_s;
    // Unlike the configuration and the help, the folder is not checked first; the request goes to
    // the desktop as it stands.
    QTest::newRow("Gérer les groupes, racine absente : confiée quand même")
        << u"bGererGroupes"_s << false << u"ouvrir: <bilans>/"_s;
    QTest::newRow("Banque") << u"bBanque"_s << true << u"ouvrir: https://lingualibre.org"_s;
}

// Les chemins longs (plus de 100 caractères) sont confiés entiers.
void TestBilans::outils()
{
    QFETCH(QString, commande);
    QFETCH(bool, present);
    QFETCH(QString, attendu);

    // Each row is played in both modes with a new Classe, so the first pass leaves nothing for the
    // second.
    for (const bool enseignant : {true, false}) {
        Classe c;
        // The two names and their separators make 60 + 1 + 60 + 1 = 122 characters, over 100
        // whatever the length of the temporary folder.
        const QString loin = c.racine() + QString(60, u'p') + u'/' + QString(60, u'q') + u'/';
        c.ctx.dossierProgramme = loin;
        c.ctx.etat.DossierBilans = loin + u"bilans/"_s;
        // When the row says absent, not even the long folder is created; the paths in the state
        // lead nowhere.
        if (present) {
            QDir().mkpath(loin + u"aide"_s);
            QDir().mkpath(loin + u"bilans"_s);
            ecrireOctets(loin + u"plumeson.ini"_s, {});
            ecrireOctets(loin + u"aide/index.htm"_s, {});
        }
        c.ctx.etat.ModeEnseignant = enseignant;
        // The keys must cover the names used in the rows: value() would give a null pointer for an
        // unknown one, and it is called straight away.
        const QHash<QString, bool (*)(Contexte&)> commandes{
            {u"bConfigurer"_s, Bilans::bConfigurerClick},
            {u"bAide"_s, Bilans::bAideClick},
            {u"bGererGroupes"_s, Bilans::bGererGroupesClick},
            {u"bBanque"_s, Bilans::bBanqueClick}};
        QVERIFY(commandes.value(commande)(c.ctx));
        // Ces outils n'existent qu'en mode enseignant.
        const QString ligne = QString(attendu)
                                  .replace(u"<programme>/"_s, loin)
                                  .replace(u"<bilans>/"_s, loin + u"bilans/"_s);
        // In pupil mode the trace must be empty for the same command, even with its file in place.
        QCOMPARE(c.trace, enseignant && !attendu.isEmpty() ? QStringList{ligne} : QStringList());
    }
}

void TestBilans::magneto_data()
{
    QTest::addColumn<bool>("enseignant");
    QTest::addColumn<bool>("son");
    // "<present>" : un programme qui existe ; "<texte>" : un fichier qui n'en est pas un.
    QTest::addColumn<QString>("cheminLogSon");
    QTest::addColumn<bool>("demarre"); // le système démarre le programme
    QTest::addColumn<QStringList>("attendu");

    // The "%1" takes the marker of the row, which magneto() later replaces by the real path; the
    // end of the sentence is the reason given for the refusal.
    const QString pasLance = u"erreur: Le programme d'enregistrement « %1 » ne peut pas être "
                             u"lancé : "_s;
    QTest::newRow("programme configuré")
        << true << false << u"<present>"_s << true << QStringList{u"lancer: <present>"_s};
    // A configured path that leads nowhere is not an error: the built-in recorder opens instead,
    // as it does when nothing is configured.
    QTest::newRow("programme configuré absent : l'enregistreur du programme")
        << true << false << u"/nulle/part/enreg"_s << true << QStringList{u"Enregistreur"_s};
    QTest::newRow("rien de configuré : l'enregistreur du programme")
        << true << false << QString() << true << QStringList{u"Enregistreur"_s};
    QTest::newRow("élève, enregistrement permis")
        << false << true << u"<present>"_s << true << QStringList{u"lancer: <present>"_s};
    QTest::newRow("élève, enregistrement permis, rien de configuré")
        << false << true << QString() << true << QStringList{u"Enregistreur"_s};
    // The permission is looked at before the path: a valid program is configured, and still
    // nothing is launched.
    QTest::newRow("élève, enregistrement refusé : rien")
        << false << false << u"<present>"_s << true << QStringList{};
    // Resolved against the program's folder and not the current one, which depends on how the
    // program was started.
    QTest::newRow("chemin relatif : pris dans le dossier du programme")
        << true << false << u"outils/enregistreur.exe"_s << true
        << QStringList{u"lancer: <programme>/outils/enregistreur.exe"_s};
    // An existing file that is not a program gets an error instead of the built-in recorder, so
    // the wrong setting is noticed.
    QTest::newRow("fichier qui n'est pas un programme : dit, rien lancé")
        << true << false << u"<texte>"_s << true
        << QStringList{pasLance.arg(u"<texte>"_s) +
                       u"ce fichier n'est pas un programme exécutable."_s};
    // Sur un partage Samba, tout fichier paraît exécutable : seul son début le dit.
    QTest::newRow("texte exécutable, comme sur un partage : dit, rien lancé")
        << true << false << u"<texte exécutable>"_s << true
        << QStringList{pasLance.arg(u"<texte exécutable>"_s) +
                       u"ce fichier n'est pas un programme exécutable."_s};
#ifdef Q_OS_WIN
    // Windows ne démarre pas un script de shell : seul son suffixe fait un programme.
    QTest::newRow("script") << true << false << u"<script>"_s << true
                            << QStringList{pasLance.arg(u"<script>"_s) +
                                           u"ce fichier n'est pas un programme exécutable."_s};
#else
    // A file marked executable that begins with "#!" is accepted as a program here.
    QTest::newRow("script") << true << false << u"<script>"_s << true
                            << QStringList{u"lancer: <script>"_s};
#endif
    // The trace keeps both steps in order: the launch is attempted, then its refusal is reported.
    // There is no switch to the built-in recorder.
    QTest::newRow("programme configuré que le système ne démarre pas : dit")
        << true << false << u"<present>"_s << false
        << QStringList{u"lancer: <present>"_s,
                       pasLance.arg(u"<present>"_s) + u"le système refuse de le démarrer."_s};
}

void TestBilans::magneto()
{
    QFETCH(bool, enseignant);
    QFETCH(bool, son);
    QFETCH(QString, cheminLogSon);
    QFETCH(bool, demarre);
    QFETCH(QStringList, attendu);

    Classe c;
    // Exécutables ici comme sous Windows (extension) ; le texte ne l'est nulle part.
    const QString present = c.racine() + u"mon enregistreur.exe"_s;
    const QString texte = c.racine() + u"notes.txt"_s;
    const QString relatif = c.programme + u"outils/enregistreur.exe"_s;
    const QString texteExecutable = c.racine() + u"notes exécutables.txt"_s;
    const QString script = c.racine() + u"enregistrer.sh"_s;
    QDir().mkpath(c.programme + u"outils"_s);
    // The first two begin like a Windows program and like an ELF program. Their lengths are given
    // because a zero byte would otherwise end the text early, and "\x7f" is a separate literal
    // because the E that follows would be read as one more hexadecimal digit.
    const QList<QPair<QString, QByteArray>> executables{
        {present, QByteArray("MZ\x90\0", 4)},
        {relatif, QByteArray("\x7f"
                             "ELF\x02\x01",
                             6)},
        {texteExecutable, "des notes"},
        {script, "#!/bin/sh\nexec arecord son.wav\n"}};
    for (const auto& [programme, contenu] : executables) {
        ecrireOctets(programme, contenu);
        // Adds the right to execute without removing the others. The notes get it too: their
        // content alone must then have them refused.
        QFile::setPermissions(programme, QFile::permissions(programme) | QFile::ExeOwner);
    }
    // Same content as the executable notes but without the right to execute, so the two refusals
    // are tested apart.
    ecrireOctets(texte, "des notes");
    // Takes its text by value, so the row's own string is left alone; the same replacements serve
    // for the configured path and for the expected lines.
    const auto remplacer = [&](QString t) {
        return t.replace(u"<present>"_s, present)
            .replace(u"<texte exécutable>"_s, texteExecutable)
            .replace(u"<script>"_s, script)
            .replace(u"<texte>"_s, texte)
            .replace(u"<programme>/"_s, c.programme);
    };
    c.ctx.etat.CheminLogSon = remplacer(cheminLogSon);
    c.ctx.etat.EnregistrementSon = son;
    // Governs the answer of the simulated system when a program is launched; the attempt is traced
    // either way.
    c.shell.reussit = demarre;
    c.ouvrir(enseignant);

    QVERIFY(Bilans::bMagnetoClick(c.ctx));

    // Le programme est lancé sous son chemin ; l'erreur le montre tel que le système l'écrit.
    for (QString& ligne : attendu) {
        ligne = remplacer(ligne);
        // On Windows this changes each "/" of the line into a backslash; elsewhere it changes
        // nothing. Lines starting with "lancer:" keep their "/".
        if (ligne.startsWith(u"erreur: "_s))
            ligne = QDir::toNativeSeparators(ligne);
    }
    QCOMPARE(c.trace, attendu);
}

void TestBilans::impression_data()
{
    QTest::addColumn<bool>("enseignant");
    QTest::addColumn<Onglet>("onglet");
    QTest::addColumn<QString>("selection");
    QTest::addColumn<bool>("imprimer");
    QTest::addColumn<QString>("texte");

    // The title, a blank line, then the text of the page as it was read from the file.
    QTest::newRow("élève : nommé comme dans la fenêtre de départ")
        << false << Onglet::TabSheet1 << QString() << true
        << u"Bilan exercices de : Léa\n\nexos de Léa\n"_s;
    // NomEleve is still Léa here, so the title and the text must both come from the pupil selected
    // in this window.
    QTest::newRow("enseignant : l'élève choisi dans la fenêtre des bilans")
        << true << Onglet::TabSheet2 << QString() << true
        << u"Bilan détaillé de : Tom\n\ndétail de Tom\n"_s;
    // The selection replaces the text of the page, while the title stays. "chien|1" is the second
    // line of Tom's table.
    QTest::newRow("enseignant : la sélection seule")
        << true << Onglet::TabSheet3 << u"chien|1"_s << true
        << u"Items réussis de : Tom\n\nchien|1"_s;
    // Refused even for a teacher, with no text returned, so a password cannot reach the paper by
    // this way.
    QTest::newRow("mot de passe : rien")
        << true << Onglet::TabSheet4 << QString() << false << QString();
}

void TestBilans::impression()
{
    QFETCH(bool, enseignant);
    QFETCH(Onglet, onglet);
    QFETCH(QString, selection);
    QFETCH(bool, imprimer);
    QFETCH(QString, texte);

    Classe c;
    c.ouvrir(enseignant, u"CE1"_s, enseignant ? u"Tom"_s : u"Léa"_s);
    c.ctx.bilans.onglet = onglet;
    // The handler prints nothing itself: it returns the text and whether to print it, which lets
    // the test check the page without a printer.
    const Impression i = Bilans::bImprimeClick(c.ctx, selection);
    QCOMPARE(i.imprimer, imprimer);
    QCOMPARE(i.texte, texte);
    QCOMPARE(c.trace, QStringList());
}

// The main function needs no graphical application, as windows, boxes and desktop are replaced by
// traces. The .moc file is included after the class because Q_OBJECT is used in a source file, not
// in a header.
QTEST_GUILESS_MAIN(TestBilans)
#include "tst_ModeleBilans.moc"
