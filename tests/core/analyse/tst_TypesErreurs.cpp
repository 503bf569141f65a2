// Types d'erreurs d'un essai faux : la grille des enseignants, avec un phonémiseur de
// table puis sur les lettres seules.

#include "TypesErreurs.h"

#include "FauxPhonemiseur.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Ce que dirait la synthèse : seulement les textes dont le son compte dans les cas
// ci-dessous (l'analyse passe les textes en minuscules, sans ponctuation).
void remplir(FauxPhonemiseur& faux)
{
    // Replaces the whole table, so extra entries must be inserted after this call. A text missing
    // from it is answered with its own letters in lower case. Some pairs differ on purpose by one
    // neighbouring vowel, as in "mɛzɔ̃" and "mezɔ̃", and count as the same sound once brought
    // together.
    faux.table = {
        {u"poisson"_s, u"pwasɔ̃"_s},
        {u"poison"_s, u"pwazɔ̃"_s},
        {u"maison"_s, u"mɛzɔ̃"_s},
        {u"méson"_s, u"mezɔ̃"_s},
        {u"maion"_s, u"mɛjɔ̃"_s},
        {u"photographie"_s, u"fotoɡʁafi"_s},
        {u"fotographie"_s, u"fotɔɡʁafi"_s},
        {u"bateau"_s, u"bato"_s},
        {u"bato"_s, u"bato"_s},
        {u"chaque"_s, u"ʃak"_s},
        {u"chake"_s, u"ʃak"_s},
        {u"voilà"_s, u"vwala"_s},
        {u"voila"_s, u"vwala"_s},
        {u"fenêtre"_s, u"fənɛtʁ"_s},
        {u"fenètre"_s, u"fənɛtʁ"_s},
        {u"chat"_s, u"ʃa"_s},
        {u"cha"_s, u"ʃa"_s},
        {u"grand"_s, u"ɡʁɑ̃"_s},
        {u"gran"_s, u"ɡʁɑ̃"_s},
        {u"beaucoup"_s, u"boku"_s},
        {u"bocou"_s, u"boku"_s},
        {u"vingt"_s, u"vɛ̃"_s},
        {u"vin"_s, u"vɛ̃"_s},
        {u"verre"_s, u"vɛʁ"_s},
        {u"vert"_s, u"vɛʁ"_s},
        {u"apprendre"_s, u"apʁɑ̃dʁ"_s},
        {u"aprendre"_s, u"apʁɑ̃dʁ"_s},
        {u"habiter"_s, u"abite"_s},
        {u"abiter"_s, u"abite"_s},
        {u"pomme"_s, u"pɔm"_s},
        {u"pome"_s, u"pɔm"_s},
        {u"hiver"_s, u"ivɛʁ"_s},
        {u"iver"_s, u"ivɛʁ"_s},
        {u"été"_s, u"ete"_s},
        {u"ete"_s, u"(en)iːt(fr)"_s},
        {u"clé"_s, u"kle"_s},
        {u"clè"_s, u"klɛ"_s},
        {u"l'école"_s, u"lekɔl"_s},
        {u"lécol"_s, u"lekɔl"_s},
        {u"chocolat"_s, u"ʃokola"_s},
        {u"chocolas"_s, u"ʃokola"_s},
        {u"la fée"_s, u"lafe"_s},
        {u"la fé"_s, u"lafe"_s},
        {u"enfants"_s, u"ɑ̃fɑ̃"_s},
        {u"enfent"_s, u"ɑ̃fɑ̃"_s},
        // La synthèse lit "rythme" en anglais : son avis ne compte pas.
        {u"rythme"_s, u"(en)ɹˈɪθm(fr)"_s},
        {u"rytme"_s, u"ʁitm"_s},
    };
}

// Three ways to run the same case: a phonemiser that answers from the table, one that exists but
// says it is unavailable, and no phonemiser at all (a null pointer).
enum class Son { Table, Indisponible, Aucun };

} // namespace

// Checks how a wrong answer is sorted into types, which of several answers it is compared with,
// how often the phonemiser is asked, and that odd input still gets a result. Each test row fills
// its own phonemiser, so neither the table nor the call count carries over from one row to the
// next.
class TestTypesErreurs : public QObject {
    Q_OBJECT

private slots:
    void noms();
    void types_data();
    void types();
    void reponsePlusProche_data();
    void reponsePlusProche();
    void phonemiseurDemandeUneFoisParTexte_data();
    void phonemiseurDemandeUneFoisParTexte();
    void ecritsInattendus_data();
    void ecritsInattendus();
};

