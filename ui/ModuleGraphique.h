#pragma once

#include "graphique/Graphique.h"

#include "Progres.h"

#include <QImage>
#include <QWidget>

#include <functional>

class QToolButton;
class QVBoxLayout;

namespace plumeson {

// Les fonctions du module des graphiques, cherchées une fois par dossier du programme ;
// nulles quand Qt Charts manque sur l'ordinateur.
struct ModuleGraphique {
    FabriqueGraphique erreurs = nullptr;
    FabriqueProgres progres = nullptr;
};
ModuleGraphique ChargerModuleGraphique(const QString& dossierProgramme);

// Montré à la place d'un graphique quand le module ne se charge pas.
QString TexteSansGraphique();

// Les courbes de progrès semaine par semaine et le choix des types montrés, dans l'onglet
// "Analyse" d'un élève comme dans la vue de la classe. Le lecteur d'écran lit leurs nombres.
class VueProgres : public QWidget {
public:
    VueProgres(const QString& dossierProgramme, const QString& nomAccessible, bool coteACote,
               QWidget* parent);

    // Les semaines qui ont un exercice, dans l'ordre ; les types montrés, cochés.
    void montrer(const QList<Semaine>& semaines, const QList<TypeErreur>& types);
    // L'enseignant coche ou décoche un type.
    std::function<void(TypeErreur, bool)> typeCoche;
    // Les courbes telles qu'à l'écran, pour l'impression ; vide sans module.
    QImage image() const;
    // Le choix des types, que la fenêtre pose où elle a la place ; au-dessus des courbes
    // sans cela.
    QToolButton* boutonTypes() const { return m_types; }
    void poserBoutonAuDessus();

private:
    QString m_dossierProgramme;
    QString m_nom;
    bool m_coteACote;
    QToolButton* m_types;
    QVBoxLayout* m_cadre;
    QWidget* m_graphique = nullptr;
};

} // namespace plumeson
