/*
 * Runs the program without a window: exports of a group's results to CSV, creation of an exercise
 * from a word list, and creation of a revision exercise. The raw arguments are decoded, tested to
 * choose between window and command line, then executed; the result is an exit status, 0 or 1.
 * Each command reads its arguments, makes file paths absolute, and only then loads the
 * configuration through Console, which stands in for the windows, sound and desktop. Results go to
 * one stream, and messages and refusals to the other.
 */
#include "LigneDeCommande.h"

#include "Analyse.h"
#include "CheminExport.h"
#include "Configuration.h"
#include "Contexte.h"
#include "CreerExercice.h"
#include "EcrivainWavSndfile.h"
#include "ErreurES.h"
#include "ExportCsv.h"
#include "ExportFlux.h"
#include "FichiersTexte.h"
#include "Groupes.h"
#include "PhonemiseurEspeak.h"
#include "Revision.h"
#include "Services.h"
#include "SyntheseEspeak.h"
#include "Texte.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <optional>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

const QString ExporterClasse = u"--exporter-classe"_s;
const QString ExporterErreurs = u"--exporter-erreurs"_s;
const QString ExporterSemaines = u"--exporter-semaines"_s;
const QString CreerExercice = u"--creer-exercice"_s;
const QString ExerciceRevision = u"--exercice-revision"_s;
const QString AideLongue = u"--help"_s;
const QString AideCourte = u"-h"_s;
// Absent from estCommande because it only modifies an export: given first, it is refused as an
// unknown option.
const QString Remplacer = u"--remplacer"_s;

// Exact comparison, case included: "--Help" is not a command.
bool estCommande(const QString& argument)
{
    return argument == ExporterClasse || argument == ExporterErreurs ||
           argument == ExporterSemaines || argument == CreerExercice ||
           argument == ExerciceRevision || argument == AideLongue || argument == AideCourte;
}

// Les options que Qt prend lui-même pour les fenêtres (« -platform offscreen »,
// « --style=fusion ») : elles ouvrent le programme comme d'habitude.
bool estOptionDeQt(const QString& argument)
{
    static const QStringList options{u"platform"_s,
                                     u"platformpluginpath"_s,
                                     u"platformtheme"_s,
                                     u"plugin"_s,
                                     u"qwindowgeometry"_s,
                                     u"qwindowicon"_s,
                                     u"qwindowtitle"_s,
                                     u"reverse"_s,
                                     u"session"_s,
                                     u"display"_s,
                                     u"geometry"_s,
                                     u"title"_s,
                                     u"icon"_s,
                                     u"name"_s,
                                     u"style"_s,
                                     u"stylesheet"_s,
                                     u"widgetcount"_s,
                                     u"qmljsdebugger"_s,
                                     u"nograb"_s,
                                     u"dograb"_s,
                                     u"sync"_s,
                                     u"visual"_s,
                                     u"ncols"_s,
                                     u"cmap"_s};
    // The name is reduced before the lookup: "--style=fusion" loses its dashes, then everything
    // from "=", and "style" is found. A word without a dash is never an option, even if it is
    // spelled like one.
    QStringView nom(argument);
    if (nom.startsWith(u"--"))
        nom = nom.sliced(2);
    else if (nom.startsWith(u'-'))
        nom = nom.sliced(1);
    else
        return false;
    if (const qsizetype egal = nom.indexOf(u'='); egal >= 0)
        nom = nom.first(egal);
    return options.contains(nom);
}

