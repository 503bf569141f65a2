#include "Depart.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Resultats.h"
#include "Reussites.h"

using namespace Qt::StringLiterals;

namespace plumeson {

void FormClose(Contexte& ctx)
{
    // Un échec d'écriture lève ErreurES avant la suppression du journal : la fenêtre reste
    // ouverte et rien n'est perdu. Les essais manqués de l'item en cours d'abord.
    TerminerLigneEnCours(ctx.etat);
    EcrireReussites(ctx.etat);
    SupprimerFichier(ctx.etat.JournalTemporaire);
}

void FermerForm1(Contexte& ctx)
{
    FormClose(ctx);
    ctx.termine = true;
    ctx.s.fenetres.fermerForm1();
}

namespace {

// Vrai quand le bruitage joue. Un bruitage illisible ne doit changer ni un score ni un
// fichier : l'erreur est dite une fois par partie, et l'étape continue.
bool jouer(Contexte& ctx, const QString& nom, bool repeindreAvant)
{
    const QString chemin = ctx.fichierProgramme(nom);
    if (!ctx.etat.BruitageActif || !FichierExiste(chemin))
        return false;
    if (repeindreAvant)
        ctx.s.fenetres.repeindre();
    try {
        ctx.s.son.jouer(chemin);
        return true;
    } catch (const ErreurES& e) {
        if (!ctx.bruitagesSignales.contains(nom)) {
            ctx.bruitagesSignales.insert(nom);
            ctx.s.boites.erreur(texteBoiteErreur(e.texte()));
        }
        return false;
    }
}

} // namespace

void JouerBruitage(Contexte& ctx, const QString& nom)
{
    jouer(ctx, nom, false);
}

void PartirAvecAdieu(Contexte& ctx, int attenteMs)
{
    // Sans son d'adieu, pas d'attente : le programme se ferme aussitôt.
    if (jouer(ctx, u"quitter.wav"_s, true))
        ctx.s.attente.attendre(attenteMs);
    FermerForm1(ctx);
}

} // namespace plumeson
