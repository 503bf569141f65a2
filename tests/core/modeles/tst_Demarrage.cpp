/*
 * Checks the exercise window from creation to closing on a bench of fakes. Each test gets a fresh
 * program folder from init; banc writes the ini there and runs FormCreate, then the test activates
 * the window, directly or through executerAction, which reports a failure as an error entry in the
 * trace. The first activation creates the temporary journal, sets the title and opens the start
 * window, and the tests read these steps back from the trace, the state and the folders. Closing
 * removes the journal and blocks any later action. cleanup undoes changes to the current folder
 * and to access rights.
 */
#include "ErreurES.h"
#include "Faux.h"
#include "Fichiers.h"
#include "Form1.h"
#include "Journal.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

// La création, la première activation et la fermeture de la fenêtre d'exercice.
class TestDemarrage : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void valeursDeDepart();
    void premiereActivationDansLOrdre();
    void uneSeuleActivation();
    void jamaisRetireQuandMoinsDeUn();
    void nombreIllisibleArreteLActivation();
    void journalExclusif();
    void journalHorsDuProgramme_data();
    void journalHorsDuProgramme();
    void fermetureSupprimeLeJournal();

private:
    // Ends with a slash, so file names can be joined to it directly.
    QString programme() const { return m_dossier->path() + u'/'; }
    std::unique_ptr<Banc> banc(const QString& ini);

    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_courantAvant;
};

void TestDemarrage::init()
{
    m_courantAvant = QDir::currentPath();
    m_dossier = std::make_unique<QTemporaryDir>();
    QDir(m_dossier->path()).mkpath(u"_Medias"_s);
    QDir(m_dossier->path()).mkpath(u"_Bilans"_s);
}

