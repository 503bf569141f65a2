#pragma once

#include "Plateforme.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <random>

namespace plumeson {

// Les boîtes de message de Qt, boutons en français.
class BoitesQt : public Boites {
public:
    void message(const QString& texte) override;
    bool confirmation(const QString& texte) override;
    bool okAnnuler(const QString& texte) override;
    void information(const QString& texte) override;
    void erreur(const QString& texte) override;
    void aPropos(const QString& texte) override;
    // La fenêtre au-dessus de laquelle les boîtes s'ouvrent.
    void setParent(QWidget* parent) { m_parent = parent; }

private:
    QPointer<QWidget> m_parent;
};

class HorlogeSysteme : public Horloge {
public:
    QString dateCourte() override;
    QString heureLongue() override;
};

// Un seul générateur pour toute la partie, semé une fois d'une source fine.
class HasardSysteme : public Hasard {
public:
    HasardSysteme();
    int tirer(int n) override;

private:
    std::mt19937 m_generateur;
};

// Attend en redessinant l'écran, sans prendre ni clavier ni souris.
class AttenteQt : public Attente {
public:
    void attendre(int millisecondes) override;
};

class ShellQt : public Shell {
public:
    bool ouvrir(const QString& cible) override;
    bool lancer(const QString& programme) override;
    QString trouverProgramme(const QStringList& noms) override;
};

// Le dossier de l'exécutable, finissant par "/".
QString dossierDuProgramme();

// Sous Windows, le programme n'a pas de console (un double-clic n'en ouvre pas) : les
// exports de la ligne de commande écrivent dans celle de l'invite qui les lance, sauf vers
// une sortie déjà redirigée (fichier, tube). Rien ailleurs.
void attacherConsoleParente();

// SIGTERM (fin de session, outil de gestion de la classe) ferme la fenêtre principale par le
// chemin ordinaire, enregistrement de fermeture compris ; s'il échoue, le programme reste
// ouvert comme après une fermeture ordinaire. À appeler une fois, avant la boucle
// d'événements. Rien sous Windows, qui n'envoie pas ce signal.
void fermerSurSignalArret();

} // namespace plumeson
