// Boîte "Quitter" : l'exercice noté comme interrompu, puis la fin du programme, un nouvel
// exercice ou le retour à l'exercice.

#include "Partie.h"

#include "Quitter.h"
#include "Resultats.h"
#include "Selection.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Léa a commencé "Dictées 1" (maison, le chat) et écoute maison.
struct EnCours : Partie {
    // Starts a real exercise up to the point where the first item has been heard. An empty name
    // gives the visitor. The trace is cleared last, so a test that compares the whole trace sees
    // only what its own click caused.
    explicit EnCours(const QString& eleve = u"Léa"_s)
    {
        dossier = exercice(u"Dictées 1"_s, {u"le chat.wav"_s, u"maison.wav"_s});
        auDepart(eleve, dossier);
        // Must be set before DemarrerExercice, which makes the draw: index 1 of {le chat.wav,
        // maison.wav} is maison, the item every test here then has in progress.
        hasard.imposes = {1};
        DemarrerExercice(ctx);
        ecouter();
        trace.clear();
    }
    // La boîte se ferme en laissant sa trace.
    std::function<void()> fermer()
    {
        // The lambda keeps this, so the EnCours must outlive it. It closes nothing and only adds a
        // line to the trace, which is enough to check when the box closes relative to the other
        // steps.
        return [this] { trace << u"fermer Quitter"_s; };
    }
    QString dossier;
};

// Header that the start of the exercise writes to both the pupil's detail file and the journal.
// Its date and time are fixed, so whole files can be compared.
const QString entete = u"14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]\n"_s;

} // namespace

// Qt Test runs each private slot as a test and first calls the slot of the same name ending in
// _data, if there is one, to get its rows. The class has no fields: each test builds its own
// Partie or EnCours, so no state passes from one to the next.
class TestQuitter : public QObject {
    Q_OBJECT

private slots:
    void tempsInterrompu_data();
    void tempsInterrompu();
    void apresEssaisManques();
    void visiteur();
    void exerciceSansItem();
    void annuler();
    void quitter_data();
    void quitter();
    void nouvelExercice();
    void erreurGardeLaBoite_data();
    void erreurGardeLaBoite();
    void uneSeuleFin();
    void eleveSupprimePendantLExercice_data();
    void eleveSupprimePendantLExercice();
};

void TestQuitter::tempsInterrompu_data()
{
    QTest::addColumn<bool>("horloge");
    QTest::addColumn<int>("total");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("duree");

    QTest::newRow("avant toute écoute") << false << 0 << 0 << u"0 s"_s;
    // With the clock running, the current item's time is not in the total yet: 180 + 42 = 222 s,
    // that is 3 min 42 s.
    QTest::newRow("item en cours : 3 min + 42 s") << true << 180 << 42 << u"3 min 42 s"_s;
    // With the clock stopped, the item's 12 s are already in the 30 s total. Adding them again
    // would give 42 s.
    QTest::newRow("juste après une bonne réponse : compté une fois")
        << false << 30 << 12 << u"30 s"_s;
}

void TestQuitter::tempsInterrompu()
{
    QFETCH(bool, horloge);
    QFETCH(int, total);
    QFETCH(int, item);
    QFETCH(QString, duree);

    EnCours p;
    // The state is set by hand instead of letting time pass, so that each row can pair a clock
    // state with any two durations.
    p.ctx.form1.Timer1Actif = horloge;
    p.ctx.etat.TempsTotal = total;
    p.ctx.etat.TempsItem = item;
    p.ctx.form1.lNote = u"8"_s;
    p.ctx.form1.lNoteMaxi = u"10"_s;

    EnregistrerInterruption(p.ctx);

    QVERIFY(!p.ctx.form1.Timer1Actif);
    // The item's time is read for the report but left as it was.
    QCOMPARE(p.ctx.etat.TempsItem, item);
    const QString lignes =
        u"\nExercice interrompu après "_s + duree + u".\n"_s + LigneSeparation() + u'\n';
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)), entete + lignes);
    // The journal opens with a separator line that the detail file does not have; after it, both
    // hold the same header and the same interruption.
    QCOMPARE(lireTexte(p.journal), LigneSeparation() + u'\n' + entete + lignes);
    // The marks are right-aligned in fixed-width columns, hence the spaces before 8 and 10.
    QCOMPARE(lireTexte(p.exos(u"Léa"_s)), u"14/12/2023 | Interrompu |    8 /  10 | Dictées 1\n"_s);
}

