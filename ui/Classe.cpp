/*
 * Shows the errors of a group of pupils over a chosen period and exercise folder: a table of
 * pupils, the most missed items, a chart by error type and a weekly progress view. m_modele holds
 * all that is shown. preparer must fill it before the window is displayed; after that, each filter
 * change goes through analyser, which recomputes the model, and actualiser, which rebuilds the
 * widgets from it. Printing, exporting and the revision window start from the same model, so they
 * follow the filters on screen.
 */
#include "Classe.h"

#include "DialogueRevision.h"

#include "Dessin.h"
#include "ModuleGraphique.h"

#include "Contexte.h"
#include "Imprimante.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// The file choice used unless setChoixFichier supplies another. A cancelled dialog gives an empty
// string, which exporter passes on to CheminExport.
class ChoixFichierQt : public ChoixFichierExport {
public:
    QString choisir(QWidget* parent, const QString& propose) override
    {
        return QFileDialog::getSaveFileName(parent, u"Exporter pour un tableur"_s, propose,
                                            u"Fichiers CSV (*.csv)"_s);
    }
};

// Le curseur d'attente le temps de lire tout un groupe.
struct CurseurOccupe {
    // Qt stacks override cursors, so the constructor and destructor must stay paired, even when
    // the reading is left early. A copy would restore twice, hence the deleted copies.
    CurseurOccupe() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~CurseurOccupe() { QApplication::restoreOverrideCursor(); }
    CurseurOccupe(const CurseurOccupe&) = delete;
    CurseurOccupe& operator=(const CurseurOccupe&) = delete;
};

// Un mot par ligne dans les en-têtes : les quatorze colonnes tiennent dans la fenêtre.
QString motParLigne(QString texte)
{
    // "Exercices", nine characters, stays whole. "Réussis au premier essai (%)" is first cut at
    // each blank, then the last break is undone, which leaves four lines ending with "essai (%)".
    if (texte.size() > 10)
        texte.replace(u' ', u'\n');
    // "essai (%)" et "ou doublée" restent ensemble : moins de lignes, même largeur.
    return texte.replace(u"\n(%)"_s, u" (%)"_s).replace(u"ou\n"_s, u"ou "_s);
}

// Un nom de type en deux lignes au plus, coupé au blanc le plus près du milieu : tourné, il
// garde l'en-tête bas.
QString deuxLignes(QString texte)
{
    if (texte.size() <= 12)
        return texte;
    qsizetype coupe = -1;
    // Compares twice the blank's position with the length, which avoids halves. For 20 characters
    // with blanks at 4 and 11, the gaps are 12 and 2, so the cut falls at 11. On a tie the first
    // blank stays.
    for (qsizetype i = texte.indexOf(u' '); i >= 0; i = texte.indexOf(u' ', i + 1)) {
        if (coupe < 0 || std::abs(texte.size() - 2 * i) < std::abs(texte.size() - 2 * coupe))
            coupe = i;
    }
    // The blank itself becomes the line break, so the length does not change. A long text without
    // a blank stays on one line.
    if (coupe >= 0)
        texte[coupe] = u'\n';
    return texte;
}

// Refills the list only when its entries differ, but sets the choice each time. Neither step emits
// activated, so refreshing from the model does not start a new analysis.
void remplir(QComboBox* liste, const ListeChoix& choix)
{
    QStringList actuelles;
    for (int i = 0; i < liste->count(); ++i)
        actuelles << liste->itemText(i);
    if (actuelles != choix.entrees) {
        liste->clear();
        liste->addItems(choix.entrees);
    }
    liste->setCurrentIndex(choix.choisi);
}

QComboBox* liste(QWidget* parent, const char* nom, const QString& libelle)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nom));
    // Le nom d'une liste déroulante est son texte : la description dit ce qu'on y choisit.
    c->setAccessibleName(libelle);
    c->setAccessibleDescription(libelle);
    c->setToolTip(libelle);
    c->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    c->setMinimumWidth(170);
    return c;
}

