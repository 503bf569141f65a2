// Les quatre fenêtres modales de l'exercice, vraies et hors écran : réponse, nombre d'items,
// "Quitter" et aide aux accents.

#include "Modales.h"
#include "Partie.h"

#include "Unit1.h"

#include "FenetresQt.h"
#include "Resultats.h"
#include "Selection.h"

#include <QAccessible>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Sends the key to whichever widget has the focus, as a real keyboard would, so callers also check
// where the focus went. The wait is needed because a window that has just opened may not have
// given the focus to a widget yet. If the wait fails, the macro leaves this function alone: no key
// is sent and the caller carries on.
void touche(Qt::Key cle)
{
    QTRY_VERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), cle);
}

// Counts the window frame too, which width() would leave out.
int largeurExterieure(const QWidget* w)
{
    return w->frameGeometry().width();
}

// N items listés pour l'élève, D dans le dossier.
void lister(Contexte& ctx, int n, int d, const QString& eleve)
{
    ctx.etat.ListeItems.clear();
    // Names are numbered from 0 and padded to three digits, so n = 5 gives mot000.wav to
    // mot004.wav. All are distinct, which lets the draw test detect an item taken twice.
    for (int i = 0; i < n; ++i)
        ctx.etat.ListeItems.append({u"mot%1.wav"_s.arg(i, 3, 10, QLatin1Char('0')), u'N'});
    ctx.etat.NbItemsChoisis = n;
    // D may be larger than N. The difference is what the dialog reports as eliminated: 150 listed
    // out of 152 gives 2.
    ctx.etat.NbItemsDossier = d;
    ctx.etat.NomEleve = eleve;
}

// Keeps the list order, so comparing two snapshots detects a reordering as well as a changed name.
QStringList fichiers(const Etat& e)
{
    QStringList liste;
    for (const LigneItem& l : e.ListeItems)
        liste << l.fichier;
    return liste;
}

// Ce que montre la fenêtre de réponse pendant qu'elle est ouverte.
struct VueMessage {
    // Everything is copied by value while the window is open, because visibility and focus no
    // longer tell anything once it has closed.
    int largeur = 0;
    int hauteur = 0;
    int largeurTexte = 0;
    QPoint placeTexte;
    bool content = false;
    bool triste = false;
    QRect visage;
    QRect ok;
    QString focus;
    QString nomTexte;
};

// Must run while the window is shown: isVisible() is false for any child of a hidden window, so
// both faces would then read as absent.
VueMessage regarder(QWidget* f)
{
    VueMessage v;
    v.largeur = largeurExterieure(f);
    v.hauteur = f->height();
    const auto* texte = f->findChild<QLabel*>(u"lTexte"_s);
    v.largeurTexte = texte->width();
    v.placeTexte = texte->pos();
    v.nomTexte = texte->accessibleName();
    const auto* bon = f->findChild<QLabel*>(u"iBon"_s);
    const auto* pasBon = f->findChild<QLabel*>(u"iPasBon"_s);
    v.content = bon->isVisible();
    v.triste = pasBon->isVisible();
    // When the happy face is hidden this falls back to the sad one without checking that it shows.
    // That is why the two flags are stored separately and compared on their own.
    v.visage = (v.content ? bon : pasBon)->geometry();
    v.ok = f->findChild<QPushButton*>(u"bOk"_s)->geometry();
    // With no focused widget the name stays empty, and the later comparison with bOk fails instead
    // of dereferencing null.
    if (QApplication::focusWidget())
        v.focus = QApplication::focusWidget()->objectName();
    return v;
}

// The callback is set up before montrer, since the call is modal and the window can be observed
// only from inside it. The callback takes its snapshot first, then presses Return to close the
// window and let montrer come back.
VueMessage montrerMessage(TfMessagePerso& f, const QString& texte, const QString& genre)
{
    VueMessage vue;
    pendantModale([&vue](QWidget* m) {
        vue = regarder(m);
        touche(Qt::Key_Return);
    });
    f.montrer(texte, genre);
    return vue;
}

