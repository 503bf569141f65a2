// La fenêtre de départ : ce qu'elle montre à l'ouverture, "Commencer", "Quitter",
// "Voir mon bilan" et le retour du module enseignant.

#include "Partie.h"

#include "Form2.h"
#include "MotDePasse.h"
#include "Obstacles.h"
#include "Selection.h"

#include <QDirIterator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

const QString titre = u"Plumeson - Version 2.0 - Elève : "_s;
const QString saisie = u"MotDePasse: Saisie du mot de passe"_s;

// Léa du CE1 (mot de passe "chat", une réussite), un exercice "Dictées" et un dossier
// "[+] Niveaux" ; la fenêtre est ouverte comme au départ d'un exercice.
struct Depart : Partie {
    QStringList tapes; // un texte par ouverture de la boîte "Mot de passe"

    Depart(const QString& groupeChoisi = u"CE1"_s, const QString& eleve = u"Léa"_s)
    {
        ecrireOctets(groupe + u"Léa.txt"_s, "chat|3\r\n");
        ecrireOctets(groupe + u"Léa_Detail.txt"_s, {});
        ecrireOctets(groupe + u"Léa_Exos.txt"_s, {});
        ecrireOctets(groupe + u"Léa_Pwd.txt"_s, "chat\r\n");
        exercice(u"Dictées"_s, {u"maison.wav"_s});
        exercice(u"Niveaux/CE2"_s, {u"a.wav"_s});
        ecrireTexte(programme + u"plumeson.ini"_s, u"REPERTOIRE="_s + medias + u"\nBILAN="_s +
                                                       bilans + u"\nMOT DE PASSE=Maitre\n"_s);
        ctx.etat.MotDePasseEnseignant = u"Maitre"_s;
        ctx.etat.NomGroupe = groupeChoisi;
        ctx.etat.NomEleve = eleve;
        fenetres.surMotDePasse = [this] {
            MotDePasse::FormActivate(ctx);
            ctx.motDePasse.eMotDePasse = tapes.isEmpty() ? QString() : tapes.takeFirst();
            if (ctx.motDePasse.eMotDePasse.isEmpty())
                MotDePasse::bAnnulerClick(ctx);
            else
                MotDePasse::bOkClick(ctx);
        };
        ouvrir();
    }
    void ouvrir()
    {
        QDir::setCurrent(medias);
        Form2::FormShow(ctx);
        Form2::FormActivate(ctx);
        trace.clear();
    }
    static void choisir(ListeSelection& l, const QString& texte)
    {
        l.index = int(l.entrees.indexOf(texte));
    }
    void choisirEleve(const QString& texte)
    {
        choisir(ctx.form2.cChoixUtilisateur, texte);
        Form2::cChoixUtilisateurChange(ctx);
    }
    void choisirDossier(const QString& entree)
    {
        choisir(ctx.form2.eRepertoires, entree);
        Form2::eRepertoiresClick(ctx);
    }
    // Les fichiers du dossier, sans le verrou de l'élève, pris pour lire ses réussites.
    QStringList fichiers(const QString& dossier) const
    {
        QStringList noms = QDir(dossier).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        noms.removeIf([](const QString& nom) { return nom.endsWith(u".verrou"_s); });
        return noms;
    }
};

// Retire un dossier et son contenu par des chemins relatifs : plus bas que PATH_MAX, un
// chemin complet ne sert plus à rien.
void retirer(const QString& dossier)
{
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        if (it.fileInfo().isDir() && !it.fileInfo().isSymLink())
            retirer(it.filePath());
        else
            QFile::remove(it.filePath());
    }
    QDir().rmdir(dossier);
}

// Un arbre de dossiers sous haut, fait pas à pas par des noms relatifs jusqu'à ce que le
// chemin du dossier courant dépasse la longueur voulue (PATH_MAX vaut 4096 octets) ; à la
// fin on redescend depuis haut et l'on retire tout en remontant, où que l'on soit.
struct ArbreProfond {
    QString haut;
    QStringList noms;

