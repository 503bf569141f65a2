#include "PhonemiseurEspeak.h"

#include "Espeak.h"
#include "EspeakFonctions.h"

#include <QMutexLocker>

namespace plumeson {

namespace {

// Au-delà, le cache repart de zéro : la mémoire reste bornée même sur des années de
// fichiers.
constexpr qsizetype TAILLE_CACHE = 200000;

} // namespace

PhonemiseurEspeak::PhonemiseurEspeak(const QString& bibliotheque, int version)
    : m_bibliotheque(bibliotheque), m_version(version)
{
}

const FonctionsEspeak* PhonemiseurEspeak::espeak()
{
    if (!m_essaye) {
        m_essaye = true;
        m_espeak = ChargerEspeak(m_bibliotheque, m_version);
    }
    return m_espeak;
}

bool PhonemiseurEspeak::disponible()
{
    QMutexLocker verrouille(&VerrouEspeak());
    return espeak() != nullptr;
}

QString PhonemiseurEspeak::phonemes(const QString& texte)
{
    QMutexLocker verrouille(&VerrouEspeak());
    const FonctionsEspeak* f = espeak();
    if (!f || texte.isEmpty())
        return {};
    if (auto trouve = m_cache.constFind(texte); trouve != m_cache.cend())
        return *trouve;

    // La synthèse rend une proposition à la fois (jusqu'à une virgule, un point...) et
    // avance le pointeur, mis à nul à la fin du texte.
    const QByteArray utf8 = texte.toUtf8();
    const void* suite = utf8.constData();
    QString resultat;
    for (qsizetype tours = 0; suite && tours <= utf8.size(); ++tours) {
        const char* morceau =
            f->espeak_TextToPhonemes(&suite, espeakCHARS_UTF8, espeakPHONEMES_IPA);
        if (!morceau || !*morceau)
            continue;
        if (!resultat.isEmpty())
            resultat += u' ';
        resultat += QString::fromUtf8(morceau);
    }

    if (m_cache.size() >= TAILLE_CACHE)
        m_cache.clear();
    m_cache.insert(texte, resultat);
    return resultat;
}

} // namespace plumeson
