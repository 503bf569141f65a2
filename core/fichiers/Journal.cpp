#include "Journal.h"

#include "ErreurES.h"
#include "FichiersTexte.h"

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

QString creerDans(Contexte& ctx, const QString& dossier)
{
    QString chemin;
    do {
        const int n = ctx.s.hasard.tirer(10000000);
        chemin = dossier + u"Bilan_"_s + QString::number(n) + u".txt"_s;
    } while (!CreerFichierExclusif(chemin));
    return chemin;
}

} // namespace

void CreerJournalTemporaire(Contexte& ctx)
{
    QString chemin;
    try {
        chemin = creerDans(ctx, ctx.dossierProgramme);
    } catch (const ErreurES& refus) {
        // Un programme posé sur un partage que les élèves ne font que lire : le journal va
        // ailleurs, sans rien dire à l'élève. Les résultats vont où plumeson.ini les met.
        try {
            chemin = creerDans(ctx, ctx.dossierTemporaire);
        } catch (const ErreurES&) {
            throw refus;
        }
    }
    ctx.etat.JournalTemporaire = chemin;
}

} // namespace plumeson
