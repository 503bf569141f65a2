#pragma once

#include <QByteArrayList>
#include <QHash>
#include <QList>
#include <QString>

namespace plumeson {

// Une ligne de la table des réussites : clé (minuscules, rognée) et compte ("4-0-1").
struct LigneReussite {
    QString cle;
    QString compte;
};

// Table des réussites d'un élève, dans l'ordre du fichier. Les clés peuvent se répéter :
// toute recherche prend la première ligne de la clé, retrouvée par l'index.
class TableReussites {
public:
    void vider();
    void ajouter(const QString& cle, const QString& compte);
    // Indice de la première ligne de cette clé, -1 sans elle.
    int chercher(const QString& cle) const { return m_index.value(cle, -1); }
    const QList<LigneReussite>& lignes() const { return m_lignes; }
    LigneReussite& ligne(int i) { return m_lignes[i]; }
    qsizetype taille() const { return m_lignes.size(); }
    bool estVide() const { return m_lignes.isEmpty(); }

private:
    QList<LigneReussite> m_lignes;
    QHash<QString, int> m_index;
};

// Un changement de la table des réussites : une réussite du premier coup (la clé de la
// réponse tapée) ou un premier essai manqué (le fichier de l'item).
struct ChangementReussite {
    bool reussite = false;
    QString valeur;
};

// Une ligne d'un fichier de résultats que son dossier (partagé) n'a pas encore reçue.
struct LigneEnAttente {
    QString chemin;
    QString texte;
};

// Une ligne de la table des items de l'exercice en cours.
struct LigneItem {
    QString fichier;
    // 'N' pas encore réussi, 'R' réussi après erreur, 'O' réussi du premier coup
    QChar drapeau = u'N';
};

// L'état partagé de toute la partie, avec ses valeurs de départ.
struct Etat {
    // Réglages (fichier de configuration)
    QString DossierMedias;
    QString DossierBilans;
    QString MotDePasseEnseignant;
    bool MotDePasseActif = true;
    bool BruitageActif = false;
    bool ImpressionAutorisee = true;
    bool AjoutEleveAutorise = true;
    bool EnregistrementSon = false;
    bool ClavierAccents = true;
    int ReponsesNecessaires = 0;
    QString CheminLogSon;

    // Partie
    bool PremiereActivation = true;
    QString JournalTemporaire;

    // Élève et groupe
    QString NomEleve;
    QString DernierEleve;
    QString DernierGroupe; // le dossier du groupe de DernierEleve
    QString NomGroupe;
    QString DossierGroupe;
    TableReussites ItemsReussis;
    QString FichierReussites;
    // Les lignes du fichier des réussites telles que lues ou écrites la dernière fois, et ce
    // que la partie y a changé depuis : un fichier modifié entre-temps (l'enseignant, le même
    // élève sur un autre poste) est relu et reçoit ces changements, jamais une copie ancienne.
    QByteArrayList LignesReussites;
    QList<ChangementReussite> ReussitesEnAttente;
    bool ModeEnseignant = false;

    // Exercice
    QString DossierExercice;
    QList<LigneItem> ListeItems;
    int NbItemsDossier = 0;
    int NbItemsChoisis = 0;
    QString ItemCourant;
    bool PremiereEcoute = false;
    int NbEssais = 0;
    int NbReussisPremierEssai = 0;
    int Score = 0;
    int TempsItem = 0;
    int TempsTotal = 0;
    // La rangée "Terminé" ou "Interrompu" de l'exercice est écrite : rien ne s'y ajoute.
    bool ExerciceClos = false;
    // Le début de la ligne de l'item courant (ses essais manqués), écrit avec la ligne qui
    // le termine : un autre poste qui ajoute au même fichier ne la coupe jamais.
    QString LigneEnCours;
    // Les lignes des fichiers de résultats que le dossier partagé, injoignable, n'a pas
    // reçues : gardées dans l'ordre, écrites avant toute autre dès qu'il répond, au plus tard
    // à la fermeture. Le dire une fois par coupure : à dire, puis dit.
    QList<LigneEnAttente> LignesEnAttente;
    bool ResultatsGardesADire = false;
    bool ResultatsGardesDits = false;
};

} // namespace plumeson
