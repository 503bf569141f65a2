// Les exports lancés en ligne de commande : appelés dans le test pour chaque cas, puis le
// vrai programme lancé sans aucun écran. L'exercice fabriqué d'une liste : avec une voix
// imitée pour chaque cas, puis la vraie voix, relu par libsndfile et par les règles des items.

#include "EcrivainWavSndfile.h"
#include "FausseSynthese.h"
#include "Fichiers.h"
#include "Items.h"
#include "LigneDeCommande.h"
#include "Tableur.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
// Les noms en UTF-16 : un item « 中 » n'a pas de nom dans la page de code du poste.
#include <windows.h>
#define ENABLE_SNDFILE_WINDOWS_PROTOTYPES 1
#endif
#include <sndfile.h>

#include <algorithm>
#include <cstdlib>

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

// La commande avec la voix des tests et le vrai écrivain de sons.
Resultat lancerAvecVoix(const QStringList& arguments, const QString& dossierProgramme,
                        Synthese& synthese)
{
    Resultat r;
    QTextStream sortie(&r.sortie);
    QTextStream erreur(&r.erreur);
    EcrivainWavSndfile ecrivain;
    r.code =
        ExecuterLigneDeCommande(arguments, dossierProgramme, sortie, erreur, synthese, ecrivain);
    sortie.flush();
    erreur.flush();
    return r;
}

Resultat creer(const QString& dossier, const QString& liste, const QString& dossierProgramme,
               Synthese& synthese)
{
    Resultat r;
    QTextStream sortie(&r.sortie);
    QTextStream erreur(&r.erreur);
    EcrivainWavSndfile ecrivain;
    r.code = ExecuterLigneDeCommande({u"--creer-exercice"_s, dossier, liste}, dossierProgramme,
                                     sortie, erreur, synthese, ecrivain);
    sortie.flush();
    erreur.flush();
    return r;
}

// Le vrai programme copié seul dans le dossier, avec le plumeson.ini donné.
bool copierProgramme(const QString& dossier, const QString& ini)
{
    return QDir().mkpath(dossier) &&
           QFile::copy(QStringLiteral(PLUMESON_BINAIRE), dossier + u"plumeson"_s) &&
           QFile::copy(ini, dossier + u"plumeson.ini"_s);
}

// Ce que le programme écrit sur ses sorties : sous Windows, en mode texte, chaque fin de
// ligne y devient CR LF, comme les autres programmes de la console.
QString texteDuProgramme(const QByteArray& octets)
{
    QString texte = QString::fromUtf8(octets);
#ifdef Q_OS_WIN
    texte.replace(u"\r\n"_s, u"\n"_s);
#endif
    return texte;
}

// Le vrai programme, lancé sans écran ni plateforme Qt choisie depuis le dossier donné ; une
// commande qui ne rend pas la main est arrêtée.
Resultat lancerProgramme(const QString& programme, const QStringList& arguments,
                         const QString& dossier)
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const QString& v : {u"DISPLAY"_s, u"WAYLAND_DISPLAY"_s, u"QT_QPA_PLATFORM"_s})
        env.remove(v);
    p.setProcessEnvironment(env);
    p.setWorkingDirectory(dossier);
    p.start(programme, arguments);
    Resultat r;
    if (!p.waitForFinished(60000)) {
        p.kill();
        p.waitForFinished();
        r.erreur = u"ne rend pas la main"_s;
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.sortie = texteDuProgramme(p.readAllStandardOutput());
    r.erreur += texteDuProgramme(p.readAllStandardError());
    return r;
}

// Une voix qui, en disant une réponse, voit son item écrit par un autre poste : il apparaît
// entre la vérification de la liste et l'écriture.
class SyntheseDevancee : public FausseSynthese {
public:
    QString dossier;
    QString devance; // le texte dont l'item apparaît pendant qu'il est dit
    Son dire(const QString& texte, const ReglagesVoix& reglages) override
    {
        if (texte == devance)
            ecrireOctets(dossier + texte + u".wav"_s, "item de l'autre poste");
        return FausseSynthese::dire(texte, reglages);
    }
};

// Un écrivain qui voit l'item apparaître pendant qu'il l'écrit sous son nom temporaire.
class EcrivainDevance : public EcrivainWavSndfile {
public:
    QString chemin;
    void ecrire(QIODevice& fichier, const Son& son) override
    {
        if (!chemin.isEmpty())
            ecrireOctets(chemin, "item de l'autre poste");
        chemin.clear();
        EcrivainWavSndfile::ecrire(fichier, son);
    }
};

QStringList items(const QString& dossier)
{
    return QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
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
    void exporterSemaines();
    void exporterErreurs();
    void echecs_data();
    void echecs();
    void sansConfiguration();
    void programmeSansEcran();
    void optionInconnue_data();
    void optionInconnue();
    void argumentsEnOctets_data();
    void argumentsEnOctets();
    void nomEnLatin1();
    void exportsAuTableur();
    void exportParUnLien_data();
    void exportParUnLien();
    void fichierDejaLa_data();
    void fichierDejaLa();
    void semainesAVenir();
    void listeQuiNEstPasUnFichier_data();
    void listeQuiNEstPasUnFichier();
    void itemApparuEntreTemps_data();
    void itemApparuEntreTemps();
    void creerExercice_data();
    void creerExercice();
    void creerOuLesElevesNeCommencentPas_data();
    void creerOuLesElevesNeCommencentPas();
    void creerSansSynthese();
    void creerRacineInterdite();
    void creerSansRacine();
    void creerAvecLaVraieVoix();
    void eleveIllisible_data();
    void eleveIllisible();
    void aucunEleveLisible();

    void exerciceRevision_data();
    void exerciceRevision();

private:
    QString copieDuProgramme();

    QTemporaryDir m_tmp;
    QString m_programme; // dossier du programme, avec son plumeson.ini
    QString m_lancement; // dossier d'où la commande est lancée
    QString m_courantAvant;
    QString m_medias;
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
    m_medias = medias;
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
    QTest::newRow("option de Qt en double tiret")
        << QStringList{u"--style=fusion"_s, u"-reverse"_s} << false;
    QTest::newRow("option mal tapée") << QStringList{u"--aide"_s} << true;
    QTest::newRow("commande mal tapée")
        << QStringList{u"--exporter-class"_s, u"CE1"_s, u"a.csv"_s} << true;
    QTest::newRow("tiret seul") << QStringList{u"-"_s} << true;
    QTest::newRow("exercice") << QStringList{u"--creer-exercice"_s, u"CE1/Animaux"_s,
                                             u"liste.txt"_s}
                              << true;
    QTest::newRow("révision") << QStringList{u"--exercice-revision"_s, u"CE1"_s, u"R"_s} << true;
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
    QVERIFY(r.sortie.contains(u"--exporter-erreurs GROUPE FICHIER.csv [--remplacer]"_s));
    QVERIFY(r.sortie.contains(u"--creer-exercice DOSSIER LISTE.txt"_s));
    QVERIFY(r.sortie.contains(u"n'est jamais remplacé"_s));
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
    // "maison", manqué puis juste quand il revient, est un item, pas une réussite du premier
    // coup.
    QVERIFY2(lignes[1].startsWith("L\xC3\xA9"
                                  "a;1;2;1;"),
             lignes[1].constData());
    QVERIFY2(lignes[2].startsWith("Tom;1;1;0;"), lignes[2].constData());
    for (const QByteArray& l : lignes)
        QCOMPARE(l.count(';'), 13);
}

