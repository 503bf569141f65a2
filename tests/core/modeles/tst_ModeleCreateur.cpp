// La fenêtre "Créer un exercice" vue par son modèle : chaque réponse tapée devient un item que
// l'exercice relit à l'identique et que l'élève réussit en la tapant ; renommer, supprimer et
// enregistrer à nouveau gardent les compagnons et ne remplacent rien sans question ; une liste
// entière écrite d'un coup, arrêtée ou refusée sans rien laisser à moitié.

#include "Contexte.h"
#include "EcrivainBrut.h"
#include "ErreurES.h"
#include "FausseSynthese.h"
#include "Faux.h"
#include "FauxMicro.h"
#include "Fichiers.h"
#include "Items.h"
#include "NomItem.h"
#include "Obstacles.h"
#include "Texte.h"
#include "Verification.h"
#include "modeles/Createur.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

Son parole(const QString& texte)
{
    FausseSynthese s;
    Son son;
    son.echantillons.fill(0, 11025);
    son.echantillons.append(s.dire(texte, {}).echantillons);
    son.echantillons.append(QList<qint16>(11025, 0));
    return son;
}

// Tout ce que le dossier contient, fichiers cachés compris (un temporaire oublié).
QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

struct Atelier : Banc {
    QTemporaryDir tmp;
    FausseSynthese synthese;
    EcrivainBrut ecrivain;
    FauxMicro micro;
    ModeleCreateur m;

    Atelier() : Banc(QString())
    {
        ctx.etat.DossierMedias = tmp.path() + u"/medias/"_s;
        QDir().mkpath(ctx.etat.DossierMedias + u"CE1/Les animaux"_s);
        ctx.synthese = &synthese;
        ctx.micro = &micro;
        ctx.ecrivainWav = &ecrivain;
    }
    QString dossier() const { return ctx.etat.DossierMedias + u"CE1/Les animaux/"_s; }
    void ouvrir()
    {
        Createur::Ouvrir(ctx, m);
        m.cDossier.choisi = int(m.cDossier.entrees.indexOf(u"CE1/Les animaux"_s));
        Createur::ChoisirDossier(ctx, m);
    }
    bool ajouter(const QString& reponse)
    {
        Createur::ReponseChange(m, reponse);
        return Createur::Ajouter(ctx, m);
    }
    void poser(const QString& nom, const QByteArray& octets = "son")
    {
        ecrireOctets(dossier() + nom, octets);
    }
    int indice(const QString& fichier) const
    {
        for (int i = 0; i < int(m.items.size()); ++i) {
            if (m.items.at(i).fichier == fichier)
                return i;
        }
        return -1;
    }
};

} // namespace

class TestCreateur : public QObject {
    Q_OBJECT

private slots:
    void ajouteEtRelit();
    void reponseRelue_data();
    void reponseRelue();
    void refus_data();
    void refus();
    void dossiers_data();
    void dossiers();
    void renommeAvecCompagnons();
    void renommeSurUnAutreRefuse();
    void supprime_data();
    void supprime();
    void remplaceApresQuestion_data();
    void remplaceApresQuestion();
    void rienEcraseSansLeNommer_data();
    void rienEcraseSansLeNommer();
    void memesReponses_data();
    void memesReponses();
    void dossierQueLesElevesNeCommencentPas();
    void liste_data();
    void liste();
    void listeArretee();
    void listeQuiNEstPasUnFichier();
    void dossierEnLectureSeule();
    void microphone_data();
    void microphone();
    void sansVoix();
    void texteHorsCp1252();
    void imageIllisible();
    void enregistrerSous();
    void lienPoseParUnEleve();
    void temporairesOublies();
    void listeDossierDevenuLien();
};

// L'item ajouté est dans la liste, choisi, avec son son, son texte (Windows-1252, CR LF) et son
// image ; la réponse est vidée pour le suivant.
void TestCreateur::ajouteEtRelit()
{
    Atelier a;
    a.ouvrir();
    const QString image = a.tmp.filePath(u"photo.jpg"_s);
    ecrireOctets(image, "\xFF\xD8\xFF une image");
    QVERIFY(Createur::ChoisirImage(a.ctx, a.m, image, [](const QString&) {}));
    a.m.eTexte = u"Un animal qui miaule.\nIl a des moustaches."_s;
    a.m.voix.vitesse = 200;

    QVERIFY(a.ajouter(u"le chat"_s));

    QCOMPARE(contenu(a.dossier()),
             (QStringList{u"le chat.jpg"_s, u"le chat.txt"_s, u"le chat.wav"_s}));
    QCOMPARE(lireOctets(a.dossier() + u"le chat.wav"_s),
             EcrivainBrut::octets(FausseSynthese().dire(u"le chat"_s, a.m.voix)));
    QCOMPARE(lireOctets(a.dossier() + u"le chat.txt"_s),
             QByteArray("Un animal qui miaule.\r\nIl a des moustaches.\r\n"));
    QCOMPARE(lireOctets(a.dossier() + u"le chat.jpg"_s), lireOctets(image));
    QCOMPARE(a.m.lItems, QStringList{u"le chat   (texte, image)"_s});
    QCOMPARE(a.m.itemChoisi, 0);
    QCOMPARE(a.m.eReponse, QString());
    QCOMPARE(a.m.eTexte, QString());
    QCOMPARE(a.m.image, QString());
    QVERIFY(!a.m.bAjouterActif);
    QCOMPARE(a.trace, QStringList());
}

void TestCreateur::reponseRelue_data()
{
    QTest::addColumn<QString>("tapee");

    // Chaque caractère que les noms de fichiers ne gardent pas, seul puis dans un mot.
    for (const CodeNomItem& code : CodesNomItem()) {
        if (code.caractere == u'£')
            continue;
        const QString c(code.caractere);
        QTest::addRow("%s seul", qPrintable(code.code)) << c;
        QTest::addRow("%s dans un mot", qPrintable(code.code)) << u"a"_s + c + u"b "_s + c + c;
    }
    QTest::newRow("réponses possibles") << u"clé£clef"_s;
    QTest::newRow("trois réponses, blancs autour") << u"le chat £ les chats £un chat"_s;
    QTest::newRow("accents et cédille") << u"Noël à l'école, ça déçoit œuf"_s;
    QTest::newRow("apostrophes droite et courbe") << u"l'eau et l’arbre"_s;
    QTest::newRow("é décomposé") << u"été"_s.normalized(QString::NormalizationForm_D);
    QTest::newRow("blancs au début et à la fin") << u"  le loup  "_s;
    QTest::newRow("dièses") << u"C# #1 *#"_s;
    QTest::newRow("question") << u"Qui est là ?"_s;
    QTest::newRow("tout ensemble") << u"* ? / \\ : \" < > | ! @ €£ça"_s;
    // Collée d'un traitement de texte : écrite telle qu'un clavier la tape.
    QTest::newRow("phrase collée") << u"«\u00a0Oui\u00a0»\u202f! dit-il… – l’âne"_s;
}

