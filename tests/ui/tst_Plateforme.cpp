/*
 * Tries out the real system services: message boxes, random draws and the clock. The boxes truly
 * open, and a timer armed beforehand reads them and presses a button while the call is blocked.
 * Random draws are judged by counting a large number of them. The clock is read under several
 * default locales of Qt, then once more in copies of this program started with other environment
 * variables, because those settings are read only once per process.
 */
#include "Services.h"

#include <QApplication>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Ce que montre la boîte modale ouverte.
struct BoiteVue {
    QString titre, texte;
    QStringList boutons;
};

} // namespace

class TestPlateforme : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void boites_data();
    void boites();
    void hasardUniforme();
    void horloge_data();
    void horloge();
    void horlogeSousReglagesDuPoste_data();
    void horlogeSousReglagesDuPoste();
};

void TestPlateforme::cleanup()
{
    while (QWidget* w = QApplication::activeModalWidget())
        w->close();
}

void TestPlateforme::boites_data()
{
    // genre picks the method to call and clic the text of the button to press. Only confirmation
    // gives an answer back; in the other rows reponse is false because obtenu keeps its initial
    // value.
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("clic");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<bool>("reponse");
    QTest::newRow("message") << u"message"_s << u"OK"_s << u"Plumeson - Version 2.0"_s
                             << QStringList{u"OK"_s} << false;
    QTest::newRow("confirmation oui") << u"confirmation"_s << u"Oui"_s << u"Confirmation"_s
                                      << QStringList{u"Oui"_s, u"Non"_s} << true;
    QTest::newRow("confirmation non") << u"confirmation"_s << u"Non"_s << u"Confirmation"_s
                                      << QStringList{u"Oui"_s, u"Non"_s} << false;
    QTest::newRow("information") << u"information"_s << u"OK"_s << u"Information"_s
                                 << QStringList{u"OK"_s} << false;
    QTest::newRow("erreur") << u"erreur"_s << u"OK"_s << u"Plumeson - Version 2.0"_s
                            << QStringList{u"OK"_s} << false;
}

void TestPlateforme::boites()
{
    QFETCH(QString, genre);
    QFETCH(QString, clic);
    QFETCH(QString, titre);
    QFETCH(QStringList, boutons);
    QFETCH(bool, reponse);
    // message() and erreur() are expected to use this name as their title, while the other two
    // have a fixed one.
    QCoreApplication::setApplicationName(u"Plumeson - Version 2.0"_s);
    BoitesQt b;
    // Held by both the test and the timer's callback, so it stays valid whichever of them finishes
    // last.
    auto vue = std::make_shared<BoiteVue>();
    // Must be armed before the box opens: the call under test blocks, and it is the event loop of
    // the box that runs this callback.
    QTimer::singleShot(0, [vue, clic] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        vue->titre = boite->windowTitle();
        vue->texte = boite->text();
        QAbstractButton* choisi = nullptr;
        // The button is found by its text, since the order of the buttons depends on the platform.
        // The lists are sorted before they are compared, for the same reason.
        for (QAbstractButton* bouton : boite->buttons()) {
            vue->boutons << bouton->text();
            if (bouton->text() == clic)
                choisi = bouton;
        }
        QVERIFY(choisi);
        // Comes last: the click closes the box and lets the blocked call return, so everything to
        // be checked has to be copied by then.
        choisi->click();
    });
    // A line break is given here as a single carriage return and must reach the box as a line
    // feed.
    const QString texte = u"Première ligne.\rSeconde ligne."_s;
    bool obtenu = false;
    if (genre == u"message"_s)
        b.message(texte);
    else if (genre == u"confirmation"_s)
        obtenu = b.confirmation(texte);
    else if (genre == u"information"_s)
        b.information(texte);
    else
        b.erreur(texte);
    QCOMPARE(vue->titre, titre);
    QCOMPARE(vue->texte, u"Première ligne.\nSeconde ligne."_s);
    vue->boutons.sort();
    boutons.sort();
    QCOMPARE(vue->boutons, boutons);
    QCOMPARE(obtenu, reponse);
}

void TestPlateforme::hasardUniforme()
{
    // Chaque valeur sort, et à peu près aussi souvent que les autres.
    HasardSysteme hasard;
    // 70000 draws over 7 values make about 10000 for each, with a standard deviation near 93. The
    // accepted margin of 1000 is more than ten times that, so a fair generator practically cannot
    // fail here. The draw is used directly as an index, so it has to stay between 0 and 6.
    QList<int> compte(7, 0);
    for (int i = 0; i < 70000; ++i)
        ++compte[hasard.tirer(7)];
    for (int n : compte)
        QVERIFY2(n > 9000 && n < 11000, qPrintable(QString::number(n)));
}

