#include "Bilans.h"

#include "APropos.h"
#include "ChangerMotDePasse.h"
#include "Configuration.h"
#include "Contexte.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Groupes.h"
#include "MotsDePasse.h"
#include "NomEleve.h"
#include "Reussites.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <exception>

using namespace Qt::StringLiterals;

namespace plumeson {

void ListeChoix::vider()
{
    entrees.clear();
    choisi = -1;
}

void ListeChoix::choisirTexte(const QString& t)
{
    choisi = -1;
    for (qsizetype i = 0; i < entrees.size(); ++i) {
        if (entrees.at(i).compare(t, Qt::CaseInsensitive) == 0) {
            choisi = int(i);
            return;
        }
    }
}

namespace Bilans {

namespace {

const QString CHOISIS_TON_GROUPE = u"Choisis ton groupe"_s;

void chargerEleve(Contexte& ctx, const QString& nomEleve)
{
    ctx.bilans.analyseAJour = false;
    plumeson::ChargerBilanEleve(ctx.bilans.vues, ctx.etat.DossierBilans, ctx.etat.DossierGroupe,
                                nomEleve, ctx.etat.ReponsesNecessaires);
}

void eleveChange(Contexte& ctx)
{
    ModeleBilans& m = ctx.bilans;
    m.Caption = m.cChoixEleve.texte();
    m.vues.vider();
    chargerEleve(ctx, m.cChoixEleve.texte());
}

void groupeChange(Contexte& ctx)
{
    const QString groupe = ctx.bilans.cChoixGroupe.texte();
    // Sans groupe choisi, le texte vide donne le dossier des bilans suivi d'un second
    // séparateur : les fichiers posés à sa racine restent atteignables.
    ctx.etat.DossierGroupe = groupe != CHOISIS_TON_GROUPE ? ctx.etat.DossierBilans + groupe + u'/'
                                                          : ctx.etat.DossierBilans;
    ListerElevesBilan(ctx);
    eleveChange(ctx);
}

// L'élève dont les fichiers sont en jeu : celui de la liste en mode enseignant, l'élève
// lui-même en mode élève.
QString eleveMontre(const Contexte& ctx)
{
    return ctx.etat.ModeEnseignant ? ctx.bilans.cChoixEleve.texte() : ctx.etat.NomEleve;
}

// Lue dans le détail déjà chargé : aucun fichier relu, aucun écrit.
PageAnalyse analyseMontree(const Contexte& ctx)
{
    const ModeleBilans& m = ctx.bilans;
    return ComposerPageAnalyse(m.vues.BilanDetail, PeriodeDeLaListe(m.cPeriode.choisi),
                               DateDuJour(ctx.s.horloge.dateCourte()), ctx.phonemiseur,
                               eleveMontre(ctx));
}

bool enseignant(Contexte& ctx, const std::function<void()>& action)
{
    if (!ctx.etat.ModeEnseignant)
        return true;
    return executerAction(ctx, action);
}

// Confié au bureau ; quand rien ne peut l'ouvrir (sans xdg-utils, ou sans programme associé
// sous Windows), l'enseignant le sait au lieu d'attendre une fenêtre qui ne vient pas.
void confier(Contexte& ctx, const QString& cible)
{
    if (ctx.s.shell.ouvrir(cible))
        return;
    // Une adresse reste telle quelle : ses « / » ne sont pas des séparateurs de dossiers.
    const QString montre = cible.contains(u"://"_s) ? cible : QDir::toNativeSeparators(cible);
#ifdef Q_OS_WIN
    ctx.s.boites.message(u"Rien n'a pu ouvrir « %1 » sur cet ordinateur : aucun programme n'y "
                         u"ouvre ce genre de fichier. Demandez à l'administrateur d'en associer "
                         u"un."_s.arg(montre));
#else
    ctx.s.boites.message(u"Rien n'a pu ouvrir « %1 » sur cet ordinateur. Il y manque sans doute "
                         u"le paquet xdg-utils : demandez-le à l'administrateur."_s.arg(montre));
#endif
}

void ouvrirSiPresent(Contexte& ctx, const QString& chemin)
{
    if (FichierExiste(chemin))
        confier(ctx, chemin);
}

// La table en mémoire est mise sur le disque puis oubliée : l'enseignant va modifier ou
// relire les fichiers, et une copie ancienne ne doit jamais repasser par-dessus.
void rangerReussites(Contexte& ctx)
{
    EcrireReussites(ctx.etat);
    OublierReussites(ctx.etat);
}

bool popup(Contexte& ctx, Onglet onglet)
{
    return enseignant(ctx, [&] {
        rangerReussites(ctx);
        OuvrirFichierEleve(ctx, ctx.bilans.cChoixEleve.texte(), SuffixeOnglet(onglet));
    });
}

// Deux chemins du même fichier, tant qu'il existe encore.
bool memeFichier(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty())
        return false;
    const QString ca = QFileInfo(a).canonicalFilePath();
    const QString cb = QFileInfo(b).canonicalFilePath();
    if (!ca.isEmpty() && ca == cb)
        return true;
    return QDir::cleanPath(QFileInfo(a).absoluteFilePath()) ==
           QDir::cleanPath(QFileInfo(b).absoluteFilePath());
}

} // namespace

void ListerGroupesBilan(Contexte& ctx)
{
    ListeChoix& groupes = ctx.bilans.cChoixGroupe;
    groupes.vider();
    groupes.entrees = GroupesDuDossier(ctx.etat.DossierBilans);
    if (!ctx.etat.NomGroupe.isEmpty())
        groupes.choisirTexte(ctx.etat.NomGroupe);
    else
        groupes.choisirPremier();
}

void ListerElevesBilan(Contexte& ctx)
{
    ListeChoix& eleves = ctx.bilans.cChoixEleve;
    eleves.vider();
    eleves.entrees = ElevesDuDossier(ctx.etat.DossierBilans, ctx.etat.DossierGroupe);
    eleves.choisirPremier();
}

void ChargerBilanEleve(Contexte& ctx, const QString& nomEleve)
{
    chargerEleve(ctx, nomEleve);
}

void OuvrirFichierEleve(Contexte& ctx, const QString& nomEleve, const QString& suffixe)
{
    // Sans élève, aucun fichier : surtout pas un fichier nommé par le seul suffixe.
    if (nomEleve.isEmpty())
        return;
    ouvrirSiPresent(
        ctx, CheminFichierEleve(ctx.etat.DossierBilans, ctx.etat.DossierGroupe, nomEleve, suffixe));
}

bool FormActivate(Contexte& ctx, const QString& groupeDepart, const QString& eleveDepart)
{
    ModeleBilans& m = ctx.bilans;
    const Etat& etat = ctx.etat;
    m.eleveDepart = eleveDepart;
    // Le mode d'abord : une erreur de lecture plus bas ne doit jamais laisser à un élève les
    // listes et les commandes de l'enseignant d'une ouverture précédente.
    const bool prof = etat.ModeEnseignant;
    m.cChoixEleveVisible = m.cChoixGroupeVisible = m.TcadreVisible = prof;
    m.bConfigurerVisible = m.bModifierVisible = m.bAideVisible = m.bGererGroupesVisible =
        m.bSupprimerVisible = m.bRafraichirVisible = m.bBanqueVisible = m.bClasseVisible = prof;
    m.bRevisionVisible = prof;
    m.bCreerExerciceVisible = prof;
    m.bMagnetoVisible = prof || etat.EnregistrementSon;
    m.bImprimeVisible = etat.ImpressionAutorisee || prof;
    m.Caption = u"Bilans de "_s + etat.NomEleve;
    if (!prof) {
        m.lTitre = u"MON BILAN"_s;
        m.BilanExoHint.clear();
        m.BilanDetailHint.clear();
        m.ItemReussisHint.clear();
        m.cChoixGroupe.vider();
        m.cChoixEleve.vider();
    }
    return executerAction(ctx, [&] {
        m.vues.vider();
        chargerEleve(ctx, etat.NomEleve);
        if (!prof)
            return;
        ListerElevesBilan(ctx);
        ListerGroupesBilan(ctx);
        m.lTitre = u"MODULE ENSEIGNANT"_s;
        m.BilanExoHint = m.BilanDetailHint = u"Clic droit pour modifier le bilan."_s;
        m.ItemReussisHint = u"Clic droit pour modifier la liste des items réussis."_s;

        if (groupeDepart != CHOISIS_TON_GROUPE)
            m.cChoixGroupe.choisirTexte(groupeDepart);
        else
            m.cChoixGroupe.choisirPremier();
        groupeChange(ctx);
        if (!eleveDepart.isEmpty() && eleveDepart != u"Visiteur"_s && eleveDepart != u"Nouveau"_s)
            m.cChoixEleve.choisirTexte(eleveDepart);
        else
            m.cChoixEleve.choisirPremier();
        eleveChange(ctx);
    });
}

bool cChoixGroupeChange(Contexte& ctx)
{
    return enseignant(ctx, [&] { groupeChange(ctx); });
}

bool cChoixEleveChange(Contexte& ctx)
{
    return enseignant(ctx, [&] { eleveChange(ctx); });
}

bool cPeriodeChange(Contexte& ctx)
{
    ctx.bilans.analyseAJour = false;
    PreparerAnalyse(ctx);
    return true;
}

void PreparerAnalyse(Contexte& ctx)
{
    ModeleBilans& m = ctx.bilans;
    if (m.analyseAJour)
        return;
    m.analyse = analyseMontree(ctx);
    m.analyseAJour = true;
}

bool BilanExoContextPopup(Contexte& ctx)
{
    return popup(ctx, Onglet::TabSheet1);
}

bool BilanDetailContextPopup(Contexte& ctx)
{
    return popup(ctx, Onglet::TabSheet2);
}

bool ItemReussisContextPopup(Contexte& ctx)
{
    return popup(ctx, Onglet::TabSheet3);
}

bool MotDePasseContextPopup(Contexte& ctx)
{
    return executerAction(ctx, [&] {
        const Etat& etat = ctx.etat;
        if (etat.ModeEnseignant) {
            OuvrirFichierEleve(ctx, eleveMontre(ctx), SuffixeOnglet(Onglet::TabSheet4));
            return;
        }
        // Un éditeur du bureau mènerait l'élève, par son dialogue d'ouverture, à la
        // configuration et aux mots de passe de tous : il change le sien ici. Mots de passe
        // coupés, il n'y a rien à changer, et rien ne doit verrouiller le nom d'un autre.
        if (etat.NomEleve.isEmpty() || !etat.MotDePasseActif)
            return;
        if (ChangerMotDePasse::Demander(ctx))
            ctx.bilans.vues.MotDePasse = ChargerVue(CheminMotDePasse(etat, etat.NomEleve));
    });
}

bool bModifierClick(Contexte& ctx)
{
    // L'analyse est calculée : il n'y a pas de fichier à modifier.
    if (SuffixeOnglet(ctx.bilans.onglet).isEmpty())
        return true;
    return popup(ctx, ctx.bilans.onglet);
}

bool bRafraichirClick(Contexte& ctx)
{
    return enseignant(ctx, [&] {
        ModeleBilans& m = ctx.bilans;
        rangerReussites(ctx);
        ChargerConfiguration(ctx);
        const QString groupe = m.cChoixGroupe.texte();
        const QString eleve = m.cChoixEleve.texte();
        ListerGroupesBilan(ctx);
        if (!groupe.isEmpty())
            m.cChoixGroupe.choisirTexte(groupe);
        groupeChange(ctx);
        if (!eleve.isEmpty())
            m.cChoixEleve.choisirTexte(eleve);
        eleveChange(ctx);
    });
}

bool bSupprimerClick(Contexte& ctx)
{
    return enseignant(ctx, [&] {
        const QString eleve = ctx.bilans.cChoixEleve.texte();
        // Sans élève choisi il n'y a personne à supprimer : ni question, ni fichier touché.
        if (eleve.isEmpty())
            return;
        if (!ctx.s.boites.confirmation(u"Voulez-vous vraiment supprimer l'élève "_s + eleve +
                                       u" de ce groupe ?"_s))
            return;
        // La table chargée de cet élève serait réécrite au prochain enregistrement et
        // l'élève reviendrait : elle n'appartient plus à personne.
        if (memeFichier(ctx.etat.DossierGroupe + eleve + u".txt"_s, ctx.etat.FichierReussites))
            OublierReussites(ctx.etat);
        // Les listes sont refaites même quand un fichier a été refusé, puis le refus est dit.
        std::exception_ptr refus;
        try {
            SupprimerEleve(ctx.etat.DossierBilans, ctx.etat.DossierGroupe, eleve);
        } catch (const ErreurES&) {
            refus = std::current_exception();
        }
        ListerElevesBilan(ctx);
        // Une suppression coupée laisse l'élève montré : l'enseignant voit ce qui reste.
        if (refus)
            ctx.bilans.cChoixEleve.choisirTexte(eleve);
        eleveChange(ctx);
        if (refus)
            std::rethrow_exception(refus);
    });
}

bool bConfigurerClick(Contexte& ctx)
{
    return enseignant(ctx, [&] { ouvrirSiPresent(ctx, ctx.fichierProgramme(u"plumeson.ini"_s)); });
}

bool bGererGroupesClick(Contexte& ctx)
{
    // Le dossier est confié tel quel : s'il manque, c'est au bureau de le dire.
    return enseignant(ctx, [&] { confier(ctx, ctx.etat.DossierBilans); });
}

bool bAideClick(Contexte& ctx)
{
    return enseignant(ctx,
                      [&] { ouvrirSiPresent(ctx, ctx.fichierProgramme(u"aide/index.htm"_s)); });
}

bool bBanqueClick(Contexte& ctx)
{
    return enseignant(ctx, [&] { confier(ctx, QString::fromUtf16(ADRESSE_BANQUE)); });
}

namespace {

// Un programme se reconnaît à son début (ELF, PE, Mach-O, script "#!") ; les droits seuls
// ne suffisent pas : sur un partage Samba, tout fichier paraît exécutable.
bool estProgramme(const QString& chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const QByteArray debut = f.read(4);
    static const QByteArrayList signatures{QByteArrayLiteral("\x7f"
                                                             "ELF"),
                                           QByteArrayLiteral("MZ"),
                                           QByteArrayLiteral("#!"),
                                           QByteArrayLiteral("\xfe\xed\xfa\xce"),
                                           QByteArrayLiteral("\xfe\xed\xfa\xcf"),
                                           QByteArrayLiteral("\xce\xfa\xed\xfe"),
                                           QByteArrayLiteral("\xcf\xfa\xed\xfe"),
                                           QByteArrayLiteral("\xca\xfe\xba\xbe")};
    for (const QByteArray& signature : signatures) {
        if (debut.startsWith(signature))
            return true;
    }
    // Les scripts de commandes de Windows n'ont pas d'en-tête.
    const QString suffixe = QFileInfo(chemin).suffix().toLower();
    return suffixe == u"bat"_s || suffixe == u"cmd"_s;
}

} // namespace

bool bMagnetoClick(Contexte& ctx)
{
    if (!ctx.etat.ModeEnseignant && !ctx.etat.EnregistrementSon)
        return true;
    return executerAction(ctx, [&] {
        // Dit, sinon l'enseignant appuie et rien ne se passe.
        const auto pasLance = [&](const QString& programme, const QString& raison) {
            ctx.s.boites.erreur(
                u"Le programme d'enregistrement « %1 » ne peut pas être lancé : %2"_s.arg(
                    QDir::toNativeSeparators(programme), raison));
        };
        const auto lancer = [&](const QString& programme) {
            if (!ctx.s.shell.lancer(programme))
                pasLance(programme, u"le système refuse de le démarrer."_s);
        };
        // Un chemin relatif part du dossier du programme, pas du dossier courant (qui suit
        // les exercices) : vérifié et lancé sous le même nom.
        const QString choisi =
            ctx.etat.CheminLogSon.isEmpty()
                ? QString()
                : QDir(ctx.dossierProgramme).absoluteFilePath(ctx.etat.CheminLogSon);
        const QFileInfo fichier(choisi);
        if (!choisi.isEmpty() && fichier.isFile()) {
            if (fichier.isExecutable() && estProgramme(choisi))
                lancer(choisi);
            else
                pasLance(choisi, u"ce fichier n'est pas un programme exécutable."_s);
            return;
        }
        // Sans programme configuré, l'enregistreur du programme lui-même.
        ctx.s.fenetres.montrerEnregistreur();
    });
}

bool bAproposClick(Contexte& ctx)
{
    return executerAction(ctx, [&] { ctx.s.boites.aPropos(TexteAPropos()); });
}

bool bQuitterBilanClick(Contexte& ctx, const std::function<void()>& fermerFenetre)
{
    return executerAction(ctx, [&] {
        if (fermerFenetre)
            fermerFenetre();
    });
}

Impression bImprimeClick(const Contexte& ctx, const QString& selection)
{
    const ModeleBilans& m = ctx.bilans;
    // Le mode est relu à l'appui : l'en-tête nomme l'élève de la liste en mode enseignant,
    // celui de la fenêtre de départ en mode élève.
    const QString nom = ctx.etat.ModeEnseignant ? m.cChoixEleve.texte() : m.eleveDepart;
    // L'analyse s'imprime entière, ses écarts entre crochets : une sélection à l'écran en
    // perdrait les marques.
    // Les courbes de progrès s'impriment avec elle, leurs nombres en tableau.
    if (m.onglet == Onglet::TabSheet5) {
        const PageAnalyse page = m.analyseAJour ? m.analyse : analyseMontree(ctx);
        const QStringList progres =
            TexteProgres(page.semaines, m.typesProgres.montres(page.semaines));
        return ComposerImpression(m.onglet, nom, page.texte() + u"\n\n"_s + progres.join(u'\n'),
                                  {});
    }
    return ComposerImpression(m.onglet, nom, m.vues.vue(m.onglet), selection);
}

QString bBanqueHint()
{
    return u"Banque d'exercices - "_s + QString::fromUtf16(ADRESSE_BANQUE);
}

} // namespace Bilans

} // namespace plumeson
