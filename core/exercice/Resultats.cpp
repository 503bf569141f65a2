#include "Resultats.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "NomEleve.h"
#include "Texte.h"
#include "Verrou.h"

#include <algorithm>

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

// Le même élève peut travailler sur deux postes à la fois. À travers smbnetfs, un ajout part
// de la fin que ce poste a vue et écraserait les lignes que l'autre vient d'ajouter : ses
// fichiers reçoivent leurs lignes sous le verrou de l'élève, celui de ses réussites.
void ajouterSousVerrou(const QString& chemin, const QStringList& lignes)
{
    // Un élève supprimé entre-temps : rien d'écrit, aucun verrou laissé derrière lui.
    if (!FichierPresent(chemin))
        return;
    for (const QString& suffixe : {u"_Detail.txt"_s, u"_Exos.txt"_s}) {
        if (chemin.endsWith(suffixe)) {
            const VerrouFichier verrou(chemin.chopped(suffixe.size()) + u".txt"_s, chemin);
            AjouterLignes(chemin, lignes);
            return;
        }
    }
    AjouterLignes(chemin, lignes);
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

QString TexteResultatsGardes()
{
    return u"Le dossier partagé ne répond plus : les résultats de l'exercice n'ont pas pu y "
           u"être enregistrés. Plumeson les garde et les enregistrera dès qu'il répondra de "
           u"nouveau. Vérifiez le réseau (câble, Wi-Fi) et que le serveur de l'école est en "
           u"marche."_s;
}

void EcrireLignesEnAttente(Etat& etat)
{
    while (!etat.LignesEnAttente.isEmpty()) {
        // Les lignes qui se suivent pour un même fichier partent ensemble, en une écriture.
        const QString chemin = etat.LignesEnAttente.constFirst().chemin;
        QStringList lignes;
        for (const LigneEnAttente& ligne : std::as_const(etat.LignesEnAttente)) {
            if (ligne.chemin != chemin)
                break;
            lignes.append(ligne.texte);
        }
        try {
            if (chemin == etat.JournalTemporaire) {
                AjouterLignes(chemin, lignes);
            } else {
                // Revu au moment d'écrire : un fichier d'élève devenu lien entre-temps est
                // refusé.
                VerifierDansLesBilans(etat.DossierBilans, chemin);
                ajouterSousVerrou(chemin, lignes);
            }
        } catch (const ErreurES& e) {
            // Toute autre erreur est dite et les lignes perdues, comme sans partage.
            if (!e.injoignable() && !e.occupe())
                etat.LignesEnAttente.remove(0, lignes.size());
            throw;
        }
        etat.LignesEnAttente.remove(0, lignes.size());
    }
    etat.ResultatsGardesDits = false;
}

namespace {

// Le fichier de l'élève où une ligne attendra : le prénom est vérifié tout de suite, le
// chemin dans les bilans au moment d'écrire, quand le dossier partagé répond.
QString cheminEnAttente(const Etat& etat, const QString& suffixe)
{
    try {
        return CheminFichierEleve(etat.DossierBilans, etat.DossierGroupe, etat.NomEleve, suffixe);
    } catch (const ErreurES& e) {
        if (!e.injoignable())
            throw;
        return etat.DossierGroupe + etat.NomEleve + suffixe;
    }
}

// Écrit ce qui attend, les lignes mises depuis avant comprises. Un dossier qui ne répond
// plus les laisse en mémoire, dans l'ordre, et la partie continue : c'est dit une fois. Sur
// toute autre erreur, les lignes mises depuis avant sont perdues, comme sans partage.
void ecrireOuGarder(Etat& etat, qsizetype avant)
{
    try {
        EcrireLignesEnAttente(etat);
    } catch (const ErreurES& e) {
        // Tenues par un autre poste, elles attendent aussi, et c'est dit.
        if (e.occupe())
            throw;
        if (!e.injoignable()) {
            etat.LignesEnAttente.resize(std::min(avant, etat.LignesEnAttente.size()));
            throw;
        }
        if (!etat.ResultatsGardesDits)
            etat.ResultatsGardesADire = true;
    }
}

// Les lignes, la première précédée du morceau en attente, dans le détail (élève seulement)
// puis dans le journal ; le morceau n'est oublié qu'une fois écrit partout, ou gardé.
void ecrireAvecEnCours(Etat& etat, const QStringList& detail, const QStringList& journal)
{
    const qsizetype avant = etat.LignesEnAttente.size();
    const auto mettre = [&](const QString& chemin, QStringList lignes) {
        if (lignes.isEmpty())
            return;
        lignes.first().prepend(etat.LigneEnCours);
        for (const QString& ligne : std::as_const(lignes))
            etat.LignesEnAttente.append({chemin, ligne});
    };
    if (!etat.NomEleve.isEmpty())
        mettre(cheminEnAttente(etat, u"_Detail.txt"_s), detail);
    mettre(etat.JournalTemporaire, journal);
    try {
        ecrireOuGarder(etat, avant);
    } catch (const ErreurES& e) {
        // Le morceau est dans les lignes qui attendent : jamais mis deux fois.
        if (e.occupe())
            etat.LigneEnCours.clear();
        throw;
    }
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
    EcrireLignesEnAttente(etat);
}

void EcrireRangee(Etat& etat, const QString& rangee)
{
    if (etat.NomEleve.isEmpty())
        return;
    const qsizetype avant = etat.LignesEnAttente.size();
    etat.LignesEnAttente.append({cheminEnAttente(etat, u"_Exos.txt"_s), rangee});
    ecrireOuGarder(etat, avant);
}

} // namespace plumeson
