// Le dossier du programme sur le serveur de fichiers de l'école, ouvert de plusieurs postes.
// Sur disque local, ces cas tiennent seuls ; tests/partages/sur_partage.sh les relance avec
// le dossier temporaire sur un vrai partage (Samba par smbnetfs, sshfs), et le même
// dossier vu d'un second poste dans PLUMESON_PARTAGE_AUTRE_POSTE.

#include "Faux.h"

#include "Depart.h"
#include "ErreurES.h"
#include "Etat.h"
#include "Fichiers.h"
#include "FichiersTexte.h"
#include "Form1.h"
#include "Journal.h"
#include "Resultats.h"
#include "Reussites.h"
#include "Selection.h"
#include "TexteErreur.h"
#include "Verification.h"
#include "Verrou.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cerrno>
#include <functional>
#include <thread>
#include <vector>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Les postes au travail en même temps, chacun dans son fil ; le texte de la première erreur
// levée, vide quand aucun n'a échoué.
QString enMemeTemps(int postes, const std::function<void(int poste)>& travail)
{
    std::atomic<int> echecs = 0;
    QString premiere;
    std::vector<std::thread> fils;
    for (int p = 0; p < postes; ++p) {
        fils.emplace_back([&, p] {
            try {
                travail(p);
            } catch (const ErreurES& e) {
                if (echecs++ == 0)
                    premiere = e.texte();
            }
        });
    }
    for (std::thread& f : fils)
        f.join();
    return premiere;
}

// Un poste de la classe, lancé comme un programme à part (ce même test, fonction poste()) :
// son dossier du programme, ses médias et ses bilans, vus par son montage du partage.
struct Poste {
    QString racine;
    QString eleve;
    QString exercice;
    int exercices = 0;
    QString sortie; // son journal, copié là avant la fermeture : nom puis contenu
    int tirage = 1; // le premier nombre tiré pour le nom de son journal

    QString enTexte() const
    {
        return QStringList{
            racine, eleve, exercice, QString::number(exercices), sortie, QString::number(tirage)}
            .join(u'|');
    }
};

// Les postes, tous en même temps ; vrai quand chacun a fini sans erreur.
bool lancerPostes(const QList<Poste>& postes, QString& erreurs)
{
    std::vector<std::unique_ptr<QProcess>> programmes;
    for (const Poste& p : postes) {
        auto programme = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"PLUMESON_POSTE"_s, p.enTexte());
        programme->setProcessEnvironment(env);
        programme->setProcessChannelMode(QProcess::MergedChannels);
        programme->start(QCoreApplication::applicationFilePath(), {u"poste"_s});
        programmes.push_back(std::move(programme));
    }
    bool tous = true;
    for (auto& programme : programmes) {
        const bool fini = programme->waitForFinished(110000) &&
                          programme->exitStatus() == QProcess::NormalExit &&
                          programme->exitCode() == 0;
        if (!fini) {
            tous = false;
            erreurs += QString::fromUtf8(programme->readAll());
        }
    }
    return tous;
}

// Les lignes d'un journal telles que le détail de l'élève les reçoit : sans la ligne de
// tirets qui ouvre chaque exercice dans le journal.
QStringList commeLeDetail(const QStringList& journal)
{
    QStringList lignes;
    for (qsizetype i = 0; i < journal.size(); ++i) {
        const bool ouverture = journal.at(i).startsWith(u"---"_s) && i + 1 < journal.size() &&
                               journal.at(i + 1).contains(u"Exercice sur ["_s);
        if (!ouverture)
            lignes.append(journal.at(i));
    }
    return lignes;
}

} // namespace

class TestPartages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void ajouts_data();
    void ajouts();
    void ajoutsDeDeuxPostes();
    void creationExclusiveDeDeuxPostes();
    void reussitesDeDeuxPostes();
    void remplacementPendantUneLecture();
    void dixPostes();
    void memeEleveSurDeuxPostes();
    void poste();
    void partageParti();
    void mesures();

