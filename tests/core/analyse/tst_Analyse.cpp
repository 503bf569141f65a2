// Analyse des erreurs d'un élève et d'un groupe : périodes, filtre par dossier, totaux de
// la classe lus dans un vrai dossier de groupe, sans jamais y écrire.

#include "Analyse.h"
#include "ErreurES.h"
#include "FauxPhonemiseur.h"
#include "Fichiers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Runs the error analysis on small detail texts and on group folders built in temporary
// directories, then compares the counts, errors and weeks it returns with expected values. One
// path goes from LireDetail or LireFichierDetail to AnalyserEleve, the other reads a whole group
// folder through AnalyserGroupe; some tests take both and demand the same numbers. Results are
// flattened to short strings so that a failed comparison can be read at once. initTestCase must
// fill the shared group folder before classe reads it; the other tests that need a folder create
// their own.
ExerciceDetail exercice(QDate date, const QString& dateTexte, const QString& dossier)
{
    ExerciceDetail e;
    e.date = date;
    e.dateTexte = dateTexte;
    e.dossier = dossier;
    return e;
}

// Keeps the order of the input, so comparing two such lists also checks the order of the
// exercises. The date text is used because an exercise such as "hier" has no valid QDate to print.
QStringList datesTextes(const QList<ExerciceDetail>& exercices)
{
    QStringList dates;
    for (const ExerciceDetail& e : exercices)
        dates << e.dateTexte;
    return dates;
}

// Les types d'un essai faux tels que les donne l'analyse d'une erreur : les totaux doivent
// en être la somme, quelle que soit la façon dont chaque essai est classé.
std::array<int, NombreTypesErreur> typesAttendus(const QList<QPair<QStringList, QString>>& essais)
{
    // The braces set the counters to zero, which the increments below rely on.
    std::array<int, NombreTypesErreur> totaux{};
    // A phonemiser of its own: the calls made here never reach the counter of the one a test is
    // watching.
    test::FauxPhonemiseur phonemiseur;
    for (const auto& [reponses, ecrit] : essais) {
        // One wrong try may carry several types and adds one to each, so the sum of the totals can
        // exceed the number of tries.
        for (TypeErreur t : AnalyserErreur(reponses, ecrit, &phonemiseur).types)
            ++totaux[size_t(t)];
    }
    return totaux;
}

// Chaque fichier d'un dossier, son contenu et sa date : ce que l'analyse ne doit pas changer.
QStringList etatDuDossier(const QString& dossier)
{
    QStringList etat;
    // Hidden files and subfolders are included, so a lock or temporary file left behind anywhere
    // under the folder would change the result too.
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo info(chemin);
        // The modification time is kept beside the content: rewriting a file with identical bytes
        // would still count as a change. Hexadecimal keeps arbitrary bytes intact inside a string.
        etat << chemin + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u' ' +
                    QString::fromLatin1(lireOctets(chemin).toHex());
    }
    // QDirIterator promises no order, so two walks of an untouched folder are only comparable once
    // sorted.
    etat.sort();
    return etat;
}

// The line that closes an exercise in the detail texts. It carries its own line break, so the next
// header can be appended directly.
const QString Tirets = u"--------------------------------------------------------------------\n"_s;

// Un groupe d'un seul élève sous le dossier des bilans : son dossier, "/" final compris.
QString groupeDUnEleve(const QString& bilans, const QString& groupe, const QString& eleve,
                       const QString& detail)
{
    // The separator is only added after the group name: bilans must already end with "/".
    const QString dossier = bilans + groupe + u'/';
    // mkpath also succeeds on an existing folder, so a second call with the same group adds
    // another pupil to it, as semaines does. qFatal stands in for QVERIFY, which returns without a
    // value and cannot be used in a function that returns a QString.
    if (!QDir().mkpath(dossier))
        qFatal("dossier du groupe impossible à créer");
    // A pupil gets two files here: an empty one under the name alone, and the "_Detail" one that
    // holds the exercises.
    ecrireOctets(dossier + eleve + u".txt"_s, {});
    ecrireTexte(dossier + eleve + u"_Detail.txt"_s, detail);
    return dossier;
}

// Une semaine en texte : "02/09 ex 2 items 3 réussis 2", puis les types s'il y en a.
QString enTexte(const Semaine& s)
{
    QString t = u"%1 ex %2 items %3 réussis %4"_s.arg(s.lundi.toString(u"dd/MM"_s))
                    .arg(s.exercices)
                    .arg(s.items)
                    .arg(s.reussisPremier);
    // Types follow the fixed order of TousLesTypesErreur and zero counts are dropped, so equal
    // weeks give equal strings. typesDe must use the same order and the same format, since its
    // result is appended to expected week texts.
    for (TypeErreur type : TousLesTypesErreur()) {
        if (const int n = s.parType.at(size_t(type)))
            t += u", %1 %2"_s.arg(NomTypeErreur(type)).arg(n);
    }
    return t;
}

QStringList enTexte(const QList<Semaine>& semaines)
{
    QStringList l;
    for (const Semaine& s : semaines)
        l << enTexte(s);
    return l;
}

// Les types d'un essai, écrits comme enTexte.
QString typesDe(const QStringList& reponses, const QString& ecrit)
{
    // Starts with ", " when there is a type and is empty otherwise, so it can be glued straight
    // onto "02/09 ex 2 items 3 réussis 2". The types are computed by AnalyserErreur instead of
    // being written down, so these tests check the counting and not the classification.
    const auto totaux = typesAttendus({{reponses, ecrit}});
    QString t;
    for (TypeErreur type : TousLesTypesErreur()) {
        if (const int n = totaux.at(size_t(type)))
            t += u", %1 %2"_s.arg(NomTypeErreur(type)).arg(n);
    }
    return t;
}

} // namespace

// Qt Test runs the private slots in order of declaration, initTestCase before all others. A slot
// ending in "_data" is not a test: it fills the table of rows for the slot of the same name, which
// then runs once per row and reads its columns with QFETCH.
class TestAnalyse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nomsDesPeriodes();
    void periodes_data();
    void periodes();
    void eleve();
    void memeErreurAnalyseeUneFois();
    void classe_data();
    void classe();
    void cheminsDesDossiers_data();
    void cheminsDesDossiers();
    void itemsComptesUneFois_data();
    void itemsComptesUneFois();
    void eleveIllisibleLaisse_data();
    void eleveIllisibleLaisse();
    void reponsesDemesurees_data();
    void reponsesDemesurees();
    void exerciceSansFin();
    void semaines_data();
    void semaines();
    void datesDAutresPostes_data();
    void datesDAutresPostes();

private:
    // Lives as long as the test object and is removed with it. The two paths below point inside it
    // and are read by classe only.
    QTemporaryDir m_tmp;
    QString m_bilans;
    QString m_groupe;
};

