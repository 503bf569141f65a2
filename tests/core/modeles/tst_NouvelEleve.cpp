// Le nouvel élève : les prénoms refusés, un seul élève par prénom quelle que soit la casse,
// et ses trois fichiers créés depuis la fenêtre de départ.

#include "Partie.h"

#include "Form2.h"
#include "NouvelEleve.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Both strings are compared whole with entries of trace, prefix "message: " included, so a change
// of wording in the application must be repeated here.
const QString saisis = u"message: Saisis ton prénom."_s;
const QString existe = u"message: Prénom déjà existant dans la liste. Choisir un autre prénom"_s;

// Le groupe CE1 a déjà Paul ; la fenêtre de départ est ouverte sur lui.
struct Groupe : Partie {
    QStringList tapes; // un prénom par ouverture de la boîte ; vide : Annuler

    // The order matters: Paul.txt must exist before the start window is shown and activated, or
    // the list would be built without him. The trace is cleared last, so that a test sees only
    // what it triggers itself.
    Groupe()
    {
        ecrireOctets(groupe + u"Paul.txt"_s, {});
        ctx.etat.NomGroupe = u"CE1"_s;
        QDir::setCurrent(medias);
        Form2::FormShow(ctx);
        Form2::FormActivate(ctx);
        // Stands in for the user while the box is open. It captures this, so a Groupe must stay
        // where it was built. Several tests replace it with their own scenario.
        fenetres.surNouvelEleve = [this] {
            NouvelEleve::FormActivate(ctx);
            const QString t = tapes.isEmpty() ? QString() : tapes.takeFirst();
            ctx.nouvelEleve.eUtilisateur = t;
            // 27 is Escape and 13 is Enter. With tapes left empty, every opening is therefore
            // cancelled.
            NouvelEleve::eUtilisateurKeyPress(ctx, t.isEmpty() ? 27 : 13);
        };
        trace.clear();
    }
    // Setting the index does not run the handler, so it is called by hand. A text that is not in
    // the list gives index -1, meaning no choice.
    void choisirEleve(const QString& texte)
    {
        ctx.form2.cChoixUtilisateur.index = int(ctx.form2.cChoixUtilisateur.entrees.indexOf(texte));
        Form2::cChoixUtilisateurChange(ctx);
    }
};

} // namespace

// Qt Test runs a slot once per row of its _data twin, and each run builds its own Groupe, so no
// row depends on files left by another.
class TestNouvelEleve : public QObject {
    Q_OBJECT
private slots:
    void prenoms_data();
    void prenoms();
    void parLaListe();
    void annule();
    void sansPermission_data();
    void sansPermission();
    void groupeDisparu();
    void restesDUnAncienEleve();
};

void TestNouvelEleve::prenoms_data()
{
    QTest::addColumn<QString>("prenom");
    QTest::addColumn<QString>("message"); // vide : accepté

    QTest::newRow("accents, espace, apostrophe") << u"Anne-Sophie d'Été"_s << QString();
    QTest::newRow("non latin") << u"Чайка"_s << QString();
    QTest::newRow("point au milieu") << u"J.-P."_s << QString();
    QTest::newRow("blancs gardés tels quels") << u" Zoé "_s << QString();
    QTest::newRow("vide") << QString() << saisis;
    // Each character sits between "Jo" and "e", so nothing but that character can cause the
    // refusal. The underscore is among them because it separates the name from the suffix in files
    // such as Zoé_Pwd.txt.
    for (const QString& c : {u"\\"_s, u"/"_s, u":"_s, u"*"_s, u"?"_s, u"\""_s, u"<"_s, u">"_s,
                             u"|"_s, u"\t"_s, u"_"_s})
        QTest::addRow("caractère %s", qPrintable(c == u"\t"_s ? u"tabulation"_s : c))
            << u"Jo"_s + c + u"e"_s << saisis;
    QTest::newRow("point au début") << u".Zoé"_s << saisis;
    QTest::newRow("remonte") << u"../Zoé"_s << saisis;
    QTest::newRow("finit en .txt : la liste le montrerait autrement") << u"Zoé.TXT"_s << saisis;
    QTest::newRow("Paul") << u"Paul"_s << existe;
    QTest::newRow("paul : même élève") << u"paul"_s << existe;
    // Visiteur and Nouveau are the fixed entries of the list, not pupils, yet their names are
    // taken too, whatever the case.
    QTest::newRow("VISITEUR") << u"VISITEUR"_s << existe;
    QTest::newRow("nouveau") << u"nouveau"_s << existe;
    // Le plus long nom de fichier de l'élève ("_Detail.txt") doit tenir en 255 octets.
    const QString long_ = u"message: Ce prénom est trop long. Écris-le plus court."_s;
    // "_Detail.txt" takes 11 bytes, so 244 + 11 = 255 just fits and 245 gives 256. An "é" takes
    // two bytes in UTF-8: 122 of them make 244 bytes, 123 make 246, too long although the
    // character count is small.
    QTest::newRow("244 octets : tient") << QString(244, u'a') << QString();
    QTest::newRow("245 octets : trop long") << QString(245, u'a') << long_;
    QTest::newRow("accents comptés en octets : tient") << QString(122, u'é') << QString();
    QTest::newRow("accents comptés en octets : trop long") << QString(123, u'é') << long_;
}

