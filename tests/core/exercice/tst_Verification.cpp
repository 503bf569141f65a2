// Vérification d'une réponse : règle de comparaison, bonus et messages après les erreurs,
// item déjà tenté, fin d'exercice.

#include "Partie.h"

#include "Resultats.h"
#include "Selection.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Un élève (ou le visiteur) devant un exercice d'un seul item, déjà écouté.
struct UnItem : Partie {
    // The order matters: the start leaves the answer controls off, and listening turns them on.
    // The trace is cleared last, so a test sees only what its own answers cause.
    explicit UnItem(const QString& eleve, const QString& item = u"maison.wav"_s)
    {
        auDepart(eleve, exercice(u"Mots"_s, {item}));
        DemarrerExercice(ctx);
        ecouter();
        trace.clear();
    }
};

// Trace line of the message shown for a right answer, shared by the tests that compare a whole
// trace.
const QString juste = u"MessagePerso: C'est bien, continue. (Bon)"_s;

} // namespace

// The comparison rule is tested alone through ReponseJuste; the other tests start a real exercise
// and go through the whole check, with its files, messages and score.
class TestVerification : public QObject {
    Q_OBJECT

private slots:
    void comparaison_data();
    void comparaison();
    void cinqEssaisManques();
    void itemDejaTente();
    void echecPremierEssaiRemetLaSerie_data();
    void echecPremierEssaiRemetLaSerie();
    void bruitage_data();
    void bruitage();
    void fin_data();
    void fin();
    void finPuisNouvelExercice();
    void journalPlein();
};

void TestVerification::comparaison_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("tapee");
    QTest::addColumn<bool>("bonne");

    // Blanks are removed at both ends and the case is lowered, so " Le Chat " becomes "le chat".
    // Blanks inside are compared as they are.
    QTest::newRow("blancs autour, majuscules") << u"le chat.wav"_s << u" Le Chat "_s << true;
    QTest::newRow("tabulation et fin de ligne autour")
        << u"le chat.wav"_s << u"\tle chat\n"_s << true;
    QTest::newRow("deux blancs dedans") << u"le chat.wav"_s << u"le  chat"_s << false;
    QTest::newRow("point final") << u"le chat.wav"_s << u"le chat."_s << false;
    // Lowering stops at the unaccented letters: "Élève" keeps its É, and "ÉLÈVE" becomes "ÉlÈve",
    // so neither equals "élève".
    QTest::newRow("É n'est pas abaissé") << u"élève.wav"_s << u"Élève"_s << false;
    QTest::newRow("ÉLÈVE") << u"élève.wav"_s << u"ÉLÈVE"_s << false;
    QTest::newRow("élève") << u"élève.wav"_s << u"élève"_s << true;
    QTest::newRow("item en majuscules") << u"Paris.wav"_s << u"paris"_s << true;
    // £ separates the accepted answers, and each one is compared on its own. The full text
    // "chat£chats" is therefore not an answer.
    QTest::newRow("première réponse possible") << u"chat£chats.wav"_s << u"chat"_s << true;
    QTest::newRow("seconde réponse possible") << u"chat£chats.wav"_s << u"chats"_s << true;
    QTest::newRow("les deux à la fois") << u"chat£chats.wav"_s << u"chat£chats"_s << false;
    QTest::newRow("vide") << u"a.wav"_s << QString() << false;
    // "a£" splits into "a" and an empty answer, so typing nothing is right. Without the £, an
    // empty answer is wrong.
    QTest::newRow("vide accepté après £ final") << u"a£.wav"_s << QString() << true;
    QTest::newRow("blancs seuls après £ final") << u"a£.wav"_s << u"  "_s << true;
    // #int# in a name stands for a question mark, which Windows forbids in file names. The name is
    // decoded before the comparison but the typed text is not, hence the refusal in the next row.
    QTest::newRow("code décodé") << u"Combien#int#.wav"_s << u"combien?"_s << true;
    QTest::newRow("code tel quel") << u"Combien#int#.wav"_s << u"Combien#int#"_s << false;

    // Les blancs autour d'une réponse du nom ne peuvent pas se taper : ils ne comptent pas.
    QTest::newRow("blancs autour de £, première") << u"chat £ chats.wav"_s << u"chat"_s << true;
    QTest::newRow("blancs autour de £, seconde") << u"chat £ chats.wav"_s << u"chats"_s << true;
    QTest::newRow("blanc en tête du nom") << u" chat.wav"_s << u"chat"_s << true;
    QTest::newRow("blanc avant l'extension") << u"chat .wav"_s << u"Chat"_s << true;
    // The blank before the extension goes, but the two inside stay, and one typed blank does not
    // match them.
    QTest::newRow("blancs dedans gardés") << u"le  chat .wav"_s << u"le chat"_s << false;

    // Accents décomposés d'un côté ou de l'autre : "é" vaut "e" + accent combinant.
    QTest::newRow("nom décomposé") << u"e\u0301le\u0300ve.wav"_s << u"élève"_s << true;
    QTest::newRow("réponse décomposée") << u"élève.wav"_s << u"e\u0301le\u0300ve"_s << true;
    // The accent must be composed before the case is lowered. In the other order E would become e,
    // then é with its accent, and "école" would wrongly pass.
    QTest::newRow("É décomposé n'est pas abaissé") << u"E\u0301cole.wav"_s << u"école"_s << false;
    QTest::newRow("É décomposé des deux côtés") << u"E\u0301cole.wav"_s << u"E\u0301COLE"_s << true;
    // A missing accent is an error: composing brings two spellings of é together, it does not drop
    // the accent.
    QTest::newRow("accent en trop") << u"e\u0301le\u0300ve.wav"_s << u"elève"_s << false;
}

