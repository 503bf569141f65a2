#pragma once

#include "Analyse.h"
#include "CheminsExercices.h"
#include "EcrireItem.h"
#include "Synthese.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace plumeson {

// Un exercice de révision : les items que des élèves ont manqués, repris de l'exercice d'où
// ils viennent (même voix, même texte, même image), ou dits par la synthèse vocale quand cet
// exercice n'existe plus.

struct ItemAReviser {
    QStringList reponses; // réponses attendues, décodées ; la première est dite
    // L'exercice de son dernier essai faux : son chemin sous la racine des médias quand il
    // se reconnaît ("CE1/Dictée 1"), le nom de l'en-tête sinon.
    QString dossier;
    int eleves = 0; // élèves qui l'ont manqué au moins une fois
    int essaisFaux = 0;
};

// Les items manqués (un essai faux au moins) des fichiers de détail donnés, sur la période et,
// quand il est donné, le seul dossier d'exercice (un chemin de chemins, ou le nom de
// l'en-tête) : le plus manqué d'abord (par le plus d'élèves, puis le plus d'essais faux), au
// plus nombre. Un fichier qui ne se lit pas est laissé de côté, avec un avis qui le nomme.
QList<ItemAReviser> ItemsAReviser(const QStringList& fichiersDetail, Periode periode,
                                  QDate aujourdhui, const QString& dossier, int nombre,
                                  QStringList* avis = nullptr,
                                  const CheminsExercices& chemins = {});

// Les fichiers de détail des élèves du groupe, ou du seul élève nommé (prénom exact de la
// liste). Un prénom dont le fichier mènerait hors des bilans est laissé, avec un avis.
QStringList FichiersDetailDuGroupe(const QString& dossierBilans, const QString& dossierGroupe,
                                   const QString& eleve = {}, QStringList* avis = nullptr);

// Le dossier proposé : "Révisions/<qui> <jour>", sans caractère qu'un nom de dossier refuse.
QString NomRevision(const QString& qui, QDate jour);

// Où prendre le son d'un item : son dossier d'exercice sous la racine des médias, ou, quand il
// n'y est plus ou qu'il n'est connu que par son nom, le premier dossier de ce nom dont un son
// se relit avec les mêmes réponses. Vide quand aucun ne l'a plus (renommé, supprimé).
struct SourceItem {
    QString dossier; // absolu, finissant par "/"
    QString fichier; // le nom du son dans ce dossier
    bool trouvee() const { return !fichier.isEmpty(); }
};

struct RevisionFaite {
    QString chemin;       // le dossier de l'exercice, absolu
    int copies = 0;       // items repris de leur exercice
    int dits = 0;         // items dits par la synthèse vocale
    QStringList avis;     // items laissés, avec leur raison
    bool annulee = false; // arrêtée en route : rien n'est resté
};

// Où en est la fabrication : appelé avant chaque item (faits sur total), puis à la fin. Faux
// pour l'arrêter : rien ne reste alors de ce qui était fait.
using AvancementRevision = std::function<bool(int faits, int total)>;

// "2 items, 1 repris de son exercice, 1 dit par la synthèse vocale".
QString TexteRevisionFaite(const RevisionFaite& faite);

// Fabrique l'exercice sous la racine (relatif : "Révisions/CE1 17-12-2026") : tout est écrit
// dans un dossier caché, dossiers qui manquent compris, puis renommé d'un coup ; les élèves ne
// voient jamais un exercice à moitié fait, ni un dossier vide. Seul un item dont le son
// manque ou ne se relit pas est dit par la synthèse vocale ; un compagnon qui ne se lit pas
// (lien, tube, droits) est laissé, avec un avis, et son item garde son son. Lève ErreurES,
// sans rien laisser, quand le dossier est refusé ou déjà là, quand rien ne peut être fait, ou
// quand une écriture échoue (disque plein, lecture seule), avec la raison du système.
// Les dossiers d'exercice déjà listés servent tels quels (chemins) ; sans eux, ils sont
// listés ici.
RevisionFaite CreerRevision(const QString& racine, const QString& relatif,
                            const QList<ItemAReviser>& items, Synthese& synthese,
                            const ReglagesVoix& reglages, EcrivainWav& ecrivain,
                            const CheminsExercices* chemins = nullptr,
                            const AvancementRevision& avancer = {});

} // namespace plumeson
