#include "Form2.h"

#include "Configuration.h"
#include "Contexte.h"
#include "Depart.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Form1.h"
#include "Groupes.h"
#include "MotsDePasse.h"
#include "Navigateur.h"
#include "Reussites.h"
#include "Texte.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace plumeson::Form2 {

namespace {

// "Visiteur", et "Nouveau" quand la boîte du nouvel élève ne peut s'ouvrir : personne.
QString eleveChoisi(const QString& texte)
{
    return texte == Visiteur || texte == Nouveau ? QString() : texte;
}

void choisir(ListeSelection& liste, const QString& texte)
{
    liste.index = IndiceSansCasse(liste.entrees, texte);
}

} // namespace

void ListerGroupes(Contexte& ctx)
{
    ListeSelection& l = ctx.form2.cChoixGroupe;
    l.entrees = plumeson::ListerGroupes(ctx.etat.DossierBilans);
    if (ctx.etat.NomGroupe.isEmpty())
        l.index = 0;
    else
        choisir(l, ctx.etat.NomGroupe);
}

void ListerEleves(Contexte& ctx)
{
    ListeSelection& l = ctx.form2.cChoixUtilisateur;
    l.entrees = plumeson::ListerEleves(ctx.etat.DossierBilans, ctx.etat.DossierGroupe);
    if (ctx.etat.NomEleve.isEmpty())
        l.index = 0;
    else
        choisir(l, ctx.etat.NomEleve);
}

void ListerDossiers(Contexte& ctx)
{
    ModeleForm2& m = ctx.form2;
    const QString ici = DossierCourant();
    m.dossierMontre = ici;
    m.eRepertoires.entrees = plumeson::ListerDossiers(ici, ctx.etat.DossierMedias);
    m.eRepertoires.index = -1;
    // Seulement sous la racine : ni à elle, ni au-dessus, ni là où le chemin est inconnu.
    m.bRemonterActif = DansRacineMedias(ici, ctx.etat.DossierMedias) &&
                       !EstRacineMedias(ici, ctx.etat.DossierMedias);
    m.bValiderActif = false;
    // Un dossier du programme tout neuf : la liste vide ne dit rien à personne.
    const bool vide =
        m.eRepertoires.entrees.isEmpty() && EstRacineMedias(ici, ctx.etat.DossierMedias);
    m.lAucunExercice =
        vide ? u"Pas encore d'exercice : l'enseignant ajoute dans le dossier « %1 » un dossier "
               u"de sons (.wav) par exercice."_s.arg(
                   NomDossier(QDir::cleanPath(ctx.etat.DossierMedias)))
             : QString();
}

void FormShow(Contexte& ctx)
{
    ctx.form2.fermer = false;
    ListerGroupes(ctx);
    cChoixGroupeChange(ctx);
    ListerEleves(ctx);
    ListerDossiers(ctx);
}

void FormActivate(Contexte& ctx)
{
    cChoixUtilisateurChange(ctx);
    ctx.etat.DernierEleve = ctx.etat.NomEleve;
    ctx.etat.DernierGroupe = ctx.etat.DossierGroupe;
}

void cChoixGroupeChange(Contexte& ctx)
{
    const QString groupe = ctx.form2.cChoixGroupe.texte();
    ctx.etat.DossierGroupe = DossierDuGroupe(ctx.etat.DossierBilans, groupe);
    ctx.form2.bNouvelEleveActif = groupe != ChoisisTonGroupe && ctx.etat.AjoutEleveAutorise;
    ListerEleves(ctx);
}

void cChoixUtilisateurChange(Contexte& ctx)
{
    ModeleForm2& m = ctx.form2;
    const QString eleve = m.cChoixUtilisateur.texte();
    m.bBilanActif = eleve != Visiteur && eleve != Nouveau;
    if (eleve == Nouveau && m.bNouvelEleveActif)
        bNouvelEleveClick(ctx);
}

void bNouvelEleveClick(Contexte& ctx)
{
    cChoixGroupeChange(ctx);
    ModeleNouvelEleve& boite = ctx.nouvelEleve;
    boite.eUtilisateur.clear();
    boite.fermer = false;
    ctx.s.fenetres.montrerNouvelEleve();
    const QString nom = std::exchange(boite.eUtilisateur, QString());
    if (nom.isEmpty())
        return;
    CreerFichiersEleve(ctx.etat.DossierBilans, ctx.etat.DossierGroupe, nom);
    ListerEleves(ctx);
    choisir(ctx.form2.cChoixUtilisateur, nom);
}

void eRepertoiresClick(Contexte& ctx)
{
    ModeleForm2& m = ctx.form2;
    if (m.eRepertoires.index < 0) {
        m.bValiderActif = false;
        return;
    }
    const QString dossier = DossierDeLEntree(m.eRepertoires.texte());
    if (ASousDossiers(dossier, ctx.etat.DossierMedias)) {
        EntrerDossier(dossier, ctx.etat.DossierMedias);
        ListerDossiers(ctx);
        return;
    }
    m.bValiderActif = ContientSons(dossier);
}

