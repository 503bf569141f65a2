/*
 * Shows a pupil's results in a dialog: four read-only text pages, a fifth with the error analysis
 * and its weekly curves, and a row of buttons. The state lives in the model m_ctx.bilans, and the
 * widgets only reflect it. A choice made in a list is first written to the model, then agir runs a
 * handler and actualiser copies the model back to the screen. The analysis is prepared late, when
 * its tab is in front and m_analysePeinte says that what is painted is out of date. Printing and
 * the secondary dialogs do not go through agir.
 */
#include "Bilans.h"

#include "Classe.h"
#include "Createur.h"
#include "Dessin.h"
#include "DialogueRevision.h"
#include "ModuleGraphique.h"

#include "Contexte.h"
#include "Imprimante.h"

#include <QApplication>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSyntaxHighlighter>
#include <QTabBar>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

using namespace Qt::StringLiterals;

namespace plumeson {

// Les lignes rouges de la vue des items, colorées au fil de la mise en page : le modèle a
// déjà dit lesquelles, une fois pour toutes, et rien n'est refait ligne par ligne.
class CouleursItems : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;
    // Stores the flags and recolours nothing by itself: they take effect when the text is next
    // laid out, so the caller sets the text afterwards, as actualiser does.
    void setRouges(QList<bool> rouges) { m_rouges = std::move(rouges); }

protected:
    void highlightBlock(const QString& texte) override
    {
        if (m_rouges.value(currentBlock().blockNumber()))
            setFormat(0, int(texte.size()), QColor(Qt::red));
    }

private:
    QList<bool> m_rouges;
};

namespace {

// The drawings below use literal coordinates that fit a square of this side, the largest being
// 17.5, so a change here means going over them too.
constexpr int COTE_ICONE = 18;

// Les images des boutons, dessinées ici, deux fois plus fines que l'écran.
QPixmap poubelle()
{
    return dessin(COTE_ICONE, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(200, 210, 225));
        p.drawRoundedRect(QRectF(6.5, 1.5, 5, 2.5), 1, 1);
        p.drawRect(QRectF(2.5, 3.5, 13, 2));
        QPainterPath corps;
        corps.moveTo(4, 5.5);
        corps.lineTo(14, 5.5);
        corps.lineTo(13, 16.5);
        corps.lineTo(5, 16.5);
        corps.closeSubpath();
        p.drawPath(corps);
        p.setPen(QPen(QColor(200, 40, 35), 1.8, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(6.5, 8.5), QPointF(11.5, 13.5));
        p.drawLine(QPointF(11.5, 8.5), QPointF(6.5, 13.5));
    });
}

QPixmap micro()
{
    return dessin(COTE_ICONE, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.2));
        p.setBrush(QColor(90, 100, 120));
        p.drawRoundedRect(QRectF(6, 1, 6, 10), 3, 3);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ENCRE, 1.4, Qt::SolidLine, Qt::RoundCap));
        // Qt counts angles in sixteenths of a degree, counter-clockwise from three o'clock.
        // Starting at 180 and turning 180 more draws the lower half of the ellipse, whose bottom
        // is at 3 + 10.5 = 13.5, just where the stem begins.
        p.drawArc(QRectF(3.5, 3, 11, 10.5), 180 * 16, 180 * 16);
        p.drawLine(QPointF(9, 13.5), QPointF(9, 16.5));
        p.drawLine(QPointF(5.5, 16.5), QPointF(12.5, 16.5));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(220, 40, 40));
        p.drawEllipse(QRectF(13, 0.5, 4.5, 4.5));
    });
}

QPixmap imprimante()
{
    return dessin(COTE_ICONE, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.1));
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 1.5, 9, 6));
        p.setBrush(QColor(150, 160, 180));
        p.drawRoundedRect(QRectF(1.5, 6.5, 15, 7), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(4.5, 11.5, 9, 5.5));
        p.setPen(QPen(QColor(120, 130, 150), 0.9));
        p.drawLine(QPointF(6, 13.5), QPointF(12, 13.5));
        p.drawLine(QPointF(6, 15.3), QPointF(10.5, 15.3));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(60, 180, 80));
        p.drawEllipse(QRectF(13, 8.2, 2, 2));
    });
}

