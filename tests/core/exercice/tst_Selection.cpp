// Liste des items, tirage de l'item suivant et démarrage d'un exercice.

#include "Partie.h"

#include "ErreurES.h"
#include "Resultats.h"
#include "Selection.h"

#include <QSet>
#include <QTest>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Une table d'items d'après ses drapeaux : "NRO" donne a.wav N, b.wav R, c.wav O.
QList<LigneItem> table(const QString& drapeaux)
{
    // Names run from a.wav on, one per flag. Only the list is filled: the caller must set
    // NbItemsChoisis itself, since the draw looks no further than that count.
    QList<LigneItem> lignes;
    for (qsizetype i = 0; i < drapeaux.size(); ++i)
        lignes.append({QChar(char16_t(u'a' + i)) + u".wav"_s, drapeaux.at(i)});
    return lignes;
}

} // namespace

// Qt Test runs the private slots in declaration order and calls a test once per row of its _data
// slot. One object serves the whole run, so it holds no field: each test builds its own Partie and
// does not depend on what the previous one left in its context.
class TestSelection : public QObject {
    Q_OBJECT

private slots:
    void listerItems_data();
    void listerItems();
    void ordreParNom();
    void nomDecompose();
    void tirage_data();
    void tirage();
    void tirageSansItemO();
    void plusRienATirer_data();
    void plusRienATirer();
    void imageParDefaut();
    void dialogueSelonNombre_data();
    void dialogueSelonNombre();
    void demarrage_data();
    void demarrage();
    void aucunItem();
    void avantLaFenetreDeDepart();
    void quitteDepuisLaFenetreDeDepart();
    void nombreDItemsChoisi();
    void erreurEnTete_data();
    void erreurEnTete();
};

void TestSelection::listerItems_data()
{
    // QFETCH finds a column by name and needs the same type; the values of a row follow the order
    // of the addColumn calls.
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<int>("necessaires");
    QTest::addColumn<QStringList>("listes");

    // Dans le dossier : 5 items (dont un dossier et un caché), et des fichiers ignorés.
    const QStringList tous{u".cache.wav"_s, u"a.wav"_s, u"b.WAV"_s, u"c.Wav"_s, u"d.wav"_s};
    // A visitor has an empty name. The threshold of 2 that retires a and c for Léa leaves the
    // visitor all five items.
    QTest::newRow("visiteur") << QString() << 2 << tous;
    QTest::newRow("rien n'est retiré à 999") << u"Léa"_s << 999 << tous;
    // The last number of a line decides: a|2 reaches 2 and c|1-0-3 ends on 3, so both go; b|2-1
    // ends on 1 and stays in spite of its earlier 2.
    QTest::newRow("a et c retirés à 2")
        << u"Léa"_s << 2 << QStringList{u".cache.wav"_s, u"b.WAV"_s, u"d.wav"_s};
}

void TestSelection::listerItems()
{
    QFETCH(QString, eleve);
    QFETCH(int, necessaires);
    QFETCH(QStringList, listes);

    Partie p;
    // The extension matches whatever its case, but it must come last: son.wav.bak is left out.
    const QString dossier =
        p.exercice(u"Mots"_s, {u"b.WAV"_s, u"a.wav"_s, u"c.Wav"_s, u".cache.wav"_s, u"notes.txt"_s,
                               u"a.TXT"_s, u"son.wav.bak"_s});
    // A folder called d.wav counts as an item because its name is enough; "sous" has no such
    // extension and is ignored.
    QDir(dossier).mkdir(u"d.wav"_s);
    QDir(dossier).mkdir(u"sous"_s);
    // Written before admettre, as nothing further down in this test calls LireReussites to load
    // the table.
    ecrireTexte(p.groupe + u"Léa.txt"_s, u"a|2\nc|1-0-3\nb|2-1\n"_s);
    p.admettre(eleve, dossier);
    p.ctx.etat.ReponsesNecessaires = necessaires;
    // Seven stale O lines, more than the folder can give: the listing has to replace them, not add
    // to them, and start again with N flags.
    p.ctx.etat.ListeItems = table(u"OOOOOOO"_s);

    ListerItems(p.ctx);

    QStringList obtenus;
    for (const LigneItem& l : p.ctx.etat.ListeItems) {
        QCOMPARE(l.drapeau, u'N');
        obtenus << l.fichier;
    }
    QCOMPARE(obtenus, listes);
    // The two counts differ once items are retired: in the last row 3 are left to work on, while
    // the folder still counts 5.
    QCOMPARE(p.ctx.etat.NbItemsChoisis, listes.size());
    QCOMPARE(p.ctx.etat.NbItemsDossier, 5);
}

