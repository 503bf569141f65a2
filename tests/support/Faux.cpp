/*
 * Scripted failures for sounds and pictures: each play enters the shared trace before a failure is
 * thrown, so a refused sound still shows up there.
 */
#include "Faux.h"

#include "ErreurES.h"

namespace plumeson::test {

using namespace Qt::StringLiterals;

void FauxSon::jouer(const QString& chemin)
{
    trace << u"son: "_s + chemin;
    // Only the part after the last slash is compared: "a/b/mot.wav" fails when illisibles holds
    // "mot.wav", and this check wins over erreur.
    if (illisibles.contains(chemin.section(u'/', -1)))
        throw ErreurES(u"Format de fichier non reconnu"_s);
    if (!erreur.isEmpty())
        throw ErreurES(erreur);
}

void FauxSon::jouerLentement(const QString& chemin, double vitesse)
{
    trace << u"son lent %1: "_s.arg(vitesse) + chemin;
    if (illisibles.contains(chemin.section(u'/', -1)))
        throw ErreurES(u"Format de fichier non reconnu"_s);
    if (!erreur.isEmpty())
        throw ErreurES(erreur);
}

void FauxSon::jouerSon(const Son& son)
{
    trace << u"son en mémoire: %1 échantillons"_s.arg(son.echantillons.size());
}

// Unlike playing a sound, loading leaves no trace.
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
