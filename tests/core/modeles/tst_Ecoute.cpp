// L'écoute d'un item et ses images : une image illisible est dite à l'étape qui la montre,
// et cette étape s'arrête là. Le ralenti, permis après la première écoute, ne fait que jouer.

#include "Partie.h"

#include "Selection.h"

#include <QDirIterator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Tout ce que le ralenti pourrait toucher : l'état de la partie et la fenêtre d'exercice.
QStringList photo(const Contexte& ctx)
{
    const Etat& e = ctx.etat;
    const ModeleForm1& f = ctx.form1;
    QStringList items;
    for (const LigneItem& l : e.ListeItems)
        items << l.fichier + u'=' + l.drapeau;
    QStringList reussites;
    for (const LigneReussite& l : e.ItemsReussis.lignes())
        reussites << l.cle + u'=' + l.compte;
    const auto n = [](qint64 x) { return QString::number(x); };
    const auto b = [](bool x) { return x ? u"oui"_s : u"non"_s; };
    return {e.NomEleve,
            e.DossierExercice,
            items.join(u','),
            reussites.join(u','),
            n(e.ReussitesEnAttente.size()),
            n(e.LignesReussites.size()),
            e.ItemCourant,
            b(e.PremiereEcoute),
            n(e.NbEssais),
            n(e.NbReussisPremierEssai),
            n(e.Score),
            n(e.TempsItem),
            n(e.TempsTotal),
            b(e.ExerciceClos),
            b(f.bEntendreActif),
            b(f.bRepondreActif),
            b(f.eSaisieActif),
            f.eSaisie,
            f.eModele,
            f.mMessage.join(u'|'),
            f.iExplication,
            b(f.iExplicationVisible),
            f.lBonus,
            f.lNote,
            f.lNoteMaxi,
            f.lNbItemsRepondus,
            f.lNbItemsTotal,
            f.lTemps,
            b(f.Timer1Actif),
            b(f.demandeSelectionSaisie)};
}

// Chaque fichier de la partie et son contenu.
QMap<QString, QByteArray> fichiers(const QString& racine)
{
    QMap<QString, QByteArray> contenus;
    QDirIterator it(racine, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        contenus.insert(chemin, lireOctets(chemin));
    }
    return contenus;
}

} // namespace

class TestEcoute : public QObject {
    Q_OBJECT
private slots:
    void premiereEcoute();
    void imagesIllisibles_data();
    void imagesIllisibles();
    void ralentiApresLaPremiereEcoute();
    void ralentiNeChangeQueLeSon_data();
    void ralentiNeChangeQueLeSon();
};

// La première écoute remplit le message et l'image ; la seconde rejoue le son seul.
void TestEcoute::premiereEcoute()
{
    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {u"maison.wav"_s, u"MAISON.JPG"_s});
    ecrireOctets(dossier + u"/maison.txt"_s, "Une maison\r\nen bois.\r\n");
    p.auDepart(u"Léa"_s, dossier);
    DemarrerExercice(p.ctx);
    p.ecouter();
    p.laisserPasser(2);
    p.ecouter();

    QCOMPARE(p.ctx.form1.mMessage, (QStringList{u"Une maison"_s, u"en bois."_s}));
    QCOMPARE(p.ctx.form1.iExplication, dossier + u"/MAISON.JPG"_s);
    QVERIFY(p.ctx.form1.iExplicationVisible);
    QCOMPARE(p.ctx.etat.TempsItem, 2);
    QCOMPARE(p.traces(u"son: "_s).size(), 2);
}

void TestEcoute::imagesIllisibles_data()
{
    QTest::addColumn<QString>("abimee");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<bool>("exerciceCommence");

    // L'image de l'item : le son part, puis l'erreur ; la réponse reste possible.
    QTest::newRow("image de l'item")
        << u"maison.jpg"_s
        << QStringList{u"Form2"_s, u"son: %1/maison.wav"_s, u"erreur: Fichier JPEG abîmé."_s}
        << true;
    // L'image montrée à chaque tirage : l'erreur arrête le début de l'exercice.
    QTest::newRow("image par défaut des items")
        << u"plumeson_pardefaut.bmp"_s << QStringList{u"Form2"_s, u"erreur: Fichier JPEG abîmé."_s}
        << false;
}

