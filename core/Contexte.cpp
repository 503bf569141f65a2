/*
 * Runs each user action behind one barrier that turns an ErreurES into an error box, and reports
 * results still held in memory once the action ends or fails.
 */
#include "Contexte.h"

#include "ErreurES.h"
#include "Resultats.h"

namespace plumeson {

void MontrerExplication(Contexte& ctx, const QString& chemin)
{
    // Must stay first: when it throws, the model below still holds the previous image.
    ctx.s.fenetres.chargerExplication(chemin);
    ctx.form1.iExplication = chemin;
    ctx.form1.iExplicationVisible = true;
}

namespace {

// Des résultats restés en mémoire pendant l'action (dossier partagé injoignable) : dit une
// fois, sauf si l'erreur de l'action le dit déjà.
void direResultatsGardes(Contexte& ctx, const ErreurES* erreur)
{
    Etat& etat = ctx.etat;
    if (!etat.ResultatsGardesADire)
        return;
    // Both flags change even when the box is skipped, since an unreachable-folder error already
    // counts as the announcement.
    etat.ResultatsGardesADire = false;
    etat.ResultatsGardesDits = true;
    if (!erreur || !erreur->injoignable())
        ctx.s.boites.erreur(TexteResultatsGardes());
}

} // namespace

bool executerAction(Contexte& ctx, const std::function<void()>& action)
{
    if (ctx.termine)
        return false;
    try {
        action();
        direResultatsGardes(ctx, nullptr);
        return true;
    } catch (const ErreurES& e) {
        direResultatsGardes(ctx, &e);
        ctx.s.boites.erreur(texteBoiteErreur(e.texte()));
    } catch (const ProgrammeTermine&) {
    }
    // ProgrammeTermine also ends here, without any box and with ResultatsGardesADire left as it
    // was.
    return false;
}

bool ToucheBoite(Contexte& ctx, int code, void (*valider)(Contexte&), void (*annuler)(Contexte&))
{
    if (code == 13)
        valider(ctx);
    else if (code == 27)
        annuler(ctx);
    else
        return false;
    return true;
}

} // namespace plumeson