void TestVerification::comparaison()
{
    QFETCH(QString, item);
    QFETCH(QString, tapee);
    QFETCH(bool, bonne);
    // No Partie is needed: the result depends on the two texts alone.
    QCOMPARE(ReponseJuste(tapee, item), bonne);
}

// Le bonus d'un item neuf descend 5, 3, 2, 1, 0, 0 ; les messages et le modèle suivent le
// nombre d'essais.
void TestVerification::cinqEssaisManques()
{
    UnItem p(u"Léa"_s);
    p.ctx.etat.BruitageActif = true;
    // An empty file is enough, as the sound is only recorded in the trace; what counts is that it
    // is present.
    ecrireOctets(p.programme + u"faux.wav"_s, {});
    // Ce que montre le modèle pendant chaque message.
    p.fenetres.surMessagePerso = [&] { p.trace << u"eModele: "_s + p.ctx.form1.eModele; };

    const QString faux = u"son: "_s + p.programme + u"faux.wav"_s;
    const QString observe = u"MessagePerso: Observe bien la réponse. (PasBon)"_s;
    // One entry per try, in order: the try count builds up from one to the next, so entries cannot
    // be swapped or run alone. The bonus and modeleApres are the values once the check has
    // returned, while the trace shows the model as each message opened.
    const struct {
        QString tapee;
        QString bonus;
        QStringList trace;
        QString modeleApres;
    } essais[] = {
        {u"maizon"_s,
         u"3"_s,
         {faux, u"MessagePerso: Ce n'est pas la bonne réponse. Essaie encore. (PasBon)"_s,
          u"eModele: "_s},
         QString()},
        {QString(),
         u"2"_s,
         {faux, u"MessagePerso: Non, la bonne réponse va s'afficher puis disparaître. (PasBon)"_s,
          u"eModele: "_s, u"repeindre"_s, u"attente: 1000"_s},
         QString()},
        {u" mézon "_s,
         u"1"_s,
         {faux, u"MessagePerso: Observe la réponse, puis clique sur <OK>. (PasBon)"_s,
          u"eModele: "_s, u"repeindre"_s, u"MessagePerso: J'essaie encore. (PasBon)"_s,
          u"eModele: maison"_s},
         QString()},
        {u"maisson"_s, u"0"_s, {faux, observe, u"eModele: "_s}, u"maison"_s},
        {u"mèson"_s, u"0"_s, {faux, observe, u"eModele: maison"_s}, u"maison"_s},
    };
    for (const auto& essai : essais) {
        p.trace.clear();
        // Put back to false so that each try has to ask for the selection again.
        p.ctx.form1.demandeSelectionSaisie = false;
        p.repondre(essai.tapee);
        QCOMPARE(p.trace, essai.trace);
        QCOMPARE(p.ctx.form1.lBonus, essai.bonus);
        QCOMPARE(p.ctx.form1.eModele, essai.modeleApres);
        QVERIFY(p.ctx.form1.demandeSelectionSaisie);
        // After a wrong answer the item stays current: the controls remain on and the timer keeps
        // running.
        QVERIFY(p.ctx.form1.bRepondreActif);
        QVERIFY(p.ctx.form1.eSaisieActif);
        QVERIFY(p.ctx.form1.Timer1Actif);
    }
    QCOMPARE(p.ctx.etat.NbEssais, 5);
    // The tries are kept as typed, with the blanks around "mézon", and an empty answer is written
    // as three dots.
    const QString essaisEcrits = u"maison : maizon - ... -  mézon  - maisson - mèson"_s;
    // Les essais manqués attendent la fin de leur ligne, écrite d'un coup.
    const QString entete = u"14/12/2023 à 10:32:05 - 1 item - Exercice sur [Mots]\n"_s;
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)), entete);
    // Forces the end of the pending line. The same text then goes to the detail file and to the
    // journal.
    TerminerLigneEnCours(p.ctx.etat);
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)), entete + essaisEcrits + u'\n');
    QVERIFY(lireTexte(p.journal).endsWith(u"[Mots]\n"_s + essaisEcrits + u'\n'));
}