void TestEcoute::imagesIllisibles()
{
    QFETCH(QString, abimee);
    QFETCH(QStringList, trace);
    QFETCH(bool, exerciceCommence);

    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {u"maison.wav"_s, u"maison.jpg"_s});
    ecrireOctets(p.programme + u"plumeson_pardefaut.bmp"_s, "BM");
    p.fenetres.imagesIllisibles << abimee;
    p.auDepart(u"Léa"_s, dossier);
    executerAction(p.ctx, [&] {
        DemarrerExercice(p.ctx);
        p.ecouter();
    });

    for (QString& t : trace)
        t.replace(u"%1"_s, dossier);
    QCOMPARE(p.trace, trace);
    QCOMPARE(p.ctx.form1.bEntendreActif, exerciceCommence);
    QCOMPARE(p.ctx.form1.bRepondreActif, exerciceCommence);
    // L'image qui ne se décode pas n'est jamais nommée dans la fenêtre.
    QVERIFY(!p.ctx.form1.iExplication.endsWith(abimee));
}

// Le ralenti suit la première écoute de chaque item : pas avant, et plus après le tirage du
// suivant ni à la fin de l'exercice. Hors de là, il ne joue rien.
void TestEcoute::ralentiApresLaPremiereEcoute()
{
    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {u"chat.wav"_s, u"lune.wav"_s});
    p.auDepart(u"Léa"_s, dossier);
    p.hasard.imposes = {0, 1, 0};
    DemarrerExercice(p.ctx);
    const auto lentement = [&] {
        p.trace.clear();
        bLentementClick(p.ctx);
        return p.traces(u"son"_s);
    };

    QVERIFY(!LentementActif(p.ctx));
    QCOMPARE(lentement(), QStringList());
    p.ecouter();
    QVERIFY(LentementActif(p.ctx));
    QCOMPARE(lentement(), QStringList{u"son lent 0.7: "_s + dossier + u"/chat.wav"_s});
    // Réécouté normalement, puis une réponse fausse : le même item, toujours permis.
    p.ecouter();
    p.repondre(u"chien"_s);
    QVERIFY(LentementActif(p.ctx));

    p.repondre(u"chat"_s);
    QCOMPARE(p.ctx.etat.ItemCourant, u"lune.wav"_s);
    QVERIFY(!LentementActif(p.ctx));
    QCOMPARE(lentement(), QStringList());
    p.ecouter();
    QCOMPARE(lentement(), QStringList{u"son lent 0.7: "_s + dossier + u"/lune.wav"_s});

    // "chat", manqué une fois, revient.
    p.repondre(u"lune"_s);
    QCOMPARE(p.ctx.etat.ItemCourant, u"chat.wav"_s);
    QVERIFY(!LentementActif(p.ctx));
    p.ecouter();
    QVERIFY(LentementActif(p.ctx));
    // Dernier item réussi, pas d'autre exercice : plus rien à réécouter.
    p.repondre(u"chat"_s);
    QVERIFY(p.ctx.etat.ExerciceClos);
    QVERIFY(!LentementActif(p.ctx));
    QCOMPARE(lentement(), QStringList());
}

void TestEcoute::ralentiNeChangeQueLeSon_data()
{
    QTest::addColumn<QStringList>("illisibles");
    QTest::addColumn<QStringList>("trace");
    QTest::newRow("son lisible") << QStringList() << QStringList{u"son lent 0.7: %1/maison.wav"_s};
    // Le son illisible : la boîte d'erreur, comme pour l'écoute ordinaire.
    QTest::newRow("son illisible") << QStringList{u"maison.wav"_s}
                                   << QStringList{u"son lent 0.7: %1/maison.wav"_s,
                                                  u"erreur: Format de fichier non reconnu."_s};
}

void TestEcoute::ralentiNeChangeQueLeSon()
{
    // Ni l'horloge, ni le score, ni les essais, ni un fichier : le son seul.
    QFETCH(QStringList, illisibles);
    QFETCH(QStringList, trace);
    Partie p;
    const QString dossier = p.exercice(u"Mots"_s, {u"maison.wav"_s, u"MAISON.JPG"_s});
    ecrireOctets(dossier + u"/maison.txt"_s, "Une maison\r\n");
    p.auDepart(u"Léa"_s, dossier);
    DemarrerExercice(p.ctx);
    p.ecouter();
    p.laisserPasser(3);
    p.repondre(u"maisson"_s);
    p.ctx.form1.eSaisie = u"maiso"_s;
    p.son.illisibles = illisibles;

    const QStringList avant = photo(p.ctx);
    const QMap<QString, QByteArray> fichiersAvant = fichiers(p.racine());
    QVERIFY(fichiersAvant.size() > 4);
    p.trace.clear();
    executerAction(p.ctx, [&] { bLentementClick(p.ctx); });

    for (QString& t : trace)
        t.replace(u"%1"_s, dossier);
    QCOMPARE(p.trace, trace);
    QCOMPARE(photo(p.ctx), avant);
    QCOMPARE(fichiers(p.racine()), fichiersAvant);
    QVERIFY(LentementActif(p.ctx));
}

QTEST_GUILESS_MAIN(TestEcoute)
#include "tst_Ecoute.moc"
