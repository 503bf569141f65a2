#include "EcrireItem.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "NomItem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QScopeGuard>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Le numéro d'erreur laissé par le système, EIO si la bibliothèque n'en a pas donné.
int numeroErreur()
{
    return errno != 0 ? errno : EIO;
}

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
    return tapee.section(u'£', 0, 0);
}

QString ItemExistant(const QString& dossier, const QString& fichier)
{
    // Sans égard à toute casse, pas seulement A à Z : l'exercice copié sur un partage
    // Windows n'y garderait qu'un des deux fichiers.
    const QString base = sansExtension(fichier);
    const QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& nom : noms) {
        if (EstItem(nom) && sansExtension(nom).compare(base, Qt::CaseInsensitive) == 0)
            return nom;
    }
    return {};
}

void EcrireItem(const QString& dossier, const QString& fichier, const Son& son,
                EcrivainWav& ecrivain)
{
    const QString existant = ItemExistant(dossier, fichier);
    if (!existant.isEmpty())
        throw ErreurES(u"L'item %1 existe déjà"_s.arg(existant));

    const QDir d(dossier);
    // Le nom temporaire ne finit pas par ".wav" : un élève qui ouvre l'exercice pendant
    // l'écriture n'y voit pas un item coupé. Pas de QTemporaryFile : ses droits (lecture
    // par le seul propriétaire) resteraient à l'item, illisible des comptes d'élèves.
    QFile temporaire;
    for (int essai = 0;; ++essai) {
        temporaire.setFileName(d.filePath(
            u".item-%1.tmp"_s.arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'))));
        errno = 0;
        if (temporaire.open(QIODevice::ReadWrite | QIODevice::NewOnly))
            break;
        // Le numéro pris avant exists(), qui le remplacerait par « introuvable ».
        const int numero = numeroErreur();
        if (!temporaire.exists() || essai == 100)
            throw ErreurES::depuisErrno(numero);
    }
    // Rien ne reste d'un échec, quelle que soit l'étape.
    bool renomme = false;
    const auto nettoyer = qScopeGuard([&] {
        if (!renomme)
            temporaire.remove();
    });
    ecrivain.ecrire(temporaire, son);
    errno = 0;
    if (!temporaire.flush() || temporaire.error() != QFileDevice::NoError)
        throw ErreurES::depuisErrno(numeroErreur());
    // Sur disque avant le renommage : une coupure de courant ne laisse pas un item vide.
    if (const int numero = SynchroniserDescripteur(temporaire.handle()); numero != 0)
        throw ErreurES::depuisErrno(numero);
    temporaire.close();
    if (temporaire.error() != QFileDevice::NoError)
        throw ErreurES::depuisErrno(numeroErreur());
    // Le renommage ne remplace jamais un fichier déjà là : un item du même nom écrit
    // entre-temps est gardé.
    const QString chemin = d.filePath(fichier);
    errno = 0;
    if (!temporaire.rename(chemin)) {
        const int numero = numeroErreur();
        if (QFileInfo::exists(chemin))
            throw ErreurES(u"L'item %1 existe déjà"_s.arg(fichier));
        throw ErreurES::depuisErrno(numero);
    }
    renomme = true;
    SynchroniserDossier(chemin);
}

void RemplacerItem(const QString& dossier, const QString& fichier, const Son& son,
                   EcrivainWav& ecrivain)
{
    // Un son d'item tient en mémoire : encodé d'abord, il ne laisse rien quand l'encodage
    // échoue.
    QBuffer tampon;
    tampon.open(QIODevice::ReadWrite);
    ecrivain.ecrire(tampon, son);
    EcrireFichierAtomique(QDir(dossier).filePath(fichier), tampon.data());
}

} // namespace plumeson
