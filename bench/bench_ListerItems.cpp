// La liste des items d'un gros dossier, avec le test de retrait, face à la seule lecture
// du dossier : le test de retrait ne doit pas coûter plus que la lecture elle-même.

#include "Faux.h"
#include "Fichiers.h"
#include "Items.h"
#include "Reussites.h"
#include "Selection.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

constexpr int NB_ITEMS = 5000;
constexpr int NB_LIGNES = 20000;

// Un dossier de 5 000 items et une table de 20 000 lignes, faits une fois pour toutes.
struct Dossiers {
    QTemporaryDir tmp;
    QString exercice;
    QString groupe;

    Dossiers()
    {
        exercice = tmp.path() + u"/Exercice"_s;
        groupe = tmp.path() + u"/CE1/"_s;
        QDir().mkpath(exercice);
        QDir().mkpath(groupe);
        for (int i = 1; i <= NB_ITEMS; ++i)
            test::ecrireOctets(exercice + u"/mot%1.wav"_s.arg(i, 4, 10, QChar(u'0')), {});

        // Un item sur deux a une ligne, retirée une fois sur deux ; le reste de la table
        // nomme des items d'autres dossiers.
        QByteArray table;
        int lignes = 0;
        for (int i = 1; i <= NB_ITEMS; i += 2, ++lignes)
            table += "mot" + QByteArray::number(i).rightJustified(4, '0') + '|' +
                     (i % 4 == 1 ? "2-0-5" : "4-0-1") + "\r\n";
        for (; lignes < NB_LIGNES; ++lignes)
            table += "ailleurs" + QByteArray::number(lignes) + "|3\r\n";
        test::ecrireOctets(groupe + u"Léa.txt"_s, table);
    }
};

Dossiers& dossiers()
{
    static Dossiers d;
    return d;
}

void BM_LectureDossier(benchmark::State& state)
{
    const QString exercice = dossiers().exercice;
    for (auto _ : state) {
        // Ce que la liste ne peut pas éviter : lire les noms, garder les ".WAV", les trier.
        QStringList items;
        QDir dossier(exercice);
        dossier.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        QDirIterator it(dossier);
        while (it.hasNext()) {
            it.next();
            QString nom = it.fileName();
            if (EstItem(nom))
                items.append(std::move(nom));
        }
        std::sort(items.begin(), items.end());
        benchmark::DoNotOptimize(items.size());
    }
}
BENCHMARK(BM_LectureDossier)->Unit(benchmark::kMillisecond);

void BM_ListerItems(benchmark::State& state)
{
    test::Banc banc(dossiers().tmp.path() + u"/"_s);
    Etat& etat = banc.ctx.etat;
    etat.NomEleve = u"Léa"_s;
    etat.DossierGroupe = dossiers().groupe;
    etat.DossierExercice = dossiers().exercice;
    etat.ReponsesNecessaires = 3;
    LireReussites(etat);
    for (auto _ : state) {
        ListerItems(banc.ctx);
        benchmark::DoNotOptimize(etat.NbItemsChoisis);
    }
    // 2 500 items sans ligne, 1 250 à série 1 : 3 750 restent à travailler.
    if (etat.NbItemsDossier != NB_ITEMS || etat.NbItemsChoisis != NB_ITEMS - NB_ITEMS / 4)
        state.SkipWithError("liste inattendue");
}
BENCHMARK(BM_ListerItems)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
