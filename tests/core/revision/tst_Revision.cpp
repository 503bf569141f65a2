// L'exercice de révision : les items les plus manqués d'une classe sur plusieurs semaines, et
// le dossier fait de leurs sons repris (exercice renommé, nom de dossier en double, lien posé
// par un élève) ou dits par la synthèse vocale ; rien de visible ni de caché quand il échoue
// ou qu'il est arrêté.

#include "CreerExercice.h"
#include "EcrivainBrut.h"
#include "ErreurES.h"
#include "FausseSynthese.h"
#include "Fichiers.h"
#include "Items.h"
#include "LimiteDeTaille.h"
#include "Revision.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <ctime>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

Q_DECLARE_METATYPE(plumeson::Periode)

namespace {

const QDate Aujourdhui(2026, 12, 17);

// Trois élèves sur trois semaines, et un exercice de juin (avant l'année scolaire).
QStringList ecrireClasse(const QString& dossier)
{
    const QList<std::pair<QString, QString>> eleves = {
        {u"Léa"_s,
         exerciceDetail(u"01/12/2026"_s, u"Dictée 1"_s,
                        {u"le chat : le chas [5 s - 2 essais]"_s, u"la maison : [3 s - 1 essai]"_s,
                         u"le chat : [2 s - 1 essai (déjà tenté)]"_s}) +
             exerciceDetail(u"08/12/2026"_s, u"Animaux"_s,
                            {u"le loup : le lou - le loue [9 s - 3 essais]"_s})},
        {u"Tom"_s, exerciceDetail(u"02/12/2026"_s, u"Dictée 1"_s,
                                  {u"le chat : le cha [4 s - 2 essais]"_s,
                                   u"la maison : la maizon [6 s - 2 essais]"_s})},
        {u"Zoé"_s, exerciceDetail(u"10/06/2026"_s, u"Dictée 1"_s,
                                  {u"la pomme : la pome [4 s - 2 essais]"_s}) +
                       exerciceDetail(u"10/12/2026"_s, u"Dictée 1"_s,
                                      {u"le vélo : le velo [4 s - 2 essais]"_s,
                                       u"l'été : l'été [3 s - 1 essai]"_s})},
    };
    QStringList fichiers;
    for (const auto& [prenom, texte] : eleves) {
        fichiers.append(dossier + u'/' + prenom + u"_Detail.txt"_s);
        ecrireTexte(fichiers.last(), texte);
    }
    return fichiers;
}

QStringList enTexte(const QList<ItemAReviser>& items)
{
    QStringList t;
    for (const ItemAReviser& i : items)
        t.append(u"%1 [%2] %3/%4"_s.arg(i.reponses.join(u'£'), i.dossier)
                     .arg(i.eleves)
                     .arg(i.essaisFaux));
    return t;
}

// Tout ce que le dossier contient, fichiers cachés compris (un dossier caché oublié).
QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

ItemAReviser item(const QString& reponse, const QString& dossier)
{
    return {{reponse}, dossier, 1, 1};
}

#ifdef Q_OS_UNIX
// Le dossier de travail caché d'une révision en cours dans ce dossier ; vide sans lui.
QString dossierCache(const QString& dossier)
{
    for (const QString& nom : contenu(dossier)) {
        if (nom.startsWith(u'.') && nom.endsWith(u".tmp"_s))
            return dossier + u'/' + nom;
    }
    return {};
}

// Le dossier (ou le lien lui-même) daté d'il y a tant de secondes.
void vieillir(const QString& chemin, int secondes)
{
    const timeval t{::time(nullptr) - secondes, 0};
    const timeval dates[2] = {t, t};
    QCOMPARE(::lutimes(QFile::encodeName(chemin).constData(), dates), 0);
}
#endif

} // namespace

class TestRevision : public QObject {
    Q_OBJECT

private slots:
    void init();
    void itemsAReviser_data();
    void itemsAReviser();
    void fichierIllisible();
    void nomRevision_data();
    void nomRevision();
    void sources();
    void cheminsEntiers();
    void jamaisHorsDeLaRacine();
    void refus_data();
    void refus();
    void sansSynthese();
    void sonIllisible();
    void compagnonIllisible_data();
    void compagnonIllisible();
    void livre_data();
    void livre();
    void casse();
    void disquePlein_data();
    void disquePlein();
    void dossierRefuse_data();
    void dossierRefuse();
    void dossiersNeufs_data();
    void dossiersNeufs();
    void annuler_data();
    void annuler();
    void lienALaPlaceDuTravail_data();
    void lienALaPlaceDuTravail();
    void travauxOublies_data();
    void travauxOublies();

private:
    QStringList copies(const QString& dossier);
    void poserMedias();