    ArbreProfond(const QString& depart, qsizetype longueur) : haut(depart)
    {
        QDir::setCurrent(haut);
        qsizetype taille = QDir::currentPath().toUtf8().size();
        const QString nom(100, u'p');
        while (taille + 1 + nom.size() <= longueur) {
            QDir().mkdir(nom);
            if (!QDir::setCurrent(nom))
                break;
            noms << nom;
            taille += 1 + nom.size();
        }
    }
    ~ArbreProfond()
    {
        QDir::setCurrent(haut);
        for (const QString& nom : std::as_const(noms))
            QDir::setCurrent(nom);
        for (qsizetype i = noms.size() - 1; i >= 0; --i) {
            for (const QString& reste : QDir().entryList(QDir::AllEntries | QDir::Hidden |
                                                         QDir::System | QDir::NoDotAndDotDot))
                retirer(reste);
            QDir::setCurrent(u".."_s);
            QDir().rmdir(noms.at(i));
        }
    }
};

} // namespace

class TestForm2 : public QObject {
    Q_OBJECT
private slots:
    void aucunExercice();
    void ouverture_data();
    void ouverture();
    void commencer_data();
    void commencer();
    void refuseEtRedemande();
    void fichiersRecrees();
    void dossierRetire();
    void commencerParUnLien_data();
    void commencerParUnLien();
    void entrerTropProfond();
    void commencerTropProfond();
    void quitter_data();
    void quitter();
    void bilan_data();
    void bilan();
    void memePrenomAutreGroupe_data();
    void memePrenomAutreGroupe();
    void moduleEnseignant();
    void moduleEnseignantRefuse();
    void exerciceComplet();
};

void TestForm2::ouverture_data()
{
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("groupeMontre");
    QTest::addColumn<QString>("eleveMontre");
    QTest::addColumn<QString>("dossierGroupe"); // relatif aux bilans
    QTest::addColumn<bool>("nouvelEleve");
    QTest::addColumn<bool>("bilan");

    QTest::newRow("Léa du CE1") << u"CE1"_s << u"Léa"_s << u"CE1"_s << u"Léa"_s << u"CE1/"_s << true
                                << true;
    QTest::newRow("casse différente")
        << u"ce1"_s << u"LÉA"_s << u"CE1"_s << QString() << u"CE1/"_s << true << true;
    QTest::newRow("visiteur") << u"CE1"_s << QString() << u"CE1"_s << u"Visiteur"_s << u"CE1/"_s
                              << true << false;
    QTest::newRow("sans groupe") << QString() << QString() << u"Choisis ton groupe"_s
                                 << u"Visiteur"_s << QString() << false << false;
    QTest::newRow("groupe disparu : rien de choisi, les élèves des bilans")
        << u"CM2"_s << u"Léa"_s << QString() << QString() << QString() << true << true;
}

void TestForm2::ouverture()
{
    QFETCH(QString, groupe);
    QFETCH(QString, eleve);
    QFETCH(QString, groupeMontre);
    QFETCH(QString, eleveMontre);
    QFETCH(QString, dossierGroupe);
    QFETCH(bool, nouvelEleve);
    QFETCH(bool, bilan);

    Depart p(groupe, eleve);
    const ModeleForm2& m = p.ctx.form2;
    QCOMPARE(m.cChoixGroupe.entrees, (QStringList{u"Choisis ton groupe"_s, u"CE1"_s}));
    QCOMPARE(m.cChoixGroupe.texte(), groupeMontre);
    QCOMPARE(m.cChoixUtilisateur.texte(), eleveMontre);
    QCOMPARE(p.ctx.etat.DossierGroupe, p.bilans + dossierGroupe);
    QCOMPARE(m.bNouvelEleveActif, nouvelEleve);
    QCOMPARE(m.bBilanActif, bilan);
    QCOMPARE(m.eRepertoires.entrees, (QStringList{u"Dictées"_s, u"[+] Niveaux"_s}));
    QVERIFY(!m.bValiderActif);
    QVERIFY(!m.bRemonterActif);
    QVERIFY(!m.fermer);
    QCOMPARE(p.ctx.etat.DernierEleve, eleve);
    QCOMPARE(p.ctx.etat.NomGroupe, groupe);
}

