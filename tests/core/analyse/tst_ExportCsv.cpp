// Exports pour le tableur : octets exacts, champs entre guillemets, et un fichier écrit
// d'un coup ou pas du tout.

#include "ErreurES.h"
#include "ExportCsv.h"
#include "Fichiers.h"
#include "Tableur.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Builds an error with a fixed date and folder, so that each test states only what it varies. The
// date is set twice, as a QDate and as text; the export writes the text, which is why formules()
// can put a formula in that column through dateTexte.
ErreurDatee erreur(const QString& eleve, const QString& attendu, const QString& ecrit,
                   QList<TypeErreur> types)
{
    ErreurDatee e;
    e.eleve = eleve;
    e.date = QDate(2023, 12, 14);
    e.dateTexte = u"14/12/2023"_s;
    e.dossier = u"Dictées 1"_s;
    e.analyse.attendu = attendu;
    e.analyse.ecrit = ecrit;
    e.analyse.types = std::move(types);
    return e;
}

} // namespace

namespace {

// Les colonnes des types d'erreurs, à la fin de l'en-tête des exports de comptes.
const QByteArray ColonnesTypes = "phon\xC3\xA9tique;phonogramme;morphogramme grammatical;"
                                 "morphogramme lexical;homophone;d\xC3\xA9"
                                 "coupage;"
                                 "majuscule et ponctuation;lettre muette ou doubl\xC3\xA9"
                                 "e;accent;autre\r\n";

} // namespace

// The exports are compared as bytes, so encoding, separators and line endings are checked along
// with the values. tableur() completes these checks by loading the same exports into a real
// spreadsheet, and the last two tests cover writing to disk.
class TestExportCsv : public QObject {
    Q_OBJECT

private slots:
    void classe();
    void semaines();
    void erreurs();
    void guillemets_data();
    void guillemets();
    void formules_data();
    void formules();
    void tableur();
    void ecriture();
    void echec_data();
    void echec();
};

void TestExportCsv::classe()
{
    BilanClasse bilan;
    LigneClasse lea;
    // The counts are mostly distinct and placed in the first, ninth and tenth type columns, so a
    // shifted or swapped column changes the expected bytes.
    lea.eleve = u"Léa"_s;
    lea.exercices = 2;
    lea.items = 13;
    lea.reussisPremier = 9;
    lea.parType[size_t(TypeErreur::Phonetique)] = 1;
    lea.parType[size_t(TypeErreur::Accent)] = 3;
    lea.parType[size_t(TypeErreur::Autre)] = 2;
    // Only the name is set: a pupil without exercises still gets a row, filled with zeros.
    LigneClasse zoe;
    zoe.eleve = u"Zoé"_s;
    bilan.eleves = {lea, zoe};

    // The output starts with the UTF-8 byte order mark EF BB BF. The literals are cut after some
    // escapes because \x takes all the hexadecimal digits that follow: "\xA9a" would be read as
    // one escape, not as the end of "é" followed by "a".
    QCOMPARE(CsvClasse(bilan),
             QByteArray("\xEF\xBB\xBF"
                        "\xC3\x89l\xC3\xA8ve;Exercices;Items;R\xC3\xA9ussis au premier essai;" +
                        ColonnesTypes +
                        "L\xC3\xA9"
                        "a;2;13;9;1;0;0;0;0;0;0;0;3;2\r\n"
                        "Zo\xC3\xA9;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n"));
}

