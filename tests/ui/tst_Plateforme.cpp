#include "Services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Ce que montre la boîte modale ouverte.
struct BoiteVue {
    QString titre, texte;
    QStringList boutons;
};

} // namespace

class TestPlateforme : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void boites_data();
    void boites();
    void hasardUniforme();
};

void TestPlateforme::cleanup()
{
    while (QWidget* w = QApplication::activeModalWidget())
        w->close();
}

void TestPlateforme::boites_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("clic");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QStringList>("boutons");
    QTest::addColumn<bool>("reponse");
    QTest::newRow("message") << u"message"_s << u"OK"_s << u"Plumeson - Version 2.0"_s
                             << QStringList{u"OK"_s} << false;
    QTest::newRow("confirmation oui") << u"confirmation"_s << u"Oui"_s << u"Confirmation"_s
                                      << QStringList{u"Oui"_s, u"Non"_s} << true;
    QTest::newRow("confirmation non") << u"confirmation"_s << u"Non"_s << u"Confirmation"_s
                                      << QStringList{u"Oui"_s, u"Non"_s} << false;
    QTest::newRow("information") << u"information"_s << u"OK"_s << u"Information"_s
                                 << QStringList{u"OK"_s} << false;
    QTest::newRow("erreur") << u"erreur"_s << u"OK"_s << u"Plumeson - Version 2.0"_s
                            << QStringList{u"OK"_s} << false;
}

void TestPlateforme::boites()
{
    QFETCH(QString, genre);
    QFETCH(QString, clic);
    QFETCH(QString, titre);
    QFETCH(QStringList, boutons);
    QFETCH(bool, reponse);
    QCoreApplication::setApplicationName(u"Plumeson - Version 2.0"_s);
    BoitesQt b;
    auto vue = std::make_shared<BoiteVue>();
    QTimer::singleShot(0, [vue, clic] {
        QTRY_VERIFY(qobject_cast<QMessageBox*>(QApplication::activeModalWidget()));
        auto* boite = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        vue->titre = boite->windowTitle();
        vue->texte = boite->text();
        QAbstractButton* choisi = nullptr;
        for (QAbstractButton* bouton : boite->buttons()) {
            vue->boutons << bouton->text();
            if (bouton->text() == clic)
                choisi = bouton;
        }
        QVERIFY(choisi);
        choisi->click();
    });
    const QString texte = u"Première ligne.\rSeconde ligne."_s;
    bool obtenu = false;
    if (genre == u"message"_s)
        b.message(texte);
    else if (genre == u"confirmation"_s)
        obtenu = b.confirmation(texte);
    else if (genre == u"information"_s)
        b.information(texte);
    else
        b.erreur(texte);
    QCOMPARE(vue->titre, titre);
    QCOMPARE(vue->texte, u"Première ligne.\nSeconde ligne."_s);
    vue->boutons.sort();
    boutons.sort();
    QCOMPARE(vue->boutons, boutons);
    QCOMPARE(obtenu, reponse);
}

void TestPlateforme::hasardUniforme()
{
    // Chaque valeur sort, et à peu près aussi souvent que les autres.
    HasardSysteme hasard;
    QList<int> compte(7, 0);
    for (int i = 0; i < 70000; ++i)
        ++compte[hasard.tirer(7)];
    for (int n : compte)
        QVERIFY2(n > 9000 && n < 11000, qPrintable(QString::number(n)));
}

QTEST_MAIN(TestPlateforme)
#include "tst_Plateforme.moc"
