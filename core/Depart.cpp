#include "Depart.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Reussites.h"

using namespace Qt::StringLiterals;

namespace plumeson {

void FormClose(Contexte& ctx)
{
    // Un échec d'écriture lève ErreurES avant la suppression du journal : la fenêtre reste
    // ouverte et rien n'est perdu.
    EcrireReussites(ctx.etat);
    SupprimerFichier(ctx.etat.JournalTemporaire);
}

void FermerForm1(Contexte& ctx)
{
    FormClose(ctx);
    ctx.termine = true;
    ctx.s.fenetres.fermerForm1();
}

void JouerBruitage(Contexte& ctx, const QString& nom)
{
    const QString chemin = ctx.fichierProgramme(nom);
    if (ctx.etat.BruitageActif && FichierExiste(chemin))
        ctx.s.son.jouer(chemin);
}

void PartirAvecAdieu(Contexte& ctx, int attenteMs)
{
    const QString adieu = ctx.fichierProgramme(u"quitter.wav"_s);
    if (ctx.etat.BruitageActif && FichierExiste(adieu)) {
        ctx.s.fenetres.repeindre();
        ctx.s.son.jouer(adieu);
        ctx.s.attente.attendre(attenteMs);
    }
    FermerForm1(ctx);
}

} // namespace plumeson