// Une ligne par élève et par semaine où il a fait un exercice ; un élève sans exercice n'en
// a aucune.
void TestExportCsv::semaines()
{
    BilanClasse bilan;
    LigneClasse lea;
    lea.eleve = u"Léa"_s;
    Semaine s1;
    // 2 and 23 September 2024 are both Mondays. The two weeks between them have no entry, and the
    // export does not add empty rows for them.
    s1.lundi = QDate(2024, 9, 2);
    // The number of exercises in the week has no column in this export: after the date come the
    // items and the successes, here 13 and 9.
    s1.exercices = 2;
    s1.items = 13;
    s1.reussisPremier = 9;
    s1.parType[size_t(TypeErreur::Accent)] = 3;
    Semaine s2;
    s2.lundi = QDate(2024, 9, 23);
    s2.exercices = 1;
    s2.items = 5;
    s2.reussisPremier = 5;
    lea.semaines = {s1, s2};
    LigneClasse zoe;
    zoe.eleve = u"Zoé"_s;
    bilan.eleves = {lea, zoe};

    QCOMPARE(CsvSemaines(bilan),
             QByteArray("\xEF\xBB\xBF"
                        "\xC3\x89l\xC3\xA8ve;Semaine;Items;R\xC3\xA9ussis au premier essai;" +
                        ColonnesTypes +
                        "L\xC3\xA9"
                        "a;02/09/2024;13;9;0;0;0;0;0;0;0;0;3;0\r\n"
                        "L\xC3\xA9"
                        "a;23/09/2024;5;5;0;0;0;0;0;0;0;0;0;0\r\n"));
}

void TestExportCsv::erreurs()
{
    // The second error has two types, to show how they share one field: joined by a comma and a
    // space, which needs no quotes because the separator is the semicolon.
    const QList<ErreurDatee> liste{
        erreur(u"Léa"_s, u"élève"_s, u"eleve"_s, {TypeErreur::Accent}),
        erreur(u"Tom"_s, u"maison"_s, u"mèzons"_s,
               {TypeErreur::Phonogramme, TypeErreur::LettreMuetteDoublee}),
    };
    QCOMPARE(CsvErreurs(liste),
             QByteArray("\xEF\xBB\xBF"
                        "\xC3\x89l\xC3\xA8ve;Date;Exercice;R\xC3\xA9ponse attendue;"
                        "R\xC3\xA9ponse \xC3\xA9"
                        "crite;Types\r\n"
                        "L\xC3\xA9"
                        "a;14/12/2023;Dict\xC3\xA9"
                        "es 1;\xC3\xA9l\xC3\xA8ve;eleve;accent\r\n"
                        "Tom;14/12/2023;Dict\xC3\xA9"
                        "es 1;maison;m\xC3\xA8zons;"
                        "phonogramme, lettre muette ou doubl\xC3\xA9"
                        "e\r\n"));
    // An empty list still produces the header row, hence exactly one line ending.
    QCOMPARE(CsvErreurs({}).count("\r\n"), 1);
}

// Ce qu'un élève tape peut contenir le séparateur, des guillemets, des fins de ligne.
void TestExportCsv::guillemets_data()
{
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QByteArray>("champ");
    QTest::newRow("ordinaire") << u"la maison"_s << QByteArray("la maison");
    // An empty answer gives an empty field without quotes.
    QTest::newRow("vide") << QString() << QByteArray();
    QTest::newRow("point-virgule") << u"chat;chien"_s << QByteArray("\"chat;chien\"");
    // The field is put in quotes and each inner quote is doubled, so the last word ends with
    // three: two for the inner quote and one that closes the field.
    QTest::newRow("guillemets doublés")
        << u"il dit \"oui\""_s << QByteArray("\"il dit \"\"oui\"\"\"");
    // Line endings inside a field are kept as typed, CR LF and lone LF alike; the quotes stop them
    // from ending the row.
    QTest::newRow("fin de ligne") << u"un\r\ndeux\nt"_s << QByteArray("\"un\r\ndeux\nt\"");
    QTest::newRow("virgule et apostrophe") << u"l'eau, l'air"_s << QByteArray("l'eau, l'air");
}

