#pragma once

#include <QString>

namespace plumeson {

// La version du programme, écrite en un seul endroit.
inline constexpr char16_t VERSION_PLUMESON[] = u"2.0";

// Le texte de la boîte "A propos..." : programme, version, licence.
QString TexteAPropos();

} // namespace plumeson