// Deux flèches qui tournent : les fichiers relus.
QPixmap rafraichir()
{
    return dessin(COTE_ICONE, [](QPainter& p) {
        const QColor vert(30, 140, 60);
        p.setPen(QPen(vert, 2, Qt::SolidLine, Qt::RoundCap));
        // The arcs cover 20 to 160 degrees over the top and 200 to 340 under the bottom, which
        // leaves 40 degrees on each side for the arrowheads. The second head is the first after a
        // half turn about the centre (9, 9): the point (15.5, 5) becomes (18 - 15.5, 18 - 5) =
        // (2.5, 13).
        p.drawArc(QRectF(3, 3, 12, 12), 20 * 16, 140 * 16);
        p.drawArc(QRectF(3, 3, 12, 12), 200 * 16, 140 * 16);
        p.setPen(Qt::NoPen);
        p.setBrush(vert);
        const auto pointe = [&p](QPointF a, QPointF b, QPointF c) {
            QPainterPath t;
            t.moveTo(a);
            t.lineTo(b);
            t.lineTo(c);
            t.closeSubpath();
            p.drawPath(t);
        };
        pointe({15.5, 5}, {17.5, 10.5}, {12, 9.5});
        pointe({2.5, 13}, {0.5, 7.5}, {6, 8.5});
    });
}

QPixmap globe()
{
    return dessin(COTE_ICONE, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.1));
        p.setBrush(QColor(120, 180, 235));
        p.drawEllipse(QRectF(1.5, 1.5, 15, 15));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5.5, 1.5, 7, 15));
        p.drawLine(QPointF(9, 1.5), QPointF(9, 16.5));
        p.drawLine(QPointF(1.5, 9), QPointF(16.5, 9));
        p.drawLine(QPointF(3, 5), QPointF(15, 5));
        p.drawLine(QPointF(3, 13), QPointF(15, 13));
    });
}

// Un rond bleu marqué d'une lettre : "?" pour l'aide, "i" pour la boîte "A propos...".
QPixmap rond(const QString& lettre)
{
    return dessin(COTE_ICONE, [lettre](QPainter& p) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(40, 100, 190));
        p.drawEllipse(QRectF(1, 1, 16, 16));
        p.setPen(Qt::white);
        QFont f = police(13, true);
        f.setFamily(u"serif"_s);
        p.setFont(f);
        p.drawText(QRectF(1, 1, 16, 16), Qt::AlignCenter, lettre);
    });
}

