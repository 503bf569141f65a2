#pragma once

#include <QString>
#include <QStringList>
#include <QTextStream>

namespace plumeson {

class EcrivainWav;
class Synthese;

// Les commandes lancées sans fenêtre (tâche planifiée, script de l'enseignant) : exports
// de la classe, exercice fabriqué d'une liste de réponses par la synthèse vocale.
//   plumeson --exporter-classe GROUPE FICHIER.csv [--remplacer]
//   plumeson --exporter-erreurs GROUPE FICHIER.csv [--remplacer]
//   plumeson --exporter-semaines GROUPE FICHIER.csv [--remplacer]
//   plumeson --creer-exercice DOSSIER LISTE.txt
//   plumeson --exercice-revision GROUPE [--eleve PRENOM] [--nombre N] [--periode P] DOSSIER
//   plumeson --help
// Une première option inconnue (« --aide », « --exporter-class ») est une erreur dite sur la
// sortie d'erreur, sans fenêtre ; les options de Qt (« -platform offscreen ») n'en sont pas.
// Une option donnée deux fois, ou avec une valeur vide, est une erreur aussi.

// Vrai quand les arguments (sans le nom du programme) demandent une commande : le programme
// ne crée alors ni écran ni fenêtre.
bool EstLigneDeCommande(const QStringList& arguments);

// Les arguments de main (sans le nom du programme) : UTF-8, ou Windows-1252 quand les octets
// n'en sont pas, pour qu'un nom de fichier en Latin-1 garde ses lettres.
QStringList ArgumentsDeLaLigne(int argc, const char* const argv[]);

// Exécute la commande avec le "plumeson.ini" du dossier du programme (finissant par "/").
// Les messages vont sur la sortie d'erreur ; 0 quand tout est écrit, 1 sinon.
int ExecuterLigneDeCommande(const QStringList& arguments, const QString& dossierProgramme,
                            QTextStream& sortie, QTextStream& erreur);
// La même, avec la voix et l'écrivain de sons donnés, pour les tests.
int ExecuterLigneDeCommande(const QStringList& arguments, const QString& dossierProgramme,
                            QTextStream& sortie, QTextStream& erreur, Synthese& synthese,
                            EcrivainWav& ecrivain);

} // namespace plumeson