// La ligne ouverte par les essais manqués est finie par la ligne vide de l'interruption.
void TestQuitter::apresEssaisManques()
{
    EnCours p;
    // 6 s before the first wrong answer and 2 s after the empty one make the 8 s expected below: a
    // wrong answer does not reset the item's time.
    p.laisserPasser(6);
    p.repondre(u"maizon"_s);
    p.repondre(QString());
    p.laisserPasser(2);
    EnregistrerInterruption(p.ctx);

    // Compared as bytes to pin down the encoding: one byte E8 for è, and CRLF line ends. An empty
    // answer is noted as "...". The escape stops after e8 because s is not a hexadecimal digit.
    const QByteArray lignes = "maison : maizon - ...\r\nExercice interrompu apr\xe8s 8 s.\r\n" +
                              QByteArray(68, '-') + "\r\n";
    // Starting the match at the "]" that ends the header shows that no blank line comes before the
    // attempts. The line break that opens the interruption only ends the attempts line here.
    QVERIFY(lireOctets(p.detail(u"Léa"_s)).endsWith("]\r\n" + lignes));
    QVERIFY(lireOctets(p.journal).endsWith("]\r\n" + lignes));
}

void TestQuitter::visiteur()
{
    // With an empty name, a path built from the pupil's name would be just "_Detail.txt" or
    // "_Exos.txt", the two files created below.
    EnCours p{QString()};
    // Des fichiers au nom vide ne doivent pas servir de fichiers au visiteur.
    ecrireOctets(p.bilans + u"_Detail.txt"_s, {});
    ecrireOctets(p.bilans + u"_Exos.txt"_s, {});
    EnregistrerInterruption(p.ctx);
    QCOMPARE(lireOctets(p.bilans + u"_Detail.txt"_s), QByteArray());
    QCOMPARE(lireOctets(p.bilans + u"_Exos.txt"_s), QByteArray());
    // The visitor's interruption still goes to the journal. No attempt line was open, so the
    // leading line break shows up as a blank line after the header.
    QVERIFY(lireTexte(p.journal).endsWith(u"]\n\nExercice interrompu après 0 s.\n"_s +
                                          LigneSeparation() + u'\n'));
}

// Un exercice sans item se quitte aussi ; sa rangée donne 0 sur 0.
void TestQuitter::exerciceSansItem()
{
    // A bare Partie, because EnCours listens to an item and this exercise has none.
    Partie p;
    p.auDepart(u"Léa"_s, p.exercice(u"Vide"_s, {}));
    DemarrerExercice(p.ctx);
    EnregistrerInterruption(p.ctx);
    QCOMPARE(lireTexte(p.exos(u"Léa"_s)), u"14/12/2023 | Interrompu |    0 /   0 | Vide\n"_s);
    // The whole file is compared: no header was written for an exercise without items, so the
    // interruption stands alone.
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)),
             u"\nExercice interrompu après 0 s.\n"_s + LigneSeparation() + u'\n');
}

void TestQuitter::annuler()
{
    EnCours p;
    p.repondre(u"maizon"_s);
    p.laisserPasser(5);
    // Every file that an interruption or a closing could touch is read before the click, then
    // compared byte for byte after it.
    const QStringList fichiers{p.detail(u"Léa"_s), p.exos(u"Léa"_s), p.journal,
                               p.groupe + u"Léa.txt"_s};
    QByteArrayList avant;
    for (const QString& f : fichiers)
        avant << lireOctets(f);
    p.trace.clear();

    QVERIFY(Quitter::bAnnulerClick(p.ctx, p.fermer()));

    QCOMPARE(p.trace, QStringList{u"fermer Quitter"_s});
    for (qsizetype i = 0; i < fichiers.size(); ++i)
        QCOMPARE(lireOctets(fichiers.at(i)), avant.at(i));
    // The exercise goes on as if the box had never opened: the clock still runs, and the 5 s stay
    // with the item and are not moved to the total.
    QVERIFY(p.ctx.form1.Timer1Actif);
    QCOMPARE(p.ctx.etat.TempsItem, 5);
    QCOMPARE(p.ctx.etat.TempsTotal, 0);
}

