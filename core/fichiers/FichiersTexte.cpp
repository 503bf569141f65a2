#include "FichiersTexte.h"

#include "ErreurES.h"
#include "Systeme.h"
#include "Texte.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace plumeson {

void SynchroniserDossier(const QString& chemin)
{
    systeme::SynchroniserDossier(chemin);
}

namespace {

// La bibliothèque C standard donne le numéro d'erreur du système (errno), d'où le texte
// montré à l'utilisateur.
struct FermerFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

using systeme::CheminNatif;
using systeme::GenreNom;

// N'ouvre qu'un fichier ordinaire, ou un lien vers l'un d'eux : sur le partage, un élève
// peut mettre un tube au nom d'un fichier, et son ouverture attendrait pour toujours ; un
// dossier ou un périphérique n'est pas non plus un fichier d'élève. Refusé (EACCES)
// avant toute ouverture qui pourrait attendre.
std::FILE* ouvrirC(const QString& chemin, const char* mode, bool suivreLien = true)
{
    // Une création exclusive n'ouvre jamais ce qui est déjà là.
    const bool exclusif = std::strchr(mode, 'x') != nullptr;
    std::error_code erreur;
    const auto etat = std::filesystem::status(CheminNatif(chemin), erreur);
    if (!exclusif && !erreur && !std::filesystem::is_regular_file(etat)) {
        errno = EACCES;
        return nullptr;
    }
    return systeme::OuvrirFichierOrdinaire(chemin, mode, suivreLien);
}

[[noreturn]] void echouer(int numero)
{
    throw ErreurES::depuisErrno(numero != 0 ? numero : EIO);
}

// Le numéro d'erreur du dernier échec, EIO si la bibliothèque n'en a pas donné.
int numeroErreur()
{
    return errno != 0 ? errno : EIO;
}

// Écrit tout à la position donnée ; le numéro d'erreur, 0 si tout est passé.
int ecrireA(std::FILE* f, qsizetype position, const QByteArray& octets)
{
    errno = 0;
    if (std::fseek(f, long(position), SEEK_SET) != 0)
        return numeroErreur();
    errno = 0;
    if (std::fwrite(octets.constData(), 1, size_t(octets.size()), f) != size_t(octets.size()))
        return numeroErreur();
    return 0;
}

// Écrit tout (mis sur disque si demandé) puis ferme ; le numéro d'erreur du premier
// échec, 0 si tout est passé.
int ecrireEtFermer(std::FILE* f, const QByteArray& octets, bool surDisque = false)
{
    errno = 0;
    const bool ecrit =
        std::fwrite(octets.constData(), 1, size_t(octets.size()), f) == size_t(octets.size());
    int numero = ecrit ? 0 : numeroErreur();
    if (numero == 0 && surDisque)
        numero = systeme::SynchroniserFichier(f);
    // La fermeture vide le tampon : c'est souvent elle qui découvre le disque plein.
    errno = 0;
    if (std::fclose(f) != 0 && numero == 0)
        numero = numeroErreur();
    return numero;
}

QByteArray lireTout(std::FILE* f)
{
    QByteArray contenu;
    char tampon[65536];
    size_t lu = 0;
    errno = 0;
    while ((lu = std::fread(tampon, 1, sizeof tampon, f)) > 0)
        contenu.append(tampon, qsizetype(lu));
    if (std::ferror(f))
        echouer(errno);
    return contenu;
}

// Réécrit le fichier en place sans jamais le laisser coupé : la place manquante est
// d'abord prise au bout du fichier (un disque plein se découvre là, l'ancien contenu
// intact), et l'ancien contenu est remis si la suite échoue.
void ecrireEnPlace(const QString& chemin, const QByteArray& contenu)
{
    errno = 0;
    // Un lien mis là depuis la vérification n'est pas suivi non plus.
    Fichier f(ouvrirC(chemin, "r+b", false));
    if (!f) {
        const int numero = errno;
        if (numero == ELOOP)
            RefuserLien(chemin);
        echouer(numero);
    }
    // Sans tampon : rien d'écrit en retard, après une remise en état.
    std::setvbuf(f.get(), nullptr, _IONBF, 0);
    const QByteArray ancien = lireTout(f.get());

    if (contenu.size() > ancien.size()) {
        const int numero =
            ecrireA(f.get(), ancien.size(), QByteArray(contenu.size() - ancien.size(), '\0'));
        if (numero != 0) {
            systeme::FixerTaille(f.get(), ancien.size());
            echouer(numero);
        }
    }
    int numero = ecrireA(f.get(), 0, contenu);
    if (numero == 0)
        numero = systeme::FixerTaille(f.get(), contenu.size());
    if (numero == 0)
        numero = systeme::SynchroniserFichier(f.get());
    // Tout est sur disque : la fermeture n'a plus rien à perdre.
    if (numero == 0)
        return;
    // L'ancien contenu tient dans la place qu'il occupait déjà.
    if (ecrireA(f.get(), 0, ancien) == 0)
        systeme::FixerTaille(f.get(), ancien.size());
    echouer(numero);
}

void ecrire(const QString& chemin, const char* mode, const QByteArray& octets)
{
    errno = 0;
    std::FILE* f = ouvrirC(chemin, mode);
    const bool ajout = mode[0] == 'a';
    // Un fichier ôté entre le test d'existence et l'ouverture : rien n'est écrit, comme
    // s'il avait manqué dès le test.
    if (!f && ajout && errno == ENOENT)
        return;
    if (!f)
        echouer(errno);
    long avant = -1;
    if (ajout) {
        // La ligne part en une seule écriture : un autre poste qui ajoute au même fichier
        // ne peut pas tomber au milieu.
        std::setvbuf(f, nullptr, _IONBF, 0);
        // Un ajout qui échoue en route (disque plein, taille limite) est retiré : la ligne
        // suivante ne prolongera jamais une ligne à moitié écrite.
        if (std::fseek(f, 0, SEEK_END) == 0)
            avant = std::ftell(f);
    }
    const int numero = ecrireEtFermer(f, octets);
    if (numero == 0)
        return;
    if (avant >= 0) {
        std::error_code ignore;
        std::filesystem::resize_file(CheminNatif(chemin), std::uintmax_t(avant), ignore);
    }
    echouer(numero);
}

} // namespace

