// La page "Analyse" de la fenêtre des bilans, vraie et hors écran : l'onglet et sa période
// dans les deux modes, les écarts marqués (couleur et forme), la période qui change ce qui
// est montré, le clavier, aucun fichier ouvert, et l'impression lue dans un vrai PDF.

#include "Faux.h"
#include "FauxPhonemiseur.h"
#include "Fichiers.h"

#include "../../ui/Bilans.h"
#include "Imprimante.h"
#include "Modales.h"
#include "Pdf.h"

#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Closing block appended after the items of an exercise in a detail file. The item lines already
// end with a newline, so the leading one here leaves an empty line before the totals; the rule of
// 68 dashes ends the exercise, which lets Léa's two exercises follow one another in the same
// string.
QString fin()
{
    return u"\nTemps exercice : 40 s.\nScore : 7/10.\n"_s + QString(68, u'-') + u'\n';
}

// Léa, vue le 14/12/2023 : un exercice d'octobre et un du jour ; Tom, rien de faux.
struct Classe : Banc {
    // Must stay declared before groupe: members are initialised in declaration order, and groupe
    // calls tmp.path().
    QTemporaryDir tmp;
    QString groupe = tmp.path() + u"/_Bilans/CE1/"_s;
    FauxPhonemiseur sons;

    // The base class is built before the members, so tmp does not exist yet and cannot be handed
    // to Banc. It gets the system temporary folder instead, and the body then points the state at
    // the folders inside tmp.
    Classe() : Banc(QDir::tempPath() + u'/')
    {
        QDir().mkpath(groupe);
        // Between the colon and the bracket stand the wrong tries, separated by " - "; the count
        // in the bracket includes the final right one. "maizon - maisonn [25 s - 3 essais]" is
        // thus two wrong tries and a success, while "le chat : [4 s - 1 essai]" was right at once
        // and gives the analysis nothing to show.
        ecrireTexte(groupe + u"Léa_Detail.txt"_s,
                    u"20/10/2023 à 14:10:00 - 1 item - Exercice sur [Animaux]\n"_s
                    u"chat : cha [5 s - 2 essais]\n"_s +
                        fin() +
                        u"14/12/2023 à 09:00:00 - 2 items - Exercice sur [Dictées 1]\n"_s
                        u"maison : maizon - maisonn [25 s - 3 essais]\n"_s
                        u"le chat : [4 s - 1 essai]\n"_s +
                        fin());
        ecrireTexte(groupe + u"Tom_Detail.txt"_s,
                    u"13/12/2023 à 09:00:00 - 1 item - Exercice sur [Animaux]\n"_s
                    u"loup : [4 s - 1 essai]\n"_s +
                        fin());
        for (const QString& nom : {u"Léa"_s, u"Tom"_s})
            ecrireTexte(groupe + nom + u".txt"_s, u"chat|3"_s);
        // Léa is the current pupil when a window opens. Tom is left out of cChoixUtilisateur, yet
        // periode() finds him in cChoixEleve.
        Etat& e = ctx.etat;
        e.DossierBilans = tmp.path() + u"/_Bilans/"_s;
        e.DossierGroupe = groupe;
        e.NomGroupe = u"CE1"_s;
        e.NomEleve = u"Léa"_s;
        e.ImpressionAutorisee = true;
        ctx.form2.cChoixGroupe = {{u"CE1"_s}, 0};
        ctx.form2.cChoixUtilisateur = {{u"Léa"_s}, 0};
        // The context keeps only the address of this member. Its counter, appels, is what onglet()
        // reads to know whether an analysis has been computed.
        ctx.phonemiseur = &sons;
    }
};

// Looks through the descendants at any depth and stops the whole program with the missing name,
// instead of returning null. Callers can therefore dereference the result without a check.
template <typename T> T* trouver(const QWidget& f, const QString& nom)
{
    auto* w = f.findChild<T*>(nom);
    if (!w)
        qFatal("commande introuvable : %s", qPrintable(nom));
    return w;
}