void TestForm2::commencer_data()
{
    QTest::addColumn<QString>("eleve");   // entrée choisie ; vide : aucune
    QTest::addColumn<QString>("dernier"); // DernierEleve
    QTest::addColumn<QStringList>("tapes");
    QTest::addColumn<QString>("nomEleve");
    QTest::addColumn<QString>("finTitre");
    QTest::addColumn<QStringList>("boites");
    QTest::addColumn<int>("reussites"); // lignes de la table chargée

    QTest::newRow("visiteur : ni mot de passe ni fichier")
        << u"Visiteur"_s << QString() << QStringList{} << QString() << u"Visiteur"_s
        << QStringList{} << 0;
    QTest::newRow("aucune entrée : comme le visiteur, titre sans nom")
        << QString() << QString() << QStringList{} << QString() << QString() << QStringList{} << 0;
    QTest::newRow("Nouveau sans boîte : le visiteur")
        << u"Nouveau"_s << QString() << QStringList{} << QString() << u"Visiteur"_s << QStringList{}
        << 0;
    QTest::newRow("Léa juste après son exercice : rien demandé")
        << u"Léa"_s << u"Léa"_s << QStringList{} << u"Léa"_s << u"Léa"_s << QStringList{} << 1;
    QTest::newRow("Léa, bon mot de passe") << u"Léa"_s << QString() << QStringList{u"CHAT"_s}
                                           << u"Léa"_s << u"Léa"_s << QStringList{saisie} << 1;
}

void TestForm2::commencer()
{
    QFETCH(QString, eleve);
    QFETCH(QString, dernier);
    QFETCH(QStringList, tapes);
    QFETCH(QString, nomEleve);
    QFETCH(QString, finTitre);
    QFETCH(QStringList, boites);
    QFETCH(int, reussites);

    Depart p(u"CE1"_s, QString());
    // "Nouveau" offert sans que la boîte puisse s'ouvrir.
    p.ctx.etat.AjoutEleveAutorise = false;
    Form2::cChoixGroupeChange(p.ctx);
    p.ctx.etat.DernierEleve = dernier;
    p.tapes = tapes;
    p.ctx.form1.eSaisie = u"reste"_s;
    Depart::choisir(p.ctx.form2.cChoixUtilisateur, eleve);
    p.choisirDossier(u"Dictées"_s);
    const QStringList avant = p.fichiers(p.groupe);

    Form2::bValiderClick(p.ctx);

    QCOMPARE(p.trace, QStringList{u"titre: "_s + titre + finTitre} + boites);
    QCOMPARE(p.ctx.form1.Caption, titre + finTitre);
    const Etat& e = p.ctx.etat;
    QCOMPARE(e.NomEleve, nomEleve);
    QCOMPARE(e.NomGroupe, u"CE1"_s);
    QCOMPARE(e.DossierGroupe, p.groupe);
    QCOMPARE(e.DossierExercice, p.medias + u"Dictées"_s);
    QCOMPARE(QDir::currentPath(), e.DossierExercice);
    QCOMPARE(e.ItemsReussis.taille(), reussites);
    QVERIFY(p.ctx.form1.eSaisie.isEmpty());
    QVERIFY(p.ctx.form2.fermer);
    QCOMPARE(p.fichiers(p.groupe), avant);
    QCOMPARE(lireOctets(p.groupe + u"Léa_Pwd.txt"_s), QByteArray("chat\r\n"));
}

// Un mot refusé garde la fenêtre ouverte ; le second essai est demandé de nouveau.
void TestForm2::refuseEtRedemande()
{
    Depart p;
    p.choisirDossier(u"Dictées"_s);
    p.ctx.etat.DernierEleve.clear();
    p.tapes = {u"chien"_s, u"chat"_s};

    Form2::bValiderClick(p.ctx);
    QVERIFY(!p.ctx.form2.fermer);
    QCOMPARE(p.ctx.etat.NomEleve, u"Léa"_s);
    QVERIFY(p.ctx.etat.DossierExercice.isEmpty());
    QCOMPARE(QDir::currentPath() + u'/', p.medias);
    QCOMPARE(p.ctx.etat.ItemsReussis.taille(), 0);

    Form2::bValiderClick(p.ctx);
    QVERIFY(p.ctx.form2.fermer);
    QCOMPARE(p.trace, (QStringList{u"titre: "_s + titre + u"Léa"_s, saisie,
                                   u"message: Mot de passe incorrect."_s,
                                   u"titre: "_s + titre + u"Léa"_s, saisie}));
    QVERIFY(p.ctx.etat.DernierEleve.isEmpty());
}

