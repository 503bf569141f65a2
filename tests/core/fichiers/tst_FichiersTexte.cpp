#include "ErreurES.h"
#include "Fichiers.h"
#include "FichiersTexte.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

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

QTEST_GUILESS_MAIN(TestFichiersTexte)
#include "tst_FichiersTexte.moc"
