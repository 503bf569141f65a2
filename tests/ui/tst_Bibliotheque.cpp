#include "Bibliotheque.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

struct Nom {
    QString nom;
    int version;
};

} // namespace

// Le dossier lib/ livré avec le programme passe avant les bibliothèques du système.
class TestBibliotheque : public QObject {
    Q_OBJECT
private slots:
    void dossierAvantSysteme_data();
    void dossierAvantSysteme();
};

void TestBibliotheque::dossierAvantSysteme_data()
{
    QTest::addColumn<QString>("pose");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<int>("version");
    QTest::addColumn<QString>("attendu");
    // Le module du graphique, vraie bibliothèque construite ici, reconnu à son symbole ;
    // posé sous le nom de libsndfile, il doit passer devant celle du système.
    QTest::newRow("seulement dans le dossier")
        << u"libplumeson_graphique.so"_s << u"plumeson_graphique"_s << -1 << u"dossier"_s;
    QTest::newRow("dans le dossier et le système")
        << u"libsndfile.so.1"_s << u"sndfile"_s << 1 << u"dossier"_s;
    QTest::newRow("seulement dans le système") << QString() << u"sndfile"_s << 1 << u"système"_s;
    QTest::newRow("nulle part") << u"libplumeson_graphique.so"_s << u"plumeson_absente"_s << 0
                                << u"aucune"_s;
}

void TestBibliotheque::dossierAvantSysteme()
{
#ifndef MODULE_GRAPHIQUE
    QSKIP("module du graphique non construit (Qt Charts absent)");
#else
    QFETCH(QString, pose);
    QFETCH(QString, nom);
    QFETCH(int, version);
    QFETCH(QString, attendu);
    QTemporaryDir temp;
    QVERIFY(temp.isValid());
    const QString dossier = temp.filePath(u"lib"_s);
    QVERIFY(QDir().mkpath(dossier));
    if (!pose.isEmpty())
        QVERIFY(QFile::copy(QStringLiteral(MODULE_GRAPHIQUE), dossier + u'/' + pose));

    QLibrary bibliotheque;
    const Nom noms[] = {{u"plumeson_inconnue"_s, 0}, {nom, version}};
    const bool chargee = ChargerPremiere(bibliotheque, noms, dossier);
    QCOMPARE(chargee, attendu != u"aucune"_s);
    if (!chargee)
        return;
    QCOMPARE(VientDu(bibliotheque, dossier), attendu == u"dossier"_s);
    QCOMPARE(bibliotheque.resolve("plumeson_graphique_erreurs") != nullptr,
             attendu == u"dossier"_s);
#endif
}

QTEST_GUILESS_MAIN(TestBibliotheque)
#include "tst_Bibliotheque.moc"
