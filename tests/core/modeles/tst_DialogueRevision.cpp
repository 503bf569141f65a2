// Le dialogue "Exercice de révision" : ce qu'il propose pour un groupe ou un élève, le
// nombre borné, les fichiers lus une fois par ouverture, ce qu'il dit une fois l'exercice fait
// ou refusé, et la fabrication suivie item par item, qu'on peut arrêter sans rien laisser.

#include "DialogueRevision.h"
#include "Fichiers.h"
#include "GroupeARevoir.h"

#include <QDir>
#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// A fixed day keeps the folder names predictable and the sample exercises inside the thirty-day
// period, whatever the day the tests are run.
const QDate Aujourdhui(2026, 12, 17);

// Tout ce que la racine des médias montre, cachés compris.
QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                   QDir::Name);
}

} // namespace

class TestDialogueRevision : public QObject {
    Q_OBJECT

private slots:
    void init();
    void groupe();
    void eleve();
    void rienAReviser();
    void luUneFois();
    void creer();
    void creerRefuse();
    void avancement_data();
    void avancement();
    void avancementItemLong();

private:
    std::unique_ptr<GroupeARevoir> m_banc;
};

void TestDialogueRevision::init()
{
    // Rebuilt before each test, because some tests rewrite or delete the pupils' files and others
    // create folders among the media.
    m_banc = std::make_unique<GroupeARevoir>();
}

void TestDialogueRevision::groupe()
{
    ModeleRevision m;
    // The empty pupil name means the whole group, and the empty exercise name means no filter on
    // the exercise.
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    QCOMPARE(m.eDossier, u"Révisions/CE1 Bleus 17-12-2026"_s);
    QCOMPARE(m.lItems, (QStringList{u"le chat : 2 élèves, 2 essais faux (CE1/Dictée 1)"_s,
                                    u"le loup : 1 élève, 2 essais faux (CE1/Dictée 1)"_s}));
    QVERIFY(m.lQui.contains(u"par le groupe CE1 Bleus"_s));
    QVERIFY(m.bCreerActif);

    // Le nombre est borné ; un seul item : le plus manqué.
    DialogueRevision::NombreChange(m, 0);
    // 0 is raised to 1, so the list cannot be emptied through the number.
    QCOMPARE(m.sNombre, 1);
    QCOMPARE(m.lItems.size(), 1);
    DialogueRevision::NombreChange(m, 100000);
    QCOMPARE(m.sNombre, DialogueRevision::NombreMaxi);
    // The number is a ceiling, not a promise: only two items were missed, so two are listed.
    QCOMPARE(m.lItems.size(), 2);

    // Sans nom de dossier, rien ne peut être fait.
    DialogueRevision::DossierChange(m, u"  "_s);
    // Two spaces count as no name. Creer checks this for itself as well: called while the button
    // is off, it answers false and opens no box.
    QVERIFY(!m.bCreerActif);
    QVERIFY(!DialogueRevision::Creer(m_banc->ctx, m));
    QVERIFY(m_banc->trace.isEmpty());
}

void TestDialogueRevision::eleve()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, u"Tom"_s,
                               Periode::TrenteJours, u"CE1/Dictée 1"_s, Aujourdhui);
    // For one pupil, the pupil's name replaces the group's in the folder, and the lines no longer
    // count pupils.
    QCOMPARE(m.eDossier, u"Révisions/Tom 17-12-2026"_s);
    QCOMPARE(m.lItems, QStringList{u"le chat : 1 essai faux (CE1/Dictée 1)"_s});
    QVERIFY(m.lQui.contains(u"« CE1/Dictée 1 »"_s));
}

void TestDialogueRevision::rienAReviser()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, u"Autre"_s, Aujourdhui);
    // The filter names an exercise that nobody did. An empty list turns the button off and gives a
    // reason, so no empty exercise can be made.
    QVERIFY(m.lItems.isEmpty());
    QVERIFY(!m.bCreerActif);
    QVERIFY(m.lAvis.startsWith(u"Aucun item manqué"_s));
}

void TestDialogueRevision::luUneFois()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    // Copied before the files change, to serve as the reference for the two changes of number.
    const QStringList lus = m.lItems;

    // Les fichiers changent pendant que le dialogue est ouvert : le nombre, qu'on le baisse ou
    // qu'on le remonte, reprend ce qui a été lu à l'ouverture.
    ecrireTexte(m_banc->groupe + u"Léa_Detail.txt"_s,
                exerciceDetail(u"16/12/2026"_s, u"Dictée 1"_s,
                               {u"le renard : le renar [4 s - 2 essais]"_s}));
    QVERIFY(QFile::remove(m_banc->groupe + u"Tom_Detail.txt"_s));
    DialogueRevision::NombreChange(m, 1);
    QCOMPARE(m.lItems, lus.mid(0, 1));
    // Going back up from 1 must bring the second item back, so the full reading is kept and not
    // only the lines shown. 5 is more than what exists and gives the whole list.
    DialogueRevision::NombreChange(m, 5);
    QCOMPARE(m.lItems, lus);
    QVERIFY(m.bCreerActif);

    // Rouvert, il lit ce qui est là.
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    // The same model is used again, and nothing of the first reading may remain. Two tries on le
    // renard make one wrong try, and with Tom's file gone only one pupil is left.
    QCOMPARE(m.lItems, QStringList{u"le renard : 1 élève, 1 essai faux (CE1/Dictée 1)"_s});
}

