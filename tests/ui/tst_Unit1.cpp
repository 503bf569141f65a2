#include "Faux.h"
#include "Fichiers.h"
#include "Texte.h"
#include "Unit1.h"

#include <QApplication>
#include <QDir>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

// La vraie fenêtre d'exercice, hors écran, avec les services imités.
class TestUnit1 : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fenetrePrincipale();
    void nomsAccessibles_data();
    void nomsAccessibles();
    void entreeEcouteQuandRienNEstSaisi();
    void echapDansLaSaisieOuvreQuitter();
    void horlogeAffichee();
    void horlogeLisibleEnEntier();

private:
    std::unique_ptr<QTemporaryDir> m_dossier;
    std::unique_ptr<Banc> m_banc;
    std::unique_ptr<TForm1> m_form1;
    QString m_courantAvant;
};

void TestUnit1::init()
{
    m_courantAvant = QDir::currentPath();
    m_dossier = std::make_unique<QTemporaryDir>();
    QDir(m_dossier->path()).mkpath(u"_Medias/Mots"_s);
    QDir(m_dossier->path()).mkpath(u"_Bilans"_s);
    ecrireTexte(m_dossier->filePath(u"plumeson.ini"_s), u"REPERTOIRE=\nBILAN=\n"_s);
    m_banc = std::make_unique<Banc>(m_dossier->path() + u'/');
    m_form1 = std::make_unique<TForm1>(m_banc->ctx);
}

void TestUnit1::cleanup()
{
    m_form1.reset();
    m_banc.reset();
    QDir::setCurrent(m_courantAvant);
    m_dossier.reset();
}

void TestUnit1::fenetrePrincipale()
{
    QCOMPARE(m_form1->windowTitle(), u"Plumeson"_s);
    QCOMPARE(m_form1->size(), QSize(628, 429));
    QCOMPARE(m_form1->minimumSize(), m_form1->maximumSize());
    QVERIFY(!(m_form1->windowFlags() & Qt::WindowCloseButtonHint));
    m_form1->show();
    // La première activation vient une fois la fenêtre montrée.
    QTRY_COMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0"_s);
    QCOMPARE(m_banc->traces(u"Form2"_s).size(), 1);
    QVERIFY(QFile::exists(m_banc->ctx.etat.JournalTemporaire));
    m_form1->close();
    QVERIFY(m_banc->ctx.termine);
    QVERIFY(!QFile::exists(m_banc->ctx.etat.JournalTemporaire));
}

void TestUnit1::nomsAccessibles_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("accessible");
    QTest::newRow("bEntendre") << u"bEntendre"_s << u"J'écoute"_s;
    QTest::newRow("bRepondre") << u"bRepondre"_s << u"J'ai écrit"_s;
    QTest::newRow("bStop") << u"bStop"_s << u"Arrêter l'exercice"_s;
    QTest::newRow("bClavier") << u"bClavier"_s << u"Comment écrire un accent ?"_s;
    QTest::newRow("eSaisie") << u"eSaisie"_s << u"Ma réponse"_s;
    QTest::newRow("eModele") << u"eModele"_s << u"J'observe"_s;
    QTest::newRow("mMessage") << u"mMessage"_s << u"Message"_s;
    QTest::newRow("iExplication") << u"iExplication"_s << u"Image"_s;
}

void TestUnit1::nomsAccessibles()
{
    QFETCH(QString, nom);
    QFETCH(QString, accessible);
    auto* commande = m_form1->findChild<QWidget*>(nom);
    QVERIFY(commande);
    QCOMPARE(commande->accessibleName(), accessible);
}

void TestUnit1::entreeEcouteQuandRienNEstSaisi()
{
    m_form1->show();
    QTRY_COMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0"_s);
    Contexte& ctx = m_banc->ctx;
    ctx.etat.DossierExercice = m_dossier->filePath(u"_Medias/Mots"_s);
    ctx.etat.ItemCourant = u"chat.wav"_s;
    ctx.etat.PremiereEcoute = true;
    ctx.form1.bEntendreActif = true;
    ctx.form1.bRepondreActif = false;
    ctx.form1.eSaisieActif = false;
    m_form1->actualiser();

    QTest::keyClick(m_form1.get(), Qt::Key_Return);
    QCOMPARE(m_banc->traces(u"son: "_s),
             QStringList{u"son: "_s + ctx.etat.DossierExercice + u"/chat.wav"_s});
    auto* saisie = m_form1->findChild<QLineEdit*>(u"eSaisie"_s);
    QVERIFY(saisie->isEnabled());
    QVERIFY(m_form1->findChild<QPushButton*>(u"bRepondre"_s)->isEnabled());
    QVERIFY(ctx.form1.Timer1Actif);
}

void TestUnit1::echapDansLaSaisieOuvreQuitter()
{
    m_form1->show();
    QTRY_COMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0"_s);
    m_banc->ctx.form1.eSaisieActif = true;
    m_form1->actualiser();
    auto* saisie = m_form1->findChild<QLineEdit*>(u"eSaisie"_s);
    // Des lettres accentuées, une à une (keyClicks refuse ce qui n'est pas ASCII).
    for (QChar c : u"élève"_s)
        QTest::sendKeyEvent(QTest::Click, saisie, Qt::Key_unknown, QString(c), Qt::NoModifier);
    QCOMPARE(saisie->text(), u"élève"_s);
    QTest::keyClick(saisie, Qt::Key_Escape);
    QCOMPARE(m_banc->traces(u"Quitter"_s).size(), 1);
    QCOMPARE(m_banc->ctx.form1.eSaisie, u"élève"_s);
}

void TestUnit1::horlogeAffichee()
{
    m_banc->ctx.etat.TempsTotal = 120;
    m_banc->ctx.etat.TempsItem = 4;
    m_banc->ctx.form1.Timer1Actif = true;
    m_form1->actualiser();
    auto* temps = m_form1->findChild<QLabel*>(u"lTemps"_s);
    QTRY_COMPARE_WITH_TIMEOUT(temps->text(), u" 0 h  2 min  5 s"_s, 3000);
    QCOMPARE(temps->accessibleDescription(), u"Temps effectif"_s);
}

// Le temps le plus long se lit en entier à la police de lTemps, qui ne couvre aucune autre
// commande de la fenêtre.
void TestUnit1::horlogeLisibleEnEntier()
{
    auto* temps = m_form1->findChild<QLabel*>(u"lTemps"_s);
    const QString plusLong = DureeEnTexte(99 * 3600 + 59 * 60 + 59, true);
    QCOMPARE(plusLong, u"99 h 59 min 59 s"_s);
    const QFontMetrics mesure(temps->font());
    const int largeur = mesure.horizontalAdvance(plusLong);
    QVERIFY2(largeur <= temps->contentsRect().width(),
             qPrintable(u"%1 pixels de texte pour %2 de place"_s.arg(largeur).arg(
                 temps->contentsRect().width())));
    QVERIFY(mesure.height() <= temps->contentsRect().height());
    for (QWidget* autre :
         temps->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (autre != temps)
            QVERIFY2(!autre->geometry().intersects(temps->geometry()),
                     qPrintable(autre->objectName() + u" sous lTemps"_s));
    }
}

QTEST_MAIN(TestUnit1)
#include "tst_Unit1.moc"
