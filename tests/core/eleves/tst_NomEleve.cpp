// Un prénom ne fait jamais sortir les fichiers de l'élève du dossier de son groupe.

#include "Partie.h"

#include "ErreurES.h"
#include "NomEleve.h"
#include "Obstacles.h"
#include "Resultats.h"
#include "Selection.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

class TestNomEleve : public QObject {
    Q_OBJECT
private slots:
    void noms_data();
    void noms();
    void aucunFichierHorsDuGroupe_data();
    void aucunFichierHorsDuGroupe();
    void dansLaRacine_data();
    void dansLaRacine();
    void fichiersQuiMenentAilleurs();
};

void TestNomEleve::noms_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<bool>("sur");

    QTest::newRow("simple") << u"Léa"_s << true;
    QTest::newRow("espace, apostrophe, trait") << u"Anne-Marie d'Arc"_s << true;
    QTest::newRow("non latin") << u"Чайка 李"_s << true;
    QTest::newRow("point dedans") << u"J.-P."_s << true;
    QTest::newRow("vide") << QString() << false;
    QTest::newRow("remonte") << u"../Léa"_s << false;
    QTest::newRow("point au début") << u".cache"_s << false;
    QTest::newRow("barre") << u"a/b"_s << false;
    QTest::newRow("barre inverse") << u"a\\b"_s << false;
    QTest::newRow("deux-points") << u"C:Léa"_s << false;
    QTest::newRow("NUL") << u"Léa"_s + QChar(0) + u"x"_s << false;
    QTest::newRow("tabulation") << u"Léa\tx"_s << false;
    QTest::newRow("retour à la ligne") << u"Léa\n"_s << false;
}

void TestNomEleve::noms()
{
    QFETCH(QString, nom);
    QFETCH(bool, sur);
    QCOMPARE(NomEleveSur(nom), sur);
    try {
        QCOMPARE(CheminFichierEleve(u"/"_s, u"/g/"_s, nom, u"_Exos.txt"_s),
                 u"/g/"_s + nom + u"_Exos.txt"_s);
        QVERIFY(sur);
    } catch (const ErreurES& e) {
        QVERIFY(!sur);
        QVERIFY(e.texte().startsWith(u"Ce prénom ne peut pas servir de nom de fichier"_s));
    }
}

void TestNomEleve::aucunFichierHorsDuGroupe_data()
{
    QTest::addColumn<QString>("nom");
    QTest::newRow("remonte d'un dossier") << u"../Léa"_s;
    QTest::newRow("caché") << u".Léa"_s;
}

// Chaque fichier de l'élève passe par le même contrôle : la table, le détail, les
// exercices. Rien n'est lu ni écrit, l'action s'arrête sur l'erreur.
void TestNomEleve::aucunFichierHorsDuGroupe()
{
    QFETCH(QString, nom);
    Partie p;
    ecrireOctets(p.bilans + u"Léa.txt"_s, "chat|3\r\n");
    ecrireOctets(p.bilans + u"Léa_Detail.txt"_s, {});
    ecrireOctets(p.groupe + u".Léa_Detail.txt"_s, {});
    Etat& e = p.ctx.etat;
    e.NomEleve = nom;
    e.DossierGroupe = p.groupe;

    QVERIFY(!executerAction(p.ctx, [&] { LireReussites(e); }));
    QVERIFY(e.FichierReussites.isEmpty());
    QVERIFY(e.ItemsReussis.estVide());
    QVERIFY(!executerAction(p.ctx, [&] { EcrireLignes(e, {u"ligne"_s}); }));
    QVERIFY(!executerAction(p.ctx, [&] { EcrireRangee(e, u"rangée"_s); }));

    QCOMPARE(p.traces(u"erreur: Ce prénom ne peut pas servir de nom de fichier"_s).size(), 3);
    QCOMPARE(lireOctets(p.bilans + u"Léa_Detail.txt"_s), QByteArray());
    QCOMPARE(lireOctets(p.groupe + u".Léa_Detail.txt"_s), QByteArray());
    QCOMPARE(lireOctets(p.journal), QByteArray());
}

void TestNomEleve::dansLaRacine_data()
{
    QTest::addColumn<QString>("chemin"); // relatif au dossier temporaire ; "" : vide
    QTest::addColumn<bool>("dedans");

    QTest::newRow("fichier du groupe") << u"bilans/CE1/Léa.txt"_s << true;
    QTest::newRow("fichier encore absent") << u"bilans/CE1/Tom.txt"_s << true;
    QTest::newRow("la racine, sans groupe") << u"bilans/"_s << true;
    QTest::newRow("remonte par ..") << u"bilans/CE1/../../ailleurs/x.txt"_s << false;
    QTest::newRow("lien vers ailleurs") << u"bilans/CE1/Paul.txt"_s << false;
    QTest::newRow("lien qui reste dedans") << u"bilans/CE1/Zoé.txt"_s << true;
    QTest::newRow("lien cassé") << u"bilans/CE1/Casse.txt"_s << false;
    QTest::newRow("groupe lien vers ailleurs") << u"bilans/CM2/notes.txt"_s << false;
    QTest::newRow("groupe lien, fichier absent") << u"bilans/CM2/Tom.txt"_s << false;
    QTest::newRow("groupe disparu : rien à atteindre") << u"bilans/parti/Léa.txt"_s << true;
    QTest::newRow("à côté, nom voisin") << u"bilans2/Léa.txt"_s << false;
    QTest::newRow("chemin vide") << QString() << false;
}

