/*
 * Groups exercises into weeks keyed by their Monday, then turns those weeks into curves, sentences
 * and tables. ComptesSemaines collects the totals, through semaine for a single exercise or
 * ajouter for a list already counted, and tallies what it leaves out. Its liste then feeds
 * SemainesSuivies, which fills the gaps for the curves and for DescriptionProgres, while
 * LignesProgres keeps just the weeks with exercises. The functions that read the first or last
 * week as a boundary need the list sorted from oldest to newest.
 */
#include "Progres.h"

#include "TableauTexte.h"

#include <algorithm>
#include <cmath>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Dix années scolaires : bien au-delà de ce qu'un enseignant regarde d'un coup.
constexpr qsizetype SemainesSuiviesMax = 10 * 53;

// Le lundi de la première semaine des courbes : au plus les dix dernières années.
QDate premierLundiSuivi(const QList<Semaine>& semaines)
{
    // The list must not be empty. Both ends count, hence the minus one: going back 529 weeks from
    // the last Monday leaves at most 530 weeks.
    return std::max(semaines.first().lundi,
                    semaines.last().lundi.addDays(-7 * (SemainesSuiviesMax - 1)));
}

QString dateCourte(QDate jour)
{
    return jour.toString(u"dd/MM/yyyy"_s);
}

// "Semaine du 02/09/2024"
QString NomSemaine(const Semaine& semaine)
{
    return u"Semaine du "_s + dateCourte(semaine.lundi);
}

} // namespace

int PourcentArrondi(int part, int total)
{
    // A total of zero gives 0 instead of a division by zero. Halves round up: 1 out of 8 is 12.5
    // and gives 13.
    return total > 0 ? int(std::lround(100.0 * part / total)) : 0;
}

int Semaine::pourcentPremier() const
{
    return PourcentArrondi(reussisPremier, items);
}

QDate LundiDe(QDate jour)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Wednesday moves back 2 days, a Sunday
    // 6, and a Monday stays put.
    return jour.isValid() ? jour.addDays(1 - jour.dayOfWeek()) : QDate();
}

SemainesLaissees& SemainesLaissees::operator+=(const SemainesLaissees& autres)
{
    aVenir += autres.aVenir;
    anciens += autres.anciens;
    return *this;
}

QString TexteSemainesLaissees(const SemainesLaissees& laissees)
{
    QStringList phrases;
    if (laissees.aVenir == 1)
        phrases << u"1 exercice daté après aujourd'hui n'est pas dans les progrès par semaine : "
                   u"l'horloge d'un poste était sans doute mal réglée."_s;
    else if (laissees.aVenir > 1)
        phrases << u"%1 exercices datés après aujourd'hui ne sont pas dans les progrès par "
                   u"semaine : l'horloge d'un poste était sans doute mal réglée."_s.arg(
                       laissees.aVenir);
    if (laissees.anciens > 0)
        phrases << u"Les progrès par semaine s'arrêtent aux %1 dernières semaines : %2."_s
                       .arg(ComptesSemaines::SemainesMax)
                       .arg(laissees.anciens > 1
                                ? u"%1 exercices plus anciens n'y sont pas"_s.arg(laissees.anciens)
                                : u"1 exercice plus ancien n'y est pas"_s);
    return phrases.join(u' ');
}

QString TexteSemainesLaissees(const SemainesLaissees& laissees, const QList<Semaine>& courbes)
{
    // This first phrase may be empty; removeAll drops it before the join, which would otherwise
    // leave a leading space.
    QStringList phrases{TexteSemainesLaissees(laissees)};
    int avant = 0;
    if (!courbes.isEmpty()) {
        // Uses the same starting Monday as SemainesSuivies, so the exercises counted here are
        // exactly those the curves leave out.
        const QDate debut = premierLundiSuivi(courbes);
        for (const Semaine& s : courbes) {
            if (s.lundi < debut)
                avant += s.exercices;
        }
    }
    if (avant > 0)
        phrases << u"Les courbes montrent les dix dernières années : %1."_s.arg(
            avant > 1 ? u"%1 exercices plus anciens n'y sont pas"_s.arg(avant)
                      : u"1 exercice plus ancien n'y est pas"_s);
    phrases.removeAll(QString());
    return phrases.join(u' ');
}

