#include "Contexte.h"

#include "ErreurES.h"

namespace plumeson {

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

} // namespace plumeson
