// Analyse des erreurs d'un élève et d'un groupe : périodes, filtre par dossier, totaux de
// la classe lus dans un vrai dossier de groupe, sans jamais y écrire.

#include "Analyse.h"
#include "ErreurES.h"
#include "FauxPhonemiseur.h"
#include "Fichiers.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

ExerciceDetail exercice(QDate date, const QString& dateTexte, const QString& dossier)
{
    ExerciceDetail e;
    e.date = date;
    e.dateTexte = dateTexte;
    e.dossier = dossier;
    return e;
}

QStringList datesTextes(const QList<ExerciceDetail>& exercices)
{
    QStringList dates;
    for (const ExerciceDetail& e : exercices)
        dates << e.dateTexte;
    return dates;
}

// Les types d'un essai faux tels que les donne l'analyse d'une erreur : les totaux doivent
// en être la somme, quelle que soit la façon dont chaque essai est classé.
std::array<int, NombreTypesErreur> typesAttendus(const QList<QPair<QStringList, QString>>& essais)
{
    std::array<int, NombreTypesErreur> totaux{};
    test::FauxPhonemiseur phonemiseur;
    for (const auto& [reponses, ecrit] : essais) {
        for (TypeErreur t : AnalyserErreur(reponses, ecrit, &phonemiseur).types)
            ++totaux[size_t(t)];
    }
    return totaux;
}

// Chaque fichier d'un dossier, son contenu et sa date : ce que l'analyse ne doit pas changer.
QStringList etatDuDossier(const QString& dossier)
{
    QStringList etat;
    QDirIterator it(dossier, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString chemin = it.next();
        const QFileInfo info(chemin);
        etat << chemin + u' ' + QString::number(info.lastModified().toMSecsSinceEpoch()) + u' ' +
                    QString::fromLatin1(lireOctets(chemin).toHex());
    }
    etat.sort();
    return etat;
}

const QString Tirets = u"--------------------------------------------------------------------\n"_s;

} // namespace

class TestAnalyse : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void nomsDesPeriodes();
    void periodes_data();
    void periodes();
    void eleve();
    void memeErreurAnalyseeUneFois();
    void classe_data();
    void classe();
    void fichierIllisible();

private:
    QTemporaryDir m_tmp;
    QString m_bilans;
    QString m_groupe;
};

// Un groupe de trois élèves : Léa et Tom ont travaillé, Zoé pas encore ; "Notes_CE1.txt"
// n'est pas un élève.
void TestAnalyse::initTestCase()
{
    m_bilans = m_tmp.path() + u'/';
    m_groupe = m_bilans + u"CE1/"_s;
    QVERIFY(QDir().mkpath(m_groupe));
    for (const QString& nom : {u"Léa"_s, u"Tom"_s, u"Zoé"_s})
        ecrireOctets(m_groupe + nom + u".txt"_s, {});
    ecrireTexte(m_groupe + u"Notes_CE1.txt"_s, u"chien : chiens - chiennes [9 s - 3 essais]\n"_s);
    ecrireTexte(m_groupe + u"Léa_Detail.txt"_s,
                u"14/12/2023 à 10:32:05 - 2 items - Exercice sur [Dictées 1]\n"
                u"maison : maizon - mézon [25 s - 3 essais]\n"
                u"le chat : [4 s - 1 essai]\n"
                u"maison : [3 s - 1 essai (déjà tenté)]\n"
                u"\nTemps exercice : 32 s.\nScore : 8/10.\n"_s +
                    Tirets +
                    u"15/12/2023 à 09:00:00 - 1 item - Exercice sur [Chiens]\n"
                    u"ligne retouchée à la main\n"
                    u"chien : chiens\n\nExercice interrompu après 20 s.\n"_s +
                    Tirets);
    ecrireTexte(m_groupe + u"Tom_Detail.txt"_s,
                u"14/12/2023 à 14:00:00 - 2 items - Exercice sur [Dictées 1]\n"
                u"le chat : [2 s - 1 essai]\n"
                u"maison : maizon [9 s - 2 essais]\n"
                u"\nTemps exercice : 11 s.\nScore : 6/10.\n"_s +
                    Tirets);
    ecrireOctets(m_groupe + u"Zoé_Detail.txt"_s, {});
}

void TestAnalyse::nomsDesPeriodes()
{
    QStringList noms;
    for (Periode p : ToutesLesPeriodes())
        noms << NomPeriode(p);
    QCOMPARE(noms, (QStringList{u"Le dernier exercice"_s, u"Les 30 derniers jours"_s,
                                u"L'année scolaire"_s, u"Tout"_s}));
}

