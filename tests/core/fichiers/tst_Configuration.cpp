/*
 * Checks what ChargerConfiguration does to the program's state, given the bytes of a plumeson.ini
 * written into a temporary folder that plays the program's folder. A test writes the INI, builds a
 * Banc on that folder, loads, then compares a text view of the state and the messages kept in the
 * bench's trace. Loading can change the current directory of the whole process, so init() saves it
 * and cleanup() puts it back. Other tests cover a bad number, a missing or unreadable file, a
 * second load on the same state and a launch from elsewhere.
 */
#include "Configuration.h"
#include "ErreurES.h"
#include "Faux.h"
#include "Fichiers.h"
#include "Obstacles.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

using Champs = QMap<QString, QString>;
// The alias exists because the comma in QMap<QString, QString> would split the argument of macros
// such as this one and QFETCH.
Q_DECLARE_METATYPE(Champs)

namespace {

// Les réglages de l'état en texte ; "{P}" tient lieu du dossier du programme.
Champs champs(const Etat& e, const QString& programme)
{
    const auto oui = [](bool b) { return b ? u"oui"_s : u"non"_s; };
    // The path is taken by value because replace() edits in place. The program path ends with a
    // slash, which goes with it: "/tmp/x/_Bilans/" becomes "{P}_Bilans/".
    const auto rel = [&](QString c) { return c.replace(programme, u"{P}"_s); };
    // The current directory comes without a final slash, so one is added before rel(); otherwise
    // the program's own folder would not match and would not read as "{P}".
    return {{u"medias"_s, rel(e.DossierMedias)},
            {u"bilans"_s, rel(e.DossierBilans)},
            {u"motdepasse"_s, e.MotDePasseEnseignant},
            {u"actif"_s, oui(e.MotDePasseActif)},
            {u"bruitage"_s, oui(e.BruitageActif)},
            {u"impression"_s, oui(e.ImpressionAutorisee)},
            {u"ajout"_s, oui(e.AjoutEleveAutorise)},
            {u"enregistrement"_s, oui(e.EnregistrementSon)},
            {u"clavier"_s, oui(e.ClavierAccents)},
            {u"reponses"_s, QString::number(e.ReponsesNecessaires)},
            {u"logson"_s, e.CheminLogSon},
            {u"courant"_s, rel(QDir::currentPath() + u'/')}};
}

// Compared whole with an entry of the trace, so the "message: " prefix, the \r and the exact
// wording all count.
const QString MEDIAS_ABSENT =
    u"message: Le répertoire où se trouve le dossier [_medias] est introuvable.\rIl est "
    u"nécessaire de redéfinir son chemin d'accès dans le fichier INI."_s;
const QString BILANS_ABSENT =
    u"message: Le répertoire où se trouve le dossier [_bilans] est introuvable.\rIl est "
    u"nécessaire de redéfinir son chemin d'accès dans le fichier INI."_s;

// Takes text with bare \n line ends. A \r\n passed in would come out as \r\r\n.
QByteArray cp1252(const QString& texte)
{
    QByteArray octets = versCp1252(texte);
    return octets.replace("\n", "\r\n");
}

} // namespace

// Qt Test calls init() and cleanup() around each data row, not just each function, so no row sees
// the files or current directory left by another.
class TestConfiguration : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void regles_data();
    void regles();
    void nombreIllisibleArreteLeChargement_data();
    void nombreIllisibleArreteLeChargement();
    void fichierAbsentTermineLeProgramme();
    void fichierIllisible();
    void rechargementGardeLesReglagesNonNommes();
    void sansBilanJamaisLeDossierDeLancement_data();
    void sansBilanJamaisLeDossierDeLancement();

private:
    // Valid between init() and cleanup(), as m_dossier is null outside them. The final slash lets
    // file names be appended directly.
    QString programme() const { return m_dossier->path() + u'/'; }
    void ecrireIni(const QByteArray& octets)
    {
        ecrireOctets(programme() + u"plumeson.ini"_s, octets);
    }

    std::unique_ptr<QTemporaryDir> m_dossier;
    QString m_courantAvant;
};

