#include "Analyse.h"

#include "ErreurES.h"
#include "Groupes.h"
#include "NomEleve.h"
#include "Phonemiseur.h"

#include <QDir>
#include <QHash>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Le phonémiseur n'est pas fait pour plusieurs fils : ses appels passent un à un, et chaque
// texte ne lui est demandé qu'une fois pour toute l'analyse.
class PhonemiseurPartage final : public Phonemiseur {
public:
    explicit PhonemiseurPartage(Phonemiseur* phonemiseur) : m_phonemiseur(phonemiseur) {}

    bool disponible() override
    {
        const std::lock_guard verrou(m_mutex);
        if (!m_disponible)
            m_disponible = m_phonemiseur->disponible();
        return *m_disponible;
    }

    QString phonemes(const QString& texte) override
    {
        const std::lock_guard verrou(m_mutex);
        const auto it = m_deja.constFind(texte);
        if (it != m_deja.cend())
            return *it;
        const QString p = m_phonemiseur->phonemes(texte);
        m_deja.insert(texte, p);
        return p;
    }

private:
    Phonemiseur* m_phonemiseur;
    std::mutex m_mutex;
    std::optional<bool> m_disponible;
    QHash<QString, QString> m_deja;
};

// Un essai faux et l'item où il fut tapé : les mêmes reviennent sans cesse dans une classe
// (mêmes mots, mêmes fautes), chacun n'est analysé qu'une fois.
struct Paire {
    QStringList reponses;
    QString ecrit;
    bool operator==(const Paire&) const = default;
};

size_t qHash(const Paire& p, size_t graine = 0)
{
    return qHashMulti(graine, p.reponses, p.ecrit);
}

int nombreDeFils(qsizetype taches)
{
    return int(
        std::clamp<qsizetype>(QThread::idealThreadCount(), 1, std::max<qsizetype>(taches, 1)));
}

// Fait tache(i) pour i de 0 à n - 1, réparti sur les cœurs ; la première exception levée
// (dans l'ordre des indices) est relevée ici, une fois tous les fils finis.
template <typename Tache> void enParallele(qsizetype n, const Tache& tache)
{
    std::vector<std::exception_ptr> echecs(static_cast<size_t>(n));
    std::atomic<qsizetype> suivant{0};
    const auto travailler = [&] {
        for (qsizetype i = suivant++; i < n; i = suivant++) {
            try {
                tache(i);
            } catch (...) {
                echecs[size_t(i)] = std::current_exception();
            }
        }
    };
    std::vector<std::thread> fils;
    for (int f = 1; f < nombreDeFils(n); ++f)
        fils.emplace_back(travailler);
    travailler();
    for (std::thread& f : fils)
        f.join();
    for (const std::exception_ptr& e : echecs) {
        if (e)
            std::rethrow_exception(e);
    }
}

// Un essai faux repéré dans le fichier, avant son analyse.
struct EssaiRepere {
    int exercice; // dans les en-têtes gardés
    int analyse;  // indice de sa paire dans la table de l'élève
};

// Les paires distinctes d'un élève, repérées dans son propre fil : la table de la classe ne
// reçoit ensuite que quelques centaines de paires par élève, pas chaque essai.
struct Repere {
    // Le lecteur fait partager une même liste de réponses à toutes les lignes du même item :
    // reconnue à son adresse, elle n'est hachée qu'une fois. Chaque liste vue est gardée, son
    // adresse ne peut donc resservir à une autre. Deux listes égales à deux adresses font
    // deux entrées, réunies ensuite dans la table de la classe.
    QHash<const QString*, int> adresses;
    QList<QStringList> listes;
    // Par liste : essais faux sur tous ses items.
    QList<int> manques;

    int liste(const QStringList& reponses)
    {
        auto it = adresses.constFind(reponses.constData());
        if (it == adresses.cend()) {
            it = adresses.insert(reponses.constData(), int(listes.size()));
            listes.append(reponses);
            manques.append(0);
        }
        return *it;
    }