void TestExportCsv::guillemets()
{
    QFETCH(QString, ecrit);
    QFETCH(QByteArray, champ);
    // The list has one error, so its row is the last of the export and endsWith finds it without
    // repeating the header. The fields on both sides are included in the comparison so that a
    // misplaced quote or separator shows.
    const QByteArray csv = CsvErreurs({erreur(u"Léa"_s, u"chat"_s, ecrit, {TypeErreur::Autre})});
    const QByteArray attendu = "L\xC3\xA9"
                               "a;14/12/2023;Dict\xC3\xA9"
                               "es 1;chat;" +
                               champ + ";autre\r\n";
    QVERIFY2(csv.endsWith(attendu), csv.constData());
}

// Ce qui commence une formule prend une apostrophe devant, dans chaque colonne de texte ; un
// texte qui n'en commence pas une, et les nombres, restent tels quels.
void TestExportCsv::formules_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QByteArray>("champ");
    QTest::newRow("égal") << u"=1+1"_s << QByteArray("'=1+1");
    // Both rules apply here. The apostrophe is part of the content and goes inside the quotes,
    // which are needed because the text holds semicolons and quotes.
    QTest::newRow("lien") << u"=HYPERLINK(\"http://x\";\"Clique ici\")"_s
                          << QByteArray("\"'=HYPERLINK(\"\"http://x\"\";\"\"Clique ici\"\")\"");
    QTest::newRow("plus") << u"+1+1"_s << QByteArray("'+1+1");
    // A negative number typed as an answer is treated like any text starting with a minus sign.
    // The numeric columns do not get this apostrophe.
    QTest::newRow("moins") << u"-5"_s << QByteArray("'-5");
    QTest::newRow("arobase") << u"@SUM(1)"_s << QByteArray("'@SUM(1)");
    QTest::newRow("tabulation") << u"\t=1+1"_s << QByteArray("'\t=1+1");
    // The carriage return calls for quotes as well as the apostrophe, whereas the tab in the row
    // above calls for the apostrophe alone.
    QTest::newRow("retour chariot") << u"\r=1+1"_s << QByteArray("\"'\r=1+1\"");
    // Le tableur saute les blancs du début, lit les signes pleine chasse comme les autres et
    // « | » comme un lien vers un autre programme.
    QTest::newRow("espace puis égal") << u" =1+1"_s << QByteArray("' =1+1");
    // A no-break space, C2 A0 in UTF-8, is skipped like an ordinary one when looking for the first
    // sign. The blanks themselves stay in the field after the apostrophe.
    QTest::newRow("blancs puis arobase")
        << u" \u00A0 @SUM(1)"_s << QByteArray("' \xC2\xA0 @SUM(1)");
    QTest::newRow("espace et tabulation puis moins") << u" \t-1+1"_s << QByteArray("' \t-1+1");
    // U+FF1D is EF BC 9D in UTF-8. The literal is cut before "1+1" because 1 is a hexadecimal
    // digit and would extend the escape.
    QTest::newRow("égal pleine chasse") << u"\uFF1D1+1"_s
                                        << QByteArray("'\xEF\xBC\x9D"
                                                      "1+1");
    QTest::newRow("plus pleine chasse") << u"\uFF0B1"_s
                                        << QByteArray("'\xEF\xBC\x8B"
                                                      "1");
    QTest::newRow("moins pleine chasse") << u"\uFF0D1"_s
                                         << QByteArray("'\xEF\xBC\x8D"
                                                       "1");
    QTest::newRow("arobase pleine chasse")
        << u" \uFF20SUM(1)"_s << QByteArray("' \xEF\xBC\xA0SUM(1)");
    // A bar counts only as the first sign, so this text is unchanged; the next row has it at the
    // start.
    QTest::newRow("barre") << u"cmd|' /C calc'!A0"_s << QByteArray("cmd|' /C calc'!A0");
    QTest::newRow("barre au début") << u"|calc"_s << QByteArray("'|calc");
    QTest::newRow("égal plus loin") << u"1=1"_s << QByteArray("1=1");
    QTest::newRow("espace puis lettre") << u" le chat"_s << QByteArray(" le chat");
    // Blanks with nothing after them start no formula and are left as they are.
    QTest::newRow("blancs seuls") << u"  "_s << QByteArray("  ");
    // The text already starts with an apostrophe, so no second one is added.
    QTest::newRow("apostrophe déjà là") << u"'=1"_s << QByteArray("'=1");
}