// Léa a commencé "Dictées 1" (le chat, maison), écouté un item et s'est trompée une fois.
struct EnCours : Partie {
    QString dossier;
    // The order matters: the exercise must be started before an item is heard, and heard before it
    // is answered. "maizon" matches neither item, so the answer is wrong whichever one comes
    // first. The 4 seconds reappear in the "après 4 s" text that quitter() expects, and two items
    // at 5 points give its maximum of 10.
    EnCours()
    {
        dossier = exercice(u"Dictées 1"_s, {u"le chat.wav"_s, u"maison.wav"_s});
        auDepart(u"Léa"_s, dossier);
        DemarrerExercice(ctx);
        ecouter();
        repondre(u"maizon"_s);
        laisserPasser(4);
        // Drops what the setup itself recorded, so the tests can count the actions of the dialog
        // alone.
        trace.clear();
    }
};

} // namespace

// Qt Test runs each private slot as a test and pairs it with the slot of the same name ending in
// _data, once per row. cleanup() runs after each of those rows.
class TestDialogues : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void messagePerso_data();
    void messagePerso();
    void messagePersoDeuxFoisDeSuite();
    void messagePersoFermeture_data();
    void messagePersoFermeture();

    void choixNbItems_data();
    void choixNbItems();
    void choixNbItemsAuClavier_data();
    void choixNbItemsAuClavier();
    void choixNbItemsOrdreDuClavier();

    void quitter_data();
    void quitter();
    void quitterAppuiRenduAussitot_data();
    void quitterAppuiRenduAussitot();

    void aideAccents();

    void fenetres_data();
    void fenetres();
    void nomsAccessibles_data();
    void nomsAccessibles();
};

// A test that stops early can leave a window open, which would take the keys meant for the next
// one. The loop is there because modal windows can be stacked: closing the top one makes the one
// below active.
void TestDialogues::cleanup()
{
    while (QWidget* modale = QApplication::activeModalWidget())
        modale->close();
}

void TestDialogues::messagePerso_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("genre");
    QTest::addColumn<bool>("content");
    // -1 : sous les 153 pixels, 1 : au-delà, 0 : selon la police. Les textes courts le sont
    // même avec les polices larges de Wine ou d'un Windows agrandi.
    QTest::addColumn<int>("seuil");

    // The threshold is 0 here because this text may fall on either side of 153 pixels depending on
    // the font, so that check is skipped.
    QTest::newRow("bonne réponse") << u"C'est bien, continue."_s << u"Bon"_s << true << 0;
    QTest::newRow("texte court : 153 pixels") << u"Encore."_s << u"PasBon"_s << false << -1;
    QTest::newRow("texte long : texte + 20")
        << u"Non, la bonne réponse va s'afficher puis disparaître."_s << u"PasBon"_s << false << 1;
    // Only the exact spelling "Bon" gives the happy face; another case or an empty kind gives the
    // sad one.
    QTest::newRow("\"bon\" en minuscules : triste") << u"Encore."_s << u"bon"_s << false << -1;
    QTest::newRow("genre vide : triste") << u"Encore."_s << QString() << false << -1;
}

void TestDialogues::messagePerso()
{
    QFETCH(QString, texte);
    QFETCH(QString, genre);
    QFETCH(bool, content);
    QFETCH(int, seuil);

    TfMessagePerso f;
    const VueMessage v = montrerMessage(f, texte, genre);

    QVERIFY(!f.isVisible());
    QCOMPARE(v.placeTexte, QPoint(8, 8));
    // Une seule ligne, rien de coupé.
    QVERIFY(v.largeurTexte >=
            f.findChild<QLabel*>(u"lTexte"_s)->fontMetrics().horizontalAdvance(texte));
    QCOMPARE(v.nomTexte, texte);
    // The sign gives the expected side: -1 requires a text of at most 133 pixels, 1 a text of at
    // least 134. This makes sure the short and long rows really exercise both branches of the
    // width rule below.
    if (seuil != 0)
        QCOMPARE(v.largeurTexte + 20 > 153, seuil > 0);
    // The text plus 20 pixels, but not less than 153: a 100-pixel text gives 153, a 200-pixel text
    // gives 220.
    QCOMPARE(v.largeur, std::max(v.largeurTexte + 20, 153));
    QCOMPARE(v.hauteur, 93);
    QCOMPARE(v.content, content);
    QCOMPARE(v.triste, !content);
    // Integer division matters here: at the minimum width, 153 / 2 is 76, so the face starts at 60
    // and the button at 56. The happy face is one pixel wider than the sad one but keeps the same
    // left edge.
    QCOMPARE(v.visage, QRect(v.largeur / 2 - 16, 26, content ? 33 : 32, 32));
    QCOMPARE(v.ok, QRect(v.largeur / 2 - 20, 63, 40, 27));
    QCOMPARE(v.focus, u"bOk"_s);
}

