#pragma once

#include "Contexte.h"

namespace plumeson {

// Vrai quand la réponse tapée vaut l'une des réponses attendues de l'item.
bool ReponseJuste(const QString& tapee, const QString& fichierItem);
// Le clic sur "J'ai écrit" : vérifie eSaisie contre l'item courant.
void VerifierReponse(Contexte& ctx);
// La fin d'un exercice, quand il ne reste plus d'item.
void TerminerExercice(Contexte& ctx);

} // namespace plumeson
