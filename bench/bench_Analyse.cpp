// L'analyse des erreurs d'une classe entière sur une année, face à la seule lecture des
// mêmes fichiers : 30 élèves de 60 000 lignes de détail chacun, un essai faux sur cinq. Puis
// une classe piégée (deux lignes aux réponses de 30 000 lettres, 32 Mo de réponses qui ne se
// répètent jamais) : analyse et export de toutes les erreurs face à la seule lecture, temps
// et pic de mémoire (pic_Mo, remis à zéro avant chaque mesure).
//
//   cmake --build BUILD --target bench_Analyse && BUILD/bench/bench_Analyse

#include "Analyse.h"
#include "EcrivainBrut.h"
#include "ExportFlux.h"
#include "FausseSynthese.h"
#include "Fichiers.h"
#include "PhonemiseurEspeak.h"
#include "Revision.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <ctime>
#include <memory>
#include <random>
#include <tuple>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// These two figures size the files that Classe writes and also serve as the yardstick of the
// checks: 30 × 60,000 gives the 1,800,000 pieces that BM_LectureSeule wants at least.
// LignesParEleve is a minimum, not an exact count, because a file stops only after a whole
// exercise.
constexpr int NombreEleves = 30;
constexpr int LignesParEleve = 60000;

// Des mots de dictée de l'école élémentaire.
const char16_t* const Mots[] = {
    u"maison",
    u"le chat",
    u"les chats",
    u"élève",
    u"école",
    u"maîtresse",
    u"cahier",
    u"crayon",
    u"gomme",
    u"cartable",
    u"récréation",
    u"leçon",
    u"dictée",
    u"tableau",
    u"fenêtre",
    u"porte",
    u"escalier",
    u"couloir",
    u"cantine",
    u"bibliothèque",
    u"livre",
    u"histoire",
    u"géographie",
    u"poème",
    u"chanson",
    u"musique",
    u"peinture",
    u"dessin",
    u"soleil",
    u"pluie",
    u"neige",
    u"nuage",
    u"orage",
    u"vent",
    u"automne",
    u"hiver",
    u"printemps",
    u"été",
    u"matin",
    u"après-midi",
    u"soir",
    u"nuit",
    u"semaine",
    u"année",
    u"lundi",
    u"mardi",
    u"mercredi",
    u"jeudi",
    u"vendredi",
    u"samedi",
    u"dimanche",
    u"janvier",
    u"février",
    u"août",
    u"septembre",
    u"décembre",
    u"famille",
    u"maman",
    u"papa",
    u"frère",
    u"sœur",
    u"grand-mère",
    u"grand-père",
    u"oncle",
    u"tante",
    u"cousin",
    u"bébé",
    u"enfant",
    u"garçon",
    u"fille",
    u"ami",
    u"voisin",
    u"chien",
    u"cheval",
    u"chevaux",
    u"oiseau",
    u"oiseaux",
    u"poisson",
    u"poussin",
    u"lapin",
    u"souris",
    u"éléphant",
    u"girafe",
    u"lion",
    u"tigre",
    u"loup",
    u"renard",
    u"hibou",
    u"hiboux",
    u"écureuil",
    u"papillon",
    u"abeille",
    u"fourmi",
    u"escargot",
    u"grenouille",
    u"forêt",
    u"arbre",
    u"feuille",
    u"fleur",
    u"herbe",
    u"jardin",
    u"champ",
    u"rivière",
    u"ruisseau",
    u"montagne",
    u"colline",
    u"plage",
    u"mer",
    u"océan",
    u"bateau",
    u"bateaux",
    u"train",
    u"voiture",
    u"vélo",
    u"avion",
    u"camion",
    u"autobus",
    u"gare",
    u"route",
    u"chemin",
    u"village",
    u"ville",
    u"rue",
    u"pont",
    u"château",
    u"châteaux",
    u"église",
    u"marché",
    u"boulangerie",
    u"pain",
    u"gâteau",
    u"gâteaux",
    u"pomme",
    u"poire",
    u"cerise",
    u"fraise",
    u"orange",
    u"citron",
    u"carotte",
    u"tomate",
    u"salade",
    u"haricot",
    u"fromage",
    u"lait",
    u"beurre",
    u"confiture",
    u"chocolat",
    u"bonbon",
    u"sucre",
    u"sel",
    u"eau",
    u"repas",
    u"déjeuner",
    u"dîner",
    u"goûter",
    u"assiette",
    u"fourchette",
    u"couteau",
    u"cuillère",
    u"verre",
    u"bouteille",
    u"chaise",
    u"table",
    u"lit",
    u"chambre",
    u"cuisine",
    u"salon",
    u"toit",
    u"mur",
    u"clé",
    u"téléphone",
    u"ordinateur",
    u"jouet",
    u"ballon",
    u"poupée",
    u"jeu",
    u"jeux",
    u"sport",
    u"course",
    u"piscine",
    u"natation",
    u"football",
    u"vacances",
    u"anniversaire",
    u"cadeau",
    u"cadeaux",
    u"fête",
    u"Noël",
    u"joyeux",
    u"heureux",
    u"content",
    u"triste",
    u"grand",
    u"grande",
    u"petit",
    u"petite",
    u"beau",
    u"belle",
    u"nouveau",
    u"nouvelle",
    u"vieux",
    u"vieille",
    u"blanc",
    u"blanche",
    u"noir",
    u"rouge",
    u"vert",
    u"bleu",
    u"jaune",
    u"toujours",
    u"jamais",
    u"souvent",
    u"beaucoup",
    u"aujourd'hui",
    u"demain",
    u"hier",
    u"maintenant",
    u"parce que",
    u"il mange",
    u"ils mangent",
    u"nous chantons",
    u"vous chantez",
    u"elle est partie",
    u"ils sont arrivés",
    u"il a",
    u"à la maison",
    u"c'est",
    u"s'il te plaît",
};

