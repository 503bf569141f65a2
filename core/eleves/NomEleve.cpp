#include "NomEleve.h"

#include "ErreurES.h"
#include "Systeme.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

bool NomEleveSur(const QString& nom)
{
    if (nom.isEmpty() || nom.startsWith(u'.'))
        return false;
    for (const QChar c : nom) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

bool DansLaRacine(const QString& racine, const QString& chemin)
{
    if (racine.isEmpty() || chemin.isEmpty())
        return false;
    QString base = systeme::CheminReel(racine);
    if (base.isEmpty())
        return false;
    if (!base.endsWith(u'/'))
        base += u'/';

    const QFileInfo info(chemin);
    QString reel;
    if (info.exists()) {
        reel = systeme::CheminReel(chemin);
    } else if (info.isSymLink()) {
        // Un lien cassé : une écriture créerait sa cible, où qu'elle soit.
        return false;
    } else {
        const QString parent = systeme::CheminReel(info.absolutePath());
        // Un groupe disparu : rien à atteindre. Un groupe là mais qu'on ne sait pas situer
        // (un lien que le système ne résout pas) : dehors.
        if (parent.isEmpty())
            return !QFileInfo::exists(info.absolutePath());
        reel = parent + u'/' + info.fileName();
    }
    // La racine elle-même compte : sans groupe choisi, les élèves y sont posés.
    return reel.startsWith(base) || reel + u'/' == base;
}

QString CheminFichierEleve(const QString& dossierBilans, const QString& dossierGroupe,
                           const QString& nom, const QString& suffixe)
{
    if (!NomEleveSur(nom))
        throw ErreurES(u"Ce prénom ne peut pas servir de nom de fichier : « %1 »"_s.arg(
            QString(nom).replace(QRegularExpression(u"[\\x00-\\x1f\\x7f]"_s), u"?"_s)));
    const QString chemin = dossierGroupe + nom + suffixe;
    VerifierDansLesBilans(dossierBilans, chemin);
    return chemin;
}

void VerifierDansLesBilans(const QString& dossierBilans, const QString& chemin)
{
    // Le dossier des bilans lui-même ne répond plus (partage coupé) : rien ne mène ailleurs,
    // c'est le partage qui est parti.
    if (!dossierBilans.isEmpty() && !QFileInfo::exists(dossierBilans))
        throw ErreurES::depuisErrno(ENOTCONN);
    if (!DansLaRacine(dossierBilans, chemin))
        throw ErreurES(u"Le fichier %1 mène hors du dossier des bilans : il n'est ni lu, ni "
                       u"écrit, ni supprimé"_s.arg(QDir::toNativeSeparators(chemin)));
}

} // namespace plumeson
