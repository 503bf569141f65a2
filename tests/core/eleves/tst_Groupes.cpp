// Les groupes et les élèves tels que les dossiers des bilans les donnent, et les fichiers
// d'un élève créés sans jamais toucher ceux qui existent.

#include "Partie.h"

#include "ErreurES.h"
#include "Groupes.h"
#include "Obstacles.h"

#include <QTest>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Des entrées dans un dossier : "nom/" est un dossier, le reste des fichiers vides.
void peupler(const QString& dossier, const QStringList& entrees)
{
    // Made before the loop, so an empty entrees still leaves a real, empty folder and not a
    // missing one.
    QDir().mkpath(dossier);
    for (const QString& e : entrees) {
        // Names are glued straight onto dossier, which must therefore end with a slash:
        // "x/bilans/" and "CE1/" give the folder "x/bilans/CE1/".
        if (e.endsWith(u'/'))
            QDir().mkpath(dossier + e);
        else
            ecrireOctets(dossier + e, {});
    }
}

} // namespace

// Qt Test runs a slot once for each row of the slot with the same name plus _data. The tests that
// need the disk build their own temporary folder, so no row sees another row's files.
class TestGroupes : public QObject {
    Q_OBJECT
private slots:
    void groupes_data();
    void groupes();
    void eleves_data();
    void eleves();
    void dossierAbsent();
    void indiceSansCasse_data();
    void indiceSansCasse();
    void indiceGroupeNomme_data();
    void indiceGroupeNomme();
    void prendreGroupe_data();
    void prendreGroupe();
    void creerFichiers();
    void creerFichiersGroupeDisparu();
    void liensHorsDesBilans();
    void supprimer_data();
    void supprimer();
    void compagnonsPresents();
};

void TestGroupes::groupes_data()
{
    // Column names and types must match the QFETCH lines of groupes(), because Qt looks them up by
    // name when the test runs.
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QStringList>("liste");

    const QString choisis = u"Choisis ton groupe"_s;
    QTest::newRow("vide") << QStringList{} << QStringList{choisis};
    // A dot in the name is enough to rule an entry out, even for a folder.
    QTest::newRow("CE1.2 n'est pas un groupe, CE1 l'est")
        << QStringList{u"CE1.2/"_s, u"CE1/"_s} << QStringList{choisis, u"CE1"_s};
    // The rule looks at the name and not at the kind of entry: "notes" is an empty file here and
    // is still listed as a group.
    QTest::newRow("fichier sans extension, fichiers d'élèves écartés")
        << QStringList{u"Léa.txt"_s, u"Léa_Detail.txt"_s, u"notes"_s}
        << QStringList{choisis, u"notes"_s};
    QTest::newRow("caché avec un point : écarté")
        << QStringList{u".cache/"_s, u"CM2/"_s} << QStringList{choisis, u"CM2"_s};
    QTest::newRow("accents, espaces, apostrophe, ordre alphabétique sans casse")
        << QStringList{u"l'Été des CP/"_s, u"ce2 B/"_s, u"CE1 A/"_s, u"Чайка/"_s}
        << QStringList{choisis, u"CE1 A"_s, u"ce2 B"_s, u"l'Été des CP"_s, u"Чайка"_s};
}

void TestGroupes::groupes()
{
    QFETCH(QStringList, entrees);
    QFETCH(QStringList, liste);
    DossierTemporaire d;
    const QString bilans = d.racine() + u"bilans/"_s;
    peupler(bilans, entrees);
    QCOMPARE(ListerGroupes(bilans), liste);
}

