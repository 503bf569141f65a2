// De vraies erreurs d'élèves, typées comme un enseignant le ferait avec la grille de
// Nina Catach, passées à l'analyse avec la vraie synthèse vocale (eSpeak NG).

#include "PhonemiseurEspeak.h"
#include "TypesErreurs.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

class TestErreursReelles : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void grille_data();
    void grille();

private:
    PhonemiseurEspeak m_espeak;
};

void TestErreursReelles::initTestCase()
{
    QVERIFY2(m_espeak.disponible(), "eSpeak NG introuvable : le paquet espeak-ng manque");
}

void TestErreursReelles::grille_data()
{
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QString>("types");
    // Vide quand l'analyse est d'accord avec l'enseignant ; sinon, pourquoi elle ne l'est pas.
    QTest::addColumn<QString>("desaccord");

    auto cas = [](const char* nom, const QString& attendu, const QString& ecrit,
                  const QString& types, const QString& desaccord = {}) {
        QTest::newRow(nom) << attendu << ecrit << types << desaccord;
    };

    // Erreurs à dominante phonétique données en exemple de la grille en formation des
    // maîtres : phonème oublié, inversé, sourde pour sonore ; et les confusions de lecture
    // b/d, p/b des dictées de CP-CE1.
    cas("inversion", u"crocodile"_s, u"corcodile"_s, u"phonétique"_s);
    cas("r oublié dans arbre", u"arbre"_s, u"arbe"_s, u"phonétique"_s);
    cas("r oublié dans prendre", u"prendre"_s, u"pendre"_s, u"phonétique"_s);
    cas("t pour d", u"tomber"_s, u"domber"_s, u"phonétique"_s);
    cas("p pour b", u"bateau"_s, u"pateau"_s, u"phonétique"_s);
    cas("b pour d", u"cadeau"_s, u"cabeau"_s, u"phonétique"_s);
    cas("s pour ss", u"poisson"_s, u"poison"_s, u"phonétique"_s);
    cas("g sans u", u"guitare"_s, u"gitare"_s, u"phonétique"_s);
    cas("cédille oubliée", u"garçon"_s, u"garcon"_s, u"phonétique, accent"_s);

    // Phonogrammes : les graphies d'un même son que la grille range ensemble (o/au/eau,
    // an/en, f/ph, c/qu/k, s/c), erreurs courantes des dictées de CE1-CE2.
    cas("ai écrit é", u"maison"_s, u"méson"_s, u"phonogramme"_s);
    cas("ph écrit f", u"photographie"_s, u"fotographie"_s, u"phonogramme"_s);
    cas("pharmacie", u"pharmacie"_s, u"farmacie"_s, u"phonogramme"_s);
    cas("eau écrit o", u"bateau"_s, u"bato"_s, u"phonogramme"_s);
    cas("au écrit o", u"chaussure"_s, u"chossure"_s, u"phonogramme"_s);
    cas("en écrit an", u"enfant"_s, u"anfant"_s, u"phonogramme"_s);
    cas("c écrit s", u"cinéma"_s, u"sinéma"_s, u"phonogramme"_s);
    cas("qu écrit k", u"question"_s, u"kestion"_s, u"phonogramme"_s);
    cas("s écrit c", u"singe"_s, u"cinge"_s, u"phonogramme"_s);
    cas("ge écrit je", u"orange"_s, u"oranje"_s, u"phonogramme"_s);

    // Morphogrammes grammaticaux : les accords oubliés des dictées de CE1-CE2.
    cas("pluriel du nom", u"les chats"_s, u"les chat"_s, u"morphogramme grammatical"_s);
    cas("pluriel de l'adjectif", u"des pommes rouges"_s, u"des pommes rouge"_s,
        u"morphogramme grammatical"_s);
    cas("nom et adjectif", u"les petites filles"_s, u"les petite fille"_s,
        u"morphogramme grammatical"_s);
    cas("verbe après ils", u"ils chantent"_s, u"ils chante"_s, u"morphogramme grammatical"_s);
    cas("verbe après un nom", u"les enfants jouent"_s, u"les enfants joue"_s,
        u"morphogramme grammatical"_s);
    cas("s de tu", u"tu manges"_s, u"tu mange"_s, u"morphogramme grammatical"_s);
    cas("participe non accordé", u"elle est partie"_s, u"elle est parti"_s,
        u"morphogramme grammatical"_s);
    cas("infinitif écrit é", u"il va manger"_s, u"il va mangé"_s, u"morphogramme grammatical"_s);
    cas("participe écrit er", u"nous avons mangé"_s, u"nous avons manger"_s,
        u"morphogramme grammatical"_s);
    cas("pluriel en -als", u"les chevaux"_s, u"les chevals"_s, u"morphogramme grammatical"_s);

    // Morphogrammes lexicaux : la lettre finale que la famille du mot fait entendre
    // (chaton, grande, laitier, petite, bavarder, tapisser), exemples classiques de la grille.
    cas("t de chat", u"chat"_s, u"cha"_s, u"morphogramme lexical"_s);
    cas("d de grand", u"grand"_s, u"gran"_s, u"morphogramme lexical"_s);
    cas("t de lait", u"lait"_s, u"lai"_s, u"morphogramme lexical"_s);
    cas("t de petit", u"petit"_s, u"peti"_s, u"morphogramme lexical"_s);
    cas("d de bavard", u"bavard"_s, u"bavar"_s, u"morphogramme lexical"_s);
    cas("s de tapis", u"tapis"_s, u"tapi"_s, u"morphogramme lexical"_s);
    cas("dent écrit dan", u"dent"_s, u"dan"_s, u"phonogramme, morphogramme lexical"_s,
        u"eSpeak lit « dan » comme un prénom étranger, n prononcé : le son change"_s);

    // Homophones grammaticaux (a/à, et/est, on/ont, son/sont, c'est/ses, où/ou) et
    // lexicaux (verre/vert, vingt/vin, cour/court), ceux que les manuels de CE2 font
    // distinguer.
    cas("a écrit à", u"il a un chat"_s, u"il à un chat"_s, u"homophone, accent"_s);
    cas("à écrit a", u"il va à la plage"_s, u"il va a la plage"_s, u"homophone, accent"_s);
    cas("et écrit est", u"le chat et le chien"_s, u"le chat est le chien"_s, u"homophone"_s);
    cas("ont écrit on", u"ils ont faim"_s, u"ils on faim"_s, u"homophone"_s);
    cas("sont écrit son", u"ils sont partis"_s, u"ils son partis"_s, u"homophone"_s);
    cas("c'est écrit ses", u"c'est mon ami"_s, u"ses mon ami"_s, u"homophone"_s);
    cas("où écrit ou", u"où vas-tu"_s, u"ou vas-tu"_s, u"homophone, accent"_s);
    cas("verre écrit vert", u"un verre d'eau"_s, u"un vert d'eau"_s, u"homophone"_s);
    cas("vingt écrit vin", u"vingt"_s, u"vin"_s, u"homophone"_s);
    cas("cour écrit court", u"dans la cour"_s, u"dans la court"_s, u"homophone"_s);

    // Découpage : apostrophe oubliée, mots collés ou coupés, liaison prise dans le mot ;
    // les agglutinations que la grille cite et qu'on retrouve dans toutes les dictées.
    cas("l'école", u"l'école"_s, u"lécole"_s, u"découpage"_s);
    cas("l'amie coupée", u"l'amie"_s, u"la mie"_s, u"découpage"_s);
    cas("aujourd'hui", u"aujourd'hui"_s, u"aujourdhui"_s, u"découpage"_s);
    cas("il y a collé", u"il y a"_s, u"ilya"_s, u"découpage"_s);
    cas("liaison en z", u"les enfants"_s, u"les zenfants"_s, u"découpage"_s);
    cas("liaison en n", u"un avion"_s, u"un navion"_s, u"découpage"_s);

    // Majuscules et ponctuation (les idéogrammes de la grille), relevées en fin de phrase
    // de dictée.
    cas("point final oublié", u"Le chat dort."_s, u"Le chat dort"_s, u"majuscule et ponctuation"_s);
    cas("majuscule du prénom et point", u"Paul joue."_s, u"paul joue"_s,
        u"majuscule et ponctuation"_s);

    // Lettres muettes, doublées ou étymologiques, qui ne changent pas le son : exemples
    // de la grille (consonnes doubles, h, lettres grecques).
    cas("p doublé", u"apprendre"_s, u"aprendre"_s, u"lettre muette ou doublée"_s);
    cas("l doublé", u"ballon"_s, u"balon"_s, u"lettre muette ou doublée"_s);
    cas("m doublé", u"homme"_s, u"home"_s, u"lettre muette ou doublée"_s);
    cas("e de femme et m doublé", u"femme"_s, u"fame"_s,
        u"phonogramme, lettre muette ou doublée"_s);
    cas("h initial", u"habiter"_s, u"abiter"_s, u"lettre muette ou doublée"_s);
    cas("h de th", u"théâtre"_s, u"téâtre"_s, u"lettre muette ou doublée"_s);
    cas("h de rythme", u"rythme"_s, u"rytme"_s, u"lettre muette ou doublée"_s);
    cas("p de sculpteur", u"sculpteur"_s, u"sculteur"_s, u"lettre muette ou doublée"_s);

    // Accents : oubliés ou changés sans que le son change ; et été écrit ete, où il change.
    cas("accent aigu oublié", u"élève"_s, u"elève"_s, u"accent"_s);
    cas("circonflexe changé", u"fenêtre"_s, u"fenètre"_s, u"accent"_s);
    cas("circonflexe oublié", u"forêt"_s, u"foret"_s, u"accent"_s);
    cas("accents de été", u"été"_s, u"ete"_s, u"phonétique, accent"_s);

    cas("rien écrit", u"maison"_s, QString(), u"autre"_s);
}

void TestErreursReelles::grille()
{
    QFETCH(QString, attendu);
    QFETCH(QString, ecrit);
    QFETCH(QString, types);
    QFETCH(QString, desaccord);

    const AnalyseErreur analyse = AnalyserErreur({attendu}, ecrit, &m_espeak);
    if (!desaccord.isEmpty())
        QEXPECT_FAIL("", qPrintable(desaccord), Continue);
    QCOMPARE(TypesEnTexte(analyse.types), types);
}

QTEST_GUILESS_MAIN(TestErreursReelles)
#include "tst_ErreursReelles.moc"
