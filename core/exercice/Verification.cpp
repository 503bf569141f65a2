/*
 * Judges a typed answer and moves the exercise on until it ends. VerifierReponse counts the try,
 * ReponseJuste compares, then reponseJuste or reponseFausse logs the result and updates the bonus,
 * score and windows. A right answer draws the next item, and an empty draw leads to
 * TerminerExercice, which may start a whole new exercise before returning. NbEssais and lBonus
 * carry the state of the current item between clicks, and TirerItem resets both when it draws.
 */
#include "Verification.h"

#include "Depart.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "Resultats.h"
#include "Reussites.h"
#include "Selection.h"
#include "Texte.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

void pasBon(Contexte& ctx, const QString& texte)
{
    ctx.s.fenetres.montrerMessagePerso(texte, u"PasBon"_s);
}

void reponseJuste(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    ModeleForm1& f = ctx.form1;
    const QString tapee = f.eSaisie;

    f.Timer1Actif = false;
    etat.TempsTotal += etat.TempsItem;

    // A bonus still at 5 on the first try marks an item flagged N; an item flagged R starts at 1
    // and takes the next branch.
    if (etat.NbEssais == 1 && rogner(f.lBonus) == u"5"_s) {
        EcrireLignes(etat, {LignePremierEssai(tapee, etat.TempsItem)});
        NoterReussite(etat, tapee);
    } else if (etat.NbEssais == 1) {
        // Item tiré de nouveau : la table des réussites n'y gagne rien.
        EcrireLignes(etat, {LigneDejaTente(tapee, etat.TempsItem)});
    } else {
        EcrireLignes(etat, {FragmentFermeture(etat.TempsItem, etat.NbEssais)});
    }

    JouerBruitage(ctx, u"juste.wav"_s);
    ctx.s.fenetres.montrerMessagePerso(u"C'est bien, continue."_s, u"Bon"_s);

    // The bonus must be read before TirerItem replaces it. A new item missed once is worth 3 here,
    // and 1 more if it comes back and is found at the first try.
    etat.Score += rogner(f.lBonus).toInt();
    for (qsizetype i = 0; i < LignesEnUsage(etat); ++i) {
        LigneItem& ligne = etat.ListeItems[i];
        if (ligne.drapeau == u'O' || ligne.fichier != etat.ItemCourant)
            continue;
        // Only a first-try success retires the item. Otherwise R keeps it among the candidates, so
        // the exercise goes on until every line in use is O.
        if (etat.NbEssais == 1) {
            ligne.drapeau = u'O';
            ++etat.NbReussisPremierEssai;
            f.lNbItemsRepondus = QString::number(etat.NbReussisPremierEssai);
        } else {
            ligne.drapeau = u'R';
        }
        break;
    }
    f.lNote = QString::number(etat.Score);
    f.lNoteMaxi = QString::number(5 * etat.NbItemsChoisis);
    f.eSaisie.clear();
    f.eModele.clear();

    // Drawn after the log, score and flag are settled, because the draw resets NbEssais and must
    // see the new flag.
    etat.ItemCourant = TirerItem(ctx);
    f.bRepondreActif = false;
    f.eSaisieActif = false;
    // The buttons are set before this call since it can restart an exercise, whose own button
    // states must be the last ones applied.
    if (etat.ItemCourant.isEmpty())
        TerminerExercice(ctx);
    f.eSaisie.clear();
}