void TestGroupes::eleves_data()
{
    QTest::addColumn<QStringList>("entrees");
    QTest::addColumn<QStringList>("liste");

    // Visiteur opens the list in all cases. Nouveau follows it as soon as the folder holds an
    // entry ending in .txt, whether or not that entry yields a pupil.
    const QString v = u"Visiteur"_s;
    const QString n = u"Nouveau"_s;
    QTest::newRow("dossier vide : le visiteur seul") << QStringList{} << QStringList{v};
    // The suffixes _Detail, _Exos and _Pwd mark companion files, so four files give one pupil and
    // not four.
    QTest::newRow("les quatre fichiers de Marie")
        << QStringList{u"Marie.txt"_s, u"Marie_Detail.txt"_s, u"Marie_Exos.txt"_s,
                       u"Marie_Pwd.txt"_s}
        << QStringList{v, n, u"Marie"_s};
    QTest::newRow("un .txt qui n'est pas un élève suffit à offrir Nouveau")
        << QStringList{u"Bilan_x.txt"_s, u"photo.jpg"_s} << QStringList{v, n};
    // Both endings are taken off Jean.txt.txt, and .TXT counts like .txt. The result is sorted, so
    // Anne comes before Jean although she was created second.
    QTest::newRow("Jean.txt.txt et Anne.TXT")
        << QStringList{u"Jean.txt.txt"_s, u"Anne.TXT"_s} << QStringList{v, n, u"Anne"_s, u"Jean"_s};
    QTest::newRow("un dossier en .txt compte comme une entrée")
        << QStringList{u"Zoé.txt/"_s} << QStringList{v, n, u"Zoé"_s};
    // The space at the end of "bob " is part of the name. Élise comes after zoé because letters
    // are ranked by their code (É is U+00C9, z is U+007A) and not as in a French dictionary.
    QTest::newRow("prénoms tels quels, ordre sans casse")
        << QStringList{u"zoé.txt"_s, u"Anne-Marie d'Arc.txt"_s, u"Élise.txt"_s, u"bob .txt"_s}
        << QStringList{v, n, u"Anne-Marie d'Arc"_s, u"bob "_s, u"zoé"_s, u"Élise"_s};
    // ".txt" leaves an empty name and ".Léa.txt" a name starting with a dot. Neither is a pupil,
    // yet they are enough to bring Nouveau.
    QTest::newRow("sans prénom utilisable : ni vide ni caché")
        << QStringList{u".txt"_s, u".Léa.txt"_s} << QStringList{v, n};
}

void TestGroupes::eleves()
{
    QFETCH(QStringList, entrees);
    QFETCH(QStringList, liste);
    DossierTemporaire d;
    const QString groupe = d.racine() + u"CE1/"_s;
    peupler(groupe, entrees);
    // The first argument is the folder of the bilans, the second the group inside it. The
    // temporary root plays the first part here, so CE1/ lies within bounds.
    QCOMPARE(ListerEleves(d.racine(), groupe), liste);
}

// Un groupe disparu ne donne que ce qui ne vient pas du disque.
void TestGroupes::dossierAbsent()
{
    DossierTemporaire d;
    QCOMPARE(ListerGroupes(d.racine() + u"parti/"_s), QStringList{u"Choisis ton groupe"_s});
    // No exception for a missing folder. Nouveau is absent too, since no .txt entry was found.
    QCOMPARE(ListerEleves(d.racine(), d.racine() + u"parti/"_s), QStringList{u"Visiteur"_s});
}

void TestGroupes::indiceSansCasse_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("indice");

    QTest::newRow("exact") << u"Paul"_s << 2;
    // "PAUL" matches both Paul at 2 and paul at 4 in the list below, and the lower index wins.
    QTest::newRow("casse A-Z ignorée, la première") << u"PAUL"_s << 2;
    // Folding stops at A-Z, so É and é stay two different letters. indiceGroupeNomme below expects
    // the opposite for names given on the command line.
    QTest::newRow("accent majuscule : autre lettre") << u"ÉLISE"_s << -1;
    QTest::newRow("accent exact") << u"élise"_s << 3;
    QTest::newRow("absent") << u"Zoé"_s << -1;
    QTest::newRow("blancs comptés") << u"Paul "_s << -1;
}

void TestGroupes::indiceSansCasse()
{
    QFETCH(QString, texte);
    QFETCH(int, indice);
    QCOMPARE(
        IndiceSansCasse({u"Visiteur"_s, u"Nouveau"_s, u"Paul"_s, u"élise"_s, u"paul"_s}, texte),
        indice);
}

// Sur la ligne de commande, toute lettre compte sans sa casse, accentuée ou non.
void TestGroupes::indiceGroupeNomme_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<int>("indice");

    QTest::newRow("exact") << u"CE2 Été"_s << 1;
    // Without its case this text would already match "CE2 Été" at 1. The answer 2 shows that an
    // exact match anywhere in the list is preferred to an earlier match that ignores case.
    QTest::newRow("exact avant la casse") << u"ce2 été"_s << 2;
    // Nothing is exactly equal here, so the first entry equal without case is taken, at 1 and not
    // at 2.
    QTest::newRow("accent en minuscule") << u"Ce2 éTÉ"_s << 1;
    // E followed by the combining accent U+0301 must count as the single letter É, otherwise a
    // name typed in decomposed form would not be found.
    QTest::newRow("accent décomposé") << u"CE2 E\u0301te\u0301"_s << 1;
    QTest::newRow("lettre grecque") << u"σ"_s << 3;
    // Case is ignored but accents are not: Ete is not Été.
    QTest::newRow("absent") << u"CE2 Ete"_s << -1;
    QTest::newRow("blancs comptés") << u"CE2 Été "_s << -1;
}

