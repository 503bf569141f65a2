#include "Configuration.h"

#include "Depart.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Texte.h"

#include <QDir>
#include <QFileInfo>

#include <limits>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

const QString MESSAGE_MEDIAS =
    u"Le répertoire où se trouve le dossier [_medias] est introuvable.\rIl est nécessaire de "
    u"redéfinir son chemin d'accès dans le fichier INI."_s;
const QString MESSAGE_BILANS =
    u"Le répertoire où se trouve le dossier [_bilans] est introuvable.\rIl est nécessaire de "
    u"redéfinir son chemin d'accès dans le fichier INI."_s;

QString avecSeparateur(QString chemin)
{
    if (!chemin.endsWith(u'/'))
        chemin += u'/';
    return chemin;
}

#ifndef Q_OS_WIN
// Le dossier de ce nom dans le dossier, sans égard à la casse, quand il est le seul : un
// fichier INI écrit sous Windows dit "_medias" pour "_Medias". Vide sinon.
QString seulDossierSansCasse(const QString& dossier, const QString& nom)
{
    QString trouve;
    const QStringList entrees = QDir(dossier.isEmpty() ? u"."_s : dossier)
                                    .entryList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QString& e : entrees) {
        if (e.compare(nom, Qt::CaseInsensitive) != 0)
            continue;
        if (!trouve.isEmpty())
            return {};
        trouve = e;
    }
    return trouve;
}
#endif

// Le chemin d'un dossier tel qu'un enseignant l'écrit dans le fichier INI, pour ce système.
// Sous Linux, le fichier vient souvent d'un poste Windows : "\" y sépare les dossiers, et
// chaque élément qui manque est cherché sans égard à la casse, comme Windows le ferait. Une
// lettre de lecteur ou un partage "\\serveur\" n'y mènent nulle part : vide.
QString cheminDeLIni(const QString& valeur)
{
#ifdef Q_OS_WIN
    return valeur;
#else
    QString chemin = valeur;
    chemin.replace(u'\\', u'/');
    const bool lecteur = chemin.size() >= 2 && chemin.at(1) == u':' && chemin.at(0).isLetter() &&
                         chemin.at(0).unicode() < 128 &&
                         (chemin.size() == 2 || chemin.at(2) == u'/');
    if (lecteur || chemin.startsWith(u"//"_s))
        return {};
    if (QFileInfo(chemin).isDir())
        return chemin;
    QString ici = chemin.startsWith(u'/') ? u"/"_s : QString();
    for (const QString& element : chemin.split(u'/', Qt::SkipEmptyParts)) {
        QString pris = element;
        if (element != u"."_s && element != u".."_s && !QFileInfo(ici + element).isDir()) {
            pris = seulDossierSansCasse(ici, element);
            // Rien de sûr : le chemin tel quel, que l'appelant dira introuvable.
            if (pris.isEmpty())
                return chemin;
        }
        ici += pris + u'/';
    }
    return ici;
#endif
}

// Un entier décimal signé sur 32 bits, rien d'autre.
int lireEntier(const QString& valeur)
{
    bool ok = false;
    const qlonglong n = valeur.toLongLong(&ok, 10);
    bool chiffres = !valeur.isEmpty();
    for (qsizetype i = 0; i < valeur.size(); ++i) {
        const QChar c = valeur[i];
        if (!(c.isDigit() && c.unicode() < 128) && !(i == 0 && (c == u'+' || c == u'-')))
            chiffres = false;
    }
    if (!ok || !chiffres || n < std::numeric_limits<int>::min() ||
        n > std::numeric_limits<int>::max())
        throw ErreurES(u"'%1' n'est pas une valeur entière correcte"_s.arg(valeur));
    return int(n);
}

void regleRepertoire(Contexte& ctx, QString valeur)
{
    if (valeur.isEmpty())
        valeur = ctx.fichierProgramme(u"_Medias/"_s);
    else
        valeur = cheminDeLIni(valeur);
    if (valeur.isEmpty() || !QFileInfo(valeur).isDir()) {
        ctx.s.boites.message(MESSAGE_MEDIAS);
        return;
    }
    RendreCourant(valeur);
    ctx.etat.DossierMedias = avecSeparateur(QDir::currentPath());
}

// Le dossier "_Bilans" à côté du programme, créé s'il manque ; faux, après le message, quand
// il ne peut pas l'être : seul le visiteur peut alors travailler.
bool bilansParDefaut(Contexte& ctx)
{
    const QString defaut = ctx.fichierProgramme(u"_Bilans/"_s);
    if (!QFileInfo(defaut).isDir() && !QDir().mkpath(defaut)) {
        ctx.s.boites.message(MESSAGE_BILANS);
        return false;
    }
    ctx.etat.DossierBilans = avecSeparateur(QDir::cleanPath(QFileInfo(defaut).absoluteFilePath()));
    return true;
}