    struct Cle {
        int liste;
        QString ecrit;
        bool operator==(const Cle&) const = default;
        friend size_t qHash(const Cle& c, size_t graine = 0)
        {
            return qHashMulti(graine, c.liste, c.ecrit);
        }
    };
    QHash<Cle, int> indices;
    QList<Paire> paires;
    QList<int> occurrences; // essais faux de chaque paire : assez pour compter les types
    // Sans liste des erreurs, ni les essais un à un ni leurs exercices ne servent.
    bool garderEssais = true;
    QList<EssaiRepere> essais;
    // Les exercices qui ont des erreurs, sans leurs items : la lecture entière de l'élève
    // peut être libérée aussitôt, avant de lire le suivant.
    QList<ExerciceDetail> entetes;

    void reperer(const ExerciceDetail& e)
    {
        bool garde = false;
        for (const ItemDetail& item : e.items) {
            if (garderEssais && !item.erreurs.isEmpty() && !garde) {
                garde = true;
                entetes.append(e);
                entetes.last().items.clear();
            }
            if (item.erreurs.isEmpty())
                continue;
            const int l = liste(item.reponses);
            manques[l] += int(item.erreurs.size());
            for (const QString& ecrit : item.erreurs) {
                Cle cle{l, ecrit};
                auto it = indices.constFind(cle);
                if (it == indices.cend()) {
                    it = indices.insert(cle, int(paires.size()));
                    paires.append({item.reponses, ecrit});
                    occurrences.append(0);
                }
                ++occurrences[*it];
                if (garderEssais)
                    essais.append({int(entetes.size() - 1), *it});
            }
        }
    }
};

// Les analyses des paires distinctes de toute la classe, calculées en parallèle.
class Analyses {
public:
    explicit Analyses(Phonemiseur* phonemiseur)
    {
        if (phonemiseur)
            m_phonemiseur.emplace(phonemiseur);
    }

    // Les indices dans la table de la classe des paires de l'élève.
    QList<int> ajouter(const Repere& repere)
    {
        QList<int> globaux;
        globaux.reserve(repere.paires.size());
        for (const Paire& p : repere.paires) {
            auto it = m_indices.constFind(p);
            if (it == m_indices.cend()) {
                it = m_indices.insert(p, int(m_paires.size()));
                m_paires.append(p);
            }
            globaux.append(*it);
        }
        return globaux;
    }

    void calculer()
    {
        m_analyses.resize(m_paires.size());
        Phonemiseur* phonemiseur = m_phonemiseur ? &*m_phonemiseur : nullptr;
        enParallele(m_paires.size(), [&](qsizetype i) {
            m_analyses[i] = AnalyserErreur(m_paires[i].reponses, m_paires[i].ecrit, phonemiseur);
        });
    }

    const AnalyseErreur& analyse(int i) const { return m_analyses[i]; }

private:
    std::optional<PhonemiseurPartage> m_phonemiseur;
    QHash<Paire, int> m_indices;
    QList<Paire> m_paires;
    QList<AnalyseErreur> m_analyses;
};

ErreurDatee erreurDatee(const QString& eleve, const ExerciceDetail& e, const AnalyseErreur& a)
{
    return {eleve, e.date, e.dateTexte, e.dossier, a};
}

QDate debutAnneeScolaire(QDate jour)
{
    return QDate(jour.month() >= 9 ? jour.year() : jour.year() - 1, 9, 1);
}

} // namespace

QString NomPeriode(Periode periode)
{
    switch (periode) {
    case Periode::DernierExercice:
        return u"Le dernier exercice"_s;
    case Periode::TrenteJours:
        return u"Les 30 derniers jours"_s;
    case Periode::AnneeScolaire:
        return u"L'année scolaire"_s;
    case Periode::Tout:
        break;
    }
    return u"Tout"_s;
}

QList<Periode> ToutesLesPeriodes()
{
    return {Periode::DernierExercice, Periode::TrenteJours, Periode::AnneeScolaire, Periode::Tout};
}

namespace {

// Vrai quand la date de l'exercice est dans la période ; le dernier exercice se choisit à
// part, une fois tous lus.
bool dansLaPeriode(const ExerciceDetail& e, Periode periode, QDate aujourdhui)
{
    switch (periode) {
    case Periode::TrenteJours:
        // Aujourd'hui et les 29 jours d'avant ; une date à venir (horloge du poste
        // déréglée) n'est d'aucune période datée.
        return e.date.isValid() && e.date >= aujourdhui.addDays(-29) && e.date <= aujourdhui;
    case Periode::AnneeScolaire:
        return e.date.isValid() && e.date >= debutAnneeScolaire(aujourdhui) && e.date <= aujourdhui;
    case Periode::DernierExercice:
    case Periode::Tout:
        break;
    }
    return true;
}

} // namespace