// Les dossiers d'exercice de l'année.
const QStringList Dossiers{u"Dictées 1"_s,  u"Dictées 2"_s,   u"Sons [o]"_s,  u"Accords"_s,
                           u"Homophones"_s, u"Mots outils"_s, u"Révisions"_s, u"Les animaux"_s};

// Les fautes d'un mot, comme les font les élèves : accents oubliés, lettres muettes ou
// doublées, sons écrits autrement, mots collés ou coupés, majuscule.
QStringList fautesDe(const QString& mot)
{
    // The order of the rules below matters: the cut to four at the end keeps the first two and the
    // last two spellings found.
    QStringList fautes;
    const auto ajouter = [&](const QString& f) {
        // A replacement that matches nothing gives the word back unchanged, and this test drops
        // it, so each rule can be tried without checking first that it applies. It also drops a
        // spelling that two rules both produce.
        if (f != mot && !f.isEmpty() && !fautes.contains(f))
            fautes.append(f);
    };
    QString sansAccent = mot;
    // These replacements add up on one string, unlike the later ones: "élève" becomes "eleve" in a
    // single fault, with no accent left.
    for (auto [de, vers] : std::initializer_list<std::pair<char16_t, char16_t>>{{u'é', u'e'},
                                                                                {u'è', u'e'},
                                                                                {u'ê', u'e'},
                                                                                {u'à', u'a'},
                                                                                {u'â', u'a'},
                                                                                {u'î', u'i'},
                                                                                {u'ô', u'o'},
                                                                                {u'û', u'u'},
                                                                                {u'ç', u'c'}})
        sansAccent.replace(QChar(de), QChar(vers));
    ajouter(sansAccent);
    ajouter(QString(mot).replace(u"é"_s, u"è"_s));
    // A double letter shrinks to one: "pomme" gives "pome". The copy is needed because replace()
    // changes the string it is called on, and mot must stay whole for the next rule.
    for (const QString& d : {u"nn"_s, u"ll"_s, u"tt"_s, u"ss"_s, u"pp"_s, u"rr"_s, u"mm"_s})
        ajouter(QString(mot).replace(d, d.left(1)));
    // A final letter from this list is dropped ("les chats" gives "les chat"), otherwise an s is
    // added ("lundi" gives "lundis"). One of the two happens for any word, so a non-empty word
    // gets at least one fault here.
    if (mot.endsWith(u's') || mot.endsWith(u't') || mot.endsWith(u'x') || mot.endsWith(u'd') ||
        mot.endsWith(u'e'))
        ajouter(mot.chopped(1));
    else
        ajouter(mot + u's');
    // Each pair starts again from the correct word, so the faults are not combined: "château"
    // gives "châto" by the first pair and "châteo" by the second.
    for (const auto& [de, vers] :
         std::initializer_list<std::pair<QString, QString>>{{u"eau"_s, u"o"_s},
                                                            {u"au"_s, u"o"_s},
                                                            {u"ph"_s, u"f"_s},
                                                            {u"qu"_s, u"k"_s},
                                                            {u"an"_s, u"en"_s},
                                                            {u"en"_s, u"an"_s},
                                                            {u"ai"_s, u"è"_s},
                                                            {u"c"_s, u"k"_s},
                                                            {u"g"_s, u"j"_s}})
        ajouter(QString(mot).replace(de, vers));
    ajouter(QString(mot).replace(u' ', QString()));
    ajouter(mot.left(1).toUpper() + mot.mid(1));
    // Removing from the middle keeps both ends of the list. "château" yields chateau, châteaus,
    // châto, châteo, khâteau and Château; index 3 goes, then index 2, which leaves chateau,
    // châteaus, khâteau and Château.
    while (fautes.size() > 4)
        fautes.removeAt(fautes.size() / 2);
    return fautes;
}

