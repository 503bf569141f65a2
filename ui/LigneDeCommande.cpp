#include "LigneDeCommande.h"

#include "Analyse.h"
#include "Configuration.h"
#include "Contexte.h"
#include "ErreurES.h"
#include "ExportCsv.h"
#include "Groupes.h"
#include "PhonemiseurEspeak.h"
#include "Services.h"

#include <QDate>
#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

const QString ExporterClasse = u"--exporter-classe"_s;
const QString ExporterErreurs = u"--exporter-erreurs"_s;

const QString Aide =
    u"Utilisation : plumeson [commande]\n"
    u"Sans commande, ouvre la fenêtre du programme.\n"
    u"\n"
    u"  --exporter-classe GROUPE FICHIER.csv\n"
    u"      écrit le bilan de chaque élève du groupe : exercices, items, réussis au premier\n"
    u"      essai, erreurs par type\n"
    u"  --exporter-erreurs GROUPE FICHIER.csv\n"
    u"      écrit chaque essai faux de chaque élève du groupe, avec ses types d'erreur\n"
    u"  --help\n"
    u"      affiche cette aide\n"
    u"\n"
    u"Les exports portent sur tous les exercices (période « Tout ») et suivent le fichier\n"
    u"plumeson.ini du dossier du programme, comme le programme lui-même. Ils sont écrits en\n"
    u"UTF-8, colonnes séparées par « ; », pour un tableur.\n"_s;

// Sans écran, les messages des boîtes vont sur la sortie d'erreur ; une question reçoit la
// réponse prudente.
class BoitesTexte : public Boites {
public:
    explicit BoitesTexte(QTextStream& erreur) : m_erreur(erreur) {}
    void message(const QString& texte) override { ecrire(texte); }
    bool confirmation(const QString& texte) override
    {
        ecrire(texte);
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

private:
    void ecrire(QString texte)
    {
        // "\r" sépare les lignes des messages du programme.
        m_erreur << texte.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n') << Qt::endl;
    }
    QTextStream& m_erreur;
};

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
    void chargerExplication(const QString&) override {}
    void repeindre() override {}
    void titreApplication(const QString&) override {}
    void fermerForm1() override {}
};

class SonMuet : public LecteurSon {
public:
    void jouer(const QString&) override {}
};

class AttenteNulle : public Attente {
public:
    void attendre(int) override {}
};

class ShellAbsent : public Shell {
public:
    bool ouvrir(const QString&) override { return false; }
    bool lancer(const QString&) override { return false; }
    QString trouverProgramme(const QStringList&) override { return {}; }
};

int echouer(QTextStream& erreur, const QString& texte)
{
    erreur << texteBoiteErreur(texte) << Qt::endl;
    return 1;
}

} // namespace

bool EstLigneDeCommande(const QStringList& arguments)
{
    for (const QString& a : arguments) {
        if (a == ExporterClasse || a == ExporterErreurs || a == u"--help"_s || a == u"-h"_s)
            return true;
    }
    return false;
}

int ExecuterLigneDeCommande(const QStringList& arguments, const QString& dossierProgramme,
                            QTextStream& sortie, QTextStream& erreur)
{
    if (arguments.size() == 1 && (arguments[0] == u"--help"_s || arguments[0] == u"-h"_s)) {
        sortie << Aide << Qt::flush;
        return 0;
    }
    const bool classe = arguments.value(0) == ExporterClasse;
    if ((!classe && arguments.value(0) != ExporterErreurs) || arguments.size() != 3) {
        erreur << u"Arguments incorrects : "_s << arguments.join(u' ') << u"\n\n"_s << Aide
               << Qt::flush;
        return 1;
    }
    const QString groupe = arguments[1];
    // Le fichier est pris par rapport au dossier d'où la commande est lancée, avant que la
    // configuration ne change le dossier courant.
    const QString fichier = QFileInfo(arguments[2]).absoluteFilePath();

    BoitesTexte boites(erreur);
    FenetresAbsentes fenetres;
    SonMuet son;
    HorlogeSysteme horloge;
    HasardSysteme hasard;
    AttenteNulle attente;
    ShellAbsent shell;
    Contexte ctx(Services{boites, fenetres, son, horloge, hasard, attente, shell},
                 dossierProgramme);
    try {
        ChargerConfiguration(ctx);
    } catch (const ProgrammeTermine&) {
        // Le message (fichier INI absent) est déjà écrit.
        return 1;
    } catch (const ErreurES& e) {
        return echouer(erreur, e.texte());
    }

    const QString dossierBilans = ctx.etat.DossierBilans;
    const int indice =
        dossierBilans.isEmpty() ? -1 : IndiceSansCasse(GroupesDuDossier(dossierBilans), groupe);
    if (groupe.isEmpty() || indice < 0)
        return echouer(erreur, u"Groupe inconnu : « %1 »"_s.arg(groupe));
    const QString nomGroupe = GroupesDuDossier(dossierBilans).at(indice);

    try {
        PhonemiseurEspeak phonemiseur;
        const BilanClasse bilan =
            AnalyserGroupe(dossierBilans, DossierDuGroupe(dossierBilans, nomGroupe), Periode::Tout,
                           QDate::currentDate(), {}, &phonemiseur);
        const QByteArray contenu = classe ? CsvClasse(bilan) : CsvErreurs(bilan.erreurs);
        try {
            EcrireExport(fichier, contenu);
        } catch (const ErreurES& e) {
            return echouer(erreur, u"Impossible d'écrire le fichier %1. %2"_s.arg(
                                       QDir::toNativeSeparators(fichier), e.texte()));
        }
        if (bilan.lignesIllisibles > 0)
            erreur << TexteLignesIllisibles(bilan.lignesIllisibles) << Qt::endl;
        const qsizetype n = classe ? bilan.eleves.size() : bilan.erreurs.size();
        const QString quoi = classe ? (n > 1 ? u"élèves exportés"_s : u"élève exporté"_s)
                                    : (n > 1 ? u"erreurs exportées"_s : u"erreur exportée"_s);
        sortie << u"%1 %2 dans %3"_s.arg(n).arg(quoi, QDir::toNativeSeparators(fichier))
               << Qt::endl;
    } catch (const ErreurES& e) {
        return echouer(erreur, e.texte());
    }
    return 0;
}

} // namespace plumeson
