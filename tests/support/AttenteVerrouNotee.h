#pragma once

#include "Verrou.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#else
#include <windows.h>
#endif

namespace plumeson::test {

// Une attente de verrou qui ne dort pas : le temps demandé est compté, sans dépendre de
// l'horloge ; chaque avis est noté avec le temps déjà attendu. pendant() joue l'autre poste.
class AttenteVerrouNotee : public AttenteVerrou {
public:
    qint64 attendu = 0;
    QStringList avis;
    std::function<void(qint64 attendu)> pendant;

    void attendre(int millisecondes) override
    {
        attendu += millisecondes;
        if (pendant)
            pendant(attendu);
    }
    void avertir(const QString& texte) override
    {
        avis.append(QString::number(attendu) + QStringLiteral(" élève : ") +
                    (texte.isEmpty() ? QStringLiteral("(retiré)") : texte));
    }
};

// Date le dossier d'il y a tant de secondes, sans suivre de lien. Les deux dates posées : à
// travers smbnetfs, une date de modification posée seule ne reste pas.
inline bool vieillir(const QString& chemin, std::chrono::seconds age)
{
#ifdef Q_OS_UNIX
    const auto quand = std::chrono::system_clock::now() - age;
    const auto secondes =
        std::chrono::duration_cast<std::chrono::seconds>(quand.time_since_epoch());
    const timespec dates[2] = {{time_t(secondes.count()), 0}, {time_t(secondes.count()), 0}};
    return ::utimensat(AT_FDCWD, QFile::encodeName(chemin).constData(), dates,
                       AT_SYMLINK_NOFOLLOW) == 0;
#else
    // Par une poignée du dossier lui-même (sémantique de sauvegarde), sans suivre de jonction.
    const HANDLE h = ::CreateFileW(
        reinterpret_cast<const wchar_t*>(chemin.utf16()), FILE_WRITE_ATTRIBUTES,
        FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
        FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr);
    if (h == INVALID_HANDLE_VALUE)
        return false;
    FILETIME maintenant{};
    ::GetSystemTimeAsFileTime(&maintenant);
    ULARGE_INTEGER t{};
    t.LowPart = maintenant.dwLowDateTime;
    t.HighPart = maintenant.dwHighDateTime;
    // En centaines de nanosecondes.
    t.QuadPart -= ULONGLONG(age.count()) * 10'000'000ULL;
    const FILETIME quand{t.LowPart, t.HighPart};
    const bool pose = ::SetFileTime(h, nullptr, &quand, &quand);
    ::CloseHandle(h);
    return pose;
#endif
}

} // namespace plumeson::test
