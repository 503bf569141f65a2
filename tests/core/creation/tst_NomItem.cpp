// Le nom de fichier d'un item fabriqué depuis la réponse tapée par l'enseignant : relu par
// les règles de l'exercice, il rend ce qui a été tapé.

#include "Partie.h"

#include "Items.h"
#include "NomItem.h"
#include "Selection.h"
#include "Texte.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

// Qt Test runs each private slot as a test, except that a slot whose name ends in "_data" first
// fills the table for its namesake, which then runs once per row. A column's name and type must
// match the QFETCH that reads it, otherwise the test aborts at run time.
class TestNomItem : public QObject {
    Q_OBJECT

private slots:
    void encoder_data();
    void encoder();
    void reponsesUneAUne_data();
    void reponsesUneAUne();
    void clavier_data();
    void clavier();
};

// Accepted rows give the name and the answers read back. Refused rows leave both empty and give
// the message, and encoder() still compares the name, so a refusal must return an empty one.
void TestNomItem::encoder_data()
{
    QTest::addColumn<QString>("tapee");
    QTest::addColumn<QString>("nom");
    // Ce que relit l'exercice : la réponse tapée, en forme normale C.
    QTest::addColumn<QStringList>("relues");
    // Empty means accepted. The text is compared whole, so rewording a message in the encoder
    // means changing its row here too.
    QTest::addColumn<QString>("erreur");

    QTest::newRow("mot") << u"chat"_s << u"chat"_s << QStringList{u"chat"_s} << QString();
    QTest::newRow("réponses possibles")
        << u"chat£chats£Chat"_s << u"chat£chats£Chat"_s
        << QStringList{u"chat"_s, u"chats"_s, u"Chat"_s} << QString();
    // Twelve characters, twelve codes, in the same order. "£" is not among them because in typed
    // text it separates the answers.
    QTest::newRow("caractères codés")
        << u"*?/\\:\"<>|!@€"_s << u"#ast##int##sla##ant##2po##gui##inf##sup##pip##exc##aro##eur#"_s
        << QStringList{u"*?/\\:\"<>|!@€"_s} << QString();
    // Of the punctuation here, ":" and "?" take a code; the guillemets, spaces and accents go into
    // the name as typed.
    QTest::newRow("phrase") << u"Qui a dit : « Où es-tu ? »"_s
                            << u"Qui a dit #2po# « Où es-tu #int# »"_s
                            << QStringList{u"Qui a dit : « Où es-tu ? »"_s} << QString();
    QTest::newRow("accents et ligatures")
        << u"Élève£cœur£ÇA£naïf"_s << u"Élève£cœur£ÇA£naïf"_s
        << QStringList{u"Élève"_s, u"cœur"_s, u"ÇA"_s, u"naïf"_s} << QString();
    QTest::newRow("apostrophes") << u"l'arbre£l’arbre"_s << u"l'arbre£l’arbre"_s
                                 << QStringList{u"l'arbre"_s, u"l’arbre"_s} << QString();
    // Seven code units typed, five in the name: each combining accent merges with the "e" before
    // it, so the same word gives the same file name however its accents were entered.
    QTest::newRow("accents décomposés")
        << u"e\u0301le\u0300ve"_s << u"élève"_s << QStringList{u"élève"_s} << QString();
    // Gardés : ils se relisent tels quels, et l'élève qui ne les tape pas réussit.
    QTest::newRow("blancs autour") << u" chat £ chats "_s << u" chat £ chats "_s
                                   << QStringList{u" chat "_s, u" chats "_s} << QString();
    // A "#" is plain text as long as it does not complete a code, so these four answers pass
    // unchanged.
    QTest::newRow("dièses") << u"C#£#1£##£#"_s << u"C#£#1£##£#"_s
                            << QStringList{u"C#"_s, u"#1"_s, u"##"_s, u"#"_s} << QString();
    // Les codes ne se lisent qu'en minuscules, et entiers.
    QTest::newRow("code en majuscules") << u"#AST#£#as#t#"_s << u"#AST#£#as#t#"_s
                                        << QStringList{u"#AST#"_s, u"#as#t#"_s} << QString();
    // Le code de "*" passe en premier : le "ast#" tapé après lui reste du texte.
    QTest::newRow("texte de code après son caractère")
        << u"*ast#"_s << u"#ast#ast#"_s << QStringList{u"*ast#"_s} << QString();
    // The name "#ast#int#" holds two overlapping codes that share the middle "#". Reading "#ast#"
    // first uses it up and leaves "int#" as text; reading "#int#" first would give "#ast?".
    QTest::newRow("code plus tardif après un caractère")
        << u"*int#"_s << u"#ast#int#"_s << QStringList{u"*int#"_s} << QString();
    // "!", "@" et "€" restent en clair quand leur code formerait un autre code.
    QTest::newRow("! après #exc") << u"#exc!"_s << u"#exc!"_s << QStringList{u"#exc!"_s}
                                  << QString();
    // Coded, this would be "#exc#ast#", where "#ast#" is read first and gives "#exc*".
    QTest::newRow("! avant ast#") << u"!ast#"_s << u"!ast#"_s << QStringList{u"!ast#"_s}
                                  << QString();
    // With "€" coded, "#ast" would meet the "#" of "#eur#" and read as "*". The "?" still takes
    // its code, since Windows allows no "?" in a file name.
    QTest::newRow("€ après #ast et ?")
        << u"#ast€?"_s << u"#ast€#int#"_s << QStringList{u"#ast€?"_s} << QString();

    // Octets UTF-8 du nom, codes compris.
    QTest::newRow("200 octets en accents")
        << QString(100, u'é') << QString(100, u'é') << QStringList{QString(100, u'é')} << QString();
    // Each "?" becomes the five bytes of "#int#": 40 x 5 = 200, exactly the limit, though only 40
    // characters were typed.
    QTest::newRow("200 octets en codes") << QString(40, u'?') << u"#int#"_s.repeated(40)
                                         << QStringList{QString(40, u'?')} << QString();
    // "é" takes two bytes in UTF-8, so 100 x 2 + 1 = 201, one byte past the limit.
    QTest::newRow("201 octets") << QString(100, u'é') + u'a' << QString() << QStringList()
                                << u"Le nom du fichier ferait 201 octets sans « .wav », 200 au "
                                   u"plus : raccourcissez la réponse."_s;
    QTest::newRow("205 octets en codes")
        << QString(41, u'?') << QString() << QStringList()
        << u"Le nom du fichier ferait 205 octets sans « .wav », 200 au plus : raccourcissez "
           u"la réponse."_s;

    QTest::newRow("vide") << QString() << QString() << QStringList() << u"La réponse est vide."_s;
    // Blanks around a word are kept, but an answer made of nothing else counts as empty.
    QTest::newRow("blancs seuls") << u"   "_s << QString() << QStringList()
                                  << u"La réponse est vide."_s;
    // Un "£" tapé pour lui-même : la façon de le taper est dite.
    const QString livre = u" « £ » sépare les réponses acceptées ; pour un « £ » dans une "
                          u"réponse, tapez « #liv# »."_s;
    // The text after the last "£" is an answer too, here an empty one, hence number 2 in the
    // message.
    QTest::newRow("£ final") << u"chat£"_s << QString() << QStringList()
                             << u"La réponse n° 2 est vide."_s + livre;
    QTest::newRow("£ doublé") << u"chat£ £chats"_s << QString() << QStringList()
                              << u"La réponse n° 2 est vide."_s + livre;
    QTest::newRow("livre tapée par son code")
        << u"10 #liv#"_s << u"10 #liv#"_s << QStringList{u"10 £"_s} << QString();
    // The text is split on "£" before "#liv#" is turned back into "£". The other way round,
    // "££livre" would yield three pieces instead of two answers.
    QTest::newRow("livre seule, puis une autre réponse")
        << u"#liv#£livre"_s << u"#liv#£livre"_s << QStringList{u"£"_s, u"livre"_s} << QString();

    // "#liv#" may be typed, but another complete code is refused: this one would come back as "un
    // * ici".
    QTest::newRow("code tapé") << u"un #ast# ici"_s << QString() << QStringList()
                               << u"La réponse « un #ast# ici » contient « #ast# », qui se "
                                  u"relirait « * » : aucun nom de fichier ne peut garder ce "
                                  u"texte."_s;
    // The message numbers the answer when several were typed; a single answer is quoted without a
    // number.
    QTest::newRow("dernier code tapé")
        << u"chat£#eur#"_s << QString() << QStringList()
        << u"La réponse n° 2 « #eur# » contient « #eur# », qui se relirait « € » : aucun nom "
           u"de fichier ne peut garder ce texte."_s;
    // "#ast" puis "?" s'écrit "#ast#int#", où "#ast#" passe avant "#int#".
    QTest::newRow("#ast avant ?")
        << u"#ast?"_s << QString() << QStringList()
        << u"La réponse « #ast? » se relirait « *int# » : un « # » tapé s'y confond avec le "
           u"code d'un caractère spécial."_s;
    // The name would be "#int#ast#", and "#ast#" is read before "#int#", leaving "#int*". Unlike
    // "!", the "?" cannot stay uncoded to avoid the clash.
    QTest::newRow("? avant ast#")
        << u"?ast#"_s << QString() << QStringList()
        << u"La réponse « ?ast# » se relirait « #int* » : un « # » tapé s'y confond avec le "
           u"code d'un caractère spécial."_s;
    // The name would be "#sla#sla#". The same code is matched from the left, so the first five
    // characters become "/" and "sla#" is left over.
    QTest::newRow("même code de part et d'autre")
        << u"#sla/"_s << QString() << QStringList()
        << u"La réponse « #sla/ » se relirait « /sla# » : un « # » tapé s'y confond avec le "
           u"code d'un caractère spécial."_s;

    QTest::newRow("tabulation") << u"chat\tchien"_s << QString() << QStringList()
                                << u"La réponse « chat\tchien » contient un caractère de "
                                   u"contrôle (code 9), qu'aucun nom de fichier ne peut "
                                   u"garder."_s;
    // The newline at the end is not trimmed away: it is refused like one in the middle.
    QTest::newRow("fin de ligne") << u"chat£chats\n"_s << QString() << QStringList()
                                  << u"La réponse n° 2 « chats\n » contient un caractère de "
                                     u"contrôle (code 10), qu'aucun nom de fichier ne peut "
                                     u"garder."_s;
    // Code 127 is a control character as well, so testing for codes below 32 is not enough.
    QTest::newRow("effacement") << u"a\u007f"_s << QString() << QStringList()
                                << u"La réponse « a\u007f » contient un caractère de contrôle "
                                   u"(code 127), qu'aucun nom de fichier ne peut garder."_s;
    // Les règles de l'exercice ôtent ".wav" de la réponse relue, quelle qu'en soit la casse.
    QTest::newRow(".wav dans la réponse")
        << u"le fichier chat.wav"_s << QString() << QStringList()
        << u"La réponse « le fichier chat.wav » contient « .wav », que l'exercice retirerait "
           u"de la réponse : écrivez-la autrement."_s;
    QTest::newRow(".WAV dans une autre réponse")
        << u"son£son.WAV"_s << QString() << QStringList()
        << u"La réponse n° 2 « son.WAV » contient « .wav », que l'exercice retirerait de la "
           u"réponse : écrivez-la autrement."_s;
    // 0xD800 is the first half of a surrogate pair; without its second half it has no valid UTF-8
    // form.
    QTest::newRow("demi-caractère") << u"a"_s + QChar(0xD800) << QString() << QStringList()
                                    << u"La réponse « a"_s + QChar(0xD800) +
                                           u" » contient un caractère invalide, qu'aucun nom "
                                           u"de fichier ne peut garder."_s;
}