// The table is for reading: no cell can be edited and a click selects the whole row. Header
// settings made here apply to the header present now; one installed later needs its own.
QTableWidget* table(QWidget* parent, const char* nom, const QString& libelle)
{
    auto* t = new QTableWidget(parent);
    t->setObjectName(QString::fromLatin1(nom));
    t->setAccessibleName(libelle);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Tab passe à la commande suivante ; les flèches parcourent le tableau.
    t->setTabKeyNavigation(false);
    t->setAlternatingRowColors(true);
    t->verticalHeader()->hide();
    t->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);

    return t;
}

// Les en-têtes des types d'erreurs écrits de bas en haut, comme dans un cahier de notes :
// les dix colonnes de nombres restent étroites et le tableau tient dans 1024 pixels.
class EnTeteTourne : public QHeaderView {
public:
    // premiereTournee is the index of the first column written upwards; columns before it keep the
    // ordinary drawing.
    EnTeteTourne(int premiereTournee, QWidget* parent)
        : QHeaderView(Qt::Horizontal, parent), m_premiere(premiereTournee)
    {
        setDefaultAlignment(Qt::AlignCenter);
        setSectionsClickable(false);
    }

    bool tournee(int colonne) const { return colonne >= m_premiere; }

    // Largeur et hauteur du texte d'une colonne tournée, lignes côte à côte.
    QSize texteTourne(int colonne) const
    {
        // Already in screen terms: the number of lines gives the width and the longest line gives
        // the height. With a line spacing of 15, two lines take 30 pixels across.
        const QStringList lignes = texte(colonne).split(u'\n');
        int longueur = 0;
        for (const QString& l : lignes)
            longueur = std::max(longueur, fontMetrics().horizontalAdvance(l));
        return {int(lignes.size()) * fontMetrics().lineSpacing(), longueur};
    }

protected:
    QSize sectionSizeFromContents(int colonne) const override
    {
        if (!tournee(colonne))
            return QHeaderView::sectionSizeFromContents(colonne);
        const QSize t = texteTourne(colonne);
        // The 14 pixels of extra height cover the 12 that paintSection keeps free at the ends of
        // the text, with 2 to spare.
        return {t.width() + 10, t.height() + 14};
    }

    void paintSection(QPainter* p, const QRect& rect, int colonne) const override
    {
        if (!tournee(colonne)) {
            QHeaderView::paintSection(p, rect, colonne);
            return;
        }
        // Le cadre du style sans texte, puis le texte tourné d'un quart de tour.
        QStyleOptionHeader option;
        initStyleOption(&option);
        initStyleOptionForIndex(&option, colonne);
        option.rect = rect;
        // With its text left in, the style would also write the title horizontally under the
        // turned one.
        option.text.clear();
        // Le style laisse le peintre dans un état où plus rien ne se dessine.
        p->save();
        style()->drawControl(QStyle::CE_Header, &option, p, this);
        p->restore();
        p->save();
        p->setPen(palette().color(QPalette::ButtonText));
        // From the bottom left corner, a quarter turn anticlockwise makes x run up the section and
        // y run to the right. This is why the rectangle below takes the section's height as its
        // width, and why left alignment puts the start of the text at the bottom.
        p->translate(rect.left(), rect.bottom());
        p->rotate(-90);
        const QRect tourne(6, 0, rect.height() - 12, rect.width());
        p->drawText(tourne, Qt::AlignLeft | Qt::AlignVCenter, texte(colonne));
        p->restore();
    }

private:
    QString texte(int colonne) const
    {
        // A header can be asked for its sizes before it has a model; it then has no text.
        return model() ? model()->headerData(colonne, Qt::Horizontal).toString() : QString();
    }

    int m_premiere;
};

