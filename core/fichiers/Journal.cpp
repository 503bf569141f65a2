#include "Journal.h"

#include "FichiersTexte.h"

using namespace Qt::StringLiterals;

namespace plumeson {

QString NomJournalTemporaire(Contexte& ctx)
{
    const int n = ctx.s.hasard.tirer(10000000);
    return ctx.fichierProgramme(u"Bilan_"_s + QString::number(n) + u".txt"_s);
}

void CreerJournalTemporaire(Contexte& ctx)
{
    QString chemin;
    do {
        chemin = NomJournalTemporaire(ctx);
    } while (!CreerFichierExclusif(chemin));
    ctx.etat.JournalTemporaire = chemin;
}

} // namespace plumeson
