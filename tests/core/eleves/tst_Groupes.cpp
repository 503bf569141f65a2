// Les groupes et les élèves tels que les dossiers des bilans les donnent, et les fichiers
// d'un élève créés sans jamais toucher ceux qui existent.

#include "Partie.h"

#include "ErreurES.h"
#include "Groupes.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Des entrées dans un dossier : "nom/" est un dossier, le reste des fichiers vides.
void peupler(const QString& dossier, const QStringList& entrees)
{
    QDir().mkpath(dossier);
    for (const QString& e : entrees) {
        if (e.endsWith(u'/'))
            QDir().mkpath(dossier + e);
        else
            ecrireOctets(dossier + e, {});
    }
}

} // namespace

class TestGroupes : public QObject {
    Q_OBJECT
private slots:
    void groupes_data();
    void groupes();
    void eleves_data();
    void eleves();
    void dossierAbsent();
    void indiceSansCasse_data();
    void indiceSansCasse();
    void prendreGroupe_data();
    void prendreGroupe();
    void creerFichiers();
    void creerFichiersGroupeDisparu();
};

void TestGroupes::groupes_data()
{
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QStringList>("liste");

    const QString choisis = u"Choisis ton groupe"_s;
    QTest::newRow("vide") << QStringList{} << QStringList{choisis};
    QTest::newRow("CE1.2 n'est pas un groupe, CE1 l'est")
        << QStringList{u"CE1.2/"_s, u"CE1/"_s} << QStringList{choisis, u"CE1"_s};
    QTest::newRow("fichier sans extension, fichiers d'élèves écartés")
        << QStringList{u"Léa.txt"_s, u"Léa_Detail.txt"_s, u"notes"_s}
        << QStringList{choisis, u"notes"_s};
    QTest::newRow("caché avec un point : écarté")
        << QStringList{u".cache/"_s, u"CM2/"_s} << QStringList{choisis, u"CM2"_s};
    QTest::newRow("accents, espaces, apostrophe, ordre alphabétique sans casse")
        << QStringList{u"l'Été des CP/"_s, u"ce2 B/"_s, u"CE1 A/"_s, u"Чайка/"_s}
        << QStringList{choisis, u"CE1 A"_s, u"ce2 B"_s, u"l'Été des CP"_s, u"Чайка"_s};
}

void TestGroupes::groupes()
{
    QFETCH(QStringList, entrees);
    QFETCH(QStringList, liste);
    DossierTemporaire d;
    const QString bilans = d.racine() + u"bilans/"_s;
    peupler(bilans, entrees);
    QCOMPARE(ListerGroupes(bilans), liste);
}

void TestGroupes::eleves_data()
{
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QStringList>("liste");

    const QString v = u"Visiteur"_s;
    const QString n = u"Nouveau"_s;
    QTest::newRow("dossier vide : le visiteur seul") << QStringList{} << QStringList{v};
    QTest::newRow("les quatre fichiers de Marie")
        << QStringList{u"Marie.txt"_s, u"Marie_Detail.txt"_s, u"Marie_Exos.txt"_s,
                       u"Marie_Pwd.txt"_s}
        << QStringList{v, n, u"Marie"_s};
    QTest::newRow("un .txt qui n'est pas un élève suffit à offrir Nouveau")
        << QStringList{u"Bilan_x.txt"_s, u"photo.jpg"_s} << QStringList{v, n};
    QTest::newRow("Jean.txt.txt et Anne.TXT")
        << QStringList{u"Jean.txt.txt"_s, u"Anne.TXT"_s} << QStringList{v, n, u"Anne"_s, u"Jean"_s};
    QTest::newRow("un dossier en .txt compte comme une entrée")
        << QStringList{u"Zoé.txt/"_s} << QStringList{v, n, u"Zoé"_s};
    QTest::newRow("prénoms tels quels, ordre sans casse")
        << QStringList{u"zoé.txt"_s, u"Anne-Marie d'Arc.txt"_s, u"Élise.txt"_s, u"bob .txt"_s}
        << QStringList{v, n, u"Anne-Marie d'Arc"_s, u"bob "_s, u"zoé"_s, u"Élise"_s};
    QTest::newRow("sans prénom utilisable : ni vide ni caché")
        << QStringList{u".txt"_s, u".Léa.txt"_s} << QStringList{v, n};
}