void TestQuitter::quitter_data()
{
    QTest::addColumn<bool>("bruitage");
    QTest::addColumn<bool>("fichier");
    QTest::addColumn<bool>("adieu");
    QTest::addColumn<bool>("illisible");

    QTest::newRow("avec le son d'adieu") << true << true << true << false;
    // A missing sound file is not an error: nothing is repainted, played or waited for, and the
    // trace goes straight from the box to the window.
    QTest::newRow("sans fichier : pas d'attente") << true << false << false << false;
    QTest::newRow("bruitages coupés") << false << true << false << false;
    QTest::newRow("son d'adieu illisible : dit, puis fermeture sans attente")
        << true << true << false << true;
}

void TestQuitter::quitter()
{
    QFETCH(bool, bruitage);
    QFETCH(bool, fichier);
    QFETCH(bool, adieu);
    QFETCH(bool, illisible);

    EnCours p;
    p.ctx.etat.BruitageActif = bruitage;
    if (fichier)
        ecrireOctets(p.programme + u"quitter.wav"_s, {});
    if (illisible)
        p.son.illisibles << u"quitter.wav"_s;
    // This success is only in memory at this point. Finding it in Léa.txt at the end proves that
    // closing wrote the table.
    NoterReussite(p.ctx.etat, u"chien"_s);
    QString detailALaFermeture;
    // Reads the detail file at the very moment the exercise window closes, which shows that the
    // interruption was written before and not during or after.
    p.fenetres.surFermerForm1 = [&] { detailALaFermeture = lireTexte(p.detail(u"Léa"_s)); };

    QVERIFY(Quitter::bQuitterClick(p.ctx, p.fermer()));

    QStringList attendue{u"fermer Quitter"_s};
    // adieu and illisible are never both true in the rows. Both cases repaint and try the sound,
    // but only a sound that plays is followed by the 3000 wait; the unreadable one gives an error
    // instead.
    if (adieu)
        attendue << u"repeindre"_s << u"son: "_s + p.programme + u"quitter.wav"_s
                 << u"attente: 3000"_s;
    if (illisible)
        attendue << u"repeindre"_s << u"son: "_s + p.programme + u"quitter.wav"_s
                 << u"erreur: Format de fichier non reconnu."_s;
    attendue << u"fermerForm1"_s;
    QCOMPARE(p.trace, attendue);
    QVERIFY(detailALaFermeture.endsWith(u"Exercice interrompu après 0 s.\n"_s + LigneSeparation() +
                                        u'\n'));
    QVERIFY(p.ctx.termine);
    // La fermeture de la fenêtre d'exercice écrit la table et supprime le journal.
    QCOMPARE(lireTexte(p.groupe + u"Léa.txt"_s), u"chien|1\n"_s);
    QVERIFY(!QFile::exists(p.journal));
}