// Chaque colonne à la largeur de sa plus longue ligne : Qt y ajouterait la place d'une
// flèche de tri inutile ici, et les quatorze colonnes des élèves ne tiendraient plus.
void serrerColonnes(QTableWidget* t)
{
    const QFontMetrics mesure = t->horizontalHeader()->fontMetrics();
    // Null for an ordinary header, in which case every column is measured as horizontal text.
    const auto* tourne = dynamic_cast<const EnTeteTourne*>(t->horizontalHeader());
    for (int c = 0; c < t->columnCount(); ++c) {
        int largeur = 0;
        if (tourne && tourne->tournee(c)) {
            largeur = tourne->texteTourne(c).width();
        } else {
            // A header of several lines counts for its longest line, not for the whole text. Each
            // column must already have its header item.
            for (const QString& l : t->horizontalHeaderItem(c)->text().split(u'\n'))
                largeur = std::max(largeur, mesure.horizontalAdvance(l));
        }
        // Reads every cell without testing it, so the table must be completely filled before this
        // call: a missing item would be a null pointer.
        for (int r = 0; r < t->rowCount(); ++r)
            largeur = std::max(largeur, t->fontMetrics().horizontalAdvance(t->item(r, c)->text()));
        t->setColumnWidth(c, largeur + 12);
    }
}

QTableWidgetItem* nombre(int n, bool grise = false)
{
    auto* item = new QTableWidgetItem;
    // Stored as an integer rather than a string; text() still gives its digits, which
    // serrerColonnes measures.
    item->setData(Qt::DisplayRole, n);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (grise)
        item->setForeground(QColor(150, 150, 150));
    return item;
}

// Un titre qui donne le clavier à sa commande par Alt et la lettre soulignée.
QLabel* titre(QWidget* parent, const QString& texte, QWidget* commande)
{
    // commande may be null, as for the chart's title: the label then leads to no widget.
    auto* l = new QLabel(texte, parent);
    l->setBuddy(commande);
    QFont gras = l->font();
    gras.setBold(true);
    l->setFont(gras);
    return l;
}

QPushButton* bouton(QWidget* parent, const QString& nom, const QString& texte)
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(nom);
    // nom serves both as object name and as the name read aloud; texte carries the & that marks
    // the shortcut letter.
    b->setAccessibleName(nom);
    // Entrée ne déclenche aucun bouton : elle sert dans les listes.
    b->setAutoDefault(false);
    b->setMinimumWidth(100);
    return b;
}

} // namespace

// Drawn on a grid of 18 units, then scaled to the requested side, so the proportions and the pen's
// thickness follow the size.
QPixmap ImageClasse(int cote)
{
    return dessin(cote, [cote](QPainter& p) {
        p.scale(cote / 18.0, cote / 18.0);
        p.setPen(QPen(ENCRE, 0.9));
        // Deux élèves derrière, un devant.
        const auto eleve = [&p](qreal x, qreal y, qreal taille, const QColor& couleur) {
            // x is the middle of the figure, y the top of the head, and every other measure is a
            // share of taille. For the front pupil, at 9 and 5.2 with size 10.5, the head is 5.88
            // wide and the body ends at 5.2 + 12.075 = 17.275, inside the 18 units.
            p.setBrush(QColor(255, 220, 180));
            p.drawEllipse(QRectF(x - taille * 0.28, y, taille * 0.56, taille * 0.56));
            QPainterPath corps;
            const qreal haut = y + taille * 0.62;
            corps.moveTo(x - taille * 0.48, y + taille * 1.15);
            corps.cubicTo(x - taille * 0.48, haut, x + taille * 0.48, haut, x + taille * 0.48,
                          y + taille * 1.15);
            corps.closeSubpath();
            p.setBrush(couleur);
            p.drawPath(corps);
        };
        // The order matters: the middle figure comes last to cover the edges of the two behind.
        eleve(4.6, 2.2, 7.5, QColor(235, 140, 50));
        eleve(13.4, 2.2, 7.5, QColor(60, 170, 90));
        eleve(9, 5.2, 10.5, QColor(60, 120, 200));
    });
}