// Un groupe de trois élèves : Léa et Tom ont travaillé, Zoé pas encore ; "Notes_CE1.txt"
// n'est pas un élève.
void TestAnalyse::initTestCase()
{
    // Both paths end in "/", because file names are appended to them without a separator.
    m_bilans = m_tmp.path() + u'/';
    m_groupe = m_bilans + u"CE1/"_s;
    QVERIFY(QDir().mkpath(m_groupe));
    for (const QString& nom : {u"Léa"_s, u"Tom"_s, u"Zoé"_s})
        ecrireOctets(m_groupe + nom + u".txt"_s, {});
    // The content looks like a genuine item line with two wrong tries. If this file were taken for
    // a pupil, classe would find a fourth row and an extra missed item "chien".
    ecrireTexte(m_groupe + u"Notes_CE1.txt"_s, u"chien : chiens - chiennes [9 s - 3 essais]\n"_s);
    // Two exercises. "maison" has two wrong tries, then comes back right, and stays one item; "le
    // chat" is right at once; "chien" is left wrong by the interruption. That makes 3 items with 1
    // right at the first try, hence 33%. The line without a colon is the single unreadable one.
    ecrireTexte(m_groupe + u"Léa_Detail.txt"_s,
                u"14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]\n"
                u"maison : maizon - mézon [25 s - 3 essais]\n"
                u"le chat : [4 s - 1 essai]\n"
                u"maison : [3 s - 1 essai (déjà tenté)]\n"
                u"\nTemps exercice : 32 s.\nScore : 8/10.\n"_s +
                    Tirets +
                    u"15/12/2023 à 09:00:00 - 1 item - Exercice sur [Chiens]\n"
                    u"ligne retouchée à la main\n"
                    u"chien : chiens\n\nExercice interrompu après 20 s.\n"_s +
                    Tirets);
    // One exercise, 2 items, 1 right at the first try: 50%. The wrong "maizon" is also one of
    // Léa's, so "maison" reaches 2 pupils and 3 wrong tries in the class.
    ecrireTexte(m_groupe + u"Tom_Detail.txt"_s,
                u"14/12/2023 à 14:00:00 - 2 items - Exercice sur [Dictées 1]\n"
                u"le chat : [2 s - 1 essai]\n"
                u"maison : maizon [9 s - 2 essais]\n"
                u"\nTemps exercice : 11 s.\nScore : 6/10.\n"_s +
                    Tirets);
    // An empty detail file must still give a row, "0 0 0 0%", with no division by the zero item
    // count.
    ecrireOctets(m_groupe + u"Zoé_Detail.txt"_s, {});
}

void TestAnalyse::nomsDesPeriodes()
{
    // Checks the labels and their order together: a period added or moved in ToutesLesPeriodes
    // makes this comparison fail.
    QStringList noms;
    for (Periode p : ToutesLesPeriodes())
        noms << NomPeriode(p);
    QCOMPARE(noms, (QStringList{u"Le dernier exercice"_s, u"Les 30 derniers jours"_s,
                                u"L'année scolaire"_s, u"Tout"_s}));
}

void TestAnalyse::periodes_data()
{
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QStringList>("gardes");

    // Thirty days ending on 13/06 start on 15/05, since 13 June minus 29 days is 15 May. The
    // exercises of 14/05 and 15/05 therefore sit on either side of the limit.
    const QDate juin(2024, 6, 13);
    // "hier" has no valid date and is still kept, because this period sets no date limit.
    QTest::newRow("tout") << Periode::Tout << juin << QString()
                          << QStringList{u"31/08/2023"_s, u"01/09/2023"_s, u"14/05/2024"_s,
                                         u"15/05/2024"_s, u"13/06/2024"_s, u"hier"_s};
    QTest::newRow("tout, un dossier")
        << Periode::Tout << juin << u"Dictées"_s
        << QStringList{u"31/08/2023"_s, u"14/05/2024"_s, u"15/05/2024"_s, u"hier"_s};
    // The last exercise is the last one in the list, not the one with the latest date: "hier" wins
    // over 13/06/2024 by its position.
    QTest::newRow("dernier exercice, même sans date")
        << Periode::DernierExercice << juin << QString() << QStringList{u"hier"_s};
    // The folder is applied before the last exercise is chosen. In the other order, "hier" from
    // Dictées would be picked first and nothing would remain for Chiens.
    QTest::newRow("dernier exercice du dossier")
        << Periode::DernierExercice << juin << u"Chiens"_s << QStringList{u"13/06/2024"_s};
    QTest::newRow("30 jours : aujourd'hui et les 29 d'avant")
        << Periode::TrenteJours << juin << QString()
        << QStringList{u"15/05/2024"_s, u"13/06/2024"_s};
    QTest::newRow("année scolaire depuis le 1er septembre")
        << Periode::AnneeScolaire << juin << QString()
        << QStringList{u"01/09/2023"_s, u"14/05/2024"_s, u"15/05/2024"_s, u"13/06/2024"_s};
    // On 31/08/2023 the running school year began on 01/09/2022. The exercises dated after that
    // day are left out too, so the period has an upper limit as well as a lower one.
    QTest::newRow("le 31 août finit l'année") << Periode::AnneeScolaire << QDate(2023, 8, 31)
                                              << QString() << QStringList{u"31/08/2023"_s};
    QTest::newRow("le 1er septembre en commence une")
        << Periode::AnneeScolaire << QDate(2023, 9, 1) << QString() << QStringList{u"01/09/2023"_s};
    // Counts back to 03/08/2023: the thirty days take no notice of the change of school year on 1
    // September.
    QTest::newRow("30 jours à cheval sur deux années")
        << Periode::TrenteJours << QDate(2023, 9, 1) << QString()
        << QStringList{u"31/08/2023"_s, u"01/09/2023"_s};
    QTest::newRow("année scolaire d'un dossier") << Periode::AnneeScolaire << juin << u"Chiens"_s
                                                 << QStringList{u"01/09/2023"_s, u"13/06/2024"_s};
}

void TestAnalyse::periodes()
{
    QFETCH(Periode, periode);
    QFETCH(QDate, aujourdhui);
    QFETCH(QString, dossier);
    QFETCH(QStringList, gardes);
    // One list for all rows, in order of date with the undated exercise last. The expected lists
    // follow this order, so the selection must not reorder what it keeps.
    const QList<ExerciceDetail> exercices{
        exercice(QDate(2023, 8, 31), u"31/08/2023"_s, u"Dictées"_s),
        exercice(QDate(2023, 9, 1), u"01/09/2023"_s, u"Chiens"_s),
        exercice(QDate(2024, 5, 14), u"14/05/2024"_s, u"Dictées"_s),
        exercice(QDate(2024, 5, 15), u"15/05/2024"_s, u"Dictées"_s),
        exercice(QDate(2024, 6, 13), u"13/06/2024"_s, u"Chiens"_s),
        exercice(QDate(), u"hier"_s, u"Dictées"_s),
    };
    QCOMPARE(datesTextes(ExercicesDeLaPeriode(exercices, periode, aujourdhui, dossier)), gardes);
}

