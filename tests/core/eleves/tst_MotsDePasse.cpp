// Les mots de passe : le fichier lu comme il est écrit, la comparaison, les trois contrôles
// de la fenêtre de départ et la boîte "Mot de passe".

#include "Partie.h"

#include "ErreurES.h"
#include "LimiteDeTaille.h"
#include "MotDePasse.h"
#include "MotsDePasse.h"

#include <QTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Léa du groupe CE1 ; dans la boîte "Mot de passe", l'élève tape les textes de tapes l'un
// après l'autre, chacun suivi d'Entrée, tant que la boîte reste ouverte (Annuler quand il n'y
// en a plus, ou pour le texte vide).
struct Controle : Partie {
    // Consumed from the front, one text for each validation. A text that is refused leaves the box
    // open, and the next one is typed into the same box.
    QStringList tapes;
    // Set once for Léa of CE1. It does not follow NomEleve when a test changes the pupil, so tests
    // can check that this file was left alone.
    QString pwd = groupe + u"Léa_Pwd.txt"_s;

    Controle()
    {
        ctx.etat.NomEleve = u"Léa"_s;
        ctx.etat.DossierGroupe = groupe;
        // Stands in for the user while the box is open. The lambda keeps the address of this
        // object, so a Controle must not be copied or moved once built.
        fenetres.surMotDePasse = [this] {
            MotDePasse::FormActivate(ctx);
            // The loop ends either because a text was accepted and the box asked to close, or
            // because the list ran out and Annuler was pressed.
            while (!ctx.motDePasse.fermer) {
                const QString t = tapes.isEmpty() ? QString() : tapes.takeFirst();
                if (t.isEmpty()) {
                    MotDePasse::bAnnulerClick(ctx);
                    return;
                }
                ctx.motDePasse.eMotDePasse = t;
                // 13 is the code of the Enter key, which validates like the button.
                MotDePasse::eMotDePasseKeyPress(ctx, 13);
            }
        };
    }

    // L'élève de l'exercice précédent, "CE1/Léa" ; "" : personne.
    void dernier(const QString& groupeEtNom)
    {
        // With "CE1/Léa", section 1 gives the name Léa and section 0 gives CE1, from which the
        // folder bilans + "CE1/" is rebuilt with its final slash. An empty text empties both
        // fields, meaning that nobody came before.
        Etat& e = ctx.etat;
        e.DernierEleve = groupeEtNom.section(u'/', 1);
        e.DernierGroupe =
            groupeEtNom.isEmpty() ? QString() : bilans + groupeEtNom.section(u'/', 0, 0) + u'/';
    }
};

// The trace holds one line for each box opened and each message shown, in order. Comparing it
// whole also catches a box or a message that should not have appeared.
const QString saisie = u"MotDePasse: Saisie du mot de passe"_s;
const QString choix = u"MotDePasse: Choix du mot de passe"_s;
const QString incorrect = u"message: Mot de passe incorrect."_s;
const QString blancs = u"Ton mot de passe ne peut pas être fait que d'espaces : mets au moins "
                       u"une lettre ou un chiffre."_s;
// Begins with a line break because it follows the sentence that names the refused signs.
const QString signes = u"\nUtilise des lettres, avec ou sans accent, des chiffres et les "
                       u"signes du clavier."_s;

} // namespace

// ControleEleveExercice, ControleEleveBilan and ControleEnseignant are tested as wholes, the
// reading, comparison and rules also on their own. Tests that use the file or the box make their
// own Controle, so the password file and the trace start afresh for each row.
class TestMotsDePasse : public QObject {
    Q_OBJECT
private slots:
    void lire_data();
    void lire();
    void accepte_data();
    void accepte();
    void defaut_data();
    void defaut();
    void exercice_data();
    void exercice();
    void premierChoixRateSansFichier();
    void fichierDisparuPendantLaSaisie();
    void bilan_data();
    void bilan();
    void enseignant_data();
    void enseignant();
    void boite();
    void boiteChoix_data();
    void boiteChoix();
    void tubeAuNomDuFichier();
};