bool FichierExiste(const QString& chemin)
{
    return !chemin.isEmpty() && QFileInfo::exists(chemin);
}

void CreerFichierVide(const QString& chemin)
{
    ecrire(chemin, "wb", {});
}

// Vrai si le fichier existe, faux s'il manque ; un dossier partagé qui ne répond pas n'est
// pas un fichier absent : l'erreur est dite, la ligne n'est pas perdue en silence.
bool FichierPresent(const QString& chemin)
{
    if (chemin.isEmpty())
        return false;
    std::error_code erreur;
    const std::filesystem::path natif = CheminNatif(chemin);
    const bool present = std::filesystem::exists(natif, erreur);
    if (!erreur && present)
        return true;
    if (erreur && erreur != std::errc::no_such_file_or_directory &&
        erreur != std::errc::not_a_directory)
        echouer(erreur.value());
    // Le fichier manque : sauté, comme son groupe supprimé d'un autre poste. Mais sans même
    // le dossier au-dessus (celui des bilans), c'est le partage qui est parti (sshfs se
    // démonte quand le serveur ne répond plus) : dit, pas perdu en silence.
    const std::filesystem::path dossier = natif.has_parent_path() ? natif.parent_path() : ".";
    const std::filesystem::path dessus = dossier.has_parent_path() ? dossier.parent_path() : ".";
    if (!std::filesystem::is_directory(dossier, erreur) &&
        !std::filesystem::is_directory(dessus, erreur))
        echouer(ENOTCONN);
    return false;
}

void AjouterLigne(const QString& chemin, const QString& texte)
{
    AjouterLignes(chemin, {texte});
}

void AjouterLignes(const QString& chemin, const QStringList& lignes)
{
    if (lignes.isEmpty() || !FichierPresent(chemin))
        return;
    QByteArray octets;
    for (const QString& ligne : lignes)
        octets += versCp1252(ligne) + "\r\n";
    ecrire(chemin, "ab", octets);
}