void TestGroupes::eleves()
{
    QFETCH(QStringList, entrees);
    QFETCH(QStringList, liste);
    DossierTemporaire d;
    const QString groupe = d.racine() + u"CE1/"_s;
    peupler(groupe, entrees);
    QCOMPARE(ListerEleves(groupe), liste);
}

// Un groupe disparu ne donne que ce qui ne vient pas du disque.
void TestGroupes::dossierAbsent()
{
    DossierTemporaire d;
    QCOMPARE(ListerGroupes(d.racine() + u"parti/"_s), QStringList{u"Choisis ton groupe"_s});
    QCOMPARE(ListerEleves(d.racine() + u"parti/"_s), QStringList{u"Visiteur"_s});
}

void TestGroupes::indiceSansCasse_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("indice");

    QTest::newRow("exact") << u"Paul"_s << 2;
    QTest::newRow("casse A-Z ignorée, la première") << u"PAUL"_s << 2;
    QTest::newRow("accent majuscule : autre lettre") << u"ÉLISE"_s << -1;
    QTest::newRow("accent exact") << u"élise"_s << 3;
    QTest::newRow("absent") << u"Zoé"_s << -1;
    QTest::newRow("blancs comptés") << u"Paul "_s << -1;
}

void TestGroupes::indiceSansCasse()
{
    QFETCH(QString, texte);
    QFETCH(int, indice);
    QCOMPARE(
        IndiceSansCasse({u"Visiteur"_s, u"Nouveau"_s, u"Paul"_s, u"élise"_s, u"paul"_s}, texte),
        indice);
}

void TestGroupes::prendreGroupe_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("nomGroupe");
    QTest::addColumn<QString>("dossier");

    QTest::newRow("sans groupe") << u"Choisis ton groupe"_s << QString() << u"/b/"_s;
    QTest::newRow("un groupe") << u"CE1 A"_s << u"CE1 A"_s << u"/b/CE1 A/"_s;
    QTest::newRow("aucune entrée choisie : le dossier des bilans")
        << QString() << QString() << u"/b/"_s;
}

void TestGroupes::prendreGroupe()
{
    QFETCH(QString, texte);
    QFETCH(QString, nomGroupe);
    QFETCH(QString, dossier);
    Etat e;
    e.DossierBilans = u"/b/"_s;
    e.NomGroupe = u"avant"_s;
    PrendreGroupe(e, texte);
    QCOMPARE(e.NomGroupe, nomGroupe);
    QCOMPARE(e.DossierGroupe, dossier);
}

// Le détail effacé revient vide ; les autres fichiers gardent leur contenu.
void TestGroupes::creerFichiers()
{
    DossierTemporaire d;
    const QString g = d.racine();
    ecrireOctets(g + u"Léa d'Été.txt"_s, "chat|3\r\n");
    ecrireOctets(g + u"Léa d'Été_Exos.txt"_s, "ligne\r\n");

    CreerFichiersEleve(g, u"Léa d'Été"_s);

    QCOMPARE(lireOctets(g + u"Léa d'Été.txt"_s), QByteArray("chat|3\r\n"));
    QCOMPARE(lireOctets(g + u"Léa d'Été_Exos.txt"_s), QByteArray("ligne\r\n"));
    QVERIFY(QFile::exists(g + u"Léa d'Été_Detail.txt"_s));
    QCOMPARE(lireOctets(g + u"Léa d'Été_Detail.txt"_s), QByteArray());
    QVERIFY(!QFile::exists(g + u"Léa d'Été_Pwd.txt"_s));
}

void TestGroupes::creerFichiersGroupeDisparu()
{
    DossierTemporaire d;
    try {
        CreerFichiersEleve(d.racine() + u"parti/"_s, u"Léa"_s);
        QFAIL("ErreurES attendue");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), u"Fichier introuvable"_s);
    }
    QVERIFY(!QDir(d.racine() + u"parti"_s).exists());
}

QTEST_GUILESS_MAIN(TestGroupes)
#include "tst_Groupes.moc"