// Les erreurs d'un élève dans l'ordre du fichier, celles de la période seulement, et le
// résumé par type : le plus fréquent d'abord, deux exemples différents au plus.
void TestAnalyse::eleve()
{
    // The older exercise "Vieux" must vanish from the result. "chat     chats" gives two accepted
    // answers separated by a run of spaces, and the last exercise has no closing dashes: the end
    // of the text closes it.
    const LectureDetail lecture =
        LireDetail(u"10/06/2024 à 10:00:00 - 2 items - Exercice sur [Vieux]\n"
                   u"bateau : bato [5 s - 2 essais]\n"_s +
                   Tirets +
                   u"12/06/2024 à 10:00:00 - 3 items - Exercice sur [Dictées]\n"
                   u"élève : eleve - élêve - eleve [5 s - 4 essais]\n"
                   u"chat     chats : chatts [3 s - 2 essais]\n"
                   u"illisible\n"_s);
    test::FauxPhonemiseur phonemiseur;
    const AnalyseEleve a = AnalyserEleve(lecture, Periode::DernierExercice, QDate(2024, 6, 13),
                                         &phonemiseur, u"Léa"_s);

    QStringList erreurs;
    for (const ErreurDatee& e : a.erreurs)
        erreurs << u"%1 %2 %3 %4→%5"_s.arg(e.eleve, e.date.toString(Qt::ISODate), e.dossier,
                                           e.analyse.attendu, e.analyse.ecrit);
    // "bateau" is absent because only the last exercise counts. "eleve", typed twice, appears
    // twice. "chatts" is compared with "chats", the nearer of the two accepted answers, and not
    // with the first one listed.
    QCOMPARE(erreurs, (QStringList{u"Léa 2024-06-12 Dictées élève→eleve"_s,
                                   u"Léa 2024-06-12 Dictées élève→élêve"_s,
                                   u"Léa 2024-06-12 Dictées élève→eleve"_s,
                                   u"Léa 2024-06-12 Dictées chats→chatts"_s}));
    QCOMPARE(a.lignesIllisibles, 1);

    // The repeated "eleve" is listed twice here as well, since the summary counts tries and not
    // distinct mistakes.
    const auto totaux = typesAttendus({{{u"élève"_s}, u"eleve"_s},
                                       {{u"élève"_s}, u"élêve"_s},
                                       {{u"élève"_s}, u"eleve"_s},
                                       {{u"chat"_s, u"chats"_s}, u"chatts"_s}});
    // Together with the loop below, this proves that the summary has one entry per type found,
    // with none missing and none at zero.
    int nombreTypes = 0;
    for (int n : totaux)
        nombreTypes += n > 0;
    QCOMPARE(a.resume.size(), nombreTypes);
    for (qsizetype i = 0; i < a.resume.size(); ++i) {
        const ResumeType& r = a.resume[i];
        QCOMPARE(r.nombre, totaux[size_t(r.type)]);
        // Equal counts may come in either order; only a rise from one entry to the next is
        // refused.
        if (i > 0)
            QVERIFY(a.resume[i - 1].nombre >= r.nombre);
        // Every type listed has at least one example, since it comes from at least one wrong try.
        QVERIFY(!r.exemples.isEmpty() && r.exemples.size() <= 2);
        // Putting the examples in a set removes duplicates, so equal sizes mean they all differ.
        QCOMPARE(QSet<QString>(r.exemples.begin(), r.exemples.end()).size(), r.exemples.size());
    }
}

// Une classe refait sans cesse les mêmes fautes : chacune ne passe qu'une fois par le
// phonémiseur, si souvent qu'elle revienne.
void TestAnalyse::memeErreurAnalyseeUneFois()
{
    const QString entete = u"12/06/2024 à 10:00:00 - 1 item - Exercice sur [Dictées]\n"_s;
    // "3 essais" with two wrong answers written: the right third try is not spelled out. Each copy
    // of the line therefore brings exactly two errors.
    const QString ligne = u"oiseau : oiso - oizo [5 s - 3 essais]\n"_s;
    test::FauxPhonemiseur une;
    AnalyserEleve(LireDetail(entete + ligne), Periode::Tout, QDate(2024, 6, 13), &une);
    test::FauxPhonemiseur cent;
    const AnalyseEleve a = AnalyserEleve(LireDetail(entete + ligne.repeated(100)), Periode::Tout,
                                         QDate(2024, 6, 13), &cent);
    // 100 lines with 2 wrong tries each: repeated mistakes are all listed, even though their
    // analysis is done once.
    QCOMPARE(a.erreurs.size(), 200);
    // The single line sets the reference, so the test does not depend on how many calls one
    // analysis takes, only on that number not growing with repetition.
    QCOMPARE(cent.appels, une.appels);

    // Dans la classe, sans la liste des erreurs, chaque essai compte encore.
    QTemporaryDir tmp;
    const QString groupe = tmp.path() + u"/CM1/"_s;
    QVERIFY(QDir().mkpath(groupe));
    ecrireOctets(groupe + u"Léo.txt"_s, {});
    ecrireTexte(groupe + u"Léo_Detail.txt"_s, entete + ligne.repeated(100));
    test::FauxPhonemiseur classe;
    const BilanClasse bilan =
        AnalyserGroupe(tmp.path() + u'/', groupe, Periode::Tout, QDate(2024, 6, 13), {}, &classe);
    // No callback is passed in this analysis, so the reuse of results must also hold when only the
    // totals are built.
    QCOMPARE(classe.appels, une.appels);
    std::array<int, NombreTypesErreur> parType{};
    // Spreads the pupil's summary over a full array; types missing from the summary stay at zero,
    // as the class totals have them.
    for (const ResumeType& r : a.resume)
        parType[size_t(r.type)] = r.nombre;
    QVERIFY(bilan.parType == parType);
    // value(0) gives a default row if the list is empty, so a missing pupil ends in a failed check
    // and not in an out-of-range access.
    QVERIFY(bilan.eleves.value(0).parType == parType);
    QCOMPARE(bilan.itemsManques.size(), 1);
    // The hundred returns of "oiseau" make one missed item, but its wrong tries add up: 100 times
    // 2.
    QCOMPARE(bilan.itemsManques[0].essais, 200);
}

void TestAnalyse::classe_data()
{
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<QString>("dossier");
    // Pupil, exercises, items, items right at the first try, percentage.
    QTest::addColumn<QStringList>("lignes");
    // Item, number of pupils who missed it, number of wrong tries over all of them.
    QTest::addColumn<QStringList>("manques");
    // Pupil, folder, then expected→written, one entry per wrong try in the order in which they are
    // handed over.
    QTest::addColumn<QStringList>("erreurs");

    QTest::newRow("tous les dossiers")
        << Periode::Tout << QString()
        << QStringList{u"Léa 2 3 1 33%"_s, u"Tom 1 2 1 50%"_s, u"Zoé 0 0 0 0%"_s}
        << QStringList{u"maison 2 3"_s, u"chien 1 1"_s}
        << QStringList{u"Léa Dictées 1 maison→maizon"_s, u"Léa Dictées 1 maison→mézon"_s,
                       u"Léa Chiens chien→chiens"_s, u"Tom Dictées 1 maison→maizon"_s};
    // Pupils with nothing in the chosen folder keep their row with zeros, so the class list has
    // the same length under every filter.
    QTest::newRow("un dossier") << Periode::Tout << u"Chiens"_s
                                << QStringList{u"Léa 1 1 0 0%"_s, u"Tom 0 0 0 0%"_s,
                                               u"Zoé 0 0 0 0%"_s}
                                << QStringList{u"chien 1 1"_s}
                                << QStringList{u"Léa Chiens chien→chiens"_s};
    // Each pupil has their own last exercise: Léa's is "Chiens" of 15/12, Tom's is "Dictées 1" of
    // 14/12.
    QTest::newRow("dernier exercice de chacun")
        << Periode::DernierExercice << QString()
        << QStringList{u"Léa 1 1 0 0%"_s, u"Tom 1 2 1 50%"_s, u"Zoé 0 0 0 0%"_s}
        << QStringList{u"chien 1 1"_s, u"maison 1 1"_s}
        << QStringList{u"Léa Chiens chien→chiens"_s, u"Tom Dictées 1 maison→maizon"_s};
    // For Léa this goes back past her last exercise to the last one in this folder. Its three
    // lines give 2 items, because "maison" comes back.
    QTest::newRow("dernier exercice du dossier")
        << Periode::DernierExercice << u"Dictées 1"_s
        << QStringList{u"Léa 1 2 1 50%"_s, u"Tom 1 2 1 50%"_s, u"Zoé 0 0 0 0%"_s}
        << QStringList{u"maison 2 3"_s}
        << QStringList{u"Léa Dictées 1 maison→maizon"_s, u"Léa Dictées 1 maison→mézon"_s,
                       u"Tom Dictées 1 maison→maizon"_s};
}

