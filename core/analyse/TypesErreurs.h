#pragma once

#include "Difference.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace plumeson {

class Phonemiseur;

// Les genres d'erreurs d'orthographe que l'analyse reconnaît, dans l'ordre des colonnes
// des exports.
enum class TypeErreur {
    Phonetique,
    Phonogramme,
    MorphogrammeGrammatical,
    MorphogrammeLexical,
    Homophone,
    Decoupage,
    MajusculePonctuation,
    LettreMuetteDoublee,
    Accent,
    Autre,
};
inline constexpr int NombreTypesErreur = 10;

// "phonétique", "phonogramme", "morphogramme grammatical", "morphogramme lexical",
// "homophone", "découpage", "majuscule et ponctuation", "lettre muette ou doublée",
// "accent", "autre".
QString NomTypeErreur(TypeErreur type);
QList<TypeErreur> TousLesTypesErreur();

struct AnalyseErreur {
    QString attendu; // la réponse possible la plus proche de l'écrit
    QString ecrit;
    QList<Ecart> ecarts;
    QList<TypeErreur> types; // au moins un, sans doublon, dans l'ordre des types
};

// Analyse d'un essai faux contre les réponses possibles de l'item. Sans phonémiseur (ou
// indisponible), les genres qui demandent le son sont devinés sur les lettres.
AnalyseErreur AnalyserErreur(const QStringList& reponses, const QString& ecrit,
                             Phonemiseur* phonemiseur);

// Les types joints par ", " (colonne "Types" de l'export).
QString TypesEnTexte(const QList<TypeErreur>& types);

} // namespace plumeson
