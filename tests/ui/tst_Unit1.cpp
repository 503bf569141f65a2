/*
 * Drives the exercise window with keys, clicks and touches, on top of a bench that records the
 * calls made to its services. Most tests write the wanted situation into the context, call
 * actualiser() to carry it to the widgets, act as a pupil would, then read the widgets, the
 * context and the recorded traces. Once shown, the window does its first activation a little
 * later; the title gaining the version number is the signal the tests wait for before going on.
 * Bench, window and temporary folder are rebuilt around each test, so no state passes from one to
 * the next.
 */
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
    void rangeeAccentsSelonConfiguration_data();
    void rangeeAccentsSelonConfiguration();
    void toucheAccentInsereSansPrendreLeClavier();
    void majusculesBasculeLaRangee();
    void rangeeAccentsSuitLaSaisie();
    void ralentiApresLEcoute();
    void boutonsEnEntier();

private:
    // La fenêtre montrée et activée, la saisie ouverte et qui a le clavier.
    void ouvrirSaisie();
    // Looked up by name at each call; the result is null if no such child exists.
    QLineEdit* saisie() const { return m_form1->findChild<QLineEdit*>(u"eSaisie"_s); }
    QPushButton* touche(const char* nom) const
    {
        return m_form1->findChild<QPushButton*>(QString::fromLatin1(nom));
    }

private:
    std::unique_ptr<QTemporaryDir> m_dossier;
    std::unique_ptr<Banc> m_banc;
    std::unique_ptr<TForm1> m_form1;
    // The working directory of the process before the test, which cleanup() puts back.
    QString m_courantAvant;
};

void TestUnit1::init()
{
    m_courantAvant = QDir::currentPath();
    m_dossier = std::make_unique<QTemporaryDir>();
    QDir(m_dossier->path()).mkpath(u"_Medias/Mots"_s);
    QDir(m_dossier->path()).mkpath(u"_Bilans"_s);
    // The settings file has to exist before the bench and the window are built on this folder.
    // Both values are left empty.
    ecrireTexte(m_dossier->filePath(u"plumeson.ini"_s), u"REPERTOIRE=\nBILAN=\n"_s);
    m_banc = std::make_unique<Banc>(m_dossier->path() + u'/');
    m_form1 = std::make_unique<TForm1>(m_banc->ctx);
}

void TestUnit1::cleanup()
{
    // The order matters: the window goes before the bench whose context it uses, and the working
    // directory is restored before the folder is deleted, since some systems refuse to remove a
    // directory in use.
    m_form1.reset();
    m_banc.reset();
    QDir::setCurrent(m_courantAvant);
    m_dossier.reset();
}