void TestMotsDePasse::lire_data()
{
    QTest::addColumn<QByteArray>("contenu");
    QTest::addColumn<QString>("motDePasse");

    QTest::newRow("une ligne CR LF") << QByteArray("Chat\r\n") << u"Chat"_s;
    QTest::newRow("LF seul") << QByteArray("Chat\n") << u"Chat"_s;
    QTest::newRow("sans fin de ligne") << QByteArray("Chat") << u"Chat"_s;
    // The last line is the password; anything above it is ignored.
    QTest::newRow("deux lignes : la seconde")
        << QByteArray("ancien\r\nnouveau\r\n") << u"nouveau"_s;
    // One line ending closes "Chat", the second closes an empty line, and that empty line is the
    // last one. The password read is therefore empty, not Chat.
    QTest::newRow("dernière ligne vide") << QByteArray("Chat\r\n\r\n") << QString();
    QTest::newRow("fichier vide") << QByteArray() << QString();
    // The byte E9 is é in Windows-1252. Blanks are returned as they stand, because trimming is the
    // business of the comparison.
    QTest::newRow("Windows-1252, blancs gardés") << QByteArray(" \xe9t\xe9 \r\n") << u" été "_s;
}

void TestMotsDePasse::lire()
{
    QFETCH(QByteArray, contenu);
    QFETCH(QString, motDePasse);
    Controle p;
    ecrireOctets(p.pwd, contenu);
    QCOMPARE(LireMotDePasse(p.ctx.etat, u"Léa"_s), motDePasse);
}

void TestMotsDePasse::accepte_data()
{
    QTest::addColumn<QString>("entree");
    QTest::addColumn<QString>("stocke");
    QTest::addColumn<QString>("enseignant");
    QTest::addColumn<bool>("accepte");

    QTest::newRow("égal") << u"chat"_s << u"chat"_s << QString() << true;
    // Blanks around the word and the case of A-Z are ignored. The next row shows that the stored
    // side is trimmed in the same way.
    QTest::newRow("casse A-Z et blancs autour") << u"  ChAt\t"_s << u"chat"_s << QString() << true;
    QTest::newRow("stocké avec blancs") << u"chat"_s << u" CHAT "_s << QString() << true;
    // Case is folded for A-Z and no further, so É does not open é.
    QTest::newRow("accent majuscule ≠ minuscule") << u"Été"_s << u"été"_s << QString() << false;
    QTest::newRow("autre mot") << u"chien"_s << u"chat"_s << QString() << false;
    // Two empty texts are equal but must not open, otherwise an empty password file would let
    // anybody in.
    QTest::newRow("entrée vide") << QString() << QString() << QString() << false;
    QTest::newRow("stocké vide, entrée visible") << u"x"_s << QString() << QString() << false;
    QTest::newRow("une espace contre la dernière ligne vide")
        << u" "_s << QString() << QString() << false;
    // Both sides become empty once trimmed, which has to count as no password at all and not as a
    // match.
    QTest::newRow("tabulation contre des blancs gardés")
        << u"\t"_s << u"  "_s << QString() << false;
    QTest::newRow("enseignant, toute casse") << u"MAITRE"_s << u"chat"_s << u"Maitre"_s << true;
    // The typed space trims to nothing, just like the teacher's unset password. An unset password
    // must not become a key for everyone.
    QTest::newRow("enseignant vide n'ouvre rien") << u" "_s << u"chat"_s << QString() << false;
    // Windows-1252 has no place for this sign and the file kept "?" instead. The typed text has to
    // go through the same replacement before being compared, or the pupil could not get in again.
    QTest::newRow("hors Windows-1252 : gardé \"?\", retapé il ouvre")
        << u"李"_s << u"?"_s << QString() << true;
    // e followed by U+0301 is brought to the single letter é before comparing, since keyboards and
    // pasted text may give either form.
    QTest::newRow("é décomposé contre é composé")
        << u"e\u0301te"_s << u"éte"_s << QString() << true;
}

void TestMotsDePasse::accepte()
{
    QFETCH(QString, entree);
    QFETCH(QString, stocke);
    QFETCH(QString, enseignant);
    QFETCH(bool, accepte);
    Etat e;
    e.MotDePasseEnseignant = enseignant;
    QCOMPARE(MotDePasseAccepte(e, entree, stocke), accepte);
}

