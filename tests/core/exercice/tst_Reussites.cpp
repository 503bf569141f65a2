// Table des réussites : lecture, écriture, retrait des items sus, réussites et échecs.

#include "ErreurES.h"
#include "Fichiers.h"
#include "LimiteDeTaille.h"
#include "Reussites.h"
#include "TexteErreur.h"

#include <QDir>
#include <QTemporaryDir>
#include <QTest>

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <cerrno>
#include <memory>

using namespace Qt::StringLiterals;
using namespace plumeson;

class TestReussites : public QObject {
    Q_OBJECT

private slots:
    void init();

    void noterReussite_data();
    void noterReussite();
    void noterEchec_data();
    void noterEchec();
    void retrait_data();
    void retrait();
    void serieJusquAuRetrait();
    void visiteur();

    void relectureALOctetPres_data();
    void relectureALOctetPres();
    void ecritDansLeFichierCharge();
    void fichierIllisibleJamaisRecrit_data();
    void fichierIllisibleJamaisRecrit();
    void ecritureInterrompueGardeLAncien();
    void changeSurLeDisque_data();
    void changeSurLeDisque();
    void eleveDisparuJamaisRecree_data();
    void eleveDisparuJamaisRecree();
    void partageParti();
    void tubeAuNomDuFichier();

private:
    // Écrit le fichier de l'élève (lignes séparées par "\n") puis le charge.
    void charger(const QString& lignes);
    QString contenu() const { return test::lireTexte(m_etat.FichierReussites); }

    std::unique_ptr<QTemporaryDir> m_tmp;
    Etat m_etat;
};

void TestReussites::init()
{
    // Un dossier neuf par cas : aucun fichier ne passe d'un cas à l'autre.
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_etat = Etat();
    m_etat.NomEleve = u"Léa"_s;
    m_etat.DossierBilans = m_tmp->path() + u'/';
    m_etat.DossierGroupe = m_tmp->path() + u"/CE1/"_s;
    m_etat.ReponsesNecessaires = 3;
    QVERIFY(QDir().mkpath(m_etat.DossierGroupe));
}

void TestReussites::charger(const QString& lignes)
{
    test::ecrireTexte(CheminReussites(m_etat), lignes);
    LireReussites(m_etat);
}

void TestReussites::noterReussite_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("tapee");
    QTest::addColumn<QString>("apres");

    QTest::newRow("série seule") << u"paris|4\n"_s << u"Paris"_s << u"paris|5\n"_s;
    QTest::newRow("série après échec") << u"paris|4-0\n"_s << u"Paris"_s << u"paris|4-1\n"_s;
    QTest::newRow("plusieurs séries") << u"paris|2-0-3\n"_s << u"Paris"_s << u"paris|2-0-4\n"_s;
    QTest::newRow("nouvelle ligne à la fin")
        << u"chien|2\n"_s << u"Paris"_s << u"chien|2\nparis|1\n"_s;
    QTest::newRow("réponse rognée, minuscules")
        << u"paris|4\n"_s << u" \tPARIS  "_s << u"paris|5\n"_s;
    QTest::newRow("première de deux lignes")
        << u"paris|4\nparis|7\n"_s << u"Paris"_s << u"paris|5\nparis|7\n"_s;
    QTest::newRow("É n'est pas é") << u"élan|2\n"_s << u"Élan"_s << u"élan|2\nÉlan|1\n"_s;
    QTest::newRow("réponse vide") << u"paris|4\n"_s << QString() << u"paris|4\n"_s;
    // Un "|" dans la clé (item "a#pip#b") : la ligne se coupe à son dernier "|".
    QTest::newRow("clé avec |") << u"a|b|4\n"_s << u"A|b"_s << u"a|b|5\n"_s;
    QTest::newRow("clé avec | et blancs") << u" A|B |2-0\n"_s << u"a|b"_s << u"a|b|2-1\n"_s;
    QTest::newRow("réponse décomposée")
        << u"élève|2\n"_s << u"E\u0301le\u0300ve"_s << u"élève|2\nÉlève|1\n"_s;
    QTest::newRow("réponse décomposée, ligne connue")
        << u"élève|2\n"_s << u"e\u0301le\u0300ve"_s << u"élève|3\n"_s;

    // Une série qui n'est pas un nombre vaut 0 ; ce qui la précède reste.
    QTest::newRow("série vide après -") << u"a|4-0-\n"_s << u"a"_s << u"a|4-0-1\n"_s;
    QTest::newRow("lettre") << u"a|x\n"_s << u"a"_s << u"a|1\n"_s;
    QTest::newRow("lettre après -") << u"a|4-x\n"_s << u"a"_s << u"a|4-1\n"_s;
    QTest::newRow("compte vide") << u"a|\n"_s << u"a"_s << u"a|1\n"_s;
    QTest::newRow("zéros en tête") << u"a|007\n"_s << u"a"_s << u"a|8\n"_s;
}