// Builds the widgets and their connections but loads no data: the tables stay empty until
// preparer. The printer and file choosers each have an owned default and a plain pointer to the
// one in use.
TfClasse::TfClasse(Contexte& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_choixImprimanteQt(std::make_unique<ChoixImprimanteQt>()),
      m_choixImprimante(m_choixImprimanteQt.get()),
      m_choixFichierQt(std::make_unique<ChoixFichierQt>()), m_choixFichier(m_choixFichierQt.get())
{
    setObjectName(u"fClasse"_s);
    setWindowTitle(u"Classe"_s);
    setWindowIcon(QIcon(ImageClasse(32)));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowMaximizeButtonHint | Qt::WindowCloseButtonHint);
    setModal(true);
    // Les quatorze colonnes des élèves, types tournés, tiennent dans un écran de 1024 pixels.
    const QRect ecran = screen()->availableGeometry();
    // On an available area of 1024 by 728, this gives 960 by 688: the width has room, the height
    // gives up 40 pixels.
    resize(std::min(960, ecran.width() - 40), std::min(720, ecran.height() - 40));
    setMinimumSize(760, 520);

    auto* cadre = new QVBoxLayout(this);

    // Both lists are created before their titles, which need them as the target of their Alt
    // shortcuts.
    cPeriode = liste(this, "cPeriode", u"Période"_s);
    cDossier = liste(this, "cDossier", u"Dossier d'exercice"_s);
    auto* filtres = new QHBoxLayout;
    filtres->addWidget(titre(this, u"&Période :"_s, cPeriode));
    filtres->addWidget(cPeriode);
    filtres->addSpacing(16);
    filtres->addWidget(titre(this, u"&Dossier d'exercice :"_s, cDossier));
    filtres->addWidget(cDossier);
    filtres->addStretch();
    cadre->addLayout(filtres);

    lPhonemiseur = new QLabel(this);
    lPhonemiseur->setObjectName(u"lPhonemiseur"_s);
    lPhonemiseur->setWordWrap(true);
    lIllisibles = new QLabel(this);
    lIllisibles->setObjectName(u"lIllisibles"_s);
    // Les élèves dont le fichier ne se lit pas : nommés, les autres restent montrés.
    lLaisses = new QLabel(this);
    lLaisses->setObjectName(u"lLaisses"_s);
    lLaisses->setWordWrap(true);
    // Plain text keeps a name containing markup characters from being interpreted as formatting.
    lLaisses->setTextFormat(Qt::PlainText);
    // Each of these warnings takes room only when it has something to say: actualiser hides the
    // empty ones.
    for (QLabel* l : {lPhonemiseur, lLaisses, lIllisibles}) {
        QPalette encre = l->palette();
        encre.setColor(QPalette::WindowText, QColor(170, 60, 20));
        l->setPalette(encre);
        cadre->addWidget(l);
    }

    // Deux onglets : les erreurs de la période, puis leur évolution semaine par semaine.
    oVues = new QTabWidget(this);
    oVues->setObjectName(u"oVues"_s);
    oVues->setAccessibleName(u"Vues de la classe"_s);
    oVues->tabBar()->setObjectName(u"ongletsClasse"_s);
    oVues->tabBar()->setAccessibleName(u"Vues de la classe"_s);
    auto* pageErreurs = new QWidget;
    pageErreurs->setObjectName(u"pErreurs"_s);
    auto* erreurs = new QVBoxLayout(pageErreurs);
    erreurs->setContentsMargins(6, 6, 6, 6);
    // The 4 given to the header below is the number of columns before the error types. It must
    // agree with the two tests in actualiser: fewer than 4 headers placed so far, and a value
    // index of at least 3, the pupil's name not being among the values.
    tEleves = table(pageErreurs, "tEleves", u"Élèves"_s);
    // Après "Élève", "Exercices", "Items" et "Réussis au premier essai (%)", les types.
    tEleves->setHorizontalHeader(new EnTeteTourne(4, tEleves));
    erreurs->addWidget(titre(pageErreurs, u"É&lèves"_s, tEleves));
    erreurs->addWidget(tEleves, 3);

    tItems = table(pageErreurs, "tItems", u"Items les plus manqués"_s);
    auto* bas = new QHBoxLayout;
    auto* gauche = new QVBoxLayout;
    gauche->addWidget(titre(pageErreurs, u"Items les plus &manqués"_s, tItems));
    gauche->addWidget(tItems);
    bas->addLayout(gauche, 2);
    // Kept as a member because montrerGraphique puts a new chart in it at each refresh, below the
    // title added here.
    m_cadreGraphique = new QVBoxLayout;
    m_cadreGraphique->addWidget(titre(pageErreurs, u"Erreurs du groupe par type"_s, nullptr));
    bas->addLayout(m_cadreGraphique, 3);
    erreurs->addLayout(bas, 4);
    oVues->addTab(pageErreurs, u"&Erreurs"_s);

    auto* pageProgres = new QWidget;
    pageProgres->setObjectName(u"pProgres"_s);
    auto* progres = new QVBoxLayout(pageProgres);
    progres->setContentsMargins(6, 6, 6, 6);
    m_progres = new VueProgres(m_ctx.dossierProgramme, u"Progrès du groupe par semaine"_s, false,
                               pageProgres);
    // Ticking a type changes which curves are shown, not the figures, so the progress view alone
    // is redrawn and no analysis is run.
    m_progres->typeCoche = [this](TypeErreur type, bool coche) {
        m_modele.types.cocher(m_modele.bilan.semaines, type, coche);
        montrerProgres();
    };
    m_progres->poserBoutonAuDessus();
    progres->addWidget(m_progres);
    oVues->addTab(pageProgres, u"Pro&grès par semaine"_s);
    cadre->addWidget(oVues, 1);

    bImprimer = bouton(this, u"Imprimer"_s, u"&Imprimer"_s);
    bExporter = bouton(this, u"Exporter"_s, u"E&xporter"_s);
    bExporter->setToolTip(u"Enregistrer un fichier pour un tableur"_s);
    bRevision = bouton(this, u"Exercice de révision"_s, u"Exercice de &révision"_s);
    bRevision->setToolTip(u"Un nouvel exercice fait des items que le groupe a le plus manqués, "
                          u"sur la période et le dossier choisis"_s);
    bFermer = bouton(this, u"Fermer"_s, u"&Fermer"_s);
    auto* menu = new QMenu(bExporter);
    menu->setObjectName(u"menuExporter"_s);
    // One menu entry for each kind of export. genre is captured by value, so each action keeps its
    // own. The last object name is also the fallback: a new kind would share it unless it gets its
    // own case.
    for (GenreExport genre : TousLesExports) {
        QAction* action = menu->addAction(Classe::LegendeExport(genre));
        action->setObjectName(genre == GenreExport::ElevesEtTypes      ? u"aExportEleves"_s
                              : genre == GenreExport::ToutesLesErreurs ? u"aExportErreurs"_s
                                                                       : u"aExportSemaines"_s);
        connect(action, &QAction::triggered, this, [this, genre] { exporter(genre); });
    }
    // With a menu attached, pressing the button opens it; the export starts from the entries,
    // hence no connection on the button's own click.
    bExporter->setMenu(menu);
    auto* boutons = new QHBoxLayout;
    boutons->addWidget(bImprimer);
    boutons->addWidget(bExporter);
    boutons->addWidget(bRevision);
    boutons->addStretch();
    boutons->addWidget(bFermer);
    cadre->addLayout(boutons);

    // activated answers the user's choice and not setCurrentIndex, so the refresh that follows
    // does not come back here. The index must be in the model before analyser, which computes from
    // the model and not from the list.
    connect(cPeriode, &QComboBox::activated, this, [this](int index) {
        m_modele.cPeriode.choisi = index;
        analyser();
    });
    connect(cDossier, &QComboBox::activated, this, [this](int index) {
        m_modele.cDossier.choisi = index;
        analyser();
    });
    connect(bImprimer, &QPushButton::clicked, this, &TfClasse::imprimer);
    connect(bRevision, &QPushButton::clicked, this, &TfClasse::ouvrirRevision);
    connect(bFermer, &QPushButton::clicked, this, &QDialog::accept);
}