// Une ligne par élève et par semaine où il a fait un exercice, comme l'export de la vue.
void TestLigneDeCommande::exporterSemaines()
{
    const QString fichier = m_tmp.path() + u"/semaines.csv"_s;
    const Resultat r = lancer({u"--exporter-semaines"_s, u"CE1"_s, fichier}, m_programme);
    QCOMPARE(r.erreur, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.sortie, u"2 semaines exportées de 2 élèves dans %1\n"_s.arg(
                           QDir::toNativeSeparators(fichier)));
    const QList<QByteArray> lignes = lignesCsv(lireOctets(fichier));
    QCOMPARE(lignes.size(), 3);
    QVERIFY2(lignes[0].startsWith("\xC3\x89l\xC3\xA8ve;Semaine;Items;"), lignes[0].constData());
    // Léa : "maison", manqué puis juste quand il revient, est un item sans réussite.
    QVERIFY2(lignes[1].startsWith("L\xC3\xA9"
                                  "a;11/12/2023;2;1;"),
             lignes[1].constData());
    for (const QByteArray& l : lignes)
        QCOMPARE(l.count(';'), 13);
}

void TestLigneDeCommande::exporterErreurs()
{
    // L'exercice de Tom sous la racine des médias : il est nommé par son chemin entier,
    // comme dans l'export de la vue de la classe ; celui de Léa n'y est pas.
    const QString chiens = m_medias + u"CE2/Chiens/"_s;
    QVERIFY(QDir().mkpath(chiens));
    const auto menage = qScopeGuard([&] { QDir(m_medias + u"CE2"_s).removeRecursively(); });
    ecrireOctets(chiens + u"chien.wav"_s, "RIFF");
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
    QVERIFY(lignes[3].startsWith("Tom;15/12/2023;CE2/Chiens;chien;\"chiens; \"\"ou\"\"\";"));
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
    QTest::newRow("commande inconnue") << QStringList{u"--exporter-tout"_s, u"CE1"_s, fichier}
                                       << u"Option inconnue : --exporter-tout\n\nUtilisation : "_s;
    QTest::newRow("--remplacer deux fois")
        << QStringList{u"--exporter-classe"_s, u"CE1"_s, fichier, u"--remplacer"_s,
                       u"--remplacer"_s}
        << u"Option donnée deux fois : --remplacer\n\nUtilisation : "_s;
    QTest::newRow("commande deux fois")
        << QStringList{u"--exporter-semaines"_s, u"CE1"_s, u"--exporter-semaines"_s, fichier}
        << u"Option donnée deux fois : --exporter-semaines\n\nUtilisation : "_s;
    QTest::newRow("option inconnue après la commande")
        << QStringList{u"--exporter-erreurs"_s, u"CE1"_s, fichier, u"--ecraser"_s}
        << u"Option inconnue : --ecraser\n\nUtilisation : "_s;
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
    QCOMPARE(texteDuProgramme(p.readAllStandardError()), QString());
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(lignesCsv(lireOctets(m_lancement + u"sans_ecran.csv"_s)).size(), 4);

    p.start(programme + u"plumeson"_s, {u"--exporter-classe"_s, u"CM2"_s, u"x.csv"_s});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(texteDuProgramme(p.readAllStandardError()), u"Groupe inconnu : « CM2 ».\n"_s);
}

void TestLigneDeCommande::optionInconnue_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("commande sans e") << QStringList{u"--exporter-class"_s, u"CE1"_s, u"a.csv"_s};
    QTest::newRow("commande anglaise") << QStringList{u"--export-classe"_s, u"CE1"_s, u"a.csv"_s};
    QTest::newRow("aide en français") << QStringList{u"--aide"_s};
    QTest::newRow("un seul tiret") << QStringList{u"-help"_s};
    QTest::newRow("majuscules") << QStringList{u"--HELP"_s};
    QTest::newRow("exercice anglais")
        << QStringList{u"--creer-exercise"_s, u"CE1/X"_s, u"liste.txt"_s};
}

// Une option mal tapée : le vrai programme, sans aucun écran, le dit avec l'aide et rend 1,
// sans chercher à ouvrir de fenêtre (sans écran, la boîte à outils abandonnerait).
void TestLigneDeCommande::optionInconnue()
{
    QFETCH(QStringList, arguments);
    const Resultat r = lancerProgramme(QStringLiteral(PLUMESON_BINAIRE), arguments, m_lancement);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.erreur.startsWith(
                 u"Option inconnue : %1\n\nUtilisation : plumeson"_s.arg(arguments.first())),
             qPrintable(r.erreur));
    QVERIFY(r.erreur.contains(u"--exporter-classe GROUPE FICHIER.csv"_s));
    QCOMPARE(r.sortie, QString());
    QVERIFY(!QFileInfo::exists(m_lancement + u"a.csv"_s));
}

void TestLigneDeCommande::argumentsEnOctets_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("argument");
    QTest::newRow("ASCII") << QByteArray("classe.csv") << u"classe.csv"_s;
    QTest::newRow("UTF-8") << QByteArray("\xC3\xA9t\xC3\xA9.csv") << u"été.csv"_s;
    QTest::newRow("Latin-1") << QByteArray("\xE9t\xE9.csv") << u"été.csv"_s;
    QTest::newRow("Windows-1252") << QByteArray("\x9C"
                                                "uf.csv")
                                  << u"œuf.csv"_s;
}

// Chaque argument garde ses lettres, qu'il vienne d'un terminal UTF-8 ou Latin-1.
void TestLigneDeCommande::argumentsEnOctets()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, argument);
    const char* argv[] = {"plumeson", "--exporter-classe", octets.constData(), nullptr};
    QCOMPARE(ArgumentsDeLaLigne(3, argv), (QStringList{u"--exporter-classe"_s, argument}));
}

// Le vrai programme reçoit le nom en octets Latin-1, tel qu'un vieux terminal l'envoie.
void TestLigneDeCommande::nomEnLatin1()
{
    const QString sh = QStandardPaths::findExecutable(u"sh"_s);
    if (sh.isEmpty())
        QSKIP("pas de sh pour passer des octets tels quels");
    const QString programme = m_tmp.path() + u"/latin1/"_s;
    QVERIFY(copierProgramme(programme, m_programme + u"plumeson.ini"_s));
    const Resultat r = lancerProgramme(
        sh,
        {u"-c"_s, u"exec \"$0\" --exporter-classe CE1 \"$(printf '\\351t\\351.csv')\""_s,
         programme + u"plumeson"_s},
        m_lancement);
    QCOMPARE(r.erreur, QString());
    QCOMPARE(r.code, 0);
    QCOMPARE(r.sortie, u"2 élèves exportés dans %1\n"_s.arg(
                           QDir::toNativeSeparators(m_lancement + u"été.csv"_s)));
    QVERIFY(QFileInfo(m_lancement + u"été.csv"_s).isFile());
    for (const QString& f : QDir(m_lancement).entryList(QDir::Files))
        QVERIFY2(!f.contains(QChar::ReplacementCharacter), qPrintable(f));
}

