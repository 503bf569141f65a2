#include "FenetresQt.h"

#include "Dessin.h"

#include "Unit1.h"

#include <QApplication>
#include <QCoreApplication>

namespace plumeson {

// Au-dessus de la fenêtre d'exercice, repeinte d'abord ; elle reprend le clavier ensuite.
void FenetresQt::montrerForm2()
{
    repeindre();
    if (m_form2)
        m_form2->ouvrir();
    rendreLeClavier();
}

// Avant chaque boîte, la fenêtre d'exercice est repeinte : ce qu'on voit dessous est juste.
void FenetresQt::montrerCPEcr()
{
    repeindre();
    if (m_cpEcr)
        m_cpEcr->exec();
    rendreLeClavier();
}

void FenetresQt::montrerChoixNbItems()
{
    repeindre();
    if (m_choixNbItems)
        m_choixNbItems->exec();
    rendreLeClavier();
}

void FenetresQt::montrerQuitter()
{
    repeindre();
    if (m_quitter)
        m_quitter->exec();
    rendreLeClavier();
}

void FenetresQt::montrerMessagePerso(const QString& texteMessage, const QString& genreMessage)
{
    repeindre();
    if (m_messagePerso)
        m_messagePerso->montrer(texteMessage, genreMessage);
    rendreLeClavier();
}

// Une boîte fermée rend le clavier à la fenêtre qui l'a ouverte, même sans gestionnaire de
// fenêtres pour le faire.
void FenetresQt::rendreLeClavier()
{
    if (m_form1 && m_form1->isVisible())
        m_form1->activateWindow();
}

// Au-dessus de la fenêtre qui l'ouvre : la fenêtre de départ quand elle est ouverte, sinon
// la fenêtre d'exercice ; le clavier lui revient ensuite.
void FenetresQt::montrerBilans()
{
    repeindre();
    if (!m_bilans)
        return;
    QWidget* dessous = QApplication::activeModalWidget();
    if (!dessous)
        dessous = QApplication::activeWindow();
    if (!dessous || dessous == m_bilans)
        dessous = m_form1;
    m_bilans->ouvrir(dessous);
    if (dessous && dessous->isVisible())
        dessous->activateWindow();
}

void FenetresQt::montrerNouvelEleve()
{
    repeindre();
    ouvrirAuDessus(m_nouvelEleve, m_form1);
}

// Le titre est déjà dans le modèle de la boîte, que l'appelant a rempli.
void FenetresQt::montrerMotDePasse(const QString&)
{
    repeindre();
    ouvrirAuDessus(m_motDePasse, m_form1);
}

// Au-dessus du bilan de l'élève, qui reprend ensuite le clavier.
void FenetresQt::montrerChangerMotDePasse()
{
    ouvrirAuDessus(m_changerMotDePasse, m_bilans);
}

// Ouvert depuis la fenêtre des bilans, qui en garde le contexte.
void FenetresQt::montrerEnregistreur()
{
    if (m_bilans)
        m_bilans->ouvrirEnregistreur();
}

void FenetresQt::ouvrirAuDessus(QDialog* boite, QWidget* parDefaut)
{
    if (!boite)
        return;
    QWidget* dessous = QApplication::activeModalWidget();
    if (!dessous)
        dessous = QApplication::activeWindow();
    if (!dessous || dessous == boite)
        dessous = parDefaut;
    ouvrirModale(boite, dessous);
    if (dessous && dessous->isVisible())
        dessous->activateWindow();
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
