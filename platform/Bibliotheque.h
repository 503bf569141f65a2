#pragma once

#include <QLibrary>

namespace plumeson {

// Les bibliothèques chargées au premier besoin (SDL2, libsndfile, eSpeak NG, Rubber Band).

// Le premier nom de la liste ({nom, version}) qui se charge. Une bibliothèque chargée le
// reste jusqu'à la fin du programme : QLibrary ne la décharge pas à sa destruction.
template <typename Noms> bool ChargerPremiere(QLibrary& bibliotheque, const Noms& noms)
{
    for (const auto& n : noms) {
        bibliotheque.setFileNameAndVersion(n.nom, n.version);
        if (bibliotheque.load())
            return true;
    }
    return false;
}

// Le symbole mis dans le pointeur de fonction ; faux quand il manque.
template <typename Fonction>
bool resoudre(QLibrary& bibliotheque, Fonction& fonction, const char* nom)
{
    fonction = reinterpret_cast<Fonction>(bibliotheque.resolve(nom));
    return fonction != nullptr;
}

} // namespace plumeson