// Les totaux d'un vrai dossier de groupe (Windows-1252, CR LF), lus sans rien y changer.
void TestAnalyse::classe()
{
    QFETCH(Periode, periode);
    QFETCH(QString, dossier);
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, manques);
    QFETCH(QStringList, erreurs);

    // Taken before the first analysis and compared right after it; any later write by the test
    // itself would spoil the comparison.
    const QStringList avant = etatDuDossier(m_bilans);
    test::FauxPhonemiseur phonemiseur;
    // Errors arrive in batches through the callback, so they are joined before being counted and
    // compared.
    QList<ErreurDatee> rendues;
    const BilanClasse bilan =
        AnalyserGroupe(m_bilans, m_groupe, periode, QDate(2024, 6, 13), dossier, &phonemiseur,
                       [&](const QList<ErreurDatee>& paquet) { rendues += paquet; });
    QCOMPARE(etatDuDossier(m_bilans), avant);

    QStringList obtenues;
    for (const LigneClasse& l : bilan.eleves)
        obtenues << u"%1 %2 %3 %4 %5%"_s.arg(l.eleve)
                        .arg(l.exercices)
                        .arg(l.items)
                        .arg(l.reussisPremier)
                        .arg(l.pourcentPremier());
    QCOMPARE(obtenues, lignes);

    QStringList obtenus;
    for (const ItemManque& m : bilan.itemsManques)
        obtenus << u"%1 %2 %3"_s.arg(m.item).arg(m.eleves).arg(m.essais);
    QCOMPARE(obtenus, manques);

    QList<QPair<QStringList, QString>> essais;
    QStringList dites;
    // The count is kept apart from the batches, and the two must agree.
    QCOMPARE(bilan.nombreErreurs, rendues.size());
    for (const ErreurDatee& e : std::as_const(rendues)) {
        dites << u"%1 %2 %3→%4"_s.arg(e.eleve, e.dossier, e.analyse.attendu, e.analyse.ecrit);
        // Each error is analysed again against the expected answer it reports, which gives the
        // reference totals for the types.
        essais.append({{e.analyse.attendu}, e.analyse.ecrit});
    }
    QCOMPARE(dites, erreurs);

    // Les totaux par type : la somme des élèves, et celle des essais faux.
    const auto totaux = typesAttendus(essais);
    // Each type is checked twice, in the class total and in the sum of the pupils' rows, so an
    // error credited to the wrong level shows up.
    for (int t = 0; t < NombreTypesErreur; ++t) {
        int somme = 0;
        for (const LigneClasse& l : bilan.eleves)
            somme += l.parType[size_t(t)];
        QCOMPARE(bilan.parType[size_t(t)], totaux[size_t(t)]);
        QCOMPARE(somme, totaux[size_t(t)]);
    }

    // Sans la liste des erreurs, les types se comptent pareil.
    const BilanClasse sans =
        AnalyserGroupe(m_bilans, m_groupe, periode, QDate(2024, 6, 13), dossier, &phonemiseur);
    // Without a callback no list is delivered, yet the number of errors is still counted.
    QCOMPARE(sans.nombreErreurs, bilan.nombreErreurs);
    QVERIFY(sans.parType == bilan.parType);
    // Must come before the loop, which uses the same index in both lists.
    QCOMPARE(sans.eleves.size(), bilan.eleves.size());
    for (qsizetype i = 0; i < sans.eleves.size(); ++i)
        QVERIFY(sans.eleves[i].parType == bilan.eleves[i].parType);

    // Le filtre propose tous les dossiers de la période, même quand un seul est choisi.
    QCOMPARE(bilan.dossiers, (QStringList{u"Chiens"_s, u"Dictées 1"_s}));
    // The unreadable line belongs to "Chiens", yet the count stays at 1 in the row limited to
    // "Dictées 1": it covers what was read, not what was selected.
    QCOMPARE(bilan.lignesIllisibles, 1);
}

void TestAnalyse::cheminsDesDossiers_data()
{
    QTest::addColumn<QString>("exercice"); // l'en-tête et les lignes d'items
    QTest::addColumn<QString>("chemin");

    // Stops before the bracket so that each row can add its own folder name and items.
    const QString entete = u"12/06/2024 à 10:00:00 - 2 items - Exercice sur "_s;
    QTest::newRow("seul dossier de ce nom")
        << entete + u"[Couleurs]\nrouge : rouje [5 s - 2 essais]\n"_s << u"CE1/Couleurs"_s;
    // "maison" exists in both folders and decides nothing; "le chat" exists only in CE1 and
    // settles it. The copy under "Archives.2023" must not compete.
    QTest::newRow("items d'un seul des deux")
        << entete + u"[Dictée 1]\nle chat : [4 s - 1 essai]\nmaison : maizon [9 s - 2 essais]\n"_s
        << u"CE1/Dictée 1"_s;
    // A missed item helps as well, because the expected answer stands before the colon. The same
    // word in "Dictée 1.old" is ignored.
    QTest::newRow("items de l'autre")
        << entete + u"[Dictée 1]\nla souris : la souri [4 s - 2 essais]\n"_s << u"CE2/Dictée 1"_s;
    // La réponse juste est écrite telle que tapée : casse et blancs des bords acceptés.
    QTest::newRow("tapé autrement")
        << entete + u"[Dictée 1]\n Le Chat : [4 s - 1 essai]\n"_s << u"CE1/Dictée 1"_s;
    // The sound is named "la souris£souris.wav": the sign separates accepted answers, and either
    // one is enough to recognise the folder.
    QTest::newRow("une des réponses possibles")
        << entete + u"[Dictée 1]\nsouris : [4 s - 1 essai]\n"_s << u"CE2/Dictée 1"_s;
    // Both folders contain "maison", so the choice stays open and the bare name is kept instead of
    // a guess. This also requires the upper-case "maison.WAV" in CE1 to count as a sound;
    // otherwise CE2 would be the only match.
    QTest::newRow("items des deux")
        << entete + u"[Dictée 1]\nmaison : [2 s - 1 essai]\n"_s << u"Dictée 1"_s;
    QTest::newRow("item d'aucun") << entete + u"[Dictée 1]\ngirafe : [2 s - 1 essai]\n"_s
                                  << u"Dictée 1"_s;
    QTest::newRow("dossier disparu")
        << entete + u"[Ancien]\nchat : [2 s - 1 essai]\n"_s << u"Ancien"_s;
}

