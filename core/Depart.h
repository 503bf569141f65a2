#pragma once

#include "Contexte.h"

namespace plumeson {

// Fermeture du programme et bruitages : partagés par l'exercice et les fenêtres.

// Fermeture : table des réussites écrite, journal supprimé.
void FormClose(Contexte& ctx);
// Ferme la fenêtre principale (FormClose puis la vraie fenêtre) ; le programme finit.
void FermerForm1(Contexte& ctx);
// Joue un bruitage du dossier du programme quand les sons sont permis et qu'il existe.
// Un bruitage illisible est signalé une fois par partie et n'arrête jamais l'étape.
void JouerBruitage(Contexte& ctx, const QString& nom);
// Le départ : "quitter.wav" pendant l'attente donnée (s'il est joué), puis la fermeture.
void PartirAvecAdieu(Contexte& ctx, int attenteMs);

} // namespace plumeson