// Ce qui peut être choisi : autre chose que des blancs, et seulement ce que le fichier
// (Windows-1252) garde tel quel.
void TestMotsDePasse::defaut_data()
{
    QTest::addColumn<QString>("motDePasse");
    QTest::addColumn<QString>("defaut"); // vide : accepté

    QTest::newRow("lettres, chiffres, espace") << u"Chat 2"_s << QString();
    // œ, Œ and € exist in Windows-1252 but not in Latin-1, so a check against Latin-1 would
    // wrongly refuse them.
    QTest::newRow("accents, œ et signes du clavier")
        << u"éèçàùÉœŒ€£µ§²°@#{}[]|\\~^`?"_s << QString();
    // Composition must come before the check: the combining accent U+0301 alone has no place in
    // Windows-1252.
    QTest::newRow("é décomposé : composé, il va") << u"e\u0301te"_s << QString();
    QTest::newRow("fin de ligne collée : ôtée") << u"chat\r\n"_s << QString();
    QTest::newRow("blancs seuls") << u"   "_s << blancs;
    // U+00A0 can be stored in Windows-1252, so it is refused for being blank and not for being a
    // foreign sign.
    QTest::newRow("espace insécable seule") << u"\u00a0"_s << blancs;
    QTest::newRow("fin de ligne seule") << u"\r\n"_s << blancs;
    QTest::newRow("un signe hors de la page")
        << u"lune李"_s << u"Ce signe ne peut pas aller dans un mot de passe : 李"_s + signes;
    // ą occurs twice but is named once. Signs are listed in the order they first appear, and two
    // different signs call for the plural sentence.
    QTest::newRow("deux signes, chacun nommé une fois")
        << u"ąłą"_s << u"Ces signes ne peuvent pas aller dans un mot de passe : ą ł"_s + signes;
    // This sign takes two QChar in a QString. Counted by QChar it would be cut into two halves and
    // give the plural sentence.
    QTest::newRow("hors du plan de base : un seul signe")
        << u"a😀"_s << u"Ce signe ne peut pas aller dans un mot de passe : 😀"_s + signes;
}

void TestMotsDePasse::defaut()
{
    QFETCH(QString, motDePasse);
    QFETCH(QString, defaut);
    QCOMPARE(DefautMotDePasse(motDePasse), defaut);
}

