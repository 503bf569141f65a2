/*
 * Gives back preset levels and sound between a successful demarrer() and the next arreter();
 * levels are used up, the sound is kept.
 */
#include "FauxMicro.h"

namespace plumeson::test {

bool FauxMicro::demarrer(QString& raison)
{
    if (!erreur.isEmpty()) {
        raison = erreur;
        return false;
    }
    enCours = true;
    ++demarrages;
    return true;
}

float FauxMicro::niveau()
{
    return enCours && !niveaux.isEmpty() ? niveaux.takeFirst() : 0.0f;
}

Son FauxMicro::arreter()
{
    ++arrets;
    if (!enCours)
        return {};
    enCours = false;
    return son;
}

} // namespace plumeson::test
