// Les semaines des courbes de progrès : vacances vides, bornes, types montrés d'abord, et ce
// qu'en lit un lecteur d'écran.

#include "Progres.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Builds one week for the tests from its Monday, its number of items and those right at first try.
// The type counts are optional; they are assigned rather than added, so a type listed twice in one
// call would keep its last number.
Semaine semaine(QDate lundi, int items, int reussis, QList<std::pair<TypeErreur, int>> types = {})
{
    Semaine s;
    s.lundi = lundi;
    // Fixed at one, so merging two of these weeks must give 2. Tests that need another number
    // overwrite the field afterwards.
    s.exercices = 1;
    s.items = items;
    s.reussisPremier = reussis;
    for (const auto& [type, n] : types)
        s.parType[size_t(type)] = n;
    return s;
}

// Turns weeks into short texts, so that one list comparison checks the order, the dates and the
// empty weeks together, and a failure shows readable dates.
QStringList lundis(const QList<Semaine>& semaines)
{
    QStringList l;
    for (const Semaine& s : semaines)
        l << s.lundi.toString(u"dd/MM/yy"_s) + (s.vide() ? u" vide"_s : QString());
    return l;
}

} // namespace

// Qt Test runs the private slots in the order they are declared and feeds each X from the rows of
// X_data. Each slot builds its own counters, so none relies on what another left behind.
class TestProgres : public QObject {
    Q_OBJECT

private slots:
    void lundi_data();
    void lundi();
    void comptes();
    void laissees();
    void texteLaissees_data();
    void texteLaissees();
    void texteSousLesCourbes();
    void suivies_data();
    void suivies();
    void typesLesPlusFrequents();
    void description();
};

void TestProgres::lundi_data()
{
    QTest::addColumn<QDate>("jour");
    QTest::addColumn<QDate>("lundi");
    // A Monday is its own answer and a Sunday still belongs to the Monday six days earlier. 1
    // January 2025 is a Wednesday, so its week starts in the previous year. An invalid date stays
    // invalid instead of becoming some real week.
    QTest::newRow("lundi") << QDate(2024, 9, 2) << QDate(2024, 9, 2);
    QTest::newRow("dimanche") << QDate(2024, 9, 8) << QDate(2024, 9, 2);
    QTest::newRow("semaine à cheval sur deux années") << QDate(2025, 1, 1) << QDate(2024, 12, 30);
    QTest::newRow("date illisible") << QDate() << QDate();
}

void TestProgres::lundi()
{
    QFETCH(QDate, jour);
    QFETCH(QDate, lundi);
    QCOMPARE(LundiDe(jour), lundi);
}

// Les semaines s'additionnent d'un élève à l'autre ; pleine, la liste garde les plus récentes.
void TestProgres::comptes()
{
    ComptesSemaines comptes;
    // semaine() answers with a pointer, null when the date can't be placed, so callers must test
    // it before counting.
    QVERIFY(!comptes.semaine(QDate()));
    // The second call brings an older week after a newer one, and liste() must still come out by
    // date. The two weeks of 9 September merge field by field: 1 + 1 exercises, 4 + 6 items, 3 + 1
    // successes, 1 + 2 phonetic errors. The percentage is worked out on the sums, 4 of 10, not
    // averaged from the two weeks.
    comptes.ajouter({semaine({2024, 9, 9}, 4, 3, {{TypeErreur::Phonetique, 1}})});
    comptes.ajouter(
        {semaine({2024, 9, 2}, 2, 2), semaine({2024, 9, 9}, 6, 1, {{TypeErreur::Phonetique, 2}})});
    const QList<Semaine> l = comptes.liste();
    QCOMPARE(lundis(l), (QStringList{u"02/09/24"_s, u"09/09/24"_s}));
    QCOMPARE(l.at(1).exercices, 2);
    QCOMPARE(l.at(1).items, 10);
    QCOMPARE(l.at(1).reussisPremier, 4);
    QCOMPARE(l.at(1).pourcentPremier(), 40);
    QCOMPARE(l.at(1).parType[size_t(TypeErreur::Phonetique)], 3);
    // Tuesday the 10th and Sunday the 15th must lead to the very same object, since the pointers
    // are compared and not the contents. Monday the 16th opens another week that was not created,
    // and trouver() answers null there.
    QCOMPARE(comptes.trouver(QDate(2024, 9, 15)), comptes.semaine(QDate(2024, 9, 10)));
    QVERIFY(!comptes.trouver(QDate(2024, 9, 16)));

    // Des dates de tous les siècles : la mémoire reste bornée, les dernières semaines restent.
    ComptesSemaines folles;
    const QDate debut(1900, 1, 1);
    // The loop runs SemainesMax + 11 times, one new week each time. Dates rise, so each new week
    // is accepted by pushing out the oldest; the first eleven are gone at the end, and asking
    // again for the very first is refused.
    for (qsizetype i = 0; i <= ComptesSemaines::SemainesMax + 10; ++i)
        QVERIFY(folles.semaine(debut.addDays(7 * i)));
    QVERIFY(!folles.semaine(debut));
    const QList<Semaine> gardees = folles.liste();
    QCOMPARE(gardees.size(), ComptesSemaines::SemainesMax);
    QCOMPARE(gardees.last().lundi, LundiDe(debut.addDays(7 * (ComptesSemaines::SemainesMax + 10))));
}

