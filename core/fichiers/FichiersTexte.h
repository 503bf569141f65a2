#pragma once

#include <QByteArrayList>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace plumeson {

// Fichiers texte en Windows-1252, lignes finies par CR LF. Chaque opération ouvre, écrit
// et ferme ; un échec lève ErreurES avec le texte du système. Seul un fichier ordinaire,
// ou un lien vers l'un d'eux, est lu ou écrit : un tube, un dossier, un périphérique ou
// une prise à ce nom est refusé (accès refusé), sans attente et sans rien y écrire.

// Le fichier existe et est vide : créé s'il manque, vidé s'il existe.
void CreerFichierVide(const QString& chemin);
// Ajoute texte et une fin de ligne, seulement si le fichier existe.
void AjouterLigne(const QString& chemin, const QString& texte);
// Ajoute les lignes, chacune finie, en une seule écriture, seulement si le fichier existe.
void AjouterLignes(const QString& chemin, const QStringList& lignes);
// Ajoute texte sans fin de ligne, seulement si le fichier existe.
void AjouterTexte(const QString& chemin, const QString& texte);

// Crée le fichier vide seulement s'il n'existe pas encore ; faux s'il existait déjà.
bool CreerFichierExclusif(const QString& chemin);

// Toutes les lignes d'un fichier, sans leurs fins de ligne (CR LF ou LF) ; la dernière
// ligne compte même sans fin de ligne.
QByteArrayList LireLignesBrutes(const QString& chemin);
QStringList LireLignes(const QString& chemin);
// Les mêmes lignes passées une à une, sans jamais garder le fichier entier en mémoire. Une
// ligne plus longue que longueurMax arrive coupée à cette longueur, entiere faux.
void ParcourirLignesBrutes(const QString& chemin, qsizetype longueurMax,
                           const std::function<void(QByteArrayView ligne, bool entiere)>& traiter);

// Remplace le contenu d'un fichier d'un seul coup (fichier temporaire mis sur disque puis
// renommé) : une panne ou une coupure de courant laisse l'ancien fichier entier ou le
// nouveau. Dans un dossier qui refuse les fichiers nouveaux, le fichier est réécrit en
// place ; un échec y laisse aussi l'ancien contenu entier. Jamais à travers un lien : un
// lien à ce nom est refusé (ErreurES), où qu'il mène. Les droits de l'ancien fichier
// restent au nouveau.
void EcrireFichierAtomique(const QString& chemin, const QByteArray& contenu);

// La même écriture d'un seul coup, donnée par morceaux : ecrire() autant de fois qu'il
// faut, puis valider() met sur disque et prend la place de l'ancien fichier. Sans
// validation (échec, exception en route), le temporaire est supprimé et l'ancien fichier
// reste tel quel. Chaque écriture a son temporaire à elle, voisin, créé exclusivement
// (".<nom>.<hasard>.tmp") : deux ordinateurs qui écrivent le même fichier ne se gênent pas,
// et aucun autre fichier n'est jamais supprimé. Lève ErreurES.
class EcritureAtomique {
public:
    enum class SiPresent {
        Remplacer, // l'ancien fichier est remplacé
        Garder,    // un fichier déjà à ce nom gagne : valider() échoue, rien n'est remplacé
    };
    explicit EcritureAtomique(const QString& chemin, SiPresent siPresent = SiPresent::Remplacer);
    ~EcritureAtomique();
    EcritureAtomique(const EcritureAtomique&) = delete;
    EcritureAtomique& operator=(const EcritureAtomique&) = delete;

    void ecrire(QByteArrayView octets);
    void valider();

private:
    struct Etat;
    std::unique_ptr<Etat> d;
};

// Vrai quand le nom lui-même est un lien symbolique (ou une jonction), qu'il mène quelque
// part ou nulle part.
bool EstUnLien(const QString& chemin);
// Lève ErreurES, avec le texte que toute écriture refusée à travers un lien donne, quand le
// nom est un lien.
void RefuserLien(const QString& chemin);
// Le nom est celui d'un temporaire d'EcritureAtomique (".<nom>.<hasard>.tmp").
bool EstTemporaire(const QString& nom);
// Renomme sans jamais remplacer : faux, et rien de changé, quand le nouveau nom est déjà
// pris (par un fichier, un dossier ou un lien). Lève ErreurES pour tout autre échec.
bool RenommerSansRemplacer(const QString& de, const QString& vers);
// Met sur disque le dossier du chemin : sans lui, une coupure de courant peut défaire un
// renommage.
void SynchroniserDossier(const QString& chemin);

// Vrai si le fichier existe, faux s'il manque (supprimé d'un autre poste, son dossier est
// là). Lève ErreurES quand le dossier ne répond pas, ou qu'il manque avec celui du dessus :
// c'est alors le partage qui est parti, pas un fichier absent.
bool FichierPresent(const QString& chemin);

bool FichierExiste(const QString& chemin);
// Fait du dossier le dossier courant ; lève ErreurES en cas d'échec.
void RendreCourant(const QString& dossier);
// Supprime le fichier s'il existe ; faux s'il n'a pas pu être supprimé.
bool SupprimerFichier(const QString& chemin);

} // namespace plumeson
