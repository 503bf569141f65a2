#include "Groupes.h"

#include "FichiersTexte.h"
#include "NomEleve.h"
#include "Texte.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Toutes les entrées du dossier, cachées comprises : seules les règles de nom trient.
QStringList entrees(const QString& dossier)
{
    QStringList noms;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        noms.append(it.fileName());
    }
    return noms;
}

// L'ordre d'un dossier Windows : alphabétique sans égard aux majuscules de A à Z. Le
// système d'ici rend ses entrées dans un ordre quelconque, où un élève chercherait son nom.
void trier(QStringList& noms)
{
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        const int c = majuscules(a).compare(majuscules(b));
        return c != 0 ? c < 0 : a < b;
    });
}

bool finitParTxt(const QString& nom)
{
    return nom.endsWith(u".txt"_s, Qt::CaseInsensitive);
}

} // namespace

QStringList ListerGroupes(const QString& dossierBilans)
{
    QStringList groupes;
    for (QString& nom : entrees(dossierBilans)) {
        if (!nom.contains(u'.'))
            groupes.append(std::move(nom));
    }
    trier(groupes);
    groupes.prepend(ChoisisTonGroupe);
    return groupes;
}

QString PrenomDuFichier(const QString& nomFichier)
{
    if (!finitParTxt(nomFichier) || nomFichier.contains(u'_'))
        return {};
    QString prenom = nomFichier;
    prenom.remove(u".txt"_s, Qt::CaseInsensitive);
    // Un prénom qui ne peut nommer aucun fichier (".txt", ".Léa.txt") n'est pas montré :
    // tout usage s'arrêterait sur une erreur.
    return NomEleveSur(prenom) ? prenom : QString();
}

QStringList ListerEleves(const QString& dossierGroupe)
{
    bool unTxt = false;
    QStringList eleves;
    for (const QString& nom : entrees(dossierGroupe)) {
        if (!finitParTxt(nom))
            continue;
        unTxt = true;
        QString prenom = PrenomDuFichier(nom);
        if (!prenom.isEmpty())
            eleves.append(std::move(prenom));
    }
    trier(eleves);
    if (unTxt)
        eleves.prepend(Nouveau);
    eleves.prepend(Visiteur);
    return eleves;
}

int IndiceSansCasse(const QStringList& entrees, const QString& texte)
{
    const QString cherche = minuscules(texte);
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        if (minuscules(entrees.at(i)) == cherche)
            return int(i);
    }
    return -1;
}

QString DossierDuGroupe(const QString& dossierBilans, const QString& texteGroupe)
{
    // Sans entrée choisie le texte est vide : le groupe au nom vide est le dossier des
    // bilans lui-même.
    if (texteGroupe == ChoisisTonGroupe || texteGroupe.isEmpty())
        return dossierBilans;
    return dossierBilans + texteGroupe + u'/';
}

void PrendreGroupe(Etat& etat, const QString& texteGroupe)
{
    etat.NomGroupe = texteGroupe == ChoisisTonGroupe ? QString() : texteGroupe;
    etat.DossierGroupe = DossierDuGroupe(etat.DossierBilans, texteGroupe);
}

void CreerFichiersEleve(const QString& dossierGroupe, const QString& nom)
{
    // Création exclusive : un fichier apparu entre-temps n'est jamais vidé.
    for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
        CreerFichierExclusif(CheminFichierEleve(dossierGroupe, nom, suffixe));
}

} // namespace plumeson
