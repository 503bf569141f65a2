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

void EcrireEnTeteExercice(const Etat& etat, const QString& entete)
{
    if (!etat.NomEleve.isEmpty())
        AjouterLigne(CheminDetail(etat), entete);
    AjouterLigne(etat.JournalTemporaire, LigneSeparation());
    AjouterLigne(etat.JournalTemporaire, entete);
}

void EcrireLignes(const Etat& etat, const QStringList& lignes)
{
    if (!etat.NomEleve.isEmpty()) {
        for (const QString& ligne : lignes)
            AjouterLigne(CheminDetail(etat), ligne);
    }
    for (const QString& ligne : lignes)
        AjouterLigne(etat.JournalTemporaire, ligne);
}

void EcrireFragment(const Etat& etat, const QString& fragment)
{
    if (!etat.NomEleve.isEmpty())
        AjouterTexte(CheminDetail(etat), fragment);
    AjouterTexte(etat.JournalTemporaire, fragment);
}

void EcrireRangee(const Etat& etat, const QString& rangee)
{
    if (!etat.NomEleve.isEmpty())
        AjouterLigne(CheminExos(etat), rangee);
}

} // namespace plumeson
