#pragma once

// Le modèle du cœur a le même nom de fichier : depuis ui/, qui inclut "MotDePasse.h"
// (Contexte.h le fait) arrive ici, et doit y trouver le modèle aussi.
#include "modeles/MotDePasse.h"

#include "NouvelEleve.h"

namespace plumeson {

// La boîte "Mot de passe" : son titre vient de l'appelant, le texte tapé se montre en "*".
class TfMotDePasse : public BoiteSaisie {
    Q_OBJECT
public:
    explicit TfMotDePasse(Contexte& ctx, QWidget* parent = nullptr);
};

} // namespace plumeson
