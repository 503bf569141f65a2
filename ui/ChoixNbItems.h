#pragma once

// Le modèle du cœur a le même nom de fichier : depuis ui/, qui inclut "ChoixNbItems.h"
// (Contexte.h le fait) arrive ici, et doit y trouver le modèle aussi.
#include "modeles/ChoixNbItems.h"

#include <QDialog>

#include <array>

class QLabel;
class QPushButton;
class QRadioButton;

namespace plumeson {

struct Contexte;

// La boîte "Choix nombre d'items" : elle montre ctx.choixNbItems et ne se ferme que par Ok.
class TfChoixNbItems : public QDialog {
    Q_OBJECT
public:
    explicit TfChoixNbItems(Contexte& ctx, QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* evenement) override;
    void keyPressEvent(QKeyEvent* evenement) override;

private:
    void actualiser();

    Contexte& m_ctx;
    bool m_recopie =
        false; // le modèle est recopié : les boutons cochés par le code ne comptent pas
    std::array<QRadioButton*, 8> rChoix{};
    QLabel* Label1;
    QLabel* lInfo;
    QPushButton* bOk;
};

} // namespace plumeson