// Rangés par code de caractère quel que soit l'ordre du disque : chiffres, majuscules,
// minuscules, puis lettres accentuées. Aucun nom n'en double un autre à la casse près :
// Windows n'en garderait qu'un.
void TestSelection::ordreParNom()
{
    // By code, 1 (0x31) precedes 9 (0x39), so 10.wav comes before 9.wav; _ (0x5F) falls between Y
    // (0x59) and a (0x61); É (U+00C9) and é (U+00E9) come after z. A numeric or locale-aware sort
    // would give another order.
    const QStringList ranges{u"10.wav"_s, u"9.wav"_s, u"B.wav"_s, u"Y.WAV"_s,    u"_x.wav"_s,
                             u"a.wav"_s,  u"c.wav"_s, u"z.wav"_s, u"Élan.wav"_s, u"é.wav"_s};
    // The files are created in reverse, so a listing that merely followed the order of creation
    // would fail.
    QStringList melanges = ranges;
    std::reverse(melanges.begin(), melanges.end());
    Partie p;
    p.admettre(QString(), p.exercice(u"Mots"_s, melanges));

    ListerItems(p.ctx);

    QStringList obtenus;
    for (const LigneItem& l : p.ctx.etat.ListeItems)
        obtenus << l.fichier;
    QCOMPARE(obtenus, ranges);
}

// Un nom copié d'un autre système écrit "é" en "e" + accent combinant : l'élève qui tape
// "élève" réussit, la réussite s'écrit en Windows-1252 et retire ensuite l'item.
void TestSelection::nomDecompose()
{
    Partie p;
    const QString nom = u"e\u0301le\u0300ve.wav"_s;
    const QString dossier = p.exercice(u"Mots"_s, {nom});
    // Checks that the disk kept the decomposed name. On a file system that composes names, the
    // rest of the test would prove nothing.
    QCOMPARE(QDir(dossier).entryList(QDir::Files), QStringList{nom});
    p.admettre(u"Léa"_s, dossier);
    p.ctx.etat.ReponsesNecessaires = 1;

    ListerItems(p.ctx);
    QCOMPARE(p.ctx.etat.NbItemsChoisis, 1);
    // Le nom du disque reste celui de l'item : c'est lui qui ouvre le son.
    const QString item = p.ctx.etat.ListeItems.at(0).fichier;
    QCOMPARE(item, nom);
    // The typed text is composed and the name is not, so the comparison has to bring both to the
    // same form.
    QVERIFY(ReponseJuste(u"élève"_s, item));
    NoterReussite(p.ctx.etat, u"élève"_s);
    EcrireReussites(p.ctx.etat);
    // Windows-1252 has no combining accent, so the key must be composed before it is written: é
    // becomes the single byte E9 and è the byte E8. The line ends with CR LF.
    QCOMPARE(lireOctets(p.groupe + u"Léa.txt"_s), QByteArray("\xe9l\xe8ve|1\r\n"));

    // Reading the file back makes the second listing depend on the bytes just written. The item
    // then still counts in the folder but is no longer offered, as one success is enough here.
    LireReussites(p.ctx.etat);
    ListerItems(p.ctx);
    QCOMPARE(p.ctx.etat.NbItemsDossier, 1);
    QCOMPARE(p.ctx.etat.NbItemsChoisis, 0);
}

