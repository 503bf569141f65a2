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

// Les bornes de la mémoire d'une analyse de classe, en caractères gardés : quelques dizaines
// de mégaoctets quels que soient les fichiers, bien plus que n'en demande une vraie classe.
constexpr qsizetype CaracteresMaxPhonemes = 1024 * 1024;
constexpr qsizetype CaracteresMaxAnalyses = 4 * 1024 * 1024;
constexpr qsizetype CaracteresMaxManques = 2 * 1024 * 1024;
constexpr qsizetype ItemsMaxManques = 20000;
constexpr qsizetype DossiersMax = 1000;
// Les essais faux d'un élève sont analysés par paquets de cette taille.
constexpr qsizetype EssaisParPaquet = 4096;
constexpr qsizetype CaracteresParPaquet = 1024 * 1024;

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
        // Borné : une classe où rien ne se répète ne fait pas grossir la table sans fin.
        if (m_caracteres > CaracteresMaxPhonemes) {
            m_deja.clear();
            m_caracteres = 0;
        }
        m_caracteres += texte.size() + p.size();
        m_deja.insert(texte, p);
        return p;
    }

private:
    Phonemiseur* m_phonemiseur;
    std::mutex m_mutex;
    std::optional<bool> m_disponible;
    QHash<QString, QString> m_deja;
    qsizetype m_caracteres = 0;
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

// Les analyses des paires distinctes d'un élève, calculées en parallèle.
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

// Un item manqué revient dans l'exercice jusqu'à être juste du premier coup : chacune de ses
// lignes, "(déjà tenté)" ou de nouveau fausse, est le même item. Un item juste dès sa
// première présentation n'a qu'une ligne.
class CompteurItems {
public:
    struct Compte {
        bool nouveau = false; // sa première présentation dans l'exercice
        bool reussi = false;  // juste dès celle-ci
    };

    void nouvelExercice()
    {
        m_presentes.clear();
        m_caracteres = 0;
    }

    Compte compter(const ItemDetail& item)
    {
        if (item.dejaTente)
            return {};
        if (item.fini && item.essais == 1)
            return {true, true};
        if (m_presentes.contains(item.nomAffiche))
            return {};
        // Borné : un exercice démesuré compte ses items au-delà comme nouveaux.
        if (m_caracteres + item.nomAffiche.size() <= CaracteresMaxManques) {
            m_caracteres += item.nomAffiche.size();
            m_presentes.insert(item.nomAffiche);
        }
        return {true, false};
    }

private:
    // Les items manqués déjà présentés dans l'exercice en cours, par leur nom.
    QSet<QString> m_presentes;
    qsizetype m_caracteres = 0;
};

// Un exercice dans les comptes de sa semaine ; nulle sans date lisible.
Semaine* compterSemaine(ComptesSemaines& semaines, Semaine* courante, const ExerciceDetail& e)
{
    // Les morceaux d'un exercice démesuré restent dans la semaine de leur début.
    if (e.suite)
        return courante;
    Semaine* s = semaines.semaine(e.date);
    if (s)
        ++s->exercices;
    return s;
}

void compterItem(LigneClasse* ligne, Semaine* semaine, CompteurItems::Compte c)
{
    if (ligne) {
        ligne->items += c.nouveau;
        ligne->reussisPremier += c.reussi;
    }
    if (semaine) {
        semaine->items += c.nouveau;
        semaine->reussisPremier += c.reussi;
    }
}

