#pragma once

#include "TypesErreurs.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <map>
#include <optional>

namespace plumeson {

// Les progrès semaine après semaine : la part des items réussis au premier essai et les
// erreurs de chaque type, pour un élève ou pour tout un groupe.

struct Semaine {
    QDate lundi;
    int exercices = 0;
    int items = 0;          // comptés comme dans la vue de la classe
    int reussisPremier = 0; // items justes dès leur première présentation
    std::array<int, NombreTypesErreur> parType{};

    int pourcentPremier() const; // arrondi ; 0 sans item
    bool vide() const { return exercices == 0; }
    bool operator==(const Semaine&) const = default;
};

// La part en pour cent, arrondie ; 0 sans total.
int PourcentArrondi(int part, int total);

// Le lundi de la semaine du jour.
QDate LundiDe(QDate jour);

// Les exercices datés que les semaines ne montrent pas : ceux d'après aujourd'hui (l'horloge
// d'un poste mal réglée), et ceux des semaines trop anciennes pour la borne.
struct SemainesLaissees {
    int aVenir = 0;
    int anciens = 0;
    bool vide() const { return aVenir == 0 && anciens == 0; }
    SemainesLaissees& operator+=(const SemainesLaissees& autres);
    bool operator==(const SemainesLaissees&) const = default;
};

// Ce que l'enseignant lit avec l'export ; vide quand rien n'est laissé.
QString TexteSemainesLaissees(const SemainesLaissees& laissees);
// La même sous les courbes de ces semaines, qui s'arrêtent aux dix dernières années : les
// exercices d'avant y sont dits aussi.
QString TexteSemainesLaissees(const SemainesLaissees& laissees, const QList<Semaine>& courbes);

// Les semaines qui ont au moins un exercice daté, rangées par date. Bornée : un fichier aux
// dates venues de tous les siècles ne fait pas grossir la liste sans fin. Une date à venir
// n'y entre jamais : elle ne pousse pas dehors les vraies semaines.
class ComptesSemaines {
public:
    static constexpr qsizetype SemainesMax = 1000;

    // Sans aujourd'hui (date nulle), aucune date n'est à venir.
    explicit ComptesSemaines(QDate aujourdhui = {}) : m_aujourdhui(aujourdhui) {}

    // La semaine d'un exercice de ce jour, créée au besoin. Nulle pour une date illisible, à
    // venir, ou plus ancienne que les semaines gardées ; ces deux dernières sont comptées
    // dans laissees().
    Semaine* semaine(QDate jour);
    // La semaine du jour si elle est déjà comptée ; nulle pour un jour à venir.
    Semaine* trouver(QDate jour);
    // Ajoute les comptes d'un autre (un élève au total du groupe), et ce qu'il a laissé.
    void ajouter(const QList<Semaine>& semaines, const SemainesLaissees& laissees = {});
    QList<Semaine> liste() const;
    const SemainesLaissees& laissees() const { return m_laissees; }

private:
    Semaine* placer(QDate lundi, int exercices);

    QDate m_aujourdhui;
    std::map<QDate, Semaine> m_semaines;
    SemainesLaissees m_laissees;
};

// Toutes les semaines de la première à la dernière, les vacances comprises, vides : le
// graphique les montre sans point. Au plus les dix dernières années.
QList<Semaine> SemainesSuivies(const QList<Semaine>& semaines);

// Les types qui ont des erreurs sur ces semaines, le plus fréquent d'abord, au plus nombre :
// ceux que le graphique montre d'abord.
QList<TypeErreur> TypesLesPlusFrequents(const QList<Semaine>& semaines, int nombre);

// Les types que l'enseignant coche pour le graphique. Tant qu'il n'y a pas touché, les trois
// plus fréquents de la période montrée ; ensuite son choix, gardé d'un filtre à l'autre.
struct TypesCoches {
    std::optional<QList<TypeErreur>> choisis;

    QList<TypeErreur> montres(const QList<Semaine>& semaines) const;
    void cocher(const QList<Semaine>& semaines, TypeErreur type, bool coche);
};

// Ce qu'un lecteur d'écran lit du graphique : chaque semaine, sa part de réussis au premier
// essai et les erreurs des types montrés ; les vacances dites une fois par suite de semaines.
QString DescriptionProgres(const QList<Semaine>& suivies, const QList<TypeErreur>& types);

// Les mêmes nombres en tableau, pour le papier : une ligne par semaine qui a un exercice.
QStringList EnTetesProgres(const QList<TypeErreur>& types);
QList<QStringList> LignesProgres(const QList<Semaine>& semaines, const QList<TypeErreur>& types);

// Pour le papier : le titre et le tableau des semaines, ou la phrase qui dit qu'il n'y en a pas.
QStringList TexteProgres(const QList<Semaine>& semaines, const QList<TypeErreur>& types);

// La phrase montrée à la place des courbes quand la période n'a aucun exercice daté.
QString TexteAucuneSemaine();

} // namespace plumeson
