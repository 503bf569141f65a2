/*
 * Counts every phoneme request, even while unavailable, then answers from the table or the
 * lowercased text.
 */
#include "FauxPhonemiseur.h"

namespace plumeson::test {

bool FauxPhonemiseur::disponible()
{
    return !indisponible;
}

QString FauxPhonemiseur::phonemes(const QString& texte)
{
    ++appels;
    if (indisponible)
        return {};
    return table.value(texte, texte.toLower());
}

} // namespace plumeson::test