// Un élève dont le détail a été effacé le retrouve vide ; le reste n'est pas touché.
void TestForm2::fichiersRecrees()
{
    Depart p;
    QFile::remove(p.groupe + u"Léa_Detail.txt"_s);
    ecrireOctets(p.groupe + u"Léa_Exos.txt"_s, "rangée\r\n");
    p.choisirDossier(u"Dictées"_s);
    Form2::bValiderClick(p.ctx);
    QVERIFY(p.ctx.form2.fermer);
    QCOMPARE(lireOctets(p.groupe + u"Léa_Detail.txt"_s), QByteArray());
    QCOMPARE(lireOctets(p.groupe + u"Léa_Exos.txt"_s), QByteArray("rangée\r\n"));
    QCOMPARE(lireOctets(p.groupe + u"Léa.txt"_s), QByteArray("chat|3\r\n"));
}

// Le dossier d'exercice retiré après le choix : une erreur, la fenêtre reste ouverte.
void TestForm2::dossierRetire()
{
    Depart p;
    p.choisirDossier(u"Dictées"_s);
    QDir(p.medias + u"Dictées"_s).removeRecursively();
    QVERIFY(!executerAction(p.ctx, [&] { Form2::bValiderClick(p.ctx); }));
    QCOMPARE(p.trace.last(), u"erreur: Fichier introuvable."_s);
    QVERIFY(!p.ctx.form2.fermer);
    QVERIFY(p.ctx.etat.DossierExercice.isEmpty());
    QCOMPARE(QDir::currentPath() + u'/', p.medias);
}

void TestForm2::commencerParUnLien_data()
{
    QTest::addColumn<QString>("cible"); // sous le dossier temporaire
    QTest::addColumn<QString>("erreur");

    QTest::newRow("vers un exercice des médias") << u"medias/Niveaux/CE2"_s << QString();
    QTest::newRow("vers un exercice hors des médias")
        << u"dehors"_s << u"erreur: Ce dossier n'est pas parmi les exercices."_s;
}

// L'exercice montré devient un lien après le choix : dedans, on commence par le lien ;
// dehors, une erreur, la fenêtre reste ouverte et l'on n'est pas sorti des médias.
void TestForm2::commencerParUnLien()
{
    QFETCH(QString, cible);
    QFETCH(QString, erreur);
    if (erreur.isEmpty())
        SAUTER_SI_LIENS_NON_SITUES();
    Depart p;
    p.exercice(u"Lien"_s, {u"a.wav"_s});
    QDir().mkpath(p.racine() + u"dehors"_s);
    ecrireOctets(p.racine() + u"dehors/b.wav"_s, {});
    p.ouvrir();
    QDir(p.medias + u"Lien"_s).removeRecursively();
    LIER_OU_SAUTER(p.racine() + cible, p.medias + u"Lien"_s);
    p.choisirDossier(u"Lien"_s);
    QVERIFY(p.ctx.form2.bValiderActif);

    const bool commence = executerAction(p.ctx, [&] { Form2::bValiderClick(p.ctx); });

    QCOMPARE(commence, erreur.isEmpty());
    QCOMPARE(p.ctx.form2.fermer, commence);
    if (commence) {
        QCOMPARE(p.ctx.etat.DossierExercice, p.medias + u"Lien"_s);
        QCOMPARE(QDir::currentPath(), p.medias + u"Niveaux/CE2"_s);
    } else {
        QCOMPARE(p.trace.last(), erreur);
        QVERIFY(p.ctx.etat.DossierExercice.isEmpty());
        QCOMPARE(QDir::currentPath() + u'/', p.medias);
    }
}

