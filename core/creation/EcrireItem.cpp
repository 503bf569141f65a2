#include "EcrireItem.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "NomItem.h"
#include "Systeme.h"
#include "Texte.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

QString sansExtension(const QString& fichier)
{
    return fichier.chopped(4);
}

} // namespace

FichierItem FichierDeReponse(const QString& tapee)
{
    const NomItemEncode nom = EncoderNomItem(tapee);
    if (!nom.accepte())
        return {{}, nom.erreur};
    return {nom.nom + u".wav"_s, {}};
}

QString TexteADire(const QString& tapee)
{
    return ReponsesTapees(tapee).constFirst();
}

QStringList ReponsesComparees(const QString& fichier)
{
    QStringList reponses = ReponsesAttendues(fichier);
    for (QString& r : reponses)
        r = rogner(r).toCaseFolded();
    return reponses;
}

QString ItemExistant(const QString& dossier, const QString& fichier, const QString& sauf)
{
    // Sans égard à toute casse, pas seulement A à Z : l'exercice copié sur un partage
    // Windows n'y garderait qu'un des deux fichiers. Deux noms qui se relisent en les mêmes
    // réponses donneraient deux fois le même mot à l'élève.
    const QString base = sansExtension(fichier);
    const QStringList reponses = ReponsesComparees(fichier);
    const QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : noms) {
        if (!EstItem(nom) || nom == sauf)
            continue;
        if (sansExtension(nom).compare(base, Qt::CaseInsensitive) == 0 ||
            ReponsesComparees(nom) == reponses)
            return nom;
    }
    return {};
}

void VerifierPlace(const QString& racine, const QString& chemin)
{
    if (!racine.isEmpty()) {
        QString racineCanonique = systeme::CheminReel(racine);
        const QString place = QFileInfo(chemin).absolutePath();
        const QString dossier = systeme::CheminReel(place);
        // Un dossier qui existe mais que le système ne sait pas situer (un lien qu'il ne
        // résout pas) est traité comme hors de la racine.
        const bool situe = !dossier.isEmpty() || !QFileInfo::exists(place);
        if (racineCanonique.isEmpty() || (dossier.isEmpty() && situe))
            throw ErreurES::depuisErrno(ENOENT);
        if (!racineCanonique.endsWith(u'/'))
            racineCanonique += u'/';
        if (dossier + u'/' != racineCanonique && !dossier.startsWith(racineCanonique))
            throw ErreurES(u"Le fichier « %1 » mène hors de la racine des médias : le fabricant "
                           u"n'y écrit pas."_s.arg(QDir::toNativeSeparators(chemin)));
    }
    RefuserLien(chemin);
}

void EcrireItem(const QString& dossier, const QString& fichier, const Son& son,
                EcrivainWav& ecrivain, const QString& racine)
{
    const QDir d(dossier);
    const QString chemin = d.filePath(fichier);
    const QString existant = ItemExistant(dossier, fichier);
    if (!existant.isEmpty()) {
        VerifierPlace(racine, d.filePath(existant));
        throw ErreurES(u"L'item %1 existe déjà"_s.arg(existant));
    }
    VerifierPlace(racine, chemin);

    // Le temporaire créé d'abord : un dossier qui refuse l'écriture le dit avant tout
    // encodage. Il ne finit pas par ".wav" : un élève qui ouvre l'exercice pendant
    // l'écriture n'y voit pas un item coupé. Le renommage ne remplace jamais un fichier
    // déjà là : un item du même nom écrit entre-temps est gardé.
    EcritureAtomique ecriture(chemin, EcritureAtomique::SiPresent::Garder);
    QBuffer tampon;
    tampon.open(QIODevice::ReadWrite);
    ecrivain.ecrire(tampon, son);
    ecriture.ecrire(tampon.data());
    try {
        ecriture.valider();
    } catch (const ErreurES&) {
        if (!EstUnLien(chemin) && FichierExiste(chemin))
            throw ErreurES(u"L'item %1 existe déjà"_s.arg(fichier));
        throw;
    }
}

void RemplacerItem(const QString& dossier, const QString& fichier, const Son& son,
                   EcrivainWav& ecrivain, const QString& racine)
{
    const QString chemin = QDir(dossier).filePath(fichier);
    VerifierPlace(racine, chemin);
    // La place vérifiée, et le remplacement d'un seul coup n'écrit jamais à travers un lien.
    EcritureAtomique ecriture(chemin);
    // Un son d'item tient en mémoire : encodé d'abord, il ne laisse rien quand l'encodage
    // échoue.
    QBuffer tampon;
    tampon.open(QIODevice::ReadWrite);
    ecrivain.ecrire(tampon, son);
    ecriture.ecrire(tampon.data());
    ecriture.valider();
}

} // namespace plumeson
