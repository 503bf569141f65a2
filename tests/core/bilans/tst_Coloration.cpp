// Couleur des lignes de la vue des items : rouge quand le compte est exactement le nombre de
// réussites voulu, sans série plus ancienne.

#include "Coloration.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

class TestColoration : public QObject {
    Q_OBJECT

private slots:
    void couleurs_data();
    void couleurs();
};

void TestColoration::couleurs_data()
{
    QTest::addColumn<int>("necessaires");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QList<bool>>("rouges");

    QTest::newRow("3 : chat|3 et le loup|3 rouges")
        << 3 << u"chat|3\nle loup|3"_s << QList<bool>{true, true};
    // None is red: 2-3 keeps an older series before its 3, 13 merely ends in that digit, and 1 is
    // another count.
    QTest::newRow("3 : séries anciennes, 13 et 1 en noir")
        << 3 << u"chat|2-3\nchat|13\nchat|1"_s << QList<bool>{false, false, false};
    QTest::newRow("12 : chat|12 rouge, chat|2 noir")
        << 12 << u"chat|12\nchat|2"_s << QList<bool>{true, false};
    // 9990 begins with 999 and 1-999 ends with it, so matching only a prefix or a suffix would
    // redden a wrong line.
    QTest::newRow("999 : seulement 999")
        << 999 << u"a|999\nb|99\nc|1-999\nd|9990"_s << QList<bool>{true, false, false, false};
    QTest::newRow("grand chat|3 avant chat|3 : les deux")
        << 3 << u"grand chat|3\nchat|3"_s << QList<bool>{true, true};
    QTest::newRow("chaque ligne pour elle-même")
        << 3 << u"chat|1\nchat|3\nchat|1"_s << QList<bool>{false, true, false};
    QTest::newRow("vue vide : une ligne, noire") << 3 << QString() << QList<bool>{false};
    // The final newline opens one more, empty line, so one line of text gives two entries.
    QTest::newRow("fin de fichier : ligne vide noire")
        << 3 << u"chat|3\n"_s << QList<bool>{true, false};
    // Spaces count: a 3 followed or preceded by a space differs from 3, while an empty name before
    // the bar does not prevent red.
    QTest::newRow("espace final : comparaison exacte")
        << 3 << u"chat|3 \nchat| 3\n|3"_s << QList<bool>{false, false, true};
    // Only \n separates lines, so the first count is 3 followed by \r and stays black.
    QTest::newRow("CR seul resté dans la ligne")
        << 3 << u"chat|3\r\nchien|3"_s << QList<bool>{false, true};
}

void TestColoration::couleurs()
{
    QFETCH(int, necessaires);
    QFETCH(QString, texte);
    QFETCH(QList<bool>, rouges);
    QCOMPARE(ColorerItemsReussis(texte, necessaires), rouges);
}

QTEST_GUILESS_MAIN(TestColoration)
#include "tst_Coloration.moc"
