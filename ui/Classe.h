#pragma once

#include "modeles/Classe.h"

#include <QDialog>

#include <memory>

class QComboBox;
class QLabel;
class QPrinter;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace plumeson {

struct Contexte;
class VueProgres;
class ChoixImprimante;

// Le nom du fichier où écrire un export ; vide quand l'utilisateur renonce. Les tests le
// remplacent pour écrire sans dialogue.
class ChoixFichierExport {
public:
    virtual ~ChoixFichierExport() = default;
    virtual QString choisir(QWidget* parent, const QString& propose) = 0;
};

// La vue de la classe (fClasse) : les erreurs d'orthographe du groupe, élève par élève et
// type par type, les items les plus manqués, leur impression et leur export.
class TfClasse : public QDialog {
    Q_OBJECT
public:
    explicit TfClasse(Contexte& ctx, QWidget* parent = nullptr);
    ~TfClasse() override;

    // Le groupe montré par la fenêtre des bilans, lu tout de suite ; faux sans groupe.
    bool preparer(QDate aujourdhui);
    const ModeleClasse& modele() const { return m_modele; }

    void setChoixImprimante(ChoixImprimante* choix);
    void setChoixFichier(ChoixFichierExport* choix);

private:
    void analyser();
    void actualiser();
    void montrerGraphique();
    void montrerProgres();
    void imprimer();
    void exporter(GenreExport genre);
    void ouvrirRevision();

    Contexte& m_ctx;
    ModeleClasse m_modele;
    std::unique_ptr<ChoixImprimante> m_choixImprimanteQt;
    ChoixImprimante* m_choixImprimante;
    std::unique_ptr<ChoixFichierExport> m_choixFichierQt;
    ChoixFichierExport* m_choixFichier;
    std::unique_ptr<QPrinter> m_imprimante;

    QComboBox* cPeriode;
    QComboBox* cDossier;
    QLabel* lPhonemiseur;
    QLabel* lIllisibles;
    QLabel* lLaisses;
    QTabWidget* oVues;
    QTableWidget* tEleves;
    QTableWidget* tItems;
    QVBoxLayout* m_cadreGraphique;
    QWidget* m_graphique = nullptr;
    VueProgres* m_progres;
    QPushButton* bImprimer;
    QPushButton* bExporter;
    QPushButton* bRevision;
    QPushButton* bFermer;
};

// Le bouton "Classe" de la fenêtre des bilans : trois élèves.
QPixmap ImageClasse(int cote);

} // namespace plumeson
