#pragma once

#include <QString>

namespace plumeson {

// Ce que montre la fenêtre de réponse (fMessagePerso) à chaque ouverture.
struct ModeleMessagePerso {
    QString lTexte;
    int Width = 0; // largeur extérieure de la fenêtre, cadre compris
    int iBonLeft = 0;
    int iPasBonLeft = 0;
    int bOkLeft = 0;
    bool iBonVisible = false;
    bool iPasBonVisible = false;
};

namespace MessagePerso {

// Tailles fixes des commandes centrées.
constexpr int LargeurBon = 33;
constexpr int LargeurPasBon = 32;
constexpr int LargeurOk = 40;
constexpr int LargeurMini = 153;

// À chaque ouverture : largeur de la fenêtre d'après celle du texte, commandes centrées,
// visage content pour "Bon" seulement.
ModeleMessagePerso FormActivate(const QString& texteMessage, const QString& genreMessage,
                                int largeurTexte);

} // namespace MessagePerso

} // namespace plumeson
