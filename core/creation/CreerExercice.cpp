#include "CreerExercice.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Navigateur.h"
#include "NomItem.h"
#include "NomsWindows.h"
#include "Systeme.h"
#include "Texte.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

QString guillemets(const QString& texte)
{
    return u"« "_s + texte + u" »"_s;
}

// Pourquoi un élément du chemin n'est pas un nom de dossier ; vide s'il est accepté.
QString refusElement(const QString& element)
{
    if (element.isEmpty())
        return u"un nom de dossier est vide"_s;
    if (element == u"."_s || element == u".."_s)
        return guillemets(element) + u" ne désigne pas un dossier à créer"_s;
    // "\" et ":" changent de sens sous Windows (séparateur, lecteur) : le même exercice
    // copié là-bas irait ailleurs.
    for (QChar c : element) {
        if (c == u'\\' || c == u':')
            return guillemets(element) + u" contient "_s + guillemets(QString(c)) +
                   u", qui sépare les dossiers sous Windows"_s;
        if (c.category() == QChar::Other_Control)
            return guillemets(element) + u" contient un caractère de contrôle"_s;
    }
    if (rogner(element) != element)
        return guillemets(element) + u" commence ou finit par un blanc"_s;
    // La fenêtre de départ ne montre aucun dossier dont le nom a un point.
    if (element.contains(u'.'))
        return guillemets(element) + u" contient un point : les élèves ne verraient pas ce "_s
                                     u"dossier"_s;
    return {};
}

// La voix française ne dit que les lettres et les chiffres arabes : une ponctuation, un
// symbole ou un chiffre d'une autre écriture seuls ne donnent que du silence. Les lettres
// modificatrices seules (comme « ꜝ ») se taisent aussi.
bool aQuelqueChoseADire(const QString& texte)
{
    for (const char32_t c : QStringView(texte).toUcs4()) {
        if ((c >= U'0' && c <= U'9') ||
            (QChar::isLetter(c) && QChar::category(c) != QChar::Letter_Modifier))
            return true;
    }
    return false;
}

bool sousRacine(const QString& racineCanonique, const QString& chemin)
{
    const QString canonique = systeme::CheminReel(chemin);
    return canonique == racineCanonique || canonique.startsWith(racineCanonique + u'/');
}

} // namespace

DossierExercice DossierSousRacine(const QString& racine, const QString& relatif)
{
    const auto refus = [&](const QString& raison) {
        return DossierExercice{{}, u"Dossier refusé « %1 » : %2"_s.arg(relatif, raison)};
    };
    if (relatif.isEmpty())
        return refus(u"le nom est vide"_s);
    if (relatif.startsWith(u'/'))
        return refus(u"le chemin part de la racine des médias, il ne commence pas par « / »"_s);
    QStringList elements = relatif.split(u'/');
    // Un "/" final est toléré, comme le complète un terminal.
    if (elements.size() > 1 && elements.last().isEmpty())
        elements.removeLast();
    for (const QString& e : elements) {
        const QString raison = refusElement(e);
        if (!raison.isEmpty())
            return refus(raison);
    }
    // Un lien symbolique déjà là pourrait mener hors de la racine.
    const QString racineCanonique = systeme::CheminReel(racine);
    if (racineCanonique.isEmpty())
        return refus(u"la racine des médias "_s + racine + u" est introuvable"_s);
    QString chemin = racineCanonique;
    for (qsizetype i = 0; i < elements.size(); ++i) {
        const QString& e = elements.at(i);
        chemin += u'/' + e;
        // Seul un dossier à créer doit convenir à Windows : un dossier déjà là se lit tel
        // qu'il est.
        if (!QFileInfo(chemin).isDir()) {
            if (const QString raison = RaisonRefusWindows(e); !raison.isEmpty())
                return refus(NomCite(e) + u' ' + raison);
        }
        if (!QFileInfo(chemin).exists() && !QFileInfo(chemin).isSymLink())
            continue;
        if (!sousRacine(racineCanonique, chemin))
            return refus(guillemets(e) + u" mène hors de la racine des médias"_s);
        if (!QFileInfo(chemin).isDir())
            return refus(guillemets(e) + u" est un fichier, pas un dossier"_s);
        // Un dossier tient des items ou des dossiers, jamais les deux : la fenêtre de départ
        // entre dans tout dossier qui a des dossiers, et ne le commence jamais.
        const bool dernier = i + 1 == elements.size();
        if (dernier && ASousDossiers(chemin, racineCanonique))
            return refus(guillemets(e) +
                         u" contient des dossiers : les élèves y entrent sans jamais le "_s
                         u"commencer, ses items ne leur seraient pas proposés. Choisissez un "_s
                         u"dossier sans dossiers, ou créez-en un"_s);
        const QFileInfo suivant(chemin + u'/' + elements.value(i + 1));
        if (!dernier && !suivant.exists() && !suivant.isSymLink() && ContientSons(chemin))
            return refus(guillemets(e) +
                         u" contient des items : un dossier créé dedans empêcherait les "_s
                         u"élèves de commencer cet exercice"_s);
    }
    if (const QString raison = RaisonCheminTropLong(chemin, true); !raison.isEmpty())
        return refus(raison);
    return {chemin + u'/', {}};
}