QList<ExerciceDetail> ExercicesDeLaPeriode(const QList<ExerciceDetail>& exercices, Periode periode,
                                           QDate aujourdhui, const QString& dossier)
{
    QList<ExerciceDetail> gardes;
    for (const ExerciceDetail& e : exercices) {
        if ((!dossier.isEmpty() && e.dossier != dossier) || !dansLaPeriode(e, periode, aujourdhui))
            continue;
        if (periode == Periode::DernierExercice)
            gardes.clear();
        gardes.append(e);
    }
    return gardes;
}

AnalyseEleve AnalyserEleve(const LectureDetail& lecture, Periode periode, QDate aujourdhui,
                           Phonemiseur* phonemiseur, const QString& nomEleve)
{
    AnalyseEleve resultat;
    resultat.lignesIllisibles = lecture.lignesIllisibles;
    const QList<ExerciceDetail> exercices =
        ExercicesDeLaPeriode(lecture.exercices, periode, aujourdhui);
    Repere repere;
    for (const ExerciceDetail& e : exercices)
        repere.reperer(e);
    Analyses analyses(phonemiseur);
    const QList<int> globaux = analyses.ajouter(repere);
    analyses.calculer();

    std::array<ResumeType, NombreTypesErreur> parType;
    for (int t = 0; t < NombreTypesErreur; ++t)
        parType[t].type = TypeErreur(t);
    resultat.erreurs.reserve(repere.essais.size());
    for (const EssaiRepere& r : std::as_const(repere.essais)) {
        const AnalyseErreur& a = analyses.analyse(globaux[r.analyse]);
        resultat.erreurs.append(erreurDatee(nomEleve, repere.entetes[r.exercice], a));
        for (TypeErreur type : a.types) {
            ResumeType& resume = parType[int(type)];
            ++resume.nombre;
            // Deux exemples différents : le même mot manqué deux fois n'apprend rien de plus.
            if (resume.exemples.size() < 2) {
                const QString exemple = DifferenceEnTexte(a.ecarts);
                if (!resume.exemples.contains(exemple))
                    resume.exemples.append(exemple);
            }
        }
    }
    for (const ResumeType& r : parType) {
        if (r.nombre > 0)
            resultat.resume.append(r);
    }
    std::stable_sort(resultat.resume.begin(), resultat.resume.end(),
                     [](const ResumeType& a, const ResumeType& b) { return a.nombre > b.nombre; });
    return resultat;
}

int LigneClasse::pourcentPremier() const
{
    return items > 0 ? int(std::lround(100.0 * reussisPremier / items)) : 0;
}

namespace {

// Ce que chaque fil fait d'un élève, à part des autres.
struct TravailEleve {
    int lignesIllisibles = 0;
    QSet<QString> dossiers; // de la période, pour le filtre
    LigneClasse ligne;
    QHash<QString, int> manques; // réponse attendue -> essais faux
    Repere repere;
    QList<int> globaux;
    qsizetype premiere = 0; // place de sa première erreur dans celles de la classe

    void compter(const ExerciceDetail& e)
    {
        ++ligne.exercices;
        for (const ItemDetail& item : e.items) {
            ++ligne.items;
            if (item.fini && item.essais == 1)
                ++ligne.reussisPremier;
        }
        repere.reperer(e);
    }

    // Les réponses attendues ne sont jointes qu'une fois l'élève lu, pas à chaque item.
    void joindreManques()
    {
        for (qsizetype l = 0; l < repere.listes.size(); ++l)
            manques[repere.listes[l].join(u" / "_s)] += repere.manques[l];
    }
};

// Chaque exercice est compté dès qu'il est lu puis oublié : une classe entière ne tient
// jamais en mémoire, seules ses erreurs.
void lireEleve(TravailEleve& t, const QString& chemin, Periode periode, QDate aujourdhui,
               const QString& dossier)
{
    std::optional<ExerciceDetail> dernier;
    std::optional<ExerciceDetail> dernierDuDossier;
    const auto exercice = [&](ExerciceDetail&& e) {
        if (!dansLaPeriode(e, periode, aujourdhui))
            return;
        const bool garde = dossier.isEmpty() || e.dossier == dossier;
        if (periode != Periode::DernierExercice) {
            if (!e.dossier.isEmpty())
                t.dossiers.insert(e.dossier);
            if (garde)
                t.compter(e);
            return;
        }
        if (garde)
            dernierDuDossier = e;
        dernier = std::move(e);
    };
    try {
        t.lignesIllisibles = ParcourirFichierDetail(chemin, exercice);
    } catch (const ErreurES& e) {
        // Le message nomme le fichier : l'enseignant sait lequel réparer.
        throw ErreurES(u"Impossible d'ouvrir le fichier %1. %2"_s.arg(
            QDir::toNativeSeparators(chemin), e.texte()));
    }
    if (dernier && !dernier->dossier.isEmpty())
        t.dossiers.insert(dernier->dossier);
    if (dernierDuDossier)
        t.compter(*dernierDuDossier);
    t.joindreManques();
}

} // namespace

