// Lecture des fichiers de détail pour l'analyse : chaque forme de ligne, les fichiers
// anciens, retouchés ou coupés, et le fichier lui-même (Windows-1252, gros, pas ordinaire).

#include "Detail.h"
#include "ErreurES.h"
#include "Fichiers.h"
#include "Texte.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Inconnue leaves the switch by break and shares the final return, so the function still ends with
// a text whatever value it receives. There is no default branch, which lets a compiler that checks
// enumerations point out a new value that has no case here.
QString texteFin(FinExercice fin)
{
    switch (fin) {
    case FinExercice::Terminee:
        return u"terminé"_s;
    case FinExercice::Interrompue:
        return u"interrompu"_s;
    case FinExercice::Inconnue:
        break;
    }
    return u"sans fin"_s;
}

// Ce qui a été lu, une ligne par exercice puis une par item : un écart se voit d'un coup
// d'œil dans le message d'échec. "∅" est un essai vide.
QStringList resume(const LectureDetail& lecture)
{
    QStringList lignes;
    for (const ExerciceDetail& e : lecture.exercices) {
        // The first arg call fills %1 to %4 in one pass, then each later call starts at the lowest
        // marker left: nbItems goes to %5, the end and the score to %6 and %7. This order relies
        // on the texts under test holding no % marker. An invalid date prints as an empty string,
        // hence expected lines that begin with " (".
        lignes << u"%1 (%2) %3 [%4] %5 %6 %7"_s
                      .arg(e.date.toString(Qt::ISODate), e.dateTexte, e.heure, e.dossier)
                      .arg(e.nbItems)
                      .arg(texteFin(e.fin), e.score);
        for (const ItemDetail& i : e.items) {
            QStringList erreurs;
            // Giving an empty attempt a visible sign keeps "no error" and "one empty error" apart,
            // since both would otherwise join to an empty string.
            for (const QString& err : i.erreurs)
                erreurs << (err.isEmpty() ? u"∅"_s : err);
            // With no error, %3 is empty and two spaces remain before the bracket, as in "maison :
            // [3 s - 1]". An item left open shows " ouvert" at the end and, having no bracket in
            // the file, an empty time and 0 attempts.
            lignes << u"  %1 = %2 : %3 [%4 - %5]%6%7"_s
                          .arg(i.nomAffiche, i.reponses.join(u'|'), erreurs.join(u" ; "), i.temps)
                          .arg(i.essais)
                          .arg(i.dejaTente ? u" déjà"_s : QString(),
                               i.fini ? QString() : u" ouvert"_s);
        }
    }
    // The line is added only when the count is above zero, so an expected list without it also
    // checks that no line was unreadable.
    if (lecture.lignesIllisibles > 0)
        lignes << u"illisibles : %1"_s.arg(lecture.lignesIllisibles);
    return lignes;
}

// Header shared by most rows. It ends with its line feed, so an item line can be appended
// directly.
const QString EnTete = u"14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]\n"_s;
// Keeps its trailing space because the end and the score are appended to it: "terminé 8/10" for a
// complete exercise, "sans fin " with an empty score for a cut one.
const QString ResumeEnTete = u"2023-12-14 (14/12/2023) 10:32:05 [Dictées 1] 2 "_s;
const QString Tirets = u"--------------------------------------------------------------------\n"_s;
// Starts with a line feed, which leaves a blank line between the last item and the totals. It is
// built from Tirets during start-up, and constants of one source file are initialised in order of
// definition, so Tirets must stay above it.
const QString Fin = u"\nTemps exercice : 32 s.\nScore : 8/10.\n"_s + Tirets;

} // namespace

// Qt Test runs the private slots in order of declaration. A slot named X_data is not a test: it
// fills the table first, and X then runs once per row. resume() turns each reading into a list of
// strings, so one comparison covers dates, items, attempts and counts together.
class TestDetail : public QObject {
    Q_OBJECT

private slots:
    void exerciceDeDeuxItems();
    void lignes_data();
    void lignes();
    void dates_data();
    void dates();
    void finsDeLigne();
    void fichierLuParBlocs();
    void ligneDemesuree();
    void fichierAbsent();
    void pasUnFichierOrdinaire_data();
    void pasUnFichierOrdinaire();
    void texteLignesIllisibles_data();
    void texteLignesIllisibles();
};