// Une horloge de poste déréglée écrit des dates à venir : elles ne prennent pas la place des
// vraies semaines, et chaque exercice laissé est compté pour l'avis.
void TestProgres::laissees()
{
    const QDate aujourdhui(2026, 12, 16); // un mercredi
    // Giving today's date to the constructor sets the limit beyond which an exercise counts as
    // dated in the future.
    ComptesSemaines comptes(aujourdhui);
    // Plays the part of a caller recording one exercise: ask for the week, count only if one is
    // given, and report whether it was kept. The refusals themselves are counted inside comptes.
    const auto exercice = [&](QDate jour) {
        Semaine* s = comptes.semaine(jour);
        if (s)
            ++s->exercices;
        return s != nullptr;
    };
    QVERIFY(exercice(QDate(2026, 12, 14)));
    QVERIFY(exercice(aujourdhui));
    QVERIFY(!exercice(aujourdhui.addDays(1))); // la même semaine, mais demain
    // Ses erreurs non plus ne vont pas à la semaine.
    QVERIFY(comptes.trouver(aujourdhui));
    // The week exists, but the day asked for is past today, so the search is refused as well. This
    // search adds nothing to the count of exercises left out, as the total below shows.
    QVERIFY(!comptes.trouver(aujourdhui.addDays(1)));
    // SemainesMax + 1 future weeks, enough to fill the whole list if they were kept. The September
    // 2026 exercise that follows is still accepted, which proves that they took no room.
    for (qsizetype i = 0; i <= ComptesSemaines::SemainesMax; ++i)
        QVERIFY(!exercice(QDate(2030, 1, 7).addDays(7 * i)));
    QVERIFY(exercice(QDate(2026, 9, 2)));
    QCOMPARE(lundis(comptes.liste()), (QStringList{u"31/08/26"_s, u"14/12/26"_s}));
    QCOMPARE(comptes.liste().last().exercices, 2);
    // Tomorrow's exercise plus the SemainesMax + 1 of the loop make SemainesMax + 2 to come.
    // Nothing was too old, hence the 0.
    QCOMPARE(comptes.laissees(), (SemainesLaissees{int(ComptesSemaines::SemainesMax) + 2, 0}));

    // Au-delà de la borne, les plus anciennes partent, leurs exercices comptés ; un exercice
    // plus ancien encore aussi.
    ComptesSemaines siecles(aujourdhui);
    // The weeks run from SemainesMax + 2 weeks ago up to today, which makes SemainesMax + 3 of
    // them: three more than the list holds.
    const QDate debut = aujourdhui.addDays(-7 * (ComptesSemaines::SemainesMax + 2));
    for (qsizetype i = 0; i < ComptesSemaines::SemainesMax + 3; ++i) {
        Semaine* s = siecles.semaine(debut.addDays(7 * i));
        QVERIFY(s);
        // Two exercises per week, so that counting the weeks dropped instead of their exercises
        // would give a wrong total.
        s->exercices += 2;
    }
    QVERIFY(!siecles.semaine(debut));
    QCOMPARE(siecles.liste().size(), ComptesSemaines::SemainesMax);
    QCOMPARE(siecles.liste().last().lundi, LundiDe(aujourdhui));
    // Three weeks pushed out with 2 exercises each, plus the one refused just above: 7 in all.
    QCOMPARE(siecles.laissees(), (SemainesLaissees{0, 3 * 2 + 1}));

    // Le groupe : ce que chaque élève a laissé, plus les semaines que son total ne garde pas.
    ComptesSemaines groupe;
    // Both weeks of comptes also exist in siecles, so the union still fits in SemainesMax and the
    // merge drops nothing. The totals left out are then just the sums: SemainesMax + 2 + 0 to come
    // and 0 + 6 + 1 too old.
    groupe.ajouter(comptes.liste(), comptes.laissees());
    groupe.ajouter(siecles.liste(), siecles.laissees());
    QCOMPARE(groupe.liste().size(), ComptesSemaines::SemainesMax);
    QCOMPARE(groupe.liste().last().exercices, 2 + 2);
    QCOMPARE(groupe.laissees().aVenir, int(ComptesSemaines::SemainesMax) + 2);
    QCOMPARE(groupe.laissees().anciens, 7);
    Semaine vieille = semaine({2000, 1, 3}, 5, 5);
    // Four exercises in a single week: the list is full of newer weeks, so this one is turned away
    // and all 4 must be added to the 7.
    vieille.exercices = 4;
    groupe.ajouter({vieille});
    QCOMPARE(groupe.liste().size(), ComptesSemaines::SemainesMax);
    QCOMPARE(groupe.laissees().anciens, 7 + 4);
}

