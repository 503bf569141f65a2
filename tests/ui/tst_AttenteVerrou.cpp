// L'attente du verrou d'un élève dans le programme : la fenêtre reste vivante (son horloge
// tourne, elle se redessine), l'élève est averti passé la première seconde, l'avis retiré une
// fois le verrou pris.

#include "AttenteVerrouQt.h"
#include "Services.h"
#include "Verrou.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;

class TestAttenteVerrou : public QObject {
    Q_OBJECT
private slots:
    void fenetreVivante();
};

// Un autre poste tient le verrou de Léa et le rend après une seconde et demie.
void TestAttenteVerrou::fenetreVivante()
{
    QTemporaryDir dossier;
    const QString chemin = dossier.filePath(u"Léa.txt"_s);
    const QString presence = CheminVerrou(chemin) + u".pris"_s;
    QVERIFY(QDir().mkdir(presence));

    QWidget fenetre;
    fenetre.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
    int battements = 0;
    QTimer horloge;
    QObject::connect(&horloge, &QTimer::timeout, [&] { ++battements; });
    horloge.start(100);

    AttenteQt attenteQt;
    AttenteVerrouQt attente(attenteQt);
    QString avisVu;
    QTimer::singleShot(1300, [&] {
        if (QLabel* avis = attente.avis())
            avisVu = avis->text();
    });
    QTimer::singleShot(1500, [&] { QDir().rmdir(presence); });
    {
        const VerrouFichier verrou(chemin, attente);
        QCOMPARE(attente.avis(), nullptr);
    }
    QVERIFY2(battements >= 5, qPrintable(QString::number(battements)));
    QCOMPARE(avisVu, u"Les fichiers de Léa sont en cours d'écriture sur un autre poste…"_s);
}

QTEST_MAIN(TestAttenteVerrou)
#include "tst_AttenteVerrou.moc"
