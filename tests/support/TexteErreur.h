#pragma once

#include "ErreurES.h"

#include <QString>

#include <functional>

namespace plumeson::test {

// Le texte de l'ErreurES que l'appel lève ; vide quand il n'en lève pas.
inline QString texteErreur(const std::function<void()>& appel)
{
    try {
        appel();
    } catch (const ErreurES& e) {
        return e.texte();
    }
    return {};
}

} // namespace plumeson::test
