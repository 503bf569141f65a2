/*
 * Carries out what the exercise-making window asks for and leaves the result in the model: lists,
 * messages and enabled flags. Ouvrir sets the root and picks a folder; ChoisirDossier then fills
 * m.dossier and the items, which the item actions rely on. A typed answer becomes a file name
 * through fichierDansLeDossier, its sound comes from sonVoulu (voice or recording), and after a
 * write relire rebuilds the items, their labels and the selection together. Work that can throw
 * ErreurES runs inside executerAction. The recording functions use an Enregistrement alone, so
 * they also serve a recorder without a folder.
 */
#include "modeles/Createur.h"

#include "Contexte.h"
#include "EcrireItem.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Items.h"
#include "Micro.h"
#include "NomItem.h"
#include "NomsWindows.h"
#include "Silences.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// The same sentence serves as the standing notice in lSynthese and as the reason given when a
// sound or a list is asked of the voice.
const QString VoixAbsente = u"La voix de synthèse manque sur cet ordinateur (paquets libespeak-ng1 "
                            u"et espeak-ng-data) : enregistrez les items au microphone."_s;
const QString MicroAbsent =
    u"Aucun microphone n'est utilisable : faites les items avec la voix de synthèse."_s;

QString guillemets(const QString& texte)
{
    return u"« "_s + texte + u" »"_s;
}

// The pointer is tested before disponible() is called. Code that dereferences ctx.synthese first
// needs a true answer from here.
bool voixPresente(Contexte& ctx)
{
    return ctx.synthese && ctx.synthese->disponible();
}

// Turns a null writer into an ErreurES, so call it inside executerAction. As it is evaluated as an
// argument, the throw comes before the writing function is entered and no file has been touched.
EcrivainWav& ecrivain(Contexte& ctx)
{
    if (!ctx.ecrivainWav)
        throw ErreurES(u"L'écriture des sons WAV manque sur cet ordinateur (paquet libsndfile1)"_s);
    return *ctx.ecrivainWav;
}

// An item with both companions reads "chat   (texte, image)", one with an image alone "chat
// (image)", and one with neither just "chat".
QString entree(const ItemDuDossier& item)
{
    QStringList avec;
    if (!item.texte.isEmpty())
        avec << u"texte"_s;
    if (!item.image.isEmpty())
        avec << u"image"_s;
    return avec.isEmpty() ? TexteItem(item)
                          : TexteItem(item) + u"   ("_s + avec.join(u", "_s) + u')';
}

// Relit le dossier ; l'item de ce nom reste choisi, sinon celui de la même place.
void relire(ModeleCreateur& m, const QString& choisir = {})
{
    // Name and place are taken before m.items is replaced, because itemChoisi is an index into the
    // old list. With no selection, value() gives a default item instead of reading out of bounds.
    const QString avant = !choisir.isEmpty() ? choisir : m.items.value(m.itemChoisi).fichier;
    const int place = m.itemChoisi;
    m.items = m.dossier.isEmpty() ? QList<ItemDuDossier>() : ItemsDuDossier(m.dossier);
    m.lItems.clear();
    m.itemChoisi = -1;
    for (int i = 0; i < int(m.items.size()); ++i) {
        m.lItems << entree(m.items.at(i));
        if (m.items.at(i).fichier == avant)
            m.itemChoisi = i;
    }
    // The named item is gone, so its neighbour takes over: if the last of three items (place 2)
    // was deleted, two remain and min(2, 1) selects the new last one. A place of -1 means nothing
    // was selected, and nothing becomes so.
    if (m.itemChoisi < 0 && !m.items.isEmpty() && place >= 0)
        m.itemChoisi = std::min(place, int(m.items.size()) - 1);
    m.bItemActifs = m.itemChoisi >= 0;
}

