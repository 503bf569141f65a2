// Les items d'un dossier d'exercice gérés par le fabricant, sur un partage où les élèves
// peuvent poser des fichiers : un lien n'est jamais un item, et chaque écriture, renommage
// ou suppression regarde au moment même la place de chaque fichier touché (sous la racine
// des médias, jamais un lien), sans rien toucher quand elle est refusée.

#include "ErreurES.h"
#include "Fichiers.h"
#include "GererItems.h"
#include "TexteErreur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Le programme et ses médias : le fichier du programme à côté de la racine, comme sur le
// partage d'une école.
struct Partage {
    QTemporaryDir tmp;
    QString racine() const { return tmp.path() + u"/_Medias/"_s; }
    QString dossier() const { return racine() + u"Animaux/"_s; }
    QString ini() const { return tmp.filePath(u"plumeson.ini"_s); }
    Partage()
    {
        QDir().mkpath(dossier());
        ecrireOctets(ini(), "[Enseignant]\r\nMotDePasse=secret\r\n");
    }
};

// Les liens se font avec QFile::link, qui ne fait sous Windows que des raccourcis.
#ifdef Q_OS_UNIX
// Tout ce que le dossier contient, fichiers cachés compris (un temporaire oublié).
QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

QString refusLien(const QString& chemin)
{
    return u"Le fichier « %1 » est un lien : Plumeson n'écrit jamais à travers un lien."_s.arg(
        QDir::toNativeSeparators(chemin));
}
#endif

} // namespace

class TestGererItems : public QObject {
    Q_OBJECT

private slots:
    void liensPasDesItems();
    void lienALaPlace_data();
    void lienALaPlace();
    void horsDeLaRacine_data();
    void horsDeLaRacine();
};

// Un lien au nom d'un item n'est pas montré : le fabricant n'écrirait jamais à travers.
void TestGererItems::liensPasDesItems()
{
#ifdef Q_OS_UNIX
    Partage p;
    ecrireOctets(p.dossier() + u"chat.wav"_s, "miaou");
    QVERIFY(QFile::link(p.ini(), p.dossier() + u"chien.wav"_s));
    QVERIFY(QFile::link(p.tmp.filePath(u"perdu.wav"_s), p.dossier() + u"loup.wav"_s));
    QStringList fichiers;
    for (const ItemDuDossier& item : ItemsDuDossier(p.dossier()))
        fichiers << item.fichier;
    QCOMPARE(fichiers, QStringList{u"chat.wav"_s});
#else
    QSKIP("Liens symboliques propres à Unix");
#endif
}

void TestGererItems::lienALaPlace_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("lien"); // posé dans le dossier, vers le fichier du programme
    QTest::addColumn<bool>("cibleLa");

    QTest::newRow("texte d'aide") << u"texte"_s << u"chien.txt"_s << true;
    QTest::newRow("texte d'aide, lien qui ne mène nulle part")
        << u"texte"_s << u"chien.txt"_s << false;
    QTest::newRow("texte d'aide, lien en majuscules") << u"texte"_s << u"CHIEN.TXT"_s << true;
    QTest::newRow("image") << u"image"_s << u"chien.jpg"_s << true;
    QTest::newRow("image, lien qui ne mène nulle part") << u"image"_s << u"chien.jpg"_s << false;
    QTest::newRow("renommer, compagnon qui est un lien") << u"renommer"_s << u"chien.txt"_s << true;
    QTest::newRow("renommer vers un lien qui ne mène nulle part")
        << u"renommer vers"_s << u"loup.txt"_s << false;
    QTest::newRow("supprimer, compagnon qui est un lien")
        << u"supprimer"_s << u"chien.jpg"_s << true;
}

