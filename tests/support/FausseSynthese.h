#pragma once

#include "Synthese.h"

#include <QStringList>

namespace plumeson::test {

// Synthèse des tests : un son carré dont la longueur suit celle du texte (10 ms par
// caractère), le même pour le même texte ; les textes dits sont notés.
class FausseSynthese : public Synthese {
public:
    bool indisponible = false;
    QStringList dits;

    bool disponible() override;
    Son dire(const QString& texte, const ReglagesVoix& reglages) override;
};

} // namespace plumeson::test