const QString Aide =
    u"Utilisation : plumeson [commande]\n"
    u"Sans commande, ouvre la fenêtre du programme.\n"
    u"\n"
    u"  --exporter-classe GROUPE FICHIER.csv [--remplacer]\n"
    u"      écrit le bilan de chaque élève du groupe : exercices, items, réussis au premier\n"
    u"      essai, erreurs par type\n"
    u"  --exporter-erreurs GROUPE FICHIER.csv [--remplacer]\n"
    u"      écrit chaque essai faux de chaque élève du groupe, avec ses types d'erreur\n"
    u"  --exporter-semaines GROUPE FICHIER.csv [--remplacer]\n"
    u"      écrit les progrès de chaque élève du groupe, une ligne par semaine où il a fait\n"
    u"      un exercice : items, réussis au premier essai, erreurs par type\n"
    u"  --creer-exercice DOSSIER LISTE.txt\n"
    u"      crée l'exercice DOSSIER sous la racine des médias (par exemple \"CE1/Les animaux\")\n"
    u"      et y écrit un item dit par la synthèse vocale pour chaque ligne de la liste ; un\n"
    u"      dossier tient des items ou des dossiers, jamais les deux : DOSSIER ne peut pas\n"
    u"      avoir de dossiers, ni être créé dans un dossier qui a des items\n"
    u"  --exercice-revision GROUPE [--eleve PRENOM] [--nombre N] [--periode 30j|annee|tout]\n"
    u"                      DOSSIER\n"
    u"      crée l'exercice DOSSIER sous la racine des médias (par exemple\n"
    u"      \"Révisions/CE1 17-12-2026\") avec les N items (20 par défaut) les plus manqués\n"
    u"      par le groupe, ou par le seul élève nommé, sur la période (30 jours par défaut) ;\n"
    u"      chaque item reprend le son de son exercice, ou est dit par la synthèse vocale\n"
    u"      quand cet exercice n'existe plus\n"
    u"  --help, -h\n"
    u"      affiche cette aide\n"
    u"\n"
    u"Les exports portent sur tous les exercices (période « Tout ») et suivent le fichier\n"
    u"plumeson.ini du dossier du programme, comme le programme lui-même. Ils sont écrits en\n"
    u"UTF-8, colonnes séparées par « ; », pour un tableur. Un fichier qui existe déjà n'est\n"
    u"remplacé qu'avec --remplacer. Un export n'est jamais écrit dans le dossier des bilans,\n"
    u"celui des exercices, ni le dossier du programme (plumeson.ini, le programme), même\n"
    u"avec --remplacer.\n"
    u"\n"
    u"La liste de l'exercice est en UTF-8 ou Windows-1252, une réponse par ligne (« £ » entre\n"
    u"les réponses possibles, la première est dite ; « #liv# » pour un « £ » dans une réponse) ;\n"
    u"les lignes vides sont sautées. Toute la liste est vérifiée d'abord : une ligne refusée\n"
    u"(sans nom de fichier possible, ou dont la réponse dite n'a ni lettre ni chiffre), ou deux\n"
    u"lignes qui donneraient le même fichier ou les mêmes réponses (sans égard à la casse ni\n"
    u"aux blancs des bouts), sont signalées avec leur numéro et rien n'est écrit. Un item\n"
    u"déjà dans le dossier (ce nom ou les mêmes réponses) n'est jamais remplacé : il est\n"
    u"signalé et gardé, les autres sont écrits ; relancer la commande après avoir allongé la\n"
    u"liste n'ajoute donc que les nouveaux mots. Rend 0 quand chaque ligne a son item, écrit\n"
    u"ou déjà là ; 1 sinon.\n"_s;

// Sans écran, les messages des boîtes vont sur la sortie d'erreur ; une question reçoit la
// réponse prudente.
class BoitesTexte : public Boites {
public:
    // Keeps a reference to the stream, which must therefore outlive this object.
    explicit BoitesTexte(QTextStream& erreur) : m_erreur(erreur) {}
    void message(const QString& texte) override { ecrire(texte); }
    bool confirmation(const QString& texte) override
    {
        ecrire(texte);
        // False stands for a refusal: nobody is there to answer, so the action in question is not
        // confirmed.
        return false;
    }
    bool okAnnuler(const QString& texte) override
    {
        ecrire(texte);
        return false;
    }
    void information(const QString& texte) override { ecrire(texte); }
    void erreur(const QString& texte) override { ecrire(texte); }
    void aPropos(const QString& texte) override { ecrire(texte); }

    // Les messages écrits, pour savoir si la configuration s'est plainte.
    int messages = 0;

private:
    void ecrire(QString texte)
    {
        // Counted whatever the kind of message, questions included. The creation commands compare
        // this with zero after loading the configuration, to notice a complaint that threw no
        // exception.
        ++messages;
        // "\r" sépare les lignes des messages du programme.
        m_erreur << texte.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n') << Qt::endl;
    }
    QTextStream& m_erreur;
};