void TestReussites::noterReussite()
{
    QFETCH(QString, avant);
    QFETCH(QString, tapee);
    QFETCH(QString, apres);

    charger(avant);
    NoterReussite(m_etat, tapee);
    EcrireReussites(m_etat);
    QCOMPARE(contenu(), apres);
}

void TestReussites::noterEchec_data()
{
    QTest::addColumn<QString>("avant");
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("apres");

    QTest::newRow("série seule") << u"paris|4\n"_s << u"Paris.wav"_s << u"paris|4-0\n"_s;
    QTest::newRow("deux séries") << u"paris|4-2\n"_s << u"Paris.wav"_s << u"paris|4-2-0\n"_s;
    QTest::newRow("déjà à zéro") << u"paris|4-0\n"_s << u"Paris.wav"_s << u"paris|4-0\n"_s;
    QTest::newRow("point final") << u"le chat dort.|3\n"_s << u"Le chat dort..wav"_s
                                 << u"le chat dort.|3-0\n"_s;
    QTest::newRow("chaque réponse possible")
        << u"chat|2\nchien|1\nchats|5\n"_s << u"chat£chats.wav"_s
        << u"chat|2-0\nchien|1\nchats|5-0\n"_s;
    QTest::newRow("deux réponses, une clé")
        << u"chat|2\n"_s << u"Chat£chat.wav"_s << u"chat|2-0\n"_s;
    QTest::newRow("réponse décodée")
        << u"combien?|3\n"_s << u"Combien#int#.wav"_s << u"combien?|3-0\n"_s;
    QTest::newRow("clé avec |") << u"a|b|3\n"_s << u"A#pip#b.wav"_s << u"a|b|3-0\n"_s;
    QTest::newRow("blancs autour de £")
        << u"chat|2\nchats|1\n"_s << u"chat £ chats.wav"_s << u"chat|2-0\nchats|1-0\n"_s;
    QTest::newRow("nom décomposé")
        << u"élève|3\n"_s << u"e\u0301le\u0300ve.wav"_s << u"élève|3-0\n"_s;
    QTest::newRow("première de deux lignes")
        << u"paris|4\nparis|2\n"_s << u"Paris.wav"_s << u"paris|4-0\nparis|2\n"_s;
    QTest::newRow("jamais réussi : aucune trace")
        << u"paris|4\n"_s << u"Lyon.wav"_s << u"paris|4\n"_s;
    QTest::newRow("le nom brut n'est pas une clé")
        << u"chat£chats|4\ncombien#int#|4\n"_s << u"chat£chats.wav"_s
        << u"chat£chats|4\ncombien#int#|4\n"_s;
}

void TestReussites::noterEchec()
{
    QFETCH(QString, avant);
    QFETCH(QString, item);
    QFETCH(QString, apres);

    charger(avant);
    NoterEchecPremierEssai(m_etat, item);
    EcrireReussites(m_etat);
    QCOMPARE(contenu(), apres);
}

