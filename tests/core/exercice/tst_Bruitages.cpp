// Un bruitage qui ne peut pas être joué ne change ni un score ni un fichier : il est
// signalé une fois par partie et l'étape va au bout.

#include "Partie.h"

#include "Resultats.h"
#include "Selection.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Léa écoute "maison", premier de deux items ; les quatre bruitages sont là mais abîmés.
struct BruitagesAbimes : Partie {
    BruitagesAbimes()
    {
        dossier = exercice(u"Mots"_s, {u"maison.wav"_s, u"vélo.wav"_s});
        auDepart(u"Léa"_s, dossier);
        ctx.etat.BruitageActif = true;
        for (const QString& nom : {u"juste.wav"_s, u"faux.wav"_s, u"fin.wav"_s, u"quitter.wav"_s}) {
            ecrireOctets(programme + nom, "abîmé");
            son.illisibles << nom;
        }
        hasard.imposes = {0, 0};
        DemarrerExercice(ctx);
        ecouter();
    }
    QStringList erreurs() const { return traces(u"erreur: "_s); }
    QString dossier;
};

const QString illisible = u"erreur: Format de fichier non reconnu."_s;

} // namespace

class TestBruitages : public QObject {
    Q_OBJECT

private slots:
    void reponseFausse();
    void reponseJuste();
    void finDExercice();
};

// "faux.wav" abîmé : la mise baisse quand même, et la rangée finale reste juste.
void TestBruitages::reponseFausse()
{
    BruitagesAbimes p;
    p.repondre(u"maisson"_s);
    QCOMPARE(p.ctx.form1.lBonus, u"3"_s);
    p.repondre(u"mézon"_s);
    QCOMPARE(p.ctx.form1.lBonus, u"2"_s);
    // Signalé une fois dans la partie, pas à chaque essai.
    QCOMPARE(p.erreurs(), QStringList{illisible});
    QCOMPARE(p.traces(u"MessagePerso"_s).size(), 2);

    p.repondre(u"maison"_s);
    QCOMPARE(p.ctx.etat.Score, 2);
    QCOMPARE(p.ctx.form1.lNote, u"2"_s);
}

// "juste.wav" abîmé : l'item avance, son temps n'est compté qu'une fois.
void TestBruitages::reponseJuste()
{
    BruitagesAbimes p;
    p.laisserPasser(3);
    p.repondre(u"maison"_s);
    QCOMPARE(p.ctx.etat.ItemCourant, u"vélo.wav"_s);
    QCOMPARE(p.ctx.etat.TempsTotal, 3);
    QCOMPARE(p.ctx.form1.lNote, u"5"_s);
    QVERIFY(!p.ctx.form1.Timer1Actif);
    // Un battement déjà parti ne compte plus une fois l'horloge arrêtée.
    p.laisserPasser(2);
    QCOMPARE(p.ctx.etat.TempsItem, 3);
    QCOMPARE(p.erreurs(), QStringList{illisible});
    QCOMPARE(p.traces(u"MessagePerso: C'est bien"_s).size(), 1);
}

// "fin.wav" et "quitter.wav" abîmés : lignes de fin, rangée "Terminé", puis la fermeture
// sans attente.
void TestBruitages::finDExercice()
{
    BruitagesAbimes p;
    p.boites.reponses = {false, false};
    p.laisserPasser(2);
    p.repondre(u"maison"_s);
    p.ecouter();
    p.laisserPasser(1);
    p.repondre(u"vélo"_s);

    QVERIFY(p.ctx.termine);
    QVERIFY(p.traces(u"attente"_s).isEmpty());
    QCOMPARE(p.erreurs().size(), 3); // juste, fin et quitter : chacun une fois
    QVERIFY(
        lireTexte(p.detail(u"Léa"_s))
            .endsWith(u"\nTemps exercice : 3 s.\nScore : 10/10.\n"_s + LigneSeparation() + u'\n'));
    QCOMPARE(lireTexte(p.exos(u"Léa"_s)), u"14/12/2023 | Terminé    |   10 /  10 | Mots\n"_s);
}

QTEST_GUILESS_MAIN(TestBruitages)
#include "tst_Bruitages.moc"