// Un élève pose "chien.txt -> ../../plumeson.ini" : le texte d'aide de "chien" remplacerait
// le fichier du programme, et son mot de passe d'enseignant avec. Refusé, le lien nommé ;
// le fichier du programme et le dossier restent tels quels.
void TestGererItems::lienALaPlace()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, operation);
    QFETCH(QString, lien);
    QFETCH(bool, cibleLa);
    Partage p;
    const QByteArray ini = lireOctets(p.ini());
    if (!cibleLa)
        QFile::remove(p.ini());
    ecrireOctets(p.dossier() + u"chien.wav"_s, "ouaf");
    ecrireOctets(p.tmp.filePath(u"photo.jpg"_s), "\xFF\xD8\xFF photo");
    QVERIFY(QFile::link(u"../../plumeson.ini"_s, p.dossier() + lien));
    const QStringList avant = contenu(p.dossier());

    const QString erreur = texteErreur([&] {
        if (operation == u"texte"_s)
            EcrireTexteItem(p.dossier(), u"chien.wav"_s, u"Il aboie."_s, p.racine());
        else if (operation == u"image"_s)
            CopierImageItem(p.dossier(), u"chien.wav"_s, p.tmp.filePath(u"photo.jpg"_s),
                            p.racine());
        else if (operation == u"renommer"_s)
            RenommerItem(p.dossier(), u"chien.wav"_s, u"loup.wav"_s, p.racine());
        else if (operation == u"renommer vers"_s) {
            ecrireOctets(p.dossier() + u"chien.txt"_s, "Il aboie.\r\n");
            RenommerItem(p.dossier(), u"chien.wav"_s, u"loup.wav"_s, p.racine());
        } else
            SupprimerItem(p.dossier(), u"chien.wav"_s, p.racine());
    });

    QCOMPARE(erreur, refusLien(p.dossier() + lien));
    QStringList attendus = avant;
    if (operation == u"renommer vers"_s) {
        attendus << u"chien.txt"_s;
        attendus.sort();
    }
    QCOMPARE(contenu(p.dossier()), attendus);
    QVERIFY(QFileInfo(p.dossier() + lien).isSymLink());
    QCOMPARE(QFile::exists(p.ini()), cibleLa);
    if (cibleLa)
        QCOMPARE(lireOctets(p.ini()), ini);
#else
    QSKIP("Liens symboliques propres à Unix");
#endif
}

void TestGererItems::horsDeLaRacine_data()
{
    QTest::addColumn<QString>("operation");
    QTest::newRow("texte d'aide") << u"texte"_s;
    QTest::newRow("image") << u"image"_s;
    QTest::newRow("renommer") << u"renommer"_s;
    QTest::newRow("supprimer") << u"supprimer"_s;
}

// Le dossier de l'exercice devenu un lien vers le dossier du programme, après avoir été
// choisi : chaque opération regarde de nouveau où mène le chemin, et n'y touche pas.
void TestGererItems::horsDeLaRacine()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, operation);
    Partage p;
    const QString programme = p.tmp.path() + u'/';
    ecrireOctets(programme + u"chien.wav"_s, "ouaf");
    ecrireOctets(programme + u"chien.txt"_s, "Il aboie.\r\n");
    ecrireOctets(programme + u"photo.jpg"_s, "\xFF\xD8\xFF photo");
    QVERIFY(QDir(p.dossier()).removeRecursively());
    QVERIFY(QFile::link(programme, p.racine() + u"Animaux"_s));
    const QStringList avant = contenu(programme);

    const QString erreur = texteErreur([&] {
        if (operation == u"texte"_s)
            EcrireTexteItem(p.dossier(), u"chien.wav"_s, u"Il mord."_s, p.racine());
        else if (operation == u"image"_s)
            CopierImageItem(p.dossier(), u"chien.wav"_s, programme + u"photo.jpg"_s, p.racine());
        else if (operation == u"renommer"_s)
            RenommerItem(p.dossier(), u"chien.wav"_s, u"loup.wav"_s, p.racine());
        else
            SupprimerItem(p.dossier(), u"chien.wav"_s, p.racine());
    });

    QVERIFY2(erreur.contains(u"mène hors de la racine des médias"_s), qPrintable(erreur));
    QCOMPARE(contenu(programme), avant);
    QCOMPARE(lireOctets(programme + u"chien.txt"_s), QByteArray("Il aboie.\r\n"));
#else
    QSKIP("Liens symboliques propres à Unix");
#endif
}

QTEST_GUILESS_MAIN(TestGererItems)
#include "tst_GererItems.moc"
