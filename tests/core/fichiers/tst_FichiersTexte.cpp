#include "ErreurES.h"
#include "Fichiers.h"
#include "FichiersTexte.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

class TestFichiersTexte : public QObject {
    Q_OBJECT
private slots:
    void creerFichierVide();
    void ajouterSeulementAUnFichierQuiExiste();
    void textePuisLigneFontUneLigne();
    void lireLignes_data();
    void lireLignes();
    void texteDesErreurs_data();
    void texteDesErreurs();
    void pointFinal_data();
    void pointFinal();
    void erreursReelles_data();
    void erreursReelles();
    void creationExclusive();
    void ajoutCoupeRetire();
    void remplacement_data();
    void remplacement();
    void remplacementSansDroitDeCreer();

private:
    QTemporaryDir m_dossier;
};

void TestFichiersTexte::creerFichierVide()
{
    const QString chemin = m_dossier.filePath(u"plein.txt"_s);
    ecrireOctets(chemin, "des lignes\r\nencore\r\n");
    CreerFichierVide(chemin);
    QVERIFY(QFile::exists(chemin));
    QCOMPARE(lireOctets(chemin), QByteArray());

    const QString neuf = m_dossier.filePath(u"neuf.txt"_s);
    CreerFichierVide(neuf);
    QVERIFY(QFile::exists(neuf));
}

void TestFichiersTexte::ajouterSeulementAUnFichierQuiExiste()
{
    const QString absent = m_dossier.filePath(u"supprimé_Detail.txt"_s);
    AjouterLigne(absent, u"rien"_s);
    AjouterTexte(absent, u"rien"_s);
    QVERIFY(!QFile::exists(absent));

    const QString chemin = m_dossier.filePath(u"ajout.txt"_s);
    CreerFichierVide(chemin);
    AjouterLigne(chemin, u"élève £ €"_s);
    AjouterLigne(chemin, QString());
    QCOMPARE(lireOctets(chemin), QByteArray("\xE9l\xE8ve \xA3 \x80\r\n\r\n"));
}

void TestFichiersTexte::textePuisLigneFontUneLigne()
{
    const QString chemin = m_dossier.filePath(u"fragments.txt"_s);
    CreerFichierVide(chemin);
    AjouterTexte(chemin, u"maison : maizon"_s);
    AjouterTexte(chemin, u" - mézon"_s);
    AjouterLigne(chemin, u" [25 s - 3 essais]"_s);
    QCOMPARE(lireTexte(chemin), u"maison : maizon - mézon [25 s - 3 essais]\n"_s);
}

void TestFichiersTexte::lireLignes_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("lignes");
    QTest::newRow("vide") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("dernière sans fin") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lignes vides") << QByteArray("\r\n\r\nc") << QStringList{{}, {}, u"c"_s};
    QTest::newRow("octets hauts") << QByteArray("\xA3\x80\xE9") << QStringList{u"£€é"_s};
}

void TestFichiersTexte::lireLignes()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, lignes);
    const QString chemin = m_dossier.filePath(u"lire.txt"_s);
    ecrireOctets(chemin, octets);
    QCOMPARE(LireLignes(chemin), lignes);
}

void TestFichiersTexte::texteDesErreurs_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texte");
    QTest::newRow("ENOENT") << ENOENT << u"Fichier introuvable"_s;
    QTest::newRow("EACCES") << EACCES << u"Accès au fichier refusé"_s;
    QTest::newRow("EPERM") << EPERM << u"Accès au fichier refusé"_s;
    QTest::newRow("EROFS") << EROFS << u"Accès au fichier refusé"_s;
    QTest::newRow("ENOSPC") << ENOSPC << u"Disque plein"_s;
    QTest::newRow("EMFILE") << EMFILE << u"Trop de fichiers ouverts"_s;
    QTest::newRow("EINVAL") << EINVAL << u"Nom de fichier incorrect"_s;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << u"Nom de fichier incorrect"_s;
    QTest::newRow("EIO") << EIO << u"Erreur E/S %1"_s.arg(EIO);
}

