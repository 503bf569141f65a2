#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace plumeson {

// Les exports de la classe lancés sans fenêtre (tâche planifiée, script de l'enseignant) :
//   plumeson --exporter-classe GROUPE FICHIER.csv
//   plumeson --exporter-erreurs GROUPE FICHIER.csv
//   plumeson --help

// Vrai quand les arguments (sans le nom du programme) demandent une commande : le programme
// ne crée alors ni écran ni fenêtre.
bool EstLigneDeCommande(const QStringList& arguments);

// Exécute la commande avec le "plumeson.ini" du dossier du programme (finissant par "/").
// Les messages vont sur la sortie d'erreur ; 0 quand le fichier est écrit, 1 sinon.
int ExecuterLigneDeCommande(const QStringList& arguments, const QString& dossierProgramme,
                            QTextStream& sortie, QTextStream& erreur);

} // namespace plumeson