    std::unique_ptr<QTemporaryDir> m_tmp;
    QString m_racine;
};

void TestRevision::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_racine = m_tmp->filePath(u"_Medias"_s);
    QVERIFY(QDir().mkpath(m_racine));
}

void TestRevision::itemsAReviser_data()
{
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<int>("nombre");
    QTest::addColumn<QStringList>("attendus");

    // Le chat manqué par deux élèves passe devant le loup manqué deux fois par une seule ;
    // les ex aequo dans l'ordre des réponses. L'essai repris « (déjà tenté) » ne compte pas.
    QTest::newRow("30 jours") << Periode::TrenteJours << QString() << 20
                              << QStringList{
                                     u"le chat [Dictée 1] 2/2"_s, u"le loup [Animaux] 1/2"_s,
                                     u"la maison [Dictée 1] 1/1"_s, u"le vélo [Dictée 1] 1/1"_s};
    QTest::newRow("tout, juin compris")
        << Periode::Tout << QString() << 20
        << QStringList{u"le chat [Dictée 1] 2/2"_s, u"le loup [Animaux] 1/2"_s,
                       u"la maison [Dictée 1] 1/1"_s, u"la pomme [Dictée 1] 1/1"_s,
                       u"le vélo [Dictée 1] 1/1"_s};
    QTest::newRow("année scolaire, sans juin")
        << Periode::AnneeScolaire << QString() << 20
        << QStringList{u"le chat [Dictée 1] 2/2"_s, u"le loup [Animaux] 1/2"_s,
                       u"la maison [Dictée 1] 1/1"_s, u"le vélo [Dictée 1] 1/1"_s};
    QTest::newRow("les deux plus manqués")
        << Periode::Tout << QString() << 2
        << QStringList{u"le chat [Dictée 1] 2/2"_s, u"le loup [Animaux] 1/2"_s};
    QTest::newRow("un seul dossier")
        << Periode::Tout << u"Animaux"_s << 20 << QStringList{u"le loup [Animaux] 1/2"_s};
    // Léa : son dernier exercice est celui des animaux ; Zoé : celui de décembre.
    QTest::newRow("dernier exercice de chacun")
        << Periode::DernierExercice << QString() << 20
        << QStringList{u"le loup [Animaux] 1/2"_s, u"la maison [Dictée 1] 1/1"_s,
                       u"le chat [Dictée 1] 1/1"_s, u"le vélo [Dictée 1] 1/1"_s};
    QTest::newRow("aucun") << Periode::Tout << u"Dictée 9"_s << 20 << QStringList{};
}

void TestRevision::itemsAReviser()
{
    QFETCH(Periode, periode);
    QFETCH(QString, dossier);
    QFETCH(int, nombre);
    QFETCH(QStringList, attendus);
    const QStringList fichiers = ecrireClasse(m_tmp->path());
    QCOMPARE(enTexte(ItemsAReviser(fichiers, periode, Aujourdhui, dossier, nombre)), attendus);
}

void TestRevision::fichierIllisible()
{
    QStringList fichiers = ecrireClasse(m_tmp->path());
    // Un dossier à la place d'un fichier ne se lit pas : les autres élèves comptent.
    const QString dossier = m_tmp->filePath(u"Max_Detail.txt"_s);
    QVERIFY(QDir().mkdir(dossier));
    fichiers.prepend(dossier);
    QStringList avis;
    const auto items = ItemsAReviser(fichiers, Periode::Tout, Aujourdhui, {}, 1, &avis);
    QCOMPARE(enTexte(items), QStringList{u"le chat [Dictée 1] 2/2"_s});
    QCOMPARE(avis.size(), 1);
    QVERIFY2(avis.first().contains(u"Max_Detail.txt"_s), qPrintable(avis.first()));
}

void TestRevision::nomRevision_data()
{
    QTest::addColumn<QString>("qui");
    QTest::addColumn<QString>("attendu");
    QTest::newRow("groupe") << u"CE1 Bleus"_s << u"Révisions/CE1 Bleus 17-12-2026"_s;
    // Un point cacherait le dossier, une barre en ferait deux.
    QTest::newRow("caractères refusés")
        << u"CE1/CE2 M. Dupont"_s << u"Révisions/CE1 CE2 M Dupont 17-12-2026"_s;
}

void TestRevision::nomRevision()
{
    QFETCH(QString, qui);
    QFETCH(QString, attendu);
    QCOMPARE(NomRevision(qui, Aujourdhui), attendu);
}

