#pragma once

#include "BilanEleve.h"

#include <QString>

namespace plumeson {

// Ce qu'imprime le bouton d'impression : rien sur la page "Mot de passe" (pas même le choix
// de l'imprimante), sinon la ligne de titre, une ligne vide et le contenu.
struct Impression {
    bool imprimer = false;
    QString texte; // lignes séparées par "\n", sans couleur
};

// Titre de la page : "Bilan exercices de : ", "Bilan détaillé de : ", "Items réussis de : ",
// "Analyse des erreurs de : " ; vide pour "Mot de passe".
QString TitreImpression(Onglet onglet);

// La sélection de la vue quand elle n'est pas vide, sinon le texte entier de la vue.
Impression ComposerImpression(Onglet onglet, const QString& nomEleve, const QString& texteVue,
                              const QString& selection);

} // namespace plumeson