// Une classe entière, écrite une fois pour toutes.
struct Classe {
    // Owns the folder on disk: the files vanish when this member is destroyed, so the paths below
    // are good only as long as the Classe object lives.
    QTemporaryDir tmp;
    QString bilans;
    QString groupe;
    QStringList chemins;

    // Builds one text per pupil in memory, then writes it in one go. mots and fautes are filled
    // side by side, so that one index m gives both a word and its faults; the faults are worked
    // out once per word and not once per line.
    Classe()
    {
        bilans = tmp.path() + u'/';
        groupe = bilans + u"CE2/"_s;
        QDir().mkpath(groupe);
        QList<QString> mots;
        QList<QStringList> fautes;
        for (const char16_t* m : Mots) {
            mots.append(QString::fromUtf16(m));
            fautes.append(fautesDe(mots.last()));
        }
        const QStringList& dossiers = Dossiers;
        // The fixed seed gives the same draws at each run, so that timings from two runs are about
        // the same data. Adding, removing or moving a call to tirer shifts all the draws after it
        // and changes the files.
        std::mt19937 hasard(42);
        // Gives a whole number from 0 to n - 1, so n must be above zero. The remainder is used
        // rather than a standard distribution, whose results may differ from one library to
        // another.
        const auto tirer = [&](int n) { return int(hasard() % unsigned(n)); };
        for (int e = 0; e < NombreEleves; ++e) {
            const QString nom = u"Élève %1"_s.arg(e + 1, 2, 10, QChar(u'0'));
            test::ecrireOctets(groupe + nom + u".txt"_s, {});
            QString texte;
            int lignes = 0;
            QDate date(2023, 9, 4);
            // The limit is tested between exercises only. The longest exercise takes 25 lines
            // (heading, 20 items, three closing lines, separator), so a file holds from 60,000 to
            // 60,024 lines.
            while (lignes < LignesParEleve) {
                const int n = 10 + tirer(11);
                // The date moves on by one day about one time in three and never goes back, so
                // several exercises can share a day and the file stays in date order.
                date = date.addDays(tirer(3) == 0 ? 1 : 0);
                texte += u"%1 à %2:%3:05 - %4 items - Exercice sur [%5]\n"_s
                             .arg(date.toString(u"dd/MM/yyyy"_s))
                             .arg(8 + tirer(9), 2, 10, QChar(u'0'))
                             .arg(tirer(60), 2, 10, QChar(u'0'))
                             .arg(n)
                             .arg(dossiers[tirer(int(dossiers.size()))]);
                ++lignes;
                const bool interrompu = tirer(20) == 0;
                // An interrupted exercise, about one in twenty, stops halfway while its heading
                // still announces the full number: with n = 15, seven items follow a heading of
                // 15.
                for (int i = 0; i < (interrompu ? n / 2 : n); ++i, ++lignes) {
                    const int m = tirer(int(mots.size()));
                    const QString& mot = mots[m];
                    // The test on the list protects the draws below, since tirer(0) would divide
                    // by zero.
                    if (tirer(5) == 0 && !fautes[m].isEmpty()) {
                        // From one to three wrong answers are drawn, possibly the same one twice,
                        // and the line announces one try more than it lists. With two faults:
                        // "soleil : soleils - Soleil [12 s - 3 essais]".
                        const int essais = 1 + tirer(3);
                        texte += mot + u" :"_s;
                        for (int k = 0; k < essais; ++k)
                            texte +=
                                (k ? u" - "_s : u" "_s) + fautes[m][tirer(int(fautes[m].size()))];
                        texte += u" [%1 s - %2 essais]\n"_s.arg(5 + tirer(40)).arg(essais + 1);
                    } else {
                        texte += mot + (tirer(10) == 0 ? u" : [%1 s - 1 essai (déjà tenté)]\n"_s
                                                       : u" : [%1 s - 1 essai]\n"_s)
                                           .arg(2 + tirer(15));
                    }
                }
                // lignes must follow the line breaks really written, as it decides when the file
                // is long enough. The text opens with a break that makes an empty line, hence 2
                // here and 3 in the other branch.
                if (interrompu) {
                    texte += u"\nExercice interrompu après 2 min 3 s.\n"_s;
                    lignes += 2;
                } else {
                    texte +=
                        u"\nTemps exercice : 3 min 12 s.\nScore : %1/%2.\n"_s.arg(n).arg(n * 3);
                    lignes += 3;
                }
                texte +=
                    u"--------------------------------------------------------------------\n"_s;
                ++lignes;
            }
            chemins.append(groupe + nom + u"_Detail.txt"_s);
            test::ecrireTexte(chemins.last(), texte);
        }
    }
};