TfClasse::~TfClasse() = default;

// Null brings back the default chooser. One that is passed in is not owned here and must live as
// long as this window may print.
void TfClasse::setChoixImprimante(ChoixImprimante* choix)
{
    m_choixImprimante = choix ? choix : m_choixImprimanteQt.get();
}

void TfClasse::setChoixFichier(ChoixFichierExport* choix)
{
    m_choixFichier = choix ? choix : m_choixFichierQt.get();
}

// On false, no analysis is run and the widgets are left as they were. On true, the window is ready
// to be shown.
bool TfClasse::preparer(QDate aujourdhui)
{
    if (!Classe::Preparer(m_ctx, m_modele, aujourdhui))
        return false;
    analyser();
    return true;
}

void TfClasse::analyser()
{
    {
        // The inner block ends the waiting cursor as soon as the reading is over, before the
        // widgets are rebuilt.
        CurseurOccupe occupe;
        Classe::FiltreChange(m_ctx, m_modele);
    }
    actualiser();
}

// Rebuilds everything from the model, so it can be called again after any change to it.
void TfClasse::actualiser()
{
    const ModeleClasse& m = m_modele;
    setWindowTitle(m.Caption);
    remplir(cPeriode, m.cPeriode);
    remplir(cDossier, m.cDossier);
    lPhonemiseur->setText(m.lPhonemiseur);
    lPhonemiseur->setVisible(!m.lPhonemiseur.isEmpty());
    lIllisibles->setText(m.lIllisibles);
    lIllisibles->setVisible(!m.lIllisibles.isEmpty());
    lLaisses->setText(m.lLaisses);
    lLaisses->setVisible(!m.lLaisses.isEmpty());

    QStringList entetes;
    // The size of the list under construction is the index of the current column: 0 to 3 are
    // stacked word by word, the rest are cut in two for the turned header.
    for (const QString& e : Classe::EnTetesEleves())
        entetes << (entetes.size() < 4 ? motParLigne(e) : deuxLignes(e));
    // clear also removes the header items, so the titles and their tooltips must be set again
    // after it.
    tEleves->clear();
    tEleves->setColumnCount(int(entetes.size()));
    tEleves->setHorizontalHeaderLabels(entetes);
    // One tooltip per column from the left: there must be no more of them than headers, since the
    // header item is used without a test.
    const QStringList bulles = Classe::BullesEleves();
    for (int c = 0; c < int(bulles.size()); ++c)
        tEleves->horizontalHeaderItem(c)->setToolTip(bulles.at(c));
    tEleves->setRowCount(int(m.bilan.eleves.size()));
    for (int r = 0; r < tEleves->rowCount(); ++r) {
        const LigneClasse& ligne = m.bilan.eleves.at(r);
        tEleves->setItem(r, 0, new QTableWidgetItem(ligne.eleve));
        // The values start after the name, so value c goes to column c + 1: value 3, the first
        // error type, lands in column 4. Only zeros from there on are greyed; a zero among the
        // first three values stays dark.
        const QList<int> valeurs = Classe::ValeursEleve(ligne);
        for (int c = 0; c < int(valeurs.size()); ++c) {
            // Un type jamais rencontré s'efface : les erreurs ressortent.
            tEleves->setItem(r, c + 1, nombre(valeurs.at(c), c >= 3 && valeurs.at(c) == 0));
        }
    }
    // Comes after the filling, since it measures both the headers and the cells.
    serrerColonnes(tEleves);

    tItems->clear();
    tItems->setColumnCount(3);
    tItems->setHorizontalHeaderLabels({u"Item"_s, u"Élèves"_s, u"Essais"_s});
    tItems->setRowCount(int(m.bilan.itemsManques.size()));
    for (int r = 0; r < tItems->rowCount(); ++r) {
        const ItemManque& item = m.bilan.itemsManques.at(r);
        tItems->setItem(r, 0, new QTableWidgetItem(item.item));
        tItems->setItem(r, 1, nombre(item.eleves));
        tItems->setItem(r, 2, nombre(item.essais));
    }
    tItems->resizeColumnsToContents();
    // The item column takes the width left over; the two number columns keep the size just
    // computed from their contents.
    tItems->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);

    montrerGraphique();
    montrerProgres();
}