void TestSelection::tirage_data()
{
    QTest::addColumn<QString>("drapeaux");
    QTest::addColumn<int>("enUsage");
    QTest::addColumn<int>("indice");
    QTest::addColumn<int>("candidats");
    QTest::addColumn<QString>("tire");
    QTest::addColumn<QString>("bonus");

    QTest::newRow("neuf") << u"NNN"_s << 3 << 2 << 3 << u"c.wav"_s << u"5"_s;
    // The index counts candidates, not lines: in ONOR the candidates are b and d, so index 1 gives
    // d.wav. Its R flag makes it worth 1 point, against 5 for an N.
    QTest::newRow("les O sont sautés") << u"ONOR"_s << 4 << 1 << 2 << u"d.wav"_s << u"1"_s;
    QTest::newRow("déjà tenté") << u"RN"_s << 2 << 0 << 2 << u"a.wav"_s << u"1"_s;
    // With 2 lines in use, ONNN offers b alone; c and d are N too but lie past the count.
    QTest::newRow("lignes au-delà du nombre choisi ignorées")
        << u"ONNN"_s << 2 << 0 << 1 << u"b.wav"_s << u"5"_s;
}

void TestSelection::tirage()
{
    QFETCH(QString, drapeaux);
    QFETCH(int, enUsage);
    QFETCH(int, indice);
    QFETCH(int, candidats);
    QFETCH(QString, tire);
    QFETCH(QString, bonus);

    Partie p;
    // Returns the imposed index and notes the size of each range it is asked for, which lets the
    // test check both the item drawn and the number of candidates.
    HasardNote hasard;
    hasard.imposes = {indice};
    // A second context over the same doubles, with the random source replaced. The test therefore
    // sets and reads ctx, not p.ctx, while p.trace still records what happens.
    Contexte ctx(Services{p.boites, p.fenetres, p.son, p.horloge, hasard, p.attente, p.shell},
                 p.programme);
    ctx.etat.ListeItems = table(drapeaux);
    ctx.etat.NbItemsChoisis = enUsage;
    // Leftovers from the previous item, which the draw must clear: three tries and a message.
    ctx.etat.NbEssais = 3;
    ctx.form1.mMessage = QStringList{u"texte de l'item d'avant"_s};

    QCOMPARE(TirerItem(ctx), tire);
    // Un seul tirage, parmi tous les candidats : chacun a la même chance.
    QCOMPARE(hasard.tailles, QList<int>{candidats});
    QCOMPARE(ctx.form1.lBonus, bonus);
    QCOMPARE(ctx.etat.NbEssais, 0);
    QVERIFY(ctx.etat.PremiereEcoute);
    QVERIFY(ctx.form1.mMessage.isEmpty());
    QVERIFY(p.trace.isEmpty());
}

void TestSelection::tirageSansItemO()
{
    Partie p;
    p.ctx.etat.ListeItems = table(u"ONONR"_s);
    p.ctx.etat.NbItemsChoisis = 5;
    QSet<QString> tires;
    // Candidates are b, d and e, as R items stay in play. Comparing sets proves two things: no O
    // item comes out, and every candidate can. With an even draw, the odds of missing a given one
    // in 200 tries are (2/3)^200, so a failure is not bad luck.
    for (int i = 0; i < 200; ++i)
        tires.insert(TirerItem(p.ctx));
    QCOMPARE(tires, (QSet<QString>{u"b.wav"_s, u"d.wav"_s, u"e.wav"_s}));
}

void TestSelection::plusRienATirer_data()
{
    QTest::addColumn<QString>("drapeaux");
    QTest::addColumn<int>("enUsage");
    QTest::addColumn<QStringList>("attendue");

    const QString message =
        u"information: Il n'y a plus d'items à retravailler dans ce dossier !"_s;
    QTest::newRow("aucun item") << QString() << 0 << QStringList{message};
    // The N of OON lies beyond the 2 lines in use, so what counts is two O items. An exercise that
    // is finished returns an empty name in silence; an exercise with no item at all returns the
    // same but tells the pupil.
    QTest::newRow("tous réussis : fin sans message") << u"OON"_s << 2 << QStringList{};
}