void eRepertoiresDblClick(Contexte& ctx)
{
    ModeleForm2& m = ctx.form2;
    if (m.eRepertoires.index < 0)
        return;
    const QString dossier = DossierDeLEntree(m.eRepertoires.texte());
    if (ASousDossiers(dossier, ctx.etat.DossierMedias)) {
        EntrerDossier(dossier, ctx.etat.DossierMedias);
        ListerDossiers(ctx);
    }
}

bool eRepertoiresKeyPress(Contexte& ctx, int code)
{
    if (code != 13 || !ctx.form2.bValiderActif)
        return false;
    bValiderClick(ctx);
    return true;
}

void bRemonterClick(Contexte& ctx)
{
    // Jamais au-dessus de la racine des médias, même si le bouton n'a pas encore été grisé.
    if (!ctx.form2.bRemonterActif)
        return;
    RemonterDossier(ctx.form2.dossierMontre, ctx.etat.DossierMedias);
    ListerDossiers(ctx);
}

void bValiderClick(Contexte& ctx)
{
    ModeleForm2& m = ctx.form2;
    Etat& etat = ctx.etat;
    // Un dossier qui n'est pas un exercice (grisé) n'est jamais choisi.
    if (m.eRepertoires.index < 0 || !m.bValiderActif)
        return;
    // Un arbre trop profond laisse le dossier courant inconnu : jamais "/" à sa place, et
    // rien ne commence.
    const QString ici = DossierCourant();
    if (ici.isEmpty())
        throw ErreurES(u"Le dossier de l'exercice est introuvable."_s);
    const QString texte = m.cChoixUtilisateur.texte();
    etat.NomEleve = eleveChoisi(texte);
    const QString titre =
        TitrePrincipal() + u" - Elève : "_s + (texte == Nouveau ? Visiteur : texte);
    ctx.form1.Caption = titre;
    ctx.s.fenetres.titreApplication(titre);
    plumeson::PrendreGroupe(etat, m.cChoixGroupe.texte());
    if (!ControleEleveExercice(ctx))
        return;
    if (!etat.NomEleve.isEmpty()) {
        CreerFichiersEleve(etat.DossierBilans, etat.DossierGroupe, etat.NomEleve);
        LireReussites(etat);
    }
    ctx.form1.eSaisie.clear();
    const QString dossier = ici + u'/' + DossierDeLEntree(m.eRepertoires.texte());
    EntrerDossier(dossier, etat.DossierMedias);
    etat.DossierExercice = dossier;
    m.fermer = true;
}

void bQuitterClick(Contexte& ctx)
{
    if (!ctx.s.boites.okAnnuler(u"Veux-tu vraiment quitter le logiciel ?"_s))
        return;
    // La fenêtre disparaît à la fin de la commande ; une erreur de fermeture la garde
    // ouverte, d'où l'on peut quitter de nouveau.
    PartirAvecAdieu(ctx, 3000);
    ctx.form2.fermer = true;
}

void bBilanClick(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    plumeson::PrendreGroupe(etat, ctx.form2.cChoixGroupe.texte());
    etat.ModeEnseignant = false;
    etat.NomEleve = eleveChoisi(ctx.form2.cChoixUtilisateur.texte());
    if (!ControleEleveBilan(ctx))
        return;
    CreerFichiersEleve(etat.DossierBilans, etat.DossierGroupe, etat.NomEleve);
    ctx.s.fenetres.montrerBilans();
}

void bSuperviseurClick(Contexte& ctx)
{
    ModeleForm2& m = ctx.form2;
    plumeson::PrendreGroupe(ctx.etat, m.cChoixGroupe.texte());
    if (!ControleEnseignant(ctx))
        return;
    const QString groupe = m.cChoixGroupe.texte();
    const QString eleve = m.cChoixUtilisateur.texte();
    ctx.etat.ModeEnseignant = true;
    ctx.s.fenetres.montrerBilans();

    ChargerConfiguration(ctx);
    // La liste des dossiers repart de la racine des médias, même quand le fichier ne la
    // nomme pas : l'élève ne doit pas pouvoir remonter au-dessus.
    RendreCourant(ctx.etat.DossierMedias);
    ListerEleves(ctx);
    ListerGroupes(ctx);
    if (!groupe.isEmpty())
        choisir(m.cChoixGroupe, groupe);
    cChoixGroupeChange(ctx);
    if (!eleve.isEmpty())
        choisir(m.cChoixUtilisateur, eleve);
    cChoixUtilisateurChange(ctx);
    ListerDossiers(ctx);
}

} // namespace plumeson::Form2
