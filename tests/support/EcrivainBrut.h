#pragma once

#include "EcrireItem.h"

#include <QByteArray>
#include <QIODevice>

namespace plumeson::test {

// Les échantillons bruts à la place du WAV : un item se relit octet pour octet.
class EcrivainBrut : public EcrivainWav {
public:
    void ecrire(QIODevice& fichier, const Son& son) override { fichier.write(octets(son)); }
    static QByteArray octets(const Son& son)
    {
        return QByteArray(reinterpret_cast<const char*>(son.echantillons.constData()),
                          son.echantillons.size() * qsizetype(sizeof(qint16)));
    }
};

} // namespace plumeson::test
