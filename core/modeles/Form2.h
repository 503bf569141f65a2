#pragma once

#include <QString>
#include <QStringList>

namespace plumeson {

struct Contexte;

// Une liste où l'on ne fait que choisir : ses entrées et celle qui est choisie.
struct ListeSelection {
    QStringList entrees;
    int index = -1; // -1 : aucune entrée choisie, le texte est vide

    QString texte() const
    {
        return index >= 0 && index < entrees.size() ? entrees.at(index) : QString();
    }
};

// Ce que montre la fenêtre de départ "Choix dossier". La fenêtre se ferme dès que fermer
// devient vrai ; toute autre demande de fermeture est refusée.
struct ModeleForm2 {
    QString Caption = QStringLiteral("Choix dossier");
    QString Label1 = QStringLiteral("1 - Qui es-tu ?");
    QString Label2 = QStringLiteral("2 - Choisis un exercice.");
    ListeSelection cChoixGroupe;
    ListeSelection cChoixUtilisateur;
    ListeSelection eRepertoires;
    QString bValiderCaption = QStringLiteral("Commencer");
    QString bQuitterCaption = QStringLiteral("Quitter");
    QString bSuperviseurHint = QStringLiteral("Accéder au module enseignant");
    QString bRemonterHint = QStringLiteral("Revenir au dossier parent");
    QString bBilanHint = QStringLiteral("Voir mon bilan");
    QString bNouvelEleveHint = QStringLiteral("Nouvel élève");
    bool bValiderActif = false;
    bool bRemonterActif = false;
    bool bBilanActif = false;
    bool bNouvelEleveActif = false;
    bool bQuitterActif = true;
    bool bSuperviseurActif = true;
    bool fermer = false;
    // Le dossier que montre la liste (la fenêtre ne montre aucun chemin).
    QString dossierMontre;
    // Dit, à la racine des médias quand elle n'a aucun exercice, quoi faire ; vide sinon.
    QString lAucunExercice;
};

// Les opérations de la fenêtre de départ. Une erreur d'entrée-sortie lève ErreurES : la
// fenêtre (par executerAction) la montre et reste ouverte. Avant d'appeler un gestionnaire
// de liste, la fenêtre a mis dans le modèle l'entrée que l'utilisateur a choisie.
namespace Form2 {

// Listes des groupes et des élèves : remplies, l'entrée de NomGroupe ou de NomEleve choisie.
void ListerGroupes(Contexte& ctx);
void ListerEleves(Contexte& ctx);
// Liste des dossiers d'après le dossier courant ; "Commencer" grisé, rien de choisi.
void ListerDossiers(Contexte& ctx);

// À chaque ouverture : les listes d'après les dossiers, la racine des médias montrée.
void FormShow(Contexte& ctx);
void FormActivate(Contexte& ctx);

void cChoixGroupeChange(Contexte& ctx);
void cChoixUtilisateurChange(Contexte& ctx);
void bNouvelEleveClick(Contexte& ctx);

void eRepertoiresClick(Contexte& ctx);
void eRepertoiresDblClick(Contexte& ctx);
// Entrée (13) avec "Commencer" permis lance l'exercice ; vrai quand la touche a servi.
bool eRepertoiresKeyPress(Contexte& ctx, int code);
void bRemonterClick(Contexte& ctx);

void bValiderClick(Contexte& ctx);
void bQuitterClick(Contexte& ctx);
void bBilanClick(Contexte& ctx);
void bSuperviseurClick(Contexte& ctx);

} // namespace Form2

} // namespace plumeson
