#include "Bibliotheque.h"

#include <QFile>
#include <QScopeGuard>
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
    // posé sous le nom d'une autre, il doit passer devant celle du système.
#ifdef Q_OS_WIN
    // Les noms des DLL livrées, trouvés depuis le nom et la version que donne le programme.
    QTest::newRow("seulement dans le dossier")
        << u"plumeson_graphique.dll"_s << u"plumeson_graphique"_s << -1 << u"dossier"_s;
    QTest::newRow("libsndfile de CMake")
        << u"libsndfile.dll"_s << u"sndfile"_s << 1 << u"dossier"_s;
    QTest::newRow("eSpeak NG de libtool")
        << u"libespeak-ng-1.dll"_s << u"espeak-ng"_s << 1 << u"dossier"_s;
    QTest::newRow("Rubber Band de meson")
        << u"librubberband-2.dll"_s << u"rubberband"_s << 2 << u"dossier"_s;
    QTest::newRow("SDL2") << u"SDL2.dll"_s << u"SDL2"_s << -1 << u"dossier"_s;
    QTest::newRow("autre version")
        << u"librubberband-3.dll"_s << u"rubberband"_s << 2 << u"aucune"_s;
    // Une DLL du dossier courant (le partage d'un élève) n'est jamais prise.
    QTest::newRow("seulement dans le dossier courant")
        << u"../courant/libsndfile.dll"_s << u"sndfile"_s << 1 << u"aucune"_s;
#else
    QTest::newRow("seulement dans le dossier")
        << u"libplumeson_graphique.so"_s << u"plumeson_graphique"_s << -1 << u"dossier"_s;
    QTest::newRow("dans le dossier et le système")
        << u"libsndfile.so.1"_s << u"sndfile"_s << 1 << u"dossier"_s;
    QTest::newRow("seulement dans le système") << QString() << u"sndfile"_s << 1 << u"système"_s;
    QTest::newRow("nulle part") << u"libplumeson_graphique.so"_s << u"plumeson_absente"_s << 0
                                << u"aucune"_s;
#endif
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
    QVERIFY(QDir().mkpath(temp.filePath(u"courant"_s)));
    if (!pose.isEmpty())
        QVERIFY(QFile::copy(QStringLiteral(MODULE_GRAPHIQUE), dossier + u'/' + pose));
    // Le dossier courant est celui où un élève a ses fichiers : rien n'y est cherché.
    const QString courantAvant = QDir::currentPath();
    const auto retablir = qScopeGuard([&] { QDir::setCurrent(courantAvant); });
    QVERIFY(QDir::setCurrent(temp.filePath(u"courant"_s)));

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
