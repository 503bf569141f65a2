// La vue de la classe, vraie et hors écran, sur les fichiers de détail d'un petit groupe :
// le bouton du bilan, les tableaux et leurs filtres, le graphique chargé à la demande,
// l'export et l'impression lue dans un vrai PDF.

#include "Faux.h"
#include "FauxPhonemiseur.h"
#include "Fichiers.h"
#include "Modales.h"
#include "Pdf.h"

// Les fenêtres portent le nom de leur modèle du cœur, qui vient d'abord sur le chemin des
// inclusions : elles sont nommées par leur dossier.
#include "../../ui/Bilans.h"
#include "../../ui/Classe.h"
#include "Imprimante.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif
#include <QToolButton>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

Q_DECLARE_METATYPE(plumeson::GenreExport)

namespace {

const QString SEPARATEUR(68, u'-');

// Léa : un exercice de l'an passé sur les couleurs, un de l'année sur les animaux. Tom : un
// exercice sur les animaux. Zoé n'a encore rien fait.
const QString DETAIL_LEA = u"10/06/2023 à 09:00:00 - 1 item - Exercice sur [Couleurs]\n"
                           u"rouge : rouje [5 s - 2 essais]\n"
                           u"\n"
                           u"Temps exercice : 5 s.\n"
                           u"Score : 2/5.\n"_s +
                           SEPARATEUR +
                           u"\n14/12/2023 à 10:32:05 - 2 items - Exercice sur [Animaux]\n"
                           u"maison : maizon - mézon [25 s - 3 essais]\n"
                           u"le chat : [4 s - 1 essai]\n"
                           u"\n"
                           u"Temps exercice : 29 s.\n"
                           u"Score : 7/10.\n"_s +
                           SEPARATEUR + u'\n';
const QString DETAIL_TOM = u"13/12/2023 à 14:00:00 - 2 items - Exercice sur [Animaux]\n"
                           u"le chat : le cha [6 s - 2 essais]\n"
                           u"maison : [2 s - 1 essai]\n"
                           u"\n"
                           u"Temps exercice : 8 s.\n"
                           u"Score : 7/10.\n"_s +
                           SEPARATEUR + u'\n';
const QDate AUJOURDHUI(2023, 12, 15);

// Le groupe "CE1" du dossier des bilans, montré par la fenêtre des bilans en mode enseignant.
struct Groupe : Banc {
    QTemporaryDir tmp;
    QString bilans = tmp.path() + u"/_Bilans/"_s;
    QString dossier = bilans + u"CE1/"_s;
    FauxPhonemiseur phonemiseur;

    Groupe() : Banc(QString())
    {
        ctx.dossierProgramme = tmp.path() + u"/programme/"_s;
        QDir().mkpath(ctx.dossierProgramme);
        QDir().mkpath(dossier);
        eleve(u"Léa"_s, DETAIL_LEA);
        eleve(u"Tom"_s, DETAIL_TOM);
        eleve(u"Zoé"_s, QString());
        ctx.etat.DossierBilans = bilans;
        ctx.etat.ModeEnseignant = true;
        ctx.etat.NomGroupe = u"CE1"_s;
        ctx.etat.DossierGroupe = dossier;
        ctx.bilans.cChoixGroupe = {{u"CE1"_s}, 0};
        ctx.form2.cChoixGroupe = {{u"Choisis ton groupe"_s, u"CE1"_s}, 1};
        ctx.form2.cChoixUtilisateur = {{u"Léa"_s}, 0};
        ctx.phonemiseur = &phonemiseur;
    }

    void eleve(const QString& nom, const QString& detail)
    {
        ecrireTexte(dossier + nom + u".txt"_s, QString());
        ecrireTexte(dossier + nom + u"_Detail.txt"_s, detail);
    }