private:
    // Le même dossier vu du second poste ; le dossier local lui-même hors partage.
    QString autrePoste() const;
    static QString genrePartage() { return qEnvironmentVariable("PLUMESON_PARTAGE"); }

    // Un dossier du programme sur le partage, avec ses médias (un exercice de deux items par
    // nom donné) et ses bilans (le groupe CE1) ; vu du poste p, par l'un des deux montages.
    QString preparerEcole(const QStringList& exercices);
    QString vuDuPoste(int p) const;
    // Les postes lancés, leur journal relu : nom puis lignes.
    QList<QStringList> jouer(const QList<Poste>& postes);

    // Ce que chaque poste lancé rend au test, hors partage : smbnetfs a rendu vide, par
    // moments, un fichier qu'un autre programme venait d'y écrire par le même montage.
    QString sortie(int p) const { return m_sorties->filePath(u"poste%1.txt"_s.arg(p)); }

    std::unique_ptr<QTemporaryDir> m_tmp;
    std::unique_ptr<QTemporaryDir> m_sorties;
};

void TestPartages::init()
{
    m_tmp = std::make_unique<QTemporaryDir>();
    QVERIFY(m_tmp->isValid());
    m_sorties = std::make_unique<QTemporaryDir>(QCoreApplication::applicationDirPath() +
                                                u"/sorties-XXXXXX"_s);
    QVERIFY(m_sorties->isValid());
}

QString TestPartages::autrePoste() const
{
    const QString autre = qEnvironmentVariable("PLUMESON_PARTAGE_AUTRE_POSTE");
    if (autre.isEmpty())
        return m_tmp->path();
    return autre + u'/' + QDir(m_tmp->path()).dirName();
}

// Ajouts d'une ligne, d'un morceau puis de sa fin : à travers smbnetfs, un fichier ouvert en
// écriture seule pour y ajouter échouait (« Erreur E/S 5 »).
void TestPartages::ajouts_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("morceaux");
    QTest::addColumn<QByteArray>("attendu");

    QTest::newRow("lignes") << QStringList{u"en-tête"_s, u"chat : [2 s - 1 essai]"_s}
                            << QStringList()
                            << QByteArray("en-t\xeate\r\nchat : [2 s - 1 essai]\r\n");
    QTest::newRow("morceau puis sa fin")
        << QStringList{u" [3 s - 2 essais]"_s} << QStringList{u"maison : maizon"_s}
        << QByteArray("maison : maizon [3 s - 2 essais]\r\n");
    QTest::newRow("ligne vide") << QStringList{QString()} << QStringList() << QByteArray("\r\n");
}

void TestPartages::ajouts()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, morceaux);
    QFETCH(QByteArray, attendu);

    const QString chemin = m_tmp->filePath(u"Léa_Detail.txt"_s);
    CreerFichierVide(chemin);
    for (const QString& m : morceaux)
        AjouterTexte(chemin, m);
    for (const QString& l : lignes)
        AjouterLigne(chemin, l);
    QCOMPARE(lireOctets(chemin), attendu);
    // Un fichier absent n'est jamais créé.
    const QString absent = m_tmp->filePath(u"Paul_Detail.txt"_s);
    AjouterLigne(absent, u"rien"_s);
    QVERIFY(!QFile::exists(absent));
    // Son groupe supprimé d'un autre poste : rien non plus.
    AjouterLigne(m_tmp->filePath(u"CE2/Paul_Detail.txt"_s), u"rien"_s);
    // Même le dossier des bilans manque : le partage est parti (sshfs se démonte quand le
    // serveur ne répond plus), ce n'est pas l'élève qui a été supprimé.
    QString texte;
    try {
        AjouterTexte(m_tmp->filePath(u"_Bilans/CE1/Paul_Detail.txt"_s), u"rien"_s);
    } catch (const ErreurES& e) {
        texte = e.texte();
    }
    QCOMPARE(texte, texteErreurSysteme(ENOTCONN));
}