// Ce qu'un élève tape ou choisit comme prénom, et ce qu'un fichier retouché à la main met dans
// l'en-tête d'un exercice, ouverts dans LibreOffice Calc après les deux exports du vrai
// programme : aucune cellule n'est une formule, chaque texte se lit en entier.
void TestLigneDeCommande::exportsAuTableur()
{
    if (programmeTableur().isEmpty())
        QSKIP("LibreOffice Calc (soffice) n'est pas installé.");
    const QTemporaryDir tmp;
    const QString programme = tmp.path() + u"/programme/"_s;
    const QString groupe = tmp.path() + u"/bilans/CM1/"_s;
    QVERIFY(QDir().mkpath(programme) && QDir().mkpath(groupe) &&
            QDir().mkpath(tmp.path() + u"/medias"_s));
    QVERIFY(QFile::copy(QStringLiteral(PLUMESON_BINAIRE), programme + u"plumeson"_s));
    ecrireTexte(
        programme + u"plumeson.ini"_s,
        u"[Plumeson]\nRepertoire=%1/medias/\nBilan=%2/bilans/\n"_s.arg(tmp.path(), tmp.path()));
    const QStringList prenoms{
        u"=1+1"_s, u"-2+3"_s, u"+1"_s, u"@SUM(1;2)"_s,
        // Sans guillemet ni deux-points, qu'un nom de fichier d'élève ne garde pas.
        u"=HYPERLINK(CHAR(104)&CHAR(116)&CHAR(116)&CHAR(112)&CHAR(58)&CHAR(47)&CHAR(47)&CHAR(120))"_s};
    for (const QString& p : prenoms)
        ecrireOctets(groupe + p + u".txt"_s, {});
    const QStringList ecrits{u"=HYPERLINK(\"http://x\";\"Clique ici\")"_s,
                             u"=WEBSERVICE(\"http://x\")"_s, u"=DDE(\"sh\";\"x\";\"y\")"_s,
                             u"-1+1"_s, u"@A1"_s};
    QString detail = u"14/12/2023 à 10:32:05 - 5 items - Exercice sur [Dictées]\n"_s;
    for (const QString& e : ecrits)
        detail += u"maison : "_s + e + u" [5 s - 2 essais]\n"_s;
    // Une ligne d'en-tête retouchée : formules dans la date, le dossier, la réponse attendue.
    detail += u"=1+1 à 10:40:00 - 1 item - Exercice sur [=2+2]\n=3+3 : chat [5 s - 2 essais]\n"_s;
    for (const QString& p : prenoms)
        ecrireTexte(groupe + p + u"_Detail.txt"_s, detail);

    for (const QString& commande : {u"--exporter-classe"_s, u"--exporter-erreurs"_s}) {
        const Resultat r =
            lancerProgramme(programme + u"plumeson"_s,
                            {commande, u"CM1"_s, commande.mid(11) + u".csv"_s}, tmp.path());
        QVERIFY2(r.code == 0, qPrintable(r.erreur));
    }
    QString echec;
    const QList<FeuilleTableur> feuilles = ouvrirAuTableur(
        {lireOctets(tmp.path() + u"/classe.csv"_s), lireOctets(tmp.path() + u"/erreurs.csv"_s)},
        echec);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    QCOMPARE(feuilles.size(), 2);

    QStringList textes; // ce que le tableur montre, colonne par colonne, apostrophe ôtée
    for (const FeuilleTableur& f : feuilles) {
        for (const QList<CelluleTableur>& ligne : f) {
            for (const CelluleTableur& c : ligne) {
                QVERIFY2(c.formule.isEmpty(), qPrintable(c.formule));
                textes << (c.texte.startsWith(u'\'') ? c.texte.mid(1) : c.texte);
            }
        }
    }
    // Les comptes restent des nombres.
    QCOMPARE(feuilles[0].size(), prenoms.size() + 1);
    for (const QList<CelluleTableur>& ligne : feuilles[0].mid(1)) {
        QCOMPARE(ligne.value(1).genre, u"float"_s);
        QCOMPARE(ligne.value(1).valeur, u"2"_s);
    }
    for (const QString& t : prenoms + ecrits + QStringList{u"=1+1"_s, u"=2+2"_s, u"=3+3"_s})
        QVERIFY2(textes.contains(t), qPrintable(t));
    QCOMPARE(feuilles[1].size(), 1 + prenoms.size() * (ecrits.size() + 1));
}

void TestLigneDeCommande::exportParUnLien_data()
{
    QTest::addColumn<QString>("cible"); // où mène le lien mis au nom de l'export
    QTest::addColumn<QString>("avecRemplacer");
    QTest::addColumn<QString>("sansRemplacer");
    // Le lien suivi mène dans un dossier protégé : refusé avant même de le regarder.
    QTest::newRow("la configuration")
        << u"../programme/plumeson.ini"_s << u"dossier du programme"_s << u"dossier du programme"_s;
    QTest::newRow("le détail d'un camarade")
        << u"../bilans/CE1/Léa_Detail.txt"_s << u"dossier des bilans"_s << u"dossier des bilans"_s;
    // Ailleurs : déjà là sans --remplacer ; avec, le lien lui-même est refusé.
    QTest::newRow("un fichier du système") << u"systeme"_s << u"lien"_s << u"existe déjà"_s;
}

// Un élève a mis un lien au nom de l'export : rien n'est écrit à travers lui, ni sur ce
// qu'il vise, même pour l'administrateur, que les droits n'arrêtent pas.
void TestLigneDeCommande::exportParUnLien()
{
#ifdef Q_OS_WIN
    QSKIP("QFile::link fait sous Windows un raccourci .lnk, un fichier ordinaire que le système "
          "ne suit pas : aucun lien à refuser");
#endif
    QFETCH(QString, cible);
    QFETCH(QString, avecRemplacer);
    QFETCH(QString, sansRemplacer);
    const QTemporaryDir systeme;
    if (cible == u"systeme"_s) {
        cible = systeme.filePath(u"passwd"_s);
        ecrireOctets(cible, "root:x:0:0:root:/root:/bin/bash\n");
        QFile::setPermissions(cible, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                         QFileDevice::ReadGroup | QFileDevice::ReadOther);
    }
    const QString exports = m_tmp.path() + u"/exports/"_s;
    QVERIFY(QDir().mkpath(exports));
    const QString lien = exports + u"classe.csv"_s;
    QFile::remove(lien);
    QVERIFY(QFile::link(cible, lien));
    const QString vise = QFileInfo(lien).canonicalFilePath();
    QVERIFY2(!vise.isEmpty(), qPrintable(cible));
    const QByteArray avant = lireOctets(vise);
    // Si le fichier visé a été remplacé, les cas suivants le retrouvent quand même.
    const auto remettre = qScopeGuard([&] {
        if (lireOctets(vise) != avant)
            ecrireOctets(vise, avant);
        QFile::remove(lien);
    });

    for (const QString& commande : {u"--exporter-classe"_s, u"--exporter-erreurs"_s}) {
        for (const bool remplacer : {false, true}) {
            // La configuration change le dossier courant : chaque commande part du même.
            QVERIFY(QDir::setCurrent(m_tmp.path()));
            QStringList arguments{commande, u"CE1"_s, u"exports/classe.csv"_s};
            if (remplacer)
                arguments << u"--remplacer"_s;
            const Resultat r = lancer(arguments, m_programme);
            QCOMPARE(r.code, 1);
            QCOMPARE(r.sortie, QString());
            QVERIFY2(r.erreur.contains(QDir::toNativeSeparators(lien)), qPrintable(r.erreur));
            QVERIFY2(r.erreur.contains(remplacer ? avecRemplacer : sansRemplacer) &&
                         !r.erreur.contains(u"exporté"_s),
                     qPrintable(r.erreur));
            QVERIFY(QFileInfo(lien).isSymLink());
            QCOMPARE(QFileInfo(lien).symLinkTarget(), vise);
            QCOMPARE(lireOctets(vise), avant);
        }
    }
    QCOMPARE(QDir(exports).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden |
                                     QDir::System),
             QStringList{u"classe.csv"_s});
}

