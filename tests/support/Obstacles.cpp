#include "Obstacles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <QThread>

#include <cstring>
#include <string>
#include <windows.h>
#include <winioctl.h>
#endif

namespace plumeson::test {

#ifdef Q_OS_WIN

namespace {

using namespace Qt::StringLiterals;

const wchar_t* large(const QString& chemin)
{
    return reinterpret_cast<const wchar_t*>(chemin.utf16());
}

bool pointDeReanalyse(const QString& nom)
{
    const DWORD attributs = ::GetFileAttributesW(large(nom));
    return attributs != INVALID_FILE_ATTRIBUTES && (attributs & FILE_ATTRIBUTE_REPARSE_POINT);
}

// Le contenu d'une jonction tel que le système de fichiers le garde : deux fois la cible,
// en chemin NT puis lisible, chacune finie par un zéro.
struct Jonction {
    DWORD etiquette;
    WORD taille;
    WORD reserve;
    WORD debutNt, tailleNt, debutLisible, tailleLisible;
    wchar_t noms[2048];
};

bool poserJonction(const QString& cible, const QString& nom)
{
    if (!::CreateDirectoryW(large(nom), nullptr))
        return false;
    const HANDLE h =
        ::CreateFileW(large(nom), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                      FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    bool posee = false;
    if (h != INVALID_HANDLE_VALUE) {
        const std::wstring lisible = cible.toStdWString();
        const std::wstring nt = L"\\??\\" + lisible;
        Jonction j{};
        j.etiquette = IO_REPARSE_TAG_MOUNT_POINT;
        j.tailleNt = WORD(nt.size() * sizeof(wchar_t));
        j.debutLisible = WORD(j.tailleNt + sizeof(wchar_t));
        j.tailleLisible = WORD(lisible.size() * sizeof(wchar_t));
        std::memcpy(j.noms, nt.c_str(), j.tailleNt);
        std::memcpy(reinterpret_cast<char*>(j.noms) + j.debutLisible, lisible.c_str(),
                    j.tailleLisible);
        j.taille = WORD(4 * sizeof(WORD) + j.debutLisible + j.tailleLisible + sizeof(wchar_t));
        DWORD rendu = 0;
        posee = ::DeviceIoControl(h, FSCTL_SET_REPARSE_POINT, &j, DWORD(j.taille + 8), nullptr, 0,
                                  &rendu, nullptr);
        ::CloseHandle(h);
    }
    if (!posee)
        ::RemoveDirectoryW(large(nom));
    return posee;
}

// Wine ne pose ni lien ni jonction, mais montre un lien de l'hôte vers un dossier comme un
// point de réanalyse : le lien est alors posé par ln, programme de l'hôte que Wine lance.
using CheminHote = char*(CDECL*)(LPCWSTR);

CheminHote cheminHote()
{
    // Passé par void* : les types de fonctions diffèrent, ce que le compilateur signale.
    return reinterpret_cast<CheminHote>(reinterpret_cast<void*>(
        ::GetProcAddress(::GetModuleHandleW(L"kernel32"), "wine_get_unix_file_name")));
}

bool lierParLHote(const QString& cible, const QString& nom)
{
    const CheminHote versHote = cheminHote();
    if (!versHote)
        return false;
    // Qt sous Wine traverse un lien de l'hôte en vidant un dossier temporaire : seule une
    // cible sous le dossier temporaire, qui ne contient pas le lien (sans boucle), est sans
    // danger. Les autres cas sont sautés.
    const QString temporaire = QDir(QDir::tempPath()).absolutePath() + u'/';
    const QString dossierDuLien = QFileInfo(nom).absolutePath() + u'/';
    if (!cible.startsWith(temporaire, Qt::CaseInsensitive) ||
        dossierDuLien.startsWith(cible + u'/', Qt::CaseInsensitive))
        return false;
    char* c = versHote(large(QDir::toNativeSeparators(cible)));
    char* n = versHote(large(QDir::toNativeSeparators(nom)));
    std::wstring ligne;
    if (c && n)
        ligne = (uR"("Z:\bin\ln" -s -- ")"_s + QString::fromUtf8(c) + u"\" \""_s +
                 QString::fromUtf8(n) + u'"')
                    .toStdWString();
    ::HeapFree(::GetProcessHeap(), 0, c);
    ::HeapFree(::GetProcessHeap(), 0, n);
    STARTUPINFOW demarrage{};
    demarrage.cb = sizeof demarrage;
    PROCESS_INFORMATION processus{};
    if (ligne.empty() ||
        !::CreateProcessW(nullptr, ligne.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr,
                          nullptr, &demarrage, &processus))
        return false;
    ::CloseHandle(processus.hThread);
    ::CloseHandle(processus.hProcess);
    // Wine rend la main avant que le programme de l'hôte ait fini : le lien est attendu.
    for (int i = 0; i < 500 && !pointDeReanalyse(nom); ++i)
        QThread::msleep(10);
    return pointDeReanalyse(nom);
}

} // namespace

bool lier(const QString& cible, const QString& nom)
{
    const QFileInfo vise(QFileInfo(nom).absoluteDir(), cible);
    const bool dossier = vise.isDir();
    const DWORD drapeaux =
        SYMBOLIC_LINK_FLAG_ALLOW_UNPRIVILEGED_CREATE | (dossier ? SYMBOLIC_LINK_FLAG_DIRECTORY : 0);
    if (::CreateSymbolicLinkW(large(QDir::toNativeSeparators(nom)),
                              large(QDir::toNativeSeparators(cible)), drapeaux) &&
        pointDeReanalyse(nom))
        return true;
    if (!dossier)
        return false;
    const QString absolue = QDir::toNativeSeparators(vise.absoluteFilePath());
    return (poserJonction(absolue, QDir::toNativeSeparators(nom)) && pointDeReanalyse(nom)) ||
           lierParLHote(QDir::cleanPath(vise.absoluteFilePath()), nom);
}

QString raisonSansLien()
{
    if (cheminHote())
        return QStringLiteral(
            "Wine ne pose ni lien symbolique ni jonction, et montre un lien de l'hôte vers un "
            "fichier, ou qui ne mène nulle part, comme le fichier lui-même ou comme rien ; un "
            "lien de l'hôte vers un dossier hors du dossier temporaire, ou vers un dossier qui le "
            "contient, serait traversé par Qt en vidant le dossier du test.");
    return QStringLiteral("Liens symboliques refusés ici : le mode développeur de Windows les "
                          "permet sans droits d'administrateur.");
}

bool liensSitues()
{
    return !cheminHote();
}

FichierTenu::FichierTenu(const QString& chemin)
{
    const HANDLE h = ::CreateFileW(large(chemin), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h != INVALID_HANDLE_VALUE)
        m_poignee = reinterpret_cast<std::intptr_t>(h);
}

FichierTenu::~FichierTenu()
{
    if (tenu())
        ::CloseHandle(reinterpret_cast<HANDLE>(m_poignee));
}

bool FichierTenu::tenu() const
{
    return m_poignee != -1;
}

namespace {
bool preparerIllisible(const QString& chemin)
{
    QFile f(chemin);
    return f.exists() || f.open(QIODevice::WriteOnly);
}
} // namespace

FichierIllisible::FichierIllisible(const QString& chemin)
    : m_pret(preparerIllisible(chemin)), m_tenu(chemin)
{
    m_pret = m_pret && m_tenu.tenu();
}

#else

bool lier(const QString& cible, const QString& nom)
{
    return QFile::link(cible, nom);
}

QString raisonSansLien()
{
    return QStringLiteral("Liens refusés par ce système de fichiers.");
}

bool liensSitues()
{
    return true;
}

FichierTenu::FichierTenu(const QString&) {}
FichierTenu::~FichierTenu() = default;

bool FichierTenu::tenu() const
{
    return false;
}

namespace {
bool preparerIllisible(const QString& chemin)
{
    QFile::remove(chemin);
    return QFile::link(QStringLiteral("/proc/self/mem"), chemin);
}
} // namespace

FichierIllisible::FichierIllisible(const QString& chemin)
    : m_pret(preparerIllisible(chemin)), m_tenu(chemin)
{
}

#endif

} // namespace plumeson::test
