#pragma once

// Le modèle du cœur a le même nom de fichier : depuis ui/, qui inclut "Bilans.h" (Contexte.h
// le fait) arrive ici, et doit y trouver le modèle aussi.
#include "modeles/Bilans.h"

#include <QDialog>

#include <array>
#include <functional>
#include <memory>

class QComboBox;
class QFrame;
class QLabel;
class QPlainTextEdit;
class QPrinter;
class QPushButton;
class QTabWidget;

namespace plumeson {

struct Contexte;
class ChoixImprimante;
class CouleursItems;
class VueProgres;

// La fenêtre des bilans (fBilans) : les quatre fichiers d'un élève, un par onglet, puis
// l'analyse de ses erreurs, en mode élève ou en mode enseignant. Elle montre ctx.bilans et
// appelle les gestionnaires du cœur.
class TfBilans : public QDialog {
    Q_OBJECT
public:
    explicit TfBilans(Contexte& ctx, QWidget* parent = nullptr);
    ~TfBilans() override;

    // Une ouverture : au-dessus de dessous (gardé si nul), FormActivate, puis la fenêtre
    // modale jusqu'à sa fermeture.
    int ouvrir(QWidget* dessous = nullptr);
    // FormActivate seul, avec les choix de la fenêtre de départ, et la fenêtre à jour.
    void activer();

    // L'enregistreur de sons du programme, au-dessus de cette fenêtre.
    void ouvrirEnregistreur();

    // Le dialogue d'impression ; les tests en passent un qui imprime dans un fichier.
    void setChoixImprimante(ChoixImprimante* choix);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;

private:
    // Un gestionnaire du cœur, puis la fenêtre d'après le modèle ; vuesChargees quand il a
    // relu les fichiers de l'élève.
    void agir(const std::function<bool(Contexte&)>& gestionnaire, bool vuesChargees);
    void actualiser(bool vuesChargees);
    void imprimer();
    // L'analyse calculée et peinte quand sa page est montrée et qu'elle a changé.
    void montrerAnalyse();
    void montrerProgres();
    void ouvrirClasse();
    void ouvrirRevision();
    void ouvrirCreateur();

    Contexte& m_ctx;
    std::unique_ptr<ChoixImprimante> m_choixQt;
    ChoixImprimante* m_choix;
    // Choisie une fois, elle reste choisie jusqu'à la fin de la partie.
    std::unique_ptr<QPrinter> m_imprimante;

    QLabel* lTitre;
    QFrame* Tcadre;
    QComboBox* cChoixGroupe;
    QComboBox* cChoixEleve;
    QTabWidget* PageControl1;
    QPlainTextEdit* BilanExo;
    QPlainTextEdit* BilanDetail;
    QPlainTextEdit* ItemReussis;
    QPlainTextEdit* MotDePasse;
    QComboBox* cPeriode;
    QPushButton* bRevision;
    QPlainTextEdit* Analyse;
    QTabWidget* oAnalyse; // les erreurs, puis les progrès par semaine
    VueProgres* m_progres;
    bool m_analysePeinte = false;
    CouleursItems* m_couleurs;

    QPushButton* bSupprimer;
    QPushButton* bGererGroupes;
    QPushButton* bConfigurer;
    QPushButton* bMagneto;
    QPushButton* bImprime;
    QPushButton* bModifier;
    QPushButton* bRafraichir;
    QPushButton* bBanque;
    QPushButton* bAide;
    QPushButton* bClasse;
    QPushButton* bCreerExercice;
    QPushButton* bApropos;
    QPushButton* bQuitterBilan;
};

} // namespace plumeson