// Les noms sont ceux des colonnes de l'export : un nom changé casse les tableurs.
void TestTypesErreurs::noms()
{
    // The text follows the order of TousLesTypesErreur(), so this fixes the order as well as the
    // names. The expected types in the other tests are written in that same order. The pieces of
    // the literal are joined before _s applies, so the ones without a u prefix are fine.
    QCOMPARE(TypesEnTexte(TousLesTypesErreur()),
             u"phonétique, phonogramme, morphogramme grammatical, morphogramme lexical, "
             "homophone, découpage, majuscule et ponctuation, lettre muette ou doublée, "
             "accent, autre"_s);
    // No type gives an empty text, with no stray separator.
    QCOMPARE(TypesEnTexte({}), QString());
}

void TestTypesErreurs::types_data()
{
    QTest::addColumn<Son>("son");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QString>("types");

    // The cases are filled by position: name, expected text, written text, types. The two texts
    // have the same type, so swapping them would compile and test the reverse mistake.
    struct Cas {
        // A plain C string, because the row name is put together below with a printf-style %s.
        const char* nom;
        // types lists every type found, in the order of the grid and not in the order of the
        // mistakes. "Il a" written "il à" thus expects homophone, then capital, then accent,
        // although the capital is the first thing wrong. One missing final letter may fall under
        // different types depending on the words around it: "il fini" is grammatical, while "il
        // finit le repa" is lexical.
        QString attendu, ecrit, types;
    };
    // Chaque cas passe trois fois : avec le son de la table, puis sur les lettres seules
    // (phonémiseur indisponible, ou absent) : la grille ne doit pas en dépendre.
    const QList<Cas> cas = {
        {"lettre du son changée", u"poisson"_s, u"poison"_s, u"phonétique"_s},
        {"lettre oubliée", u"maison"_s, u"maion"_s, u"phonétique"_s},
        {"g dur perdu", u"guitare"_s, u"gitare"_s, u"phonétique"_s},
        {"b pour d", u"robe"_s, u"rode"_s, u"phonétique"_s},
        {"q pour p", u"poule"_s, u"qoule"_s, u"phonétique"_s},
        {"syllabe oubliée", u"chocolat"_s, u"chocla"_s, u"phonétique"_s},

        {"ai en é", u"maison"_s, u"méson"_s, u"phonogramme"_s},
        {"ph en f", u"photographie"_s, u"fotographie"_s, u"phonogramme"_s},
        {"eau en o", u"bateau"_s, u"bato"_s, u"phonogramme"_s},
        {"qu en k", u"chaque"_s, u"chake"_s, u"phonogramme"_s},
        {"ph et lettre finale", u"beaucoup"_s, u"bocou"_s, u"phonogramme, morphogramme lexical"_s},

        // L'accent est nommé à part, en plus du son changé quand il change.
        {"accent seul", u"voilà"_s, u"voila"_s, u"accent"_s},
        {"accent changé", u"fenêtre"_s, u"fenètre"_s, u"accent"_s},
        {"accent qui change le son", u"été"_s, u"ete"_s, u"phonétique, accent"_s},
        {"cédille", u"garçon"_s, u"garcon"_s, u"phonétique, accent"_s},

        {"pluriel du nom", u"les chats"_s, u"les chat"_s, u"morphogramme grammatical"_s},
        {"deux pluriels", u"les petits chats"_s, u"les petit chat"_s,
         u"morphogramme grammatical"_s},
        {"verbe au pluriel", u"ils chantent"_s, u"ils chante"_s, u"morphogramme grammatical"_s},
        {"participe accordé", u"elle est partie"_s, u"elle est parti"_s,
         u"morphogramme grammatical"_s},
        {"é pour er", u"il faut manger"_s, u"il faut mangé"_s, u"morphogramme grammatical"_s},
        {"féminin qui s'entend", u"petit"_s, u"petite"_s, u"morphogramme grammatical"_s},
        {"t de la conjugaison", u"il finit"_s, u"il fini"_s, u"morphogramme grammatical"_s},
        {"t pour s après le pronom", u"il finit"_s, u"il finis"_s, u"morphogramme grammatical"_s},
        {"pluriel en -aux", u"les chevaux"_s, u"les chevals"_s, u"morphogramme grammatical"_s},
        {"graphie et pluriel", u"les enfants jouent"_s, u"les enfent joue"_s,
         u"phonogramme, morphogramme grammatical"_s},

        {"t muet du mot", u"chat"_s, u"cha"_s, u"morphogramme lexical"_s},
        {"d muet du mot", u"grand"_s, u"gran"_s, u"morphogramme lexical"_s},
        {"s d'un mot seul", u"souris"_s, u"souri"_s, u"morphogramme lexical"_s},
        {"s d'un mot invariable", u"il joue dans la cour"_s, u"il joue dan la cour"_s,
         u"morphogramme lexical"_s},
        {"lettre finale pour une autre", u"chocolat"_s, u"chocolas"_s, u"morphogramme lexical"_s},
        // Après un déterminant singulier, la lettre finale oubliée n'est pas un pluriel.
        {"s du mot après le", u"le bras"_s, u"le bra"_s, u"morphogramme lexical"_s},
        {"s du mot après la", u"la souris"_s, u"la souri"_s, u"morphogramme lexical"_s},
        {"x du mot après le", u"le prix"_s, u"le pri"_s, u"morphogramme lexical"_s},
        {"s du mot dans une phrase", u"il finit le repas"_s, u"il finit le repa"_s,
         u"morphogramme lexical"_s},
        {"s du mot après mon", u"mon corps"_s, u"mon corp"_s, u"morphogramme lexical"_s},
        {"z du mot après le", u"le nez"_s, u"le ne"_s, u"morphogramme lexical"_s},
        {"s du mot après l'", u"elle lit l'avis"_s, u"elle lit l'avi"_s, u"morphogramme lexical"_s},

        {"a et à", u"il a"_s, u"il à"_s, u"homophone, accent"_s},
        {"et et est", u"le chat et le chien"_s, u"le chat est le chien"_s, u"homophone"_s},
        {"son et sont", u"ils sont"_s, u"ils son"_s, u"homophone"_s},
        {"c'est et ses", u"c'est beau"_s, u"ses beau"_s, u"homophone"_s},
        {"vingt et vin", u"vingt"_s, u"vin"_s, u"homophone"_s},
        {"verre et vert", u"verre"_s, u"vert"_s, u"homophone"_s},

        {"apostrophe oubliée", u"l'école"_s, u"lécole"_s, u"découpage"_s},
        {"mot coupé ailleurs", u"l'amie"_s, u"la mie"_s, u"découpage"_s},
        {"trait d'union", u"peut-être"_s, u"peut être"_s, u"découpage"_s},
        {"mots collés", u"le chat"_s, u"lechat"_s, u"découpage"_s},
        {"liaison collée au mot", u"les enfants"_s, u"les zenfants"_s, u"découpage"_s},
        {"apostrophe et e final", u"l'école"_s, u"lécol"_s,
         u"découpage, lettre muette ou doublée"_s},
        {"apostrophe et son", u"l'avion"_s, u"lavon"_s, u"phonétique, découpage"_s},

        {"majuscule et virgule", u"Bonjour, Paul."_s, u"bonjour paul"_s,
         u"majuscule et ponctuation"_s},
        {"blanc oublié devant ?", u"Combien ?"_s, u"Combien?"_s, u"majuscule et ponctuation"_s},
        {"blanc ajouté devant !", u"Bravo!"_s, u"Bravo !"_s, u"majuscule et ponctuation"_s},
        {"blanc oublié devant :", u"Il dit : viens"_s, u"Il dit: viens"_s,
         u"majuscule et ponctuation"_s},
        {"majuscule en plus d'un homophone", u"Il a"_s, u"il à"_s,
         u"homophone, majuscule et ponctuation, accent"_s},

        {"consonne doublée", u"apprendre"_s, u"aprendre"_s, u"lettre muette ou doublée"_s},
        {"double m", u"pomme"_s, u"pome"_s, u"lettre muette ou doublée"_s},
        {"h initial", u"habiter"_s, u"abiter"_s, u"lettre muette ou doublée"_s},
        {"h d'hiver", u"hiver"_s, u"iver"_s, u"lettre muette ou doublée"_s},
        {"h étymologique", u"rythme"_s, u"rytme"_s, u"lettre muette ou doublée"_s},
        {"e final d'un nom", u"la fée"_s, u"la fé"_s, u"lettre muette ou doublée"_s},

        {"réponse vide", u"maison"_s, QString(), u"autre"_s},
        {"blancs seuls", u"maison"_s, u"   "_s, u"autre"_s},
        {"ponctuation seule", u"maison"_s, u"?!"_s, u"autre"_s},
        {"rien de reconnaissable", u"maison"_s, u"xkq"_s, u"autre"_s},
        {"mot tout autre", u"chat"_s, u"chien"_s, u"autre"_s},
    };
    // The text beside each mode goes into the row name, so a failure tells at once whether the
    // sound table or the letters alone gave the wrong type.
    const QList<std::pair<Son, const char*>> modes = {
        {Son::Table, "son"}, {Son::Indisponible, "lettres"}, {Son::Aucun, "sans phonémiseur"}};
    // Every case is repeated for each mode with the same expected types. A rule that works only
    // with sounds would pass the first round, then fail in the two others.
    for (const auto& [son, mode] : modes)
        for (const Cas& c : cas)
            QTest::addRow("%s (%s)", c.nom, mode) << son << c.attendu << c.ecrit << c.types;
}

