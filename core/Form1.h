#pragma once

#include "Contexte.h"

namespace plumeson {

// Les opérations de la fenêtre d'exercice (la fenêtre principale).

// Création : valeurs par défaut de l'état et image par défaut.
void FormCreate(Contexte& ctx);
// Première activation : configuration, journal, titre, premier exercice.
void FormActivate(Contexte& ctx);
// Fermeture : table des réussites écrite, journal supprimé.
void FormClose(Contexte& ctx);
// Ferme la fenêtre principale (FormClose puis la vraie fenêtre) ; le programme finit.
void FermerForm1(Contexte& ctx);
// Joue un bruitage du dossier du programme quand les sons sont permis et qu'il existe.
void JouerBruitage(Contexte& ctx, const QString& nom);
// Le départ : "quitter.wav" pendant l'attente donnée (s'il est joué), puis la fermeture.
void PartirAvecAdieu(Contexte& ctx, int attenteMs);

void bEntendreClick(Contexte& ctx);
void bRepondreClick(Contexte& ctx);
void bStopClick(Contexte& ctx);
void SpeedButton2Click(Contexte& ctx);
void Timer1Timer(Contexte& ctx);
// Touches Entrée (13) et Échap (27) ; vrai quand la touche a servi.
bool FormKeyPress(Contexte& ctx, int code);
bool eSaisieKeyPress(Contexte& ctx, int code);

} // namespace plumeson
