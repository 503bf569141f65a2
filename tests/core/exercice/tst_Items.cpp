// Noms d'items : ce qu'on tire du nom de fichier, et les compagnons ".TXT" / ".JPG".

#include "Fichiers.h"
#include "Items.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

// Checks what is drawn from an item's sound file name (whether it is an item, its answers, its
// model text, its displayed name, its success key) and how its companion text or image is found.
// Tables feed each test, one run per row. The name checks work on strings alone, while the
// companion check builds a real folder in a temporary directory, so what it can set up depends on
// how the file system treats case.
class TestItems : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs a table with its test by name alone, adding "_data": renaming one without the
    // other leaves the QFETCH calls with no data.
    void estItem_data();
    void estItem();
    void derivations_data();
    void derivations();
    void compagnon_data();
    void compagnon();
};

// Only the end of the name decides, in whatever case, and nothing is trimmed first: "chat.wav "
// ends in a blank and is refused. "wav", shorter than the extension, must give false as well.
void TestItems::estItem_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("item");

    QTest::newRow("minuscules") << u"chat.wav"_s << true;
    QTest::newRow("majuscules") << u"CHAT.WAV"_s << true;
    QTest::newRow("casse mêlée") << u"chat.wAv"_s << true;
    QTest::newRow("seule l'extension") << u".wav"_s << true;
    QTest::newRow("dernier point seulement") << u"chat.txt.wav"_s << true;
    QTest::newRow("wav puis autre chose") << u"chat.wav.txt"_s << false;
    QTest::newRow("texte") << u"chat.txt"_s << false;
    QTest::newRow("sans point") << u"chatwav"_s << false;
    QTest::newRow("extension plus longue") << u"chat.wave"_s << false;
    QTest::newRow("blanc final") << u"chat.wav "_s << false;
    QTest::newRow("trop court") << u"wav"_s << false;
    QTest::newRow("vide") << QString() << false;
}

void TestItems::estItem()
{
    QFETCH(QString, nom);
    QFETCH(bool, item);
    QCOMPARE(EstItem(nom), item);
}