void TestUnit1::fenetrePrincipale()
{
    QCOMPARE(m_form1->windowTitle(), u"Plumeson"_s);
    QCOMPARE(m_form1->size(), QSize(628, 429));
    // Equal minimum and maximum sizes are what make the window impossible to resize.
    QCOMPARE(m_form1->minimumSize(), m_form1->maximumSize());
    QVERIFY(!(m_form1->windowFlags() & Qt::WindowCloseButtonHint));
    m_form1->show();
    // La première activation vient une fois la fenêtre montrée.
    QTRY_COMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0"_s);
    // The first activation must have called for Form2 exactly once.
    QCOMPARE(m_banc->traces(u"Form2"_s).size(), 1);
    // The temporary journal lives as long as the window: it exists after activation, and close()
    // must both mark the program as finished and remove the file.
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
    QTest::newRow("bLentement") << u"bLentement"_s << u"Réécouter lentement"_s;
    QTest::newRow("bRepondre") << u"bRepondre"_s << u"J'ai écrit"_s;
    QTest::newRow("bStop") << u"bStop"_s << u"Arrêter l'exercice"_s;
    QTest::newRow("bClavier") << u"bClavier"_s << u"Comment écrire un accent ?"_s;
    QTest::newRow("eSaisie") << u"eSaisie"_s << u"Ma réponse"_s;
    QTest::newRow("eModele") << u"eModele"_s << u"J'observe"_s;
    QTest::newRow("mMessage") << u"mMessage"_s << u"Message"_s;
    QTest::newRow("iExplication") << u"iExplication"_s << u"Image"_s;
    // For an accent key, the name spoken by a screen reader is the letter itself.
    QTest::newRow("bEAigu") << u"bEAigu"_s << u"é"_s;
    QTest::newRow("bOE") << u"bOE"_s << u"œ"_s;
    QTest::newRow("bMajuscules") << u"bMajuscules"_s << u"Majuscules"_s;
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
    // The situation just before the first listening: an item is chosen, only the listening button
    // is active and the input is closed.
    ctx.etat.DossierExercice = m_dossier->filePath(u"_Medias/Mots"_s);
    ctx.etat.ItemCourant = u"chat.wav"_s;
    ctx.etat.PremiereEcoute = true;
    ctx.form1.bEntendreActif = true;
    ctx.form1.bRepondreActif = false;
    ctx.form1.eSaisieActif = false;
    m_form1->actualiser();

    // Sent to the window and not to the input, which is disabled at this point. Enter must then
    // act as the listening button.
    QTest::keyClick(m_form1.get(), Qt::Key_Return);
    // Exactly one sound is expected, its path made of the exercise folder, a slash and the item.
    QCOMPARE(m_banc->traces(u"son: "_s),
             QStringList{u"son: "_s + ctx.etat.DossierExercice + u"/chat.wav"_s});
    auto* saisie = m_form1->findChild<QLineEdit*>(u"eSaisie"_s);
    // Listening is what opens the rest: the input, the answer button and the timer all start from
    // it.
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
    // Escape asks to quit once, and what had been typed is still in the context, accents included.
    QCOMPARE(m_banc->traces(u"Quitter"_s).size(), 1);
    QCOMPARE(m_banc->ctx.form1.eSaisie, u"élève"_s);
}

void TestUnit1::horlogeAffichee()
{
    // 120 + 4 make 124 seconds, that is 2 min 4 s. The text awaited shows 5 s, so the timer has to
    // have counted one more second; the limit of 3 seconds leaves it time to do so. Numbers below
    // ten are padded with a space.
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
    // 359999 seconds, the largest value that still has two digits for the hours.
    const QString plusLong = DureeEnTexte(99 * 3600 + 59 * 60 + 59, true);
    QCOMPARE(plusLong, u"99 h 59 min 59 s"_s);
    const QFontMetrics mesure(temps->font());
    // Measured with the label's own font against its inner rectangle, so a change of font, size or
    // margins that would cut the text is caught.
    const int largeur = mesure.horizontalAdvance(plusLong);
    QVERIFY2(largeur <= temps->contentsRect().width(),
             qPrintable(u"%1 pixels de texte pour %2 de place"_s.arg(largeur).arg(
                 temps->contentsRect().width())));
    QVERIFY(mesure.height() <= temps->contentsRect().height());
    // Only siblings are compared: their geometries are given relative to the same parent, so the
    // rectangles can be compared directly.
    for (QWidget* autre :
         temps->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (autre != temps)
            QVERIFY2(!autre->geometry().intersects(temps->geometry()),
                     qPrintable(autre->objectName() + u" sous lTemps"_s));
    }
}

void TestUnit1::ouvrirSaisie()
{
    m_form1->show();
    QTRY_COMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0"_s);
    // Without an active window no widget holds the keyboard, and the wait for the focus at the end
    // could not succeed.
    m_form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form1.get()));
    m_banc->ctx.form1.eSaisieActif = true;
    // Opening the input is not enough: this request is what makes actualiser() give it the
    // keyboard. A failed check here leaves only this helper, hence the currentTestFailed() test in
    // the callers.
    m_banc->ctx.form1.demandeFocusSaisie = true;
    m_form1->actualiser();
    QTRY_COMPARE(QApplication::focusWidget(), saisie());
}