void AjouterTexte(const QString& chemin, const QString& texte)
{
    if (FichierPresent(chemin))
        ecrire(chemin, "ab", versCp1252(texte));
}

bool CreerFichierExclusif(const QString& chemin)
{
    // "x" : création exclusive, jamais un fichier déjà là.
    errno = 0;
    Fichier f(ouvrirC(chemin, "wbx"));
    if (f)
        return true;
    const int numero = errno;
    if (numero == EEXIST)
        return false;
    // sshfs répond « accès refusé » au perdant d'une création exclusive : le nom pris par
    // un autre poste entre-temps compte comme déjà là ; sinon, c'est un vrai refus.
    if ((numero == EPERM || numero == EACCES) && FichierExiste(chemin))
        return false;
    echouer(numero);
}

QByteArrayList LireLignesBrutes(const QString& chemin)
{
    errno = 0;
    Fichier f(ouvrirC(chemin, "rb"));
    if (!f)
        echouer(errno);
    const QByteArray contenu = lireTout(f.get());

    QByteArrayList lignes;
    qsizetype debut = 0;
    while (debut < contenu.size()) {
        qsizetype fin = contenu.indexOf('\n', debut);
        const bool derniere = fin < 0;
        if (derniere)
            fin = contenu.size();
        qsizetype longueur = fin - debut;
        if (!derniere && longueur > 0 && contenu.at(fin - 1) == '\r')
            --longueur;
        lignes.append(contenu.mid(debut, longueur));
        debut = fin + 1;
    }
    return lignes;
}

void ParcourirLignesBrutes(const QString& chemin, qsizetype longueurMax,
                           const std::function<void(QByteArrayView ligne, bool entiere)>& traiter)
{
    errno = 0;
    Fichier f(ouvrirC(chemin, "rb"));
    if (!f)
        echouer(errno);
    // Le morceau de ligne laissé à la fin d'un bloc ; au-delà de longueurMax, le reste de la
    // ligne est sauté.
    QByteArray reste;
    bool coupee = false;
    const auto finir = [&](QByteArrayView morceau) {
        if (!coupee) {
            const qsizetype place = longueurMax - reste.size();
            coupee = morceau.size() > place;
            reste.append(morceau.first(std::min(morceau.size(), place)));
        }
    };
    const auto envoyer = [&] {
        if (!coupee && reste.endsWith('\r'))
            reste.chop(1);
        traiter(reste, !coupee);
        reste.clear();
        coupee = false;
    };
    QByteArray tampon(65536, Qt::Uninitialized);
    size_t lu = 0;
    errno = 0;
    while ((lu = std::fread(tampon.data(), 1, size_t(tampon.size()), f.get())) > 0) {
        const QByteArrayView bloc(tampon.constData(), qsizetype(lu));
        qsizetype debut = 0;
        for (qsizetype fin = bloc.indexOf('\n'); fin >= 0; fin = bloc.indexOf('\n', debut)) {
            // Le cas courant, une ligne entière dans le bloc, passe sans copie.
            if (reste.isEmpty() && !coupee) {
                QByteArrayView ligne = bloc.sliced(debut, fin - debut);
                if (ligne.endsWith('\r'))
                    ligne.chop(1);
                if (ligne.size() <= longueurMax) {
                    traiter(ligne, true);
                } else {
                    reste = ligne.first(longueurMax).toByteArray();
                    coupee = true;
                    envoyer();
                }
            } else {
                finir(bloc.sliced(debut, fin - debut));
                envoyer();
            }
            debut = fin + 1;
        }
        finir(bloc.sliced(debut));
        errno = 0;
    }
    if (std::ferror(f.get()))
        echouer(errno);
    if (!reste.isEmpty() || coupee)
        envoyer();
}

QStringList LireLignes(const QString& chemin)
{
    QStringList lignes;
    for (const QByteArray& l : LireLignesBrutes(chemin))
        lignes.append(depuisCp1252(l));
    return lignes;
}

void EcrireFichierAtomique(const QString& chemin, const QByteArray& contenu)
{
    EcritureAtomique ecriture(chemin);
    ecriture.ecrire(contenu);
    ecriture.valider();
}

