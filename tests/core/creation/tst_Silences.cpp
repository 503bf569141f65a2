// Les silences autour d'un son enregistré ou dit par la synthèse : ce qui est coupé, et
// quand un enregistrement n'a rien capté.

#include "Silences.h"

#include <QTest>

using namespace plumeson;

Q_DECLARE_METATYPE(plumeson::Son)

namespace {

constexpr int HZ = 22050;
constexpr qsizetype MS = HZ / 1000; // 22 échantillons ; les durées en sont des multiples
constexpr qsizetype MARGE = 20 * HZ / 1000;

// Un son fait de morceaux mis bout à bout.
struct Fabrique {
    Son son;

    Fabrique& silence(qsizetype ms)
    {
        son.echantillons.append(QList<qint16>(ms * MS, 0));
        return *this;
    }
    // Un son carré : ses bords tombent sur un échantillon connu.
    Fabrique& voix(qsizetype ms, qint16 amplitude = 8000)
    {
        for (qsizetype i = 0; i < ms * MS; ++i)
            son.echantillons.append((i / 25) % 2 ? qint16(-amplitude) : amplitude);
        return *this;
    }
    // Un souffle régulier, toujours le même.
    Fabrique& bruit(qsizetype ms, int amplitude)
    {
        quint32 graine = 12345;
        for (qsizetype i = 0; i < ms * MS; ++i) {
            graine = graine * 1103515245u + 12345u;
            son.echantillons.append(
                qint16(int((graine >> 16) % quint32(2 * amplitude + 1)) - amplitude));
        }
        return *this;
    }
    // Le bouton de la souris ou un micro qu'on branche : 1 ms très fort.
    Fabrique& clic()
    {
        son.echantillons.append(QList<qint16>(MS, 20000));
        return *this;
    }
    qsizetype ici() const { return son.echantillons.size(); }
};

} // namespace

class TestSilences : public QObject {
    Q_OBJECT

private slots:
    void silences_data();
    void silences();
};

void TestSilences::silences_data()
{
    QTest::addColumn<Son>("son");
    // Ce que SansSilences garde, en échantillons du son ; debut == fin : rien.
    QTest::addColumn<qsizetype>("debut");
    QTest::addColumn<qsizetype>("fin");
    QTest::addColumn<bool>("silencieux");

    QTest::newRow("vide") << Son{} << qsizetype(0) << qsizetype(0) << true;
    QTest::newRow("silence") << Fabrique().silence(500).son << qsizetype(0) << qsizetype(0) << true;
    QTest::newRow("bruit de fond seul")
        << Fabrique().bruit(500, 200).son << qsizetype(0) << qsizetype(0) << true;
    {
        Fabrique f;
        f.silence(300);
        const qsizetype mot = f.ici();
        f.voix(200);
        const qsizetype apres = f.ici();
        f.silence(300);
        QTest::newRow("mot entouré de silence") << f.son << mot - MARGE << apres + MARGE << false;
    }
    {
        // Le bruit d'un microphone dépasse le seuil de la synthèse : il est jugé d'après
        // lui-même.
        Fabrique f;
        f.bruit(300, 300);
        const qsizetype mot = f.ici();
        f.voix(200);
        const qsizetype apres = f.ici();
        f.bruit(300, 300);
        QTest::newRow("mot dans le bruit") << f.son << mot - MARGE << apres + MARGE << false;
    }
    {
        Fabrique f;
        f.voix(500);
        QTest::newRow("son jusqu'aux deux bouts") << f.son << qsizetype(0) << f.ici() << false;
    }
    {
        // Le silence d'avant un « t » reste dans le mot.
        Fabrique f;
        f.silence(10).voix(200).silence(60).voix(20).silence(10);
        QTest::newRow("silence court dans le mot, marges rognées aux bouts")
            << f.son << qsizetype(0) << f.ici() << false;
    }
    QTest::newRow("un claquement")
        << Fabrique().silence(300).clic().silence(300).son << qsizetype(0) << qsizetype(0) << true;
    {
        Fabrique f;
        f.silence(300);
        const qsizetype mot = f.ici();
        f.voix(200);
        const qsizetype apres = f.ici();
        f.silence(400).clic().silence(100);
        QTest::newRow("mot puis clic d'arrêt") << f.son << mot - MARGE << apres + MARGE << false;
    }
    {
        // Coupé comme un mot, mais trop faible pour une voix au microphone.
        Fabrique f;
        f.silence(300);
        const qsizetype mot = f.ici();
        f.voix(200, 300);
        const qsizetype apres = f.ici();
        f.silence(300);
        QTest::newRow("murmure") << f.son << mot - MARGE << apres + MARGE << true;
    }
}

void TestSilences::silences()
{
    QFETCH(Son, son);
    QFETCH(qsizetype, debut);
    QFETCH(qsizetype, fin);
    QFETCH(bool, silencieux);

    const Son coupe = SansSilences(son);
    QCOMPARE(coupe.frequence, son.frequence);
    QCOMPARE(coupe.echantillons, son.echantillons.mid(debut, fin - debut));
    QCOMPARE(EstSilencieux(son), silencieux);
}

QTEST_GUILESS_MAIN(TestSilences)
#include "tst_Silences.moc"