// The class is written at the first call and then shared by all the benchmarks and their
// repetitions. Callers fetch it before their timing loop, which keeps the writing of the files out
// of the measure.
Classe& classe()
{
    static Classe c;
    return c;
}

// Deux élèves aux fichiers piégés.
struct ClassePiegee {
    QTemporaryDir tmp;
    QString bilans;
    QString groupe;
    QStringList chemins;
    // Total of line breaks over all the files, kept by ecrire so that BM_Piegee_LectureSeule can
    // check its reading to the exact line.
    qsizetype lignes = 0;

    // Writes three files through ecrire: Ana with two huge answers, then Bob and Cleo filled up to
    // a size in MiB. chemins and lignes must already be initialised at this point, since ecrire
    // adds to both.
    ClassePiegee()
    {
        bilans = tmp.path() + u'/';
        groupe = bilans + u"CM2/"_s;
        QDir().mkpath(groupe);
        const QString entete = u"14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]\n"_s;
        // Two strings of 30,000 letters that are the same but for a shift of one: "abab…" against
        // "baba…". They differ at every position, yet dropping the first letter of one and adding
        // one at its end gives the other.
        const QString a = u"ab"_s.repeated(15000);
        const QString b = u"ba"_s.repeated(15000);
        ecrire(u"Ana"_s, entete + a + u" : "_s + b + u" [5 s - 2 essais]\n"_s + b + u" : "_s + a +
                             u" [5 s - 2 essais]\n"_s);
        std::mt19937 hasard(7);
        const QString lettres = u"abcdefghijklmnopqrstuvwxyzéèàç"_s;
        // Draws a word of de to a letters, both ends included: mot(3, 8) has six possible lengths.
        // The length is drawn once, in the loop's initialisation; in the condition it would be
        // drawn again at each letter.
        const auto mot = [&](int de, int a) {
            QString m;
            for (int i = 0, n = de + int(hasard() % unsigned(a - de + 1)); i < n; ++i)
                m += lettres[int(hasard() % unsigned(lettres.size()))];
            return m;
        };
        // En un seul exercice, des réponses et des essais qui ne se répètent jamais : longs
        // (au-delà de ce qu'une dictée demande) sur 30 Mo, des mots sur 2 Mo.
        for (const auto& [nom, mo, de, a] :
             {std::tuple{u"Bob"_s, 30, 520, 900}, std::tuple{u"Cleo"_s, 2, 3, 12}}) {
            QString texte = entete;
            // Each line holds an expected answer of two words and two wrong tries. The size is
            // tested before a line is added, so the text ends on a whole line, slightly past its
            // target. QString uses two bytes per unit, so Bob's text takes over 60 MiB while it is
            // built.
            while (texte.size() < mo * 1024 * 1024)
                texte += mot(de, a) + u' ' + mot(3, 8) + u" : "_s + mot(de, a) + u" - "_s +
                         mot(de, a) + u" [7 s - 3 essais]\n"_s;
            ecrire(nom, texte);
        }
    }

