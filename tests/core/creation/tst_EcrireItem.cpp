// Un item écrit dans le dossier d'un exercice fabriqué : son nom relu comme la réponse
// tapée, jamais un item remplacé, rien à moitié écrit ; la liste vérifiée en entier avant
// toute écriture ; le dossier gardé sous la racine des médias.

#include "CreerExercice.h"
#include "EcrireItem.h"
#include "ErreurES.h"
#include "FausseSynthese.h"
#include "Fichiers.h"
#include "Items.h"
#include "LimiteDeTaille.h"
#include "NomItem.h"
#include "Obstacles.h"
#include "TexteErreur.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <cerrno>
#include <functional>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Écrit les échantillons bruts, ou agit à sa place (échec au milieu, fichier posé par un
// autre) ; compte ses appels.
class FauxEcrivain : public EcrivainWav {
public:
    std::function<void(QIODevice&, const Son&)> action;
    int appels = 0;

    void ecrire(QIODevice& fichier, const Son& son) override
    {
        ++appels;
        if (action) {
            action(fichier, son);
            return;
        }
        fichier.write(octets(son));
    }

    static QByteArray octets(const Son& son)
    {
        return QByteArray(reinterpret_cast<const char*>(son.echantillons.constData()),
                          son.echantillons.size() * qsizetype(sizeof(qint16)));
    }
};

Son unSon(const QString& texte = u"le chat"_s)
{
    FausseSynthese s;
    return s.dire(texte, {});
}

// Tout ce que le dossier contient, fichiers cachés compris (un temporaire oublié).
QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Le nouvel item "chat", ou le nouveau son de l'item déjà là.
void ecrireOuRemplacer(bool remplacer, const QString& dossier, EcrivainWav& ecrivain,
                       const QString& racine = {})
{
    if (remplacer)
        RemplacerItem(dossier, u"chat.wav"_s, unSon(), ecrivain, racine);
    else
        EcrireItem(dossier, u"chat.wav"_s, unSon(), ecrivain, racine);
}

} // namespace

class TestEcrireItem : public QObject {
    Q_OBJECT

private slots:
    void fichierDeReponse_data();
    void fichierDeReponse();
    void ecrit();
    void dejaLa_data();
    void dejaLa();
    void poseEntreTemps();
    void echecAuMilieu();
    void remplace();
    void dossierInterdit_data();
    void dossierInterdit();
    void disquePleinSansReste_data();
    void disquePleinSansReste();
    void lienALaPlace_data();
    void lienALaPlace();
    void horsDeLaRacine_data();
    void horsDeLaRacine();
    void lignesDeListe_data();
    void lignesDeListe();
    void planifier_data();
    void planifier();
    void dossierSousRacine_data();
    void dossierSousRacine();
};

void TestEcrireItem::fichierDeReponse_data()
{
    QTest::addColumn<QString>("tapee");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("dite");

    QTest::newRow("simple") << u"le chat"_s << u"le chat.wav"_s << u"le chat"_s;
    QTest::newRow("question") << u"Qui est là ?"_s << u"Qui est là #int#.wav"_s
                              << u"Qui est là ?"_s;
    QTest::newRow("réponses possibles") << u"clé£clef"_s << u"clé£clef.wav"_s << u"clé"_s;
    QTest::newRow("barre") << u"1/2"_s << u"1#sla#2.wav"_s << u"1/2"_s;
    // "£" sépare les réponses tapées : celui d'une réponse se tape avec son code.
    QTest::newRow("livre tapée par son code")
        << u"10 #liv#£dix livres"_s << u"10 #liv#£dix livres.wav"_s << u"10 £"_s;
}

// Le nom relu par l'exercice rend chaque réponse tapée ; la voix dit la première.
void TestEcrireItem::fichierDeReponse()
{
    QFETCH(QString, tapee);
    QFETCH(QString, fichier);
    QFETCH(QString, dite);
    const FichierItem f = FichierDeReponse(tapee);
    QCOMPARE(f.erreur, QString());
    QCOMPARE(f.fichier, fichier);
    QCOMPARE(ReponsesAttendues(f.fichier), ReponsesTapees(tapee));
    QCOMPARE(TexteADire(tapee), dite);
}