void TestReussites::retrait_data()
{
    QTest::addColumn<int>("necessaires");
    QTest::addColumn<QString>("lignes");
    QTest::addColumn<QString>("item");
    QTest::addColumn<bool>("offert");

    QTest::newRow("série 1 sur 2") << 2 << u"paris|3-0-1\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("série 2 sur 2") << 2 << u"paris|3-0-2\n"_s << u"Paris.wav"_s << false;
    QTest::newRow("au-delà") << 3 << u"paris|12\n"_s << u"PARIS.WAV"_s << false;
    QTest::newRow("sans ligne") << 3 << u"lyon|9\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("clé du fichier rognée") << 3 << u"  PARIS \t|3\n"_s << u"Paris.wav"_s << false;
    QTest::newRow("première ligne seule") << 3 << u"paris|0\nparis|9\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("réponse décodée") << 3 << u"combien?|3\n"_s << u"Combien#int#.wav"_s << false;
    QTest::newRow("clé avec |") << 3 << u"a|b|3\n"_s << u"a#pip#b.wav"_s << false;
    QTest::newRow("clé avec |, série courte") << 3 << u"a|b|4-2\n"_s << u"a#pip#b.wav"_s << true;
    QTest::newRow("nom décomposé") << 3 << u"élève|3\n"_s << u"e\u0301le\u0300ve.wav"_s << false;
    QTest::newRow("réponses multiples jamais retirées")
        << 3 << u"chat|9\nchats|9\n"_s << u"chat£chats.wav"_s << true;
    QTest::newRow("999 ne retire rien") << 999 << u"paris|5000\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("plus de 999") << 1200 << u"paris|5000\n"_s << u"Paris.wav"_s << true;

    QTest::newRow("série vide") << 1 << u"paris|4-0-\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("série en lettres") << 1 << u"paris|x\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("compte vide") << 1 << u"paris|\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("série avec blanc") << 1 << u"paris| 5\n"_s << u"Paris.wav"_s << true;
    QTest::newRow("zéros en tête") << 7 << u"paris|007\n"_s << u"Paris.wav"_s << false;
    QTest::newRow("nombre démesuré")
        << 3 << u"paris|99999999999999999999999\n"_s << u"Paris.wav"_s << false;
}

void TestReussites::retrait()
{
    QFETCH(int, necessaires);
    QFETCH(QString, lignes);
    QFETCH(QString, item);
    QFETCH(bool, offert);

    m_etat.ReponsesNecessaires = necessaires;
    charger(lignes);
    QCOMPARE(ItemARetravailler(m_etat, item), offert);
}

void TestReussites::serieJusquAuRetrait()
{
    m_etat.ReponsesNecessaires = 2;
    charger(u"paris|3-0-1\n"_s);
    const Etat depart = m_etat;

    QVERIFY(ItemARetravailler(m_etat, u"Paris.wav"_s));
    NoterReussite(m_etat, u"Paris"_s);
    QVERIFY(!ItemARetravailler(m_etat, u"Paris.wav"_s));
    QCOMPARE(m_etat.ItemsReussis.lignes().at(0).compte, u"3-0-2"_s);

    // Un premier essai manqué avant cela fait repartir la série de 0.
    m_etat = depart;
    NoterEchecPremierEssai(m_etat, u"Paris.wav"_s);
    QCOMPARE(m_etat.ItemsReussis.lignes().at(0).compte, u"3-0-1-0"_s);
    NoterReussite(m_etat, u"Paris"_s);
    QVERIFY(ItemARetravailler(m_etat, u"Paris.wav"_s));
}

void TestReussites::visiteur()
{
    // La table d'un élève chargé avant reste sur le disque tel quel.
    charger(u"paris|9\n"_s);
    const QString fichierLea = m_etat.FichierReussites;
    test::ecrireTexte(m_etat.DossierGroupe + u".txt"_s, u"paris|9\n"_s);

    m_etat.NomEleve.clear();
    LireReussites(m_etat);
    QVERIFY(m_etat.ItemsReussis.estVide());
    QVERIFY(m_etat.FichierReussites.isEmpty());

    m_etat.ItemsReussis.ajouter(u"paris"_s, u"9"_s);
    QVERIFY(ItemARetravailler(m_etat, u"Paris.wav"_s));
    NoterReussite(m_etat, u"Lyon"_s);
    NoterEchecPremierEssai(m_etat, u"Paris.wav"_s);
    QCOMPARE(m_etat.ItemsReussis.taille(), 1);
    QCOMPARE(m_etat.ItemsReussis.lignes().at(0).compte, u"9"_s);

    EcrireReussites(m_etat);
    QCOMPARE(test::lireTexte(fichierLea), u"paris|9\n"_s);
    // Léa.txt, .txt et le verrou de Léa, pris pour la lire : rien d'autre.
    QCOMPARE(QDir(m_etat.DossierGroupe).entryList(QDir::Files | QDir::Hidden).size(), 3);
}