// Le fichier de référence de l'exercice de deux items, octet pour octet (Windows-1252,
// CR LF) : accents des essais et du dossier compris.
void TestDetail::exerciceDeDeuxItems()
{
    // QFINDTESTDATA returns an empty string when the file cannot be found. Checking it first
    // matters because a missing file reads as an empty result, which would look like a parsing
    // failure.
    const QString chemin = QFINDTESTDATA("../exercice/donnees/deux_items/detail.txt");
    QVERIFY(!chemin.isEmpty());
    const LectureDetail lecture = LireFichierDetail(chemin);
    // The word "maison" appears twice in this exercise, and only its second occurrence is marked
    // as already tried.
    QCOMPARE(resume(lecture), (QStringList{
                                  ResumeEnTete + u"terminé 8/10"_s,
                                  u"  maison = maison : maizon ; mézon [25 s - 3]"_s,
                                  u"  le chat = le chat :  [4 s - 1]"_s,
                                  u"  maison = maison :  [3 s - 1] déjà"_s,
                              }));
    // Calling first() twice is allowed here because the comparison above leaves the function
    // unless there is one exercise with three items.
    QCOMPARE(lecture.exercices.first().items.first().attendu(), u"maison"_s);
}

void TestDetail::lignes_data()
{
    // Each row gives a text and the summary expected from it, in the format built by resume().
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QStringList>("attendu");

    // Expected header line for the rows that end with Fin. The full stop closing "Score : 8/10."
    // is not part of the score.
    const QString terminee = ResumeEnTete + u"terminé 8/10"_s;

    // Les formes de ligne écrites par le programme.
    QTest::newRow("premier essai, blancs tapés gardés")
        << EnTete + u" Le Chat  : [1 min 2 s - 1 essai]\n"_s + Fin
        << QStringList{terminee, u"   Le Chat  =  Le Chat  :  [1 min 2 s - 1]"_s};
    // Five spaces separate two accepted answers, and "..." stands for an empty attempt. The number
    // in the bracket includes the successful attempt, so 3 attempts leave 2 errors: the empty one
    // and "chas".
    QTest::newRow("réponses possibles et essai vide")
        << EnTete + u"chat     chats : ... - chas [1 h 0 s - 3 essais]\n"_s + Fin
        << QStringList{terminee, u"  chat     chats = chat|chats : ∅ ; chas [1 h 0 s - 3]"_s};
    // The displayed name keeps #int# and #liv# as written, while the answers turn them into "?"
    // and "£".
    QTest::newRow("codes gardés dans le nom, décodés dans la réponse")
        << EnTete + u"Combien#int# : combien [5 s - 2 essais]\n10#liv# : 10 [2 s - 2 essais]\n"_s +
               Fin
        << QStringList{terminee, u"  Combien#int# = Combien? : combien [5 s - 2]"_s,
                       u"  10#liv# = 10£ : 10 [2 s - 2]"_s};
    // Of the six spaces before the colon, one belongs to the separator " : ". The other five
    // separate "a" from a second, empty answer, which gives "a|" once joined.
    QTest::newRow("une réponse possible vide")
        << EnTete + u"a      : b [3 s - 2 essais]\n"_s + Fin
        << QStringList{terminee, u"  a      = a| : b [3 s - 2]"_s};

    // Un essai peut contenir les séparateurs : le nombre d'essais dit comment recoller.
    QTest::newRow("essai avec « - »")
        << EnTete + u"arc-en-ciel : arc - en - ciel [9 s - 2 essais]\n"_s + Fin
        << QStringList{terminee, u"  arc-en-ciel = arc-en-ciel : arc - en - ciel [9 s - 2]"_s};
    // Cutting at " - " gives three pieces, but 3 attempts mean only 2 errors, so two pieces must
    // be joined again. The expected result joins the first two, "porte - monnaie", and leaves
    // "portemonnaie" alone.
    QTest::newRow("« - » dans un essai parmi d'autres")
        << EnTete + u"porte-monnaie : porte - monnaie - portemonnaie [9 s - 3 essais]\n"_s + Fin
        << QStringList{
               terminee,
               u"  porte-monnaie = porte-monnaie : porte - monnaie ; portemonnaie [9 s - 3]"_s};
    // The first " : " ends the name and the last bracket holds the time and the count. Everything
    // between them, a second " : " and "[environ]" included, is the single error that 2 attempts
    // allow.
    QTest::newRow("essai avec « : » et crochet")
        << EnTete + u"heure : il est : 8 h [environ] [4 s - 2 essais]\n"_s + Fin
        << QStringList{terminee, u"  heure = heure : il est : 8 h [environ] [4 s - 2]"_s};

    // Interrompu pendant les erreurs : la ligne reste ouverte, ses essais comptent.
    QTest::newRow("interrompu après des erreurs")
        << EnTete +
               u"le chat : [4 s - 1 essai]\nmaison : maizon - mézon\n\n"
               u"Exercice interrompu après 1 min 2 s.\n"_s +
               Tirets
        << QStringList{ResumeEnTete + u"interrompu "_s, u"  le chat = le chat :  [4 s - 1]"_s,
                       u"  maison = maison : maizon ; mézon [ - 0] ouvert"_s};
    // The singular "1 item" is read like the plural. Without totals or closing dashes the end
    // stays unknown, yet no line counts as unreadable.
    QTest::newRow("en-tête d'un item, sans séparateur final")
        << u"14/12/2023 à 10:32:05 - 1 item - Exercice sur [Chiens]\nchien : [2 s - 1 essai]\n"_s
        << QStringList{u"2023-12-14 (14/12/2023) 10:32:05 [Chiens] 1 sans fin "_s,
                       u"  chien = chien :  [2 s - 1]"_s};

    // Fichiers anciens : coupés par un arrêt du programme, retouchés à la main.
    QTest::newRow("dernière ligne coupée dans le crochet")
        << EnTete + u"le chat : [4 s - 1 essai]\nmaison : maizon [25 s - 2 es"_s
        << QStringList{ResumeEnTete + u"sans fin "_s, u"  le chat = le chat :  [4 s - 1]"_s,
                       u"illisibles : 1"_s};
    // A header cut in the middle of the time does not open a new exercise. It adds one unreadable
    // line, and the finished exercise before it keeps its end and score.
    QTest::newRow("dernière ligne coupée dans l'en-tête")
        << EnTete + u"le chat : [4 s - 1 essai]\n"_s + Fin + u"15/12/2023 à 10:3"_s
        << QStringList{terminee, u"  le chat = le chat :  [4 s - 1]"_s, u"illisibles : 1"_s};
    // "Temps exercice : 3" lacks its unit and full stop, so it is counted as unreadable and does
    // not mark the exercise as finished.
    QTest::newRow("fin coupée") << EnTete + u"le chat : [4 s - 1 essai]\n\nTemps exercice : 3"_s
                                << QStringList{ResumeEnTete + u"sans fin "_s,
                                               u"  le chat = le chat :  [4 s - 1]"_s,
                                               u"illisibles : 1"_s};
    // Le programme arrêté pendant les erreurs : l'en-tête suivant se colle à la ligne ouverte.
    QTest::newRow("en-tête collé à une ligne ouverte")
        << EnTete + u"maison : maizon15/12/2023 à 09:00:00 - 1 item - Exercice sur [Chiens]\n"
                    u"chien : [2 s - 1 essai]\n"_s
        << QStringList{ResumeEnTete + u"sans fin "_s, u"  maison = maison : maizon [ - 0] ouvert"_s,
                       u"2023-12-15 (15/12/2023) 09:00:00 [Chiens] 1 sans fin "_s,
                       u"  chien = chien :  [2 s - 1]"_s};
    // The four unreadable lines are the greeting, the one with control characters, the item with
    // text after its bracket, and the second score after the closing dashes. That late score does
    // not replace 8/10, and the line of spaces is not counted.
    QTest::newRow("lignes étrangères comptées, blanches ignorées")
        << u"Bravo Léa !\n   \n"_s + EnTete +
               u"le chat : [4 s - 1 essai]\n"
               u"\x01\x02 : binaire\nmaison : [3 s - 1 essais] x\n"_s +
               Fin + u"Score : 9/10.\n"_s
        << QStringList{terminee, u"  le chat = le chat :  [4 s - 1]"_s, u"illisibles : 4"_s};
    // An item met before any header still gets an exercise to hold it, with empty date, time and
    // folder and 0 announced items. In the second exercise the date is invalid but its text
    // "lundi" is kept, and 3 is the number announced by the header although a single item follows.
    QTest::newRow("items sans en-tête, date illisible")
        << u"chien : [2 s - 1 essai]\n"_s + Tirets +
               u"lundi à midi - 3 items - Exercice sur [Chiens]\nchat : chats [2 s - 2 essais]\n"_s
        << QStringList{u" ()  [] 0 sans fin "_s, u"  chien = chien :  [2 s - 1]"_s,
                       u" (lundi) midi [Chiens] 3 sans fin "_s,
                       u"  chat = chat : chats [2 s - 2]"_s};
    // An empty text gives neither an exercise nor an unreadable line.
    QTest::newRow("vide") << QString() << QStringList{};
    QTest::newRow("lignes blanches seules") << u"\n\n  \n"_s << QStringList{};
}

