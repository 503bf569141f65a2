#include "Faux.h"
#include "Fichiers.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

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

} // namespace

// L'icône des fenêtres vient des images compilées avec elles : tout ce qui lie les fenêtres,
// programme ou test, doit la trouver, sans un avertissement de Qt au passage.
class TestIcone : public QObject {
    Q_OBJECT
private slots:
    void fenetreAvecIconeSansAvertissement();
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

QTEST_MAIN(TestIcone)
#include "tst_Icone.moc"
