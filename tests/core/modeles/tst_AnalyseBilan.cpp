// La page "Analyse" du bilan : les essais faux de la période groupés par exercice, le compte
// par type, les avis (lignes illisibles, sons indisponibles), la phrase d'une période sans
// erreur, le texte imprimé ; et la fenêtre des bilans qui la calcule depuis le détail déjà
// chargé, sans rien relire ni écrire.

#include "Partie.h"

#include "AnalyseBilan.h"
#include "Bilans.h"
#include "FauxPhonemiseur.h"

#include <QDirIterator>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

Q_DECLARE_METATYPE(plumeson::Periode)

namespace {

QString fin(const QString& score)
{
    return u"\nTemps exercice : 1 min 2 s.\nScore : "_s + score + u".\n"_s + QString(68, u'-') +
           u'\n';
}

// Quatre exercices, vus le 14/12/2023 : un de l'année scolaire passée, un d'octobre, et deux
// du jour sur le même dossier, que seule l'heure sépare.
const QString DETAIL = u"10/06/2023 à 09:00:00 - 1 item - Exercice sur [Animaux]\n"_s
                       u"chien : chein [8 s - 2 essais]\n"_s +
                       fin(u"3/5"_s) +
                       u"20/10/2023 à 14:10:00 - 2 items - Exercice sur [Dictées 1]\n"_s
                       u"maison : maizon - mézon [25 s - 3 essais]\n"_s
                       u"le chat : [4 s - 1 essai]\n"_s +
                       fin(u"7/10"_s) +
                       u"14/12/2023 à 09:00:00 - 1 item - Exercice sur [Dictées 1]\n"_s
                       u"été : ete [6 s - 2 essais]\n"_s +
                       fin(u"3/5"_s) +
                       u"14/12/2023 à 10:00:00 - 1 item - Exercice sur [Dictées 1]\n"_s
                       u"poisson : poison [7 s - 2 essais]\n"_s +
                       fin(u"3/5"_s);

const QDate AUJOURDHUI(2023, 12, 14);

// Ce qu'entend l'élève : "maizon" et "mézon" sonnent comme "maison", "ete" comme "été".
struct Sons : FauxPhonemiseur {
    Sons()
    {
        table = {{u"maison"_s, u"mɛzɔ̃"_s}, {u"maizon"_s, u"mɛzɔ̃"_s}, {u"mézon"_s, u"mezɔ̃"_s},
                 {u"été"_s, u"ete"_s},     {u"ete"_s, u"ete"_s},     {u"poisson"_s, u"pwasɔ̃"_s},
                 {u"poison"_s, u"pwazɔ̃"_s}};
    }
};

// Les groupes de la page : "# titre", puis chaque essai "attendu : écarts (types)".
QStringList groupes(const PageAnalyse& page)
{
    QStringList l;
    for (const ExerciceAnalyse& e : page.exercices) {
        l << u"# "_s + e.titre;
        for (const EssaiAnalyse& essai : e.essais)
            l << essai.attendu + u" : "_s + DifferenceEnTexte(essai.ecarts) + u" ("_s +
                     essai.types + u')';
    }
    return l;
}

const QString LEGENDE =
    u"Légende : [a→o] lettre changée, [-e] lettre oubliée, [+e] lettre en trop"_s;
const QString ILLISIBLE = u"\u0007 morceau de fichier abîmé\n"_s;
const QString SONS_INDISPONIBLES =
    u"Sans la synthèse vocale, absente de cet ordinateur, les types liés aux sons (phonétique, "
    u"phonogramme, homophone) ne sont pas disponibles : l'analyse se fait sur les lettres "
    u"seules."_s;

// Léa (le détail ci-dessus) et Tom (un essai faux) dans le groupe CE1, vus le 14/12/2023.
struct Classe : Partie {
    Sons sons;
    Classe()
    {
        ecrireTexte(groupe + u"Léa_Detail.txt"_s, DETAIL);
        ecrireTexte(groupe + u"Tom_Detail.txt"_s,
                    u"01/12/2023 à 08:00:00 - 1 item - Exercice sur [Animaux]\n"_s
                    u"loup : lou [3 s - 2 essais]\n"_s +
                        fin(u"3/5"_s));
        for (const QString& nom : {u"Léa"_s, u"Tom"_s})
            ecrireOctets(groupe + nom + u".txt"_s, {});
        ctx.etat.NomGroupe = u"CE1"_s;
        ctx.etat.NomEleve = u"Léa"_s;
        ctx.etat.DossierGroupe = groupe;
        ctx.phonemiseur = &sons;
    }
    void ouvrir(bool enseignant, const QString& eleve = u"Léa"_s)
    {
        ctx.etat.ModeEnseignant = enseignant;
        QVERIFY(Bilans::FormActivate(ctx, u"CE1"_s, eleve));
    }
    void choisirPeriode(Periode p)
    {
        ctx.bilans.cPeriode.choisi = int(ToutesLesPeriodes().indexOf(p));
        QVERIFY(Bilans::cPeriodeChange(ctx));
    }
    // Chaque fichier sous la racine et ses octets.
    QStringList instantane() const
    {
        QStringList l;
        QDirIterator it(racine(), QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString f = it.next();
            l << f + u'=' + QString::fromLatin1(lireOctets(f).toHex());
        }
        l.sort();
        return l;
    }
};

} // namespace