// La troisième erreur montre la fenêtre deux fois : la seconde se refait pour son texte.
void TestDialogues::messagePersoDeuxFoisDeSuite()
{
    // The same window object serves both calls, long text first. The second call must therefore
    // shrink it back to 153 and move the face and the button again, not keep the earlier layout.
    TfMessagePerso f;
    const VueMessage longue =
        montrerMessage(f, u"Observe la réponse, puis clique sur <OK>."_s, u"PasBon"_s);
    const VueMessage courte = montrerMessage(f, u"Encore."_s, u"PasBon"_s);
    QVERIFY(longue.largeur > 153);
    QCOMPARE(courte.largeur, 153);
    QCOMPARE(courte.ok.left(), 56);
    QCOMPARE(courte.visage.left(), 60);
    QCOMPARE(f.windowTitle(), u"Plumeson"_s);
}

void TestDialogues::messagePersoFermeture_data()
{
    QTest::addColumn<int>("cle");
    QTest::addColumn<bool>("fermee");
    QTest::newRow("Entrée") << int(Qt::Key_Return) << true;
    QTest::newRow("Entrée du pavé") << int(Qt::Key_Enter) << true;
    QTest::newRow("Espace") << int(Qt::Key_Space) << true;
    QTest::newRow("Échap ne ferme pas") << int(Qt::Key_Escape) << false;
}

void TestDialogues::messagePersoFermeture()
{
    QFETCH(int, cle);
    QFETCH(bool, fermee);

    TfMessagePerso f;
    // Starts as true so that the rows expecting a closed window fail if the callback never runs.
    bool ouverteApres = true;
    pendantModale([&](QWidget* m) {
        touche(Qt::Key(cle));
        // Read straight after the key, inside the callback, so that the key alone can explain a
        // closed window. After montrer returns, the window would be closed in the Escape row too.
        ouverteApres = m->isVisible();
    });
    f.montrer(u"C'est bien, continue."_s, u"Bon"_s);
    QCOMPARE(!ouverteApres, fermee);
}

void TestDialogues::choixNbItems_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<int>("d");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("tous");
    QTest::addColumn<QString>("info");
    // One character per radio button, '1' when it can be chosen. With N = 37 the choices 4, 10 and
    // 20 are open, rChoix4 stands for all the items, and 40 and above are greyed, hence 11110000.
    QTest::addColumn<QString>("actifs"); // rChoix1 à rChoix8

    QTest::newRow("N = 5") << 5 << 5 << u"Léa"_s << u"5 items (25 points)"_s
                           << u"Tu as éliminé 0 item sur 5."_s << u"10010000"_s;
    QTest::newRow("N = 150") << 150 << 152 << u"Léa"_s << u"150 items (750 points)"_s
                             << u"Tu as éliminé 2 items sur 152."_s << u"11111111"_s;
    // Three items are missing from the list (40 - 37), yet the expected information is empty
    // because there is no pupil name. The points are 5 per item: 37 x 5 = 185.
    QTest::newRow("visiteur, N = 37")
        << 37 << 40 << QString() << u"37 items (185 points)"_s << QString() << u"11110000"_s;
}