// Juste au deuxième essai : 3 points et "R" ; tiré de nouveau pour 1 point, puis "O".
void TestVerification::itemDejaTente()
{
    UnItem p(u"Léa"_s);
    Etat& e = p.ctx.etat;
    p.repondre(u"maizon"_s);
    p.laisserPasser(7);
    p.repondre(u"Maison"_s);

    // One miss took the bonus from 5 to 3, and that is what the right answer earns.
    QCOMPARE(e.Score, 3);
    QCOMPARE(p.ctx.form1.lNote, u"3"_s);
    QCOMPARE(e.ListeItems.at(0).drapeau, u'R');
    QCOMPARE(e.NbReussisPremierEssai, 0);
    // The only item is R and not O, so it is drawn again at once. The controls go off until it has
    // been listened to again.
    QCOMPARE(e.ItemCourant, u"maison.wav"_s);
    QCOMPARE(p.ctx.form1.lBonus, u"1"_s);
    QVERIFY(!p.ctx.form1.bRepondreActif);
    QVERIFY(!p.ctx.form1.eSaisieActif);
    QVERIFY(!p.ctx.form1.Timer1Actif);
    QVERIFY(p.ctx.form1.eSaisie.isEmpty());

    p.ecouter();
    p.laisserPasser(2);
    p.repondre(u"maison"_s);

    // 3 + 1 = 4, out of a maximum that stays at 5. The time adds up both passes, 7 + 2 = 9 s.
    QCOMPARE(e.Score, 4);
    QCOMPARE(p.ctx.form1.lNote, u"4"_s);
    QCOMPARE(p.ctx.form1.lNoteMaxi, u"5"_s);
    // Counted here because the second pass took a single try, even though the first pass had a
    // miss.
    QCOMPARE(e.NbReussisPremierEssai, 1);
    QCOMPARE(p.ctx.form1.lNbItemsRepondus, u"1"_s);
    QCOMPARE(e.TempsTotal, 9);
    // L'item déjà tenté ne compte pas dans la table des réussites.
    QVERIFY(e.ItemsReussis.estVide());
    // Element 0 is the header. The third expected string is the blank line that comes before the
    // closing lines, since this answer also ends the exercise.
    QStringList lignes = lireTexte(p.detail(u"Léa"_s)).split(u'\n');
    QCOMPARE(lignes.mid(1, 3),
             (QStringList{u"maison : maizon [7 s - 2 essais]"_s,
                          u"maison : [2 s - 1 essai (déjà tenté)]"_s, QString()}));
}