// Takes one typed text through the whole loop: encode it, read the name back by the exercise's
// rules, check that the typed answers are judged right, then list the item from a real folder.
void TestNomItem::encoder()
{
    QFETCH(QString, tapee);
    QFETCH(QString, nom);
    QFETCH(QStringList, relues);
    QFETCH(QString, erreur);

    const NomItemEncode e = EncoderNomItem(tapee);
    QCOMPARE(e.erreur, erreur);
    QCOMPARE(e.nom, nom);
    QCOMPARE(e.accepte(), erreur.isEmpty());
    // A refused row ends here, as there is no name to read back.
    if (!e.accepte())
        return;

    // The encoder returns the name without its extension, while the reading functions take a full
    // file name.
    const QString fichier = e.nom + u".wav"_s;
    QCOMPARE(ReponsesAttendues(fichier), relues);
    const QStringList tapees = ReponsesTapees(tapee);
    for (const QString& t : tapees)
        QVERIFY2(ReponseJuste(t, fichier), qPrintable(t));
    // L'élève tape le "é" composé de son clavier.
    for (const QString& r : relues)
        QVERIFY2(ReponseJuste(r.trimmed(), fichier), qPrintable(r));

    // Le nom tient sur le disque, et la liste des items le relit.
    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {fichier});
    p.admettre(QString(), dossier);
    ListerItems(p.ctx);
    // The size is checked first because QCOMPARE leaves the function on failure, which keeps at(0)
    // from running on an empty list.
    QCOMPARE(p.ctx.etat.ListeItems.size(), 1);
    QCOMPARE(ReponsesAttendues(p.ctx.etat.ListeItems.at(0).fichier), relues);
}