// La table est écrite, l'interruption notée, la boîte fermée avant la fenêtre de départ.
void TestQuitter::nouvelExercice()
{
    EnCours p;
    NoterReussite(p.ctx.etat, u"chien"_s);
    p.laisserPasser(4);
    const QString suivant = p.exercice(u"Suite"_s, {u"a.wav"_s});
    QString reussitesAuDepart;
    // Runs inside the click, when the start window opens. It reads the table at that moment, then
    // admits Léa to the next exercise; without that admission there would be no new exercise to
    // check below.
    p.fenetres.surForm2 = [&] {
        reussitesAuDepart = lireTexte(p.groupe + u"Léa.txt"_s);
        p.admettre(u"Léa"_s, suivant);
    };

    QVERIFY(Quitter::bNouvelExoClick(p.ctx, p.fermer()));

    QCOMPARE(p.trace, (QStringList{u"fermer Quitter"_s, u"Form2"_s}));
    QCOMPARE(reussitesAuDepart, u"chien|1\n"_s);
    // One file holds both exercises in order: the old one is closed by its interruption and
    // separator before the header of the new one.
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)),
             entete + u"\nExercice interrompu après 4 s.\n"_s + LigneSeparation() +
                 u"\n14/12/2023 à 10:32:05 - 1 item - Exercice sur [Suite]\n"_s);
    QCOMPARE(p.ctx.etat.ItemCourant, u"a.wav"_s);
    QCOMPARE(p.ctx.form1.lDossierCourant, u"Suite"_s);
    QVERIFY(!p.ctx.termine);
}

void TestQuitter::erreurGardeLaBoite_data()
{
    QTest::addColumn<QString>("fautif");
    QTest::addColumn<bool>("plein");
    QTest::addColumn<bool>("detailEcrit");
    QTest::addColumn<bool>("journalEcrit");

    // The expected values follow the writing order: detail, journal, exercises. A failure on the
    // detail leaves nothing written, one on the journal leaves the detail, and one on the
    // exercises leaves both.
    QTest::newRow("détail remplacé par un dossier") << u"detail"_s << true << false << false;
    QTest::newRow("détail en lecture seule") << u"detail"_s << false << false << false;
    QTest::newRow("journal remplacé par un dossier") << u"journal"_s << true << true << false;
    QTest::newRow("exercices remplacés par un dossier") << u"exos"_s << true << true << true;
    QTest::newRow("exercices en lecture seule") << u"exos"_s << false << true << true;
}

// Un fichier qui ne peut pas être écrit arrête l'action à cette étape : ce qui est écrit
// reste, la boîte reste ouverte et le programme continue.
void TestQuitter::erreurGardeLaBoite()
{
    QFETCH(QString, fautif);
    QFETCH(bool, plein);
    QFETCH(bool, detailEcrit);
    QFETCH(bool, journalEcrit);

    // Both buttons must fail in the same way. Each pass starts a new EnCours, since the previous
    // one has a blocked file.
    for (const bool nouvelExo : {false, true}) {
        EnCours p;
        const QString chemin = fautif == u"detail"_s ? p.detail(u"Léa"_s)
                               : fautif == u"exos"_s ? p.exos(u"Léa"_s)
                                                     : p.journal;
        if (plein)
            QVERIFY(rendreInutilisable(chemin));
        else if (!rendreLectureSeule(chemin))
            QSKIP("L'administrateur écrit dans un fichier en lecture seule.");
        const auto clic = nouvelExo ? Quitter::bNouvelExoClick : Quitter::bQuitterClick;

        // False means the box stays open. The trace below confirms it: the error is its only line,
        // without "fermer Quitter".
        QVERIFY(!clic(p.ctx, p.fermer()));

        QCOMPARE(p.trace, QStringList{plein ? u"erreur: Accès au fichier refusé."_s
                                            : u"erreur: Accès au fichier refusé."_s});
        QVERIFY(!p.ctx.termine);
        const QString interruption = u"Exercice interrompu après 0 s."_s;
        // The file at fault is not read back, as it may now be a folder.
        if (fautif != u"detail"_s)
            QCOMPARE(lireTexte(p.detail(u"Léa"_s)).contains(interruption), detailEcrit);
        if (fautif != u"journal"_s)
            QCOMPARE(lireTexte(p.journal).contains(interruption), journalEcrit);
        // The exercises file comes last, so it is still empty when an earlier file has failed.
        if (fautif != u"exos"_s)
            QCOMPARE(lireOctets(p.exos(u"Léa"_s)), QByteArray());
    }
}

