#include "Navigateur.h"

#include "FichiersTexte.h"
#include "Texte.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

constexpr QDir::Filters DOSSIERS = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;

// Une liste de dossiers sans "." ; s'arrête au premier quand un seul suffit. Le type de
// chaque entrée vient de la lecture du dossier même : pas de fiche lue par entrée.
QStringList dossiersListables(const QString& dossier, bool unSeul)
{
    QStringList noms;
    QDirIterator it(dossier, DOSSIERS);
    while (it.hasNext()) {
        it.next();
        QString nom = it.fileName();
        if (nom.contains(u'.'))
            continue;
        noms.append(std::move(nom));
        if (unSeul)
            break;
    }
    return noms;
}

QString avecSeparateur(QString chemin)
{
    if (!chemin.endsWith(u'/'))
        chemin += u'/';
    return chemin;
}

} // namespace

bool ASousDossiers(const QString& dossier)
{
    return !dossiersListables(dossier, true).isEmpty();
}

bool ContientSons(const QString& dossier)
{
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString nom = it.fileName();
        const qsizetype point = nom.lastIndexOf(u'.');
        if (point >= 0 && majuscules(nom.sliced(point)) == u".WAV"_s)
            return true;
    }
    return false;
}

QStringList ListerDossiers(const QString& dossier)
{
    QStringList noms = dossiersListables(dossier, false);
    // L'ordre alphabétique d'un dossier Windows, le même sur tout système.
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        const int c = majuscules(a).compare(majuscules(b));
        return c != 0 ? c < 0 : a < b;
    });
    const QString base = avecSeparateur(dossier);
    for (QString& nom : noms) {
        if (ASousDossiers(base + nom))
            nom.prepend(PrefixeSousDossiers);
    }
    return noms;
}

QString DossierDeLEntree(const QString& entree)
{
    return QString(entree).remove(PrefixeSousDossiers);
}

bool EstRacineMedias(const QString& dossier, const QString& dossierMedias)
{
    const QString ici = majuscules(avecSeparateur(dossier));
    if (ici == majuscules(dossierMedias))
        return true;
    // Le dossier courant est donné sans lien symbolique : la racine aussi, pour que
    // l'élève ne remonte jamais au-dessus d'elle.
    const QString reelle = QFileInfo(dossierMedias).canonicalFilePath();
    return !reelle.isEmpty() && ici == majuscules(avecSeparateur(reelle));
}

QString DossierCourant()
{
    return QDir::currentPath();
}

void EntrerDossier(const QString& dossier)
{
    RendreCourant(dossier);
}

void RemonterDossier(const QString& dossier)
{
    RendreCourant(dossier.isEmpty() ? u".."_s : QDir::cleanPath(dossier + u"/.."_s));
}

} // namespace plumeson
