#pragma once

#include "Contexte.h"

#include <functional>

namespace plumeson {

// Note l'exercice en cours comme interrompu dans les fichiers de l'élève et le journal.
void EnregistrerInterruption(Contexte& ctx);

// Les boutons de la boîte "Quitter". Chacun est une action de l'utilisateur : une erreur
// d'entrée-sortie s'affiche et l'arrête. fermerBoite ferme la boîte à l'étape voulue (avant
// l'attente ou la fenêtre de départ) ; le résultat dit si elle a été fermée, faux quand
// une erreur l'a gardée ouverte.
namespace Quitter {

bool bQuitterClick(Contexte& ctx, const std::function<void()>& fermerBoite);
bool bNouvelExoClick(Contexte& ctx, const std::function<void()>& fermerBoite);
bool bAnnulerClick(Contexte& ctx, const std::function<void()>& fermerBoite);

} // namespace Quitter

} // namespace plumeson
