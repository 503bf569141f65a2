#include "SyntheseEspeak.h"

#include "Espeak.h"
#include "EspeakFonctions.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace plumeson {

namespace {

// Sous ce niveau (environ -50 dB), un échantillon est du silence : la voix d'eSpeak retombe
// à zéro entre les phrases, sans bruit de fond.
constexpr int SEUIL_SILENCE = 100;
// 20 ms gardées de chaque côté.
constexpr int MARGE_MS = 20;

} // namespace

Son SansSilences(const Son& son)
{
    const auto& e = son.echantillons;
    const auto fort = [](qint16 x) { return std::abs(int(x)) > SEUIL_SILENCE; };
    const auto premier = std::find_if(e.begin(), e.end(), fort);
    if (premier == e.end())
        return {{}, son.frequence};
    const auto dernier = std::find_if(e.rbegin(), e.rend(), fort).base();
    const qsizetype marge = qsizetype(son.frequence) * MARGE_MS / 1000;
    const qsizetype debut = std::max<qsizetype>(0, (premier - e.begin()) - marge);
    const qsizetype fin = std::min<qsizetype>(e.size(), (dernier - e.begin()) + marge);
    return {e.mid(debut, fin - debut), son.frequence};
}

SyntheseEspeak::SyntheseEspeak(const QString& bibliotheque, int version)
    : m_bibliotheque(bibliotheque), m_version(version)
{
}

const FonctionsEspeak* SyntheseEspeak::espeak()
{
    if (!m_essaye) {
        m_essaye = true;
        m_espeak = ChargerEspeak(m_bibliotheque, m_version);
    }
    return m_espeak;
}

bool SyntheseEspeak::disponible()
{
    QMutexLocker verrouille(&VerrouEspeak());
    return espeak() != nullptr;
}

Son SyntheseEspeak::dire(const QString& texte, const ReglagesVoix& reglages)
{
    QMutexLocker verrouille(&VerrouEspeak());
    const FonctionsEspeak* f = espeak();
    if (!f || texte.isEmpty())
        return {};
    f->espeak_SetParameter(espeakRATE,
                           std::clamp(reglages.vitesse, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    f->espeak_SetParameter(espeakPITCH, std::clamp(reglages.hauteur, 0, 100), 0);
    // Sans SSML : un "<" de la réponse est dit, pas pris pour une balise.
    const QByteArray utf8 = texte.toUtf8();
    std::vector<short> tampon;
    const espeak_ERROR etat = f->espeak_Synth(utf8.constData(), size_t(utf8.size()) + 1, 0,
                                              POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &tampon);
    if (etat != EE_OK)
        return {};
    Son son;
    son.frequence = f->espeak_ng_GetSampleRate();
    son.echantillons = QList<qint16>(tampon.begin(), tampon.end());
    return SansSilences(son);
}

} // namespace plumeson