void TestReussites::relectureALOctetPres_data()
{
    QTest::addColumn<QByteArray>("avant");
    QTest::addColumn<QByteArray>("apres");

    QTest::newRow("vide") << QByteArray() << QByteArray();
    QTest::newRow("une ligne vide") << QByteArray("\r\n") << QByteArray("|\r\n");

    // Les clés sont remises en minuscules et rognées ; le reste revient tel quel.
    const QByteArray abime = "Paris|4\r\n"
                             "  CHAT DORT. \t|2-0\r\n"
                             "sans barre\r\n"
                             "\r\n"
                             "a|4-0-\r\n"
                             "b|x\r\n"
                             "c|\r\n"
                             "d|007\r\n"
                             "e| 5 \r\n"
                             "f|1|2\r\n"
                             "  G|H |3\r\n"
                             "|9\r\n"
                             "\x80\x81\x8d\x8f\x90\x9d\xa3\xff|3\r\n"
                             "\xc9"
                             "COLE|1\r\n"
                             "\xa0x|1-\xe9\r\n";
    const QByteArray relu = "paris|4\r\n"
                            "chat dort.|2-0\r\n"
                            "|sans barre\r\n"
                            "|\r\n"
                            "a|4-0-\r\n"
                            "b|x\r\n"
                            "c|\r\n"
                            "d|007\r\n"
                            "e| 5 \r\n"
                            "f|1|2\r\n"
                            "g|h|3\r\n"
                            "|9\r\n"
                            "\x80\x81\x8d\x8f\x90\x9d\xa3\xff|3\r\n"
                            "\xc9"
                            "cole|1\r\n"
                            "\xa0x|1-\xe9\r\n";
    QTest::newRow("lignes abîmées") << abime << relu;
    // Toutes les valeurs d'octet au-delà de l'ASCII, dans le compte.
    QByteArray octets;
    for (int o = 0x80; o <= 0xFF; ++o)
        octets += char(o);
    QTest::newRow("octets 80 à FF") << "k|" + octets + "\r\n"
                                    << "k|" + octets + "\r\n";
    QTest::newRow("fins de ligne LF et finale absente")
        << QByteArray("a|1\nb|2\r\nc|3") << QByteArray("a|1\r\nb|2\r\nc|3\r\n");
}

void TestReussites::relectureALOctetPres()
{
    QFETCH(QByteArray, avant);
    QFETCH(QByteArray, apres);

    test::ecrireOctets(CheminReussites(m_etat), avant);
    LireReussites(m_etat);
    // Lire puis retirer les items ne doit rien changer non plus.
    ItemARetravailler(m_etat, u"a.wav"_s);
    EcrireReussites(m_etat);
    QCOMPARE(test::lireOctets(CheminReussites(m_etat)), apres);
}

void TestReussites::ecritDansLeFichierCharge()
{
    charger(u"paris|1\n"_s);
    QCOMPARE(m_etat.FichierReussites, m_tmp->path() + u"/CE1/Léa.txt"_s);

    // Un autre élève choisi ensuite, sans nouveau chargement.
    const QString autreGroupe = m_tmp->path() + u"/CM2/"_s;
    QVERIFY(QDir().mkpath(autreGroupe));
    test::ecrireTexte(autreGroupe + u"Tom.txt"_s, u"lyon|2\n"_s);
    m_etat.NomEleve = u"Tom"_s;
    m_etat.DossierGroupe = autreGroupe;

    NoterReussite(m_etat, u"Paris"_s);
    EcrireReussites(m_etat);
    QCOMPARE(test::lireTexte(m_tmp->path() + u"/CE1/Léa.txt"_s), u"paris|2\n"_s);
    QCOMPARE(test::lireTexte(autreGroupe + u"Tom.txt"_s), u"lyon|2\n"_s);
}

void TestReussites::fichierIllisibleJamaisRecrit_data()
{
    QTest::addColumn<bool>("dossier");
    QTest::newRow("chemin d'un dossier") << true;
    QTest::newRow("fichier absent") << false;
}