// Le son que prendrait l'item : la voix disant ce texte, ou l'enregistrement ; vide, avec la
// raison, quand il n'y en a pas.
Son sonVoulu(Contexte& ctx, ModeleCreateur& m, const QString& aDire, QString& pourquoi)
{
    // Callers decide on pourquoi, not on the returned Son, so it must come in empty: the
    // microphone branch gives the recording only if pourquoi is still empty at the end.
    if (m.source == SourceSon::Synthese) {
        if (!voixPresente(ctx)) {
            pourquoi = VoixAbsente;
            return {};
        }
        // Spaces alone count as no answer. Tested after the voice, so a missing voice is reported
        // first, whatever has been typed.
        if (rogner(aDire).isEmpty()) {
            pourquoi = u"Tapez d'abord la réponse que la voix doit dire."_s;
            return {};
        }
        Son son = ctx.synthese->dire(aDire, m.voix);
        // A result without samples counts as a failure even though the voice is present; without
        // this reason the caller would go on to write an empty sound.
        if (son.echantillons.isEmpty())
            pourquoi = u"La voix de synthèse n'a rien pu dire de "_s + guillemets(aDire) + u'.';
        return son;
    }
    // Tested before the empty sound: starting a recording clears micro.son, so the other order
    // would ask for a recording while one is running.
    if (m.micro.enCours)
        pourquoi = u"Arrêtez d'abord l'enregistrement."_s;
    else if (m.micro.son.echantillons.isEmpty())
        pourquoi = ctx.micro ? u"Enregistrez d'abord le son au microphone."_s : MicroAbsent;
    // Hands back a copy; the recording stays in the model until the item is written, so a refused
    // question or a failed write does not lose it.
    return pourquoi.isEmpty() ? m.micro.son : Son{};
}

// Ce qui manque pour écrire un item : un dossier choisi qui peut en recevoir.
QString sansDossier(const ModeleCreateur& m)
{
    // lDossier holds the reason the chosen folder was refused, already ending with a full stop; it
    // is empty when nothing more precise is known.
    return m.lDossier.isEmpty() ? u"Choisissez d'abord le dossier de l'exercice."_s : m.lDossier;
}

// Le dossier regardé encore au moment d'écrire : un dossier a pu y être créé depuis qu'il a
// été choisi. Faux, et le modèle le dit, quand il ne peut plus recevoir d'items.
bool dossierToujoursPermis(ModeleCreateur& m)
{
    // Judged again from the list's text, not from m.dossier, which only reflects the state at the
    // time of the choice.
    const DossierExercice d = DossierSousRacine(m.racine, m.cDossier.texte());
    if (d.accepte())
        return true;
    // The reason and the empty path come first because the next two calls read them: relire then
    // empties the items, and ReponseChange turns bAjouterActif off.
    m.lDossier = d.erreur + u'.';
    m.dossier.clear();
    relire(m);
    Createur::ReponseChange(m, m.eReponse);
    return false;
}

// Le fichier de la réponse dans le dossier choisi : refusé aussi quand son chemin serait
// trop long pour Windows.
FichierItem fichierDansLeDossier(const ModeleCreateur& m, const QString& reponse)
{
    // Without a chosen folder only the name itself is judged; the caller must still check
    // m.dossier before writing.
    FichierItem f = FichierDeReponse(reponse);
    if (!f.accepte() || m.dossier.isEmpty())
        return f;
    // The path is a plain concatenation, so m.dossier has to end with "/". The same answer can
    // pass in one folder and be refused in a deeper one.
    if (QString raison = RaisonCheminTropLong(m.dossier + f.fichier, false); !raison.isEmpty())
        return {{}, raison + u'.'};
    return f;
}

const ItemDuDossier* itemChoisi(const ModeleCreateur& m)
{
    // The pointer goes into m.items and is no longer valid once relire has replaced the list. Copy
    // what is needed beyond that point.
    return m.itemChoisi >= 0 && m.itemChoisi < m.items.size() ? &m.items.at(m.itemChoisi) : nullptr;
}

// « a », « a et b », « a, b et c ».
QString enumerer(const QStringList& termes)
{
    // Nothing gives an empty string and a single term comes back unchanged; from two on, the last
    // is joined with "et".
    if (termes.size() < 2)
        return termes.join(QString());
    return termes.first(termes.size() - 1).join(u", "_s) + u" et "_s + termes.last();
}

