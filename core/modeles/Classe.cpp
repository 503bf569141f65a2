/*
 * Builds a teacher's view of one group over a period, then turns it into CSV exports or printable
 * text. Preparer comes first: it fixes the group, its folder, the day and the exercise paths that
 * later steps read from the model. Analyser then fills the results and warnings, and runs again
 * through FiltreChange when a filter moves. The pupil and week exports and the printout reuse
 * those stored results, while the full error export reads the pupils' files again under the same
 * filters.
 */
#include "Classe.h"

#include "AnalyseBilan.h"
#include "CheminExport.h"
#include "Contexte.h"
#include "ExportCsv.h"
#include "ExportFlux.h"
#include "Groupes.h"
#include "Phonemiseur.h"
#include "TableauTexte.h"
#include "Verrou.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace Classe {

// Returns false before touching the model when no real group is chosen, so earlier contents stay
// as they were. On success the old results, ticked types and warnings are cleared, but nothing is
// computed yet: Analyser has to follow.
bool Preparer(const Contexte& ctx, ModeleClasse& m, QDate aujourdhui)
{
    const QString groupe = ctx.bilans.cChoixGroupe.texte();
    if (groupe.isEmpty() || groupe == ChoisisTonGroupe)
        return false;
    m.groupe = groupe;
    m.dossierGroupe = DossierDuGroupe(ctx.etat.DossierBilans, groupe);
    m.Caption = u"Classe "_s + groupe;
    // The day is kept in the model so that the analysis and a later error export measure the
    // period from the same date, even if midnight passes in between.
    m.aujourdhui = aujourdhui;
    m.cPeriode.entrees = NomsPeriodes();
    // L'année en cours : ce que l'enseignant regarde d'abord.
    m.cPeriode.choisi = int(ToutesLesPeriodes().indexOf(Periode::AnneeScolaire));
    // Entry 0 stands for all folders; DossierChoisi relies on that position.
    m.cDossier = {{TousLesDossiers}, 0};
    m.chemins = CheminsExercices::Lister(ctx.etat.DossierMedias);
    m.bilan = {};
    m.types = {};
    m.lIllisibles.clear();
    m.lPhonemiseur.clear();
    m.lLaisses.clear();
    return true;
}

// An index outside the list, such as -1 for no choice, falls back to the whole history.
Periode PeriodeChoisie(const ModeleClasse& m)
{
    return ToutesLesPeriodes().value(m.cPeriode.choisi, Periode::Tout);
}

// Both entry 0 and -1 give an empty string, which means no folder filter.
QString DossierChoisi(const ModeleClasse& m)
{
    return m.cDossier.choisi > 0 ? m.cDossier.texte() : QString();
}

void Analyser(Contexte& ctx, ModeleClasse& m)
{
    // Read before the list is rebuilt below, because the index alone would point at another folder
    // once the entries change.
    const QString dossier = DossierChoisi(m);
    m.bilan = AnalyserGroupe(ctx.etat.DossierBilans, m.dossierGroupe, PeriodeChoisie(m),
                             m.aujourdhui, dossier, ctx.phonemiseur, {}, &m.chemins);
    // Un dossier choisi absent de la nouvelle période reste choisi : la vue le montre vide
    // au lieu de changer de filtre sous les yeux de l'enseignant.
    QStringList dossiers = m.bilan.dossiers;
    if (!dossier.isEmpty() && !dossiers.contains(dossier))
        dossiers << dossier;
    m.cDossier.entrees = QStringList{TousLesDossiers} + dossiers;
    // The folder was added above if it was absent, so indexOf finds it: with "A" chosen and only B
    // and C in the new period, the entries become all, B, C, A and the index 3.
    m.cDossier.choisi = dossier.isEmpty() ? 0 : int(m.cDossier.entrees.indexOf(dossier));
    QStringList illisibles{TexteLignesIllisibles(m.bilan.lignesIllisibles),
                           TexteExercicesSansDate(m.bilan.exercicesSansDate),
                           TexteSemainesLaissees(m.bilan.semainesLaissees, m.bilan.semaines)};
    // Warnings with nothing to say are empty strings; dropping them avoids blank lines in the
    // joined text.
    illisibles.removeAll(QString());
    m.lIllisibles = illisibles.join(u'\n');
    // Un verrou planté, plein, qu'un poste a mis de côté : dit à l'enseignant, jamais à l'élève.
    m.lLaisses = (m.bilan.elevesLaisses + AvisPresencesEcartees(m.dossierGroupe)).join(u'\n');
    const bool sons = ctx.phonemiseur && ctx.phonemiseur->disponible();
    m.lPhonemiseur =
        sons ? QString()
             : u"La synthèse vocale espeak-ng manque sur cet ordinateur : les erreurs qui "
               u"s'entendent (phonétique, homophone) sont devinées sur les lettres seules."_s;
}

