// Le microphone par SDL2 : le pilote « disk » de SDL capte un fichier d'échantillons
// connus, le pilote factice du silence ; les refus sont dits en français, jamais fatals.

#include "LecteurSonSdl.h"
#include "MicroSdl.h"
#include "Silences.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

using Noms = QList<MicroSdl::NomBibliotheque>;

// 200 ms d'une dent de scie de crête 10 000, reconnaissable à l'échantillon près.
QList<qint16> echantillonsConnus()
{
    QList<qint16> e;
    for (int i = 0; i < 4410; ++i)
        e.append(qint16((i * 37) % 20001 - 10000));
    return e;
}

constexpr float CRETE_CONNUE = 10000.0f / 32767.0f;

// Le vumètre a bougé. Chaque lecture le remet à zéro : lu une seule fois par essai.
bool entendu(MicroSdl& micro)
{
    return QTest::qWaitFor([&] { return micro.niveau() > 0; }, 5000);
}

// Le fichier du pilote « disk » épuisé : plus que du silence, trois lectures de suite espacées
// de plus d'un rappel. Attendu tant qu'il le faut : le fil audio de SDL avance moins vite
// quand la machine est chargée.
bool epuise(MicroSdl& micro)
{
    for (int silences = 0, essais = 0; essais < 100; ++essais) {
        QTest::qWait(100);
        silences = micro.niveau() == 0 ? silences + 1 : 0;
        if (silences >= 3)
            return true;
    }
    return false;
}

} // namespace

class TestMicroSdl : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void capteLeFichier();
    void recommencerEffaceLePrecedent();
    void microMuet();
    void refus_data();
    void refus();
    void arreterSansDemarrer();
    void detruitPendantEnregistrement();
    void lecteurEtMicroEnsemble();

private:
    // Le pilote « disk » lira ce fichier comme un microphone.
    void microDisque(const QList<qint16>& echantillons);

    QTemporaryDir m_dossier;
    QByteArray m_pilote;
};

void TestMicroSdl::init()
{
    m_pilote = qgetenv("SDL_AUDIODRIVER");
}

void TestMicroSdl::cleanup()
{
    qputenv("SDL_AUDIODRIVER", m_pilote);
    qunsetenv("SDL_DISKAUDIOFILEIN");
    qunsetenv("SDL_DISKAUDIOFILE");
}

void TestMicroSdl::microDisque(const QList<qint16>& echantillons)
{
    const QString chemin = m_dossier.filePath(u"micro.raw"_s);
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    const auto octets = qsizetype(echantillons.size() * sizeof(qint16));
    QCOMPARE(f.write(reinterpret_cast<const char*>(echantillons.constData()), octets), octets);
    f.close();
    qputenv("SDL_AUDIODRIVER", "disk");
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(chemin));
}

void TestMicroSdl::capteLeFichier()
{
    const QList<qint16> connus = echantillonsConnus();
    microDisque(connus);
    MicroSdl micro;
    QString erreur;
    QVERIFY2(micro.demarrer(erreur), qPrintable(erreur));
    // Le vumètre voit la crête du fichier, puis plus rien quand le fichier est épuisé.
    float vu = 0;
    QTRY_COMPARE_WITH_TIMEOUT((vu = std::max(vu, micro.niveau())), CRETE_CONNUE, 5000);
    QVERIFY(epuise(micro));

    const Son son = micro.arreter();
    QCOMPARE(son.frequence, 22050);
    QVERIFY(son.echantillons.size() > connus.size());
    QCOMPARE(son.echantillons.first(connus.size()), connus);
    const QList<qint16> suite = son.echantillons.sliced(connus.size());
    QVERIFY(std::all_of(suite.begin(), suite.end(), [](qint16 x) { return x == 0; }));
    // Arrêté : le vumètre retombe, un second arrêt ne rend rien.
    QCOMPARE(micro.niveau(), 0.0f);
    QVERIFY(micro.arreter().echantillons.isEmpty());
}

void TestMicroSdl::recommencerEffaceLePrecedent()
{
    const QList<qint16> connus = echantillonsConnus();
    microDisque(connus);
    MicroSdl micro;
    QString erreur;
    QVERIFY2(micro.demarrer(erreur), qPrintable(erreur));
    QVERIFY(entendu(micro));
    // Le fichier relu depuis son début : rien du premier essai ne reste devant.
    QVERIFY2(micro.demarrer(erreur), qPrintable(erreur));
    QVERIFY(entendu(micro));
    QVERIFY(epuise(micro));
    const Son son = micro.arreter();
    QVERIFY(son.echantillons.size() >= connus.size());
    QCOMPARE(son.echantillons.first(connus.size()), connus);
}