// La question avant un ajout qui écraserait des fichiers déjà là : le son d'un item du même
// nom, et le texte et l'image qu'il écrirait (chemins des compagnons trouvés, vides sinon),
// même sans item pour eux. Vide quand rien ne serait écrasé.
QString questionRemplacer(const QString& fichier, bool item, const QString& texte,
                          const QString& image)
{
    QStringList quoi;
    if (item) {
        quoi << u"son son"_s;
        if (!texte.isEmpty())
            quoi << u"son texte"_s;
        if (!image.isEmpty())
            quoi << u"son image"_s;
        // chopped(4) takes off the extension: "chat.wav" is shown as « chat ». With a text as
        // well, quoi holds two terms and the end becomes "son son et son texte par les nouveaux
        // ?".
        return u"L'item %1 existe déjà dans ce dossier.\nRemplacer %2 par %3 ?"_s.arg(
            guillemets(fichier.chopped(4)), enumerer(quoi),
            quoi.size() > 1 ? u"les nouveaux"_s : u"le nouveau"_s);
    }
    if (!texte.isEmpty())
        quoi << u"le texte "_s + guillemets(QFileInfo(texte).fileName());
    if (!image.isEmpty())
        quoi << u"l'image "_s + guillemets(QFileInfo(image).fileName());
    // Returning here also keeps question[0] below within bounds, since at least one term is then
    // left.
    if (quoi.isEmpty())
        return {};
    QString question = enumerer(quoi);
    // The terms start in lower case for use inside a sentence; here the first opens it: "le texte
    // « chat.txt »" becomes "Le texte « chat.txt »".
    question[0] = question.at(0).toUpper();
    if (quoi.size() > 1)
        return question + u" sont déjà dans ce dossier, sans leur item.\nLes remplacer par les "_s
                          u"nouveaux ?"_s;
    // A single term is left, so an empty texte means it is the image, and the sentence takes the
    // feminine.
    return question + (texte.isEmpty() ? u" est déjà dans ce dossier, sans son item.\nLa "_s
                                         u"remplacer par la nouvelle ?"_s
                                       : u" est déjà dans ce dossier, sans son item.\nLe "_s
                                         u"remplacer par le nouveau ?"_s);
}

QString secondes(const Son& son)
{
    // 33075 samples at 22050 per second give 1.5, shown as "1,5". The max avoids a division by
    // zero when the sound has no frequency set.
    const double duree = double(son.echantillons.size()) / std::max(1, son.frequence);
    return QString::number(duree, 'f', 1).replace(u'.', u',');
}

} // namespace

