#pragma once

// Le modèle du cœur a le même nom de fichier : depuis ui/, qui inclut "NouvelEleve.h"
// (Contexte.h le fait) arrive ici, et doit y trouver le modèle aussi.
#include "modeles/NouvelEleve.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace plumeson {

struct Contexte;

// Les dessins et les boutons "Valider" / "Annuler" des petites boîtes de saisie.
QPixmap coche();
QPixmap croix();
QPushButton* boutonBoite(QWidget* parent, const char* nom, QRect place, const QString& texte,
                         const QPixmap& image);

// Une boîte à un seul champ, "Valider" et "Annuler" : le nouvel élève et le mot de passe.
// Le texte du champ est sa réponse ; elle se ferme quand son modèle le demande, et une
// demande de fermeture du système vaut "Annuler".
class BoiteSaisie : public QDialog {
    Q_OBJECT
public:
    // Ce que la boîte montre de son modèle, et ses gestionnaires.
    struct Modele {
        const QString& Caption;
        const QString& Label1;
        QString& texte;
        bool& fermer;
        bool& demandeFocus;
        std::function<void(Contexte&)> FormActivate;
        std::function<void(Contexte&)> bOkClick;
        std::function<void(Contexte&)> bAnnulerClick;
        std::function<bool(Contexte&, int)> KeyPress;
    };

    BoiteSaisie(Contexte& ctx, Modele modele, const char* nom, const char* nomChamp,
                const QString& nomAccessible, QWidget* parent);

    // Ouverte au-dessus de cette fenêtre (son parent le temps de l'ouverture).
    int ouvrir(QWidget* dessous);

public slots:
    // Échap et la fermeture par le système : "Annuler".
    void reject() override;

protected:
    void showEvent(QShowEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;
    QLineEdit* champ() const { return m_champ; }
    // Le dessin en haut à gauche, qui dit de quoi il s'agit.
    void setImage(const QPixmap& image) { m_image = image; }

private:
    void agir(const std::function<void(Contexte&)>& gestionnaire);
    void actualiser();

    Contexte& m_ctx;
    Modele m_modele;
    QPixmap m_image;
    QLabel* m_label;
    QLineEdit* m_champ;
    QPushButton* m_ok;
    QPushButton* m_annuler;
};

// La boîte "Nouvel élève" : le prénom d'un élève à ajouter au groupe.
class TfNouvelEleve : public BoiteSaisie {
    Q_OBJECT
public:
    explicit TfNouvelEleve(Contexte& ctx, QWidget* parent = nullptr);
};

} // namespace plumeson
