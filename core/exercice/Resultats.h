#pragma once

#include "Etat.h"

#include <QString>
#include <QStringList>

namespace plumeson {

// Les lignes des fichiers de résultats (détail, exercices) et du journal de la partie.

// 68 tirets : ouvre un exercice dans le journal, le ferme dans le fichier de détail.
QString LigneSeparation();
QString LigneEnTeteExercice(const QString& date, const QString& heure, int nbItems,
                            const QString& dossierExercice);
// Réponse juste du premier coup, sur un item neuf ou sur un item déjà tenté.
QString LignePremierEssai(const QString& tapee, int tempsItem);
QString LigneDejaTente(const QString& tapee, int tempsItem);
// Les essais manqués d'un item et sa réponse juste forment une seule ligne.
QString FragmentOuverture(const QString& nomAffiche, const QString& tapee);
QString FragmentEssai(const QString& tapee);
QString FragmentFermeture(int tempsItem, int nbEssais);
QStringList LignesFin(int tempsTotal, const QString& note, const QString& noteMaxi);
QStringList LignesInterruption(int tempsTotal);
QString RangeeTermine(const QString& date, const QString& note, const QString& noteMaxi,
                      const QString& dossierExercice);
QString RangeeInterrompu(const QString& date, const QString& note, const QString& noteMaxi,
                         const QString& dossierExercice);

// Fichiers de l'élève courant, bâtis sur DossierGroupe (chemin absolu) : le dossier
// courant n'y entre pour rien. Vides pour le visiteur.
QString CheminDetail(const Etat& etat);
QString CheminExos(const Etat& etat);

// Écritures, toujours le détail (élève seulement) d'abord, puis le journal. Un fichier
// absent est sauté ; une erreur d'écriture lève ErreurES et arrête la suite. Chaque ligne
// part entière, en une écriture ; un morceau en attente (EcrireFragment) commence la
// première ligne écrite ensuite, comme s'il avait été écrit à part. Quand le dossier ne
// répond plus (partage coupé), rien ne lève : les lignes attendent en mémoire, dans l'ordre,
// écrites avant toute autre dès qu'il répond de nouveau, et ResultatsGardesADire le fait
// dire une fois.
void EcrireEnTeteExercice(Etat& etat, const QString& entete);
void EcrireLignes(Etat& etat, const QStringList& lignes);
// Garde le morceau de ligne jusqu'à la ligne qui le termine.
void EcrireFragment(Etat& etat, const QString& fragment);
// Écrit le morceau en attente en ligne entière (fermeture du programme au milieu d'un item),
// puis toutes les lignes qui attendent ; lève ErreurES si le dossier ne répond toujours pas.
void TerminerLigneEnCours(Etat& etat);
// La rangée du fichier des exercices (élève seulement), écrite en dernier.
void EcrireRangee(Etat& etat, const QString& rangee);
// Écrit les lignes qui attendent, dans l'ordre ; lève ErreurES au premier échec, les
// suivantes gardées si le dossier ne répond plus.
void EcrireLignesEnAttente(Etat& etat);
// Ce qui est dit quand des résultats attendent en mémoire.
QString TexteResultatsGardes();

} // namespace plumeson