// La réponse tapée dans le fabricant devient un fichier que l'exercice relit comme elle a
// été tapée (en forme C), et chaque réponse possible, tapée par l'élève, est juste.
void TestCreateur::reponseRelue()
{
    QFETCH(QString, tapee);
    Atelier a;
    a.ouvrir();
    Createur::ReponseChange(a.m, tapee);
    QCOMPARE(a.m.lRefus, QString());
    QVERIFY(a.m.bAjouterActif);
    // Ce qui sera écrit est montré avant, quand ce n'est pas ce qui a été tapé.
    const QString clavier = TexteDuClavier(tapee);
    QCOMPARE(a.m.lClavier.contains(u"« "_s + clavier + u" »"_s), clavier != tapee);
    QCOMPARE(a.m.lClavier.isEmpty(), clavier == tapee);
    QVERIFY(Createur::Ajouter(a.ctx, a.m));
    QCOMPARE(a.trace, QStringList());

    const QStringList items = QDir(a.dossier()).entryList(QDir::Files);
    QCOMPARE(items.size(), 1);
    const QString fichier = items.first();
    QVERIFY(EstItem(fichier));
    const QStringList attendues = FormeNormaleC(clavier).split(u'£');
    QCOMPARE(ReponsesAttendues(fichier), attendues);
    for (const QString& reponse : clavier.split(u'£')) {
        if (!rogner(reponse).isEmpty())
            QVERIFY2(ReponseJuste(reponse, fichier), qPrintable(reponse));
    }
    QVERIFY(!ReponseJuste(u"autre chose"_s, fichier));
    // La voix dit la première réponse.
    QCOMPARE(a.synthese.dits, QStringList{clavier.section(u'£', 0, 0)});
}

void TestCreateur::refus_data()
{
    QTest::addColumn<QString>("tapee");
    QTest::addColumn<QString>("raison");

    QTest::newRow("trop long") << QString(201, u'a') << u"201 octets"_s;
    QTest::newRow("trop long en octets") << QString(101, u'é') << u"202 octets"_s;
    QTest::newRow("tabulation") << u"le\tchat"_s << u"caractère de contrôle (code 9)"_s;
    QTest::newRow("saut de ligne") << u"le\nchat"_s << u"caractère de contrôle (code 10)"_s;
    QTest::newRow("réponse vide entre deux £") << u"chat££chien"_s << u"est vide"_s;
    QTest::newRow("blancs seuls") << u"   "_s << u"est vide"_s;
    QTest::newRow("dièse qui forme un code") << u"#ast?"_s << u"se relirait « *int# »"_s;
}

// Ce qu'aucun nom de fichier ne garde est dit dès la frappe, et rien n'est écrit.
void TestCreateur::refus()
{
    QFETCH(QString, tapee);
    QFETCH(QString, raison);
    Atelier a;
    a.ouvrir();
    Createur::ReponseChange(a.m, tapee);
    QVERIFY2(a.m.lRefus.contains(raison), qPrintable(a.m.lRefus));
    QVERIFY(!a.m.bAjouterActif);
    QVERIFY(!Createur::Ajouter(a.ctx, a.m));
    QCOMPARE(a.trace, QStringList{u"message: "_s + a.m.lRefus});
    QCOMPARE(contenu(a.dossier()), QStringList());
    QCOMPARE(a.synthese.dits, QStringList());

    // Corrigée, la réponse est permise et la ligne s'efface.
    Createur::ReponseChange(a.m, u"le chat"_s);
    QCOMPARE(a.m.lRefus, QString());
    QVERIFY(a.m.bAjouterActif);
}

void TestCreateur::dossiers_data()
{
    QTest::addColumn<QString>("nom");
    QTest::addColumn<QString>("raison"); // vide : créé

    QTest::newRow("dans un dossier") << u"CE1/Les couleurs"_s << QString();
    QTest::newRow("deux niveaux neufs") << u"CE2/Verbes/Présent"_s << QString();
    QTest::newRow("point") << u"CE1/v1.2"_s << u"contient un point"_s;
    QTest::newRow("vide") << QString() << u"le nom est vide"_s;
    QTest::newRow("remontée") << u"../ailleurs"_s << u"ne désigne pas un dossier"_s;
    QTest::newRow("séparateur de Windows") << u"CE1\\bis"_s << u"sépare les dossiers"_s;
    // Un dossier tient des items ou des dossiers, jamais les deux.
    QTest::newRow("dans un exercice")
        << u"CE1/Les animaux/Série 2"_s << u"« Les animaux » contient des items"_s;
    QTest::newRow("dossier de dossiers") << u"CE1"_s << u"« CE1 » contient des dossiers"_s;
}

// Les dossiers d'exercice, imbriqués, comme la fenêtre de départ les montre ; un dossier créé
// est choisi ; un nom refusé est dit.
void TestCreateur::dossiers()
{
    QFETCH(QString, nom);
    QFETCH(QString, raison);
    Atelier a;
    QDir().mkpath(a.ctx.etat.DossierMedias + u"CP/caché.bis"_s);
    a.poser(u"chat.wav"_s);
    a.ouvrir();
    QCOMPARE(a.m.cDossier.entrees, (QStringList{u"CE1"_s, u"CE1/Les animaux"_s, u"CP"_s}));

    const QStringList avant = a.m.cDossier.entrees;
    const bool cree = Createur::CreerDossier(a.ctx, a.m, nom);
    QCOMPARE(cree, raison.isEmpty());
    if (cree) {
        QVERIFY(QFileInfo(a.ctx.etat.DossierMedias + nom).isDir());
        QCOMPARE(a.m.cDossier.texte(), nom);
        QCOMPARE(a.m.dossier, QDir(a.ctx.etat.DossierMedias).canonicalPath() + u'/' + nom + u'/');
        QCOMPARE(a.trace, QStringList());
    } else {
        QCOMPARE(a.trace.size(), 1);
        QVERIFY2(a.trace.first().startsWith(u"message: Dossier refusé"_s) &&
                     a.trace.first().contains(raison),
                 qPrintable(a.trace.first()));
        QCOMPARE(a.m.cDossier.entrees, avant);
        QCOMPARE(a.m.cDossier.texte(), u"CE1/Les animaux"_s);
    }
}

