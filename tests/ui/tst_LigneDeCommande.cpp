// Les exports lancés en ligne de commande : appelés dans le test pour chaque cas, puis le
// vrai programme lancé sans aucun écran.

#include "Fichiers.h"
#include "LigneDeCommande.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

const QByteArray Bom = "\xEF\xBB\xBF";
const QByteArray EnTeteClasse =
    "\xC3\x89l\xC3\xA8ve;Exercices;Items;R\xC3\xA9ussis au premier essai;phon\xC3\xA9tique;"
    "phonogramme;morphogramme grammatical;morphogramme lexical;homophone;d\xC3\xA9"
    "coupage;majuscule et ponctuation;lettre muette ou doubl\xC3\xA9"
    "e;accent;autre\r\n";
const QByteArray EnTeteErreurs = "\xC3\x89l\xC3\xA8ve;Date;Exercice;R\xC3\xA9ponse attendue;"
                                 "R\xC3\xA9ponse \xC3\xA9"
                                 "crite;Types\r\n";

struct Resultat {
    int code = -1;
    QString sortie;
    QString erreur;
};

Resultat lancer(const QStringList& arguments, const QString& dossierProgramme)
{
    Resultat r;
    QTextStream sortie(&r.sortie);
    QTextStream erreur(&r.erreur);
    r.code = ExecuterLigneDeCommande(arguments, dossierProgramme, sortie, erreur);
    sortie.flush();
    erreur.flush();
    return r;
}

// Lignes de l'export, marque d'ordre et fins de ligne vérifiées au passage.
QList<QByteArray> lignesCsv(const QByteArray& octets)
{
    if (!octets.startsWith(Bom) || !octets.endsWith("\r\n"))
        return {};
    QList<QByteArray> lignes = octets.mid(Bom.size()).chopped(1).split('\n');
    for (QByteArray& l : lignes) {
        if (!l.endsWith('\r'))
            return {};
        l.chop(1);
    }
    return lignes;
}

} // namespace

class TestLigneDeCommande : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void reconnue_data();
    void reconnue();
    void aide();
    void exporterClasse();
    void exporterErreurs();
    void echecs_data();
    void echecs();
    void sansConfiguration();
    void programmeSansEcran();

private:
    QTemporaryDir m_tmp;
    QString m_programme; // dossier du programme, avec son plumeson.ini
    QString m_lancement; // dossier d'où la commande est lancée
    QString m_courantAvant;
};

// Un dossier du programme dont le plumeson.ini mène aux bilans et aux médias d'ailleurs :
// la configuration change le dossier courant, comme dans le programme.
void TestLigneDeCommande::initTestCase()
{
    m_courantAvant = QDir::currentPath();
    m_programme = m_tmp.path() + u"/programme/"_s;
    m_lancement = m_tmp.path() + u"/lancement/"_s;
    const QString bilans = m_tmp.path() + u"/bilans/"_s;
    const QString medias = m_tmp.path() + u"/medias/"_s;
    for (const QString& d : {m_programme, m_lancement, bilans + u"CE1"_s, medias})
        QVERIFY(QDir().mkpath(d));
    ecrireTexte(m_programme + u"plumeson.ini"_s,
                u"[Plumeson]\nRepertoire=%1\nBilan=%2\n"_s.arg(medias, bilans));
    const QString groupe = bilans + u"CE1/"_s;
    ecrireOctets(groupe + u"Léa.txt"_s, {});
    ecrireOctets(groupe + u"Tom.txt"_s, {});
    ecrireTexte(groupe + u"Léa_Detail.txt"_s,
                u"14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]\n"
                u"maison : maizon - mézon [25 s - 3 essais]\n"
                u"le chat : [4 s - 1 essai]\n"
                u"maison : [3 s - 1 essai (déjà tenté)]\n"
                u"\nTemps exercice : 32 s.\nScore : 8/10.\n"
                u"--------------------------------------------------------------------\n"_s);
    ecrireTexte(groupe + u"Tom_Detail.txt"_s,
                u"15/12/2023 à 09:00:00 - 1 item - Exercice sur [Chiens]\n"
                u"chien : chiens; \"ou\" [5 s - 2 essais]\n"_s);
}

void TestLigneDeCommande::cleanup()
{
    QDir::setCurrent(m_courantAvant);
}

void TestLigneDeCommande::reconnue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commande");
    QTest::newRow("sans argument") << QStringList{} << false;
    QTest::newRow("option de Qt") << QStringList{u"-platform"_s, u"offscreen"_s} << false;
    QTest::newRow("classe") << QStringList{u"--exporter-classe"_s, u"CE1"_s, u"a.csv"_s} << true;
    QTest::newRow("erreurs, incomplète") << QStringList{u"--exporter-erreurs"_s} << true;
    QTest::newRow("aide") << QStringList{u"--help"_s} << true;
}

// Une commande ne doit jamais ouvrir de fenêtre, et les options de Qt en restent une.
void TestLigneDeCommande::reconnue()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, commande);
    QCOMPARE(EstLigneDeCommande(arguments), commande);
}

void TestLigneDeCommande::aide()
{
    const Resultat r = lancer({u"--help"_s}, m_programme);
    QCOMPARE(r.code, 0);
    QVERIFY(r.sortie.contains(u"--exporter-classe GROUPE FICHIER.csv"_s));
    QVERIFY(r.sortie.contains(u"--exporter-erreurs GROUPE FICHIER.csv"_s));
    QCOMPARE(r.erreur, QString());
}

