// Le dialogue "Exercice de révision" : ce qu'il propose pour un groupe ou un élève, le
// nombre borné, les fichiers lus une fois par ouverture, et ce qu'il dit une fois l'exercice
// fait ou refusé.

#include "DialogueRevision.h"
#include "Fichiers.h"
#include "GroupeARevoir.h"

#include <QFile>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

const QDate Aujourdhui(2026, 12, 17);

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

private:
    std::unique_ptr<GroupeARevoir> m_banc;
};

void TestDialogueRevision::init()
{
    m_banc = std::make_unique<GroupeARevoir>();
}

void TestDialogueRevision::groupe()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    QCOMPARE(m.eDossier, u"Révisions/CE1 Bleus 17-12-2026"_s);
    QCOMPARE(m.lItems, (QStringList{u"le chat : 2 élèves, 2 essais faux (CE1/Dictée 1)"_s,
                                    u"le loup : 1 élève, 2 essais faux (CE1/Dictée 1)"_s}));
    QVERIFY(m.lQui.contains(u"par le groupe CE1 Bleus"_s));
    QVERIFY(m.bCreerActif);

    // Le nombre est borné ; un seul item : le plus manqué.
    DialogueRevision::NombreChange(m, 0);
    QCOMPARE(m.sNombre, 1);
    QCOMPARE(m.lItems.size(), 1);
    DialogueRevision::NombreChange(m, 100000);
    QCOMPARE(m.sNombre, DialogueRevision::NombreMaxi);
    QCOMPARE(m.lItems.size(), 2);

    // Sans nom de dossier, rien ne peut être fait.
    DialogueRevision::DossierChange(m, u"  "_s);
    QVERIFY(!m.bCreerActif);
    QVERIFY(!DialogueRevision::Creer(m_banc->ctx, m));
    QVERIFY(m_banc->trace.isEmpty());
}

void TestDialogueRevision::eleve()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, u"Tom"_s,
                               Periode::TrenteJours, u"CE1/Dictée 1"_s, Aujourdhui);
    QCOMPARE(m.eDossier, u"Révisions/Tom 17-12-2026"_s);
    QCOMPARE(m.lItems, QStringList{u"le chat : 1 essai faux (CE1/Dictée 1)"_s});
    QVERIFY(m.lQui.contains(u"« CE1/Dictée 1 »"_s));
}

void TestDialogueRevision::rienAReviser()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, u"Autre"_s, Aujourdhui);
    QVERIFY(m.lItems.isEmpty());
    QVERIFY(!m.bCreerActif);
    QVERIFY(m.lAvis.startsWith(u"Aucun item manqué"_s));
}

void TestDialogueRevision::luUneFois()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    const QStringList lus = m.lItems;

    // Les fichiers changent pendant que le dialogue est ouvert : le nombre, qu'on le baisse ou
    // qu'on le remonte, reprend ce qui a été lu à l'ouverture.
    ecrireTexte(m_banc->groupe + u"Léa_Detail.txt"_s,
                exerciceDetail(u"16/12/2026"_s, u"Dictée 1"_s,
                               {u"le renard : le renar [4 s - 2 essais]"_s}));
    QVERIFY(QFile::remove(m_banc->groupe + u"Tom_Detail.txt"_s));
    DialogueRevision::NombreChange(m, 1);
    QCOMPARE(m.lItems, lus.mid(0, 1));
    DialogueRevision::NombreChange(m, 5);
    QCOMPARE(m.lItems, lus);
    QVERIFY(m.bCreerActif);

    // Rouvert, il lit ce qui est là.
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    QCOMPARE(m.lItems, QStringList{u"le renard : 1 élève, 1 essai faux (CE1/Dictée 1)"_s});
}

void TestDialogueRevision::creer()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    DialogueRevision::DossierChange(m, u"Révisions/Ma révision/"_s);
    QVERIFY(DialogueRevision::Creer(m_banc->ctx, m));
    QCOMPARE(m_banc->trace,
             QStringList{u"information: L'exercice « Révisions/Ma révision » est fait : 2 items, "
                         u"1 repris de son exercice, 1 dit par la synthèse vocale. Les élèves "
                         u"le trouvent dans la liste des exercices."_s});
    const QString dossier = m_banc->ctx.etat.DossierMedias + u"Révisions/Ma révision/"_s;
    QCOMPARE(lireOctets(dossier + u"le chat.wav"_s), QByteArray("chat"));
    QCOMPARE(m_banc->synthese.dits, QStringList{u"le loup"_s});
}

void TestDialogueRevision::creerRefuse()
{
    ModeleRevision m;
    DialogueRevision::Preparer(m_banc->ctx, m, u"CE1 Bleus"_s, m_banc->groupe, {},
                               Periode::TrenteJours, {}, Aujourdhui);
    DialogueRevision::DossierChange(m, u"CE1/Dictée 1"_s);
    QVERIFY(!DialogueRevision::Creer(m_banc->ctx, m));
    QCOMPARE(m_banc->trace, QStringList{u"erreur: Le dossier « CE1/Dictée 1 » existe déjà : "
                                        u"choisissez un autre nom."_s});
}

QTEST_GUILESS_MAIN(TestDialogueRevision)
#include "tst_DialogueRevision.moc"