void TestMotsDePasse::exercice_data()
{
    QTest::addColumn<bool>("actif");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<QByteArray>("fichier"); // "absent" : pas de fichier
    QTest::addColumn<QStringList>("tapes");
    QTest::addColumn<bool>("admis");
    QTest::addColumn<QStringList>("traceAttendue");
    QTest::addColumn<QByteArray>("fichierApres");

    // A marker for "no file", needed because an empty QByteArray already means a file that exists
    // with nothing in it.
    const QByteArray absent = "absent";
    QTest::newRow("mots de passe coupés : rien demandé, rien écrit")
        << false << u"Léa"_s << QString() << absent << QStringList{} << true << QStringList{}
        << absent;
    QTest::newRow("visiteur") << true << QString() << QString() << absent << QStringList{} << true
                              << QStringList{} << absent;
    // The pupil of the previous exercise, in the same group, goes on without being asked again.
    QTest::newRow("même élève qu'avant")
        << true << u"Léa"_s << u"CE1/Léa"_s << QByteArray("chat\r\n") << QStringList{} << true
        << QStringList{} << QByteArray("chat\r\n");
    // The previous name is compared exactly: léa is not Léa, so the box opens. "CHAT " is then
    // accepted, because the password comparison ignores case and blanks.
    QTest::newRow("élève d'avant à une autre casse : demandé")
        << true << u"Léa"_s << u"CE1/léa"_s << QByteArray("chat\r\n") << QStringList{u"CHAT "_s}
        << true << QStringList{saisie} << QByteArray("chat\r\n");
    // The name alone is not enough, the group folder must match too. Two pupils called Léa in CE1
    // and CM1 are different people.
    QTest::newRow("même prénom, autre groupe : demandé")
        << true << u"Léa"_s << u"CM1/Léa"_s << QByteArray("chat\r\n") << QStringList{u"chien"_s}
        << false << QStringList{saisie, incorrect} << QByteArray("chat\r\n");
    QTest::newRow("bon mot de passe")
        << true << u"Léa"_s << QString() << QByteArray("chat\r\n") << QStringList{u"chat"_s} << true
        << QStringList{saisie} << QByteArray("chat\r\n");
    QTest::newRow("mauvais") << true << u"Léa"_s << QString() << QByteArray("chat\r\n")
                             << QStringList{u"chien"_s} << false << QStringList{saisie, incorrect}
                             << QByteArray("chat\r\n");
    // Annuler gives an empty text, treated as a wrong password with its message. The teacher's
    // password is cleared for this row, so it also shows that empty against empty does not open.
    QTest::newRow("saisie annulée, sans mot de l'enseignant")
        << true << u"Léa"_s << QString() << QByteArray("chat\r\n") << QStringList{} << false
        << QStringList{saisie, incorrect} << QByteArray("chat\r\n");
    QTest::newRow("mot de l'enseignant")
        << true << u"Léa"_s << QString() << QByteArray("chat\r\n") << QStringList{u"mAiTrE"_s}
        << true << QStringList{saisie} << QByteArray("chat\r\n");
    // The blanks the pupil typed are kept in the file: É becomes the byte C9, é the byte E9, and
    // CR LF closes the line.
    QTest::newRow("premier choix : écrit tel quel, CR LF")
        << true << u"Léa"_s << QString() << absent << QStringList{u" Été 2 "_s} << true
        << QStringList{choix} << QByteArray(" \xc9t\xe9 2 \r\n");
    // Giving up a first choice shows no message, unlike giving up when a password already exists.
    QTest::newRow("premier choix annulé : pas de fichier")
        << true << u"Léa"_s << QString() << absent << QStringList{} << false << QStringList{choix}
        << absent;
    QTest::newRow("premier choix collé avec sa fin de ligne : écrit sans elle")
        << true << u"Léa"_s << QString() << absent << QStringList{u"secret\n"_s} << true
        << QStringList{choix} << QByteArray("secret\r\n");
    // œ is stored as the byte 9C and € as 80, where Windows-1252 puts them.
    QTest::newRow("premier choix : œ et € gardés par le fichier")
        << true << u"Léa"_s << QString() << absent << QStringList{u"cœur€"_s} << true
        << QStringList{choix} << QByteArray("c\x9cur\x80\r\n");
    // The box title appears once in the trace although two texts were typed: the refusal leaves
    // the same box open.
    QTest::newRow("premier choix de blancs : refusé, puis un vrai dans la même boîte")
        << true << u"Léa"_s << QString() << absent << QStringList{u"   "_s, u"lune"_s} << true
        << QStringList{choix, u"message: "_s + blancs} << QByteArray("lune\r\n");
    // After the refusal no text is left, so the box is cancelled. The pupil is not admitted and no
    // file appears.
    QTest::newRow("premier choix hors Windows-1252 : refusé, rien écrit")
        << true << u"Léa"_s << QString() << absent << QStringList{u"lune李"_s} << false
        << QStringList{choix,
                       u"message: Ce signe ne peut pas aller dans un mot de passe : 李"_s + signes}
        << absent;
    // Un mot collé avec sa fin de ligne, écrit ainsi avant : sa dernière ligne est vide.
    QTest::newRow("dernière ligne vide : choisi de nouveau, fichier remplacé")
        << true << u"Léa"_s << QString() << QByteArray("secret\n\r\n") << QStringList{u"lune"_s}
        << true << QStringList{choix} << QByteArray("lune\r\n");
    QTest::newRow("fichier vide : choisi de nouveau")
        << true << u"Léa"_s << QString() << QByteArray() << QStringList{u"lune"_s} << true
        << QStringList{choix} << QByteArray("lune\r\n");
    // A password made of blanks counts as none, so a new choice is offered. The old file is
    // replaced after a valid choice and not before, hence the untouched bytes after Annuler.
    QTest::newRow("blancs gardés, nouveau choix annulé : fichier laissé")
        << true << u"Léa"_s << QString() << QByteArray(" \t \r\n") << QStringList{} << false
        << QStringList{choix} << QByteArray(" \t \r\n");
}

