// Phonèmes ramenés à ce qu'un élève entend : ce que la synthèse écrit en plus est ôté, les
// voyelles voisines confondues.

#include "FauxPhonemiseur.h"
#include "Phonemiseur.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

class TestPhonemiseur : public QObject {
    Q_OBJECT

private slots:
    void rapproches_data();
    void rapproches();
    void faux();
};

void TestPhonemiseur::rapproches_data()
{
    QTest::addColumn<QString>("phonemes");
    QTest::addColumn<QString>("rapproches");

    QTest::newRow("accents toniques") << u"ˌɛ̃pɔʁtˈɑ̃"_s << u"ɛ̃poʁtɑ̃"_s;
    QTest::newRow("voyelle longue") << u"wˈiːk"_s << u"wik"_s;
    QTest::newRow("mots, liaison, pause") << u"le-z ɑ̃fˈɑ̃_ bɔ̃ʒˈuʁ‿a"_s << u"lezɑ̃fɑ̃bɔ̃ʒuʁa"_s;
    QTest::newRow("ponctuation, fins de ligne") << u"bɔ̃ʒˈuʁ,\nlˈe. ?"_s << u"bɔ̃ʒuʁle"_s;
    QTest::newRow("autre langue signalée") << u"lə (en)wˈiːkˈɛnd(fr)"_s << u"ləwikend"_s;
    QTest::newRow("e ouvert") << u"mɛzɔ̃"_s << u"mezɔ̃"_s;
    QTest::newRow("o ouvert") << u"pɔm"_s << u"pom"_s;
    QTest::newRow("a postérieur") << u"pɑt"_s << u"pat"_s;
    QTest::newRow("eu ouvert") << u"pœʁ"_s << u"pøʁ"_s;
    // Le tilde suit la voyelle : les nasales ne se confondent pas avec les orales.
    QTest::newRow("un devient in") << u"bʁˈœ̃"_s << u"bʁɛ̃"_s;
    QTest::newRow("in reste in") << u"vˈɛ̃"_s << u"vɛ̃"_s;
    QTest::newRow("on et an restent") << u"sɔ̃ sɑ̃"_s << u"sɔ̃sɑ̃"_s;
    QTest::newRow("vide") << QString() << QString();
}

void TestPhonemiseur::rapproches()
{
    QFETCH(QString, phonemes);
    QFETCH(QString, rapproches);
    QCOMPARE(PhonemesRapproches(phonemes), rapproches);
}

// L'imitation des tests : sa table, sinon le texte en minuscules ; rien quand indisponible.
void TestPhonemiseur::faux()
{
    FauxPhonemiseur faux;
    faux.table.insert(u"vingt"_s, u"vɛ̃"_s);
    QVERIFY(faux.disponible());
    QCOMPARE(faux.phonemes(u"vingt"_s), u"vɛ̃"_s);
    QCOMPARE(faux.phonemes(u"Vain"_s), u"vain"_s);
    faux.indisponible = true;
    QVERIFY(!faux.disponible());
    QCOMPARE(faux.phonemes(u"vingt"_s), QString());
    QCOMPARE(faux.appels, 3);
}

QTEST_GUILESS_MAIN(TestPhonemiseur)
#include "tst_Phonemiseur.moc"
