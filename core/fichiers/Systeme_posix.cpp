// Les appels au système des fichiers sous Linux et les autres systèmes POSIX.

#include "Systeme.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace plumeson::systeme {

namespace {

// Le numéro d'erreur du dernier échec, EIO si le système n'en a pas donné.
int numero()
{
    return errno != 0 ? errno : EIO;
}

QByteArray natif(const QString& chemin)
{
    return QFile::encodeName(chemin);
}

} // namespace

std::filesystem::path CheminNatif(const QString& chemin)
{
    return std::filesystem::path(natif(chemin).toStdString());
}

std::FILE* OuvrirFichierOrdinaire(const QString& chemin, const char* mode, bool suivreLien)
{
    // Sans attente à l'ouverture, et le genre revu sur ce qui a vraiment été ouvert : un
    // tube mis là entre-temps est refusé aussi.
    int drapeaux = O_NONBLOCK | O_CLOEXEC | (suivreLien ? 0 : O_NOFOLLOW);
    const bool exclusif = std::strchr(mode, 'x') != nullptr;
    const bool lireEcrire = std::strchr(mode, '+') != nullptr;
    const char* modeC = "rb";
    switch (mode[0]) {
    case 'r':
        drapeaux |= lireEcrire ? O_RDWR : O_RDONLY;
        modeC = lireEcrire ? "r+b" : "rb";
        break;
    case 'w':
        drapeaux |= O_WRONLY | O_CREAT | (exclusif ? O_EXCL : O_TRUNC);
        modeC = "wb";
        break;
    default:
        // Ajout à un fichier qui existe, jamais créé. Ouvert aussi en lecture : à travers
        // smbnetfs, un fichier ouvert en écriture seule ne sait pas trouver sa fin, et tout
        // ajout y échoue.
        drapeaux |= O_RDWR | O_APPEND;
        modeC = "ab";
        break;
    }
    errno = 0;
    const int fd = ::open(natif(chemin).constData(), drapeaux, 0666);
    if (fd < 0) {
        // Un tube sans lecteur ouvert sans attente répond ENXIO.
        if (errno == ENXIO)
            errno = EACCES;
        return nullptr;
    }
    struct stat genre {};
    if (::fstat(fd, &genre) != 0 || !S_ISREG(genre.st_mode)) {
        ::close(fd);
        errno = EACCES;
        return nullptr;
    }
    const int etatFd = ::fcntl(fd, F_GETFL);
    std::FILE* f = nullptr;
    if (etatFd != -1 && ::fcntl(fd, F_SETFL, etatFd & ~O_NONBLOCK) == 0)
        f = ::fdopen(fd, modeC);
    if (!f) {
        const int n = numero();
        ::close(fd);
        errno = n;
    }
    return f;
}

std::FILE* OuvrirFichier(const QString& chemin, const char* mode)
{
    return std::fopen(natif(chemin).constData(), mode);
}

int SynchroniserFichier(std::FILE* f)
{
    errno = 0;
    if (std::fflush(f) != 0 || ::fsync(::fileno(f)) != 0)
        return numero();
    return 0;
}

// Un système de fichiers qui refuse (certains partages) ne perd rien pour autant.
void SynchroniserDossier(const QString& chemin)
{
    const QByteArray dossier = natif(QFileInfo(chemin).absolutePath());
    const int fd = ::open(dossier.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

int FixerTaille(std::FILE* f, qint64 taille)
{
    errno = 0;
    return ::ftruncate(::fileno(f), off_t(taille)) == 0 ? 0 : numero();
}

GenreNom Genre(const QString& chemin, unsigned* droits)
{
    struct stat etat {};
    if (::lstat(natif(chemin).constData(), &etat) != 0)
        return GenreNom::Absent;
    if (S_ISLNK(etat.st_mode))
        return GenreNom::Lien;
    // Jamais setuid ni setgid : un fichier d'élève réécrit par le compte de l'enseignant
    // ne prend pas ses droits.
    if (droits)
        *droits = unsigned(etat.st_mode) & 0777U;
    return S_ISREG(etat.st_mode) ? GenreNom::Fichier : GenreNom::Autre;
}

void CopierDroits(std::FILE* f, unsigned droits)
{
    ::fchmod(::fileno(f), mode_t(droits));
}

int Remplacer(const QString& de, const QString& vers)
{
    errno = 0;
    return std::rename(natif(de).constData(), natif(vers).constData()) == 0 ? 0 : numero();
}

int RenommerSansRemplacer(const QString& de, const QString& vers)
{
    const QByteArray source = natif(de);
    const QByteArray cible = natif(vers);
    errno = 0;
#ifdef __linux__
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, cible.constData(), RENAME_NOREPLACE) ==
        0)
        return 0;
    if (errno == EEXIST)
        return EEXIST;
    // Un système de fichiers qui ne connaît pas ce renommage (certains partages) : EINVAL.
    if (errno != EINVAL && errno != ENOSYS && errno != EOPNOTSUPP)
        return numero();
#endif
    // Un lien dur ne prend jamais un nom déjà pris ; l'ancien nom est ôté ensuite.
    errno = 0;
    if (::link(source.constData(), cible.constData()) == 0) {
        ::unlink(source.constData());
        return 0;
    }
    if (errno == EEXIST)
        return EEXIST;
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS && errno != EMLINK)
        return numero();
    // Sans liens durs (partage Windows) : le nom regardé juste avant.
    if (Genre(vers) != GenreNom::Absent)
        return EEXIST;
    return Remplacer(de, vers);
}

