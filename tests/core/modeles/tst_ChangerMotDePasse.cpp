// La boîte "Changer mon mot de passe" : deux fois le même mot, aux règles d'un premier choix,
// écrit d'un seul coup ; sinon un message et deux champs vides. Son clavier.

#include "Partie.h"

#include "ChangerMotDePasse.h"
#include "Obstacles.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Léa du CE1, dont le mot de passe est "chat".
struct Changement : Partie {
    // The base Partie is fully built before this initialiser runs, so groupe already holds its
    // path when the file name is formed.
    QString pwd = groupe + u"Léa_Pwd.txt"_s;

    // The password file is written with its CR LF, byte for byte, because the refusal rows later
    // compare the whole file with these same bytes.
    Changement()
    {
        ctx.etat.NomEleve = u"Léa"_s;
        ctx.etat.DossierGroupe = groupe;
        ecrireOctets(pwd, "chat\r\n");
    }
    ModeleChangerMotDePasse& m() { return ctx.changerMotDePasse; }
    // Activation comes first so that nothing it does to the fields can overwrite the typed words.
    // The focus request is then cleared: whatever a test reads there afterwards comes from the
    // click or the key under test, not from the opening.
    void taper(const QString& nouveau, const QString& confirmation)
    {
        ChangerMotDePasse::FormActivate(ctx);
        m().demandeFocus.clear();
        m().eNouveau = nouveau;
        m().eConfirmation = confirmation;
    }
};

// Shared by two rows. The trace is compared whole, prefix included, so the text must match to the
// letter.
const QString pasPareils =
    u"message: Les deux mots de passe ne sont pas pareils : tape-le encore deux fois."_s;

} // namespace

class TestChangerMotDePasse : public QObject {
    Q_OBJECT
private slots:
    void valider_data();
    void valider();
    void clavier_data();
    void clavier();
    void ecritureRatee_data();
    void ecritureRatee();
};

// An empty messages list means that the word is accepted. The test derives the closing, the focus
// and the returned value from that alone, so a row cannot describe an acceptance that also shows a
// message.
void TestChangerMotDePasse::valider_data()
{
    QTest::addColumn<QString>("nouveau");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QByteArray>("fichierApres");

    const QByteArray chat = "chat\r\n";
    // The leading space has to survive, so the word is not trimmed. É and é must each take one
    // byte, C9 and E9, and not the two bytes of UTF-8.
    QTest::newRow("deux fois le même : remplace, Windows-1252, CR LF")
        << u" Été 2"_s << u" Été 2"_s << QStringList{} << QByteArray(" \xc9t\xe9 2\r\n");
    // Only the first field carries the line end. The two words therefore have to be compared after
    // its removal, and the file must end with a single CR LF, not two.
    QTest::newRow("fin de ligne collée : ôtée")
        << u"lune\r\n"_s << u"lune"_s << QStringList{} << QByteArray("lune\r\n");
    QTest::newRow("différents à une majuscule près")
        << u"lune"_s << u"Lune"_s << QStringList{pasPareils} << chat;
    QTest::newRow("second oublié") << u"lune"_s << QString() << QStringList{pasPareils} << chat;
    // Two empty words are equal, so comparing them is not enough to refuse them; they get a
    // message of their own.
    QTest::newRow("rien tapé") << QString() << QString()
                               << QStringList{u"message: Saisis ton nouveau mot de passe."_s}
                               << chat;
    // Two spaces are neither empty nor different. Spaces are refused only when nothing else goes
    // with them, since the first row keeps its own.
    QTest::newRow("blancs seuls")
        << u"  "_s << u"  "_s
        << QStringList{u"message: Ton mot de passe ne peut pas être fait que d'espaces : mets au "
                       u"moins une lettre ou un chiffre."_s}
        << chat;
    // This sign has no Windows-1252 byte, so it could not be written without loss. The message
    // quotes it so that the pupil knows which one to remove.
    QTest::newRow("hors Windows-1252")
        << u"李"_s << u"李"_s
        << QStringList{u"message: Ce signe ne peut pas aller dans un mot de passe : 李\nUtilise "
                       u"des lettres, avec ou sans accent, des chiffres et les signes du "
                       u"clavier."_s}
        << chat;
}

