#include "Espeak.h"

#include "EspeakFonctions.h"

#include "Bibliotheque.h"

#include <QFile>
#include <QLibrary>

#include <map>
#include <memory>
#include <vector>

namespace plumeson {

namespace {

#define RESOUDRE(nom) resoudre(bibliotheque, f->nom, #nom)

// Chaque morceau de son synthétisé, ajouté au tampon passé à espeak_Synth.
int recevoirSon(short* echantillons, int nombre, espeak_EVENT* evenements)
{
    if (!echantillons || nombre <= 0 || !evenements || !evenements->user_data)
        return 0;
    auto* tampon = static_cast<std::vector<short>*>(evenements->user_data);
    tampon->insert(tampon->end(), echantillons, echantillons + nombre);
    return 0;
}

// L'initialisation par espeak_ng_* renvoie ses erreurs sans rien écrire sur la sortie
// d'erreur, à l'inverse d'espeak_Initialize.
std::unique_ptr<FonctionsEspeak> charger(const QString& nom, int version)
{
    struct Nom {
        QString nom;
        int version;
    };
    const Nom noms[] = {{nom, version}};
    const QString dossier = DossierBibliotheques();
    QLibrary bibliotheque;
    if (!ChargerPremiere(bibliotheque, noms, dossier))
        return nullptr;
    auto f = std::make_unique<FonctionsEspeak>();
    const bool toutes = RESOUDRE(espeak_ng_InitializePath) && RESOUDRE(espeak_ng_Initialize) &&
                        RESOUDRE(espeak_ng_ClearErrorContext) &&
                        RESOUDRE(espeak_ng_InitializeOutput) && RESOUDRE(espeak_ng_GetSampleRate) &&
                        RESOUDRE(espeak_SetVoiceByName) && RESOUDRE(espeak_TextToPhonemes) &&
                        RESOUDRE(espeak_SetSynthCallback) && RESOUDRE(espeak_SetParameter) &&
                        RESOUDRE(espeak_Synth);
    if (!toutes)
        return nullptr;
    // La bibliothèque livrée dans lib/ a ses données à côté d'elle (lib/espeak-ng-data) ;
    // celle du système, à l'endroit où elle a été construite.
    const QByteArray donnees = QFile::encodeName(dossier);
    f->espeak_ng_InitializePath(VientDu(bibliotheque, dossier) ? donnees.constData() : nullptr);
    espeak_ng_ERROR_CONTEXT contexte = nullptr;
    const espeak_ng_STATUS etat = f->espeak_ng_Initialize(&contexte);
    f->espeak_ng_ClearErrorContext(&contexte);
    if (etat != ENS_OK)
        return nullptr;
    // Synchrone sans lecture : aucun périphérique audio n'est ouvert, espeak_Synth rend le
    // son au rappel avant de revenir, et les phonèmes restent disponibles.
    if (f->espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, nullptr) != ENS_OK)
        return nullptr;
    f->espeak_SetSynthCallback(&recevoirSon);
    if (f->espeak_SetVoiceByName("fr") != EE_OK)
        return nullptr;
    return f;
}

#undef RESOUDRE

} // namespace

QMutex& VerrouEspeak()
{
    static QMutex v;
    return v;
}

const FonctionsEspeak* ChargerEspeak(const QString& bibliotheque, int version)
{
    // Une bibliothèque n'est initialisée qu'une fois par programme ; elle n'est jamais
    // déchargée. Un échec est gardé aussi.
    static std::map<std::pair<QString, int>, std::unique_ptr<FonctionsEspeak>> chargees;
    const auto cle = std::pair{bibliotheque, version};
    if (auto trouvee = chargees.find(cle); trouvee != chargees.end())
        return trouvee->second.get();
    return chargees.emplace(cle, charger(bibliotheque, version)).first->second.get();
}

} // namespace plumeson