// Un "£" dans une réponse est un caractère : il s'écrit "#liv#".
void TestNomItem::reponsesUneAUne_data()
{
    // A list selects the other form of EncoderNomItem, where the answers are already separate and
    // a "£" inside one is not a separator.
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("erreur");

    QTest::newRow("livre dans une réponse")
        << QStringList{u"10£"_s, u"dix livres"_s} << u"10#liv#£dix livres"_s << QString();
    QTest::newRow("livre seule") << QStringList{u"£"_s} << u"#liv#"_s << QString();
    // "££" stays one answer and gives "#liv##liv#"; a bare "£" in the name appears just between
    // two answers.
    QTest::newRow("livres en tête et en fin")
        << QStringList{u"£5"_s, u"5 £"_s, u"££"_s} << u"#liv#5£5 #liv#£#liv##liv#"_s << QString();
    QTest::newRow("aucune réponse") << QStringList() << QString() << u"La réponse est vide."_s;
}

// Checks the encoder on separate answers, then that TexteTape gives a text which splits into the
// same answers and encodes to the same name.
void TestNomItem::reponsesUneAUne()
{
    QFETCH(QStringList, reponses);
    QFETCH(QString, nom);
    QFETCH(QString, erreur);

    const NomItemEncode e = EncoderNomItem(reponses);
    QCOMPARE(e.erreur, erreur);
    QCOMPARE(e.nom, nom);
    if (!e.accepte())
        return;
    QCOMPARE(ReponsesAttendues(e.nom + u".wav"_s), reponses);
    // Tapées à nouveau pour renommer l'item, elles redonnent le même nom.
    QCOMPARE(ReponsesTapees(TexteTape(reponses)), reponses);
    QCOMPARE(EncoderNomItem(TexteTape(reponses)).nom, nom);
}

