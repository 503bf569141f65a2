#include "Reussites.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "NomEleve.h"
#include "Texte.h"
#include "Verrou.h"

#include <limits>
#include <optional>
#include <utility>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

constexpr qint64 SERIE_MAXI = std::numeric_limits<qint64>::max() - 1;

// La série commence après le dernier "-" du compte (au début sans "-").
qsizetype debutSerie(const QString& compte)
{
    return compte.lastIndexOf(u'-') + 1;
}

// Une série qui n'est pas un entier décimal (vide, "x", " 5") vaut 0 : une ligne abîmée
// ne doit ni arrêter la liste ni retirer un item. Les très grands nombres plafonnent.
qint64 serie(const QString& compte)
{
    const QStringView texte = QStringView(compte).sliced(debutSerie(compte));
    if (texte.isEmpty())
        return 0;
    qint64 valeur = 0;
    for (QChar c : texte) {
        if (c < u'0' || c > u'9')
            return 0;
        const int chiffre = c.unicode() - u'0';
        valeur = valeur > (SERIE_MAXI - chiffre) / 10 ? SERIE_MAXI : valeur * 10 + chiffre;
    }
    return valeur;
}

void remplir(TableReussites& table, const QByteArrayList& lignes)
{
    for (const QByteArray& octets : lignes) {
        const QString ligne = depuisCp1252(octets);
        // Coupée au dernier "|" : le compte n'en a jamais, une clé peut en avoir ("#pip#").
        const qsizetype barre = ligne.lastIndexOf(u'|');
        if (barre < 0)
            table.ajouter(QString(), ligne);
        else
            table.ajouter(rogner(minuscules(ligne.first(barre))), ligne.sliced(barre + 1));
    }
}

void appliquerReussite(TableReussites& table, const QString& cle)
{
    const int i = table.chercher(cle);
    if (i < 0) {
        table.ajouter(cle, u"1"_s);
        return;
    }
    QString& compte = table.ligne(i).compte;
    const qsizetype debut = debutSerie(compte);
    const qint64 s = serie(compte);
    compte = compte.first(debut) + QString::number(s == SERIE_MAXI ? s : s + 1);
}

void appliquerEchec(TableReussites& table, const QString& fichierItem)
{
    // Une réussite range la réponse tapée, c'est-à-dire l'une des réponses attendues : la
    // série à casser est sous chacune d'elles, pas sous le nom affiché.
    // Deux réponses de même clé tombent sur la même ligne : le "-0" déjà mis l'arrête.
    for (const QString& reponse : ReponsesAttendues(fichierItem)) {
        const int i = table.chercher(rogner(minuscules(reponse)));
        if (i < 0)
            continue;
        QString& compte = table.ligne(i).compte;
        if (!compte.endsWith(u"-0"_s))
            compte += u"-0"_s;
    }
}

} // namespace

QString CheminReussites(const Etat& etat)
{
    return CheminFichierEleve(etat.DossierBilans, etat.DossierGroupe, etat.NomEleve, u".txt"_s);
}

void LireReussites(Etat& etat)
{
    OublierReussites(etat);
    if (etat.NomEleve.isEmpty())
        return;

    const QString chemin = CheminReussites(etat);
    // Lu sous le verrou de l'élève : à travers smbnetfs, un autre poste qui le remplace
    // l'ôte un instant, et une ouverture à ce moment-là le ferait disparaître pour de bon.
    std::optional<VerrouFichier> verrou;
    if (FichierPresentOuRemplace(chemin))
        verrou.emplace(chemin);
    // Un fichier illisible lève ici : FichierReussites reste vide, la table n'est donc
    // jamais réécrite vide par-dessus lui.
    QByteArrayList lignes = LireLignesBrutes(chemin);
    remplir(etat.ItemsReussis, lignes);
    etat.LignesReussites = std::move(lignes);
    etat.FichierReussites = chemin;
}

void EcrireReussites(Etat& etat)
{
    if (etat.FichierReussites.isEmpty())
        return;
    // L'élève n'est plus là (ses fichiers ou son groupe supprimés) : rien n'est recréé, et
    // la fermeture passe. Un dossier partagé qui ne répond plus n'est pas un élève supprimé :
    // l'erreur est dite, les changements restent en attente jusqu'à la prochaine écriture.
    // Ni un fichier qu'un autre poste remplace à l'instant : ses changements s'y ajoutent.
    if (!FichierPresentOuRemplace(etat.FichierReussites)) {
        OublierReussites(etat);
        return;
    }
    try {
        VerifierDansLesBilans(etat.DossierBilans, etat.FichierReussites);
    } catch (const ErreurES&) {
        // Remplacé par un lien vers ailleurs : ce fichier n'est plus celui de l'élève.
        OublierReussites(etat);
        throw;
    }
    // Relu, fusionné et réécrit sans qu'un autre poste y écrive entre-temps : aucun de ses
    // changements n'est écrasé, et les nôtres ne comptent qu'une fois.
    const VerrouFichier verrou(etat.FichierReussites);
    if (!FichierPresent(etat.FichierReussites)) {
        OublierReussites(etat);
        return;
    }
    const QByteArrayList surDisque = LireLignesBrutes(etat.FichierReussites);
    if (surDisque != etat.LignesReussites) {
        TableReussites table;
        remplir(table, surDisque);
        for (const ChangementReussite& c : std::as_const(etat.ReussitesEnAttente)) {
            if (c.reussite)
                appliquerReussite(table, c.valeur);
            else
                appliquerEchec(table, c.valeur);
        }
        etat.ItemsReussis = std::move(table);
    }
    QByteArrayList lignes;
    QByteArray contenu;
    for (const LigneReussite& l : etat.ItemsReussis.lignes()) {
        lignes.append(versCp1252(l.cle) + '|' + versCp1252(l.compte));
        contenu += lignes.last();
        contenu += "\r\n";
    }
    // Sûr : un lien posé au nom du fichier de l'élève est refusé, jamais suivi.
    EcrireFichierAtomique(etat.FichierReussites, contenu);
    etat.LignesReussites = std::move(lignes);
    etat.ReussitesEnAttente.clear();
}

void OublierReussites(Etat& etat)
{
    etat.ItemsReussis.vider();
    etat.FichierReussites.clear();
    etat.LignesReussites.clear();
    etat.ReussitesEnAttente.clear();
}

bool ItemARetravailler(const Etat& etat, const QString& fichierItem)
{
    if (etat.NomEleve.isEmpty() || etat.ReponsesNecessaires >= 999)
        return true;
    // Les clés de la table sont déjà en minuscules et rognées : l'index suffit.
    const int i = etat.ItemsReussis.chercher(CleReussite(fichierItem));
    const qint64 s = i < 0 ? 0 : serie(etat.ItemsReussis.lignes().at(i).compte);
    return s < etat.ReponsesNecessaires;
}

void NoterReussite(Etat& etat, const QString& reponseTapee)
{
    if (etat.NomEleve.isEmpty() || reponseTapee.isEmpty())
        return;
    const QString cle = minuscules(rogner(FormeNormaleC(reponseTapee)));
    appliquerReussite(etat.ItemsReussis, cle);
    etat.ReussitesEnAttente.append({true, cle});
}

void NoterEchecPremierEssai(Etat& etat, const QString& fichierItem)
{
    if (etat.NomEleve.isEmpty() || fichierItem.isEmpty())
        return;
    appliquerEchec(etat.ItemsReussis, fichierItem);
    etat.ReussitesEnAttente.append({false, fichierItem});
}

} // namespace plumeson