// Each window request returns at once without displaying anything, so code that would open a modal
// window continues immediately.
class FenetresAbsentes : public Fenetres {
public:
    void montrerForm2() override {}
    void montrerCPEcr() override {}
    void montrerChoixNbItems() override {}
    void montrerQuitter() override {}
    void montrerMessagePerso(const QString&, const QString&) override {}
    void montrerBilans() override {}
    void montrerNouvelEleve() override {}
    void montrerMotDePasse(const QString&) override {}
    void montrerChangerMotDePasse() override {}
    void montrerEnregistreur() override {}
    void chargerExplication(const QString&) override {}
    void repeindre() override {}
    void titreApplication(const QString&) override {}
    void fermerForm1() override {}
};

// Playback requests are accepted and dropped; the commands write sound files but play none.
class SonMuet : public LecteurSon {
public:
    void jouer(const QString&) override {}
    void jouerLentement(const QString&, double) override {}
    void jouerSon(const Son&) override {}
};

// Pauses return at once, whatever duration is asked for.
class AttenteNulle : public Attente {
public:
    void attendre(int) override {}
};

// Answers that nothing could be opened, started or found, so the caller sees a failure instead of
// a silent success.
class ShellAbsent : public Shell {
public:
    bool ouvrir(const QString&) override { return false; }
    bool lancer(const QString&) override { return false; }
    QString trouverProgramme(const QStringList&) override { return {}; }
};

// Writes the message and returns 1, so that a command can stop with a single return statement. The
// help text is not added: this is for failures met during the work, not for badly typed arguments.
int echouer(QTextStream& erreur, const QString& texte)
{
    erreur << texteBoiteErreur(texte) << Qt::endl;
    return 1;
}

// Les arguments qui suivent la commande : ses valeurs (GROUPE, FICHIER...) dans l'ordre, et
// ses options, chacune une fois : deux valeurs pour une même option ne laissent pas le
// programme en choisir une sans rien dire.
struct Arguments {
    QStringList valeurs;
    QHash<QString, QString> options; // vide pour une option sans valeur
    // Empty when the reading succeeded. Otherwise the two other fields hold only what was read
    // before the error, so callers test this one first.
    QString erreur;
};

// Separates values from options in a single pass; arguments[0] is the command itself. For
// "--exercice-revision CE1 --nombre 5 Rev", valeurs becomes CE1 and Rev, and options maps
// "--nombre" to "5". The first error ends the reading.
Arguments lireArguments(const QStringList& arguments, const QStringList& avecValeur,
                        const QStringList& sansValeur = {})
{
    Arguments lus;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& a = arguments[i];
        const bool valeur = avecValeur.contains(a);
        // The command is compared too, so repeating it is reported as a duplicate and not as an
        // unknown option.
        if (a == arguments[0] || lus.options.contains(a)) {
            lus.erreur = u"Option donnée deux fois : "_s + a;
            return lus;
        }
        if (!valeur && !sansValeur.contains(a)) {
            // Only a double dash marks an unknown option. A word with a single dash is kept as a
            // value, so a group or folder name may begin with one.
            if (a.startsWith(u"--"_s)) {
                lus.erreur = u"Option inconnue : "_s + a;
                return lus;
            }
            lus.valeurs.append(a);
            continue;
        }
        QString v;
        if (valeur) {
            if (i + 1 >= arguments.size()) {
                lus.erreur = u"Valeur manquante après "_s + a;
                return lus;
            }
            // The next argument is taken as it comes, even with a leading dash: "--nombre -5"
            // gives the value "-5", which the range check then refuses. Advancing i keeps it from
            // being read again as a positional value.
            v = arguments[++i];
            // Since blank values are refused here, an empty string found later in options means an
            // option that takes no value, or one that was not given.
            if (v.trimmed().isEmpty()) {
                lus.erreur = u"Valeur vide après "_s + a;
                return lus;
            }
        }
        lus.options.insert(a, v);
    }
    return lus;
}

// For badly typed commands: the reason comes first, then the whole help text, on the error stream,
// with status 1.
int argumentsIncorrects(QTextStream& erreur, const QString& texte)
{
    erreur << texte << u"\n\n"_s << Aide << Qt::flush;
    return 1;
}

// Le programme sans fenêtre : ses messages sur la sortie d'erreur, sans son ni bureau.
struct Console {
    // Members are built in declaration order, not in the order written here. ctx receives the
    // services, so it must remain the last member: it is then built after them and destroyed
    // before them.
    Console(QTextStream& erreur, const QString& dossierProgramme)
        : boites(erreur),
          ctx(Services{boites, fenetres, son, horloge, hasard, attente, shell}, dossierProgramme)
    {
    }