// Le fichier de détail n'écrit que le dernier nom du dossier : l'exercice est rangé sous le
// chemin entier, reconnu à ses items quand deux classes ont un dossier du même nom. Le
// filtre, les dossiers rencontrés et les erreurs rendues portent ce chemin.
void TestAnalyse::cheminsDesDossiers()
{
    QFETCH(QString, exercice);
    QFETCH(QString, chemin);

    QTemporaryDir tmp;
    const QString medias = tmp.path() + u"/_Medias/"_s;
    for (const QString& item :
         {u"CE1/Dictée 1/le chat.wav"_s, u"CE1/Dictée 1/maison.WAV"_s, u"CE1/Couleurs/rouge.wav"_s,
          u"CE2/Dictée 1/la souris£souris.wav"_s, u"CE2/Dictée 1/maison.wav"_s,
          u"CE2/Dictée 1/consigne.txt"_s,
          // Une copie de côté n'est pas un dossier d'exercice.
          u"CE1/Dictée 1.old/la souris.wav"_s, u"Archives.2023/Dictée 1/le chat.wav"_s}) {
        // Creates the parent folder of each sound; writing the file would fail without it.
        QVERIFY(QDir().mkpath(QFileInfo(medias + item).path()));
        ecrireOctets(medias + item, "RIFF");
    }
    const QString bilans = tmp.path() + u"/_Bilans/"_s;
    const QString groupe = groupeDUnEleve(bilans, u"CE2"_s, u"Inès"_s, exercice + Tirets);

    // The media folder is listed once and the result is passed by address to each analysis below,
    // so it has to outlive them.
    const CheminsExercices chemins = CheminsExercices::Lister(medias);
    // There is a single exercise, so both periods must give the same answer, whichever way the
    // last exercise is found.
    for (const Periode periode : {Periode::Tout, Periode::DernierExercice}) {
        QList<ErreurDatee> rendues;
        const auto recevoir = [&](const QList<ErreurDatee>& paquet) { rendues += paquet; };
        const QDate jour(2024, 6, 13);
        const BilanClasse tous =
            AnalyserGroupe(bilans, groupe, periode, jour, {}, nullptr, recevoir, &chemins);
        QCOMPARE(tous.dossiers, QStringList{chemin});
        // Rows with only right answers produce no error, so this loop has nothing to check for
        // them; the folder list above covers them.
        for (const ErreurDatee& e : std::as_const(rendues))
            QCOMPARE(e.dossier, chemin);
        const BilanClasse filtre =
            AnalyserGroupe(bilans, groupe, periode, jour, chemin, nullptr, {}, &chemins);
        // The path offered in the folder list must work as a filter exactly as it stands.
        QCOMPARE(filtre.eleves.value(0).exercices, 1);
        // Le dernier nom seul ne désigne plus l'exercice rangé sous un chemin.
        if (chemin.contains(u'/')) {
            // For "CE1/Dictée 1" the filter becomes "Dictée 1", which must not match by its
            // ending. Rows whose exercise kept its bare name are skipped, since that name is the
            // right filter for them.
            const BilanClasse nom = AnalyserGroupe(bilans, groupe, periode, jour,
                                                   chemin.section(u'/', -1), nullptr, {}, &chemins);
            QCOMPARE(nom.eleves.value(0).exercices, 0);
        }
    }
    // Sans dossier des médias, chaque exercice garde son nom.
    QVERIFY(CheminsExercices::Lister({}).estVide());
}

void TestAnalyse::itemsComptesUneFois_data()
{
    QTest::addColumn<QString>("lignes");
    // Items, justes dès leur première présentation, pourcentage : sur tout, puis sur le
    // dernier exercice.
    QTest::addColumn<QString>("tout");
    QTest::addColumn<QString>("dernier");

    // The header announces 2 items in every row, even above an exercise with a single line. The
    // expected counts follow the lines read, not this figure.
    const QString entete = u"12/06/2024 à 10:00:00 - 2 items - Exercice sur [Dictées]\n"_s;
    const QString fin = u"\nTemps exercice : 20 s.\nScore : 6/10.\n"_s + Tirets;
    QTest::newRow("tout juste du premier coup")
        << entete + u"maison : [2 s - 1 essai]\nle chat : [3 s - 1 essai]\n"_s + fin
        << u"2 2 100%"_s << u"2 2 100%"_s;
    // Three lines but two items. "maison" was missed when first shown, so its later success does
    // not count: 1 of 2.
    QTest::newRow("revenu juste")
        << entete +
               u"maison : maizon [9 s - 2 essais]\nle chat : [3 s - 1 essai]\n"
               u"maison : [2 s - 1 essai (déjà tenté)]\n"_s +
               fin
        << u"2 1 50%"_s << u"2 1 50%"_s;
    QTest::newRow("revenu faux, puis juste")
        << entete +
               u"maison : maizon [9 s - 2 essais]\nle chat : [3 s - 1 essai]\n"
               u"maison : mézon [4 s - 2 essais]\nmaison : [2 s - 1 essai (déjà tenté)]\n"_s +
               fin
        << u"2 1 50%"_s << u"2 1 50%"_s;
    // "le chat" is wrong, comes back and is cut off by the interruption before a right answer. It
    // remains one missed item beside "maison": 1 of 2.
    QTest::newRow("interrompu quand il revient")
        << entete +
               u"le chat : lechat [5 s - 2 essais]\nmaison : [2 s - 1 essai]\n"
               u"le chat : le cha\n\nExercice interrompu après 12 s.\n"_s +
               Tirets
        << u"2 1 50%"_s << u"2 1 50%"_s;
    // Repeats are merged within one exercise only. Over everything, "maison" counts twice, missed
    // then right, which gives 1 of 2; the last exercise alone gives 1 of 1.
    QTest::newRow("le même item dans deux exercices")
        << entete + u"maison : maizon [9 s - 2 essais]\nmaison : [2 s - 1 essai (déjà tenté)]\n"_s +
               fin + entete + u"maison : [2 s - 1 essai]\n"_s + fin
        << u"2 1 50%"_s << u"1 1 100%"_s;
}

// Un item manqué revient jusqu'à être juste du premier coup : il reste un seul item, et sa
// réponse juste quand il revient n'est pas une réussite au premier essai.
void TestAnalyse::itemsComptesUneFois()
{
    QFETCH(QString, lignes);
    QFETCH(QString, tout);
    QFETCH(QString, dernier);

    QTemporaryDir tmp;
    const QString groupe = groupeDUnEleve(tmp.path() + u'/', u"CE2"_s, u"Inès"_s, lignes);
    for (const Periode periode : {Periode::Tout, Periode::DernierExercice}) {
        const BilanClasse bilan =
            AnalyserGroupe(tmp.path() + u'/', groupe, periode, QDate(2024, 6, 13), {}, nullptr);
        // Also guards the call to first() below, which needs a non-empty list.
        QCOMPARE(bilan.eleves.size(), 1);
        const LigneClasse& l = bilan.eleves.first();
        QCOMPARE(u"%1 %2 %3%"_s.arg(l.items).arg(l.reussisPremier).arg(l.pourcentPremier()),
                 periode == Periode::Tout ? tout : dernier);
    }
}

void TestAnalyse::eleveIllisibleLaisse_data()
{
    // Names the kind of obstacle that the test puts in place of Tom's detail file.
    QTest::addColumn<QString>("genre");
    QTest::addColumn<QString>("raison");
    // %1 is left open here and filled with the path once the temporary folder is known.
    const QString refuse = u"Impossible d'ouvrir le fichier %1. Accès au fichier refusé"_s;
    QTest::newRow("dossier") << u"dossier"_s << refuse;
    // Tubes, droits POSIX et liens symboliques : rien de tel à poser ainsi sous Windows.
#ifdef Q_OS_UNIX
    QTest::newRow("tube") << u"tube"_s << refuse;
    QTest::newRow("illisible") << u"illisible"_s << refuse;
    QTest::newRow("lien hors des bilans")
        << u"lien"_s
        << u"Le fichier %1 mène hors du dossier des bilans : il n'est ni lu, ni écrit, ni "
           u"supprimé"_s;
#endif
}