QStringList LignesDeListe(const QByteArray& octets)
{
    QByteArrayView vue(octets);
    if (vue.startsWith("\xEF\xBB\xBF"))
        vue = vue.sliced(3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString texte = utf8.decode(vue);
    if (utf8.hasError())
        texte = depuisCp1252(vue);
    QStringList lignes = texte.split(u'\n');
    for (QString& l : lignes) {
        if (l.endsWith(u'\r'))
            l.chop(1);
    }
    // Le saut de la dernière ligne ne commence pas une ligne de plus.
    if (!lignes.isEmpty() && lignes.last().isEmpty())
        lignes.removeLast();
    return lignes;
}

PlanExercice PlanifierExercice(const QString& dossier, const QStringList& lignes)
{
    PlanExercice plan;
    // Nom replié en minuscules, puis réponses relues -> premier item qui le prend.
    QHash<QString, qsizetype> pris;
    QHash<QString, qsizetype> memes;
    for (qsizetype i = 0; i < lignes.size(); ++i) {
        const int numero = int(i) + 1;
        // Les blancs des bouts viennent du tableur ou de l'éditeur, pas de la réponse ; les
        // signes d'un traitement de texte deviennent ceux que l'élève tape.
        const QString collee = rogner(lignes.at(i));
        const QString reponse = rogner(TexteDuClavier(collee));
        if (reponse.isEmpty())
            continue;
        if (reponse != collee)
            plan.conversions.append(
                u"Ligne %1 : %2 sera écrite %3, telle qu'un clavier la tape"_s.arg(
                    QString::number(numero), guillemets(collee), guillemets(reponse)));
        const FichierItem f = FichierDeReponse(reponse);
        if (!f.accepte()) {
            plan.erreurs.append(u"Ligne %1 : %2"_s.arg(QString::number(numero), f.erreur));
            continue;
        }
        // Vérifié ici, avec le reste : sinon la fabrication s'arrêterait à cette ligne, les
        // items d'avant déjà écrits.
        if (const QString raison = RaisonCheminTropLong(dossier + f.fichier, false);
            !raison.isEmpty()) {
            plan.erreurs.append(u"Ligne %1 : %2"_s.arg(QString::number(numero), raison));
            continue;
        }
        const QString dit = TexteADire(reponse);
        if (!aQuelqueChoseADire(dit)) {
            plan.erreurs.append(
                u"Ligne %1 : %2 n'a ni lettre ni chiffre : la synthèse vocale n'aurait rien à dire"_s
                    .arg(QString::number(numero), guillemets(dit)));
            continue;
        }
        // Le même fichier sur un partage Windows, ou les mêmes réponses relues : le même mot
        // deux fois à l'élève.
        const QString cle = f.fichier.toCaseFolded();
        const QString reponses = ReponsesComparees(f.fichier).join(u'\n');
        const bool memeFichier = pris.contains(cle);
        if (memeFichier || memes.contains(reponses)) {
            const ItemPrevu& premier =
                plan.items.at(memeFichier ? pris.value(cle) : memes.value(reponses));
            plan.erreurs.append(
                (memeFichier ? u"Ligne %1 : %2 donnerait le même fichier que la ligne %3 (%4)"_s
                             : u"Ligne %1 : %2 demande les mêmes réponses que la ligne %3 (%4)"_s)
                    .arg(QString::number(numero), guillemets(reponse),
                         QString::number(premier.ligne), guillemets(premier.fichier)));
            continue;
        }
        pris.insert(cle, plan.items.size());
        memes.insert(reponses, plan.items.size());
        plan.items.append({numero, reponse, f.fichier, ItemExistant(dossier, f.fichier)});
    }
    return plan;
}

int CreerItems(const QString& dossier, const PlanExercice& plan, Synthese& synthese,
               const ReglagesVoix& reglages, EcrivainWav& ecrivain, const SuiteCreation& suite,
               const QString& racine)
{
    int ecrits = 0;
    for (ItemPrevu item : plan.items) {
        bool ecrit = false;
        if (item.existant.isEmpty()) {
            const Son voix = synthese.dire(TexteADire(item.reponse), reglages);
            if (voix.echantillons.isEmpty() || voix.frequence != FrequenceItem)
                throw ErreurES(u"La synthèse vocale n'a pas pu dire la ligne %1 (%2)"_s.arg(
                    QString::number(item.ligne), item.reponse));
            try {
                EcrireItem(dossier, item.fichier, voix, ecrivain, racine);
                ecrit = true;
            } catch (const ErreurES& e) {
                // Un autre poste qui fabrique le même exercice a pu l'écrire depuis la
                // vérification : il est gardé comme un item déjà là.
                item.existant = ItemExistant(dossier, item.fichier);
                if (item.existant.isEmpty())
                    throw ErreurES(u"Impossible d'écrire l'item %1. %2"_s.arg(
                        QDir::toNativeSeparators(QDir(dossier).filePath(item.fichier)), e.texte()));
            }
        }
        if (ecrit)
            ++ecrits;
        if (suite && !suite(item, ecrit))
            break;
    }
    return ecrits;
}

namespace {

void ajouterDossiers(const QString& racine, const QString& relatif, int profondeur,
                     QStringList& dossiers)
{
    // Au-delà, un lien qui tourne en rond ou un arbre sans fin ne bloque pas la fenêtre.
    if (profondeur > 8)
        return;
    const QString ici = relatif.isEmpty() ? racine : QDir(racine).filePath(relatif);
    SupprimerTravauxOublies(ici);
    for (const QString& entree : ListerDossiers(ici, racine)) {
        const QString nom = DossierDeLEntree(entree);
        const QString chemin = relatif.isEmpty() ? nom : relatif + u'/' + nom;
        dossiers << chemin;
        if (entree.startsWith(PrefixeSousDossiers))
            ajouterDossiers(racine, chemin, profondeur + 1, dossiers);
    }
}

} // namespace

QStringList DossiersExercice(const QString& racine)
{
    QStringList dossiers;
    ajouterDossiers(racine, {}, 0, dossiers);
    return dossiers;
}

void SupprimerTravauxOublies(const QString& dossier)
{
    // Une fabrication dure quelques minutes : au-delà d'une heure, plus rien n'y écrit.
    constexpr qint64 AgeTravailOublie = 60 * 60;
    const QDir d(dossier);
    const QDateTime maintenant = QDateTime::currentDateTimeUtc();
    QStringList oublies;
    for (const QString& nom : d.entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QFileInfo info(d.filePath(nom));
        if (EstTemporaire(nom) && !info.isSymLink() &&
            info.lastModified().secsTo(maintenant) >= AgeTravailOublie)
            oublies.append(nom);
    }
    if (oublies.isEmpty())
        return;
    // Par la poignée du dossier : un lien mis à la place d'un dossier oublié est refusé, et
    // rien de ce vers quoi il mène n'est touché.
    std::intptr_t poignee = 0;
    if (systeme::OuvrirDossier(dossier, true, poignee) != 0)
        return;
    for (const QString& nom : std::as_const(oublies))
        systeme::SupprimerArbreDans(poignee, nom);
    systeme::FermerDossier(poignee);
}

} // namespace plumeson
