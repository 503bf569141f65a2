// Du clic sur "écouter" à la première trame prête pour la carte son, pour un WAV de 2 Mo,
// face à la seule ouverture du fichier et à la lecture de son premier morceau ; et de même
// pour le ralenti (F2), face à jouer().

#include "LecteurSonSdl.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sndfile.h>

#include <cmath>
#include <cstdlib>
#include <vector>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

constexpr qint64 OCTETS = 2 * 1024 * 1024;

// Deux WAV 16 bits de 2 Mo : 44,1 kHz stéréo (le format de la carte), 22,05 kHz mono
// (rééchantillonné).
struct Sons {
    QTemporaryDir tmp;
    QString stereo = tmp.filePath(u"stereo.wav"_s);
    QString mono = tmp.filePath(u"mono.wav"_s);

    Sons()
    {
        ecrire(stereo, 44100, 2);
        ecrire(mono, 22050, 1);
    }

    static void ecrire(const QString& chemin, int frequence, int canaux)
    {
        SF_INFO info{};
        info.samplerate = frequence;
        info.channels = canaux;
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        SNDFILE* f = sf_open(QFile::encodeName(chemin).constData(), SFM_WRITE, &info);
        const sf_count_t trames = OCTETS / (2 * canaux);
        std::vector<short> donnees(size_t(trames * canaux));
        for (sf_count_t i = 0; i < trames; ++i)
            for (int c = 0; c < canaux; ++c)
                donnees[size_t(i * canaux + c)] =
                    short(8000 * std::sin(2 * M_PI * 440.0 * double(i) / frequence));
        sf_writef_short(f, donnees.data(), trames);
        sf_close(f);
    }
};

Sons& sons()
{
    static Sons s;
    return s;
}

const QString& chemin(const benchmark::State& state)
{
    return state.range(0) == 0 ? sons().stereo : sons().mono;
}

// Le plancher : ouvrir le fichier et décoder son premier morceau.
void BM_OuvrirEtLirePremierMorceau(benchmark::State& state)
{
    const QByteArray nom = QFile::encodeName(chemin(state));
    std::vector<float> morceau(4096 * 2);
    for (auto _ : state) {
        SF_INFO info{};
        SNDFILE* f = sf_open(nom.constData(), SFM_READ, &info);
        benchmark::DoNotOptimize(sf_readf_float(f, morceau.data(), 4096 / info.channels));
        sf_close(f);
    }
}
BENCHMARK(BM_OuvrirEtLirePremierMorceau)
    ->ArgName("mono")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// jouer() rend la main quand la première trame attend la carte.
void BM_Jouer(benchmark::State& state)
{
    const QString& son = chemin(state);
    LecteurSonSdl lecteur;
    // Le périphérique est ouvert avant la mesure, comme après le premier son du programme.
    lecteur.jouer(son);
    if (!lecteur.etat().peripherique)
        state.SkipWithError("pas de périphérique audio");
    for (auto _ : state) {
        lecteur.jouer(son);
        // Le premier morceau est déjà converti au format de la carte.
        if (lecteur.etat().octetsPrets == 0)
            state.SkipWithError("rien de prêt pour la carte");
    }
}
BENCHMARK(BM_Jouer)->ArgName("mono")->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);

// jouerLentement() rend la main quand la première trame étirée attend la carte.
void BM_JouerLentement(benchmark::State& state)
{
    const QString& son = chemin(state);
    LecteurSonSdl lecteur;
    // Périphérique ouvert et Rubber Band chargée avant la mesure, comme après le premier ralenti.
    lecteur.jouerLentement(son, 0.7);
    if (!lecteur.etat().peripherique)
        state.SkipWithError("pas de périphérique audio");
    for (auto _ : state) {
        lecteur.jouerLentement(son, 0.7);
        if (lecteur.etat().octetsPrets == 0)
            state.SkipWithError("rien de prêt pour la carte");
    }
}
BENCHMARK(BM_JouerLentement)
    ->ArgName("mono")
    ->Arg(0)
    ->Arg(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Pilote factice : la mesure ne dépend ni d'une carte son ni d'un serveur audio.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
