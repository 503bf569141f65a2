#pragma once

#include "Contexte.h"

namespace plumeson {

// Lit "plumeson.ini" dans le dossier du programme et règle l'état. Sans fichier : message,
// fermeture de la fenêtre principale et ProgrammeTermine. Un nombre illisible ou une erreur
// de lecture lève ErreurES : les lignes suivantes ne sont pas lues.
void ChargerConfiguration(Contexte& ctx);

} // namespace plumeson
