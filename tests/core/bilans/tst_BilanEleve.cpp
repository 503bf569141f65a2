// Lecture des quatre fichiers d'un élève pour les vues du bilan : tels que stockés, vides
// quand ils manquent, et une erreur qui nomme le fichier illisible.

#include "BilanEleve.h"
#include "ErreurES.h"
#include "Fichiers.h"
#include "Obstacles.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

class TestBilanEleve : public QObject {
    Q_OBJECT

private slots:
    void vueTelleQueStockee_data();
    void vueTelleQueStockee();
    void pasUnFichier();
    void quatreVues();
    void eleveSansFichier();
    void illisibleArreteLeChargement_data();
    void illisibleArreteLeChargement();
};

void TestBilanEleve::vueTelleQueStockee_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");

    QTest::newRow("CR LF") << QByteArray("chat|3\r\nchien|1\r\n") << u"chat|3\nchien|1\n"_s;
    QTest::newRow("LF seul") << QByteArray("chat|3\nchien|1") << u"chat|3\nchien|1"_s;
    QTest::newRow("sans fin de ligne") << QByteArray("secret") << u"secret"_s;
    QTest::newRow("vide") << QByteArray() << QString();
    QTest::newRow("CR seul gardé") << QByteArray("a\rb\r") << u"a\rb\r"_s;
    QTest::newRow("Windows-1252 : 0x80-0x9F, accents")
        << QByteArray("\x80 \x81 \x8c\x9c \x9f \xe9l\xe8ve\r\n") << u"€ \u0081 Œœ Ÿ élève\n"_s;
    QTest::newRow("NUL au milieu") << QByteArray("a\0b", 3) << QString(u"a\0b"_s);
    const QByteArray longue(200000, 'x');
    // Des lignes de toutes longueurs et tous les octets : chaque CR LF et chaque octet
    // 0x80-0x9F tombent à toutes les places d'un bloc de seize.
    QByteArray tous;
    for (int n = 0; n < 70; ++n) {
        for (int i = 0; i < n; ++i)
            tous.append(char((n * 37 + i * 11) % 256));
        tous.append("\r\n");
    }
    QTest::newRow("toutes les places") << tous << depuisCp1252(tous).replace(u"\r\n"_s, u"\n"_s);
    QTest::newRow("très longue ligne") << longue + "\r\n" << QString(200000, u'x') + u'\n';
}

void TestBilanEleve::vueTelleQueStockee()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    QTemporaryDir tmp;
    const QString chemin = tmp.filePath(u"Léa_Detail.txt"_s);
    ecrireOctets(chemin, octets);
    QCOMPARE(ChargerVue(chemin), texte);
}

// Ni fichier absent, ni dossier, ni lien cassé, ni tube ne sont lus : vue vide, sans erreur.
void TestBilanEleve::pasUnFichier()
{
    QTemporaryDir tmp;
    QDir().mkpath(tmp.filePath(u"CM1.txt"_s));
    for (const QString& nom : {u"absent.txt"_s, u"CM1.txt"_s})
        QCOMPARE(ChargerVue(tmp.filePath(nom)), QString());
    QCOMPARE(ChargerVue(QString()), QString());
    LIER_OU_SAUTER(tmp.filePath(u"perdu"_s), tmp.filePath(u"casse.txt"_s));
    QCOMPARE(ChargerVue(tmp.filePath(u"casse.txt"_s)), QString());
}

void TestBilanEleve::quatreVues()
{
    QTemporaryDir tmp;
    const QString groupe = tmp.path() + u"/CE1/"_s;
    QDir().mkpath(groupe);
    ecrireOctets(groupe + u"Léa_Exos.txt"_s, "14/12/2023 | Termin\xe9 |\r\n");
    ecrireOctets(groupe + u"Léa_Detail.txt"_s, "chat : chat\r\n");
    ecrireOctets(groupe + u"Léa.txt"_s, "chat|3\r\nchien|1-3\r\n");
    ecrireOctets(groupe + u"Léa_Pwd.txt"_s, "soleil");
    // Un autre élève au nom voisin ne se mêle pas au bilan.
    ecrireOctets(groupe + u"Léa2.txt"_s, "autre|3\r\n");

    VuesBilan vues;
    ChargerBilanEleve(vues, tmp.path(), groupe, u"Léa"_s, 3);

    QCOMPARE(vues.BilanExo, u"14/12/2023 | Terminé |\n"_s);
    QCOMPARE(vues.BilanDetail, u"chat : chat\n"_s);
    QCOMPARE(vues.ItemReussis, u"chat|3\nchien|1-3\n"_s);
    QCOMPARE(vues.ItemReussisRouge, (QList<bool>{true, false, false}));
    QCOMPARE(vues.MotDePasse, u"soleil"_s);
    QCOMPARE(vues.vue(Onglet::TabSheet1), vues.BilanExo);
    QCOMPARE(vues.vue(Onglet::TabSheet4), vues.MotDePasse);
}