class TestAnalyseBilan : public QObject {
    Q_OBJECT

private slots:
    void periodes_data()
    {
        QTest::addColumn<Periode>("periode");
        QTest::addColumn<QStringList>("attendu");

        const QStringList octobre{u"# 20/10/2023 à 14:10:00 - Dictées 1"_s,
                                  u"maison : mai[s→z]on (phonogramme)"_s,
                                  u"maison : m[ais→éz]on (phonogramme)"_s};
        const QStringList neufHeures{u"# 14/12/2023 à 09:00:00 - Dictées 1"_s,
                                     u"été : [é→e]t[é→e] (accent)"_s};
        const QStringList dixHeures{u"# 14/12/2023 à 10:00:00 - Dictées 1"_s,
                                    u"poisson : pois[-s]on (phonétique)"_s};
        QTest::newRow("le dernier exercice") << Periode::DernierExercice << dixHeures;
        QTest::newRow("30 jours : deux exercices du même jour et du même dossier")
            << Periode::TrenteJours << neufHeures + dixHeures;
        QTest::newRow("année scolaire : depuis le 1er septembre")
            << Periode::AnneeScolaire << octobre + neufHeures + dixHeures;
        QTest::newRow("tout") << Periode::Tout
                              << QStringList{u"# 10/06/2023 à 09:00:00 - Animaux"_s,
                                             u"chien : ch[-i]e[+i]n (phonétique)"_s} +
                                     octobre + neufHeures + dixHeures;
    }

    // Chaque essai faux de la période, sous son exercice, avec ses écarts et ses types.
    void periodes()
    {
        QFETCH(Periode, periode);
        QFETCH(QStringList, attendu);

        Sons sons;
        const PageAnalyse page = ComposerPageAnalyse(DETAIL, periode, AUJOURDHUI, &sons, u"Léa"_s);
        QCOMPARE(groupes(page), attendu);
        QCOMPARE(page.periode, NomPeriode(periode));
        QVERIFY(page.avis.isEmpty());
        QVERIFY(page.rien.isEmpty());
    }

    // Le papier : la période, la légende, le compte par type (le plus fréquent d'abord, deux
    // exemples), puis les exercices ; chaque écart entre crochets.
    void texteImprime()
    {
        Sons sons;
        const PageAnalyse page =
            ComposerPageAnalyse(DETAIL, Periode::AnneeScolaire, AUJOURDHUI, &sons);
        QCOMPARE(page.texte(),
                 u"Période : L'année scolaire\n"
                 u"Légende : [a→o] lettre changée, [-e] lettre oubliée, [+e] lettre en trop\n"
                 u"\n"
                 u"Erreurs par type\n"
                 u"  phonogramme : 2 (par exemple mai[s→z]on, m[ais→éz]on)\n"
                 u"  phonétique : 1 (par exemple pois[-s]on)\n"
                 u"  accent : 1 (par exemple [é→e]t[é→e])\n"
                 u"\n"
                 u"20/10/2023 à 14:10:00 - Dictées 1\n"
                 u"  maison : mai[s→z]on  (phonogramme)\n"
                 u"  maison : m[ais→éz]on  (phonogramme)\n"
                 u"\n"
                 u"14/12/2023 à 09:00:00 - Dictées 1\n"
                 u"  été : [é→e]t[é→e]  (accent)\n"
                 u"\n"
                 u"14/12/2023 à 10:00:00 - Dictées 1\n"
                 u"  poisson : pois[-s]on  (phonétique)"_s);
    }

