#pragma once

#include "Contexte.h"

namespace plumeson {

// Refait ListeItems, NbItemsChoisis et NbItemsDossier d'après DossierExercice.
void ListerItems(Contexte& ctx);
// Nombre de lignes de ListeItems en usage (les NbItemsChoisis premières).
qsizetype LignesEnUsage(const Etat& etat);
// Tire l'item suivant ; vide quand il n'en reste plus.
QString TirerItem(Contexte& ctx);
// Démarre un exercice : de la fenêtre de départ au premier item tiré.
void DemarrerExercice(Contexte& ctx);

} // namespace plumeson