// Un exercice reçoit une seule fin : "Quitter" redemandé après un échec de la fermeture
// n'ajoute rien, et un exercice "Terminé" n'est jamais aussi "Interrompu".
void TestQuitter::uneSeuleFin()
{
    {
        EnCours p;
        // La table des réussites ne peut plus être écrite : la fermeture échoue.
        QFile::remove(p.groupe + u"Léa.txt"_s);
        // A folder with the name of the table makes writing it fail.
        QDir().mkpath(p.groupe + u"Léa.txt"_s);
        // The click returns true although the program does not end: the interruption was written
        // and the box closed, and the failure comes only afterwards, when the exercise window
        // closes.
        QVERIFY(Quitter::bQuitterClick(p.ctx, p.fermer()));
        QVERIFY(!p.ctx.termine);
        const QString detail = lireTexte(p.detail(u"Léa"_s));
        const QString exos = lireTexte(p.exos(u"Léa"_s));
        QVERIFY(detail.contains(u"Exercice interrompu"_s));

        QVERIFY(Quitter::bQuitterClick(p.ctx, p.fermer()));
        QCOMPARE(lireTexte(p.detail(u"Léa"_s)), detail);
        QCOMPARE(lireTexte(p.exos(u"Léa"_s)), exos);
        // One error per click: the second click did try to close again, it just added no second
        // ending.
        QCOMPARE(p.traces(u"erreur: "_s), QStringList(2, u"erreur: Accès au fichier refusé."_s));
    }
    {
        EnCours p;
        p.boites.reponses = {false, false};
        QFile::remove(p.groupe + u"Léa.txt"_s);
        QDir().mkpath(p.groupe + u"Léa.txt"_s);
        // Les deux items réussis : "Terminé" est écrit, puis la fermeture échoue.
        executerAction(p.ctx, [&] {
            p.repondre(u"maison"_s);
            p.ecouter();
            p.repondre(u"le chat"_s);
        });
        QVERIFY(!p.ctx.termine);
        QVERIFY(lireTexte(p.exos(u"Léa"_s)).contains(u"Terminé"_s));
        const QString detail = lireTexte(p.detail(u"Léa"_s));

        // The result is not checked, because only the files matter here: "Terminé" must stay the
        // exercise's only ending.
        Quitter::bQuitterClick(p.ctx, p.fermer());
        QCOMPARE(lireTexte(p.detail(u"Léa"_s)), detail);
        QVERIFY(!lireTexte(p.exos(u"Léa"_s)).contains(u"Interrompu"_s));
    }
}

void TestQuitter::eleveSupprimePendantLExercice_data()
{
    QTest::addColumn<bool>("groupeEntier");
    QTest::newRow("ses fichiers supprimés") << false;
    QTest::newRow("son groupe supprimé") << true;
}

// L'élève en cours est supprimé (module enseignant d'un autre poste, "Gérer les groupes") :
// "Quitter" ferme le programme du premier coup et ne recrée aucun de ses fichiers.
void TestQuitter::eleveSupprimePendantLExercice()
{
    QFETCH(bool, groupeEntier);
    EnCours p;
    // Removing the 4 characters of ".wav" from the current item gives the right answer, so there
    // is a success to save when the pupil's files disappear.
    p.repondre(p.ctx.etat.ItemCourant.chopped(4));
    p.trace.clear();
    if (groupeEntier) {
        QVERIFY(QDir(p.groupe).removeRecursively());
    } else {
        for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
            QVERIFY(QFile::remove(p.groupe + u"Léa"_s + suffixe));
    }

    QVERIFY(Quitter::bQuitterClick(p.ctx, p.fermer()));

    QVERIFY(p.ctx.termine);
    QCOMPARE(p.traces(u"erreur"_s), QStringList());
    // A deleted group folder must not come back, while a group that lost only this pupil's files
    // must remain.
    QCOMPARE(QFileInfo::exists(p.groupe), !groupeEntier);
    for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s})
        QVERIFY(!QFileInfo::exists(p.groupe + u"Léa"_s + suffixe));
    QVERIFY(!QFileInfo::exists(p.journal));
}

// Guiless: the tests run without a display. The .moc include after it is needed because a class
// with Q_OBJECT is defined in this .cpp.
QTEST_GUILESS_MAIN(TestQuitter)
#include "tst_Quitter.moc"
