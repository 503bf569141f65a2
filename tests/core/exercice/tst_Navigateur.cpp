// Le parcours des dossiers d'exercice : ce que la liste montre, où l'on entre, quand
// "Commencer" est permis, et jamais au-dessus de la racine des médias.

#include "Partie.h"

#include "ErreurES.h"
#include "Form2.h"
#include "Navigateur.h"
#include "Obstacles.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

void peupler(const QString& dossier, const QStringList& entrees)
{
    QDir().mkpath(dossier);
    for (const QString& e : entrees) {
        if (e.endsWith(u'/'))
            QDir().mkpath(dossier + e);
        else {
            QDir().mkpath(QFileInfo(dossier + e).path());
            ecrireOctets(dossier + e, {});
        }
    }
}

// Une racine des médias de chaque sorte de dossier, montrée par la fenêtre de départ.
struct Arbre : Partie {
    Arbre()
    {
        peupler(medias, {u"Dictées 1.2/"_s, u"Mixte/sous/"_s, u"Mixte/a.wav"_s, u"Cachée/.git/"_s,
                         u"Cachée/son.Wav"_s, u"Point/v1.0/"_s, u"Point/x.WAV"_s, u"Mp3/son.mp3"_s,
                         u"Mp3/son.txt"_s, u"l'Été à Noël/"_s, u"notes.txt"_s, u"Lisez-moi"_s,
                         u"Mixte/sous/Leçon 1/b.wav"_s});
        QDir::setCurrent(medias);
        Form2::ListerDossiers(ctx);
    }
    // L'utilisateur choisit une entrée de la liste.
    void cliquer(const QString& entree)
    {
        ctx.form2.eRepertoires.index = int(ctx.form2.eRepertoires.entrees.indexOf(entree));
        Form2::eRepertoiresClick(ctx);
    }
    QStringList liste() const { return ctx.form2.eRepertoires.entrees; }
};

const QStringList racine{u"Cachée"_s, u"l'Été à Noël"_s, u"[+] Mixte"_s, u"Mp3"_s, u"Point"_s};

// Un chemin du tableau : "%r" est le dossier temporaire, "%m" la racine des médias.
QString chemin(const Partie& p, QString modele)
{
    return modele.replace(u"%r"_s, p.racine()).replace(u"%m"_s, p.medias);
}

QString reel(const QString& dossier)
{
    return QFileInfo(dossier).canonicalFilePath();
}

} // namespace

class TestNavigateur : public QObject {
    Q_OBJECT
private slots:
    void liste();
    void contientSons_data();
    void contientSons();
    void aSousDossiers_data();
    void aSousDossiers();
    void choisir_data();
    void choisir();
    void entrerEtRemonter();
    void doubleClic();
    void toucheEntree();
    void dossierRetireEntreTemps();
    void dossierQuiNeSOuvrePas();
    void racineParUnLien();
    void racineVide();
    void lienDansLaListe_data();
    void lienDansLaListe();
    void lienSortantDansUnExercice();
    void horsRacine_data();
    void horsRacine();
};

void TestNavigateur::liste()
{
    Arbre a;
    QCOMPARE(a.liste(), racine);
    QCOMPARE(a.ctx.form2.eRepertoires.index, -1);
    QVERIFY(!a.ctx.form2.bRemonterActif);
    QVERIFY(!a.ctx.form2.bValiderActif);
}

void TestNavigateur::contientSons_data()
{
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<bool>("sons");

    QTest::newRow("son.Wav") << QStringList{u"son.Wav"_s} << true;
    QTest::newRow("son.mp3 et son.txt") << QStringList{u"son.mp3"_s, u"son.txt"_s} << false;
    QTest::newRow("extension après le dernier point") << QStringList{u"a.wav.txt"_s} << false;
    QTest::newRow("plusieurs points") << QStringList{u"le chat.noir.WAV"_s} << true;
    QTest::newRow("sans point") << QStringList{u"wav"_s, u"sonWAV"_s} << false;
    QTest::newRow("caché") << QStringList{u".wav"_s} << true;
    QTest::newRow("un dossier compte aussi") << QStringList{u"x.wav/"_s} << true;
    QTest::newRow("vide") << QStringList{} << false;
}