Semaine* ComptesSemaines::semaine(QDate jour)
{
    const QDate lundi = LundiDe(jour);
    // An exercise with an unreadable date gets no week and is not counted among those left out.
    if (!lundi.isValid())
        return nullptr;
    // The day itself is compared, not its Monday: on a Wednesday, an exercise dated Friday of the
    // same week is refused. Without a valid current date, nothing is treated as future. Each
    // refused call adds one, so call this once per exercise.
    if (m_aujourdhui.isValid() && jour > m_aujourdhui) {
        ++m_laissees.aVenir;
        return nullptr;
    }
    return placer(lundi, 1);
}

// Finds or creates a week but adds nothing to its totals; that is left to the caller. The
// exercices argument is used only to count what is lost if the week is refused. The returned
// pointer stops being valid once a later call evicts that week.
Semaine* ComptesSemaines::placer(QDate lundi, int exercices)
{
    auto it = m_semaines.find(lundi);
    if (it != m_semaines.end())
        return &it->second;
    // Pleine, elle garde les semaines les plus récentes : ce sont celles qu'on regarde.
    if (qsizetype(m_semaines.size()) >= SemainesMax) {
        // When full, a week older than the oldest one kept is refused; otherwise the oldest gives
        // up its place. An evicted week therefore cannot come back with partial totals, since it
        // is now older than all those kept.
        if (lundi < m_semaines.begin()->first) {
            m_laissees.anciens += exercices;
            return nullptr;
        }
        // The count has to be read before the erase destroys the week.
        m_laissees.anciens += m_semaines.begin()->second.exercices;
        m_semaines.erase(m_semaines.begin());
    }
    Semaine nouvelle;
    nouvelle.lundi = lundi;
    return &m_semaines.emplace(lundi, nouvelle).first->second;
}

Semaine* ComptesSemaines::trouver(QDate jour)
{
    // Les erreurs d'un exercice à venir ne vont pas à la semaine de ses voisins d'avant.
    if (m_aujourdhui.isValid() && jour > m_aujourdhui)
        return nullptr;
    // A lookup that creates no week and counts nothing as left out. An invalid day finds nothing,
    // because semaine and ajouter both reject invalid dates before placing a week.
    const auto it = m_semaines.find(LundiDe(jour));
    return it != m_semaines.end() ? &it->second : nullptr;
}

void ComptesSemaines::ajouter(const QList<Semaine>& semaines, const SemainesLaissees& laissees)
{
    m_laissees += laissees;
    for (const Semaine& s : semaines) {
        // The whole week's exercise count is passed, so refusing a week of 12 exercises adds 12 to
        // those too old, not 1.
        Semaine* total = s.lundi.isValid() ? placer(s.lundi, s.exercices) : nullptr;
        if (!total)
            continue;
        total->exercices += s.exercices;
        total->items += s.items;
        total->reussisPremier += s.reussisPremier;
        for (size_t t = 0; t < s.parType.size(); ++t)
            total->parType[t] += s.parType[t];
    }
}

QList<Semaine> ComptesSemaines::liste() const
{
    QList<Semaine> l;
    l.reserve(qsizetype(m_semaines.size()));
    for (const auto& [lundi, s] : m_semaines)
        l.append(s);
    return l;
}

QList<Semaine> SemainesSuivies(const QList<Semaine>& semaines)
{
    QList<Semaine> suivies;
    if (semaines.isEmpty())
        return suivies;
    const QDate fin = semaines.last().lundi;
    QDate lundi = premierLundiSuivi(semaines);
    // Skips the weeks before the window; the binary search relies on the ascending order.
    auto s = std::lower_bound(semaines.cbegin(), semaines.cend(), lundi,
                              [](const Semaine& a, QDate d) { return a.lundi < d; });
    // From weeks starting 02/09 and 16/09, this yields three entries, with an empty one for 09/09.
    // The iterator moves on only when the dates match, so each date must be a distinct Monday: a
    // duplicate or another weekday would block it and leave the following weeks empty.
    for (; lundi <= fin; lundi = lundi.addDays(7)) {
        if (s != semaines.cend() && s->lundi == lundi) {
            suivies.append(*s++);
        } else {
            Semaine vide;
            vide.lundi = lundi;
            suivies.append(vide);
        }
    }
    return suivies;
}

