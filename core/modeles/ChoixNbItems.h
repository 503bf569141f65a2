#pragma once

#include <QString>

#include <array>

namespace plumeson {

struct Contexte;

// Ce que montre la boîte "Choix nombre d'items". Les huit choix sont numérotés comme leurs
// boutons rChoix1 à rChoix8 ; rChoix4 est le choix de tous les items.
struct ModeleChoixNbItems {
    QString rChoix4;
    QString lInfo;
    std::array<bool, 8> actif{}; // actif[n - 1] pour rChoixn
    int choixCoche = 4;          // numéro du bouton coché
};

namespace ChoixNbItems {

// Nombre d'items d'un choix (1 à 8) ; nbListes pour rChoix4.
int NombreDuChoix(int numero, int nbListes);
// À chaque ouverture : textes, choix permis, tous les items cochés.
void FormActivate(Contexte& ctx);
// Un clic sur un bouton rChoix1 à rChoix8.
void rChoixClick(Contexte& ctx, int numero);
// Ok : tire les items choisis ; la fenêtre se ferme ensuite.
void bOkClick(Contexte& ctx);

} // namespace ChoixNbItems

} // namespace plumeson
