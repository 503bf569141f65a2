#pragma once

// Le modèle du cœur a le même nom de fichier : depuis ui/, qui inclut "MotDePasse.h"
// (Contexte.h le fait) arrive ici, et doit y trouver le modèle aussi.
#include "modeles/MotDePasse.h"

#include "NouvelEleve.h"

#include <QPixmap>

namespace plumeson {

// Un champ de mot de passe : chaque caractère se montre en "*", et ce qui est tapé, collé ou
// déposé y perd ses caractères de contrôle, selon la règle du cœur.
void masquer(QLineEdit* champ);
// Un cadenas fermé, l'image des boîtes de mot de passe.
QPixmap cadenas();

// La boîte "Mot de passe" : son titre vient de l'appelant, le texte tapé se montre en "*".
class TfMotDePasse : public BoiteSaisie {
    Q_OBJECT
public:
    explicit TfMotDePasse(Contexte& ctx, QWidget* parent = nullptr);
};

} // namespace plumeson
