#pragma once

#include "Version.h"

#include <QString>

namespace plumeson {

// La version du programme, prise de celle du projet CMake (une seule source).
inline constexpr char16_t VERSION_PLUMESON[] = u"" PLUMESON_VERSION;

// Le texte de la boîte "A propos..." : programme, version, licence.
QString TexteAPropos();

} // namespace plumeson