void TestProgres::texteLaissees_data()
{
    QTest::addColumn<int>("aVenir");
    QTest::addColumn<int>("anciens");
    QTest::addColumn<QString>("texte");
    // Ends the sentence about future dates in the singular and in the plural alike. Each number
    // picks its own agreement, a zero drops its sentence, and when both remain they are joined by
    // one space.
    const QString horloge = u" : l'horloge d'un poste était sans doute mal réglée."_s;
    QTest::newRow("rien") << 0 << 0 << QString();
    QTest::newRow("un à venir")
        << 1 << 0
        << u"1 exercice daté après aujourd'hui n'est pas dans les progrès par semaine"_s + horloge;
    QTest::newRow("trois à venir")
        << 3 << 0
        << u"3 exercices datés après aujourd'hui ne sont pas dans les progrès par semaine"_s +
               horloge;
    QTest::newRow("un ancien") << 0 << 1
                               << u"Les progrès par semaine s'arrêtent aux 1000 dernières "
                                  u"semaines : 1 exercice plus ancien n'y est pas."_s;
    QTest::newRow("les deux")
        << 2 << 5
        << u"2 exercices datés après aujourd'hui ne sont pas dans les progrès par semaine"_s +
               horloge +
               u" Les progrès par semaine s'arrêtent aux 1000 dernières semaines : 5 "
               u"exercices plus anciens n'y sont pas."_s;
}

void TestProgres::texteLaissees()
{
    QFETCH(int, aVenir);
    QFETCH(int, anciens);
    QFETCH(QString, texte);
    QCOMPARE(TexteSemainesLaissees({aVenir, anciens}), texte);
}

void TestProgres::suivies_data()
{
    QTest::addColumn<QList<Semaine>>("semaines");
    QTest::addColumn<QStringList>("attendues");
    QTest::newRow("aucune") << QList<Semaine>{} << QStringList{};
    QTest::newRow("une seule") << QList<Semaine>{semaine({2024, 9, 2}, 1, 1)}
                               << QStringList{u"02/09/24"_s};
    // Two weeks of exercises three weeks apart: the Mondays between them, 21 and 28 October, must
    // be created as empty weeks so that the curve keeps its time scale.
    QTest::newRow("vacances de la Toussaint")
        << QList<Semaine>{semaine({2024, 10, 14}, 1, 1), semaine({2024, 11, 4}, 1, 0)}
        << QStringList{u"14/10/24"_s, u"21/10/24 vide"_s, u"28/10/24 vide"_s, u"04/11/24"_s};
}

void TestProgres::suivies()
{
    QFETCH(QList<Semaine>, semaines);
    QFETCH(QStringList, attendues);
    QCOMPARE(lundis(SemainesSuivies(semaines)), attendues);
}

