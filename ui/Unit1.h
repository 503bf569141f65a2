#pragma once

#include "Contexte.h"

#include <QMainWindow>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace plumeson {

// La fenêtre d'exercice, fenêtre principale du programme : elle montre ctx.form1 et
// appelle les opérations du cœur. Une QMainWindow, pour que les lecteurs d'écran la
// reconnaissent comme fenêtre.
class FenetresQt;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // fenetres : les vraies fenêtres du programme, reliées avant la création pour que
    // l'image par défaut s'y décode.
    explicit TForm1(Contexte& ctx, FenetresQt* fenetres = nullptr, QWidget* parent = nullptr);

    // Recopie le modèle dans les commandes.
    void actualiser();
    // Ce qui doit exister avant la première activation, fait une fois la fenêtre peinte.
    void setAvantActivation(std::function<void()> avant) { m_avantActivation = std::move(avant); }
    // Décode l'image de iExplication tout de suite ; lève ErreurES si elle est illisible.
    void chargerExplication(const QString& chemin);

protected:
    void showEvent(QShowEvent* evenement) override;
    void closeEvent(QCloseEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;
    void paintEvent(QPaintEvent* evenement) override;
    bool eventFilter(QObject* objet, QEvent* evenement) override;

private:
    // Une action de l'utilisateur : la saisie passe au modèle, puis la fenêtre se met à jour.
    void agir(const std::function<void(Contexte&)>& operation);
    void montrerImage();
    // La rangée d'accents prend sa place sous la saisie ; message et image la lui laissent.
    void placerSousLaSaisie();
    void basculerMajuscules();

    Contexte& m_ctx;
    bool m_dejaMontree = false;
    bool m_activee = false;
    std::function<void()> m_avantActivation;
    QString m_imageChargee; // chemin de l'image décodée, montrée quand le modèle la nomme
    QPixmap m_image;
    QString m_imageMontree;
    QPixmap m_fond;

    QPushButton* bEntendre;
    QPushButton* bLentement;
    QPushButton* bClavier;
    QPushButton* bRepondre;
    QPushButton* bStop;
    QLineEdit* eSaisie;
    QWidget* pAccents;
    QList<QPushButton*> m_touchesAccents;
    QPushButton* bMajuscules;
    QLineEdit* eModele;
    QPlainTextEdit* mMessage;
    QLabel* iExplication;
    QLabel* lDossierCourant;
    QLabel* lBonus;
    QLabel* lNote;
    QLabel* lNoteMaxi;
    QLabel* lNbItemsRepondus;
    QLabel* lNbItemsTotal;
    QLabel* lTemps;
    QTimer* Timer1;
};

} // namespace plumeson