void regleBilan(Contexte& ctx, QString valeur, bool& messageDit)
{
    if (valeur.isEmpty()) {
        messageDit = !bilansParDefaut(ctx) || messageDit;
        return;
    }
    valeur = cheminDeLIni(valeur);
    if (valeur.isEmpty() || !QFileInfo(valeur).isDir()) {
        ctx.s.boites.message(MESSAGE_BILANS);
        return;
    }
    // Chemin absolu, pris du dossier courant à ce moment : les fichiers des élèves ne
    // dépendent plus du dossier courant, qui bouge pendant les exercices.
    ctx.etat.DossierBilans = avecSeparateur(
        QDir::cleanPath(QDir::current().absoluteFilePath(QDir::fromNativeSeparators(valeur))));
}

bool estNon(const QString& valeur)
{
    return majuscules(valeur) == u"NON"_s;
}

void appliquer(Contexte& ctx, const QString& cle, const QString& valeur, bool& messageBilans)
{
    Etat& e = ctx.etat;
    if (cle == u"REPERTOIRE"_s) {
        regleRepertoire(ctx, valeur);
    } else if (cle == u"MOT DE PASSE"_s) {
        e.MotDePasseEnseignant = valeur;
    } else if (cle == u"ACTIF"_s) {
        // Une fois coupés, les mots de passe le restent jusqu'à la fin de la partie.
        if (estNon(valeur))
            e.MotDePasseActif = false;
    } else if (cle == u"BRUITAGE"_s) {
        e.BruitageActif = !estNon(valeur);
    } else if (cle == u"CLAVIER ACCENTS"_s) {
        e.ClavierAccents = !estNon(valeur);
    } else if (cle == u"IMPRESSION"_s) {
        e.ImpressionAutorisee = !estNon(valeur);
    } else if (cle == u"AJOUT NOUVEL ELEVE"_s) {
        e.AjoutEleveAutorise = !estNon(valeur);
    } else if (cle == u"ENREGISTREMENT SON"_s) {
        e.EnregistrementSon = majuscules(valeur) == u"OUI"_s;
    } else if (cle == u"REPONSES NECESSAIRES"_s) {
        // Moins de 1 veut dire « jamais retiré », à chaque chargement : sinon un
        // rafraîchissement retirerait tous les items de tous les élèves.
        const int n = lireEntier(valeur);
        e.ReponsesNecessaires = n < 1 ? 999 : n;
    } else if (cle == u"CHEMINLOGSON"_s) {
        e.CheminLogSon = valeur;
    } else if (cle == u"BILAN"_s) {
        regleBilan(ctx, valeur, messageBilans);
    }
}

// Un fichier enregistré en UTF-8 avec sa marque d'ordre est lu comme tel ; sinon
// Windows-1252.
QStringList lireConfiguration(const QString& chemin)
{
    QByteArrayList brutes = LireLignesBrutes(chemin);
    const QByteArray bom = "\xEF\xBB\xBF";
    const bool utf8 = !brutes.isEmpty() && brutes.first().startsWith(bom);
    if (utf8)
        brutes.first().remove(0, bom.size());
    QStringList lignes;
    for (const QByteArray& l : brutes)
        lignes.append(utf8 ? QString::fromUtf8(l) : depuisCp1252(l));
    return lignes;
}

} // namespace

void ChargerConfiguration(Contexte& ctx)
{
    ctx.etat.DossierMedias = ctx.dossierProgramme;
    ctx.etat.BruitageActif = true;
    ctx.etat.ClavierAccents = true;

    const QString chemin = ctx.fichierProgramme(u"plumeson.ini"_s);
    if (!QFileInfo(chemin).isFile()) {
        ctx.s.boites.message(u"Fichier INI non trouvé."_s);
        FermerForm1(ctx);
        throw ProgrammeTermine{};
    }

    bool messageBilans = false;
    for (const QString& ligne : lireConfiguration(chemin)) {
        const qsizetype egal = ligne.indexOf(u'=');
        if (egal < 0)
            continue;
        appliquer(ctx, majuscules(rogner(QStringView(ligne).left(egal))),
                  rogner(QStringView(ligne).mid(egal + 1)), messageBilans);
    }

    // Sans dossier des bilans utilisable, "_Bilans" à côté du programme, comme pour une
    // valeur vide : jamais le dossier des exercices, où les dossiers d'exercice passeraient
    // pour des groupes et les fichiers des élèves se mêleraient aux items, ni le dossier
    // d'où le programme fut lancé.
    if (ctx.etat.DossierBilans.isEmpty() && !messageBilans)
        bilansParDefaut(ctx);
    // Un rechargement du fichier montre ou cache la rangée aussitôt.
    ctx.form1.pAccentsVisible = ctx.etat.ClavierAccents;
}

} // namespace plumeson
