#pragma once

#include "AnalyseBilan.h"
#include "BilanEleve.h"
#include "Impression.h"

#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson {

struct Contexte;

// Une liste déroulante à choix seul : ses entrées et l'entrée choisie (-1 : aucune).
struct ListeChoix {
    QStringList entrees;
    int choisi = -1;

    QString texte() const { return choisi >= 0 ? entrees.value(choisi) : QString(); }
    void vider();
    void choisirPremier() { choisi = entrees.isEmpty() ? -1 : 0; }
    // La première entrée égale au texte sans égard à la casse ; aucune quand il n'y en a pas.
    void choisirTexte(const QString& t);
};

// L'adresse de la banque d'exercices : une bibliothèque libre de mots français enregistrés.
inline constexpr char16_t ADRESSE_BANQUE[] = u"https://lingualibre.org";

// Ce que montre la fenêtre des bilans (fBilans), dans ses deux modes : élève ("MON BILAN")
// et enseignant ("MODULE ENSEIGNANT").
struct ModeleBilans {
    QString Caption = QStringLiteral("Bilan");
    QString lTitre;
    // La page montrée ; elle reste choisie d'une ouverture à l'autre.
    Onglet onglet = Onglet::TabSheet3;
    VuesBilan vues;
    QString BilanExoHint;
    QString BilanDetailHint;
    QString ItemReussisHint;
    const QString MotDePasseHint = QStringLiteral("Un clic droit pour modifier le mot de passe.");

    // Mode enseignant : les groupes du dossier des bilans et les élèves du groupe.
    ListeChoix cChoixGroupe;
    ListeChoix cChoixEleve;
    bool TcadreVisible = false;
    bool cChoixGroupeVisible = false;
    bool cChoixEleveVisible = false;

    bool bSupprimerVisible = false;
    bool bGererGroupesVisible = false;
    bool bConfigurerVisible = false;
    bool bMagnetoVisible = false;
    bool bImprimeVisible = false;
    bool bModifierVisible = false;
    bool bRafraichirVisible = false;
    bool bBanqueVisible = false;
    bool bAideVisible = false;
    bool bClasseVisible = false;
    bool bRevisionVisible = false; // l'exercice de révision d'un élève, depuis son analyse
    bool bCreerExerciceVisible = false;

    // L'élève choisi dans la fenêtre de départ à l'ouverture : nommé par l'impression en mode
    // élève.
    QString eleveDepart;

    // La page "Analyse" : sa période reste choisie d'une ouverture à l'autre. Elle n'est
    // calculée qu'une fois montrée : la synthèse vocale ne se charge pas pour rien.
    ListeChoix cPeriode{NomsPeriodes(), int(ToutesLesPeriodes().indexOf(PERIODE_PAR_DEFAUT))};
    PageAnalyse analyse;
    bool analyseAJour = false;
    TypesCoches typesProgres; // les types des courbes de progrès, gardés d'un élève à l'autre
};

// Les commandes de la fenêtre des bilans. Chaque gestionnaire est une action de
// l'utilisateur : une erreur d'entrée-sortie s'affiche et l'arrête ; faux alors.
namespace Bilans {

// À chaque ouverture, avec les textes des listes de groupe et d'élève de la fenêtre de départ.
bool FormActivate(Contexte& ctx, const QString& groupeDepart, const QString& eleveDepart);
// L'utilisateur a choisi cChoixGroupe.choisi / cChoixEleve.choisi.
bool cChoixGroupeChange(Contexte& ctx);
bool cChoixEleveChange(Contexte& ctx);
// L'utilisateur a choisi cPeriode.choisi : l'analyse est refaite.
bool cPeriodeChange(Contexte& ctx);
// L'analyse de l'élève montré, calculée depuis le détail déjà chargé quand elle ne l'est pas
// encore pour lui et pour la période.
void PreparerAnalyse(Contexte& ctx);

// Opérations : remplissent les listes (sans lever) ; ChargerBilanEleve lève ErreurES pour un
// fichier illisible.
void ListerGroupesBilan(Contexte& ctx);
void ListerElevesBilan(Contexte& ctx);
void ChargerBilanEleve(Contexte& ctx, const QString& nomEleve);
// Le fichier de l'élève (DossierGroupe + nom + suffixe) confié au bureau s'il existe.
void OuvrirFichierEleve(Contexte& ctx, const QString& nomEleve, const QString& suffixe);

// Clic droit sur une vue : en mode enseignant le fichier de l'élève choisi ; en mode élève,
// seulement le mot de passe de l'élève lui-même.
bool BilanExoContextPopup(Contexte& ctx);
bool BilanDetailContextPopup(Contexte& ctx);
bool ItemReussisContextPopup(Contexte& ctx);
bool MotDePasseContextPopup(Contexte& ctx);

bool bModifierClick(Contexte& ctx);
bool bRafraichirClick(Contexte& ctx);
bool bSupprimerClick(Contexte& ctx);
bool bConfigurerClick(Contexte& ctx);
bool bGererGroupesClick(Contexte& ctx);
bool bAideClick(Contexte& ctx);
bool bBanqueClick(Contexte& ctx);
bool bMagnetoClick(Contexte& ctx);
bool bAproposClick(Contexte& ctx);
bool bQuitterBilanClick(Contexte& ctx, const std::function<void()>& fermerFenetre);

// Le texte à imprimer pour la page montrée ; selection : le texte choisi dans sa vue.
Impression bImprimeClick(const Contexte& ctx, const QString& selection);

// Les bulles des boutons.
QString bBanqueHint();

} // namespace Bilans

} // namespace plumeson
