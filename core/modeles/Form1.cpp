/*
 * Runs the exercise window: the handlers change ctx.form1 and ctx.etat, and leave sound and
 * windows to ctx.s. FormCreate must come before FormActivate, because it sets PremiereActivation,
 * which lets the start-up sequence run. Listening then opens the answer field and, on an item's
 * first listen, starts the clock that Timer1Timer advances. Answers go to VerifierReponse, and
 * Enter and Escape reach the same handlers as the buttons.
 */
#include "Form1.h"

#include "Depart.h"

#include "Configuration.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "Journal.h"
#include "Reussites.h"
#include "Selection.h"
#include "Texte.h"
#include "Verification.h"

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

constexpr int ENTREE = 13;
constexpr int ECHAP = 27;
// Assez lent pour détacher les syllabes, assez vif pour garder la voix naturelle.
constexpr double VITESSE_LENTE = 0.7;

} // namespace

void FormCreate(Contexte& ctx)
{
    Etat& e = ctx.etat;
    e.CheminLogSon.clear();
    e.MotDePasseEnseignant.clear();
    e.DossierBilans.clear();
    e.PremiereActivation = true;
    e.MotDePasseActif = true;
    e.ImpressionAutorisee = true;
    e.AjoutEleveAutorise = true;
    e.EnregistrementSon = false;

    ctx.form1.mMessage.clear();
    const QString image = ctx.fichierProgramme(u"plumeson_pardefaut.jpg"_s);
    // Hidden and emptied first, so a missing default image leaves no explanation showing.
    ctx.form1.iExplicationVisible = false;
    ctx.form1.iExplication.clear();
    if (FichierExiste(image))
        MontrerExplication(ctx, image);
}

QString TitrePrincipal()
{
    return u"Plumeson - Version 2.0"_s;
}

void FormActivate(Contexte& ctx)
{
    if (!ctx.etat.PremiereActivation)
        return;
    ChargerConfiguration(ctx);
    // Tested once the configuration is loaded: a count of 0 or below becomes 999.
    if (ctx.etat.ReponsesNecessaires < 1)
        ctx.etat.ReponsesNecessaires = 999;
    CreerJournalTemporaire(ctx);
    const QString titre = TitrePrincipal();
    ctx.s.fenetres.titreApplication(titre);
    ctx.form1.Caption = titre;
    ctx.s.fenetres.repeindre();
    DemarrerExercice(ctx);
    // Cleared last: if a step above throws, the flag stays true and the next activation runs the
    // whole sequence again.
    ctx.etat.PremiereActivation = false;
}

void bEntendreClick(Contexte& ctx)
{
    Etat& e = ctx.etat;
    ModeleForm1& f = ctx.form1;
    if (!e.ItemCourant.isEmpty()) {
        ctx.s.son.jouer(e.DossierExercice + u'/' + e.ItemCourant);
        // Reached only once jouer has returned: if it throws, the answer controls stay as they
        // were.
        f.bRepondreActif = true;
        f.eSaisieActif = true;
        f.demandeFocusSaisie = true;
    }
    // First listen only: the clock starts from 0 and the item's companion text and image are
    // shown. A later listen just replays the sound, so the time already counted is kept.
    if (e.PremiereEcoute) {
        f.Timer1Actif = true;
        e.TempsItem = 0;
        const QString texte = TrouverCompagnon(e.DossierExercice, e.ItemCourant, u".TXT"_s);
        if (!texte.isEmpty())
            f.mMessage += LireLignes(texte);
        const QString image = TrouverCompagnon(e.DossierExercice, e.ItemCourant, u".JPG"_s);
        if (!image.isEmpty())
            MontrerExplication(ctx, image);
        e.PremiereEcoute = false;
    }
}

bool LentementActif(const Contexte& ctx)
{
    // PremiereEcoute revient à vrai à chaque tirage : l'item suivant s'écoute d'abord en entier.
    return ctx.form1.bEntendreActif && !ctx.etat.PremiereEcoute && !ctx.etat.ItemCourant.isEmpty();
}

void bLentementClick(Contexte& ctx)
{
    if (!LentementActif(ctx))
        return;
    ctx.s.son.jouerLentement(ctx.etat.DossierExercice + u'/' + ctx.etat.ItemCourant, VITESSE_LENTE);
    // L'élève continue d'écrire là où il en était.
    if (ctx.form1.eSaisieActif)
        ctx.form1.demandeFocusSaisie = true;
}

void bRepondreClick(Contexte& ctx)
{
    VerifierReponse(ctx);
}

void bStopClick(Contexte& ctx)
{
    ctx.s.fenetres.montrerQuitter();
}

void SpeedButton2Click(Contexte& ctx)
{
    ctx.s.fenetres.montrerCPEcr();
}

void Timer1Timer(Contexte& ctx)
{
    // L'horloge est arrêtée dans le modèle à l'instant de la bonne réponse : un battement
    // déjà en route ne compte plus, même si une fenêtre s'ouvre avant la repeinte.
    if (!ctx.form1.Timer1Actif)
        return;
    ++ctx.etat.TempsItem;
    // TempsItem counts this item alone: with TempsTotal at 120 and TempsItem at 5, the duration
    // shown is that of 125.
    ctx.form1.lTemps = DureeEnTexte(ctx.etat.TempsTotal + ctx.etat.TempsItem, true);
}

bool FormKeyPress(Contexte& ctx, int code)
{
    if (code == ENTREE) {
        // Answering wins over listening when both are allowed. Enter counts as used even when
        // neither is.
        if (ctx.form1.bRepondreActif)
            bRepondreClick(ctx);
        else if (ctx.form1.bEntendreActif)
            bEntendreClick(ctx);
        return true;
    }
    if (code == ECHAP) {
        bStopClick(ctx);
        return true;
    }
    return false;
}

bool eSaisieKeyPress(Contexte& ctx, int code)
{
    if (code == ENTREE) {
        // Unlike FormKeyPress, Enter typed in the answer field never replays the sound.
        if (ctx.form1.bRepondreActif)
            bRepondreClick(ctx);
        return true;
    }
    if (code == ECHAP) {
        bStopClick(ctx);
        return true;
    }
    return false;
}

} // namespace plumeson