void TestReussites::fichierIllisibleJamaisRecrit()
{
    QFETCH(bool, dossier);

    // Tom a travaillé avant : sa table est chargée.
    m_etat.NomEleve = u"Tom"_s;
    charger(u"chat|3\n"_s);
    const QString fichierTom = m_etat.FichierReussites;

    m_etat.NomEleve = u"Léa"_s;
    const QString fichierLea = CheminReussites(m_etat);
    if (dossier) {
        QVERIFY(QDir().mkdir(fichierLea));
        test::ecrireOctets(fichierLea + u"/garde.txt"_s, "x");
    }
    QVERIFY_THROWS_EXCEPTION(ErreurES, LireReussites(m_etat));
    QVERIFY(m_etat.FichierReussites.isEmpty());
    QVERIFY(m_etat.ItemsReussis.estVide());

    // Ni la table vide sur le fichier illisible, ni sur celui de Tom.
    NoterReussite(m_etat, u"Paris"_s);
    EcrireReussites(m_etat);
    QCOMPARE(QFileInfo(fichierLea).isDir(), dossier);
    QCOMPARE(QFileInfo::exists(fichierLea), dossier);
    if (dossier)
        QCOMPARE(test::lireOctets(fichierLea + u"/garde.txt"_s), QByteArray("x"));
    QCOMPARE(test::lireTexte(fichierTom), u"chat|3\n"_s);
}

void TestReussites::ecritureInterrompueGardeLAncien()
{
#ifdef Q_OS_UNIX
    const QByteArray ancien = "paris|4\r\nchat|2-0\r\n";
    test::ecrireOctets(CheminReussites(m_etat), ancien);
    LireReussites(m_etat);
    for (int i = 0; i < 20000; ++i)
        NoterReussite(m_etat, u"mot"_s + QString::number(i));

    // Une limite de taille de fichier arrête l'écriture en route, même pour root : le
    // fichier temporaire reçoit 1 Kio puis l'écriture échoue, comme sur un disque plein.
    bool echec = false;
    {
        const test::LimiteDeTaille limite{1024};
        QVERIFY(limite.posee());
        echec = !test::texteErreur([&] { EcrireReussites(m_etat); }).isEmpty();
    }

    QVERIFY(echec);
    QCOMPARE(test::lireOctets(CheminReussites(m_etat)), ancien);
    // Aucun temporaire ne reste ; le fichier de verrou, lui, sert à chaque écriture.
    QCOMPARE(QDir(m_etat.DossierGroupe).entryList(QDir::Files | QDir::Hidden),
             (QStringList{u".Léa.txt.verrou"_s, u"Léa.txt"_s}));

    // La table est intacte : l'écriture suivante passe.
    EcrireReussites(m_etat);
    const QByteArray nouveau = test::lireOctets(CheminReussites(m_etat));
    QVERIFY(nouveau.startsWith("paris|4\r\nchat|2-0\r\nmot0|1\r\n"));
    QVERIFY(nouveau.endsWith("mot19999|1\r\n"));
#else
    QSKIP("Limite de taille de fichier propre à Unix");
#endif
}

void TestReussites::changeSurLeDisque_data()
{
    QTest::addColumn<QString>("avant");   // le fichier chargé au début de l'exercice
    QTest::addColumn<QString>("modifie"); // ce que l'enseignant (ou un autre poste) y a mis
    QTest::addColumn<QString>("attendu"); // après l'enregistrement de fin d'exercice

    // Pendant l'exercice : "chat" réussi du premier coup, "chien" manqué au premier essai.
    QTest::newRow("inchangé : la table de la partie")
        << u"chat|1\nchien|2\n"_s << QString() << u"chat|2\nchien|2-0\n"_s;
    QTest::newRow("l'enseignant remet une série à zéro et retire une ligne")
        << u"chat|1\nchien|2\nlapin|3\n"_s << u"chat|0\nchien|2\n"_s << u"chat|1\nchien|2-0\n"_s;
    QTest::newRow("un autre poste a ajouté une réussite")
        << u"chat|1\n"_s << u"chat|1\nmaison|1\n"_s << u"chat|2\nmaison|1\n"_s;
    QTest::newRow("vidé par l'enseignant") << u"chat|5\nchien|4\n"_s << u""_s << u"chat|1\n"_s;
    QTest::newRow("seules les fins de ligne changent : rien à relire")
        << u"chat|1\n"_s << u"LF"_s << u"chat|2\n"_s;
}

