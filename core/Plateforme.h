#pragma once

#include "Son.h"

#include <QString>
#include <QStringList>

namespace plumeson {

// Ce que le cœur demande au monde extérieur. Le programme passe les vraies versions
// (platform/, ui/), les tests des imitations qui notent les appels et répondent d'après
// un script.

// Boîtes de message modales.
class Boites {
public:
    virtual ~Boites() = default;
    // Message simple, un bouton "OK".
    virtual void message(const QString& texte) = 0;
    // "Confirmation", boutons "Oui" et "Non" : vrai pour "Oui".
    virtual bool confirmation(const QString& texte) = 0;
    // Sans icône, titrée du nom de l'application, boutons "OK" et "Annuler" : vrai pour "OK".
    virtual bool okAnnuler(const QString& texte) = 0;
    // "Information", un bouton "OK".
    virtual void information(const QString& texte) = 0;
    // Boîte d'erreur, titrée du nom de l'application.
    virtual void erreur(const QString& texte) = 0;
    // Boîte "A propos" : le nom du programme, sa version et sa licence.
    virtual void aPropos(const QString& texte) = 0;
};

// Les fenêtres que le cœur ouvre en modal, et la fenêtre principale.
class Fenetres {
public:
    virtual ~Fenetres() = default;
    virtual void montrerForm2() = 0; // fenêtre de départ "Choix dossier"
    virtual void montrerCPEcr() = 0; // aide pour les accents
    virtual void montrerChoixNbItems() = 0;
    virtual void montrerQuitter() = 0;
    // Fenêtre de réponse : TexteMessage et GenreMessage ("Bon" ou "PasBon").
    virtual void montrerMessagePerso(const QString& texteMessage, const QString& genreMessage) = 0;
    virtual void montrerBilans() = 0;
    virtual void montrerNouvelEleve() = 0;
    virtual void montrerMotDePasse(const QString& titre) = 0;
    // L'élève change son mot de passe depuis son bilan.
    virtual void montrerChangerMotDePasse() = 0;
    // L'enregistreur de sons du programme, quand aucun programme d'enregistrement n'est
    // configuré.
    virtual void montrerEnregistreur() = 0;
    // Décode l'image que montrera iExplication, au moment même où l'action la demande ;
    // lève ErreurES quand elle est illisible.
    virtual void chargerExplication(const QString& chemin) = 0;
    // Redessine aussitôt la fenêtre principale d'après son modèle.
    virtual void repeindre() = 0;
    // Le titre de l'application (barre des tâches).
    virtual void titreApplication(const QString& titre) = 0;
    // Ferme la fenêtre principale (son modèle a déjà fait FormClose).
    virtual void fermerForm1() = 0;
};

// Le lecteur de sons unique : un nouveau son coupe le précédent. Lève ErreurES quand le
// fichier ne peut pas être ouvert.
class LecteurSon {
public:
    virtual ~LecteurSon() = default;
    virtual void jouer(const QString& chemin) = 0;
    // Le même son ralenti (vitesse < 1 : 0,7 pour 70 %), à la même hauteur.
    virtual void jouerLentement(const QString& chemin, double vitesse) = 0;
    // Un son en mémoire : l'aperçu d'une voix de synthèse ou d'un enregistrement.
    virtual void jouerSon(const Son& son) = 0;
};

class Horloge {
public:
    virtual ~Horloge() = default;
    // 14/12/2023 : jour/mois/année, quels que soient les réglages du poste.
    virtual QString dateCourte() = 0;
    virtual QString heureLongue() = 0; // 10:32:05
};

// Un seul générateur pour toute la partie.
class Hasard {
public:
    virtual ~Hasard() = default;
    // Un entier uniforme de 0 à n - 1 (n > 0).
    virtual int tirer(int n) = 0;
};

// Attente bloquante : l'écran se redessine, la saisie est ignorée.
class Attente {
public:
    virtual ~Attente() = default;
    virtual void attendre(int millisecondes) = 0;
};

// Ouverture d'un document, d'un dossier ou d'une adresse ; lancement d'un programme.
class Shell {
public:
    virtual ~Shell() = default;
    virtual bool ouvrir(const QString& cible) = 0;
    virtual bool lancer(const QString& programme) = 0;
    // Le chemin du premier de ces programmes trouvé sur le chemin de recherche ; vide sinon.
    virtual QString trouverProgramme(const QStringList& noms) = 0;
};

struct Services {
    Boites& boites;
    Fenetres& fenetres;
    LecteurSon& son;
    Horloge& horloge;
    Hasard& hasard;
    Attente& attente;
    Shell& shell;
};

} // namespace plumeson