void TestEcrireItem::ecrit()
{
    QTemporaryDir dossier;
    FauxEcrivain ecrivain;
    const Son son = unSon();
    EcrireItem(dossier.path(), u"le chat.wav"_s, son, ecrivain);
    QCOMPARE(contenu(dossier.path()), QStringList{u"le chat.wav"_s});
    QCOMPARE(lireOctets(dossier.filePath(u"le chat.wav"_s)), FauxEcrivain::octets(son));
    // Lisible des comptes d'élèves comme tout fichier créé dans ce dossier.
    ecrireOctets(dossier.filePath(u"témoin"_s), "x");
    QCOMPARE(QFile::permissions(dossier.filePath(u"le chat.wav"_s)),
             QFile::permissions(dossier.filePath(u"témoin"_s)));
}

void TestEcrireItem::dejaLa_data()
{
    QTest::addColumn<QString>("present");
    QTest::addColumn<QString>("fichier");

    QTest::newRow("même nom") << u"le chat.wav"_s << u"le chat.wav"_s;
    QTest::newRow("extension en majuscules") << u"le chat.WAV"_s << u"le chat.wav"_s;
    QTest::newRow("casse du nom") << u"Le Chat.wav"_s << u"le chat.wav"_s;
    QTest::newRow("casse d'une lettre accentuée") << u"ÉCOLE.wav"_s << u"école.wav"_s;
    // Un autre nom, relu en la même réponse : l'élève aurait deux fois le même mot.
    QTest::newRow("! écrit sans son code") << u"Au secours !.wav"_s << u"Au secours #exc#.wav"_s;
    QTest::newRow("é décomposé") << u"e\u0301te\u0301.wav"_s << u"été.wav"_s;
    QTest::newRow("blanc au bout") << u"chat.wav"_s << u"chat .wav"_s;
    QTest::newRow("blancs et casse des réponses possibles")
        << u"Clé£clef.wav"_s << u"clé £ Clef.wav"_s;
}

// Un item du même nom, en toute casse, est gardé tel quel et rien n'est synthétisé pour lui.
void TestEcrireItem::dejaLa()
{
    QFETCH(QString, present);
    QFETCH(QString, fichier);
    QTemporaryDir dossier;
    ecrireOctets(dossier.filePath(present), "enregistre par l'enseignant");
    // Un compagnon du même nom n'est pas un item.
    ecrireOctets(dossier.filePath(fichier.chopped(4) + u".txt"_s), "indice");
    QCOMPARE(ItemExistant(dossier.path(), fichier), present);

    FauxEcrivain ecrivain;
    QCOMPARE(texteErreur([&] { EcrireItem(dossier.path(), fichier, unSon(), ecrivain); }),
             u"L'item %1 existe déjà"_s.arg(present));
    QCOMPARE(ecrivain.appels, 0);
    QCOMPARE(lireOctets(dossier.filePath(present)), QByteArray("enregistre par l'enseignant"));
    QCOMPARE(contenu(dossier.path()).size(), 2);
}

// Un item posé par un autre pendant l'écriture n'est pas écrasé par le renommage.
void TestEcrireItem::poseEntreTemps()
{
    QTemporaryDir dossier;
    FauxEcrivain ecrivain;
    ecrivain.action = [&](QIODevice& fichier, const Son& son) {
        fichier.write(FauxEcrivain::octets(son));
        ecrireOctets(dossier.filePath(u"le chat.wav"_s), "autre");
    };
    QCOMPARE(texteErreur([&] { EcrireItem(dossier.path(), u"le chat.wav"_s, unSon(), ecrivain); }),
             u"L'item le chat.wav existe déjà"_s);
    QCOMPARE(lireOctets(dossier.filePath(u"le chat.wav"_s)), QByteArray("autre"));
    QCOMPARE(contenu(dossier.path()), QStringList{u"le chat.wav"_s});
}

// L'écrivain lâche au milieu (disque plein) : son erreur remonte, et rien ne reste.
void TestEcrireItem::echecAuMilieu()
{
    QTemporaryDir dossier;
    FauxEcrivain ecrivain;
    ecrivain.action = [](QIODevice& fichier, const Son& son) {
        const QByteArray tout = FauxEcrivain::octets(son);
        fichier.write(tout.first(tout.size() / 2));
        throw ErreurES(u"Disque plein"_s);
    };
    QCOMPARE(texteErreur([&] { EcrireItem(dossier.path(), u"le chat.wav"_s, unSon(), ecrivain); }),
             u"Disque plein"_s);
    QCOMPARE(contenu(dossier.path()), QStringList());
}