bool FiltreChange(Contexte& ctx, ModeleClasse& m)
{
    return executerAction(ctx, [&] { Analyser(ctx, m); });
}

// Columns must stay in step with BullesEleves and ValeursEleve. The latter has no name column, so
// its value 0 belongs under heading 1.
QStringList EnTetesEleves()
{
    QStringList entetes{u"Élève"_s, u"Exercices"_s, u"Items"_s, u"Réussis au premier essai (%)"_s};
    for (TypeErreur t : TousLesTypesErreur())
        entetes << NomTypeErreur(t);
    return entetes;
}

QStringList BullesEleves()
{
    QStringList bulles{
        {},
        u"Exercices faits sur la période, finis ou interrompus."_s,
        u"Items de chaque exercice, chacun compté une fois : un item manqué qui revient dans "
        u"l'exercice reste un seul item."_s,
        u"Part des items écrits justes dès leur première présentation ; un item juste quand "
        u"il revient après une erreur n'y compte pas."_s,
    };
    for (TypeErreur t : TousLesTypesErreur())
        bulles << u"Essais faux de type « %1 » (un essai peut avoir plusieurs types)."_s.arg(
            NomTypeErreur(t));
    return bulles;
}

QList<int> ValeursEleve(const LigneClasse& ligne)
{
    QList<int> valeurs{ligne.exercices, ligne.items, ligne.pourcentPremier()};
    // Values come in array order while the headings follow TousLesTypesErreur, so that list must
    // keep the order of the enum values used as indexes into parType.
    for (int n : ligne.parType)
        valeurs << n;
    return valeurs;
}

QString LegendeExport(GenreExport genre)
{
    switch (genre) {
    case GenreExport::ElevesEtTypes:
        return u"Élèves et types d'erreurs"_s;
    case GenreExport::ToutesLesErreurs:
        return u"Toutes les erreurs"_s;
    case GenreExport::Semaines:
        break;
    }
    return u"Progrès par semaine"_s;
}

QString NomExport(const ModeleClasse& m, GenreExport genre)
{
    const QString quoi = genre == GenreExport::ElevesEtTypes      ? u"élèves"_s
                         : genre == GenreExport::ToutesLesErreurs ? u"erreurs"_s
                                                                  : u"semaines"_s;
    // Both arguments go into a single arg call, so a group name that itself contains "%2" is not
    // expanded a second time.
    return u"Classe %1 - %2.csv"_s.arg(m.groupe, quoi);
}

namespace {

// La vue ne garde pas chaque essai faux : ils sont relus, sous les mêmes filtres, pour cet
// export seul.
void exporterErreurs(Contexte& ctx, const ModeleClasse& m, SortieExport& sortie)
{
    ExporterErreursGroupe(sortie, ctx.etat.DossierBilans, m.dossierGroupe, PeriodeChoisie(m),
                          m.aujourdhui, DossierChoisi(m), ctx.phonemiseur, &m.chemins);
}

// Collects in memory the pieces that exporterErreurs would otherwise send to a file, so one
// routine serves both outputs.
struct Octets final : SortieExport {
    QByteArray octets;
    void ecrire(QByteArrayView morceau) override { octets.append(morceau); }
};

} // namespace

QByteArray ContenuExport(Contexte& ctx, const ModeleClasse& m, GenreExport genre)
{
    if (genre == GenreExport::ElevesEtTypes)
        return CsvClasse(m.bilan);
    if (genre == GenreExport::Semaines)
        return CsvSemaines(m.bilan);
    Octets sortie;
    exporterErreurs(ctx, m, sortie);
    return sortie.octets;
}