    void avis_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("phonemiseur"); // "table", "indisponible" ou "aucun"
        QTest::addColumn<QStringList>("avis");

        QTest::newRow("une ligne illisible")
            << ILLISIBLE + DETAIL << u"table"_s << QStringList{u"1 ligne illisible ignorée"_s};
        QTest::newRow("synthèse vocale absente")
            << DETAIL << u"indisponible"_s << QStringList{SONS_INDISPONIBLES};
        QTest::newRow("aucun phonémiseur, deux lignes illisibles")
            << DETAIL + ILLISIBLE + ILLISIBLE << u"aucun"_s
            << QStringList{u"2 lignes illisibles ignorées"_s, SONS_INDISPONIBLES};
    }

    // Les avis viennent en tête de la page, séparés de la légende ; l'analyse des lettres
    // reste.
    void avis()
    {
        QFETCH(QString, detail);
        QFETCH(QString, phonemiseur);
        QFETCH(QStringList, avis);

        Sons sons;
        sons.indisponible = phonemiseur == u"indisponible"_s;
        const PageAnalyse page = ComposerPageAnalyse(detail, Periode::TrenteJours, AUJOURDHUI,
                                                     phonemiseur == u"aucun"_s ? nullptr : &sons);
        QCOMPARE(page.avis, avis);
        const QStringList enTete = avis + QStringList{QString(), LEGENDE};
        QCOMPARE(page.texte().split(u'\n').mid(1, enTete.size()), enTete);
        QCOMPARE(page.exercices.size(), 2);
        QVERIFY(page.exercices.at(0).essais.at(0).types.contains(u"accent"_s));
    }

    void sansErreur_data()
    {
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("texte");

        const QString bravo = u"Aucune erreur sur cette période : chaque mot a été écrit juste du "
                              u"premier coup. Bravo !"_s;
        const QString rien = u"Aucun exercice n'a été fait sur cette période."_s;
        QTest::newRow("tout juste du premier coup")
            << u"12/12/2023 à 09:00:00 - 2 items - Exercice sur [Animaux]\n"_s
               u"chat : [4 s - 1 essai]\nchien : [3 s - 1 essai (déjà tenté)]\n"_s +
                   fin(u"10/10"_s)
            << u"Période : Les 30 derniers jours\n"_s + bravo;
        QTest::newRow("erreurs d'avant la période seulement")
            << DETAIL.section(u"14/12/2023"_s, 0, 0)
            << u"Période : Les 30 derniers jours\n"_s + rien;
        QTest::newRow("fichier vide") << QString() << u"Période : Les 30 derniers jours\n"_s + rien;
        QTest::newRow("illisible : l'avis, une ligne vide, la phrase")
            << ILLISIBLE
            << u"Période : Les 30 derniers jours\n1 ligne illisible ignorée\n\n"_s + rien;
    }

    // Sans essai faux sur la période, une phrase aimable, ni légende ni compte vide.
    void sansErreur()
    {
        QFETCH(QString, detail);
        QFETCH(QString, texte);

        Sons sons;
        const PageAnalyse page =
            ComposerPageAnalyse(detail, Periode::TrenteJours, AUJOURDHUI, &sons);
        QVERIFY(page.exercices.isEmpty());
        QVERIFY(page.resume.isEmpty());
        QCOMPARE(page.texte(), texte);
    }

    // Le détail déjà chargé est analysé : le fichier changé depuis n'est pas relu, aucun
    // fichier n'est écrit, et rien n'est demandé aux sons avant que la page soit montrée.
    void calculeeDepuisLeDetailCharge()
    {
        Classe c;
        c.ouvrir(false);
        QCOMPARE(c.sons.appels, 0);
        QVERIFY(!c.ctx.bilans.analyseAJour);
        ecrireTexte(c.groupe + u"Léa_Detail.txt"_s, QString());
        const QStringList avant = c.instantane();

        Bilans::PreparerAnalyse(c.ctx);
        QCOMPARE(c.ctx.bilans.cPeriode.texte(), u"L'année scolaire"_s);
        QCOMPARE(c.ctx.bilans.analyse.exercices.size(), 3);
        QVERIFY(c.sons.appels > 0);
        c.choisirPeriode(Periode::Tout);
        c.ctx.bilans.onglet = Onglet::TabSheet5;
        QVERIFY(Bilans::bImprimeClick(c.ctx, {}).imprimer);

        QCOMPARE(c.instantane(), avant);
        QCOMPARE(c.trace, QStringList());
    }

    void dateDuJour_data()
    {
        QTest::addColumn<QString>("horloge");
        QTest::addColumn<int>("exercices");

        QTest::newRow("le jour des deux dictées") << u"14/12/2023"_s << 3;
        QTest::newRow("avant elles : seulement octobre") << u"20/11/2023"_s << 1;
        QTest::newRow("l'année suivante") << u"15/10/2024"_s << 0;
        // Des années plus tard, l'horloge du poste (ce test tourne après 2024).
        QTest::newRow("date illisible : le jour du système") << u"14-12-2023 ?"_s << 0;
    }

    // L'année scolaire se compte depuis la date de l'horloge du programme.
    void dateDuJour()
    {
        QFETCH(QString, horloge);
        QFETCH(int, exercices);

        Classe c;
        c.horloge.date = horloge;
        c.ouvrir(false);
        Bilans::PreparerAnalyse(c.ctx);
        QCOMPARE(c.ctx.bilans.analyse.exercices.size(), exercices);
    }

    // La période choisie refait l'analyse et reste choisie à l'ouverture suivante ; un autre
    // élève choisi par l'enseignant a la sienne.
    void periodeEtEleve()
    {
        Classe c;
        c.ouvrir(true);
        Bilans::PreparerAnalyse(c.ctx);
        c.choisirPeriode(Periode::DernierExercice);
        QCOMPARE(groupes(c.ctx.bilans.analyse),
                 (QStringList{u"# 14/12/2023 à 10:00:00 - Dictées 1"_s,
                              u"poisson : pois[-s]on (phonétique)"_s}));

        c.ctx.bilans.cChoixEleve.choisirTexte(u"Tom"_s);
        QVERIFY(Bilans::cChoixEleveChange(c.ctx));
        QVERIFY(!c.ctx.bilans.analyseAJour);
        Bilans::PreparerAnalyse(c.ctx);
        QCOMPARE(groupes(c.ctx.bilans.analyse).first(), u"# 01/12/2023 à 08:00:00 - Animaux"_s);

        c.ouvrir(false);
        QCOMPARE(c.ctx.bilans.cPeriode.texte(), u"Le dernier exercice"_s);
        Bilans::PreparerAnalyse(c.ctx);
        QCOMPARE(c.ctx.bilans.analyse.exercices.size(), 1);
    }

    void impression_data()
    {
        QTest::addColumn<bool>("enseignant");
        QTest::addColumn<bool>("montree"); // la page a été calculée avant l'impression
        QTest::addColumn<QString>("debut");

        QTest::newRow("élève, page montrée")
            << false << true
            << u"Analyse des erreurs de : Léa\n\nPériode : Les 30 derniers jours"_s;
        QTest::newRow("enseignant, page jamais calculée")
            << true << false
            << u"Analyse des erreurs de : Tom\n\nPériode : Les 30 derniers jours"_s;
    }

    // L'impression de l'analyse : sa page entière, même avec une sélection à l'écran, écarts
    // entre crochets ; "Modifier" n'y ouvre rien.
    void impression()
    {
        QFETCH(bool, enseignant);
        QFETCH(bool, montree);
        QFETCH(QString, debut);

        Classe c;
        c.ouvrir(enseignant, enseignant ? u"Tom"_s : u"Léa"_s);
        c.ctx.bilans.cPeriode.choisi = int(ToutesLesPeriodes().indexOf(Periode::TrenteJours));
        c.ctx.bilans.onglet = Onglet::TabSheet5;
        if (montree)
            Bilans::PreparerAnalyse(c.ctx);
        const Impression i = Bilans::bImprimeClick(c.ctx, u"ete"_s);
        QVERIFY(i.imprimer);
        QVERIFY2(i.texte.startsWith(debut + u'\n'), qPrintable(i.texte));
        QVERIFY(i.texte.contains(enseignant ? u"  loup : lou[-p]  ("_s : u"pois[-s]on"_s));

        QVERIFY(Bilans::bModifierClick(c.ctx));
        QCOMPARE(c.traces(u"ouvrir"_s), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestAnalyseBilan)
#include "tst_AnalyseBilan.moc"
