#include "PhonemiseurEspeak.h"

#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>

// Pour les types et les prototypes seulement : les fonctions viennent de QLibrary.
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <map>
#include <memory>

namespace plumeson {

struct FonctionsEspeak {
    decltype(&::espeak_ng_InitializePath) espeak_ng_InitializePath = nullptr;
    decltype(&::espeak_ng_Initialize) espeak_ng_Initialize = nullptr;
    decltype(&::espeak_ng_ClearErrorContext) espeak_ng_ClearErrorContext = nullptr;
    decltype(&::espeak_ng_InitializeOutput) espeak_ng_InitializeOutput = nullptr;
    decltype(&::espeak_SetVoiceByName) espeak_SetVoiceByName = nullptr;
    decltype(&::espeak_TextToPhonemes) espeak_TextToPhonemes = nullptr;
};

namespace {

// Au-delà, le cache repart de zéro : la mémoire reste bornée même sur des années de
// fichiers.
constexpr qsizetype TAILLE_CACHE = 200000;

QMutex& verrou()
{
    static QMutex v;
    return v;
}

template <typename Fonction>
bool resoudre(QLibrary& bibliotheque, Fonction& fonction, const char* nom)
{
    fonction = reinterpret_cast<Fonction>(bibliotheque.resolve(nom));
    return fonction != nullptr;
}

#define RESOUDRE(nom) resoudre(bibliotheque, f->nom, #nom)

// Les fonctions prêtes, voix française choisie ; nul si la bibliothèque, une fonction ou
// les données de la voix manquent. L'initialisation par espeak_ng_* renvoie ses erreurs
// sans rien écrire sur la sortie d'erreur, à l'inverse d'espeak_Initialize.
std::unique_ptr<FonctionsEspeak> charger(const QString& nom, int version)
{
    QLibrary bibliotheque(nom, version);
    if (!bibliotheque.load())
        return nullptr;
    auto f = std::make_unique<FonctionsEspeak>();
    const bool toutes = RESOUDRE(espeak_ng_InitializePath) && RESOUDRE(espeak_ng_Initialize) &&
                        RESOUDRE(espeak_ng_ClearErrorContext) &&
                        RESOUDRE(espeak_ng_InitializeOutput) && RESOUDRE(espeak_SetVoiceByName) &&
                        RESOUDRE(espeak_TextToPhonemes);
    if (!toutes)
        return nullptr;
    f->espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT contexte = nullptr;
    const espeak_ng_STATUS etat = f->espeak_ng_Initialize(&contexte);
    f->espeak_ng_ClearErrorContext(&contexte);
    if (etat != ENS_OK)
        return nullptr;
    // Aucun son n'est produit ici ; le mode synchrone n'ouvre pas de périphérique audio.
    if (f->espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK)
        return nullptr;
    if (f->espeak_SetVoiceByName("fr") != EE_OK)
        return nullptr;
    return f;
}

#undef RESOUDRE

} // namespace

PhonemiseurEspeak::PhonemiseurEspeak(const QString& bibliotheque, int version)
    : m_bibliotheque(bibliotheque), m_version(version)
{
}

const FonctionsEspeak* PhonemiseurEspeak::espeak()
{
    if (!m_essaye) {
        m_essaye = true;
        // Une bibliothèque n'est initialisée qu'une fois par programme, quel que soit le
        // nombre de phonémiseurs ; elle n'est jamais déchargée.
        static std::map<std::pair<QString, int>, std::unique_ptr<FonctionsEspeak>> chargees;
        auto& f = chargees[{m_bibliotheque, m_version}];
        if (!f)
            f = charger(m_bibliotheque, m_version);
        m_espeak = f.get();
    }
    return m_espeak;
}

bool PhonemiseurEspeak::disponible()
{
    QMutexLocker verrouille(&verrou());
    return espeak() != nullptr;
}

QString PhonemiseurEspeak::phonemes(const QString& texte)
{
    QMutexLocker verrouille(&verrou());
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