void TestTypesErreurs::types()
{
    QFETCH(Son, son);
    QFETCH(QString, attendu);
    QFETCH(QString, ecrit);
    QFETCH(QString, types);

    // Filled even for the mode where it is unavailable: the table then holds the answers, but
    // phonemes() gives an empty text, and the analysis has to manage from the letters.
    FauxPhonemiseur faux;
    remplir(faux);
    faux.indisponible = son == Son::Indisponible;
    // The braces make a list with a single possible answer. The null pointer is a valid argument
    // and must lead to the same types as an unavailable phonemiser.
    const AnalyseErreur analyse =
        AnalyserErreur({attendu}, ecrit, son == Son::Aucun ? nullptr : &faux);
    QCOMPARE(TypesEnTexte(analyse.types), types);
    QCOMPARE(analyse.attendu, attendu);
    // The written text comes back exactly as typed, even when it is only blanks or punctuation.
    QCOMPARE(analyse.ecrit, ecrit);
    // The differences must be those of the two raw texts. Lower-casing or stripping done to find
    // the types must not leak into them, or a missing capital would no longer show.
    QCOMPARE(DifferenceEnTexte(analyse.ecarts), DifferenceEnTexte(Aligner(attendu, ecrit)));
}

// Plusieurs réponses possibles ("£") : l'écrit est comparé à la plus proche, la première
// à égalité.
void TestTypesErreurs::reponsePlusProche_data()
{
    // attendu is the answer that the analysis should pick from reponses; types then describes the
    // gap to that answer alone.
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("types");

    // "clè" is one accent away from "clé" but further from "clef", so the second answer wins over
    // the first. The sounds "kle" and "klɛ" differ only by neighbouring vowels, which is why no
    // phonetic error is added.
    QTest::newRow("la seconde, à un accent près")
        << QStringList{u"clef"_s, u"clé"_s} << u"clè"_s << u"clé"_s << u"accent"_s;
    QTest::newRow("la première, à un trait d'union près")
        << QStringList{u"grand-mère"_s, u"grand-maman"_s} << u"grand mère"_s << u"grand-mère"_s
        << u"découpage"_s;
    // "cha" lacks one letter of "chat" and one of "chas", but two of "chats". The tie goes to
    // "chat" because it comes first in the list, so the order of the answers matters.
    QTest::newRow("à égalité, la première") << QStringList{u"chat"_s, u"chats"_s, u"chas"_s}
                                            << u"cha"_s << u"chat"_s << u"morphogramme lexical"_s;
    // Nothing was written, so there is nothing to compare: the first answer is reported and the
    // type is "autre".
    QTest::newRow("vide : la première")
        << QStringList{u"chat"_s, u"chats"_s} << QString() << u"chat"_s << u"autre"_s;
}