void TestDemarrage::cleanup()
{
    // The test must leave the temporary folder before it is deleted: Windows does not remove a
    // folder that is the current one.
    QDir::setCurrent(m_courantAvant);
    // A test may have made the folder read-only and then stopped early on a failure or a skip.
    // Without the write right, its files could not be deleted.
    QFile::setPermissions(m_dossier->path(),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m_dossier.reset();
}

std::unique_ptr<Banc> TestDemarrage::banc(const QString& ini)
{
    // The ini is in place before the context exists, so both FormCreate and a later activation
    // find it. Each call rewrites the same file: a bench that must read its own settings has to be
    // activated before the next call.
    ecrireTexte(programme() + u"plumeson.ini"_s, ini);
    auto b = std::make_unique<Banc>(programme());
    FormCreate(b->ctx);
    return b;
}

void TestDemarrage::valeursDeDepart()
{
    // The image has to be there before banc, since FormCreate decides whether it is shown.
    ecrireOctets(programme() + u"plumeson_pardefaut.jpg"_s, "image");
    auto b = banc(u"MOT DE PASSE=x\n"_s);
    const Etat& e = b->ctx.etat;
    QVERIFY(e.PremiereActivation);
    QVERIFY(e.MotDePasseActif);
    QVERIFY(e.ImpressionAutorisee);
    QVERIFY(e.AjoutEleveAutorise);
    QVERIFY(!e.EnregistrementSon);
    QVERIFY(!e.BruitageActif);
    // Zero is only the value before activation, which replaces it with the number from the ini or
    // with 999.
    QCOMPARE(e.ReponsesNecessaires, 0);
    QVERIFY(e.DossierMedias.isEmpty() && e.DossierBilans.isEmpty());
    QCOMPARE(b->ctx.form1.Caption, u"Plumeson"_s);
    QVERIFY(b->ctx.form1.iExplicationVisible);
    QCOMPARE(b->ctx.form1.iExplication, programme() + u"plumeson_pardefaut.jpg"_s);

    QFile::remove(programme() + u"plumeson_pardefaut.jpg"_s);
    auto sansImage = banc(u"MOT DE PASSE=x\n"_s);
    QVERIFY(!sansImage->ctx.form1.iExplicationVisible);
}

void TestDemarrage::premiereActivationDansLOrdre()
{
    auto b = banc(u"REPERTOIRE=/nulle/part\nBILAN=\n"_s);
    // The imposed draw becomes the number in the journal's name, Bilan_4702113.txt, which makes
    // the path predictable.
    b->hasard.imposes = {4702113};
    // La fenêtre de départ s'ouvre une fois le journal créé et le titre posé.
    QString journalVu;
    // The trace cannot tell whether a file existed at a given moment, so this is checked inside
    // the callback, while the start window is opening.
    b->fenetres.surForm2 = [&] {
        journalVu = b->ctx.etat.JournalTemporaire;
        QVERIFY(QFile::exists(journalVu));
        QCOMPARE(b->ctx.form1.Caption, u"Plumeson - Version 2.0"_s);
    };
    QVERIFY(executerAction(b->ctx, [&] { FormActivate(b->ctx); }));

    QCOMPARE(journalVu, programme() + u"Bilan_4702113.txt"_s);
    QCOMPARE(lireOctets(journalVu), QByteArray());
    const QStringList trace = b->trace;
    // With a regular expression, indexOf wants the whole entry to match, hence the .* at the end.
    const qsizetype message = trace.indexOf(
        QRegularExpression(u"^message: Le répertoire où se trouve le dossier \\[_medias\\].*"_s));
    const qsizetype titre = trace.indexOf(u"titre: Plumeson - Version 2.0"_s);
    const qsizetype depart = trace.indexOf(u"Form2"_s);
    // A missing entry gives -1. The message must be at 0 or more and each step after the one
    // before, so this line checks both presence and order.
    QVERIFY(message >= 0 && titre > message && depart > titre);
    QVERIFY(!b->ctx.etat.PremiereActivation);
}

void TestDemarrage::uneSeuleActivation()
{
    auto b = banc(u"BILAN=\n"_s);
    FormActivate(b->ctx);
    FormActivate(b->ctx);
    QCOMPARE(b->traces(u"Form2"_s).size(), 1);
    QCOMPARE(QDir(programme()).entryList({u"Bilan_*.txt"_s}).size(), 1);
}

void TestDemarrage::jamaisRetireQuandMoinsDeUn()
{
    auto sans = banc(u"MOT DE PASSE=x\n"_s);
    FormActivate(sans->ctx);
    // With no number in the ini, the count goes from 0 to 999 and not to a threshold reached at
    // once. A number of 1 or more, such as 3 below, is kept.
    QCOMPARE(sans->ctx.etat.ReponsesNecessaires, 999);
    auto trois = banc(u"REPONSES NECESSAIRES=3\n"_s);
    FormActivate(trois->ctx);
    QCOMPARE(trois->ctx.etat.ReponsesNecessaires, 3);
}

void TestDemarrage::nombreIllisibleArreteLActivation()
{
    auto b = banc(u"REPONSES NECESSAIRES=abc\n"_s);
    QVERIFY(!executerAction(b->ctx, [&] { FormActivate(b->ctx); }));
    // The error is the only entry, so the start window did not open. The flag stays set and no
    // journal exists: the activation stopped before leaving anything half done.
    QCOMPARE(b->trace, QStringList{u"erreur: 'abc' n'est pas une valeur entière correcte."_s});
    QVERIFY(b->ctx.etat.PremiereActivation);
    QVERIFY(b->ctx.etat.JournalTemporaire.isEmpty());
    QVERIFY(QDir(programme()).entryList({u"Bilan_*"_s}).isEmpty());
    QVERIFY(!b->ctx.termine);
}

void TestDemarrage::journalExclusif()
{
    // Le journal d'une autre copie du programme n'est jamais repris.
    ecrireOctets(programme() + u"Bilan_5.txt"_s, "autre copie\r\n");
    auto b = banc(u"BILAN=\n"_s);
    // 5 is taken, and taken again on the second draw; 8 is free. A name already in use leads to
    // another draw, never to opening the existing file.
    b->hasard.imposes = {5, 5, 8};
    CreerJournalTemporaire(b->ctx);
    QCOMPARE(b->ctx.etat.JournalTemporaire, programme() + u"Bilan_8.txt"_s);
    QCOMPARE(lireOctets(programme() + u"Bilan_5.txt"_s), QByteArray("autre copie\r\n"));
}

void TestDemarrage::journalHorsDuProgramme_data()
{
    QTest::addColumn<bool>("temporaireInscriptible");
    QTest::newRow("dossier temporaire de l'utilisateur") << true;
    QTest::newRow("aucun dossier inscriptible") << false;
}

// Un programme posé sur un partage que les élèves ne font que lire, les bilans sur un autre
// partage : la partie démarre sans un mot, son journal dans le dossier temporaire, et rien
// n'est écrit dans le dossier du programme.
void TestDemarrage::journalHorsDuProgramme()
{
    QFETCH(bool, temporaireInscriptible);
    QTemporaryDir ailleurs;
    const QString bilans = ailleurs.path() + u"/Bilans/"_s;
    const QString medias = ailleurs.path() + u"/Medias/"_s;
    const QString temporaire = ailleurs.path() + u"/tmp/"_s;
    for (const QString& d : {bilans, medias, temporaire})
        QVERIFY(QDir().mkpath(d));
    auto b = banc(u"BILAN=%1\nREPERTOIRE=%2\n"_s.arg(bilans, medias));
    // Set on the context after banc and before activation, which is when the journal's place is
    // chosen.
    b->ctx.dossierTemporaire = temporaire;
    // Le premier nom est tiré pour le dossier du programme, qui le refuse.
    b->hasard.imposes = {11, 4702113};
    const auto lectureSeule = QFileDevice::ReadOwner | QFileDevice::ExeOwner;
    // The rights are removed only now because banc had to write the ini in this folder first.
    QFile::setPermissions(m_dossier->path(), lectureSeule);
    if (!temporaireInscriptible)
        QFile::setPermissions(temporaire, lectureSeule);
    // Access rights do not stop root, so a real write is tried. If it succeeds, the refusal cannot
    // be staged and the test is skipped; the trial file is removed first.
    QFile essai(programme() + u"essai"_s);
    if (essai.open(QIODevice::WriteOnly)) {
        essai.remove();
        QSKIP("root écrit dans un dossier en lecture seule");
    }
    const auto contenu = [](const QString& d) {
        return QDir(d).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                 QDir::NoDotAndDotDot);
    };
    // Taken after the trial file has gone and before activation, hidden files included, so any
    // trace left in the program folder shows up as a difference.
    const QStringList programmeAvant = contenu(programme());

    const bool fait = executerAction(b->ctx, [&] { FormActivate(b->ctx); });
    // Given back before the first check, because a failing check returns at once.
    QFile::setPermissions(temporaire,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(contenu(programme()), programmeAvant);
    if (!temporaireInscriptible) {
        // Le refus du dossier du programme, dit comme avant.
        QVERIFY(!fait);
        QCOMPARE(b->traces(u"erreur: "_s), QStringList{u"erreur: Accès au fichier refusé."_s});
        QVERIFY(b->traces(u"Form2"_s).isEmpty());
        QVERIFY(b->ctx.etat.PremiereActivation);
        QVERIFY(contenu(temporaire).isEmpty());
        return;
    }
    QVERIFY(fait);
    QCOMPARE(b->traces(u"erreur: "_s), QStringList());
    QCOMPARE(b->traces(u"message: "_s), QStringList());
    QCOMPARE(b->traces(u"Form2"_s).size(), 1);
    // The first draw, 11, was spent on the program folder, so the journal in the temporary folder
    // carries the second number.
    QCOMPARE(b->ctx.etat.JournalTemporaire, temporaire + u"Bilan_4702113.txt"_s);
    QCOMPARE(lireOctets(b->ctx.etat.JournalTemporaire), QByteArray());
    QCOMPARE(b->ctx.etat.DossierBilans, bilans);

    FermerForm1(b->ctx);
    // Closing must delete the journal where it was really created, not look for it in the program
    // folder.
    QVERIFY(contenu(temporaire).isEmpty());
    QCOMPARE(contenu(programme()), programmeAvant);
}

void TestDemarrage::fermetureSupprimeLeJournal()
{
    auto b = banc(u"BILAN=\n"_s);
    FormActivate(b->ctx);
    const QString journal = b->ctx.etat.JournalTemporaire;
    QVERIFY(QFile::exists(journal));
    FermerForm1(b->ctx);
    QVERIFY(!QFile::exists(journal));
    QVERIFY(b->ctx.termine);
    QCOMPARE(b->trace.last(), u"fermerForm1"_s);
    // Plus rien ne s'exécute une fois la fenêtre fermée.
    QVERIFY(!executerAction(b->ctx, [&] { bStopClick(b->ctx); }));
    // bStopClick was refused before doing anything: not even its question reached the trace.
    QVERIFY(b->traces(u"Quitter"_s).isEmpty());
}

QTEST_GUILESS_MAIN(TestDemarrage)
#include "tst_Demarrage.moc"