void TestSelection::plusRienATirer()
{
    QFETCH(QString, drapeaux);
    QFETCH(int, enUsage);
    QFETCH(QStringList, attendue);

    Partie p;
    p.ctx.etat.ListeItems = table(drapeaux);
    p.ctx.etat.NbItemsChoisis = enUsage;
    p.ctx.etat.NbEssais = 2;
    QCOMPARE(TirerItem(p.ctx), QString());
    QCOMPARE(p.trace, attendue);
    // The try count goes back to 0 even when nothing could be drawn.
    QCOMPARE(p.ctx.etat.NbEssais, 0);
}

void TestSelection::imageParDefaut()
{
    Partie p;
    p.ctx.etat.ListeItems = table(u"N"_s);
    p.ctx.etat.NbItemsChoisis = 1;
    // An image left by the previous item. With no default image in the program folder, the draw
    // must hide it.
    p.ctx.form1.iExplication = u"/ailleurs/item.jpg"_s;
    p.ctx.form1.iExplicationVisible = true;
    TirerItem(p.ctx);
    QVERIFY(!p.ctx.form1.iExplicationVisible);

    const QString image = p.programme + u"plumeson_pardefaut.bmp"_s;
    // The file is looked for at each draw, so one that appears between two draws is picked up. Two
    // bytes will do here, since the model is only compared on the path.
    ecrireOctets(image, "BM");
    TirerItem(p.ctx);
    QVERIFY(p.ctx.form1.iExplicationVisible);
    QCOMPARE(p.ctx.form1.iExplication, image);
}

void TestSelection::dialogueSelonNombre_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<bool>("dialogue");

    // The rows sit on both sides of the threshold: 4 items open no dialogue, 5 do.
    QTest::newRow("3 items") << 3 << false;
    QTest::newRow("4 items") << 4 << false;
    QTest::newRow("5 items") << 5 << true;
    QTest::newRow("10 items") << 10 << true;
}

void TestSelection::dialogueSelonNombre()
{
    QFETCH(int, nombre);
    QFETCH(bool, dialogue);

    Partie p;
    QStringList items;
    for (int i = 0; i < nombre; ++i)
        items << u"mot%1.wav"_s.arg(i);
    p.auDepart(u"Léa"_s, p.exercice(u"Mots"_s, items));
    DemarrerExercice(p.ctx);

    // The trace tells whether the window opened; no handler is set for it here, so nothing is
    // chosen in it.
    QCOMPARE(p.trace.contains(u"ChoixNbItems"_s), dialogue);
    // Le dialogue fermé autrement que par Ok garde tous les items.
    QCOMPARE(p.ctx.form1.lNoteMaxi, QString::number(5 * nombre));
    QCOMPARE(p.ctx.form1.lNbItemsTotal, QString::number(nombre));
}

void TestSelection::demarrage_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("detail");

    // The date comes from the test clock, so the text can be compared whole. The noun is singular
    // for one item; nombreDItemsChoisi covers the plural.
    const QString entete = u"14/12/2023 à 10:32:05 - 1 item - Exercice sur [Dictées 1]\n"_s;
    QTest::newRow("élève") << u"Léa"_s << entete;
    QTest::newRow("visiteur") << QString() << QString();
}

