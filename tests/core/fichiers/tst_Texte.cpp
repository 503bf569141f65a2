/*
 * Checks text helpers against tables of expected results: left padding, durations, last path
 * component, letter case, trimming and Windows-1252 conversion. Qt Test runs a slot once per row
 * of the _data slot that shares its name, and QFETCH reads the columns back by name and type, so
 * both must change together. Values streamed into a row must follow the order of the addColumn
 * calls. The byte round trip has no table and builds its own input.
 */
#include "Texte.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;

class TestTexte : public QObject {
    Q_OBJECT
private slots:
    void completerAGauche_data();
    void completerAGauche();
    void dureeEnTexte_data();
    void dureeEnTexte();
    void nomDossier_data();
    void nomDossier();
    void casseEtRognage_data();
    void casseEtRognage();
    void cp1252AllerRetourDesOctets();
    void cp1252Caracteres_data();
    void cp1252Caracteres();
};

void TestTexte::completerAGauche_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("largeur");
    QTest::addColumn<QString>("motif");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("un chiffre") << u"7"_s << 2 << u" "_s << u" 7"_s;
    QTest::newRow("trop long, jamais coupé") << u"12345"_s << 4 << u" "_s << u"12345"_s;
    QTest::newRow("juste la largeur") << u"1234"_s << 4 << u" "_s << u"1234"_s;
    // The pattern is repeated once per missing character, not until the width is reached: 3 - 1 =
    // 2 copies of "ab", so the result is 5 characters long.
    QTest::newRow("motif de deux caractères") << u"7"_s << 3 << u"ab"_s << u"abab7"_s;
    QTest::newRow("vide") << QString() << 3 << u" "_s << u"   "_s;
    QTest::newRow("date courte") << u"1/2/23"_s << 10 << u" "_s << u"    1/2/23"_s;
}

void TestTexte::completerAGauche()
{
    QFETCH(QString, texte);
    QFETCH(int, largeur);
    QFETCH(QString, motif);
    QFETCH(QString, attendu);
    QCOMPARE(CompleterAGauche(texte, largeur, motif), attendu);
}

void TestTexte::dureeEnTexte_data()
{
    QTest::addColumn<int>("secondes");
    QTest::addColumn<bool>("alignee");
    QTest::addColumn<QString>("attendu");
    // 125 = 2 × 60 + 5. The aligned form keeps zero units and pads numbers to two places; the
    // compact form drops the hours here.
    QTest::newRow("125 alignée") << 125 << true << u" 0 h  2 min  5 s"_s;
    QTest::newRow("125 compacte") << 125 << false << u"2 min 5 s"_s;
    QTest::newRow("0 compacte") << 0 << false << u"0 s"_s;
    QTest::newRow("0 alignée") << 0 << true << u" 0 h  0 min  0 s"_s;
    // Zero minutes vanish between hours and seconds, but the seconds stay even at 0.
    QTest::newRow("3600 compacte") << 3600 << false << u"1 h 0 s"_s;
    QTest::newRow("3725 compacte") << 3725 << false << u"1 h 2 min 5 s"_s;
    QTest::newRow("42 compacte") << 42 << false << u"42 s"_s;
    // 360000 s is 100 h and 61 s is 1 min 1 s; a third hour digit widens the text instead of being
    // cut.
    QTest::newRow("100 heures alignée") << 360000 + 61 << true << u"100 h  1 min  1 s"_s;
}

void TestTexte::dureeEnTexte()
{
    QFETCH(int, secondes);
    QFETCH(bool, alignee);
    QFETCH(QString, attendu);
    QCOMPARE(DureeEnTexte(secondes, alignee), attendu);
}

