// La fenêtre des bilans, vraie et hors écran, sur de vrais fichiers d'élèves : ce que montre
// chaque mode, les couleurs de la vue des items, les listes du mode enseignant, la page
// gardée d'une ouverture à l'autre, et l'impression lue dans un vrai PDF.

#include "Faux.h"
#include "Fichiers.h"
#include "Modales.h"
#include "Pdf.h"

#include "Bilans.h"
#include "FenetresQt.h"
#include "Imprimante.h"
#include "Unit1.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// The order matters: visibles() walks this list in turn, and modes() compares the result as a
// list, so the expected rows of modes_data() must name their buttons in this same order.
const QStringList BOUTONS{u"bSupprimer"_s, u"bGererGroupes"_s, u"bConfigurer"_s,  u"bMagneto"_s,
                          u"bImprime"_s,   u"bModifier"_s,     u"bRafraichir"_s,  u"bBanque"_s,
                          u"bAide"_s,      u"bApropos"_s,      u"bQuitterBilan"_s};

// A base of its own, placed before Banc: bases are built in the order they are declared and before
// the members, so tmp exists when Classe passes its path to Banc. As a member of Classe it would
// not be built yet.
struct Dossier {
    QTemporaryDir tmp;
};

// Une classe : deux groupes et leurs élèves, chacun avec ses quatre fichiers.
struct Classe : Dossier, Banc {
    // Initialised after both bases and before the constructor's body, which needs it: eleve() and
    // depart() go through groupe(). The final slash lets groupe() append the name directly.
    QString bilans = tmp.path() + u"/_Bilans/"_s;

    Classe() : Banc(tmp.path() + u"/programme/"_s)
    {
        // The four texts follow the suffixes of eleve(): exercises, detail, items, password. With
        // three answers needed, the tests expect "chat|3" and "le loup|3" in red and "chien|2-3"
        // in black.
        eleve(u"CE1 Bleus"_s, u"Léa"_s,
              {u"14/12/2023 Animaux 25/25\n15/12/2023 Couleurs 18/20"_s,
               u"chat : chat\nchien : chein\nloup : loup"_s, u"chat|3\nchien|2-3\nle loup|3"_s,
               u"soleil"_s});
        eleve(u"CE1 Bleus"_s, u"Tom"_s,
              {u"Exos de Tom"_s, u"Détail de Tom"_s, u"lune|1\nétoile|3"_s, u"fusée"_s});
        eleve(u"CE2 Verts"_s, u"Zoé"_s,
              {u"Exos de Zoé"_s, u"Détail de Zoé"_s, u"arbre|3\nfleur|3\nherbe|1"_s, u"nuage"_s});
        Etat& e = ctx.etat;
        e.DossierBilans = bilans;
        // Default threshold and permissions; a test that needs others changes them after building
        // Classe and before activer().
        e.ReponsesNecessaires = 3;
        e.ImpressionAutorisee = false;
        e.EnregistrementSon = false;
        depart(u"CE1 Bleus"_s, u"Léa"_s);
    }

    // Ends with a slash, because callers append file names directly.
    QString groupe(const QString& nom) const { return bilans + nom + u'/'; }

    // The texts are matched to the suffixes by position, so the list must hold four. mkpath also
    // succeeds when the folder is already there, which lets Tom join Léa's group. The parameter
    // hides the method of the same name, hence this->groupe.
    void eleve(const QString& groupe, const QString& nom, const QStringList& fichiers)
    {
        QDir().mkpath(this->groupe(groupe));
        const QStringList suffixes{u"_Exos.txt"_s, u"_Detail.txt"_s, u".txt"_s, u"_Pwd.txt"_s};
        for (int i = 0; i < 4; ++i)
            ecrireTexte(this->groupe(groupe) + nom + suffixes.at(i), fichiers.at(i));
    }

    // Ce qu'a choisi l'élève dans la fenêtre de départ avant d'ouvrir son bilan.
    void depart(const QString& groupe, const QString& nom)
    {
        // The prompt takes position 0, so the group is at 1, while the pupil is alone in the list,
        // at 0. These lists and the state below must name the same group and pupil.
        ctx.form2.cChoixGroupe = {{u"Choisis ton groupe"_s, groupe}, 1};
        ctx.form2.cChoixUtilisateur = {{nom}, 0};
        ctx.etat.NomGroupe = groupe;
        ctx.etat.NomEleve = nom;
        ctx.etat.DossierGroupe = this->groupe(groupe);
    }
};

