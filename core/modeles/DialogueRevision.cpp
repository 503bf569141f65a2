/*
 * Prepares a revision exercise from the items a pupil or a group missed, then has it made. The
 * Preparer functions fill the model from the class view or the pupil's results: lire reads the
 * files into m.tous, and garder takes the first sNombre for display, so a change of number needs
 * no new reading. bCreerActif follows the kept items and the folder name, and Creer does nothing
 * without it. Creer passes m.items to CreerRevision and tells the outcome in a message box.
 */
#include "DialogueRevision.h"

#include "AnalyseBilan.h"
#include "Contexte.h"
#include "ErreurES.h"
#include "modeles/Classe.h"

#include <QDir>

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Sans voix chargée : les items dont l'exercice a disparu sont nommés, pas faits.
class SansVoix : public Synthese {
public:
    // Lets Creer pass a Synthese reference even when ctx.synthese is null.
    bool disponible() override { return false; }
    Son dire(const QString&, const ReglagesVoix&) override { return {}; }
};

QString ligneItem(const ItemAReviser& i, bool groupe)
{
    // Three wrong tries by two pupils give "chat : 2 élèves, 3 essais faux (sons/ch)"; for a
    // single pupil the count of pupils is left out.
    const QString essais =
        i.essaisFaux > 1 ? u"%1 essais faux"_s.arg(i.essaisFaux) : u"1 essai faux"_s;
    const QString qui =
        groupe ? (i.eleves > 1 ? u"%1 élèves, "_s.arg(i.eleves) : u"1 élève, "_s) : QString();
    return u"%1 : %2%3 (%4)"_s.arg(i.reponses.join(u" / "_s), qui, essais, i.dossier);
}

// Tous les items manqués, le plus manqué d'abord : le nombre choisi ensuite n'en garde que
// les premiers.
void lire(const Contexte& ctx, ModeleRevision& m)
{
    // Cleared because both calls below receive this list for their notices.
    m.avisLecture.clear();
    const QStringList fichiers =
        FichiersDetailDuGroupe(ctx.etat.DossierBilans, m.dossierGroupe, m.eleve, &m.avisLecture);
    m.tous = ItemsAReviser(fichiers, m.periode, m.aujourdhui, m.dossierFiltre,
                           std::numeric_limits<int>::max(), &m.avisLecture, m.chemins);
}

void garder(ModeleRevision& m)
{
    m.items = m.tous.mid(0, m.sNombre);
    m.lItems.clear();
    for (const ItemAReviser& i : std::as_const(m.items))
        m.lItems.append(ligneItem(i, m.eleve.isEmpty()));
    // A copy, because garder runs again at each change of number: adding the sentence to
    // avisLecture itself would repeat it.
    QStringList avis = m.avisLecture;
    if (m.items.isEmpty())
        avis.prepend(u"Aucun item manqué sur cette période : il n'y a rien à réviser."_s);
    m.lAvis = avis.join(u'\n');
    m.bCreerActif = !m.items.isEmpty() && !m.eDossier.trimmed().isEmpty();
}

} // namespace