void TestNavigateur::contientSons()
{
    QFETCH(QStringList, entrees);
    QFETCH(bool, sons);
    DossierTemporaire d;
    peupler(d.racine() + u"ex/"_s, entrees);
    QCOMPARE(ContientSons(d.racine() + u"ex"_s), sons);
}

void TestNavigateur::aSousDossiers_data()
{
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<bool>("sousDossiers");

    QTest::newRow("un dossier") << QStringList{u"Leçon 1/"_s} << true;
    QTest::newRow("seulement des fichiers") << QStringList{u"a.wav"_s, u"Lisez-moi"_s} << false;
    QTest::newRow("dossier caché") << QStringList{u".git/"_s} << false;
    QTest::newRow("dossier avec un point") << QStringList{u"v1.0/"_s} << false;
    QTest::newRow("l'un des deux") << QStringList{u"v1.0/"_s, u"suite/"_s} << true;
}

void TestNavigateur::aSousDossiers()
{
    QFETCH(QStringList, entrees);
    QFETCH(bool, sousDossiers);
    DossierTemporaire d;
    peupler(d.racine() + u"ex/"_s, entrees);
    QCOMPARE(ASousDossiers(d.racine() + u"ex"_s), sousDossiers);
    QVERIFY(!ASousDossiers(d.racine() + u"absent"_s));
    QVERIFY(!ContientSons(d.racine() + u"absent"_s));
}

void TestNavigateur::choisir_data()
{
    QTest::addColumn<QString>("entree");
    QTest::addColumn<bool>("commencer");

    QTest::newRow("sous-dossier caché, un son : exercice") << u"Cachée"_s << true;
    QTest::newRow("sous-dossier à point, un son : exercice") << u"Point"_s << true;
    QTest::newRow("mp3 et txt seulement") << u"Mp3"_s << false;
    QTest::newRow("vide") << u"l'Été à Noël"_s << false;
    QTest::newRow("aucune entrée") << QString() << false;
}

void TestNavigateur::choisir()
{
    QFETCH(QString, entree);
    QFETCH(bool, commencer);
    Arbre a;
    a.cliquer(u"Cachée"_s);
    a.cliquer(entree);
    QCOMPARE(a.ctx.form2.bValiderActif, commencer);
    QCOMPARE(a.liste(), racine);
    QCOMPARE(QDir::currentPath() + u'/', a.medias);
}

// Un dossier qui a des dossiers et des sons est ouvert, jamais choisi ; remonter ramène à la
// racine, où le bouton se grise de nouveau.
void TestNavigateur::entrerEtRemonter()
{
    Arbre a;
    ModeleForm2& m = a.ctx.form2;
    a.cliquer(u"[+] Mixte"_s);
    QCOMPARE(QDir::currentPath(), a.medias + u"Mixte"_s);
    QCOMPARE(a.liste(), QStringList{u"[+] sous"_s});
    QVERIFY(m.bRemonterActif);
    QVERIFY(!m.bValiderActif);
    QCOMPARE(m.eRepertoires.index, -1);

    a.cliquer(u"[+] sous"_s);
    QCOMPARE(a.liste(), QStringList{u"Leçon 1"_s});
    a.cliquer(u"Leçon 1"_s);
    QVERIFY(m.bValiderActif);

    Form2::bRemonterClick(a.ctx);
    QCOMPARE(QDir::currentPath(), a.medias + u"Mixte"_s);
    QVERIFY(m.bRemonterActif);
    QVERIFY(!m.bValiderActif);
    Form2::bRemonterClick(a.ctx);
    QCOMPARE(a.liste(), racine);
    QVERIFY(!m.bRemonterActif);
    // Le bouton grisé ne remonte pas au-dessus de la racine.
    Form2::bRemonterClick(a.ctx);
    QCOMPARE(QDir::currentPath() + u'/', a.medias);
}

void TestNavigateur::doubleClic()
{
    Arbre a;
    a.ctx.form2.eRepertoires.index = int(racine.indexOf(u"Cachée"_s));
    Form2::eRepertoiresDblClick(a.ctx);
    QCOMPARE(a.liste(), racine);
    a.ctx.form2.eRepertoires.index = -1;
    Form2::eRepertoiresDblClick(a.ctx);
    QCOMPARE(a.liste(), racine);
    a.ctx.form2.eRepertoires.index = int(racine.indexOf(u"[+] Mixte"_s));
    Form2::eRepertoiresDblClick(a.ctx);
    QCOMPARE(a.liste(), QStringList{u"[+] sous"_s});
}

