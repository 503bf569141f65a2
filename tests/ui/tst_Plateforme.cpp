#include "ErreurES.h"
#include "Fichiers.h"
#include "ImageJpeg.h"
#include "LecteurSonSdl.h"
#include "Services.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Un WAV PCM 16 bits mono de n trames (un la à 440 Hz).
QByteArray wav(int trames, int frequence = 8000)
{
    QByteArray donnees;
    for (int i = 0; i < trames; ++i) {
        const auto e = qint16(8000 * std::sin(2 * M_PI * 440 * i / frequence));
        donnees.append(char(e & 0xFF)).append(char((e >> 8) & 0xFF));
    }
    const auto mot = [](QByteArray& o, quint32 v, int n) {
        for (int i = 0; i < n; ++i)
            o.append(char((v >> (8 * i)) & 0xFF));
    };
    QByteArray f = "RIFF";
    mot(f, quint32(36 + donnees.size()), 4);
    f += "WAVEfmt ";
    mot(f, 16, 4);
    mot(f, 1, 2); // PCM
    mot(f, 1, 2); // mono
    mot(f, quint32(frequence), 4);
    mot(f, quint32(frequence * 2), 4);
    mot(f, 2, 2);
    mot(f, 16, 2);
    f += "data";
    mot(f, quint32(donnees.size()), 4);
    return f + donnees;
}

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
    void sonJoue();
    void sonEnErreur_data();
    void sonEnErreur();
    void jpeg_data();
    void jpeg();
    void jpegAbime();
    void hasardUniforme();

private:
    QTemporaryDir m_dossier;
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

void TestPlateforme::sonJoue()
{
    // Pilote SDL factice : le son passe par tout le chemin, sans haut-parleur.
    const QString chemin = m_dossier.filePath(u"chat.wav"_s);
    ecrireOctets(chemin, wav(4000));
    LecteurSonSdl lecteur;
    lecteur.jouer(chemin);
    // Un second son coupe le premier sans erreur.
    lecteur.jouer(chemin);
}

void TestPlateforme::sonEnErreur_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("pas un son") << QByteArray("ceci n'est pas un son");
    QTest::newRow("en-tête seul") << wav(0);
    QTest::newRow("presque rien") << wav(3);
    QTest::newRow("vide") << QByteArray();
}

void TestPlateforme::sonEnErreur()
{
    QFETCH(QByteArray, octets);
    const QString chemin = m_dossier.filePath(u"abime.wav"_s);
    ecrireOctets(chemin, octets);
    LecteurSonSdl lecteur;
    try {
        lecteur.jouer(chemin);
        QFAIL("aucune erreur");
    } catch (const ErreurES& e) {
        QVERIFY(!e.texte().isEmpty());
    }
    QVERIFY_THROWS_EXCEPTION(ErreurES, lecteur.jouer(m_dossier.filePath(u"absent.wav"_s)));
}

void TestPlateforme::jpeg_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::newRow("RVB") << u"rouge.jpg"_s;
    QTest::newRow("CMJN") << u"cmjn.jpg"_s;
}

void TestPlateforme::jpeg()
{
    QFETCH(QString, fichier);
    const QImage image = chargerImage(QFINDTESTDATA(u"donnees/"_s + fichier));
    QCOMPARE(image.size(), QSize(8, 8));
    const QColor c = image.pixelColor(4, 4);
    QVERIFY2(c.red() > 200 && c.green() < 60 && c.blue() < 60,
             qPrintable(u"%1 %2 %3"_s.arg(c.red()).arg(c.green()).arg(c.blue())));
}

void TestPlateforme::jpegAbime()
{
    const QByteArray bon = lireOctets(QFINDTESTDATA(u"donnees/rouge.jpg"_s));
    const QString chemin = m_dossier.filePath(u"abime.jpg"_s);
    for (const QByteArray& octets : {bon.left(40), QByteArray("pas une image")}) {
        ecrireOctets(chemin, octets);
        try {
            chargerImage(chemin);
            QFAIL("aucune erreur");
        } catch (const ErreurES& e) {
            QVERIFY(!e.texte().isEmpty());
        }
    }
    QVERIFY_THROWS_EXCEPTION(ErreurES, chargerImage(m_dossier.filePath(u"absent.jpg"_s)));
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
