// Fichiers de résultats et journal : la forme de chaque ligne, et un exercice de deux
// items joué de bout en bout, comparé octet par octet à des fichiers de référence.

#include "Partie.h"

#include "AttenteVerrouNotee.h"
#include "Depart.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Obstacles.h"
#include "Resultats.h"
#include "Reussites.h"
#include "Selection.h"
#include "TexteErreur.h"
#include "Verrou.h"

#include <QProcess>
#include <QTest>

#include <chrono>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

class TestResultats : public QObject {
    Q_OBJECT

private slots:
    void lignes_data();
    void lignes();
    void exerciceDeDeuxItems();
    void fichierEleveSupprime();
    void deuxPostesSurLeMemeEleve();
    void fermetureAuMilieuDunItem();
    void partageCoupePuisRevenu();
    void verrouTenuAilleurs();
    void verrouLaisse_data();
    void verrouLaisse();
};

void TestResultats::lignes_data()
{
    QTest::addColumn<QString>("obtenue");
    QTest::addColumn<QString>("attendue");

    const QString tirets =
        u"--------------------------------------------------------------------"_s;
    QTest::newRow("séparation") << LigneSeparation() << tirets;
    QTest::newRow("en-tête, dernier élément du chemin")
        << LigneEnTeteExercice(u"14/12/2023"_s, u"10:32:05"_s, 2, u"/m/CE1/Dictées 1"_s)
        << u"14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]"_s;
    QTest::newRow("en-tête d'un seul item")
        << LigneEnTeteExercice(u"14/12/2023"_s, u"10:32:05"_s, 1, u"/m/Chiens"_s)
        << u"14/12/2023 à 10:32:05 - 1 item - Exercice sur [Chiens]"_s;
    QTest::newRow("premier essai, réponse telle que tapée")
        << LignePremierEssai(u" Le Chat "_s, 62) << u" Le Chat  : [1 min 2 s - 1 essai]"_s;
    QTest::newRow("déjà tenté") << LigneDejaTente(u"maison"_s, 3)
                                << u"maison : [3 s - 1 essai (déjà tenté)]"_s;
    QTest::newRow("ouverture, réponse vide")
        << FragmentOuverture(u"chat     chats"_s, QString()) << u"chat     chats : ..."_s;
    QTest::newRow("essai fait de blancs") << FragmentEssai(u"  "_s) << u" -   "_s;
    QTest::newRow("essai vide") << FragmentEssai(QString()) << u" - ..."_s;
    QTest::newRow("fermeture") << FragmentFermeture(3600, 3) << u" [1 h 0 s - 3 essais]"_s;
    QTest::newRow("fin") << LignesFin(32, u"8"_s, u"10"_s).join(u'|')
                         << u"|Temps exercice : 32 s.|Score : 8/10.|"_s + tirets;
    QTest::newRow("interruption") << LignesInterruption(222).join(u'|')
                                  << u"|Exercice interrompu après 3 min 42 s.|"_s + tirets;
    QTest::newRow("terminé") << RangeeTermine(u"14/12/2023"_s, u"8"_s, u"10"_s, u"/m/Dictées 1"_s)
                             << u"14/12/2023 | Terminé    |    8 /  10 | Dictées 1"_s;
    QTest::newRow("interrompu, date courte")
        << RangeeInterrompu(u"1/2/24"_s, u"0"_s, u"0"_s, u"/m/Vide"_s)
        << u"    1/2/24 | Interrompu |    0 /   0 | Vide"_s;
    QTest::newRow("score de trois chiffres")
        << RangeeTermine(u"14/12/2023"_s, u"100"_s, u"500"_s, u"/m/Long"_s)
        << u"14/12/2023 | Terminé    |  100 / 500 | Long"_s;
    QTest::newRow("cinq chiffres décalent les colonnes")
        << RangeeInterrompu(u"14/12/2023"_s, u"12345"_s, u"12345"_s, u"/m/Long"_s)
        << u"14/12/2023 | Interrompu | 12345 /12345 | Long"_s;
}

void TestResultats::lignes()
{
    QFETCH(QString, obtenue);
    QFETCH(QString, attendue);
    QCOMPARE(obtenue, attendue);
}