// Une liste collée d'un traitement de texte : chaque signe devient celui qu'un élève tape
// sur un clavier français, et la réponse relue par l'exercice est bien celle-là.
void TestNomItem::clavier_data()
{
    QTest::addColumn<QString>("collee");
    QTest::addColumn<QString>("tapee");

    QTest::newRow("clavier déjà") << u"l'arbre : \"oui\" - non..."_s
                                  << u"l'arbre : \"oui\" - non..."_s;
    // Three different apostrophe characters become the straight one, while the "£" between answers
    // is left alone.
    QTest::newRow("apostrophes") << u"l’arbre£l‘île£aujourdʼhui"_s
                                 << u"l'arbre£l'île£aujourd'hui"_s;
    // No-break spaces turn into ordinary ones and are not removed, so a space remains inside each
    // quotation mark.
    QTest::newRow("guillemets et insécables")
        << u"Il dit\u00a0: «\u00a0oui\u00a0»"_s << u"Il dit : \" oui \""_s;
    QTest::newRow("guillemets anglais") << u"“oui” „non“"_s << u"\"oui\" \"non\""_s;
    QTest::newRow("fines avant ? ! ; :")
        << u"Où\u202f? Là\u202f! Oui\u202f; non\u2009:"_s << u"Où ? Là ! Oui ; non :"_s;
    QTest::newRow("tirets") << u"peut‑être – oui — non ‐ −2"_s << u"peut-être - oui - non - -2"_s;
    // One character becomes three, so the converted text can be longer than the pasted one.
    QTest::newRow("points de suspension") << u"Et alors…"_s << u"Et alors..."_s;
    // The zero-width space, soft hyphen and byte order mark vanish without leaving a space: "cha",
    // "t" and "on" join into "chaton".
    QTest::newRow("invisibles") << u"cha\u200bt\u00adon\ufeff"_s << u"chaton"_s;
    QTest::newRow("lettres gardées") << u"cœur Œuf ça"_s << u"cœur Œuf ça"_s;
}

void TestNomItem::clavier()
{
    QFETCH(QString, collee);
    QFETCH(QString, tapee);

    QCOMPARE(TexteDuClavier(collee), tapee);
    // Converting a second time must change nothing, so text that has already been through the
    // conversion is stable.
    QCOMPARE(TexteDuClavier(tapee), tapee);
    // Chaque réponse convertie se relit à l'identique et s'écrit en Windows-1252.
    const NomItemEncode e = EncoderNomItem(TexteDuClavier(collee));
    QVERIFY2(e.accepte(), qPrintable(e.erreur));
    const QStringList relues = ReponsesAttendues(e.nom + u".wav"_s);
    // Splitting on "£" is enough here because no row contains "#liv#" or a code to translate back.
    QCOMPARE(relues, tapee.split(u'£'));
    for (const QString& r : relues) {
        QVERIFY2(ReponseJuste(r, e.nom + u".wav"_s), qPrintable(r));
        // A character outside Windows-1252 would not survive the trip there and back, so this
        // catches a sign the conversion forgot.
        QCOMPARE(depuisCp1252(versCp1252(r)), r);
    }
}

// Supplies main() with a QCoreApplication, so the test runs without a display. The .moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestNomItem)
#include "tst_NomItem.moc"