// Le nouveau son prend la place de l'ancien sous son nom ; un échec de l'encodage garde
// l'ancien entier, sans temporaire laissé.
void TestEcrireItem::remplace()
{
    QTemporaryDir dossier;
    ecrireOctets(dossier.filePath(u"Chat.wav"_s), "ancien son");
    FauxEcrivain ecrivain;
    ecrivain.action = [](QIODevice& fichier, const Son& son) {
        fichier.write(FauxEcrivain::octets(son).first(10));
        throw ErreurES(u"Disque plein"_s);
    };
    QCOMPARE(texteErreur([&] { RemplacerItem(dossier.path(), u"Chat.wav"_s, unSon(), ecrivain); }),
             u"Disque plein"_s);
    QCOMPARE(contenu(dossier.path()), QStringList{u"Chat.wav"_s});
    QCOMPARE(lireOctets(dossier.filePath(u"Chat.wav"_s)), QByteArray("ancien son"));

    ecrivain.action = {};
    RemplacerItem(dossier.path(), u"Chat.wav"_s, unSon(u"chat"_s), ecrivain);
    QCOMPARE(contenu(dossier.path()), QStringList{u"Chat.wav"_s});
    QCOMPARE(lireOctets(dossier.filePath(u"Chat.wav"_s)), FauxEcrivain::octets(unSon(u"chat"_s)));
}

void TestEcrireItem::dossierInterdit_data()
{
    QTest::addColumn<bool>("lectureSeule");
    QTest::addColumn<QString>("sousDossier");
    QTest::addColumn<QString>("erreur");

    QTest::newRow("lecture seule") << true << QString() << u"Accès au fichier refusé"_s;
    QTest::newRow("dossier absent") << false << u"absent"_s << u"Fichier introuvable"_s;
}

// Le texte du système, et aucun fichier laissé.
void TestEcrireItem::dossierInterdit()
{
    QFETCH(bool, lectureSeule);
    QFETCH(QString, sousDossier);
    QFETCH(QString, erreur);
    QTemporaryDir racine;
    const QString dossier = sousDossier.isEmpty() ? racine.path() : racine.filePath(sousDossier);
    if (lectureSeule) {
        QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        QFile essai(dossier + u"/essai"_s);
        if (essai.open(QIODevice::WriteOnly)) {
            essai.remove();
            QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                               QFileDevice::ExeOwner);
            QSKIP("root écrit dans un dossier en lecture seule");
        }
    }
    FauxEcrivain ecrivain;
    const QString texte =
        texteErreur([&] { EcrireItem(dossier, u"le chat.wav"_s, unSon(), ecrivain); });
    QFile::setPermissions(dossier,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCOMPARE(texte, erreur);
    QCOMPARE(ecrivain.appels, 0);
    QCOMPARE(contenu(racine.path()), QStringList());
}

void TestEcrireItem::disquePleinSansReste_data()
{
    QTest::addColumn<bool>("remplacer");
    QTest::addColumn<int>("taille"); // octets que le disque prend encore
    QTest::newRow("nouvel item") << false << 1024;
    QTest::newRow("nouvel item, disque déjà plein") << false << 1;
    QTest::newRow("nouveau son") << true << 1024;
    QTest::newRow("nouveau son, disque déjà plein") << true << 1;
}

// Le disque se remplit pendant l'écriture du son : l'erreur du système, l'ancien son
// entier, et aucun temporaire laissé dans le dossier de l'exercice.
void TestEcrireItem::disquePleinSansReste()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, remplacer);
    QFETCH(int, taille);
    QTemporaryDir dossier;
    if (remplacer)
        ecrireOctets(dossier.filePath(u"chat.wav"_s), "ancien son");
    FauxEcrivain ecrivain;
    ecrivain.action = [](QIODevice& fichier, const Son&) {
        // Comme la bibliothèque WAV : le son par petits morceaux, et une écriture courte
        // est l'erreur du système.
        for (int i = 0; i < 1000; ++i) {
            if (fichier.write(QByteArray(100, 'x')) != 100)
                throw ErreurES(texteErreurSysteme(EFBIG));
        }
    };
    QString erreur;
    {
        // Une taille de fichier limite, comme un disque plein ; elle vaut même pour root.
        const LimiteDeTaille limite{rlim_t(taille)};
        QVERIFY(limite.posee());
        erreur = texteErreur([&] { ecrireOuRemplacer(remplacer, dossier.path(), ecrivain); });
    }
    QCOMPARE(erreur, texteErreurSysteme(EFBIG));
    QCOMPARE(contenu(dossier.path()), remplacer ? QStringList{u"chat.wav"_s} : QStringList());
    if (remplacer)
        QCOMPARE(lireOctets(dossier.filePath(u"chat.wav"_s)), QByteArray("ancien son"));