void TestFichiersTexte::texteDesErreurs()
{
    QFETCH(int, numero);
    QFETCH(QString, texte);
    QCOMPARE(texteErreurSysteme(numero), texte);
}

void TestFichiersTexte::pointFinal_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("boite");
    QTest::newRow("ajouté") << u"Disque plein"_s << u"Disque plein."_s;
    QTest::newRow("déjà un point") << u"Fin."_s << u"Fin."_s;
    QTest::newRow("code plus petit") << u"Fin,"_s << u"Fin,"_s;
    QTest::newRow("blanc final") << u"Fin "_s << u"Fin "_s;
    QTest::newRow("nombre") << u"'abc' n'est pas une valeur entière correcte"_s
                            << u"'abc' n'est pas une valeur entière correcte."_s;
}

void TestFichiersTexte::pointFinal()
{
    QFETCH(QString, texte);
    QFETCH(QString, boite);
    QCOMPARE(texteBoiteErreur(texte), boite);
}

// Des fichiers qui échouent pour de vrai, même pour root.
void TestFichiersTexte::erreursReelles_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("creer");
    QTest::addColumn<QString>("texte");

    QTest::newRow("dossier absent")
        << m_dossier.filePath(u"absent/Paul.txt"_s) << true << u"Fichier introuvable"_s;

    const QString plein = m_dossier.filePath(u"plein_Detail.txt"_s);
    QFile::link(u"/dev/full"_s, plein);
    QTest::newRow("disque plein") << plein << false << u"Disque plein"_s;

    // Un fichier en lecture seule ; root passe outre, alors on prend un fichier du noyau
    // que même root ne peut pas écrire.
    const QString lectureSeule = m_dossier.filePath(u"lecture_seule.txt"_s);
    ecrireOctets(lectureSeule, "x");
    QFile::setPermissions(lectureSeule, QFileDevice::ReadOwner);
    QFile essai(lectureSeule);
    if (essai.open(QIODevice::Append)) {
        essai.close();
        QFile::remove(lectureSeule);
        if (QFile::exists(u"/sys/kernel/notes"_s))
            QFile::link(u"/sys/kernel/notes"_s, lectureSeule);
    }
    if (QFile::exists(lectureSeule))
        QTest::newRow("accès refusé") << lectureSeule << false << u"Accès au fichier refusé"_s;
}

void TestFichiersTexte::erreursReelles()
{
    QFETCH(QString, chemin);
    QFETCH(bool, creer);
    QFETCH(QString, texte);
    try {
        if (creer)
            CreerFichierVide(chemin);
        else
            AjouterLigne(chemin, u"une ligne"_s);
        QFAIL("aucune erreur");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), texte);
    }
    if (creer)
        QVERIFY(!QFile::exists(chemin));
}

void TestFichiersTexte::creationExclusive()
{
    const QString chemin = m_dossier.filePath(u"Bilan_42.txt"_s);
    QVERIFY(CreerFichierExclusif(chemin));
    AjouterLigne(chemin, u"déjà là"_s);
    QVERIFY(!CreerFichierExclusif(chemin));
    QCOMPARE(lireTexte(chemin), u"déjà là\n"_s);
}

// Un ajout arrêté en route (taille limite, disque plein) est retiré : la ligne suivante
// ne prolonge jamais une ligne à moitié écrite.
void TestFichiersTexte::ajoutCoupeRetire()
{
#ifdef Q_OS_UNIX
    const QString chemin = m_dossier.filePath(u"Léa_Detail.txt"_s);
    const QByteArray avant = QByteArray(1000, 'a') + "\r\n";
    ecrireOctets(chemin, avant);

    // La limite de taille vaut même pour root.
    rlimit limite{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &limite), 0);
    const rlimit ancienne = limite;
    const auto signalAvant = std::signal(SIGXFSZ, SIG_IGN);
    limite.rlim_cur = 1024;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &limite), 0);
    QString erreur;
    try {
        AjouterLigne(chemin, QString(100, u'b'));
    } catch (const ErreurES& e) {
        erreur = e.texte();
    }
    setrlimit(RLIMIT_FSIZE, &ancienne);
    std::signal(SIGXFSZ, signalAvant);

    QVERIFY(!erreur.isEmpty());
    QCOMPARE(lireOctets(chemin), avant);
    AjouterLigne(chemin, u"suite"_s);
    QCOMPARE(lireOctets(chemin), avant + "suite\r\n");