    // Le module du graphique posé à côté du programme, comme dans le dossier livré.
    bool avecGraphique()
    {
#ifdef MODULE_GRAPHIQUE
        const QString module = QStringLiteral(MODULE_GRAPHIQUE);
        return QFile::copy(module, ctx.dossierProgramme + QFileInfo(module).fileName());
#else
        return false;
#endif
    }
};

template <typename T> T* trouver(const QWidget& fenetre, const QString& nom)
{
    auto* w = fenetre.findChild<T*>(nom);
    if (!w)
        qFatal("commande introuvable : %s", qPrintable(nom));
    return w;
}

// Une ligne du tableau : ses cellules telles qu'affichées.
QStringList ligne(const QTableWidget* t, int r)
{
    QStringList cellules;
    for (int c = 0; c < t->columnCount(); ++c)
        cellules << t->item(r, c)->text();
    return cellules;
}

// Les trois premières colonnes de chaque élève : "Léa 1 2".
QStringList eleves(const QTableWidget* t)
{
    QStringList lignes;
    for (int r = 0; r < t->rowCount(); ++r)
        lignes << ligne(t, r).mid(0, 3).join(u' ');
    return lignes;
}

QStringList entrees(const QComboBox* c)
{
    QStringList textes;
    for (int i = 0; i < c->count(); ++i)
        textes << c->itemText(i);
    return textes;
}

// Choisit l'entrée comme le ferait l'utilisateur au clavier.
void choisir(QComboBox* liste, const QString& texte)
{
    const int cible = liste->findText(texte);
    QVERIFY2(cible >= 0, qPrintable(texte));
    liste->setFocus();
    while (liste->currentIndex() != cible)
        QTest::keyClick(liste, liste->currentIndex() < cible ? Qt::Key_Down : Qt::Key_Up);
}

bool chartsCharge()
{
#ifdef Q_OS_WIN
    return ::GetModuleHandleW(L"Qt6Charts.dll") != nullptr;
#else
    QFile cartes(u"/proc/self/maps"_s);
    return cartes.open(QIODevice::ReadOnly) && cartes.readAll().contains("libQt6Charts");
#endif
}

struct ChoixPdf : ChoixImprimante {
    QString fichier;
    bool choisir(QPrinter& imprimante, QWidget*) override
    {
        imprimante.setOutputFormat(QPrinter::PdfFormat);
        imprimante.setOutputFileName(fichier);
        return true;
    }
};

// Le dialogue d'enregistrement remplacé : il note le nom proposé et rend le sien.
struct ChoixFichierNote : ChoixFichierExport {
    QString reponse;
    QStringList proposes;
    QString choisir(QWidget*, const QString& propose) override
    {
        proposes << propose;
        return reponse;
    }
};

// La vue du groupe ouverte, son dialogue d'enregistrement remplacé.
struct VueExport {
    ChoixFichierNote choix;
    TfClasse f;
    explicit VueExport(Groupe& g) : f(g.ctx)
    {
        f.setChoixFichier(&choix);
        if (!f.preparer(AUJOURDHUI))
            qFatal("la vue de la classe n'a pas de groupe");
        f.show();
    }
};

void exporter(const QWidget& f, const char* action)
{
    auto* menu = trouver<QPushButton>(f, u"Exporter"_s)->menu();
    QVERIFY(menu);
    const auto actions = menu->actions();
    for (QAction* a : actions) {
        if (a->objectName() == QString::fromLatin1(action)) {
            a->trigger();
            return;
        }
    }
    QFAIL(action);
}

} // namespace

class TestClasse : public QObject {
    Q_OBJECT

private slots:
    void cleanup()
    {
        while (QWidget* w = QApplication::activeModalWidget())
            w->close();
    }

    // Le bouton n'est qu'à l'enseignant ; il ouvre la vue du groupe montré dans sa liste.
    void boutonDuBilan_data()
    {
        QTest::addColumn<bool>("enseignant");
        QTest::newRow("élève") << false;
        QTest::newRow("enseignant") << true;
    }
    void boutonDuBilan()
    {
        QFETCH(bool, enseignant);
        Groupe g;
        g.ctx.etat.ModeEnseignant = enseignant;
        g.ctx.etat.NomEleve = u"Léa"_s;
        TfBilans f(g.ctx);
        f.activer();
        f.show();
        auto* bouton = trouver<QPushButton>(f, u"Classe"_s);
        QCOMPARE(bouton->isVisibleTo(&f), enseignant);
        QCOMPARE(bouton->accessibleName(), u"Classe"_s);
        QVERIFY(!bouton->icon().isNull());
        if (!enseignant)
            return;

        QString titre;
        int lignes = -1;
        pendantModale([&](QWidget* vue) {
            titre = vue->windowTitle();
            lignes = trouver<QTableWidget>(*vue, u"tEleves"_s)->rowCount();
        });
        bouton->click();
        QCOMPARE(titre, u"Classe CE1"_s);
        QCOMPARE(lignes, 3);
    }

    // Une ligne par élève, dans l'ordre du groupe ; un élève sans exercice a des zéros.
    void tableaux()
    {
        Groupe g;
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();

        auto* t = trouver<QTableWidget>(f, u"tEleves"_s);
        QStringList entetes;
        for (int c = 0; c < t->columnCount(); ++c)
            entetes << t->horizontalHeaderItem(c)->text().replace(u'\n', u' ');
        QCOMPARE(entetes.mid(0, 4), (QStringList{u"Élève"_s, u"Exercices"_s, u"Items"_s,
                                                 u"Réussis au premier essai (%)"_s}));
        QStringList types;
        for (TypeErreur type : TousLesTypesErreur())
            types << NomTypeErreur(type);
        QCOMPARE(entetes.mid(4), types);
        // La bulle des colonnes de comptes dit ce qu'elles comptent.
        QVERIFY2(t->horizontalHeaderItem(2)->toolTip().contains(u"compté une fois"_s),
                 qPrintable(t->horizontalHeaderItem(2)->toolTip()));
        QVERIFY2(t->horizontalHeaderItem(3)->toolTip().contains(u"première présentation"_s),
                 qPrintable(t->horizontalHeaderItem(3)->toolTip()));

        QCOMPARE(ligne(t, 0).mid(0, 4), (QStringList{u"Léa"_s, u"1"_s, u"2"_s, u"50"_s}));
        QCOMPARE(ligne(t, 1).mid(0, 4), (QStringList{u"Tom"_s, u"1"_s, u"2"_s, u"50"_s}));
        QCOMPARE(ligne(t, 2), QStringList{u"Zoé"_s} + QStringList(3 + NombreTypesErreur, u"0"_s));
        // Chaque essai faux a au moins un type : deux pour Léa, un pour Tom.
        for (const auto& [r, essais] : {std::pair{0, 2}, std::pair{1, 1}}) {
            int somme = 0;
            for (const QString& n : ligne(t, r).mid(4))
                somme += n.toInt();
            QVERIFY2(somme >= essais, qPrintable(ligne(t, r).join(u' ')));
        }

        // "maison" manqué par Léa seule en deux essais, "le chat" par Tom en un.
        auto* items = trouver<QTableWidget>(f, u"tItems"_s);
        QCOMPARE(items->rowCount(), 2);
        QCOMPARE(ligne(items, 0), (QStringList{u"maison"_s, u"1"_s, u"2"_s}));
        QCOMPARE(ligne(items, 1), (QStringList{u"le chat"_s, u"1"_s, u"1"_s}));

        QVERIFY(!trouver<QLabel>(f, u"lIllisibles"_s)->isVisibleTo(&f));
        QVERIFY(!trouver<QLabel>(f, u"lPhonemiseur"_s)->isVisibleTo(&f));
        QVERIFY(!trouver<QLabel>(f, u"lLaisses"_s)->isVisibleTo(&f));
    }