void TestDetail::lignes()
{
    QFETCH(QString, texte);
    QFETCH(QStringList, attendu);
    // LireDetail receives text already decoded, so these rows test the line forms apart from
    // encoding and file access.
    QCOMPARE(resume(LireDetail(texte)), attendu);
}

// Les dates courtes des réglages rencontrés sur les postes des écoles.
void TestDetail::dates_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QDate>("attendue");

    // With a four-digit year and slashes the day is read first, even though 04 and 09 could each
    // be a month.
    QTest::newRow("jj/MM/aaaa") << u"04/09/2023"_s << QDate(2023, 9, 4);
    QTest::newRow("j/M/aaaa") << u"4/9/2023"_s << QDate(2023, 9, 4);
    // 14 cannot be a month, which leaves a single reading despite the two-digit year.
    QTest::newRow("jj/MM/aa, jour au-delà de 12") << u"14/09/23"_s << QDate(2023, 9, 14);
    QTest::newRow("aaaa-MM-jj") << u"2023-09-04"_s << QDate(2023, 9, 4);
    QTest::newRow("aaaa/MM/jj") << u"2026/12/18"_s << QDate(2026, 12, 18);
    QTest::newRow("jj.MM.aaaa") << u"04.09.2023"_s << QDate(2023, 9, 4);
    // Dots settle the order: the same digits written 04/09/23 are refused further down as
    // ambiguous.
    QTest::newRow("jj.MM.aa, jamais mois d'abord") << u"04.09.23"_s << QDate(2023, 9, 4);
    // Réglages américains : mois d'abord, lu seulement quand le jour ne peut être un mois.
    QTest::newRow("M/j/aa") << u"12/18/26"_s << QDate(2026, 12, 18);
    QTest::newRow("M/j/aaaa") << u"12/18/2026"_s << QDate(2026, 12, 18);
    // Both 4 September and 9 April fit, so the expected date is invalid: no date is preferred to a
    // wrong one.
    QTest::newRow("aa ambigu") << u"04/09/23"_s << QDate();
    QTest::newRow("M/j/aa ambigu") << u"5/6/26"_s << QDate();
    // When day and month are equal, both orders give 5 May, so nothing is left to decide.
    QTest::newRow("aa, jour et mois égaux") << u"5/5/26"_s << QDate(2026, 5, 5);
    QTest::newRow("j MMM aaaa") << u"18 Dec 2026"_s << QDate(2026, 12, 18);
    QTest::newRow("MMM j, aaaa") << u"Dec 18, 2026"_s << QDate(2026, 12, 18);
    QTest::newRow("MMMM j, aaaa") << u"December 18, 2026"_s << QDate(2026, 12, 18);
    QTest::newRow("mois français abrégé") << u"18 déc. 2026"_s << QDate(2026, 12, 18);
    QTest::newRow("Sept") << u"4 Sept 2023"_s << QDate(2023, 9, 4);
    // "jui" begins both juin and juillet, so it cannot designate one month.
    QTest::newRow("juin ou juillet") << u"4 jui 2023"_s << QDate();
    QTest::newRow("mois inconnu") << u"4 Foo 2023"_s << QDate();
    // A month in letters needs a four-digit year; the same date with 2026 is accepted above.
    QTest::newRow("année en lettres sur deux chiffres") << u"18 Dec 26"_s << QDate();
    QTest::newRow("séparateurs mêlés") << u"18/12-2026"_s << QDate();
    // The form is correct but February has no 31st day, so the result is an invalid date and not
    // one moved into March.
    QTest::newRow("jour impossible") << u"31/02/2024"_s << QDate();
    QTest::newRow("texte") << u"hier"_s << QDate();
    QTest::newRow("quatre nombres") << u"1/2/3/2024"_s << QDate();
}

