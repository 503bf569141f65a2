/*
 * Turns a pupil's detail text into the analysis page, then lays that page out for screen and
 * print. The composer parses the text, has the period analysed, collects the notices, and puts the
 * flat list of errors back under their exercises. The page then holds plain data: one method turns
 * it into lines made of typed pieces, and the printed text is built from those same lines, so both
 * outputs keep the same content and order. The remaining functions serve the period list, the
 * current date and the notice about sounds.
 */
#include "AnalyseBilan.h"

#include "Phonemiseur.h"
#include "TypesErreurs.h"

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// An empty time drops the "à" part: "14/12/2023 - Dictées 1". Errors left without an exercise get
// this short form.
QString titreExercice(const QString& date, const QString& heure, const QString& dossier)
{
    QString titre = date;
    if (!heure.isEmpty())
        titre += u" à "_s + heure;
    return titre + u" - "_s + dossier;
}

EssaiAnalyse essai(const AnalyseErreur& analyse)
{
    return {analyse.attendu, analyse.ecarts, TypesEnTexte(analyse.types)};
}

Morceau bout(const QString& t, Morceau::Genre genre = Morceau::Texte)
{
    return {genre, t, {}};
}

Morceau ecarts(QList<Ecart> liste)
{
    return {Morceau::Ecarts, {}, std::move(liste)};
}

} // namespace

PageAnalyse ComposerPageAnalyse(QStringView detail, Periode periode, QDate aujourdhui,
                                Phonemiseur* phonemiseur, const QString& nomEleve)
{
    const LectureDetail lecture = LireDetail(detail);
    const AnalyseEleve analyse = AnalyserEleve(lecture, periode, aujourdhui, phonemiseur, nomEleve);

    PageAnalyse page;
    page.periode = NomPeriode(periode);
    if (analyse.lignesIllisibles > 0)
        page.avis << TexteLignesIllisibles(analyse.lignesIllisibles);
    if (analyse.exercicesSansDate > 0)
        page.avis << TexteExercicesSansDate(analyse.exercicesSansDate);
    if (const QString t = TexteSemainesLaissees(analyse.semainesLaissees, analyse.semaines);
        !t.isEmpty())
        page.avis << t;
    // A null phonemiseur is accepted here and handled like one that is not available: the page is
    // still composed, with a notice.
    if (!phonemiseur || !phonemiseur->disponible())
        page.avis << TexteSonsIndisponibles();
    page.resume = analyse.resume;
    page.semaines = analyse.semaines;

    // Les erreurs suivent l'ordre du fichier sans dire de quel exercice elles viennent :
    // chacune est rendue au sien en relisant les essais faux de la période dans le même ordre.
    // Deux exercices du même jour et du même dossier restent ainsi séparés.
    const QList<ExerciceDetail> exercices =
        ExercicesDeLaPeriode(lecture.exercices, periode, aujourdhui);
    const QList<ErreurDatee>& erreurs = analyse.erreurs;
    // Index of the next error to place. It only moves forward, and only on a match, so no error is
    // shown twice or lost.
    qsizetype suivante = 0;
    for (const ExerciceDetail& exercice : exercices) {
        ExerciceAnalyse groupe{titreExercice(exercice.dateTexte, exercice.heure, exercice.dossier),
                               {}};
        for (const ItemDetail& item : exercice.items) {
            for (const QString& ecrit : item.erreurs) {
                // Leaves only the loop over this item's attempts; the outer loops go on but find
                // nothing more to place.
                if (suivante >= erreurs.size())
                    break;
                const ErreurDatee& e = erreurs.at(suivante);
                // With errors "mezon", "mezon" and two exercises of the same day and folder
                // holding one "mezon" each, the first takes error 0 and the second error 1. An
                // attempt that does not match is passed over while the same error waits for the
                // next attempt.
                if (e.analyse.ecrit == ecrit && e.dateTexte == exercice.dateTexte &&
                    e.dossier == exercice.dossier) {
                    groupe.essais << essai(e.analyse);
                    ++suivante;
                }
            }
        }
        // An exercise without a placed error is not listed, which lets the empty list below mean
        // "nothing to show".
        if (!groupe.essais.isEmpty())
            page.exercices << groupe;
    }
    // Une erreur qui n'a pas retrouvé son exercice reste montrée, sous sa date et son dossier.
    for (; suivante < erreurs.size(); ++suivante) {
        const ErreurDatee& e = erreurs.at(suivante);
        const QString titre = titreExercice(e.dateTexte, {}, e.dossier);
        // Only the last group is compared, so consecutive errors with the same date and folder
        // share one heading.
        if (page.exercices.isEmpty() || page.exercices.last().titre != titre)
            page.exercices << ExerciceAnalyse{titre, {}};
        page.exercices.last().essais << essai(e.analyse);
    }

    // The period's exercises, not the errors, choose the sentence: none done, or all done without
    // a mistake.
    if (page.exercices.isEmpty()) {
        page.rien = exercices.isEmpty()
                        ? u"Aucun exercice n'a été fait sur cette période."_s
                        : u"Aucune erreur sur cette période : chaque mot a été écrit juste du "
                          u"premier coup. Bravo !"_s;
    }
    return page;
}