    // Sur un écran de 1024 pixels, les quatorze colonnes des élèves se voient sans défiler,
    // chaque nom de type en entier dans son en-tête.
    void tableauTientEn1024()
    {
        Groupe g;
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.resize(1024 - 40, 700);
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));

        auto* t = trouver<QTableWidget>(f, u"tEleves"_s);
        int largeur = 0;
        for (int c = 0; c < t->columnCount(); ++c)
            largeur += t->columnWidth(c);
        QVERIFY2(largeur <= t->viewport()->width(),
                 qPrintable(u"%1 > %2"_s.arg(largeur).arg(t->viewport()->width())));
        const QHeaderView* entete = t->horizontalHeader();
        const QFontMetrics mesure = entete->fontMetrics();
        for (int c = 4; c < t->columnCount(); ++c) {
            for (const QString& ligne : t->horizontalHeaderItem(c)->text().split(u'\n'))
                QVERIFY2(mesure.horizontalAdvance(ligne) <= entete->height(), qPrintable(ligne));
        }
    }

    void filtres_data()
    {
        QTest::addColumn<QString>("periode");
        QTest::addColumn<QString>("dossier");
        QTest::addColumn<QStringList>("dossiers");
        QTest::addColumn<QStringList>("lignes");

        const QStringList tous{u"Tous les dossiers"_s, u"Animaux"_s, u"Couleurs"_s};
        QTest::newRow("tout") << u"Tout"_s << u"Tous les dossiers"_s << tous
                              << QStringList{u"Léa 2 3"_s, u"Tom 1 2"_s, u"Zoé 0 0"_s};
        QTest::newRow("tout, un dossier") << u"Tout"_s << u"Couleurs"_s << tous
                                          << QStringList{u"Léa 1 1"_s, u"Tom 0 0"_s, u"Zoé 0 0"_s};
        // Le dossier choisi reste offert quand la période ne l'a plus.
        QTest::newRow("dossier hors de la période")
            << u"Les 30 derniers jours"_s << u"Couleurs"_s
            << QStringList{u"Tous les dossiers"_s, u"Animaux"_s, u"Couleurs"_s}
            << QStringList{u"Léa 0 0"_s, u"Tom 0 0"_s, u"Zoé 0 0"_s};
        QTest::newRow("le dernier exercice")
            << u"Le dernier exercice"_s << u"Tous les dossiers"_s
            << QStringList{u"Tous les dossiers"_s, u"Animaux"_s}
            << QStringList{u"Léa 1 2"_s, u"Tom 1 2"_s, u"Zoé 0 0"_s};
    }

    // Les listes choisies au clavier relisent le groupe et changent le tableau.
    void filtres()
    {
        QFETCH(QString, periode);
        QFETCH(QString, dossier);
        QFETCH(QStringList, dossiers);
        QFETCH(QStringList, lignes);

        Groupe g;
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        auto* cPeriode = trouver<QComboBox>(f, u"cPeriode"_s);
        auto* cDossier = trouver<QComboBox>(f, u"cDossier"_s);
        QCOMPARE(cPeriode->currentText(), u"L'année scolaire"_s);
        QCOMPARE(entrees(cDossier), (QStringList{u"Tous les dossiers"_s, u"Animaux"_s}));

        // Le dossier d'abord sur toute la période, pour pouvoir choisir "Couleurs".
        choisir(cPeriode, u"Tout"_s);
        choisir(cDossier, dossier);
        choisir(cPeriode, periode);
        QCOMPARE(entrees(cDossier), dossiers);
        QCOMPARE(cDossier->currentText(), dossier);
        QCOMPARE(eleves(trouver<QTableWidget>(f, u"tEleves"_s)), lignes);
    }

    // L'exercice de révision part des filtres montrés : le groupe, la période, le dossier.
    void exerciceDeRevision()
    {
        Groupe g;
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        choisir(trouver<QComboBox>(f, u"cPeriode"_s), u"Tout"_s);
        choisir(trouver<QComboBox>(f, u"cDossier"_s), u"Animaux"_s);
        auto* bouton = trouver<QPushButton>(f, u"Exercice de révision"_s);
        QCOMPARE(bouton->accessibleName(), u"Exercice de révision"_s);
        QStringList items;
        QString qui;
        QString dossier;
        pendantModale([&](QWidget* modale) {
            auto* l = trouver<QListWidget>(*modale, u"lItems"_s);
            for (int i = 0; i < l->count(); ++i)
                items << l->item(i)->text();
            qui = trouver<QLabel>(*modale, u"lQui"_s)->text();
            dossier = trouver<QLineEdit>(*modale, u"eDossier"_s)->text();
        });
        bouton->click();
        // Les couleurs de Léa, hors du dossier choisi, n'y sont pas.
        QCOMPARE(items, (QStringList{u"maison : 1 élève, 2 essais faux (Animaux)"_s,
                                     u"le chat : 1 élève, 1 essai faux (Animaux)"_s}));
        QCOMPARE(qui, u"Les items les plus manqués par le groupe CE1, sur la période « Tout », "
                      u"dans l'exercice « Animaux »."_s);
        QCOMPARE(dossier, u"Révisions/CE1 15-12-2023"_s);
    }

    // Sans synthèse vocale, une ligne le dit ; les tableaux sont là quand même.
    void sansPhonemiseur_data()
    {
        QTest::addColumn<bool>("aucun");
        QTest::newRow("aucun phonémiseur") << true;
        QTest::newRow("bibliothèque absente") << false;
    }
    void sansPhonemiseur()
    {
        QFETCH(bool, aucun);
        Groupe g;
        g.phonemiseur.indisponible = true;
        if (aucun)
            g.ctx.phonemiseur = nullptr;
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        auto* ligne = trouver<QLabel>(f, u"lPhonemiseur"_s);
        QVERIFY(ligne->isVisibleTo(&f));
        QVERIFY(ligne->text().contains(u"espeak-ng"_s));
        QCOMPARE(trouver<QTableWidget>(f, u"tEleves"_s)->rowCount(), 3);
    }

    // Des lignes qui ne se lisent pas sont comptées et annoncées.
    void lignesIllisibles()
    {
        Groupe g;
        g.eleve(u"Tom"_s, DETAIL_TOM + u"n'importe quoi\n"_s);
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        auto* ligne = trouver<QLabel>(f, u"lIllisibles"_s);
        QVERIFY(ligne->isVisibleTo(&f));
        QCOMPARE(ligne->text(), TexteLignesIllisibles(1));
    }

    // Un poste à l'horloge déréglée a daté un exercice après aujourd'hui : « Tout » ne le met
    // dans aucune semaine des courbes, et la vue dit qu'il est laissé.
    void semainesAVenir()
    {
        Groupe g;
        g.eleve(u"Tom"_s, DETAIL_TOM + u"22/12/2023 à 09:00:00 - 1 item - Exercice sur [Animaux]\n"
                                       u"le chat : le cha [6 s - 2 essais]\n"_s);
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        choisir(trouver<QComboBox>(f, u"cPeriode"_s), u"Tout"_s);
        auto* ligne = trouver<QLabel>(f, u"lIllisibles"_s);
        QVERIFY(ligne->isVisibleTo(&f));
        QCOMPARE(ligne->text(), TexteSemainesLaissees({1, 0}));
        QVERIFY(!f.modele().bilan.semaines.isEmpty());
        QVERIFY(f.modele().bilan.semaines.last().lundi <= AUJOURDHUI);
    }

    // Un fichier de détail illisible (ici un dossier à sa place) laisse son élève de côté,
    // nommé sous les filtres ; les autres sont montrés, exportés et imprimés.
    void detailIllisible()
    {
        Groupe g;
        QFile::remove(g.dossier + u"Tom_Detail.txt"_s);
        QDir().mkpath(g.dossier + u"Tom_Detail.txt"_s);
        VueExport vue(g);
        TfClasse& f = vue.f;
        ChoixFichierNote& choix = vue.choix;
        QVERIFY(g.traces(u"erreur: "_s).isEmpty());
        QCOMPARE(QApplication::overrideCursor(), nullptr);

        auto* avis = trouver<QLabel>(f, u"lLaisses"_s);
        QVERIFY(avis->isVisibleTo(&f));
        QCOMPARE(
            avis->text(),
            u"Élève laissé de côté : Tom. Impossible d'ouvrir le fichier %1. Accès au "
            u"fichier refusé"_s.arg(QDir::toNativeSeparators(g.dossier + u"Tom_Detail.txt"_s)));
        QCOMPARE(eleves(trouver<QTableWidget>(f, u"tEleves"_s)),
                 (QStringList{u"Léa 1 2"_s, u"Zoé 0 0"_s}));
        QVERIFY(Classe::TexteImpression(f.modele()).contains(avis->text()));

        choisir(trouver<QComboBox>(f, u"cPeriode"_s), u"Tout"_s);
        choix.reponse = g.tmp.path() + u"/erreurs.csv"_s;
        exporter(f, "aExportErreurs");
        QVERIFY(g.traces(u"erreur: "_s).isEmpty());
        const QByteArray ecrit = lireOctets(choix.reponse);
        QVERIFY(ecrit.contains("rouje") && ecrit.contains("maizon"));
        QVERIFY(!ecrit.contains("Tom"));
    }

    // Qt Charts n'est chargé qu'à la première ouverture de la vue, depuis le dossier du
    // programme ; sans le module, une phrase le remplace. Premier test à charger le module.
    void graphique_data()
    {
        QTest::addColumn<bool>("module");
        QTest::newRow("sans module") << false;
        QTest::newRow("avec module") << true;
    }
    void graphique()
    {
        QFETCH(bool, module);
        Groupe g;
        if (module && !g.avecGraphique())
            QSKIP("module du graphique non construit");
        QVERIFY(!chartsCharge());
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();

        QCOMPARE(chartsCharge(), module);
        QCOMPARE(f.findChild<QWidget*>(u"gGraphique"_s) != nullptr, module);
        auto* texte = f.findChild<QLabel*>(u"lGraphique"_s);
        QCOMPARE(texte != nullptr, !module);
        if (texte)
            QVERIFY(texte->text().contains(u"Qt Charts"_s));
        auto* zone = f.findChild<QWidget*>(module ? u"gGraphique"_s : u"lGraphique"_s);
        QCOMPARE(zone->accessibleName(), u"Erreurs du groupe par type"_s);
        QVERIFY(zone->accessibleDescription().startsWith(NomTypeErreur(TypeErreur::Phonetique)));
        QCOMPARE(trouver<QTableWidget>(f, u"tEleves"_s)->rowCount(), 3);
    }

    // Chaque commande se nomme et le clavier les parcourt toutes, sans rester pris dans un
    // tableau.
    void clavier()
    {
        Groupe g;
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        QVERIFY(QTest::qWaitForWindowActive(&f));
        trouver<QComboBox>(f, u"cPeriode"_s)->setFocus();
        QStringList parcours;
        for (int i = 0; i < 9; ++i) {
            QWidget* w = QApplication::focusWidget();
            QVERIFY(w);
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            parcours << w->objectName();
            QTest::keyClick(w, Qt::Key_Tab);
        }
        const QStringList attendu{u"cPeriode"_s, u"cDossier"_s, u"ongletsClasse"_s, u"tEleves"_s,
                                  u"tItems"_s};
        QCOMPARE(parcours.mid(0, 5), attendu);
        for (const QString& b : {u"Imprimer"_s, u"Exporter"_s, u"Fermer"_s})
            QVERIFY2(parcours.contains(b), qPrintable(parcours.join(u' ')));

        QTest::keyClick(&f, Qt::Key_D, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget(), trouver<QComboBox>(f, u"cDossier"_s));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }

    void exporte_data()
    {
        QTest::addColumn<QByteArray>("action");
        QTest::addColumn<GenreExport>("genre");
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("entete");
        QTest::newRow("élèves et types")
            << QByteArray("aExportEleves") << GenreExport::ElevesEtTypes
            << u"Classe CE1 - élèves.csv"_s
            << QByteArray("\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;Exercices;Items;");
        QTest::newRow("toutes les erreurs")
            << QByteArray("aExportErreurs") << GenreExport::ToutesLesErreurs
            << u"Classe CE1 - erreurs.csv"_s
            << QByteArray("\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;Date;Exercice;R\xC3\xA9ponse attendue;"
                          "R\xC3\xA9ponse \xC3\xA9"
                          "crite;Types\r\n");
        QTest::newRow("progrès par semaine")
            << QByteArray("aExportSemaines") << GenreExport::Semaines
            << u"Classe CE1 - semaines.csv"_s
            << QByteArray("\xEF\xBB\xBF\xC3\x89l\xC3\xA8ve;Semaine;Items;R\xC3\xA9ussis au premier "
                          "essai;");
    }

    // L'export choisi, sous le nom proposé dans le dossier personnel, écrit ce que montre la
    // vue filtrée ; une erreur passe par la boîte d'erreur et ne laisse aucun fichier.
    void exporte()
    {
        QFETCH(QByteArray, action);
        QFETCH(GenreExport, genre);
        QFETCH(QString, nom);
        QFETCH(QByteArray, entete);
        Groupe g;
        VueExport vue(g);
        TfClasse& f = vue.f;
        ChoixFichierNote& choix = vue.choix;
        choisir(trouver<QComboBox>(f, u"cPeriode"_s), u"Tout"_s);

        choix.reponse = g.tmp.path() + u"/export.csv"_s;
        exporter(f, action.constData());
        QCOMPARE(choix.proposes, QStringList{QDir::home().filePath(nom)});
        const QByteArray ecrit = lireOctets(choix.reponse);
        QVERIFY2(ecrit.startsWith(entete), ecrit.left(80).constData());
        QCOMPARE(ecrit, Classe::ContenuExport(g.ctx, f.modele(), genre));
        // Toute la période : l'erreur de l'an passé de Léa y est ; Zoé, sans exercice, n'a de
        // ligne que parmi les élèves, aucune semaine.
        const bool erreurs = genre == GenreExport::ToutesLesErreurs;
        QCOMPARE(ecrit.contains("rouje"), erreurs);
        QCOMPARE(ecrit.contains("Zo\xC3\xA9"), genre == GenreExport::ElevesEtTypes);
        if (genre == GenreExport::Semaines) {
            QVERIFY2(ecrit.contains("\r\nL\xC3\xA9"
                                    "a;05/06/2023;1;0;"),
                     ecrit.constData());
            QVERIFY2(ecrit.contains("\r\nTom;11/12/2023;2;1;"), ecrit.constData());
        }
        QVERIFY(g.traces(u"erreur: "_s).isEmpty());

        // Renoncer n'écrit rien.
        QFile::remove(choix.reponse);
        choix.reponse.clear();
        exporter(f, action.constData());
        QVERIFY(!QFile::exists(g.tmp.path() + u"/export.csv"_s));
        QVERIFY(g.traces(u"erreur: "_s).isEmpty());

        // Un dossier au nom choisi ne se remplace pas.
        QVERIFY(QDir().mkpath(g.tmp.path() + u"/rangement.csv"_s));
        for (const QString& impossible :
             {g.tmp.path() + u"/absent/export.csv"_s, g.tmp.path() + u"/rangement.csv"_s}) {
            const auto tout = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
            const QStringList avant = QDir(g.tmp.path()).entryList(tout);
            choix.reponse = impossible;
            exporter(f, action.constData());
            QCOMPARE(g.traces(u"erreur: "_s).size(), 1);
            QVERIFY(!QFileInfo(impossible).isFile());
            QCOMPARE(QDir(g.tmp.path()).entryList(tout), avant);
            g.trace.clear();
        }

        // Toutes les erreurs sont relues pour l'export : sous les filtres de la vue encore.
        choisir(trouver<QComboBox>(f, u"cPeriode"_s), u"L'année scolaire"_s);
        const QByteArray annee = Classe::ContenuExport(g.ctx, f.modele(), genre);
        QCOMPARE(annee.contains("maizon"), erreurs);
        QVERIFY(!annee.contains("rouje"));

#ifdef Q_OS_WIN
        QSKIP("QFile::link fait sous Windows un raccourci .lnk, un fichier ordinaire que le "
              "système ne suit pas : aucun lien à refuser");
#endif
        // Un lien posé par un élève au nom choisi : refusé, et ce qu'il vise reste intact.
        const QString cible = g.tmp.path() + u"/cible.txt"_s;
        ecrireOctets(cible, "MOT DE PASSE=secret\r\n");
        const QString lien = g.tmp.path() + u"/lien.csv"_s;
        QVERIFY(QFile::link(cible, lien));
        choix.reponse = lien;
        exporter(f, action.constData());
        const QStringList erreursLien = g.traces(u"erreur: "_s);
        QCOMPARE(erreursLien.size(), 1);
        QVERIFY2(erreursLien.first().contains(u"lien"_s), qPrintable(erreursLien.first()));
        QVERIFY(QFileInfo(lien).isSymLink());
        QCOMPARE(lireOctets(cible), QByteArray("MOT DE PASSE=secret\r\n"));
        g.trace.clear();
    }

    void dossierProtege_data()
    {
        QTest::addColumn<QString>("choisi"); // sous le dossier de test
        QTest::addColumn<QString>("dossier");
        QTest::newRow("les bilans") << u"_Bilans/CE1/export.csv"_s << u"dossier des bilans"_s;
        QTest::newRow("les bilans, par un détour")
            << u"exports/../_Bilans/./CE1/export"_s << u"dossier des bilans"_s;
        QTest::newRow("les médias") << u"_Medias/export.csv"_s << u"dossier des exercices"_s;
        QTest::newRow("le programme") << u"programme/plumeson"_s << u"dossier du programme"_s;
    }

    // Le dialogue accepte tout dossier : la vue refuse ceux des élèves, des exercices et du
    // programme, avec le message de la ligne de commande, sans rien écrire.
    void dossierProtege()
    {
        QFETCH(QString, choisi);
        QFETCH(QString, dossier);
        Groupe g;
        g.ctx.etat.DossierMedias = g.tmp.path() + u"/_Medias/"_s;
        QVERIFY(QDir().mkpath(g.ctx.etat.DossierMedias) &&
                QDir().mkpath(g.tmp.path() + u"/exports"_s));
        ecrireOctets(g.ctx.dossierProgramme + u"plumeson.csv"_s, "ancien");
        VueExport vue(g);
        const auto tout = QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot;
        QStringList avant;
        for (QDirIterator it(g.tmp.path(), tout, QDirIterator::Subdirectories); it.hasNext();)
            avant << it.next();
        vue.choix.reponse = g.tmp.path() + u'/' + choisi;
        g.boites.reponses = {true};
        exporter(vue.f, "aExportEleves");

        const QStringList erreurs = g.traces(u"erreur: "_s);
        QCOMPARE(erreurs.size(), 1);
        QVERIFY2(erreurs.first().contains(dossier), qPrintable(erreurs.first()));
        QVERIFY(g.traces(u"confirmation: "_s).isEmpty());
        QStringList apres;
        for (QDirIterator it(g.tmp.path(), tout, QDirIterator::Subdirectories); it.hasNext();)
            apres << it.next();
        QCOMPARE(apres, avant);
        QCOMPARE(lireOctets(g.ctx.dossierProgramme + u"plumeson.csv"_s), QByteArray("ancien"));
    }

    void extensionCsv_data()
    {
        QTest::addColumn<QString>("tape");
        QTest::addColumn<QString>("ecrit");
        QTest::addColumn<bool>("existant");
        QTest::addColumn<bool>("remplacer");
        QTest::addColumn<int>("questions");

        QTest::newRow("sans extension") << u"notes"_s << u"notes.csv"_s << false << false << 0;
        QTest::newRow("un point dans le nom")
            << u"Classe CE1 - 15.12.2023"_s << u"Classe CE1 - 15.12.2023.csv"_s << false << false
            << 0;
        QTest::newRow("extension en majuscules")
            << u"notes.CSV"_s << u"notes.CSV"_s << false << false << 0;
        QTest::newRow("autre extension")
            << u"notes.txt"_s << u"notes.txt.csv"_s << false << false << 0;
        // Le dialogue n'a demandé que pour le nom tapé : le fichier complété est demandé ici.
        QTest::newRow("complété, existant, remplacé")
            << u"notes"_s << u"notes.csv"_s << true << true << 1;
        QTest::newRow("complété, existant, gardé")
            << u"notes"_s << u"notes.csv"_s << true << false << 1;
        QTest::newRow("tapé entier, existant")
            << u"notes.csv"_s << u"notes.csv"_s << true << true << 0;
    }

    // Le nom tapé sans ".csv" le reçoit : le tableur ouvre le fichier d'un double clic.
    void extensionCsv()
    {
        QFETCH(QString, tape);
        QFETCH(QString, ecrit);
        QFETCH(bool, existant);
        QFETCH(bool, remplacer);
        QFETCH(int, questions);

        Groupe g;
        VueExport vue(g);
        TfClasse& f = vue.f;
        ChoixFichierNote& choix = vue.choix;
        const QString dossier = g.tmp.path() + u"/exports/"_s;
        QVERIFY(QDir().mkpath(dossier));
        if (existant)
            ecrireOctets(dossier + ecrit, "ancien");
        g.boites.reponses = {remplacer};
        choix.reponse = dossier + tape;
        exporter(f, "aExportEleves");

        QCOMPARE(g.traces(u"confirmation: "_s).size(), questions);
        if (questions > 0) {
            QCOMPARE(
                g.traces(u"confirmation: "_s).first(),
                u"confirmation: Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?"_s.arg(
                    QDir::toNativeSeparators(dossier + ecrit)));
        }
        QVERIFY(g.traces(u"erreur: "_s).isEmpty());
        const QByteArray contenu = lireOctets(dossier + ecrit);
        if (existant && !remplacer)
            QCOMPARE(contenu, QByteArray("ancien"));
        else
            QCOMPARE(contenu, Classe::ContenuExport(g.ctx, f.modele(), GenreExport::ElevesEtTypes));
        const QStringList fichiers = QDir(dossier).entryList(QDir::Files | QDir::Hidden);
        QCOMPARE(fichiers, QStringList{ecrit});
    }

    // Deux dossiers du même nom dans deux classes : chacun a sa place dans le filtre, sous
    // son chemin, reconnu aux items de l'exercice.
    void dossiersDeMemeNom()
    {
        Groupe g;
        const QString medias = g.tmp.path() + u"/_Medias/"_s;
        for (const QString& item : {u"CE1/Animaux/maison.wav"_s, u"CE1/Animaux/le chat.wav"_s,
                                    u"CE2/Animaux/la vache.wav"_s, u"CE2/Animaux/maison.wav"_s}) {
            QVERIFY(QDir().mkpath(QFileInfo(medias + item).path()));
            ecrireOctets(medias + item, "RIFF");
        }
        g.ctx.etat.DossierMedias = medias;
        g.eleve(u"Zoé"_s, u"14/12/2023 à 11:00:00 - 2 items - Exercice sur [Animaux]\n"
                          u"la vache : la vach [6 s - 2 essais]\n"
                          u"maison : [2 s - 1 essai]\n"
                          u"\nTemps exercice : 8 s.\nScore : 8/10.\n"_s +
                              SEPARATEUR + u'\n');
        VueExport vue(g);
        TfClasse& f = vue.f;
        ChoixFichierNote& choix = vue.choix;
        auto* cDossier = trouver<QComboBox>(f, u"cDossier"_s);
        QCOMPARE(entrees(cDossier),
                 (QStringList{u"Tous les dossiers"_s, u"CE1/Animaux"_s, u"CE2/Animaux"_s}));
        choisir(cDossier, u"CE2/Animaux"_s);
        QCOMPARE(eleves(trouver<QTableWidget>(f, u"tEleves"_s)),
                 (QStringList{u"Léa 0 0"_s, u"Tom 0 0"_s, u"Zoé 1 2"_s}));
        choisir(cDossier, u"CE1/Animaux"_s);
        QCOMPARE(eleves(trouver<QTableWidget>(f, u"tEleves"_s)),
                 (QStringList{u"Léa 1 2"_s, u"Tom 1 2"_s, u"Zoé 0 0"_s}));

        // L'export des erreurs les nomme aussi par leur chemin.
        choix.reponse = g.tmp.path() + u"/erreurs.csv"_s;
        choisir(cDossier, u"Tous les dossiers"_s);
        exporter(f, "aExportErreurs");
        const QByteArray erreurs = lireOctets(choix.reponse);
        QVERIFY2(erreurs.contains("Zo\xC3\xA9;14/12/2023;CE2/Animaux;la vache;la vach;"),
                 erreurs.constData());
        QVERIFY2(erreurs.contains("Tom;13/12/2023;CE1/Animaux;le chat;le cha;"),
                 erreurs.constData());
    }

    // Les courbes du groupe semaine par semaine : leurs nombres lus par un lecteur d'écran, les
    // types cochés gardés d'un filtre à l'autre, une période sans exercice montrée vide.
    void progres()
    {
        Groupe g;
        if (!g.avecGraphique())
            QSKIP("module du graphique non construit");
        TfClasse f(g.ctx);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        auto* onglets = trouver<QTabWidget>(f, u"oVues"_s);
        onglets->setCurrentIndex(1);
        const auto description = [&f] {
            return trouver<QWidget>(f, u"gProgres"_s)->accessibleDescription();
        };
        // Léa et Tom la même semaine : quatre items, deux justes du premier coup.
        QVERIFY2(description().startsWith(
                     u"Semaine du 11/12/2023 : 4 items, 50 % réussis au premier essai, "_s),
                 qPrintable(description()));
        const QList<TypeErreur> parDefaut = f.modele().types.montres(f.modele().bilan.semaines);
        QVERIFY(!parDefaut.isEmpty());
        QVERIFY(description().contains(NomTypeErreur(parDefaut.first())));

        // Un type coché dans le menu s'ajoute aux courbes et reste après un changement de filtre.
        auto* accent = trouver<QToolButton>(f, u"bTypesProgres"_s)
                           ->menu()
                           ->findChild<QAction*>(u"aType%1"_s.arg(int(TypeErreur::Accent)));
        QVERIFY(accent && !accent->isChecked());
        accent->trigger();
        QVERIFY(description().contains(NomTypeErreur(TypeErreur::Accent) + u" 0"_s));
        choisir(trouver<QComboBox>(f, u"cPeriode"_s), u"Tout"_s);
        QVERIFY(f.modele().types.montres(f.modele().bilan.semaines).contains(TypeErreur::Accent));
        QVERIFY(accent->isChecked());
        // Tout : la semaine de juin, les vacances, puis celle de décembre.
        QVERIFY2(description().startsWith(u"Semaine du 05/06/2023 : 1 items, 0 % réussis au "
                                          u"premier essai"_s),
                 qPrintable(description()));
        QVERIFY(description().contains(u"Du 12/06/2023 au 10/12/2023 : aucun exercice. "_s));

        // Un dossier sans exercice sur la période : les courbes vides et la phrase qui le dit.
        choisir(trouver<QComboBox>(f, u"cDossier"_s), u"Couleurs"_s);
        choisir(trouver<QComboBox>(f, u"cPeriode"_s), u"L'année scolaire"_s);
        QCOMPARE(description(), TexteAucuneSemaine());
        auto* rien = trouver<QLabel>(f, u"lAucuneSemaine"_s);
        QTRY_VERIFY(rien->isVisible());
        QCOMPARE(rien->text(), TexteAucuneSemaine());
        QVERIFY(g.traces(u"erreur: "_s).isEmpty());
    }

    // L'impression porte les tableaux, élèves nommés, et les graphiques en images.
    void impression()
    {
        Groupe g;
        const bool module = g.avecGraphique();
        TfClasse f(g.ctx);
        ChoixPdf choix;
        choix.fichier = g.tmp.path() + u"/classe.pdf"_s;
        f.setChoixImprimante(&choix);
        QVERIFY(f.preparer(AUJOURDHUI));
        f.show();
        trouver<QPushButton>(f, u"Imprimer"_s)->click();
        QVERIFY(g.traces(u"erreur: "_s).isEmpty());

        SAUTER_TEXTE_PDF_SOUS_WINDOWS(choix.fichier, 1);
        const QString texte =
            sortie(u"pdftotext"_s, {u"-layout"_s, u"-enc"_s, u"UTF-8"_s, choix.fichier, u"-"_s});
        for (const QString& attendu :
             {u"Classe CE1 - L'année scolaire - Tous les dossiers"_s, u"Léa"_s, u"Tom"_s, u"Zoé"_s,
              u"Items les plus manqués"_s, u"maison"_s, u"Erreurs du groupe par type"_s,
              u"Progrès par semaine"_s, u"11/12/2023"_s})
            QVERIFY2(texte.contains(attendu), qPrintable(attendu + u"\n"_s + texte));
        // Le diagramme des types et les courbes de progrès, même jamais montrées.
        QCOMPARE(nombreImagesPdf(choix.fichier), module ? 2 : 0);
    }
};

QTEST_MAIN(TestClasse)
#include "tst_Classe.moc"
