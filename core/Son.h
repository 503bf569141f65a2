#pragma once

#include <QList>

namespace plumeson {

// Un son mono en échantillons de 16 bits.
struct Son {
    QList<qint16> echantillons;
    int frequence = 22050; // en Hz
};

} // namespace plumeson