// Liens suivis de part et d'autre : seul compte où le chemin mène vraiment.
void TestNomEleve::dansLaRacine()
{
    QFETCH(QString, chemin);
    QFETCH(bool, dedans);
    DossierTemporaire d;
    const QString r = d.racine();
    for (const QString& dossier : {u"bilans/CE1"_s, u"ailleurs"_s, u"bilans2"_s})
        QDir().mkpath(r + dossier);
    ecrireOctets(r + u"bilans/CE1/Léa.txt"_s, {});
    ecrireOctets(r + u"ailleurs/notes.txt"_s, {});
    ecrireOctets(r + u"bilans2/Léa.txt"_s, {});
    LIER_OU_SAUTER(r + u"ailleurs"_s, r + u"bilans/CM2"_s);
    // La racine donnée par un lien est résolue elle aussi.
    LIER_OU_SAUTER(r + u"bilans"_s, r + u"lienBilans"_s);
    // Les liens vers un fichier, seulement là où le cas les regarde : tous les autres cas
    // restent vus là où ils ne savent pas se poser.
    const QList<std::pair<QString, QString>> liens{
        {u"bilans/CE1/Paul.txt"_s, u"ailleurs/notes.txt"_s},
        {u"bilans/CE1/Zoé.txt"_s, u"bilans/CE1/Léa.txt"_s},
        {u"bilans/CE1/Casse.txt"_s, u"ailleurs/perdu.txt"_s}};
    for (const auto& [nom, cible] : liens) {
        if (chemin == nom)
            LIER_OU_SAUTER(r + cible, r + nom);
    }

    const QString complet = chemin.isEmpty() ? QString() : r + chemin;
    QCOMPARE(DansLaRacine(r + u"bilans/"_s, complet), dedans);
    if (dedans)
        SAUTER_SI_LIENS_NON_SITUES();
    QCOMPARE(DansLaRacine(r + u"lienBilans"_s, complet), dedans);
    QVERIFY(!DansLaRacine(QString(), r + u"bilans/CE1/Léa.txt"_s));
}

// Des fichiers d'élève qui mènent hors du dossier des bilans ne sont ni lus ni écrits, même
// quand l'un d'eux y est glissé après le chargement de la table.
void TestNomEleve::fichiersQuiMenentAilleurs()
{
    Partie p;
    const QString ailleurs = p.racine() + u"ailleurs/"_s;
    QDir().mkpath(ailleurs);
    for (const QString& f : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s})
        ecrireOctets(ailleurs + f, "ne pas toucher\r\n");
    ecrireOctets(p.groupe + u"Léa.txt"_s, "chat|3\r\n");
    Etat& e = p.ctx.etat;
    e.NomEleve = u"Léa"_s;
    e.DossierGroupe = p.groupe;
    QVERIFY(executerAction(p.ctx, [&] { LireReussites(e); }));
    NoterReussite(e, u"chien"_s);

    // Le fichier des réussites remplacé par un lien pendant l'exercice, les deux autres aussi.
    QFile::remove(p.groupe + u"Léa.txt"_s);
    LIER_OU_SAUTER(ailleurs + u"a.txt"_s, p.groupe + u"Léa.txt"_s);
    LIER_OU_SAUTER(ailleurs + u"b.txt"_s, p.detail(u"Léa"_s));
    LIER_OU_SAUTER(ailleurs + u"c.txt"_s, p.exos(u"Léa"_s));

    QVERIFY(!executerAction(p.ctx, [&] { EcrireReussites(e); }));
    QVERIFY(!executerAction(p.ctx, [&] { EcrireLignes(e, {u"ligne"_s}); }));
    QVERIFY(!executerAction(p.ctx, [&] { EcrireRangee(e, u"rangée"_s); }));
    QVERIFY(!executerAction(p.ctx, [&] { LireReussites(e); }));
    QCOMPARE(p.traces(u"erreur: Le fichier "_s).size(), 4);
    for (const QString& f : {u"a.txt"_s, u"b.txt"_s, u"c.txt"_s})
        QCOMPARE(lireOctets(ailleurs + f), QByteArray("ne pas toucher\r\n"));
    // La table est oubliée : la fermeture suivante passe sans rien écrire.
    QVERIFY(executerAction(p.ctx, [&] { EcrireReussites(e); }));
    QVERIFY(e.FichierReussites.isEmpty());
}

QTEST_GUILESS_MAIN(TestNomEleve)
#include "tst_NomEleve.moc"
