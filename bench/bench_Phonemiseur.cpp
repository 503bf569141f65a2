// Ce que coûte le son d'un essai : eSpeak sur un mot jamais vu, puis sur un mot déjà
// demandé (cache), face à l'alignement lettre à lettre de la même paire et au seul
// rapprochement des phonèmes.

#include "Difference.h"
#include "PhonemiseurEspeak.h"

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Un mot inventé différent pour chaque numéro, de trois syllabes comme un mot de dictée.
QString motNeuf(unsigned numero)
{
    static const QString syllabes[] = {u"ba"_s,  u"mai"_s, u"zon"_s, u"pou"_s,
                                       u"tre"_s, u"lin"_s, u"cha"_s, u"ro"_s};
    QString mot;
    for (int k = 0; k < 3 || numero > 0; ++k) {
        mot += syllabes[numero % 8];
        numero /= 8;
    }
    return mot;
}

PhonemiseurEspeak& espeak()
{
    static PhonemiseurEspeak p;
    return p;
}

void BM_Aligner(benchmark::State& state)
{
    const QString attendu = u"photographie"_s;
    const QString ecrit = u"fotografie"_s;
    for (auto _ : state)
        benchmark::DoNotOptimize(Aligner(attendu, ecrit));
}
BENCHMARK(BM_Aligner)->Unit(benchmark::kMicrosecond);

void BM_PhonemesRapproches(benchmark::State& state)
{
    const QString phonemes = espeak().phonemes(u"photographie"_s);
    for (auto _ : state)
        benchmark::DoNotOptimize(PhonemesRapproches(phonemes));
}
BENCHMARK(BM_PhonemesRapproches)->Unit(benchmark::kMicrosecond);

// Chaque tour demande un mot jamais vu : eSpeak travaille à chaque fois.
void BM_PhonemesSansCache(benchmark::State& state)
{
    if (!espeak().disponible()) {
        state.SkipWithError("eSpeak NG indisponible");
        return;
    }
    static unsigned numero = 0;
    for (auto _ : state)
        benchmark::DoNotOptimize(espeak().phonemes(motNeuf(numero++)));
}
BENCHMARK(BM_PhonemesSansCache)->Unit(benchmark::kMicrosecond);

void BM_PhonemesEnCache(benchmark::State& state)
{
    const QString mot = u"photographie"_s;
    espeak().phonemes(mot);
    for (auto _ : state)
        benchmark::DoNotOptimize(espeak().phonemes(mot));
}
BENCHMARK(BM_PhonemesEnCache)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
