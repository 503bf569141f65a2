#pragma once

#include "Detail.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

namespace plumeson {

// Le chemin entier d'un exercice sous le dossier des médias. L'en-tête du fichier de détail
// n'en garde que le dernier nom : "CE1/Dictée 1" et "CE2/Dictée 1" s'y écrivent tous deux
// "Dictée 1". Les items répondus disent duquel l'exercice vient.
class CheminsExercices {
public:
    // Vide : chaque exercice garde le nom de son en-tête.
    CheminsExercices() = default;
    // Les dossiers d'exercice sous la racine et les réponses de leurs items, lus sans rien y
    // écrire, en nombre borné (une racine mal réglée ne fait pas parcourir tout le disque).
    static CheminsExercices Lister(const QString& dossierMedias);

    // "CE1/Dictée 1" : le seul dossier de ce nom, ou le seul dont les items contiennent ceux
    // de l'exercice. Le nom de l'en-tête quand aucun ne convient ou que plusieurs conviennent.
    QString chemin(const ExerciceDetail& exercice) const;

    // Les chemins des dossiers d'exercice de ce nom, dans l'ordre alphabétique.
    QStringList dossiersNommes(const QString& nom) const;

    bool estVide() const { return m_parNom.isEmpty(); }

private:
    struct Dossier {
        QString chemin;
        QSet<QString> reponses; // rognées, en minuscules, forme composée
    };
    QHash<QString, QList<Dossier>> m_parNom;
};

} // namespace plumeson