// Le son et ses compagnons, trouvés sans égard à la casse, changent de nom ensemble ; les
// extensions gardent leur casse et l'exercice les retrouve.
void TestCreateur::renommeAvecCompagnons()
{
    Atelier a;
    a.poser(u"chat.wav"_s, "miaou");
    a.poser(u"CHAT.TXT"_s, "texte");
    a.poser(u"chat.Jpg"_s, "image");
    a.poser(u"zèbre.wav"_s);
    a.ouvrir();
    Createur::ChoisirItem(a.m, a.indice(u"chat.wav"_s));

    QVERIFY(Createur::Renommer(a.ctx, a.m, u"le chat£un chat"_s));

    QCOMPARE(contenu(a.dossier()), (QStringList{u"le chat£un chat.Jpg"_s, u"le chat£un chat.TXT"_s,
                                                u"le chat£un chat.wav"_s, u"zèbre.wav"_s}));
    QCOMPARE(lireOctets(a.dossier() + u"le chat£un chat.wav"_s), QByteArray("miaou"));
    QVERIFY(!TrouverCompagnon(a.dossier(), u"le chat£un chat.wav"_s, u".TXT"_s).isEmpty());
    QVERIFY(!TrouverCompagnon(a.dossier(), u"le chat£un chat.wav"_s, u".JPG"_s).isEmpty());
    QCOMPARE(a.m.items.at(a.m.itemChoisi).fichier, u"le chat£un chat.wav"_s);
    QCOMPARE(a.trace, QStringList());
}

// Un autre item a déjà ce nom (même dans une autre casse), ou un compagnon orphelin l'a : le
// renommage est refusé et rien ne bouge.
void TestCreateur::renommeSurUnAutreRefuse()
{
    Atelier a;
    a.poser(u"chat.wav"_s, "miaou");
    a.poser(u"chat.txt"_s, "texte");
    a.poser(u"Chien.WAV"_s, "ouaf");
    a.ouvrir();
    const QStringList avant = contenu(a.dossier());
    Createur::ChoisirItem(a.m, a.indice(u"chat.wav"_s));

    QVERIFY(!Createur::Renommer(a.ctx, a.m, u"chien"_s));
    QCOMPARE(a.trace, QStringList{u"message: L'item « Chien » existe déjà dans ce dossier : "
                                  u"l'item « chat » garde son nom."_s});
    QCOMPARE(contenu(a.dossier()), avant);

    // Le texte d'un item effacé à la main attend sous le nom voulu.
    a.trace.clear();
    a.poser(u"LOUP.txt"_s, "orphelin");
    QVERIFY(!Createur::Renommer(a.ctx, a.m, u"loup"_s));
    QCOMPARE(a.trace, QStringList{u"erreur: Le fichier LOUP.txt existe déjà."_s});
    QCOMPARE(lireOctets(a.dossier() + u"chat.txt"_s), QByteArray("texte"));
    QCOMPARE(lireOctets(a.dossier() + u"LOUP.txt"_s), QByteArray("orphelin"));
    QVERIFY(QFile::exists(a.dossier() + u"chat.wav"_s));
}

void TestCreateur::supprime_data()
{
    QTest::addColumn<bool>("oui");
    QTest::newRow("Non garde tout") << false;
    QTest::newRow("Oui ôte le son et ses compagnons") << true;
}

void TestCreateur::supprime()
{
    QFETCH(bool, oui);
    Atelier a;
    a.poser(u"chat.wav"_s);
    a.poser(u"chat.TXT"_s);
    a.poser(u"Chat.Jpg"_s);
    a.poser(u"chien.wav"_s);
    a.ouvrir();
    Createur::ChoisirItem(a.m, a.indice(u"chat.wav"_s));
    a.boites.reponses = {oui};

    QCOMPARE(Createur::Supprimer(a.ctx, a.m), oui);

    QCOMPARE(a.trace,
             QStringList{u"confirmation: Supprimer l'item « chat », son texte et son image ?"_s});
    const QStringList reste =
        oui ? QStringList{u"chien.wav"_s}
            : QStringList{u"Chat.Jpg"_s, u"chat.TXT"_s, u"chat.wav"_s, u"chien.wav"_s};
    QCOMPARE(contenu(a.dossier()), reste);
    const QStringList entrees =
        oui ? QStringList{u"chien"_s} : QStringList{u"chat   (texte, image)"_s, u"chien"_s};
    QCOMPARE(a.m.lItems, entrees);
}

void TestCreateur::remplaceApresQuestion_data()
{
    QTest::addColumn<bool>("parLaListe"); // l'item choisi, ou la même réponse tapée
    QTest::addColumn<bool>("oui");
    QTest::addColumn<QString>("question");

    const QString choisi = u"confirmation: Remplacer le son de l'item « Chat » par le nouveau ?"_s;
    const QString tape = u"confirmation: L'item « Chat » existe déjà dans ce dossier.\nRemplacer "
                         u"son son par le nouveau ?"_s;
    QTest::newRow("enregistrer à nouveau, Non") << true << false << choisi;
    QTest::newRow("enregistrer à nouveau, Oui") << true << true << choisi;
    QTest::newRow("même réponse tapée, Non") << false << false << tape;
    QTest::newRow("même réponse tapée, Oui") << false << true << tape;
}