// Les sons des exercices : « Dictée 1 » en deux classes, les animaux renommés depuis, un lien
// posé par un élève à la place d'un son.
void TestRevision::poserMedias()
{
    const QString ce1 = m_racine + u"/CE1/Dictée 1/"_s;
    const QString ce2 = m_racine + u"/CE2/Dictée 1/"_s;
    const QString animaux = m_racine + u"/CE1/Les animaux/"_s;
    for (const QString& d : {ce1, ce2, animaux})
        QVERIFY(QDir().mkpath(d));
    ecrireOctets(ce1 + u"le chat.wav"_s, "chat de CE1");
    ecrireOctets(ce1 + u"le chat.txt"_s, "Le chat miaule.");
    ecrireOctets(ce1 + u"LE CHAT.JPG"_s, "image");
    ecrireOctets(ce2 + u"le chat.wav"_s, "chat de CE2");
    ecrireOctets(ce2 + u"le vélo.wav"_s, "vélo de CE2");
    // Écrit décomposé par un autre système : relu comme « l'été ».
    ecrireOctets(ce2 + u"l'e\u0301te\u0301.wav"_s, "été");
    ecrireOctets(animaux + u"le loup.wav"_s, "loup");
    ecrireOctets(m_tmp->filePath(u"secret.txt"_s), "secret");
#ifdef Q_OS_UNIX
    QCOMPARE(symlink("../../../secret.txt", QFile::encodeName(ce1 + u"la maison.wav"_s)), 0);
#endif
}

QStringList TestRevision::copies(const QString& dossier)
{
    QStringList t;
    for (const QString& f : contenu(dossier))
        t.append(f + u" = "_s + QString::fromUtf8(lireOctets(dossier + u'/' + f)));
    return t;
}

void TestRevision::sources()
{
    poserMedias();
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const QList<ItemAReviser> items = {
        item(u"le chat"_s, u"Dictée 1"_s),   // en deux dossiers : le premier, avec compagnons
        item(u"le vélo"_s, u"Dictée 1"_s),   // dans le second seulement
        item(u"le loup"_s, u"Animaux"_s),    // dossier renommé depuis : dit
        item(u"la maison"_s, u"Dictée 1"_s), // un lien, pas un son : dit
        item(u"l'été"_s, u"Dictée 1"_s),     {{u"la clé"_s, u"la clef"_s}, u"Dictée 2"_s, 1, 1},
    };
    const RevisionFaite faite =
        CreerRevision(m_racine, u"Révisions/CE1 17-12-2026"_s, items, synthese, {}, ecrivain);
    QCOMPARE(faite.copies, 3);
    QCOMPARE(faite.dits, 3);
    QVERIFY(faite.avis.isEmpty());
    QCOMPARE(synthese.dits, (QStringList{u"le loup"_s, u"la maison"_s, u"la clé"_s}));

    const QString dossier = m_racine + u"/Révisions/CE1 17-12-2026"_s;
    QCOMPARE(QDir(faite.chemin), QDir(dossier));
    QStringList attendu = {u"LE CHAT.JPG = image"_s,
                           u"l'e\u0301te\u0301.wav = été"_s,
                           u"la clé£la clef.wav"_s,
                           u"la maison.wav"_s,
                           u"le chat.txt = Le chat miaule."_s,
                           u"le chat.wav = chat de CE1"_s,
                           u"le loup.wav"_s,
                           u"le vélo.wav = vélo de CE2"_s};
    const QStringList obtenu = copies(dossier);
    QCOMPARE(obtenu.size(), attendu.size());
    for (qsizetype i = 0; i < obtenu.size(); ++i)
        QVERIFY2(obtenu[i].startsWith(attendu[i]), qPrintable(obtenu[i]));
    // Les sons dits sont ceux de la voix, pas des copies.
    FausseSynthese voix;
    QCOMPARE(lireOctets(dossier + u"/le loup.wav"_s),
             EcrivainBrut::octets(voix.dire(u"le loup"_s, {})));
    // Rien de caché laissé à côté ; les élèves le voient tout de suite.
    QCOMPARE(contenu(m_racine + u"/Révisions"_s), QStringList{u"CE1 17-12-2026"_s});
    QVERIFY(DossiersExercice(m_racine).contains(u"Révisions/CE1 17-12-2026"_s));
}