// Stops the whole program when the name is unknown or belongs to a widget of another type, so
// callers use the pointer without a test. QVERIFY would not do here: it returns without a value,
// which a function returning a pointer does not allow.
template <typename T> T* trouver(const QWidget& fenetre, const QString& nom)
{
    auto* w = fenetre.findChild<T*>(nom);
    if (!w)
        qFatal("commande introuvable : %s", qPrintable(nom));
    return w;
}

QPlainTextEdit* vue(const QWidget& f, const QString& nom)
{
    return trouver<QPlainTextEdit>(f, nom);
}

// La couleur d'une ligne telle que la vue la peint : celle de sa mise en forme quand elle en
// a une sur toute la ligne, sinon la couleur du texte de la vue.
QColor couleurLigne(const QPlainTextEdit* v, int ligne)
{
    // Lines count from 0, as blocks do.
    const QTextBlock bloc = v->document()->findBlockByNumber(ligne);
    // These are the extra formats laid over the text for display, the kind a syntax highlighter
    // sets; the characters' own format in the document is not looked at.
    for (const QTextLayout::FormatRange& r : bloc.layout()->formats()) {
        // A block's length includes its separator: "chat|3" has 6 characters and a length of 7, so
        // a range from 0 of 6 covers it. A range over part of the line is passed over.
        if (r.start == 0 && r.length >= bloc.length() - 1 &&
            r.format.hasProperty(QTextFormat::ForegroundBrush))
            return r.format.foreground().color();
    }
    // A line with no format of its own takes the view's text colour, so "noir" can come from here
    // as well as from an explicit format.
    return v->palette().color(QPalette::Text);
}

// "rouge" ou "noir" par ligne de la vue ; toute autre couleur sous son nom.
QStringList couleursVue(const QPlainTextEdit* v)
{
    QStringList noms;
    // Even an empty document has one block, so an empty file gives a list of one colour, not an
    // empty list.
    for (int i = 0; i < v->document()->blockCount(); ++i) {
        const QColor couleur = couleurLigne(v, i);
        noms << (couleur == QColor(Qt::red)     ? u"rouge"_s
                 : couleur == QColor(Qt::black) ? u"noir"_s
                                                : couleur.name());
    }
    return noms;
}

// Puts the expected flags into the words of couleursVue(), so that one list comparison checks the
// number of lines as well as their colours.
QStringList couleursAttendues(const QList<bool>& rouges)
{
    QStringList noms;
    for (bool rouge : rouges)
        noms << (rouge ? u"rouge"_s : u"noir"_s);
    return noms;
}

QStringList visibles(const QWidget& f)
{
    QStringList noms;
    for (const QString& nom : BOUTONS) {
        // Asks whether the button would show if the window did, so the answer depends on what the
        // window hid itself and not on its being on screen.
        if (trouver<QPushButton>(f, nom)->isVisibleTo(&f))
            noms << nom;
    }
    return noms;
}

// Choisit l'entrée comme le ferait l'utilisateur au clavier.
void choisir(QComboBox* liste, const QString& texte)
{
    const int cible = liste->findText(texte);
    // A missing entry gives -1; without this check the loop would press Up at the top of the list
    // for ever. The macro returns from this helper alone, and it needs a function returning void.
    QVERIFY2(cible >= 0, qPrintable(texte));
    liste->setFocus();
    // The index is read again after each key, and the list passes through the entries in between,
    // so their changes are handled on the way too.
    while (liste->currentIndex() != cible)
        QTest::keyClick(liste, liste->currentIndex() < cible ? Qt::Key_Down : Qt::Key_Up);
}

void clicDroitSur(QPlainTextEdit* v)
{
    QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 10),
                           v->mapToGlobal(QPoint(20, 10)));
    // Sent to the viewport, the child that receives mouse events in a scrolling view. sendEvent
    // handles the event before returning, so the caller can check its effects at once.
    QApplication::sendEvent(v->viewport(), &clic);
}