// Un item déjà là n'est remplacé qu'après la question ; "Non" garde l'ancien son octet pour
// octet, "Oui" met le nouveau sous le même nom, sans fichier temporaire laissé.
void TestCreateur::remplaceApresQuestion()
{
    QFETCH(bool, parLaListe);
    QFETCH(bool, oui);
    QFETCH(QString, question);
    Atelier a;
    a.poser(u"Chat.wav"_s, "ancien son");
    a.ouvrir();
    a.boites.reponses = {oui};
    a.m.source = SourceSon::Micro;
    a.micro.son = parole(u"chat"_s);
    QVERIFY(Createur::DemarrerEnregistrement(a.ctx, a.m.micro));
    Createur::ArreterEnregistrement(a.ctx, a.m.micro);
    const Son nouveau = a.m.micro.son;
    QVERIFY(!nouveau.echantillons.isEmpty());

    if (parLaListe) {
        Createur::ChoisirItem(a.m, 0);
        QCOMPARE(Createur::EnregistrerANouveau(a.ctx, a.m), oui);
    } else {
        QCOMPARE(a.ajouter(u"chat"_s), oui);
    }

    QCOMPARE(a.trace, QStringList{question});
    QCOMPARE(contenu(a.dossier()), QStringList{u"Chat.wav"_s});
    QCOMPARE(lireOctets(a.dossier() + u"Chat.wav"_s),
             oui ? EcrivainBrut::octets(nouveau) : QByteArray("ancien son"));
}

void TestCreateur::rienEcraseSansLeNommer_data()
{
    QTest::addColumn<QStringList>("poses"); // déjà dans le dossier
    QTest::addColumn<bool>("texte");        // un texte d'aide tapé
    QTest::addColumn<bool>("image");        // une image choisie
    QTest::addColumn<QString>("question");  // vide : aucune
    QTest::addColumn<bool>("oui");

    const QString item = u"L'item « chat » existe déjà dans ce dossier.\nRemplacer "_s;
    QTest::newRow("son, texte et image, Non")
        << QStringList{u"chat.wav"_s, u"chat.txt"_s, u"Chat.JPG"_s} << true << true
        << item + u"son son, son texte et son image par les nouveaux ?"_s << false;
    QTest::newRow("son, texte et image, Oui")
        << QStringList{u"chat.wav"_s, u"chat.txt"_s, u"Chat.JPG"_s} << true << true
        << item + u"son son, son texte et son image par les nouveaux ?"_s << true;
    QTest::newRow("son et image, texte ajouté")
        << QStringList{u"chat.wav"_s, u"chat.jpg"_s} << true << true
        << item + u"son son et son image par les nouveaux ?"_s << true;
    QTest::newRow("texte gardé quand aucun n'est tapé")
        << QStringList{u"chat.wav"_s, u"chat.txt"_s} << false << false
        << item + u"son son par le nouveau ?"_s << true;
    // Le texte ou l'image d'un item effacé à la main.
    QTest::newRow("texte orphelin, Non")
        << QStringList{u"CHAT.TXT"_s} << true << false
        << u"Le texte « CHAT.TXT » est déjà dans ce dossier, sans son item.\nLe remplacer par le "
           u"nouveau ?"_s
        << false;
    QTest::newRow("image orpheline, Non")
        << QStringList{u"chat.jpg"_s} << true << true
        << u"L'image « chat.jpg » est déjà dans ce dossier, sans son item.\nLa remplacer par la "
           u"nouvelle ?"_s
        << false;
    QTest::newRow("texte et image orphelins, Oui")
        << QStringList{u"chat.txt"_s, u"chat.jpg"_s} << true << true
        << u"Le texte « chat.txt » et l'image « chat.jpg » sont déjà dans ce dossier, sans leur "
           u"item.\nLes remplacer par les nouveaux ?"_s
        << true;
    QTest::newRow("texte orphelin gardé quand aucun n'est tapé")
        << QStringList{u"chat.txt"_s} << false << false << QString() << true;
}

// Ajouter "chat" : la question nomme chaque fichier déjà là que l'ajout écraserait (son,
// texte, image), même sans item pour eux. "Non" ne touche à rien et n'écrit rien ; "Oui"
// écrit tout ; ce qui n'est pas nommé reste tel quel.
void TestCreateur::rienEcraseSansLeNommer()
{
    QFETCH(QStringList, poses);
    QFETCH(bool, texte);
    QFETCH(bool, image);
    QFETCH(QString, question);
    QFETCH(bool, oui);
    Atelier a;
    for (const QString& p : poses)
        a.poser(p, "ancien");
    a.ouvrir();
    const QString photo = a.tmp.filePath(u"photo.jpg"_s);
    ecrireOctets(photo, "\xFF\xD8\xFF nouvelle");
    if (image)
        QVERIFY(Createur::ChoisirImage(a.ctx, a.m, photo, [](const QString&) {}));
    if (texte)
        a.m.eTexte = u"Il miaule."_s;
    a.boites.reponses = {oui};

    QCOMPARE(a.ajouter(u"chat"_s), oui);

    QCOMPARE(a.trace,
             question.isEmpty() ? QStringList() : QStringList{u"confirmation: "_s + question});
    if (!oui) {
        QStringList attendu = poses;
        attendu.sort();
        QCOMPARE(contenu(a.dossier()), attendu);
        for (const QString& p : poses)
            QCOMPARE(lireOctets(a.dossier() + p), QByteArray("ancien"));
        return;
    }
    const auto fichier = [&](const QString& extension) {
        return CheminCompagnon(a.dossier(), u"chat.wav"_s, extension);
    };
    QCOMPARE(lireOctets(a.dossier() + u"chat.wav"_s),
             EcrivainBrut::octets(FausseSynthese().dire(u"chat"_s, a.m.voix)));
    QCOMPARE(lireOctets(fichier(u".txt"_s)), texte ? QByteArray("Il miaule.\r\n") : "ancien");
    if (image)
        QCOMPARE(lireOctets(fichier(u".jpg"_s)), lireOctets(photo));
}

void TestCreateur::memesReponses_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("tapee");

    QTest::newRow("! sans son code") << u"Au secours !.wav"_s << u"Au secours !"_s;
    QTest::newRow("é décomposé") << u"e\u0301te\u0301.wav"_s << u"été"_s;
    QTest::newRow("blanc final") << u"chat.wav"_s << u"chat "_s;
    QTest::newRow("casse et blancs") << u"Chat.wav"_s << u" chat"_s;
    QTest::newRow("réponses possibles") << u"clé£clef.wav"_s << u"Clé £ clef"_s;
}