// maison tirée d'abord : maizon, mézon, puis juste après 25 s ; le chat juste en 4 s ;
// maison tirée de nouveau, juste en 3 s.
void TestResultats::exerciceDeDeuxItems()
{
    // Cherché et rendu absolu avant que la partie ne change de dossier courant : sous
    // Windows, un chemin sans lettre de lecteur se lit sur le lecteur du dossier courant.
    const QString references =
        QFileInfo(QFINDTESTDATA("core/exercice/donnees/deux_items")).absoluteFilePath();
    QVERIFY(!references.isEmpty());
    Partie p;
    const QString dossier = p.exercice(u"Dictées 1"_s, {u"le chat.wav"_s, u"maison.wav"_s});
    int ouvertures = 0;
    QByteArray journalALaFin;
    p.fenetres.surForm2 = [&] {
        if (++ouvertures == 1) {
            p.admettre(u"Léa"_s, dossier);
            return;
        }
        // Deuxième exercice demandé : on regarde le journal, puis l'élève quitte.
        journalALaFin = lireOctets(p.journal);
        p.ctx.termine = true;
    };
    // maison (2e des deux), puis le chat (1er des deux restants).
    p.hasard.imposes = {1, 0};
    p.boites.reponses = {true};

    DemarrerExercice(p.ctx);
    QCOMPARE(p.ctx.etat.ItemCourant, u"maison.wav"_s);
    p.ecouter();
    p.laisserPasser(10);
    p.repondre(u"maizon"_s);
    p.laisserPasser(10);
    p.repondre(u"mézon"_s);
    p.laisserPasser(5);
    p.repondre(u"maison"_s);
    QCOMPARE(p.ctx.etat.ItemCourant, u"le chat.wav"_s);
    p.ecouter();
    p.laisserPasser(4);
    p.repondre(u"le chat"_s);
    QCOMPARE(p.ctx.etat.ItemCourant, u"maison.wav"_s);
    QCOMPARE(p.ctx.form1.lBonus, u"1"_s);
    p.ecouter();
    p.laisserPasser(3);
    p.repondre(u"maison"_s);

    QCOMPARE(lireOctets(p.detail(u"Léa"_s)), lireOctets(references + u"/detail.txt"_s));
    QCOMPARE(journalALaFin, lireOctets(references + u"/journal.txt"_s));
    QCOMPARE(lireOctets(p.exos(u"Léa"_s)), lireOctets(references + u"/exos.txt"_s));
    QCOMPARE(p.traces(u"confirmation"_s),
             QStringList{u"confirmation: Bravo Léa ! Exercice terminé en 32 s,\navec un score de "
                         "8 points.\n\nVeux-tu en sélectionner un autre ?"_s});
    // Seul "le chat", réussi du premier coup sur un item neuf, entre dans la table.
    QCOMPARE(lireTexte(p.groupe + u"Léa.txt"_s), u"le chat|1\n"_s);
}

// Un fichier d'élève supprimé pendant la partie n'est pas recréé ; le journal reçoit tout.
void TestResultats::fichierEleveSupprime()
{
    Partie p;
    p.admettre(u"Léa"_s, p.exercice(u"Dictées 1"_s, {u"a.wav"_s}));
    QFile::remove(p.detail(u"Léa"_s));
    QFile::remove(p.exos(u"Léa"_s));

    EcrireEnTeteExercice(p.ctx.etat, u"en-tête"_s);
    EcrireFragment(p.ctx.etat, u"a : b"_s);
    EcrireLignes(p.ctx.etat, LignesInterruption(5));
    EcrireRangee(p.ctx.etat, u"rangée"_s);

    QVERIFY(!QFile::exists(p.detail(u"Léa"_s)));
    QVERIFY(!QFile::exists(p.exos(u"Léa"_s)));
    QCOMPARE(lireTexte(p.journal), LigneSeparation() +
                                       u"\nen-tête\na : b\nExercice interrompu "
                                       "après 5 s.\n"_s +
                                       LigneSeparation() + u'\n');
}