void TestSelection::demarrage()
{
    QFETCH(QString, eleve);
    QFETCH(QString, detail);

    Partie p;
    // The detail file exists and is empty beforehand, so the visitor row checks that nothing is
    // added to Léa's file.
    ecrireOctets(p.detail(u"Léa"_s), {});
    p.auDepart(eleve, p.exercice(u"Dictées 1"_s, {u"le chat.wav"_s}));
    // Restes de l'exercice précédent, que le démarrage remet à zéro.
    Etat& e = p.ctx.etat;
    ModeleForm1& f = p.ctx.form1;
    e.TempsTotal = 40;
    e.Score = 12;
    e.NbReussisPremierEssai = 2;
    f.lBonus = u"0"_s;
    f.eModele = u"maison"_s;
    f.mMessage = QStringList{u"ligne"_s};
    f.bRepondreActif = f.eSaisieActif = true;

    DemarrerExercice(p.ctx);

    QCOMPARE(e.ItemCourant, u"le chat.wav"_s);
    QCOMPARE(e.TempsTotal, 0);
    QCOMPARE(e.Score, 0);
    QCOMPARE(e.NbReussisPremierEssai, 0);
    QCOMPARE(f.lBonus, u"5"_s);
    QCOMPARE(f.lNote, u"0"_s);
    QCOMPARE(f.lNoteMaxi, u"5"_s);
    QCOMPARE(f.lNbItemsRepondus, u"0"_s);
    QCOMPARE(f.lNbItemsTotal, u"1"_s);
    QCOMPARE(f.lDossierCourant, u"Dictées 1"_s);
    QVERIFY(f.eModele.isEmpty());
    QVERIFY(f.mMessage.isEmpty());
    // After the start the pupil can only listen: the answer button and field stay off until the
    // sound has been heard, even though they were on before.
    QVERIFY(f.bEntendreActif);
    QVERIFY(!f.bRepondreActif);
    QVERIFY(!f.eSaisieActif);
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)), detail);
    // The journal receives the header for a visitor as well, after a separation line; the detail
    // file belongs to a pupil and has no such line here.
    QCOMPARE(lireTexte(p.journal),
             LigneSeparation() +
                 u"\n14/12/2023 à 10:32:05 - 1 item - Exercice sur [Dictées 1]\n"_s);
}

// Tous les items retirés pour l'élève : un message, aucun en-tête, les commandes grisées.
void TestSelection::aucunItem()
{
    Partie p;
    // The threshold is 3: chat sits exactly on it and is retired, as is chien with 5.
    ecrireTexte(p.groupe + u"Léa.txt"_s, u"chat|3\nchien|5\n"_s);
    p.ctx.etat.ReponsesNecessaires = 3;
    p.auDepart(u"Léa"_s, p.exercice(u"Animaux"_s, {u"chat.wav"_s, u"chien.wav"_s}));
    ModeleForm1& f = p.ctx.form1;
    // Odd leftovers that show where the start stops: these two counters keep 3 and 7, whereas the
    // maximum score and the folder name are already updated.
    f.lNbItemsRepondus = u"3"_s;
    f.lNbItemsTotal = u"7"_s;
    f.bEntendreActif = f.bRepondreActif = f.eSaisieActif = true;

    DemarrerExercice(p.ctx);

    QCOMPARE(p.trace,
             (QStringList{u"Form2"_s, u"information: Il n'y a plus d'items à retravailler dans ce "
                                      "dossier !"_s}));
    QVERIFY(p.ctx.etat.ItemCourant.isEmpty());
    QVERIFY(!f.bEntendreActif);
    QVERIFY(!f.bRepondreActif);
    QVERIFY(!f.eSaisieActif);
    QCOMPARE(f.lNbItemsRepondus, u"3"_s);
    QCOMPARE(f.lNbItemsTotal, u"7"_s);
    QCOMPARE(f.lNoteMaxi, u"0"_s);
    QCOMPARE(f.lDossierCourant, u"Animaux"_s);
    QCOMPARE(lireOctets(p.detail(u"Léa"_s)), QByteArray());
    QCOMPARE(lireOctets(p.journal), QByteArray());
}

// La racine des médias est le dossier courant et la table de l'élève d'avant est écrite
// quand la fenêtre de départ s'ouvre.
void TestSelection::avantLaFenetreDeDepart()
{
    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {u"a.wav"_s});
    p.admettre(u"Léa"_s, dossier);
    // Noted in memory only at this point. The key is lowercased, so the file will read chat and
    // not Chat.
    NoterReussite(p.ctx.etat, u"Chat"_s);
    // Moves the current directory away from the media root, otherwise the check below would pass
    // without any change being made.
    QDir::setCurrent(p.groupe);
    QString courant;
    QString reussites;
    // Runs while the start window is open, so it captures what was done before it. It then admits
    // the pupil again so that the start can go on.
    p.fenetres.surForm2 = [&] {
        courant = QDir::currentPath() + u'/';
        reussites = lireTexte(p.groupe + u"Léa.txt"_s);
        p.admettre(u"Léa"_s, dossier);
    };
    DemarrerExercice(p.ctx);
    QCOMPARE(courant, p.medias);
    QCOMPARE(reussites, u"chat|1\n"_s);
}