// Aucun élève ou aucun fichier : quatre vues vides, même si des fichiers au seul suffixe
// traînent dans le dossier.
void TestBilanEleve::eleveSansFichier()
{
    QTemporaryDir tmp;
    const QString groupe = tmp.path() + u'/';
    for (const QString& nom : {u".txt"_s, u"_Pwd.txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
        ecrireOctets(groupe + nom, "orphelin");
    for (const QString& eleve : {QString(), u"Tom"_s}) {
        VuesBilan vues;
        vues.BilanExo = u"ancien"_s;
        ChargerBilanEleve(vues, tmp.path(), groupe, eleve, 3);
        QCOMPARE(vues.BilanExo, QString());
        QCOMPARE(vues.BilanDetail, QString());
        QCOMPARE(vues.ItemReussis, QString());
        QCOMPARE(vues.MotDePasse, QString());
        QCOMPARE(vues.ItemReussisRouge, QList<bool>{false});
    }
}

void TestBilanEleve::illisibleArreteLeChargement_data()
{
    QTest::addColumn<QString>("suffixe");
    QTest::addColumn<QStringList>("chargees"); // vues remplacées avant l'erreur

    QTest::newRow("détail") << u"_Detail.txt"_s << QStringList{};
    QTest::newRow("items") << u".txt"_s << QStringList{u"detail"_s};
    QTest::newRow("exercices") << u"_Exos.txt"_s << QStringList{u"detail"_s, u"items"_s};
    QTest::newRow("mot de passe") << u"_Pwd.txt"_s
                                  << QStringList{u"detail"_s, u"items"_s, u"exos"_s};
}

// L'erreur nomme le fichier ; les vues chargées avant lui gardent leur nouveau texte, les
// suivantes gardent l'ancien.
void TestBilanEleve::illisibleArreteLeChargement()
{
    QFETCH(QString, suffixe);
    QFETCH(QStringList, chargees);
    QTemporaryDir tmp;
    const QString groupe = tmp.path() + u'/';
    ecrireOctets(groupe + u"Léa_Detail.txt"_s, "nouveau");
    ecrireOctets(groupe + u"Léa.txt"_s, "nouveau");
    ecrireOctets(groupe + u"Léa_Exos.txt"_s, "nouveau");
    ecrireOctets(groupe + u"Léa_Pwd.txt"_s, "nouveau");
    const FichierIllisible illisible(groupe + u"Léa"_s + suffixe);
    QVERIFY(illisible.pret());

    VuesBilan vues;
    vues.BilanDetail = vues.ItemReussis = vues.BilanExo = vues.MotDePasse = u"ancien"_s;
    try {
        ChargerBilanEleve(vues, tmp.path(), groupe, u"Léa"_s, 3);
        QFAIL("Le fichier illisible doit arrêter le chargement.");
    } catch (const ErreurES& e) {
        // Le lien illisible mène aussi hors du dossier : refusé avant même d'être ouvert. Le
        // message nomme toujours le fichier à réparer.
        QVERIFY2(QDir::toNativeSeparators(e.texte()).contains(
                     QDir::toNativeSeparators(groupe + u"Léa"_s + suffixe)),
                 qPrintable(e.texte()));
    }
    const auto attendu = [&](const QString& vue) {
        return chargees.contains(vue) ? u"nouveau"_s : u"ancien"_s;
    };
    QCOMPARE(vues.BilanDetail, attendu(u"detail"_s));
    QCOMPARE(vues.ItemReussis, attendu(u"items"_s));
    QCOMPARE(vues.BilanExo, attendu(u"exos"_s));
    QCOMPARE(vues.MotDePasse, u"ancien"_s);
}

QTEST_GUILESS_MAIN(TestBilanEleve)
#include "tst_BilanEleve.moc"
