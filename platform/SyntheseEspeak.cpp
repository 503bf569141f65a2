/*
 * Turns a text into trimmed sound samples through eSpeak. Both public methods take the shared lock
 * before calling espeak(), which tries the load once and remembers a failure too. dire() keeps
 * that lock from the settings through to the copied samples, so no other user of the lock can
 * change the voice midway.
 */
#include "SyntheseEspeak.h"

#include "Espeak.h"
#include "EspeakFonctions.h"
#include "Silences.h"

#include <QMutexLocker>

#include <algorithm>
#include <vector>

namespace plumeson {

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
    // Set on every call because eSpeak keeps its parameters between calls. Out-of-range values are
    // clamped: a pitch of 130 becomes 100. The final 0 means absolute, not relative.
    f->espeak_SetParameter(espeakRATE,
                           std::clamp(reglages.vitesse, espeakRATE_MINIMUM, espeakRATE_MAXIMUM), 0);
    f->espeak_SetParameter(espeakPITCH, std::clamp(reglages.hauteur, 0, 100), 0);
    // Sans SSML : un "<" de la réponse est dit, pas pris pour une balise.
    const QByteArray utf8 = texte.toUtf8();
    std::vector<short> tampon;
    // The size includes the terminating zero that QByteArray guarantees; tampon travels as user
    // data to collect the samples.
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
