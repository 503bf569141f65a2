#include "FenetresQt.h"

#include "Unit1.h"

#include <QCoreApplication>

namespace plumeson {

// Les fenêtres de départ, d'aide, de choix, de bilan et de réponse viennent avec leurs
// propres modules ; d'ici là, la fenêtre d'exercice se montre seule à jour.
void FenetresQt::montrerForm2()
{
    repeindre();
}

void FenetresQt::montrerCPEcr()
{
    repeindre();
}

void FenetresQt::montrerChoixNbItems()
{
    repeindre();
}

void FenetresQt::montrerQuitter()
{
    repeindre();
}

void FenetresQt::montrerMessagePerso(const QString&, const QString&)
{
    repeindre();
}

void FenetresQt::montrerBilans()
{
    repeindre();
}

void FenetresQt::montrerNouvelEleve()
{
    repeindre();
}

void FenetresQt::montrerMotDePasse(const QString&)
{
    repeindre();
}

void FenetresQt::chargerExplication(const QString& chemin)
{
    if (m_form1)
        m_form1->chargerExplication(chemin);
}

void FenetresQt::repeindre()
{
    if (m_form1) {
        m_form1->actualiser();
        m_form1->repaint();
    }
}

void FenetresQt::titreApplication(const QString& titre)
{
    // Le nom de l'application sert de titre aux boîtes d'erreur.
    QCoreApplication::setApplicationName(titre);
}

void FenetresQt::fermerForm1()
{
    if (m_form1)
        m_form1->close();
}

} // namespace plumeson