// Juste sous la limite du système, un dossier dont le chemin la passerait ne s'ouvre pas :
// l'élève reste où il était, là où le chemin est encore connu.
void TestForm2::entrerTropProfond()
{
#ifdef Q_OS_WIN
    QSKIP("Arbre fait pour la limite PATH_MAX de Linux ; sous Wine la limite est celle du chemin "
          "de l'hôte, plus long que celui que voit le programme, et l'arbre ne se fait ni ne se "
          "défait comme sous Linux.");
#endif
    Depart p;
    ArbreProfond arbre(p.medias, 3950);
    const QString ici = QDir::currentPath();
    QVERIFY(!ici.isEmpty());
    const QString loin(250, u'q');
    QVERIFY(QDir().mkdir(loin));
    QVERIFY(QDir().mkdir(loin + u"/s"_s));
    Form2::ListerDossiers(p.ctx);
    const QStringList avant = p.ctx.form2.eRepertoires.entrees;
    QCOMPARE(avant, QStringList{loin});

    QVERIFY(!executerAction(p.ctx, [&] { p.choisirDossier(loin); }));

    QCOMPARE(p.trace, QStringList{u"erreur: Ce dossier est trop profond pour être ouvert."_s});
    QCOMPARE(QDir::currentPath(), ici);
    QCOMPARE(p.ctx.form2.eRepertoires.entrees, avant);
    QVERIFY(p.ctx.form2.bRemonterActif);
}

// Plus bas que PATH_MAX le système ne sait plus nommer le dossier courant : "Commencer"
// le dit, sans prendre "/" à sa place (ici "/tmp", qui existe) et sans rien commencer.
void TestForm2::commencerTropProfond()
{
#ifdef Q_OS_WIN
    QSKIP("Arbre fait pour la limite PATH_MAX de Linux ; sous Wine la limite est celle du chemin "
          "de l'hôte, plus long que celui que voit le programme, et l'arbre ne se fait ni ne se "
          "défait comme sous Linux.");
#endif
    Depart p;
    p.ctx.etat.DernierEleve.clear();
    p.tapes = {u"chat"_s};
    ArbreProfond arbre(p.medias, 4300);
    QVERIFY(QDir::currentPath().isEmpty());
    QVERIFY(QDir().mkdir(u"tmp"_s));
    ecrireOctets(u"tmp/a.wav"_s, {});
    // La liste montrait ce dossier quand on y était encore.
    p.ctx.form2.eRepertoires.entrees = {u"tmp"_s};
    p.choisirDossier(u"tmp"_s);
    QVERIFY(p.ctx.form2.bValiderActif);

    QVERIFY(!executerAction(p.ctx, [&] { Form2::bValiderClick(p.ctx); }));

    QCOMPARE(p.trace, QStringList{u"erreur: Le dossier de l'exercice est introuvable."_s});
    QVERIFY(!p.ctx.form2.fermer);
    QVERIFY(p.ctx.etat.DossierExercice.isEmpty());
    QVERIFY(QFile::exists(u"tmp/a.wav"_s));
}

void TestForm2::quitter_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<bool>("sonAdieu");
    QTest::newRow("Annuler") << false << true;
    QTest::newRow("OK avec le son d'adieu") << true << true;
    QTest::newRow("OK sans son d'adieu : pas d'attente") << true << false;
}

void TestForm2::quitter()
{
    QFETCH(bool, ok);
    QFETCH(bool, sonAdieu);
    Depart p;
    p.ctx.etat.BruitageActif = true;
    if (sonAdieu)
        ecrireOctets(p.programme + u"quitter.wav"_s, {});
    p.boites.reponses = {ok};

    Form2::bQuitterClick(p.ctx);

    QStringList attendue{u"okAnnuler: Veux-tu vraiment quitter le logiciel ?"_s};
    if (ok && sonAdieu)
        attendue << u"repeindre"_s << u"son: "_s + p.programme + u"quitter.wav"_s
                 << u"attente: 3000"_s;
    if (ok)
        attendue << u"fermerForm1"_s;
    QCOMPARE(p.trace, attendue);
    QCOMPARE(p.ctx.form2.fermer, ok);
    QCOMPARE(p.ctx.termine, ok);
    QVERIFY(!QFile::exists(p.journal) == ok);
    // "Voir mon bilan" avant n'a rien changé à la table de Léa.
    QCOMPARE(lireOctets(p.groupe + u"Léa.txt"_s), QByteArray("chat|3\r\n"));
}

void TestForm2::bilan_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<QStringList>("tapes");
    QTest::addColumn<QStringList>("traceAttendue");

    QTest::newRow("Léa juste après son exercice")
        << u"Léa"_s << u"Léa"_s << QStringList{} << QStringList{u"Bilans"_s};
    QTest::newRow("Léa, son mot de passe")
        << u"Léa"_s << QString() << QStringList{u"chat"_s} << QStringList{saisie, u"Bilans"_s};
    QTest::newRow("Léa, mauvais mot") << u"Léa"_s << QString() << QStringList{u"x"_s}
                                      << QStringList{saisie, u"message: Mot de passe incorrect."_s};
    QTest::newRow("élève disparu : rien")
        << QString() << QString() << QStringList{} << QStringList{};
}

