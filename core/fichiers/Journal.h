#pragma once

#include "Contexte.h"

namespace plumeson {

// Crée le journal temporaire de la partie, "Bilan_" + un nombre au hasard + ".txt", dans le
// dossier du programme ; dans le dossier temporaire de l'utilisateur quand celui du programme
// refuse l'écriture. Tire des noms jusqu'à créer un journal qui n'existait pas : deux copies
// du programme lancées sur un même dossier n'écrivent jamais dans le même journal.
void CreerJournalTemporaire(Contexte& ctx);

} // namespace plumeson