void TestConfiguration::init()
{
    // Must be read before setCurrent() below, or the launch folder would be lost.
    m_courantAvant = QDir::currentPath();
    m_dossier = std::make_unique<QTemporaryDir>();
    QDir d(m_dossier->path());
    // "Dictées" sits inside "_Medias" to test a relative path resolved from there. "Autres bilans"
    // serves as a valid BILAN other than the default, and as a foreign launch folder.
    for (const QString& s : {u"_Medias/Dictées"_s, u"_Bilans"_s, u"Autres bilans"_s})
        d.mkpath(s);
    // Le programme est lancé depuis son dossier.
    QDir::setCurrent(m_dossier->path());
}

void TestConfiguration::cleanup()
{
    // Leave the folder before deleting it: Windows refuses to remove a directory that is a
    // process's current one.
    QDir::setCurrent(m_courantAvant);
    m_dossier.reset();
}

void TestConfiguration::regles_data()
{
    QTest::addColumn<QByteArray>("contenu");
    // A row lists just the settings it wants checked; the others are not compared.
    QTest::addColumn<Champs>("attendus");
    QTest::addColumn<QStringList>("messages");

    // The values when a key is missing. Note that the media folder is then the program's folder
    // itself, while an empty REPERTOIRE further down gives "_Medias".
    QTest::newRow("seulement le mot de passe")
        << cp1252(u"MOT DE PASSE=maitre\n"_s)
        << Champs{{u"motdepasse"_s, u"maitre"_s},  {u"actif"_s, u"oui"_s},
                  {u"bruitage"_s, u"oui"_s},       {u"impression"_s, u"oui"_s},
                  {u"ajout"_s, u"oui"_s},          {u"enregistrement"_s, u"non"_s},
                  {u"reponses"_s, u"0"_s},         {u"medias"_s, u"{P}"_s},
                  {u"bilans"_s, u"{P}_Bilans/"_s}, {u"logson"_s, QString()},
                  {u"clavier"_s, u"oui"_s}}
        << QStringList();
    QTest::newRow("clé en minuscules entourée de blancs")
        << cp1252(u"  bruitage \t=  non  \n"_s) << Champs{{u"bruitage"_s, u"non"_s}}
        << QStringList();
    // Two kinds of switch: BRUITAGE and IMPRESSION stay on unless the value is NON, whereas
    // ENREGISTREMENT SON needs OUI to come on. An empty value therefore gives opposite results.
    QTest::newRow("valeurs vides") << cp1252(u"BRUITAGE=\nENREGISTREMENT SON=\nIMPRESSION=\n"_s)
                                   << Champs{{u"bruitage"_s, u"oui"_s},
                                             {u"enregistrement"_s, u"non"_s},
                                             {u"impression"_s, u"oui"_s}}
                                   << QStringList();
    QTest::newRow("NON et OUI en toute casse")
        << cp1252(u"IMPRESSION=Non\nAJOUT NOUVEL ELEVE= nOn\nENREGISTREMENT SON= oui \n"_s)
        << Champs{{u"impression"_s, u"non"_s},
                  {u"ajout"_s, u"non"_s},
                  {u"enregistrement"_s, u"oui"_s}}
        << QStringList();
    QTest::newRow("autre valeur que NON")
        << cp1252(u"IMPRESSION=peut-être\nACTIF=OUI\n"_s)
        << Champs{{u"impression"_s, u"oui"_s}, {u"actif"_s, u"oui"_s}} << QStringList();
    QTest::newRow("CLAVIER ACCENTS=NON en toute casse")
        << cp1252(u"clavier accents = Non\n"_s) << Champs{{u"clavier"_s, u"non"_s}}
        << QStringList();
    QTest::newRow("CLAVIER ACCENTS : OUI ou autre valeur que NON")
        << cp1252(u"CLAVIER ACCENTS=NON\nCLAVIER ACCENTS=OUI\n"_s)
        << Champs{{u"clavier"_s, u"oui"_s}} << QStringList();
    QTest::newRow("CLAVIER ACCENTS inconnu") << cp1252(u"CLAVIER ACCENTS=jamais\n"_s)
                                             << Champs{{u"clavier"_s, u"oui"_s}} << QStringList();
    // The line is cut at its first "=" and the rest belongs to the value: "  Ma=Clé  " gives
    // "Ma=Clé", outer blanks removed and case kept.
    QTest::newRow("égal dans la valeur, capitales gardées")
        << cp1252(u"MOT DE PASSE=  Ma=Clé  \nCHEMINLOGSON=/usr/bin/x=y\n"_s)
        << Champs{{u"motdepasse"_s, u"Ma=Clé"_s}, {u"logson"_s, u"/usr/bin/x=y"_s}}
        << QStringList();
    QTest::newRow("clé répétée : la dernière gagne")
        << cp1252(u"MOT DE PASSE=a\nREPONSES NECESSAIRES=3\nMOT DE PASSE=b\n"
                  u"REPONSES NECESSAIRES=5\n"_s)
        << Champs{{u"motdepasse"_s, u"b"_s}, {u"reponses"_s, u"5"_s}} << QStringList();
    // Unlike the other repeated keys, a later OUI does not undo ACTIF=NON.
    QTest::newRow("ACTIF coupé le reste")
        << cp1252(u"ACTIF=NON\nACTIF=OUI\n"_s) << Champs{{u"actif"_s, u"non"_s}} << QStringList();
    QTest::newRow("nombres") << cp1252(u"REPONSES NECESSAIRES= +4 \n"_s)
                             << Champs{{u"reponses"_s, u"4"_s}} << QStringList();
    // 0 and -3 both become 999, whereas a missing key leaves 0, as the first row shows.
    QTest::newRow("zéro : jamais retiré") << cp1252(u"REPONSES NECESSAIRES=0\n"_s)
                                          << Champs{{u"reponses"_s, u"999"_s}} << QStringList();
    QTest::newRow("négatif : jamais retiré") << cp1252(u"REPONSES NECESSAIRES=-3\n"_s)
                                             << Champs{{u"reponses"_s, u"999"_s}} << QStringList();
    QTest::newRow("REPERTOIRE vide : _Medias du programme")
        << cp1252(u"REPERTOIRE=\n"_s)
        << Champs{{u"medias"_s, u"{P}_Medias/"_s}, {u"courant"_s, u"{P}_Medias/"_s}}
        << QStringList();
    // The first line moves the current directory to {P}_Medias/, so the relative "Dictées" of the
    // second is found there and not beside the program.
    QTest::newRow("REPERTOIRE relatif puis un autre")
        << cp1252(u"REPERTOIRE=_Medias\nREPERTOIRE=Dictées\n"_s)
        << Champs{{u"medias"_s, u"{P}_Medias/Dictées/"_s}} << QStringList();
    // A folder that is not found costs one message and leaves both the media path and the current
    // directory as they were.
    QTest::newRow("REPERTOIRE absent du disque")
        << cp1252(u"REPERTOIRE=/nulle/part\n"_s)
        << Champs{{u"medias"_s, u"{P}"_s}, {u"courant"_s, u"{P}"_s}} << QStringList{MEDIAS_ABSENT};
    // The path is made absolute when BILAN is read; kept relative, it would point into "_Medias"
    // once REPERTOIRE has moved the current directory.
    QTest::newRow("BILAN avant REPERTOIRE reste absolu")
        << cp1252(u"BILAN=_Bilans\nREPERTOIRE=\n"_s)
        << Champs{{u"bilans"_s, u"{P}_Bilans/"_s}, {u"courant"_s, u"{P}_Medias/"_s}}
        << QStringList();
    QTest::newRow("sans BILAN : _Bilans du programme, jamais les médias")
        << cp1252(u"REPERTOIRE=\n"_s) << Champs{{u"bilans"_s, u"{P}_Bilans/"_s}} << QStringList();
    QTest::newRow("BILAN vide : _Bilans du programme")
        << cp1252(u"BILAN=\n"_s) << Champs{{u"bilans"_s, u"{P}_Bilans/"_s}} << QStringList();
    QTest::newRow("BILAN avec ou sans séparateur final")
        << cp1252(u"BILAN=Autres bilans/\nMOT DE PASSE=x\n"_s)
        << Champs{{u"bilans"_s, u"{P}Autres bilans/"_s}} << QStringList();
    // Each bad path gives its own message, and the failing "y" does not erase the valid "_Bilans"
    // read before it.
    QTest::newRow("deux BILAN absents : deux messages")
        << cp1252(u"BILAN=x\nBILAN=_Bilans\nBILAN=y\n"_s) << Champs{{u"bilans"_s, u"{P}_Bilans/"_s}}
        << QStringList{BILANS_ABSENT, BILANS_ABSENT};
    // A bare REPERTOIRE without "=" is skipped and not taken as an empty value, which would have
    // given {P}_Medias/.
    QTest::newRow("clé accentuée ignorée")
        << cp1252(u"RÉPERTOIRE=/nulle/part\nMOT DE PASSE\nREPERTOIRE\n"_s)
        << Champs{{u"medias"_s, u"{P}"_s}} << QStringList();
    // Raw bytes, without cp1252(), so that the decoding is tested by itself: \xE9 is é and \x80 is
    // €.
    QTest::newRow("octets Windows-1252")
        << QByteArray("MOT DE PASSE=\xE9l\xE8ve\xA3\x80\r\n")
        << Champs{{u"motdepasse"_s, u"élève£€"_s}} << QStringList();
    // The mark switches decoding to UTF-8 and must not stick to the first key, or the password
    // would not be recognised.
    QTest::newRow("UTF-8 avec marque d'ordre")
        << QByteArray("\xEF\xBB\xBFMOT DE PASSE=\xC3\xA9l\xC3\xA8ve\r\nBRUITAGE=NON")
        << Champs{{u"motdepasse"_s, u"élève"_s}, {u"bruitage"_s, u"non"_s}} << QStringList();
    QTest::newRow("fins LF, dernière ligne sans fin")
        << QByteArray("IMPRESSION=NON\nMOT DE PASSE=fin")
        << Champs{{u"impression"_s, u"non"_s}, {u"motdepasse"_s, u"fin"_s}} << QStringList();
}

