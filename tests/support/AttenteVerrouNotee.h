#pragma once

#include "Verrou.h"

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <filesystem>
#include <functional>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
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
    std::error_code erreur;
    std::filesystem::last_write_time(chemin.toStdWString(),
                                     std::filesystem::file_time_type::clock::now() - age, erreur);
    return !erreur;
#endif
}

} // namespace plumeson::test
