#pragma once

#include <QString>

namespace plumeson {

struct Contexte;

// Ce que montre la boîte "Changer mon mot de passe" : dans son bilan, l'élève tape deux fois
// son nouveau mot de passe, montré masqué. Aucun fichier ne sort ainsi du programme. La
// fenêtre se ferme dès que fermer devient vrai, et traite toute autre demande de fermeture
// comme "Annuler".
struct ModeleChangerMotDePasse {
    QString Caption = QStringLiteral("Changer mon mot de passe");
    QString Label1 = QStringLiteral("Nouveau mot de passe");
    QString Label2 = QStringLiteral("Encore une fois");
    QString eNouveau;      // montré masqué, sans caractère de contrôle
    QString eConfirmation; // idem
    bool fermer = false;
    // Le nouveau mot de passe est écrit.
    bool change = false;
    // Demande ponctuelle : le champ où mettre le curseur ("eNouveau" ou "eConfirmation").
    QString demandeFocus;
};

namespace ChangerMotDePasse {

// Montre la boîte pour NomEleve du groupe courant ; vrai quand son nouveau mot de passe est
// écrit.
bool Demander(Contexte& ctx);

// À chaque ouverture : champs vides, curseur dans le premier.
void FormActivate(Contexte& ctx);
// Deux fois le même mot, qui suit les règles d'un premier choix : il remplace l'ancien et la
// boîte se ferme. Sinon un message, et l'élève recommence dans deux champs vides.
void bOkClick(Contexte& ctx);
void bAnnulerClick(Contexte& ctx);
// Échap (27) annule. Entrée (13) valide, sauf dans le premier champ rempli quand le second
// est encore vide : elle y mène. Vrai quand la touche a servi.
bool eNouveauKeyPress(Contexte& ctx, int code);
bool eConfirmationKeyPress(Contexte& ctx, int code);

} // namespace ChangerMotDePasse

} // namespace plumeson
