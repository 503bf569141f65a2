#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plumeson {

// Le verrou d'un élève, que plusieurs postes prennent pour lire, fusionner et réécrire ses
// fichiers. Le protocole, d'un poste à l'autre :
// 1. le voisin ".<nom>.verrou", verrouillé par le système (entre deux programmes d'un même
//    poste, et d'un poste à l'autre là où le partage le transmet) ;
// 2. puis le dossier de présence ".<nom>.verrou.pris", que le serveur crée d'un seul coup et
//    refuse en double, par SFTP comme par SMB (ni sshfs ni smbnetfs ne transmettent le
//    verrou du système) ; retiré en rendant le verrou.
// Un dossier de présence est toujours vide et n'est tenu que le temps d'une écriture. Ce qui
// est à ce nom et n'est pas un verrou vivant est ôté aussitôt : un lien, un fichier, un tube
// (ôtés sans rien suivre), un dossier plus vieux qu'ABANDON_PRESENCE_MS d'après l'horloge du
// serveur (un poste éteint en pleine écriture), un dossier plein (mis de côté sous un nom
// caché, que la vue de la classe signale à l'enseignant). Tout compris, l'attente dure au plus
// ATTENTE_VERROU_MS ; au delà, ErreurES occupe() et le travail reste gardé en mémoire.

// Plus long que sshfs ne garde ce qu'il a vu d'un dossier (vingt secondes) : un dossier de
// présence que l'autre poste vient de rendre peut y paraître encore là tout ce temps.
inline constexpr int ATTENTE_VERROU_MS = 30000;
// Un verrou n'est tenu que le temps d'une écriture, bien moins que cela ; égal à l'attente, un
// dossier laissé par un poste éteint est toujours repris avant la fin de celle-ci.
inline constexpr int ABANDON_PRESENCE_MS = 30000;
// La première seconde d'attente ne montre rien.
inline constexpr int AVIS_VERROU_MS = 1000;

// Ce que voit l'élève pendant que son verrou est tenu ailleurs.
class AttenteVerrou {
public:
    virtual ~AttenteVerrou() = default;
    // Attend, la fenêtre dessinée et son horloge vivante, sans prendre de saisie.
    virtual void attendre(int millisecondes) = 0;
    // Dit à l'élève ce qui se passe ; un texte vide retire l'avis.
    virtual void avertir(const QString& texte) = 0;
};

// L'attente de tous les verrous du programme. Le verrou d'un élève se prend au fond des
// écritures de ses résultats, que l'on appelle avec le seul état de la partie : l'attente y
// est celle que le programme a posée (la fenêtre d'exercice, au démarrage) ; sans elle
// (tests, ligne de commande), une simple pause sans avis.
AttenteVerrou& AttenteVerrouDuProgramme();
// Pose l'attente du programme le temps de l'objet.
class AttenteVerrouPosee {
public:
    explicit AttenteVerrouPosee(AttenteVerrou& attente);
    ~AttenteVerrouPosee();
    AttenteVerrouPosee(const AttenteVerrouPosee&) = delete;
    AttenteVerrouPosee& operator=(const AttenteVerrouPosee&) = delete;

private:
    AttenteVerrou* m_avant;
};

// Le verrou de l'élève dont chemin est le fichier des réussites, tenu le temps de l'objet. Là
// où un verrou ne peut pas être posé (dossier qui refuse les fichiers nouveaux), rien n'est
// tenu. Une fois le verrou pris, le fichier se relit entier, même allongé par un autre poste
// (sa date est mise à maintenant). Lève ErreurES.
class VerrouFichier {
public:
    explicit VerrouFichier(const QString& chemin,
                           AttenteVerrou& attente = AttenteVerrouDuProgramme());
    // Le même verrou, tenu pour écrire un autre fichier (un seul verrou par élève pour tous
    // ses fichiers) : c'est celui-là qui se relit entier.
    VerrouFichier(const QString& chemin, const QString& ecrit,
                  AttenteVerrou& attente = AttenteVerrouDuProgramme());
    ~VerrouFichier();
    VerrouFichier(const VerrouFichier&) = delete;
    VerrouFichier& operator=(const VerrouFichier&) = delete;

private:
    void prendre(const QString& chemin, const QString& ecrit, AttenteVerrou& attente);

    AttenteVerrou* m_attente = nullptr;
    std::intptr_t m_poignee = -1;
    bool m_tenu = false;
    QString m_presence;
};

// Le fichier de verrou de ce fichier.
QString CheminVerrou(const QString& chemin);
// Le dossier de présence de ce fichier.
QString CheminPresence(const QString& chemin);

// Vrai si le fichier existe, ou si un autre poste le remplace en ce moment sous son verrou :
// à travers smbnetfs, un fichier remplacé est d'abord ôté, puis le nouveau mis à sa place.
// Faux seulement pour un fichier vraiment absent (supprimé). Lève ErreurES comme
// FichierPresent.
bool FichierPresentOuRemplace(const QString& chemin);

// Pour l'enseignant : un avis par dossier de présence plein trouvé dans le dossier du groupe
// et mis de côté, tant qu'il y reste ; vide quand il n'y en a pas.
QStringList AvisPresencesEcartees(const QString& dossierGroupe);

} // namespace plumeson
