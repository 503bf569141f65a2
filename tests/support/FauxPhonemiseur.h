#pragma once

#include "Phonemiseur.h"

#include <QHash>
#include <QString>

namespace plumeson::test {

// Phonémiseur des tests : les phonèmes viennent d'une table remplie par le test. Un texte
// absent de la table se prononce comme il s'écrit, en minuscules : deux graphies
// différentes qui n'y sont pas ne sonnent donc jamais pareil.
class FauxPhonemiseur : public Phonemiseur {
public:
    QHash<QString, QString> table;
    bool indisponible = false;
    int appels = 0; // appels à phonemes(), pour vérifier ce que l'analyse demande

    bool disponible() override;
    QString phonemes(const QString& texte) override;
};

} // namespace plumeson::test