void TestDetail::dates()
{
    QFETCH(QString, date);
    QFETCH(QDate, attendue);
    // The date goes into an otherwise correct header, so it is the only part that varies from row
    // to row.
    const LectureDetail lecture =
        LireDetail(date + u" à 10:32:05 - 1 item - Exercice sur [Chiens]\n"_s);
    // Must come before the calls to first(), which require a list that is not empty.
    QCOMPARE(lecture.exercices.size(), 1);
    QCOMPARE(lecture.exercices.first().date, attendue);
    QCOMPARE(lecture.exercices.first().dateTexte, date);
    // A date that cannot be interpreted does not make the line unreadable: the exercise is kept
    // with its original date text.
    QCOMPARE(lecture.lignesIllisibles, 0);
}

// LF seul, CR LF, ou un mélange (fichier retouché sous un autre système) se lisent pareil.
void TestDetail::finsDeLigne()
{
    const QString texte = EnTete + u"maison : maizon - mézon [25 s - 3 essais]\n"_s + Fin;
    QString melange = texte;
    // Only this line receives CR LF, so the text mixes both line endings.
    melange.replace(u"Temps exercice : 32 s.\n"_s, u"Temps exercice : 32 s.\r\n"_s);
    QString crlf = texte;
    crlf.replace(u"\n"_s, u"\r\n"_s);
    const QStringList attendu = resume(LireDetail(texte));
    // Without this check, three empty summaries would compare equal and the test would pass. The 2
    // lines are one exercise and one item.
    QCOMPARE(attendu.size(), 2);
    QCOMPARE(resume(LireDetail(crlf)), attendu);
    QCOMPARE(resume(LireDetail(melange)), attendu);
}