#else
    QSKIP("Limite de taille de fichier propre à Unix");
#endif
}

void TestEcrireItem::lienALaPlace_data()
{
    QTest::addColumn<QString>("lien");
    QTest::addColumn<bool>("cibleLa");
    QTest::addColumn<bool>("remplacer");
    QTest::newRow("nouvel item, lien vers un fichier") << u"chat.wav"_s << true << false;
    QTest::newRow("nouvel item, lien qui ne mène nulle part") << u"chat.wav"_s << false << false;
    QTest::newRow("nouvel item, lien d'une autre casse") << u"Chat.WAV"_s << true << false;
    QTest::newRow("nouveau son, lien vers un fichier") << u"chat.wav"_s << true << true;
    QTest::newRow("nouveau son, lien qui ne mène nulle part") << u"chat.wav"_s << false << true;
}

// Un lien à la place de l'item, posé par un élève : refusé avec son nom, rien n'est écrit
// là où il mène, rien ne reste.
void TestEcrireItem::lienALaPlace()
{
    QFETCH(QString, lien);
    QFETCH(bool, cibleLa);
    QFETCH(bool, remplacer);
    QTemporaryDir tmp;
    const QString racine = tmp.filePath(u"medias/"_s);
    const QString dossier = racine + u"CE1/"_s;
    QDir().mkpath(dossier);
    const QString cible = tmp.filePath(u"plumeson.ini"_s);
    if (cibleLa)
        ecrireOctets(cible, "MotDePasse=secret\r\n");
    LIER_OU_SAUTER(u"../../plumeson.ini"_s, dossier + lien);
    FauxEcrivain ecrivain;
    const QString erreur =
        texteErreur([&] { ecrireOuRemplacer(remplacer, dossier, ecrivain, racine); });
    QCOMPARE(erreur,
             u"Le fichier « %1 » est un lien : Plumeson n'écrit jamais à travers un lien."_s.arg(
                 QDir::toNativeSeparators(dossier + lien)));
    QCOMPARE(contenu(dossier), QStringList{lien});
    QCOMPARE(QFile::exists(cible), cibleLa);
    if (cibleLa)
        QCOMPARE(lireOctets(cible), QByteArray("MotDePasse=secret\r\n"));
}

void TestEcrireItem::horsDeLaRacine_data()
{
    QTest::addColumn<bool>("remplacer");
    QTest::newRow("nouvel item") << false;
    QTest::newRow("nouveau son") << true;
}

// Le dossier de l'exercice remplacé par un lien vers ailleurs après avoir été choisi : à
// l'écriture, sa place est regardée de nouveau, et rien n'est écrit hors de la racine.
void TestEcrireItem::horsDeLaRacine()
{
    QFETCH(bool, remplacer);
    QTemporaryDir tmp;
    const QString racine = tmp.filePath(u"medias/"_s);
    const QString ailleurs = tmp.filePath(u"programme/"_s);
    QDir().mkpath(racine);
    QDir().mkpath(ailleurs);
    if (remplacer)
        ecrireOctets(ailleurs + u"chat.wav"_s, "ancien son");
    LIER_OU_SAUTER(ailleurs, racine + u"CE1"_s);
    const QString dossier = racine + u"CE1/"_s;
    FauxEcrivain ecrivain;
    const QString erreur =
        texteErreur([&] { ecrireOuRemplacer(remplacer, dossier, ecrivain, racine); });
    QCOMPARE(erreur, u"Le fichier « %1 » mène hors de la racine des médias : le fabricant n'y "
                     u"écrit pas."_s.arg(QDir::toNativeSeparators(dossier + u"chat.wav"_s)));
    QCOMPARE(contenu(ailleurs), remplacer ? QStringList{u"chat.wav"_s} : QStringList());
    if (remplacer)
        QCOMPARE(lireOctets(ailleurs + u"chat.wav"_s), QByteArray("ancien son"));
}