void TestAnalyse::periodes_data()
{
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<QDate>("aujourdhui");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QStringList>("gardes");

    const QDate juin(2024, 6, 13);
    QTest::newRow("tout") << Periode::Tout << juin << QString()
                          << QStringList{u"31/08/2023"_s, u"01/09/2023"_s, u"14/05/2024"_s,
                                         u"15/05/2024"_s, u"13/06/2024"_s, u"hier"_s};
    QTest::newRow("tout, un dossier")
        << Periode::Tout << juin << u"Dictées"_s
        << QStringList{u"31/08/2023"_s, u"14/05/2024"_s, u"15/05/2024"_s, u"hier"_s};
    QTest::newRow("dernier exercice, même sans date")
        << Periode::DernierExercice << juin << QString() << QStringList{u"hier"_s};
    QTest::newRow("dernier exercice du dossier")
        << Periode::DernierExercice << juin << u"Chiens"_s << QStringList{u"13/06/2024"_s};
    QTest::newRow("30 jours : aujourd'hui et les 29 d'avant")
        << Periode::TrenteJours << juin << QString()
        << QStringList{u"15/05/2024"_s, u"13/06/2024"_s};
    QTest::newRow("année scolaire depuis le 1er septembre")
        << Periode::AnneeScolaire << juin << QString()
        << QStringList{u"01/09/2023"_s, u"14/05/2024"_s, u"15/05/2024"_s, u"13/06/2024"_s};
    QTest::newRow("le 31 août finit l'année") << Periode::AnneeScolaire << QDate(2023, 8, 31)
                                              << QString() << QStringList{u"31/08/2023"_s};
    QTest::newRow("le 1er septembre en commence une")
        << Periode::AnneeScolaire << QDate(2023, 9, 1) << QString() << QStringList{u"01/09/2023"_s};
    QTest::newRow("30 jours à cheval sur deux années")
        << Periode::TrenteJours << QDate(2023, 9, 1) << QString()
        << QStringList{u"31/08/2023"_s, u"01/09/2023"_s};
    QTest::newRow("année scolaire d'un dossier") << Periode::AnneeScolaire << juin << u"Chiens"_s
                                                 << QStringList{u"01/09/2023"_s, u"13/06/2024"_s};
}

void TestAnalyse::periodes()
{
    QFETCH(Periode, periode);
    QFETCH(QDate, aujourdhui);
    QFETCH(QString, dossier);
    QFETCH(QStringList, gardes);
    const QList<ExerciceDetail> exercices{
        exercice(QDate(2023, 8, 31), u"31/08/2023"_s, u"Dictées"_s),
        exercice(QDate(2023, 9, 1), u"01/09/2023"_s, u"Chiens"_s),
        exercice(QDate(2024, 5, 14), u"14/05/2024"_s, u"Dictées"_s),
        exercice(QDate(2024, 5, 15), u"15/05/2024"_s, u"Dictées"_s),
        exercice(QDate(2024, 6, 13), u"13/06/2024"_s, u"Chiens"_s),
        exercice(QDate(), u"hier"_s, u"Dictées"_s),
    };
    QCOMPARE(datesTextes(ExercicesDeLaPeriode(exercices, periode, aujourdhui, dossier)), gardes);
}

// Les erreurs d'un élève dans l'ordre du fichier, celles de la période seulement, et le
// résumé par type : le plus fréquent d'abord, deux exemples différents au plus.
void TestAnalyse::eleve()
{
    const LectureDetail lecture =
        LireDetail(u"10/06/2024 à 10:00:00 - 2 items - Exercice sur [Vieux]\n"
                   u"bateau : bato [5 s - 2 essais]\n"_s +
                   Tirets +
                   u"12/06/2024 à 10:00:00 - 3 items - Exercice sur [Dictées]\n"
                   u"élève : eleve - élêve - eleve [5 s - 4 essais]\n"
                   u"chat     chats : chatts [3 s - 2 essais]\n"
                   u"illisible\n"_s);
    test::FauxPhonemiseur phonemiseur;
    const AnalyseEleve a = AnalyserEleve(lecture, Periode::DernierExercice, QDate(2024, 6, 13),
                                         &phonemiseur, u"Léa"_s);

    QStringList erreurs;
    for (const ErreurDatee& e : a.erreurs)
        erreurs << u"%1 %2 %3 %4→%5"_s.arg(e.eleve, e.date.toString(Qt::ISODate), e.dossier,
                                           e.analyse.attendu, e.analyse.ecrit);
    QCOMPARE(erreurs, (QStringList{u"Léa 2024-06-12 Dictées élève→eleve"_s,
                                   u"Léa 2024-06-12 Dictées élève→élêve"_s,
                                   u"Léa 2024-06-12 Dictées élève→eleve"_s,
                                   u"Léa 2024-06-12 Dictées chats→chatts"_s}));
    QCOMPARE(a.lignesIllisibles, 1);

    const auto totaux = typesAttendus({{{u"élève"_s}, u"eleve"_s},
                                       {{u"élève"_s}, u"élêve"_s},
                                       {{u"élève"_s}, u"eleve"_s},
                                       {{u"chat"_s, u"chats"_s}, u"chatts"_s}});
    int nombreTypes = 0;
    for (int n : totaux)
        nombreTypes += n > 0;
    QCOMPARE(a.resume.size(), nombreTypes);
    for (qsizetype i = 0; i < a.resume.size(); ++i) {
        const ResumeType& r = a.resume[i];
        QCOMPARE(r.nombre, totaux[size_t(r.type)]);
        if (i > 0)
            QVERIFY(a.resume[i - 1].nombre >= r.nombre);
        QVERIFY(!r.exemples.isEmpty() && r.exemples.size() <= 2);
        QCOMPARE(QSet<QString>(r.exemples.begin(), r.exemples.end()).size(), r.exemples.size());
    }
}

