// Dialogue du nombre d'items : textes et choix permis à l'ouverture, tirage des items.

#include "Faux.h"

#include "ChoixNbItems.h"

#include <QSet>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// The number in each name is the item's starting position, from 0 to n - 1. A test can thus read
// the order of a draw straight from the names.
QStringList noms(int n)
{
    QStringList liste;
    for (int i = 0; i < n; ++i)
        liste << u"mot%1.wav"_s.arg(i);
    return liste;
}

// N items listés, tous "N", comme après ListerItems.
void lister(Contexte& ctx, int n)
{
    ctx.etat.ListeItems.clear();
    for (const QString& nom : noms(n))
        ctx.etat.ListeItems.append({nom, u'N'});
    // Equal counts mean that nothing was eliminated. A test that wants eliminated items must
    // change NbItemsDossier after this call, or it would be overwritten.
    ctx.etat.NbItemsChoisis = n;
    ctx.etat.NbItemsDossier = n;
}

QStringList fichiers(const Etat& e)
{
    QStringList liste;
    for (const LigneItem& l : e.ListeItems)
        liste << l.fichier;
    return liste;
}

} // namespace

class TestChoixNbItems : public QObject {
    Q_OBJECT

private slots:
    void activation_data();
    void activation();
    void tirageDansLOrdre();
    void tirageDistinct_data();
    void tirageDistinct();
    void tousLesItems_data();
    void tousLesItems();
};

void TestChoixNbItems::activation_data()
{
    QTest::addColumn<int>("listes");
    QTest::addColumn<int>("dossier");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("rChoix4");
    QTest::addColumn<QString>("lInfo");
    // One character per button, 1 when it can be chosen. Button 4 stands for all the items and
    // stays on in each row. The others need enough items: with 10 listed, button 2, which draws
    // 10, is on; with 5 it is off.
    QTest::addColumn<QString>("actifs"); // rChoix1 à rChoix8

    // Each item is worth 5 points, so 5 items give 25. The eliminated count is the folder's total
    // less the listed items, here 5 - 5 = 0, and zero takes the singular.
    QTest::newRow("5 items, rien d'éliminé") << 5 << 5 << u"Léa"_s << u"5 items (25 points)"_s
                                             << u"Tu as éliminé 0 item sur 5."_s << u"10010000"_s;
    QTest::newRow("1 éliminé : singulier") << 10 << 11 << u"Léa"_s << u"10 items (50 points)"_s
                                           << u"Tu as éliminé 1 item sur 11."_s << u"11010000"_s;
    QTest::newRow("2 éliminés : pluriel") << 19 << 21 << u"Léa"_s << u"19 items (95 points)"_s
                                          << u"Tu as éliminé 2 items sur 21."_s << u"11010000"_s;
    QTest::newRow("37 sur 40") << 37 << 40 << u"Léa"_s << u"37 items (185 points)"_s
                               << u"Tu as éliminé 3 items sur 40."_s << u"11110000"_s;
    // Just under the limit of button 8, which draws 100 items: 99 leaves it off while the other
    // seven are on.
    QTest::newRow("99 : pas encore 100") << 99 << 99 << u"Léa"_s << u"99 items (495 points)"_s
                                         << u"Tu as éliminé 0 item sur 99."_s << u"11111110"_s;
    // With no pupil name, the line about eliminated items is expected empty, and the old text set
    // by the test must be gone.
    QTest::newRow("visiteur, 150 items")
        << 150 << 150 << QString() << u"150 items (750 points)"_s << QString() << u"11111111"_s;
}

void TestChoixNbItems::activation()
{
    QFETCH(int, listes);
    QFETCH(int, dossier);
    QFETCH(QString, eleve);
    QFETCH(QString, rChoix4);
    QFETCH(QString, lInfo);
    QFETCH(QString, actifs);

    Banc b(u"/programme/"_s);
    lister(b.ctx, listes);
    b.ctx.etat.NbItemsDossier = dossier;
    b.ctx.etat.NomEleve = eleve;
    // Ce qui restait de l'ouverture précédente.
    b.ctx.choixNbItems.choixCoche = 1;
    b.ctx.choixNbItems.lInfo = u"ancien"_s;

    ChoixNbItems::FormActivate(b.ctx);

    const ModeleChoixNbItems& m = b.ctx.choixNbItems;
    QCOMPARE(m.rChoix4, rChoix4);
    QCOMPARE(m.lInfo, lInfo);
    QString obtenus;
    for (bool actif : m.actif)
        obtenus += actif ? u'1' : u'0';
    QCOMPARE(obtenus, actifs);
    // The choice left at 1 has to come back to 4, all the items, so that a plain Ok never reuses
    // the previous opening's choice.
    QCOMPARE(m.choixCoche, 4);
}