// One file name per row, with its four derived forms. Answers, model and key decode the "#...#"
// codes, the displayed name keeps them. The key also goes to lower case and keeps "£" between
// answers.
void TestItems::derivations_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<QString>("modele");
    QTest::addColumn<QString>("affiche");
    QTest::addColumn<QString>("cle");

    // Five spaces stand for each "£" separator in the model and the displayed name: "chat£chats"
    // gives "chat", five spaces, "chats".
    const QString b5 = u"     "_s;

    QTest::newRow("deux réponses")
        << u"chat£chats.wav"_s << QStringList{u"chat"_s, u"chats"_s} << u"chat"_s + b5 + u"chats"_s
        << u"chat"_s + b5 + u"chats"_s << u"chat£chats"_s;
    QTest::newRow("point d'interrogation") << u"Combien#int#.wav"_s << QStringList{u"Combien?"_s}
                                           << u"Combien?"_s << u"Combien#int#"_s << u"combien?"_s;
    // One answer, "10£", and not "10" plus an empty one: the name is split on "£" before the codes
    // are decoded.
    QTest::newRow("livre décodée, pas séparateur")
        << u"10#liv#.wav"_s << QStringList{u"10£"_s} << u"10£"_s << u"10#liv#"_s << u"10£"_s;
    // Split first, "a#liv#b" and "c", then decoded, "a£b" and "c". In the key, "a£b£c", the
    // decoded "£" and the separator can no longer be told apart.
    QTest::newRow("livre codée puis séparateur")
        << u"a#liv#b£c.wav"_s << QStringList{u"a£b"_s, u"c"_s} << u"a£b"_s + b5 + u"c"_s
        << u"a#liv#b"_s + b5 + u"c"_s << u"a£b£c"_s;
    // An empty part is kept as an empty answer, and its separator still gives five spaces at the
    // end.
    QTest::newRow("£ à la fin") << u"a£.wav"_s << QStringList{u"a"_s, QString()} << u"a"_s + b5
                                << u"a"_s + b5 << u"a£"_s;
    QTest::newRow("£ au début") << u"£chat.wav"_s << QStringList{QString(), u"chat"_s}
                                << b5 + u"chat"_s << b5 + u"chat"_s << u"£chat"_s;
    // Two separators in a row make three answers, the middle one empty, and ten spaces in the
    // texts.
    QTest::newRow("£ doublé") << u"chat££chats.wav"_s
                              << QStringList{u"chat"_s, QString(), u"chats"_s}
                              << u"chat"_s + b5 + b5 + u"chats"_s
                              << u"chat"_s + b5 + b5 + u"chats"_s << u"chat££chats"_s;
    QTest::newRow("nom propre") << u"Paris.wav"_s << QStringList{u"Paris"_s} << u"Paris"_s
                                << u"Paris"_s << u"paris"_s;
    // Only ".wav" goes; the full stop just before it belongs to the sentence and stays in all four
    // forms.
    QTest::newRow("point final") << u"Le chat dort..wav"_s << QStringList{u"Le chat dort."_s}
                                 << u"Le chat dort."_s << u"Le chat dort."_s << u"le chat dort."_s;

    // Les treize codes à la suite : l'ordre de remplacement n'y change rien.
    const QString codes = u"#ast##int##sla##ant##2po##gui##inf##sup##pip##liv##exc##aro##eur#"_s;
    // Same order as the codes above, one character for each; a code added to one string needs its
    // character at the same place here. The "£" in the middle comes from "#liv#", so the row still
    // expects a single answer.
    const QString caracteres = u"*?/\\:\"<>|£!@€"_s;
    QTest::newRow("tous les codes")
        << codes + u".WAV"_s << QStringList{caracteres} << caracteres << codes << caracteres;
    // "#ast#" passe avant "#liv#" et lui prend son "#" ; l'ordre inverse donnerait "#ast£".
    QTest::newRow("ordre des codes") << u"#ast#liv#.wav"_s << QStringList{u"*liv#"_s} << u"*liv#"_s
                                     << u"#ast#liv#"_s << u"*liv#"_s;
    // Les codes sont sensibles à la casse ; seule la clé, passée en minuscules, les décode.
    QTest::newRow("code en majuscules")
        << u"#AST#.wav"_s << QStringList{u"#AST#"_s} << u"#AST#"_s << u"#AST#"_s << u"*"_s;

    QTest::newRow("extension majuscule")
        << u"Chat.WAV"_s << QStringList{u"Chat"_s} << u"Chat"_s << u"Chat"_s << u"chat"_s;
    QTest::newRow("extension Wav")
        << u"Chat.Wav"_s << QStringList{u"Chat"_s} << u"Chat"_s << u"Chat"_s << u"chat"_s;
    // Le nom affiché ne retire que trois graphies.
    QTest::newRow("extension wAv")
        << u"Chat.wAv"_s << QStringList{u"Chat"_s} << u"Chat"_s << u"Chat.wAv"_s << u"chat"_s;
    // The answers lose only the final extension, "a.WAV.b", while the other three forms also lose
    // the ".WAV" in the middle, "a.b".
    QTest::newRow("wav au milieu")
        << u"a.WAV.b.wav"_s << QStringList{u"a.WAV.b"_s} << u"a.b"_s << u"a.b"_s << u"a.b"_s;
    // Un seul passage, sans relecture : le ".wav" formé par le retrait reste.
    QTest::newRow("wav recollé") << u"a.w.wavav.wav"_s << QStringList{u"a.w.wavav"_s} << u"a.wav"_s
                                 << u"a.wav"_s << u"a.wav"_s;
    // La clé est rognée encore après le retrait de ".wav" : elle égale la réponse réussie
    // rangée, "chat".
    QTest::newRow("blancs autour")
        << u" Chat .wav"_s << QStringList{u" Chat "_s} << u" Chat "_s << u" Chat "_s << u"chat"_s;

    // Seules les lettres A à Z changent de casse.
    QTest::newRow("accents") << u"Élève à l'ÉCOLE.wav"_s << QStringList{u"Élève à l'ÉCOLE"_s}
                             << u"Élève à l'ÉCOLE"_s << u"Élève à l'ÉCOLE"_s
                             << u"Élève à l'École"_s;
    QTest::newRow("ligature") << u"ŒUVRE£Çà.wav"_s << QStringList{u"ŒUVRE"_s, u"Çà"_s}
                              << u"ŒUVRE"_s + b5 + u"Çà"_s << u"ŒUVRE"_s + b5 + u"Çà"_s
                              << u"Œuvre£Çà"_s;
    // Accents décomposés (lettre puis accent combinant) : tout sort composé, comme tapé. Un
    // "É" décomposé reste "É", il n'est pas pris pour un "E".
    QTest::newRow("accents décomposés")
        << u"E\u0301le\u0300ve£c\u0327a.wav"_s << QStringList{u"Élève"_s, u"ça"_s}
        << u"Élève"_s + b5 + u"ça"_s << u"Élève"_s + b5 + u"ça"_s << u"Élève£ça"_s;
    // In the key, M, G and A go down but Ω and É stay: "ΩMÉGA" becomes "ΩmÉga".
    QTest::newRow("hors Windows-1252")
        << u"ΩMÉGA£日本.wav"_s << QStringList{u"ΩMÉGA"_s, u"日本"_s} << u"ΩMÉGA"_s + b5 + u"日本"_s
        << u"ΩMÉGA"_s + b5 + u"日本"_s << u"ΩmÉga£日本"_s;
    // The cat takes two UTF-16 units, which must stay together through the split and the change of
    // case.
    QTest::newRow("hors plan de base") << u"🐱£X.wav"_s << QStringList{u"🐱"_s, u"X"_s}
                                       << u"🐱"_s + b5 + u"X"_s << u"🐱"_s + b5 + u"X"_s << u"🐱£x"_s;
}