    // Lit plumeson.ini comme au lancement ; faux quand il manque ou ne se lit pas (le
    // message est écrit).
    bool configurer(QTextStream& erreur)
    {
        try {
            ChargerConfiguration(ctx);
        } catch (const ProgrammeTermine&) {
            // Nothing is written here because the message has already been through the boxes; the
            // exception only says that the program must stop.
            return false;
        } catch (const ErreurES& e) {
            echouer(erreur, e.texte());
            return false;
        }
        return true;
    }

    BoitesTexte boites;
    FenetresAbsentes fenetres;
    SonMuet son;
    HorlogeSysteme horloge;
    HasardSysteme hasard;
    AttenteNulle attente;
    ShellAbsent shell;
    Contexte ctx;
};

// Creates an exercise from a list. Everything that can be refused is checked before the disk is
// touched: arguments, configuration, list, folder, plan, then speech synthesis. Only after that is
// the folder created and are the items written.
int creerExercice(const QStringList& arguments, const QString& dossierProgramme,
                  QTextStream& sortie, QTextStream& erreur, Synthese& synthese,
                  EcrivainWav& ecrivain)
{
    const Arguments lus = lireArguments(arguments, {});
    if (!lus.erreur.isEmpty())
        return argumentsIncorrects(erreur, lus.erreur);
    if (lus.valeurs.size() != 2)
        return argumentsIncorrects(erreur, u"Arguments incorrects : "_s + arguments.join(u' '));
    const QString relatif = lus.valeurs[0];
    // Pris du dossier de lancement, avant que la configuration ne change le dossier courant.
    const QString liste = QFileInfo(lus.valeurs[1]).absoluteFilePath();

    Console console(erreur, dossierProgramme);
    if (!console.configurer(erreur))
        return 1;
    Contexte& ctx = console.ctx;
    // Une racine des médias introuvable laisse le dossier du programme à sa place : l'exercice
    // n'y a pas sa place. Le message est déjà écrit.
    if (console.boites.messages > 0)
        return 1;

    // Un fichier ordinaire seulement : un tube mis à ce nom ferait attendre pour toujours.
    QByteArray octets;
    try {
        // The lines are put back together into one block of bytes, still undecoded: the encoding
        // is dealt with when the list is split into answers.
        octets = LireLignesBrutes(liste).join('\n');
    } catch (const ErreurES& e) {
        return echouer(erreur, u"Impossible de lire la liste %1. %2"_s.arg(
                                   QDir::toNativeSeparators(liste), e.texte()));
    }

    const DossierExercice dossier = DossierSousRacine(ctx.etat.DossierMedias, relatif);
    if (!dossier.accepte())
        return echouer(erreur, dossier.erreur);
    const PlanExercice plan = PlanifierExercice(dossier.chemin, LignesDeListe(octets));
    if (!plan.erreurs.isEmpty()) {
        // All the errors of the plan are written before stopping, so a list with three bad lines
        // can be corrected in one go.
        for (const QString& e : plan.erreurs)
            erreur << texteBoiteErreur(e) << Qt::endl;
        return echouer(erreur, u"Aucun item écrit : corrigez la liste puis relancez la commande"_s);
    }
    // These remarks do not stop the command; they go to the error stream to keep the standard
    // output for results.
    for (const QString& c : plan.conversions)
        erreur << c << Qt::endl;
    if (plan.items.isEmpty())
        return echouer(erreur, u"La liste %1 ne contient aucune réponse"_s.arg(
                                   QDir::toNativeSeparators(liste)));
    // Tested before mkpath, so that a machine without a voice is not left with a new empty folder.
    if (!synthese.disponible())
        return echouer(erreur, u"Synthèse vocale indisponible : installez eSpeak NG (paquets "
                               u"libespeak-ng1 et espeak-ng-data)"_s);

    // A successful system call does not reset errno, so an old value could be taken for the cause
    // of this failure. If mkpath fails and leaves it at zero, EACCES supplies the message.
    errno = 0;
    if (!QDir().mkpath(dossier.chemin))
        return echouer(erreur, u"Impossible de créer le dossier %1. %2"_s.arg(
                                   QDir::toNativeSeparators(dossier.chemin),
                                   texteErreurSysteme(errno != 0 ? errno : EACCES)));

    int ecrits = 0;
    try {
        ecrits = CreerItems(
            dossier.chemin, plan, synthese, {}, ecrivain,
            [&](const ItemPrevu& item, bool ecrit) {
                // A written item is a result and goes to the output; an item already there is a
                // notice and goes to the error stream with its line in the list. Returning true in
                // both cases lets the work go on.
                if (ecrit)
                    sortie << u"écrit : "_s << item.fichier << Qt::endl;
                else
                    erreur << u"déjà là, gardé : %1 (ligne %2)"_s.arg(item.existant,
                                                                      QString::number(item.ligne))
                           << Qt::endl;
                return true;
            },
            ctx.etat.DossierMedias);
    } catch (const ErreurES& e) {
        return echouer(erreur, e.texte());
    }
    // The French plural starts at two: 0 gives "0 item écrit" and 2 gives "2 items écrits". Zero
    // is still a success, when each line already had its item.
    sortie << u"%1 dans %2"_s.arg(ecrits > 1 ? u"%1 items écrits"_s.arg(ecrits)
                                             : u"%1 item écrit"_s.arg(ecrits),
                                  QDir::toNativeSeparators(dossier.chemin))
           << Qt::endl;
    return 0;
}