void TestGroupes::indiceGroupeNomme()
{
    QFETCH(QString, texte);
    QFETCH(int, indice);
    QCOMPARE(IndiceGroupeNomme({u"CE1"_s, u"CE2 Été"_s, u"ce2 été"_s, u"Σ"_s}, texte), indice);
}

void TestGroupes::prendreGroupe_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("nomGroupe");
    QTest::addColumn<QString>("dossier");

    // The invitation at the head of the list is not a group: the name becomes empty and the group
    // folder falls back to the folder of the bilans.
    QTest::newRow("sans groupe") << u"Choisis ton groupe"_s << QString() << u"/b/"_s;
    QTest::newRow("un groupe") << u"CE1 A"_s << u"CE1 A"_s << u"/b/CE1 A/"_s;
    QTest::newRow("aucune entrée choisie : le dossier des bilans")
        << QString() << QString() << u"/b/"_s;
}

void TestGroupes::prendreGroupe()
{
    QFETCH(QString, texte);
    QFETCH(QString, nomGroupe);
    QFETCH(QString, dossier);
    Etat e;
    e.DossierBilans = u"/b/"_s;
    // A value from an earlier choice, so that an empty expected name proves the field was cleared
    // and not merely left alone.
    e.NomGroupe = u"avant"_s;
    PrendreGroupe(e, texte);
    QCOMPARE(e.NomGroupe, nomGroupe);
    QCOMPARE(e.DossierGroupe, dossier);
}

// Le détail effacé revient vide ; les autres fichiers gardent leur contenu.
void TestGroupes::creerFichiers()
{
    DossierTemporaire d;
    const QString g = d.racine();
    ecrireOctets(g + u"Léa d'Été.txt"_s, "chat|3\r\n");
    ecrireOctets(g + u"Léa d'Été_Exos.txt"_s, "ligne\r\n");

    // The same folder serves as folder of the bilans and as group. Two of the four files exist
    // already, with content that must survive; the detail file is missing and has to be created.
    CreerFichiersEleve(g, g, u"Léa d'Été"_s);

    QCOMPARE(lireOctets(g + u"Léa d'Été.txt"_s), QByteArray("chat|3\r\n"));
    QCOMPARE(lireOctets(g + u"Léa d'Été_Exos.txt"_s), QByteArray("ligne\r\n"));
    // Existence is checked apart from content, so that reading nothing cannot be taken for a file
    // that was created empty.
    QVERIFY(QFile::exists(g + u"Léa d'Été_Detail.txt"_s));
    QCOMPARE(lireOctets(g + u"Léa d'Été_Detail.txt"_s), QByteArray());
    // The password file is not created with the others. Its absence is what makes
    // ControleEleveExercice ask for a first choice, as tst_MotsDePasse.cpp checks.
    QVERIFY(!QFile::exists(g + u"Léa d'Été_Pwd.txt"_s));
}

void TestGroupes::creerFichiersGroupeDisparu()
{
    DossierTemporaire d;
    try {
        CreerFichiersEleve(d.racine(), d.racine() + u"parti/"_s, u"Léa"_s);
        // Reached when nothing was thrown. QFAIL records the failure and returns from the test, so
        // the catch below does not hide it.
        QFAIL("ErreurES attendue");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), u"Fichier introuvable"_s);
    }
    // The failed call must not have created the group folder on its way.
    QVERIFY(!QDir(d.racine() + u"parti"_s).exists());
}

namespace {

// Un dossier des bilans et, à côté, un dossier personnel de l'enseignant que rien ne doit
// lister, lire ni supprimer.
struct BilansEtAilleurs : DossierTemporaire {
    // racine() comes from the base, which is built before these members; the constructor body then
    // finds both paths ready.
    QString bilans = racine() + u"bilans/"_s;
    QString ailleurs = racine() + u"Documents/"_s;
    BilansEtAilleurs()
    {
        peupler(bilans, {u"CE1/"_s});
        // "notes" has the full set of four files, so a link followed by mistake would show it as a
        // pupil, and a deletion would have something to destroy.
        peupler(ailleurs, {u"notes.txt"_s, u"notes_Pwd.txt"_s, u"notes_Detail.txt"_s,
                           u"notes_Exos.txt"_s, u"secret.txt"_s});
    }
};

} // namespace