void TestForm2::bilan()
{
    QFETCH(QString, eleve);
    QFETCH(QString, dernier);
    QFETCH(QStringList, tapes);
    QFETCH(QStringList, traceAttendue);
    Depart p;
    p.ctx.etat.ModeEnseignant = true;
    p.ctx.etat.DernierEleve = dernier;
    p.tapes = tapes;
    Depart::choisir(p.ctx.form2.cChoixUtilisateur, eleve);
    Form2::bBilanClick(p.ctx);
    QCOMPARE(p.trace, traceAttendue);
    QVERIFY(!p.ctx.etat.ModeEnseignant);
    QCOMPARE(p.ctx.etat.NomEleve, eleve);
    QVERIFY(!p.ctx.form2.fermer);
}

void TestForm2::memePrenomAutreGroupe_data()
{
    QTest::addColumn<QString>("groupe");
    QTest::addColumn<bool>("bilan"); // "Voir mon bilan" ; sinon "Commencer"
    QTest::addColumn<bool>("demande");

    QTest::newRow("Léa du CE1, Commencer : rien demandé") << u"CE1"_s << false << false;
    QTest::newRow("Léa du CM1, Commencer : son mot demandé") << u"CM1"_s << false << true;
    QTest::newRow("Léa du CE1, son bilan : rien demandé") << u"CE1"_s << true << false;
    QTest::newRow("Léa du CM1, son bilan : son mot demandé") << u"CM1"_s << true << true;
}

// Léa du CE1 vient de finir son exercice ; une autre Léa, du CM1, ne passe pas sans son mot
// de passe.
void TestForm2::memePrenomAutreGroupe()
{
    QFETCH(QString, groupe);
    QFETCH(bool, bilan);
    QFETCH(bool, demande);

    Depart p;
    const QString cm1 = p.bilans + u"CM1/"_s;
    QDir().mkpath(cm1);
    for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
        ecrireOctets(cm1 + u"Léa"_s + suffixe, {});
    ecrireOctets(cm1 + u"Léa_Pwd.txt"_s, "lune\r\n");
    // La fenêtre de départ se rouvre après l'exercice de Léa du CE1.
    p.ouvrir();
    Depart::choisir(p.ctx.form2.cChoixGroupe, groupe);
    Form2::cChoixGroupeChange(p.ctx);
    p.choisirEleve(u"Léa"_s);

    if (bilan) {
        Form2::bBilanClick(p.ctx);
    } else {
        p.choisirDossier(u"Dictées"_s);
        Form2::bValiderClick(p.ctx);
    }
    const QStringList refus{saisie, u"message: Mot de passe incorrect."_s};
    QCOMPARE(p.traces(u"MotDePasse"_s) + p.traces(u"message"_s), demande ? refus : QStringList{});
    QCOMPARE(p.traces(u"Bilans"_s).size(), bilan && !demande ? 1 : 0);
    QCOMPARE(p.ctx.form2.fermer, !bilan && !demande);
}