void TestProgres::typesLesPlusFrequents()
{
    // Summed over both weeks, Homophone has 1 + 3 = 4 errors while Phonetique and Decoupage have 2
    // each. At that tie Phonetique must come first, so the order stays predictable.
    const QList<Semaine> semaines{
        semaine({2024, 9, 2}, 5, 1, {{TypeErreur::Homophone, 1}, {TypeErreur::Phonetique, 2}}),
        semaine({2024, 9, 9}, 5, 1, {{TypeErreur::Homophone, 3}, {TypeErreur::Decoupage, 2}})};
    QCOMPARE(
        TypesLesPlusFrequents(semaines, 3),
        (QList<TypeErreur>{TypeErreur::Homophone, TypeErreur::Phonetique, TypeErreur::Decoupage}));
    QCOMPARE(TypesLesPlusFrequents(semaines, 1), QList<TypeErreur>{TypeErreur::Homophone});
    // Un type sans erreur n'est jamais proposé d'office.
    QCOMPARE(TypesLesPlusFrequents(semaines, 10).size(), 3);
    QVERIFY(TypesLesPlusFrequents({semaine({2024, 9, 2}, 5, 5)}, 3).isEmpty());
}

// Chaque semaine dite avec ses nombres ; une suite de semaines sans exercice dite une fois.
void TestProgres::description()
{
    // Filling the gap gives four weeks, two of them empty. In the text they become one span that
    // ends on Sunday 3 November, the last day of the second empty week, not on its Monday. The
    // percentages are 6 of 8 and 1 of 4.
    const QList<Semaine> suivies =
        SemainesSuivies({semaine({2024, 10, 14}, 8, 6, {{TypeErreur::Homophone, 2}}),
                         semaine({2024, 11, 4}, 4, 1)});
    QCOMPARE(DescriptionProgres(suivies, {TypeErreur::Homophone}),
             u"Semaine du 14/10/2024 : 8 items, 75 % réussis au premier essai, %1 2. "
             u"Du 21/10/2024 au 03/11/2024 : aucun exercice. "
             u"Semaine du 04/11/2024 : 4 items, 25 % réussis au premier essai, %1 0."_s.arg(
                 NomTypeErreur(TypeErreur::Homophone)));
    QCOMPARE(DescriptionProgres({}, {}), TexteAucuneSemaine());

    // Sur le papier, les semaines qui ont un exercice, une colonne par type montré.
    QCOMPARE(EnTetesProgres({TypeErreur::Homophone}).size(), 5);
    // All four weeks go in and two rows come out, since the empty ones are skipped on paper. Each
    // row has the date, exercises, items, percentage and one cell per type asked for, which
    // matches the five headers.
    QCOMPARE(LignesProgres(suivies, {TypeErreur::Homophone}),
             (QList<QStringList>{{u"14/10/2024"_s, u"1"_s, u"8"_s, u"75"_s, u"2"_s},
                                 {u"04/11/2024"_s, u"1"_s, u"4"_s, u"25"_s, u"0"_s}}));
}

// Les courbes s'arrêtent aux dix dernières années : ce qui est avant est dit sous elles.
void TestProgres::texteSousLesCourbes()
{
    Semaine vieille = semaine({2000, 1, 3}, 5, 5);
    vieille.exercices = 3;
    const QList<Semaine> semaines{vieille, semaine({2013, 9, 2}, 1, 1), semaine({2015, 9, 7}, 1, 1),
                                  semaine({2024, 9, 2}, 5, 1)};
    const QList<Semaine> suivies = SemainesSuivies(semaines);
    // The first week drawn is only bracketed: later than the 2013 one, no later than the 2015 one.
    QVERIFY(suivies.first().lundi > QDate(2013, 9, 2));
    QVERIFY(suivies.first().lundi <= QDate(2015, 9, 7));
    // The 3 exercises of 2000 and the one of 2013 fall before the ten years that end with the 2024
    // week, hence 4. Exercises are counted here too, not weeks.
    QCOMPARE(TexteSemainesLaissees({}, semaines),
             u"Les courbes montrent les dix dernières années : 4 exercices plus anciens n'y "
             u"sont pas."_s);
    // mid(2) keeps the 2015 and 2024 weeks, which the curves both show. No sentence about the
    // curves may then be added to the one about future dates.
    QCOMPARE(TexteSemainesLaissees({1, 0}, semaines.mid(2)), TexteSemainesLaissees({1, 0}));
    QCOMPARE(TexteSemainesLaissees({}, {}), QString());
}

// Runs without a graphical application. The class is declared in this .cpp, so its moc output has
// to be included after it, or the slots would have no meta-object at link time.
QTEST_GUILESS_MAIN(TestProgres)
#include "tst_Progres.moc"