// Un autre nom qui se relit en les mêmes réponses (sans égard aux blancs des bouts ni à la
// casse) est le même item : l'ajouter pose la question de le remplacer, sous son nom à lui ;
// y renommer un autre item est refusé. L'élève n'a jamais deux fois le même mot.
void TestCreateur::memesReponses()
{
    QFETCH(QString, present);
    QFETCH(QString, tapee);
    Atelier a;
    a.poser(present, "ancien");
    a.poser(u"zèbre.wav"_s, "zèbre");
    a.ouvrir();
    const QStringList avant = contenu(a.dossier());
    a.boites.reponses = {false};

    QVERIFY(!a.ajouter(tapee));
    QCOMPARE(a.trace,
             QStringList{u"confirmation: L'item « %1 » existe déjà dans ce dossier.\nRemplacer son "
                         u"son par le nouveau ?"_s.arg(present.chopped(4))});
    QCOMPARE(contenu(a.dossier()), avant);

    a.trace.clear();
    Createur::ChoisirItem(a.m, a.indice(u"zèbre.wav"_s));
    QVERIFY(!Createur::Renommer(a.ctx, a.m, tapee));
    QCOMPARE(a.trace, QStringList{u"message: L'item « %1 » existe déjà dans ce dossier : l'item "
                                  u"« zèbre » garde son nom."_s.arg(present.chopped(4))});
    QCOMPARE(contenu(a.dossier()), avant);
    QCOMPARE(lireOctets(a.dossier() + u"zèbre.wav"_s), QByteArray("zèbre"));
}

// Un dossier qui a des dossiers ne reçoit pas d'items : les élèves y entrent sans jamais le
// commencer. Choisi, il le dit et "Ajouter" reste grisé ; un dossier créé dans l'exercice
// depuis qu'il a été choisi arrête l'ajout et la liste avant toute écriture.
void TestCreateur::dossierQueLesElevesNeCommencentPas()
{
    Atelier a;
    a.ouvrir();
    a.m.cDossier.choisi = int(a.m.cDossier.entrees.indexOf(u"CE1"_s));
    Createur::ChoisirDossier(a.ctx, a.m);
    const QString refus = u"Dossier refusé « CE1 » : « CE1 » contient des dossiers"_s;
    QVERIFY2(a.m.lDossier.startsWith(refus), qPrintable(a.m.lDossier));
    Createur::ReponseChange(a.m, u"chat"_s);
    QVERIFY(!a.m.bAjouterActif);
    QCOMPARE(a.m.lRefus, a.m.lDossier);
    QVERIFY(!Createur::Ajouter(a.ctx, a.m));
    QCOMPARE(a.trace, QStringList{u"message: "_s + a.m.lDossier});
    QCOMPARE(contenu(a.ctx.etat.DossierMedias + u"CE1"_s), QStringList{u"Les animaux"_s});

    // Choisi quand il n'avait pas de dossiers ; un autre poste y en a créé un depuis.
    for (const bool liste : {false, true}) {
        a.trace.clear();
        QVERIFY(QDir(a.dossier() + u"Série 2"_s).removeRecursively());
        a.ouvrir();
        QCOMPARE(a.m.lDossier, QString());
        QVERIFY(QDir().mkpath(a.dossier() + u"Série 2"_s));
        if (liste) {
            a.m.eListe = u"chien\nloup"_s;
            QVERIFY(Createur::CreerListe(a.ctx, a.m));
            QCOMPARE(a.m.lListe, a.m.lDossier);
            QCOMPARE(a.trace, QStringList());
        } else {
            QVERIFY(!a.ajouter(u"chat"_s));
            QCOMPARE(a.trace, QStringList{u"message: "_s + a.m.lDossier});
        }
        QVERIFY2(a.m.lDossier.startsWith(u"Dossier refusé « CE1/Les animaux » : « Les animaux » "
                                         u"contient des dossiers"_s),
                 qPrintable(a.m.lDossier));
        QCOMPARE(contenu(a.dossier()), QStringList{u"Série 2"_s});
    }
    QCOMPARE(a.synthese.dits, QStringList());
}

void TestCreateur::liste_data()
{
    QTest::addColumn<QString>("liste");
    QTest::addColumn<QStringList>("ecrits");
    QTest::addColumn<QString>("compteRendu");

    QTest::newRow("deux lignes, le même fichier")
        << u"chat\nchien\n\nle loup\nChien"_s << QStringList{}
        << u"Aucun item écrit : corrigez la liste.\nLigne 5 : « Chien » donnerait le même fichier "
           u"que la ligne 2 (« chien.wav »)"_s;
    QTest::newRow("ligne refusée")
        << u"chat\nle\tloup"_s << QStringList{}
        << u"Aucun item écrit : corrigez la liste.\nLigne 2 : La réponse « le\tloup » contient un "
           u"caractère de contrôle (code 9), qu'aucun nom de fichier ne peut garder."_s;
    QTest::newRow("un item déjà là, gardé")
        << u"chat\r\nzèbre\r\n  souris  "_s << QStringList{u"chat.wav"_s, u"souris.wav"_s}
        << u"2 items écrits.\nDéjà là, gardés : ligne 2 (zèbre)."_s;
    QTest::newRow("vide") << u"\n  \n"_s << QStringList{}
                          << u"La liste ne contient aucune réponse."_s;
    // Collée d'un traitement de texte : écrite telle qu'un clavier la tape, et dit ligne par
    // ligne ; un « ’ » et un « ' » donnent le même item.
    QTest::newRow("signes d'un traitement de texte")
        << u"l’arbre\nAu secours\u202f!\nl'arbre"_s << QStringList{}
        << u"Aucun item écrit : corrigez la liste.\nLigne 3 : « l'arbre » donnerait le même "
           u"fichier que la ligne 1 (« l'arbre.wav »)"_s;
    QTest::newRow("signes convertis")
        << u"l’arbre\nAu secours\u202f!"_s
        << QStringList{u"l'arbre.wav"_s, u"Au secours #exc#.wav"_s}
        << u"2 items écrits.\nLigne 1 : « l’arbre » sera écrite « l'arbre », telle qu'un clavier "
           u"la tape.\nLigne 2 : « Au secours\u202f! » sera écrite « Au secours ! », telle qu'un "
           u"clavier la tape."_s;

    // Une longue liste d'un coup ; la même, sa dernière ligne reprenant la dix-septième.
    QStringList mots, fichiers;
    for (int i = 1; i <= 500; ++i) {
        mots << u"mot %1"_s.arg(i);
        fichiers << u"mot %1.wav"_s.arg(i);
    }
    QTest::newRow("500 lignes") << mots.join(u'\n') << fichiers << u"500 items écrits."_s;
    mots.last() = u"mot 17"_s;
    QTest::newRow("500 lignes, deux pareilles")
        << mots.join(u'\n') << QStringList{}
        << u"Aucun item écrit : corrigez la liste.\nLigne 500 : « mot 17 » donnerait le même "
           u"fichier que la ligne 17 (« mot 17.wav »)"_s;
}

