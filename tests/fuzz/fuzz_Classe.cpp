// Deux fichiers de détail de n'importe quel contenu (l'entrée coupée à "|||"), analysés en
// classe puis exportés : rien ne plante, rien n'est écrit dans le groupe, la classe vaut la
// somme de ses élèves analysés un à un, et chaque champ des deux exports se relit tel qu'il
// a été analysé.

#include "Commun.h"
#include "FauxPhonemiseur.h"
#include "Fichiers.h"

#include "Analyse.h"
#include "Detail.h"
#include "ExportCsv.h"
#include "ExportFlux.h"

#include <QDir>
#include <QSet>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

// Relit un export : marque d'ordre, lignes finies par CR LF, champs séparés par ";", entre
// guillemets (doublés dedans) quand il le faut. Vide quand la forme n'est pas respectée.
QList<QStringList> lireCsv(const QByteArray& octets, bool& correct)
{
    correct = false;
    if (!octets.startsWith("\xEF\xBB\xBF"))
        return {};
    const QString texte = QString::fromUtf8(octets.mid(3));
    QList<QStringList> lignes;
    QStringList champs;
    QString champ;
    qsizetype i = 0;
    while (i < texte.size()) {
        if (texte[i] == u'"' && champ.isEmpty()) {
            ++i;
            for (;;) {
                if (i >= texte.size())
                    return {};
                if (texte[i] == u'"') {
                    if (i + 1 < texte.size() && texte[i + 1] == u'"') {
                        champ += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                champ += texte[i++];
            }
            if (i < texte.size() && texte[i] != u';' && texte[i] != u'\r')
                return {};
            continue;
        }
        if (texte[i] == u';') {
            champs << champ;
            champ.clear();
            ++i;
        } else if (texte[i] == u'\r') {
            if (i + 1 >= texte.size() || texte[i + 1] != u'\n')
                return {};
            champs << champ;
            champ.clear();
            lignes << champs;
            champs.clear();
            i += 2;
        } else if (texte[i] == u'\n' || texte[i] == u'"') {
            return {};
        } else {
            champ += texte[i++];
        }
    }
    if (!champ.isEmpty() || !champs.isEmpty())
        return {};
    correct = true;
    return lignes;
}

// Un champ relu vaut sa valeur ; un champ qu'un tableur prendrait pour une formule peut
// avoir été neutralisé par une apostrophe devant.
bool memeChamp(const QString& lu, const QString& valeur)
{
    if (lu == valeur)
        return true;
    return lu.size() == valeur.size() + 1 && lu.startsWith(u'\'') && lu.endsWith(valeur);
}

bool memeLigne(const QStringList& lue, const QStringList& valeurs)
{
    if (lue.size() != valeurs.size())
        return false;
    for (qsizetype i = 0; i < lue.size(); ++i)
        if (!memeChamp(lue[i], valeurs[i]))
            return false;
    return true;
}

struct Octets final : SortieExport {
    QByteArray octets;
    void ecrire(QByteArrayView morceau) override { octets.append(morceau); }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    const qsizetype coupe = octets.indexOf("|||");
    const QList<QByteArray> fichiers{coupe < 0 ? octets : octets.first(coupe),
                                     coupe < 0 ? QByteArray() : octets.mid(coupe + 3)};
    const QStringList noms{u"Léa"_s, u"Tom"_s};

    fuzz::vider(travail);
    const QString bilans = travail + u"bilans/"_s;
    const QString groupe = bilans + u"CE1/"_s;
    QDir().mkpath(groupe);
    for (qsizetype e = 0; e < noms.size(); ++e) {
        test::ecrireOctets(groupe + noms[e] + u".txt"_s, {});
        test::ecrireOctets(groupe + noms[e] + u"_Detail.txt"_s, fichiers[e]);
    }

    // Le premier octet choisit la période et l'analyse sur les lettres seules ou qui entend.
    const uchar choix = octets.isEmpty() ? 0 : uchar(octets.at(0));
    test::FauxPhonemiseur faux;
    Phonemiseur* phonemiseur = (choix & 1) ? &faux : nullptr;
    const QList<Periode> periodes = ToutesLesPeriodes();
    const Periode periode = periodes[(choix >> 1) % periodes.size()];
    const QDate jour(2025, 1, 15);

    const auto avant = fuzz::instantane(bilans);
    Octets flux;
    const BilanClasse bilan =
        ExporterErreursGroupe(flux, bilans, groupe, periode, jour, {}, phonemiseur);
    EXIGER(fuzz::instantane(bilans) == avant);
    EXIGER(bilan.elevesLaisses.isEmpty());
    EXIGER(bilan.eleves.size() == noms.size());

    // Chaque élève analysé seul : la classe en est la somme, ses erreurs dans le même ordre.
    QList<ErreurDatee> seules;
    std::array<int, NombreTypesErreur> totaux{};
    int illisibles = 0;
    for (qsizetype e = 0; e < noms.size(); ++e) {
        const LectureDetail lecture = LireFichierDetail(groupe + noms[e] + u"_Detail.txt"_s);
        const AnalyseEleve seule = AnalyserEleve(lecture, periode, jour, phonemiseur, noms[e]);
        const LigneClasse& ligne = bilan.eleves[e];
        EXIGER(ligne.eleve == noms[e]);
        int exercices = 0;
        int items = 0;
        int premiers = 0;
        QSet<QString> manques; // items manqués de l'exercice, revenus sous le même nom
        for (const ExerciceDetail& x : ExercicesDeLaPeriode(lecture.exercices, periode, jour)) {
            exercices += !x.suite;
            if (!x.suite)
                manques.clear();
            for (const ItemDetail& item : x.items) {
                const bool premier = item.fini && item.essais == 1 && !item.dejaTente;
                if (premier) {
                    ++items;
                } else if (!item.dejaTente && !manques.contains(item.nomAffiche)) {
                    manques.insert(item.nomAffiche);
                    ++items;
                }
                premiers += premier;
            }
        }
        EXIGER(ligne.exercices == exercices && ligne.items == items &&
               ligne.reussisPremier == premiers);
        std::array<int, NombreTypesErreur> parType{};
        for (const ResumeType& r : seule.resume)
            parType[size_t(r.type)] = r.nombre;
        EXIGER(ligne.parType == parType);
        // Semaine par semaine, l'onglet de l'élève et la vue de la classe disent les mêmes
        // nombres ; leurs sommes ne dépassent pas celles de la période (un exercice sans date
        // n'a pas de semaine).
        EXIGER(seule.semaines == ligne.semaines);
        Semaine somme;
        for (const Semaine& s : ligne.semaines) {
            EXIGER(s.lundi.dayOfWeek() == 1 && s.exercices > 0);
            somme.exercices += s.exercices;
            somme.items += s.items;
            somme.reussisPremier += s.reussisPremier;
            for (int t = 0; t < NombreTypesErreur; ++t)
                somme.parType[size_t(t)] += s.parType[size_t(t)];
        }
        EXIGER(somme.exercices <= ligne.exercices && somme.items <= ligne.items &&
               somme.reussisPremier <= ligne.reussisPremier);
        for (int t = 0; t < NombreTypesErreur; ++t)
            EXIGER(somme.parType[size_t(t)] <= ligne.parType[size_t(t)]);
        for (int t = 0; t < NombreTypesErreur; ++t)
            totaux[size_t(t)] += parType[size_t(t)];
        illisibles += seule.lignesIllisibles;
        seules += seule.erreurs;
    }
    EXIGER(bilan.parType == totaux);
    EXIGER(bilan.lignesIllisibles == illisibles);
    EXIGER(bilan.nombreErreurs == seules.size());

    // L'export de toutes les erreurs, relu champ par champ.
    bool correct = false;
    const QList<QStringList> erreurs = lireCsv(flux.octets, correct);
    EXIGER(correct && erreurs.size() == seules.size() + 1);
    EXIGER(memeLigne(erreurs[0], {u"Élève"_s, u"Date"_s, u"Exercice"_s, u"Réponse attendue"_s,
                                  u"Réponse écrite"_s, u"Types"_s}));
    for (qsizetype i = 0; i < seules.size(); ++i) {
        const ErreurDatee& e = seules[i];
        EXIGER(memeLigne(erreurs[i + 1], {e.eleve, e.dateTexte, e.dossier, e.analyse.attendu,
                                          e.analyse.ecrit, TypesEnTexte(e.analyse.types)}));
    }

    // Celui des élèves et de leurs types.
    const QList<QStringList> classe = lireCsv(CsvClasse(bilan), correct);
    EXIGER(correct && classe.size() == bilan.eleves.size() + 1);
    for (qsizetype i = 0; i < bilan.eleves.size(); ++i) {
        const LigneClasse& l = bilan.eleves[i];
        QStringList valeurs{l.eleve, QString::number(l.exercices), QString::number(l.items),
                            QString::number(l.reussisPremier)};
        for (int n : l.parType)
            valeurs << QString::number(n);
        EXIGER(memeLigne(classe[i + 1], valeurs));
    }
    return 0;
}