    void ecrire(const QString& nom, const QString& texte)
    {
        test::ecrireOctets(groupe + nom + u".txt"_s, {});
        chemins.append(groupe + nom + u"_Detail.txt"_s);
        test::ecrireTexte(chemins.last(), texte);
        // Each text ends with a line break, so cutting it gives one piece more than this count:
        // Ana has 3 breaks and 4 pieces, the last one empty.
        lignes += texte.count(u'\n');
    }
};

// Must be called before remettrePic: the first call builds the large texts in memory, and the peak
// would otherwise include them.
ClassePiegee& piegee()
{
    static ClassePiegee c;
    return c;
}

// Le pic de mémoire résidente du processus remis à zéro, puis relu après la mesure.
void remettrePic()
{
    QFile f(u"/proc/self/clear_refs"_s);
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

// Reads the VmHWM line, which the kernel gives in kB, and converts it: "VmHWM: 204800 kB" becomes
// 200. A result of 0 means that the file or the line was not found, not that no memory was used.
double picMo()
{
    QFile f(u"/proc/self/status"_s);
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& ligne : f.readAll().split('\n')) {
        if (ligne.startsWith("VmHWM:"))
            return ligne.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

// Ce que coûte au moins toute analyse : ouvrir, décoder, couper en lignes.
// Le temps de calcul de tous les fils du processus, en millisecondes : sur une machine
// partagée, le temps écoulé dépend des voisins, celui-ci non.
struct TempsCalcul {
    // The count starts when the object is created, so a benchmark creates it after its test files
    // are ready; otherwise the first round would also pay for writing them.
    std::clock_t debut = std::clock();
    double total = 0;
    // Adds the processor time spent since the last call, then starts again from the same reading,
    // so no time is lost or counted twice between two rounds. With 1,000,000 ticks per second,
    // 250,000 ticks add 250 ms.
    void tour()
    {
        const std::clock_t maintenant = std::clock();
        total += double(maintenant - debut) * 1000.0 / CLOCKS_PER_SEC;
        debut = maintenant;
    }
};

// Chaque fichier lu entier, décodé et coupé en lignes ; le nombre de morceaux.
qsizetype lireEtCouper(benchmark::State& state, const QStringList& chemins)
{
    qsizetype lignes = 0;
    for (const QString& chemin : chemins) {
        QFile f(chemin);
        if (!f.open(QIODevice::ReadOnly))
            state.SkipWithError("fichier illisible");
        const QString texte = depuisCp1252(f.readAll());
        // The pieces are views into texte and copy nothing, so texte must outlive decoupe. Empty
        // pieces are kept, which gives one piece more than there are line breaks.
        const QList<QStringView> decoupe = QStringView(texte).split(u'\n');
        lignes += decoupe.size();
        benchmark::DoNotOptimize(decoupe);
    }
    return lignes;
}

void BM_LectureSeule(benchmark::State& state)
{
    const QStringList chemins = classe().chemins;
    TempsCalcul calcul;
    for (auto _ : state) {
        // A lower bound is enough here, as each file may run a few lines past LignesParEleve. It
        // catches a file that is missing or cut short, which would make the reading look faster
        // than it is.
        if (lireEtCouper(state, chemins) < qsizetype(NombreEleves) * LignesParEleve)
            state.SkipWithError("lignes manquantes");
        calcul.tour();
    }
    state.counters["calcul_ms"] = calcul.total / double(state.iterations());
}
// One pass per repetition, as a pass over the whole class is long enough to time alone; the nine
// repetitions let the library give mean, median and spread. The other benchmarks on this class use
// the same settings, so their figures compare directly.
BENCHMARK(BM_LectureSeule)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

// La lecture des fichiers de détail seule, sans rien compter : la part du lecteur dans
// l'analyse.
void BM_ParcourirDetail(benchmark::State& state)
{
    const QStringList chemins = classe().chemins;
    TempsCalcul calcul;
    for (auto _ : state) {
        qsizetype items = 0;
        for (const QString& chemin : chemins)
            ParcourirFichierDetail(chemin, [&](ExerciceDetail&& e) { items += e.items.size(); });
        benchmark::DoNotOptimize(items);
        calcul.tour();
    }
    state.counters["calcul_ms"] = calcul.total / double(state.iterations());
}
BENCHMARK(BM_ParcourirDetail)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

// Shared body of the two benchmarks below, which differ only in the phonemiser: without phonemes
// the pointer stays null and is passed as such, so the gap between their figures is the cost of
// the phonemes.
void analyser(benchmark::State& state, bool phonemes)
{
    const Classe& c = classe();
    TempsCalcul calcul;
    for (auto _ : state) {
        // Un phonémiseur neuf à chaque tour, comme à chaque lancement du programme : ses
        // phonèmes déjà demandés ne servent pas au tour suivant.
        std::unique_ptr<PhonemiseurEspeak> phonemiseur;
        if (phonemes)
            phonemiseur = std::make_unique<PhonemiseurEspeak>();
        const BilanClasse bilan = AnalyserGroupe(c.bilans, c.groupe, Periode::Tout,
                                                 QDate(2024, 6, 28), {}, phonemiseur.get());
        benchmark::DoNotOptimize(bilan);
        if (bilan.eleves.size() != NombreEleves || bilan.itemsManques.isEmpty())
            state.SkipWithError("analyse incomplète");
        // Without this check, a machine where eSpeak NG is missing would publish a time under the
        // name of the eSpeak benchmark with no phonemes computed.
        if (phonemes && !phonemiseur->disponible())
            state.SkipWithError("eSpeak NG absent");
        // Called while bilan and phonemiseur still exist: freeing them at the end of the round
        // counts in the elapsed time but not in calcul_ms.
        calcul.tour();
    }
    state.counters["calcul_ms"] = calcul.total / double(state.iterations());
}

void BM_AnalyserGroupe_SansPhonemes(benchmark::State& state)
{
    analyser(state, false);
}
BENCHMARK(BM_AnalyserGroupe_SansPhonemes)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

void BM_AnalyserGroupe_Espeak(benchmark::State& state)
{
    analyser(state, true);
}
BENCHMARK(BM_AnalyserGroupe_Espeak)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

// Les courbes de progrès de la classe : les semaines viennent de la même lecture que la vue
// de la classe ; s'y ajoutent la suite des semaines, vacances comprises, les types montrés
// et le texte lu par un lecteur d'écran. À comparer à BM_AnalyserGroupe_SansPhonemes.
void BM_ProgresClasse(benchmark::State& state)
{
    const Classe& c = classe();
    TempsCalcul calcul;
    for (auto _ : state) {
        const BilanClasse bilan =
            AnalyserGroupe(c.bilans, c.groupe, Periode::Tout, QDate(2024, 6, 28), {}, nullptr);
        const QList<Semaine> suivies = SemainesSuivies(bilan.semaines);
        const QString description =
            DescriptionProgres(suivies, TypesLesPlusFrequents(bilan.semaines, 3));
        benchmark::DoNotOptimize(description);
        // Guards against a fast but empty result: the class has to give at least 30 weeks and a
        // description that is not empty.
        if (bilan.semaines.size() < 30 || description.isEmpty())
            state.SkipWithError("semaines manquantes");
        calcul.tour();
    }
    state.counters["calcul_ms"] = calcul.total / double(state.iterations());
}
BENCHMARK(BM_ProgresClasse)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

// Les sons des exercices de la classe : chaque mot dans chaque dossier, 20 Kio chacun, où
// l'exercice de révision va les reprendre.
struct Medias {
    QTemporaryDir tmp;
    // Members are initialised in the order they are declared, so racine must stay below tmp, whose
    // path it uses.
    QString racine = tmp.path() + u'/';
    Medias()
    {
        // The content is a plain run of one letter, not real sound: the files only need the right
        // names and a realistic size to copy.
        const QByteArray son(20 * 1024, 'w');
        for (const QString& d : Dossiers) {
            QDir().mkpath(racine + u"Classe/"_s + d);
            for (const char16_t* m : Mots)
                test::ecrireOctets(
                    racine + u"Classe/"_s + d + u'/' + QString::fromUtf16(m) + u".wav"_s, son);
        }
    }
};

// L'exercice de révision de toute la classe sur l'année : les 20 items les plus manqués,
// leurs sons repris de leur exercice. À comparer à la seule lecture (BM_ParcourirDetail) et
// à la vue de la classe (BM_AnalyserGroupe_SansPhonemes).
void BM_ExerciceRevision(benchmark::State& state)
{
    const Classe& c = classe();
    // Static, so that the many files are written once and serve all the repetitions. It is set up
    // before calcul, which keeps that work out of the processor time.
    static Medias medias;
    test::FausseSynthese synthese;
    test::EcrivainBrut ecrivain;
    TempsCalcul calcul;
    int tour = 0;
    for (auto _ : state) {
        const QList<ItemAReviser> items =
            ItemsAReviser(c.chemins, Periode::Tout, QDate(2024, 6, 28), {}, 20);
        const RevisionFaite faite = CreerRevision(medias.racine, u"Révisions/Tour %1"_s.arg(++tour),
                                                  items, synthese, {}, ecrivain);
        // All 20 items must have had their sound copied. Any other count means that the round did
        // not measure the work intended.
        if (faite.copies != 20)
            state.SkipWithError("items non repris");
        calcul.tour();
        // The processor time is read first, then the clock is paused, so deleting the folder
        // counts in neither figure. The deletion is needed because medias is kept between
        // repetitions while tour starts again at 1: each repetition then finds the name "Tour 1"
        // free.
        state.PauseTiming();
        QDir(faite.chemin).removeRecursively();
        state.ResumeTiming();
    }
    state.counters["calcul_ms"] = calcul.total / double(state.iterations());
}
BENCHMARK(BM_ExerciceRevision)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(9);

// La seule lecture des fichiers piégés, chacun entier en mémoire comme le ferait tout
// programme qui les ouvre.
void BM_Piegee_LectureSeule(benchmark::State& state)
{
    const ClassePiegee& c = piegee();
    remettrePic();
    for (auto _ : state) {
        // An exact test this time: lignes counts the breaks, and each of the three files adds one
        // last empty piece.
        if (lireEtCouper(state, c.chemins) != c.lignes + c.chemins.size())
            state.SkipWithError("lignes manquantes");
    }
    state.counters["pic_Mo"] = picMo();
}
BENCHMARK(BM_Piegee_LectureSeule)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

void BM_Piegee_AnalyserGroupe(benchmark::State& state)
{
    const ClassePiegee& c = piegee();
    remettrePic();
    for (auto _ : state) {
        // Created inside the loop so that its memory is part of the peak and nothing it keeps
        // carries over to another round.
        PhonemiseurEspeak phonemiseur;
        const BilanClasse bilan =
            AnalyserGroupe(c.bilans, c.groupe, Periode::Tout, QDate(2024, 6, 28), {}, &phonemiseur);
        if (bilan.eleves.size() != 3 || bilan.nombreErreurs == 0)
            state.SkipWithError("analyse incomplète");
    }
    // The peak is a high-water mark, so it can be read after the loop even though the round's
    // objects have already been freed.
    state.counters["pic_Mo"] = picMo();
}
BENCHMARK(BM_Piegee_AnalyserGroupe)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

// L'export de toutes les erreurs, ses octets comptés puis oubliés.
void BM_Piegee_ExporterErreurs(benchmark::State& state)
{
    // Keeps only the size of each piece and never the bytes, so the peak shows what the export
    // itself needs and not the weight of its result.
    struct Compteur final : SortieExport {
        qsizetype octets = 0;
        void ecrire(QByteArrayView morceau) override { octets += morceau.size(); }
    };
    const ClassePiegee& c = piegee();
    remettrePic();
    for (auto _ : state) {
        PhonemiseurEspeak phonemiseur;
        Compteur sortie;
        const BilanClasse bilan = ExporterErreursGroupe(sortie, c.bilans, c.groupe, Periode::Tout,
                                                        QDate(2024, 6, 28), {}, &phonemiseur);
        if (bilan.nombreErreurs == 0 || sortie.octets == 0)
            state.SkipWithError("export incomplet");
    }
    state.counters["pic_Mo"] = picMo();
}
BENCHMARK(BM_Piegee_ExporterErreurs)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

} // namespace

// Stays outside the unnamed namespace, where main would not be the program's entry point. Test
// files are built on demand: a run filtered on the Piegee benchmarks never writes the 30 pupils.
BENCHMARK_MAIN();