namespace DialogueRevision {

void Preparer(const Contexte& ctx, ModeleRevision& m, const QString& groupe,
              const QString& dossierGroupe, const QString& eleve, Periode periode,
              const QString& dossierFiltre, QDate aujourdhui, const CheminsExercices* chemins)
{
    // Starts from default values, so nothing remains of an earlier opening. The arguments are
    // references and must not point into m, or they would be emptied here.
    m = ModeleRevision{};
    m.Caption = u"Exercice de révision"_s;
    m.dossierGroupe = dossierGroupe;
    m.eleve = eleve;
    m.periode = periode;
    m.dossierFiltre = dossierFiltre;
    m.aujourdhui = aujourdhui;
    m.lQui = u"Les items les plus manqués %1, sur la période « %2 », %3."_s.arg(
        eleve.isEmpty() ? u"par le groupe "_s + groupe : u"par "_s + eleve, NomPeriode(periode),
        dossierFiltre.isEmpty() ? u"dans tous les exercices"_s
                                : u"dans l'exercice « %1 »"_s.arg(dossierFiltre));
    m.eDossier = NomRevision(eleve.isEmpty() ? groupe : eleve, aujourdhui);
    // Needed by lire just below. The class view lends the paths it has already read; otherwise the
    // media folders are listed here.
    m.chemins = chemins ? *chemins : CheminsExercices::Lister(ctx.etat.DossierMedias);
    lire(ctx, m);
    garder(m);
}

void PreparerPourClasse(const Contexte& ctx, ModeleRevision& m, const ModeleClasse& classe)
{
    // The empty pupil name stands for the whole group.
    Preparer(ctx, m, classe.groupe, classe.dossierGroupe, {}, Classe::PeriodeChoisie(classe),
             Classe::DossierChoisi(classe), classe.aujourdhui, &classe.chemins);
}

bool PreparerPourEleve(const Contexte& ctx, ModeleRevision& m)
{
    const ModeleBilans& b = ctx.bilans;
    const QString eleve = b.cChoixEleve.texte();
    // Tested before m is touched, so a refusal leaves the model as it was.
    if (!ctx.etat.ModeEnseignant || eleve.isEmpty() || ctx.etat.DossierGroupe.isEmpty())
        return false;
    Preparer(ctx, m, b.cChoixGroupe.texte(), ctx.etat.DossierGroupe, eleve,
             PeriodeDeLaListe(b.cPeriode.choisi), {}, DateDuJour(ctx.s.horloge.dateCourte()));
    return true;
}

void NombreChange(ModeleRevision& m, int nombre)
{
    // 0 becomes 1 and anything above NombreMaxi is brought down to it.
    m.sNombre = std::clamp(nombre, 1, NombreMaxi);
    garder(m);
}

void DossierChange(ModeleRevision& m, const QString& dossier)
{
    m.eDossier = dossier;
    m.bCreerActif = !m.items.isEmpty() && !dossier.trimmed().isEmpty();
}

QString TexteAvancement(const ModeleRevision& m, int faits)
{
    const auto total = m.items.size();
    // Also protects the access below, where faits is an index: with 10 items, 0 announces "Item 1
    // sur 10" and 10 the closing sentence.
    if (faits >= total)
        return total > 1 ? u"Les %1 items sont faits."_s.arg(total) : u"L'item est fait."_s;
    // Une phrase entière élargirait la barre au-delà de l'écran.
    QString item = m.items.at(faits).reponses.join(u" / "_s);
    // One character is given up for the "…", so the result never exceeds LongueurItemAvancement.
    if (item.size() > LongueurItemAvancement)
        item = item.left(LongueurItemAvancement - 1).trimmed() + u'…';
    // The answer is inserted last, so a "%1" typed in it is not taken for a placeholder.
    return u"Item %1 sur %2 : « %3 »"_s.arg(faits + 1).arg(total).arg(item);
}

bool Creer(Contexte& ctx, ModeleRevision& m, const Avancement& avancer)
{
    if (!m.bCreerActif)
        return false;
    if (!ctx.ecrivainWav) {
        ctx.s.boites.erreur(u"L'écriture des sons est indisponible : l'exercice ne peut pas "
                            u"être fait."_s);
        return false;
    }
    SansVoix sansVoix;
    Synthese& voix = ctx.synthese ? *ctx.synthese : sansVoix;
    // Un "/" de trop au bout, comme le laisse un copier-coller, n'est pas un nom vide.
    QString relatif = m.eDossier.trimmed();
    while (relatif.endsWith(u'/'))
        relatif.chop(1);
    RevisionFaite faite;
    try {
        AvancementRevision suivre;
        // Without avancer, suivre stays empty. The lambda holds references to avancer and m, which
        // both outlive the call.
        if (avancer)
            suivre = [&](int faits, int total) {
                return avancer(faits, total, TexteAvancement(m, faits));
            };
        faite = CreerRevision(ctx.etat.DossierMedias, relatif, m.items, voix, {}, *ctx.ecrivainWav,
                              &m.chemins, suivre);
    } catch (const ErreurES& e) {
        ctx.s.boites.erreur(e.texte());
        return false;
    }
    // A cancelled run ends without a message.
    if (faite.annulee)
        return false;
    QString texte = u"L'exercice « %1 » est fait : %2. Les élèves le trouvent dans la liste "
                    u"des exercices."_s.arg(relatif, TexteRevisionFaite(faite));
    if (!faite.avis.isEmpty())
        texte += u"\n\n"_s + faite.avis.join(u'\n');
    ctx.s.boites.information(texte);
    return true;
}

} // namespace DialogueRevision

} // namespace plumeson