void RendreCourant(const QString& dossier)
{
    if (const int n = systeme::ChangerDossierCourant(dossier); n != 0)
        echouer(n);
}

bool SupprimerFichier(const QString& chemin)
{
    return !FichierExiste(chemin) || QFile::remove(chemin);
}

namespace {

ErreurES erreurLien(const QString& chemin)
{
    return ErreurES(
        u"Le fichier « %1 » est un lien : Plumeson n'écrit jamais à travers un lien."_s.arg(
            QDir::toNativeSeparators(chemin)));
}

bool remplacerNom(const QString& de, const QString& vers, int& numero)
{
    numero = systeme::Remplacer(de, vers);
    // Un renommage qui remplace ne répond jamais « existe déjà », sauf à travers smbnetfs
    // (libsmbclient), qui ne sait pas remplacer un fichier qu'un autre poste tient ouvert :
    // le temps d'une lecture, puis de nouveau.
    QElapsedTimer attente;
    attente.start();
    while (numero == EEXIST && attente.elapsed() < 3000) {
        QThread::msleep(20);
        numero = systeme::Remplacer(de, vers);
    }
    if (numero == EEXIST)
        numero = EBUSY;
    return numero == 0;
}

} // namespace

bool EstUnLien(const QString& chemin)
{
    return systeme::Genre(chemin) == GenreNom::Lien;
}

void RefuserLien(const QString& chemin)
{
    if (EstUnLien(chemin))
        throw erreurLien(chemin);
}

bool EstTemporaire(const QString& nom)
{
    static const QRegularExpression motif(u"^\\..+\\.[0-9a-f]{8}\\.tmp$"_s);
    return motif.match(nom).hasMatch();
}

bool RenommerSansRemplacer(const QString& de, const QString& vers)
{
    int numero = 0;
    // Un changement de casse seule : sur un partage qui ignore la casse, le nouveau nom est
    // pris par le fichier lui-même.
    if (de != vers && de.compare(vers, Qt::CaseInsensitive) == 0) {
        std::error_code erreur;
        if (std::filesystem::equivalent(CheminNatif(de), CheminNatif(vers), erreur)) {
            if (!remplacerNom(de, vers, numero))
                echouer(numero);
            return true;
        }
    }
    numero = systeme::RenommerSansRemplacer(de, vers);
    if (numero == EEXIST)
        return false;
    if (numero != 0)
        echouer(numero);
    return true;
}

struct EcritureAtomique::Etat {
    QString chemin;
    SiPresent siPresent = SiPresent::Remplacer;
    QString temporaire; // vide une fois renommé ou supprimé
    std::FILE* f = nullptr;
    // Dans un dossier qui refuse les fichiers nouveaux, tout est gardé pour la réécriture en
    // place à la validation.
    bool enPlace = false;
    QByteArray contenuEnPlace;
    bool fini = false;

    // Ferme et supprime le temporaire par son nom : un fichier plein qui ne se ferme pas
    // proprement ne reste pas pour autant.
    void abandonner()
    {
        if (f) {
            std::fclose(f);
            f = nullptr;
        }
        if (!temporaire.isEmpty()) {
            // Sur un partage Windows, un fichier que le client n'a pas fini de fermer ne
            // s'efface pas encore : quelques essais brefs. Un partage qui ne répond plus
            // arrête tout de suite (son état ne se lit pas).
            const std::filesystem::path nom = CheminNatif(temporaire);
            for (int essai = 0; essai < 20; ++essai) {
                std::error_code ignore;
                std::filesystem::remove(nom, ignore);
                if (!std::filesystem::exists(std::filesystem::symlink_status(nom, ignore)))
                    break;
                QThread::msleep(25);
            }
            temporaire.clear();
        }
        fini = true;
    }
    [[noreturn]] void echouerEtAbandonner(int numero)
    {
        abandonner();
        echouer(numero);
    }
};