// Le même élève sur deux postes : chaque ligne arrive entière, aucune n'est perdue. Chaque
// ajout se fait sous le verrou de l'élève, comme dans une partie.
void TestPartages::ajoutsDeDeuxPostes()
{
    const QString nom = u"Léa_Detail.txt"_s;
    CreerFichierVide(m_tmp->filePath(nom));
    const QString poste[2] = {m_tmp->filePath(nom), autrePoste() + u'/' + nom};
    QStringList attendu;
    std::atomic<int> echecs = 0;
    std::thread postes[2];
    for (int p = 0; p < 2; ++p) {
        postes[p] = std::thread([&, p] {
            const QString eleve = QFileInfo(poste[p]).path() + u"/Léa.txt"_s;
            for (int i = 0; i < 40; ++i) {
                try {
                    const VerrouFichier verrou(eleve, poste[p]);
                    AjouterLigne(poste[p],
                                 u"poste %1 : ligne %2 - une réponse assez longue"_s.arg(p).arg(i));
                } catch (const ErreurES&) {
                    ++echecs;
                }
            }
        });
        for (int i = 0; i < 40; ++i)
            attendu.append(u"poste %1 : ligne %2 - une réponse assez longue"_s.arg(p).arg(i));
    }
    for (std::thread& t : postes)
        t.join();
    QCOMPARE(echecs.load(), 0);
    QStringList lues = LireLignes(poste[0]);
    lues.sort();
    attendu.sort();
    QCOMPARE(lues, attendu);
}

// Deux postes qui créent le même nom au même moment : un seul gagne, et le perdant l'apprend
// sans erreur (sshfs lui répond « accès refusé » au lieu de « existe déjà »).
void TestPartages::creationExclusiveDeDeuxPostes()
{
    constexpr int NOMS = 60;
    const QString dossier[2] = {m_tmp->path() + u'/', autrePoste() + u'/'};
    std::atomic<int> gagnes[NOMS] = {};
    const QString erreur = enMemeTemps(2, [&](int p) {
        for (int i = 0; i < NOMS; ++i) {
            if (CreerFichierExclusif(dossier[p] + u"Bilan_%1.txt"_s.arg(i)))
                ++gagnes[i];
        }
    });
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    int doubles = 0;
    for (int i = 0; i < NOMS; ++i) {
        QVERIFY(gagnes[i] >= 1);
        QVERIFY(QFile::exists(dossier[0] + u"Bilan_%1.txt"_s.arg(i)));
        doubles += gagnes[i] == 2 ? 1 : 0;
    }
    if (doubles > 0 && genrePartage() == u"samba"_s) {
        // smbnetfs ne transmet pas l'exclusivité : le journal s'en remet à son nom au hasard.
        QSKIP(qPrintable(u"création exclusive non exclusive entre deux postes sur ce partage "
                         "(%1 noms sur %2 créés par les deux) : les journaux reposent sur "
                         "leur nombre au hasard"_s.arg(doubles)
                             .arg(NOMS)));
    }
    QCOMPARE(doubles, 0);
}

// Le même élève sur deux postes, qui réécrivent ses réussites au même moment, souvent : rien
// n'est perdu, rien ne compte deux fois, aucun temporaire ne reste.
void TestPartages::reussitesDeDeuxPostes()
{
    constexpr int FOIS = 25;
    const QString dossier[2] = {m_tmp->path() + u'/', autrePoste() + u'/'};
    QVERIFY(QDir().mkpath(dossier[0] + u"CE1"_s));
    ecrireTexte(dossier[0] + u"CE1/Léa.txt"_s, u"chat|0\n"_s);
    const QString erreur = enMemeTemps(2, [&](int p) {
        Etat etat;
        etat.NomEleve = u"Léa"_s;
        etat.DossierBilans = dossier[p];
        etat.DossierGroupe = dossier[p] + u"CE1/"_s;
        LireReussites(etat);
        for (int i = 0; i < FOIS; ++i) {
            NoterReussite(etat, u"chat"_s);
            NoterReussite(etat, u"poste%1 mot%2"_s.arg(p).arg(i));
            EcrireReussites(etat);
        }
    });
    QVERIFY2(erreur.isEmpty(), qPrintable(erreur));
    QStringList attendu{u"chat|%1"_s.arg(2 * FOIS)};
    for (int p = 0; p < 2; ++p)
        for (int i = 0; i < FOIS; ++i)
            attendu.append(u"poste%1 mot%2|1"_s.arg(p).arg(i));
    QStringList lues = LireLignes(dossier[0] + u"CE1/Léa.txt"_s);
    lues.sort();
    attendu.sort();
    QCOMPARE(lues, attendu);
    const QStringList restes = QDir(dossier[0] + u"CE1"_s).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(restes, (QStringList{u".Léa.txt.verrou"_s, u"Léa.txt"_s}));
}