void TestLigneDeCommande::fichierDejaLa_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("chemin"); // tel que tapé, depuis le dossier du programme
    QTest::addColumn<QString>("vise");   // le fichier qu'il désigne, sous le dossier de test
    QTest::addColumn<bool>("remplacer");
    QTest::addColumn<QString>("message"); // vide quand l'export est écrit

    const QString programme = u"dossier du programme"_s;
    const QString bilans = u"dossier des bilans"_s;
    const QString medias = u"dossier des exercices"_s;
    const QString dejaLa = u"existe déjà : il n'est remplacé qu'avec --remplacer"_s;
    QTest::newRow("plumeson.ini") << u"--exporter-semaines"_s << u"plumeson.ini"_s
                                  << u"programme/plumeson.ini"_s << false << programme;
    QTest::newRow("plumeson.ini, remplacé") << u"--exporter-semaines"_s << u"plumeson.ini"_s
                                            << u"programme/plumeson.ini"_s << true << programme;
    QTest::newRow("le programme") << u"--exporter-classe"_s << u"./plumeson"_s
                                  << u"programme/plumeson"_s << true << programme;
    QTest::newRow("une bibliothèque") << u"--exporter-erreurs"_s << u"lib/libQt6Core.so.6"_s
                                      << u"programme/lib/libQt6Core.so.6"_s << true << programme;
    QTest::newRow("nouveau, dans le dossier du programme")
        << u"--exporter-classe"_s << u"classe.csv"_s << u"programme/classe.csv"_s << false
        << programme;
    QTest::newRow("le détail d'un élève")
        << u"--exporter-classe"_s << u"../bilans/CE1/Léa_Detail.txt"_s
        << u"bilans/CE1/Léa_Detail.txt"_s << true << bilans;
    QTest::newRow("par un détour")
        << u"--exporter-erreurs"_s << u"../lancement/../bilans/./CE1/Tom.txt"_s
        << u"bilans/CE1/Tom.txt"_s << true << bilans;
    QTest::newRow("par un lien vers les bilans")
        << u"--exporter-semaines"_s << u"../raccourci/CE1/Tom_Detail.txt"_s
        << u"bilans/CE1/Tom_Detail.txt"_s << true << bilans;
    QTest::newRow("nouveau, sous les bilans")
        << u"--exporter-classe"_s << u"../bilans/CE1/classe.csv"_s << u"bilans/CE1/classe.csv"_s
        << false << bilans;
    QTest::newRow("nouveau, sous un dossier absent des médias")
        << u"--exporter-classe"_s << u"../medias/Absent/../classe.csv"_s << u"medias/classe.csv"_s
        << false << medias;
    QTest::newRow("ailleurs, déjà là") << u"--exporter-classe"_s << u"../lancement/ancien.csv"_s
                                       << u"lancement/ancien.csv"_s << false << dejaLa;
    QTest::newRow("ailleurs, remplacé") << u"--exporter-classe"_s << u"../lancement/ancien.csv"_s
                                        << u"lancement/ancien.csv"_s << true << QString();
    QTest::newRow("ailleurs, nouveau") << u"--exporter-semaines"_s << u"../lancement/neuf.csv"_s
                                       << u"lancement/neuf.csv"_s << false << QString();
}

// Le vrai programme lancé depuis son dossier : un export ne remplace un fichier qu'avec
// --remplacer, et jamais celui d'un élève, d'un exercice ou du programme.
void TestLigneDeCommande::fichierDejaLa()
{
    QFETCH(QString, commande);
    QFETCH(QString, chemin);
    QFETCH(QString, vise);
    QFETCH(bool, remplacer);
    QFETCH(QString, message);
#ifdef Q_OS_WIN
    if (QTest::currentDataTag() == QByteArrayView("par un lien vers les bilans"))
        QSKIP("QFile::link fait sous Windows un raccourci .lnk, que le système ne suit pas");
#endif

    const QString programme = copieDuProgramme();
    QVERIFY(!programme.isEmpty());
    if (!QFileInfo::exists(programme + u"lib/libQt6Core.so.6"_s)) {
        QVERIFY(QDir().mkpath(programme + u"lib"_s));
        ecrireOctets(programme + u"lib/libQt6Core.so.6"_s, "bibliothèque");
        QFile::link(m_tmp.path() + u"/bilans"_s, m_tmp.path() + u"/raccourci"_s);
    }
    // Le dossier du programme de la ligne est celui de la copie.
    vise.replace(u"programme/"_s, u"copie-reelle/"_s);
    const QString fichier = m_tmp.path() + u'/' + vise;
    if (QTest::currentDataTag() == QByteArrayView("ailleurs, déjà là") ||
        QTest::currentDataTag() == QByteArrayView("ailleurs, remplacé"))
        ecrireOctets(fichier, "l'ancien export");
    const bool existait = QFileInfo::exists(fichier);
    const QByteArray avant = lireOctets(fichier);
    const QByteArray ini = lireOctets(programme + u"plumeson.ini"_s);
    const auto menage = qScopeGuard([&] {
        if (!existait || vise.startsWith(u"lancement/"_s))
            QFile::remove(fichier);
        else if (lireOctets(fichier) != avant)
            ecrireOctets(fichier, avant);
    });

    QStringList arguments{commande, u"CE1"_s, chemin};
    if (remplacer)
        arguments << u"--remplacer"_s;
    const Resultat r = lancerProgramme(programme + u"plumeson"_s, arguments, programme);
    QCOMPARE(lireOctets(programme + u"plumeson.ini"_s), ini);
    if (message.isEmpty()) {
        QCOMPARE(r.erreur, QString());
        QCOMPARE(r.code, 0);
        QVERIFY(lignesCsv(lireOctets(fichier)).size() >= 3);
        return;
    }
    QCOMPARE(r.code, 1);
    QCOMPARE(r.sortie, QString());
    QVERIFY2(r.erreur.startsWith(u"Le fichier "_s) && r.erreur.contains(message),
             qPrintable(r.erreur));
    QCOMPARE(QFileInfo::exists(fichier), existait);
    QCOMPARE(lireOctets(fichier), avant);
}

// Le vrai programme copié une fois dans son dossier, avec le plumeson.ini des tests ; vide
// si la copie échoue.
QString TestLigneDeCommande::copieDuProgramme()
{
    const QString programme = m_tmp.path() + u"/copie-reelle/"_s;
    if (QFileInfo::exists(programme + u"plumeson"_s) ||
        copierProgramme(programme, m_programme + u"plumeson.ini"_s))
        return programme;
    return {};
}

