#pragma once

#include <QString>

namespace plumeson {

struct Contexte;

// Ce que montre la boîte "Mot de passe". Son titre est donné par l'appelant avant chaque
// ouverture ; le texte tapé est sa réponse, vide quand elle a été annulée. La fenêtre se
// ferme dès que fermer devient vrai, et traite toute autre demande de fermeture comme
// "Annuler".
struct ModeleMotDePasse {
    QString Caption = QStringLiteral("Mot de passe");
    QString Label1 = QStringLiteral("Mot de passe");
    QString eMotDePasse; // montré masqué, sans caractère de contrôle
    // Un premier choix : le mot suit les règles d'un mot de passe avant que la boîte ferme.
    bool choix = false;
    bool fermer = false;
    // Demande ponctuelle : remettre le curseur dans le champ.
    bool demandeFocus = false;
};

namespace MotDePasse {

// À chaque ouverture : champ vide.
void FormActivate(Contexte& ctx);
// Un champ vide, ou un premier choix refusé par les règles : un message, la boîte reste
// ouverte.
void bOkClick(Contexte& ctx);
void bAnnulerClick(Contexte& ctx);
// Entrée (13) valide, Échap (27) annule ; vrai quand la touche a servi.
bool eMotDePasseKeyPress(Contexte& ctx, int code);

} // namespace MotDePasse

} // namespace plumeson