// « Dictée 1 » existe en CE1 et en CE2 : l'exercice de Léa vient de celui qui a ses items.
void TestRevision::cheminsEntiers()
{
    poserMedias();
    const QString detail = m_tmp->filePath(u"Léa_Detail.txt"_s);
    ecrireTexte(detail, exerciceDetail(u"10/12/2026"_s, u"Dictée 1"_s,
                                       {u"le vélo : le velo [4 s - 2 essais]"_s,
                                        u"l'été : [3 s - 1 essai]"_s}));
    const CheminsExercices chemins = CheminsExercices::Lister(m_racine);
    const auto items = [&](const QString& dossier) {
        return ItemsAReviser({detail}, Periode::Tout, Aujourdhui, dossier, 20, nullptr, chemins);
    };
    QCOMPARE(enTexte(items({})), QStringList{u"le vélo [CE2/Dictée 1] 1/1"_s});
    QCOMPARE(enTexte(items(u"CE2/Dictée 1"_s)), QStringList{u"le vélo [CE2/Dictée 1] 1/1"_s});
    QCOMPARE(enTexte(items(u"CE1/Dictée 1"_s)), QStringList{});

    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const RevisionFaite faite =
        CreerRevision(m_racine, u"Révisions/A"_s, items({}), synthese, {}, ecrivain);
    QCOMPARE(faite.copies, 1);
    QCOMPARE(lireOctets(faite.chemin + u"/le vélo.wav"_s), QByteArray("vélo de CE2"));
}

// Un en-tête retouché dans un fichier d'élève ne fait pas copier un fichier d'ailleurs.
void TestRevision::jamaisHorsDeLaRacine()
{
    poserMedias();
    ecrireOctets(m_tmp->filePath(u"le secret.wav"_s), "hors de la racine");
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const RevisionFaite faite = CreerRevision(
        m_racine, u"Révisions/A"_s, {item(u"le secret"_s, u".."_s)}, synthese, {}, ecrivain);
    QCOMPARE(faite.copies, 0);
    QCOMPARE(synthese.dits, QStringList{u"le secret"_s});
    QVERIFY(lireOctets(faite.chemin + u"/le secret.wav"_s) != "hors de la racine");
}

void TestRevision::refus_data()
{
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<bool>("avecItems");
    QTest::addColumn<QString>("message");
    QTest::newRow("déjà là") << u"CE1/Dictée 1"_s << true << u"existe déjà"_s;
    QTest::newRow("aucun item") << u"Révisions/Vide"_s << false << u"Aucun item à réviser"_s;
    QTest::newRow("hors de la racine") << u"../Ailleurs"_s << true << u"Dossier refusé"_s;
    // Les élèves ne pourraient plus commencer l'exercice qui le tiendrait.
    QTest::newRow("dans un exercice")
        << u"CE1/Dictée 1/Révision"_s << true << u"contient des items"_s;
}

void TestRevision::refus()
{
    QFETCH(QString, relatif);
    QFETCH(bool, avecItems);
    QFETCH(QString, message);
    poserMedias();
    const QStringList avant = contenu(m_racine + u"/CE1/Dictée 1"_s);
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    QList<ItemAReviser> items;
    if (avecItems)
        items = {item(u"le chat"_s, u"Dictée 1"_s)};
    try {
        CreerRevision(m_racine, relatif, items, synthese, {}, ecrivain);
        QFAIL("refus attendu");
    } catch (const ErreurES& e) {
        QVERIFY2(e.texte().contains(message), qPrintable(e.texte()));
    }
    QCOMPARE(contenu(m_racine + u"/CE1/Dictée 1"_s), avant);
    QVERIFY(contenu(m_racine + u"/Révisions"_s).isEmpty());
    QVERIFY(!QFileInfo::exists(m_tmp->filePath(u"Ailleurs"_s)));
}

void TestRevision::sansSynthese()
{
    poserMedias();
    FausseSynthese synthese;
    synthese.indisponible = true;
    EcrivainBrut ecrivain;
    // Ce qui se copie est fait ; ce qu'il faudrait dire est nommé.
    const RevisionFaite faite =
        CreerRevision(m_racine, u"Révisions/A"_s,
                      {item(u"le chat"_s, u"Dictée 1"_s), item(u"le loup"_s, u"Animaux"_s)},
                      synthese, {}, ecrivain);
    QCOMPARE(faite.copies, 1);
    QCOMPARE(faite.dits, 0);
    QCOMPARE(faite.avis.size(), 1);
    QVERIFY2(faite.avis.first().contains(u"le loup"_s), qPrintable(faite.avis.first()));

    // Rien à copier, rien à dire : pas de dossier du tout.
    try {
        CreerRevision(m_racine, u"Révisions/B"_s, {item(u"le loup"_s, u"Animaux"_s)}, synthese, {},
                      ecrivain);
        QFAIL("refus attendu");
    } catch (const ErreurES& e) {
        QVERIFY2(e.texte().contains(u"Aucun item n'a pu être fait"_s), qPrintable(e.texte()));
    }
    QCOMPARE(contenu(m_racine + u"/Révisions"_s), QStringList{u"A"_s});
}