// Le fichier des réussites changé sur le disque depuis son chargement est relu avant
// l'enregistrement, et les résultats de l'exercice lui sont appliqués : jamais une copie
// ancienne par-dessus la modification.
void TestReussites::changeSurLeDisque()
{
    QFETCH(QString, avant);
    QFETCH(QString, modifie);
    QFETCH(QString, attendu);
    charger(avant);
    NoterReussite(m_etat, u"chat"_s);
    NoterEchecPremierEssai(m_etat, u"chien.wav"_s);
    if (modifie == u"LF"_s) {
        QByteArray octets = test::lireOctets(m_etat.FichierReussites);
        test::ecrireOctets(m_etat.FichierReussites, octets.replace("\r\n", "\n"));
    } else if (!modifie.isNull()) {
        test::ecrireTexte(m_etat.FichierReussites, modifie);
    }

    EcrireReussites(m_etat);
    QCOMPARE(contenu(), attendu);
    // Ce qui est écrit devient la référence : un second enregistrement ne rejoue rien.
    EcrireReussites(m_etat);
    QCOMPARE(contenu(), attendu);
    QVERIFY(ItemARetravailler(m_etat, u"chien.wav"_s));
}

void TestReussites::eleveDisparuJamaisRecree_data()
{
    QTest::addColumn<bool>("groupeEntier");
    QTest::newRow("fichier de l'élève supprimé") << false;
    QTest::newRow("dossier du groupe supprimé") << true;
}

// L'élève ou son groupe supprimé pendant la partie : l'enregistrement ne recrée rien, ne
// lève rien, et la table est oubliée.
void TestReussites::eleveDisparuJamaisRecree()
{
    QFETCH(bool, groupeEntier);
    charger(u"chat|1\n"_s);
    const QString fichier = m_etat.FichierReussites;
    NoterReussite(m_etat, u"chat"_s);
    if (groupeEntier)
        QVERIFY(QDir(m_etat.DossierGroupe).removeRecursively());
    else
        QVERIFY(QFile::remove(fichier));

    EcrireReussites(m_etat);
    QVERIFY(!QFileInfo::exists(fichier));
    QCOMPARE(QFileInfo::exists(m_etat.DossierGroupe), !groupeEntier);
    QVERIFY(m_etat.FichierReussites.isEmpty());
    QVERIFY(m_etat.ItemsReussis.estVide());
}

// Le dossier des bilans parti avec son groupe (le partage coupé) n'est pas un élève
// supprimé : l'erreur le dit, les changements de la partie attendent, et le dossier revenu,
// ils sont écrits une fois, jamais deux.
void TestReussites::partageParti()
{
    const QString bilans = m_tmp->path() + u"/_Bilans/"_s;
    const QString parti = m_tmp->path() + u"/parti"_s;
    m_etat.DossierBilans = bilans;
    m_etat.DossierGroupe = bilans + u"CE1/"_s;
    QVERIFY(QDir().mkpath(m_etat.DossierGroupe));
    charger(u"paris|4\nchat|2\n"_s);
    NoterReussite(m_etat, u"Paris"_s);
    NoterEchecPremierEssai(m_etat, u"chat.wav"_s);

    QVERIFY(QDir().rename(QDir::cleanPath(bilans), parti));
    QString texte;
    try {
        EcrireReussites(m_etat);
    } catch (const ErreurES& e) {
        texte = e.texte();
    }
    QCOMPARE(texte, texteErreurSysteme(ENOTCONN));
    QVERIFY(QDir().rename(parti, QDir::cleanPath(bilans)));
    NoterReussite(m_etat, u"loup"_s);
    EcrireReussites(m_etat);
    EcrireReussites(m_etat);
    QCOMPARE(contenu(), u"paris|5\nchat|2-0\nloup|1\n"_s);
}

// Un tube nommé "Léa.txt" : le chargement de la table le refuse au lieu de bloquer, et la
// table reste sans fichier, donc jamais réécrite.
void TestReussites::tubeAuNomDuFichier()
{
#ifdef _WIN32
    QSKIP("Pas de tube nommé ici.");
#else
    const QString chemin = CheminReussites(m_etat);
    QCOMPARE(::mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
    try {
        LireReussites(m_etat);
        QFAIL("Le tube doit être refusé.");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), u"Accès au fichier refusé"_s);
    }
    QVERIFY(m_etat.FichierReussites.isEmpty());
    EcrireReussites(m_etat);
    QVERIFY(!QFileInfo(chemin).isFile());
#endif
}

QTEST_GUILESS_MAIN(TestReussites)
#include "tst_Reussites.moc"
