// Le phonémiseur d'eSpeak NG : ce qu'un élève confond sonne pareil une fois rapproché, ce
// qu'il doit distinguer non ; bibliothèque absente ; deux fils à la fois ; rien d'écrit.

#include "PhonemiseurEspeak.h"

#include <QCoreApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// The sound used for comparisons: phonemes first, then the merging of those a pupil confuses. Two
// spellings count as alike when these two strings are equal, character for character.
QString entendu(Phonemiseur& p, const QString& texte)
{
    return PhonemesRapproches(p.phonemes(texte));
}

} // namespace

class TestPhonemiseurEspeak : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void pareils_data();
    void pareils();
    void differents_data();
    void differents();
    void plusieursPropositions();
    void bibliothequeAbsente();
    void deuxFils();
    void rienSurLesSorties();

private:
    // Shared by all the tests and kept for the whole run, so a text already asked for may be
    // answered from its cache. deuxFils() builds its own instances for that reason.
    PhonemiseurEspeak m_espeak;
};

void TestPhonemiseurEspeak::initTestCase()
{
    // When initTestCase() fails, Qt Test does not run the other tests, so a missing library gives
    // one clear message instead of a series of empty comparisons.
    QVERIFY2(m_espeak.disponible(), "libespeak-ng.so.1 et espeak-ng-data sont requis");
}

void TestPhonemiseurEspeak::pareils_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");

    QTest::newRow("ai/é") << u"maison"_s << u"méson"_s;
    QTest::newRow("ph/f") << u"photographie"_s << u"fotographie"_s;
    QTest::newRow("vin/vingt") << u"vin"_s << u"vingt"_s;
    QTest::newRow("vin/vain") << u"vin"_s << u"vain"_s;
    QTest::newRow("verre/vert") << u"verre"_s << u"vert"_s;
    QTest::newRow("vert/vers") << u"vert"_s << u"vers"_s;
    QTest::newRow("a/à") << u"a"_s << u"à"_s;
    QTest::newRow("et/est") << u"et"_s << u"est"_s;
    QTest::newRow("son/sont") << u"son"_s << u"sont"_s;
    QTest::newRow("ces/ses") << u"ces"_s << u"ses"_s;
    QTest::newRow("ces/c'est") << u"ces"_s << u"c'est"_s;
    // Here the word boundary itself moves, and in the next row a hyphen becomes a space: neither
    // may leave a trace in the merged sound.
    QTest::newRow("l'amie/la mie") << u"l'amie"_s << u"la mie"_s;
    QTest::newRow("peut-être/peut être") << u"peut-être"_s << u"peut être"_s;
}

void TestPhonemiseurEspeak::pareils()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    const QString sonA = entendu(m_espeak, a);
    // Without this check two empty strings would count as the same sound, and a phonemiser that
    // returns nothing would pass every row.
    QVERIFY(!sonA.isEmpty());
    QCOMPARE(entendu(m_espeak, b), sonA);
}

void TestPhonemiseurEspeak::differents_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");

    // The counterpart of pareils_data(): in each pair one small slip changes the sound, and the
    // merging must not go so far as to hide it.
    QTest::newRow("ss/s") << u"poisson"_s << u"poison"_s;
    QTest::newRow("gu/g") << u"guitare"_s << u"gitare"_s;
    QTest::newRow("s oublié") << u"maison"_s << u"maion"_s;
    QTest::newRow("b/d") << u"bateau"_s << u"dateau"_s;
    QTest::newRow("p/b") << u"pont"_s << u"bont"_s;
}

void TestPhonemiseurEspeak::differents()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QVERIFY(entendu(m_espeak, a) != entendu(m_espeak, b));
}

// La synthèse rend le texte par propositions : toutes sont lues, dans l'ordre.
void TestPhonemiseurEspeak::plusieursPropositions()
{
    // The three parts are joined with nothing between them, so neither the punctuation nor the
    // capital may show in the result. A reading that stopped at the first clause would give only
    // "le chat".
    QCOMPARE(entendu(m_espeak, u"le chat, le chien. La souris !"_s),
             entendu(m_espeak, u"le chat"_s) + entendu(m_espeak, u"le chien"_s) +
                 entendu(m_espeak, u"la souris"_s));
    QCOMPARE(m_espeak.phonemes(QString()), QString());
}

