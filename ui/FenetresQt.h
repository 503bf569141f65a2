#pragma once

#include "Plateforme.h"

#include <QPointer>

namespace plumeson {

class TForm1;

// Les fenêtres modales du programme, ouvertes au-dessus de la fenêtre d'exercice.
class FenetresQt : public Fenetres {
public:
    void setForm1(TForm1* form1) { m_form1 = form1; }

    void montrerForm2() override;
    void montrerCPEcr() override;
    void montrerChoixNbItems() override;
    void montrerQuitter() override;
    void montrerMessagePerso(const QString& texteMessage, const QString& genreMessage) override;
    void montrerBilans() override;
    void montrerNouvelEleve() override;
    void montrerMotDePasse(const QString& titre) override;
    void chargerExplication(const QString& chemin) override;
    void repeindre() override;
    void titreApplication(const QString& titre) override;
    void fermerForm1() override;

private:
    QPointer<TForm1> m_form1;
};

} // namespace plumeson