void TestConfiguration::regles()
{
    QFETCH(QByteArray, contenu);
    QFETCH(Champs, attendus);
    QFETCH(QStringList, messages);
    ecrireIni(contenu);
    Banc banc(programme());
    ChargerConfiguration(banc.ctx);

    const Champs obtenus = champs(banc.ctx.etat, programme());
    // value() returns an empty string for an unknown key, so a mistyped key in a row fails unless
    // the row expects an empty value.
    for (auto it = attendus.cbegin(); it != attendus.cend(); ++it)
        QCOMPARE(obtenus.value(it.key()), it.value());
    // The whole trace is compared: an unexpected message fails the row too.
    QCOMPARE(banc.trace, messages);
}

void TestConfiguration::nombreIllisibleArreteLeChargement_data()
{
    QTest::addColumn<QString>("valeur");
    QTest::newRow("lettres") << u"abc"_s;
    QTest::newRow("vide") << QString();
    QTest::newRow("virgule") << u"3,5"_s;
    // Above 2147483647, the largest 32-bit int.
    QTest::newRow("trop grand") << u"99999999999"_s;
    QTest::newRow("exposant") << u"²"_s;
}

void TestConfiguration::nombreIllisibleArreteLeChargement()
{
    QFETCH(QString, valeur);
    // The bad number sits between two passwords. Finding "avant" at the end proves that earlier
    // lines were applied and that reading stopped at the error.
    ecrireIni(
        cp1252(u"MOT DE PASSE=avant\nREPONSES NECESSAIRES=%1\nMOT DE PASSE=après\n"_s.arg(valeur)));
    Banc banc(programme());
    try {
        ChargerConfiguration(banc.ctx);
        QFAIL("pas d'erreur");
    } catch (const ErreurES& e) {
        // texteBoiteErreur() adds the final full stop that the exception's own text lacks.
        QCOMPARE(texteBoiteErreur(e.texte()),
                 u"'%1' n'est pas une valeur entière correcte."_s.arg(valeur));
    }
    QCOMPARE(banc.ctx.etat.MotDePasseEnseignant, u"avant"_s);
}