// Le fichier de détail d'un élève qui ne se lit pas (posé là par un élève, ou abîmé) laisse
// cet élève de côté, nommé dans un avis ; les autres sont comptés et leurs erreurs rendues.
void TestAnalyse::eleveIllisibleLaisse()
{
    QFETCH(QString, genre);
    QFETCH(QString, raison);
    QTemporaryDir tmp;
    // A second temporary folder, outside the reports folder, to hold the target of the symbolic
    // link.
    QTemporaryDir ailleurs;
    const QString bilans = tmp.path() + u"/bilans/"_s;
    const QString groupe = bilans + u"CM2/"_s;
    QVERIFY(QDir().mkpath(groupe));
    ecrireOctets(groupe + u"Léa.txt"_s, {});
    ecrireOctets(groupe + u"Tom.txt"_s, {});
    ecrireTexte(groupe + u"Léa_Detail.txt"_s,
                u"12/06/2024 à 10:00:00 - 1 item - Exercice sur [Dictées]\n"
                u"chat : cha [2 s - 2 essais]\n"_s);
    const QString tom = groupe + u"Tom_Detail.txt"_s;
    // The branches that follow exist only on Unix, as do their rows; elsewhere the folder is the
    // only case.
    if (genre == u"dossier"_s) {
        QVERIFY(QDir().mkpath(tom));
    }
#ifdef Q_OS_UNIX
    else if (genre == u"tube"_s) {
        // Opening a FIFO for reading normally waits for a writer, and there is none here. An
        // analysis that opened it in the ordinary way would hang instead of failing.
        QCOMPARE(::mkfifo(QFile::encodeName(tom).constData(), 0600), 0);
    } else if (genre == u"illisible"_s) {
        // Root reads a file whatever its permissions, so the obstacle would not exist and the row
        // is skipped.
        if (::geteuid() == 0)
            QSKIP("l'administrateur lit tout : à relancer sans droits");
        ecrireTexte(tom, u"12/06/2024 à 10:00:00 - 1 item - Exercice sur [Dictées]\n"_s);
        QVERIFY(QFile::setPermissions(tom, {}));
    } else {
        const QString cible = ailleurs.path() + u"/Tom_Detail.txt"_s;
        // The target is a readable, well-formed detail file with an error of its own. If the link
        // were followed, Tom would get a row and "secrai" would show up among the errors.
        ecrireTexte(cible, u"12/06/2024 à 10:00:00 - 1 item - Exercice sur [Dictées]\n"
                           u"secret : secrai [2 s - 2 essais]\n"_s);
        QVERIFY(QFile::link(cible, tom));
    }
#endif
    // The path is shown with the separators of the platform, so the expected text has to convert
    // it too.
    const QString avis =
        u"Élève laissé de côté : Tom. "_s + raison.arg(QDir::toNativeSeparators(tom));

    // The analysis runs with and without a receiver for the errors; leaving the pupil aside must
    // give the same notice and counts in both cases.
    for (const bool liste : {false, true}) {
        QStringList rendues;
        const RecevoirErreurs recevoir = [&](const QList<ErreurDatee>& erreurs) {
            for (const ErreurDatee& e : erreurs)
                rendues << e.eleve + u' ' + e.analyse.ecrit;
        };
        // An empty RecevoirErreurs means that no list is wanted.
        const BilanClasse bilan = AnalyserGroupe(bilans, groupe, Periode::Tout, QDate(2024, 6, 13),
                                                 {}, nullptr, liste ? recevoir : RecevoirErreurs());
        QCOMPARE(bilan.elevesLaisses, QStringList{avis});
        QCOMPARE(bilan.eleves.size(), 1);
        QCOMPARE(bilan.eleves[0].eleve, u"Léa"_s);
        QCOMPARE(bilan.eleves[0].items, 1);
        // Léa's single error is counted even in the pass where nobody receives it.
        QCOMPARE(bilan.nombreErreurs, 1);
        QCOMPARE(bilan.itemsManques.size(), 1);
        QCOMPARE(rendues, liste ? QStringList{u"Léa cha"_s} : QStringList{});
    }
    // The "illisible" row took every right away; the owner gets read and write access back before
    // the temporary folder is removed.
    QFile::setPermissions(tom, QFile::ReadOwner | QFile::WriteOwner);
}

void TestAnalyse::reponsesDemesurees_data()
{
    QTest::addColumn<QString>("attendu");
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QString>("difference");
    QTest::addColumn<bool>("examine"); // types cherchés, pas seulement "autre"

    // Une phrase à la borne est alignée lettre à lettre, son accent reconnu.
    const QString phrase = u"le petit chat de la voisine dort sur le rebord de la fenetre "_s;
    // " élève" has 6 characters, so the whole answer is exactly LongueurMaxAlignee long, the last
    // length that is still aligned. The sentence repeated ten times gives 610 characters to cut
    // from; a larger limit would need more repeats to stay on the boundary.
    const QString debut = phrase.repeated(10).left(LongueurMaxAlignee - 6);
    QTest::newRow("à la borne") << debut + u" élève"_s << debut + u" eleve"_s
                                << debut + u" [é→e]l[è→e]ve"_s << true;
    // Au-delà, seuls le début et la fin communs sont gardés, le milieu en un écart.
    const QString a = u"ab"_s.repeated(15000);
    // Shifted by one letter, a and b share 29,999 letters in sequence, but neither their first nor
    // their last. An alignment would show two tiny gaps; the expected single gap over everything
    // shows that none was made.
    const QString b = u"ba"_s.repeated(15000);
    QTest::newRow("deux réponses de 30 000 lettres")
        << a << b << u"["_s + a + u'→' + b + u']' << false;
    // The common "début " and " fin" stay outside the brackets, which hold only the two long
    // middles.
    QTest::newRow("début et fin communs")
        << u"début "_s + a + u" fin"_s << u"début "_s + b + u" fin"_s
        << u"début ["_s + a + u'→' + b + u"] fin"_s << false;
    // One answer over the limit is enough, even when the other has 4 letters.
    QTest::newRow("écrit démesuré")
        << u"chat"_s << b << u"["_s + u"chat"_s + u'→' + b + u']' << false;
}

// Une ligne de détail aux réponses démesurées (60 Ko) s'analyse en mémoire et en temps
// bornés, dans la classe comme chez l'élève ; les vraies réponses, de quelques centaines de
// lettres au plus, restent examinées comme avant.
void TestAnalyse::reponsesDemesurees()
{
    QFETCH(QString, attendu);
    QFETCH(QString, ecrit);
    QFETCH(QString, difference);
    QFETCH(bool, examine);

    QTemporaryDir tmp;
    const QString groupe = tmp.path() + u"/CM1/"_s;
    QVERIFY(QDir().mkpath(groupe));
    ecrireOctets(groupe + u"Léo.txt"_s, {});
    // The same line is written twice, so two errors are expected and a reused analysis must give
    // the same result as the first.
    const QString ligne = attendu + u" : "_s + ecrit + u" [5 s - 2 essais]\n"_s;
    ecrireTexte(groupe + u"Léo_Detail.txt"_s,
                u"12/06/2024 à 10:00:00 - 2 items - Exercice sur [Dictées]\n"_s + ligne + ligne);
    test::FauxPhonemiseur phonemiseur;
    QList<ErreurDatee> erreurs;
    const BilanClasse bilan =
        AnalyserGroupe(tmp.path() + u'/', groupe, Periode::Tout, QDate(2024, 6, 13), {},
                       &phonemiseur, [&](const QList<ErreurDatee>& paquet) { erreurs += paquet; });
    // A huge line is still a valid one: it must be analysed, not set aside as unreadable.
    QCOMPARE(bilan.lignesIllisibles, 0);
    QCOMPARE(erreurs.size(), 2);
    for (const ErreurDatee& e : std::as_const(erreurs)) {
        QCOMPARE(e.analyse.attendu, attendu);
        QCOMPARE(e.analyse.ecrit, ecrit);
        QCOMPARE(DifferenceEnTexte(e.analyse.ecarts), difference);
        // Beyond the limit the types are exactly Autre, alone. Within it, some other result is
        // required.
        QCOMPARE(e.analyse.types == QList<TypeErreur>{TypeErreur::Autre}, !examine);
    }
    if (examine)
        QVERIFY(erreurs[0].analyse.types.contains(TypeErreur::Accent));
    else
        QCOMPARE(bilan.parType[size_t(TypeErreur::Autre)], 2);
    // Trop long, un texte n'est pas demandé au phonémiseur.
    QCOMPARE(phonemiseur.appels > 0, examine);

    // The line is given without any exercise header and must still yield its error.
    const AnalyseEleve eleve =
        AnalyserEleve(LireDetail(ligne), Periode::Tout, QDate(2024, 6, 13), &phonemiseur);
    QCOMPARE(eleve.erreurs.size(), 1);
    QCOMPARE(DifferenceEnTexte(eleve.erreurs[0].analyse.ecarts), difference);
}

