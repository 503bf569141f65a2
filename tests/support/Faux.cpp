#include "Faux.h"

#include "ErreurES.h"

namespace plumeson::test {

using namespace Qt::StringLiterals;

void FauxSon::jouer(const QString& chemin)
{
    trace << u"son: "_s + chemin;
    if (illisibles.contains(chemin.section(u'/', -1)))
        throw ErreurES(u"Format de fichier non reconnu"_s);
    if (!erreur.isEmpty())
        throw ErreurES(erreur);
}

void FauxFenetres::chargerExplication(const QString& chemin)
{
    if (imagesIllisibles.contains(chemin.section(u'/', -1)))
        throw ErreurES(u"Fichier JPEG abîmé"_s);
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
