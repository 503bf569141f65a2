#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QLibrary>

namespace plumeson {

// Les bibliothèques chargées au premier besoin (SDL2, libsndfile, eSpeak NG, Rubber Band).

// Le dossier lib/ à côté du programme, où l'archive range les bibliothèques qu'elle livre ;
// vide quand il n'existe pas (programme construit sur place, qui prend celles du système).
inline QString DossierBibliotheques()
{
    if (!QCoreApplication::instance())
        return {};
    const QString dossier = QCoreApplication::applicationDirPath() + QStringLiteral("/lib");
    return QDir(dossier).exists() ? dossier : QString();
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
            bibliotheque.setFileNameAndVersion(dossier + u'/' + n.nom, n.version);
            if (bibliotheque.load())
                return true;
        }
    }
    for (const auto& n : noms) {
        bibliotheque.setFileNameAndVersion(n.nom, n.version);
        if (bibliotheque.load())
            return true;
    }
    return false;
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