// Un exercice sans fin (des milliers d'items sans séparateur) est lu en morceaux, jamais
// tout entier en mémoire ; il reste un seul exercice, et le dernier exercice de l'élève.
void TestAnalyse::exerciceSansFin()
{
    QString texte = u"11/06/2024 à 10:00:00 - 1 item - Exercice sur [Avant]\n"
                    u"chien : chiens [2 s - 2 essais]\n"_s +
                    Tirets + u"12/06/2024 à 10:00:00 - 3 items - Exercice sur [Dictées]\n"_s;
    // Even numbers give a missed "maison", odd ones a right "chat": 1250 lines of each, with no
    // dashes between or after them.
    for (int i = 0; i < 2500; ++i)
        texte += i % 2 ? u"chat : [2 s - 1 essai]\n"_s : u"maison : maizon [2 s - 2 essais]\n"_s;

    const LectureDetail lecture = LireDetail(texte);
    // "Avant" plus at least two pieces; with fewer, the text would not have been split and the
    // checks below would prove nothing.
    QVERIFY(lecture.exercices.size() > 2);
    qsizetype items = 0;
    for (qsizetype i = 1; i < lecture.exercices.size(); ++i) {
        const ExerciceDetail& e = lecture.exercices[i];
        // Only the pieces after the first are marked as a continuation. Each one repeats the
        // folder and date of the header, so it can be filtered on its own.
        QCOMPARE(e.suite, i > 1);
        QCOMPARE(e.dossier, u"Dictées"_s);
        QCOMPARE(e.dateTexte, u"12/06/2024"_s);
        items += e.items.size();
    }
    // No line is lost or read twice where the pieces meet.
    QCOMPARE(items, 2500);
    // The last exercise must bring back all of its pieces, that is everything except "Avant".
    // Taking only the final piece would lose most of its items.
    QCOMPARE(ExercicesDeLaPeriode(lecture.exercices, Periode::DernierExercice, QDate(2024, 6, 13))
                 .size(),
             lecture.exercices.size() - 1);

    QTemporaryDir tmp;
    const QString groupe = groupeDUnEleve(tmp.path() + u'/', u"CM1"_s, u"Léo"_s, texte);
    for (const Periode periode : {Periode::Tout, Periode::DernierExercice}) {
        const BilanClasse bilan =
            AnalyserGroupe(tmp.path() + u'/', groupe, periode, QDate(2024, 6, 13), {}, nullptr);
        const bool tout = periode == Periode::Tout;
        // The pieces count as one exercise, so the total is 2 with "Avant" and 1 without it.
        QCOMPARE(bilan.eleves.value(0).exercices, tout ? 2 : 1);
        // "maison", manqué puis revenu d'un morceau à l'autre, est un seul item.
        QCOMPARE(bilan.eleves.value(0).items, tout ? 1252 : 1251);
        QCOMPARE(bilan.eleves.value(0).reussisPremier, 1250);
        // One wrong try for each of the 1250 "maison" lines, plus "chiens" from "Avant".
        QCOMPARE(bilan.nombreErreurs, tout ? 1251 : 1250);
        QCOMPARE(bilan.dossiers,
                 tout ? (QStringList{u"Avant"_s, u"Dictées"_s}) : QStringList{u"Dictées"_s});
    }
}

// Defines main with an application object that needs no display. It only requires the class
// declaration, so the test bodies can go on after it.
QTEST_GUILESS_MAIN(TestAnalyse)
void TestAnalyse::semaines_data()
{
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QStringList>("lea");
    QTest::addColumn<QStringList>("hugo");
    QTest::addColumn<QStringList>("groupe"); // vacances comprises

    // Monday 02/09 and Sunday 08/09 share a week: 2 exercises. "le chat" counts in each and the
    // repeated "maison" once, so 3 items, 2 of them right at the first try.
    const QString lea1 = u"02/09 ex 2 items 3 réussis 2"_s + typesDe({u"maison"_s}, u"maizon"_s);
    const QString lea2 =
        u"23/09 ex 1 items 1 réussis 0"_s + typesDe({u"les chats"_s}, u"les chat"_s);
    // Friday 13/09 is filed under its Monday, 09/09.
    const QString hugo = u"09/09 ex 1 items 1 réussis 1"_s;
    // Nobody worked in the week of 16/09, so it appears empty between the others in the group's
    // list but not in the pupils' own lists.
    QTest::newRow("tout") << Periode::Tout << QString() << QStringList{lea1, lea2}
                          << QStringList{hugo}
                          << QStringList{lea1, hugo, u"16/09 ex 0 items 0 réussis 0"_s, lea2};
    // Du 03/09 au 02/10 : le dimanche de Léa en est, pas son lundi.
    const QString debut = u"02/09 ex 1 items 1 réussis 1"_s;
    QTest::newRow("30 jours") << Periode::TrenteJours << QString() << QStringList{debut, lea2}
                              << QStringList{hugo}
                              << QStringList{debut, hugo, u"16/09 ex 0 items 0 réussis 0"_s, lea2};
    // Empty weeks are added only between weeks that have exercises, so nothing comes before 23/09
    // here.
    QTest::newRow("un dossier") << Periode::Tout << u"Accords"_s << QStringList{lea2}
                                << QStringList{} << QStringList{lea2};
    QTest::newRow("dernier exercice")
        << Periode::DernierExercice << QString() << QStringList{lea2} << QStringList{hugo}
        << QStringList{hugo, u"16/09 ex 0 items 0 réussis 0"_s, lea2};
}