// Le dialogue d'impression remplacé : il imprime dans un fichier PDF, ou renonce.
struct ChoixPdf : ChoixImprimante {
    // Set by the test before the click; a path in a folder that does not exist makes the print
    // fail.
    QString fichier;
    // The answer given to the window; false plays a cancelled dialog.
    bool confirme = true;
    // Counts refusals too, which tells a cancelled print (1) from one that never reached the
    // dialog (0).
    int appels = 0;
    bool choisir(QPrinter& imprimante, QWidget*) override
    {
        ++appels;
        // The printer is set up even when the answer will be no: if the window painted all the
        // same, the file would appear and the test would see it.
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(fichier);
        return confirme;
    }
};

// Les lignes du PDF, sans les blancs de fin de ligne ni le saut de page final.
QStringList lignesPdf(const QString& pdf)
{
    // The final "-" sends the text to standard output, where sortie() reads it as UTF-8. If the
    // tool does not finish, the text is empty and so is the list returned.
    QStringList lignes = sortie(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s})
                             .remove(u'\f')
                             .split(u'\n');
    for (QString& l : lignes) {
        while (l.endsWith(u' '))
            l.chop(1);
    }
    // Only the empty lines at the end go; the one between title and content stays, and the tests
    // expect it. For example "a\n\nb\n" gives "a", "", "b".
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

} // namespace