// Un autre poste lit le fichier au moment où celui-ci le remplace. À travers smbnetfs, le
// remplacement échouait (« Erreur E/S 17 ») tant que l'autre le tenait ouvert, et le nouveau
// contenu était jeté : il prend la place dès que l'autre a fermé, et rien n'est perdu.
void TestPartages::remplacementPendantUneLecture()
{
    const QString ici = m_tmp->filePath(u"Léa.txt"_s);
    ecrireOctets(ici, "chat|1\r\n");
    QFile lecteur(autrePoste() + u"/Léa.txt"_s);
    QVERIFY(lecteur.open(QIODevice::ReadOnly));
    QCOMPARE(lecteur.readAll(), QByteArray("chat|1\r\n"));
    // Fermé pendant que ce poste remplace, ou avant sur une machine lente : le résultat est
    // le même.
    std::thread fermer([&] {
        QThread::msleep(300);
        lecteur.close();
    });
    const QString erreur = texteErreur([&] { EcrireFichierAtomique(ici, "chat|2\r\n"); });
    fermer.join();
    QCOMPARE(erreur, QString());
    QCOMPARE(lireOctets(ici), QByteArray("chat|2\r\n"));
}

QString TestPartages::preparerEcole(const QStringList& exercices)
{
    const QString ecole = m_tmp->path() + u"/ecole/"_s;
    QDir().mkpath(ecole + u"_Bilans/CE1"_s);
    for (const QString& e : exercices) {
        QDir().mkpath(ecole + u"_Medias/"_s + e);
        for (const QString& item : {u"chat.wav"_s, u"loup.wav"_s})
            ecrireOctets(ecole + u"_Medias/"_s + e + u'/' + item, {});
    }
    return ecole;
}

QString TestPartages::vuDuPoste(int p) const
{
    return (p % 2 == 0 ? m_tmp->path() : autrePoste()) + u"/ecole/"_s;
}

QList<QStringList> TestPartages::jouer(const QList<Poste>& postes)
{
    QString erreurs;
    const bool finis = lancerPostes(postes, erreurs);
    [&] { QVERIFY2(finis, qPrintable(erreurs)); }();
    QList<QStringList> journaux;
    for (const Poste& p : postes)
        journaux.append(lireTexte(p.sortie).split(u'\n'));
    return journaux;
}

// Dix postes, dix élèves d'un même groupe, en même temps : chaque poste écrit son propre
// journal (leurs noms tirés au même hasard), et le détail de chaque élève reçoit toutes ses
// lignes, entières, dans l'ordre.
void TestPartages::dixPostes()
{
    constexpr int POSTES = 10;
    constexpr int FOIS = 4;
    QStringList exercices;
    QList<Poste> postes;
    for (int p = 0; p < POSTES; ++p) {
        exercices.append(u"Exercice %1"_s.arg(p));
        postes.append({vuDuPoste(p), u"Élève%1"_s.arg(p), exercices.last(), FOIS, sortie(p)});
    }
    const QString ecole = preparerEcole(exercices);
    const QList<QStringList> journaux = jouer(postes);
    if (QTest::currentTestFailed())
        return;

    // Un journal qui reçoit les lignes d'un autre poste : le nom tiré n'était pas à lui seul.
    int melanges = 0;
    for (int p = 0; p < POSTES; ++p) {
        const QStringList journal = journaux.at(p).mid(1);
        melanges += journal.filter(u"Exercice sur ["_s).size() != FOIS ? 1 : 0;
    }
    if (melanges > 0 && genrePartage() == u"samba"_s) {
        // smbnetfs ne transmet pas l'exclusivité d'une création (voir plus haut).
        QSKIP(qPrintable(
            u"%1 journaux sur %2 écrits par deux postes sur ce partage"_s.arg(melanges).arg(
                POSTES)));
    }
    for (int p = 0; p < POSTES; ++p) {
        const QStringList journal = journaux.at(p).mid(1);
        QCOMPARE(journal.filter(u"Exercice sur ["_s), journal.filter(u"[Exercice %1]"_s.arg(p)));
        QCOMPARE(journal.filter(u"Exercice sur ["_s).size(), FOIS);
        const QString detail = ecole + u"_Bilans/CE1/Élève%1_Detail.txt"_s.arg(p);
        QCOMPARE(lireTexte(detail).split(u'\n'), commeLeDetail(journal));
        QCOMPARE(LireLignes(ecole + u"_Bilans/CE1/Élève%1_Exos.txt"_s.arg(p))
                     .filter(u"| Terminé    |   10 /  10 | Exercice %1"_s.arg(p))
                     .size(),
                 FOIS);
    }
}

