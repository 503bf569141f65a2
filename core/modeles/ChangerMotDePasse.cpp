#include "ChangerMotDePasse.h"

#include "Contexte.h"
#include "MotsDePasse.h"

#include <utility>

using namespace Qt::StringLiterals;

namespace plumeson::ChangerMotDePasse {

namespace {

// Un mot de passe ne reste pas en mémoire après la boîte.
void vider(ModeleChangerMotDePasse& m)
{
    m.eNouveau.clear();
    m.eConfirmation.clear();
}

// Ce qui empêche d'écrire le mot tapé ; vide quand il peut l'être.
QString refus(const ModeleChangerMotDePasse& m)
{
    if (m.eNouveau.isEmpty())
        return u"Saisis ton nouveau mot de passe."_s;
    if (const QString defaut = DefautMotDePasse(m.eNouveau); !defaut.isEmpty())
        return defaut;
    if (m.eConfirmation != m.eNouveau)
        return u"Les deux mots de passe ne sont pas pareils : tape-le encore deux fois."_s;
    return {};
}

} // namespace

bool Demander(Contexte& ctx)
{
    ModeleChangerMotDePasse& m = ctx.changerMotDePasse;
    vider(m);
    m.fermer = false;
    m.change = false;
    ctx.s.fenetres.montrerChangerMotDePasse();
    vider(m);
    return std::exchange(m.change, false);
}

void FormActivate(Contexte& ctx)
{
    ModeleChangerMotDePasse& m = ctx.changerMotDePasse;
    vider(m);
    m.fermer = false;
    m.demandeFocus = u"eNouveau"_s;
}

void bOkClick(Contexte& ctx)
{
    ModeleChangerMotDePasse& m = ctx.changerMotDePasse;
    m.eNouveau = SansControle(m.eNouveau);
    m.eConfirmation = SansControle(m.eConfirmation);
    if (const QString texte = refus(m); !texte.isEmpty()) {
        ctx.s.boites.message(texte);
        // Masqués, les champs ne se corrigent pas à l'œil : l'élève recommence.
        vider(m);
        m.demandeFocus = u"eNouveau"_s;
        return;
    }
    // Un échec d'écriture laisse l'ancien mot de passe et la boîte ouverte.
    EcrireMotDePasse(ctx.etat, ctx.etat.NomEleve, m.eNouveau);
    vider(m);
    m.change = true;
    m.fermer = true;
}

void bAnnulerClick(Contexte& ctx)
{
    vider(ctx.changerMotDePasse);
    ctx.changerMotDePasse.fermer = true;
}

bool eNouveauKeyPress(Contexte& ctx, int code)
{
    ModeleChangerMotDePasse& m = ctx.changerMotDePasse;
    if (code == 13 && !m.eNouveau.isEmpty() && m.eConfirmation.isEmpty()) {
        m.demandeFocus = u"eConfirmation"_s;
        return true;
    }
    return eConfirmationKeyPress(ctx, code);
}

bool eConfirmationKeyPress(Contexte& ctx, int code)
{
    return ToucheBoite(ctx, code, bOkClick, bAnnulerClick);
}

} // namespace plumeson::ChangerMotDePasse