// Un poste à l'horloge déréglée a daté des exercices de 2090 et au-delà, plus de semaines que
// l'export n'en garde : la vraie semaine reste, et l'enseignant apprend ce qui est laissé.
void TestLigneDeCommande::semainesAVenir()
{
    const QString programme = copieDuProgramme();
    QVERIFY(!programme.isEmpty());
    const QString groupe = m_tmp.path() + u"/bilans/Futur/"_s;
    QVERIFY(QDir().mkpath(groupe));
    const auto menage = qScopeGuard([&] { QDir(groupe).removeRecursively(); });
    const auto exercice = [](QDate jour, const QString& item) {
        return jour.toString(u"dd/MM/yyyy"_s) +
               u" à 10:00:00 - 1 item - Exercice sur [Dictées 1]\n%1 [3 s - 2 essais]\n"
               u"\nTemps exercice : 3 s.\nScore : 5/10.\n"
               u"--------------------------------------------------------------------\n"_s.arg(
                   item);
    };
    QString detail = exercice(QDate(2023, 12, 14), u"maison : maizon"_s);
    const int aVenir = 1001;
    for (int i = 0; i < aVenir; ++i)
        detail += exercice(QDate(2090, 1, 2).addDays(7 * i), u"chat : cha"_s);
    ecrireOctets(groupe + u"Max.txt"_s, {});
    ecrireTexte(groupe + u"Max_Detail.txt"_s, detail);

    const QString fichier = m_lancement + u"futur.csv"_s;
    const Resultat r = lancerProgramme(
        programme + u"plumeson"_s, {u"--exporter-semaines"_s, u"Futur"_s, fichier}, m_lancement);
    QCOMPARE(r.erreur,
             u"%1 exercices datés après aujourd'hui ne sont pas dans les progrès par "
             u"semaine : l'horloge d'un poste était sans doute mal réglée.\n"_s.arg(aVenir));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.sortie,
             u"1 semaine exportée de 1 élève dans %1\n"_s.arg(QDir::toNativeSeparators(fichier)));
    const QList<QByteArray> lignes = lignesCsv(lireOctets(fichier));
    QCOMPARE(lignes.size(), 2);
    QVERIFY2(lignes[1].startsWith("Max;11/12/2023;1;0;"), lignes[1].constData());
}

void TestLigneDeCommande::listeQuiNEstPasUnFichier_data()
{
    QTest::addColumn<QString>("genre");
    QTest::newRow("tube") << u"tube"_s;
    QTest::newRow("dossier") << u"dossier"_s;
}

// Une liste qui est un tube ne fait pas attendre le vrai programme, un dossier n'est pas
// « introuvable » : les deux sont refusés, rien n'est créé.
void TestLigneDeCommande::listeQuiNEstPasUnFichier()
{
    QFETCH(QString, genre);
    const QTemporaryDir tmp;
    const QString liste = tmp.filePath(u"liste.txt"_s);
    if (genre == u"tube"_s) {
        const QString mkfifo = QStandardPaths::findExecutable(u"mkfifo"_s);
        if (mkfifo.isEmpty())
            QSKIP("pas de mkfifo");
        QCOMPARE(QProcess::execute(mkfifo, {liste}), 0);
    } else {
        QVERIFY(QDir().mkdir(liste));
    }
    const QString programme = tmp.path() + u"/programme/"_s;
    QVERIFY(copierProgramme(programme, m_programme + u"plumeson.ini"_s));
    const Resultat r =
        lancerProgramme(programme + u"plumeson"_s,
                        {u"--creer-exercice"_s, u"CE1/Tube"_s, u"liste.txt"_s}, tmp.path());
    QCOMPARE(r.erreur, u"Impossible de lire la liste %1. Accès au fichier refusé.\n"_s.arg(
                           QDir::toNativeSeparators(liste)));
    QCOMPARE(r.code, 1);
    QVERIFY(!QFileInfo::exists(m_medias + u"CE1/Tube"_s));
}

void TestLigneDeCommande::itemApparuEntreTemps_data()
{
    QTest::addColumn<bool>("pendantLEcriture"); // sinon pendant que la voix le dit
    QTest::newRow("avant l'écriture") << false;
    QTest::newRow("pendant l'écriture") << true;
}

// Deux postes fabriquent le même exercice : un item écrit par l'autre après la vérification
// est gardé et signalé, et la commande continue avec les suivants.
void TestLigneDeCommande::itemApparuEntreTemps()
{
    QFETCH(bool, pendantLEcriture);
    const QString relatif = u"CE1/Ensemble "_s + QString::number(pendantLEcriture);
    const QString dossier = QDir(m_medias).canonicalPath() + u'/' + relatif + u'/';
    ecrireOctets(m_tmp.path() + u"/ensemble.txt"_s, "le chat\nle chien\nla souris\n");
    SyntheseDevancee synthese;
    EcrivainDevance ecrivain;
    if (pendantLEcriture) {
        // Le premier item écrit, « le chat », prend le nom temporaire ; l'autre poste écrit
        // le sien sous le nom final pendant ce temps.
        ecrivain.chemin = dossier + u"le chat.wav"_s;
    } else {
        synthese.dossier = dossier;
        synthese.devance = u"le chien"_s;
    }
    Resultat r;
    {
        QTextStream sortie(&r.sortie);
        QTextStream erreur(&r.erreur);
        r.code = ExecuterLigneDeCommande(
            {u"--creer-exercice"_s, relatif, m_tmp.path() + u"/ensemble.txt"_s}, m_programme,
            sortie, erreur, synthese, ecrivain);
    }
    const QString garde = pendantLEcriture ? u"le chat"_s : u"le chien"_s;
    const int ligne = pendantLEcriture ? 1 : 2;
    QCOMPARE(r.erreur, u"déjà là, gardé : %1.wav (ligne %2)\n"_s.arg(garde).arg(ligne));
    QCOMPARE(r.code, 0);
    QVERIFY2(
        r.sortie.endsWith(u"2 items écrits dans %1\n"_s.arg(QDir::toNativeSeparators(dossier))),
        qPrintable(r.sortie));
    QCOMPARE(items(dossier),
             (QStringList{u"la souris.wav"_s, u"le chat.wav"_s, u"le chien.wav"_s}));
    QCOMPARE(lireOctets(dossier + garde + u".wav"_s), QByteArray("item de l'autre poste"));
}