void TestPlateforme::horloge_data()
{
    // La langue du programme vue par Qt ; vide : celle des réglages du poste, inchangée.
    QTest::addColumn<QString>("langue");
    QTest::newRow("réglages du poste") << QString();
    QTest::newRow("français") << u"fr_FR"_s;
    QTest::newRow("anglais américain") << u"en_US"_s;
    QTest::newRow("C") << u"C"_s;
    QTest::newRow("allemand") << u"de_DE"_s;
    // A locale whose own digits are not the ASCII ones; the expected format must not follow it.
    QTest::newRow("arabe, autres chiffres") << u"ar_EG"_s;
}

void TestPlateforme::horloge()
{
    QFETCH(QString, langue);
    // A default-built QLocale is a copy of the current default, which is kept here to be put back.
    const QLocale avant;
    if (!langue.isEmpty())
        QLocale::setDefault(QLocale(langue));
    // The date is read before and after the clock is asked, so a run that crosses midnight still
    // finds its day in one of the two.
    const QDate veille = QDate::currentDate();
    HorlogeSysteme h;
    const QString date = h.dateCourte();
    const QString heure = h.heureLongue();
    const QDate lendemain = QDate::currentDate();
    // Restored before the checks: a failed check leaves the function at once, and the next row
    // would inherit the wrong language.
    QLocale::setDefault(avant);

    // Ce que tout poste relit : jour/mois/année, chiffres ASCII, année entière.
    QVERIFY2(QRegularExpression(u"^\\d\\d/\\d\\d/\\d{4}$"_s).match(date).hasMatch(),
             qPrintable(date));
    // The shape alone would accept day and month swapped. Reading the date back and comparing it
    // with today rules that out, except on days when both have the same number.
    const QDate lue = QDate::fromString(date, u"dd/MM/yyyy"_s);
    QVERIFY2(lue == veille || lue == lendemain, qPrintable(date));
    QVERIFY2(QRegularExpression(u"^\\d\\d:\\d\\d:\\d\\d$"_s).match(heure).hasMatch(),
             qPrintable(heure));
}

void TestPlateforme::horlogeSousReglagesDuPoste_data()
{
    // Les variables posées ; celles de la même famille non nommées sont retirées.
    QTest::addColumn<QStringList>("variables");
    QTest::newRow("LANG anglais") << QStringList{u"LANG=en_US.UTF-8"_s};
    QTest::newRow("LC_ALL=C") << QStringList{u"LC_ALL=C"_s};
    QTest::newRow("LC_TIME anglais, LANG français")
        << QStringList{u"LANG=fr_FR.UTF-8"_s, u"LC_TIME=en_US.UTF-8"_s};
    QTest::newRow("LC_ALL allemand") << QStringList{u"LC_ALL=de_DE.UTF-8"_s};
}

// Qt lit les réglages du poste une fois pour toutes : ce même programme relancé sous d'autres
// réglages refait le test de l'horloge.
void TestPlateforme::horlogeSousReglagesDuPoste()
{
    QFETCH(QStringList, variables);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The four variables are removed first: an inherited LC_ALL would take precedence over the
    // LANG or LC_TIME set by the row.
    for (const QString& nom : {u"LANG"_s, u"LANGUAGE"_s, u"LC_ALL"_s, u"LC_TIME"_s})
        env.remove(nom);
    // "LC_TIME=en_US.UTF-8" is cut at its first equals sign into the name LC_TIME and the value
    // en_US.UTF-8.
    for (const QString& v : std::as_const(variables))
        env.insert(v.section(u'=', 0, 0), v.section(u'=', 1));
    QProcess enfant;
    enfant.setProcessEnvironment(env);
    enfant.setProcessChannelMode(QProcess::MergedChannels);
    // Only horloge is asked for, so the child does not relaunch itself. Its first row, which
    // leaves the locale alone, is the one that feels the variables set here.
    enfant.start(QCoreApplication::applicationFilePath(), {u"horloge"_s});
    QVERIFY(enfant.waitForFinished(60000));
    const QByteArray sortie = enfant.readAll();
    // The way the process ended is checked as well as its code, and the merged output serves as
    // the failure message, so the child's own report can be read from here.
    QVERIFY2(enfant.exitStatus() == QProcess::NormalExit && enfant.exitCode() == 0,
             sortie.constData());
}

QTEST_MAIN(TestPlateforme)
#include "tst_Plateforme.moc"
