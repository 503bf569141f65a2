#include "CheminExport.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Au-delà, une boucle de liens : le chemin est gardé tel quel.
constexpr int LiensMax = 40;

// Le dossier qui contient chemin ; chemin lui-même pour une racine ("/", "C:/").
QString parentDe(const QString& chemin)
{
    const qsizetype barre = chemin.lastIndexOf(u'/');
    if (barre < 0 || barre == chemin.size() - 1)
        return chemin;
    if (barre == 0 || chemin.at(barre - 1) == u':')
        return chemin.left(barre + 1);
    return chemin.left(barre);
}

QString nomDe(const QString& chemin)
{
    return chemin.mid(chemin.lastIndexOf(u'/') + 1);
}

QString reel(const QString& absolu, int liens)
{
    const QFileInfo info(absolu);
    if (info.exists())
        return info.canonicalFilePath();
    // Un lien qui ne mène à rien : c'est là où il mène qu'on écrirait.
    if (info.isSymLink() && liens < LiensMax)
        return reel(info.symLinkTarget(), liens + 1);
    const QString parent = parentDe(absolu);
    if (parent == absolu)
        return absolu;
    const QString nom = nomDe(absolu);
    const QString dossier = reel(parent, liens);
    if (nom.isEmpty() || nom == u"."_s)
        return dossier;
    if (nom == u".."_s)
        return parentDe(dossier);
    return dossier.endsWith(u'/') ? dossier + nom : dossier + u'/' + nom;
}

// Deux chemins réels qui ne diffèrent que par la casse sont le même là où le système
// l'ignore (partage de l'école, Windows, macOS) : il trouve alors les deux noms, alors que
// le dossier n'en montre qu'un.
bool memeChemin(const QString& a, const QString& b)
{
    if (a == b)
        return true;
    if (a.compare(b, Qt::CaseInsensitive) != 0)
        return false;
    const QString parentA = parentDe(a);
    if (parentA == a || !memeChemin(parentA, parentDe(b)))
        return false;
    const QString nomA = nomDe(a);
    const QString nomB = nomDe(b);
    if (nomA == nomB)
        return true;
    if (!QFileInfo::exists(a) || !QFileInfo::exists(b))
        return false;
    const QStringList noms = QDir(parentA).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);
    return !(noms.contains(nomA) && noms.contains(nomB));
}

} // namespace

QString CheminReel(const QString& chemin)
{
    if (chemin.isEmpty())
        return {};
    QString absolu = QDir::isAbsolutePath(chemin)
                         ? QDir::fromNativeSeparators(chemin)
                         : QDir::currentPath() + u'/' + QDir::fromNativeSeparators(chemin);
    // « /bilans/ » et « /bilans » : le même dossier.
    while (absolu.endsWith(u'/') && absolu != u"/"_s && !absolu.endsWith(u":/"_s))
        absolu.chop(1);
    return reel(absolu, 0);
}

bool EstSous(const QString& chemin, const QString& dossier)
{
    const QString racine = CheminReel(dossier);
    if (racine.isEmpty())
        return false;
    for (QString c = CheminReel(chemin); !c.isEmpty(); c = parentDe(c)) {
        if (memeChemin(c, racine))
            return true;
        if (parentDe(c) == c)
            break;
    }
    return false;
}

QString RefusExport(const QString& chemin, const DossiersProteges& proteges)
{
    // Les racines d'abord : elles peuvent être rangées dans le dossier du programme.
    const struct {
        const QString& dossier;
        QString nom;
        QString risque;
    } zones[] = {
        {proteges.bilans, u"dossier des bilans"_s, u"le fichier d'un élève"_s},
        {proteges.medias, u"dossier des exercices"_s, u"le fichier d'un exercice"_s},
        {proteges.programme, u"dossier du programme"_s, u"plumeson.ini ou le programme lui-même"_s},
    };
    for (const auto& z : zones) {
        if (!z.dossier.isEmpty() && EstSous(chemin, z.dossier))
            return u"Le fichier %1 est dans le %2 (%3) : un export n'y est jamais écrit, il "
                   u"pourrait remplacer %4. Choisissez un autre dossier."_s.arg(
                       QDir::toNativeSeparators(chemin), z.nom, QDir::toNativeSeparators(z.dossier),
                       z.risque);
    }
    return {};
}

bool ExportDejaLa(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.exists() || info.isSymLink();
}

} // namespace plumeson