// Each test builds its own Classe, so files and state do not pass from one to the next. Qt Test
// runs the private slots and feeds each one from the _data slot of the same name, if there is one.
// The pages are numbered 0 exercises, 1 detail, 2 items, 3 password.
class TestBilans : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test, and after each row of a data table. Closing one modal
    // window can make another active, hence the loop; one left open by a failure would hold back
    // the tests that follow.
    void cleanup()
    {
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    void modes_data()
    {
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<bool>("impression");
        QTest::addColumn<bool>("son");
        QTest::addColumn<QStringList>("boutons");
        QTest::addColumn<QString>("titre");
        QTest::addColumn<QString>("legende");
        QTest::addColumn<QString>("bulleItems");

        const QString eleve = u"MON BILAN"_s;
        QTest::newRow("élève, sans impression ni son")
            << false << false << false << QStringList{u"bApropos"_s, u"bQuitterBilan"_s} << eleve
            << u"Bilans de Léa"_s << QString();
        // Both permissions are granted together; bMagneto and bImprime join the two buttons of the
        // row above.
        QTest::newRow("élève, impression et son permis")
            << false << true << true
            << QStringList{u"bMagneto"_s, u"bImprime"_s, u"bApropos"_s, u"bQuitterBilan"_s} << eleve
            << u"Bilans de Léa"_s << QString();
        // Both permissions are off, yet all eleven buttons are expected: the teacher's mode
        // outweighs them.
        QTest::newRow("enseignant, même sans impression ni son")
            << true << false << false << BOUTONS << u"MODULE ENSEIGNANT"_s << u"Léa"_s
            << u"Clic droit pour modifier la liste des items réussis."_s;
    }

    // Chaque mode montre ses commandes, ses textes et les quatre fichiers de l'élève.
    void modes()
    {
        QFETCH(bool, enseignant);
        QFETCH(bool, impression);
        QFETCH(bool, son);
        QFETCH(QStringList, boutons);
        QFETCH(QString, titre);
        QFETCH(QString, legende);
        QFETCH(QString, bulleItems);

        Classe c;
        c.ctx.etat.ModeEnseignant = enseignant;
        c.ctx.etat.ImpressionAutorisee = impression;
        c.ctx.etat.EnregistrementSon = son;
        TfBilans f(c.ctx);
        // Called directly, without the modal loop of montrerBilans(), so the test keeps control
        // and can inspect the window line by line.
        f.activer();
        f.show();

        QCOMPARE(visibles(f), boutons);
        QCOMPARE(f.windowTitle(), legende);
        QCOMPARE(trouver<QLabel>(f, u"lTitre"_s)->text(), titre);
        // The three widgets are of different types, so they are looked up as plain QWidget.
        for (const char* nom : {"Tcadre", "cChoixGroupe", "cChoixEleve"})
            QCOMPARE(trouver<QWidget>(f, QString::fromLatin1(nom))->isVisibleTo(&f), enseignant);
        QCOMPARE(vue(f, u"ItemReussis"_s)->toolTip(), bulleItems);
        QCOMPARE(vue(f, u"MotDePasse"_s)->toolTip(),
                 u"Un clic droit pour modifier le mot de passe."_s);

        // Les onglets, leurs vues nommées comme eux, la première ouverture sur les items.
        auto* pages = trouver<QTabWidget>(f, u"PageControl1"_s);
        // Position i stands for tab i here and in the captions below; the page numbers used by the
        // other tests rest on this order.
        const QStringList vues{u"BilanExo"_s, u"BilanDetail"_s, u"ItemReussis"_s, u"MotDePasse"_s};
        const QStringList legendes{u"Résultats des exercices"_s, u"Bilan détaillé"_s,
                                   u"Items réussis"_s, u"Mot de passe"_s};
        for (int i = 0; i < 4; ++i) {
            QCOMPARE(pages->tabText(i), legendes.at(i));
            QCOMPARE(vue(f, vues.at(i))->accessibleName(), legendes.at(i));
            QVERIFY(vue(f, vues.at(i))->isReadOnly());
        }
        QCOMPARE(pages->currentIndex(), 2);
        // The file holds CR LF, but toPlainText() separates lines with "\n", so the text compares
        // equal to what Classe wrote.
        QCOMPARE(vue(f, u"BilanExo"_s)->toPlainText(),
                 u"14/12/2023 Animaux 25/25\n15/12/2023 Couleurs 18/20"_s);
        QCOMPARE(vue(f, u"BilanDetail"_s)->toPlainText(),
                 u"chat : chat\nchien : chein\nloup : loup"_s);
        QCOMPARE(vue(f, u"ItemReussis"_s)->toPlainText(), u"chat|3\nchien|2-3\nle loup|3"_s);
        QCOMPARE(vue(f, u"MotDePasse"_s)->toPlainText(), u"soleil"_s);
        QVERIFY(vue(f, u"BilanDetail"_s)->font().fixedPitch());

        // A pupil does not see these lists, so their content is checked for the teacher alone.
        if (enseignant) {
            auto* groupes = trouver<QComboBox>(f, u"cChoixGroupe"_s);
            auto* eleves = trouver<QComboBox>(f, u"cChoixEleve"_s);
            QCOMPARE(groupes->currentText(), u"CE1 Bleus"_s);
            QCOMPARE(eleves->currentText(), u"Léa"_s);
            QCOMPARE(groupes->accessibleName(), u"Groupe"_s);
            QCOMPARE(groupes->accessibleDescription(), u"Groupe"_s);
            QCOMPARE(eleves->accessibleName(), u"Élève"_s);
            QCOMPARE(eleves->accessibleDescription(), u"Élève"_s);
        }
    }

    void couleurs_data()
    {
        QTest::addColumn<int>("reponses");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QList<bool>>("rouges");

        // The mark must equal the number: for 3, "2-3" and "13" both end in 3 and stay black. The
        // same word on several lines shows that colour goes by line, not by word.
        QTest::newRow("marque exacte seulement")
            << 3 << u"chat|3\nchat|2-3\nle loup|3\nchat|13\nchat|1"_s
            << QList<bool>{true, false, true, false, false};
        // Here the threshold is 12, and "chat|2" must not pass for its last digit.
        QTest::newRow("nombre à deux chiffres")
            << 12 << u"chat|12\nchat|2\ngrand chat|12"_s << QList<bool>{true, false, true};
        // One false and not an empty list, since an empty view still has one line.
        QTest::newRow("fichier vide") << 3 << QString() << QList<bool>{false};

        // Un très gros fichier : une ligne sur trois en rouge, jusqu'à la dernière.
        QStringList lignes;
        QList<bool> rouges;
        for (int i = 0; i < 60000; ++i) {
            lignes << u"mot%1|%2"_s.arg(i).arg(i % 3 == 0 ? u"3"_s : u"1-3"_s);
            rouges << (i % 3 == 0);
        }
        QTest::newRow("60 000 lignes") << 3 << lignes.join(u'\n') << rouges;
    }

    // Les lignes de la vue des items sont peintes en rouge ou en noir ; la vue montre le
    // début du fichier, sans sélection.
    void couleurs()
    {
        QFETCH(int, reponses);
        QFETCH(QString, texte);
        QFETCH(QList<bool>, rouges);

        Classe c;
        c.ctx.etat.ReponsesNecessaires = reponses;
        // Replaces the file Classe wrote for Léa, before the window reads it.
        ecrireTexte(c.groupe(u"CE1 Bleus"_s) + u"Léa.txt"_s, texte);
        TfBilans f(c.ctx);
        f.activer();
        f.show();

        auto* items = vue(f, u"ItemReussis"_s);
        QCOMPARE(items->toPlainText(), texte);
        QCOMPARE(couleursVue(items), couleursAttendues(rouges));
        // Colouring the lines by moving the view's own cursor would leave it, and the scroll bar,
        // further down.
        QCOMPARE(items->textCursor().position(), 0);
        QVERIFY(!items->textCursor().hasSelection());
        QCOMPARE(items->verticalScrollBar()->value(), 0);
    }

    // En mode enseignant, choisir un groupe puis un élève montre ses fichiers et ses
    // couleurs ; le titre est le nom de l'élève seul.
    void changerGroupeEtEleve()
    {
        Classe c;
        // Tom is not the first of his group, so this start shows that the list opens on the pupil
        // chosen and not on its first entry.
        c.depart(u"CE1 Bleus"_s, u"Tom"_s);
        c.ctx.etat.ModeEnseignant = true;
        TfBilans f(c.ctx);
        f.activer();
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        auto* groupes = trouver<QComboBox>(f, u"cChoixGroupe"_s);
        auto* eleves = trouver<QComboBox>(f, u"cChoixEleve"_s);
        auto* items = vue(f, u"ItemReussis"_s);
        QCOMPARE(eleves->currentText(), u"Tom"_s);
        QCOMPARE(f.windowTitle(), u"Tom"_s);
        // "lune|1" then "étoile|3", against a threshold of 3.
        QCOMPARE(couleursVue(items), (QStringList{u"noir"_s, u"rouge"_s}));

        choisir(groupes, u"CE2 Verts"_s);
        // The choice must reach the shared state too, not just the widgets.
        QCOMPARE(c.ctx.etat.DossierGroupe, c.groupe(u"CE2 Verts"_s));
        // A count of 1 shows that the pupils of the former group have left the list.
        QCOMPARE(eleves->count(), 1);
        QCOMPARE(eleves->currentText(), u"Zoé"_s);
        QCOMPARE(f.windowTitle(), u"Zoé"_s);
        QCOMPARE(vue(f, u"BilanExo"_s)->toPlainText(), u"Exos de Zoé"_s);
        QCOMPARE(vue(f, u"MotDePasse"_s)->toPlainText(), u"nuage"_s);
        QCOMPARE(couleursVue(items), (QStringList{u"rouge"_s, u"rouge"_s, u"noir"_s}));

        choisir(groupes, u"CE1 Bleus"_s);
        // Léa comes back although Tom was on show when the group was left: a change of group goes
        // to its first pupil.
        QCOMPARE(eleves->currentText(), u"Léa"_s);
        choisir(eleves, u"Tom"_s);
        QCOMPARE(f.windowTitle(), u"Tom"_s);
        QCOMPARE(vue(f, u"BilanDetail"_s)->toPlainText(), u"Détail de Tom"_s);
        QCOMPARE(couleursVue(items), (QStringList{u"noir"_s, u"rouge"_s}));
    }

    void clicDroit_data()
    {
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<QString>("vue");
        QTest::addColumn<QString>("ouvert"); // vide : rien n'est ouvert

        QTest::newRow("élève, résultats") << false << u"BilanExo"_s << QString();
        QTest::newRow("élève, items") << false << u"ItemReussis"_s << QString();
        QTest::newRow("élève, mot de passe : rien confié au bureau")
            << false << u"MotDePasse"_s << QString();
        QTest::newRow("enseignant, détail") << true << u"BilanDetail"_s << u"Tom_Detail.txt"_s;
        QTest::newRow("enseignant, items") << true << u"ItemReussis"_s << u"Tom.txt"_s;
    }

    // Le clic droit sur une vue ne montre pas de menu : en mode enseignant, il confie le
    // fichier au bureau.
    void clicDroit()
    {
        QFETCH(bool, enseignant);
        // This variable hides the function vue(), which is why the call below is written ::vue.
        QFETCH(QString, vue);
        QFETCH(QString, ouvert);

        Classe c;
        c.ctx.etat.ModeEnseignant = enseignant;
        // The teacher's rows name Tom's files, so the pupil must be Tom there.
        c.depart(u"CE1 Bleus"_s, enseignant ? u"Tom"_s : u"Léa"_s);
        TfBilans f(c.ctx);
        f.activer();
        f.show();
        clicDroitSur(::vue(f, vue));

        // The whole list is compared: one single opening, with the full path, or none at all when
        // the row expects nothing.
        QCOMPARE(c.traces(u"ouvrir: "_s),
                 ouvert.isEmpty() ? QStringList()
                                  : QStringList{u"ouvrir: "_s + c.groupe(u"CE1 Bleus"_s) + ouvert});
        QVERIFY(!QApplication::activePopupWidget());
    }

    // La page choisie reste choisie d'une ouverture à l'autre ; chaque ouverture relit les
    // fichiers ; Échap ferme comme "Quitter".
    void pageGardeeEntreDeuxOuvertures()
    {
        Classe c;
        // One window serves both openings, since the page is remembered by the window itself.
        TfBilans f(c.ctx);
        FenetresQt fenetres;
        fenetres.setBilans(&f);

        // Stays at -1 if the action below does not run, so the check for 2 would then fail.
        int pageVue = -1;
        // Must be armed before montrerBilans(), which returns once the window is closed; the timer
        // fires while it is open. A failed check inside leaves the lambda alone, and
        // pendantModale() then closes the window.
        pendantModale([&](QWidget* modale) {
            QCOMPARE(modale, &f);
            auto* pages = trouver<QTabWidget>(f, u"PageControl1"_s);
            // Read before the click on tab 1, so it holds the page shown at opening.
            pageVue = pages->currentIndex();
            QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {},
                              pages->tabBar()->tabRect(1).center());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        fenetres.montrerBilans();
        QCOMPARE(pageVue, 2);
        QVERIFY(!f.isVisible());

        // Written while the window is closed: the new text can show up only if the second opening
        // reads the file again.
        ecrireTexte(c.groupe(u"CE1 Bleus"_s) + u"Léa_Detail.txt"_s, u"nouveau détail"_s);
        QString detail;
        pendantModale([&](QWidget*) {
            pageVue = trouver<QTabWidget>(f, u"PageControl1"_s)->currentIndex();
            detail = vue(f, u"BilanDetail"_s)->toPlainText();
            trouver<QPushButton>(f, u"bQuitterBilan"_s)->click();
        });
        fenetres.montrerBilans();
        QCOMPARE(pageVue, 1);
        QCOMPARE(detail, u"nouveau détail"_s);
        QVERIFY(!f.isVisible());
    }

    // Au clavier : les listes, les onglets, la page, puis les boutons.
    void ordreDuClavier()
    {
        Classe c;
        c.ctx.etat.ModeEnseignant = true;
        TfBilans f(c.ctx);
        f.activer();
        f.show();
        // QApplication::focusWidget() is null while no window of the program is active, and the
        // loop below sends its keys to that widget.
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));

        trouver<QComboBox>(f, u"cChoixGroupe"_s)->setFocus();
        QStringList ordre;
        for (int i = 0; i < 4; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ordre << QApplication::focusWidget()->objectName();
        }
        // "qt_tabwidget_tabbar" is the name Qt gives the bar inside a QTabWidget. Tab leaves
        // ItemReussis because the view is read-only; an editable one would take the key as text by
        // default.
        QCOMPARE(ordre, (QStringList{u"cChoixEleve"_s, u"qt_tabwidget_tabbar"_s, u"ItemReussis"_s,
                                     u"bSupprimer"_s}));
    }

    void impression_data()
    {
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("selection"); // texte à choisir dans la vue ; vide : rien
        QTest::addColumn<bool>("confirme");
        QTest::addColumn<QStringList>("attendu"); // vide : rien d'imprimé

        QTest::newRow("items entiers, sans couleur")
            << false << 2 << QString() << true
            << QStringList{u"Items réussis de : Léa"_s, QString(), u"chat|3"_s, u"chien|2-3"_s,
                           u"le loup|3"_s};
        // The selection starts on the second line and stops inside the third, "loup : loup"; so
        // just "loup" is printed of that one.
        QTest::newRow("partie du détail")
            << false << 1 << u"chien : chein\nloup"_s << true
            << QStringList{u"Bilan détaillé de : Léa"_s, QString(), u"chien : chein"_s, u"loup"_s};
        QTest::newRow("enseignant : l'élève de la liste")
            << true << 0 << QString() << true
            << QStringList{u"Bilan exercices de : Tom"_s, QString(), u"Exos de Tom"_s};
        // The button is pressed on page 3, but the printer choice must not even be asked for.
        QTest::newRow("mot de passe : rien") << false << 3 << QString() << true << QStringList();
        QTest::newRow("impression annulée") << false << 2 << QString() << false << QStringList();
    }

    // Le texte imprimé est relu dans le PDF : titre, ligne vide, contenu ; en 8 points.
    void impression()
    {
        QFETCH(bool, enseignant);
        QFETCH(int, page);
        QFETCH(QString, selection);
        QFETCH(bool, confirme);
        QFETCH(QStringList, attendu);

        Classe c;
        c.ctx.etat.ModeEnseignant = enseignant;
        c.ctx.etat.ImpressionAutorisee = true;
        TfBilans f(c.ctx);
        ChoixPdf choix;
        choix.fichier = c.tmp.path() + u"/bilan.pdf"_s;
        choix.confirme = confirme;
        f.setChoixImprimante(&choix);
        f.activer();
        f.show();
        if (enseignant)
            choisir(trouver<QComboBox>(f, u"cChoixEleve"_s), u"Tom"_s);

        auto* pages = trouver<QTabWidget>(f, u"PageControl1"_s);
        pages->setCurrentIndex(page);
        if (!selection.isEmpty()) {
            auto* v = pages->currentWidget()->findChild<QPlainTextEdit*>();
            // A search does not cross from one line to the next, so only the first line of the
            // selection is looked for, to find where it starts.
            QVERIFY(v->find(selection.section(u'\n', 0, 0)));
            QTextCursor curseur = v->textCursor();
            curseur.setPosition(curseur.selectionStart());
            // A line break counts as one position, like "\n" in the text: "chien : chein\nloup" is
            // 13 + 1 + 4 = 18 steps. The setPosition() above dropped the anchor left by the
            // search.
            curseur.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor,
                                 int(selection.size()));
            // textCursor() gave a copy; the view's selection changes only here.
            v->setTextCursor(curseur);
        }
        trouver<QPushButton>(f, u"bImprime"_s)->click();

        QCOMPARE(choix.appels, page == 3 ? 0 : 1);
        // When printing is cancelled or not offered, no file may be left, even an empty one.
        QCOMPARE(QFile::exists(choix.fichier), !attendu.isEmpty());
        QCOMPARE(c.traces(u"erreur"_s), QStringList());
        if (attendu.isEmpty())
            return;
        // Comes after the return above: with no file the page count is -1 and the check would
        // fail.
        SAUTER_TEXTE_PDF_SOUS_WINDOWS(choix.fichier, 1);
        QCOMPARE(lignesPdf(choix.fichier), attendu);
        // Des caractères de 8 points : la boîte du premier mot a environ cette hauteur.
        const QString boites = sortie(u"pdftotext"_s, {u"-bbox"_s, choix.fichier, u"-"_s});
        // pdftotext -bbox gives each word its box in points; the first match is the first word of
        // the title, and [^>]* keeps both values within one tag.
        const auto mot =
            QRegularExpression(u"yMin=\"([\\d.]+)\" [^>]*yMax=\"([\\d.]+)\""_s).match(boites);
        QVERIFY(mot.hasMatch());
        const double hauteur = mot.captured(2).toDouble() - mot.captured(1).toDouble();
        // A range and not an exact 8, since the box follows the font's ascent and descent.
        QVERIFY2(hauteur > 6 && hauteur < 11, qPrintable(QString::number(hauteur)));
    }

    // Un long bilan s'imprime en une seule tâche de plusieurs pages.
    void impressionLongue()
    {
        Classe c;
        c.ctx.etat.ImpressionAutorisee = true;
        QStringList lignes;
        // At 8 points a line, 400 lines need at least 3200 points, and an A4 sheet is about 842
        // high, so several pages are certain.
        for (int i = 1; i <= 400; ++i)
            lignes << u"ligne %1 : réponse"_s.arg(i);
        ecrireTexte(c.groupe(u"CE1 Bleus"_s) + u"Léa_Detail.txt"_s, lignes.join(u'\n'));
        TfBilans f(c.ctx);
        ChoixPdf choix;
        choix.fichier = c.tmp.path() + u"/long.pdf"_s;
        f.setChoixImprimante(&choix);
        f.activer();
        trouver<QTabWidget>(f, u"PageControl1"_s)->setCurrentIndex(1);
        // click() works on a window that was not shown, so this test does without show().
        trouver<QPushButton>(f, u"bImprime"_s)->click();

        SAUTER_TEXTE_PDF_SOUS_WINDOWS(choix.fichier, 2);
        const QStringList pdf = lignesPdf(choix.fichier);
        QCOMPARE(pdf.first(), u"Bilan détaillé de : Léa"_s);
        // The last line proves that nothing was cut at the page breaks.
        QCOMPARE(pdf.last(), u"ligne 400 : réponse"_s);
        const QString info = sortie(u"pdfinfo"_s, {choix.fichier});
        const auto pages = QRegularExpression(u"Pages:\\s+(\\d+)"_s).match(info);
        QVERIFY(pages.hasMatch());
        QVERIFY2(pages.captured(1).toInt() >= 2, qPrintable(info));
    }

    // Une impression qui échoue s'annonce dans la boîte d'erreur ; la fenêtre reste telle
    // quelle et l'impression suivante réussit.
    void impressionEnEchec()
    {
        Classe c;
        c.ctx.etat.ImpressionAutorisee = true;
        TfBilans f(c.ctx);
        ChoixPdf choix;
        // The folder "absent" is not created, so the PDF cannot be opened for writing.
        choix.fichier = c.tmp.path() + u"/absent/bilan.pdf"_s;
        f.setChoixImprimante(&choix);
        f.activer();
        f.show();
        auto* items = vue(f, u"ItemReussis"_s);
        const QString avant = items->toPlainText();

        // Declared before the click: Qt Test then expects exactly this warning, and the test fails
        // if it does not come.
        QTest::ignoreMessage(QtWarningMsg, "QPainter::begin(): Returned false");
        trouver<QPushButton>(f, u"bImprime"_s)->click();
        QCOMPARE(c.traces(u"erreur: "_s),
                 QStringList{u"erreur: Impression impossible sur « "_s + choix.fichier + u" »."_s});
        QVERIFY(f.isVisible());
        QCOMPARE(items->toPlainText(), avant);
        QCOMPARE(trouver<QTabWidget>(f, u"PageControl1"_s)->currentIndex(), 2);

        // The window was given a pointer to choix, so the new path counts for the next click
        // without another setChoixImprimante().
        choix.fichier = c.tmp.path() + u"/bilan.pdf"_s;
        trouver<QPushButton>(f, u"bImprime"_s)->click();
        // Still the one error of the first attempt: the second print added none.
        QCOMPARE(c.traces(u"erreur: "_s).size(), 1);
        SAUTER_TEXTE_PDF_SOUS_WINDOWS(choix.fichier, 1);
        QCOMPARE(lignesPdf(choix.fichier).first(), u"Items réussis de : Léa"_s);
    }
};

// Widgets need a QApplication, which this main creates. The .moc file is included because the
// Q_OBJECT class is defined in this .cpp and not in a header.
QTEST_MAIN(TestBilans)
#include "tst_Bilans.moc"