// Un fichier de plusieurs blocs, lu sans être gardé entier : les lignes à cheval sur deux
// blocs (CR et LF séparés compris) se lisent comme dans le texte entier.
void TestDetail::fichierLuParBlocs()
{
    QString texte;
    for (int e = 0; e < 700; ++e) {
        // e % 28 + 1 stays between 1 and 28, so each header holds a day that exists in November.
        texte += u"%1/11/2023 à 10:00:00 - 9 items - Exercice sur [Dictée %2]\n"_s.arg(e % 28 + 1)
                     .arg(e % 7);
        for (int i = 0; i < 9; ++i) {
            const QString mot = u"élève%1"_s.arg(i * e % 13);
            // One item in four has two errors, the second one empty; the others succeed at the
            // first attempt. The mix varies the line lengths, so block boundaries fall at
            // different places in the lines.
            if ((i + e) % 4 == 0)
                texte += u"%1 : %2x - ... [%3 s - 3 essais]\n"_s.arg(mot, mot.left(i + 1)).arg(i);
            else
                texte += u"%1 : [%2 s - 1 essai]\n"_s.arg(mot).arg(i + e % 10);
        }
        texte += Fin;
    }
    QString crlf = texte;
    crlf.replace(u"\n"_s, u"\r\n"_s);
    const QTemporaryDir tmp;
    const QString chemin = tmp.filePath(u"Léa_Detail.txt"_s);
    ecrireTexte(chemin, texte);
    // The file must exceed 3 × 65536 = 196608 bytes, or the test would stop covering a reading in
    // several blocks.
    QVERIFY(lireOctets(chemin).size() > 3 * 65536);

    const LectureDetail lecture = LireFichierDetail(chemin);
    QCOMPARE(lecture.exercices.size(), 700);
    // Both sides come from the code under test, so this proves only that they agree. The count
    // above and the item below compare with values known in advance.
    QCOMPARE(resume(lecture), resume(LireDetail(crlf)));
    // For e = 17 and i = 3, the sum 20 is divisible by 4, so the item has errors. Its word is
    // "élève12", because 51 % 13 = 12; its first four letters plus "x" give "élèvx", and "..."
    // gives the empty attempt.
    QCOMPARE(lecture.exercices[17].items[3].erreurs, (QStringList{u"élèvx"_s, QString()}));
}

