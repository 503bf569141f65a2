#pragma once

#include "CreerExercice.h"
#include "GererItems.h"
#include "Synthese.h"
#include "modeles/Bilans.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson {

struct Contexte;

// Un enregistrement au microphone : celui d'un item du fabricant, ou celui de l'enregistreur
// ouvert par "Enregistrer un son".
struct Enregistrement {
    bool enCours = false;
    Son son;                  // capté, silences des bouts ôtés ; vide tant que rien n'est gardé
    QString lMicro;           // ce que le microphone a donné, ou pourquoi il ne donne rien
    bool lMicroRefus = false; // lMicro dit un échec, pas une consigne
};

enum class SourceSon { Synthese, Micro };

// Ce que montre la fenêtre "Créer un exercice" (fCreateur).
struct ModeleCreateur {
    QString Caption = QStringLiteral("Créer un exercice");
    QString racine;      // la racine des médias, finissant par "/"
    ListeChoix cDossier; // chemins relatifs à la racine
    QString dossier;     // absolu, finissant par "/" ; vide sans dossier choisi
    QString lDossier;    // pourquoi le dossier choisi ne peut pas recevoir d'items

    QList<ItemDuDossier> items;
    QStringList lItems; // une entrée par item
    int itemChoisi = -1;
    bool bItemActifs = false; // renommer, enregistrer à nouveau, supprimer

    QString eReponse;
    QString lRefus; // pourquoi la réponse tapée ne peut pas être un nom d'item
    // La réponse qui sera écrite, quand des signes d'un traitement de texte y ont été
    // remplacés par ceux du clavier ; vide sinon.
    QString lClavier;
    bool bAjouterActif = false;

    SourceSon source = SourceSon::Synthese;
    ReglagesVoix voix;
    QString lSynthese; // vide quand la voix est là
    Enregistrement micro;

    QString eTexte; // texte d'aide du prochain item
    QString image;  // image choisie pour le prochain item ; vide sans elle

    QString eListe; // une réponse par ligne
    QString lListe; // le compte rendu de la dernière liste
};

namespace Createur {

inline constexpr int VitesseMin = 80;
inline constexpr int VitesseMax = 450;
inline constexpr int HauteurMin = 0;
inline constexpr int HauteurMax = 100;

// À l'ouverture : les dossiers de la racine des médias, la voix et le microphone essayés.
void Ouvrir(Contexte& ctx, ModeleCreateur& m);
// L'utilisateur a choisi m.cDossier.choisi : ses items relus.
void ChoisirDossier(Contexte& ctx, ModeleCreateur& m);
// Le dossier, donné par rapport à la racine, créé puis choisi ; un nom refusé est dit (faux).
bool CreerDossier(Contexte& ctx, ModeleCreateur& m, const QString& relatif);
void ChoisirItem(ModeleCreateur& m, int index);

// À chaque frappe : le refus dit aussitôt, "Ajouter" permis seulement pour un nom possible.
void ReponseChange(ModeleCreateur& m, const QString& texte);

// L'enregistreur seul ("Enregistrer un son") à son ouverture : la consigne, ou pourquoi
// rien ne peut s'enregistrer.
Enregistrement EnregistreurOuvert(const Contexte& ctx);
// Le microphone : faux quand il ne s'ouvre pas (la raison dans lMicro).
bool DemarrerEnregistrement(Contexte& ctx, Enregistrement& e);
// De 0 à 1, pour le vumètre.
float Niveau(Contexte& ctx, const Enregistrement& e);
// Garde le son sans ses silences ; un microphone muet ne laisse rien et le dit.
void ArreterEnregistrement(Contexte& ctx, Enregistrement& e);
// L'aperçu du son que prendrait l'item (voix ou microphone) ; faux quand il n'y en a pas.
bool Ecouter(Contexte& ctx, ModeleCreateur& m);
bool EcouterEnregistrement(Contexte& ctx, const Enregistrement& e);

// L'item de la réponse tapée, avec son texte et son image ; un item déjà là n'est remplacé
// qu'après la question. Faux quand rien n'est écrit.
bool Ajouter(Contexte& ctx, ModeleCreateur& m);
// Le nouveau son (voix ou microphone) de l'item choisi, après la question.
bool EnregistrerANouveau(Contexte& ctx, ModeleCreateur& m);
// Les réponses de l'item choisi telles que l'enseignant les tape pour le renommer ("£"
// entre elles, "#liv#" pour un "£" de l'une d'elles) ; vide sans item choisi.
QString ReponseARenommer(const ModeleCreateur& m);
// L'item choisi, avec ses compagnons, prend le nom de la nouvelle réponse ; refusé quand un
// autre item l'a déjà, ou a les mêmes réponses.
bool Renommer(Contexte& ctx, ModeleCreateur& m, const QString& reponse);
// L'item choisi et ses compagnons, après la question.
bool Supprimer(Contexte& ctx, ModeleCreateur& m);

// L'image du prochain item : decoder lève ErreurES quand ce n'est pas un JPEG lisible.
bool ChoisirImage(Contexte& ctx, ModeleCreateur& m, const QString& chemin,
                  const std::function<void(const QString&)>& decoder);

// La liste lue d'un fichier (UTF-8 ou Windows-1252) dans m.eListe.
bool OuvrirListe(Contexte& ctx, ModeleCreateur& m, const QString& chemin);
// Un item par ligne de m.eListe, dit par la voix. suite(faits, total) après chaque ligne ;
// faux arrête après elle. Rien n'est écrit quand une ligne est refusée ; le compte rendu
// dans lListe.
bool CreerListe(Contexte& ctx, ModeleCreateur& m,
                const std::function<bool(int faits, int total)>& suite = {});

// L'enregistreur : le son gardé écrit en WAV ; un fichier déjà là n'est remplacé qu'après
// la question.
bool EnregistrerSous(Contexte& ctx, Enregistrement& e, const QString& chemin);

} // namespace Createur

} // namespace plumeson