void TestEcrireItem::lignesDeListe_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("lignes");

    QTest::newRow("UTF-8, fins CR LF") << QByteArray("le ch\xC3\xA2teau\r\n\r\nla for\xC3\xAAt\r\n")
                                       << QStringList{u"le château"_s, {}, u"la forêt"_s};
    QTest::newRow("marque d'ordre, sans saut final")
        << QByteArray("\xEF\xBB\xBF\xC3\xA9t\xC3\xA9\nhiver") << QStringList{u"été"_s, u"hiver"_s};
    QTest::newRow("Windows-1252") << QByteArray("\xE9t\xE9\r\n\x9C"
                                                "uf\r\n\x80\r\n")
                                  << QStringList{u"été"_s, u"œuf"_s, u"€"_s};
    // Un seul octet invalide suffit : le fichier entier est alors en Windows-1252.
    QTest::newRow("UTF-8 et un octet isolé")
        << QByteArray("\xC3\xA9t\xC3\xA9\n\xE0 demain\n") << QStringList{u"Ã©tÃ©"_s, u"à demain"_s};
    QTest::newRow("vide") << QByteArray() << QStringList();
}

void TestEcrireItem::lignesDeListe()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, lignes);
    QCOMPARE(LignesDeListe(octets), lignes);
}

void TestEcrireItem::planifier_data()
{
    QTest::addColumn<QStringList>("lignes");
    QTest::addColumn<QStringList>("fichiers");
    QTest::addColumn<QStringList>("lignesItems");
    QTest::addColumn<QStringList>("erreurs");

    QTest::newRow("blancs ôtés, lignes vides sautées")
        << QStringList{u"  le chat "_s, QString(), u"\t"_s, u"la souris"_s}
        << QStringList{u"le chat.wav"_s, u"la souris.wav"_s} << QStringList{u"1"_s, u"4"_s}
        << QStringList();
    QTest::newRow("doublons, casse et encodage compris")
        << QStringList{u"le chat"_s, u"Le Chat"_s, u"chien ?"_s, u"le chat"_s, u"chien #int#"_s}
        << QStringList{u"le chat.wav"_s, u"chien #int#.wav"_s} << QStringList{u"1"_s, u"3"_s}
        << QStringList{
               u"Ligne 2 : « Le Chat » donnerait le même fichier que la ligne 1 (« le chat.wav »)"_s,
               u"Ligne 4 : « le chat » donnerait le même fichier que la ligne 1 (« le chat.wav »)"_s,
               u"Ligne 5 : La réponse « chien #int# » contient « #int# », qui se relirait « ? » : "
               u"aucun nom de fichier ne peut garder ce texte."_s};
    QTest::newRow("accent décomposé, même fichier")
        << QStringList{u"été"_s, u"e\u0301te\u0301"_s} << QStringList{u"été.wav"_s}
        << QStringList{u"1"_s}
        << QStringList{u"Ligne 2 : « e\u0301te\u0301 » donnerait le même fichier que la ligne 1 "
                       u"(« été.wav »)"_s};
    QTest::newRow("mêmes réponses relues")
        << QStringList{u"chat£chats"_s, u"Chat £ chats"_s, u"chat£chats£chatte"_s}
        << QStringList{u"chat£chats.wav"_s, u"chat£chats£chatte.wav"_s}
        << QStringList{u"1"_s, u"3"_s}
        << QStringList{u"Ligne 2 : « Chat £ chats » demande les mêmes réponses que la ligne 1 "
                       u"(« chat£chats.wav »)"_s};
    QTest::newRow("pourcent dans la réponse")
        << QStringList{u"%1 %2"_s, u"%1 %2"_s} << QStringList{u"%1 %2.wav"_s} << QStringList{u"1"_s}
        << QStringList{u"Ligne 2 : « %1 %2 » donnerait le même fichier que la ligne 1 "
                       u"(« %1 %2.wav »)"_s};
}

// Chaque problème est dit avec son numéro de ligne ; les items gardent le leur.
void TestEcrireItem::planifier()
{
    QFETCH(QStringList, lignes);
    QFETCH(QStringList, fichiers);
    QFETCH(QStringList, lignesItems);
    QFETCH(QStringList, erreurs);
    QTemporaryDir dossier;
    const PlanExercice plan = PlanifierExercice(dossier.path(), lignes);
    QStringList f, l;
    for (const ItemPrevu& i : plan.items) {
        f.append(i.fichier);
        l.append(QString::number(i.ligne));
        QCOMPARE(i.existant, QString());
    }
    QCOMPARE(f, fichiers);
    QCOMPARE(l, lignesItems);
    QCOMPARE(plan.erreurs, erreurs);
}