void TestLigneDeCommande::creerExercice_data()
{
    QTest::addColumn<QByteArray>("liste");
    QTest::addColumn<QStringList>("deja"); // items posés avant la commande
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<QString>("erreur");
    QTest::addColumn<QStringList>("dits");
    QTest::addColumn<QStringList>("fichiers"); // le dossier après la commande

    QTest::newRow("accents, question, réponses possibles")
        << QByteArray("le ch\xC3\xA2teau\r\n\r\nQui est l\xC3\xA0 ?\r\n cl\xC3\xA9\xC2\xA3"
                      "clef\r\n")
        << QStringList() << 0
        << u"écrit : le château.wav\nécrit : Qui est là #int#.wav\nécrit : clé£clef.wav\n"
           u"3 items écrits dans "_s
        << QString() << QStringList{u"le château"_s, u"Qui est là ?"_s, u"clé"_s}
        << QStringList{u"Qui est là #int#.wav"_s, u"clé£clef.wav"_s, u"le château.wav"_s};
    QTest::newRow("Windows-1252") << QByteArray("\xE9t\xE9\r\n\x9C"
                                                "uf\r\n")
                                  << QStringList() << 0
                                  << u"écrit : été.wav\nécrit : œuf.wav\n2 items écrits dans "_s
                                  << QString() << QStringList{u"été"_s, u"œuf"_s}
                                  << QStringList{u"été.wav"_s, u"œuf.wav"_s};
    QTest::newRow("doublons et ligne refusée, rien d'écrit")
        << QByteArray("le chat\nchien\nLe Chat\nchien #int#\nle chat\n") << QStringList() << 1
        << QString()
        << u"Ligne 3 : « Le Chat » donnerait le même fichier que la ligne 1 (« le chat.wav »)\n"
           u"Ligne 4 : La réponse « chien #int# » contient « #int# », qui se relirait « ? » : "
           u"aucun nom de fichier ne peut garder ce texte.\n"
           u"Ligne 5 : « le chat » donnerait le même fichier que la ligne 1 (« le chat.wav »)\n"
           u"Aucun item écrit : corrigez la liste puis relancez la commande.\n"_s
        << QStringList() << QStringList();
    QTest::newRow("item déjà là, gardé")
        << QByteArray("le chat\nla souris\n") << QStringList{u"Le chat.WAV"_s} << 0
        << u"écrit : la souris.wav\n1 item écrit dans "_s
        << u"déjà là, gardé : Le chat.WAV (ligne 1)\n"_s << QStringList{u"la souris"_s}
        << QStringList{u"Le chat.WAV"_s, u"la souris.wav"_s};
    // La voix ne dit ni ponctuation ni symbole seuls, ni les chiffres d'une autre écriture :
    // refusés à la vérification, pas au milieu de la fabrication. Une espace sans chasse
    // seule est ôtée comme tout invisible : sa ligne est vide, sautée.
    QTest::newRow("rien à dire, rien d'écrit")
        << QByteArray("chat\n..\nchien\n?\n#\n\xE2\x80\x8B\nmaison\n\xD9\xA1\n?\xC2\xA3"
                      "chat\n")
        << QStringList() << 1 << QString()
        << u"Ligne 2 : « .. » n'a ni lettre ni chiffre : la synthèse vocale n'aurait rien à dire.\n"
           u"Ligne 4 : « ? » n'a ni lettre ni chiffre : la synthèse vocale n'aurait rien à dire.\n"
           u"Ligne 5 : « # » n'a ni lettre ni chiffre : la synthèse vocale n'aurait rien à dire.\n"
           u"Ligne 8 : « \u0661 » n'a ni lettre ni chiffre : la synthèse vocale n'aurait rien à "
           u"dire.\n"
           u"Ligne 9 : « ? » n'a ni lettre ni chiffre : la synthèse vocale n'aurait rien à dire.\n"
           u"Aucun item écrit : corrigez la liste puis relancez la commande.\n"_s
        << QStringList() << QStringList();
    // Écrit à la main sans son code, relu en la même réponse : le même mot deux fois.
    QTest::newRow("même réponse sous un autre nom, gardé")
        << QByteArray("Au secours !\nla souris\n") << QStringList{u"Au secours !.wav"_s} << 0
        << u"écrit : la souris.wav\n1 item écrit dans "_s
        << u"déjà là, gardé : Au secours !.wav (ligne 1)\n"_s << QStringList{u"la souris"_s}
        << QStringList{u"Au secours !.wav"_s, u"la souris.wav"_s};
    QTest::newRow("liste vide") << QByteArray("\r\n  \r\n") << QStringList() << 1 << QString()
                                << u"La liste "_s << QStringList() << QStringList();
}

// Chaque réponse tapée devient un item relu à l'identique ; un problème de la liste arrête
// tout avant la première écriture.
void TestLigneDeCommande::creerExercice()
{
    QFETCH(QByteArray, liste);
    QFETCH(QStringList, deja);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(QString, erreur);
    QFETCH(QStringList, dits);
    QFETCH(QStringList, fichiers);

    const QString relatif = u"CE1/"_s + QString::fromUtf8(QTest::currentDataTag());
    const QString dossier = m_medias + relatif + u'/';
    QVERIFY(deja.isEmpty() || QDir().mkpath(dossier));
    for (const QString& d : deja)
        ecrireOctets(dossier + d, "enregistrement de l'enseignant");
    QVERIFY(QDir::setCurrent(m_lancement));
    ecrireOctets(m_lancement + u"liste.txt"_s, liste);

    FausseSynthese synthese;
    const Resultat r = creer(relatif, u"liste.txt"_s, m_programme, synthese);
    QVERIFY2(r.erreur.startsWith(erreur), qPrintable(r.erreur));
    QCOMPARE(r.code, code);
    QVERIFY2(r.sortie.startsWith(sortie), qPrintable(r.sortie));
    QCOMPARE(synthese.dits, dits);
    QCOMPARE(items(dossier), fichiers);
    for (const QString& f : fichiers) {
        if (deja.contains(f))
            QCOMPARE(lireOctets(dossier + f), QByteArray("enregistrement de l'enseignant"));
        else
            QVERIFY(lireOctets(dossier + f).startsWith("RIFF"));
    }
    if (code != 0 && deja.isEmpty())
        QVERIFY(!QFileInfo::exists(dossier));
}

void TestLigneDeCommande::creerOuLesElevesNeCommencentPas_data()
{
    QTest::addColumn<QString>("pose"); // sous la racine, avant la commande
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<QString>("raison");

    QTest::newRow("dossier de dossiers")
        << u"CE1/Mots/Série 1/"_s << u"CE1/Mots"_s << u"« Mots » contient des dossiers"_s;
    QTest::newRow("dossier créé dans un exercice")
        << u"CE1/Sons/chat.wav"_s << u"CE1/Sons/Série 2"_s << u"« Sons » contient des items"_s;
}

// Un dossier tient des items ou des dossiers : la fenêtre de départ entre dans un dossier qui
// a des dossiers sans jamais le commencer. La commande le refuse avant toute écriture.
void TestLigneDeCommande::creerOuLesElevesNeCommencentPas()
{
    QFETCH(QString, pose);
    QFETCH(QString, relatif);
    QFETCH(QString, raison);
    const QTemporaryDir tmp;
    const QString programme = tmp.path() + u"/programme/"_s;
    const QString medias = tmp.path() + u"/medias/"_s;
    QVERIFY(QDir().mkpath(programme) && QDir().mkpath(medias));
    ecrireTexte(programme + u"plumeson.ini"_s, u"[Plumeson]\nRepertoire=%1\n"_s.arg(medias));
    QVERIFY(QDir().mkpath(QFileInfo(medias + pose).path()));
    if (!pose.endsWith(u'/'))
        ecrireOctets(medias + pose, "miaou");
    ecrireOctets(tmp.path() + u"/liste.txt"_s, "le chat\n");

    FausseSynthese synthese;
    const Resultat r = creer(relatif, tmp.path() + u"/liste.txt"_s, programme, synthese);

    QCOMPARE(r.code, 1);
    QVERIFY2(r.erreur.startsWith(u"Dossier refusé « %1 » : %2"_s.arg(relatif, raison)),
             qPrintable(r.erreur));
    QCOMPARE(r.sortie, QString());
    QCOMPARE(synthese.dits, QStringList());
    QVERIFY(!QFileInfo::exists(medias + relatif + u"/le chat.wav"_s));
    QVERIFY(!QFileInfo::exists(medias + u"CE1/Sons/Série 2"_s));
}

void TestLigneDeCommande::creerSansSynthese()
{
    FausseSynthese synthese;
    synthese.indisponible = true;
    const Resultat r =
        creer(u"CE1/Sans voix"_s, m_tmp.path() + u"/absente.txt"_s, m_programme, synthese);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.erreur.startsWith(u"Impossible de lire la liste "_s) &&
                 r.erreur.endsWith(u"Fichier introuvable.\n"_s),
             qPrintable(r.erreur));

    ecrireOctets(m_tmp.path() + u"/liste.txt"_s, "le chat\n");
    const Resultat s =
        creer(u"CE1/Sans voix"_s, m_tmp.path() + u"/liste.txt"_s, m_programme, synthese);
    QCOMPARE(s.code, 1);
    // L'enseignant est vouvoyé, comme dans les fenêtres.
    QCOMPARE(s.erreur, u"Synthèse vocale indisponible : installez eSpeak NG (paquets "
                       u"libespeak-ng1 et espeak-ng-data)\n"_s);
    QCOMPARE(s.sortie, QString());
    QVERIFY(!QFileInfo::exists(m_medias + u"CE1/Sans voix"_s));
}