// Entrée ne fait rien tant que "Commencer" est grisé ; ensuite elle commence.
void TestNavigateur::toucheEntree()
{
    Arbre a;
    Form2::FormShow(a.ctx);
    a.cliquer(u"Mp3"_s);
    QVERIFY(!Form2::eRepertoiresKeyPress(a.ctx, 13));
    QVERIFY(!a.ctx.form2.fermer);
    a.cliquer(u"Cachée"_s);
    QVERIFY(!Form2::eRepertoiresKeyPress(a.ctx, u'a'));
    QVERIFY(Form2::eRepertoiresKeyPress(a.ctx, 13));
    QVERIFY(a.ctx.form2.fermer);
    QCOMPARE(a.ctx.etat.DossierExercice, a.medias + u"Cachée"_s);
    QCOMPARE(QDir::currentPath(), a.medias + u"Cachée"_s);
}

// Un dossier retiré pendant qu'on le voit ne s'ouvre ni ne se choisit.
void TestNavigateur::dossierRetireEntreTemps()
{
    Arbre a;
    QDir(a.medias + u"Mixte"_s).removeRecursively();
    QDir(a.medias + u"Cachée"_s).removeRecursively();
    a.cliquer(u"[+] Mixte"_s);
    QVERIFY(!a.ctx.form2.bValiderActif);
    a.cliquer(u"Cachée"_s);
    QVERIFY(!a.ctx.form2.bValiderActif);
    QCOMPARE(a.liste(), racine);
    QCOMPARE(QDir::currentPath() + u'/', a.medias);
}

// Entrer là où l'on ne peut pas : une erreur, et l'on reste où l'on était.
void TestNavigateur::dossierQuiNeSOuvrePas()
{
    Arbre a;
    try {
        EntrerDossier(u"parti"_s, a.medias);
        QFAIL("ErreurES attendue");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), u"Fichier introuvable"_s);
    }
    QCOMPARE(QDir::currentPath() + u'/', a.medias);
    // Le dossier courant effacé : on en sort encore par le haut.
    EntrerDossier(u"Mp3"_s, a.medias);
    QDir(a.medias + u"Mp3"_s).removeRecursively();
    RemonterDossier(a.medias + u"Mp3"_s, a.medias);
    QCOMPARE(QDir::currentPath() + u'/', a.medias);
}

// La racine donnée par un lien : le bouton est grisé tout de même.
void TestNavigateur::racineParUnLien()
{
    SAUTER_SI_LIENS_NON_SITUES();
    Arbre a;
    const QString lien = a.racine() + u"lien"_s;
    LIER_OU_SAUTER(a.medias, lien);
    a.ctx.etat.DossierMedias = lien + u'/';
    QDir::setCurrent(lien);
    Form2::ListerDossiers(a.ctx);
    QVERIFY(!a.ctx.form2.bRemonterActif);
    QCOMPARE(a.liste(), racine);
    QVERIFY(EstRacineMedias(a.medias.toUpper(), a.medias));
    QVERIFY(!EstRacineMedias(a.medias + u"Mp3"_s, a.medias));
}

void TestNavigateur::racineVide()
{
    Partie p;
    peupler(p.medias, {u"a.b/"_s, u"x.wav"_s});
    QDir::setCurrent(p.medias);
    Form2::ListerDossiers(p.ctx);
    QCOMPARE(p.ctx.form2.eRepertoires.entrees, QStringList{});
    Form2::eRepertoiresClick(p.ctx);
    QVERIFY(!p.ctx.form2.bValiderActif);
}

void TestNavigateur::lienDansLaListe_data()
{
    QTest::addColumn<QString>("cible");
    QTest::addColumn<QString>("entree");  // vide : ni montré ni ouvert
    QTest::addColumn<QString>("arrivee"); // sous les médias, après le clic
    QTest::addColumn<bool>("remonter");

    QTest::newRow("vers /") << u"/"_s << QString() << QString() << false;
    QTest::newRow("vers un voisin des médias") << u"%rdehors"_s << QString() << QString() << false;
    QTest::newRow("vers un voisin d'une autre casse")
        << u"%rMEDIAS"_s << QString() << QString() << false;
    QTest::newRow("vers le parent des médias") << u"%m.."_s << QString() << QString() << false;
    QTest::newRow("vers un dossier des médias")
        << u"%mMixte/sous"_s << u"[+] lien"_s << u"Mixte/sous"_s << true;
    QTest::newRow("vers la racine même") << u"%m"_s << u"[+] lien"_s << QString() << false;
}