void TestTypesErreurs::reponsePlusProche()
{
    QFETCH(QStringList, reponses);
    QFETCH(QString, ecrit);
    QFETCH(QString, attendu);
    QFETCH(QString, types);

    FauxPhonemiseur faux;
    remplir(faux);
    // The whole list is passed here, and the checks below tell which entry was kept and how the
    // mistake was sorted.
    const AnalyseErreur analyse = AnalyserErreur(reponses, ecrit, &faux);
    QCOMPARE(analyse.attendu, attendu);
    QCOMPARE(TypesEnTexte(analyse.types), types);
}

// Des centaines de milliers d'essais : la synthèse n'est demandée que pour les deux textes
// quand ils suffisent, mot à mot seulement quand ils ne disent rien du mot.
void TestTypesErreurs::phonemiseurDemandeUneFoisParTexte_data()
{
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("ecrit");
    // Counts the calls to phonemes(); asking disponible() does not add to it.
    QTest::addColumn<int>("appels");

    QTest::newRow("un mot") << u"maison"_s << u"méson"_s << 2;
    // One wrong word among three still costs two calls, one for each whole text.
    QTest::newRow("un mot faux dans la phrase") << u"la belle maison"_s << u"la belle méson"_s << 2;
    // Two words are wrong, but the whole sentences sound the same once neighbouring vowels are
    // brought together. That settles both words, so none is asked about separately.
    QTest::newRow("deux mots faux qui sonnent pareil")
        << u"la maison bateau"_s << u"la méson bato"_s << 2;
    // The whole texts sound different, which doesn't tell which word is to blame. Each of the two
    // wrong words is then asked in both spellings: 2 + 2 × 2 = 6 calls.
    QTest::newRow("deux mots faux, l'un sonne autrement")
        << u"le poisson bateau"_s << u"le poison bato"_s << 6;
    // For this row and the next two, the letters are enough to name the type, so the phonemiser
    // must not be asked at all.
    QTest::newRow("accord : le son n'y fait rien") << u"les chats"_s << u"les chat"_s << 0;
    QTest::newRow("homophone de la table") << u"il a"_s << u"il à"_s << 0;
    QTest::newRow("majuscule seule") << u"Paris"_s << u"paris"_s << 0;
}