QList<TypeErreur> TypesLesPlusFrequents(const QList<Semaine>& semaines, int nombre)
{
    std::array<qint64, NombreTypesErreur> totaux{};
    for (const Semaine& s : semaines) {
        for (size_t t = 0; t < totaux.size(); ++t)
            totaux[t] += s.parType[t];
    }
    QList<TypeErreur> types;
    for (TypeErreur t : TousLesTypesErreur()) {
        // Types that never occur are dropped, so the result can be shorter than nombre.
        if (totaux[size_t(t)] > 0)
            types.append(t);
    }
    // A stable sort keeps tied types in the order of TousLesTypesErreur, so the selection does not
    // vary between calls.
    std::stable_sort(types.begin(), types.end(), [&](TypeErreur a, TypeErreur b) {
        return totaux[size_t(a)] > totaux[size_t(b)];
    });
    // A negative length would make mid return the whole list, hence the floor at zero.
    return types.mid(0, std::max(nombre, 0));
}

QList<TypeErreur> TypesCoches::montres(const QList<Semaine>& semaines) const
{
    // Until a choice is made, the three most frequent types follow the weeks given. An empty
    // choice is still a choice and shows no type.
    return choisis ? *choisis : TypesLesPlusFrequents(semaines, 3);
}

void TypesCoches::cocher(const QList<Semaine>& semaines, TypeErreur type, bool coche)
{
    // Starts from what is currently shown, so the first click also freezes the default types:
    // unticking the second of three stores the other two. Removing before appending avoids
    // duplicates and moves a type ticked again to the end.
    QList<TypeErreur> types = montres(semaines);
    types.removeAll(type);
    if (coche)
        types.append(type);
    choisis = types;
}

QString DescriptionProgres(const QList<Semaine>& suivies, const QList<TypeErreur>& types)
{
    QStringList phrases;
    for (qsizetype i = 0; i < suivies.size(); ++i) {
        const Semaine& s = suivies.at(i);
        if (s.vide()) {
            // Une suite de semaines sans exercice, dite une fois : des vacances, le plus souvent.
            qsizetype j = i;
            // j stops at the last empty week of the run. If indexes 3 to 5 are empty, one sentence
            // covers them up to the Sunday of week 5, and the loop resumes at 6.
            while (j + 1 < suivies.size() && suivies.at(j + 1).vide())
                ++j;
            phrases << (j == i
                            ? u"%1 : aucun exercice"_s.arg(NomSemaine(s))
                            : u"Du %1 au %2 : aucun exercice"_s.arg(
                                  dateCourte(s.lundi), dateCourte(suivies.at(j).lundi.addDays(6))));
            i = j;
            continue;
        }
        QString phrase = u"%1 : %2 items, %3 % réussis au premier essai"_s.arg(NomSemaine(s))
                             .arg(s.items)
                             .arg(s.pourcentPremier());
        for (TypeErreur t : types)
            phrase += u", %1 %2"_s.arg(NomTypeErreur(t)).arg(s.parType.at(size_t(t)));
        phrases << phrase;
    }
    return phrases.isEmpty() ? TexteAucuneSemaine() : phrases.join(u". "_s) + u'.';
}

QStringList EnTetesProgres(const QList<TypeErreur>& types)
{
    // These columns must stay in the same order as the cells built by LignesProgres, with the
    // types last in both.
    QStringList entetes{u"Semaine"_s, u"Exercices"_s, u"Items"_s,
                        u"Réussis au premier essai (%)"_s};
    for (TypeErreur t : types)
        entetes << NomTypeErreur(t);
    return entetes;
}

QList<QStringList> LignesProgres(const QList<Semaine>& semaines, const QList<TypeErreur>& types)
{
    QList<QStringList> lignes;
    for (const Semaine& s : semaines) {
        // Empty weeks are skipped, so a list with its gaps filled gives the same table as the raw
        // one.
        if (s.vide())
            continue;
        QStringList l{dateCourte(s.lundi), QString::number(s.exercices), QString::number(s.items),
                      QString::number(s.pourcentPremier())};
        for (TypeErreur t : types)
            l << QString::number(s.parType.at(size_t(t)));
        lignes << l;
    }
    return lignes;
}

QStringList TexteProgres(const QList<Semaine>& semaines, const QList<TypeErreur>& types)
{
    QStringList texte{u"Progrès par semaine"_s};
    const QList<QStringList> lignes = LignesProgres(semaines, types);
    // With no rows, the title is followed by the explanatory sentence instead of a table holding
    // only headers.
    if (lignes.isEmpty())
        return texte << TexteAucuneSemaine();
    return texte + TableauEnTexte(EnTetesProgres(types), lignes);
}

QString TexteAucuneSemaine()
{
    return u"Aucun exercice daté sur cette période : il n'y a pas encore de progrès à montrer "
           u"semaine par semaine."_s;
}

} // namespace plumeson
