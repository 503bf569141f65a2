#include "NouvelEleve.h"

#include "Contexte.h"
#include "Groupes.h"
#include "NomEleve.h"

using namespace Qt::StringLiterals;

namespace plumeson::NouvelEleve {

bool PrenomAcceptable(const QString& nom)
{
    // Le contrôle des chemins d'abord (vide, "/", "\", ":", commandes, "." au début), puis
    // les caractères qu'un nom de fichier Windows ne peut avoir. "_" et ".txt" feraient un
    // élève que la liste ne montrerait pas sous ce prénom.
    if (!NomEleveSur(nom) || nom.contains(u".txt"_s, Qt::CaseInsensitive))
        return false;
    for (const QChar c : nom) {
        if (u"*?\"<>|_"_s.contains(c))
            return false;
    }
    return true;
}

void FormActivate(Contexte& ctx)
{
    ctx.nouvelEleve.eUtilisateur.clear();
    ctx.nouvelEleve.fermer = false;
    ctx.nouvelEleve.demandeFocus = true;
}

void bOkClick(Contexte& ctx)
{
    ModeleNouvelEleve& m = ctx.nouvelEleve;
    const QString& nom = m.eUtilisateur;
    // Un seul élève par prénom, quelle que soit la casse ; "Nouveau" n'est jamais un élève,
    // même quand la liste ne l'offre pas.
    if (!PrenomAcceptable(nom)) {
        ctx.s.boites.message(u"Saisis ton prénom."_s);
    } else if (IndiceSansCasse(ctx.form2.cChoixUtilisateur.entrees, nom) >= 0 ||
               IndiceSansCasse({Visiteur, Nouveau}, nom) >= 0) {
        ctx.s.boites.message(u"Prénom déjà existant dans la liste. Choisir un autre prénom"_s);
    } else {
        m.fermer = true;
        return;
    }
    // Le champ garde ce qui a été tapé, pour être corrigé.
    m.demandeFocus = true;
}

void bAnnulerClick(Contexte& ctx)
{
    ctx.nouvelEleve.eUtilisateur.clear();
    ctx.nouvelEleve.fermer = true;
}

bool eUtilisateurKeyPress(Contexte& ctx, int code)
{
    if (code == 13)
        bOkClick(ctx);
    else if (code == 27)
        bAnnulerClick(ctx);
    else
        return false;
    return true;
}

} // namespace plumeson::NouvelEleve
