#include "Silences.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <vector>

namespace plumeson {

namespace {

// Sous ce niveau (environ -50 dB), un échantillon est du silence : la voix d'eSpeak retombe
// à zéro entre les phrases, sans bruit de fond.
constexpr int SEUIL_SILENCE = 100;
// Un microphone muet ou débranché reste sous ce niveau (environ -36 dB) ; une voix, même
// lointaine, le dépasse.
constexpr int SEUIL_BRUIT = 500;
// 20 ms gardées de chaque côté.
constexpr int MARGE_MS = 20;
// Le son est jugé par tranches de 10 ms : la crête d'une tranche de bruit varie peu.
constexpr int TRANCHE_MS = 10;
// Un claquement : au plus 20 ms de son, à plus de 150 ms de tout autre son. Les silences
// à l'intérieur d'un mot (avant un « t », un « p ») sont plus courts.
constexpr qsizetype CLAQUEMENT_TRANCHES = 2;
constexpr qsizetype ISOLEMENT_TRANCHES = 15;

qsizetype longueurTranche(const Son& son)
{
    return std::max<qsizetype>(1, qsizetype(son.frequence) * TRANCHE_MS / 1000);
}

// La plus grande amplitude de chaque tranche ; la dernière peut être plus courte.
std::vector<int> cretes(const Son& son, qsizetype tranche)
{
    const auto& e = son.echantillons;
    std::vector<int> c;
    c.reserve(size_t((e.size() + tranche - 1) / tranche));
    for (qsizetype debut = 0; debut < e.size(); debut += tranche) {
        int crete = 0;
        for (qsizetype i = debut; i < std::min(e.size(), debut + tranche); ++i)
            crete = std::max(crete, std::abs(int(e[i])));
        c.push_back(crete);
    }
    return c;
}

// Les tranches au-dessus du seuil, claquements isolés retirés.
std::vector<bool> sonores(const std::vector<int>& cretes, int seuil)
{
    const qsizetype n = qsizetype(cretes.size());
    std::vector<bool> s(cretes.size());
    std::transform(cretes.begin(), cretes.end(), s.begin(), [seuil](int c) { return c > seuil; });
    struct Suite {
        qsizetype debut, fin;
    };
    std::vector<Suite> suites;
    for (qsizetype i = 0; i < n;) {
        if (!s[size_t(i)]) {
            ++i;
            continue;
        }
        qsizetype j = i;
        while (j < n && s[size_t(j)])
            ++j;
        suites.push_back({i, j});
        i = j;
    }
    for (size_t k = 0; k < suites.size(); ++k) {
        const Suite& x = suites[k];
        const bool court = x.fin - x.debut <= CLAQUEMENT_TRANCHES;
        const bool seulAvant = k == 0 || x.debut - suites[k - 1].fin > ISOLEMENT_TRANCHES;
        const bool seulApres =
            k + 1 == suites.size() || suites[k + 1].debut - x.fin > ISOLEMENT_TRANCHES;
        if (court && seulAvant && seulApres)
            std::fill(s.begin() + x.debut, s.begin() + x.fin, false);
    }
    return s;
}

} // namespace

bool EstSilencieux(const Son& son)
{
    const std::vector<bool> s = sonores(cretes(son, longueurTranche(son)), SEUIL_BRUIT);
    return std::find(s.begin(), s.end(), true) == s.end();
}

Son SansSilences(const Son& son)
{
    const auto& e = son.echantillons;
    const qsizetype tranche = longueurTranche(son);
    const std::vector<int> c = cretes(son, tranche);
    // Le bruit de fond d'un microphone : la tranche entière la plus calme. Le son doit
    // nettement le dépasser ; sans bruit (la synthèse), le seuil fixe suffit.
    const qsizetype entieres = e.size() / tranche;
    const int bruit = entieres == 0 ? 0 : *std::min_element(c.begin(), c.begin() + entieres);
    const int seuil = std::max(SEUIL_SILENCE, 2 * bruit);
    const std::vector<bool> s = sonores(c, seuil);
    const auto premiere = std::find(s.begin(), s.end(), true);
    if (premiere == s.end()) {
        // Rien ne sort du fond : un son égal de bout en bout, ou du bruit seul.
        if (EstSilencieux(son))
            return {{}, son.frequence};
        return son;
    }
    const auto apresDerniere = std::find(s.rbegin(), s.rend(), true).base();
    // À l'échantillon près dans la première et la dernière tranche sonores.
    const auto fort = [seuil](qint16 x) { return std::abs(int(x)) > seuil; };
    const auto t0 = e.begin() + (premiere - s.begin()) * tranche;
    const auto t1 = e.begin() + std::min(e.size(), (apresDerniere - s.begin()) * tranche);
    const qsizetype premier = std::find_if(t0, t1, fort) - e.begin();
    const qsizetype apresDernier =
        std::find_if(std::make_reverse_iterator(t1), std::make_reverse_iterator(t0), fort).base() -
        e.begin();
    const qsizetype marge = qsizetype(son.frequence) * MARGE_MS / 1000;
    const qsizetype debut = std::max<qsizetype>(0, premier - marge);
    const qsizetype fin = std::min<qsizetype>(e.size(), apresDernier + marge);
    return {e.mid(debut, fin - debut), son.frequence};
}

} // namespace plumeson
