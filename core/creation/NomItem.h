#pragma once

#include <QString>
#include <QStringList>

namespace plumeson {

// Le nom d'un fichier son d'item fabriqué depuis la réponse que l'enseignant tape.

// Au-delà, le nom (sans ".wav") est refusé : reste la place de l'extension et des
// compagnons ".TXT" et ".JPG" sous les 255 octets d'un nom de fichier.
inline constexpr qsizetype OctetsNomItemMax = 200;

struct NomItemEncode {
    // Nom de base, sans ".wav" ; vide quand la réponse est refusée.
    QString nom;
    // Pourquoi la réponse est refusée, à montrer à l'enseignant.
    QString erreur;
    bool accepte() const { return erreur.isEmpty(); }
};

// Tapé par l'enseignant, "£" sépare les réponses possibles : un "£" d'une réponse se tape
// avec le code "#liv#" que son nom de fichier garde ("10 #liv#" pour « 10 £ »).
QStringList ReponsesTapees(const QString& tapee);
// Les réponses d'un item telles que l'enseignant les tape : l'inverse de ReponsesTapees.
QString TexteTape(const QStringList& reponses);

// Réponses possibles séparées par "£", telles que tapées (ReponsesTapees). Le nom relu par
// les règles de l'exercice rend chaque réponse à l'identique, en forme normale C (un "e" +
// accent combinant devient le "é" que l'élève tape). Les blancs autour d'une réponse sont
// gardés : ils se relisent tels quels et la vérification de l'élève les ignore. Un nom que
// Windows réserve à un périphérique ("aux.wav") est refusé.
NomItemEncode EncoderNomItem(const QString& tapee);
// Les réponses une à une : un "£" y est un caractère de la réponse.
NomItemEncode EncoderNomItem(const QStringList& reponses);

// Le texte tel qu'un clavier français le tape : les signes qu'un traitement de texte met à
// la place (apostrophes et guillemets typographiques, tirets, points de suspension, espaces
// insécables ou fines) deviennent ceux du clavier, et les caractères invisibles sont ôtés.
// Sans cela, l'élève qui tape ' " - ... ou une espace serait compté faux pour toujours.
QString TexteDuClavier(const QString& texte);

} // namespace plumeson
