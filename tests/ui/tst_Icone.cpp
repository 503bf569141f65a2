#include "Faux.h"
#include "Fichiers.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

QStringList* avertissements = nullptr;

void noter(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtWarningMsg || type == QtCriticalMsg)
        avertissements->append(message);
}

#ifdef Q_OS_WIN
// Ce que l'Explorateur lit dans plumeson.exe : son icône (groupe 1, en plusieurs tailles) et
// une valeur de sa fiche de version en français.
struct Ressources {
    int tailles = 0;
    QString valeur;
};

Ressources lireRessources(const QString& programme, const QString& nom)
{
    Ressources r;
    const auto chemin = reinterpret_cast<const wchar_t*>(programme.utf16());
    if (HMODULE module = ::LoadLibraryExW(chemin, nullptr, LOAD_LIBRARY_AS_DATAFILE)) {
        if (HRSRC groupe = ::FindResourceW(module, MAKEINTRESOURCEW(1), RT_GROUP_ICON)) {
            // En-tête de 6 octets (nombre d'images aux octets 4 et 5), puis 14 par image.
            const auto* octets =
                static_cast<const uchar*>(::LockResource(::LoadResource(module, groupe)));
            if (octets && ::SizeofResource(module, groupe) >= 6)
                r.tailles = octets[4] | octets[5] << 8;
        }
        ::FreeLibrary(module);
    }
    DWORD inutile = 0;
    const DWORD taille = ::GetFileVersionInfoSizeW(chemin, &inutile);
    QByteArray fiche(qsizetype(taille), '\0');
    if (taille == 0 || !::GetFileVersionInfoW(chemin, 0, taille, fiche.data()))
        return r;
    const QString cle = u"\\StringFileInfo\\040C04B0\\"_s + nom;
    void* texte = nullptr;
    UINT longueur = 0;
    if (::VerQueryValueW(fiche.data(), reinterpret_cast<const wchar_t*>(cle.utf16()), &texte,
                         &longueur) &&
        longueur > 0)
        r.valeur = QString::fromWCharArray(static_cast<const wchar_t*>(texte), longueur - 1);
    return r;
}
#endif

} // namespace

// L'icône des fenêtres vient des images compilées avec elles : tout ce qui lie les fenêtres,
// programme ou test, doit la trouver, sans un avertissement de Qt au passage.
class TestIcone : public QObject {
    Q_OBJECT
private slots:
    void fenetreAvecIconeSansAvertissement();
    void iconeEtVersionDuProgramme_data();
    void iconeEtVersionDuProgramme();
};

void TestIcone::fenetreAvecIconeSansAvertissement()
{
    QTemporaryDir dossier;
    QDir(dossier.path()).mkpath(u"_Medias/Mots"_s);
    QDir(dossier.path()).mkpath(u"_Bilans"_s);
    ecrireTexte(dossier.filePath(u"plumeson.ini"_s), u"REPERTOIRE=\nBILAN=\n"_s);
    const QString courantAvant = QDir::currentPath();

    QStringList vus;
    avertissements = &vus;
    const QtMessageHandler avant = qInstallMessageHandler(noter);
    // Rétablis même quand une vérification échoue en chemin.
    const auto retablir = qScopeGuard([&] {
        qInstallMessageHandler(avant);
        avertissements = nullptr;
        QDir::setCurrent(courantAvant);
    });
    {
        Banc banc(dossier.path() + u'/');
        TForm1 form1(banc.ctx);
        form1.show();
        // L'icône est posée à la première activation.
        QTRY_COMPARE(form1.windowTitle(), u"Plumeson - Version 2.0"_s);
        QVERIFY(!form1.windowIcon().pixmap(32).isNull());
        form1.close();
    }
    QCOMPARE(vus, QStringList());
}

void TestIcone::iconeEtVersionDuProgramme_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("description") << u"FileDescription"_s
                                 << u"Plumeson : dictées parlées pour la classe"_s;
    QTest::newRow("version") << u"FileVersion"_s << u"2.0"_s;
    QTest::newRow("produit") << u"ProductName"_s << u"Plumeson"_s;
}

// Le programme porte son icône et sa fiche de version, lues par l'Explorateur de Windows.
void TestIcone::iconeEtVersionDuProgramme()
{
#ifndef Q_OS_WIN
    QSKIP("icône et fiche de version : ressources d'un programme Windows seulement");
#else
    QFETCH(QString, nom);
    QFETCH(QString, attendu);
    const Ressources r = lireRessources(QStringLiteral(PLUMESON_BINAIRE), nom);
    QCOMPARE(r.valeur, attendu);
    // De 16 à 256 points : liste, grandes icônes, barre des tâches.
    QCOMPARE(r.tailles, 6);
#endif
}

QTEST_MAIN(TestIcone)
#include "tst_Icone.moc"