void TestMotsDePasse::exercice()
{
    QFETCH(bool, actif);
    QFETCH(QString, eleve);
    QFETCH(QString, dernier);
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, tapes);
    QFETCH(bool, admis);
    QFETCH(QStringList, traceAttendue);
    QFETCH(QByteArray, fichierApres);

    Controle p;
    Etat& e = p.ctx.etat;
    e.MotDePasseActif = actif;
    e.MotDePasseEnseignant = u"Maitre"_s;
    // The row is recognised by its title, so renaming it in exercice_data() means changing the
    // text here as well.
    if (QTest::currentDataTag() == QByteArray("saisie annulée, sans mot de l'enseignant"))
        e.MotDePasseEnseignant.clear();
    e.NomEleve = eleve;
    p.dernier(dernier);
    if (fichier != "absent")
        ecrireOctets(p.pwd, fichier);
    p.tapes = tapes;

    QCOMPARE(ControleEleveExercice(p.ctx), admis);
    // A box that opens without need fails here, even when the answer of the control is the right
    // one.
    QCOMPARE(p.trace, traceAttendue);
    if (fichierApres == "absent")
        QVERIFY(!QFile::exists(p.pwd));
    else
        QCOMPARE(lireOctets(p.pwd), fichierApres);
    // Rien ne reste du mot de passe tapé, ni dans la boîte ni dans le journal.
    QVERIFY(p.ctx.motDePasse.eMotDePasse.isEmpty());
    QCOMPARE(lireOctets(p.journal), QByteArray());
    // Writing or replacing the password must not leave a second file beside Léa_Pwd.txt.
    QVERIFY(QDir(p.groupe).entryList(QDir::Files).size() <= 1);
}

// Une écriture qui échoue ne laisse aucun fichier : l'élève choisit de nouveau ensuite.
void TestMotsDePasse::premierChoixRateSansFichier()
{
#ifdef _WIN32
    QSKIP("Limite de taille de fichier propre à Unix");
#else
    Controle p;
    p.tapes = {u"chat"_s};
    // Une taille de fichier limite à un octet, comme un disque plein : l'écriture échoue,
    // même pour root.
    bool admis = true;
    {
        // The inner block bounds the limit: it must be over before the second choice further down,
        // whose seven bytes have to reach the disk.
        const LimiteDeTaille limite(1);
        QVERIFY(limite.posee());
        // executerAction turns the exception into a line "erreur: " in the trace and returns
        // false. Its result is what counts here, not the one of the control inside.
        admis = executerAction(p.ctx, [&] { ControleEleveExercice(p.ctx); });
    }
    QVERIFY(!admis);

    QCOMPARE(p.trace.size(), 2);
    QCOMPARE(p.trace.at(0), choix);
    QVERIFY(p.trace.at(1).startsWith(u"erreur: "_s));
    // Hidden entries are listed too, so a working file whose name starts with a dot would be
    // noticed as well.
    QCOMPARE(QDir(p.groupe).entryList(QDir::Files | QDir::Hidden), QStringList{});
    // Emptied so that the second attempt is judged alone: it must open the choice box again, which
    // shows that the failed write left no password behind.
    p.trace.clear();
    p.tapes = {u"chien"_s};
    QVERIFY(ControleEleveExercice(p.ctx));
    QCOMPARE(p.trace, QStringList{choix});
    QCOMPARE(lireOctets(p.pwd), QByteArray("chien\r\n"));
#endif
}