void TestUnit1::rangeeAccentsSelonConfiguration_data()
{
    QTest::addColumn<QString>("ligne");
    QTest::addColumn<bool>("visible");
    // Without the setting, the row of accents is shown. The last row writes "non" in small
    // letters, so case must not matter.
    QTest::newRow("absent") << QString() << true;
    QTest::newRow("OUI") << u"CLAVIER ACCENTS=OUI\n"_s << true;
    QTest::newRow("NON") << u"CLAVIER ACCENTS=non\n"_s << false;
}

// La fenêtre garde sa taille ; la rangée ne couvre aucune commande, et sans elle le message
// et l'image reprennent leur place.
void TestUnit1::rangeeAccentsSelonConfiguration()
{
    QFETCH(QString, ligne);
    QFETCH(bool, visible);
    // init() has already built the window with the plain settings. The file is rewritten before
    // show(), so the test relies on the setting being read at activation and not in the
    // constructor.
    ecrireTexte(m_dossier->filePath(u"plumeson.ini"_s), u"REPERTOIRE=\nBILAN=\n"_s + ligne);
    m_form1->show();
    QTRY_COMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0"_s);

    auto* rangee = m_form1->findChild<QWidget*>(u"pAccents"_s);
    QCOMPARE(rangee->isVisible(), visible);
    QCOMPARE(m_form1->size(), QSize(628, 429));
    auto* message = m_form1->findChild<QWidget*>(u"mMessage"_s);
    auto* image = m_form1->findChild<QWidget*>(u"iExplication"_s);
    // The bottom edge is the same with or without the row; only the top moves. With a height of
    // 161 the message starts at 267, since 267 + 161 - 1 = 427.
    QCOMPARE(message->geometry().bottom(), 427);
    if (!visible) {
        QCOMPARE(message->height(), 161);
        QCOMPARE(image->size(), QSize(160, 160));
        return;
    }
    const QRect place = rangee->geometry();
    QVERIFY(place.top() > m_form1->findChild<QWidget*>(u"eSaisie"_s)->geometry().bottom());
    // Hidden siblings are left out: only what the pupil can see must stay clear of the row.
    for (QWidget* autre :
         rangee->parentWidget()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (autre != rangee && autre->isVisible())
            QVERIFY2(!autre->geometry().intersects(place),
                     qPrintable(autre->objectName() + u" sous la rangée d'accents"_s));
    }
}

// Au doigt ou à la souris, la lettre va au curseur et remplace la sélection ; la saisie
// garde le clavier, et Entrée y répond toujours.
void TestUnit1::toucheAccentInsereSansPrendreLeClavier()
{
    ouvrirSaisie();
    if (QTest::currentTestFailed())
        return;
    QLineEdit* saisie = this->saisie();
    // "l", then the è key, then "ve" give "lève". With the cursor back at 0, the é key completes
    // "élève" and leaves the cursor at 1, just after the new letter.
    QTest::keyClicks(saisie, u"l"_s);
    QTest::mouseClick(touche("bEGrave"), Qt::LeftButton);
    QTest::keyClicks(saisie, u"ve"_s);
    saisie->setCursorPosition(0);
    QPushButton* aigu = touche("bEAigu");
    QPointingDevice* ecran = QTest::createTouchDevice();
    // The touch is sent to the window, so the centre of the key has to be converted to the
    // window's coordinates.
    const QPoint centre = aigu->mapTo(m_form1.get(), aigu->rect().center());
    QTest::touchEvent(m_form1.get(), ecran).press(0, centre);
    QTest::touchEvent(m_form1.get(), ecran).release(0, centre);
    QCOMPARE(saisie->text(), u"élève"_s);
    QCOMPARE(saisie->cursorPosition(), 1);

    // Selects the four letters "lève"; the ç must replace them all, which leaves "éç" in the
    // widget and in the context.
    saisie->setSelection(1, 4);
    QTest::mouseClick(touche("bCCedille"), Qt::LeftButton);
    QCOMPARE(saisie->text(), u"éç"_s);
    QCOMPARE(m_banc->ctx.form1.eSaisie, u"éç"_s);
    QCOMPARE(QApplication::focusWidget(), saisie);

    // Entrée dans la saisie répond (sans item en cours, la réponse est fausse).
    m_banc->ctx.form1.bRepondreActif = true;
    // The number of tries is compared with its value just before, so only the Enter key can
    // account for the difference.
    const int essais = m_banc->ctx.etat.NbEssais;
    QTest::keyClick(saisie, Qt::Key_Return);
    QCOMPARE(m_banc->ctx.etat.NbEssais, essais + 1);
}