// Un lien des médias qui mène dehors n'est ni montré ni ouvert ; celui qui reste dedans
// s'ouvre comme un dossier.
void TestNavigateur::lienDansLaListe()
{
    QFETCH(QString, cible);
    QFETCH(QString, entree);
    QFETCH(QString, arrivee);
    QFETCH(bool, remonter);
    // Un voisin d'une autre casse n'existe pas sous Windows : ce serait les médias mêmes.
    const bool autreCasse = cible.contains(u"MEDIAS"_s);
#ifdef Q_OS_WIN
    if (autreCasse)
        QSKIP("Windows ne distingue pas deux noms à la casse près : ce voisin serait les "
              "médias mêmes.");
#endif
    Arbre a;
    peupler(a.racine(), {u"dehors/sous/"_s, u"dehors/a.wav"_s});
    if (autreCasse)
        peupler(a.racine(), {u"MEDIAS/sous/"_s});
    LIER_OU_SAUTER(chemin(a, cible), a.medias + u"lien"_s);
    Form2::ListerDossiers(a.ctx);

    if (entree.isEmpty()) {
        QCOMPARE(a.liste(), racine);
        // Une liste d'avant le lien : l'entrée ne mène nulle part.
        a.ctx.form2.eRepertoires.entrees << u"[+] lien"_s;
        QVERIFY(!executerAction(a.ctx, [&] { a.cliquer(u"[+] lien"_s); }));
        QCOMPARE(a.trace, QStringList{u"erreur: Ce dossier n'est pas parmi les exercices."_s});
        QCOMPARE(QDir::currentPath() + u'/', a.medias);
        return;
    }
    SAUTER_SI_LIENS_NON_SITUES();
    QVERIFY(a.liste().contains(entree));
    a.cliquer(entree);
    QCOMPARE(QDir::currentPath(), reel(a.medias + arrivee));
    QCOMPARE(a.ctx.form2.bRemonterActif, remonter);
}

// Un dossier à sons dont le seul sous-dossier est un lien vers dehors reste un exercice.
void TestNavigateur::lienSortantDansUnExercice()
{
    Arbre a;
    peupler(a.medias, {u"Feuille/a.wav"_s});
    LIER_OU_SAUTER(u"/"_s, a.medias + u"Feuille/fuite"_s);
    Form2::ListerDossiers(a.ctx);
    QVERIFY(a.liste().contains(u"Feuille"_s));
    a.cliquer(u"Feuille"_s);
    QVERIFY(a.ctx.form2.bValiderActif);
    QVERIFY(!ASousDossiers(a.medias + u"Feuille"_s, a.medias));
}

void TestNavigateur::horsRacine_data()
{
    QTest::addColumn<QString>("ici");
    QTest::addColumn<QStringList>("liste");

    QTest::newRow("à la racine") << u"%m"_s << racine;
    QTest::newRow("juste au-dessus") << u"%r"_s << QStringList{};
    QTest::newRow("tout en haut") << u"/"_s << QStringList{};
    QTest::newRow("à côté") << u"%rbilans"_s << QStringList{};
}

// Le dossier courant à la racine ou hors d'elle : rien à montrer au-dessus, pas de retour
// vers le parent, et remonter ramène à la racine.
void TestNavigateur::horsRacine()
{
    QFETCH(QString, ici);
    QFETCH(QStringList, liste);
    Arbre a;
    QDir::setCurrent(chemin(a, ici));
    Form2::ListerDossiers(a.ctx);
    QCOMPARE(a.liste(), liste);
    QVERIFY(!a.ctx.form2.bRemonterActif);
    RemonterDossier(a.ctx.form2.dossierMontre, a.medias);
    QCOMPARE(QDir::currentPath() + u'/', a.medias);
}

QTEST_GUILESS_MAIN(TestNavigateur)
#include "tst_Navigateur.moc"