// Le fichier effacé pendant la saisie (par l'enseignant) : une erreur, pas une admission.
void TestMotsDePasse::fichierDisparuPendantLaSaisie()
{
    Controle p;
    ecrireOctets(p.pwd, "chat\r\n");
    // Takes the place of the hook set by Controle. The file vanishes between the moment the box
    // opens and the moment the typed password is compared.
    p.fenetres.surMotDePasse = [&] {
        QFile::remove(p.pwd);
        p.ctx.motDePasse.eMotDePasse = u"chat"_s;
    };
    // Starts at true and is still true afterwards: the exception leaves ControleEleveExercice
    // before any value is assigned. The refusal is carried by executerAction returning false.
    bool admis = true;
    QVERIFY(!executerAction(p.ctx, [&] { admis = ControleEleveExercice(p.ctx); }));
    QVERIFY(admis);
    QCOMPARE(p.traces(u"erreur"_s), QStringList{u"erreur: Fichier introuvable."_s});
}

void TestMotsDePasse::bilan_data()
{
    QTest::addColumn<bool>("actif");
    QTest::addColumn<QString>("eleve");
    QTest::addColumn<QString>("dernier");
    QTest::addColumn<QByteArray>("fichier"); // "absent" : pas de fichier
    QTest::addColumn<QStringList>("tapes");
    QTest::addColumn<bool>("admis");
    QTest::addColumn<QStringList>("traceAttendue");

    const QByteArray absent = "absent";
    // Léa's file exists in the rows that use this value, so a refusal there cannot come from a
    // missing file.
    const QByteArray chat = "chat\r\n";
    QTest::newRow("personne : refusé en silence")
        << true << QString() << QString() << chat << QStringList{} << false << QStringList{};
    QTest::newRow("sans fichier : refusé en silence")
        << true << u"Léa"_s << QString() << absent << QStringList{} << false << QStringList{};
    // Being the previous pupil does not replace the password file here, whereas the exercise
    // control lets the previous pupil through.
    QTest::newRow("sans fichier, élève d'avant : refusé")
        << true << u"Léa"_s << u"CE1/Léa"_s << absent << QStringList{} << false << QStringList{};
    QTest::newRow("élève d'avant")
        << true << u"Léa"_s << u"CE1/Léa"_s << chat << QStringList{} << true << QStringList{};
    QTest::newRow("même prénom, autre groupe : demandé")
        << true << u"Léa"_s << u"CM1/Léa"_s << chat << QStringList{} << false
        << QStringList{saisie, incorrect};
    // With passwords switched off, the missing file no longer matters and no box opens.
    QTest::newRow("coupés, sans fichier")
        << false << u"Léa"_s << QString() << absent << QStringList{} << true << QStringList{};
    QTest::newRow("bon") << true << u"Léa"_s << QString() << chat << QStringList{u" CHAT"_s} << true
                         << QStringList{saisie};
    QTest::newRow("mauvais") << true << u"Léa"_s << QString() << chat << QStringList{u"chien"_s}
                             << false << QStringList{saisie, incorrect};
    QTest::newRow("annulé") << true << u"Léa"_s << QString() << chat << QStringList{} << false
                            << QStringList{saisie, incorrect};
    // A space is ready to be typed but the trace stays empty: without a usable password the
    // control refuses before opening the box. It does not offer a new choice, which belongs to the
    // exercise control.
    QTest::newRow("dernière ligne vide : comme sans fichier, refusé en silence")
        << true << u"Léa"_s << QString() << QByteArray("secret\n\r\n") << QStringList{u" "_s}
        << false << QStringList{};
    // A file of blanks is worth no file, and that check wins over the shortcut for the previous
    // pupil.
    QTest::newRow("blancs gardés, élève d'avant : refusé")
        << true << u"Léa"_s << u"CE1/Léa"_s << QByteArray(" \r\n") << QStringList{} << false
        << QStringList{};
}

void TestMotsDePasse::bilan()
{
    QFETCH(bool, actif);
    QFETCH(QString, eleve);
    QFETCH(QString, dernier);
    QFETCH(QByteArray, fichier);
    QFETCH(QStringList, tapes);
    QFETCH(bool, admis);
    QFETCH(QStringList, traceAttendue);

    Controle p;
    Etat& e = p.ctx.etat;
    e.MotDePasseActif = actif;
    e.NomEleve = eleve;
    p.dernier(dernier);
    // The marker must not reach the disk, or the word absent would become Léa's password.
    if (fichier != "absent")
        ecrireOctets(p.pwd, fichier);
    p.tapes = tapes;
    QCOMPARE(ControleEleveBilan(p.ctx), admis);
    // Refusals without a box leave an empty trace, which is how the rows "en silence" are told
    // from a wrong password.
    QCOMPARE(p.trace, traceAttendue);
    // Rien n'est écrit avant le bilan.
    if (fichier == "absent")
        QVERIFY(!QFile::exists(p.pwd));
    else
        QCOMPARE(lireOctets(p.pwd), fichier);
}

