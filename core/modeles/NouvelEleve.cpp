#include "NouvelEleve.h"

#include "Contexte.h"
#include "Groupes.h"
#include "NomEleve.h"
#include "NomsWindows.h"

using namespace Qt::StringLiterals;

namespace plumeson::NouvelEleve {

bool PrenomAcceptable(const QString& nom)
{
    // Le contrôle des chemins d'abord (vide, "/", "\", ":", commandes, "." au début), puis
    // les caractères qu'un nom de fichier Windows ne peut avoir. "_" et ".txt" feraient un
    // élève que la liste ne montrerait pas sous ce prénom.
    if (!NomEleveSur(nom) || nom.contains(u".txt"_s, Qt::CaseInsensitive))
        return false;
    for (const QChar c : nom) {
        if (u"*?\"<>|_"_s.contains(c))
            return false;
    }
    return true;
}

bool PrenomTient(const QString& nom)
{
    // Le plus long des quatre noms de fichiers de l'élève doit tenir dans la limite d'un nom
    // de fichier : sinon seul le premier serait créé, et jamais son mot de passe. Compté en
    // octets UTF-8, la limite d'un serveur Linux (255), plus stricte que les 255 unités UTF-16
    // de Windows : un même partage sert aux postes des deux systèmes. Jamais la page de code
    // du poste, qui sous Windows compte « é » pour un octet.
    return (nom + u"_Detail.txt"_s).toUtf8().size() <= 255;
}

void FormActivate(Contexte& ctx)
{
    ctx.nouvelEleve.eUtilisateur.clear();
    ctx.nouvelEleve.fermer = false;
    ctx.nouvelEleve.demandeFocus = true;
}

void bOkClick(Contexte& ctx)
{
    ModeleNouvelEleve& m = ctx.nouvelEleve;
    const QString& nom = m.eUtilisateur;
    // Un seul élève par prénom, quelle que soit la casse ; "Nouveau" n'est jamais un élève,
    // même quand la liste ne l'offre pas.
    if (!PrenomAcceptable(nom)) {
        ctx.s.boites.message(u"Saisis ton prénom."_s);
    } else if (NomReserveWindows(nom)) {
        // Ses fichiers ("CON.txt") ne s'ouvriraient pas sur les postes Windows de l'école.
        ctx.s.boites.message(NomCite(nom) + u' ' + RaisonRefusWindows(nom) +
                             u" : choisis un autre prénom."_s);
    } else if (!PrenomTient(nom)) {
        ctx.s.boites.message(u"Ce prénom est trop long. Écris-le plus court."_s);
    } else if (const QString raison =
                   RaisonCheminTropLong(ctx.etat.DossierGroupe + nom + u"_Detail.txt"_s, false);
               !raison.isEmpty()) {
        // Le plus long de ses fichiers : sous Windows, seuls les premiers seraient créés.
        ctx.s.boites.message(raison + u'.');
    } else if (IndiceSansCasse(ctx.form2.cChoixUtilisateur.entrees, nom) >= 0 ||
               IndiceSansCasse({Visiteur, Nouveau}, nom) >= 0) {
        ctx.s.boites.message(u"Prénom déjà existant dans la liste. Choisir un autre prénom"_s);
    } else if (const QStringList restes = CompagnonsPresents(ctx.etat.DossierGroupe, nom);
               !restes.isEmpty()) {
        // Les restes d'un élève supprimé à moitié : le nouveau hériterait de son mot de passe
        // et de ses résultats.
        ctx.s.boites.message(
            u"Des fichiers d'un ancien élève de ce prénom sont encore dans le groupe : %1. "
            u"L'enseignant doit les supprimer avant qu'un nouvel élève prenne ce prénom."_s.arg(
                restes.join(u", "_s)));
    } else {
        m.fermer = true;
        return;
    }
    // Le champ garde ce qui a été tapé, pour être corrigé.
    m.demandeFocus = true;
}

void bAnnulerClick(Contexte& ctx)
{
    ctx.nouvelEleve.eUtilisateur.clear();
    ctx.nouvelEleve.fermer = true;
}

bool eUtilisateurKeyPress(Contexte& ctx, int code)
{
    return ToucheBoite(ctx, code, bOkClick, bAnnulerClick);
}

} // namespace plumeson::NouvelEleve