// La racine des médias interdite d'écriture : le texte du système, rien de créé.
void TestLigneDeCommande::creerRacineInterdite()
{
    const QTemporaryDir tmp;
    const QString programme = tmp.path() + u"/programme/"_s;
    const QString medias = tmp.path() + u"/medias"_s;
    QVERIFY(QDir().mkpath(programme) && QDir().mkpath(medias));
    ecrireTexte(programme + u"plumeson.ini"_s, u"[Plumeson]\nRepertoire=%1\n"_s.arg(medias));
    ecrireOctets(tmp.path() + u"/liste.txt"_s, "le chat\n");
    QFile::setPermissions(medias, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const bool root = QDir(medias).mkdir(u"essai"_s);
    FausseSynthese synthese;
    const Resultat r =
        root ? Resultat{}
             : creer(u"CE1/Animaux"_s, tmp.path() + u"/liste.txt"_s, programme, synthese);
    QFile::setPermissions(medias,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (root)
        QSKIP("root écrit dans un dossier en lecture seule");
    QCOMPARE(r.code, 1);
    QCOMPARE(r.erreur,
             u"Impossible de créer le dossier %1. Accès au fichier refusé.\n"_s.arg(
                 QDir::toNativeSeparators(QDir(medias).canonicalPath() + u"/CE1/Animaux/"_s)));
    QCOMPARE(QDir(medias).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
}

// Une racine des médias introuvable : le message de la configuration, et pas d'exercice
// posé dans le dossier du programme à sa place.
void TestLigneDeCommande::creerSansRacine()
{
    const QTemporaryDir tmp;
    const QString programme = tmp.path() + u"/programme/"_s;
    QVERIFY(QDir().mkpath(programme));
    ecrireTexte(programme + u"plumeson.ini"_s,
                u"[Plumeson]\nRepertoire=%1/absent\n"_s.arg(tmp.path()));
    ecrireOctets(tmp.path() + u"/liste.txt"_s, "le chat\n");
    FausseSynthese synthese;
    const Resultat r = creer(u"CE1"_s, tmp.path() + u"/liste.txt"_s, programme, synthese);
    QCOMPARE(r.code, 1);
    QVERIFY2(r.erreur.startsWith(u"Le répertoire où se trouve le dossier [_medias] est "
                                 u"introuvable."_s),
             qPrintable(r.erreur));
    QVERIFY(!QFileInfo::exists(programme + u"CE1"_s));
}

// La vraie voix et le vrai écrivain, par le chemin du programme : chaque item est un WAV
// PCM 16 bits mono à 22 050 Hz, sans long silence, dont le nom se relit comme la ligne. Ce
// que la vérification laisse passer, la voix le dit : lettres d'autres écritures, chiffre,
// ponctuation autour d'un mot.
void TestLigneDeCommande::creerAvecLaVraieVoix()
{
    const QStringList reponses{
        u"le chat"_s, u"Qui est là ?"_s, u"clé£clef"_s, u"中"_s, u"Ω"_s, u"ß"_s,
        u"7"_s,       u"\"a !\""_s,      u"ж"_s};
    ecrireOctets(m_tmp.path() + u"/voix.txt"_s, reponses.join(u'\n').toUtf8());
    Resultat r;
    {
        QTextStream sortie(&r.sortie);
        QTextStream erreur(&r.erreur);
        r.code = ExecuterLigneDeCommande(
            {u"--creer-exercice"_s, u"CE1/Voix"_s, m_tmp.path() + u"/voix.txt"_s}, m_programme,
            sortie, erreur);
    }
    QCOMPARE(r.erreur, QString());
    QCOMPARE(r.code, 0);
    const QString dossier = m_medias + u"CE1/Voix/"_s;
    const QStringList fichiers = items(dossier);
    QCOMPARE(fichiers.size(), reponses.size());
    for (const QString& f : fichiers) {
        QVERIFY2(reponses.contains(ReponsesAttendues(f).join(u'£')), qPrintable(f));
        SF_INFO info{};
#ifdef Q_OS_WIN
        SNDFILE* wav =
            sf_wchar_open(reinterpret_cast<const wchar_t*>((dossier + f).utf16()), SFM_READ, &info);
#else
        SNDFILE* wav = sf_open(QFile::encodeName(dossier + f).constData(), SFM_READ, &info);
#endif
        QVERIFY2(wav, sf_strerror(nullptr));
        QList<short> e(info.frames);
        const sf_count_t lues = sf_readf_short(wav, e.data(), info.frames);
        sf_close(wav);
        QCOMPARE(info.channels, 1);
        QCOMPARE(info.samplerate, 22050);
        QCOMPARE(info.format, SF_FORMAT_WAV | SF_FORMAT_PCM_16);
        QCOMPARE(lues, info.frames);
        // Un mot dit dure plus d'un dixième de seconde et moins de quatre.
        QVERIFY2(info.frames > 2205 && info.frames < 4 * 22050, qPrintable(f));
        // Silences coupés : la voix commence et finit dans les 50 premières et dernières ms.
        const auto fort = [](short x) { return std::abs(int(x)) > 100; };
        QVERIFY(std::any_of(e.begin(), e.begin() + 1102, fort));
        QVERIFY(std::any_of(e.end() - 1102, e.end(), fort));
    }
}

void TestLigneDeCommande::eleveIllisible_data()
{
    QTest::addColumn<QString>("commande");
    QTest::addColumn<QString>("compte");
    QTest::newRow("classe") << u"--exporter-classe"_s << u"1 élève exporté"_s;
    QTest::newRow("erreurs") << u"--exporter-erreurs"_s << u"1 erreur exportée"_s;
}

// Un élève dont le fichier de détail ne se lit pas (un dossier à sa place) est nommé sur la
// sortie d'erreur ; les autres sont exportés et la commande réussit.
void TestLigneDeCommande::eleveIllisible()
{
    QFETCH(QString, commande);
    QFETCH(QString, compte);
    const QString groupe = m_tmp.path() + u"/bilans/CE2/"_s;
    QVERIFY(QDir().mkpath(groupe + u"Tom_Detail.txt"_s));
    ecrireOctets(groupe + u"Léa.txt"_s, {});
    ecrireOctets(groupe + u"Tom.txt"_s, {});
    ecrireTexte(groupe + u"Léa_Detail.txt"_s,
                u"14/12/2023 à 10:32:05 - 1 item - Exercice sur [Dictées 1]\n"
                u"maison : maizon [25 s - 2 essais]\n"_s);
    const QString fichier = m_tmp.path() + u"/ce2.csv"_s;
    const Resultat r = lancer({commande, u"CE2"_s, fichier}, m_programme);
    QCOMPARE(r.erreur,
             u"Élève laissé de côté : Tom. Impossible d'ouvrir le fichier %1. Accès au "
             u"fichier refusé.\n"_s.arg(QDir::toNativeSeparators(groupe + u"Tom_Detail.txt"_s)));
    QCOMPARE(r.code, 0);
    QCOMPARE(r.sortie, u"%1 dans %2\n"_s.arg(compte, QDir::toNativeSeparators(fichier)));
    const QList<QByteArray> lignes = lignesCsv(lireOctets(fichier));
    QCOMPARE(lignes.size(), 2);
    QVERIFY2(lignes[1].startsWith("L\xC3\xA9"
                                  "a;"),
             lignes[1].constData());
    QFile::remove(fichier);
}

// Sans aucun élève lisible, rien n'est écrit : la commande échoue en nommant chacun.
void TestLigneDeCommande::aucunEleveLisible()
{
    const QString groupe = m_tmp.path() + u"/bilans/CP/"_s;
    QVERIFY(QDir().mkpath(groupe + u"Tom_Detail.txt"_s));
    ecrireOctets(groupe + u"Tom.txt"_s, {});
    const QString fichier = m_tmp.path() + u"/cp.csv"_s;
    for (const QString& commande : {u"--exporter-classe"_s, u"--exporter-erreurs"_s}) {
        const Resultat r = lancer({commande, u"CP"_s, fichier}, m_programme);
        QCOMPARE(r.code, 1);
        QVERIFY2(r.erreur.startsWith(u"Élève laissé de côté : Tom. "_s), qPrintable(r.erreur));
        QVERIFY2(r.erreur.endsWith(u"Aucun élève du groupe ne se lit : rien n'est exporté.\n"_s),
                 qPrintable(r.erreur));
        QCOMPARE(r.sortie, QString());
        QVERIFY(!QFile::exists(fichier));
        QCOMPARE(QDir(m_tmp.path()).entryList({u"*cp.csv*"_s}, QDir::Files | QDir::Hidden),
                 QStringList());
    }
}

// Léa a manqué « maison » dans « Dictées 1 », toujours là sous la racine ; Tom « chien »
// dans « Chiens », qui n'existe plus : l'un est repris, l'autre dit par la voix.
void TestLigneDeCommande::exerciceRevision_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("sortie");
    QTest::addColumn<QString>("erreur");
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QStringList>("dits");

    const QString deux = u"2 items, 1 repris de son exercice, 1 dit par la synthèse vocale dans "_s;
    QTest::newRow("groupe") << QStringList{u"CE1"_s, u"--periode"_s, u"tout"_s} << 0 << deux
                            << QString() << QStringList{u"chien.wav"_s, u"maison.wav"_s}
                            << QStringList{u"chien"_s};
    QTest::newRow("un élève, casse libre")
        << QStringList{u"ce1"_s, u"--eleve"_s, u"tom"_s, u"--periode"_s, u"tout"_s} << 0
        << u"1 item, 0 repris de leur exercice, 1 dit par"_s << QString()
        << QStringList{u"chien.wav"_s} << QStringList{u"chien"_s};
    // Les deux élèves n'ont rien fait depuis 2023.
    QTest::newRow("année scolaire")
        << QStringList{u"--nombre"_s, u"1"_s, u"CE1"_s, u"--periode"_s, u"annee"_s} << 1
        << QString() << u"Aucun item manqué sur la période « L'année scolaire »"_s << QStringList{}
        << QStringList{};
    // « maison » : deux essais faux, « chien » un seul.
    QTest::newRow("le plus manqué")
        << QStringList{u"--nombre"_s, u"1"_s, u"CE1"_s, u"--periode"_s, u"tout"_s} << 0
        << u"1 item, 1 repris de son exercice, 0 dits"_s << QString()
        << QStringList{u"maison.wav"_s} << QStringList{};
    QTest::newRow("30 jours par défaut")
        << QStringList{u"CE1"_s} << 1 << QString()
        << u"Aucun item manqué sur la période « Les 30 derniers jours »"_s << QStringList{}
        << QStringList{};
    QTest::newRow("groupe inconnu")
        << QStringList{u"CM2"_s} << 1 << QString() << u"Groupe inconnu : « CM2 »"_s << QStringList{}
        << QStringList{};
    QTest::newRow("élève inconnu")
        << QStringList{u"CE1"_s, u"--eleve"_s, u"Max"_s} << 1 << QString()
        << u"Élève inconnu dans le groupe CE1 : « Max »"_s << QStringList{} << QStringList{};
    QTest::newRow("période refusée")
        << QStringList{u"CE1"_s, u"--periode"_s, u"semaine"_s} << 1 << QString()
        << u"Période refusée : « semaine »"_s << QStringList{} << QStringList{};
    QTest::newRow("nombre refusé")
        << QStringList{u"CE1"_s, u"--nombre"_s, u"0"_s} << 1 << QString()
        << u"Nombre d'items refusé : « 0 »"_s << QStringList{} << QStringList{};
    QTest::newRow("trop d'arguments")
        << QStringList{u"CE1"_s, u"CE2"_s} << 1 << QString() << u"Arguments incorrects : "_s
        << QStringList{} << QStringList{};
    // Deux valeurs pour la même option, ou une vide : le programme ne choisit pas à la place
    // de l'enseignant.
    QTest::newRow("nombre donné deux fois")
        << QStringList{u"CE1"_s,  u"--nombre"_s, u"2"_s, u"--periode"_s,
                       u"tout"_s, u"--nombre"_s, u"3"_s}
        << 1 << QString() << u"Option donnée deux fois : --nombre\n"_s << QStringList{}
        << QStringList{};
    QTest::newRow("période donnée deux fois")
        << QStringList{u"CE1"_s, u"--periode"_s, u"tout"_s, u"--periode"_s, u"tout"_s} << 1
        << QString() << u"Option donnée deux fois : --periode\n"_s << QStringList{}
        << QStringList{};
    QTest::newRow("deux élèves") << QStringList{u"CE1"_s,  u"--eleve"_s, u"Léa"_s, u"--periode"_s,
                                                u"tout"_s, u"--eleve"_s, u"Tom"_s}
                                 << 1 << QString() << u"Option donnée deux fois : --eleve\n"_s
                                 << QStringList{} << QStringList{};
    QTest::newRow("élève vide") << QStringList{u"CE1"_s, u"--eleve"_s, QString(), u"--periode"_s,
                                               u"tout"_s}
                                << 1 << QString() << u"Valeur vide après --eleve\n"_s
                                << QStringList{} << QStringList{};
    QTest::newRow("élève en blancs")
        << QStringList{u"CE1"_s, u"--eleve"_s, u" "_s, u"--periode"_s, u"tout"_s} << 1 << QString()
        << u"Valeur vide après --eleve\n"_s << QStringList{} << QStringList{};
}

void TestLigneDeCommande::exerciceRevision()
{
    QFETCH(QStringList, options);
    QFETCH(int, code);
    QFETCH(QString, sortie);
    QFETCH(QString, erreur);
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, dits);

    const QString source = m_medias + u"Lecture/Dictées 1/"_s;
    QVERIFY(QDir().mkpath(source));
    ecrireOctets(source + u"maison.wav"_s, "RIFF de l'enseignant");
    const QString relatif = u"Révisions/"_s + QString::fromUtf8(QTest::currentDataTag());
    // Le dossier, dernier argument ; les options autour du groupe.
    FausseSynthese synthese;
    const Resultat r =
        lancerAvecVoix(QStringList{u"--exercice-revision"_s} + options + QStringList{relatif},
                       m_programme, synthese);
    QVERIFY2(r.erreur.startsWith(erreur), qPrintable(r.erreur));
    QCOMPARE(r.code, code);
    QVERIFY2(r.sortie.startsWith(sortie), qPrintable(r.sortie));
    QCOMPARE(synthese.dits, dits);
    const QString dossier = m_medias + relatif + u'/';
    QCOMPARE(items(dossier), fichiers);
    if (fichiers.contains(u"maison.wav"_s))
        QCOMPARE(lireOctets(dossier + u"maison.wav"_s), QByteArray("RIFF de l'enseignant"));
    if (fichiers.contains(u"chien.wav"_s))
        QVERIFY(lireOctets(dossier + u"chien.wav"_s).startsWith("RIFF"));
    if (code != 0)
        QVERIFY(!QFileInfo::exists(dossier));
}

QTEST_MAIN(TestLigneDeCommande)
#include "tst_LigneDeCommande.moc"
