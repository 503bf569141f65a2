#include "Reussites.h"

#include "FichiersTexte.h"
#include "Items.h"
#include "NomEleve.h"
#include "Texte.h"

#include <limits>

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

} // namespace

QString CheminReussites(const Etat& etat)
{
    return CheminFichierEleve(etat.DossierGroupe, etat.NomEleve, u".txt"_s);
}

void LireReussites(Etat& etat)
{
    etat.ItemsReussis.vider();
    etat.FichierReussites.clear();
    if (etat.NomEleve.isEmpty())
        return;

    const QString chemin = CheminReussites(etat);
    // Un fichier illisible lève ici : FichierReussites reste vide, la table n'est donc
    // jamais réécrite vide par-dessus lui.
    const QByteArrayList lignes = LireLignesBrutes(chemin);
    for (const QByteArray& octets : lignes) {
        const QString ligne = depuisCp1252(octets);
        // Coupée au dernier "|" : le compte n'en a jamais, une clé peut en avoir ("#pip#").
        const qsizetype barre = ligne.lastIndexOf(u'|');
        if (barre < 0)
            etat.ItemsReussis.ajouter(QString(), ligne);
        else
            etat.ItemsReussis.ajouter(rogner(minuscules(ligne.first(barre))),
                                      ligne.sliced(barre + 1));
    }
    etat.FichierReussites = chemin;
}

void EcrireReussites(Etat& etat)
{
    if (etat.FichierReussites.isEmpty())
        return;
    QByteArray contenu;
    for (const LigneReussite& l : etat.ItemsReussis.lignes()) {
        contenu += versCp1252(l.cle);
        contenu += '|';
        contenu += versCp1252(l.compte);
        contenu += "\r\n";
    }
    EcrireFichierAtomique(etat.FichierReussites, contenu);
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
    const int i = etat.ItemsReussis.chercher(cle);
    if (i < 0) {
        etat.ItemsReussis.ajouter(cle, u"1"_s);
        return;
    }
    QString& compte = etat.ItemsReussis.ligne(i).compte;
    const qsizetype debut = debutSerie(compte);
    const qint64 s = serie(compte);
    compte = compte.first(debut) + QString::number(s == SERIE_MAXI ? s : s + 1);
}

void NoterEchecPremierEssai(Etat& etat, const QString& fichierItem)
{
    if (etat.NomEleve.isEmpty() || fichierItem.isEmpty())
        return;
    // Une réussite range la réponse tapée, c'est-à-dire l'une des réponses attendues : la
    // série à casser est sous chacune d'elles, pas sous le nom affiché.
    // Deux réponses de même clé tombent sur la même ligne : le "-0" déjà mis l'arrête.
    for (const QString& reponse : ReponsesAttendues(fichierItem)) {
        const int i = etat.ItemsReussis.chercher(rogner(minuscules(reponse)));
        if (i < 0)
            continue;
        QString& compte = etat.ItemsReussis.ligne(i).compte;
        if (!compte.endsWith(u"-0"_s))
            compte += u"-0"_s;
    }
}

} // namespace plumeson