void TestConfiguration::fichierAbsentTermineLeProgramme()
{
    Banc banc(programme());
    // A temporary journal is put on disk to check that ending the program also deletes it.
    const QString journal = programme() + u"Bilan_7.txt"_s;
    ecrireOctets(journal, "x");
    banc.ctx.etat.JournalTemporaire = journal;
    bool termine = false;
    try {
        ChargerConfiguration(banc.ctx);
    } catch (const ProgrammeTermine&) {
        termine = true;
    }
    QVERIFY(termine);
    QVERIFY(banc.ctx.termine);
    // The extra parentheses keep the comma of the list from splitting the macro's arguments.
    QCOMPARE(banc.trace, (QStringList{u"message: Fichier INI non trouvé."_s, u"fermerForm1"_s}));
    QVERIFY(!QFile::exists(journal));
}

void TestConfiguration::fichierIllisible()
{
    // Un fichier qui s'ouvre mais dont la lecture échoue, même pour root ; sous Windows, un
    // fichier qu'un autre programme tient ouvert, qui se dit occupé.
    const FichierIllisible illisible(programme() + u"plumeson.ini"_s);
    QVERIFY(illisible.pret());
    Banc banc(programme());
    // executerAction() returns false and the error lands in the trace, instead of the exception
    // reaching the test.
    QVERIFY(!executerAction(banc.ctx, [&] { ChargerConfiguration(banc.ctx); }));
#ifdef Q_OS_WIN
    const int numero = EBUSY;
#else
    const int numero = EIO;
#endif
    QCOMPARE(banc.trace, QStringList{u"erreur: "_s + texteBoiteErreur(texteErreurSysteme(numero))});
}