void TestEcrireItem::dossierSousRacine_data()
{
    QTest::addColumn<QString>("relatif");
    QTest::addColumn<QString>("attendu"); // sous la racine ; vide quand refusé
    QTest::addColumn<QString>("raison");

    QTest::newRow("deux niveaux") << u"CE1/Les animaux"_s << u"CE1/Les animaux/"_s << QString();
    QTest::newRow("barre finale") << u"CE1/"_s << u"CE1/"_s << QString();
    QTest::newRow("dossier déjà là") << u"existant"_s << u"existant/"_s << QString();
    QTest::newRow("vide") << QString() << QString() << u"le nom est vide"_s;
    QTest::newRow("absolu") << u"/tmp"_s << QString() << u"ne commence pas par « / »"_s;
    QTest::newRow("double barre") << u"CE1//animaux"_s << QString()
                                  << u"un nom de dossier est vide"_s;
    QTest::newRow("remontée") << u"CE1/../../ailleurs"_s << QString() << u"« .. » ne désigne pas"_s;
    QTest::newRow("point") << u"./CE1"_s << QString() << u"« . » ne désigne pas"_s;
    QTest::newRow("barre de Windows") << u"CE1\\animaux"_s << QString() << u"contient « \\ »"_s;
    QTest::newRow("lecteur") << u"C:"_s << QString() << u"contient « : »"_s;
    QTest::newRow("blanc final") << u"CE1 /animaux"_s << QString() << u"finit par un blanc"_s;
    QTest::newRow("point dans le nom")
        << u"CE1/Leçon 1.2"_s << QString() << u"« Leçon 1.2 » contient un point"_s;
    QTest::newRow("lien vers ailleurs")
        << u"lien/CE1"_s << QString() << u"« lien » mène hors de la racine"_s;
    QTest::newRow("fichier en chemin")
        << u"fichier/CE1"_s << QString() << u"« fichier » est un fichier"_s;
    // Un dossier tient des items ou des dossiers : la fenêtre de départ entre dans un dossier
    // qui a des dossiers et ne le commence jamais.
    QTest::newRow("dossier de dossiers")
        << u"parent"_s << QString() << u"« parent » contient des dossiers"_s;
    QTest::newRow("créé dans un exercice")
        << u"exercice/Série 2"_s << QString() << u"« exercice » contient des items"_s;
    QTest::newRow("créé plus bas dans un exercice")
        << u"exercice/Série 2/A"_s << QString() << u"« exercice » contient des items"_s;
    QTest::newRow("sous-dossier déjà là d'un exercice")
        << u"exercice/ancien"_s << u"exercice/ancien/"_s << QString();
    QTest::newRow("créé dans un dossier de dossiers")
        << u"parent/nouveau"_s << u"parent/nouveau/"_s << QString();
    // Un dossier au nom pointé n'est pas montré aux élèves : il ne compte pas.
    QTest::newRow("seul sous-dossier au nom pointé") << u"pointe"_s << u"pointe/"_s << QString();
}

void TestEcrireItem::dossierSousRacine()
{
    QFETCH(QString, relatif);
    QFETCH(QString, attendu);
    QFETCH(QString, raison);
    QTemporaryDir tmp;
    const QString racine = tmp.filePath(u"medias"_s);
    QVERIFY(QDir().mkpath(racine + u"/existant"_s));
    QVERIFY(QDir().mkpath(tmp.filePath(u"ailleurs"_s)));
    ecrireOctets(racine + u"/fichier"_s, "x");
    QVERIFY(QDir().mkpath(racine + u"/parent/enfant"_s));
    QVERIFY(QDir().mkpath(racine + u"/exercice/ancien"_s));
    ecrireOctets(racine + u"/exercice/chat.WAV"_s, "son");
    QVERIFY(QDir().mkpath(racine + u"/pointe/v1.2"_s));
    if (relatif.startsWith(u"lien/"_s))
        LIER_OU_SAUTER(tmp.filePath(u"ailleurs"_s), racine + u"/lien"_s);
    const DossierExercice d = DossierSousRacine(racine + u'/', relatif);
    if (attendu.isEmpty()) {
        QCOMPARE(d.chemin, QString());
        QVERIFY2(d.erreur.startsWith(u"Dossier refusé « %1 » : "_s.arg(relatif)) &&
                     d.erreur.contains(raison),
                 qPrintable(d.erreur));
    } else {
        QCOMPARE(d.erreur, QString());
        QCOMPARE(d.chemin, QDir(racine).canonicalPath() + u'/' + attendu);
    }
    // Rien n'est créé à ce stade.
    QVERIFY(!QFileInfo::exists(racine + u"/CE1"_s));
}

QTEST_GUILESS_MAIN(TestEcrireItem)
#include "tst_EcrireItem.moc"
