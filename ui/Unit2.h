#pragma once

#include <QDialog>
#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace plumeson {

struct Contexte;

// La fenêtre de départ "Choix dossier" : qui travaille, et sur quel exercice. Elle montre
// ctx.form2 et appelle les gestionnaires du cœur ; elle ne se ferme que lorsque le modèle
// le demande.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    explicit TForm2(Contexte& ctx, QWidget* parent = nullptr);

    // Une ouverture : les listes relues, puis la fenêtre modale jusqu'à "Commencer" ou
    // "Quitter".
    void ouvrir();
    // Recopie le modèle dans les commandes ; les choix faits ici ne lancent aucun
    // gestionnaire.
    void actualiser();

public slots:
    // Refusé : seuls "Commencer" et "Quitter" ferment la fenêtre.
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Une action de l'utilisateur, puis la fenêtre suit le modèle (et se ferme s'il le dit).
    void agir(const std::function<void(Contexte&)>& gestionnaire);
    // L'entrée de la liste des dossiers que l'utilisateur vient de choisir.
    void choisirDossier(int rang);
    bool toucheDansLaListe(const QKeyEvent* touche);

    Contexte& m_ctx;
    QPixmap m_fond;
    // Ce que montre la liste des dossiers, pour ne la remplir que quand elle change.
    QStringList m_dossiersMontres;
    QString m_dossierMontre;
    int m_remplissages = 0;
    int m_remplissagesAuClic = 0;

    QLabel* Label1;
    QLabel* Label2;
    QComboBox* cChoixGroupe;
    QComboBox* cChoixUtilisateur;
    QPushButton* bSuperviseur;
    QListWidget* eRepertoires;
    QLabel* lAucunExercice;
    QPushButton* bRemonter;
    QPushButton* bValider;
    QPushButton* bBilan;
    QPushButton* bNouvelEleve;
    QPushButton* bQuitter;
};

} // namespace plumeson