namespace Createur {

void Ouvrir(Contexte& ctx, ModeleCreateur& m)
{
    m.racine = ctx.etat.DossierMedias;
    // Read before the entries are replaced: choisi is an index, and the same index could name
    // another folder in the new list.
    const QString avant = m.cDossier.texte();
    m.cDossier.entrees = DossiersExercice(m.racine);
    m.cDossier.choisi = -1;
    // indexOf gives -1 when the former folder has disappeared, which lets the loop below look for
    // another.
    if (!avant.isEmpty())
        m.cDossier.choisi = int(m.cDossier.entrees.indexOf(avant));
    // D'abord le premier dossier qui peut recevoir des items, pas un dossier de dossiers.
    for (int i = 0; m.cDossier.choisi < 0 && i < int(m.cDossier.entrees.size()); ++i) {
        if (DossierSousRacine(m.racine, m.cDossier.entrees.at(i)).accepte())
            m.cDossier.choisi = i;
    }
    // No folder can receive items: one is still selected, so that ChoisirDossier can show why it
    // is refused.
    if (m.cDossier.choisi < 0)
        m.cDossier.choisirPremier();
    m.lSynthese = voixPresente(ctx) ? QString() : VoixAbsente;
    // A reopened window may find a recording running; its message must not be overwritten.
    if (!m.micro.enCours) {
        m.micro.lMicro = ctx.micro ? QString() : MicroAbsent;
        m.micro.lMicroRefus = !ctx.micro;
    }
    // Switches to the microphone only if it can replace the missing voice. With neither, the
    // source stays as it was and sonVoulu gives the reason.
    if (!m.lSynthese.isEmpty() && ctx.micro)
        m.source = SourceSon::Micro;
    // Last, because it reads the root and the selected entry set above.
    ChoisirDossier(ctx, m);
}

void ChoisirDossier(Contexte&, ModeleCreateur& m)
{
    const QString relatif = m.cDossier.texte();
    const DossierExercice d =
        relatif.isEmpty() ? DossierExercice{} : DossierSousRacine(m.racine, relatif);
    m.dossier = d.chemin;
    m.lDossier = d.accepte() ? QString() : d.erreur + u'.';
    // Done before the folder is read again, so the list is built after the old temporary files
    // have been dealt with.
    if (!m.dossier.isEmpty())
        SupprimerTemporairesAnciens(m.dossier);
    // Reset before relire, which would otherwise carry the place or the name held in the previous
    // folder over to this one.
    m.itemChoisi = -1;
    relire(m);
    // The typed answer is unchanged, but its verdict depends on the folder: path length, and
    // whether there is a folder at all.
    ReponseChange(m, m.eReponse);
}

bool CreerDossier(Contexte& ctx, ModeleCreateur& m, const QString& relatif)
{
    bool cree = false;
    executerAction(ctx, [&] {
        const DossierExercice d = DossierSousRacine(m.racine, relatif);
        if (!d.accepte()) {
            ctx.s.boites.message(d.erreur + u'.');
            return;
        }
        // mkpath only answers true or false, so the cause is read from errno. It is cleared first
        // so that an older error is not reported; if it is still 0 afterwards, EACCES stands in.
        errno = 0;
        if (!QDir().mkpath(d.chemin))
            throw ErreurES(u"Impossible de créer le dossier %1. %2"_s.arg(
                QDir::toNativeSeparators(d.chemin),
                texteErreurSysteme(errno != 0 ? errno : EACCES)));
        // "sons/ch/" is looked up as "sons/ch": with the final slash, indexOf would not match an
        // entry written without it and nothing would be selected.
        QString nom = relatif;
        while (nom.endsWith(u'/'))
            nom.chop(1);
        m.cDossier.entrees = DossiersExercice(m.racine);
        m.cDossier.choisi = int(m.cDossier.entrees.indexOf(nom));
        ChoisirDossier(ctx, m);
        cree = true;
    });
    return cree;
}

void ChoisirItem(ModeleCreateur& m, int index)
{
    // An index outside the list becomes -1 rather than being brought back to an end, so the item
    // actions are turned off instead of aiming at a neighbour.
    m.itemChoisi = index >= 0 && index < m.items.size() ? index : -1;
    m.bItemActifs = m.itemChoisi >= 0;
}

void ReponseChange(ModeleCreateur& m, const QString& texte)
{
    // Everything is reset first, so each early return below leaves the button off with just the
    // message it has set.
    m.eReponse = texte;
    m.lRefus.clear();
    m.lClavier.clear();
    m.bAjouterActif = false;
    // Un champ vide n'est pas une faute : rien à dire tant que rien n'est tapé.
    if (texte.isEmpty())
        return;
    // Collée d'un traitement de texte, la réponse est écrite telle qu'un clavier la tape :
    // l'enseignant le voit avant d'ajouter.
    const QString clavier = TexteDuClavier(texte);
    if (clavier != texte)
        m.lClavier = u"Sera écrite telle qu'un clavier la tape : « %1 »"_s.arg(clavier);
    // The name is judged in its keyboard form, as Ajouter does. A bad name is reported before a
    // missing folder, so typing gets an answer even with none chosen.
    const FichierItem f = fichierDansLeDossier(m, clavier);
    if (!f.accepte()) {
        m.lRefus = f.erreur;
        return;
    }
    if (m.dossier.isEmpty()) {
        m.lRefus = sansDossier(m);
        return;
    }
    m.bAjouterActif = true;
}

Enregistrement EnregistreurOuvert(const Contexte& ctx)
{
    Enregistrement e;
    e.lMicroRefus = !ctx.micro;
    e.lMicro = ctx.micro ? u"Appuyez sur « Enregistrer », parlez, puis sur « Arrêter »."_s
                         : u"Aucun microphone n'est utilisable sur cet ordinateur."_s;
    return e;
}

bool DemarrerEnregistrement(Contexte& ctx, Enregistrement& e)
{
    // A second press succeeds without touching the recording under way.
    if (e.enCours)
        return true;
    // Set ahead for both failing returns and lifted only on success. A failed start leaves e.son
    // alone, so the previous recording is still there.
    e.lMicroRefus = true;
    if (!ctx.micro) {
        e.lMicro = MicroAbsent;
        return false;
    }
    QString erreur;
    if (!ctx.micro->demarrer(erreur)) {
        e.lMicro = erreur.isEmpty() ? MicroAbsent : erreur;
        return false;
    }
    e.enCours = true;
    // The former sound is dropped only once the microphone has started.
    e.son = {};
    e.lMicro = u"Enregistrement en cours : parlez, puis appuyez sur « Arrêter »."_s;
    e.lMicroRefus = false;
    return true;
}

float Niveau(Contexte& ctx, const Enregistrement& e)
{
    return e.enCours && ctx.micro ? ctx.micro->niveau() : 0.0f;
}

void ArreterEnregistrement(Contexte& ctx, Enregistrement& e)
{
    if (!e.enCours || !ctx.micro)
        return;
    // Lowered before the outcome is known: whether sound or silence was captured, the recording is
    // over and a new one may start.
    e.enCours = false;
    const Son brut = ctx.micro->arreter();
    // Judged on the raw sound, before trimming, so a silent capture is reported as such rather
    // than kept as an empty sound.
    if (EstSilencieux(brut)) {
        e.son = {};
        e.lMicroRefus = true;
        e.lMicro = u"Le microphone n'a capté que du silence : vérifiez qu'il est branché et que "
                   u"son volume n'est pas coupé, puis enregistrez à nouveau."_s;
        return;
    }
    e.son = SansSilences(brut);
    e.lMicro =
        u"Son enregistré : %1 s. Écoutez-le, ou enregistrez à nouveau."_s.arg(secondes(e.son));
}

bool Ecouter(Contexte& ctx, ModeleCreateur& m)
{
    return executerAction(ctx, [&] {
        QString pourquoi;
        // Built with the same calls as in Ajouter, so the preview is made from the text the item
        // would be made from.
        const Son son = sonVoulu(ctx, m, TexteADire(TexteDuClavier(m.eReponse)), pourquoi);
        if (!pourquoi.isEmpty())
            ctx.s.boites.message(pourquoi);
        else
            ctx.s.son.jouerSon(son);
    });
}

bool EcouterEnregistrement(Contexte& ctx, const Enregistrement& e)
{
    return executerAction(ctx, [&] {
        if (e.son.echantillons.isEmpty())
            ctx.s.boites.message(u"Enregistrez d'abord un son."_s);
        else
            ctx.s.son.jouerSon(e.son);
    });
}

bool Ajouter(Contexte& ctx, ModeleCreateur& m)
{
    // Kept apart from executerAction's result: it becomes true once the sound is written, and
    // stays so if a companion then fails.
    bool ecrit = false;
    executerAction(ctx, [&] {
        // The second test runs only with a folder. When it fails it has already stored the reason
        // in lDossier, which sansDossier then returns.
        if (m.dossier.isEmpty() || !dossierToujoursPermis(m)) {
            ctx.s.boites.message(sansDossier(m));
            return;
        }
        const FichierItem f = fichierDansLeDossier(m, TexteDuClavier(m.eReponse));
        if (!f.accepte()) {
            ctx.s.boites.message(f.erreur);
            return;
        }
        // Vérifié avant le son : un texte refusé ne laisse pas un item sans lui.
        if (const QString refus = RefusTexteItem(m.eTexte); !refus.isEmpty()) {
            ctx.s.boites.message(refus);
            return;
        }
        QString pourquoi;
        const Son son = sonVoulu(ctx, m, TexteADire(TexteDuClavier(m.eReponse)), pourquoi);
        if (!pourquoi.isEmpty()) {
            ctx.s.boites.message(pourquoi);
            return;
        }
        // The item already there may have a name that differs from f.fichier. Its own name is then
        // used for sound, text and image, so that they stay together and no second item appears.
        const QString existant = ItemExistant(m.dossier, f.fichier);
        const QString fichier = existant.isEmpty() ? f.fichier : existant;
        // A text made only of spaces writes no companion.
        const bool avecTexte = !rogner(m.eTexte).isEmpty();
        // Les places des compagnons regardées avant le son : un lien posé là ne laisse pas
        // un item sans eux.
        if (avecTexte)
            VerifierPlace(m.racine, CheminCompagnon(m.dossier, fichier, u".txt"_s));
        if (!m.image.isEmpty())
            VerifierPlace(m.racine, CheminCompagnon(m.dossier, fichier, u".jpg"_s));
        // Asks only about companions this addition would write: an existing image is not mentioned
        // when no image was chosen.
        const QString question = questionRemplacer(
            fichier, !existant.isEmpty(),
            avecTexte ? TrouverCompagnon(m.dossier, fichier, u".TXT"_s) : QString(),
            m.image.isEmpty() ? QString() : TrouverCompagnon(m.dossier, fichier, u".JPG"_s));
        if (!question.isEmpty() && !ctx.s.boites.confirmation(question))
            return;
        if (!existant.isEmpty()) {
            RemplacerItem(m.dossier, fichier, son, ecrivain(ctx), m.racine);
        } else {
            EcrireItem(m.dossier, fichier, son, ecrivain(ctx), m.racine);
        }
        ecrit = true;
        // Le son d'abord : un compagnon qui échoue laisse un item complet, sans lui.
        const auto apres = qScopeGuard([&] { relire(m, fichier); });
        if (avecTexte)
            EcrireTexteItem(m.dossier, fichier, m.eTexte, m.racine);
        if (!m.image.isEmpty())
            CopierImageItem(m.dossier, fichier, m.image, m.racine);
        // Reached only if both companions were written. If one throws, the text and the image stay
        // in the window, while the guard still reads the folder again.
        m.eTexte.clear();
        m.image.clear();
        // Dropped whatever the source, so the next answer cannot take this item's sound by
        // mistake.
        m.micro.son = {};
        if (m.source == SourceSon::Micro)
            m.micro.lMicro.clear();
        ReponseChange(m, {});
    });
    return ecrit;
}

bool EnregistrerANouveau(Contexte& ctx, ModeleCreateur& m)
{
    bool ecrit = false;
    executerAction(ctx, [&] {
        const ItemDuDossier* item = itemChoisi(m);
        if (!item)
            return;
        // Copied because the last step reads the folder again, which replaces the list item points
        // into.
        const QString fichier = item->fichier;
        QString pourquoi;
        // An item with several answers is spoken by its first one. With none, value(0) is empty
        // and sonVoulu refuses it when the voice is the source.
        const Son son = sonVoulu(ctx, m, item->reponses.value(0), pourquoi);
        if (!pourquoi.isEmpty()) {
            ctx.s.boites.message(pourquoi);
            return;
        }
        if (!ctx.s.boites.confirmation(u"Remplacer le son de l'item %1 par le nouveau ?"_s.arg(
                guillemets(TexteItem(*item)))))
            return;
        // Replaces the sound alone; the text and image keep their names and still belong to the
        // item.
        RemplacerItem(m.dossier, fichier, son, ecrivain(ctx), m.racine);
        ecrit = true;
        m.micro.son = {};
        relire(m, fichier);
    });
    return ecrit;
}

QString ReponseARenommer(const ModeleCreateur& m)
{
    const ItemDuDossier* item = itemChoisi(m);
    return item ? TexteTape(item->reponses) : QString();
}

bool Renommer(Contexte& ctx, ModeleCreateur& m, const QString& reponse)
{
    bool renomme = false;
    executerAction(ctx, [&] {
        const ItemDuDossier* item = itemChoisi(m);
        if (!item)
            return;
        const QString ancien = item->fichier;
        const FichierItem f = fichierDansLeDossier(m, reponse);
        if (!f.accepte()) {
            ctx.s.boites.message(f.erreur);
            return;
        }
        // The same name is neither an error nor a renaming: nothing is shown and the result stays
        // false.
        if (f.fichier == ancien)
            return;
        const QString deja = ItemExistant(m.dossier, f.fichier, ancien);
        if (!deja.isEmpty()) {
            ctx.s.boites.message(
                u"L'item %1 existe déjà dans ce dossier : l'item %2 garde son "
                u"nom."_s.arg(guillemets(deja.chopped(4)), guillemets(TexteItem(*item))));
            return;
        }
        // The guard reads renomme on leaving, not here: the new name is selected after a success,
        // the old one if RenommerItem throws. It must stay after f and ancien, which it uses.
        const auto apres = qScopeGuard([&] { relire(m, renomme ? f.fichier : ancien); });
        RenommerItem(m.dossier, ancien, f.fichier, m.racine);
        renomme = true;
    });
    return renomme;
}

bool Supprimer(Contexte& ctx, ModeleCreateur& m)
{
    bool supprime = false;
    executerAction(ctx, [&] {
        const ItemDuDossier* item = itemChoisi(m);
        if (!item)
            return;
        QString avec;
        if (!item->texte.isEmpty() && !item->image.isEmpty())
            avec = u", son texte et son image"_s;
        else if (!item->texte.isEmpty())
            avec = u" et son texte"_s;
        else if (!item->image.isEmpty())
            avec = u" et son image"_s;
        if (!ctx.s.boites.confirmation(
                u"Supprimer l'item %1%2 ?"_s.arg(guillemets(TexteItem(*item)), avec)))
            return;
        // No name is given: after a deletion the item at the same place is selected, and after a
        // failure the item is found again and stays selected. item remains valid for the call
        // below, as the list is read again only on leaving.
        const auto apres = qScopeGuard([&] { relire(m); });
        SupprimerItem(m.dossier, item->fichier, m.racine);
        supprime = true;
    });
    return supprime;
}

bool ChoisirImage(Contexte& ctx, ModeleCreateur& m, const QString& chemin,
                  const std::function<void(const QString&)>& decoder)
{
    return executerAction(ctx, [&] {
        try {
            // Called just to find out whether it throws. m.image is assigned afterwards, so an
            // unreadable file leaves the earlier choice in place.
            decoder(chemin);
        } catch (const ErreurES& e) {
            throw ErreurES(u"L'image %1 n'est pas une image JPEG lisible : %2"_s.arg(
                QDir::toNativeSeparators(chemin), e.texte()));
        }
        m.image = chemin;
    });
}

bool OuvrirListe(Contexte& ctx, ModeleCreateur& m, const QString& chemin)
{
    return executerAction(ctx, [&] {
        // Un fichier ordinaire seulement : un tube mis à ce nom ferait attendre la fenêtre
        // pour toujours.
        QByteArray octets;
        try {
            octets = LireLignesBrutes(chemin).join('\n');
        } catch (const ErreurES& e) {
            throw ErreurES(u"Impossible de lire la liste %1. %2"_s.arg(
                QDir::toNativeSeparators(chemin), e.texte()));
        }
        // Assigned after a complete reading, so a failure leaves the list being typed as it was.
        m.eListe = LignesDeListe(octets).join(u'\n');
    });
}

bool CreerListe(Contexte& ctx, ModeleCreateur& m,
                const std::function<bool(int faits, int total)>& suite)
{
    // Cleared outside the action, so a failure does not leave the report of the previous list on
    // show.
    m.lListe.clear();
    return executerAction(ctx, [&] {
        if (m.dossier.isEmpty() || !dossierToujoursPermis(m)) {
            m.lListe = sansDossier(m);
            return;
        }
        // Removing "\r" keeps it out of the answers of a pasted list. split keeps blank lines, so
        // the positions handed over are those of the lines the teacher sees.
        const PlanExercice plan =
            PlanifierExercice(m.dossier, QString(m.eListe).remove(u'\r').split(u'\n'));
        if (!plan.erreurs.isEmpty()) {
            m.lListe = u"Aucun item écrit : corrigez la liste.\n"_s + plan.erreurs.join(u'\n');
            return;
        }
        if (plan.items.isEmpty()) {
            m.lListe = u"La liste ne contient aucune réponse."_s;
            return;
        }
        // Checked after the list, so its mistakes can be corrected even without a voice, and
        // before *ctx.synthese is dereferenced below.
        if (!voixPresente(ctx)) {
            m.lListe = VoixAbsente;
            return;
        }
        const int total = int(plan.items.size());
        int faits = 0;
        int ecrits = 0;
        QStringList gardes;
        bool arrete = false;
        // Runs on every way out from here, an exception included, so items written before a
        // failure are still counted and listed. Stopping after 3 lines of 5, one of them kept,
        // reports "2 items écrits.", the kept line and the line where it stopped.
        const auto compteRendu = qScopeGuard([&] {
            QStringList lignes;
            lignes << (ecrits > 1 ? u"%1 items écrits."_s : u"%1 item écrit."_s).arg(ecrits);
            for (const QString& c : plan.conversions)
                lignes << c + u'.';
            if (!gardes.isEmpty())
                lignes << u"Déjà là, gardés : "_s + gardes.join(u", "_s) + u'.';
            // arrete is set only after faits has grown, so faits - 1 is at least 0. A stop asked
            // on the last line is not mentioned, as no line is left undone.
            if (arrete && faits < total)
                lignes << u"Arrêté après la ligne %1 : les lignes suivantes n'ont pas d'item."_s
                              .arg(plan.items.at(faits - 1).ligne);
            m.lListe = lignes.join(u'\n');
            relire(m);
        });
        // La place de chaque item regardée juste avant lui : le dossier encore sous la
        // racine, aucun lien à son nom.
        const auto verifierSuivant = [&] {
            if (faits < total && plan.items.at(faits).existant.isEmpty())
                VerifierPlace(m.racine, m.dossier + plan.items.at(faits).fichier);
        };
        // The callback checks the item that follows, so the first has to be checked here.
        verifierSuivant();
        CreerItems(
            m.dossier, plan, *ctx.synthese, m.voix, ecrivain(ctx),
            [&](const ItemPrevu& item, bool ecrit) {
                ++faits;
                if (ecrit)
                    ++ecrits;
                else
                    gardes << u"ligne %1 (%2)"_s.arg(QString::number(item.ligne), item.reponse);
                // Without a suite function nothing can stop the run. After a stop the next place
                // is not checked, since an error there would concern an item nobody will write.
                arrete = suite && !suite(faits, total);
                if (!arrete)
                    verifierSuivant();
                return !arrete;
            },
            m.racine);
    });
}

bool EnregistrerSous(Contexte& ctx, Enregistrement& e, const QString& chemin)
{
    bool ecrit = false;
    executerAction(ctx, [&] {
        if (e.son.echantillons.isEmpty()) {
            ctx.s.boites.message(u"Enregistrez d'abord un son."_s);
            return;
        }
        // "son" becomes "son.wav" while "son.WAV" is left as it is. The extension is added before
        // the existence test, so the question is about the file really written.
        QString cible = chemin;
        if (!cible.endsWith(u".wav"_s, Qt::CaseInsensitive))
            cible += u".wav"_s;
        const QFileInfo info(cible);
        const QString dossier = info.absolutePath();
        // Où l'enseignant l'a choisi, sans racine imposée : l'écriture refuse d'elle-même
        // un lien à ce nom, et le remplacement d'un seul coup n'écrit jamais à travers.
        if (info.exists()) {
            if (!ctx.s.boites.confirmation(u"Le fichier %1 existe déjà.\nLe remplacer ?"_s.arg(
                    QDir::toNativeSeparators(cible))))
                return;
            RemplacerItem(dossier, info.fileName(), e.son, ecrivain(ctx));
        } else {
            EcrireItem(dossier, info.fileName(), e.son, ecrivain(ctx));
        }
        ecrit = true;
    });
    return ecrit;
}

} // namespace Createur

} // namespace plumeson
