#pragma once

#include "Etat.h"

namespace plumeson {

// Le fichier des réussites de l'élève courant : <DossierGroupe><NomEleve>.txt
QString CheminReussites(const Etat& etat);

// Remplit ItemsReussis depuis le fichier de NomEleve dans DossierGroupe.
void LireReussites(Etat& etat);
// Réécrit FichierReussites d'après ItemsReussis (rien quand FichierReussites est vide).
void EcrireReussites(Etat& etat);
// Vrai quand l'item est encore à proposer à l'élève.
bool ItemARetravailler(const Etat& etat, const QString& fichierItem);
// Réussite du premier coup sur un item tiré neuf.
void NoterReussite(Etat& etat, const QString& reponseTapee);
// Premier essai manqué : la série de l'item repart de 0.
void NoterEchecPremierEssai(Etat& etat, const QString& fichierItem);

} // namespace plumeson