int EssayerVerrou(const QString& chemin, std::intptr_t& poignee)
{
    errno = 0;
    const int fd =
        ::open(natif(chemin).constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0666);
    if (fd < 0)
        return numero();
    // flock, pas fcntl : il tient aussi entre deux ouvertures d'un même programme (deux
    // postes dans un test), et passe par le serveur sur Samba et sshfs.
    errno = 0;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int n = errno == EAGAIN ? EWOULDBLOCK : numero();
        ::close(fd);
        return n;
    }
    poignee = fd;
    return 0;
}

void RendreVerrou(std::intptr_t poignee)
{
    ::flock(int(poignee), LOCK_UN);
    ::close(int(poignee));
}

void ToucherFichier(const QString& chemin)
{
    // Seul le droit d'écrire est demandé, pas d'en être le propriétaire.
    ::utimensat(AT_FDCWD, natif(chemin).constData(), nullptr, AT_SYMLINK_NOFOLLOW);
}

int OterNom(const QString& chemin)
{
    std::error_code erreur;
    std::filesystem::remove(CheminNatif(chemin), erreur);
    return erreur.value();
}

QString CheminReel(const QString& chemin)
{
    return chemin.isEmpty() ? QString() : QFileInfo(chemin).canonicalFilePath();
}

int ChangerDossierCourant(const QString& dossier)
{
    return ::chdir(natif(dossier).constData()) == 0 ? 0 : numero();
}

namespace {

int ouvrirSousDossier(int dossier, const char* nom)
{
    return ::openat(dossier, nom, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Vide le dossier ouvert (fd rendu ici) : ses dossiers un à un, par leur poignée, jamais à
// travers un lien.
int viderDossier(int fd)
{
    DIR* d = ::fdopendir(fd);
    if (!d) {
        const int n = numero();
        ::close(fd);
        return n;
    }
    int premier = 0;
    errno = 0;
    while (const dirent* e = ::readdir(d)) {
        const char* nom = e->d_name;
        if (std::strcmp(nom, ".") == 0 || std::strcmp(nom, "..") == 0)
            continue;
        int n = 0;
        struct stat etat {};
        if (::fstatat(::dirfd(d), nom, &etat, AT_SYMLINK_NOFOLLOW) != 0) {
            n = numero();
        } else if (S_ISDIR(etat.st_mode)) {
            const int sous = ouvrirSousDossier(::dirfd(d), nom);
            n = sous < 0 ? numero() : viderDossier(sous);
            if (n == 0 && ::unlinkat(::dirfd(d), nom, AT_REMOVEDIR) != 0)
                n = numero();
        } else if (::unlinkat(::dirfd(d), nom, 0) != 0) {
            n = numero();
        }
        if (premier == 0)
            premier = n;
        errno = 0;
    }
    ::closedir(d);
    return premier;
}

} // namespace

int OuvrirDossier(const QString& chemin, bool suivreLien, std::intptr_t& poignee)
{
    errno = 0;
    const int fd = ::open(natif(chemin).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | (suivreLien ? 0 : O_NOFOLLOW));
    if (fd < 0)
        return numero();
    poignee = fd;
    return 0;
}

void FermerDossier(std::intptr_t poignee)
{
    ::close(int(poignee));
}

int SupprimerDans(std::intptr_t poignee, const QString& relatif, bool dossier)
{
    const QStringList elements = relatif.split(u'/', Qt::SkipEmptyParts);
    if (elements.isEmpty())
        return EINVAL;
    int fd = int(poignee);
    errno = 0;
    for (qsizetype i = 0; i + 1 < elements.size(); ++i) {
        const int sous = ouvrirSousDossier(fd, natif(elements.at(i)).constData());
        const int n = sous < 0 ? numero() : 0;
        if (fd != int(poignee))
            ::close(fd);
        if (sous < 0)
            return n;
        fd = sous;
    }
    errno = 0;
    const int n =
        ::unlinkat(fd, natif(elements.constLast()).constData(), dossier ? AT_REMOVEDIR : 0) == 0
            ? 0
            : numero();
    if (fd != int(poignee))
        ::close(fd);
    return n;
}

int SupprimerArbreDans(std::intptr_t poignee, const QString& nom)
{
    const QByteArray natifNom = natif(nom);
    errno = 0;
    const int fd = ouvrirSousDossier(int(poignee), natifNom.constData());
    if (fd < 0)
        return numero();
    const int n = viderDossier(fd);
    if (n != 0)
        return n;
    errno = 0;
    return ::unlinkat(int(poignee), natifNom.constData(), AT_REMOVEDIR) == 0 ? 0 : numero();
}

} // namespace plumeson::systeme