// Écrit : la boîte se ferme. Refusé : elle reste ouverte, champs vides, curseur au premier.
void TestChangerMotDePasse::valider()
{
    QFETCH(QString, nouveau);
    QFETCH(QString, confirmation);
    QFETCH(QStringList, messages);
    QFETCH(QByteArray, fichierApres);

    Changement p;
    bool change = false;
    // Plays the pupil while the dialog is open: Demander runs this callback during its own call,
    // so typing and clicking happen before it returns.
    p.fenetres.surChangerMotDePasse = [&] {
        p.taper(nouveau, confirmation);
        ChangerMotDePasse::bOkClick(p.ctx);
        // A failing QCOMPARE here leaves only the lambda. The checks placed after Demander still
        // run, and the cancel below is then skipped.
        QCOMPARE(p.m().fermer, messages.isEmpty());
        QCOMPARE(p.m().demandeFocus, messages.isEmpty() ? QString() : u"eNouveau"_s);
        QVERIFY(p.m().eNouveau.isEmpty());
        QVERIFY(p.m().eConfirmation.isEmpty());
        // A refusal leaves the dialog open, so it is cancelled as a pupil would do. Demander must
        // then answer false.
        if (!p.m().fermer)
            ChangerMotDePasse::bAnnulerClick(p.ctx);
    };
    change = ChangerMotDePasse::Demander(p.ctx);

    // The opening of the dialog is the first entry and the messages follow. Comparing the whole
    // list also rules out an extra box after an accepted word.
    QCOMPARE(p.trace, QStringList{u"ChangerMotDePasse"_s} + messages);
    QCOMPARE(change, messages.isEmpty());
    QCOMPARE(lireOctets(p.pwd), fichierApres);
    // Hidden files are listed too, so a working file left behind by the write would make this
    // fail.
    QCOMPARE(QDir(p.groupe).entryList(QDir::Files | QDir::Hidden), QStringList{u"Léa_Pwd.txt"_s});
}

void TestChangerMotDePasse::clavier_data()
{
    // servi is what the key handler returns, and focus is the field it asks for, empty when it
    // asks for none. Codes 13 and 27 are Enter and Escape.
    QTest::addColumn<QString>("champ");
    QTest::addColumn<QString>("nouveau");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("servi");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QByteArray>("fichierApres");
    QTest::addColumn<int>("messages");
    QTest::addColumn<bool>("ferme");

    const QByteArray chat = "chat\r\n";
    const QByteArray lune = "lune\r\n";
    // The words differ at this point, yet no message is expected: Enter only moves on, and nothing
    // is judged or written before the second field is filled.
    QTest::newRow("Entrée au premier, second vide : mène au second")
        << u"eNouveau"_s << u"lune"_s << QString() << 13 << true << u"eConfirmation"_s << chat << 0
        << false;
    QTest::newRow("Entrée au premier, second rempli : valide")
        << u"eNouveau"_s << u"lune"_s << u"lune"_s << 13 << true << QString() << lune << 0 << true;
    // With nothing in the first field, Enter does not move on to the second. It validates, which
    // gives one message and brings the cursor back to the first field.
    QTest::newRow("Entrée au premier vide : valide, message")
        << u"eNouveau"_s << QString() << QString() << 13 << true << u"eNouveau"_s << chat << 1
        << false;
    QTest::newRow("Entrée au second : valide") << u"eConfirmation"_s << u"lune"_s << u"lune"_s << 13
                                               << true << QString() << lune << 0 << true;
    QTest::newRow("Entrée au second vide : message")
        << u"eConfirmation"_s << u"lune"_s << QString() << 13 << true << u"eNouveau"_s << chat << 1
        << false;
    // Both fields hold the same acceptable word, so an Escape that validated would be seen at
    // once: the file would hold "lune".
    QTest::newRow("Échap : annule") << u"eConfirmation"_s << u"lune"_s << u"lune"_s << 27 << true
                                    << QString() << chat << 0 << true;
    // The handler answers false, which leaves the key to the field, and the dialog stays as it
    // was.
    QTest::newRow("autre touche : rien") << u"eNouveau"_s << u"lune"_s << QString() << int(u'a')
                                         << false << QString() << chat << 0 << false;
}