void TestVerification::echecPremierEssaiRemetLaSerie_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("apres");
    QTest::newRow("capitale") << u"Paris.wav"_s << u"paris|2\n"_s << u"paris|2-0\n"_s;
    // Only the extension is removed, so the point that ends the sentence stays in the key.
    QTest::newRow("point final") << u"Le chat dort..wav"_s << u"le chat dort.|4-1\n"_s
                                 << u"le chat dort.|4-1-0\n"_s;
    // The miss applies to both answers of the item: chats|3 becomes 3-0, whereas chat|1-0 already
    // ends on 0 and gets no second one.
    QTest::newRow("réponses possibles")
        << u"chat£chats.wav"_s << u"chats|3\nchat|1-0\n"_s << u"chats|3-0\nchat|1-0\n"_s;
    QTest::newRow("code décodé") << u"Combien#int#.wav"_s << u"combien?|2\n"_s
                                 << u"combien?|2-0\n"_s;
}

// Par la vraie vérification : un premier essai manqué casse la série, quelle que soit
// l'écriture du nom de l'item.
void TestVerification::echecPremierEssaiRemetLaSerie()
{
    QFETCH(QString, item);
    QFETCH(QString, avant);
    QFETCH(QString, apres);
    // UnItem would start the exercise in its constructor, but the table has to be on disk before
    // that.
    Partie p;
    ecrireTexte(p.groupe + u"Léa.txt"_s, avant);
    p.auDepart(u"Léa"_s, p.exercice(u"Mots"_s, {item}));
    DemarrerExercice(p.ctx);
    p.ecouter();
    p.repondre(u"faux"_s);
    // The table is kept in memory, so it has to be written out before the file can be compared.
    EcrireReussites(p.ctx.etat);
    QCOMPARE(lireTexte(p.groupe + u"Léa.txt"_s), apres);
}

void TestVerification::bruitage_data()
{
    QTest::addColumn<bool>("actif");
    QTest::addColumn<bool>("fichier");

    // The sound needs both the setting and the file. When either is missing the message still
    // appears, with no error.
    QTest::newRow("actif, fichier présent") << true << true;
    QTest::newRow("actif, sans fichier") << true << false;
    QTest::newRow("coupé") << false << true;
}

// Réponse juste : la ligne est écrite, puis le bruitage, puis le message.
void TestVerification::bruitage()
{
    QFETCH(bool, actif);
    QFETCH(bool, fichier);

    UnItem p(u"Léa"_s);
    p.ctx.etat.BruitageActif = actif;
    if (fichier)
        ecrireOctets(p.programme + u"juste.wav"_s, {});
    // A second item keeps the right answer from ending the exercise, which would add the closing
    // questions to the trace. The count must be raised as well, or the new line would be ignored.
    p.ctx.etat.ListeItems.append({u"autre.wav"_s, u'N'});
    p.ctx.etat.NbItemsChoisis = 2;
    QString detailAuMessage;
    // Reads the file while the message is open, which proves that the line was written before it.
    p.fenetres.surMessagePerso = [&] { detailAuMessage = lireTexte(p.detail(u"Léa"_s)); };

    p.laisserPasser(4);
    p.repondre(u"maison"_s);

    QStringList attendue;
    if (actif && fichier)
        attendue << u"son: "_s + p.programme + u"juste.wav"_s;
    attendue << juste;
    QCOMPARE(p.trace, attendue);
    QVERIFY(detailAuMessage.endsWith(u"\nmaison : [4 s - 1 essai]\n"_s));
    // Right at the first try on a new item: this is the case that enters the table of successes.
    QCOMPARE(p.ctx.etat.ItemsReussis.lignes().size(), 1);
    QCOMPARE(p.ctx.etat.ItemsReussis.lignes().at(0).cle, u"maison"_s);
}