// Textes et choix permis à l'ouverture ; Échap ne ferme pas, Entrée garde tous les items.
void TestDialogues::choixNbItems()
{
    QFETCH(int, n);
    QFETCH(int, d);
    QFETCH(QString, eleve);
    QFETCH(QString, tous);
    QFETCH(QString, info);
    QFETCH(QString, actifs);

    // Declared before the bench so that it is destroyed after it: the folder still exists while
    // the bench is being torn down.
    DossierTemporaire dossier;
    Banc banc(dossier.racine());
    lister(banc.ctx, n, d, eleve);
    const QStringList avant = fichiers(banc.ctx.etat);
    TfChoixNbItems boite(banc.ctx);

    // In the order rChoix1 to rChoix8. The fourth text depends on N, and the others are fixed even
    // when their button is greyed.
    const QStringList textes{u"4 items (20 points)"_s,   u"10 items (50 points)"_s,
                             u"20 items (100 points)"_s, tous,
                             u"40 items (200 points)"_s, u"60 items (300 points)"_s,
                             u"80 items (400 points)"_s, u"100 items (500 points)"_s};
    bool resteOuverte = false;
    bool fermee = false;
    // A failed comparison in here leaves only the lambda. The keys are then not sent and both
    // flags stay false, so the checks after exec() fail as well.
    pendantModale([&](QWidget* m) {
        for (int i = 1; i <= 8; ++i) {
            const auto* r = m->findChild<QRadioButton*>(u"rChoix"_s + QString::number(i));
            QCOMPARE(r->text(), textes.at(i - 1));
            QCOMPARE(r->isEnabled(), actifs.at(i - 1) == u'1');
            QCOMPARE(r->isChecked(), i == 4);
        }
        QCOMPARE(m->findChild<QLabel*>(u"lInfo"_s)->text(), info);
        QCOMPARE(m->findChild<QLabel*>(u"Label1"_s)->text(), u"TOUS LES ITEMS"_s);
        QCOMPARE(QApplication::focusWidget()->objectName(), u"rChoix4"_s);
        // Escape has to come first: once Return has closed the window, nothing would show that
        // Escape leaves it open.
        touche(Qt::Key_Escape);
        resteOuverte = m->isVisible();
        touche(Qt::Key_Return);
        fermee = !m->isVisible();
    });
    boite.exec();

    QVERIFY(resteOuverte);
    QVERIFY(fermee);
    QCOMPARE(banc.ctx.etat.NbItemsChoisis, n);
    // Keeping all the items must leave the list as it was, in the same order, with no draw.
    QCOMPARE(fichiers(banc.ctx.etat), avant);
}

void TestDialogues::choixNbItemsAuClavier_data()
{
    QTest::addColumn<int>("n");
    // The arrows follow the keyboard order, where rChoix4 comes after rChoix8, and skip greyed
    // buttons. With 50 items, going up from "tous" meets 40, 20, 10, then 4: three presses choose
    // 10 and four choose 4.
    QTest::addColumn<int>("fleches"); // flèches vers le haut depuis "tous les items"
    QTest::addColumn<int>("choisis");

    QTest::newRow("4 parmi 5") << 5 << 1 << 4;
    QTest::newRow("4 parmi 50 : les choix grisés sont sautés") << 50 << 4 << 4;
    QTest::newRow("10 parmi 50") << 50 << 3 << 10;
}

void TestDialogues::choixNbItemsAuClavier()
{
    QFETCH(int, n);
    QFETCH(int, fleches);
    QFETCH(int, choisis);

    DossierTemporaire dossier;
    Banc banc(dossier.racine());
    lister(banc.ctx, n, n, u"Léa"_s);
    const QStringList listes = fichiers(banc.ctx.etat);
    TfChoixNbItems boite(banc.ctx);
    pendantModale([&](QWidget*) {
        // The arrows count from rChoix4, so pressing one before it has the focus would end on
        // another choice.
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), u"rChoix4"_s);
        for (int i = 0; i < fleches; ++i)
            touche(Qt::Key_Up);
        touche(Qt::Key_Return);
    });
    boite.exec();

    const Etat& e = banc.ctx.etat;
    QCOMPARE(e.NbItemsChoisis, choisis);
    QCOMPARE(e.ListeItems.size(), n);
    QSet<QString> tires;
    for (int i = 0; i < n; ++i) {
        const LigneItem& ligne = e.ListeItems.at(i);
        QCOMPARE(ligne.drapeau, u'N');
        if (i < choisis) {
            QVERIFY(listes.contains(ligne.fichier));
            tires.insert(ligne.fichier);
        } else {
            QVERIFY(ligne.fichier.isEmpty());
        }
    }
    // A set merges duplicates, so its size equals the number chosen only if no item was drawn
    // twice.
    QCOMPARE(tires.size(), choisis);
}

