// Les boîtes de mot de passe, vraies et hors écran : l'élève change le sien depuis son bilan,
// au clavier seul, et aucun champ ne garde les caractères de contrôle d'un collage.

#include "Faux.h"
#include "Fichiers.h"
#include "Modales.h"

#include "Bilans.h"
#include "ChangerMotDePasse.h"
#include "FenetresQt.h"
#include "MotDePasse.h"
#include "Unit1.h"

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

template <typename T> T* trouver(const QWidget* fenetre, const QString& nom)
{
    auto* w = fenetre->findChild<T*>(nom);
    if (!w)
        qFatal("commande introuvable : %s", qPrintable(nom));
    return w;
}

QString focus()
{
    return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
}

struct Dossier {
    QTemporaryDir tmp;
};

// Léa du CE1, mot de passe "soleil", devant son bilan en mode élève ; la boîte de changement
// est la vraie.
struct BilanDeLea : Dossier, Banc {
    QString groupe = tmp.path() + u"/_Bilans/CE1/"_s;
    QString pwd = groupe + u"Léa_Pwd.txt"_s;
    FenetresQt vraies;
    TfBilans bilan{ctx};
    TfChangerMotDePasse boite{ctx};

    BilanDeLea() : Banc(tmp.path() + u"/programme/"_s)
    {
        QDir().mkpath(groupe);
        for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
            ecrireOctets(groupe + u"Léa"_s + suffixe, {});
        ecrireOctets(pwd, "soleil\r\n");
        Etat& e = ctx.etat;
        e.DossierBilans = tmp.path() + u"/_Bilans/"_s;
        e.NomGroupe = u"CE1"_s;
        e.DossierGroupe = groupe;
        e.NomEleve = u"Léa"_s;
        vraies.setBilans(&bilan);
        vraies.setChangerMotDePasse(&boite);
        fenetres.surChangerMotDePasse = [this] { vraies.montrerChangerMotDePasse(); };
        bilan.activer();
        bilan.show();
        bilan.activateWindow();
    }
    QPlainTextEdit* vue() const { return trouver<QPlainTextEdit>(&bilan, u"MotDePasse"_s); }
    void clicDroit() const
    {
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 10),
                               vue()->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(vue()->viewport(), &clic);
    }
};

} // namespace

class TestMotDePasse : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void changerAuClavier();
    void refuseOrdreDuClavierEtEchap();
    void collerSansControle_data();
    void collerSansControle();
    void nomsAccessibles_data();
    void nomsAccessibles();
};

void TestMotDePasse::cleanup()
{
    while (QWidget* modale = QApplication::activeModalWidget())
        modale->close();
}

