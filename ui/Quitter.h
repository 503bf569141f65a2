#pragma once

#include <QDialog>

class QToolButton;

namespace plumeson {

struct Contexte;

// La boîte "Quitter" : nouvel exercice, fin du programme ou retour à l'exercice.
class TfQuitter : public QDialog {
    Q_OBJECT
public:
    explicit TfQuitter(Contexte& ctx, QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    // Cache et ferme la boîte, à l'étape que choisit le cœur.
    void fermer();

    Contexte& m_ctx;
    QToolButton* bNouvelExo;
    QToolButton* bQuitter;
    QToolButton* bAnnuler;
};

} // namespace plumeson
