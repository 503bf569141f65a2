#pragma once

#include "Etat.h"

namespace plumeson {

// Le fichier des réussites de l'élève courant : <DossierGroupe><NomEleve>.txt
QString CheminReussites(const Etat& etat);

// Remplit ItemsReussis depuis le fichier de NomEleve dans DossierGroupe.
void LireReussites(Etat& etat);
// Réécrit FichierReussites d'après ItemsReussis (rien quand FichierReussites est vide). Un
// fichier changé sur le disque depuis sa lecture est relu, et les changements de la partie
// lui sont appliqués, sous le verrou du fichier (deux postes sur le même élève). Un fichier
// disparu (élève ou groupe supprimé) n'est jamais recréé : la table est oubliée. Un échec
// (dossier partagé qui ne répond plus) lève ErreurES et garde les changements pour la
// prochaine écriture.
void EcrireReussites(Etat& etat);
// Oublie la table en mémoire : elle ne sera réécrite par-dessus rien.
void OublierReussites(Etat& etat);
// Vrai quand l'item est encore à proposer à l'élève.
bool ItemARetravailler(const Etat& etat, const QString& fichierItem);
// Réussite du premier coup sur un item tiré neuf.
void NoterReussite(Etat& etat, const QString& reponseTapee);
// Premier essai manqué : la série de l'item repart de 0.
void NoterEchecPremierEssai(Etat& etat, const QString& fichierItem);

} // namespace plumeson