// Clic droit sur la page du mot de passe : la boîte du programme, rien pour le bureau. Entrée
// passe du premier champ au second, puis valide ; la page montre le nouveau mot de passe.
void TestMotDePasse::changerAuClavier()
{
    BilanDeLea c;
    QStringList vu;
    pendantModale([&](QWidget* b) {
        vu << b->objectName() << b->windowTitle() << focus();
        QTest::keyClicks(QApplication::focusWidget(), u"Lune"_s);
        vu << trouver<QLineEdit>(b, u"eNouveau"_s)->displayText();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        vu << focus();
        QTest::keyClicks(QApplication::focusWidget(), u"Lune"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        vu << (b->isVisible() ? u"ouverte"_s : u"fermée"_s);
    });
    c.clicDroit();

    QCOMPARE(vu, (QStringList{u"fChangerMotDePasse"_s, u"Changer mon mot de passe"_s, u"eNouveau"_s,
                              u"****"_s, u"eConfirmation"_s, u"fermée"_s}));
    QCOMPARE(lireOctets(c.pwd), QByteArray("Lune\r\n"));
    QCOMPARE(c.vue()->toPlainText(), u"Lune\n"_s);
    QCOMPARE(c.trace, QStringList{u"ChangerMotDePasse"_s});
}

// Deux mots différents : un message, la boîte reste ouverte, champs vides, curseur au premier.
// Tab suit les champs puis les boutons ; Échap ferme sans rien écrire.
void TestMotDePasse::refuseOrdreDuClavierEtEchap()
{
    BilanDeLea c;
    QStringList ordre;
    bool ouverte = false;
    QString champs;
    pendantModale([&](QWidget* b) {
        QTest::keyClicks(QApplication::focusWidget(), u"Lune"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClicks(QApplication::focusWidget(), u"Lun"_s);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ouverte = b->isVisible();
        champs = trouver<QLineEdit>(b, u"eNouveau"_s)->text() +
                 trouver<QLineEdit>(b, u"eConfirmation"_s)->text();
        for (int i = 0; i < 4; ++i) {
            ordre << focus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        ordre << (b->isVisible() ? u"ouverte"_s : u"fermée"_s);
    });
    c.clicDroit();

    QVERIFY(ouverte);
    QCOMPARE(champs, QString());
    QCOMPARE(ordre, (QStringList{u"eNouveau"_s, u"eConfirmation"_s, u"bOk"_s, u"bAnnuler"_s,
                                 u"fermée"_s}));
    QCOMPARE(c.trace, (QStringList{u"ChangerMotDePasse"_s,
                                   u"message: Les deux mots de passe ne sont pas pareils : "
                                   u"tape-le encore deux fois."_s}));
    QCOMPARE(lireOctets(c.pwd), QByteArray("soleil\r\n"));
    QCOMPARE(c.vue()->toPlainText(), u"soleil\n"_s);
}

void TestMotDePasse::collerSansControle_data()
{
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("champ");

    QTest::newRow("saisie du mot de passe") << u"fMotDePasse"_s << u"eMotDePasse"_s;
    QTest::newRow("nouveau mot de passe") << u"fChangerMotDePasse"_s << u"eNouveau"_s;
    QTest::newRow("encore une fois") << u"fChangerMotDePasse"_s << u"eConfirmation"_s;
}

// Un mot collé avec sa fin de ligne, ou des tabulations, au milieu de ce qui est déjà tapé :
// le champ ne garde que le reste, et le curseur suit ce qui a été collé.
void TestMotDePasse::collerSansControle()
{
    QFETCH(QString, fenetre);
    QFETCH(QString, champ);

    QTemporaryDir tmp;
    Banc banc(tmp.path() + u'/');
    TfMotDePasse saisie(banc.ctx);
    TfChangerMotDePasse changer(banc.ctx);
    QDialog* boite = fenetre == u"fMotDePasse"_s ? static_cast<QDialog*>(&saisie) : &changer;
    boite->show();
    auto* c = trouver<QLineEdit>(boite, champ);
    c->setFocus();
    QTest::keyClicks(c, u"ab"_s);
    QTest::keyClick(c, Qt::Key_Left);
    QGuiApplication::clipboard()->setText(u"\tse\ncret\r\n"_s);
    QTest::keySequence(c, QKeySequence::Paste);

    QCOMPARE(c->text(), u"asecretb"_s);
    QCOMPARE(c->cursorPosition(), 7);
    const QString modele = champ == u"eMotDePasse"_s ? banc.ctx.motDePasse.eMotDePasse
                           : champ == u"eNouveau"_s  ? banc.ctx.changerMotDePasse.eNouveau
                                                     : banc.ctx.changerMotDePasse.eConfirmation;
    QCOMPARE(modele, u"asecretb"_s);
    boite->close();
}

void TestMotDePasse::nomsAccessibles_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("accessible");

    QTest::newRow("premier champ") << u"eNouveau"_s << u"Nouveau mot de passe"_s;
    QTest::newRow("second champ") << u"eConfirmation"_s
                                  << u"Nouveau mot de passe, encore une fois"_s;
    QTest::newRow("première légende") << u"Label1"_s << u"Nouveau mot de passe"_s;
    QTest::newRow("seconde légende") << u"Label2"_s << u"Encore une fois"_s;
    QTest::newRow("valider") << u"bOk"_s << u"Valider"_s;
    QTest::newRow("annuler") << u"bAnnuler"_s << u"Annuler"_s;
}

void TestMotDePasse::nomsAccessibles()
{
    QFETCH(QString, nom);
    QFETCH(QString, accessible);
    QTemporaryDir tmp;
    Banc banc(tmp.path() + u'/');
    TfChangerMotDePasse boite(banc.ctx);
    QAccessibleInterface* interface =
        QAccessible::queryAccessibleInterface(trouver<QWidget>(&boite, nom));
    QVERIFY(interface);
    QCOMPARE(interface->text(QAccessible::Name), accessible);
}

QTEST_MAIN(TestMotDePasse)
#include "tst_MotDePasse.moc"