BilanClasse AnalyserGroupe(const QString& dossierBilans, const QString& dossierGroupe,
                           Periode periode, QDate aujourdhui, const QString& dossier,
                           Phonemiseur* phonemiseur, ListeErreurs liste)
{
    const QStringList eleves = ElevesDuDossier(dossierBilans, dossierGroupe);
    const bool listee = liste == ListeErreurs::Faite;
    BilanClasse bilan;

    // Lecture et comptes de chaque élève sur un cœur libre : c'est là qu'est le temps.
    std::vector<TravailEleve> travaux(static_cast<size_t>(eleves.size()));
    enParallele(eleves.size(), [&](qsizetype i) {
        TravailEleve& t = travaux[size_t(i)];
        t.ligne.eleve = eleves[i];
        t.repere.garderEssais = listee;
        lireEleve(t, CheminFichierEleve(dossierBilans, dossierGroupe, eleves[i], u"_Detail.txt"_s),
                  periode, aujourdhui, dossier);
    });

    Analyses analyses(phonemiseur);
    QSet<QString> dossiers;
    QHash<QString, ItemManque> manques;
    qsizetype nombreErreurs = 0;
    for (TravailEleve& t : travaux) {
        bilan.lignesIllisibles += t.lignesIllisibles;
        dossiers.unite(t.dossiers);
        for (auto it = t.manques.cbegin(); it != t.manques.cend(); ++it) {
            ItemManque& m = manques[it.key()];
            m.item = it.key();
            ++m.eleves;
            m.essais += *it;
        }
        t.globaux = analyses.ajouter(t.repere);
        t.premiere = nombreErreurs;
        nombreErreurs += t.repere.essais.size();
    }
    analyses.calculer();

    if (listee) {
        // Chaque élève remplit sa part des erreurs de la classe, déjà à sa taille.
        bilan.erreurs.resize(nombreErreurs);
        ErreurDatee* erreurs = bilan.erreurs.data();
        enParallele(eleves.size(), [&](qsizetype i) {
            TravailEleve& t = travaux[size_t(i)];
            ErreurDatee* suivante = erreurs + t.premiere;
            for (const EssaiRepere& r : std::as_const(t.repere.essais)) {
                const AnalyseErreur& a = analyses.analyse(t.globaux[r.analyse]);
                *suivante++ = erreurDatee(t.ligne.eleve, t.repere.entetes[r.exercice], a);
            }
        });
    }

    for (TravailEleve& t : travaux) {
        for (qsizetype p = 0; p < t.repere.paires.size(); ++p) {
            for (TypeErreur type : analyses.analyse(t.globaux[p]).types)
                t.ligne.parType[size_t(type)] += t.repere.occurrences[p];
        }
    }

    for (TravailEleve& t : travaux) {
        for (int type = 0; type < NombreTypesErreur; ++type)
            bilan.parType[size_t(type)] += t.ligne.parType[size_t(type)];
        bilan.eleves.append(std::move(t.ligne));
    }

    bilan.itemsManques = manques.values();
    std::sort(bilan.itemsManques.begin(), bilan.itemsManques.end(),
              [](const ItemManque& a, const ItemManque& b) {
                  if (a.eleves != b.eleves)
                      return a.eleves > b.eleves;
                  if (a.essais != b.essais)
                      return a.essais > b.essais;
                  return a.item < b.item;
              });

    bilan.dossiers = dossiers.values();
    std::sort(bilan.dossiers.begin(), bilan.dossiers.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        return c != 0 ? c < 0 : a < b;
    });
    return bilan;
}

} // namespace plumeson