// Un chemin relatif part du dossier de lancement, même si la configuration en change.
void TestLigneDeCommande::exporterClasse()
{
    QVERIFY(QDir::setCurrent(m_lancement));
    const Resultat r = lancer({u"--exporter-classe"_s, u"ce1"_s, u"classe.csv"_s}, m_programme);
    QCOMPARE(r.erreur, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.sortie, u"2 élèves exportés dans %1\n"_s.arg(
                           QDir::toNativeSeparators(m_lancement + u"classe.csv"_s)));

    const QList<QByteArray> lignes = lignesCsv(lireOctets(m_lancement + u"classe.csv"_s));
    QCOMPARE(lignes.size(), 3);
    QCOMPARE(lignes[0] + "\r\n", EnTeteClasse);
    QVERIFY2(lignes[1].startsWith("L\xC3\xA9"
                                  "a;1;3;2;"),
             lignes[1].constData());
    QVERIFY2(lignes[2].startsWith("Tom;1;1;0;"), lignes[2].constData());
    for (const QByteArray& l : lignes)
        QCOMPARE(l.count(';'), 13);
}

void TestLigneDeCommande::exporterErreurs()
{
    const QString fichier = m_tmp.path() + u"/erreurs.csv"_s;
    const Resultat r = lancer({u"--exporter-erreurs"_s, u"CE1"_s, fichier}, m_programme);
    QCOMPARE(r.erreur, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.sortie, u"3 erreurs exportées dans %1\n"_s.arg(QDir::toNativeSeparators(fichier)));

    const QList<QByteArray> lignes = lignesCsv(lireOctets(fichier));
    QCOMPARE(lignes.size(), 4);
    QCOMPARE(lignes[0] + "\r\n", EnTeteErreurs);
    QVERIFY(lignes[1].startsWith("L\xC3\xA9"
                                 "a;14/12/2023;Dict\xC3\xA9"
                                 "es 1;maison;maizon;"));
    QVERIFY(lignes[2].startsWith("L\xC3\xA9"
                                 "a;14/12/2023;Dict\xC3\xA9"
                                 "es 1;maison;m\xC3\xA9zon;"));
    QVERIFY(lignes[3].startsWith("Tom;15/12/2023;Chiens;chien;\"chiens; \"\"ou\"\"\";"));
    // Chaque essai a au moins un type.
    for (const QByteArray& l : lignes.mid(1))
        QVERIFY(!l.endsWith(';'));
}

void TestLigneDeCommande::echecs_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("message");

    const QString fichier = m_tmp.path() + u"/echec.csv"_s;
    QTest::newRow("groupe inconnu")
        << QStringList{u"--exporter-classe"_s, u"CM2"_s, fichier} << u"Groupe inconnu : « CM2 »."_s;
    QTest::newRow("groupe vide") << QStringList{u"--exporter-classe"_s, QString(), fichier}
                                 << u"Groupe inconnu : «  »."_s;
    const QString absent = m_tmp.path() + u"/absent/echec.csv"_s;
    QTest::newRow("dossier du fichier absent")
        << QStringList{u"--exporter-erreurs"_s, u"CE1"_s, absent}
        << u"Impossible d'écrire le fichier %1. Fichier introuvable."_s.arg(
               QDir::toNativeSeparators(absent));
    QTest::newRow("fichier manquant") << QStringList{u"--exporter-classe"_s, u"CE1"_s}
                                      << u"Arguments incorrects : --exporter-classe CE1"_s;
    QTest::newRow("argument de trop")
        << QStringList{u"--exporter-erreurs"_s, u"CE1"_s, fichier, u"encore"_s}
        << u"Arguments incorrects : "_s;
    QTest::newRow("commande inconnue")
        << QStringList{u"--exporter-tout"_s, u"CE1"_s, fichier} << u"Arguments incorrects : "_s;
}

// Chaque échec : code 1, un message en français, aucun fichier écrit.
void TestLigneDeCommande::echecs()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, message);
    const Resultat r = lancer(arguments, m_programme);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.erreur.startsWith(message), qPrintable(r.erreur));
    QCOMPARE(r.sortie, QString());
    QVERIFY(!QFile::exists(m_tmp.path() + u"/echec.csv"_s));
    QVERIFY(!QFile::exists(m_tmp.path() + u"/absent"_s));
}

void TestLigneDeCommande::sansConfiguration()
{
    const QTemporaryDir vide;
    const QString fichier = vide.filePath(u"classe.csv"_s);
    const Resultat r = lancer({u"--exporter-classe"_s, u"CE1"_s, fichier}, vide.path() + u'/');
    QCOMPARE(r.code, 1);
    QCOMPARE(r.erreur, u"Fichier INI non trouvé.\n"_s);
    QVERIFY(!QFile::exists(fichier));
}

// Le vrai programme, copié seul dans un dossier avec son plumeson.ini, lancé sans écran
// (ni X, ni Wayland, ni plateforme Qt choisie) : il exporte et rend la main.
void TestLigneDeCommande::programmeSansEcran()
{
    const QString programme = m_tmp.path() + u"/copie/"_s;
    QVERIFY(QDir().mkpath(programme));
    QVERIFY(QFile::copy(QStringLiteral(PLUMESON_BINAIRE), programme + u"plumeson"_s));
    QVERIFY(QFile::copy(m_programme + u"plumeson.ini"_s, programme + u"plumeson.ini"_s));

    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        env.remove(v);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(m_lancement);
    p.start(programme + u"plumeson"_s, {u"--exporter-erreurs"_s, u"CE1"_s, u"sans_ecran.csv"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(lignesCsv(lireOctets(m_lancement + u"sans_ecran.csv"_s)).size(), 4);

    p.start(programme + u"plumeson"_s, {u"--exporter-classe"_s, u"CM2"_s, u"x.csv"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), u"Groupe inconnu : « CM2 ».\n"_s);
}

QTEST_MAIN(TestLigneDeCommande)
#include "tst_LigneDeCommande.moc"