QList<LigneAnalyse> PageAnalyse::lignes() const
{
    QList<LigneAnalyse> l;
    for (const QString& a : avis)
        l << LigneAnalyse{bout(a, Morceau::Avis)};
    if (!avis.isEmpty())
        l << LigneAnalyse{};
    // Stops before the legend and the summary, which would have nothing to explain; notices are
    // already in place.
    if (!rien.isEmpty()) {
        l << LigneAnalyse{bout(rien)};
        return l;
    }
    // La légende porte ses propres marques : l'écran et le papier l'expliquent chacun à sa
    // façon.
    l << LigneAnalyse{bout(u"Légende : "_s),        ecarts({{GenreEcart::Change, u"a"_s, u"o"_s}}),
                      bout(u" lettre changée, "_s), ecarts({{GenreEcart::Manque, u"e"_s, {}}}),
                      bout(u" lettre oubliée, "_s), ecarts({{GenreEcart::Ajoute, {}, u"e"_s}}),
                      bout(u" lettre en trop"_s)};

    l << LigneAnalyse{} << LigneAnalyse{bout(u"Erreurs par type"_s, Morceau::Titre)};
    for (const ResumeType& r : resume) {
        QString ligne = u"  %1 : %2"_s.arg(NomTypeErreur(r.type)).arg(r.nombre);
        if (!r.exemples.isEmpty())
            ligne += u" (par exemple "_s + r.exemples.join(u", "_s) + u')';
        l << LigneAnalyse{bout(ligne)};
    }

    for (const ExerciceAnalyse& exercice : exercices) {
        l << LigneAnalyse{} << LigneAnalyse{bout(exercice.titre, Morceau::Titre)};
        // In print, such a line begins like "  maison : mai[s→z]on", followed by the types in
        // parentheses.
        for (const EssaiAnalyse& e : exercice.essais)
            l << LigneAnalyse{bout(u"  "_s + e.attendu + u" : "_s), ecarts(e.ecarts),
                              bout(u"  ("_s + e.types + u')')};
    }
    return l;
}

QString PageAnalyse::texte() const
{
    // Sur le papier, la liste des périodes n'est plus là pour dire laquelle.
    QStringList lignesTexte{u"Période : "_s + periode};
    // An empty line has no pieces and so becomes an empty string, which keeps the blank separators
    // on paper.
    for (const LigneAnalyse& ligne : lignes()) {
        QString t;
        for (const Morceau& m : ligne)
            t += m.genre == Morceau::Ecarts ? DifferenceEnTexte(m.ecarts) : m.texte;
        lignesTexte << t;
    }
    return lignesTexte.join(u'\n');
}

QStringList NomsPeriodes()
{
    QStringList noms;
    for (Periode p : ToutesLesPeriodes())
        noms << NomPeriode(p);
    return noms;
}

Periode PeriodeDeLaListe(int choisi)
{
    const QList<Periode> periodes = ToutesLesPeriodes();
    // The index must come from a list in the order of NomsPeriodes, which walks the same periods.
    // With no choice, -1 gives the default, as does an index past the end.
    return choisi >= 0 && choisi < periodes.size() ? periodes.at(choisi) : PERIODE_PAR_DEFAUT;
}

QDate DateDuJour(const QString& dateCourte)
{
    const QDate date = QDate::fromString(dateCourte, u"dd/MM/yyyy"_s);
    return date.isValid() ? date : QDate::currentDate();
}

QString TexteSonsIndisponibles()
{
    // The names come from the same function as the summary, so both use the same words.
    return u"Sans la synthèse vocale, absente de cet ordinateur, les types liés aux sons (%1, "
           u"%2, %3) ne sont pas disponibles : l'analyse se fait sur les lettres seules."_s.arg(
               NomTypeErreur(TypeErreur::Phonetique), NomTypeErreur(TypeErreur::Phonogramme),
               NomTypeErreur(TypeErreur::Homophone));
}

} // namespace plumeson