void TestTexte::nomDossier_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("chemin complet")
        << u"/home/classe/Medias/Dictées/Les animaux"_s << u"Les animaux"_s;
    QTest::newRow("écrit à la Windows")
        << u"C:\\Medias\\Dictées\\Les animaux"_s << u"Les animaux"_s;
    QTest::newRow("sans séparateur") << u"Dictées"_s << u"Dictées"_s;
    // Nothing follows the last separator, so the name is empty. QCOMPARE treats null and empty
    // QStrings as equal.
    QTest::newRow("séparateur final") << u"/home/Medias/"_s << QString();
    QTest::newRow("nom plus long que le reste") << u"/Dictées_CE1"_s << u"Dictées_CE1"_s;
}

void TestTexte::nomDossier()
{
    QFETCH(QString, chemin);
    QFETCH(QString, attendu);
    QCOMPARE(NomDossier(chemin), attendu);
}

void TestTexte::casseEtRognage_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("minus");
    QTest::addColumn<QString>("majus");
    QTest::addColumn<QString>("rogne");
    // Case changes touch ASCII letters alone: "Élève" becomes "ÉLèVE", with É and è left as they
    // are.
    QTest::newRow("accents intacts")
        << u"Élève À ça"_s << u"Élève À ça"_s << u"ÉLèVE À çA"_s << u"Élève À ça"_s;
    // Trimming also removes control characters such as U+0001 at the ends, while the inner double
    // space survives.
    QTest::newRow("blancs et contrôles") << u"\t Le  Chat \r\n\x01"_s << u"\t le  chat \r\n\x01"_s
                                         << u"\t LE  CHAT \r\n\x01"_s << u"Le  Chat"_s;
    QTest::newRow("espace insécable gardée")
        << u"\u00A0a\u00A0"_s << u"\u00A0a\u00A0"_s << u"\u00A0A\u00A0"_s << u"\u00A0a\u00A0"_s;
    QTest::newRow("que des blancs") << u"  \t"_s << u"  \t"_s << u"  \t"_s << QString();
}

void TestTexte::casseEtRognage()
{
    QFETCH(QString, texte);
    QFETCH(QString, minus);
    QFETCH(QString, majus);
    QFETCH(QString, rogne);
    QCOMPARE(minuscules(texte), minus);
    QCOMPARE(majuscules(texte), majus);
    QCOMPARE(rogner(texte), rogne);
}

void TestTexte::cp1252AllerRetourDesOctets()
{
    QByteArray tous;
    for (int i = 0; i < 256; ++i)
        tous.append(char(i));
    const QString texte = depuisCp1252(tous);
    // One character per byte, including the values Windows-1252 leaves undefined; these must stay
    // distinct for the way back to restore them.
    QCOMPARE(texte.size(), 256);
    QCOMPARE(versCp1252(texte), tous);
}

void TestTexte::cp1252Caracteres_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("octets");
    QTest::newRow("livre") << u"£"_s << QByteArray("\xA3");
    QTest::newRow("euro") << u"€"_s << QByteArray("\x80");
    QTest::newRow("œ et guillemets") << u"œ«»’"_s << QByteArray("\x9C\xAB\xBB\x92");
    QTest::newRow("hors de la page") << u"a\u4E2Db"_s << QByteArray("a?b");
    // Two UTF-16 units, yet a single "?".
    QTest::newRow("paire de substitution") << u"\U0001F600"_s << QByteArray("?");
    // The letter and its combining accent are composed before encoding, giving one byte: e +
    // U+0301 becomes E9.
    QTest::newRow("accents décomposés") << u"e\u0301le\u0300ve"_s << QByteArray("\xE9l\xE8ve");
    QTest::newRow("accent seul, sans lettre") << u"\u0301a"_s << QByteArray("?a");
}

void TestTexte::cp1252Caracteres()
{
    QFETCH(QString, texte);
    QFETCH(QByteArray, octets);
    QCOMPARE(versCp1252(texte), octets);
    // A "?" replaces a lost character, so such rows cannot be decoded back. The others return in
    // composed form, hence the NFC comparison.
    if (!octets.contains('?'))
        QCOMPARE(depuisCp1252(octets), texte.normalized(QString::NormalizationForm_C));
}

QTEST_GUILESS_MAIN(TestTexte)
#include "tst_Texte.moc"