void TfClasse::montrerProgres()
{
    m_progres->montrer(m_modele.bilan.semaines, m_modele.types.montres(m_modele.bilan.semaines));
}

// Replaces the chart instead of updating it. Deleting the old widget also takes it out of its
// layout; on the first call the pointer is expected to be null, which delete accepts.
void TfClasse::montrerGraphique()
{
    delete m_graphique;
    m_graphique = nullptr;
    QStringList types;
    QList<int> nombres;
    QStringList enTexte;
    // types and nombres advance together, so a position means the same error type in both. enTexte
    // pairs them as a name and its count for the spoken description.
    for (TypeErreur t : TousLesTypesErreur()) {
        types << NomTypeErreur(t);
        nombres << m_modele.bilan.parType.at(size_t(t));
        enTexte << types.last() + u' ' + QString::number(nombres.last());
    }
    // The chart comes from a module looked up from the program's folder. Without its function, a
    // text takes the same place and the window works as before.
    if (const FabriqueGraphique fabrique = ChargerModuleGraphique(m_ctx.dossierProgramme).erreurs) {
        m_graphique = fabrique(types, nombres, this);
        // imprimer relies on this name to tell a real chart from the replacement text.
        m_graphique->setObjectName(u"gGraphique"_s);
        m_graphique->setMinimumHeight(220);
        // Lu par un lecteur d'écran, il vient après les items dans l'ordre du clavier.
        m_graphique->setFocusPolicy(Qt::TabFocus);
        // Needed at each rebuild: the chart is a new widget, and would otherwise come after those
        // created before it in the keyboard order.
        setTabOrder(tItems, m_graphique);
        setTabOrder(m_graphique, bImprimer);
    } else {
        auto* texte = new QLabel(TexteSansGraphique(), this);
        texte->setObjectName(u"lGraphique"_s);
        texte->setWordWrap(true);
        texte->setAlignment(Qt::AlignTop | Qt::AlignLeft);
        m_graphique = texte;
    }
    // Un lecteur d'écran ne voit pas les barres : il lit les nombres.
    m_graphique->setAccessibleName(u"Erreurs du groupe par type"_s);
    m_graphique->setAccessibleDescription(enTexte.join(u", "_s));
    m_cadreGraphique->addWidget(m_graphique, 1);
}

