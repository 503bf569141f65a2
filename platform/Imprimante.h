#pragma once

#include <QFont>
#include <QImage>
#include <QList>
#include <QString>

class QPrinter;
class QWidget;

namespace plumeson {

// Le choix de l'imprimante avant chaque impression : imprimante, papier, orientation. Les
// tests le remplacent pour imprimer dans un fichier PDF sans dialogue.
class ChoixImprimante {
public:
    virtual ~ChoixImprimante() = default;
    // Vrai quand l'utilisateur confirme ; ce qu'il a choisi reste dans imprimante.
    virtual bool choisir(QPrinter& imprimante, QWidget* parent) = 0;
};

// Le dialogue d'impression de Qt. Sans imprimante installée, il offre encore l'impression
// dans un fichier PDF.
class ChoixImprimanteQt : public ChoixImprimante {
public:
    bool choisir(QPrinter& imprimante, QWidget* parent) override;
};

// Imprime un texte brut en une seule tâche, sans titre de document, en police à pas fixe de
// 8 points ; les lignes trop longues passent à la ligne au bord de la page. Lève ErreurES
// quand l'impression échoue. Les images données suivent le texte, chacune à la largeur de la
// page au plus.
void ImprimerTexte(QPrinter& imprimante, const QString& texte, const QList<QImage>& images = {});

// La police à pas fixe des bilans, à l'écran comme sur papier.
QFont PoliceBilan();

} // namespace plumeson
