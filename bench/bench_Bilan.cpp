// Un gros bilan chargé dans les quatre vues, avec les couleurs des items, face à la seule
// lecture des mêmes fichiers en mémoire.

#include "BilanEleve.h"
#include "Fichiers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Un élève aux fichiers énormes, faits une fois pour toutes.
struct Eleve {
    QTemporaryDir tmp;
    QString groupe;

    Eleve()
    {
        groupe = tmp.path() + u"/CE1/"_s;
        QDir().mkpath(groupe);
        QByteArray detail;
        // The escapes are single Windows-1252 bytes, as the files are written raw: \xe9 is é and
        // \x96 a dash.
        for (int i = 0; i < 60000; ++i)
            detail += "arbre" + QByteArray::number(i) + " : arbre" + QByteArray::number(i) +
                      " - 5 points \x96 \xe9l\xe8ve\r\n";
        QByteArray exos;
        // The literal is cut after \xe9 on purpose: a hexadecimal escape takes all the hex digits
        // that follow, and the e of "es" is one.
        for (int i = 0; i < 5000; ++i)
            exos += "14/12/2023 | Termin\xe9   |   42 /  50 | Dict\xe9"
                    "es " +
                    QByteArray::number(i) + "\r\n";
        QByteArray reussites;
        for (int i = 0; i < 10000; ++i)
            reussites += "arbre" + QByteArray::number(i) + '|' + (i % 3 ? "2-3" : "3") + "\r\n";
        test::ecrireOctets(groupe + u"Léa_Detail.txt"_s, detail);
        test::ecrireOctets(groupe + u"Léa_Exos.txt"_s, exos);
        test::ecrireOctets(groupe + u"Léa.txt"_s, reussites);
        test::ecrireOctets(groupe + u"Léa_Pwd.txt"_s, "soleil");
    }
};

// Called before the timing loops, so writing the files is not measured.
Eleve& eleve()
{
    static Eleve e;
    return e;
}

void BM_LectureSeule(benchmark::State& state)
{
    const QString groupe = eleve().groupe;
    for (auto _ : state) {
        // The same four files that Eleve writes, so this is the bare reading cost to set against
        // BM_ChargerBilanEleve.
        for (const QString& suffixe :
             {u"_Detail.txt"_s, u".txt"_s, u"_Exos.txt"_s, u"_Pwd.txt"_s}) {
            QFile f(groupe + u"Léa"_s + suffixe);
            if (!f.open(QIODevice::ReadOnly))
                state.SkipWithError("fichier illisible");
            QByteArray octets = f.readAll();
            benchmark::DoNotOptimize(octets);
        }
    }
}
BENCHMARK(BM_LectureSeule)->Unit(benchmark::kMillisecond);

void BM_ChargerBilanEleve(benchmark::State& state)
{
    const QString groupe = eleve().groupe;
    for (auto _ : state) {
        VuesBilan vues;
        ChargerBilanEleve(vues, groupe, groupe, u"Léa"_s, 3);
        benchmark::DoNotOptimize(vues);
        // One entry more than the 10,000 lines written to Léa.txt; any other size marks the run as
        // failed.
        if (vues.ItemReussisRouge.size() != 10001)
            state.SkipWithError("couleurs manquantes");
    }
}
BENCHMARK(BM_ChargerBilanEleve)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
