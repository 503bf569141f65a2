#include "Faux.h"

#include "ErreurES.h"

namespace plumeson::test {

using namespace Qt::StringLiterals;

void FauxSon::jouer(const QString& chemin)
{
    trace << u"son: "_s + chemin;
    if (!erreur.isEmpty())
        throw ErreurES(erreur);
}

QStringList Banc::traces(const QString& prefixe) const
{
    QStringList choisies;
    for (const QString& t : trace) {
        if (t.startsWith(prefixe))
            choisies << t;
    }
    return choisies;
}

} // namespace plumeson::test