// Le même élève sur deux postes : chaque ligne du détail reste entière, même quand l'autre
// poste écrit entre deux essais manqués.
void TestResultats::deuxPostesSurLeMemeEleve()
{
    Partie a;
    Partie b;
    const QString maison = a.exercice(u"Maisons"_s, {u"maison.wav"_s});
    const QString chat = b.exercice(u"Chats"_s, {u"chat.wav"_s});
    a.admettre(u"Léa"_s, maison);
    b.admettre(u"Léa"_s, chat);
    // Le poste b écrit dans les fichiers de Léa du poste a.
    b.ctx.etat.DossierBilans = a.bilans;
    b.ctx.etat.DossierGroupe = a.groupe;
    LireReussites(b.ctx.etat);
    for (Partie* p : {&a, &b}) {
        ListerItems(p->ctx);
        p->ctx.etat.ItemCourant = TirerItem(p->ctx);
        p->ctx.form1.lBonus = u"5"_s;
        p->ecouter();
    }

    a.laisserPasser(3);
    a.repondre(u"maizon"_s);
    b.laisserPasser(2);
    b.repondre(u"chat"_s);
    a.repondre(u"mézon"_s);
    b.laisserPasser(1);
    a.repondre(u"maison"_s);

    const QStringList lignes = lireTexte(a.detail(u"Léa"_s)).split(u'\n');
    QVERIFY2(lignes.contains(u"maison : maizon - mézon [3 s - 3 essais]"_s),
             qPrintable(lignes.join(u'|')));
    QVERIFY2(lignes.contains(u"chat : [2 s - 1 essai]"_s), qPrintable(lignes.join(u'|')));
}

// Le programme fermé au milieu d'un item : les essais manqués sont gardés, en ligne
// entière, et la partie suivante commence sur une ligne neuve.
void TestResultats::fermetureAuMilieuDunItem()
{
    Partie p;
    p.admettre(u"Léa"_s, p.exercice(u"Maisons"_s, {u"maison.wav"_s}));
    EcrireEnTeteExercice(p.ctx.etat, u"en-tête"_s);
    EcrireFragment(p.ctx.etat, FragmentOuverture(u"maison"_s, u"maizon"_s));
    FormClose(p.ctx);
    EcrireEnTeteExercice(p.ctx.etat, u"en-tête suivant"_s);

    QCOMPARE(lireTexte(p.detail(u"Léa"_s)), u"en-tête\nmaison : maizon\nen-tête suivant\n"_s);
}

// Le partage coupé pendant un exercice, puis revenu : les lignes, la rangée et les réussites
// attendent en mémoire, la partie continue, c'est dit une fois ; la fermeture attend le
// partage, puis tout est écrit une fois, comme sans coupure.
void TestResultats::partageCoupePuisRevenu()
{
    const auto jouer = [](Partie& p, bool couper) {
        const QString parti = p.racine() + u"parti"_s;
        const auto agir = [&](const std::function<void()>& action) {
            executerAction(p.ctx, action);
        };
        p.auDepart(u"Léa"_s, p.exercice(u"Dictées"_s, {u"le chat.wav"_s, u"maison.wav"_s}));
        ecrireOctets(p.groupe + u"Léa.txt"_s, "loup|2\r\n");
        p.ctx.etat.ImpressionAutorisee = false;
        agir([&] { DemarrerExercice(p.ctx); });
        QVERIFY(!couper || QDir().rename(QDir::cleanPath(p.bilans), parti));
        // Le premier item juste du premier coup, le second au deuxième essai.
        const auto reponse = [&] { return QFileInfo(p.ctx.etat.ItemCourant).completeBaseName(); };
        agir([&] { p.ecouter(); });
        p.laisserPasser(4);
        agir([&] { p.repondre(reponse()); });
        agir([&] { p.ecouter(); });
        p.laisserPasser(3);
        agir([&] { p.repondre(u"erreur"_s); });
        agir([&] { p.repondre(reponse()); });
        // Le second, réussi après une erreur, revient jusqu'à sa réussite du premier coup.
        agir([&] { p.ecouter(); });
        agir([&] { p.repondre(reponse()); });
        QCOMPARE(p.ctx.termine, !couper);
        QVERIFY(!couper || QDir().rename(parti, QDir::cleanPath(p.bilans)));
        agir([&] { FermerForm1(p.ctx); });
        QVERIFY(p.ctx.termine);
        QVERIFY(!QFile::exists(p.journal));
    };
    Partie sans;
    jouer(sans, false);
    Partie coupe;
    jouer(coupe, true);

    QCOMPARE(sans.traces(u"erreur"_s), QStringList());
    QCOMPARE(coupe.traces(u"erreur"_s),
             (QStringList{u"erreur: "_s + TexteResultatsGardes(),
                          u"erreur: "_s + texteBoiteErreur(texteErreurSysteme(ENOTCONN))}));
    for (const QString& suffixe : {u"_Detail.txt"_s, u"_Exos.txt"_s, u".txt"_s})
        QCOMPARE(lireTexte(coupe.groupe + u"Léa"_s + suffixe),
                 lireTexte(sans.groupe + u"Léa"_s + suffixe));
    const QString premier = lireTexte(coupe.groupe + u"Léa.txt"_s).section(u'\n', 1, 1);
    QVERIFY2(premier == u"le chat|1"_s || premier == u"maison|1"_s, qPrintable(premier));
    QCOMPARE(lireTexte(coupe.exos(u"Léa"_s)).count(u"Terminé"_s), 1);
}

