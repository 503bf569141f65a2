#include "Quitter.h"

#include "Depart.h"
#include "Resultats.h"
#include "Reussites.h"
#include "Selection.h"

using namespace Qt::StringLiterals;

namespace plumeson {

void EnregistrerInterruption(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    // Horloge arrêtée : le temps des items finis est déjà dans TempsTotal.
    if (ctx.form1.Timer1Actif) {
        ctx.form1.Timer1Actif = false;
        etat.TempsTotal += etat.TempsItem;
    }
    // Un exercice déjà clos ("Terminé", ou interrompu puis resté ouvert sur une erreur
    // d'enregistrement) ne reçoit pas une seconde fin.
    if (etat.ExerciceClos)
        return;
    EcrireLignes(etat, LignesInterruption(etat.TempsTotal));
    EcrireRangee(etat, RangeeInterrompu(ctx.s.horloge.dateCourte(), ctx.form1.lNote,
                                        ctx.form1.lNoteMaxi, etat.DossierExercice));
    etat.ExerciceClos = true;
}

namespace Quitter {

namespace {

// Exécute l'action et dit si la boîte a été fermée, même quand une erreur survient après.
bool fermeeApres(Contexte& ctx, const std::function<void()>& fermerBoite,
                 const std::function<void(const std::function<void()>&)>& action)
{
    bool fermee = false;
    const auto fermer = [&] {
        fermee = true;
        if (fermerBoite)
            fermerBoite();
    };
    executerAction(ctx, [&] { action(fermer); });
    return fermee;
}

} // namespace

bool bQuitterClick(Contexte& ctx, const std::function<void()>& fermerBoite)
{
    return fermeeApres(ctx, fermerBoite, [&](const std::function<void()>& fermer) {
        EnregistrerInterruption(ctx);
        fermer();
        PartirAvecAdieu(ctx, 3000);
    });
}

bool bNouvelExoClick(Contexte& ctx, const std::function<void()>& fermerBoite)
{
    return fermeeApres(ctx, fermerBoite, [&](const std::function<void()>& fermer) {
        EcrireReussites(ctx.etat);
        EnregistrerInterruption(ctx);
        fermer();
        DemarrerExercice(ctx);
    });
}

bool bAnnulerClick(Contexte& ctx, const std::function<void()>& fermerBoite)
{
    return fermeeApres(ctx, fermerBoite, [](const std::function<void()>& fermer) { fermer(); });
}

} // namespace Quitter

} // namespace plumeson
