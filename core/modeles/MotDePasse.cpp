#include "MotDePasse.h"

#include "Contexte.h"
#include "MotsDePasse.h"

using namespace Qt::StringLiterals;

namespace plumeson::MotDePasse {

void FormActivate(Contexte& ctx)
{
    ctx.motDePasse.eMotDePasse.clear();
    ctx.motDePasse.fermer = false;
    ctx.motDePasse.demandeFocus = true;
}

void bOkClick(Contexte& ctx)
{
    ModeleMotDePasse& m = ctx.motDePasse;
    m.eMotDePasse = SansControle(m.eMotDePasse);
    if (m.eMotDePasse.isEmpty()) {
        // Le champ garde ce qui a été tapé : seule une nouvelle ouverture le vide.
        ctx.s.boites.message(u"Saisis ton mot de passe."_s);
        m.demandeFocus = true;
        return;
    }
    if (m.choix) {
        if (const QString defaut = DefautMotDePasse(m.eMotDePasse); !defaut.isEmpty()) {
            ctx.s.boites.message(defaut);
            // Masqué, le signe refusé ne se retrouve pas : l'élève recommence.
            m.eMotDePasse.clear();
            m.demandeFocus = true;
            return;
        }
    }
    m.fermer = true;
}

void bAnnulerClick(Contexte& ctx)
{
    ctx.motDePasse.eMotDePasse.clear();
    ctx.motDePasse.fermer = true;
}

bool eMotDePasseKeyPress(Contexte& ctx, int code)
{
    return ToucheBoite(ctx, code, bOkClick, bAnnulerClick);
}

} // namespace plumeson::MotDePasse
