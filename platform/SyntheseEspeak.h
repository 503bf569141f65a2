#pragma once

#include "Synthese.h"

#include <QString>

namespace plumeson {

struct FonctionsEspeak;

// La voix française d'eSpeak NG. La bibliothèque est chargée au premier appel, une seule
// fois avec le phonémiseur (même état, même verrou) ; sans elle, indisponible, et on ne
// réessaie pas.
class SyntheseEspeak : public Synthese {
public:
    // Un nom sans préfixe ni suffixe (QLibrary les ajoute) et sa version majeure.
    explicit SyntheseEspeak(const QString& bibliotheque = QStringLiteral("espeak-ng"),
                            int version = 1);

    bool disponible() override;
    Son dire(const QString& texte, const ReglagesVoix& reglages) override;

private:
    const FonctionsEspeak* espeak(); // sous le verrou

    QString m_bibliotheque;
    int m_version;
    bool m_essaye = false;
    const FonctionsEspeak* m_espeak = nullptr;
};

} // namespace plumeson