void TestExportCsv::formules()
{
    QFETCH(QString, texte);
    QFETCH(QByteArray, champ);
    // The same text goes into the pupil, the expected answer and the written answer, then into the
    // date and the folder: the five text columns of the export.
    ErreurDatee e = erreur(texte, texte, texte, {TypeErreur::Autre});
    e.dateTexte = texte;
    e.dossier = texte;
    // Splitting at LF works because no text in this table contains one; a row with LF inside
    // quotes would be cut in two. The CR stays at the end of each piece, hence "autre\r" below.
    const QList<QByteArray> lignes = CsvErreurs({e}).split('\n');
    QCOMPARE(lignes.value(1), QList<QByteArray>(5, champ).join(';') + ";autre\r");

    BilanClasse bilan;
    LigneClasse l;
    l.eleve = texte;
    l.exercices = 3;
    bilan.eleves = {l};
    // After the name come 3 exercises, then twelve zeros: items, successes and the ten types. The
    // number has no apostrophe.
    QVERIFY(CsvClasse(bilan).endsWith(champ + ";3;0;0;0;0;0;0;0;0;0;0;0;0\r\n"));
}

// Les deux exports ouverts dans LibreOffice Calc comme un enseignant le ferait : aucune
// cellule n'est une formule, chaque texte se lit en entier, les nombres restent des nombres.
void TestExportCsv::tableur()
{
    // Without LibreOffice the test is skipped, not failed, so a machine that lacks it checks the
    // formulas only through the byte comparisons above.
    if (programmeTableur().isEmpty())
        QSKIP("LibreOffice Calc (soffice) n'est pas installé.");
    const QStringList textes{
        u"=HYPERLINK(\"http://x\";\"Clique ici\")"_s,
        u"=1+1"_s,
        u"=HYPERLINK(CHAR(104)&CHAR(116)&CHAR(116)&CHAR(112)&\":\"&CHAR(47)&CHAR(47)&\"x\";\"Clique\")"_s,
        u"=WEBSERVICE(\"http://x\")"_s,
        u"=DDE(\"soffice\";\"x\";\"y\")"_s,
        u"+1+1"_s,
        u"-1+1"_s,
        u"-5"_s,
        u"@SUM(1;2)"_s,
        u"\t=1+1"_s,
        u"\r=1+1"_s,
        u"=1+1\r\n=2+2"_s,
        u" =1+1"_s,
        u"\n=1+1"_s,
        u"\u00A0 +1+1"_s,
        u"\uFF1D1+1"_s,
        u"\uFF0B1+1"_s,
        u"\uFF0D1+1"_s,
        u" \uFF20SUM(1;2)"_s,
        u"|calc"_s,
        u"'=1+1"_s,
        u"Léa"_s,
        u" le chat"_s,
        u"chat;chien \"ou\""_s,
    };
    // Ceux que le tableur montre sans apostrophe : ils ne commencent pas de formule.
    const QStringList sansApostrophe{u"'=1+1"_s, u"Léa"_s, u" le chat"_s, u"chat;chien \"ou\""_s};
    BilanClasse bilan;
    QList<ErreurDatee> erreurs;
    for (qsizetype i = 0; i < textes.size(); ++i) {
        // The index i is used as a number in each row (i exercises, i + 1 accent errors, i
        // successes in the week), so a row lost, split or moved by the spreadsheet gives wrong
        // values.
        LigneClasse l;
        l.eleve = textes[i];
        l.exercices = int(i);
        l.items = 10;
        l.parType[size_t(TypeErreur::Accent)] = int(i) + 1;
        Semaine semaine;
        semaine.lundi = QDate(2024, 9, 2);
        semaine.exercices = 1;
        semaine.items = 10;
        semaine.reussisPremier = int(i);
        semaine.parType = l.parType;
        l.semaines = {semaine};
        bilan.eleves.append(l);
        ErreurDatee e = erreur(textes[i], textes[i], textes[i], {TypeErreur::Autre});
        e.dateTexte = textes[i];
        e.dossier = textes[i];
        erreurs.append(e);
    }

    QString echec;
    // The sheets are read back in the order of the exports given here: class, errors, weeks.
    const QList<FeuilleTableur> feuilles =
        ouvrirAuTableur({CsvClasse(bilan), CsvErreurs(erreurs), CsvSemaines(bilan)}, echec);
    QVERIFY2(echec.isEmpty(), qPrintable(echec));
    QCOMPARE(feuilles.size(), 3);
    const FeuilleTableur& classe = feuilles[0];
    const FeuilleTableur& detail = feuilles[1];
    const FeuilleTableur& semaines = feuilles[2];
    // One row per text plus the header. A text with line endings, such as "=1+1\r\n=2+2", must
    // stay in a single row for this count to hold.
    QCOMPARE(classe.size(), textes.size() + 1);
    QCOMPARE(detail.size(), textes.size() + 1);
    QCOMPARE(semaines.size(), textes.size() + 1);
    // Four columns precede the types in both the class and the week exports, so one index serves
    // for both. It relies on the type columns following the order of the enumeration.
    const qsizetype accent = 4 + qsizetype(TypeErreur::Accent);
    for (qsizetype i = 0; i < textes.size(); ++i) {
        const QString& t = textes[i];
        // Texts outside the sansApostrophe list must show the added apostrophe. The expected value
        // also passes through texteMontre before being compared with the cell.
        const QString montre = texteMontre(sansApostrophe.contains(t) ? t : u'\'' + t);
        const QList<CelluleTableur>& lc = classe[i + 1];
        // 14 is the four leading columns plus the ten types. The check comes before the accesses
        // by index, which require the cells to exist.
        QVERIFY2(lc.size() >= 14, qPrintable(t));
        for (const CelluleTableur& c : lc)
            QVERIFY2(c.formule.isEmpty(), qPrintable(t + u" : "_s + c.formule));
        QCOMPARE(lc[0].genre, u"string"_s);
        QCOMPARE(lc[0].texte, montre);
        // Checking the kind as well as the value shows that the count is a real number and not a
        // text that looks like one.
        QCOMPARE(lc[1].genre, u"float"_s);
        QCOMPARE(lc[1].valeur, QString::number(i));
        QCOMPARE(lc[2].valeur, u"10"_s);
        QCOMPARE(lc[accent].genre, u"float"_s);
        QCOMPARE(lc[accent].valeur, QString::number(i + 1));

        const QList<CelluleTableur>& ld = detail[i + 1];
        QVERIFY2(ld.size() >= 6, qPrintable(t));
        // Columns 0 to 4 hold the text under test; column 5, the types, is written by the program
        // and checked separately.
        for (qsizetype j = 0; j < 5; ++j) {
            QVERIFY2(ld[j].formule.isEmpty(), qPrintable(t + u" : "_s + ld[j].formule));
            QCOMPARE(ld[j].genre, u"string"_s);
            QCOMPARE(ld[j].texte, montre);
        }
        QCOMPARE(ld[5].texte, u"autre"_s);

        // La semaine est une date que le tableur sait trier, lue jour/mois/année.
        const QList<CelluleTableur>& ls = semaines[i + 1];
        QVERIFY2(ls.size() >= 14, qPrintable(t));
        QCOMPARE(ls[0].genre, u"string"_s);
        QCOMPARE(ls[0].texte, montre);
        // Read month first, 02/09/2024 would become 2024-02-09, so the value below also verifies
        // the day/month order.
        QCOMPARE(ls[1].genre, u"date"_s);
        QCOMPARE(ls[1].valeur, u"2024-09-02"_s);
        QCOMPARE(ls[2].valeur, u"10"_s);
        QCOMPARE(ls[3].valeur, QString::number(i));
        QCOMPARE(ls[accent].genre, u"float"_s);
        QCOMPARE(ls[accent].valeur, QString::number(i + 1));
    }
}

