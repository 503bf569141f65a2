#include "GererItems.h"

#include "EcrireItem.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "Texte.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

const QStringList ExtensionsCompagnons{u".TXT"_s, u".JPG"_s};

int numeroErreur()
{
    return errno != 0 ? errno : EIO;
}

QString avecSeparateur(const QString& dossier)
{
    return dossier.endsWith(u'/') ? dossier : dossier + u'/';
}

void renommer(const QString& de, const QString& vers)
{
    if (!RenommerSansRemplacer(de, vers))
        throw ErreurES(u"Le fichier %1 existe déjà"_s.arg(QFileInfo(vers).fileName()));
}

// Un temporaire oublié par une écriture d'item d'avant (".item-<hasard>.tmp").
bool estTemporaireItem(const QString& nom)
{
    static const QRegularExpression motif(u"^\\.item-[0-9a-f]{8}\\.tmp$"_s);
    return motif.match(nom).hasMatch();
}

// Au-delà, plus aucune écriture d'item ou de compagnon n'est en cours : elles durent
// quelques secondes.
constexpr qint64 AgeTemporaireOublie = 10 * 60;

} // namespace

QList<ItemDuDossier> ItemsDuDossier(const QString& dossier)
{
    // Un lien n'est pas un item : rien du fabricant ne l'ouvrirait pour écrire.
    QStringList noms;
    for (const QFileInfo& info :
         QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!info.isSymLink() && EstItem(info.fileName()))
            noms << info.fileName();
    }
    // L'ordre d'un dossier Windows, le même que la liste des dossiers.
    std::sort(noms.begin(), noms.end(), [](const QString& a, const QString& b) {
        const int c = majuscules(a).compare(majuscules(b));
        return c != 0 ? c < 0 : a < b;
    });
    QList<ItemDuDossier> items;
    for (const QString& nom : noms) {
        ItemDuDossier item{nom, {}, {}, {}};
        for (const QString& r : ReponsesAttendues(nom))
            item.reponses << FormeNormaleC(r);
        item.texte = TrouverCompagnon(dossier, nom, u".TXT"_s);
        item.image = TrouverCompagnon(dossier, nom, u".JPG"_s);
        items << item;
    }
    return items;
}

void SupprimerTemporairesAnciens(const QString& dossier)
{
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    const QDir d(dossier);
    for (const QString& nom : d.entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        if (!EstTemporaire(nom) && !estTemporaireItem(nom))
            continue;
        const QString chemin = d.filePath(nom);
        const QFileInfo info(chemin);
        if (EstUnLien(chemin) || !info.isFile() ||
            info.lastModified().secsTo(maintenant) < AgeTemporaireOublie)
            continue;
        QFile::remove(chemin);
    }
}

QString TexteItem(const ItemDuDossier& item)
{
    return item.reponses.join(u" £ "_s);
}

QString CheminCompagnon(const QString& dossier, const QString& fichierItem,
                        const QString& extension)
{
    const QString trouve = TrouverCompagnon(dossier, fichierItem, majuscules(extension));
    if (!trouve.isEmpty())
        return trouve;
    return avecSeparateur(dossier) + fichierItem.chopped(4) + minuscules(extension);
}