void TestMotsDePasse::enseignant_data()
{
    QTest::addColumn<QString>("configure");
    QTest::addColumn<QStringList>("tapes");
    QTest::addColumn<bool>("admis");
    QTest::addColumn<QStringList>("traceAttendue");

    // Without a configured password the teacher is admitted at once and no box opens.
    QTest::newRow("aucun mot configuré") << QString() << QStringList{} << true << QStringList{};
    QTest::newRow("bon, casse et blancs")
        << u"Maitre"_s << QStringList{u" mAITRE "_s} << true << QStringList{saisie};
    // î is not i, so the accent is enough to refuse. Unlike the pupils' controls, this one shows
    // no message after a wrong text.
    QTest::newRow("mauvais : sans message")
        << u"Maitre"_s << QStringList{u"maître"_s} << false << QStringList{saisie};
    QTest::newRow("annulé") << u"Maitre"_s << QStringList{} << false << QStringList{saisie};
}

void TestMotsDePasse::enseignant()
{
    QFETCH(QString, configure);
    QFETCH(QStringList, tapes);
    QFETCH(bool, admis);
    QFETCH(QStringList, traceAttendue);
    Controle p;
    p.ctx.etat.MotDePasseEnseignant = configure;
    p.tapes = tapes;
    QCOMPARE(ControleEnseignant(p.ctx), admis);
    QCOMPARE(p.trace, traceAttendue);
}

// La boîte : Valider à vide reste ouverte et garde le champ, Échap annule, le titre est
// celui de l'appelant.
void TestMotsDePasse::boite()
{
    Controle p;
    QString titre;
    p.fenetres.surMotDePasse = [&] {
        // Read while the box is open, to check the title the user would actually see.
        titre = p.ctx.motDePasse.Caption;
        MotDePasse::FormActivate(p.ctx);
        // The field held "reste d'avant" before the call. The message expected below, asking for a
        // password, shows that it was emptied before this click.
        MotDePasse::bOkClick(p.ctx);
        QVERIFY(!p.ctx.motDePasse.fermer);
        QVERIFY(p.ctx.motDePasse.demandeFocus);
        p.ctx.motDePasse.eMotDePasse = u"ch"_s;
        // The return value says whether the key was dealt with: a letter gives false and is left
        // to the field, while Escape (27) gives true and closes the box.
        QVERIFY(!MotDePasse::eMotDePasseKeyPress(p.ctx, u'a'));
        QVERIFY(MotDePasse::eMotDePasseKeyPress(p.ctx, 27));
        QVERIFY(p.ctx.motDePasse.fermer);
    };
    p.ctx.motDePasse.eMotDePasse = u"reste d'avant"_s;
    // The result is empty although "ch" was still in the field: cancelling discards what was
    // typed.
    QCOMPARE(DemanderMotDePasse(p.ctx, u"Choix du mot de passe"_s), QString());
    QCOMPARE(titre, u"Choix du mot de passe"_s);
    QCOMPARE(p.trace, (QStringList{choix, u"message: Saisis ton mot de passe."_s}));
}

