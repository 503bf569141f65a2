// Les appels au système des fichiers sous Windows (API Win32).

#include "Systeme.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <io.h>
#include <windows.h>

namespace plumeson::systeme {

namespace {

const wchar_t* large(const QString& chemin)
{
    return reinterpret_cast<const wchar_t*>(chemin.utf16());
}

// Le numéro d'erreur de la bibliothèque C pour une erreur de Win32 : les textes montrés
// partent de lui.
int depuisWin32(DWORD erreur)
{
    switch (erreur) {
    case ERROR_SUCCESS:
        return 0;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
        return ENOENT;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return EACCES;
    // Un autre programme tient le fichier ouvert sans partage : le chemin « occupé », qui
    // garde le travail en mémoire et fait recommencer plus tard.
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return EBUSY;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return EEXIST;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return ENOSPC;
    case ERROR_TOO_MANY_OPEN_FILES:
        return EMFILE;
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_PARAMETER:
        return EINVAL;
    case ERROR_FILENAME_EXCED_RANGE:
        return ENAMETOOLONG;
    case ERROR_DIR_NOT_EMPTY:
        return ENOTEMPTY;
    case ERROR_DIRECTORY:
        return ENOTDIR;
    case ERROR_CANT_ACCESS_FILE:
        return ELOOP;
    case ERROR_NOT_SUPPORTED:
        return EOPNOTSUPP;
    // Le serveur de fichiers de l'école ne répond plus.
    case ERROR_NETNAME_DELETED:
    case ERROR_BAD_NETPATH:
    case ERROR_NETWORK_UNREACHABLE:
    case ERROR_UNEXP_NET_ERR:
    case ERROR_SEM_TIMEOUT:
        return ENOTCONN;
    default:
        return EIO;
    }
}

// Comme numero() ailleurs : jamais 0 pour un échec, même sans erreur donnée par le système.
int derniereErreur()
{
    const int n = depuisWin32(::GetLastError());
    errno = n != 0 ? n : EIO;
    return errno;
}

HANDLE poignee(std::FILE* f)
{
    return reinterpret_cast<HANDLE>(::_get_osfhandle(::_fileno(f)));
}

} // namespace

std::filesystem::path CheminNatif(const QString& chemin)
{
    return std::filesystem::path(chemin.toStdWString());
}

std::FILE* OuvrirFichierOrdinaire(const QString& chemin, const char* mode, bool suivreLien)
{
    const bool exclusif = std::strchr(mode, 'x') != nullptr;
    const bool lireEcrire = std::strchr(mode, '+') != nullptr;
    DWORD acces = GENERIC_READ;
    DWORD creation = OPEN_EXISTING;
    int drapeauxC = _O_BINARY;
    const char* modeC = "rb";
    switch (mode[0]) {
    case 'r':
        acces = lireEcrire ? GENERIC_READ | GENERIC_WRITE : GENERIC_READ;
        drapeauxC |= lireEcrire ? _O_RDWR : _O_RDONLY;
        modeC = lireEcrire ? "r+b" : "rb";
        break;
    case 'w':
        acces = GENERIC_WRITE;
        creation = exclusif ? CREATE_NEW : CREATE_ALWAYS;
        drapeauxC |= _O_WRONLY;
        modeC = "wb";
        break;
    default:
        // Ajout à un fichier qui existe, jamais créé ; ouvert aussi en lecture, comme
        // ailleurs, pour trouver sa fin sur tout partage.
        acces = GENERIC_READ | FILE_APPEND_DATA;
        drapeauxC |= _O_RDWR | _O_APPEND;
        modeC = "ab";
        break;
    }
    // Un autre poste peut lire, ajouter ou remplacer le fichier pendant qu'il est ouvert ici.
    const DWORD partage = FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
    const DWORD attributs = FILE_ATTRIBUTE_NORMAL | (suivreLien ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE h =
        ::CreateFileW(large(chemin), acces, partage, nullptr, creation, attributs, nullptr);
    if (h == INVALID_HANDLE_VALUE) {
        derniereErreur();
        return nullptr;
    }
    BY_HANDLE_FILE_INFORMATION info{};
    const bool ordinaire = ::GetFileType(h) == FILE_TYPE_DISK &&
                           ::GetFileInformationByHandle(h, &info) &&
                           !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
    const bool lien = info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
    if (!ordinaire || (!suivreLien && lien)) {
        ::CloseHandle(h);
        errno = ordinaire ? ELOOP : EACCES;
        return nullptr;
    }
    const int fd = ::_open_osfhandle(reinterpret_cast<intptr_t>(h), drapeauxC);
    if (fd < 0) {
        ::CloseHandle(h);
        errno = EMFILE;
        return nullptr;
    }
    std::FILE* f = ::_fdopen(fd, modeC);
    if (!f) {
        const int n = errno != 0 ? errno : EIO;
        ::_close(fd);
        errno = n;
    }
    return f;
}

std::FILE* OuvrirFichier(const QString& chemin, const char* mode)
{
    const std::wstring modeLarge(mode, mode + std::strlen(mode));
    return ::_wfopen(large(chemin), modeLarge.c_str());
}

int SynchroniserFichier(std::FILE* f)
{
    errno = 0;
    if (std::fflush(f) != 0)
        return errno != 0 ? errno : EIO;
    return ::FlushFileBuffers(poignee(f)) ? 0 : derniereErreur();
}

// Windows met le dossier sur disque avec le renommage (MOVEFILE_WRITE_THROUGH).
void SynchroniserDossier(const QString&) {}

int FixerTaille(std::FILE* f, qint64 taille)
{
    errno = 0;
    if (std::fflush(f) != 0)
        return errno != 0 ? errno : EIO;
    FILE_END_OF_FILE_INFO fin{};
    fin.EndOfFile.QuadPart = taille;
    return ::SetFileInformationByHandle(poignee(f), FileEndOfFileInfo, &fin, sizeof fin)
               ? 0
               : derniereErreur();
}

GenreNom Genre(const QString& chemin, unsigned* droits)
{
    const DWORD attributs = ::GetFileAttributesW(large(chemin));
    if (attributs == INVALID_FILE_ATTRIBUTES)
        return GenreNom::Absent;
    // Lien symbolique ou jonction : un point de réanalyse, qu'il mène quelque part ou non.
    if (attributs & FILE_ATTRIBUTE_REPARSE_POINT)
        return GenreNom::Lien;
    if (attributs & FILE_ATTRIBUTE_DIRECTORY)
        return GenreNom::Autre;
    if (droits)
        *droits = (attributs & FILE_ATTRIBUTE_READONLY) ? 0444U : 0666U;
    return GenreNom::Fichier;
}

// Les droits d'un fichier Windows sont ceux de son dossier (listes d'accès héritées).
void CopierDroits(std::FILE*, unsigned) {}

namespace {

// Vrai quand un autre programme tient le fichier ouvert sans permettre qu'on l'ôte.
bool tenuOuvert(const QString& chemin)
{
    const HANDLE h =
        ::CreateFileW(large(chemin), DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                      nullptr, OPEN_EXISTING, FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h != INVALID_HANDLE_VALUE) {
        ::CloseHandle(h);
        return false;
    }
    return ::GetLastError() == ERROR_SHARING_VIOLATION;
}

} // namespace

int Remplacer(const QString& de, const QString& vers)
{
    // MoveFileExW remplace le nom lui-même, un lien compris, jamais ce vers quoi il mène.
    if (::MoveFileExW(large(de), large(vers), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return 0;
    // Le fichier remplacé est lu en ce moment par un autre programme : EEXIST, comme à
    // travers smbnetfs, fait réessayer un moment puis passer par le chemin « occupé ».
    const int n = derniereErreur();
    if ((n == EACCES || n == EBUSY) && tenuOuvert(vers))
        return EEXIST;
    return n;
}

int RenommerSansRemplacer(const QString& de, const QString& vers)
{
    // Sans MOVEFILE_REPLACE_EXISTING, un nom déjà pris n'est jamais remplacé.
    if (::MoveFileExW(large(de), large(vers), MOVEFILE_WRITE_THROUGH))
        return 0;
    // Un dossier déjà à ce nom répond « accès refusé » ; une source absente reste ENOENT.
    const int n = derniereErreur();
    if (n == EEXIST || (n == EACCES && Genre(vers) != GenreNom::Absent))
        return EEXIST;
    return n;
}

int EssayerVerrou(const QString& chemin, std::intptr_t& poignee)
{
    // Caché : le dossier du groupe, ouvert dans l'explorateur, n'en montre rien.
    const HANDLE h =
        ::CreateFileW(large(chemin), GENERIC_READ | GENERIC_WRITE,
                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_ALWAYS,
                      FILE_ATTRIBUTE_HIDDEN | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return derniereErreur();
    OVERLAPPED debut{};
    if (!::LockFileEx(h, LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0, &debut)) {
        const DWORD erreur = ::GetLastError();
        ::CloseHandle(h);
        return erreur == ERROR_LOCK_VIOLATION || erreur == ERROR_IO_PENDING ? EWOULDBLOCK
                                                                            : depuisWin32(erreur);
    }
    poignee = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

void RendreVerrou(std::intptr_t poignee)
{
    const HANDLE h = reinterpret_cast<HANDLE>(poignee);
    OVERLAPPED debut{};
    ::UnlockFileEx(h, 0, 1, 0, &debut);
    ::CloseHandle(h);
}

// La taille gardée en cause est celle de sshfs : rien à faire ici.
void ToucherFichier(const QString&) {}

QString CheminReel(const QString& chemin)
{
    const QString reel = chemin.isEmpty() ? QString() : QFileInfo(chemin).canonicalFilePath();
    // Windows résout liens et jonctions ; un point de réanalyse resté en route dit un lien que
    // le système n'a pas su suivre (un lien de l'hôte sous Wine) : on ne sait pas où il mène.
    const QStringList elements = reel.split(u'/');
    // Ni la lettre du lecteur, ni le serveur et le partage d'un chemin réseau.
    qsizetype i = reel.startsWith(QStringLiteral("//")) ? 4 : 1;
    QString prefixe = elements.mid(0, i).join(u'/');
    for (; i < elements.size(); ++i) {
        if (elements.at(i).isEmpty())
            continue;
        prefixe += u'/' + elements.at(i);
        const DWORD attributs = ::GetFileAttributesW(large(QDir::toNativeSeparators(prefixe)));
        if (attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_REPARSE_POINT))
            return {};
    }
    return reel;
}

int ChangerDossierCourant(const QString& dossier)
{
    return ::SetCurrentDirectoryW(large(QDir::toNativeSeparators(dossier))) ? 0 : derniereErreur();
}

namespace {

// Là où le dossier ouvert est maintenant, même renommé ou déplacé depuis son ouverture.
QString cheminOuvert(std::intptr_t poignee)
{
    std::wstring tampon(32768, L'\0');
    const DWORD n = ::GetFinalPathNameByHandleW(reinterpret_cast<HANDLE>(poignee), tampon.data(),
                                                DWORD(tampon.size()), FILE_NAME_NORMALIZED);
    if (n == 0 || n >= tampon.size())
        return {};
    return QString::fromWCharArray(tampon.data(), int(n));
}

// DeleteFileW et RemoveDirectoryW ôtent un lien ou une jonction eux-mêmes, jamais ce vers
// quoi ils mènent.
int supprimerNom(const QString& chemin, bool dossier)
{
    const auto essayer = [&] {
        return dossier ? ::RemoveDirectoryW(large(chemin)) : ::DeleteFileW(large(chemin));
    };
    if (essayer())
        return 0;
    // Sous POSIX, les droits du fichier n'empêchent pas de l'ôter, seuls ceux du dossier :
    // l'attribut « lecture seule » est retiré avant un second essai.
    const DWORD erreur = ::GetLastError();
    const DWORD attributs = ::GetFileAttributesW(large(chemin));
    if (erreur == ERROR_ACCESS_DENIED && attributs != INVALID_FILE_ATTRIBUTES &&
        (attributs & FILE_ATTRIBUTE_READONLY) &&
        ::SetFileAttributesW(large(chemin), attributs & ~DWORD(FILE_ATTRIBUTE_READONLY))) {
        if (essayer())
            return 0;
        const int n = derniereErreur();
        ::SetFileAttributesW(large(chemin), attributs);
        return n;
    }
    ::SetLastError(erreur);
    return derniereErreur();
}

// 0 quand le nom est un vrai dossier ; un lien ou une jonction à sa place : ELOOP.
int dossierSansLien(const QString& chemin)
{
    const DWORD attributs = ::GetFileAttributesW(large(chemin));
    if (attributs == INVALID_FILE_ATTRIBUTES)
        return derniereErreur();
    if (attributs & FILE_ATTRIBUTE_REPARSE_POINT)
        return ELOOP;
    return (attributs & FILE_ATTRIBUTE_DIRECTORY) ? 0 : ENOTDIR;
}

int viderDossier(const QString& dossier)
{
    WIN32_FIND_DATAW entree{};
    const HANDLE h = ::FindFirstFileW(large(dossier + QStringLiteral("\\*")), &entree);
    if (h == INVALID_HANDLE_VALUE)
        return derniereErreur();
    int premier = 0;
    do {
        const QString nom = QString::fromWCharArray(entree.cFileName);
        if (nom == QStringLiteral(".") || nom == QStringLiteral(".."))
            continue;
        const QString chemin = dossier + u'\\' + nom;
        const bool estDossier = entree.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY;
        const bool lien = entree.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT;
        int n = estDossier && !lien ? viderDossier(chemin) : 0;
        if (n == 0)
            n = supprimerNom(chemin, estDossier);
        if (premier == 0)
            premier = n;
    } while (::FindNextFileW(h, &entree));
    ::FindClose(h);
    return premier;
}

} // namespace

int OuvrirDossier(const QString& chemin, bool suivreLien, std::intptr_t& poignee)
{
    const DWORD drapeaux =
        FILE_FLAG_BACKUP_SEMANTICS | (suivreLien ? 0 : FILE_FLAG_OPEN_REPARSE_POINT);
    const HANDLE h = ::CreateFileW(large(chemin), FILE_LIST_DIRECTORY,
                                   FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                   OPEN_EXISTING, drapeaux, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return derniereErreur();
    BY_HANDLE_FILE_INFORMATION info{};
    if (!::GetFileInformationByHandle(h, &info) ||
        !(info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
        (!suivreLien && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT))) {
        ::CloseHandle(h);
        return (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) ? ELOOP : ENOTDIR;
    }
    poignee = reinterpret_cast<std::intptr_t>(h);
    return 0;
}

void FermerDossier(std::intptr_t poignee)
{
    ::CloseHandle(reinterpret_cast<HANDLE>(poignee));
}

int SupprimerDans(std::intptr_t poignee, const QString& relatif, bool dossier)
{
    const QStringList elements = relatif.split(u'/', Qt::SkipEmptyParts);
    QString chemin = cheminOuvert(poignee);
    if (elements.isEmpty() || chemin.isEmpty())
        return elements.isEmpty() ? EINVAL : derniereErreur();
    // Chaque dossier en route regardé juste avant : une jonction mise là n'est pas traversée.
    for (qsizetype i = 0; i + 1 < elements.size(); ++i) {
        chemin += u'\\' + elements.at(i);
        if (const int n = dossierSansLien(chemin); n != 0)
            return n;
    }
    return supprimerNom(chemin + u'\\' + elements.constLast(), dossier);
}

int OterNom(const QString& chemin)
{
    const DWORD attributs = ::GetFileAttributesW(large(chemin));
    if (attributs == INVALID_FILE_ATTRIBUTES) {
        const int n = derniereErreur();
        return n == ENOENT ? 0 : n;
    }
    const bool dossier = attributs & FILE_ATTRIBUTE_DIRECTORY;
    const int n = supprimerNom(chemin, dossier);
    // Un lien vers un dossier s'ôte, selon sa sorte, comme un dossier ou comme un fichier
    // (un lien de l'hôte sous Wine) : l'autre façon est essayée.
    if (n != 0 && (attributs & FILE_ATTRIBUTE_REPARSE_POINT) && supprimerNom(chemin, !dossier) == 0)
        return 0;
    return n;
}

int SupprimerArbreDans(std::intptr_t poignee, const QString& nom)
{
    const QString dossier = cheminOuvert(poignee);
    if (dossier.isEmpty())
        return derniereErreur();
    const QString chemin = dossier + u'\\' + nom;
    if (const int n = dossierSansLien(chemin); n != 0)
        return n;
    const int vide = viderDossier(chemin);
    return vide != 0 ? vide : supprimerNom(chemin, true);
}

} // namespace plumeson::systeme