// Toute la liste vérifiée avant d'écrire : les lignes fautives dites avec leur numéro ; un
// item déjà là est gardé tel quel.
void TestCreateur::liste()
{
    QFETCH(QString, liste);
    QFETCH(QStringList, ecrits);
    QFETCH(QString, compteRendu);
    Atelier a;
    a.poser(u"Zèbre.wav"_s, "déjà là");
    a.ouvrir();
    a.m.eListe = liste;

    QVERIFY(Createur::CreerListe(a.ctx, a.m));

    QCOMPARE(a.m.lListe, compteRendu);
    QStringList attendu = ecrits;
    attendu << u"Zèbre.wav"_s;
    attendu.sort();
    QCOMPARE(contenu(a.dossier()), attendu);
    QCOMPARE(lireOctets(a.dossier() + u"Zèbre.wav"_s), QByteArray("déjà là"));
    QCOMPARE(a.m.items.size(), attendu.size());
    QCOMPARE(a.trace, QStringList());
}

// Une liste qui est un tube ou un dossier : refusée aussitôt, la fenêtre n'attend pas.
void TestCreateur::listeQuiNEstPasUnFichier()
{
#ifdef Q_OS_UNIX
    Atelier a;
    a.ouvrir();
    const QString tube = a.dossier() + u"liste.txt"_s;
    QCOMPARE(::mkfifo(QFile::encodeName(tube).constData(), 0600), 0);
    for (const QString& liste : {tube, a.dossier()}) {
        a.trace.clear();
        a.m.eListe = u"avant"_s;
        QVERIFY(!Createur::OuvrirListe(a.ctx, a.m, liste));
        QCOMPARE(a.m.eListe, u"avant"_s);
        QCOMPARE(a.trace.size(), 1);
        QVERIFY2(a.trace.first().contains(u"Accès au fichier refusé"_s),
                 qPrintable(a.trace.first()));
    }
#else
    QSKIP("tubes nommés des systèmes Unix");
#endif
}

// "Annuler" après le deuxième des cinq items : deux items entiers, rien d'autre, et le
// compte rendu le dit.
void TestCreateur::listeArretee()
{
    Atelier a;
    a.ouvrir();
    a.m.eListe = u"un\ndeux\ntrois\nquatre\ncinq"_s;
    QList<int> etapes;

    QVERIFY(Createur::CreerListe(a.ctx, a.m, [&](int faits, int total) {
        etapes << faits;
        return !(faits == 2 && total == 5);
    }));

    QCOMPARE(etapes, (QList<int>{1, 2}));
    QCOMPARE(contenu(a.dossier()), (QStringList{u"deux.wav"_s, u"un.wav"_s}));
    QCOMPARE(lireOctets(a.dossier() + u"deux.wav"_s),
             EcrivainBrut::octets(FausseSynthese().dire(u"deux"_s, {})));
    QCOMPARE(a.m.lListe, u"2 items écrits.\nArrêté après la ligne 2 : les lignes suivantes "
                         u"n'ont pas d'item."_s);
    QCOMPARE(a.m.lItems, (QStringList{u"deux"_s, u"un"_s}));
}