void TestVerification::fin_data()
{
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<bool>("impression");
    QTest::addColumn<bool>("voirBilan");
    QTest::addColumn<bool>("adieu");
    QTest::addColumn<QStringList>("attendue");

    // Asked only after the pupil has turned down another exercise, and only when printing is
    // allowed.
    const QString bilan = u"confirmation: Veux-tu voir ton bilan ?"_s;
    const QString question = u" ! Exercice terminé en 3 s,\navec un score de 5 points.\n\nVeux-tu "
                             "en sélectionner un autre ?"_s;
    const QString lea = u"confirmation: Bravo Léa"_s + question;
    // %1 stands for the program folder, which is not known until the test has built its Partie.
    const QString fin = u"son: %1fin.wav"_s;
    // The farewell depends on quitter.wav being there: without it there is neither repaint nor
    // wait, and the window closes directly.
    const QStringList adieu{u"repeindre"_s, u"son: %1quitter.wav"_s, u"attente: 4000"_s};

    QTest::newRow("élève, voit son bilan")
        << u"Léa"_s << true << true << true
        << QStringList{juste, fin, lea, bilan, u"Bilans"_s} + adieu + QStringList{u"fermerForm1"_s};
    QTest::newRow("élève, pas de bilan, sans adieu")
        << u"Léa"_s << true << false << false
        << QStringList{juste, fin, lea, bilan, u"fermerForm1"_s};
    // voirBilan is true here to show that the question itself is missing, not that the answer was
    // no.
    QTest::newRow("impression interdite : pas de bilan proposé")
        << u"Léa"_s << false << true << false << QStringList{juste, fin, lea, u"fermerForm1"_s};
    // With an empty name the sentence keeps both of its blanks, one after Bravo and one before the
    // exclamation mark.
    QTest::newRow("visiteur : nom vide, pas de bilan")
        << QString() << true << true << false
        << QStringList{juste, fin, u"confirmation: Bravo "_s + question, u"fermerForm1"_s};
}

// Le dernier item réussi : lignes de fin, rangée, questions, puis la fermeture.
void TestVerification::fin()
{
    QFETCH(QString, eleve);
    QFETCH(bool, impression);
    QFETCH(bool, voirBilan);
    QFETCH(bool, adieu);
    QFETCH(QStringList, attendue);

    UnItem p(eleve);
    Etat& e = p.ctx.etat;
    e.BruitageActif = true;
    e.ImpressionAutorisee = impression;
    // Left on deliberately: teacher mode must be off by the time the pupil's report opens.
    e.ModeEnseignant = true;
    ecrireOctets(p.programme + u"fin.wav"_s, {});
    if (adieu)
        ecrireOctets(p.programme + u"quitter.wav"_s, {});
    // Answers in the order of the questions: no to another exercise, then the choice about the
    // report. The second is left unused when that question is not asked.
    p.boites.reponses = {false, voirBilan};
    bool enseignantAuBilan = true;
    QString reussitesAuBilan;
    p.fenetres.surBilans = [&] {
        enseignantAuBilan = e.ModeEnseignant;
        // Reading the table from inside the report window shows that it is saved before the window
        // opens, not when the program closes.
        reussitesAuBilan = lireTexte(p.groupe + u"Léa.txt"_s);
    };

    p.laisserPasser(3);
    p.repondre(u"maison"_s);

    for (QString& t : attendue)
        t.replace(u"%1"_s, p.programme);
    QCOMPARE(p.trace, attendue);
    QVERIFY(p.ctx.termine);
    QVERIFY(!p.ctx.form1.bEntendreActif);
    QVERIFY(!p.ctx.form1.bRepondreActif);
    QVERIFY(!p.ctx.form1.eSaisieActif);
    if (p.trace.contains(u"Bilans"_s)) {
        QVERIFY(!enseignantAuBilan);
        QCOMPARE(reussitesAuBilan, u"maison|1\n"_s);
    }
    // A visitor has no detail file or exercise list to check.
    if (!eleve.isEmpty()) {
        QVERIFY(
            lireTexte(p.detail(eleve))
                .endsWith(u"maison : [3 s - 1 essai]\n\nTemps exercice : 3 s.\nScore : 5/5.\n"_s +
                          LigneSeparation() + u'\n'));
        QCOMPARE(lireTexte(p.exos(eleve)), u"14/12/2023 | Terminé    |    5 /   5 | Mots\n"_s);
    }
}

