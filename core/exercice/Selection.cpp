/*
 * Prepares an exercise and draws its items at random. DemarrerExercice runs the opening in order:
 * pending results are saved, the start window is shown, ListerItems fills ListeItems, then
 * TirerItem picks the first item. The flag on each line steers later draws: N is new, R was found
 * only after a miss and can come back, O is finished. Answer checking shares these lines through
 * Etat, changes the flags and calls TirerItem again.
 */
#include "Selection.h"

#include "FichiersTexte.h"
#include "Items.h"
#include "Resultats.h"
#include "Reussites.h"
#include "Texte.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

void ListerItems(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    etat.ListeItems.clear();
    etat.NbItemsChoisis = 0;
    etat.NbItemsDossier = 0;
    // Les noms seuls : ni fiche triée ni stat par entrée, un gros dossier se lit vite.
    QStringList items;
    QDir dossier(etat.DossierExercice);
    dossier.setFilter(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    QDirIterator it(dossier);
    while (it.hasNext()) {
        it.next();
        QString nom = it.fileName();
        if (EstItem(nom))
            items.append(std::move(nom));
    }
    // Tri par nom, caractère par caractère : le même ordre sur tout système (l'ordre n'influe
    // pas sur le tirage).
    std::sort(items.begin(), items.end());
    // Counted before the filter, while NbItemsChoisis is counted after it: 10 items of which 3
    // need no more work give 10 and 7.
    etat.NbItemsDossier = int(items.size());
    etat.ListeItems.reserve(items.size());
    for (QString& nom : items) {
        if (ItemARetravailler(etat, nom))
            etat.ListeItems.append({std::move(nom), u'N'});
    }
    etat.NbItemsChoisis = int(etat.ListeItems.size());
}

qsizetype LignesEnUsage(const Etat& etat)
{
    // Taking the smaller bound keeps every index below the result valid in ListeItems.
    return std::min<qsizetype>(etat.NbItemsChoisis, etat.ListeItems.size());
}

QString TirerItem(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    ModeleForm1& f = ctx.form1;
    const QString image = ctx.fichierProgramme(u"plumeson_pardefaut.bmp"_s);
    if (FichierExiste(image))
        MontrerExplication(ctx, image);
    else
        f.iExplicationVisible = false;
    f.mMessage.clear();
    etat.PremiereEcoute = true;
    // VerifierReponse adds 1 before judging, so starting from 0 makes the first try number 1.
    etat.NbEssais = 0;

    QList<qsizetype> candidats;
    for (qsizetype i = 0; i < LignesEnUsage(etat); ++i) {
        if (etat.ListeItems.at(i).drapeau != u'O')
            candidats.append(i);
    }
    if (candidats.isEmpty()) {
        // With lines in use but all flagged O, the exercise has simply been completed: no message
        // here, the empty name tells the caller.
        if (etat.NbItemsChoisis == 0)
            ctx.s.boites.information(u"Il n'y a plus d'items à retravailler dans ce dossier !"_s);
        return {};
    }
    const LigneItem& tire =
        etat.ListeItems.at(candidats.at(ctx.s.hasard.tirer(int(candidats.size()))));
    f.lBonus = tire.drapeau == u'N' ? u"5"_s : u"1"_s;
    return tire.fichier;
}

void DemarrerExercice(Contexte& ctx)
{
    Etat& etat = ctx.etat;
    ModeleForm1& f = ctx.form1;
    RendreCourant(etat.DossierMedias);
    // Le fichier de l'élève qui vient de travailler est à jour avant qu'un autre soit admis.
    EcrireReussites(etat);
    ctx.s.fenetres.montrerForm2();
    if (ctx.termine)
        return;
    etat.TempsTotal = 0;
    etat.ExerciceClos = false;
    ListerItems(ctx);
    if (etat.NbItemsChoisis > 4)
        ctx.s.fenetres.montrerChoixNbItems();
    f.lNote = u"0"_s;
    // Computed after the choice window, from the count then in force: 12 items at 5 points make
    // 60.
    f.lNoteMaxi = QString::number(5 * etat.NbItemsChoisis);
    f.mMessage.clear();
    etat.ItemCourant = TirerItem(ctx);
    if (etat.ItemCourant.isEmpty()) {
        // Rien à faire : seuls l'arrêt et l'aide aux accents restent utilisables.
        f.bRepondreActif = false;
        f.bEntendreActif = false;
        f.eSaisieActif = false;
    } else {
        // Il faut écouter avant d'écrire.
        f.bRepondreActif = false;
        f.eSaisieActif = false;
        f.bEntendreActif = true;
        EcrireEnTeteExercice(etat, LigneEnTeteExercice(ctx.s.horloge.dateCourte(),
                                                       ctx.s.horloge.heureLongue(),
                                                       etat.NbItemsChoisis, etat.DossierExercice));
        etat.NbReussisPremierEssai = 0;
        f.lNbItemsRepondus = u"0"_s;
        f.lNbItemsTotal = QString::number(etat.NbItemsChoisis);
    }
    f.eModele.clear();
    etat.Score = 0;
    f.lBonus = u"5"_s;
    f.lDossierCourant = NomDossier(etat.DossierExercice);
}

} // namespace plumeson