// Each function receives the full file name, extension included. A QCOMPARE that fails ends the
// row, so the forms after it are not checked.
void TestItems::derivations()
{
    QFETCH(QString, fichier);
    QFETCH(QStringList, reponses);
    QFETCH(QString, modele);
    QFETCH(QString, affiche);
    QFETCH(QString, cle);

    QCOMPARE(ReponsesAttendues(fichier), reponses);
    QCOMPARE(TexteModele(fichier), modele);
    QCOMPARE(NomAffiche(fichier), affiche);
    QCOMPARE(CleReussite(fichier), cle);
}

// The expected name is spelled as on disk, not as asked for: ".TXT" for "Chat.wav" gives
// "CHAT.txt". An empty one means that no companion is found.
void TestItems::compagnon_data()
{
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QStringList>("dossiers");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("extension");
    QTest::addColumn<QString>("attendu");

    const QStringList chat{u"Chat.wav"_s, u"CHAT.txt"_s, u"chat.JpG"_s, u"Chien.wav"_s};
    QTest::newRow("texte, autre casse")
        << chat << QStringList() << u"Chat.wav"_s << u".TXT"_s << u"CHAT.txt"_s;
    QTest::newRow("image, autre casse")
        << chat << QStringList() << u"Chat.wav"_s << u".JPG"_s << u"chat.JpG"_s;
    // "CHAT.txt" is in the folder but belongs to another item: the whole name before the extension
    // must match.
    QTest::newRow("absent") << chat << QStringList() << u"Chien.wav"_s << u".TXT"_s << QString();
    QTest::newRow("nom exact en majuscules")
        << QStringList{u"chat.wav"_s, u"CHAT.JPG"_s} << QStringList() << u"chat.wav"_s << u".JPG"_s
        << u"CHAT.JPG"_s;
    // É et é ne sont pas la même lettre : seules A à Z s'égalent sans égard à la casse.
    QTest::newRow("accent majuscule") << QStringList{u"Élève.wav"_s, u"élève.txt"_s}
                                      << QStringList() << u"Élève.wav"_s << u".TXT"_s << QString();
    QTest::newRow("accent gardé") << QStringList{u"élève.wav"_s, u"élève.TXT"_s} << QStringList()
                                  << u"élève.wav"_s << u".TXT"_s << u"élève.TXT"_s;
    // Names are compared with their codes undecoded, so "#int#" and "#INT#" match here, though
    // only the lower-case one decodes to "?" in an answer.
    QTest::newRow("codes gardés") << QStringList{u"Combien#int#.wav"_s, u"combien#INT#.txt"_s}
                                  << QStringList() << u"Combien#int#.wav"_s << u".TXT"_s
                                  << u"combien#INT#.txt"_s;
    QTest::newRow("un dossier n'est pas un compagnon")
        << QStringList{u"chat.wav"_s} << QStringList{u"chat.txt"_s, u"CHAT.TXT"_s} << u"chat.wav"_s
        << u".TXT"_s << QString();
    // On Unix a leading dot hides a file, and a QDir listing leaves it out unless QDir::Hidden is
    // asked for.
    QTest::newRow("fichier caché") << QStringList{u".chat.wav"_s, u".Chat.Txt"_s} << QStringList()
                                   << u".chat.wav"_s << u".TXT"_s << u".Chat.Txt"_s;
}

void TestItems::compagnon()
{
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, dossiers);
    QFETCH(QString, item);
    QFETCH(QString, extension);
    QFETCH(QString, attendu);

    QTemporaryDir tmp;
    QVERIFY(tmp.isValid());
    const QString dossier = tmp.path() + u"/Les animaux"_s;
    QVERIFY(QDir().mkpath(dossier));
    for (const QString& f : fichiers)
        test::ecrireOctets(dossier + u'/' + f, "x");
    for (const QString& d : dossiers) {
        // Where case is ignored, "CHAT.TXT" cannot be created beside "chat.txt" yet is reported as
        // existing: the row is skipped. If mkdir fails with nothing there, the check below fails
        // instead.
        if (!QDir(dossier).mkdir(d) && QFileInfo::exists(dossier + u'/' + d))
            QSKIP("noms qui ne diffèrent que par la casse : un seul sur ce partage insensible "
                  "à la casse");
        QVERIFY(QFileInfo(dossier + u'/' + d).isDir());
    }

    // Without this case an absent companion would be expected as the folder path followed by "/",
    // instead of an empty string.
    const QString chemin = attendu.isEmpty() ? QString() : dossier + u'/' + attendu;
    // Le dossier d'exercice n'a pas de "/" final ; les autres dossiers de l'état en ont un.
    QCOMPARE(TrouverCompagnon(dossier, item, extension), chemin);
    // Same expected path as without the final "/": the separator must not be doubled in the
    // result.
    QCOMPARE(TrouverCompagnon(dossier + u'/', item, extension), chemin);
}

// The guiless main starts a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestItems)
#include "tst_Items.moc"