void TestUnit1::majusculesBasculeLaRangee()
{
    ouvrirSaisie();
    if (QTest::currentTestFailed())
        return;
    QLineEdit* saisie = this->saisie();
    // The same 13 letters in the same order as in the capitals below. They are compared with the
    // keys in the order of the children, so a key moved in the row has to move in both strings.
    const QString minuscules = u"éèêëàâçùûîïôœ"_s;
    const QString capitales = u"ÉÈÊËÀÂÇÙÛÎÏÔŒ"_s;
    // Les lettres montrées, puis celles que dit un lecteur d'écran.
    const auto rangee = [this] {
        QString lettres;
        QString noms;
        for (QPushButton* b :
             m_form1->findChild<QWidget*>(u"pAccents"_s)->findChildren<QPushButton*>()) {
            if (b != touche("bMajuscules")) {
                lettres += b->text();
                noms += b->accessibleName();
            }
        }
        return QStringList{lettres, noms};
    };
    // The list holds the same string twice: the letter shown on each key and the name given to a
    // screen reader must change together.
    QCOMPARE(rangee(), QStringList(2, minuscules));

    QPushButton* maj = touche("bMajuscules");
    QTest::mouseClick(maj, Qt::LeftButton);
    QVERIFY(maj->isChecked());
    QCOMPARE(rangee(), QStringList(2, capitales));
    QTest::mouseClick(touche("bOE"), Qt::LeftButton);
    QCOMPARE(saisie->text(), u"Œ"_s);
    QCOMPARE(QApplication::focusWidget(), saisie);

    // The key is still down after a letter was typed: if it had come up by itself, this click
    // would press it again and the next check would fail.
    QTest::mouseClick(maj, Qt::LeftButton);
    QVERIFY(!maj->isChecked());
    QCOMPARE(rangee(), QStringList(2, minuscules));
}

void TestUnit1::rangeeAccentsSuitLaSaisie()
{
    ouvrirSaisie();
    if (QTest::currentTestFailed())
        return;
    QLineEdit* saisie = this->saisie();
    const QList<QPushButton*> touches =
        m_form1->findChild<QWidget*>(u"pAccents"_s)->findChildren<QPushButton*>();
    // The 13 letters and the capitals key.
    QCOMPARE(touches.size(), 14);
    for (QPushButton* b : touches)
        QVERIFY2(b->isEnabled() && b->focusPolicy() == Qt::NoFocus, qPrintable(b->objectName()));

    m_banc->ctx.form1.eSaisieActif = false;
    m_form1->actualiser();
    for (QPushButton* b : touches)
        QVERIFY2(!b->isEnabled(), qPrintable(b->objectName()));
    // A click on a disabled key must insert nothing, even though the input still exists behind it.
    QTest::mouseClick(touche("bEAigu"), Qt::LeftButton);
    QCOMPARE(saisie->text(), QString());
}

