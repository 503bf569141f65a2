#pragma once

// Le modèle du cœur a le même nom de fichier : il est pris par son dossier.
#include "modeles/Createur.h"

#include <QDialog>

#include <memory>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTimer;

namespace plumeson {

struct Contexte;

// Les dialogues du système que le fabricant ouvre ; les tests les remplacent.
class DialoguesCreateur {
public:
    virtual ~DialoguesCreateur() = default;
    // Un chemin choisi, vide quand l'utilisateur renonce.
    virtual QString choisirImage(QWidget* parent);
    virtual QString choisirListe(QWidget* parent);
    virtual QString choisirEnregistrement(QWidget* parent);
    // Un texte demandé ; rien quand l'utilisateur renonce.
    virtual std::optional<QString> demander(QWidget* parent, const QString& titre,
                                            const QString& question, const QString& valeur);
};

// La fenêtre "Créer un exercice" (fCreateur) : les items d'un dossier d'exercice, leur son
// (voix de synthèse ou microphone), leur texte et leur image ; ou une liste entière d'un coup.
class TfCreateur : public QDialog {
    Q_OBJECT
public:
    explicit TfCreateur(Contexte& ctx, QWidget* parent = nullptr);
    ~TfCreateur() override;

    // Relit les dossiers et les items ; à chaque ouverture.
    void ouvrir();
    void setDialogues(DialoguesCreateur* dialogues);
    const ModeleCreateur& modele() const { return m_modele; }

public slots:
    // Échap pendant une liste l'arrête après l'item en cours, sans fermer.
    void reject() override;

private:
    void actualiser();
    void actualiserItems();
    void basculerEnregistrement();
    void arreterEnregistrement();
    void creerListe();

    Contexte& m_ctx;
    ModeleCreateur m_modele;
    std::unique_ptr<DialoguesCreateur> m_dialoguesQt;
    DialoguesCreateur* m_dialogues;
    QTimer* m_vumetre;
    bool m_listeEnCours = false;
    bool m_annuler = false;

    QComboBox* cDossier;
    QPushButton* bNouveauDossier;
    QLabel* lDossier;
    QListWidget* lItems;
    QPushButton* bRenommer;
    QPushButton* bNouveauSon;
    QPushButton* bSupprimer;
    QTabWidget* pModes;
    QLineEdit* eReponse;
    QLabel* lRefus;
    QLabel* lClavier;
    QRadioButton* rSynthese;
    QRadioButton* rMicro;
    QSlider* sVitesse;
    QSlider* sHauteur;
    QLabel* lSynthese;
    QPushButton* bEnregistrer;
    QProgressBar* pNiveau;
    QLabel* lMicro;
    QPushButton* bEcouter;
    QPlainTextEdit* eTexte;
    QLabel* lImage;
    QPushButton* bImage;
    QPushButton* bSansImage;
    QPushButton* bAjouter;
    QPlainTextEdit* eListe;
    QPushButton* bOuvrirListe;
    QPushButton* bCreerListe;
    QProgressBar* pListe;
    QPushButton* bAnnulerListe;
    QLabel* lListe;
    QPushButton* bFermer;
};

// L'enregistreur de sons du programme (fEnregistreur), ouvert par "Enregistrer un son" quand
// aucun programme d'enregistrement n'est configuré.
class TfEnregistreur : public QDialog {
    Q_OBJECT
public:
    explicit TfEnregistreur(Contexte& ctx, QWidget* parent = nullptr);
    ~TfEnregistreur() override;
    void setDialogues(DialoguesCreateur* dialogues);

private:
    void basculer();
    void actualiser();

    Contexte& m_ctx;
    Enregistrement m_enregistrement;
    std::unique_ptr<DialoguesCreateur> m_dialoguesQt;
    DialoguesCreateur* m_dialogues;
    QTimer* m_vumetre;

    QPushButton* bEnregistrer;
    QProgressBar* pNiveau;
    QLabel* lMicro;
    QPushButton* bEcouter;
    QPushButton* bEnregistrerSous;
    QPushButton* bFermer;
};

// Le bouton "Créer un exercice" de la fenêtre des bilans : une feuille et un plus.
QPixmap ImageCreateur(int cote);

} // namespace plumeson
