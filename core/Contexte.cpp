#include "Contexte.h"

#include "ErreurES.h"

namespace plumeson {

void MontrerExplication(Contexte& ctx, const QString& chemin)
{
    ctx.s.fenetres.chargerExplication(chemin);
    ctx.form1.iExplication = chemin;
    ctx.form1.iExplicationVisible = true;
}

bool executerAction(Contexte& ctx, const std::function<void()>& action)
{
    if (ctx.termine)
        return false;
    try {
        action();
        return true;
    } catch (const ErreurES& e) {
        ctx.s.boites.erreur(texteBoiteErreur(e.texte()));
    } catch (const ProgrammeTermine&) {
    }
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