// Un autre poste tient le verrou de l'élève au-delà de l'attente : les lignes attendent en
// mémoire, c'est dit, puis elles sont écrites une fois, le morceau en cours compris.
void TestResultats::verrouTenuAilleurs()
{
#ifdef Q_OS_LINUX
    Partie p;
    p.admettre(u"Léa"_s, p.exercice(u"Maisons"_s, {u"maison.wav"_s}));
    Etat& etat = p.ctx.etat;
    const QString reussites = p.groupe + u"Léa.txt"_s;
    QProcess autre;
    autre.start(u"sh"_s, {u"-c"_s, u"exec 9>>\"$1\" && flock -x 9 && echo pris && exec sleep 600"_s,
                          u"sh"_s, CheminVerrou(reussites)});
    QVERIFY(autre.waitForReadyRead());
    AttenteVerrouNotee attente;
    const AttenteVerrouPosee posee(attente);
    EcrireFragment(etat, u"maison : maizon"_s);
    QCOMPARE(texteErreur([&] { EcrireLignes(etat, {u" [3 s - 2 essais]"_s}); }),
             u"Le fichier « %1 » est en cours d'écriture sur un autre poste. Recommencez dans "
             u"un moment : le travail déjà enregistré est gardé."_s.arg(
                 QDir::toNativeSeparators(reussites)));
    QCOMPARE(attente.avis,
             (QStringList{
                 u"1000 élève : Les fichiers de Léa sont en cours d'écriture sur un autre poste…"_s,
                 QString::number(ATTENTE_VERROU_MS) + u" élève : (retiré)"_s}));
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)), QString());
    autre.kill();
    QVERIFY(autre.waitForFinished());

    EcrireLignes(etat, {u"fin"_s});
    QCOMPARE(lireTexte(p.detail(u"Léa"_s)), u"maison : maizon [3 s - 2 essais]\nfin\n"_s);
    QCOMPARE(lireTexte(p.journal), u"maison : maizon [3 s - 2 essais]\nfin\n"_s);
#else
    QSKIP("Verrou tenu par un autre programme observé seulement sous Linux");
#endif
}

// Le verrou de l'élève laissé par un poste éteint en pleine écriture, ou un lien planté à
// son nom par un camarade : « Commencer » et la réponse suivante le reprennent aussitôt, sans
// rien faire attendre ni rien dire à l'élève, et ses lignes sont écrites.
void TestResultats::verrouLaisse_data()
{
    QTest::addColumn<QString>("genre");
    QTest::newRow("dossier d'il y a une heure") << u"heure"_s;
    QTest::newRow("lien vers le dossier du groupe") << u"lien"_s;
}

void TestResultats::verrouLaisse()
{
    QFETCH(QString, genre);
    Partie p;
    const QString exercice = p.exercice(u"Maisons"_s, {u"maison.wav"_s});
    const QString presence = CheminVerrou(p.groupe + u"Léo.txt"_s) + u".pris"_s;
    if (genre == u"heure"_s) {
        QVERIFY(QDir().mkdir(presence));
        QVERIFY(vieillir(presence, std::chrono::hours(1)));
    } else {
        LIER_OU_SAUTER(u"."_s, presence);
    }
    AttenteVerrouNotee attente;
    const AttenteVerrouPosee posee(attente);
    p.admettre(u"Léo"_s, exercice);
    EcrireLignes(p.ctx.etat, {u"maison : [2 s - 1 essai]"_s});
    QCOMPARE(attente.attendu, 0);
    QCOMPARE(attente.avis, QStringList());
    QCOMPARE(lireTexte(p.detail(u"Léo"_s)), u"maison : [2 s - 1 essai]\n"_s);
    QVERIFY(!QFileInfo::exists(presence) && !QFileInfo(presence).isSymLink());
}

QTEST_GUILESS_MAIN(TestResultats)
#include "tst_Resultats.moc"