// Semaine après semaine, les comptes de la vue de la classe : du lundi au dimanche, les
// exercices sans date à part, les semaines sans exercice vides ; l'onglet d'un élève et la
// vue de son groupe disent les mêmes nombres.
void TestAnalyse::semaines()
{
    QFETCH(Periode, periode);
    QFETCH(QString, dossier);
    QFETCH(QStringList, lea);
    QFETCH(QStringList, hugo);
    QFETCH(QStringList, groupe);

    // Announces a number of items and a folder for a given date text; the text may be unreadable,
    // as "3?/09/2024" is.
    const auto entete = [](const QString& date, const QString& dossierExo, int items) {
        return u"%1 à 10:00:00 - %2 items - Exercice sur [%3]\n"_s.arg(date).arg(items).arg(
            dossierExo);
    };
    const QString fin = u"\nTemps exercice : 20 s.\nScore : 6/10.\n"_s + Tirets;
    // Lundi, puis dimanche de la même semaine ; une date illisible ; trois semaines plus tard.
    const QString detailLea =
        entete(u"02/09/2024"_s, u"Dictées"_s, 2) +
        u"maison : maizon [9 s - 2 essais]\nle chat : [3 s - 1 essai]\n"
        u"maison : [2 s - 1 essai (déjà tenté)]\n"_s +
        fin + entete(u"08/09/2024"_s, u"Dictées"_s, 1) + u"le chat : [3 s - 1 essai]\n"_s + fin +
        entete(u"3?/09/2024"_s, u"Dictées"_s, 1) + u"la souris : souri [4 s - 2 essais]\n"_s + fin +
        entete(u"26/09/2024"_s, u"Accords"_s, 1) + u"les chats : les chat [4 s - 2 essais]\n"_s +
        fin;
    const QString detailHugo =
        entete(u"13/09/2024"_s, u"Dictées"_s, 1) + u"maison : [2 s - 1 essai]\n"_s + fin;

    QTemporaryDir tmp;
    const QString bilans = tmp.path() + u'/';
    const QString dossierGroupe = groupeDUnEleve(bilans, u"CE1"_s, u"Léa"_s, detailLea);
    // Adds Hugo to the group folder made just above; the returned path is the same one and is not
    // needed.
    groupeDUnEleve(bilans, u"CE1"_s, u"Hugo"_s, detailHugo);

    test::FauxPhonemiseur phonemiseur;
    const QDate jour(2024, 10, 2);
    const BilanClasse bilan =
        AnalyserGroupe(bilans, dossierGroupe, periode, jour, dossier, &phonemiseur);
    QCOMPARE(bilan.eleves.size(), 2);
    // Hugo was created after Léa but is expected first, so the rows do not follow the order of
    // creation. The checks below rely on these two positions.
    QCOMPARE(bilan.eleves.at(0).eleve, u"Hugo"_s);
    QCOMPARE(enTexte(bilan.eleves.at(0).semaines), hugo);
    QCOMPARE(enTexte(bilan.eleves.at(1).semaines), lea);
    // SemainesSuivies adds the empty weeks, so the group's weeks go through it while the pupils'
    // weeks above are compared as they are.
    QCOMPARE(enTexte(SemainesSuivies(bilan.semaines)), groupe);

    // La liste des erreurs demandée en même temps ne change rien aux semaines.
    const BilanClasse avecErreurs = AnalyserGroupe(bilans, dossierGroupe, periode, jour, dossier,
                                                   &phonemiseur, [](const QList<ErreurDatee>&) {});
    // Even a receiver that ignores what it gets asks for the list, which is enough to check that
    // case.
    QVERIFY(avecErreurs.semaines == bilan.semaines);

    // L'onglet "Analyse" de l'élève lit son fichier entier, sans filtre de dossier.
    if (dossier.isEmpty()) {
        const AnalyseEleve analyse =
            AnalyserEleve(LireFichierDetail(dossierGroupe + u"Léa_Detail.txt"_s), periode, jour,
                          &phonemiseur, u"Léa"_s);
        QCOMPARE(enTexte(analyse.semaines), lea);
    }
}

void TestAnalyse::datesDAutresPostes_data()
{
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<int>("exercices");
    QTest::addColumn<QStringList>("semaines");

    // "9/16/24" can only be 16 September, as there is no month 16. With "18 Sep 2024" it falls in
    // the week of Monday 16/09: 2 items, of which "le chat" is right at the first try.
    const QString lundi16 = u"16/09 ex 2 items 2 réussis 1"_s + typesDe({u"maison"_s}, u"maizon"_s);
    const QString lundi23 = u"23/09 ex 1 items 1 réussis 1"_s;
    // L'exercice sans date n'a pas de semaine ; seul "Tout" le compte.
    QTest::newRow("tout") << Periode::Tout << 4 << QStringList{lundi16, lundi23};
    // Counting back from 02/10/2024 the period starts on 03/09, so the three dated exercises are
    // inside it.
    QTest::newRow("30 jours") << Periode::TrenteJours << 3 << QStringList{lundi16, lundi23};
    QTest::newRow("année scolaire") << Periode::AnneeScolaire << 3 << QStringList{lundi16, lundi23};
    // The last exercise in the file, "Sep 23, 2024", is on a Monday and so labels its own week.
    QTest::newRow("dernier exercice") << Periode::DernierExercice << 1 << QStringList{lundi23};
}

// Les fichiers d'une classe écrits par des postes aux réglages différents : chaque date qui
// ne se lit que d'une façon range son exercice dans sa semaine et sa période ; une date
// ambiguë n'est pas devinée, elle est comptée pour l'avis à l'enseignant.
void TestAnalyse::datesDAutresPostes()
{
    QFETCH(Periode, periode);
    QFETCH(int, exercices);
    QFETCH(QStringList, semaines);

    const auto entete = [](const QString& date) {
        return date + u" à 10:00:00 - 1 item - Exercice sur [Dictées]\n"_s;
    };
    const QString fin = u"\nTemps exercice : 20 s.\nScore : 6/10.\n"_s + Tirets;
    // "09/10/24" is the ambiguous one: 9 October or 10 September. The three other dates have a
    // single possible reading.
    const QString detail = entete(u"9/16/24"_s) + u"maison : maizon [9 s - 2 essais]\n"_s + fin +
                           entete(u"18 Sep 2024"_s) + u"le chat : [3 s - 1 essai]\n"_s + fin +
                           entete(u"09/10/24"_s) + u"la souris : souri [4 s - 2 essais]\n"_s + fin +
                           entete(u"Sep 23, 2024"_s) + u"le chat : [3 s - 1 essai]\n"_s + fin;
    QTemporaryDir tmp;
    const QString dossierGroupe = groupeDUnEleve(tmp.path() + u'/', u"CE1"_s, u"Léa"_s, detail);
    test::FauxPhonemiseur phonemiseur;
    const QDate jour(2024, 10, 2);

    const BilanClasse bilan =
        AnalyserGroupe(tmp.path() + u'/', dossierGroupe, periode, jour, {}, &phonemiseur);
    QCOMPARE(bilan.eleves.size(), 1);
    QCOMPARE(bilan.eleves.at(0).exercices, exercices);
    QCOMPARE(enTexte(bilan.eleves.at(0).semaines), semaines);
    // The same in every row: the undated exercise is reported even for the periods that leave it
    // out.
    QCOMPARE(bilan.exercicesSansDate, 1);
    // A header whose date is ambiguous is still understood as a header, so it is not counted as an
    // unreadable line.
    QCOMPARE(bilan.lignesIllisibles, 0);

    const AnalyseEleve analyse =
        AnalyserEleve(LireFichierDetail(dossierGroupe + u"Léa_Detail.txt"_s), periode, jour,
                      &phonemiseur, u"Léa"_s);
    // The pupil's own view must reach the same weeks and the same undated count as the group's
    // view of the same file.
    QCOMPARE(enTexte(analyse.semaines), semaines);
    QCOMPARE(analyse.exercicesSansDate, 1);

    // One exercise takes the singular "compté", several the plural "comptés", and zero gives an
    // empty text, so there is no notice to show.
    QCOMPARE(TexteExercicesSansDate(analyse.exercicesSansDate),
             u"1 exercice sans date lisible : compté seulement dans « Tout » et « Le dernier "
             u"exercice »"_s);
    QCOMPARE(TexteExercicesSansDate(3),
             u"3 exercices sans date lisible : comptés seulement dans « Tout » et « Le dernier "
             u"exercice »"_s);
    QVERIFY(TexteExercicesSansDate(0).isEmpty());
}

#include "tst_Analyse.moc"