// "Oui" à un autre exercice : la racine des médias redevient le dossier courant et un
// nouvel exercice démarre.
void TestVerification::finPuisNouvelExercice()
{
    UnItem p(u"Léa"_s);
    // Created once the first exercise is running, so it does not affect the listing of the first
    // folder.
    const QString suivant = p.exercice(u"Suite"_s, {u"a.wav"_s, u"b.wav"_s});
    p.boites.reponses = {true};
    QString courant;
    // Set after the constructor, whose start has already been through this window, so it serves
    // for the second start only.
    p.fenetres.surForm2 = [&] {
        courant = QDir::currentPath() + u'/';
        p.admettre(u"Léa"_s, suivant);
    };
    QDir::setCurrent(p.groupe);
    // This one call ends the first exercise, asks the question and starts the next one; the checks
    // below therefore see the new state, with a score back at 0 and 2 × 5 = 10 points at most.
    p.repondre(u"maison"_s);

    QCOMPARE(courant, p.medias);
    QVERIFY(!p.ctx.termine);
    QCOMPARE(p.ctx.etat.Score, 0);
    QCOMPARE(p.ctx.form1.lBonus, u"5"_s);
    QCOMPARE(p.ctx.form1.lNoteMaxi, u"10"_s);
    QCOMPARE(p.ctx.form1.lDossierCourant, u"Suite"_s);
    QVERIFY(lireTexte(p.detail(u"Léa"_s))
                .endsWith(u"\n14/12/2023 à 10:32:05 - 2 items - Exercice sur [Suite]\n"_s));
}

// Le journal ne peut plus être écrit : la vérification s'arrête après la ligne du détail.
void TestVerification::journalPlein()
{
    UnItem p(u"Léa"_s);
    // Done after the start, which has to write its header to the journal first.
    QVERIFY(rendreInutilisable(p.journal));
    // The field is filled by hand so that VerifierReponse can run inside executerAction and its
    // failure be seen as a result.
    p.ctx.form1.eSaisie = u"maison"_s;

    QVERIFY(!executerAction(p.ctx, [&] { VerifierReponse(p.ctx); }));
    QCOMPARE(p.trace, QStringList{u"erreur: Accès au fichier refusé."_s});
    QVERIFY(lireTexte(p.detail(u"Léa"_s)).endsWith(u"\nmaison : [0 s - 1 essai]\n"_s));
    // The score and the flag change only after both files are written, so a failed journal leaves
    // the item new and unpaid. The detail line, written first, remains.
    QCOMPARE(p.ctx.etat.Score, 0);
    QCOMPARE(p.ctx.etat.ListeItems.at(0).drapeau, u'N');
}

// Defines its own main, so this test is built as an executable separate from the selection one.
QTEST_GUILESS_MAIN(TestVerification)
#include "tst_Verification.moc"
