#include "FichiersTexte.h"

#include "ErreurES.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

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

void ecrire(const QString& chemin, const char* mode, const QByteArray& octets)
{
    errno = 0;
    std::FILE* f = ouvrirC(chemin, mode);
    if (!f)
        echouer(errno);
    const bool ecrit =
        std::fwrite(octets.constData(), 1, size_t(octets.size()), f) == size_t(octets.size());
    int numero = errno;
    // La fermeture vide le tampon : c'est souvent elle qui découvre le disque plein.
    errno = 0;
    const bool ferme = std::fclose(f) == 0;
    if (!ferme && numero == 0)
        numero = errno;
    if (!ecrit || !ferme)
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
    QSaveFile fichier(chemin);
    errno = 0;
    if (!fichier.open(QIODevice::WriteOnly))
        echouer(errno);
    if (fichier.write(contenu) != contenu.size()) {
        const int numero = errno;
        fichier.cancelWriting();
        echouer(numero);
    }
    errno = 0;
    if (!fichier.commit())
        echouer(errno);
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
