// Exports pour le tableur : octets exacts, champs entre guillemets, et un fichier écrit
// d'un coup ou pas du tout.

#include "ErreurES.h"
#include "ExportCsv.h"
#include "Fichiers.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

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

class TestExportCsv : public QObject {
    Q_OBJECT

private slots:
    void classe();
    void erreurs();
    void guillemets_data();
    void guillemets();
    void ecriture();
    void echec_data();
    void echec();
};

void TestExportCsv::classe()
{
    BilanClasse bilan;
    LigneClasse lea;
    lea.eleve = u"Léa"_s;
    lea.exercices = 2;
    lea.items = 13;
    lea.reussisPremier = 9;
    lea.parType[size_t(TypeErreur::Phonetique)] = 1;
    lea.parType[size_t(TypeErreur::Accent)] = 3;
    lea.parType[size_t(TypeErreur::Autre)] = 2;
    LigneClasse zoe;
    zoe.eleve = u"Zoé"_s;
    bilan.eleves = {lea, zoe};

    QCOMPARE(CsvClasse(bilan),
             QByteArray("\xEF\xBB\xBF"
                        "\xC3\x89l\xC3\xA8ve;Exercices;Items;R\xC3\xA9ussis au premier essai;"
                        "phon\xC3\xA9tique;phonogramme;morphogramme grammatical;"
                        "morphogramme lexical;homophone;d\xC3\xA9"
                        "coupage;"
                        "majuscule et ponctuation;lettre muette ou doubl\xC3\xA9"
                        "e;accent;autre\r\n"
                        "L\xC3\xA9"
                        "a;2;13;9;1;0;0;0;0;0;0;0;3;2\r\n"
                        "Zo\xC3\xA9;0;0;0;0;0;0;0;0;0;0;0;0;0\r\n"));
}

void TestExportCsv::erreurs()
{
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
    QCOMPARE(CsvErreurs({}).count("\r\n"), 1);
}

// Ce qu'un élève tape peut contenir le séparateur, des guillemets, des fins de ligne.
void TestExportCsv::guillemets_data()
{
    QTest::addColumn<QString>("ecrit");
    QTest::addColumn<QByteArray>("champ");
    QTest::newRow("ordinaire") << u"la maison"_s << QByteArray("la maison");
    QTest::newRow("vide") << QString() << QByteArray();
    QTest::newRow("point-virgule") << u"chat;chien"_s << QByteArray("\"chat;chien\"");
    QTest::newRow("guillemets doublés")
        << u"il dit \"oui\""_s << QByteArray("\"il dit \"\"oui\"\"\"");
    QTest::newRow("fin de ligne") << u"un\r\ndeux\nt"_s << QByteArray("\"un\r\ndeux\nt\"");
    QTest::newRow("virgule et apostrophe") << u"l'eau, l'air"_s << QByteArray("l'eau, l'air");
}

void TestExportCsv::guillemets()
{
    QFETCH(QString, ecrit);
    QFETCH(QByteArray, champ);
    const QByteArray csv = CsvErreurs({erreur(u"Léa"_s, u"chat"_s, ecrit, {TypeErreur::Autre})});
    const QByteArray attendu = "L\xC3\xA9"
                               "a;14/12/2023;Dict\xC3\xA9"
                               "es 1;chat;" +
                               champ + ";autre\r\n";
    QVERIFY2(csv.endsWith(attendu), csv.constData());
}

// Le fichier prend exactement le contenu, et remplace entièrement un export plus long.
void TestExportCsv::ecriture()
{
    const QTemporaryDir tmp;
    const QString chemin = tmp.filePath(u"classe.csv"_s);
    ecrireOctets(chemin, QByteArray(5000, 'x'));
    EcrireExport(chemin, "\xEF\xBB\xBF"
                         "a;b\r\n");
    QCOMPARE(lireOctets(chemin), QByteArray("\xEF\xBB\xBF"
                                            "a;b\r\n"));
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
    const QString dossier = tmp.filePath(u"exports"_s);
    QVERIFY(QDir().mkdir(dossier));
    QString chemin = dossier + u"/classe.csv"_s;
    if (cas == u"absent"_s) {
        chemin = dossier + u"/manquant/classe.csv"_s;
    } else if (cas == u"dossier"_s) {
        QVERIFY(QDir().mkdir(chemin));
    } else {
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        // L'administrateur passe outre les droits : rien à vérifier alors.
        QFile essai(dossier + u"/essai"_s);
        if (essai.open(QIODevice::WriteOnly)) {
            essai.remove();
            QFile::setPermissions(dossier, QFile::permissions(dossier) | QFileDevice::WriteOwner);
            QSKIP("Les droits ne limitent pas ce compte.");
        }
    }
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
    QVERIFY(!QFileInfo(chemin).isFile());
    QFile::setPermissions(dossier, QFile::permissions(dossier) | QFileDevice::WriteOwner);
}

QTEST_GUILESS_MAIN(TestExportCsv)
#include "tst_ExportCsv.moc"
