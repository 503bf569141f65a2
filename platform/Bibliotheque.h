#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace plumeson {

// Les bibliothèques chargées au premier besoin (SDL2, libsndfile, eSpeak NG, Rubber Band).

// Le dossier lib/ à côté du programme, où l'archive range les bibliothèques qu'elle livre ;
// vide quand il n'existe pas (programme construit sur place, qui prend celles du système).
// Sous Windows, le dossier du programme lui-même : les DLL livrées sont à côté de lui.
inline QString DossierBibliotheques()
{
    if (!QCoreApplication::instance())
        return {};
#ifdef Q_OS_WIN
    return QCoreApplication::applicationDirPath();
#else
    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/lib");
    return QDir(dossier).exists() ? dossier : QString();
#endif
}

// Les fichiers qu'un nom {nom, version} peut porter : sous Windows, les DLL construites par
// libtool s'appellent libNOM-VERSION.dll, celles de CMake NOM.dll ou libNOM.dll ; ailleurs,
// QLibrary ajoute lui-même préfixe et suffixe.
inline QList<QString> FichiersPossibles(const QString& nom, int version)
{
#ifdef Q_OS_WIN
    QList<QString> fichiers{nom, QStringLiteral("lib") + nom};
    if (version >= 0)
        fichiers.append(QStringLiteral("lib") + nom + u'-' + QString::number(version));
    return fichiers;
#else
    Q_UNUSED(version);
    return {nom};
#endif
}

// Le premier nom de la liste ({nom, version}) qui se charge : d'abord dans le dossier donné,
// puis parmi celles du système. Une bibliothèque chargée le reste jusqu'à la fin du
// programme : QLibrary ne la décharge pas à sa destruction.
template <typename Noms>
bool ChargerPremiere(QLibrary& bibliotheque, const Noms& noms,
                     const QString& dossier = DossierBibliotheques())
{
    // Un chemin complet : QLibrary y ajoute préfixe et suffixe du système, sans chercher
    // ailleurs.
    if (!dossier.isEmpty()) {
        for (const auto& n : noms) {
            for (const QString& fichier : FichiersPossibles(n.nom, n.version)) {
                bibliotheque.setFileNameAndVersion(dossier + u'/' + fichier, n.version);
                if (bibliotheque.load())
                    return true;
            }
        }
    }
#ifdef Q_OS_WIN
    // Un nom seul se chercherait aussi dans le dossier courant et dans le PATH : le partage
    // d'un élève pourrait y poser une DLL que le programme chargerait. Aucune DLL n'est
    // installée pour tout le système : le dossier donné suffit.
    return false;
#else
    for (const auto& n : noms) {
        bibliotheque.setFileNameAndVersion(n.nom, n.version);
        if (bibliotheque.load())
            return true;
    }
    return false;
#endif
}

// Vrai quand la bibliothèque chargée vient du dossier donné.
inline bool VientDu(const QLibrary& bibliotheque, const QString& dossier)
{
    return !dossier.isEmpty() && bibliotheque.fileName().startsWith(dossier + u'/');
}

// Le symbole mis dans le pointeur de fonction ; faux quand il manque.
template <typename Fonction>
bool resoudre(QLibrary& bibliotheque, Fonction& fonction, const char* nom)
{
    fonction = reinterpret_cast<Fonction>(bibliotheque.resolve(nom));
    return fonction != nullptr;
}

} // namespace plumeson
