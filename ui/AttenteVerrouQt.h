#pragma once

#include "Plateforme.h"
#include "Verrou.h"

#include <QLabel>
#include <QPointer>

namespace plumeson {

// L'attente du verrou d'un élève dans le programme : la fenêtre se redessine et son horloge
// tourne, sans prendre de saisie (l'attente du programme). L'avis est une petite bande sans
// bouton au-dessus de la fenêtre active, qui ne prend jamais le clavier.
class AttenteVerrouQt : public AttenteVerrou {
public:
    explicit AttenteVerrouQt(Attente& attente) : m_attente(attente) {}
    ~AttenteVerrouQt() override;

    void attendre(int millisecondes) override;
    void avertir(const QString& texte) override;

    // L'avis montré, nul quand il n'y en a pas (tests).
    QLabel* avis() const;

private:
    Attente& m_attente;
    QPointer<QLabel> m_avis;
};

} // namespace plumeson