void TestRevision::sonIllisible()
{
#ifdef Q_OS_UNIX
    if (geteuid() == 0)
        QSKIP("root lit tout fichier : repassé sans droits");
    poserMedias();
    QFile::setPermissions(m_racine + u"/CE1/Dictée 1/le chat.wav"_s, QFileDevice::WriteOwner);
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const RevisionFaite faite = CreerRevision(
        m_racine, u"Révisions/A"_s, {item(u"le chat"_s, u"Dictée 1"_s)}, synthese, {}, ecrivain);
    QCOMPARE(faite.copies, 0);
    QCOMPARE(faite.dits, 1);
    // Ni le texte ni l'image d'un son qui n'a pas été repris ; l'enseignant sait pourquoi.
    QCOMPARE(contenu(faite.chemin), QStringList{u"le chat.wav"_s});
    QCOMPARE(faite.avis.size(), 1);
    QVERIFY2(faite.avis.first().contains(u"Dictée 1/le chat.wav"_s),
             qPrintable(faite.avis.first()));
#else
    QSKIP("droits de fichier propres à Unix");
#endif
}

// Un compagnon qui ne se copie pas manque seul, nommé : l'item garde la voix de l'enseignant.
void TestRevision::compagnonIllisible_data()
{
    QTest::addColumn<QString>("genre");
    QTest::newRow("tube") << u"tube"_s;
    QTest::newRow("lien") << u"lien"_s;
    QTest::newRow("sans droit de lecture") << u"illisible"_s;
}

void TestRevision::compagnonIllisible()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, genre);
    if (genre == u"illisible"_s && geteuid() == 0)
        QSKIP("root lit tout fichier : repassé sans droits");
    poserMedias();
    const QString texte = m_racine + u"/CE1/Dictée 1/le chat.txt"_s;
    if (genre == u"illisible"_s) {
        QFile::setPermissions(texte, QFileDevice::WriteOwner);
    } else {
        QVERIFY(QFile::remove(texte));
        if (genre == u"tube"_s)
            QCOMPARE(::mkfifo(QFile::encodeName(texte).constData(), 0600), 0);
        else
            QVERIFY(QFile::link(m_tmp->filePath(u"secret.txt"_s), texte));
    }
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const RevisionFaite faite = CreerRevision(
        m_racine, u"Révisions/A"_s, {item(u"le chat"_s, u"Dictée 1"_s)}, synthese, {}, ecrivain);
    QCOMPARE(faite.copies, 1);
    QCOMPARE(faite.dits, 0);
    QCOMPARE(copies(faite.chemin),
             (QStringList{u"LE CHAT.JPG = image"_s, u"le chat.wav = chat de CE1"_s}));
    QCOMPARE(faite.avis.size(), 1);
    QVERIFY2(faite.avis.first().contains(u"le chat.txt"_s), qPrintable(faite.avis.first()));
#else
    QSKIP("tubes et droits propres à Unix");
#endif
}

// Un « £ » d'une réponse n'est pas le séparateur des réponses : l'item dit par la voix le
// garde dans son nom (#liv#) et se relit avec les mêmes réponses.
void TestRevision::livre_data()
{
    QTest::addColumn<QStringList>("reponses");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("à la fin") << QStringList{u"Il coûte 5 £"_s} << u"Il coûte 5 #liv#.wav"_s;
    QTest::newRow("au milieu") << QStringList{u"Cela fait 5 £ la livre"_s}
                               << u"Cela fait 5 #liv# la livre.wav"_s;
    QTest::newRow("deux réponses")
        << QStringList{u"5 £"_s, u"cinq livres"_s} << u"5 #liv#£cinq livres.wav"_s;
}

void TestRevision::livre()
{
    QFETCH(QStringList, reponses);
    QFETCH(QString, fichier);
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const RevisionFaite faite = CreerRevision(
        m_racine, u"Révisions/A"_s, QList<ItemAReviser>{{reponses, u"Exercice parti"_s, 1, 1}},
        synthese, {}, ecrivain);
    QCOMPARE(faite.dits, 1);
    QCOMPARE(contenu(faite.chemin), QStringList{fichier});
    QCOMPARE(ReponsesAttendues(fichier), reponses);
    QCOMPARE(synthese.dits, QStringList{reponses.first()});
}

