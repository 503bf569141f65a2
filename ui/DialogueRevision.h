#pragma once

#include "modeles/DialogueRevision.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace plumeson {

struct Contexte;

// Le dialogue "Exercice de révision" : les items les plus manqués que l'exercice reprendra,
// leur nombre, le dossier où il sera fait. Ouvert depuis la vue de la classe ou l'onglet
// "Analyse" d'un élève, après Preparer.
class TfRevision : public QDialog {
    Q_OBJECT
public:
    explicit TfRevision(Contexte& ctx, QWidget* parent = nullptr);

    // Lit les fichiers (groupe entier quand eleve est vide) sous les filtres donnés.
    void preparer(const QString& groupe, const QString& dossierGroupe, const QString& eleve,
                  Periode periode, const QString& dossierFiltre, QDate aujourdhui);
    // Le groupe de la vue de la classe, sous ses filtres.
    void preparerClasse(const ModeleClasse& classe);
    // L'élève du bilan en mode enseignant ; faux sans élève choisi.
    bool preparerEleve();
    const ModeleRevision& modele() const { return m_modele; }

private:
    void montrer();
    void actualiser();
    void creer();

    Contexte& m_ctx;
    ModeleRevision m_modele;
    bool m_recopie = false; // le modèle est recopié : les changements du code ne comptent pas

    QLabel* lQui;
    QSpinBox* sNombre;
    QLineEdit* eDossier;
    QListWidget* lItems;
    QLabel* lAvis;
    QPushButton* bCreer;
    QPushButton* bAnnuler;
};

} // namespace plumeson