void TestPhonemiseurEspeak::bibliothequeAbsente()
{
    // The constructor takes the name of the library to load, and this one matches none. Asking for
    // phonemes must then give an empty string and leave disponible() false before and after.
    PhonemiseurEspeak absent(u"plumeson-bibliotheque-absente"_s);
    QVERIFY(!absent.disponible());
    QCOMPARE(absent.phonemes(u"maison"_s), QString());
    QVERIFY(!absent.disponible());
    // Le phonémiseur réel n'en est pas dérangé.
    QVERIFY(!m_espeak.phonemes(u"maison"_s).isEmpty());
}

// Deux phonémiseurs neufs (sans cache) interrogent eSpeak en même temps, chacun dans son
// fil : chacun reçoit ce qu'un seul fil aurait reçu.
void TestPhonemiseurEspeak::deuxFils()
{
    QStringList textes;
    // The number makes each of the 300 texts different, so no answer within a run can come from an
    // earlier text.
    for (int k = 0; k < 150; ++k)
        textes << u"les %1 maisons du village"_s.arg(k) << u"il a vu %1 poissons"_s.arg(k);
    QStringList attendus;
    // The reference is computed first, in the main thread alone, before either of the two others
    // starts.
    for (const QString& t : textes)
        attendus << m_espeak.phonemes(t);

    PhonemiseurEspeak un, deux;
    QStringList obtenusUn, obtenusDeux;
    // The list of texts is shared but only read; each thread has its own phonemiser and appends to
    // its own list, so eSpeak is the only thing they compete for.
    auto lire = [&textes](Phonemiseur& p, QStringList& obtenus) {
        for (const QString& t : textes)
            obtenus << p.phonemes(t);
    };
    std::unique_ptr<QThread> filUn(QThread::create([&] { lire(un, obtenusUn); }));
    std::unique_ptr<QThread> filDeux(QThread::create([&] { lire(deux, obtenusDeux); }));
    filUn->start();
    filDeux->start();
    // The lists may be read only after both threads have ended. Each wait is limited to 60
    // seconds, so a deadlock ends as a failure and not as a run that hangs.
    QVERIFY(filUn->wait(QDeadlineTimer(60000)));
    QVERIFY(filDeux->wait(QDeadlineTimer(60000)));
    QCOMPARE(obtenusUn, attendus);
    QCOMPARE(obtenusDeux, attendus);
}

// eSpeak n'écrit rien sur la sortie standard ni d'erreur du programme : ce test relancé
// seul, son compte rendu dans un fichier, ne laisse rien sur les deux.
void TestPhonemiseurEspeak::rienSurLesSorties()
{
    // Keeps the relaunched program from launching itself again in its turn.
    if (qEnvironmentVariableIsSet("PLUMESON_ENFANT"))
        QSKIP("déjà dans le programme relancé");
    QTemporaryDir dossier;
    QVERIFY(dossier.isValid());
    QProcess enfant;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(u"PLUMESON_ENFANT"_s, u"1"_s);
    enfant.setProcessEnvironment(env);
    // With "-o file,txt" Qt Test writes its report to the file and leaves the standard output
    // empty. Whatever is still found on the two channels thus comes from the code under test. Only
    // three tests are named, those that use both a working and a missing library.
    enfant.start(QCoreApplication::applicationFilePath(),
                 {u"-o"_s, dossier.filePath(u"compte-rendu.txt"_s) + u",txt"_s, u"pareils"_s,
                  u"plusieursPropositions"_s, u"bibliothequeAbsente"_s});
    QVERIFY(enfant.waitForFinished(60000));
    // The exit code is 0 only if the relaunched tests passed; silence from a program that failed
    // early would prove nothing.
    QCOMPARE(enfant.exitCode(), 0);
    QCOMPARE(enfant.readAllStandardOutput(), QByteArray());
    QCOMPARE(enfant.readAllStandardError(), QByteArray());
}

// No window is needed, so only a QCoreApplication is created. It also gives rienSurLesSorties()
// the path of the program to relaunch.
QTEST_GUILESS_MAIN(TestPhonemiseurEspeak)
#include "tst_PhonemiseurEspeak.moc"