void TestMicroSdl::microMuet()
{
    // Le pilote factice de SDL capte du silence, comme un microphone coupé : l'enregistrement
    // se fait, le fabricant le trouve silencieux.
    qputenv("SDL_AUDIODRIVER", "dummy");
    MicroSdl micro;
    QString erreur;
    QVERIFY2(micro.demarrer(erreur), qPrintable(erreur));
    QTest::qWait(200);
    QCOMPARE(micro.niveau(), 0.0f);
    const Son son = micro.arreter();
    QVERIFY(!son.echantillons.isEmpty());
    QVERIFY(EstSilencieux(son));
}

void TestMicroSdl::refus_data()
{
    QTest::addColumn<Noms>("bibliotheques");
    QTest::addColumn<QByteArray>("pilote");
    QTest::addColumn<QString>("texte");
    // Faux quand la raison de SDL suit entre parenthèses.
    QTest::addColumn<bool>("raisonDeSdl");

    const Noms systeme = MicroSdl::bibliothequesSysteme();
    const QString sansSdl = u"Impossible d'enregistrer : bibliothèque SDL2 absente"_s;
    QTest::newRow("sans SDL2") << Noms{{u"plumeson_bibliotheque_absente"_s, -1}}
                               << QByteArray("disk") << sansSdl << false;
    // zlib, que Qt charge déjà : une bibliothèque sans les fonctions de SDL.
    QTest::newRow("SDL2 remplacée par une autre")
        << Noms{{u"z"_s, 1}} << QByteArray("disk") << sansSdl << false;
    QTest::newRow("aucun pilote audio")
        << systeme << QByteArray("aucun_pilote")
        << u"Impossible d'enregistrer : le son de l'ordinateur ne répond pas ("_s << true;
    // Le pilote « disk » sans son fichier : un microphone qui refuse de s'ouvrir.
    QTest::newRow("microphone qui ne s'ouvre pas")
        << systeme << QByteArray("disk") << u"Le microphone n'a pas pu être ouvert ("_s << true;
}

void TestMicroSdl::refus()
{
    QFETCH(Noms, bibliotheques);
    QFETCH(QByteArray, pilote);
    QFETCH(QString, texte);
    QFETCH(bool, raisonDeSdl);
    qputenv("SDL_AUDIODRIVER", pilote);
    qputenv("SDL_DISKAUDIOFILEIN", QFile::encodeName(m_dossier.filePath(u"absent.raw"_s)));

    MicroSdl micro(bibliotheques);
    // Redit à chaque essai, sans rien capter.
    for (int fois = 0; fois < 2; ++fois) {
        QString erreur;
        QVERIFY(!micro.demarrer(erreur));
        if (raisonDeSdl) {
            QVERIFY2(erreur.startsWith(texte) && erreur.endsWith(u')') &&
                         erreur.size() > texte.size() + 1,
                     qPrintable(erreur));
        } else {
            QCOMPARE(erreur, texte);
        }
        QCOMPARE(micro.niveau(), 0.0f);
        QVERIFY(micro.arreter().echantillons.isEmpty());
    }
}

void TestMicroSdl::arreterSansDemarrer()
{
    MicroSdl micro;
    QCOMPARE(micro.niveau(), 0.0f);
    const Son son = micro.arreter();
    QVERIFY(son.echantillons.isEmpty());
}

void TestMicroSdl::detruitPendantEnregistrement()
{
    microDisque(echantillonsConnus());
    {
        MicroSdl micro;
        QString erreur;
        QVERIFY2(micro.demarrer(erreur), qPrintable(erreur));
        QVERIFY(entendu(micro));
    }
    // Le son de SDL a été rendu : le suivant repart du pilote demandé maintenant.
    qputenv("SDL_AUDIODRIVER", "aucun_pilote");
    MicroSdl micro;
    QString erreur;
    QVERIFY(!micro.demarrer(erreur));
    QVERIFY2(erreur.contains(u"ne répond pas"_s), qPrintable(erreur));
}

void TestMicroSdl::lecteurEtMicroEnsemble()
{
    // Le son de SDL est partagé : que l'un ferme ne coupe pas l'autre.
    microDisque(echantillonsConnus());
    qputenv("SDL_DISKAUDIOFILE", QFile::encodeName(m_dossier.filePath(u"sortie.raw"_s)));
    Son bip;
    bip.echantillons = QList<qint16>(22050, qint16(8000));
    auto lecteur = std::make_unique<LecteurSonSdl>();
    {
        MicroSdl micro;
        QString erreur;
        QVERIFY2(micro.demarrer(erreur), qPrintable(erreur));
        lecteur->jouerSon(bip);
        QVERIFY(lecteur->etat().peripherique);
        QVERIFY(entendu(micro));
    }
    lecteur->jouerSon(bip);
    QTRY_VERIFY_WITH_TIMEOUT(lecteur->etat().crete > 0, 5000);

    MicroSdl micro;
    QString erreur;
    QVERIFY2(micro.demarrer(erreur), qPrintable(erreur));
    lecteur.reset();
    QVERIFY(entendu(micro));
    QVERIFY(!micro.arreter().echantillons.isEmpty());
}

QTEST_GUILESS_MAIN(TestMicroSdl)
#include "tst_MicroSdl.moc"
