// La liste des dossiers d'une grosse racine des médias, face à la seule lecture des deux
// niveaux de l'arbre : décider du préfixe "[+] " ne doit pas coûter plus que cette lecture.

#include "Fichiers.h"
#include "Navigateur.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

constexpr int NB_DOSSIERS = 2000;
constexpr int NB_ITEMS = 30;

// 2 000 dossiers de 30 items, un sur dix avec un sous-dossier parmi eux, faits une fois.
struct Racine {
    QTemporaryDir tmp;
    QString medias;

    Racine()
    {
        medias = tmp.path() + u"/medias"_s;
        for (int d = 0; d < NB_DOSSIERS; ++d) {
            const QString dossier = medias + u"/Dictée %1"_s.arg(d, 4, 10, QChar(u'0'));
            QDir().mkpath(dossier);
            const int fichiers = d % 10 == 0 ? NB_ITEMS - 1 : NB_ITEMS;
            for (int i = 0; i < fichiers; ++i)
                test::ecrireOctets(dossier + u"/mot%1.wav"_s.arg(i), {});
            if (fichiers < NB_ITEMS)
                QDir().mkpath(dossier + u"/Suite"_s);
        }
    }
};

Racine& racine()
{
    static Racine r;
    return r;
}

// Lire chaque entrée de la racine, puis chaque entrée de chacun de ses dossiers.
void BM_LectureDeuxNiveaux(benchmark::State& state)
{
    const QString medias = racine().medias;
    for (auto _ : state) {
        qsizetype entrees = 0;
        QDirIterator it(medias, QDir::Dirs | QDir::NoDotAndDotDot);
        while (it.hasNext()) {
            it.next();
            QDirIterator sous(it.filePath(), QDir::AllEntries | QDir::NoDotAndDotDot);
            while (sous.hasNext()) {
                sous.next();
                ++entrees;
            }
        }
        benchmark::DoNotOptimize(entrees);
    }
}
BENCHMARK(BM_LectureDeuxNiveaux)->Unit(benchmark::kMillisecond);

void BM_ListerDossiers(benchmark::State& state)
{
    const QString medias = racine().medias;
    for (auto _ : state) {
        const QStringList liste = ListerDossiers(medias);
        benchmark::DoNotOptimize(liste.size());
    }
}
BENCHMARK(BM_ListerDossiers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