// Une classe refait sans cesse les mêmes fautes : chacune ne passe qu'une fois par le
// phonémiseur, si souvent qu'elle revienne.
void TestAnalyse::memeErreurAnalyseeUneFois()
{
    const QString entete = u"12/06/2024 à 10:00:00 - 1 item - Exercice sur [Dictées]\n"_s;
    const QString ligne = u"oiseau : oiso - oizo [5 s - 3 essais]\n"_s;
    test::FauxPhonemiseur une;
    AnalyserEleve(LireDetail(entete + ligne), Periode::Tout, QDate(2024, 6, 13), &une);
    test::FauxPhonemiseur cent;
    const AnalyseEleve a = AnalyserEleve(LireDetail(entete + ligne.repeated(100)), Periode::Tout,
                                         QDate(2024, 6, 13), &cent);
    QCOMPARE(a.erreurs.size(), 200);
    QCOMPARE(cent.appels, une.appels);

    // Dans la classe, sans la liste des erreurs, chaque essai compte encore.
    QTemporaryDir tmp;
    const QString groupe = tmp.path() + u"/CM1/"_s;
    QVERIFY(QDir().mkpath(groupe));
    ecrireOctets(groupe + u"Léo.txt"_s, {});
    ecrireTexte(groupe + u"Léo_Detail.txt"_s, entete + ligne.repeated(100));
    test::FauxPhonemiseur classe;
    const BilanClasse bilan =
        AnalyserGroupe(tmp.path() + u'/', groupe, Periode::Tout, QDate(2024, 6, 13), {}, &classe);
    QCOMPARE(classe.appels, une.appels);
    std::array<int, NombreTypesErreur> parType{};
    for (const ResumeType& r : a.resume)
        parType[size_t(r.type)] = r.nombre;
    QVERIFY(bilan.parType == parType);
    QVERIFY(bilan.eleves.value(0).parType == parType);
    QCOMPARE(bilan.itemsManques.size(), 1);
    QCOMPARE(bilan.itemsManques[0].essais, 200);
}

void TestAnalyse::classe_data()
{
    QTest::addColumn<Periode>("periode");
    QTest::addColumn<QString>("dossier");
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("manques");
    QTest::addColumn<QStringList>("erreurs");

    QTest::newRow("tous les dossiers")
        << Periode::Tout << QString()
        << QStringList{u"Léa 2 4 2 50%"_s, u"Tom 1 2 1 50%"_s, u"Zoé 0 0 0 0%"_s}
        << QStringList{u"maison 2 3"_s, u"chien 1 1"_s}
        << QStringList{u"Léa Dictées 1 maison→maizon"_s, u"Léa Dictées 1 maison→mézon"_s,
                       u"Léa Chiens chien→chiens"_s, u"Tom Dictées 1 maison→maizon"_s};
    QTest::newRow("un dossier") << Periode::Tout << u"Chiens"_s
                                << QStringList{u"Léa 1 1 0 0%"_s, u"Tom 0 0 0 0%"_s,
                                               u"Zoé 0 0 0 0%"_s}
                                << QStringList{u"chien 1 1"_s}
                                << QStringList{u"Léa Chiens chien→chiens"_s};
    QTest::newRow("dernier exercice de chacun")
        << Periode::DernierExercice << QString()
        << QStringList{u"Léa 1 1 0 0%"_s, u"Tom 1 2 1 50%"_s, u"Zoé 0 0 0 0%"_s}
        << QStringList{u"chien 1 1"_s, u"maison 1 1"_s}
        << QStringList{u"Léa Chiens chien→chiens"_s, u"Tom Dictées 1 maison→maizon"_s};
    QTest::newRow("dernier exercice du dossier")
        << Periode::DernierExercice << u"Dictées 1"_s
        << QStringList{u"Léa 1 3 2 67%"_s, u"Tom 1 2 1 50%"_s, u"Zoé 0 0 0 0%"_s}
        << QStringList{u"maison 2 3"_s}
        << QStringList{u"Léa Dictées 1 maison→maizon"_s, u"Léa Dictées 1 maison→mézon"_s,
                       u"Tom Dictées 1 maison→maizon"_s};
}