void TestDialogues::choixNbItemsOrdreDuClavier()
{
    DossierTemporaire dossier;
    Banc banc(dossier.racine());
    TfChoixNbItems boite(banc.ctx);
    QStringList ordre;
    QWidget* w = boite.findChild<QWidget*>(u"rChoix1"_s);
    // The focus chain is circular, so the walk ends when it comes back to rChoix1. It also passes
    // through widgets that Tab does not reach, such as labels, which the focus policy filters out.
    // The window need not be open for this.
    do {
        if (w->focusPolicy() & Qt::TabFocus)
            ordre << w->objectName();
        w = w->nextInFocusChain();
    } while (w->objectName() != u"rChoix1"_s);
    QCOMPARE(ordre,
             (QStringList{u"rChoix1"_s, u"rChoix2"_s, u"rChoix3"_s, u"rChoix5"_s, u"rChoix6"_s,
                          u"rChoix7"_s, u"rChoix8"_s, u"rChoix4"_s, u"bOk"_s}));
}

void TestDialogues::quitter_data()
{
    QTest::addColumn<QString>("commande"); // bouton cliqué, ou "Échap"
    QTest::addColumn<bool>("interrompu");
    QTest::addColumn<bool>("fin");
    QTest::addColumn<bool>("depart");

    QTest::newRow("Annuler n'écrit rien") << u"bAnnuler"_s << false << false << false;
    QTest::newRow("Échap comme Annuler") << u"Échap"_s << false << false << false;
    QTest::newRow("Quitter : noté, fenêtre fermée") << u"bQuitter"_s << true << true << false;
    QTest::newRow("Nouvel exercice : noté, départ") << u"bNouvelExo"_s << true << false << true;
}

void TestDialogues::quitter()
{
    QFETCH(QString, commande);
    QFETCH(bool, interrompu);
    QFETCH(bool, fin);
    QFETCH(bool, depart);

    EnCours p;
    // These files and their bytes are read before the dialog exists, so the cancel rows can prove
    // that nothing was written, down to the byte.
    const QStringList suivis{p.detail(u"Léa"_s), p.exos(u"Léa"_s), p.journal};
    QByteArrayList avant;
    for (const QString& f : suivis)
        avant << lireOctets(f);
    TfQuitter boite(p.ctx);
    // Au départ, la boîte est déjà cachée et l'interruption déjà notée.
    bool cacheeAuDepart = false;
    QString detailAuDepart;
    // Runs at the moment the start window is requested, and records the state then. Looking after
    // exec() would be too late: the dialog is hidden in any case and the new exercise has already
    // added to the detail file.
    p.fenetres.surForm2 = [&] {
        cacheeAuDepart = !boite.isVisible();
        detailAuDepart = lireTexte(p.detail(u"Léa"_s));
    };
    pendantModale([&](QWidget* m) {
        if (commande == u"Échap"_s)
            QTest::keyClick(m, Qt::Key_Escape);
        else
            QTest::mouseClick(m->findChild<QToolButton*>(commande), Qt::LeftButton);
        // L'action du bouton vient au tour de boucle suivant, avant qu'on ferme les restes.
        QCoreApplication::sendPostedEvents();
    });
    boite.exec();

    QVERIFY(!boite.isVisible());
    // The 4 seconds are those that EnCours let pass before the dialog opened.
    const QString fermeture = u"\nExercice interrompu après 4 s.\n"_s + LigneSeparation() + u'\n';
    if (interrompu) {
        // Après un nouveau départ, l'en-tête du nouvel exercice suit l'interruption.
        QVERIFY(lireTexte(p.detail(u"Léa"_s)).contains(fermeture));
        QVERIFY(lireTexte(p.exos(u"Léa"_s)).endsWith(u"| Interrompu |    0 /  10 | Dictées 1\n"_s));
    } else {
        for (qsizetype i = 0; i < suivis.size(); ++i)
            QCOMPARE(lireOctets(suivis.at(i)), avant.at(i));
        // Cancelling must also leave the exercise timer running, so the pupil resumes where they
        // were.
        QVERIFY(p.ctx.form1.Timer1Actif);
    }
    QCOMPARE(p.ctx.termine, fin);
    QCOMPARE(p.traces(u"fermerForm1"_s).size(), fin ? 1 : 0);
    QCOMPARE(p.traces(u"Form2"_s).size(), depart ? 1 : 0);
    if (depart) {
        QVERIFY(cacheeAuDepart);
        // Here the closing text must be the very end of the file, because the snapshot was taken
        // before the new exercise wrote its header.
        QVERIFY(detailAuDepart.endsWith(fermeture));
    }
}