// « Le chat » et « le chat » sont un seul item pour le fabricant : les deux plus manqués sont
// deux items, et deux fichiers.
void TestRevision::casse()
{
    poserMedias();
    const QList<std::pair<QString, QString>> eleves = {
        {u"Léa"_s,
         exerciceDetail(u"01/12/2026"_s, u"Phrases"_s, {u"Le chat : Le cha [4 s - 2 essais]"_s})},
        {u"Tom"_s, exerciceDetail(u"02/12/2026"_s, u"Dictée 1"_s,
                                  {u"le chat : le chas [4 s - 2 essais]"_s,
                                   u"le loup : le lou [4 s - 2 essais]"_s})},
    };
    QStringList fichiers;
    for (const auto& [prenom, texte] : eleves) {
        fichiers.append(m_tmp->filePath(prenom + u"_Detail.txt"_s));
        ecrireTexte(fichiers.last(), texte);
    }
    const QList<ItemAReviser> items = ItemsAReviser(fichiers, Periode::Tout, Aujourdhui, {}, 2);
    // La graphie de l'essai le plus récent, avec son dossier.
    QCOMPARE(enTexte(items),
             (QStringList{u"le chat [Dictée 1] 2/2"_s, u"le loup [Dictée 1] 1/1"_s}));

    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const RevisionFaite faite =
        CreerRevision(m_racine, u"Révisions/A"_s, items, synthese, {}, ecrivain);
    QCOMPARE(contenu(faite.chemin).filter(u".wav"_s),
             (QStringList{u"le chat.wav"_s, u"le loup.wav"_s}));
}

// Un disque plein arrête tout, avec la raison du système, sans rien laisser : ni un son de
// l'enseignant remplacé par la voix qui, plus courte, tiendrait encore, ni des dossiers vides
// faits pour l'occasion.
void TestRevision::disquePlein_data()
{
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<int>("octetsSon");
    QTest::addColumn<int>("limite");
    QTest::newRow("tout plein") << u"Révisions/A"_s << 0 << 1;
    QTest::newRow("le son de l'enseignant ne tient pas") << u"Révisions/A"_s << 200000 << 100000;
    QTest::newRow("dossiers neufs") << u"Neuf/X/Y/rev"_s << 0 << 1;
}

void TestRevision::disquePlein()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, relatif);
    QFETCH(int, octetsSon);
    QFETCH(int, limite);
    poserMedias();
    const QString son = m_racine + u"/CE1/Dictée 1/le chat.wav"_s;
    if (octetsSon > 0)
        ecrireOctets(son, QByteArray(octetsSon, 'w'));
    const QByteArray avantSon = lireOctets(son);
    const QStringList avant = contenu(m_racine);
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    QString erreur;
    {
        // Une taille de fichier limite, comme un disque plein, même pour root.
        const LimiteDeTaille plein(limite);
        QVERIFY(plein.posee());
        try {
            CreerRevision(m_racine, relatif,
                          {item(u"le chat"_s, u"Dictée 1"_s), item(u"le loup"_s, u"Animaux"_s)},
                          synthese, {}, ecrivain);
        } catch (const ErreurES& e) {
            erreur = e.texte();
        }
    }
    QVERIFY2(erreur.startsWith(
                 u"Impossible de faire l'exercice de révision %1. Erreur E/S %2"_s
                     .arg(QDir::toNativeSeparators(QDir::cleanPath(m_racine + u'/' + relatif)))
                     .arg(EFBIG)),
             qPrintable(erreur));
    // Ni dossier à moitié fait, ni dossier caché oublié, ni dossier vide.
    QCOMPARE(contenu(m_racine), avant);
    QCOMPARE(lireOctets(son), avantSon);
#else
    QSKIP("limite de taille propre à Unix");
#endif
}

// Le dossier qui ne se crée pas est nommé, avec la raison du système.
void TestRevision::dossierRefuse_data()
{
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<bool>("lectureSeule");
    QTest::addColumn<QString>("raison");
    QTest::newRow("lecture seule") << u"Révisions/A"_s << true << u"Accès au fichier refusé"_s;
    QTest::newRow("dossiers neufs en lecture seule")
        << u"Révisions/X/A"_s << true << u"Accès au fichier refusé"_s;
    QTest::newRow("nom trop long")
        << u"Révisions/"_s + QString(300, u'a') << false << u"Nom de fichier incorrect"_s;
}

