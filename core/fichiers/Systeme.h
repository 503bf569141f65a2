#pragma once

#include <QString>

#include <cstdint>
#include <cstdio>
#include <filesystem>

// Les quelques appels au système dont les fichiers ont besoin, un fichier par système
// (Systeme_posix.cpp, Systeme_windows.cpp) : le reste du cœur n'en voit aucun. Chaque
// échec rend le numéro d'erreur du système (errno), d'où le texte montré à l'utilisateur.

namespace plumeson::systeme {

// Le chemin tel que le système l'écrit (octets du système, ou UTF-16 sous Windows).
std::filesystem::path CheminNatif(const QString& chemin);

// Ouvre comme fopen ("rb", "r+b", "wb", "wbx" exclusif, "ab" ajout à un fichier qui existe)
// sans jamais attendre à l'ouverture, et seulement un fichier ordinaire : pour tout autre
// genre (tube, dossier, périphérique), nullptr et errno à EACCES. Sans suivreLien, un lien
// au nom est refusé (ELOOP).
std::FILE* OuvrirFichierOrdinaire(const QString& chemin, const char* mode, bool suivreLien);
// Ouvre comme fopen, sans rien vérifier ; nullptr et errno en cas d'échec.
std::FILE* OuvrirFichier(const QString& chemin, const char* mode);

// Vide le tampon puis met le fichier sur disque ; le numéro d'erreur, 0 si tout est passé.
int SynchroniserFichier(std::FILE* f);
// Met sur disque le dossier du chemin ; sans effet là où le système l'ignore ou le refuse.
void SynchroniserDossier(const QString& chemin);
// Donne au fichier ouvert cette taille ; le numéro d'erreur, 0 si tout est passé.
int FixerTaille(std::FILE* f, qint64 taille);

enum class GenreNom { Absent, Fichier, Lien, Autre };
// Ce qu'est le nom lui-même, sans suivre de lien (un lien ou une jonction donne Lien). Pour
// un fichier ordinaire, ses droits de lecture, d'écriture et d'exécution (0777 au plus).
GenreNom Genre(const QString& chemin, unsigned* droits = nullptr);
// Donne ces droits au fichier ouvert ; sans effet là où le système n'en garde pas.
void CopierDroits(std::FILE* f, unsigned droits);

// Met de à la place de vers, même si vers existe : le nom lui-même est remplacé, jamais ce
// vers quoi un lien mènerait. Le numéro d'erreur, 0 si tout est passé.
int Remplacer(const QString& de, const QString& vers);
// Renomme sans jamais remplacer : EEXIST, et rien de changé, quand vers est déjà pris ; le
// numéro d'erreur de tout autre échec, 0 si tout est passé.
int RenommerSansRemplacer(const QString& de, const QString& vers);

// Verrou consultatif exclusif sur un fichier de verrou (créé s'il manque, jamais ôté) :
// sans attendre, 0 quand il est pris (poignee à rendre), EWOULDBLOCK quand un autre le
// tient, le numéro d'erreur de tout autre échec. Le système le rend de lui-même quand le
// programme s'arrête, même tué : un verrou ne reste jamais pris par un programme parti. Il
// tient entre deux ouvertures du même programme comme entre deux postes d'un partage.
int EssayerVerrou(const QString& chemin, std::intptr_t& poignee);
void RendreVerrou(std::intptr_t poignee);
// Date de modification du fichier mise à maintenant, sans rien dire d'un échec : ce que le
// poste gardait en mémoire du fichier (sa taille) est alors redemandé au serveur.
void ToucherFichier(const QString& chemin);
// Le chemin absolu où mène le nom, liens et jonctions résolus ; vide quand il est
// introuvable, trop long, ou que le système ne sait pas dire où mène un lien en route (Wine
// ne résout pas un lien de l'hôte) : ce qu'on ne peut situer n'est jamais pris pour dedans.
QString CheminReel(const QString& chemin);
// Fait du dossier le dossier courant du programme ; le numéro d'erreur, 0 si tout est passé.
int ChangerDossierCourant(const QString& dossier);

// Ôte le nom lui-même : un fichier, un dossier vide, ou un lien ou une jonction, jamais ce
// vers quoi il mène. Le numéro d'erreur, 0 si tout est passé ou s'il n'y avait rien.
int OterNom(const QString& chemin);

// Un dossier ouvert une fois : ce qui s'y supprime ensuite se supprime dans ce dossier-là,
// même si un lien a pris son nom entre-temps. Sans suivreLien, un lien à ce nom est refusé
// (ELOOP, ou ENOTDIR). 0 quand il est ouvert (poignee à rendre), le numéro d'erreur sinon.
int OuvrirDossier(const QString& chemin, bool suivreLien, std::intptr_t& poignee);
void FermerDossier(std::intptr_t poignee);
// Supprime dans le dossier ouvert le nom relatif ("a/b/c.wav") : un fichier, ou un lien
// lui-même, jamais ce vers quoi il mène ; un dossier vide quand dossier est vrai. Chaque
// dossier en route est ouvert sans suivre de lien. Le numéro d'erreur, 0 si tout est passé.
int SupprimerDans(std::intptr_t poignee, const QString& relatif, bool dossier);
// Supprime le dossier nommé du dossier ouvert avec tout ce qu'il contient, sans jamais
// suivre un lien (un lien trouvé en route est ôté lui-même ; un lien au nom donné est
// refusé). Le numéro d'erreur du premier échec, 0 si tout est parti.
int SupprimerArbreDans(std::intptr_t poignee, const QString& nom);

} // namespace plumeson::systeme
