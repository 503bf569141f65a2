#pragma once

#include "Verrou.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson::test {

// Une attente de verrou qui ne dort pas : le temps demandé est compté, sans dépendre de
// l'horloge ; chaque avis est noté avec le temps déjà attendu. pendant() joue l'autre poste.
class AttenteVerrouNotee : public AttenteVerrou {
public:
    qint64 attendu = 0;
    QStringList avis;
    std::function<void(qint64 attendu)> pendant;

    void attendre(int millisecondes) override
    {
        attendu += millisecondes;
        if (pendant)
            pendant(attendu);
    }
    void avertir(const QString& texte) override
    {
        avis.append(QString::number(attendu) + QStringLiteral(" élève : ") +
                    (texte.isEmpty() ? QStringLiteral("(retiré)") : texte));
    }
};

} // namespace plumeson::test