void TestNouvelEleve::prenoms()
{
    QFETCH(QString, prenom);
    QFETCH(QString, message);
#ifdef Q_OS_WIN
    // The row is recognised by its tag, so renaming it in prenoms_data means renaming it here.
    // QSKIP leaves out this row only.
    if (QByteArrayView(QTest::currentDataTag()) == "244 octets : tient")
        QSKIP("Sous Windows, le chemin de ses fichiers dépasse 259 caractères : le prénom est "
              "refusé avant la limite du nom (voir tst_NomsWindows)");
#endif
    Groupe g;
    // A failing QCOMPARE in here returns from the lambda only; the rest of the test still runs.
    g.fenetres.surNouvelEleve = [&] {
        NouvelEleve::FormActivate(g.ctx);
        g.ctx.nouvelEleve.eUtilisateur = prenom;
        NouvelEleve::bOkClick(g.ctx);
        // Refusé : la boîte reste ouverte, le champ garde ce qui a été tapé.
        QCOMPARE(g.ctx.nouvelEleve.fermer, message.isEmpty());
        QCOMPARE(g.ctx.nouvelEleve.eUtilisateur, prenom);
        if (!message.isEmpty())
            NouvelEleve::bAnnulerClick(g.ctx);
    };
    Form2::bNouvelEleveClick(g.ctx);

    QStringList attendue{u"NouvelEleve"_s};
    if (!message.isEmpty())
        attendue << message;
    QCOMPARE(g.trace, attendue);
    // Hidden is needed because on Unix a name with a leading dot, such as ".Zoé.txt", would
    // otherwise be missing from the listing and a wrongly created file would go unnoticed.
    const QStringList fichiers = QDir(g.groupe).entryList(QDir::Files | QDir::Hidden);
    if (message.isEmpty()) {
        // Paul.txt plus the three files of the new pupil.
        QCOMPARE(fichiers.size(), 4);
        QCOMPARE(g.ctx.form2.cChoixUtilisateur.texte(), prenom);
    } else {
        QCOMPARE(fichiers, QStringList{u"Paul.txt"_s});
    }
}

// "Nouveau" choisi ouvre la boîte ; le nouvel élève est choisi, "Voir mon bilan" reste grisé.
void TestNouvelEleve::parLaListe()
{
    Groupe g;
    g.tapes = {u"paul"_s, u"Zoé"_s};
    // Both names are used in a single opening: "paul" is refused because Paul exists, the box
    // stays open, then "Zoé" is accepted. That is why the trace holds "NouvelEleve" once, followed
    // by one message.
    g.fenetres.surNouvelEleve = [&] {
        NouvelEleve::FormActivate(g.ctx);
        g.ctx.nouvelEleve.eUtilisateur = g.tapes.takeFirst();
        NouvelEleve::eUtilisateurKeyPress(g.ctx, 13);
        if (!g.ctx.nouvelEleve.fermer) {
            g.ctx.nouvelEleve.eUtilisateur = g.tapes.takeFirst();
            NouvelEleve::bOkClick(g.ctx);
        }
    };
    g.choisirEleve(u"Nouveau"_s);

    QCOMPARE(g.trace, (QStringList{u"NouvelEleve"_s, existe}));
    QCOMPARE(g.ctx.form2.cChoixUtilisateur.entrees,
             (QStringList{u"Visiteur"_s, u"Nouveau"_s, u"Paul"_s, u"Zoé"_s}));
    QCOMPARE(g.ctx.form2.cChoixUtilisateur.texte(), u"Zoé"_s);
    QVERIFY(!g.ctx.form2.bBilanActif);
    for (const QString& f : {u"Zoé.txt"_s, u"Zoé_Detail.txt"_s, u"Zoé_Exos.txt"_s})
        QCOMPARE(lireOctets(g.groupe + f), QByteArray());
    // A new pupil starts without a password file, and being selected in the list does not yet fill
    // NomEleve.
    QVERIFY(!QFile::exists(g.groupe + u"Zoé_Pwd.txt"_s));
    QVERIFY(g.ctx.etat.NomEleve.isEmpty());
}