// An empty result means no export: the dialog was cancelled, the path was refused, or the
// replacement was declined.
QString CheminExport(Contexte& ctx, const QString& choisi)
{
    if (choisi.isEmpty())
        return choisi;
    const bool ajoute = !choisi.endsWith(u".csv"_s, Qt::CaseInsensitive);
    const QString chemin = ajoute ? choisi + u".csv"_s : choisi;
    // Même accepté dans le dialogue : ni le fichier d'un élève, ni un exercice, ni plumeson.ini.
    const QString refus =
        RefusExport(chemin, {ctx.etat.DossierBilans, ctx.etat.DossierMedias, ctx.dossierProgramme});
    if (!refus.isEmpty()) {
        ctx.s.boites.erreur(refus);
        return {};
    }
    // With ".csv" already typed, the path is the one picked in the dialog. Otherwise "notes" has
    // become "notes.csv", a name the user has not been asked about, hence the question below.
    if (!ajoute)
        return chemin;
    const QFileInfo info(chemin);
    // exists() follows links and is false for one whose target is gone, so the link itself is
    // tested too.
    if ((info.exists() || info.isSymLink()) &&
        !ctx.s.boites.confirmation(
            u"Le fichier « %1 » existe déjà. Voulez-vous le remplacer ?"_s.arg(
                QDir::toNativeSeparators(chemin))))
        return {};
    return chemin;
}

bool Exporter(Contexte& ctx, const ModeleClasse& m, GenreExport genre, const QString& chemin)
{
    return executerAction(ctx, [&] {
        if (genre != GenreExport::ToutesLesErreurs) {
            EcrireExport(chemin, ContenuExport(ctx, m, genre));
            return;
        }
        FichierExport fichier(chemin);
        exporterErreurs(ctx, m, fichier);
        // Reached only once every error has been written; an exception on the way skips it.
        fichier.valider();
    });
}

QString TexteImpression(const ModeleClasse& m)
{
    QStringList texte{m.Caption + u" - "_s + m.cPeriode.texte() + u" - "_s + m.cDossier.texte()};
    for (const QString& l : {m.lPhonemiseur, m.lLaisses, m.lIllisibles}) {
        if (!l.isEmpty())
            texte << l;
    }

    // Les dix types ne tiennent pas en colonnes sur la page : chaque élève les a sous sa
    // ligne, ceux qu'il a faits seulement.
    QList<QStringList> eleves;
    for (const LigneClasse& l : m.bilan.eleves) {
        const QList<int> v = ValeursEleve(l);
        eleves << QStringList{l.eleve, QString::number(v.at(0)), QString::number(v.at(1)),
                              QString::number(v.at(2))};
    }
    // Only the first four headings are kept, to match the name and three figures in each row.
    const QStringList tableEleves = TableauEnTexte(EnTetesEleves().mid(0, 4), eleves);
    texte << QString() << tableEleves.first();
    for (qsizetype i = 0; i < m.bilan.eleves.size(); ++i) {
        texte << tableEleves.at(i + 1);
        QStringList types;
        const LigneClasse& l = m.bilan.eleves.at(i);
        for (TypeErreur t : TousLesTypesErreur()) {
            if (const int n = l.parType.at(size_t(t)))
                types << NomTypeErreur(t) + u' ' + QString::number(n);
        }
        if (!types.isEmpty())
            texte << u"    "_s + types.join(u", "_s);
    }

    QList<QStringList> items;
    for (const ItemManque& i : m.bilan.itemsManques)
        items << QStringList{i.item, QString::number(i.eleves), QString::number(i.essais)};
    texte << QString() << u"Items les plus manqués"_s
          << TableauEnTexte({u"Item"_s, u"Élèves"_s, u"Essais"_s}, items);

    // Unlike the pupils' lines, the group table also lists types with a count of zero.
    QList<QStringList> types;
    for (TypeErreur t : TousLesTypesErreur())
        types << QStringList{NomTypeErreur(t), QString::number(m.bilan.parType.at(size_t(t)))};
    texte << QString() << u"Erreurs du groupe par type"_s
          << TableauEnTexte({u"Type"_s, u"Erreurs"_s}, types);
    texte << QString() << TexteProgres(m.bilan.semaines, m.types.montres(m.bilan.semaines));
    return texte.join(u'\n');
}

} // namespace Classe

} // namespace plumeson
