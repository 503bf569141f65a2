#pragma once

#include "Etat.h"
#include "Plateforme.h"
#include "modeles/Bilans.h"
#include "modeles/ChangerMotDePasse.h"
#include "modeles/ChoixNbItems.h"
#include "modeles/Form2.h"
#include "modeles/MotDePasse.h"
#include "modeles/NouvelEleve.h"

#include <QDir>
#include <QSet>
#include <QStringList>

#include <functional>

namespace plumeson {

class EcrivainWav;
class Micro;
class Phonemiseur;
class Synthese;

// Ce que montre la fenêtre d'exercice (Form1) : textes, états des commandes. La fenêtre
// réelle le recopie à chaque repeinte ; les règles n'agissent que sur lui.
struct ModeleForm1 {
    QString Caption = QStringLiteral("Plumeson");
    bool bEntendreActif = false;
    bool bRepondreActif = false;
    bool eSaisieActif = true;
    QString eSaisie;
    // La rangée de lettres accentuées sous la saisie, pour qui ne sait pas les taper.
    bool pAccentsVisible = true;
    QString eModele;
    QStringList mMessage;
    QString iExplication; // chemin de l'image montrée
    bool iExplicationVisible = false;
    QString lBonus;
    QString lNote;
    QString lNoteMaxi;
    QString lNbItemsRepondus;
    QString lNbItemsTotal;
    QString lTemps;
    QString lDossierCourant;
    bool Timer1Actif = false;
    // Demandes ponctuelles à la fenêtre, remises à faux quand elle les a faites.
    bool demandeFocusSaisie = false;
    bool demandeSelectionSaisie = false;
};

// Tout ce que les opérations partagent : l'état de la partie, les modèles des fenêtres et
// les services de la plateforme.
struct Contexte {
    Contexte(Services services, QString dossierProgramme)
        : s(services), dossierProgramme(std::move(dossierProgramme))
    {
    }

    Etat etat;
    ModeleForm1 form1;
    ModeleChoixNbItems choixNbItems;
    ModeleForm2 form2;
    ModeleNouvelEleve nouvelEleve;
    ModeleMotDePasse motDePasse;
    ModeleChangerMotDePasse changerMotDePasse;
    ModeleBilans bilans;
    Services s;
    // Les sons des mots, pour l'analyse des erreurs ; nul : l'analyse se fait sur les lettres.
    Phonemiseur* phonemiseur = nullptr;
    // Pour fabriquer un exercice : la voix, le microphone et l'écriture des WAV ; nuls, le
    // fabricant dit que la voix ou le microphone manque.
    Synthese* synthese = nullptr;
    Micro* micro = nullptr;
    EcrivainWav* ecrivainWav = nullptr;
    QString dossierProgramme; // finit par "/"
    // Où va le journal de la partie quand le dossier du programme refuse l'écriture.
    QString dossierTemporaire = QDir::tempPath() + u'/';
    bool termine = false;            // la fenêtre principale est fermée : plus rien ne s'exécute
    QSet<QString> bruitagesSignales; // bruitages illisibles déjà annoncés pendant la partie

    QString fichierProgramme(const QString& nom) const { return dossierProgramme + nom; }
};

// Met une image dans iExplication et la montre ; une image illisible lève ErreurES et
// laisse la fenêtre comme elle était.
void MontrerExplication(Contexte& ctx, const QString& chemin);

// Point de départ d'une action de l'utilisateur : un échec d'entrée-sortie s'affiche dans
// la boîte d'erreur et arrête l'action ; la fin du programme l'arrête sans rien dire.
// Faux quand l'action n'est pas allée au bout.
bool executerAction(Contexte& ctx, const std::function<void()>& action);

// Dans une boîte de saisie : Entrée (13) valide, Échap (27) annule ; vrai quand la touche a
// servi.
bool ToucheBoite(Contexte& ctx, int code, void (*valider)(Contexte&), void (*annuler)(Contexte&));

} // namespace plumeson