void TestSelection::quitteDepuisLaFenetreDeDepart()
{
    Partie p;
    // Values that a start carried through would overwrite: finding them intact, with an empty
    // journal, shows that it stopped as soon as the window closed with termine set.
    p.ctx.etat.ListeItems = table(u"RO"_s);
    p.ctx.etat.NbItemsChoisis = 2;
    p.ctx.etat.TempsTotal = 9;
    p.fenetres.surForm2 = [&] { p.ctx.termine = true; };
    DemarrerExercice(p.ctx);
    QCOMPARE(p.trace, QStringList{u"Form2"_s});
    QCOMPARE(p.ctx.etat.NbItemsChoisis, 2);
    QCOMPARE(p.ctx.etat.TempsTotal, 9);
    QCOMPARE(lireOctets(p.journal), QByteArray());
}

// Le dialogue du nombre d'items réduit l'exercice avant le tirage et l'en-tête.
void TestSelection::nombreDItemsChoisi()
{
    Partie p;
    QStringList items;
    // Two digits, mot00 to mot11, so that the order by character code is also the order of the
    // numbers.
    for (int i = 0; i < 12; ++i)
        items << u"mot%1.wav"_s.arg(i, 2, 10, QChar(u'0'));
    p.auDepart(u"Léa"_s, p.exercice(u"Mots"_s, items));
    // Plays the user in the dialogue: activation first, then the second choice (index 1), then Ok,
    // without which the choice would not be kept. Here 12 items become 4, and the maximum score 4
    // × 5 = 20.
    p.fenetres.surChoixNbItems = [&] {
        ChoixNbItems::FormActivate(p.ctx);
        ChoixNbItems::rChoixClick(p.ctx, 1);
        ChoixNbItems::bOkClick(p.ctx);
    };
    DemarrerExercice(p.ctx);
    QCOMPARE(p.ctx.etat.NbItemsChoisis, 4);
    QCOMPARE(p.ctx.form1.lNoteMaxi, u"20"_s);
    QCOMPARE(p.ctx.form1.lNbItemsTotal, u"4"_s);
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)),
             u"14/12/2023 à 10:32:05 - 4 items - Exercice sur [Mots]\n"_s);
}

void TestSelection::erreurEnTete_data()
{
    QTest::addColumn<bool>("plein");
    QTest::addColumn<QString>("message");

    QTest::newRow("remplacé par un dossier") << true << u"erreur: Accès au fichier refusé."_s;
    QTest::newRow("lecture seule") << false << u"erreur: Accès au fichier refusé."_s;
}

// Le fichier de détail ne peut pas être écrit : le démarrage s'arrête là, rien au journal.
void TestSelection::erreurEnTete()
{
    QFETCH(bool, plein);
    QFETCH(QString, message);

    Partie p;
    // The file must exist before it can be replaced or made read-only.
    ecrireOctets(p.detail(u"Léa"_s), {});
    if (plein)
        QVERIFY(rendreInutilisable(p.detail(u"Léa"_s)));
    else if (!rendreLectureSeule(p.detail(u"Léa"_s)))
        QSKIP("L'administrateur écrit dans un fichier en lecture seule.");
    p.auDepart(u"Léa"_s, p.exercice(u"Mots"_s, {u"a.wav"_s}));

    // executerAction returns false when the action fails, after the error has been shown. The
    // detail file is written before the journal and before the counters are displayed, which is
    // why both are still empty.
    QVERIFY(!executerAction(p.ctx, [&] { DemarrerExercice(p.ctx); }));
    QCOMPARE(p.trace.last(), message);
    QCOMPARE(lireOctets(p.journal), QByteArray());
    QVERIFY(p.ctx.form1.lNbItemsTotal.isEmpty());
}

// Creates a QCoreApplication without a GUI: the forms are driven through their models, so no
// display is needed.
QTEST_GUILESS_MAIN(TestSelection)
#include "tst_Selection.moc"