void TestRevision::dossierRefuse()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, relatif);
    QFETCH(bool, lectureSeule);
    QFETCH(QString, raison);
    if (lectureSeule && geteuid() == 0)
        QSKIP("root écrit dans tout dossier : repassé sans droits");
    const QString revisions = m_racine + u"/Révisions"_s;
    QVERIFY(QDir().mkpath(revisions));
    if (lectureSeule)
        QVERIFY(QFile::setPermissions(revisions, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    QString erreur;
    try {
        CreerRevision(m_racine, relatif, {item(u"le loup"_s, u"Animaux"_s)}, synthese, {},
                      ecrivain);
    } catch (const ErreurES& e) {
        erreur = e.texte();
    }
    QFile::setPermissions(revisions,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QString premier = revisions + u'/' + relatif.section(u'/', 1, 1);
    QCOMPARE(erreur, u"Impossible de créer le dossier %1. %2"_s.arg(
                         QDir::toNativeSeparators(premier), raison));
    QVERIFY(contenu(revisions).isEmpty());
#else
    QSKIP("droits de dossier propres à Unix");
#endif
}

// Les dossiers qui manquent paraissent avec l'exercice, d'un coup ; un dossier fait entre-temps
// par un autre poste reçoit la suite.
void TestRevision::dossiersNeufs_data()
{
    QTest::addColumn<QString>("faitEntreTemps");
    QTest::newRow("tous neufs") << QString();
    QTest::newRow("le premier fait entre-temps") << u"Neuf"_s;
    QTest::newRow("les deux premiers faits entre-temps") << u"Neuf/X"_s;
}

void TestRevision::dossiersNeufs()
{
    QFETCH(QString, faitEntreTemps);
    poserMedias();
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    const RevisionFaite faite =
        CreerRevision(m_racine, u"Neuf/X/Y"_s, {item(u"le chat"_s, u"Dictée 1"_s)}, synthese, {},
                      ecrivain, nullptr, [&](int faits, int total) {
                          if (faits == total && !faitEntreTemps.isEmpty())
                              return QDir().mkpath(m_racine + u'/' + faitEntreTemps);
                          return true;
                      });
    QCOMPARE(QDir(faite.chemin), QDir(m_racine + u"/Neuf/X/Y"_s));
    QCOMPARE(lireOctets(faite.chemin + u"/le chat.wav"_s), QByteArray("chat de CE1"));
    QCOMPARE(contenu(m_racine), (QStringList{u"CE1"_s, u"CE2"_s, u"Neuf"_s}));
    QCOMPARE(contenu(m_racine + u"/Neuf"_s), QStringList{u"X"_s});
    QCOMPARE(contenu(m_racine + u"/Neuf/X"_s), QStringList{u"Y"_s});
}

// Arrêtée en route, la révision ne laisse rien, ni visible ni caché, même ses dossiers neufs.
void TestRevision::annuler_data()
{
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<int>("arret");
    QTest::newRow("avant le premier") << u"Révisions/A"_s << 0;
    QTest::newRow("après le premier") << u"Révisions/A"_s << 1;
    QTest::newRow("à la fin") << u"Révisions/A"_s << 2;
    QTest::newRow("dossiers neufs, à la fin") << u"Neuf/X/Y/rev"_s << 2;
}

void TestRevision::annuler()
{
    QFETCH(QString, relatif);
    QFETCH(int, arret);
    poserMedias();
    const QStringList avant = contenu(m_racine);
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    QStringList vus;
    const RevisionFaite faite = CreerRevision(
        m_racine, relatif, {item(u"le chat"_s, u"Dictée 1"_s), item(u"le loup"_s, u"Animaux"_s)},
        synthese, {}, ecrivain, nullptr, [&](int faits, int total) {
            vus.append(u"%1/%2"_s.arg(faits).arg(total));
            return faits < arret;
        });
    QVERIFY(faite.annulee);
    QVERIFY(faite.chemin.isEmpty());
    QCOMPARE(faite.copies + faite.dits, 0);
    QCOMPARE(vus, (QStringList{u"0/2"_s, u"1/2"_s, u"2/2"_s}.mid(0, arret + 1)));
    QCOMPARE(contenu(m_racine), avant);
}

// Un lien mis à la place du dossier de travail caché, en route : rien de ce vers quoi il mène
// n'est supprimé ni écrit, et ce que la révision avait fait part quand même, qu'elle soit
// arrêtée ou qu'elle échoue à l'écriture ou au renommage qui suit.
void TestRevision::lienALaPlaceDuTravail_data()
{
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<int>("arret");
    QTest::addColumn<bool>("poursuivie");
    QTest::newRow("après le premier, arrêtée") << u"Révisions/A"_s << 1 << false;
    QTest::newRow("après le premier, poursuivie") << u"Révisions/A"_s << 1 << true;
    QTest::newRow("à la fin, poursuivie") << u"Révisions/A"_s << 2 << true;
    QTest::newRow("dossiers neufs, arrêtée") << u"Révisions/X/A"_s << 2 << false;
}

void TestRevision::lienALaPlaceDuTravail()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, relatif);
    QFETCH(int, arret);
    QFETCH(bool, poursuivie);
    poserMedias();
    QVERIFY(QDir().mkpath(m_racine + u"/Révisions"_s));
    // Des fichiers aux noms de ceux de la révision, et d'autres.
    const QString bilans = m_tmp->filePath(u"_Bilans/CE1"_s);
    QVERIFY(QDir().mkpath(bilans + u"/A"_s));
    for (const QString& f : {u"le chat.wav"_s, u"A/le chat.wav"_s, u"Léa_Detail.txt"_s})
        ecrireOctets(bilans + u'/' + f, "à garder");
    const QStringList gardes = contenu(bilans) + contenu(bilans + u"/A"_s);
    const QString deplace = m_tmp->filePath(u"déplacé"_s);
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    RevisionFaite faite;
    QString erreur;
    try {
        faite = CreerRevision(m_racine, relatif,
                              {item(u"le chat"_s, u"Dictée 1"_s), item(u"le loup"_s, u"Animaux"_s)},
                              synthese, {}, ecrivain, nullptr, [&](int faits, int) {
                                  if (faits != arret)
                                      return true;
                                  const QString cache = dossierCache(m_racine + u"/Révisions"_s);
                                  if (cache.isEmpty() || !QDir().rename(cache, deplace) ||
                                      !QFile::link(bilans, cache))
                                      qWarning("dossier de travail non remplacé");
                                  return poursuivie;
                              });
    } catch (const ErreurES& e) {
        erreur = e.texte();
    }
    if (poursuivie)
        QVERIFY2(erreur.contains(u"est un lien"_s), qPrintable(erreur));
    else
        QVERIFY(faite.annulee);
    QCOMPARE(contenu(bilans) + contenu(bilans + u"/A"_s), gardes);
    for (const QString& f : {u"le chat.wav"_s, u"A/le chat.wav"_s, u"Léa_Detail.txt"_s})
        QCOMPARE(lireOctets(bilans + u'/' + f), QByteArray("à garder"));
    // Le vrai dossier de travail, où qu'il soit parti, est vidé de ce qu'elle y avait mis.
    QVERIFY(QFileInfo::exists(deplace));
    QCOMPARE(contenu(deplace), QStringList{});
#else
    QSKIP("liens symboliques propres à Unix");
#endif
}