EcritureAtomique::EcritureAtomique(const QString& chemin, SiPresent siPresent)
    : d(std::make_unique<Etat>())
{
    d->chemin = chemin;
    d->siPresent = siPresent;
    const GenreNom genre = systeme::Genre(chemin);
    if (genre == GenreNom::Lien)
        throw erreurLien(chemin);
    // Un dossier, un périphérique ou un tube à ce nom n'est jamais remplacé.
    if (genre == GenreNom::Autre)
        echouer(EACCES);

    const QFileInfo info(chemin);
    const QString prefixe = info.path() + u"/."_s + info.fileName() + u'.';
    for (int essai = 0;; ++essai) {
        const QString temporaire =
            prefixe + u"%1.tmp"_s.arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
        errno = 0;
        d->f = ouvrirC(temporaire, "wbx");
        if (d->f) {
            d->temporaire = temporaire;
            return;
        }
        const int numero = numeroErreur();
        // Pris par une autre écriture : un autre nom. Sur sshfs, la création exclusive qui
        // perd la course répond « accès refusé ».
        const bool pris = numero == EEXIST || ((numero == EACCES || numero == EPERM) &&
                                               systeme::Genre(temporaire) != GenreNom::Absent);
        if (pris && essai < 100)
            continue;
        // Sur un partage où l'on peut changer les fichiers sans en créer, on écrit en
        // place, comme l'aurait fait une simple réécriture.
        if (!pris && (numero == EACCES || numero == EPERM) && genre == GenreNom::Fichier &&
            siPresent == SiPresent::Remplacer) {
            d->enPlace = true;
            return;
        }
        echouer(numero);
    }
}

EcritureAtomique::~EcritureAtomique()
{
    if (!d->fini)
        d->abandonner();
}

void EcritureAtomique::ecrire(QByteArrayView octets)
{
    if (d->fini)
        echouer(EBADF);
    if (d->enPlace) {
        d->contenuEnPlace.append(octets);
        return;
    }
    // Un contenu vide n'a pas d'adresse : rien à écrire.
    if (octets.isEmpty())
        return;
    errno = 0;
    if (std::fwrite(octets.data(), 1, size_t(octets.size()), d->f) != size_t(octets.size()))
        d->echouerEtAbandonner(numeroErreur());
}

void EcritureAtomique::valider()
{
    Etat& e = *d;
    if (e.fini)
        echouer(EBADF);
    // Regardé juste avant d'écrire : un lien mis là pendant l'écriture est refusé aussi.
    unsigned droits = 0;
    const GenreNom genre = systeme::Genre(e.chemin, &droits);
    if (genre == GenreNom::Lien) {
        e.abandonner();
        throw erreurLien(e.chemin);
    }
    if (genre == GenreNom::Autre)
        e.echouerEtAbandonner(EACCES);
    if (e.enPlace) {
        e.fini = true;
        ecrireEnPlace(e.chemin, e.contenuEnPlace);
        return;
    }
    if (genre == GenreNom::Fichier) {
        if (e.siPresent == SiPresent::Garder) {
            e.abandonner();
            throw ErreurES(u"Le fichier %1 existe déjà"_s.arg(QFileInfo(e.chemin).fileName()));
        }
        // Le fichier garde les droits de celui qu'il remplace : un fichier que l'enseignant
        // a fermé aux autres comptes le reste. Un partage qui ne garde pas les droits ne
        // l'empêche pas.
        systeme::CopierDroits(e.f, droits);
    }
    // Le contenu entier sur disque avant de prendre la place de l'ancien.
    int numero = systeme::SynchroniserFichier(e.f);
    errno = 0;
    if (std::fclose(e.f) != 0 && numero == 0)
        numero = numeroErreur();
    e.f = nullptr;
    if (numero != 0)
        e.echouerEtAbandonner(numero);
    // Le renommage remplace le nom lui-même, jamais ce vers quoi un lien mènerait.
    if (e.siPresent == SiPresent::Remplacer) {
        if (!remplacerNom(e.temporaire, e.chemin, numero))
            e.echouerEtAbandonner(numero);
    } else if (!RenommerSansRemplacer(e.temporaire, e.chemin)) {
        e.abandonner();
        throw ErreurES(u"Le fichier %1 existe déjà"_s.arg(QFileInfo(e.chemin).fileName()));
    }
    e.temporaire.clear();
    e.fini = true;
    SynchroniserDossier(e.chemin);
}

} // namespace plumeson