// Le même élève sur deux postes, vingt exercices chacun, en même temps : aucun exercice ni
// aucune ligne n'est perdu ou coupé, et chaque réussite compte une fois.
void TestPartages::memeEleveSurDeuxPostes()
{
    constexpr int FOIS = 20;
    const QString ecole = preparerEcole({u"Chats"_s, u"Loups"_s});
    ecrireTexte(ecole + u"_Bilans/CE1/Léa.txt"_s, u"chat|3-0\n"_s);
    // Des journaux à chacun : seul le détail de l'élève est commun aux deux postes.
    const QList<QStringList> journaux =
        jouer({{vuDuPoste(0), u"Léa"_s, u"Chats"_s, FOIS, sortie(0), 1},
               {vuDuPoste(1), u"Léa"_s, u"Loups"_s, FOIS, sortie(1), 1001}});
    if (QTest::currentTestFailed())
        return;

    const QString groupe = ecole + u"_Bilans/CE1/"_s;
    // Chaque fichier finit par sa fin de ligne : rien après elle.
    const auto lignes = [](const QString& texte) { return texte.chopped(1).split(u'\n'); };
    QStringList detail = lignes(lireTexte(groupe + u"Léa_Detail.txt"_s));
    QStringList attendu;
    for (const QStringList& journal : journaux)
        attendu += commeLeDetail(lignes(journal.mid(1).join(u'\n')));
    detail.sort();
    attendu.sort();
    const QStringList exos = LireLignes(groupe + u"Léa_Exos.txt"_s);
    QStringList reussites = LireLignes(groupe + u"Léa.txt"_s);
    reussites.sort();
    QCOMPARE(reussites, (QStringList{u"chat|3-%1"_s.arg(2 * FOIS), u"loup|%1"_s.arg(2 * FOIS)}));
    QCOMPARE(detail, attendu);
    QCOMPARE(exos.filter(u"| Terminé    |   10 /  10 | Chats"_s).size(), FOIS);
    QCOMPARE(exos.filter(u"| Terminé    |   10 /  10 | Loups"_s).size(), FOIS);
}

// Un poste lancé par dixPostes() ou memeEleveSurDeuxPostes() : l'élève admis fait ses
// exercices l'un après l'autre, chaque item juste du premier coup, comme par la fenêtre.
void TestPartages::poste()
{
    const QStringList r = qEnvironmentVariable("PLUMESON_POSTE").split(u'|');
    if (r.size() != 6)
        QSKIP("seulement lancé par un autre cas, comme un poste de la classe");
    const Poste poste{r.at(0), r.at(1), r.at(2), r.at(3).toInt(), r.at(4), r.at(5).toInt()};
    Banc banc(poste.racine);
    Contexte& ctx = banc.ctx;
    Etat& etat = ctx.etat;
    etat.DossierMedias = poste.racine + u"_Medias/"_s;
    etat.DossierBilans = poste.racine + u"_Bilans/"_s;
    etat.ReponsesNecessaires = 999;
    etat.ImpressionAutorisee = false;
    // Les postes de dixPostes() tirent tous les mêmes noms de journal, dans le même ordre.
    for (int i = 0; i < 40; ++i)
        banc.hasard.imposes.append(poste.tirage + i);
    CreerJournalTemporaire(ctx);
    banc.hasard.imposes.clear();
    const QString groupe = etat.DossierBilans + u"CE1/"_s;
    for (const QString& suffixe : {u".txt"_s, u"_Detail.txt"_s, u"_Exos.txt"_s}) {
        if (!QFile::exists(groupe + poste.eleve + suffixe))
            CreerFichierExclusif(groupe + poste.eleve + suffixe);
    }
    int ouvertures = 0;
    banc.fenetres.surForm2 = [&] {
        if (++ouvertures > poste.exercices) {
            // Le journal relu avant la fermeture, qui l'efface.
            ecrireTexte(poste.sortie, QFileInfo(etat.JournalTemporaire).fileName() + u'\n' +
                                          lireTexte(etat.JournalTemporaire));
            ctx.termine = true;
            return;
        }
        etat.NomEleve = poste.eleve;
        etat.NomGroupe = u"CE1"_s;
        etat.DossierGroupe = groupe;
        LireReussites(etat);
        etat.DossierExercice = etat.DossierMedias + poste.exercice;
    };
    for (int i = 0; i < poste.exercices; ++i)
        banc.boites.reponses.append(true);
    const auto agir = [&](const std::function<void()>& action) {
        QVERIFY2(executerAction(ctx, action), qPrintable(banc.trace.join(u'\n')));
    };
    agir([&] { DemarrerExercice(ctx); });
    while (!ctx.termine && !QTest::currentTestFailed()) {
        agir([&] { bEntendreClick(ctx); });
        Timer1Timer(ctx);
        ctx.form1.eSaisie = QFileInfo(etat.ItemCourant).completeBaseName();
        agir([&] { VerifierReponse(ctx); });
    }
    ctx.termine = false;
    agir([&] { FormClose(ctx); });
    QCOMPARE(banc.traces(u"erreur"_s), QStringList());
}