// Le ralenti au clavier (F2) et à la souris, après l'écoute seulement ; la saisie garde le
// clavier et ce qui y est tapé, Entrée y répond toujours.
void TestUnit1::ralentiApresLEcoute()
{
    m_form1->show();
    QTRY_COMPARE(m_form1->windowTitle(), u"Plumeson - Version 2.0"_s);
    m_form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_form1.get()));
    Contexte& ctx = m_banc->ctx;
    ctx.etat.DossierExercice = m_dossier->filePath(u"_Medias/Mots"_s);
    ctx.etat.ItemCourant = u"chat.wav"_s;
    ctx.etat.PremiereEcoute = true;
    ctx.form1.bEntendreActif = true;
    ctx.form1.bRepondreActif = false;
    ctx.form1.eSaisieActif = false;
    m_form1->actualiser();
    QPushButton* lent = touche("bLentement");
    QVERIFY(!lent->isEnabled());
    QVERIFY(lent->toolTip().contains(u"F2"_s));
    QVERIFY(!lent->icon().isNull());
    // Before the first listening the shortcut must be as inactive as the button, and no slow sound
    // may be recorded.
    QTest::keyClick(m_form1.get(), Qt::Key_F2);
    QCOMPARE(m_banc->traces(u"son lent"_s), QStringList());

    QTest::keyClick(m_form1.get(), Qt::Key_Return);
    QVERIFY(lent->isEnabled());
    QLineEdit* saisie = this->saisie();
    QTRY_COMPARE(QApplication::focusWidget(), saisie);
    QTest::keyClicks(saisie, u"ch"_s);
    // Once by the key and once by the mouse, so two slow readings are expected after the normal
    // one.
    QTest::keyClick(saisie, Qt::Key_F2);
    QTest::mouseClick(lent, Qt::LeftButton);
    const QString lentement = u"son lent 0.7: "_s + ctx.etat.DossierExercice + u"/chat.wav"_s;
    // The prefix "son" matches both "son: " and "son lent", so the comparison covers all the
    // sounds in their order.
    QCOMPARE(m_banc->traces(u"son"_s),
             (QStringList{u"son: "_s + ctx.etat.DossierExercice + u"/chat.wav"_s, lentement,
                          lentement}));
    QCOMPARE(QApplication::focusWidget(), saisie);
    QCOMPARE(saisie->text(), u"ch"_s);
    // The cursor after "ch": the focus has not gone away and come back with the text selected or
    // the cursor moved.
    QCOMPARE(saisie->cursorPosition(), 2);

    const int essais = ctx.etat.NbEssais;
    QTest::keyClick(saisie, Qt::Key_Return);
    QCOMPARE(ctx.etat.NbEssais, essais + 1);
}

// La rangée des boutons de l'exercice : chacun montre son image et son texte en entier, sans
// empiéter sur un voisin.
void TestUnit1::boutonsEnEntier()
{
    m_form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form1.get()));
    // Listed from left to right as they must stand on the window; the loop compares each one with
    // the one before it.
    const QList<QPushButton*> rangee{touche("bEntendre"), touche("bLentement"), touche("bClavier"),
                                     touche("bRepondre")};
    for (qsizetype i = 0; i < rangee.size(); ++i) {
        QPushButton* b = rangee.at(i);
        // The preferred width of a button counts its icon, its text and its margins. A button
        // narrower than that would cut one of them.
        QVERIFY2(b->sizeHint().width() <= b->width(), qPrintable(b->objectName()));
        QVERIFY(m_form1->rect().contains(b->geometry()));
        // QRect::right() is the last column inside the rectangle, so two buttons that touch
        // without overlapping still pass.
        if (i > 0)
            QVERIFY2(rangee.at(i - 1)->geometry().right() < b->geometry().left(),
                     qPrintable(b->objectName()));
    }
}

QTEST_MAIN(TestUnit1)
#include "tst_Unit1.moc"
