#pragma once

#include <QString>

namespace plumeson {

struct Contexte;

// Ce que montre la boîte "Nouvel élève". Le prénom tapé est sa réponse, vide quand elle a
// été annulée. La fenêtre se ferme dès que fermer devient vrai, et traite toute autre
// demande de fermeture comme "Annuler".
struct ModeleNouvelEleve {
    QString Caption = QStringLiteral("Nouvel élève");
    QString Label1 = QStringLiteral("Nouveau");
    QString eUtilisateur;
    bool fermer = false;
    // Demande ponctuelle : remettre le curseur dans le champ.
    bool demandeFocus = false;
};

namespace NouvelEleve {

// Vrai quand le prénom peut nommer un élève : des fichiers à son nom, montré tel quel dans
// la liste des élèves.
bool PrenomAcceptable(const QString& nom);
// Vrai quand les quatre noms de fichiers de l'élève tiennent dans la limite du système.
bool PrenomTient(const QString& nom);

// À chaque ouverture : champ vide.
void FormActivate(Contexte& ctx);
// Valider : le prénom est contrôlé, contre la liste des élèves de la fenêtre de départ et
// contre les noms que Windows réserve ("CON" ferait "CON.txt").
void bOkClick(Contexte& ctx);
void bAnnulerClick(Contexte& ctx);
// Entrée (13) valide, Échap (27) annule ; vrai quand la touche a servi.
bool eUtilisateurKeyPress(Contexte& ctx, int code);

} // namespace NouvelEleve

} // namespace plumeson