void TestTypesErreurs::phonemiseurDemandeUneFoisParTexte()
{
    QFETCH(QString, attendu);
    QFETCH(QString, ecrit);
    QFETCH(int, appels);

    FauxPhonemiseur faux;
    remplir(faux);
    // These whole sentences need sounds of their own. Without them the imitation would answer with
    // their letters, which differ, and "la maison bateau" would no longer sound like "la méson
    // bato". The insertions come after remplir(), which replaces the table.
    faux.table.insert(u"la belle maison"_s, u"labɛlmɛzɔ̃"_s);
    faux.table.insert(u"la belle méson"_s, u"labɛlmezɔ̃"_s);
    faux.table.insert(u"la maison bateau"_s, u"lamɛzɔ̃bato"_s);
    faux.table.insert(u"la méson bato"_s, u"lamezɔ̃bato"_s);
    const AnalyseErreur analyse = AnalyserErreur({attendu}, ecrit, &faux);
    // Keeps the count honest: an analysis that gave up and answered "autre" could also make few
    // calls.
    QVERIFY(!analyse.types.contains(TypeErreur::Autre));
    QCOMPARE(faux.appels, appels);
}

// Ce qu'un clavier d'élève peut produire : l'analyse répond toujours, sans planter.
void TestTypesErreurs::ecritsInattendus_data()
{
    // There is no column for the types: these rows ask for some answer, not for a given one.
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("ecrit");

    QTest::newRow("apostrophes seules") << u"l'école"_s << u"'''"_s;
    QTest::newRow("traits d'union et blancs") << u"peut-être"_s << u"- -"_s;
    QTest::newRow("apostrophe en tête") << u"chat"_s << u"'chat"_s;
    // The expected text has a straight apostrophe and the written one a curved one, with a final
    // letter missing as well.
    QTest::newRow("apostrophe typographique") << u"l'école"_s << u"l’écol"_s;
    QTest::newRow("chiffres") << u"vingt"_s << u"20"_s;
    // The emoji takes two UTF-16 units, so this QString has a length of 5 for four visible
    // characters. Code that walks the text unit by unit meets half characters here.
    QTest::newRow("émoji") << u"chat"_s << u"ch😀t"_s;
    QTest::newRow("tout en capitales") << u"élève"_s << u"ÉLÈVES"_s;
    // Three hundred letters against six: the two lengths are far apart, which puts the alignment
    // to work on a very uneven pair.
    QTest::newRow("très long") << u"maison"_s << QString(300, u'z');
    QTest::newRow("mots en trop") << u"chat"_s << u"le gros chat noir"_s;
    // The list of answers is not empty here: it holds one answer, which is an empty text.
    QTest::newRow("attendu vide") << QString() << u"chat"_s;
    QTest::newRow("deux lettres") << u"eu"_s << u"u"_s;
}

void TestTypesErreurs::ecritsInattendus()
{
    QFETCH(QString, attendu);
    QFETCH(QString, ecrit);

    FauxPhonemiseur faux;
    remplir(faux);
    // Each row is run with the table and with no phonemiser. The casts are needed because a braced
    // list in a for loop must have elements of one single type.
    for (Phonemiseur* phonemiseur :
         {static_cast<Phonemiseur*>(&faux), static_cast<Phonemiseur*>(nullptr)}) {
        const AnalyseErreur analyse = AnalyserErreur({attendu}, ecrit, phonemiseur);
        // Every row holds a wrong answer, so an empty list of types would mean that the mistake
        // went unnoticed.
        QVERIFY(!analyse.types.isEmpty());
        // Whatever was typed is given back untouched, curved apostrophe, emoji and capitals
        // included.
        QCOMPARE(analyse.ecrit, ecrit);
    }
}

// No graphical application is started. The moc output must come after the class, since the class
// is declared in this .cpp and not in a header.
QTEST_GUILESS_MAIN(TestTypesErreurs)
#include "tst_TypesErreurs.moc"
