// Fenêtre de réponse : largeur d'après le texte, commandes centrées, visage choisi.

#include "MessagePerso.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

// Widths come in as plain numbers, so no font has to be measured and the test runs without a
// graphical application.
class TestMessagePerso : public QObject {
    Q_OBJECT

private slots:
    void disposition_data();
    void disposition();
};

void TestMessagePerso::disposition_data()
{
    QTest::addColumn<int>("largeurTexte");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("gaucheBon");
    QTest::addColumn<int>("gauchePasBon");
    QTest::addColumn<int>("gaucheOk");
    QTest::addColumn<bool>("content");

    // 153 / 2 = 76 ; 33 / 2 = 16, 32 / 2 = 16, 40 / 2 = 20.
    QTest::newRow("texte court : largeur mini")
        << 90 << u"PasBon"_s << 153 << 60 << 60 << 56 << false;
    // 132 + 20 = 152 is still under the minimum, so 153 applies; one pixel more in the next row
    // gives 133 + 20 = 153, the same width reached by the sum itself.
    QTest::newRow("juste sous le seuil") << 132 << u"Bon"_s << 153 << 60 << 60 << 56 << true;
    QTest::newRow("juste au seuil") << 133 << u"Bon"_s << 153 << 60 << 60 << 56 << true;
    QTest::newRow("texte long : texte + 20")
        << 341 << u"PasBon"_s << 361 << 164 << 164 << 160 << false;
    // 360 / 2 = 180, then 180 - 16 = 164 and 180 - 20 = 160. The odd width 361 also halves to 180,
    // which is why both rows expect the same positions.
    QTest::newRow("largeur paire") << 340 << u"PasBon"_s << 360 << 164 << 164 << 160 << false;
    // The genre is compared exactly: another case, an empty string or a trailing blank all give
    // the sad face.
    QTest::newRow("\"bon\" en minuscules : triste")
        << 90 << u"bon"_s << 153 << 60 << 60 << 56 << false;
    QTest::newRow("genre vide : triste") << 90 << QString() << 153 << 60 << 60 << 56 << false;
    QTest::newRow("\"Bon \" avec un blanc : triste")
        << 90 << u"Bon "_s << 153 << 60 << 60 << 56 << false;
}

void TestMessagePerso::disposition()
{
    QFETCH(int, largeurTexte);
    QFETCH(QString, genre);
    QFETCH(int, largeur);
    QFETCH(int, gaucheBon);
    QFETCH(int, gauchePasBon);
    QFETCH(int, gaucheOk);
    QFETCH(bool, content);

    const ModeleMessagePerso m =
        MessagePerso::FormActivate(u"J'essaie encore."_s, genre, largeurTexte);
    QCOMPARE(m.lTexte, u"J'essaie encore."_s);
    QCOMPARE(m.Width, largeur);
    QCOMPARE(m.iBonLeft, gaucheBon);
    QCOMPARE(m.iPasBonLeft, gauchePasBon);
    QCOMPARE(m.bOkLeft, gaucheOk);
    QCOMPARE(m.iBonVisible, content);
    // Exactly one of the two faces shows, so the second flag is checked as the opposite of the
    // first.
    QCOMPARE(m.iPasBonVisible, !content);
}

QTEST_GUILESS_MAIN(TestMessagePerso)
#include "tst_MessagePerso.moc"