// Les options de --exercice-revision, dans n'importe quel ordre autour de GROUPE et DOSSIER.
struct OptionsRevision {
    QString groupe;
    QString eleve;
    int nombre = 20;
    Periode periode = Periode::TrenteJours;
    QString dossier;
    // When not empty, the other fields may be partly filled and must not be used.
    QString erreur;
};

// Turns the raw options into typed values, with the defaults of OptionsRevision for those not
// given. Options are examined before the number of positional values, but a missing DOSSIER then
// replaces no earlier message, since each bad option returns at once.
OptionsRevision lireOptionsRevision(const QStringList& arguments)
{
    OptionsRevision o;
    const Arguments lus = lireArguments(arguments, {u"--eleve"_s, u"--nombre"_s, u"--periode"_s});
    if (!lus.erreur.isEmpty()) {
        o.erreur = lus.erreur;
        return o;
    }
    // Empty when the option is absent, which means the whole group.
    o.eleve = lus.options.value(u"--eleve"_s);
    if (const auto n = lus.options.constFind(u"--nombre"_s); n != lus.options.cend()) {
        bool ok = false;
        o.nombre = n->toInt(&ok);
        // ok covers text that is not a number or does not fit in an int, such as "12x". The bounds
        // are inclusive: 1 and 500 pass, 0 and 501 are refused.
        if (!ok || o.nombre < 1 || o.nombre > 500) {
            o.erreur = u"Nombre d'items refusé : « %1 » (de 1 à 500)"_s.arg(*n);
            return o;
        }
    }
    if (const auto p = lus.options.constFind(u"--periode"_s); p != lus.options.cend()) {
        if (*p == u"30j"_s) {
            o.periode = Periode::TrenteJours;
        } else if (*p == u"annee"_s || *p == u"année"_s) {
            o.periode = Periode::AnneeScolaire;
        } else if (*p == u"tout"_s) {
            o.periode = Periode::Tout;
        } else {
            o.erreur = u"Période refusée : « %1 » (30j, annee ou tout)"_s.arg(*p);
            return o;
        }
    }
    if (lus.valeurs.size() != 2)
        o.erreur = u"Arguments incorrects : "_s + arguments.join(u' ');
    else
        std::tie(o.groupe, o.dossier) = std::pair(lus.valeurs[0], lus.valeurs[1]);
    return o;
}

