// L'écoute d'un item et ses images : une image illisible est dite à l'étape qui la montre,
// et cette étape s'arrête là.

#include "Partie.h"

#include "Selection.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

class TestEcoute : public QObject {
    Q_OBJECT
private slots:
    void premiereEcoute();
    void imagesIllisibles_data();
    void imagesIllisibles();
};

// La première écoute remplit le message et l'image ; la seconde rejoue le son seul.
void TestEcoute::premiereEcoute()
{
    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {u"maison.wav"_s, u"MAISON.JPG"_s});
    ecrireOctets(dossier + u"/maison.txt"_s, "Une maison\r\nen bois.\r\n");
    p.auDepart(u"Léa"_s, dossier);
    DemarrerExercice(p.ctx);
    p.ecouter();
    p.laisserPasser(2);
    p.ecouter();

    QCOMPARE(p.ctx.form1.mMessage, (QStringList{u"Une maison"_s, u"en bois."_s}));
    QCOMPARE(p.ctx.form1.iExplication, dossier + u"/MAISON.JPG"_s);
    QVERIFY(p.ctx.form1.iExplicationVisible);
    QCOMPARE(p.ctx.etat.TempsItem, 2);
    QCOMPARE(p.traces(u"son: "_s).size(), 2);
}

void TestEcoute::imagesIllisibles_data()
{
    QTest::addColumn<QString>("abimee");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<bool>("exerciceCommence");

    // L'image de l'item : le son part, puis l'erreur ; la réponse reste possible.
    QTest::newRow("image de l'item")
        << u"maison.jpg"_s
        << QStringList{u"Form2"_s, u"son: %1/maison.wav"_s, u"erreur: Fichier JPEG abîmé."_s}
        << true;
    // L'image montrée à chaque tirage : l'erreur arrête le début de l'exercice.
    QTest::newRow("image par défaut des items")
        << u"plumeson_pardefaut.bmp"_s << QStringList{u"Form2"_s, u"erreur: Fichier JPEG abîmé."_s}
        << false;
}

void TestEcoute::imagesIllisibles()
{
    QFETCH(QString, abimee);
    QFETCH(QStringList, trace);
    QFETCH(bool, exerciceCommence);

    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {u"maison.wav"_s, u"maison.jpg"_s});
    ecrireOctets(p.programme + u"plumeson_pardefaut.bmp"_s, "BM");
    p.fenetres.imagesIllisibles << abimee;
    p.auDepart(u"Léa"_s, dossier);
    executerAction(p.ctx, [&] {
        DemarrerExercice(p.ctx);
        p.ecouter();
    });

    for (QString& t : trace)
        t.replace(u"%1"_s, dossier);
    QCOMPARE(p.trace, trace);
    QCOMPARE(p.ctx.form1.bEntendreActif, exerciceCommence);
    QCOMPARE(p.ctx.form1.bRepondreActif, exerciceCommence);
    // L'image qui ne se décode pas n'est jamais nommée dans la fenêtre.
    QVERIFY(!p.ctx.form1.iExplication.endsWith(abimee));
}

QTEST_GUILESS_MAIN(TestEcoute)
#include "tst_Ecoute.moc"