void TestConfiguration::rechargementGardeLesReglagesNonNommes()
{
    ecrireIni(cp1252(u"ACTIF=NON\nIMPRESSION=NON\nBILAN=_Bilans\nREPONSES NECESSAIRES=2\n"_s));
    Banc banc(programme());
    ChargerConfiguration(banc.ctx);
    // Same bench, so the state carries over: IMPRESSION, BILAN and REPONSES NECESSAIRES are not
    // named here and must keep their first values, and ACTIF=OUI must not lift the earlier NON.
    ecrireIni(cp1252(u"ACTIF=OUI\nBRUITAGE=NON\nCLAVIER ACCENTS=NON\n"_s));
    ChargerConfiguration(banc.ctx);
    const Champs obtenus = champs(banc.ctx.etat, programme());
    QCOMPARE(obtenus[u"actif"_s], u"non"_s);
    QCOMPARE(obtenus[u"impression"_s], u"non"_s);
    QCOMPARE(obtenus[u"bilans"_s], u"{P}_Bilans/"_s);
    QCOMPARE(obtenus[u"reponses"_s], u"2"_s);
    QCOMPARE(obtenus[u"bruitage"_s], u"non"_s);
    QCOMPARE(obtenus[u"clavier"_s], u"non"_s);
    QVERIFY(!banc.ctx.form1.pAccentsVisible);
    // Chaque chargement remet les sons et la rangée d'accents avant de lire le fichier.
    ecrireIni(cp1252(u"MOT DE PASSE=x\n"_s));
    ChargerConfiguration(banc.ctx);
    QVERIFY(banc.ctx.etat.BruitageActif);
    QVERIFY(banc.ctx.etat.ClavierAccents);
    QVERIFY(banc.ctx.form1.pAccentsVisible);
}

