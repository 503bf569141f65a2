#include "Resultats.h"

#include "FichiersTexte.h"
#include "NomEleve.h"
#include "Texte.h"

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

QString affichee(const QString& tapee)
{
    return tapee.isEmpty() ? u"..."_s : tapee;
}

QString duree(int secondes)
{
    return DureeEnTexte(secondes, false);
}

QString rangee(const QString& date, const QString& etatExercice, const QString& note,
               const QString& noteMaxi, const QString& dossierExercice)
{
    const QString blanc = u" "_s;
    return CompleterAGauche(date, 10, blanc) + etatExercice + CompleterAGauche(note, 4, blanc) +
           u" /"_s + CompleterAGauche(noteMaxi, 4, blanc) + u" | "_s + NomDossier(dossierExercice);
}

} // namespace

QString LigneSeparation()
{
    return QString(68, u'-');
}

QString LigneEnTeteExercice(const QString& date, const QString& heure, int nbItems,
                            const QString& dossierExercice)
{
    return date + u" à "_s + heure + u" - "_s + QString::number(nbItems) + u" item"_s +
           (nbItems > 1 ? u"s"_s : QString()) + u" - Exercice sur ["_s +
           NomDossier(dossierExercice) + u']';
}

QString LignePremierEssai(const QString& tapee, int tempsItem)
{
    return tapee + u" : ["_s + duree(tempsItem) + u" - 1 essai]"_s;
}

QString LigneDejaTente(const QString& tapee, int tempsItem)
{
    return tapee + u" : ["_s + duree(tempsItem) + u" - 1 essai (déjà tenté)]"_s;
}

QString FragmentOuverture(const QString& nomAffiche, const QString& tapee)
{
    return nomAffiche + u" : "_s + affichee(tapee);
}

QString FragmentEssai(const QString& tapee)
{
    return u" - "_s + affichee(tapee);
}

QString FragmentFermeture(int tempsItem, int nbEssais)
{
    return u" ["_s + duree(tempsItem) + u" - "_s + QString::number(nbEssais) + u" essais]"_s;
}

QStringList LignesFin(int tempsTotal, const QString& note, const QString& noteMaxi)
{
    return {QString(), u"Temps exercice : "_s + duree(tempsTotal) + u'.',
            u"Score : "_s + note + u'/' + noteMaxi + u'.', LigneSeparation()};
}

QStringList LignesInterruption(int tempsTotal)
{
    return {QString(), u"Exercice interrompu après "_s + duree(tempsTotal) + u'.',
            LigneSeparation()};
}

QString RangeeTermine(const QString& date, const QString& note, const QString& noteMaxi,
                      const QString& dossierExercice)
{
    return rangee(date, u" | Terminé    | "_s, note, noteMaxi, dossierExercice);
}

QString RangeeInterrompu(const QString& date, const QString& note, const QString& noteMaxi,
                         const QString& dossierExercice)
{
    return rangee(date, u" | Interrompu | "_s, note, noteMaxi, dossierExercice);
}

QString CheminDetail(const Etat& etat)
{
    if (etat.NomEleve.isEmpty())
        return {};
    return CheminFichierEleve(etat.DossierBilans, etat.DossierGroupe, etat.NomEleve,
                              u"_Detail.txt"_s);
}

QString CheminExos(const Etat& etat)
{
    if (etat.NomEleve.isEmpty())
        return {};
    return CheminFichierEleve(etat.DossierBilans, etat.DossierGroupe, etat.NomEleve,
                              u"_Exos.txt"_s);
}

namespace {

// Les lignes, la première précédée du morceau en attente, dans le détail (élève seulement)
// puis dans le journal ; le morceau n'est oublié qu'une fois écrit partout.
void ecrireAvecEnCours(Etat& etat, const QStringList& detail, const QStringList& journal)
{
    const auto ecrire = [&](const QString& chemin, QStringList lignes) {
        if (lignes.isEmpty())
            return;
        lignes.first().prepend(etat.LigneEnCours);
        for (const QString& ligne : lignes)
            AjouterLigne(chemin, ligne);
    };
    if (!etat.NomEleve.isEmpty())
        ecrire(CheminDetail(etat), detail);
    ecrire(etat.JournalTemporaire, journal);
    etat.LigneEnCours.clear();
}

} // namespace

void EcrireEnTeteExercice(Etat& etat, const QString& entete)
{
    ecrireAvecEnCours(etat, {entete}, {LigneSeparation(), entete});
}

void EcrireLignes(Etat& etat, const QStringList& lignes)
{
    ecrireAvecEnCours(etat, lignes, lignes);
}

void EcrireFragment(Etat& etat, const QString& fragment)
{
    etat.LigneEnCours += fragment;
}

void TerminerLigneEnCours(Etat& etat)
{
    if (!etat.LigneEnCours.isEmpty())
        EcrireLignes(etat, {QString()});
}

void EcrireRangee(const Etat& etat, const QString& rangee)
{
    if (!etat.NomEleve.isEmpty())
        AjouterLigne(CheminExos(etat), rangee);
}

} // namespace plumeson
