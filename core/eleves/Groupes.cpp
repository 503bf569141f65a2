#include "Groupes.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "NomEleve.h"
#include "Texte.h"
#include "Verrou.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Toutes les entrées du dossier, cachées comprises : seules les règles de nom trient.
QStringList entrees(const QString& dossier)
{
    QStringList noms;
    // Sans dossier (aucun dossier des bilans utilisable), rien : surtout pas le dossier courant.
    if (dossier.isEmpty())
        return noms;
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

QStringList GroupesDuDossier(const QString& dossierBilans)
{
    QStringList groupes;
    for (QString& nom : entrees(dossierBilans)) {
        if (!nom.contains(u'.') && DansLaRacine(dossierBilans, dossierBilans + nom))
            groupes.append(std::move(nom));
    }
    trier(groupes);
    return groupes;
}

QStringList ListerGroupes(const QString& dossierBilans)
{
    QStringList groupes = GroupesDuDossier(dossierBilans);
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

QStringList ElevesDuDossier(const QString& dossierBilans, const QString& dossierGroupe, bool* unTxt)
{
    if (unTxt)
        *unTxt = false;
    QStringList eleves;
    // Un groupe qui mène hors du dossier des bilans n'a aucun élève à montrer.
    if (!DansLaRacine(dossierBilans, dossierGroupe))
        return eleves;
    for (const QString& nom : entrees(dossierGroupe)) {
        if (!finitParTxt(nom))
            continue;
        if (unTxt)
            *unTxt = true;
        QString prenom = PrenomDuFichier(nom);
        if (!prenom.isEmpty() && DansLaRacine(dossierBilans, dossierGroupe + nom))
            eleves.append(std::move(prenom));
    }
    trier(eleves);
    return eleves;
}

QStringList ListerEleves(const QString& dossierBilans, const QString& dossierGroupe)
{
    bool unTxt = false;
    QStringList eleves = ElevesDuDossier(dossierBilans, dossierGroupe, &unTxt);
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

int IndiceGroupeNomme(const QStringList& groupes, const QString& texte)
{
    if (const qsizetype exact = groupes.indexOf(texte); exact >= 0)
        return int(exact);
    const QString cherche = texte.normalized(QString::NormalizationForm_C);
    for (qsizetype i = 0; i < groupes.size(); ++i) {
        if (groupes.at(i)
                .normalized(QString::NormalizationForm_C)
                .compare(cherche, Qt::CaseInsensitive) == 0)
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

void CreerFichiersEleve(const QString& dossierBilans, const QString& dossierGroupe,
                        const QString& nom)
{
    // Création exclusive : un fichier apparu entre-temps n'est jamais vidé.
    for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
        CreerFichierExclusif(CheminFichierEleve(dossierBilans, dossierGroupe, nom, suffixe));
}

QStringList CompagnonsPresents(const QString& dossierGroupe, const QString& nom)
{
    QStringList presents;
    for (const QString& suffixe : {u"_Pwd.txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s}) {
        const QString fichier = nom + suffixe;
        const QFileInfo info(dossierGroupe + fichier);
        if (info.exists() || info.isSymLink())
            presents.append(fichier);
    }
    return presents;
}

void SupprimerEleve(const QString& dossierBilans, const QString& dossierGroupe, const QString& nom)
{
    for (const QString& suffixe : {u"_Pwd.txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s, u".txt"_s}) {
        // Vérifié fichier par fichier, au moment même de la suppression : un groupe remplacé
        // par un lien entre la liste et la réponse "Oui" ne fait rien supprimer ailleurs.
        const QString chemin = CheminFichierEleve(dossierBilans, dossierGroupe, nom, suffixe);
        const QFileInfo info(chemin);
        if (!info.exists() && !info.isSymLink())
            continue;
        // Un compagnon qui reste garde l'élève dans la liste : l'enseignant le voit, et
        // personne n'hérite de ce fichier sous le même prénom.
        if (!info.isFile())
            throw ErreurES(u"Le fichier %1 n'est pas un fichier ordinaire : il n'est pas "
                           u"supprimé"_s.arg(QDir::toNativeSeparators(chemin)));
        errno = 0;
        if (!QFile::remove(chemin))
            throw ErreurES::depuisErrno(errno != 0 ? errno : EACCES);
        // Le verrou voisin de ses réussites, caché : rien de l'élève ne reste derrière lui.
        if (suffixe == u".txt"_s) {
            const QFileInfo verrou(CheminVerrou(chemin));
            if (verrou.isFile() || verrou.isSymLink())
                QFile::remove(verrou.filePath());
            // Le dossier de présence d'un programme arrêté pendant l'écriture, vide : un
            // lien à ce nom s'efface sans être suivi, un dossier plein reste.
            const QFileInfo presence(verrou.filePath() + u".pris"_s);
            if (presence.isSymLink() || presence.isFile())
                QFile::remove(presence.filePath());
            else if (presence.isDir())
                QDir().rmdir(presence.filePath());
        }
    }
}

} // namespace plumeson