// Le module enseignant efface Léa et interdit l'ajout d'élèves ; au retour la
// configuration est relue, les listes suivent le disque et le dossier des médias est montré.
void TestForm2::moduleEnseignant()
{
    Depart p;
    p.ctx.etat.MotDePasseActif = false;
    p.choisirDossier(u"[+] Niveaux"_s);
    p.choisirDossier(u"CE2"_s);
    QVERIFY(p.ctx.form2.bValiderActif);
    p.tapes = {u"maitre"_s};
    p.fenetres.surBilans = [&] {
        QVERIFY(p.ctx.etat.ModeEnseignant);
        for (const QString& f : p.fichiers(p.groupe))
            QFile::remove(p.groupe + f);
        ecrireOctets(p.groupe + u"Paul.txt"_s, {});
        ecrireTexte(p.programme + u"plumeson.ini"_s,
                    u"BILAN="_s + p.bilans + u"\nMOT DE PASSE=Maitre\nAJOUT NOUVEL ELEVE=NON\n"_s);
    };

    Form2::bSuperviseurClick(p.ctx);

    const ModeleForm2& m = p.ctx.form2;
    QCOMPARE(p.trace, (QStringList{saisie, u"Bilans"_s}));
    QVERIFY(p.ctx.etat.ModeEnseignant);
    QVERIFY(!p.ctx.etat.AjoutEleveAutorise);
    QVERIFY(!m.bNouvelEleveActif);
    QCOMPARE(m.cChoixGroupe.texte(), u"CE1"_s);
    QCOMPARE(m.cChoixUtilisateur.entrees, (QStringList{u"Visiteur"_s, u"Nouveau"_s, u"Paul"_s}));
    QCOMPARE(m.cChoixUtilisateur.index, -1);
    QVERIFY(m.bBilanActif);
    QCOMPARE(p.ctx.etat.NomEleve, u"Léa"_s);
    // Sans REPERTOIRE, la racine est le dossier du programme, et c'est elle qui est montrée.
    QCOMPARE(p.ctx.etat.DossierMedias, p.programme);
    QCOMPARE(QDir::currentPath() + u'/', p.programme);
    QVERIFY(!m.bRemonterActif);
    QVERIFY(!m.bValiderActif);
    QCOMPARE(m.eRepertoires.index, -1);

    // "Voir mon bilan" sans élève choisi ne fait rien.
    p.trace.clear();
    Form2::bBilanClick(p.ctx);
    QCOMPARE(p.trace, QStringList{});
}

void TestForm2::moduleEnseignantRefuse()
{
    Depart p;
    p.choisirDossier(u"[+] Niveaux"_s);
    p.tapes = {u"maître"_s};
    Form2::bSuperviseurClick(p.ctx);
    QCOMPARE(p.trace, QStringList{saisie});
    QCOMPARE(p.ctx.form2.eRepertoires.entrees, QStringList{u"CE2"_s});
    QVERIFY(!p.ctx.etat.ModeEnseignant);
}

// De l'ouverture à l'exercice : ce que la fenêtre laisse suffit à le démarrer.
void TestForm2::exerciceComplet()
{
    Depart p;
    p.ctx.etat.NomEleve.clear();
    p.ctx.etat.NomGroupe.clear();
    p.fenetres.surForm2 = [&] {
        Form2::FormShow(p.ctx);
        Form2::FormActivate(p.ctx);
        Depart::choisir(p.ctx.form2.cChoixGroupe, u"CE1"_s);
        Form2::cChoixGroupeChange(p.ctx);
        p.choisirEleve(u"Léa"_s);
        p.choisirDossier(u"Dictées"_s);
        p.tapes = {u"chat"_s};
        Form2::bValiderClick(p.ctx);
        QVERIFY(p.ctx.form2.fermer);
    };
    DemarrerExercice(p.ctx);
    QCOMPARE(p.ctx.etat.ItemCourant, u"maison.wav"_s);
    QCOMPARE(lireTexte(p.groupe + u"Léa_Detail.txt"_s),
             u"14/12/2023 à 10:32:05 - 1 item - Exercice sur [Dictées]\n"_s);
    QVERIFY(!lireTexte(p.journal).contains(u"chat"_s));
}

// Un dossier du programme tout neuf : à la racine des médias vide, la fenêtre dit quoi
// faire ; dès qu'un exercice est là, ou dans un dossier plus bas, elle ne dit plus rien.
void TestForm2::aucunExercice()
{
    Partie p;
    QDir::setCurrent(p.medias);
    Form2::FormShow(p.ctx);
    QCOMPARE(p.ctx.form2.lAucunExercice,
             u"Pas encore d'exercice : l'enseignant ajoute dans le dossier « medias » un dossier "
             u"de sons (.wav) par exercice."_s);

    p.exercice(u"Niveaux/CE1"_s, {u"chat.wav"_s});
    Form2::FormShow(p.ctx);
    QCOMPARE(p.ctx.form2.lAucunExercice, QString());
    QDir::setCurrent(p.medias + u"Niveaux/CE1"_s);
    Form2::ListerDossiers(p.ctx);
    QCOMPARE(p.ctx.form2.lAucunExercice, QString());
}

QTEST_GUILESS_MAIN(TestForm2)
#include "tst_Form2.moc"