QTabWidget* pages(const QWidget& f)
{
    return trouver<QTabWidget>(f, u"PageControl1"_s);
}

QPlainTextEdit* analyse(const QWidget& f)
{
    return trouver<QPlainTextEdit>(f, u"Analyse"_s);
}

// Une ligne de la vue, chaque bout marqué écrit "{changée:z}", "{oubliée:t}", "{en trop:n}"
// d'après sa forme ; les lettres gardées restent telles quelles.
QString marquee(const QTextBlock& bloc)
{
    QString t;
    // A fragment is a run of characters sharing one format, so a marked stretch comes out in one
    // piece. "cha" in plain format followed by an underlined "t" gives "cha{oubliée:t}".
    for (auto it = bloc.begin(); !it.atEnd(); ++it) {
        const QTextFragment morceau = it.fragment();
        const QTextCharFormat f = morceau.charFormat();
        QString genre;
        // Only the shape decides the kind: strike-out, then wavy underline, then single underline.
        // Colour is ignored on purpose, so a mark that could be told by its colour alone would
        // come out as plain text and fail the comparison.
        if (f.fontStrikeOut())
            genre = u"en trop"_s;
        else if (f.underlineStyle() == QTextCharFormat::WaveUnderline)
            genre = u"changée"_s;
        else if (f.underlineStyle() == QTextCharFormat::SingleUnderline)
            genre = u"oubliée"_s;
        t += genre.isEmpty() ? morceau.text() : u'{' + genre + u':' + morceau.text() + u'}';
    }
    return t;
}

// Les essais de la vue qui commencent par ce texte, marqués, sans leurs types.
QStringList essais(const QPlainTextEdit* v, const QString& debut)
{
    QStringList l;
    for (QTextBlock b = v->document()->begin(); b.isValid(); b = b.next()) {
        // The start is compared before trimming, so callers must pass the two spaces of
        // indentation. The cut at " (" then drops the types written after the try, and trimmed()
        // removes the indentation: "  chat : cha{oubliée:t} (...)" becomes "chat :
        // cha{oubliée:t}".
        if (b.text().startsWith(debut))
            l << marquee(b).section(u" ("_s, 0, 0).trimmed();
    }
    return l;
}

// Choisit l'entrée comme le ferait l'utilisateur au clavier.
void choisir(QComboBox* liste, const QString& texte)
{
    // findText() gives -1 for an unknown text, and the loop below could not reach such a target.
    // The failed check leaves only this helper: the test is marked as failed, but its caller goes
    // on.
    const int cible = liste->findText(texte);
    QVERIFY2(cible >= 0, qPrintable(texte));
    liste->setFocus();
    // One key press moves by one entry, so going from entry 0 to entry 2 really selects entry 1 on
    // the way.
    while (liste->currentIndex() != cible)
        QTest::keyClick(liste, liste->currentIndex() < cible ? Qt::Key_Down : Qt::Key_Up);
}

// Takes the place of the printer choice: no dialog is shown, the printer is turned towards a PDF
// file and true is returned at once. fichier has to be filled before the print button is clicked.
struct ChoixPdf : ChoixImprimante {
    QString fichier;
    bool choisir(QPrinter& imprimante, QWidget*) override
    {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(fichier);
        return true;
    }
};

QStringList lignesPdf(const QString& pdf)
{
    // "-layout" keeps the indentation the tests look for and "-" sends the text to standard
    // output. pdftotext ends a page with a form feed, which would otherwise stick to the first
    // line of the next page and spoil a startsWith().
    QStringList l = sortie(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, pdf, u"-"_s})
                        .remove(u'\f')
                        .split(u'\n');
    for (QString& ligne : l) {
        // The layout mode can pad lines with spaces on the right; without them a line compares
        // equal to the text that was printed.
        while (ligne.endsWith(u' '))
            ligne.chop(1);
    }
    return l;
}

} // namespace