// Valider dans la boîte : le champ perd ses caractères de contrôle ; un premier choix qui ne
// suit pas les règles garde la boîte ouverte, champ vidé ; une saisie ne les vérifie pas.
void TestMotsDePasse::boiteChoix_data()
{
    QTest::addColumn<QString>("titre");
    QTest::addColumn<QString>("tape");
    QTest::addColumn<bool>("ferme");
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QStringList>("messages");

    // The title passed to the box decides whether the rules for a new password apply.
    // ChoixDuMotDePasse turns them on, SaisieDuMotDePasse does not.
    QTest::newRow("choix : blancs refusés") << ChoixDuMotDePasse << u"   "_s << false << QString()
                                            << QStringList{u"message: "_s + blancs};
    QTest::newRow("choix : hors Windows-1252 refusé")
        << ChoixDuMotDePasse << u"李"_s << false << QString()
        << QStringList{u"message: Ce signe ne peut pas aller dans un mot de passe : 李"_s + signes};
    // Control characters go first, which leaves an empty field. The box then asks for a password
    // instead of complaining about blanks, although DefautMotDePasse alone gives the blanks
    // message for this same text.
    QTest::newRow("choix : fin de ligne seule, comme un champ vide")
        << ChoixDuMotDePasse << u"\r\n"_s << false << QString()
        << QStringList{u"message: Saisis ton mot de passe."_s};
    QTest::newRow("choix : fin de ligne collée, ôtée")
        << ChoixDuMotDePasse << u"lune\r\n"_s << true << u"lune"_s << QStringList{};
    // An existing password is being typed, so its form is not judged here. The two spaces reach
    // the comparison, which trims them to nothing and refuses.
    QTest::newRow("saisie : des blancs ferment, la comparaison les refusera")
        << SaisieDuMotDePasse << u"  "_s << true << u"  "_s << QStringList{};
}

void TestMotsDePasse::boiteChoix()
{
    QFETCH(QString, titre);
    QFETCH(QString, tape);
    QFETCH(bool, ferme);
    QFETCH(QString, champ);
    QFETCH(QStringList, messages);

    Controle p;
    bool fermee = false;
    QString reste;
    p.fenetres.surMotDePasse = [&] {
        MotDePasse::FormActivate(p.ctx);
        p.ctx.motDePasse.eMotDePasse = tape;
        MotDePasse::bOkClick(p.ctx);
        // Both values are copied while the box is open, because the field does not keep the typed
        // password once the control is over.
        fermee = p.ctx.motDePasse.fermer;
        reste = p.ctx.motDePasse.eMotDePasse;
    };
    DemanderMotDePasse(p.ctx, titre);
    QCOMPARE(fermee, ferme);
    QCOMPARE(reste, champ);
    // Filtered to the messages, as the trace also holds the line for the box that opened.
    QCOMPARE(p.traces(u"message: "_s), messages);
}

// Un tube nommé "Léa_Pwd.txt" (un élève curieux du partage) : "Commencer" et "Voir mon
// bilan" disent l'erreur au lieu de bloquer tout le programme, et rien n'est écrit.
void TestMotsDePasse::tubeAuNomDuFichier()
{
#ifdef _WIN32
    QSKIP("Pas de tube nommé ici.");
#else
    Controle p;
    // Opening a pipe for reading normally waits until someone writes to it, so a plain open of
    // this name would hang the program. The controls have to notice that it is not an ordinary
    // file.
    QCOMPARE(::mkfifo(QFile::encodeName(p.pwd).constData(), 0600), 0);
    // Ready to be typed but not used: the trace below holds two errors and no box, so the refusal
    // comes before any question.
    p.tapes = {u"soleil"_s};
    // The control throws, so the inner QVERIFY does not get a value to judge. The outer one checks
    // that executerAction reported the failure.
    QVERIFY(!executerAction(p.ctx, [&] { QVERIFY(!ControleEleveExercice(p.ctx)); }));
    QVERIFY(!executerAction(p.ctx, [&] { QVERIFY(!ControleEleveBilan(p.ctx)); }));
    QCOMPARE(p.trace, (QStringList{u"erreur: Accès au fichier refusé."_s,
                                   u"erreur: Accès au fichier refusé."_s}));
    // The name still exists and is still not an ordinary file, so the pipe was neither deleted nor
    // replaced by a password file.
    QVERIFY(QFileInfo(p.pwd).exists() && !QFileInfo(p.pwd).isFile());
#endif
}

// As in the other test program, a main without display is enough: the box is driven through its
// functions and no window is shown.
QTEST_GUILESS_MAIN(TestMotsDePasse)
#include "tst_MotsDePasse.moc"