// Une fenêtre neuve à chaque fois, sur les filtres montrés.
void TfClasse::ouvrirRevision()
{
    // Modal and local: the window is destroyed on return, and this one is not refreshed
    // afterwards.
    TfRevision revision(m_ctx, this);
    revision.preparerClasse(m_modele);
    revision.exec();
}

void TfClasse::imprimer()
{
    executerAction(m_ctx, [this] {
        // Created at the first printing and then kept, so the printer settings chosen once are
        // offered again the next time.
        if (!m_imprimante)
            m_imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        // A refusal in the dialog ends the action here, before any image is made.
        if (!m_choixImprimante->choisir(*m_imprimante, this))
            return;
        QList<QImage> images;
        // Only the drawn chart is captured; the text shown in its absence would be of no use as an
        // image. The progress view may likewise give a null image, which is skipped.
        if (m_graphique && m_graphique->objectName() == u"gGraphique"_s)
            images << m_graphique->grab().toImage();
        if (const QImage progres = m_progres->image(); !progres.isNull())
            images << progres;
        ImprimerTexte(*m_imprimante, Classe::TexteImpression(m_modele), images);
    });
}

void TfClasse::exporter(GenreExport genre)
{
    // The proposed file sits in the user's home folder, under a name built from the model and the
    // kind of export.
    const QString propose = QDir::home().filePath(Classe::NomExport(m_modele, genre));
    // CheminExport has the last word on the chosen path; if it returns an empty one, nothing is
    // written.
    const QString chemin = Classe::CheminExport(m_ctx, m_choixFichier->choisir(this, propose));
    if (!chemin.isEmpty())
        Classe::Exporter(m_ctx, m_modele, genre, chemin);
}

} // namespace plumeson