// Un dossier en lecture seule : la boîte d'erreur avec le texte du système, et rien d'écrit,
// ni item ni compagnon ni temporaire.
void TestCreateur::dossierEnLectureSeule()
{
    Atelier a;
    a.poser(u"chat.wav"_s, "miaou");
    a.ouvrir();
    QFile::setPermissions(a.dossier(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    const auto retablir = qScopeGuard([&] {
        QFile::setPermissions(a.dossier(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
    });
    {
        QFile essai(a.dossier() + u"essai"_s);
        if (essai.open(QIODevice::WriteOnly)) {
            essai.remove();
            QSKIP("root écrit dans un dossier en lecture seule");
        }
    }
    a.m.eTexte = u"un texte"_s;
    QVERIFY(!a.ajouter(u"le loup"_s));
    a.m.eListe = u"renard\nours"_s;
    QVERIFY(!Createur::CreerListe(a.ctx, a.m));
    Createur::ChoisirItem(a.m, 0);
    a.boites.reponses = {true};
    QVERIFY(!Createur::Supprimer(a.ctx, a.m));
    QVERIFY(!Createur::Renommer(a.ctx, a.m, u"chaton"_s));

    const QStringList attendu{u"erreur: Accès au fichier refusé."_s,
                              u"erreur: Impossible d'écrire l'item %1renard.wav. Accès au fichier "
                              u"refusé."_s.arg(QDir::toNativeSeparators(a.m.dossier)),
                              u"confirmation: Supprimer l'item « chat » ?"_s,
                              u"erreur: Accès au fichier refusé."_s,
                              u"erreur: Accès au fichier refusé."_s};
    QCOMPARE(a.trace, attendu);
    QCOMPARE(contenu(a.dossier()), QStringList{u"chat.wav"_s});
    QCOMPARE(a.m.lItems, QStringList{u"chat"_s});
}

void TestCreateur::microphone_data()
{
    QTest::addColumn<QString>("refus"); // le microphone ne s'ouvre pas
    QTest::addColumn<bool>("silence");  // il ne capte que du silence
    QTest::addColumn<QString>("lMicro");
    QTest::addColumn<bool>("ecrit");

    QTest::newRow("parole") << QString() << false << u"Son enregistré : "_s << true;
    QTest::newRow("silence") << QString() << true << u"Le microphone n'a capté que du silence"_s
                             << false;
    QTest::newRow("pas de microphone") << u"Aucun microphone trouvé : branche-le."_s << false
                                       << u"Aucun microphone trouvé : branche-le."_s << false;
}

// Ce que capte le microphone devient l'item, silences des bouts ôtés ; un microphone muet ou
// absent le dit et rien n'est écrit.
void TestCreateur::microphone()
{
    QFETCH(QString, refus);
    QFETCH(bool, silence);
    QFETCH(QString, lMicro);
    QFETCH(bool, ecrit);
    Atelier a;
    a.ouvrir();
    a.m.source = SourceSon::Micro;
    a.micro.erreur = refus;
    a.micro.niveaux = {0.5f};
    a.micro.son = silence ? Son{QList<qint16>(44100, 3), 22050} : parole(u"bonjour"_s);

    QCOMPARE(Createur::DemarrerEnregistrement(a.ctx, a.m.micro), refus.isEmpty());
    QCOMPARE(a.m.micro.enCours, refus.isEmpty());
    QCOMPARE(Createur::Niveau(a.ctx, a.m.micro), refus.isEmpty() ? 0.5f : 0.0f);
    Createur::ArreterEnregistrement(a.ctx, a.m.micro);
    QVERIFY(!a.m.micro.enCours);
    QVERIFY2(a.m.micro.lMicro.startsWith(lMicro), qPrintable(a.m.micro.lMicro));
    // Montré comme un échec (en rouge) seulement quand rien n'est gardé.
    QCOMPARE(a.m.micro.lMicroRefus, !ecrit);

    QCOMPARE(a.ajouter(u"bonjour"_s), ecrit);
    if (ecrit) {
        const QByteArray octets = lireOctets(a.dossier() + u"bonjour.wav"_s);
        // Les demi-secondes de silence autour de la parole sont parties.
        QVERIFY(octets.size() < EcrivainBrut::octets(a.micro.son).size() - 30000);
        QVERIFY(octets.size() > 0);
        QCOMPARE(a.trace, QStringList());
    } else {
        QCOMPARE(a.trace, QStringList{u"message: Enregistrez d'abord le son au microphone."_s});
        QCOMPARE(contenu(a.dossier()), QStringList());
    }
    QCOMPARE(a.synthese.dits, QStringList());
}

// Sans voix de synthèse, la fenêtre le dit, passe au microphone, et ni l'écoute, ni l'ajout,
// ni la liste n'écrivent quoi que ce soit.
void TestCreateur::sansVoix()
{
    for (bool absente : {true, false}) {
        Atelier a;
        if (absente)
            a.ctx.synthese = nullptr;
        else
            a.synthese.indisponible = true;
        a.ouvrir();
        QVERIFY(a.m.lSynthese.startsWith(u"La voix de synthèse manque sur cet ordinateur"_s));
        QCOMPARE(a.m.source, SourceSon::Micro);
        QCOMPARE(a.m.micro.lMicro, QString());

        a.m.source = SourceSon::Synthese;
        Createur::ReponseChange(a.m, u"chat"_s);
        QVERIFY(Createur::Ecouter(a.ctx, a.m));
        QVERIFY(!Createur::Ajouter(a.ctx, a.m));
        a.m.eListe = u"chat\nchien"_s;
        QVERIFY(Createur::CreerListe(a.ctx, a.m));
        QCOMPARE(a.m.lListe, a.m.lSynthese);
        QCOMPARE(a.trace,
                 (QStringList{u"message: "_s + a.m.lSynthese, u"message: "_s + a.m.lSynthese}));
        QCOMPARE(contenu(a.dossier()), QStringList());
    }
    // Sans microphone non plus : chacun des deux le dit.
    Atelier a;
    a.ctx.synthese = nullptr;
    a.ctx.micro = nullptr;
    a.ouvrir();
    QVERIFY(!a.m.lSynthese.isEmpty());
    QCOMPARE(a.m.micro.lMicro,
             u"Aucun microphone n'est utilisable : faites les items avec la voix de synthèse."_s);
    QVERIFY(!Createur::DemarrerEnregistrement(a.ctx, a.m.micro));
}

// Un texte d'aide que Windows-1252 ne sait pas garder est refusé avant toute écriture : ni
// son, ni texte changé en « ? ».
void TestCreateur::texteHorsCp1252()
{
    Atelier a;
    a.ouvrir();
    a.m.eTexte = u"Œuf, « déjà » 10 € ; un ours 🐻 brun"_s;
    QVERIFY(!a.ajouter(u"l'ours"_s));
    QCOMPARE(a.trace, QStringList{u"message: Le texte d'aide contient « 🐻 », que son fichier "
                                  u"(Windows-1252) ne sait pas garder : retirez-le ou "
                                  u"remplacez-le."_s});
    QCOMPARE(contenu(a.dossier()), QStringList());

    a.trace.clear();
    a.m.eTexte.remove(u" 🐻"_s);
    QVERIFY(a.ajouter(u"l'ours"_s));
    QCOMPARE(lireOctets(a.dossier() + u"l'ours.txt"_s),
             QByteArray("\x8C"
                        "uf, \xAB d\xE9j\xE0 \xBB 10 \x80 ; un ours brun\r\n"));
}

// Une image qui ne se décode pas n'est pas prise : dite, et l'item n'aura pas d'image.
void TestCreateur::imageIllisible()
{
    Atelier a;
    a.ouvrir();
    const QString image = a.tmp.filePath(u"dessin.jpg"_s);
    ecrireOctets(image, "pas une image");
    QVERIFY(!Createur::ChoisirImage(a.ctx, a.m, image,
                                    [](const QString&) { throw ErreurES(u"Not a JPEG file"_s); }));
    QCOMPARE(a.trace, QStringList{u"erreur: L'image %1 n'est pas une image JPEG lisible : Not a "
                                  u"JPEG file."_s.arg(QDir::toNativeSeparators(image))});
    QCOMPARE(a.m.image, QString());
}

// L'enregistreur de "Enregistrer un son" : un WAV écrit où l'on veut, ".wav" ajouté ; un
// fichier déjà là n'est remplacé qu'après la question.
void TestCreateur::enregistrerSous()
{
    Atelier a;
    Enregistrement e;
    QVERIFY(!Createur::EnregistrerSous(a.ctx, e, a.tmp.filePath(u"rien"_s)));
    QCOMPARE(a.trace, QStringList{u"message: Enregistrez d'abord un son."_s});

    a.micro.son = parole(u"bonjour"_s);
    Createur::DemarrerEnregistrement(a.ctx, e);
    Createur::ArreterEnregistrement(a.ctx, e);
    a.trace.clear();
    QVERIFY(Createur::EnregistrerSous(a.ctx, e, a.tmp.filePath(u"bonjour"_s)));
    QCOMPARE(lireOctets(a.tmp.filePath(u"bonjour.wav"_s)), EcrivainBrut::octets(e.son));

    ecrireOctets(a.tmp.filePath(u"ancien.wav"_s), "ancien");
    a.boites.reponses = {false, true};
    QVERIFY(!Createur::EnregistrerSous(a.ctx, e, a.tmp.filePath(u"ancien.wav"_s)));
    QCOMPARE(lireOctets(a.tmp.filePath(u"ancien.wav"_s)), QByteArray("ancien"));
    QVERIFY(Createur::EnregistrerSous(a.ctx, e, a.tmp.filePath(u"ancien.wav"_s)));
    QCOMPARE(lireOctets(a.tmp.filePath(u"ancien.wav"_s)), EcrivainBrut::octets(e.son));
    const QString question = u"confirmation: Le fichier %1 existe déjà.\nLe remplacer ?"_s.arg(
        QDir::toNativeSeparators(a.tmp.filePath(u"ancien.wav"_s)));
    QCOMPARE(a.trace, (QStringList{question, question}));

    // Un lien au nom choisi : le fichier où il mène n'est pas remplacé.
    a.trace.clear();
    ecrireOctets(a.tmp.filePath(u"cible.wav"_s), "garde");
    LIER_OU_SAUTER(a.tmp.filePath(u"cible.wav"_s), a.tmp.filePath(u"lien.wav"_s));
    a.boites.reponses = {true};
    QVERIFY(!Createur::EnregistrerSous(a.ctx, e, a.tmp.filePath(u"lien.wav"_s)));
    QCOMPARE(a.trace.value(1),
             u"erreur: Le fichier « %1 » est un lien : Plumeson n'écrit jamais "
             u"à travers un lien."_s.arg(QDir::toNativeSeparators(a.tmp.filePath(u"lien.wav"_s))));
    QCOMPARE(lireOctets(a.tmp.filePath(u"cible.wav"_s)), QByteArray("garde"));
}

// Un élève a posé "chien.txt", lien vers le fichier du programme, dans le dossier de
// l'exercice : le texte d'aide de "chien" est refusé, le lien nommé, avant que le son ne
// soit écrit ; le fichier du programme garde le mot de passe de l'enseignant.
void TestCreateur::lienPoseParUnEleve()
{
    Atelier a;
    const QString ini = a.tmp.filePath(u"plumeson.ini"_s);
    ecrireOctets(ini, "[Enseignant]\r\nMotDePasse=secret\r\n");
    LIER_OU_SAUTER(u"../../../plumeson.ini"_s, a.dossier() + u"chien.txt"_s);
    a.ouvrir();
    a.m.eTexte = u"Il aboie."_s;
    QVERIFY(!a.ajouter(u"chien"_s));
    QCOMPARE(a.trace, QStringList{u"erreur: Le fichier « %1 » est un lien : Plumeson n'écrit "
                                  u"jamais à travers un lien."_s.arg(
                                      QDir::toNativeSeparators(a.m.dossier + u"chien.txt"_s))});
    QCOMPARE(lireOctets(ini), QByteArray("[Enseignant]\r\nMotDePasse=secret\r\n"));
    QCOMPARE(contenu(a.dossier()), QStringList{u"chien.txt"_s});
    QCOMPARE(a.m.eTexte, u"Il aboie."_s);
}

// Les temporaires d'écritures interrompues (programme tué, disque plein) partent quand le
// fabricant ouvre le dossier, s'ils n'ont pas bougé depuis longtemps ; une écriture en cours
// sur un autre ordinateur, et tout fichier d'un autre nom, restent.
void TestCreateur::temporairesOublies()
{
    Atelier a;
    const QDateTime ancien = QDateTime::currentDateTime().addSecs(-3600);
    const QStringList anciens{u".item-0a1b2c3d.tmp"_s,     u".chat.wav.0a1b2c3d.tmp"_s,
                              u".chat.txt.ffffffff.tmp"_s, u"notes.tmp"_s,
                              u"chat.wav.tmp"_s,           u".item-brouillon.tmp"_s,
                              u".0a1b2c3d.tmp"_s};
    for (const QString& nom : anciens) {
        a.poser(nom);
        QFile f(a.dossier() + nom);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QVERIFY(f.setFileTime(ancien, QFileDevice::FileModificationTime));
    }
    a.poser(u".chien.wav.12345678.tmp"_s);
    a.poser(u"chat.wav"_s);
    a.ouvrir();
    QCOMPARE(contenu(a.dossier()), (QStringList{u".0a1b2c3d.tmp"_s, u".chien.wav.12345678.tmp"_s,
                                                u".item-brouillon.tmp"_s, u"chat.wav"_s,
                                                u"chat.wav.tmp"_s, u"notes.tmp"_s}));
    QCOMPARE(a.m.lItems, QStringList{u"chat"_s});
}

// Le dossier de l'exercice remplacé, au milieu d'une liste, par un lien vers ailleurs :
// l'item suivant regarde sa place et n'est pas écrit hors de la racine des médias.
void TestCreateur::listeDossierDevenuLien()
{
#ifdef Q_OS_UNIX
    Atelier a;
    a.ouvrir();
    const QString ailleurs = a.tmp.filePath(u"programme"_s);
    a.m.eListe = u"renard\nours"_s;
    QVERIFY(!Createur::CreerListe(a.ctx, a.m, [&](int faits, int) {
        if (faits == 1) {
            QDir().rename(a.dossier(), ailleurs);
            QFile::link(ailleurs, a.dossier().chopped(1));
        }
        return true;
    }));
    QCOMPARE(a.trace, QStringList{u"erreur: Le fichier « %1 » mène hors de la racine des médias : "
                                  u"le fabricant n'y écrit pas."_s.arg(
                                      QDir::toNativeSeparators(a.m.dossier + u"ours.wav"_s))});
    QCOMPARE(contenu(ailleurs), QStringList{u"renard.wav"_s});
#else
    QSKIP("Liens symboliques propres à Unix");
#endif
}

QTEST_GUILESS_MAIN(TestCreateur)
#include "tst_ModeleCreateur.moc"
