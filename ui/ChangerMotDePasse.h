#pragma once

// Le modèle du cœur a le même nom de fichier : depuis ui/, qui inclut "ChangerMotDePasse.h"
// (Contexte.h le fait) arrive ici, et doit y trouver le modèle aussi.
#include "modeles/ChangerMotDePasse.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plumeson {

struct Contexte;

// La boîte "Changer mon mot de passe", ouverte par un clic droit sur la page du mot de passe
// du bilan de l'élève : deux champs masqués, "Valider" et "Annuler". Elle se ferme quand son
// modèle le demande ; Échap et la fermeture par le système valent "Annuler".
class TfChangerMotDePasse : public QDialog {
    Q_OBJECT
public:
    explicit TfChangerMotDePasse(Contexte& ctx, QWidget* parent = nullptr);

    // Ouverte au-dessus de cette fenêtre (son parent le temps de l'ouverture).
    int ouvrir(QWidget* dessous);

public slots:
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    void agir(const std::function<void(Contexte&)>& gestionnaire);
    void actualiser();

    Contexte& m_ctx;
    QPixmap m_image;
    QLabel* Label1;
    QLabel* Label2;
    QLineEdit* eNouveau;
    QLineEdit* eConfirmation;
    QPushButton* bOk;
    QPushButton* bAnnuler;
};

} // namespace plumeson
