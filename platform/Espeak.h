#pragma once

#include <QMutex>
#include <QString>

namespace plumeson {

struct FonctionsEspeak;

// eSpeak NG garde un état global, ni réentrant ni sûr entre fils : le phonémiseur et la
// synthèse du programme partagent un seul chargement, une seule initialisation et ce verrou.
QMutex& VerrouEspeak();

// Sous le verrou. Les fonctions de la bibliothèque, voix française choisie, chargées au
// premier appel pour ce nom et cette version et gardées jusqu'à la fin du programme ; nul
// si la bibliothèque, une fonction ou les données de la voix manquent (on ne réessaie pas).
const FonctionsEspeak* ChargerEspeak(const QString& bibliotheque, int version);

} // namespace plumeson