// Les totaux d'un vrai dossier de groupe (Windows-1252, CR LF), lus sans rien y changer.
void TestAnalyse::classe()
{
    QFETCH(Periode, periode);
    QFETCH(QString, dossier);
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, manques);
    QFETCH(QStringList, erreurs);

    const QStringList avant = etatDuDossier(m_bilans);
    test::FauxPhonemiseur phonemiseur;
    const BilanClasse bilan = AnalyserGroupe(m_bilans, m_groupe, periode, QDate(2024, 6, 13),
                                             dossier, &phonemiseur, ListeErreurs::Faite);
    QCOMPARE(etatDuDossier(m_bilans), avant);

    QStringList obtenues;
    for (const LigneClasse& l : bilan.eleves)
        obtenues << u"%1 %2 %3 %4 %5%"_s.arg(l.eleve)
                        .arg(l.exercices)
                        .arg(l.items)
                        .arg(l.reussisPremier)
                        .arg(l.pourcentPremier());
    QCOMPARE(obtenues, lignes);

    QStringList obtenus;
    for (const ItemManque& m : bilan.itemsManques)
        obtenus << u"%1 %2 %3"_s.arg(m.item).arg(m.eleves).arg(m.essais);
    QCOMPARE(obtenus, manques);

    QList<QPair<QStringList, QString>> essais;
    QStringList dites;
    for (const ErreurDatee& e : bilan.erreurs) {
        dites << u"%1 %2 %3→%4"_s.arg(e.eleve, e.dossier, e.analyse.attendu, e.analyse.ecrit);
        essais.append({{e.analyse.attendu}, e.analyse.ecrit});
    }
    QCOMPARE(dites, erreurs);

    // Les totaux par type : la somme des élèves, et celle des essais faux.
    const auto totaux = typesAttendus(essais);
    for (int t = 0; t < NombreTypesErreur; ++t) {
        int somme = 0;
        for (const LigneClasse& l : bilan.eleves)
            somme += l.parType[size_t(t)];
        QCOMPARE(bilan.parType[size_t(t)], totaux[size_t(t)]);
        QCOMPARE(somme, totaux[size_t(t)]);
    }

    // Sans la liste des erreurs, les types se comptent pareil.
    const BilanClasse sans =
        AnalyserGroupe(m_bilans, m_groupe, periode, QDate(2024, 6, 13), dossier, &phonemiseur);
    QVERIFY(sans.erreurs.isEmpty());
    QVERIFY(sans.parType == bilan.parType);
    QCOMPARE(sans.eleves.size(), bilan.eleves.size());
    for (qsizetype i = 0; i < sans.eleves.size(); ++i)
        QVERIFY(sans.eleves[i].parType == bilan.eleves[i].parType);

    // Le filtre propose tous les dossiers de la période, même quand un seul est choisi.
    QCOMPARE(bilan.dossiers, (QStringList{u"Chiens"_s, u"Dictées 1"_s}));
    QCOMPARE(bilan.lignesIllisibles, 1);
}

// Un fichier de détail qui ne se lit pas arrête l'analyse en le nommant.
void TestAnalyse::fichierIllisible()
{
    QTemporaryDir tmp;
    const QString bilans = tmp.path() + u'/';
    const QString groupe = bilans + u"CM2/"_s;
    QVERIFY(QDir().mkpath(groupe + u"Tom_Detail.txt"_s));
    ecrireOctets(groupe + u"Léa.txt"_s, {});
    ecrireOctets(groupe + u"Tom.txt"_s, {});
    ecrireTexte(
        groupe + u"Léa_Detail.txt"_s,
        u"12/06/2024 à 10:00:00 - 1 item - Exercice sur [Dictées]\nchat : [2 s - 1 essai]\n"_s);
    try {
        AnalyserGroupe(bilans, groupe, Periode::Tout, QDate(2024, 6, 13), {}, nullptr);
        QFAIL("analysé sans erreur");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), u"Impossible d'ouvrir le fichier %1. Accès au fichier refusé"_s.arg(
                                QDir::toNativeSeparators(groupe + u"Tom_Detail.txt"_s)));
    }
}

QTEST_GUILESS_MAIN(TestAnalyse)
#include "tst_Analyse.moc"