// Une ligne sans fin (octets collés au fichier, pas de fin de ligne) n'est pas gardée en
// mémoire : comptée illisible, la suite se lit.
void TestDetail::ligneDemesuree()
{
    const QTemporaryDir tmp;
    const QString chemin = tmp.filePath(u"Léa_Detail.txt"_s);
    // The first oversized line, 3 MiB, is closed by CR LF and the last, 200 KiB, runs to the end
    // of the file without one. Each must count once, and the header and item between them must
    // still be read.
    ecrireOctets(chemin, QByteArray(3 * 1024 * 1024, 'x') + "\r\n" + versCp1252(EnTete) +
                             "chien : [2 s - 1 essai]\r\n" + QByteArray(200 * 1024, 'y'));
    const LectureDetail lecture = LireFichierDetail(chemin);
    QCOMPARE(lecture.lignesIllisibles, 2);
    QCOMPARE(lecture.exercices.size(), 1);
    QCOMPARE(lecture.exercices.first().items.size(), 1);
}

void TestDetail::fichierAbsent()
{
    const QTemporaryDir tmp;
    // A missing file is not an error: the result is empty and nothing is thrown, since an
    // exception leaving this slot would fail the test.
    const LectureDetail lecture = LireFichierDetail(tmp.filePath(u"Personne_Detail.txt"_s));
    QVERIFY(lecture.exercices.isEmpty());
    QCOMPARE(lecture.lignesIllisibles, 0);
}

// Sur le partage, un tube ou un dossier au nom du fichier : refusé sans attendre.
void TestDetail::pasUnFichierOrdinaire_data()
{
    QTest::addColumn<QString>("genre");
    QTest::newRow("dossier") << u"dossier"_s;
#ifdef Q_OS_UNIX
    // mkfifo exists only on Unix, so the row is left out elsewhere, together with the else branch
    // that would create the pipe.
    QTest::newRow("tube") << u"tube"_s;
#endif
}

void TestDetail::pasUnFichierOrdinaire()
{
    QFETCH(QString, genre);
    const QTemporaryDir tmp;
    const QString chemin = tmp.filePath(u"Léa_Detail.txt"_s);
    // On systems other than Unix the else disappears and the folder is the only row, so the path
    // has still been created before the reading.
    if (genre == u"dossier"_s)
        QVERIFY(QDir().mkdir(chemin));
#ifdef Q_OS_UNIX
    else
        QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
#endif
    // Opening a pipe for reading normally waits for a writer, and there is none here: a reader
    // that opened it that way would hang. Both rows expect the same system message.
    try {
        LireFichierDetail(chemin);
        // Reached only if nothing was thrown; QFAIL records the failure and leaves the function.
        QFAIL("lu sans erreur");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), u"Accès au fichier refusé"_s);
    }
}

void TestDetail::texteLignesIllisibles_data()
{
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QString>("texte");
    // Zero gives an empty text, not "0 ligne", so a caller can tell that there is nothing to
    // report.
    QTest::newRow("aucune") << 0 << QString();
    QTest::newRow("une") << 1 << u"1 ligne illisible ignorée"_s;
    // The noun and both adjectives take the plural.
    QTest::newRow("plusieurs") << 12 << u"12 lignes illisibles ignorées"_s;
}

void TestDetail::texteLignesIllisibles()
{
    QFETCH(int, nombre);
    QFETCH(QString, texte);
    QCOMPARE(TexteLignesIllisibles(nombre), texte);
}

// The guiless main creates a QCoreApplication, so no display is needed. The .moc file is included
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestDetail)
#include "tst_Detail.moc"