void TestDialogues::quitterAppuiRenduAussitot_data()
{
    QTest::addColumn<QString>("commande");
    // Left empty for "Annuler", which has no action to look for in the trace: for that row the
    // closing of the window is the evidence.
    QTest::addColumn<QString>("suite"); // ce que l'action fait une fois l'appui rendu

    QTest::newRow("Nouvel exercice") << u"bNouvelExo"_s << u"Form2"_s;
    QTest::newRow("Quitter") << u"bQuitter"_s << u"fermerForm1"_s;
    QTest::newRow("Annuler") << u"bAnnuler"_s << QString();
}

// Un lecteur d'écran qui appuie attend la réponse : l'appui rend la main avant que l'action
// ne se fasse (la fenêtre de départ, modale, le bloquerait jusqu'à sa fermeture).
void TestDialogues::quitterAppuiRenduAussitot()
{
    QFETCH(QString, commande);
    QFETCH(QString, suite);

    EnCours p;
    TfQuitter boite(p.ctx);
    bool rendu = false;
    pendantModale([&](QWidget* m) {
        QAccessibleInterface* bouton =
            QAccessible::queryAccessibleInterface(m->findChild<QWidget*>(commande));
        // The pointer is tested first because the query returns null when no accessible interface
        // exists for the widget, or when the button was not found.
        QVERIFY(bouton && bouton->actionInterface());
        bouton->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // Evaluated as soon as doAction returns. An action carried out during the press would
        // already have left a trace or hidden the window. For "Annuler" only the visibility can
        // tell, since it records nothing.
        rendu = p.trace.isEmpty() && m->isVisible();
        // L'action suit, à la boucle d'événements suivante.
        QTRY_VERIFY(!m->isVisible());
    });
    boite.exec();

    QVERIFY(rendu);
    QVERIFY(!boite.isVisible());
    if (!suite.isEmpty())
        QCOMPARE(p.traces(suite).size(), 1);
}

void TestDialogues::aideAccents()
{
    TCPEcr aide;
    QSize taille;
    QSize interieur;
    QSize image;
    pendantModale([&](QWidget* m) {
        taille = m->frameGeometry().size();
        interieur = m->size();
        image = m->findChild<QWidget*>(u"Image1"_s)->size();
        // A size far from the original, so the image cannot match by chance. The pending events
        // are then processed so that the resize has taken effect before the comparison.
        m->resize(600, 500);
        QCoreApplication::processEvents();
        // L'image suit la fenêtre.
        QCOMPARE(m->findChild<QWidget*>(u"Image1"_s)->size(), m->size());
        QTest::keyClick(m, Qt::Key_Escape);
    });
    aide.exec();
    QCOMPARE(taille, QSize(384, 311));
    // At opening too, the image fills the whole inside of the window; the 384 x 311 above includes
    // the frame.
    QCOMPARE(image, interieur);
    QVERIFY(!aide.isVisible());
    // Unlike the three windows checked in fenetres(), this one keeps its close and maximize
    // buttons.
    QVERIFY(aide.windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(aide.windowFlags() & Qt::WindowMaximizeButtonHint);
    QCOMPARE(aide.windowTitle(), u"Aide"_s);
}

void TestDialogues::fenetres_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QSize>("taille");

    // The size before any message is shown: the minimum width of 153, which montrer widens for a
    // long text.
    QTest::newRow("réponse") << u"fMessagePerso"_s << u"Plumeson"_s << QSize(153, 93);
    QTest::newRow("nombre d'items")
        << u"fChoixNbItems"_s << u"Choix nombre d'items"_s << QSize(254, 364);
    QTest::newRow("quitter") << u"fQuitter"_s << u"Quitter"_s << QSize(290, 48);
}

