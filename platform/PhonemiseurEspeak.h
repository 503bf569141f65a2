#pragma once

#include "Phonemiseur.h"

#include <QHash>
#include <QString>

namespace plumeson {

struct FonctionsEspeak;

// Les phonèmes donnés par la synthèse vocale eSpeak NG, voix française. La bibliothèque
// est chargée au premier appel, pas au lancement : le programme ne paie son chargement
// (et celui de ses données) que si l'analyse des erreurs sert. Sans elle, indisponible,
// et on ne réessaie pas à chaque appel.
//
// eSpeak garde un état global : tous les phonémiseurs du programme passent par un même
// verrou, utilisables de plusieurs fils. Les phonèmes déjà demandés sont gardés : une année
// de classe répète des milliers de fois les mêmes mots.
class PhonemiseurEspeak : public Phonemiseur {
public:
    // Un nom sans préfixe ni suffixe (QLibrary les ajoute) et sa version majeure.
    explicit PhonemiseurEspeak(const QString& bibliotheque = QStringLiteral("espeak-ng"),
                               int version = 1);
    PhonemiseurEspeak(const PhonemiseurEspeak&) = delete;
    PhonemiseurEspeak& operator=(const PhonemiseurEspeak&) = delete;

    bool disponible() override;
    QString phonemes(const QString& texte) override;

private:
    const FonctionsEspeak* espeak(); // sous le verrou

    QString m_bibliotheque;
    int m_version;
    bool m_essaye = false;
    const FonctionsEspeak* m_espeak = nullptr; // gardée jusqu'à la fin du programme
    QHash<QString, QString> m_cache;
};

} // namespace plumeson