// Le serveur arrêté pendant la partie (sur_partage.sh l'arrête et nomme un fichier qui
// existait) : l'ajout dit que le dossier partagé ne répond plus, jamais un silence.
void TestPartages::partageParti()
{
    const QString chemin = qEnvironmentVariable("PLUMESON_FICHIER_PARTI");
    if (chemin.isEmpty())
        QSKIP("seulement sur un partage dont le serveur vient d'être arrêté");
    QString texte;
    try {
        AjouterLigne(chemin, u"une réponse"_s);
    } catch (const ErreurES& e) {
        texte = e.texte();
    }
    QCOMPARE(texte, texteErreurSysteme(ENOTCONN));
}

// Chiffres pour comparer un partage au disque local (sur_partage.sh et mesures.sh) : rien
// n'est vérifié ici sur le temps.
void TestPartages::mesures()
{
    if (qEnvironmentVariableIsEmpty("PLUMESON_MESURES"))
        QSKIP("mesures demandées seulement (PLUMESON_MESURES=1)");
    constexpr int FOIS = 30;
    const QString detail = m_tmp->filePath(u"Léa_Detail.txt"_s);
    CreerFichierVide(detail);
    QElapsedTimer chrono;
    chrono.start();
    for (int i = 0; i < FOIS; ++i)
        AjouterLigne(detail, u"maison : maizon - mézon [12 s - 3 essais]"_s);
    const double ajout = double(chrono.nsecsElapsed()) / 1e6 / FOIS;
    // Comme dans une partie : sous le verrou de l'élève.
    chrono.restart();
    for (int i = 0; i < FOIS; ++i) {
        const VerrouFichier verrou(m_tmp->filePath(u"Léa.txt"_s), detail);
        AjouterLigne(detail, u"maison : maizon - mézon [12 s - 3 essais]"_s);
    }
    const double ajoutVerrou = double(chrono.nsecsElapsed()) / 1e6 / FOIS;

    Etat etat;
    etat.NomEleve = u"Léa"_s;
    etat.DossierBilans = m_tmp->path() + u'/';
    etat.DossierGroupe = m_tmp->path() + u"/CE1/"_s;
    etat.ReponsesNecessaires = 3;
    QVERIFY(QDir().mkpath(etat.DossierGroupe));
    ecrireTexte(CheminReussites(etat), {});
    LireReussites(etat);
    chrono.restart();
    for (int i = 0; i < FOIS; ++i) {
        NoterReussite(etat, u"mot %1"_s.arg(i));
        EcrireReussites(etat);
    }
    const double maitrise = double(chrono.nsecsElapsed()) / 1e6 / FOIS;
    const QString ou = genrePartage().isEmpty() ? u"disque local"_s : genrePartage();
    qInfo().noquote() << u"mesure %1 : ajout d'une ligne de résultat %2 ms (sous le verrou de "
                         "l'élève %3 ms), écriture des réussites %4 ms (moyenne de %5)"_s.arg(ou)
                             .arg(ajout, 0, 'f', 2)
                             .arg(ajoutVerrou, 0, 'f', 2)
                             .arg(maitrise, 0, 'f', 2)
                             .arg(FOIS);
}

QTEST_GUILESS_MAIN(TestPartages)
#include "tst_Partages.moc"