// Un exercice que seules les périodes sans date peuvent compter ; ses morceaux comptent une
// fois.
bool sansDate(const ExerciceDetail& e)
{
    return !e.suite && !e.date.isValid();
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

QString TexteExercicesSansDate(int nombre)
{
    if (nombre <= 0)
        return {};
    if (nombre == 1)
        return u"1 exercice sans date lisible : compté seulement dans « Tout » et « Le dernier "
               u"exercice »"_s;
    return u"%1 exercices sans date lisible : comptés seulement dans « Tout » et « Le dernier "
           u"exercice »"_s.arg(nombre);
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
        // Les morceaux d'un exercice démesuré restent avec leur début.
        if (periode == Periode::DernierExercice && !e.suite)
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
    for (const ExerciceDetail& e : lecture.exercices)
        resultat.exercicesSansDate += sansDate(e);
    const QList<ExerciceDetail> exercices =
        ExercicesDeLaPeriode(lecture.exercices, periode, aujourdhui);
    Repere repere;
    ComptesSemaines semaines(aujourdhui);
    CompteurItems compteur;
    Semaine* semaine = nullptr;
    for (const ExerciceDetail& e : exercices) {
        repere.reperer(e);
        semaine = compterSemaine(semaines, semaine, e);
        if (!e.suite)
            compteur.nouvelExercice();
        for (const ItemDetail& item : e.items)
            compterItem(nullptr, semaine, compteur.compter(item));
    }
    Analyses analyses(phonemiseur);
    const QList<int> globaux = analyses.ajouter(repere);
    analyses.calculer();

    std::array<ResumeType, NombreTypesErreur> parType;
    for (int t = 0; t < NombreTypesErreur; ++t)
        parType[t].type = TypeErreur(t);
    resultat.erreurs.reserve(repere.essais.size());
    for (const EssaiRepere& r : std::as_const(repere.essais)) {
        const AnalyseErreur& a = analyses.analyse(globaux[r.analyse]);
        const ExerciceDetail& e = repere.entetes[r.exercice];
        resultat.erreurs.append(erreurDatee(nomEleve, e, a));
        Semaine* semaineEssai = semaines.trouver(e.date);
        for (TypeErreur type : a.types) {
            if (semaineEssai)
                ++semaineEssai->parType[size_t(type)];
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
    resultat.semaines = semaines.liste();
    resultat.semainesLaissees = semaines.laissees();
    return resultat;
}

int LigneClasse::pourcentPremier() const
{
    return PourcentArrondi(reussisPremier, items);
}

namespace {

qsizetype caracteres(const QStringList& liste)
{
    qsizetype n = 0;
    for (const QString& t : liste)
        n += t.size();
    return n;
}

// Les analyses déjà faites, partagées par les fils : la même faute revient chez tous les
// élèves. Bornée : pleine, elle est vidée et se remplit de nouveau.
class MemoireAnalyses {
public:
    bool chercher(const Paire& paire, AnalyseErreur& analyse)
    {
        const std::lock_guard verrou(m_mutex);
        const auto it = m_analyses.constFind(paire);
        if (it == m_analyses.cend())
            return false;
        analyse = *it;
        return true;
    }

    void garder(const Paire& paire, const AnalyseErreur& analyse)
    {
        // Les textes, et pour chaque écart deux textes et leur place.
        const qsizetype poids = caracteres(paire.reponses) + 3 * paire.ecrit.size() +
                                2 * analyse.attendu.size() + 32 * analyse.ecarts.size();
        // Une paire démesurée ne chasse pas toutes les autres : elle ne revient guère.
        if (poids > CaracteresMaxAnalyses / 64)
            return;
        const std::lock_guard verrou(m_mutex);
        if (m_analyses.contains(paire))
            return;
        if (m_caracteres + poids > CaracteresMaxAnalyses) {
            m_analyses.clear();
            m_caracteres = 0;
        }
        m_caracteres += poids;
        m_analyses.insert(paire, analyse);
    }

private:
    std::mutex m_mutex;
    QHash<Paire, AnalyseErreur> m_analyses;
    qsizetype m_caracteres = 0;
};

// Les items manqués et leurs essais faux ; bornée, un item nouveau au-delà n'est plus
// compté (une vraie classe en a quelques milliers).
class Manques {
public:
    void ajouter(const QString& item, int essais, int eleves)
    {
        auto it = m_items.find(item);
        if (it == m_items.end()) {
            if (m_items.size() >= ItemsMaxManques ||
                m_caracteres + item.size() > CaracteresMaxManques)
                return;
            m_caracteres += item.size();
            it = m_items.insert(item, ItemManque{item, 0, 0});
        }
        it->essais += essais;
        it->eleves += eleves;
    }

    const QHash<QString, ItemManque>& items() const { return m_items; }

private:
    QHash<QString, ItemManque> m_items;
    qsizetype m_caracteres = 0;
};

void noterDossier(QSet<QString>& dossiers, const QString& dossier)
{
    // Un nom démesuré n'est pas un dossier d'exercice.
    if (!dossier.isEmpty() && dossier.size() <= LongueurMaxAlignee && dossiers.size() < DossiersMax)
        dossiers.insert(dossier);
}

// Un élève lu exercice par exercice : ses comptes grandissent, ses essais faux passent par
// paquets bornés, analysés puis oubliés.
class LectureEleve {
public:
    LectureEleve(const QString& nom, MemoireAnalyses& memoire, Phonemiseur* phonemiseur,
                 const RecevoirErreurs* recevoir, QDate aujourdhui)
        : m_memoire(memoire), m_phonemiseur(phonemiseur), m_recevoir(recevoir),
          m_semaines(aujourdhui)
    {
        ligne.eleve = nom;
    }

    LigneClasse ligne;
    QSet<QString> dossiers;
    Manques manques;
    int lignesIllisibles = 0;
    int exercicesSansDate = 0;
    qsizetype erreurs = 0;

    void compter(const ExerciceDetail& e)
    {
        if (!e.suite) {
            ++ligne.exercices;
            m_compteur.nouvelExercice();
        }
        m_semaine = compterSemaine(m_semaines, m_semaine, e);
        const QDate lundi = m_semaine ? m_semaine->lundi : QDate();
        bool entete = false;
        for (const ItemDetail& item : e.items) {
            compterItem(&ligne, m_semaine, m_compteur.compter(item));
            if (item.erreurs.isEmpty())
                continue;
            noterManque(item.reponses, int(item.erreurs.size()));
            if (m_recevoir && !entete) {
                entete = true;
                m_entetes.append({e.date, e.dateTexte, e.dossier});
            }
            for (const QString& ecrit : item.erreurs) {
                m_essais.append({qsizetype(m_entetes.size()) - 1, lundi, {item.reponses, ecrit}});
                m_caracteres += ecrit.size() + 1;
            }
        }
        if (m_essais.size() >= EssaisParPaquet || m_caracteres >= CaracteresParPaquet)
            vider();
    }

    void finir()
    {
        vider();
        verserManques();
        ligne.semaines = m_semaines.liste();
        ligne.semainesLaissees = m_semaines.laissees();
    }

private:
    struct Entete {
        QDate date;
        QString dateTexte;
        QString dossier;
    };
    struct Essai {
        qsizetype entete;
        QDate lundi; // sa semaine, invalide sans date lisible
        Paire paire;
    };

    // Le lecteur fait partager une même liste de réponses aux lignes du même item : reconnue
    // à son adresse, elle n'est jointe qu'une fois. La liste gardée ici empêche son adresse
    // de resservir à une autre.
    void noterManque(const QStringList& reponses, int essais)
    {
        auto it = m_listes.find(reponses.constData());
        if (it == m_listes.end()) {
            if (m_listes.size() >= 4096)
                verserManques();
            it = m_listes.insert(reponses.constData(), {reponses, 0});
        }
        it->second += essais;
    }

    void verserManques()
    {
        // Deux listes égales à deux adresses se rejoignent ici ; l'élève compte une fois.
        QHash<QString, int> joints;
        for (const auto& [liste, essais] : std::as_const(m_listes))
            joints[liste.join(u" / "_s)] += essais;
        for (auto it = joints.cbegin(); it != joints.cend(); ++it)
            manques.ajouter(it.key(), *it, manques.items().contains(it.key()) ? 0 : 1);
        m_listes.clear();
    }

    // Analyse le paquet : chaque paire distincte une fois, déjà faite ou calculée (sur tous
    // les cœurs quand un seul élève est lu à la fois), puis les essais dans leur ordre.
    void vider()
    {
        if (m_essais.isEmpty())
            return;
        QHash<Paire, qsizetype> indices;
        QList<Paire> paires;
        QList<qsizetype> deEssai;
        deEssai.reserve(m_essais.size());
        for (const Essai& essai : std::as_const(m_essais)) {
            auto it = indices.constFind(essai.paire);
            if (it == indices.cend()) {
                it = indices.insert(essai.paire, paires.size());
                paires.append(essai.paire);
            }
            deEssai.append(*it);
        }
        QList<AnalyseErreur> analyses(paires.size());
        QList<qsizetype> aFaire;
        for (qsizetype p = 0; p < paires.size(); ++p) {
            if (!m_memoire.chercher(paires[p], analyses[p]))
                aFaire.append(p);
        }
        const auto calculer = [&](qsizetype k) {
            const Paire& paire = paires[aFaire[k]];
            analyses[aFaire[k]] = AnalyserErreur(paire.reponses, paire.ecrit, m_phonemiseur);
            m_memoire.garder(paire, analyses[aFaire[k]]);
        };
        if (m_recevoir) {
            enParallele(aFaire.size(), calculer);
        } else {
            for (qsizetype k = 0; k < aFaire.size(); ++k)
                calculer(k);
        }

        QList<ErreurDatee> rendues;
        if (m_recevoir)
            rendues.reserve(m_essais.size());
        Semaine* semaine = nullptr;
        for (qsizetype i = 0; i < m_essais.size(); ++i) {
            const AnalyseErreur& a = analyses[deEssai[i]];
            const QDate lundi = m_essais[i].lundi;
            if (!semaine || semaine->lundi != lundi)
                semaine = m_semaines.trouver(lundi);
            for (TypeErreur type : a.types) {
                ++ligne.parType[size_t(type)];
                if (semaine)
                    ++semaine->parType[size_t(type)];
            }
            if (m_recevoir) {
                const Entete& e = m_entetes[m_essais[i].entete];
                rendues.append({ligne.eleve, e.date, e.dateTexte, e.dossier, a});
            }
        }
        erreurs += m_essais.size();
        m_essais.clear();
        m_entetes.clear();
        m_caracteres = 0;
        if (m_recevoir)
            (*m_recevoir)(rendues);
    }

    MemoireAnalyses& m_memoire;
    Phonemiseur* m_phonemiseur;
    const RecevoirErreurs* m_recevoir;
    QList<Entete> m_entetes;
    QList<Essai> m_essais;
    qsizetype m_caracteres = 0;
    QHash<const QString*, std::pair<QStringList, int>> m_listes;
    CompteurItems m_compteur;
    ComptesSemaines m_semaines;
    Semaine* m_semaine = nullptr; // celle de l'exercice en cours
};

// Un fichier se parcourt sans être gardé. Pour le dernier exercice, un premier passage le
// trouve, un second le compte : un exercice démesuré n'est jamais gardé entier.
void lireEleve(LectureEleve& t, const QString& chemin, Periode periode, QDate aujourdhui,
               const QString& dossier, const CheminsExercices* chemins)
{
    const auto garde = [&](const ExerciceDetail& e) {
        return dossier.isEmpty() || e.dossier == dossier;
    };
    // Le dossier est reconnu à son début : les morceaux d'un exercice démesuré le gardent.
    QString cheminCourant;
    const auto situer = [&](ExerciceDetail& e) {
        if (!chemins)
            return;
        if (!e.suite)
            cheminCourant = chemins->chemin(e);
        e.dossier = cheminCourant;
    };
    try {
        if (periode != Periode::DernierExercice) {
            t.lignesIllisibles = ParcourirFichierDetail(chemin, [&](ExerciceDetail&& e) {
                t.exercicesSansDate += sansDate(e);
                situer(e);
                if (!dansLaPeriode(e, periode, aujourdhui))
                    return;
                noterDossier(t.dossiers, e.dossier);
                if (garde(e))
                    t.compter(e);
            });
        } else {
            qsizetype numero = -1;
            qsizetype dernierDuDossier = -1;
            std::optional<QString> dossierDernier;
            ParcourirFichierDetail(chemin, [&](ExerciceDetail&& e) {
                if (e.suite)
                    return;
                t.exercicesSansDate += sansDate(e);
                situer(e);
                ++numero;
                dossierDernier = e.dossier;
                if (garde(e))
                    dernierDuDossier = numero;
            });
            numero = -1;
            t.lignesIllisibles = ParcourirFichierDetail(chemin, [&](ExerciceDetail&& e) {
                if (!e.suite)
                    ++numero;
                if (numero == dernierDuDossier) {
                    situer(e);
                    t.compter(e);
                }
            });
            if (dossierDernier)
                noterDossier(t.dossiers, *dossierDernier);
        }
    } catch (const ErreurES& e) {
        // Le message nomme le fichier : l'enseignant sait lequel réparer.
        throw ErreurES(u"Impossible d'ouvrir le fichier %1. %2"_s.arg(
            QDir::toNativeSeparators(chemin), e.texte()));
    }
    t.finir();
}

} // namespace

BilanClasse AnalyserGroupe(const QString& dossierBilans, const QString& dossierGroupe,
                           Periode periode, QDate aujourdhui, const QString& dossier,
                           Phonemiseur* phonemiseur, const RecevoirErreurs& recevoir,
                           const CheminsExercices* chemins)
{
    const QStringList eleves = ElevesDuDossier(dossierBilans, dossierGroupe);
    std::optional<PhonemiseurPartage> partage;
    if (phonemiseur)
        partage.emplace(phonemiseur);
    MemoireAnalyses memoire;

    // Ce qui reste de chaque élève une fois lu : sa ligne, ou l'avis qui le laisse de côté.
    struct Resultat {
        std::optional<LigneClasse> ligne;
        QString avis;
        int lignesIllisibles = 0;
        int exercicesSansDate = 0;
    };
    std::vector<Resultat> resultats(static_cast<size_t>(eleves.size()));
    std::mutex mutex;
    Manques manques;
    QSet<QString> dossiers;
    qsizetype nombreErreurs = 0;

    const auto traiter = [&](qsizetype i) {
        Resultat& r = resultats[size_t(i)];
        LectureEleve t(eleves[i], memoire, partage ? &*partage : nullptr,
                       recevoir ? &recevoir : nullptr, aujourdhui);
        try {
            lireEleve(t,
                      CheminFichierEleve(dossierBilans, dossierGroupe, eleves[i], u"_Detail.txt"_s),
                      periode, aujourdhui, dossier, chemins);
        } catch (const ErreurES& e) {
            r.avis = u"Élève laissé de côté : %1. %2"_s.arg(eleves[i], e.texte());
            return;
        }
        r.ligne = std::move(t.ligne);
        r.lignesIllisibles = t.lignesIllisibles;
        r.exercicesSansDate = t.exercicesSansDate;
        const std::lock_guard verrou(mutex);
        for (const ItemManque& m : t.manques.items())
            manques.ajouter(m.item, m.essais, m.eleves);
        for (const QString& d : std::as_const(t.dossiers))
            noterDossier(dossiers, d);
        nombreErreurs += t.erreurs;
    };
    // Les erreurs se rendent élève après élève ; sans elles, chaque élève sur un cœur libre,
    // c'est là qu'est le temps.
    if (recevoir) {
        for (qsizetype i = 0; i < eleves.size(); ++i)
            traiter(i);
    } else {
        enParallele(eleves.size(), traiter);
    }

    BilanClasse bilan;
    for (Resultat& r : resultats) {
        if (!r.ligne) {
            bilan.elevesLaisses.append(r.avis);
            continue;
        }
        bilan.lignesIllisibles += r.lignesIllisibles;
        bilan.exercicesSansDate += r.exercicesSansDate;
        for (int type = 0; type < NombreTypesErreur; ++type)
            bilan.parType[size_t(type)] += r.ligne->parType[size_t(type)];
        bilan.eleves.append(std::move(*r.ligne));
    }
    bilan.nombreErreurs = nombreErreurs;
    ComptesSemaines semaines;
    for (const LigneClasse& l : std::as_const(bilan.eleves))
        semaines.ajouter(l.semaines, l.semainesLaissees);
    bilan.semaines = semaines.liste();
    bilan.semainesLaissees = semaines.laissees();

    bilan.itemsManques = manques.items().values();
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