// Le fichier prend exactement le contenu, et remplace entièrement un export plus long.
void TestExportCsv::ecriture()
{
    const QTemporaryDir tmp;
    const QString chemin = tmp.filePath(u"classe.csv"_s);
    // The old file has 5000 bytes and the new content 8, so any remainder of the earlier export
    // would show in the comparison.
    ecrireOctets(chemin, QByteArray(5000, 'x'));
    EcrireExport(chemin, "\xEF\xBB\xBF"
                         "a;b\r\n");
    QCOMPARE(lireOctets(chemin), QByteArray("\xEF\xBB\xBF"
                                            "a;b\r\n"));
    // Hidden entries are listed too, so that a temporary file left beside the export would be
    // noticed whatever its name.
    QCOMPARE(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             QStringList{u"classe.csv"_s});
}

void TestExportCsv::echec_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("message");
    QTest::newRow("dossier absent") << u"absent"_s << u"Fichier introuvable"_s;
    QTest::newRow("un dossier à ce nom") << u"dossier"_s << u"Accès au fichier refusé"_s;
    QTest::newRow("dossier en lecture seule") << u"lectureSeule"_s << u"Accès au fichier refusé"_s;
}

// Un échec dit pourquoi avec le texte du système, et ne laisse rien sous le nom choisi, ni
// fichier temporaire à côté.
void TestExportCsv::echec()
{
    QFETCH(QString, cas);
    QFETCH(QString, message);
    const QTemporaryDir tmp;
    // The test works in a subfolder so that its rights can be changed without touching those of
    // the temporary folder that contains it.
    const QString dossier = tmp.filePath(u"exports"_s);
    QVERIFY(QDir().mkdir(dossier));
    QString chemin = dossier + u"/classe.csv"_s;
    if (cas == u"absent"_s) {
        // The parent folder "manquant" does not exist, and the unchanged listing at the end shows
        // that it is not created either.
        chemin = dossier + u"/manquant/classe.csv"_s;
    } else if (cas == u"dossier"_s) {
        QVERIFY(QDir().mkdir(chemin));
    } else {
        // Creating a file requires write access to its folder. Reading and traversing stay
        // allowed, so the listings before and after still work.
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // L'administrateur passe outre les droits : rien à vérifier alors.
        QFile essai(dossier + u"/essai"_s);
        // The attempt shows whether the rights really apply to the current account. If it
        // succeeds, the test file is removed and write access is given back before QSKIP leaves
        // the function, so the temporary folder can be cleaned up.
        if (essai.open(QIODevice::WriteOnly)) {
            essai.remove();
            QFile::setPermissions(dossier, QFile::permissions(dossier) | QFileDevice::WriteOwner);
            QSKIP("Les droits ne limitent pas ce compte.");
        }
    }
    // The content is noted before the call because it differs by case: with "dossier" it already
    // holds a folder named classe.csv, which must still be there afterwards.
    const QStringList avant =
        QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
    try {
        EcrireExport(chemin, "\xEF\xBB\xBF"
                             "a;b\r\n");
        QFAIL("écrit sans erreur");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), message);
    }
    QCOMPARE(QDir(dossier).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
             avant);
    // Tests for a file, not for mere existence, because in the "dossier" case a folder
    // legitimately has this name.
    QVERIFY(!QFileInfo(chemin).isFile());
    // Write access is needed again for QTemporaryDir to delete the content when it goes out of
    // scope. In the other two cases the right is already present and nothing changes.
    QFile::setPermissions(dossier, QFile::permissions(dossier) | QFileDevice::WriteOwner);
}

QTEST_GUILESS_MAIN(TestExportCsv)
#include "tst_ExportCsv.moc"