// Un groupe ou un fichier d'élève qui mène ailleurs n'est ni un groupe ni un élève ; un lien
// qui reste dans le dossier des bilans en est un.
void TestGroupes::liensHorsDesBilans()
{
    BilansEtAilleurs b;
    const QString ce1 = b.bilans + u"CE1/"_s;
    ecrireOctets(ce1 + u"Léa.txt"_s, {});
    // The first argument is where the link leads, the second the link itself. CM2 looks like a
    // group but opens onto Documents.
    LIER_OU_SAUTER(b.ailleurs, b.bilans + u"CM2"_s);
    // Le lien qui reste dedans, seulement là où le système dit où il mène.
    QStringList groupes{u"CE1"_s};
    if (liensSitues()) {
        LIER_OU_SAUTER(ce1, b.bilans + u"Interne"_s);
        groupes << u"Interne"_s;
    }

    // ListerGroupes is the invitation followed by the groups; GroupesDuDossier gives the same
    // groups without it.
    QCOMPARE(ListerGroupes(b.bilans), QStringList{u"Choisis ton groupe"_s} + groupes);
    QCOMPARE(GroupesDuDossier(b.bilans), groupes);
    // The target holds notes.txt, yet neither notes nor Nouveau may appear: the whole folder is
    // refused, not just its pupils.
    QCOMPARE(ListerEleves(b.bilans, b.bilans + u"CM2/"_s), QStringList{u"Visiteur"_s});
    // Sans dossier des bilans utilisable, personne : jamais le dossier courant.
    const QString avant = QDir::currentPath();
    // CE1 holds Léa.txt. If an empty path were read as the current folder, Léa and Nouveau would
    // turn up in the lists below.
    QDir::setCurrent(ce1);
    QCOMPARE(ListerGroupes(QString()), QStringList{u"Choisis ton groupe"_s});
    QCOMPARE(ListerEleves(QString(), QString()), QStringList{u"Visiteur"_s});
    // The current folder belongs to the whole process, and this one is about to be deleted with
    // the temporary root.
    QDir::setCurrent(avant);

    SAUTER_SI_LIENS_NON_SITUES();
    // Three links with three fates: Paul leads out of the bilans and is left out, Zoé leads to
    // Léa.txt inside and is listed, Casse leads nowhere and is left out.
    LIER_OU_SAUTER(b.ailleurs + u"secret.txt"_s, ce1 + u"Paul.txt"_s);
    LIER_OU_SAUTER(ce1 + u"Léa.txt"_s, ce1 + u"Zoé.txt"_s);
    LIER_OU_SAUTER(b.racine() + u"perdu.txt"_s, ce1 + u"Casse.txt"_s);
    // The extra parentheses keep the commas inside the braces from being read as further arguments
    // of the macro.
    QCOMPARE(ListerEleves(b.bilans, ce1),
             (QStringList{u"Visiteur"_s, u"Nouveau"_s, u"Léa"_s, u"Zoé"_s}));
    QCOMPARE(ElevesDuDossier(b.bilans, b.bilans + u"Interne/"_s),
             (QStringList{u"Léa"_s, u"Zoé"_s}));
}

void TestGroupes::supprimer_data()
{
    // The word selects the setup in supprimer(). One that has no branch there simply gets Paul's
    // four ordinary files.
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QStringList>("restent"); // fichiers de Paul restés dans le groupe
    QTest::addColumn<QString>("erreur");      // début du message, vide sans erreur

    QTest::newRow("les quatre fichiers") << u"normal"_s << QStringList{} << QString();
    QTest::newRow("sans mot de passe ni détail") << u"incomplet"_s << QStringList{} << QString();
    QTest::newRow("avec le verrou de ses réussites") << u"verrou"_s << QStringList{} << QString();
    QTest::newRow("compagnon qui n'est pas un fichier : l'élève reste listé")
        << u"dossier"_s << QStringList{u"Paul.txt"_s, u"Paul_Exos.txt"_s} << u"Le fichier "_s;
    // Shows the order of deletion and the stop at the first refusal: Paul_Pwd.txt is gone,
    // Paul_Detail.txt is the link that is refused, and Paul_Exos.txt and Paul.txt, which come
    // later, are untouched.
    QTest::newRow("compagnon qui mène ailleurs : rien ailleurs, l'élève reste listé")
        << u"lien"_s << QStringList{u"Paul.txt"_s, u"Paul_Detail.txt"_s, u"Paul_Exos.txt"_s}
        << u"Le fichier "_s;
    QTest::newRow("groupe remplacé par un lien vers ailleurs")
        << u"groupe"_s << QStringList{} << u"Le fichier "_s;
}

