#pragma once

#include "Contexte.h"
#include "Depart.h"

namespace plumeson {

// Les opérations de la fenêtre d'exercice (la fenêtre principale).

// Création : valeurs par défaut de l'état et image par défaut.
void FormCreate(Contexte& ctx);
// Le titre de la fenêtre d'exercice dès sa première activation ; la fenêtre de départ y
// ajoute le nom de l'élève.
QString TitrePrincipal();
// Première activation : configuration, journal, titre, premier exercice.
void FormActivate(Contexte& ctx);

void bEntendreClick(Contexte& ctx);
// Le son de l'item rejoué à 70 %, à la même hauteur, une fois l'item écouté ; l'horloge, le
// score et les fichiers n'en savent rien. Touche F2.
void bLentementClick(Contexte& ctx);
// Le ralenti n'a de sens qu'après la première écoute de l'item en cours.
bool LentementActif(const Contexte& ctx);
void bRepondreClick(Contexte& ctx);
void bStopClick(Contexte& ctx);
void SpeedButton2Click(Contexte& ctx);
void Timer1Timer(Contexte& ctx);
// Touches Entrée (13) et Échap (27) ; vrai quand la touche a servi.
bool FormKeyPress(Contexte& ctx, int code);
bool eSaisieKeyPress(Contexte& ctx, int code);

} // namespace plumeson
