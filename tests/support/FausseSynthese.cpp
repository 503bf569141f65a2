#include "FausseSynthese.h"

namespace plumeson::test {

bool FausseSynthese::disponible()
{
    return !indisponible;
}

Son FausseSynthese::dire(const QString& texte, const ReglagesVoix& reglages)
{
    if (indisponible)
        return {};
    dits.append(texte);
    Son son;
    const qsizetype n = texte.size() * son.frequence / 100;
    son.echantillons.reserve(n);
    // La période suit la hauteur : deux réglages donnent deux sons.
    const qsizetype demiPeriode = 20 + reglages.hauteur;
    for (qsizetype i = 0; i < n; ++i)
        son.echantillons.append((i / demiPeriode) % 2 ? qint16(8000) : qint16(-8000));
    return son;
}

} // namespace plumeson::test
