#pragma once

#include "Contexte.h"

namespace plumeson {

// Un nouveau chemin de journal temporaire : "Bilan_" + un nombre au hasard + ".txt" dans le
// dossier du programme. Ne crée aucun fichier.
QString NomJournalTemporaire(Contexte& ctx);
// Tire des noms jusqu'à créer un journal qui n'existait pas : deux copies du programme
// lancées sur un même dossier n'écrivent jamais dans le même journal.
void CreerJournalTemporaire(Contexte& ctx);

} // namespace plumeson