// Each test builds its own Classe, then a TfBilans on its context, and calls activer() before
// looking at anything. The order of declaration matters: the window is destroyed first, while the
// context and the temporary folder it uses still exist.
class TestOngletAnalyse : public QObject {
    Q_OBJECT

private slots:
    // A test that stops on a failed check may leave a dialog open, which would block the input of
    // the next one. The loop is there because closing one modal window can uncover another.
    void cleanup()
    {
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    void onglet_data()
    {
        QTest::addColumn<bool>("enseignant");
        QTest::newRow("élève") << false;
        QTest::newRow("enseignant") << true;
    }

    // Le cinquième onglet, nommé pour un lecteur d'écran, avec sa période ; calculé
    // seulement quand il est montré ; chaque essai faux y a ses écarts marqués.
    void onglet()
    {
        QFETCH(bool, enseignant);

        Classe c;
        c.ctx.etat.ModeEnseignant = enseignant;
        TfBilans f(c.ctx);
        f.activer();
        f.show();

        QCOMPARE(pages(f)->count(), 5);
        QCOMPARE(pages(f)->tabText(4), u"Analyse"_s);
        QCOMPARE(analyse(f)->accessibleName(), u"Analyse"_s);
        QVERIFY(analyse(f)->isReadOnly());
        auto* periode = trouver<QComboBox>(f, u"Période"_s);
        QCOMPARE(periode->accessibleName(), u"Période"_s);
        QCOMPARE(periode->accessibleDescription(), u"Période"_s);
        QCOMPARE(periode->count(), 4);
        QCOMPARE(periode->currentText(), u"L'année scolaire"_s);
        // The window is active and shown, but on another page: a count of zero proves that the
        // analysis waits until its page is displayed.
        QCOMPARE(c.sons.appels, 0);

        // A real click in the middle of the fifth tab, rather than setCurrentIndex(), so that the
        // path a user takes is the one which starts the computation.
        QTest::mouseClick(pages(f)->tabBar(), Qt::LeftButton, {},
                          pages(f)->tabBar()->tabRect(4).center());
        QVERIFY(analyse(f)->isVisible());
        QCOMPARE(essais(analyse(f), u"  chat : "_s), QStringList{u"chat : cha{oubliée:t}"_s});
        // Two wrong tries on the same word give two lines, in the order they were typed: "maizon"
        // has a z in place of the s, "maisonn" one n too many.
        QCOMPARE(essais(analyse(f), u"  maison : "_s),
                 (QStringList{u"maison : mai{changée:z}on"_s, u"maison : maison{en trop:n}"_s}));
        // Trois couleurs bien à part, et les lettres gardées sans aucune.
        QStringList couleurs;
        // Collects the colour of the marked runs only. Once duplicates are removed exactly three
        // must remain, one for each kind of mistake: two kinds sharing a colour would leave two.
        for (QTextBlock b = analyse(f)->document()->begin(); b.isValid(); b = b.next()) {
            for (auto it = b.begin(); !it.atEnd(); ++it) {
                const QTextCharFormat fmt = it.fragment().charFormat();
                if (fmt.fontStrikeOut() || fmt.underlineStyle() != QTextCharFormat::NoUnderline)
                    couleurs << fmt.foreground().color().name();
            }
        }
        couleurs.removeDuplicates();
        QCOMPARE(couleurs.size(), 3);
        // Shows that the counter does move once the page is displayed, without which the zero
        // checked earlier would prove nothing.
        QVERIFY(c.sons.appels > 0);
    }

    void periode_data()
    {
        QTest::addColumn<QString>("eleve");
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QStringList>("titres"); // lignes en gras : titres des parties

        // The October exercise must disappear, along with its title. The next row, with the whole
        // history, brings it back before the December one.
        QTest::newRow("le dernier exercice")
            << u"Léa"_s << u"Le dernier exercice"_s
            << QStringList{u"Erreurs par type"_s, u"14/12/2023 à 09:00:00 - Dictées 1"_s};
        QTest::newRow("tout") << u"Léa"_s << u"Tout"_s
                              << QStringList{u"Erreurs par type"_s,
                                             u"20/10/2023 à 14:10:00 - Animaux"_s,
                                             u"14/12/2023 à 09:00:00 - Dictées 1"_s};
        // Tom did an exercise in the period but missed nothing, so no bold line is expected. The
        // sentence checked for him is not the one for a period without any exercise, which
        // rouverteSurLAnalyse() covers.
        QTest::newRow("rien de faux : une phrase, pas une page vide")
            << u"Tom"_s << u"Les 30 derniers jours"_s << QStringList();
    }

    // La période choisie au clavier change ce que montre la page.
    void periode()
    {
        QFETCH(QString, eleve);
        QFETCH(QString, periode);
        QFETCH(QStringList, titres);

        Classe c;
        c.ctx.etat.ModeEnseignant = true;
        // Set before activer(), so the window opens straight on the analysis and no tab has to be
        // clicked.
        c.ctx.bilans.onglet = Onglet::TabSheet5;
        TfBilans f(c.ctx);
        f.activer();
        f.show();
        choisir(trouver<QComboBox>(f, u"cChoixEleve"_s), eleve);
        choisir(trouver<QComboBox>(f, u"Période"_s), periode);

        QStringList gras;
        // Titles are recognised by their bold weight, read on the first fragment of the line. An
        // empty block has no fragment, hence the comparison of begin() and end() before reading
        // one.
        for (QTextBlock b = analyse(f)->document()->begin(); b.isValid(); b = b.next()) {
            if (b.begin() != b.end() &&
                b.begin().fragment().charFormat().fontWeight() == QFont::Bold)
                gras << b.text();
        }
        QCOMPARE(gras, titres);
        if (titres.isEmpty())
            QCOMPARE(analyse(f)->toPlainText(),
                     u"Aucune erreur sur cette période : chaque mot a été écrit juste du premier "
                     u"coup. Bravo !"_s);
    }

    // Rouverte sur l'analyse, la fenêtre la refait d'après le détail relu.
    void rouverteSurLAnalyse()
    {
        Classe c;
        c.ctx.bilans.onglet = Onglet::TabSheet5;
        TfBilans f(c.ctx);
        f.activer();
        QCOMPARE(essais(analyse(f), u"  maison"_s).size(), 2);
        // The detail file is emptied between two calls to activer() on the same window. If the
        // second call kept the analysis of the first, the two tries on "maison" would still be
        // there.
        ecrireTexte(c.groupe + u"Léa_Detail.txt"_s, {});
        f.activer();
        QCOMPARE(pages(f)->currentIndex(), 4);
        QCOMPARE(analyse(f)->toPlainText(), u"Aucun exercice n'a été fait sur cette période."_s);
    }

    // Sous l'analyse de l'élève montré, l'enseignant en fait un exercice ; l'élève n'a pas ce
    // bouton.
    void revisionDeLEleve()
    {
        Classe c;
        c.ctx.etat.ModeEnseignant = true;
        TfBilans f(c.ctx);
        f.activer();
        f.show();
        pages(f)->setCurrentIndex(4);
        auto* bRevision = trouver<QPushButton>(f, u"bRevision"_s);
        QVERIFY(bRevision->isVisible());
        QStringList items;
        QString dossier;
        // Has to be set up before the click: the click opens a modal dialog and returns only once
        // it is closed. The lambda fills items and dossier by reference, so both are ready when
        // click() comes back.
        pendantModale([&](QWidget* modale) {
            for (auto* l : modale->findChildren<QListWidget*>(u"lItems"_s))
                for (int i = 0; i < l->count(); ++i)
                    items << l->item(i)->text();
            dossier = trouver<QLineEdit>(*modale, u"eDossier"_s)->text();
        });
        bRevision->click();
        // L'année scolaire, période de l'onglet : les deux exercices manqués de Léa.
        QCOMPARE(items, (QStringList{u"maison : 2 essais faux (Dictées 1)"_s,
                                     u"chat : 1 essai faux (Animaux)"_s}));
        QVERIFY2(dossier.startsWith(u"Révisions/Léa "_s), qPrintable(dossier));

        // A second, separate class whose ModeEnseignant is left untouched: the button must then
        // stay hidden on the very same page.
        Classe eleve;
        TfBilans g(eleve.ctx);
        g.activer();
        g.show();
        pages(g)->setCurrentIndex(4);
        QVERIFY(!trouver<QPushButton>(g, u"bRevision"_s)->isVisible());
    }

    // Au clavier : l'onglet par les flèches, puis la période, la vue et les boutons.
    void clavier()
    {
        Classe c;
        c.ctx.etat.ModeEnseignant = true;
        TfBilans f(c.ctx);
        f.activer();
        f.show();
        QApplication::setActiveWindow(&f);
        // Until the window is active QApplication::focusWidget() may be null, and the key presses
        // below are sent to whatever it returns.
        QVERIFY(QTest::qWaitForWindowActive(&f));

        pages(f)->tabBar()->setFocus();
        QTest::keyClick(pages(f)->tabBar(), Qt::Key_Right);
        QTest::keyClick(pages(f)->tabBar(), Qt::Key_Right);
        QCOMPARE(pages(f)->currentIndex(), 4);
        QStringList ordre;
        // Each Tab goes to the widget that holds the focus at that moment, and the name of the
        // next one is noted. The list therefore checks the order as well as the presence of the
        // stops; a control added in between would shift it.
        for (int i = 0; i < 5; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            ordre << QApplication::focusWidget()->objectName();
        }
        QCOMPARE(ordre, (QStringList{u"Période"_s, u"ongletsAnalyse"_s, u"Analyse"_s,
                                     u"bRevision"_s, u"bSupprimer"_s}));
        QVERIFY(!analyse(f)->toPlainText().isEmpty());
    }

    // Une page sans fichier : ni le clic droit ni "Modifier" n'ouvrent quoi que ce soit.
    void sansFichier()
    {
        Classe c;
        c.ctx.etat.ModeEnseignant = true;
        c.ctx.bilans.onglet = Onglet::TabSheet5;
        TfBilans f(c.ctx);
        f.activer();
        f.show();
        // The event carries both local and global positions, as a real right click would. It is
        // sent to the viewport because that is the widget which receives the mouse in a scrolling
        // view.
        QContextMenuEvent clic(QContextMenuEvent::Mouse, QPoint(20, 10),
                               analyse(f)->mapToGlobal(QPoint(20, 10)));
        QApplication::sendEvent(analyse(f)->viewport(), &clic);
        // click() does nothing on a disabled button, so the test holds whether "Modifier" is
        // greyed out or simply has no file to open. The list of traces must stay empty in both
        // cases.
        trouver<QPushButton>(f, u"bModifier"_s)->click();
        QCOMPARE(c.traces(u"ouvrir"_s), QStringList());
        QVERIFY(!QApplication::activePopupWidget());
    }

    // Imprimée, la page garde ses écarts entre crochets, sous le titre des autres pages.
    // Les progrès de l'élève semaine par semaine, à côté de ses erreurs : les nombres lus par
    // un lecteur d'écran, les vacances vides, et les courbes imprimées avec l'analyse.
    void progres()
    {
        Classe c;
        c.ctx.bilans.onglet = Onglet::TabSheet5;
        c.ctx.dossierProgramme = c.tmp.path() + u"/programme/"_s;
        QDir().mkpath(c.ctx.dossierProgramme);
#ifdef MODULE_GRAPHIQUE
        // The chart comes from a separately built module. It is copied under its own file name
        // into a program folder private to this test, before the window is created.
        const QString module = QStringLiteral(MODULE_GRAPHIQUE);
        QVERIFY(QFile::copy(module, c.ctx.dossierProgramme + QFileInfo(module).fileName()));
#else
        QSKIP("module du graphique non construit");
#endif
        TfBilans f(c.ctx);
        ChoixPdf choix;
        choix.fichier = c.tmp.path() + u"/analyse.pdf"_s;
        f.setChoixImprimante(&choix);
        f.activer();
        f.show();
        // The whole history is needed here: it puts the October week and the December one on the
        // same chart, with the gap between them.
        choisir(trouver<QComboBox>(f, u"Période"_s), u"Tout"_s);
        trouver<QTabWidget>(f, u"oAnalyse"_s)->setCurrentIndex(1);
        const QString description = trouver<QWidget>(f, u"gProgres"_s)->accessibleDescription();
        // Weeks start on Monday: 20/10/2023 is a Friday, so it counts in the week of the 16th. Its
        // only item, "chat", took two tries, hence 0 % right at the first.
        QVERIFY2(description.startsWith(
                     u"Semaine du 16/10/2023 : 1 items, 0 % réussis au premier essai, "_s),
                 qPrintable(description));
        // Empty weeks in a row are told as one span, from Monday 23/10 to Sunday 10/12. In the
        // week of 11/12, "maison" was missed and "le chat" was right at once: 1 out of 2, so 50 %.
        QVERIFY2(description.contains(u". Du 23/10/2023 au 10/12/2023 : aucun exercice. Semaine "
                                      u"du 11/12/2023 : 2 items, 50 % réussis au premier essai"_s),
                 qPrintable(description));

        trouver<QPushButton>(f, u"bImprime"_s)->click();
        SAUTER_TEXTE_PDF_SOUS_WINDOWS(choix.fichier, 1);
        const QStringList pdf = lignesPdf(choix.fichier);
        QVERIFY2(pdf.contains(u"Progrès par semaine"_s), qPrintable(pdf.join(u'\n')));
        // The date of the first week must stand on exactly one line of text, and the file must
        // hold a single image, the chart.
        QVERIFY2(pdf.filter(u"16/10/2023"_s).size() == 1, qPrintable(pdf.join(u'\n')));
        QCOMPARE(nombreImagesPdf(choix.fichier), 1);
    }

    void impression()
    {
        Classe c;
        c.ctx.bilans.onglet = Onglet::TabSheet5;
        TfBilans f(c.ctx);
        ChoixPdf choix;
        choix.fichier = c.tmp.path() + u"/analyse.pdf"_s;
        f.setChoixImprimante(&choix);
        f.activer();
        f.show();
        choisir(trouver<QComboBox>(f, u"Période"_s), u"Tout"_s);
        trouver<QPushButton>(f, u"bImprime"_s)->click();

        SAUTER_TEXTE_PDF_SOUS_WINDOWS(choix.fichier, 1);
        const QStringList pdf = lignesPdf(choix.fichier);
        // The empty string is the blank line under the title. The legend is part of the expected
        // head of the page, since the marks below are written out in characters.
        QCOMPARE(pdf.mid(0, 4),
                 (QStringList{u"Analyse des erreurs de : Léa"_s, QString(), u"Période : Tout"_s,
                              u"Légende : [a→o] lettre changée, [-e] lettre oubliée, [+e] lettre "
                              u"en trop"_s}));
        QStringList imprimes;
        // Tries are the lines indented by two spaces; their types are cut off in the same way as
        // in essais().
        for (const QString& l : pdf) {
            if (l.startsWith(u"  chat"_s) || l.startsWith(u"  maison"_s))
                imprimes << l.section(u" ("_s, 0, 0).trimmed();
        }
        // These are the mistakes onglet() reads on the screen, but a changed letter shows both
        // sides on paper: "mai{changée:z}on" becomes "mai[s→z]on".
        QCOMPARE(imprimes, (QStringList{u"chat : cha[-t]"_s, u"maison : mai[s→z]on"_s,
                                        u"maison : maison[+n]"_s}));
    }
};

QTEST_MAIN(TestOngletAnalyse)
#include "tst_OngletAnalyse.moc"