// Finds the group and perhaps the pupil, gathers their most missed items over the period, then has
// the exercise made. Each stage can stop the command with status 1, and no exercise is started
// when there is no item to revise.
int exerciceRevision(const QStringList& arguments, const QString& dossierProgramme,
                     QTextStream& sortie, QTextStream& erreur, Synthese& synthese,
                     EcrivainWav& ecrivain)
{
    const OptionsRevision o = lireOptionsRevision(arguments);
    if (!o.erreur.isEmpty()) {
        erreur << o.erreur << u"\n\n"_s << Aide << Qt::flush;
        return 1;
    }
    Console console(erreur, dossierProgramme);
    // A message from the configuration stops the command even without an exception: the media
    // folder it would write to may not be the expected one.
    if (!console.configurer(erreur) || console.boites.messages > 0)
        return 1;
    const Etat& etat = console.ctx.etat;

    const QStringList groupes =
        etat.DossierBilans.isEmpty() ? QStringList{} : GroupesDuDossier(etat.DossierBilans);
    // The typed name only serves to find an index. From here on the name used is the one from the
    // list, so that paths match what is on the disk.
    const int indice = IndiceGroupeNomme(groupes, o.groupe);
    if (o.groupe.isEmpty() || indice < 0)
        return echouer(erreur, u"Groupe inconnu : « %1 »"_s.arg(o.groupe));
    const QString dossierGroupe = DossierDuGroupe(etat.DossierBilans, groupes.at(indice));
    QString eleve;
    if (!o.eleve.isEmpty()) {
        const QStringList eleves = ElevesDuDossier(etat.DossierBilans, dossierGroupe);
        const int i = IndiceGroupeNomme(eleves, o.eleve);
        if (i < 0)
            return echouer(erreur, u"Élève inconnu dans le groupe %1 : « %2 »"_s.arg(
                                       groupes.at(indice), o.eleve));
        // Left empty when no pupil was named, and the files of the whole group are then read.
        eleve = eleves.at(i);
    }

    QStringList avis;
    const QStringList fichiers =
        FichiersDetailDuGroupe(etat.DossierBilans, dossierGroupe, eleve, &avis);
    // Listed once and used twice: to choose the items, then to create the exercise from them.
    const CheminsExercices chemins = CheminsExercices::Lister(etat.DossierMedias);
    const QList<ItemAReviser> items =
        ItemsAReviser(fichiers, o.periode, QDate::currentDate(), {}, o.nombre, &avis, chemins);
    // Written before the test for an empty list, because a file that could not be used may explain
    // why no item was found.
    for (const QString& a : std::as_const(avis))
        erreur << texteBoiteErreur(a) << Qt::endl;
    if (items.isEmpty())
        return echouer(erreur, u"Aucun item manqué sur la période « %1 » : aucun exercice de "
                               u"révision n'est fait"_s.arg(NomPeriode(o.periode)));
    RevisionFaite faite;
    try {
        faite =
            CreerRevision(etat.DossierMedias, o.dossier, items, synthese, {}, ecrivain, &chemins);
    } catch (const ErreurES& e) {
        return echouer(erreur, e.texte());
    }
    for (const QString& a : std::as_const(faite.avis))
        erreur << a << Qt::endl;
    sortie << u"%1 dans %2"_s.arg(TexteRevisionFaite(faite), QDir::toNativeSeparators(faite.chemin))
           << Qt::endl;
    return 0;
}

} // namespace

// Decides between the command line and the window. An unknown dash option in first place counts as
// a command line, while Qt's own options do not; a command is recognised at any position. Without
// arguments, value(0) is an empty string and the window opens.
bool EstLigneDeCommande(const QStringList& arguments)
{
    // Une option mal tapée est une erreur à dire, pas la fenêtre du programme.
    const QString premier = arguments.value(0);
    if (premier.startsWith(u'-') && !estOptionDeQt(premier))
        return true;
    return std::any_of(arguments.begin(), arguments.end(), estCommande);
}

QStringList ArgumentsDeLaLigne(int argc, const char* const argv[])
{
    // Un nom tapé dans un terminal ou un script en Latin-1 n'est pas de l'UTF-8 : lu en
    // Windows-1252 comme les fichiers du programme, il garde ses lettres au lieu de « � ».
    QStringList arguments;
    // Starts at 1 to leave out the program name, so the command is at index 0 everywhere else in
    // this code.
    for (int i = 1; i < argc; ++i) {
        const QByteArrayView octets(argv[i]);
        // Stateless makes a sequence cut off at the end an error. Otherwise a final Latin-1 "é",
        // the single byte E9, would be held back as the start of a longer character. A new decoder
        // per argument keeps one bad name from affecting the next.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        // decode does its work only when converted to a QString, so the type must be written out:
        // with auto, hasError would be asked before anything was decoded.
        QString texte = utf8.decode(octets);
        if (utf8.hasError())
            texte = depuisCp1252(octets);
        arguments.append(texte);
    }
    return arguments;
}

