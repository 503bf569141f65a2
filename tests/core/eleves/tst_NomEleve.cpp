// Un prénom ne fait jamais sortir les fichiers de l'élève du dossier de son groupe.

#include "Partie.h"

#include "ErreurES.h"
#include "NomEleve.h"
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
        QCOMPARE(CheminFichierEleve(u"/g/"_s, nom, u"_Exos.txt"_s), u"/g/"_s + nom + u"_Exos.txt"_s);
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

QTEST_GUILESS_MAIN(TestNomEleve)
#include "tst_NomEleve.moc"
