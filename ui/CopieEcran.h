#pragma once

#include <QDialog>

class QPainter;

namespace plumeson {

// L'image de l'aide, dessinée à chaque peinture : elle reste nette quand la fenêtre grandit.
class ImageAccents : public QWidget {
    Q_OBJECT
public:
    static constexpr int Largeur = 382;
    static constexpr int Hauteur = 295;

    explicit ImageAccents(QWidget* parent = nullptr);
    // Dessine l'image dans un repère de Largeur sur Hauteur.
    static void dessiner(QPainter& p);

protected:
    void paintEvent(QPaintEvent* evenement) override;
};

// La fenêtre "Aide" : comment taper les accents sur un clavier français.
class TCPEcr : public QDialog {
    Q_OBJECT
public:
    explicit TCPEcr(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* evenement) override;

private:
    bool m_placee = false;
    ImageAccents* Image1;
};

} // namespace plumeson