void RenommerItem(const QString& dossier, const QString& ancien, const QString& nouveau,
                  const QString& racine)
{
    const QString d = avecSeparateur(dossier);
    // Un changement de casse seule renomme l'item sur lui-même.
    const QString deja = ItemExistant(dossier, nouveau, ancien);
    if (!deja.isEmpty()) {
        VerifierPlace(racine, d + deja);
        throw ErreurES(u"L'item %1 existe déjà"_s.arg(deja));
    }

    QList<std::pair<QString, QString>> renommages;
    for (const QString& extension : ExtensionsCompagnons) {
        const QString compagnon = TrouverCompagnon(dossier, ancien, extension);
        const QString occupe = TrouverCompagnon(dossier, nouveau, extension);
        if (!occupe.isEmpty() && occupe != compagnon) {
            // Un lien qui occupe la place est dit comme tel.
            VerifierPlace(racine, occupe);
            throw ErreurES(u"Le fichier %1 existe déjà"_s.arg(QFileInfo(occupe).fileName()));
        }
        if (compagnon.isEmpty())
            continue;
        // L'extension garde sa casse : "Chat.JPG" devient "Chien.JPG".
        renommages.append({compagnon, d + nouveau.chopped(4) + compagnon.right(4)});
    }
    // Le son en dernier : tant qu'il garde son nom, l'item n'a pas changé pour l'élève.
    renommages.append({d + ancien, d + nouveau});
    for (const auto& [de, vers] : std::as_const(renommages)) {
        VerifierPlace(racine, de);
        VerifierPlace(racine, vers);
    }

    for (qsizetype i = 0; i < renommages.size(); ++i) {
        try {
            renommer(renommages.at(i).first, renommages.at(i).second);
        } catch (const ErreurES&) {
            for (qsizetype j = i - 1; j >= 0; --j) {
                try {
                    RenommerSansRemplacer(renommages.at(j).second, renommages.at(j).first);
                } catch (const ErreurES&) {
                    // Le premier échec est celui que l'enseignant doit lire.
                }
            }
            throw;
        }
    }
    SynchroniserDossier(d + nouveau);
}

void SupprimerItem(const QString& dossier, const QString& fichier, const QString& racine)
{
    QStringList chemins;
    for (const QString& extension : ExtensionsCompagnons) {
        const QString compagnon = TrouverCompagnon(dossier, fichier, extension);
        if (!compagnon.isEmpty())
            chemins << compagnon;
    }
    chemins << avecSeparateur(dossier) + fichier;
    // Tout regardé avant de supprimer quoi que ce soit : l'item reste entier ou part entier.
    for (const QString& chemin : std::as_const(chemins))
        VerifierPlace(racine, chemin);
    for (const QString& chemin : std::as_const(chemins)) {
        errno = 0;
        if (!QFile::remove(chemin))
            throw ErreurES::depuisErrno(numeroErreur());
    }
}

QString RefusTexteItem(const QString& texte)
{
    const QString normal = FormeNormaleC(texte);
    for (qsizetype i = 0; i < normal.size(); ++i) {
        // Un caractère hors du plan de base compte ses deux moitiés ensemble.
        const qsizetype n = normal.at(i).isHighSurrogate() && i + 1 < normal.size() ? 2 : 1;
        const QString c = normal.mid(i, n);
        if (depuisCp1252(versCp1252(c)) != c)
            return u"Le texte d'aide contient « %1 », que son fichier (Windows-1252) ne sait pas "
                   u"garder : retirez-le ou remplacez-le."_s.arg(c);
        i += n - 1;
    }
    return {};
}

void EcrireTexteItem(const QString& dossier, const QString& fichierItem, const QString& texte,
                     const QString& racine)
{
    QStringList lignes = QString(texte).remove(u'\r').split(u'\n');
    while (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    QByteArray contenu;
    for (const QString& ligne : lignes)
        contenu += versCp1252(FormeNormaleC(ligne)) + "\r\n";
    const QString chemin = CheminCompagnon(dossier, fichierItem, u".txt"_s);
    VerifierPlace(racine, chemin);
    // Sûr : sa place est sous la racine, et le remplacement refuse un lien posé depuis.
    EcrireFichierAtomique(chemin, contenu);
}

void CopierImageItem(const QString& dossier, const QString& fichierItem, const QString& image,
                     const QString& racine)
{
    QFile source(image);
    errno = 0;
    if (!source.open(QIODevice::ReadOnly))
        throw ErreurES::depuisErrno(numeroErreur());
    const QByteArray octets = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw ErreurES::depuisErrno(numeroErreur());
    const QString chemin = CheminCompagnon(dossier, fichierItem, u".jpg"_s);
    VerifierPlace(racine, chemin);
    // Sûr : sa place est sous la racine, et le remplacement refuse un lien posé depuis.
    EcrireFichierAtomique(chemin, octets);
}

} // namespace plumeson