// Entry point for all commands. Help and unknown options are settled first, creation commands go
// to the other overload with the real voice and file writer, and the rest of the body handles the
// three exports.
int ExecuterLigneDeCommande(const QStringList& arguments, const QString& dossierProgramme,
                            QTextStream& sortie, QTextStream& erreur)
{
    // Help succeeds only when asked for alone. With other arguments it ends below as an incorrect
    // command, with the same text on the error stream and status 1.
    if (arguments.size() == 1 && (arguments[0] == AideLongue || arguments[0] == AideCourte)) {
        sortie << Aide << Qt::flush;
        return 0;
    }
    if (arguments.value(0).startsWith(u'-') && !estCommande(arguments.value(0))) {
        erreur << u"Option inconnue : "_s << arguments.value(0) << u"\n\n"_s << Aide << Qt::flush;
        return 1;
    }
    if (arguments.value(0) == CreerExercice || arguments.value(0) == ExerciceRevision) {
        // Chargées au premier item seulement : une liste refusée ne les attend pas.
        SyntheseEspeak synthese;
        EcrivainWavSndfile ecrivain;
        return ExecuterLigneDeCommande(arguments, dossierProgramme, sortie, erreur, synthese,
                                       ecrivain);
    }
    const bool semaines = arguments.value(0) == ExporterSemaines;
    // Les élèves et leurs semaines viennent de la même lecture.
    const bool classe = arguments.value(0) == ExporterClasse || semaines;
    // Exports accept a single option, without a value; it may stand before, between or after
    // GROUPE and FICHIER.
    const Arguments lus = lireArguments(arguments, {}, {Remplacer});
    if (!lus.erreur.isEmpty())
        return argumentsIncorrects(erreur, lus.erreur);
    if ((!classe && arguments.value(0) != ExporterErreurs) || lus.valeurs.size() != 2)
        return argumentsIncorrects(erreur, u"Arguments incorrects : "_s + arguments.join(u' '));
    const QString groupe = lus.valeurs[0];
    // Le fichier est pris par rapport au dossier d'où la commande est lancée, avant que la
    // configuration ne change le dossier courant.
    const QString fichier = QFileInfo(lus.valeurs[1]).absoluteFilePath();
    const bool remplacer = lus.options.contains(Remplacer);

    Console console(erreur, dossierProgramme);
    if (!console.configurer(erreur))
        return 1;
    Contexte& ctx = console.ctx;

    // Quoi qu'on demande, ni le fichier d'un élève, ni un exercice, ni plumeson.ini.
    const QString refus = RefusExport(
        fichier, {ctx.etat.DossierBilans, ctx.etat.DossierMedias, ctx.dossierProgramme});
    if (!refus.isEmpty())
        return echouer(erreur, refus);
    // Tested early so that a whole group is not analysed for a file that will be refused.
    if (!remplacer && ExportDejaLa(fichier))
        return echouer(erreur,
                       u"Le fichier %1 existe déjà : il n'est remplacé qu'avec --remplacer"_s.arg(
                           QDir::toNativeSeparators(fichier)));
    // Sans --remplacer, un fichier apparu pendant l'export gagne aussi.
    const auto siPresent =
        remplacer ? EcritureAtomique::SiPresent::Remplacer : EcritureAtomique::SiPresent::Garder;

    const QString dossierBilans = ctx.etat.DossierBilans;
    // -1 also stands for a missing results folder, so both cases end in the same message about an
    // unknown group.
    const int indice =
        dossierBilans.isEmpty() ? -1 : IndiceGroupeNomme(GroupesDuDossier(dossierBilans), groupe);
    if (groupe.isEmpty() || indice < 0)
        return echouer(erreur, u"Groupe inconnu : « %1 »"_s.arg(groupe));
    const QString nomGroupe = GroupesDuDossier(dossierBilans).at(indice);

    PhonemiseurEspeak phonemiseur;
    const QString dossierGroupe = DossierDuGroupe(dossierBilans, nomGroupe);
    const CheminsExercices chemins = CheminsExercices::Lister(ctx.etat.DossierMedias);
    BilanClasse bilan;
    try {
        // Toutes les erreurs vont au fichier au fur et à mesure ; il ne prend son nom
        // qu'une fois complet.
        std::optional<FichierExport> flux;
        // Two ways to the file. For pupils and weeks, the results are gathered in memory, flux
        // stays empty and the file is written at the end. For errors, emplace creates the output
        // first and the analysis feeds it as it goes.
        if (classe)
            bilan = AnalyserGroupe(dossierBilans, dossierGroupe, Periode::Tout,
                                   QDate::currentDate(), {}, &phonemiseur);
        else
            // Chaque exercice sous son chemin entier, comme l'export de la vue de la classe.
            bilan = ExporterErreursGroupe(flux.emplace(fichier, siPresent), dossierBilans,
                                          dossierGroupe, Periode::Tout, QDate::currentDate(), {},
                                          &phonemiseur, &chemins);
        // Un élève illisible n'empêche pas l'export des autres ; sans aucun autre, rien n'est
        // écrit.
        for (const QString& avis : std::as_const(bilan.elevesLaisses))
            erreur << texteBoiteErreur(avis) << Qt::endl;
        // This return comes before both valider and EcrireExport. A group with no pupils at all is
        // different: nothing was left aside, so its export is still written.
        if (bilan.eleves.isEmpty() && !bilan.elevesLaisses.isEmpty())
            return echouer(erreur, u"Aucun élève du groupe ne se lit : rien n'est exporté"_s);
        // flux holds a value only for the error export, so this test also tells which of the two
        // ways was taken.
        if (flux)
            flux->valider();
        else
            EcrireExport(fichier, semaines ? CsvSemaines(bilan) : CsvClasse(bilan), siPresent);
    } catch (const ErreurES& e) {
        return echouer(erreur, u"Impossible d'écrire le fichier %1. %2"_s.arg(
                                   QDir::toNativeSeparators(fichier), e.texte()));
    }
    // The remarks that follow describe data left out of an export already written; they do not
    // change the status, which remains 0.
    if (bilan.lignesIllisibles > 0)
        erreur << TexteLignesIllisibles(bilan.lignesIllisibles) << Qt::endl;
    if (bilan.exercicesSansDate > 0)
        erreur << TexteExercicesSansDate(bilan.exercicesSansDate) << Qt::endl;
    if (semaines && !bilan.semainesLaissees.vide())
        erreur << TexteSemainesLaissees(bilan.semainesLaissees) << Qt::endl;
    if (semaines) {
        qsizetype n = 0;
        // Counts the exported weeks and not the calendar weeks: two pupils with 3 and 2 weeks give
        // 5, even if some weeks are the same.
        for (const LigneClasse& l : std::as_const(bilan.eleves))
            n += l.semaines.size();
        // The path goes in last, in a call that replaces two markers at once, so a "%1" in a file
        // name is not mistaken for a marker.
        sortie << u"%1 %2 de %3 %4 dans %5"_s.arg(n)
                      .arg(n > 1 ? u"semaines exportées"_s : u"semaine exportée"_s)
                      .arg(bilan.eleves.size())
                      .arg(bilan.eleves.size() > 1 ? u"élèves"_s : u"élève"_s,
                           QDir::toNativeSeparators(fichier))
               << Qt::endl;
        return 0;
    }
    // The errors were written as they were found, so their number comes from a counter in the
    // result and not from the size of a list.
    const qsizetype n = classe ? bilan.eleves.size() : bilan.nombreErreurs;
    const QString quoi = classe ? (n > 1 ? u"élèves exportés"_s : u"élève exporté"_s)
                                : (n > 1 ? u"erreurs exportées"_s : u"erreur exportée"_s);
    sortie << u"%1 %2 dans %3"_s.arg(n).arg(quoi, QDir::toNativeSeparators(fichier)) << Qt::endl;
    return 0;
}

// Same commands, with the voice and the sound writer chosen by the caller. Both creation commands
// are handled here and the rest goes to the overload above, which calls back only for those two,
// so the calls cannot loop.
int ExecuterLigneDeCommande(const QStringList& arguments, const QString& dossierProgramme,
                            QTextStream& sortie, QTextStream& erreur, Synthese& synthese,
                            EcrivainWav& ecrivain)
{
    if (arguments.value(0) == CreerExercice)
        return creerExercice(arguments, dossierProgramme, sortie, erreur, synthese, ecrivain);
    if (arguments.value(0) == ExerciceRevision)
        return exerciceRevision(arguments, dossierProgramme, sortie, erreur, synthese, ecrivain);
    return ExecuterLigneDeCommande(arguments, dossierProgramme, sortie, erreur);
}

} // namespace plumeson