// Un dossier de travail laissé par une révision tuée part à la révision suivante ou quand le
// fabricant parcourt les dossiers, s'il n'a pas bougé depuis une heure ; jamais à travers
// un lien.
void TestRevision::travauxOublies_data()
{
    QTest::addColumn<bool>("parRevision");
    QTest::newRow("révision suivante") << true;
    QTest::newRow("fabricant") << false;
}

void TestRevision::travauxOublies()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, parRevision);
    poserMedias();
    const QString revisions = m_racine + u"/Révisions"_s;
    QVERIFY(QDir().mkpath(revisions + u"/CE1 10-12-2026"_s));
    ecrireOctets(revisions + u"/CE1 10-12-2026/le chat.wav"_s, "son");
    const QString bilans = m_tmp->filePath(u"_Bilans"_s);
    QVERIFY(QDir().mkpath(bilans + u"/CE1"_s));
    ecrireOctets(bilans + u"/CE1/Léa_Detail.txt"_s, "à garder");
    const QString vieux = revisions + u"/.Vieux.0badc0de.tmp"_s;
    QVERIFY(QDir().mkpath(vieux + u"/X/Y"_s));
    ecrireOctets(vieux + u"/X/Y/le chat.wav"_s, "son");
    QVERIFY(QFile::link(bilans, vieux + u"/X/lien"_s));
    for (const QString& d : {vieux + u"/X/Y"_s, vieux + u"/X"_s, vieux})
        vieillir(d, 2 * 3600);
    const QString recent = revisions + u"/.Recent.0123abcd.tmp"_s;
    QVERIFY(QDir().mkpath(recent));
    vieillir(recent, 10 * 60);
    const QString lien = revisions + u"/.Lien.89abcdef.tmp"_s;
    QVERIFY(QFile::link(bilans + u"/CE1"_s, lien));
    vieillir(lien, 2 * 3600);
    const QString autre = revisions + u"/.autre"_s;
    QVERIFY(QDir().mkpath(autre));
    vieillir(autre, 2 * 3600);

    if (parRevision) {
        FausseSynthese synthese;
        EcrivainBrut ecrivain;
        CreerRevision(m_racine, u"Révisions/A"_s, {item(u"le chat"_s, u"Dictée 1"_s)}, synthese, {},
                      ecrivain);
    } else {
        DossiersExercice(m_racine);
    }
    QStringList attendu = {u".Lien.89abcdef.tmp"_s, u".Recent.0123abcd.tmp"_s, u".autre"_s};
    if (parRevision)
        attendu.append(u"A"_s);
    attendu.append(u"CE1 10-12-2026"_s);
    QCOMPARE(contenu(revisions), attendu);
    QCOMPARE(contenu(bilans), QStringList{u"CE1"_s});
    QCOMPARE(lireOctets(bilans + u"/CE1/Léa_Detail.txt"_s), QByteArray("à garder"));
#else
    QSKIP("dates et liens propres à Unix");
#endif
}

QTEST_GUILESS_MAIN(TestRevision)
#include "tst_Revision.moc"
