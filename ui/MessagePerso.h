#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace plumeson {

// La fenêtre de réponse : une ligne de texte, un visage content ou triste, "Ok".
class TfMessagePerso : public QDialog {
    Q_OBJECT
public:
    explicit TfMessagePerso(QWidget* parent = nullptr);

    // Posés par l'appelant avant chaque ouverture ; "Bon" donne le visage content.
    QString TexteMessage;
    QString GenreMessage;

    // Montre la fenêtre avec ce message et attend qu'elle soit fermée.
    void montrer(const QString& texteMessage, const QString& genreMessage);

protected:
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void FormActivate();

    QLabel* lTexte;
    QLabel* iBon;
    QLabel* iPasBon;
    QPushButton* bOk;
};

} // namespace plumeson