void reponseFausse(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    ModeleForm1& f = ctx.form1;
    const QString tapee = f.eSaisie;

    if (etat.NbEssais == 1) {
        if (!etat.NomEleve.isEmpty())
            NoterEchecPremierEssai(etat, etat.ItemCourant);
        EcrireFragment(etat, FragmentOuverture(NomAffiche(etat.ItemCourant), tapee));
    } else {
        EcrireFragment(etat, FragmentEssai(tapee));
    }

    JouerBruitage(ctx, u"faux.wav"_s);

    // A new item falls from 5 to 3, 2, 1, then 0 over four misses. An item that came back starts
    // at 1 and drops straight to 0, without passing through the formula, which would raise it to
    // 3.
    const QString bonus = rogner(f.lBonus);
    if (bonus == u"1"_s || bonus == u"0"_s)
        f.lBonus = u"0"_s;
    else if (etat.NbEssais <= 3)
        f.lBonus = QString::number(4 - etat.NbEssais);
    else
        f.lBonus = u"0"_s;

    const QString modele = TexteModele(etat.ItemCourant);
    switch (etat.NbEssais) {
    case 1:
        pasBon(ctx, u"Ce n'est pas la bonne réponse. Essaie encore."_s);
        break;
    case 2:
        pasBon(ctx, u"Non, la bonne réponse va s'afficher puis disparaître."_s);
        f.eModele = modele;
        // The model is painted before the wait, so that the pupil sees it before it is cleared.
        ctx.s.fenetres.repeindre();
        ctx.s.attente.attendre(1000);
        f.eModele.clear();
        break;
    case 3:
        pasBon(ctx, u"Observe la réponse, puis clique sur <OK>."_s);
        f.eModele = modele;
        ctx.s.fenetres.repeindre();
        // Le modèle reste visible sous le second message.
        pasBon(ctx, u"J'essaie encore."_s);
        f.eModele.clear();
        break;
    default:
        pasBon(ctx, u"Observe bien la réponse."_s);
        // From the fourth miss on, the model stays displayed while the pupil types; reponseJuste
        // clears it.
        f.eModele = modele;
        break;
    }
    // Taper de nouveau remplace la réponse fausse.
    f.demandeSelectionSaisie = true;
}

} // namespace

bool ReponseJuste(const QString& tapee, const QString& fichierItem)
{
    // Forme C des deux côtés : un "é" tapé vaut le "e" + accent d'un nom de fichier.
    const QString saisie = minuscules(rogner(FormeNormaleC(tapee)));
    // One match is enough, and an empty list accepts nothing. Both sides are trimmed and
    // lowercased, so " Chats " matches "chats".
    const QStringList attendues = ReponsesAttendues(fichierItem);
    for (const QString& attendue : attendues) {
        // Un blanc autour d'une réponse du nom ("chat £ chats") ne peut pas se taper.
        if (minuscules(rogner(attendue)) == saisie)
            return true;
    }
    return false;
}

void VerifierReponse(Contexte& ctx)
{
    // Counted before the check: both handlers rely on 1 meaning the first try.
    ++ctx.etat.NbEssais;
    if (ReponseJuste(ctx.form1.eSaisie, ctx.etat.ItemCourant))
        reponseJuste(ctx);
    else
        reponseFausse(ctx);
}

void TerminerExercice(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    ModeleForm1& f = ctx.form1;

    JouerBruitage(ctx, u"fin.wav"_s);
    // Uses lNote as displayed, so the caller must have refreshed it from Score first.
    EcrireLignes(etat, LignesFin(etat.TempsTotal, f.lNote, f.lNoteMaxi));
    EcrireRangee(etat, RangeeTermine(ctx.s.horloge.dateCourte(), f.lNote, f.lNoteMaxi,
                                     etat.DossierExercice));
    etat.ExerciceClos = true;

    // Built before any restart, because DemarrerExercice sets the time and the score back to 0.
    const QString question = u"Bravo "_s + etat.NomEleve + u" ! Exercice terminé en "_s +
                             DureeEnTexte(etat.TempsTotal, false) + u",\navec un score de "_s +
                             f.lNote + u" points.\n\nVeux-tu en sélectionner un autre ?"_s;
    if (ctx.s.boites.confirmation(question)) {
        RendreCourant(etat.DossierMedias);
        DemarrerExercice(ctx);
        return;
    }

    f.bRepondreActif = false;
    f.bEntendreActif = false;
    f.eSaisieActif = false;
    if (etat.ImpressionAutorisee && !etat.NomEleve.isEmpty() &&
        ctx.s.boites.confirmation(u"Veux-tu voir ton bilan ?"_s)) {
        // Pending successes are written before the report window opens; a failed write raises
        // ErreurES and the window is not shown.
        EcrireReussites(etat);
        // Même après le module enseignant, le bilan s'ouvre pour l'élève.
        etat.ModeEnseignant = false;
        ctx.s.fenetres.montrerBilans();
    }
    PartirAvecAdieu(ctx, 4000);
}

} // namespace plumeson