void TestDialogueRevision::creer()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    // The final slash must be dropped: the message names the folder without it.
    DialogueRevision::DossierChange(m, u"Révisions/Ma révision/"_s);
    QVERIFY(DialogueRevision::Creer(m_banc->ctx, m));
    QCOMPARE(m_banc->trace,
             QStringList{u"information: L'exercice « Révisions/Ma révision » est fait : 2 items, "
                         u"1 repris de son exercice, 1 dit par la synthèse vocale. Les élèves "
                         u"le trouvent dans la liste des exercices."_s});
    const QString dossier = m_banc->ctx.etat.DossierMedias + u"Révisions/Ma révision/"_s;
    // The bytes are those of the original recording, so this item was copied. Only le loup went
    // through the speech synthesis, which matches the message's 1 and 1.
    QCOMPARE(lireOctets(dossier + u"le chat.wav"_s), QByteArray("chat"));
    QCOMPARE(m_banc->synthese.dits, QStringList{u"le loup"_s});
}

void TestDialogueRevision::creerRefuse()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    // This is the folder of an existing exercise. Creating the revision must fail with an error
    // rather than mix its files with those already there.
    DialogueRevision::DossierChange(m, u"CE1/Dictée 1"_s);
    QVERIFY(!DialogueRevision::Creer(m_banc->ctx, m));
    QCOMPARE(m_banc->trace, QStringList{u"erreur: Le dossier « CE1/Dictée 1 » existe déjà : "
                                        u"choisissez un autre nom."_s});
}

void TestDialogueRevision::avancement_data()
{
    // Calls are numbered from 0, so 1 means that the second call asks to stop.
    QTest::addColumn<int>("arret"); // l'appel qui répond « arrêter » ; -1 : aucun
    QTest::addColumn<QStringList>("appels");
    QTest::addColumn<QStringList>("dits");

    // Two items give three calls: one before each item, carrying the number already done, and a
    // last one at 2/2 that can still stop everything.
    const QStringList tous{u"0/2 Item 1 sur 2 : « le chat »"_s, u"1/2 Item 2 sur 2 : « le loup »"_s,
                           u"2/2 Les 2 items sont faits."_s};
    QTest::newRow("jusqu'au bout") << -1 << tous << QStringList{u"le loup"_s};
    QTest::newRow("avant le premier") << 0 << tous.mid(0, 1) << QStringList();
    // Le chat est déjà copié dans le dossier caché.
    QTest::newRow("avant le second") << 1 << tous.mid(0, 2) << QStringList();
    // Tout est écrit, le dossier n'est pas encore montré aux élèves.
    QTest::newRow("au bout") << 2 << tous << QStringList{u"le loup"_s};
}

void TestDialogueRevision::avancement()
{
    QFETCH(int, arret);
    QFETCH(QStringList, appels);
    QFETCH(QStringList, dits);

    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    DialogueRevision::DossierChange(m, u"Révisions/Ma révision"_s);
    QStringList vus;
    const bool fait =
        DialogueRevision::Creer(m_banc->ctx, m, [&](int faits, int total, const QString& texte) {
            vus << u"%1/%2 %3"_s.arg(faits).arg(total).arg(texte);
            // The current call is already in vus, so its number is the size less one: on the
            // second call, 2 - 1 = 1. With -1 the comparison never matches and the work goes to
            // its end.
            return vus.size() - 1 != arret;
        });
    // Nothing may be reported after the call that answered stop, hence the shortened lists in the
    // data.
    QCOMPARE(vus, appels);
    QCOMPARE(m_banc->synthese.dits, dits);
    const QString medias = m_banc->ctx.etat.DossierMedias;
    if (arret < 0) {
        QVERIFY(fait);
        QCOMPARE(m_banc->traces(u"information"_s).size(), 1);
        QCOMPARE(contenu(medias + u"Révisions/Ma révision"_s),
                 (QStringList{u"le chat.wav"_s, u"le loup.wav"_s}));
        return;
    }
    // Arrêté : ni boîte, ni dossier, ni dossier caché ; le dialogue peut recommencer tel quel.
    QVERIFY(!fait);
    QCOMPARE(m_banc->trace, QStringList());
    // Hidden entries are listed, so this proves that the working folder is gone, and the Révisions
    // parent with it.
    QCOMPARE(contenu(medias), QStringList{u"CE1"_s});
    // The same model and the same folder name are used again, this time without a progress
    // callback. Any remainder of the stopped run would get in the way here.
    QVERIFY(DialogueRevision::Creer(m_banc->ctx, m));
    QCOMPARE(contenu(medias + u"Révisions"_s), QStringList{u"Ma révision"_s});
}

void TestDialogueRevision::avancementItemLong()
{
    ModeleRevision m;
    const QString phrase = u"le petit chat gris que nous avons vu près de la grande rivière un "
                           u"matin de printemps"_s;
    // Only the items are filled in: the progress text needs neither Preparer nor the files.
    m.items = {ItemAReviser{{phrase}, u"CE1/Dictée 1"_s, 1, 1}};
    const QString texte = DialogueRevision::TexteAvancement(m, 0);
    QVERIFY2(texte.startsWith(u"Item 1 sur 1 : « le petit chat gris que nous"_s),
             qPrintable(texte));
    // The cut is marked inside the closing quotation mark, so the quotation stays well formed.
    QVERIFY2(texte.endsWith(u"… »"_s), qPrintable(texte));
    // The whole text, with its "Item 1 sur 1" opening, must be shorter than the bare sentence, so
    // the cut has to remove more than the opening adds.
    QVERIFY(texte.size() < phrase.size());
}

QTEST_GUILESS_MAIN(TestDialogueRevision)
#include "tst_DialogueRevision.moc"
