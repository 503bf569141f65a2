#include "FichiersTexte.h"

#include "ErreurES.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// La bibliothèque C standard donne le numéro d'erreur du système (errno), d'où le texte
// montré à l'utilisateur.
struct FermerFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

std::FILE* ouvrirC(const QString& chemin, const char* mode)
{
#ifdef _WIN32
    const std::wstring modeLarge(mode, mode + std::strlen(mode));
    return _wfopen(reinterpret_cast<const wchar_t*>(chemin.utf16()), modeLarge.c_str());
#else
    return std::fopen(QFile::encodeName(chemin).constData(), mode);
#endif
}

[[noreturn]] void echouer(int numero)
{
    throw ErreurES::depuisErrno(numero != 0 ? numero : EIO);
}

std::filesystem::path cheminNatif(const QString& chemin)
{
#ifdef _WIN32
    return std::filesystem::path(chemin.toStdWString());
#else
    return std::filesystem::path(QFile::encodeName(chemin).toStdString());
#endif
}

// Écrit tout puis ferme ; le numéro d'erreur du premier échec, 0 si tout est passé.
int ecrireEtFermer(std::FILE* f, const QByteArray& octets)
{
    errno = 0;
    const bool ecrit =
        std::fwrite(octets.constData(), 1, size_t(octets.size()), f) == size_t(octets.size());
    int numero = ecrit ? 0 : (errno != 0 ? errno : EIO);
    // La fermeture vide le tampon : c'est souvent elle qui découvre le disque plein.
    errno = 0;
    if (std::fclose(f) != 0 && numero == 0)
        numero = errno != 0 ? errno : EIO;
    return numero;
}

void ecrire(const QString& chemin, const char* mode, const QByteArray& octets)
{
    errno = 0;
    std::FILE* f = ouvrirC(chemin, mode);
    if (!f)
        echouer(errno);
    // Un ajout qui échoue en route (disque plein, taille limite) est retiré : la ligne
    // suivante ne prolongera jamais une ligne à moitié écrite.
    long avant = -1;
    if (mode[0] == 'a' && std::fseek(f, 0, SEEK_END) == 0)
        avant = std::ftell(f);
    const int numero = ecrireEtFermer(f, octets);
    if (numero == 0)
        return;
    if (avant >= 0) {
        std::error_code ignore;
        std::filesystem::resize_file(cheminNatif(chemin), std::uintmax_t(avant), ignore);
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

void AjouterLigne(const QString& chemin, const QString& texte)
{
    if (!FichierExiste(chemin))
        return;
    ecrire(chemin, "ab", versCp1252(texte) + "\r\n");
}

void AjouterTexte(const QString& chemin, const QString& texte)
{
    if (!FichierExiste(chemin))
        return;
    ecrire(chemin, "ab", versCp1252(texte));
}

bool CreerFichierExclusif(const QString& chemin)
{
    // "x" : création exclusive, jamais un fichier déjà là.
    errno = 0;
    Fichier f(ouvrirC(chemin, "wbx"));
    if (f)
        return true;
    if (errno == EEXIST)
        return false;
    echouer(errno);
}

QByteArrayList LireLignesBrutes(const QString& chemin)
{
    errno = 0;
    Fichier f(ouvrirC(chemin, "rb"));
    if (!f)
        echouer(errno);
    QByteArray contenu;
    char tampon[65536];
    size_t lu = 0;
    while ((lu = std::fread(tampon, 1, sizeof tampon, f.get())) > 0)
        contenu.append(tampon, qsizetype(lu));
    if (std::ferror(f.get()))
        echouer(errno);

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

QStringList LireLignes(const QString& chemin)
{
    QStringList lignes;
    for (const QByteArray& l : LireLignesBrutes(chemin))
        lignes.append(depuisCp1252(l));
    return lignes;
}

void EcrireFichierAtomique(const QString& chemin, const QByteArray& contenu)
{
    // Un lien est suivi : c'est le fichier visé qui est remplacé, pas le lien.
    const QFileInfo info(chemin);
    const QString cible = info.isSymLink() && info.exists() ? info.canonicalFilePath() : chemin;
    // Un dossier, un périphérique ou un tube à ce nom n'est jamais remplacé.
    const QFileInfo infoCible(cible);
    if (infoCible.exists() && !infoCible.isFile())
        echouer(EACCES);

    // Un fichier temporaire voisin, renommé par-dessus : une panne pendant l'écriture
    // laisse l'ancien fichier entier.
    const QString temporaire = cible + u".tmp"_s;
    errno = 0;
    std::FILE* f = ouvrirC(temporaire, "wbx");
    if (!f && errno == EEXIST) {
        // Reste d'une panne passée : il ne vaut rien.
        QFile::remove(temporaire);
        errno = 0;
        f = ouvrirC(temporaire, "wbx");
    }
    if (!f) {
        const int numero = errno;
        // Sur un partage où l'on peut changer les fichiers sans en créer, on écrit en
        // place, comme l'aurait fait une simple réécriture.
        if ((numero == EACCES || numero == EPERM) && infoCible.isFile()) {
            ecrire(cible, "wb", contenu);
            return;
        }
        echouer(numero);
    }
    const int numero = ecrireEtFermer(f, contenu);
    if (numero != 0) {
        QFile::remove(temporaire);
        echouer(numero);
    }
    std::error_code erreur;
    std::filesystem::rename(cheminNatif(temporaire), cheminNatif(cible), erreur);
    if (erreur) {
        QFile::remove(temporaire);
        echouer(erreur.value());
    }
}

void RendreCourant(const QString& dossier)
{
    errno = 0;
    if (!QDir::setCurrent(dossier))
        echouer(errno);
}

bool SupprimerFichier(const QString& chemin)
{
    return !FichierExiste(chemin) || QFile::remove(chemin);
}

} // namespace plumeson
