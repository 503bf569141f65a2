#include "Navigateur.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Systeme.h"
#include "Texte.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

constexpr QDir::Filters DOSSIERS = QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot;

QString avecSeparateur(QString chemin)
{
    if (!chemin.endsWith(u'/'))
        chemin += u'/';
    return chemin;
}

// Liens résolus ; vide quand le chemin est introuvable ou trop long pour le système.
QString cheminReel(const QString& chemin)
{
    return systeme::CheminReel(chemin);
}

// Deux chemins réels : le premier est-il la racine ou dessous ? Comparés tels que le
// système les donne, pour qu'un dossier voisin d'une autre casse reste dehors.
bool contenu(const QString& reel, const QString& racineReelle)
{
    if (reel.isEmpty() || racineReelle.isEmpty())
        return false;
    return reel == racineReelle || reel.startsWith(avecSeparateur(racineReelle));
}

// Une liste de dossiers sans "." ; s'arrête au premier quand un seul suffit. Le type de
// chaque entrée vient de la lecture du dossier même : pas de fiche lue par entrée, sauf
// pour un lien, seul à pouvoir mener hors de la racine.
QStringList dossiersListables(const QString& dossier, const QString& racineReelle, bool unSeul)
{
    QStringList noms;
    QDirIterator it(dossier, DOSSIERS);
    while (it.hasNext()) {
        it.next();
        QString nom = it.fileName();
        if (nom.contains(u'.'))
            continue;
        const QFileInfo fiche = it.fileInfo();
        bool lien = fiche.isSymLink() || fiche.isJunction();
#ifdef Q_OS_WIN
        // Qt ne reconnaît pas tout point de réanalyse (un lien de l'hôte sous Wine) : le
        // système, si.
        lien = lien || systeme::Genre(it.filePath()) == systeme::GenreNom::Lien;
#endif
        if (lien && !contenu(cheminReel(it.filePath()), racineReelle))
            continue;
        noms.append(std::move(nom));
        if (unSeul)
            break;
    }
    return noms;
}

QString racineReelle(const QString& dossier, const QString& dossierMedias)
{
    return cheminReel(dossierMedias.isEmpty() ? dossier : dossierMedias);
}

} // namespace

bool ASousDossiers(const QString& dossier, const QString& dossierMedias)
{
    return !dossiersListables(dossier, racineReelle(dossier, dossierMedias), true).isEmpty();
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

QStringList ListerDossiers(const QString& dossier, const QString& dossierMedias)
{
    const QString racine = racineReelle(dossier, dossierMedias);
    if (!contenu(cheminReel(dossier), racine))
        return {};
    QStringList noms = dossiersListables(dossier, racine, false);
    // L'ordre alphabétique d'un dossier Windows, le même sur tout système.
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        const int c = majuscules(a).compare(majuscules(b));
        return c != 0 ? c < 0 : a < b;
    });
    const QString base = avecSeparateur(dossier);
    for (QString& nom : noms) {
        if (!dossiersListables(base + nom, racine, true).isEmpty())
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
    const QString reelle = systeme::CheminReel(dossierMedias);
    return !reelle.isEmpty() && ici == majuscules(avecSeparateur(reelle));
}

bool DansRacineMedias(const QString& dossier, const QString& dossierMedias)
{
    return contenu(cheminReel(dossier), cheminReel(dossierMedias));
}

QString DossierCourant()
{
    return QDir::currentPath();
}

void EntrerDossier(const QString& dossier, const QString& dossierMedias)
{
    const QString avant = QDir::currentPath();
    RendreCourant(dossier);
    // Le système donne le dossier courant liens résolus : c'est là qu'on est vraiment.
    const QString ici = QDir::currentPath();
    if (DansRacineMedias(ici, dossierMedias))
        return;
    if (avant.isEmpty() || !QDir::setCurrent(avant))
        QDir::setCurrent(dossierMedias);
    throw ErreurES(ici.isEmpty() ? u"Ce dossier est trop profond pour être ouvert."_s
                                 : u"Ce dossier n'est pas parmi les exercices."_s);
}

void RemonterDossier(const QString& dossier, const QString& dossierMedias)
{
    const QString parent = dossier.isEmpty() ? u".."_s : QDir::cleanPath(dossier + u"/.."_s);
    RendreCourant(DansRacineMedias(parent, dossierMedias) ? parent : dossierMedias);
}

} // namespace plumeson