void TestChangerMotDePasse::clavier()
{
    QFETCH(QString, champ);
    QFETCH(QString, nouveau);
    QFETCH(QString, confirmation);
    QFETCH(int, code);
    QFETCH(bool, servi);
    QFETCH(QString, focus);
    QFETCH(QByteArray, fichierApres);
    QFETCH(int, messages);
    QFETCH(bool, ferme);

    Changement p;
    p.taper(nouveau, confirmation);
    // The handlers are called directly, without Demander, so the trace holds no opening entry and
    // the messages can simply be counted.
    const bool r = champ == u"eNouveau"_s ? ChangerMotDePasse::eNouveauKeyPress(p.ctx, code)
                                          : ChangerMotDePasse::eConfirmationKeyPress(p.ctx, code);
    QCOMPARE(r, servi);
    QCOMPARE(p.m().demandeFocus, focus);
    QCOMPARE(lireOctets(p.pwd), fichierApres);
    QCOMPARE(p.traces(u"message: "_s).size(), messages);
    // Fermée, la boîte ne garde plus rien du mot.
    QCOMPARE(p.m().fermer, ferme);
    if (ferme)
        QVERIFY(p.m().eNouveau.isEmpty() && p.m().eConfirmation.isEmpty());
}

void TestChangerMotDePasse::ecritureRatee_data()
{
    QTest::addColumn<bool>("lien");
    // Un lien au nom du fichier, vers une copie de l'ancien : l'écriture est refusée, même
    // pour root.
    QTest::newRow("lien au nom") << true;
    // Un autre programme tient le fichier ouvert sans partage : le chemin « occupé ».
    QTest::newRow("tenu ouvert par un autre programme") << false;
}

// Une écriture qui échoue laisse l'ancien mot de passe, et la boîte ouverte avec ce qui a été
// tapé : l'élève peut réessayer ou annuler.
void TestChangerMotDePasse::ecritureRatee()
{
    QFETCH(bool, lien);
    Changement p;
    // Declared outside the branch so that the hold on the file lasts through the click. Inside the
    // else block it would end before the write is tried.
    std::optional<FichierTenu> tenu;
    if (lien) {
        // The real file has to move away first to free its name for the link. Reading pwd
        // afterwards follows the link to the copy, which must still say "chat".
        QVERIFY(QFile::rename(p.pwd, p.pwd + u".copie"_s));
        LIER_OU_SAUTER(p.pwd + u".copie"_s, p.pwd);
    } else {
#ifndef Q_OS_WIN
        QSKIP("Sous Linux, un fichier ouvert par un autre programme s'écrit quand même.");
#endif
        tenu.emplace(p.pwd);
        // Without this check, a hold that did not take would let the write succeed, and the
        // failure reported further down would point at the wrong cause.
        QVERIFY(tenu->tenu());
    }
    p.taper(u"lune"_s, u"lune"_s);
    // executerAction answers false when the action fails, and the failure shows up as a single
    // error entry in the trace.
    QVERIFY(!executerAction(p.ctx, [&] { ChangerMotDePasse::bOkClick(p.ctx); }));
    // The hold is released before the file is read back; opened without sharing, it would refuse
    // the test's own reading as well.
    tenu.reset();
    QCOMPARE(p.trace.size(), 1);
    QVERIFY(p.trace.at(0).startsWith(u"erreur: "_s));
    QCOMPARE(lireOctets(p.pwd), QByteArray("chat\r\n"));
    QVERIFY(!p.m().fermer);
    QVERIFY(!p.m().change);
    // Unlike a refused word, which empties both fields, a failed write keeps the typed word: the
    // word is good, only the file was not available.
    QCOMPARE(p.m().eNouveau, u"lune"_s);
}

// The test class is declared in a .cpp file, so its moc output has to be included here, after the
// class.
QTEST_GUILESS_MAIN(TestChangerMotDePasse)
#include "tst_ChangerMotDePasse.moc"