// Les compagnons d'abord, le fichier qui fait l'élève en dernier ; seulement des fichiers
// ordinaires du dossier des bilans.
void TestGroupes::supprimer()
{
    QFETCH(QString, cas);
    QFETCH(QStringList, restent);
    QFETCH(QString, erreur);
    BilansEtAilleurs b;
    QString groupe = b.bilans + u"CE1/"_s;
    const QStringList quatre{u"Paul.txt"_s, u"Paul_Pwd.txt"_s, u"Paul_Detail.txt"_s,
                             u"Paul_Exos.txt"_s};
    if (cas == u"groupe"_s) {
        // The real group must go first, because a link cannot take a name that is already in use.
        QDir(groupe).removeRecursively();
        LIER_OU_SAUTER(b.ailleurs, b.bilans + u"CE1"_s);
    } else if (cas == u"incomplet"_s) {
        peupler(groupe, {u"Paul.txt"_s, u"Paul_Exos.txt"_s});
    } else {
        peupler(groupe, quatre);
    }
    if (cas == u"dossier"_s) {
        // The file makes way for a folder of the same name, which mkpath could not create over it.
        QFile::remove(groupe + u"Paul_Exos.txt"_s);
        QDir().mkpath(groupe + u"Paul_Exos.txt"_s);
    } else if (cas == u"lien"_s) {
        QFile::remove(groupe + u"Paul_Detail.txt"_s);
        LIER_OU_SAUTER(b.ailleurs + u"secret.txt"_s, groupe + u"Paul_Detail.txt"_s);
    } else if (cas == u"verrou"_s) {
        // A hidden file and a hidden folder, both named after Paul.txt. They must disappear with
        // the pupil, as checked below.
        peupler(groupe, {u".Paul.txt.verrou"_s});
        QVERIFY(QDir(groupe).mkdir(u".Paul.txt.verrou.pris"_s));
    }

    // When CE1 leads to Documents, the name asked for is one that has all its files there, so
    // following the link would really delete something.
    const QString nom = cas == u"groupe"_s ? u"notes"_s : u"Paul"_s;
    QString message;
    try {
        SupprimerEleve(b.bilans, groupe, nom);
    } catch (const ErreurES& e) {
        message = e.texte();
    }
    QCOMPARE(message.left(erreur.size()), erreur);
    // In the "groupe" case CE1 is the link itself, so the check that matters is the final listing
    // of Documents.
    if (cas != u"groupe"_s) {
        QStringList presents;
        for (const QString& f : quatre) {
            // exists() follows links: in the "lien" case Paul_Detail.txt counts as present because
            // secret.txt is still there. The names come out in the order of quatre, which restent
            // has to follow.
            if (QFileInfo(groupe + f).exists())
                presents << f;
        }
        QCOMPARE(presents, restent);
        // Un élève supprimé ne laisse rien de caché derrière lui.
        QCOMPARE(QFileInfo::exists(groupe + u".Paul.txt.verrou"_s), false);
        QCOMPARE(QFileInfo::exists(groupe + u".Paul.txt.verrou.pris"_s), false);
        // The pupil stays in the list exactly as long as Paul.txt remains, so a deletion that
        // stopped halfway can be asked for again.
        QCOMPARE(ElevesDuDossier(b.bilans, groupe).contains(u"Paul"_s),
                 restent.contains(u"Paul.txt"_s));
    }
    // Rien n'a bougé hors du dossier des bilans.
    QCOMPARE(QDir(b.ailleurs).entryList(QDir::Files, QDir::Name),
             (QStringList{u"notes.txt"_s, u"notes_Detail.txt"_s, u"notes_Exos.txt"_s,
                          u"notes_Pwd.txt"_s, u"secret.txt"_s}));
}

// Les restes d'un élève supprimé à moitié, liens cassés compris.
void TestGroupes::compagnonsPresents()
{
    BilansEtAilleurs b;
    const QString ce1 = b.bilans + u"CE1/"_s;
    QCOMPARE(CompagnonsPresents(ce1, u"Paul"_s), QStringList{});
    // Paula_Exos.txt begins with the same letters but belongs to Paula, and must not be reported
    // for Paul.
    peupler(ce1, {u"Paul_Pwd.txt"_s, u"Paula_Exos.txt"_s});
    // The target does not exist. A plain exists() would answer false for this link, yet it must be
    // reported as a leftover.
    LIER_OU_SAUTER(b.racine() + u"perdu"_s, ce1 + u"Paul_Exos.txt"_s);
    QCOMPARE(CompagnonsPresents(ce1, u"Paul"_s),
             (QStringList{u"Paul_Pwd.txt"_s, u"Paul_Exos.txt"_s}));
}

// The guiless main builds a QCoreApplication, so no display is needed. The .moc file is included
// after it because the Q_OBJECT class is declared in this .cpp.
QTEST_GUILESS_MAIN(TestGroupes)
#include "tst_Groupes.moc"