// Échap annule : rien n'est créé, la liste garde le choix fait avant la boîte.
void TestNouvelEleve::annule()
{
    // tapes stays empty, so the callback of Groupe presses Escape.
    Groupe g;
    g.choisirEleve(u"Nouveau"_s);
    QCOMPARE(g.trace, QStringList{u"NouvelEleve"_s});
    QCOMPARE(QDir(g.groupe).entryList(QDir::Files), QStringList{u"Paul.txt"_s});
    QCOMPARE(g.ctx.form2.cChoixUtilisateur.texte(), u"Visiteur"_s);
    QVERIFY(g.ctx.nouvelEleve.fermer);
    QVERIFY(g.ctx.nouvelEleve.eUtilisateur.isEmpty());
}

void TestNouvelEleve::sansPermission_data()
{
    QTest::addColumn<bool>("permis");
    QTest::addColumn<QString>("groupe");
    // Each row breaks one condition only: permission is missing with a group chosen, or no group
    // is chosen with permission given.
    QTest::newRow("ajout interdit") << false << u"CE1"_s;
    QTest::newRow("sans groupe") << true << u"Choisis ton groupe"_s;
}

void TestNouvelEleve::sansPermission()
{
    QFETCH(bool, permis);
    QFETCH(QString, groupe);
    Groupe g;
    ecrireOctets(g.bilans + u"Jules.txt"_s, {});
    // Set before cChoixGroupeChange, after which the state of the button is checked.
    g.ctx.etat.AjoutEleveAutorise = permis;
    g.ctx.form2.cChoixGroupe.index = int(g.ctx.form2.cChoixGroupe.entrees.indexOf(groupe));
    Form2::cChoixGroupeChange(g.ctx);
    QVERIFY(!g.ctx.form2.bNouvelEleveActif);
    // The list is the second way to the box. With the button disabled, this one must stay shut as
    // well, without a message: the trace is empty.
    g.choisirEleve(u"Nouveau"_s);
    QCOMPARE(g.trace, QStringList{});
    QVERIFY(!g.ctx.form2.bBilanActif);
}

// Le groupe effacé entre-temps : une erreur, la boîte fermée, rien de créé ailleurs.
void TestNouvelEleve::groupeDisparu()
{
    Groupe g;
    g.tapes = {u"Zoé"_s};
    g.fenetres.surNouvelEleve = [&] {
        // The folder vanishes while the box is open, after the start window has already read it
        // and before OK is clicked.
        QDir(g.groupe).removeRecursively();
        g.ctx.nouvelEleve.eUtilisateur = u"Zoé"_s;
        NouvelEleve::bOkClick(g.ctx);
    };
    // The action has to fail and its error end up in the trace. The last check makes sure that the
    // folder was not created again just to hold the files.
    QVERIFY(!executerAction(g.ctx, [&] { Form2::bNouvelEleveClick(g.ctx); }));
    QCOMPARE(g.trace, (QStringList{u"NouvelEleve"_s, u"erreur: Fichier introuvable."_s}));
    QVERIFY(!QDir(g.groupe).exists());
}

// Un élève supprimé à moitié a laissé ses compagnons : un nouvel élève de ce prénom
// hériterait de son mot de passe et de ses résultats. Refusé, rien n'est écrit.
void TestNouvelEleve::restesDUnAncienEleve()
{
    Groupe g;
    // There is no Zoé.txt, so comparing with the pupils' own files would not reveal the name as
    // taken; only the companions do.
    ecrireOctets(g.groupe + u"Zoé_Pwd.txt"_s, "ancien\r\n");
    ecrireOctets(g.groupe + u"Zoé_Exos.txt"_s, "ancien\r\n");
    g.fenetres.surNouvelEleve = [&] {
        NouvelEleve::FormActivate(g.ctx);
        g.ctx.nouvelEleve.eUtilisateur = u"Zoé"_s;
        NouvelEleve::bOkClick(g.ctx);
        QVERIFY(!g.ctx.nouvelEleve.fermer);
        NouvelEleve::bAnnulerClick(g.ctx);
    };
    Form2::bNouvelEleveClick(g.ctx);

    QCOMPARE(g.trace,
             (QStringList{u"NouvelEleve"_s,
                          u"message: Des fichiers d'un ancien élève de ce prénom sont encore dans "
                          u"le groupe : Zoé_Pwd.txt, Zoé_Exos.txt. L'enseignant doit les supprimer "
                          u"avant qu'un nouvel élève prenne ce prénom."_s}));
    QVERIFY(!QFile::exists(g.groupe + u"Zoé.txt"_s));
    // The old content must be intact: a refusal neither empties nor deletes the leftovers.
    QCOMPARE(lireOctets(g.groupe + u"Zoé_Pwd.txt"_s), QByteArray("ancien\r\n"));
}

// No widget is needed, so a QCoreApplication is enough. The .moc is included below because the
// Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestNouvelEleve)
#include "tst_NouvelEleve.moc"