// Une porte ouverte et une flèche qui sort.
QPixmap porte()
{
    return dessin(COTE_ICONE, [](QPainter& p) {
        p.setPen(QPen(ENCRE, 1.1));
        p.setBrush(QColor(150, 95, 50));
        p.drawRect(QRectF(2, 1.5, 8, 15));
        p.setBrush(QColor(255, 235, 160));
        p.drawEllipse(QRectF(7.3, 8.5, 1.8, 1.8));
        p.setPen(QPen(QColor(200, 40, 35), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawLine(QPointF(9.5, 9), QPointF(16.5, 9));
        p.drawLine(QPointF(13.5, 6), QPointF(16.5, 9));
        p.drawLine(QPointF(13.5, 12), QPointF(16.5, 9));
    });
}

// Un bouton de la rangée du bas. Sans texte, il ne montre que son image : un lecteur d'écran
// le nomme par son action, et lit sa bulle comme description.
QPushButton* bouton(QWidget* parent, const char* nom, const QString& texte, const QString& bulle,
                    const QPixmap& image = {}, const QString& action = {})
{
    auto* b = new QPushButton(texte, parent);
    b->setObjectName(QString::fromLatin1(nom));
    if (!image.isNull()) {
        b->setIcon(QIcon(image));
        b->setIconSize(QSize(COTE_ICONE, COTE_ICONE));
    }
    b->setToolTip(bulle);
    // A picture-only button needs the action, or a screen reader would have no name to read. The
    // description is left out when it would repeat the name: bQuitterBilan has the same word for
    // both, while bRafraichir keeps its longer tooltip as description.
    const QString nomAccessible = texte.isEmpty() ? action : texte;
    b->setAccessibleName(nomAccessible);
    if (bulle != nomAccessible)
        b->setAccessibleDescription(bulle);
    b->setFont(police(12));
    b->setFixedHeight(28);
    // Largeurs au plus juste : les treize boutons du mode enseignant tiennent sur une rangée.
    int largeur = 28;
    if (!texte.isEmpty()) {
        // Measured after setFont, because the metrics depend on the font. A text 60 pixels wide
        // gives 60 + 14 = 74, or 74 + 18 + 4 = 96 with an image; a button without text stays a
        // square of 28.
        largeur = b->fontMetrics().horizontalAdvance(texte) + 14;
        if (!image.isNull())
            largeur += COTE_ICONE + 4;
    }
    b->setFixedWidth(largeur);
    // Entrée ne doit jamais déclencher un bouton (supprimer un élève !) : aucun n'est par
    // défaut. Un clic ne prend pas le clavier, la sélection de la vue reste visible.
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QPlainTextEdit* vue(const char* nom, Onglet onglet)
{
    // Created without a parent: the layout or tab widget that receives the view takes ownership of
    // it.
    auto* v = new QPlainTextEdit;
    v->setObjectName(QString::fromLatin1(nom));
    v->setAccessibleName(LegendeOnglet(onglet));
    v->setReadOnly(true);
    // Le clavier choisit du texte aussi (Maj + flèches) ; Tab passe à la commande suivante.
    v->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    v->setTabChangesFocus(true);
    v->setFocusPolicy(Qt::StrongFocus);
    v->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    v->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    v->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    QFont f = PoliceBilan();
    f.setPixelSize(13);
    v->setFont(f);
    // Noir sur blanc quel que soit le thème : les lignes rouges doivent se voir.
    QPalette palette = v->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    v->setPalette(palette);
    // Le clic droit ne montre aucun menu : il ouvre le fichier (gestionnaire du cœur).
    v->setContextMenuPolicy(Qt::CustomContextMenu);
    return v;
}

void remplir(QComboBox* liste, const ListeChoix& choix)
{
    // The entries are compared first, so an unchanged list is not emptied and refilled at each
    // refresh. The index is set in both cases, and -1 selects nothing, which lets a placeholder
    // show. Neither step emits activated, which comes from a user's choice, so filling a list does
    // not run its handler again.
    QStringList actuelles;
    for (int i = 0; i < liste->count(); ++i)
        actuelles << liste->itemText(i);
    if (actuelles != choix.entrees) {
        liste->clear();
        liste->addItems(choix.entrees);
    }
    liste->setCurrentIndex(choix.choisi);
}

// Les marques des écarts : une couleur et une forme chacune, lisibles aussi sans les
// couleurs (changée : ondulée, oubliée : soulignée, en trop : barrée).
QTextCharFormat formatEcart(GenreEcart genre)
{
    QTextCharFormat f;
    switch (genre) {
    case GenreEcart::Garde:
        // Unchanged letters keep the empty format, the same as ordinary text.
        break;
    case GenreEcart::Change:
        f.setForeground(QColor(0xc0, 0x39, 0x00));
        f.setFontWeight(QFont::Bold);
        f.setUnderlineStyle(QTextCharFormat::WaveUnderline);
        f.setUnderlineColor(QColor(0xc0, 0x39, 0x00));
        break;
    case GenreEcart::Manque:
        f.setForeground(QColor(0x00, 0x5f, 0xa3));
        f.setFontWeight(QFont::Bold);
        f.setUnderlineStyle(QTextCharFormat::SingleUnderline);
        break;
    case GenreEcart::Ajoute:
        f.setForeground(QColor(0x70, 0x70, 0x70));
        f.setFontStrikeOut(true);
        break;
    }
    return f;
}

void peindreAnalyse(QPlainTextEdit* vue, const PageAnalyse& page)
{
    vue->clear();
    QTextCursor c(vue->document());
    // The page is written as a single edit, so the document is laid out once at endEditBlock and
    // not after each piece.
    c.beginEditBlock();
    QTextCharFormat titre;
    titre.setFontWeight(QFont::Bold);
    QTextCharFormat avis;
    avis.setFontItalic(true);
    avis.setForeground(QColor(0x80, 0x40, 0x00));
    bool premiere = true;
    for (const LigneAnalyse& ligne : page.lignes()) {
        // A cleared document already holds one empty block, which the first line fills; opening a
        // block for it too would put a blank line at the top. Three lines therefore need two
        // insertBlock calls.
        if (!premiere)
            c.insertBlock();
        premiere = false;
        for (const Morceau& m : ligne) {
            switch (m.genre) {
            case Morceau::Texte:
                // The empty format is passed explicitly, because insertText without a format would
                // carry on with that of the preceding piece, such as the bold of a title.
                c.insertText(m.texte, QTextCharFormat());
                break;
            case Morceau::Titre:
                c.insertText(m.texte, titre);
                break;
            case Morceau::Avis:
                c.insertText(m.texte, avis);
                break;
            // A Manque piece shows its letters from attendu, the other kinds from ecrit. With
            // Garde "mai", Manque "s" and Garde "on", the pupil wrote "maion" and the page shows
            // "maison" with the s underlined.
            case Morceau::Ecarts:
                // Ce qui est écrit, et les lettres oubliées à leur place.
                for (const Ecart& e : m.ecarts)
                    c.insertText(e.genre == GenreEcart::Manque ? e.attendu : e.ecrit,
                                 formatEcart(e.genre));
                break;
            }
        }
    }
    c.endEditBlock();
    // The view has its own cursor, distinct from the one that wrote the text; moving it to the
    // start makes the reading begin at the first line.
    vue->moveCursor(QTextCursor::Start);
}

QComboBox* liste(QWidget* parent, const char* nom, const QString& libelle, int y)
{
    auto* c = new QComboBox(parent);
    c->setObjectName(QString::fromLatin1(nom));
    // Starting at 9 with a width of 182 leaves 9 pixels on each side of the 200-pixel frame. The
    // two callers pass y as 4 and 30, so the first list ends at 28, above the second.
    c->setGeometry(9, y, 182, 24);
    c->setFont(police(14));
    // Le nom d'une liste déroulante est son texte : la description dit ce qu'on y choisit.
    c->setAccessibleName(libelle);
    c->setAccessibleDescription(libelle);
    c->setToolTip(libelle);
    c->setPlaceholderText(libelle);
    c->setMaxVisibleItems(20);
    return c;
}

} // namespace

// m_choix is initialised from m_choixQt, and members are initialised in the order of their
// declaration in the class, not of this list: m_choixQt has to stay declared before m_choix.
TfBilans::TfBilans(Contexte& ctx, QWidget* parent)
    : QDialog(parent), m_ctx(ctx), m_choixQt(std::make_unique<ChoixImprimanteQt>()),
      m_choix(m_choixQt.get())
{
    setObjectName(u"fBilans"_s);
    setWindowTitle(m_ctx.bilans.Caption);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setModal(true);
    // The main children are placed by absolute coordinates, so the size is fixed with them. The
    // tabs go from 66 to 66 + 330 = 396, the button row from 400 to 430, and both end at 12 + 613
    // = 625, which leaves a margin of 12 on the right.
    setFixedSize(637, 436);
    setAutoFillBackground(true);
    QPalette fond = palette();
    fond.setColor(QPalette::Window, BLEU_CIEL);
    setPalette(fond);

    lTitre = new QLabel(this);
    lTitre->setObjectName(u"lTitre"_s);
    lTitre->setGeometry(17, 12, 400, 38);
    lTitre->setAlignment(Qt::AlignCenter);
    QFont titre = police(29, true);
    titre.setFamily(u"Arial"_s);
    lTitre->setFont(titre);
    QPalette encre = lTitre->palette();
    encre.setColor(QPalette::WindowText, ENCRE);
    lTitre->setPalette(encre);

    Tcadre = new QFrame(this);
    Tcadre->setObjectName(u"Tcadre"_s);
    Tcadre->setGeometry(424, 4, 200, 58);
    Tcadre->setStyleSheet(u"#Tcadre { background: rgba(255, 255, 255, 110);"
                          " border: 1px solid rgb(32, 56, 100); border-radius: 7px; }"_s);
    cChoixGroupe = liste(Tcadre, "cChoixGroupe", u"Groupe"_s, 4);
    cChoixEleve = liste(Tcadre, "cChoixEleve", u"Élève"_s, 30);
    Tcadre->hide();

    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(u"PageControl1"_s);
    PageControl1->setGeometry(12, 66, 613, 330);
    PageControl1->setFont(police(13));
    PageControl1->setUsesScrollButtons(false);
    BilanExo = vue("BilanExo", Onglet::TabSheet1);
    BilanDetail = vue("BilanDetail", Onglet::TabSheet2);
    ItemReussis = vue("ItemReussis", Onglet::TabSheet3);
    MotDePasse = vue("MotDePasse", Onglet::TabSheet4);
    MotDePasse->setToolTip(m_ctx.bilans.MotDePasseHint);
    // Tab indexes and Onglet values are converted into each other by plain casts, here and in
    // currentChanged and actualiser. The views must therefore be listed, and their tabs added, in
    // the order of the enumeration, with the analysis added last.
    const std::array vues{BilanExo, BilanDetail, ItemReussis, MotDePasse};
    for (int i = 0; i < int(vues.size()); ++i) {
        const auto onglet = Onglet(i);
        auto* page = new QWidget;
        page->setObjectName(u"TabSheet%1"_s.arg(i + 1));
        auto* cadre = new QHBoxLayout(page);
        cadre->setContentsMargins(4, 4, 4, 4);
        cadre->addWidget(vues[i]);
        PageControl1->addTab(page, LegendeOnglet(onglet));
    }
    // The document becomes the highlighter's parent and destroys it. It has to exist before the
    // call to actualiser that ends the constructor, which hands it the red lines.
    m_couleurs = new CouleursItems(ItemReussis->document());

    // L'analyse : la période au-dessus de sa vue, qui n'ouvre aucun fichier.
    Analyse = vue("Analyse", Onglet::TabSheet5);
    // Replaces the custom menu policy set by vue(), so a right click here emits no request and
    // needs no handler.
    Analyse->setContextMenuPolicy(Qt::NoContextMenu);
    {
        auto* page = new QWidget;
        page->setObjectName(u"TabSheet5"_s);
        auto* colonne = new QVBoxLayout(page);
        colonne->setContentsMargins(4, 4, 4, 4);
        colonne->setSpacing(4);
        auto* haut = new QHBoxLayout;
        auto* libelle = new QLabel(u"&Période :"_s, page);
        cPeriode = new QComboBox(page);
        cPeriode->setObjectName(u"Période"_s);
        cPeriode->setAccessibleName(u"Période"_s);
        cPeriode->setAccessibleDescription(u"Période"_s);
        cPeriode->setToolTip(u"Les exercices pris en compte"_s);
        libelle->setBuddy(cPeriode);
        haut->addWidget(libelle);
        haut->addWidget(cPeriode);
        haut->addStretch();
        colonne->addLayout(haut);
        // Les erreurs de la période, puis leur évolution semaine par semaine, côte à côte :
        // la fenêtre est plus large que haute.
        oAnalyse = new QTabWidget(page);
        oAnalyse->setObjectName(u"oAnalyse"_s);
        oAnalyse->setAccessibleName(u"Vues de l'analyse"_s);
        oAnalyse->tabBar()->setObjectName(u"ongletsAnalyse"_s);
        oAnalyse->tabBar()->setAccessibleName(u"Vues de l'analyse"_s);
        oAnalyse->setDocumentMode(true);
        oAnalyse->setFont(police(11));
        oAnalyse->addTab(Analyse, u"Erreurs"_s);
        m_progres = new VueProgres(m_ctx.dossierProgramme, u"Progrès de l'élève par semaine"_s,
                                   true, oAnalyse);
        // The choice of types is kept in the model and the curves are redrawn from there.
        // PreparerAnalyse is not run again, since the weeks stay the same and only the selection
        // of curves changes.
        m_progres->typeCoche = [this](TypeErreur type, bool coche) {
            m_ctx.bilans.typesProgres.cocher(m_ctx.bilans.analyse.semaines, type, coche);
            montrerProgres();
        };
        oAnalyse->addTab(m_progres, u"Progrès par semaine"_s);
        // Le choix des types à droite de la période : les courbes gardent toute la hauteur.
        QToolButton* types = m_progres->boutonTypes();
        haut->addWidget(types);
        // The errors tab, index 0, was selected before the connection below existed, so the button
        // is hidden by hand. From then on it is visible only at index 1, the curves; a tab
        // inserted before them would mean changing that number.
        types->hide();
        connect(oAnalyse, &QTabWidget::currentChanged, types,
                [types](int index) { types->setVisible(index == 1); });
        colonne->addWidget(oAnalyse);
        // Sous l'analyse : après l'avoir lue, l'enseignant en fait un exercice.
        bRevision = new QPushButton(u"Exercice de &révision"_s, page);
        bRevision->setObjectName(u"bRevision"_s);
        bRevision->setAccessibleName(u"Exercice de révision"_s);
        bRevision->setToolTip(u"Un nouvel exercice fait des items que cet élève a le plus "
                              u"manqués sur la période"_s);
        bRevision->setAutoDefault(false);
        auto* bas = new QHBoxLayout;
        bas->addStretch();
        bas->addWidget(bRevision);
        colonne->addLayout(bas);
        PageControl1->addTab(page, LegendeOnglet(Onglet::TabSheet5));
    }

    auto* rangee = new QWidget(this);
    rangee->setObjectName(u"rangee"_s);
    rangee->setGeometry(12, 400, 613, 30);
    auto* boutons = new QHBoxLayout(rangee);
    boutons->setContentsMargins(0, 0, 0, 0);
    boutons->setSpacing(2);
    bSupprimer = bouton(rangee, "bSupprimer", {}, u"Supprimer un élève"_s, poubelle(),
                        u"Supprimer un élève"_s);
    bGererGroupes = bouton(rangee, "bGererGroupes", u"Gérer les groupes"_s,
                           u"Ouvrir l'explorateur pour ajouter ou supprimer des groupes ou des "
                           u"élèves."_s);
    bConfigurer = bouton(rangee, "bConfigurer", u"Configurer"_s,
                         u"Modifier le fichier de configuration plumeson.ini"_s);
    bMagneto =
        bouton(rangee, "bMagneto", {}, u"Enregistrer un son"_s, micro(), u"Enregistrer un son"_s);
    bImprime = bouton(rangee, "bImprime", {},
                      u"Pour n'imprimer qu'une partie du bilan, sélectionner la zone de texte "
                      u"souhaitée."_s,
                      imprimante(), u"Imprimer"_s);
    bModifier = bouton(rangee, "bModifier", u"Modifier"_s, u"Modifier le fichier"_s);
    bRafraichir = bouton(rangee, "bRafraichir", {}, u"Actualiser les fichiers modifiés"_s,
                         rafraichir(), u"Actualiser"_s);
    bBanque =
        bouton(rangee, "bBanque", {}, Bilans::bBanqueHint(), globe(), u"Banque d'exercices"_s);
    bAide = bouton(rangee, "bAide", {}, u"Aide"_s, rond(u"?"_s), u"Aide"_s);
    bClasse = bouton(rangee, "Classe", {}, u"Les erreurs d'orthographe de tout le groupe"_s,
                     ImageClasse(COTE_ICONE), u"Classe"_s);
    bCreerExercice = bouton(rangee, "bCreerExercice", {},
                            u"Fabriquer les items d'un exercice : voix de synthèse ou "
                            u"microphone"_s,
                            ImageCreateur(COTE_ICONE), u"Créer un exercice"_s);
    bApropos = bouton(rangee, "bApropos", {}, u"A propos..."_s, rond(u"i"_s), u"A propos..."_s);
    bQuitterBilan = bouton(rangee, "bQuitterBilan", u"Quitter"_s, u"Quitter"_s, porte());
    // The order of this list is the order on screen. A hidden button takes no room in the layout,
    // so the visible ones close up to the left whatever actualiser hides.
    for (QPushButton* b : {bSupprimer, bGererGroupes, bConfigurer, bMagneto, bImprime, bModifier,
                           bRafraichir, bBanque, bAide, bClasse, bCreerExercice})
        boutons->addWidget(b);
    // Les outils à gauche ; "A propos..." et "Quitter" toujours au même endroit, à droite.
    boutons->addStretch();
    boutons->addWidget(bApropos);
    boutons->addWidget(bQuitterBilan);

    // The index goes into the model before agir, since the handler receives nothing but the
    // context. activated also fires when the same entry is picked again, so the handler then runs
    // once more and the views are refilled.
    connect(cChoixGroupe, &QComboBox::activated, this, [this](int index) {
        m_ctx.bilans.cChoixGroupe.choisi = index;
        agir(Bilans::cChoixGroupeChange, true);
    });
    connect(cChoixEleve, &QComboBox::activated, this, [this](int index) {
        m_ctx.bilans.cChoixEleve.choisi = index;
        agir(Bilans::cChoixEleveChange, true);
    });
    // Also emitted when actualiser changes the tab itself; the model then receives the value it
    // already holds. An index of -1 means that there is no tab and must not be turned into an
    // Onglet.
    connect(PageControl1, &QTabWidget::currentChanged, this, [this](int index) {
        if (index >= 0)
            m_ctx.bilans.onglet = Onglet(index);
        montrerAnalyse();
    });
    // The flag must fall before agir. With false, actualiser leaves the file views alone and does
    // not reset it, so montrerAnalyse would return at once and the old period would stay on
    // screen.
    connect(cPeriode, &QComboBox::activated, this, [this](int index) {
        m_ctx.bilans.cPeriode.choisi = index;
        m_analysePeinte = false;
        agir(Bilans::cPeriodeChange, false);
    });
    // popups[i] serves vues[i], so both arrays must keep the same order and length. With relit
    // true, the texts are set again after the file has been opened.
    const std::array popups{Bilans::BilanExoContextPopup, Bilans::BilanDetailContextPopup,
                            Bilans::ItemReussisContextPopup, Bilans::MotDePasseContextPopup};
    for (int i = 0; i < int(vues.size()); ++i) {
        // La page du mot de passe se relit : l'élève vient peut-être de le changer.
        connect(vues[i], &QWidget::customContextMenuRequested, this,
                [this, popup = popups[i], relit = vues[i] == MotDePasse] { agir(popup, relit); });
    }

    // relit tells whether the texts are put back into the views after the handler. That loses the
    // selection and the scroll position, so of the buttons connected here only bSupprimer and
    // bRafraichir ask for it.
    const auto relier = [this](QPushButton* b, bool (*gestionnaire)(Contexte&), bool relit) {
        connect(b, &QPushButton::clicked, this,
                [this, gestionnaire, relit] { agir(gestionnaire, relit); });
    };
    relier(bSupprimer, Bilans::bSupprimerClick, true);
    relier(bGererGroupes, Bilans::bGererGroupesClick, false);
    relier(bConfigurer, Bilans::bConfigurerClick, false);
    relier(bMagneto, Bilans::bMagnetoClick, false);
    relier(bModifier, Bilans::bModifierClick, false);
    relier(bRafraichir, Bilans::bRafraichirClick, true);
    relier(bBanque, Bilans::bBanqueClick, false);
    relier(bAide, Bilans::bAideClick, false);
    relier(bApropos, Bilans::bAproposClick, false);
    connect(bImprime, &QPushButton::clicked, this, &TfBilans::imprimer);
    connect(bClasse, &QPushButton::clicked, this, &TfBilans::ouvrirClasse);
    connect(bRevision, &QPushButton::clicked, this, &TfBilans::ouvrirRevision);
    connect(bCreerExercice, &QPushButton::clicked, this, &TfBilans::ouvrirCreateur);
    // The handler receives the closing as a function, so it decides whether and when to call it.
    // accept() hides the dialog without destroying it, and agir can still run actualiser on it
    // afterwards.
    connect(bQuitterBilan, &QPushButton::clicked, this, [this] {
        agir([this](Contexte& c) { return Bilans::bQuitterBilanClick(c, [this] { accept(); }); },
             false);
    });

    // Comes after the widgets are built, because actualiser writes to them without testing for
    // null.
    actualiser(true);
}

TfBilans::~TfBilans() = default;

void TfBilans::setChoixImprimante(ChoixImprimante* choix)
{
    // Null goes back to the dialog's own chooser. An object passed in is not owned: it must stay
    // alive as long as imprimer may use it, or be replaced by another call.
    m_choix = choix ? choix : m_choixQt.get();
}

int TfBilans::ouvrir(QWidget* dessous)
{
    return ouvrirModale(this, dessous, [this] { activer(); });
}

void TfBilans::activer()
{
    // The starting group and pupil are read again from the form2 model at each activation, and
    // passed on as texts, so the dialog follows the choice made there since the last opening.
    const ModeleForm2& depart = m_ctx.form2;
    Bilans::FormActivate(m_ctx, depart.cChoixGroupe.texte(), depart.cChoixUtilisateur.texte());
    actualiser(true);
    // Done after actualiser, which decides the current tab. The search goes down through nested
    // children, so on the analysis page it reaches the view inside oAnalyse. A page with no text
    // view would give null here.
    PageControl1->currentWidget()->findChild<QPlainTextEdit*>()->setFocus();
}

void TfBilans::agir(const std::function<bool(Contexte&)>& gestionnaire, bool vuesChargees)
{
    // The returned bool is ignored: the screen is refreshed whatever the handler answers, so a
    // change made to the model before a false answer shows too.
    gestionnaire(m_ctx);
    actualiser(vuesChargees);
}

void TfBilans::actualiser(bool vuesChargees)
{
    // Copies in one direction, from the model to the widgets. When vuesChargees is false the four
    // file texts are left alone, so opening the help or a file does not lose the reader's
    // selection and scroll position.
    const ModeleBilans& m = m_ctx.bilans;
    setWindowTitle(m.Caption);
    lTitre->setText(m.lTitre);

    Tcadre->setVisible(m.TcadreVisible);
    cChoixGroupe->setVisible(m.cChoixGroupeVisible);
    cChoixEleve->setVisible(m.cChoixEleveVisible);
    remplir(cChoixGroupe, m.cChoixGroupe);
    remplir(cChoixEleve, m.cChoixEleve);

    bSupprimer->setVisible(m.bSupprimerVisible);
    bGererGroupes->setVisible(m.bGererGroupesVisible);
    bConfigurer->setVisible(m.bConfigurerVisible);
    bMagneto->setVisible(m.bMagnetoVisible);
    bImprime->setVisible(m.bImprimeVisible);
    bModifier->setVisible(m.bModifierVisible);
    bRafraichir->setVisible(m.bRafraichirVisible);
    bBanque->setVisible(m.bBanqueVisible);
    bAide->setVisible(m.bAideVisible);
    bClasse->setVisible(m.bClasseVisible);
    bRevision->setVisible(m.bRevisionVisible);
    bCreerExercice->setVisible(m.bCreerExerciceVisible);

    BilanExo->setToolTip(m.BilanExoHint);
    BilanDetail->setToolTip(m.BilanDetailHint);
    ItemReussis->setToolTip(m.ItemReussisHint);

    remplir(cPeriode, m.cPeriode);
    if (vuesChargees) {
        // New texts can belong to another pupil, so the painted analysis is marked out of date. It
        // is prepared again when its tab next comes to the front, or at the end of this method if
        // it is already there.
        m_analysePeinte = false;
        // Les couleurs avant le texte : le surligneur les lit pendant la mise en page.
        m_couleurs->setRouges(m.vues.ItemReussisRouge);
        // Chaque vue recommence au début de son fichier, sans sélection.
        BilanExo->setPlainText(m.vues.BilanExo);
        BilanDetail->setPlainText(m.vues.BilanDetail);
        ItemReussis->setPlainText(m.vues.ItemReussis);
        MotDePasse->setPlainText(m.vues.MotDePasse);
    }
    // currentChanged is emitted only if the index really changes. The explicit call that follows
    // covers the other case, when the analysis tab is already in front and has a new pupil or
    // period to show. If both happen, the flag stops the second call.
    PageControl1->setCurrentIndex(int(m.onglet));
    montrerAnalyse();
}

void TfBilans::montrerAnalyse()
{
    // Leaving the analysis for another tab and coming back costs no second preparation, as long as
    // nothing has lowered the flag in between.
    if (m_ctx.bilans.onglet != Onglet::TabSheet5 || m_analysePeinte)
        return;
    // Must come first: it brings the model's analysis up to date, and both painting steps read it.
    // The flag is raised last, once text and curves are in place.
    Bilans::PreparerAnalyse(m_ctx);
    peindreAnalyse(Analyse, m_ctx.bilans.analyse);
    montrerProgres();
    m_analysePeinte = true;
}

void TfBilans::montrerProgres()
{
    // The types to show are chosen from the same weeks as the ones drawn, so the selection and the
    // curves describe the same period.
    const QList<Semaine>& semaines = m_ctx.bilans.analyse.semaines;
    m_progres->montrer(semaines, m_ctx.bilans.typesProgres.montres(semaines));
}

void TfBilans::imprimer()
{
    // The visible page provides the selection, which is an empty string when nothing is selected.
    // Qt separates the lines of selectedText with the paragraph separator U+2029 instead of a
    // newline.
    const auto* vue = PageControl1->currentWidget()->findChild<QPlainTextEdit*>();
    const Impression impression = Bilans::bImprimeClick(m_ctx, vue->textCursor().selectedText());
    if (!impression.imprimer)
        return;
    executerAction(m_ctx, [&] {
        // The printer is created at the first printing and then kept, so what the chooser sets on
        // it is still there the next time. A false answer from the chooser ends the action with
        // nothing printed.
        if (!m_imprimante)
            m_imprimante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (!m_choix->choisir(*m_imprimante, this))
            return;
        // L'analyse s'imprime avec ses courbes de progrès.
        QList<QImage> images;
        // On the other tabs the list stays empty and only the text is passed on.
        if (m_ctx.bilans.onglet == Onglet::TabSheet5)
            images << m_progres->image();
        ImprimerTexte(*m_imprimante, impression.texte, images);
    });
}

// La vue du groupe montré dans la liste ; une fenêtre neuve à chaque fois, relue à l'ouverture.
void TfBilans::ouvrirClasse()
{
    // Lives on the stack, so it is destroyed on return. preparer runs before exec because its
    // answer decides whether the window opens at all or a message asks for a group.
    TfClasse classe(m_ctx, this);
    // Le même jour que la page « Analyse » : celui de l'horloge du programme.
    if (classe.preparer(DateDuJour(m_ctx.s.horloge.dateCourte())))
        classe.exec();
    else
        m_ctx.s.boites.message(u"Choisissez d'abord un groupe dans la liste."_s);
}

// Les items que l'élève montré a le plus manqués, sur la période de son analyse.
void TfBilans::ouvrirRevision()
{
    // Same pattern as ouvrirClasse: preparerEleve must succeed before exec, otherwise the message
    // replaces the window.
    TfRevision revision(m_ctx, this);
    if (revision.preparerEleve())
        revision.exec();
    else
        m_ctx.s.boites.message(u"Choisissez d'abord un élève dans la liste."_s);
}

// Une fenêtre neuve à chaque fois : les dossiers et les items sont relus.
void TfBilans::ouvrirCreateur()
{
    // No condition here: ouvrir is called first, then exec blocks until the window is closed, and
    // only then is the object destroyed.
    TfCreateur createur(m_ctx, this);
    createur.ouvrir();
    createur.exec();
}

void TfBilans::ouvrirEnregistreur()
{
    TfEnregistreur enregistreur(m_ctx, this);
    enregistreur.exec();
}

// Le ciel qui s'éclaircit vers le bas et la plume du programme, derrière le titre.
void TfBilans::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient covers the top 66 pixels, where the tabs begin. It ends on BLEU_CIEL, the
    // colour of the window's palette, so no seam shows between the band and the rest of the
    // background.
    QLinearGradient ciel(0, 0, 0, 66);
    ciel.setColorAt(0, QColor(120, 170, 230));
    ciel.setColorAt(1, BLEU_CIEL);
    p.fillRect(QRect(0, 0, width(), 66), ciel);

    QPainterPath plume;
    // Two curves, out to the tip at (50, 12) and back to (14, 54), close the outline of the
    // feather, and the line from the same point draws its shaft.
    plume.moveTo(14, 54);
    plume.cubicTo(20, 32, 34, 18, 50, 12);
    plume.cubicTo(44, 28, 32, 44, 14, 54);
    p.setPen(QPen(ENCRE, 1.2));
    p.setBrush(Qt::white);
    p.drawPath(plume);
    p.drawLine(QPointF(14, 54), QPointF(40, 24));
}

void TfBilans::keyPressEvent(QKeyEvent* evenement)
{
    // Échap ferme comme "Quitter".
    if (evenement->key() == Qt::Key_Escape) {
        // Going through the button runs bQuitterBilanClick and ends in accept(), if the handler
        // calls it. Left to QDialog, Escape would call reject() and skip that handler.
        bQuitterBilan->click();
        return;
    }
    QDialog::keyPressEvent(evenement);
}

} // namespace plumeson