// Les items tirés prennent les premières lignes dans l'ordre du tirage ; chaque tirage se
// fait parmi toutes les lignes restantes, dans l'ordre de la table.
void TestChoixNbItems::tirageDansLOrdre()
{
    Banc b(u"/programme/"_s);
    HasardNote hasard;
    // Traced on 6 items: index 5 of 0 to 5 gives mot5; index 0 of the five left gives mot0; index
    // 3 of 1, 2, 3, 4 gives mot4; index 0 of 1, 2, 3 gives mot1.
    hasard.imposes = {5, 0, 3, 0};
    // A second context is built on the bench's own fakes, with only the random source replaced, so
    // that the size asked for at each draw is recorded.
    Contexte ctx(Services{b.boites, b.fenetres, b.son, b.horloge, hasard, b.attente, b.shell},
                 b.ctx.dossierProgramme);
    lister(ctx, 6);

    ChoixNbItems::FormActivate(ctx);
    ChoixNbItems::rChoixClick(ctx, 1);
    ChoixNbItems::bOkClick(ctx);

    // The size falls by one each time: a drawn item leaves the pool and cannot come out twice.
    // Four sizes also prove that no draw is made beyond the four items wanted.
    QCOMPARE(hasard.tailles, (QList<int>{6, 5, 4, 3}));
    // The list keeps its six lines. The two that were not filled lose their file name instead of
    // being removed.
    QCOMPARE(fichiers(ctx.etat), (QStringList{u"mot5.wav"_s, u"mot0.wav"_s, u"mot4.wav"_s,
                                              u"mot1.wav"_s, QString(), QString()}));
    for (const LigneItem& l : ctx.etat.ListeItems)
        QCOMPARE(l.drapeau, u'N');
    QCOMPARE(ctx.etat.NbItemsChoisis, 4);
}

void TestChoixNbItems::tirageDistinct_data()
{
    QTest::addColumn<int>("listes");
    QTest::addColumn<int>("bouton");
    QTest::addColumn<int>("choisis");

    // The button sets how many items are drawn: 1 for 4, 2 for 10, 8 for 100. The second row
    // leaves out a single item, the tightest case that still needs a draw.
    QTest::newRow("4 parmi 50") << 50 << 1 << 4;
    QTest::newRow("10 parmi 11") << 11 << 2 << 10;
    QTest::newRow("100 parmi 150") << 150 << 8 << 100;
}

void TestChoixNbItems::tirageDistinct()
{
    QFETCH(int, listes);
    QFETCH(int, bouton);
    QFETCH(int, choisis);

    // The bench's own random source is used here, so no order is expected; only what must hold for
    // any draw is checked.
    Banc b(u"/programme/"_s);
    lister(b.ctx, listes);
    ChoixNbItems::FormActivate(b.ctx);
    ChoixNbItems::rChoixClick(b.ctx, bouton);
    ChoixNbItems::bOkClick(b.ctx);

    const QStringList obtenus = fichiers(b.ctx.etat);
    QCOMPARE(obtenus.size(), listes);
    QCOMPARE(b.ctx.etat.NbItemsChoisis, choisis);
    const QStringList tires = obtenus.mid(0, choisis);
    const QSet<QString> distincts(tires.begin(), tires.end());
    // A set drops duplicates, so its size equals the number chosen only if the same file was not
    // drawn twice.
    QCOMPARE(distincts.size(), choisis);
    const QStringList tous = noms(listes);
    // The drawn names must be a subset of the starting ones, which also catches an empty name
    // among the first lines.
    QVERIFY(QSet<QString>(tous.begin(), tous.end()).contains(distincts));
    for (const QString& reste : obtenus.mid(choisis))
        QVERIFY(reste.isEmpty());
}

void TestChoixNbItems::tousLesItems_data()
{
    QTest::addColumn<int>("listes");
    QTest::addColumn<int>("bouton");

    // Button 0 means that no button is clicked: Ok must then work with the choice made by the
    // activation.
    QTest::newRow("Ok tout de suite") << 7 << 0;
    QTest::newRow("tous, 50 items") << 50 << 4;
    QTest::newRow("10 parmi 10") << 10 << 2;
    QTest::newRow("100 parmi 100") << 100 << 8;
}

// Choisir autant d'items qu'il y en a ne tire rien : l'ordre de la liste reste.
void TestChoixNbItems::tousLesItems()
{
    QFETCH(int, listes);
    QFETCH(int, bouton);

    Banc b(u"/programme/"_s);
    HasardNote hasard;
    Contexte ctx(Services{b.boites, b.fenetres, b.son, b.horloge, hasard, b.attente, b.shell},
                 b.ctx.dossierProgramme);
    lister(ctx, listes);
    ChoixNbItems::FormActivate(ctx);
    if (bouton != 0)
        ChoixNbItems::rChoixClick(ctx, bouton);
    ChoixNbItems::bOkClick(ctx);

    // No size recorded means that no draw was asked for at all. Checking the order alone could not
    // tell this from a draw that happened to keep it.
    QVERIFY(hasard.tailles.isEmpty());
    QCOMPARE(fichiers(ctx.etat), noms(listes));
    QCOMPARE(ctx.etat.NbItemsChoisis, listes);
}

QTEST_GUILESS_MAIN(TestChoixNbItems)
#include "tst_ChoixNbItems.moc"