#else
    QSKIP("Limite de taille de fichier propre à Unix");
#endif
}

// Le remplacement d'un fichier d'un seul coup : ses erreurs ont leur vrai texte, et ce
// qui n'est pas un fichier ordinaire n'est jamais remplacé.
void TestFichiersTexte::remplacement_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("erreur");

    QTest::newRow("fichier ordinaire") << u"ordinaire"_s << QString();
    QTest::newRow("reste d'une panne passée") << u"reste"_s << QString();
    QTest::newRow("lien suivi, lien gardé") << u"lien"_s << QString();
    QTest::newRow("dossier au même nom") << u"dossier"_s << u"Accès au fichier refusé"_s;
    QTest::newRow("dossier du groupe absent") << u"absent"_s << u"Fichier introuvable"_s;
}

void TestFichiersTexte::remplacement()
{
    QFETCH(QString, cas);
    QFETCH(QString, erreur);

    const QString groupe = m_dossier.filePath(cas) + u'/';
    if (cas != u"absent"_s)
        QDir().mkpath(groupe);
    const QString chemin = groupe + u"Léa.txt"_s;
    const QString vise = groupe + u"vrai.txt"_s;
    if (cas == u"ordinaire"_s)
        ecrireOctets(chemin, "ancien\r\n");
    else if (cas == u"reste"_s)
        ecrireOctets(chemin + u".tmp"_s, "moitié");
    else if (cas == u"lien"_s) {
        ecrireOctets(vise, "ancien\r\n");
        QVERIFY(QFile::link(vise, chemin));
    } else if (cas == u"dossier"_s)
        QDir().mkpath(chemin + u"/garde"_s);

    QString obtenue;
    try {
        EcrireFichierAtomique(chemin, "chat|1\r\n");
    } catch (const ErreurES& e) {
        obtenue = e.texte();
    }

    QCOMPARE(obtenue, erreur);
    if (!erreur.isEmpty()) {
        QCOMPARE(QFileInfo(chemin).isDir(), cas == u"dossier"_s);
        return;
    }
    QCOMPARE(lireOctets(chemin), QByteArray("chat|1\r\n"));
    QVERIFY(!QFile::exists(chemin + u".tmp"_s));
    if (cas == u"lien"_s) {
        QVERIFY(QFileInfo(chemin).isSymLink());
        QCOMPARE(lireOctets(vise), QByteArray("chat|1\r\n"));
    }
}

// Sur un partage où l'on peut changer un fichier sans pouvoir en créer, la table s'écrit
// en place plutôt que d'échouer à chaque exercice.
void TestFichiersTexte::remplacementSansDroitDeCreer()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        QSKIP("L'administrateur crée des fichiers partout.");
#endif
    const QString groupe = m_dossier.filePath(u"partage"_s) + u'/';
    QDir().mkpath(groupe);
    const QString chemin = groupe + u"Léa.txt"_s;
    ecrireOctets(chemin, "ancien\r\n");
    QFile::setPermissions(groupe, QFileDevice::ReadOwner | QFileDevice::ExeOwner);

    EcrireFichierAtomique(chemin, "chat|1\r\n");

    QFile::setPermissions(groupe,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(lireOctets(chemin), QByteArray("chat|1\r\n"));
}

QTEST_GUILESS_MAIN(TestFichiersTexte)
#include "tst_FichiersTexte.moc"
