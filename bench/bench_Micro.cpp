// Du clic sur « enregistrer » au premier morceau capté, par le pilote « disk » de SDL qui lit
// un fichier comme un microphone, face à la seule ouverture du même périphérique. L'écart est
// l'attente du premier tampon (512 trames à 22 050 Hz, 23 ms), que le pilote imite.

#include "MicroSdl.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

using Horloge = std::chrono::steady_clock;

// Ce que lit le faux microphone : 10 s d'un son carré, jamais silencieux.
struct Fichier {
    QTemporaryDir tmp;
    QString chemin = tmp.filePath(u"micro.raw"_s);

    Fichier()
    {
        std::vector<qint16> e(22050 * 10);
        for (size_t i = 0; i < e.size(); ++i)
            e[i] = (i / 25) % 2 ? qint16(-8000) : qint16(8000);
        QFile f(chemin);
        if (f.open(QIODevice::WriteOnly))
            f.write(reinterpret_cast<const char*>(e.data()), qint64(e.size() * sizeof(qint16)));
    }
};

double secondes(Horloge::time_point debut)
{
    return std::chrono::duration<double>(Horloge::now() - debut).count();
}

// demarrer(), puis, quand on attend le son, le vumètre lu jusqu'à ce qu'il bouge : le premier
// morceau est arrivé. Sans attendre, le plancher : l'ouverture seule du même périphérique.
void mesurerDemarrage(benchmark::State& state, bool attendreLeSon)
{
    MicroSdl micro;
    QString erreur;
    for (auto _ : state) {
        const auto debut = Horloge::now();
        if (!micro.demarrer(erreur)) {
            state.SkipWithError(qPrintable(erreur));
            break;
        }
        while (attendreLeSon && micro.niveau() == 0)
            std::this_thread::sleep_for(std::chrono::microseconds(50));
        state.SetIterationTime(secondes(debut));
        benchmark::DoNotOptimize(micro.arreter());
    }
}

void BM_PremierMorceauCapte(benchmark::State& state)
{
    mesurerDemarrage(state, true);
}
BENCHMARK(BM_PremierMorceauCapte)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OuvrirLaCapture(benchmark::State& state)
{
    mesurerDemarrage(state, false);
}
BENCHMARK(BM_OuvrirLaCapture)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Le pilote « disk » : un microphone sans carte ni serveur audio.
    static Fichier fichier;
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(fichier.chemin).constData(), 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