// Bord simple, sans bouton de barre de titre, taille fixe.
void TestDialogues::fenetres()
{
    QFETCH(QString, nom);
    QFETCH(QString, titre);
    QFETCH(QSize, taille);

    DossierTemporaire dossier;
    Banc banc(dossier.racine());
    TfMessagePerso messagePerso;
    TfChoixNbItems choixNbItems(banc.ctx);
    TfQuitter quitter(banc.ctx);
    QDialog* fenetre = nullptr;
    // All three windows are built for each row and the right one is found by object name, so a
    // renamed window leaves the pointer null and fails the check below.
    for (QDialog* d : std::initializer_list<QDialog*>{&messagePerso, &choixNbItems, &quitter}) {
        if (d->objectName() == nom)
            fenetre = d;
    }
    QVERIFY(fenetre);
    QCOMPARE(fenetre->windowTitle(), titre);
    QCOMPARE(fenetre->size(), taille);
    // Equal minimum and maximum sizes are what prevent the user from resizing the window.
    QCOMPARE(fenetre->minimumSize(), fenetre->maximumSize());
    const Qt::WindowFlags boutons = Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint |
                                    Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint;
    // The mask groups the unwanted hints, so a single one of them being set is enough to fail.
    QVERIFY(!(fenetre->windowFlags() & boutons));
    QCOMPARE(fenetre->palette().color(QPalette::Window), QColor(166, 202, 240));
}

void TestDialogues::nomsAccessibles_data()
{
    // The window is part of the key because bOk exists in two of them.
    QTest::addColumn<QString>("fenetre");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("accessible");

    QTest::newRow("réponse : Ok") << u"fMessagePerso"_s << u"bOk"_s << u"Ok"_s;
    QTest::newRow("nombre d'items : Ok") << u"fChoixNbItems"_s << u"bOk"_s << u"Ok"_s;
    QTest::newRow("nombre d'items : rChoix1")
        << u"fChoixNbItems"_s << u"rChoix1"_s << u"4 items (20 points)"_s;
    QTest::newRow("nombre d'items : Label1")
        << u"fChoixNbItems"_s << u"Label1"_s << u"TOUS LES ITEMS"_s;
    QTest::newRow("quitter : bNouvelExo")
        << u"fQuitter"_s << u"bNouvelExo"_s << u"Nouvel exercice"_s;
    QTest::newRow("quitter : bQuitter") << u"fQuitter"_s << u"bQuitter"_s << u"Quitter"_s;
    QTest::newRow("quitter : bAnnuler") << u"fQuitter"_s << u"bAnnuler"_s << u"Annuler"_s;
}

void TestDialogues::nomsAccessibles()
{
    QFETCH(QString, fenetre);
    QFETCH(QString, nom);
    QFETCH(QString, accessible);

    DossierTemporaire dossier;
    Banc banc(dossier.racine());
    TfMessagePerso messagePerso;
    TfChoixNbItems choixNbItems(banc.ctx);
    TfQuitter quitter(banc.ctx);
    // fQuitter is the default, and the two other names replace it. A control looked up in the
    // wrong window would not be found, or would be another window's bOk.
    QWidget* parent = &quitter;
    if (fenetre == u"fMessagePerso"_s)
        parent = &messagePerso;
    else if (fenetre == u"fChoixNbItems"_s)
        parent = &choixNbItems;
    QWidget* commande = parent->findChild<QWidget*>(nom);
    QVERIFY(commande);
    QAccessibleInterface* interface = QAccessible::queryAccessibleInterface(commande);
    QVERIFY(interface);
    // This is the name a screen reader is given for the control, which can differ from what is
    // drawn on it.
    QCOMPARE(interface->text(QAccessible::Name), accessible);
}

// This main creates a QApplication, which widgets require. The .moc include after it is needed
// because the Q_OBJECT class is defined in a .cpp file, not in a header.
QTEST_MAIN(TestDialogues)
#include "tst_Dialogues.moc"