void TestConfiguration::sansBilanJamaisLeDossierDeLancement_data()
{
    QTest::addColumn<QByteArray>("ini");
    QTest::addColumn<QString>("bilansSurDisque"); // "dossier", "absent" ou "fichier"
    QTest::addColumn<QString>("bilans");
    QTest::addColumn<QStringList>("messages");
    const QString absent = BILANS_ABSENT;
    QTest::newRow("ni BILAN ni REPERTOIRE")
        << cp1252(u"MOT DE PASSE=x\n"_s) << u"dossier"_s << u"{P}_Bilans/"_s << QStringList();
    QTest::newRow("BILAN introuvable") << cp1252(u"BILAN=nulle part\nREPERTOIRE=\n"_s)
                                       << u"dossier"_s << u"{P}_Bilans/"_s << QStringList{absent};
    QTest::newRow("sans BILAN, _Bilans créé")
        << cp1252(u"REPERTOIRE=\n"_s) << u"absent"_s << u"{P}_Bilans/"_s << QStringList();
    QTest::newRow("BILAN vide, _Bilans créé")
        << cp1252(u"BILAN=\n"_s) << u"absent"_s << u"{P}_Bilans/"_s << QStringList();
    // A plain file named "_Bilans" blocks the creation of the folder. The path is then left empty,
    // with one message.
    QTest::newRow("_Bilans impossible à créer : message, le visiteur seul")
        << cp1252(u"REPERTOIRE=\n"_s) << u"fichier"_s << QString() << QStringList{absent};
    QTest::newRow("BILAN vide impossible : un seul message")
        << cp1252(u"BILAN=\n"_s) << u"fichier"_s << QString() << QStringList{absent};
}

// Lancé depuis un autre dossier, sans dossier des bilans utilisable : "_Bilans" à côté du
// programme, créé s'il manque ; jamais le dossier des exercices ni celui du lancement.
void TestConfiguration::sansBilanJamaisLeDossierDeLancement()
{
    QFETCH(QByteArray, ini);
    QFETCH(QString, bilansSurDisque);
    QFETCH(QString, bilans);
    QFETCH(QStringList, messages);
    ecrireIni(ini);
    // init() has created "_Bilans", so it is removed for both "absent" and "fichier"; the file
    // below could not take the name otherwise.
    if (bilansSurDisque != u"dossier"_s)
        QVERIFY(QDir(programme() + u"_Bilans"_s).removeRecursively());
    if (bilansSurDisque == u"fichier"_s)
        ecrireOctets(programme() + u"_Bilans"_s, "pas un dossier");
    // Moved before loading, so that a fallback to the current directory would show as "{P}Autres
    // bilans/".
    QDir::setCurrent(programme() + u"Autres bilans"_s);
    Banc banc(programme());
    ChargerConfiguration(banc.ctx);
    QCOMPARE(champs(banc.ctx.etat, programme())[u"bilans"_s], bilans);
    QCOMPARE(banc.trace, messages);
    // Also checks the disk: a path was given exactly when the folder is there, which proves it was
    // created in the "absent" rows.
    QCOMPARE(QFileInfo(programme() + u"_Bilans"_s).isDir(), !bilans.isEmpty());
}

// Runs on a QCoreApplication, so no display is needed. The .moc is included because the Q_OBJECT
// class is defined in this .cpp.
QTEST_GUILESS_MAIN(TestConfiguration)
#include "tst_Configuration.moc"
