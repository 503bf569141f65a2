// Un exercice de 100 mots fabriqué par la synthèse vocale (chaque mot dit puis écrit en
// item), face aux seules 100 écritures WAV des mêmes sons : la part de la voix.

#include "EcrireItem.h"
#include "EcrivainWavSndfile.h"
#include "SyntheseEspeak.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// 100 réponses différentes, de la longueur d'un mot de dictée avec son déterminant.
QStringList centMots()
{
    static const QString noms[] = {
        u"chat"_s,     u"chien"_s,   u"cheval"_s,   u"oiseau"_s,   u"poisson"_s,
        u"lapin"_s,    u"renard"_s,  u"mouton"_s,   u"cochon"_s,   u"lézard"_s,
        u"château"_s,  u"jardin"_s,  u"bateau"_s,   u"gâteau"_s,   u"crayon"_s,
        u"cahier"_s,   u"tableau"_s, u"pinceau"_s,  u"manteau"_s,  u"chapeau"_s,
        u"éléphant"_s, u"hibou"_s,   u"écureuil"_s, u"papillon"_s, u"hérisson"_s};
    static const QString determinants[] = {u"le"_s, u"un"_s, u"mon"_s, u"ce"_s};
    QStringList mots;
    for (const QString& d : determinants) {
        for (const QString& n : noms)
            mots.append(d + u' ' + n);
    }
    return mots;
}

SyntheseEspeak& voix()
{
    static SyntheseEspeak s;
    return s;
}

void BM_CreerExercice100Mots(benchmark::State& state)
{
    if (!voix().disponible()) {
        state.SkipWithError("eSpeak NG indisponible");
        return;
    }
    const QStringList mots = centMots();
    EcrivainWavSndfile ecrivain;
    for (auto _ : state) {
        QTemporaryDir dossier;
        for (const QString& mot : mots)
            EcrireItem(dossier.path(), mot + u".wav"_s, voix().dire(mot, {}), ecrivain);
    }
}
BENCHMARK(BM_CreerExercice100Mots)->Unit(benchmark::kMillisecond)->UseRealTime();

// Les mêmes sons, dits avant la mesure, écrits chacun dans un fichier ouvert d'avance.
void BM_Ecrire100Wav(benchmark::State& state)
{
    if (!voix().disponible()) {
        state.SkipWithError("eSpeak NG indisponible");
        return;
    }
    QList<Son> sons;
    for (const QString& mot : centMots())
        sons.append(voix().dire(mot, {}));
    EcrivainWavSndfile ecrivain;
    for (auto _ : state) {
        QTemporaryDir dossier;
        int n = 0;
        for (const Son& son : sons) {
            QFile f(dossier.filePath(u"%1.wav"_s.arg(n++)));
            if (!f.open(QIODevice::ReadWrite))
                state.SkipWithError("fichier");
            ecrivain.ecrire(f, son);
        }
    }
}
BENCHMARK(BM_Ecrire100Wav)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
