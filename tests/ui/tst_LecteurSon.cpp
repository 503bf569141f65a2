#include "ErreurES.h"
#include "Fichiers.h"
#include "LecteurSonSdl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sndfile.h>

#include <cmath>
#include <vector>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Un la à 440 Hz écrit par libsndfile dans le codec demandé.
void ecrireSon(const QString& chemin, int format, int frequence, int canaux, double secondes,
               float amplitude = 0.5f)
{
    SF_INFO info{};
    info.samplerate = frequence;
    info.channels = canaux;
    info.format = format;
    SNDFILE* f = sf_open(QFile::encodeName(chemin).constData(), SFM_WRITE, &info);
    QVERIFY2(f, sf_strerror(nullptr));
    const auto trames = sf_count_t(secondes * frequence);
    std::vector<float> donnees(size_t(trames * canaux));
    for (sf_count_t i = 0; i < trames; ++i)
        for (int c = 0; c < canaux; ++c)
            donnees[size_t(i * canaux + c)] =
                amplitude * float(std::sin(2 * M_PI * 440.0 * double(i) / frequence));
    QCOMPARE(sf_writef_float(f, donnees.data(), trames), trames);
    QCOMPARE(sf_close(f), 0);
}

constexpr int WAV_PCM16 = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
// Ce qu'ajoute le lecteur après chaque son.
constexpr double SILENCE_FINAL = 0.1;
// Le pilote factice consomme en temps réel : de quoi finir un son court largement.
constexpr int ATTENTE_FIN_MS = 5000;

} // namespace

class TestLecteurSon : public QObject {
    Q_OBJECT
private slots:
    void codecs_data();
    void codecs();
    void erreurs_data();
    void erreurs();
    void tronque_data();
    void tronque();
    void secondSonCoupeLePremier();
    void silenceFinal();
    void sansPeripherique();
    void bibliothequesAbsentes_data();
    void bibliothequesAbsentes();

private:
    QTemporaryDir m_dossier;
};

void TestLecteurSon::codecs_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("frequence");
    QTest::addColumn<int>("canaux");
    QTest::addColumn<QString>("fichier");
    QTest::newRow("PCM 8 bits non signé")
        << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 11025 << 1 << u"pcm8.wav"_s;
    QTest::newRow("PCM 16 bits") << WAV_PCM16 << 22050 << 2 << u"pcm16.wav"_s;
    QTest::newRow("IMA ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << 44100 << 2
                               << u"ima.wav"_s;
    QTest::newRow("GSM 6.10") << (SF_FORMAT_WAV | SF_FORMAT_GSM610) << 8000 << 1 << u"gsm.wav"_s;
    QTest::newRow("FLAC") << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 48000 << 1 << u"son.flac"_s;
}

void TestLecteurSon::codecs()
{
    // Pilote SDL factice : le son passe par tout le chemin, sans haut-parleur.
    QFETCH(int, format);
    QFETCH(int, frequence);
    QFETCH(int, canaux);
    QFETCH(QString, fichier);
    const QString chemin = m_dossier.filePath(fichier);
    ecrireSon(chemin, format, frequence, canaux, 0.4, 0.5f);
    LecteurSonSdl lecteur;
    lecteur.jouer(chemin);
    const LecteurSonSdl::EtatLecture debut = lecteur.etat();
    QVERIFY(debut.peripherique);
    QVERIFY(debut.octetsPrets > 0);
    // Toute la durée est à jouer (le premier rappel a pu en prendre un peu ; l'ADPCM
    // complète son dernier bloc).
    QVERIFY2(debut.secondesRestantes > 0.4 && debut.secondesRestantes <= 0.4 + SILENCE_FINAL + 0.03,
             qPrintable(QString::number(debut.secondesRestantes)));
    // Décodé jusqu'au bout, puis plus rien : le son ne tourne pas en boucle.
    QTRY_COMPARE_WITH_TIMEOUT(lecteur.etat().secondesRestantes, 0.0, ATTENTE_FIN_MS);
    QCOMPARE(lecteur.etat().octetsPrets, 0);
    // Le niveau arrive juste à la carte : ni silence, ni échantillons mal interprétés.
    const float crete = lecteur.etat().crete;
    QVERIFY2(crete > 0.4f && crete < 0.65f, qPrintable(QString::number(crete)));
}

void TestLecteurSon::erreurs_data()
{
    QTest::addColumn<bool>("existe");
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("texte");
    QByteArray enTete;
    {
        const QString chemin = m_dossier.filePath(u"modele.wav"_s);
        ecrireSon(chemin, WAV_PCM16, 8000, 1, 0.0);
        enTete = lireOctets(chemin);
    }
    QByteArray presqueRien;
    {
        const QString chemin = m_dossier.filePath(u"modele.wav"_s);
        ecrireSon(chemin, WAV_PCM16, 8000, 1, 3.0 / 8000);
        presqueRien = lireOctets(chemin);
    }
    QTest::newRow("absent") << false << QByteArray() << u"Fichier introuvable"_s;
    QTest::newRow("vide") << true << QByteArray() << u"Le son abime.wav est illisible : "_s;
    QTest::newRow("en-tête seul") << true << enTete << u"Le son abime.wav est vide ou abîmé"_s;
    QTest::newRow("trois trames") << true << presqueRien << u"Le son abime.wav est vide ou abîmé"_s;
    QTest::newRow("texte renommé") << true << QByteArray("ceci n'est pas un son\r\n")
                                   << u"Le son abime.wav est illisible : "_s;
    QTest::newRow("en-tête RIFF puis rien")
        << true << enTete.left(12) << u"Le son abime.wav est illisible : "_s;
}

void TestLecteurSon::erreurs()
{
    QFETCH(bool, existe);
    QFETCH(QByteArray, octets);
    QFETCH(QString, texte);
    const QString bon = m_dossier.filePath(u"long.wav"_s);
    ecrireSon(bon, WAV_PCM16, 22050, 1, 3.0);
    const QString chemin = m_dossier.filePath(u"abime.wav"_s);
    QFile::remove(chemin);
    if (existe)
        ecrireOctets(chemin, octets);

    LecteurSonSdl lecteur;
    lecteur.jouer(bon);
    try {
        lecteur.jouer(chemin);
        QFAIL("aucune erreur");
    } catch (const ErreurES& e) {
        QVERIFY2(e.texte().startsWith(texte), qPrintable(e.texte()));
        // Le texte de libsndfile suit le nôtre.
        if (texte.endsWith(u": "_s))
            QVERIFY2(e.texte().size() > texte.size() + 5, qPrintable(e.texte()));
    }
    // Un son illisible ne coupe pas celui qui joue.
    QVERIFY(lecteur.etat().secondesRestantes > 2.0);
}

void TestLecteurSon::tronque_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("frequence");
    QTest::addColumn<double>("coupe");
    // Au plus ce qui reste dans le fichier ; FLAC annonce sa durée entière dans son en-tête.
    QTest::addColumn<double>("secondesMax");
    QTest::newRow("PCM 16 bits, coupé à 60 %") << WAV_PCM16 << 22050 << 0.6 << 0.6;
    QTest::newRow("PCM 16 bits, coupé dans une trame") << WAV_PCM16 << 22050 << 0.5001 << 0.5;
    QTest::newRow("IMA ADPCM, coupé dans un bloc")
        << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << 22050 << 0.53 << 0.55;
    QTest::newRow("GSM 6.10, coupé à 40 %")
        << (SF_FORMAT_WAV | SF_FORMAT_GSM610) << 8000 << 0.4 << 0.4;
    QTest::newRow("FLAC, coupé à 50 %")
        << (SF_FORMAT_FLAC | SF_FORMAT_PCM_16) << 22050 << 0.5 << 1.0;
    QTest::newRow("PCM 16 bits, coupé juste après l'en-tête") << WAV_PCM16 << 22050 << 0.01 << 0.01;
}

void TestLecteurSon::tronque()
{
    // Un fichier coupé au milieu de ses données : joué jusqu'où il va, ou refusé, mais le
    // lecteur ne boucle pas et ne plante pas.
    QFETCH(int, format);
    QFETCH(int, frequence);
    QFETCH(double, coupe);
    QFETCH(double, secondesMax);
    const QString chemin = m_dossier.filePath(u"coupe.wav"_s);
    ecrireSon(chemin, format, frequence, 1, 1.0);
    const QByteArray entier = lireOctets(chemin);
    ecrireOctets(chemin, entier.left(qsizetype(double(entier.size()) * coupe)));

    LecteurSonSdl lecteur;
    try {
        lecteur.jouer(chemin);
    } catch (const ErreurES& e) {
        QVERIFY(!e.texte().isEmpty());
        return;
    }
    // Ce qui reste à jouer ne dépasse pas ce que le fichier contient encore.
    QVERIFY2(lecteur.etat().secondesRestantes <= secondesMax + SILENCE_FINAL + 0.01,
             qPrintable(QString::number(lecteur.etat().secondesRestantes)));
    QTRY_COMPARE_WITH_TIMEOUT(lecteur.etat().secondesRestantes, 0.0, ATTENTE_FIN_MS);
    // Rien d'inventé après la coupure : ce qui a été joué est le la écrit.
    QVERIFY(lecteur.etat().crete < 0.65f);
}

void TestLecteurSon::secondSonCoupeLePremier()
{
    const QString long_ = m_dossier.filePath(u"long.wav"_s);
    const QString court = m_dossier.filePath(u"court.wav"_s);
    ecrireSon(long_, WAV_PCM16, 44100, 2, 4.0, 0.9f);
    ecrireSon(court, WAV_PCM16, 22050, 1, 0.3, 0.2f);
    LecteurSonSdl lecteur;
    lecteur.jouer(long_);
    QVERIFY(lecteur.etat().secondesRestantes > 3.5);
    lecteur.jouer(court);
    // Aussitôt, il ne reste que le second son et son silence.
    const double reste = lecteur.etat().secondesRestantes;
    QVERIFY2(reste > 0.25 && reste <= 0.3 + SILENCE_FINAL + 0.01,
             qPrintable(QString::number(reste)));
    QTRY_COMPARE_WITH_TIMEOUT(lecteur.etat().secondesRestantes, 0.0, ATTENTE_FIN_MS);
    // La carte n'a reçu, depuis, que le son faible.
    QVERIFY2(lecteur.etat().crete < 0.25f, qPrintable(QString::number(lecteur.etat().crete)));
    // Le même son rejoué repart du début.
    lecteur.jouer(court);
    QVERIFY(lecteur.etat().secondesRestantes > 0.25);
}

void TestLecteurSon::silenceFinal()
{
    // Un son plus court qu'un morceau est décodé d'un coup : le flux tient déjà le son et ses
    // 100 ms de silence (un rappel de 46 ms au plus a pu passer).
    const QString chemin = m_dossier.filePath(u"bref.wav"_s);
    ecrireSon(chemin, WAV_PCM16, 22050, 1, 0.1);
    LecteurSonSdl lecteur;
    lecteur.jouer(chemin);
    const double reste = lecteur.etat().secondesRestantes;
    QVERIFY2(reste > 0.1 + SILENCE_FINAL - 0.06 && reste <= 0.1 + SILENCE_FINAL + 0.01,
             qPrintable(QString::number(reste)));
}

void TestLecteurSon::sansPeripherique()
{
    // Sans pilote audio : silence, mais les fichiers abîmés sont signalés comme avant.
    const QByteArray avant = qgetenv("SDL_AUDIODRIVER");
    qputenv("SDL_AUDIODRIVER", "aucun_pilote");
    const QString bon = m_dossier.filePath(u"bon.wav"_s);
    ecrireSon(bon, WAV_PCM16, 8000, 1, 0.5);
    const QString abime = m_dossier.filePath(u"abime.wav"_s);
    ecrireOctets(abime, "pas un son");
    {
        LecteurSonSdl lecteur;
        lecteur.jouer(bon);
        lecteur.jouer(bon);
        QVERIFY(!lecteur.etat().peripherique);
        QVERIFY_THROWS_EXCEPTION(ErreurES, lecteur.jouer(abime));
    }
    qputenv("SDL_AUDIODRIVER", avant);
}

void TestLecteurSon::bibliothequesAbsentes_data()
{
    // Noms essayés pour SDL2 et libsndfile : absents, ou une autre bibliothèque sans les
    // fonctions attendues (zlib, que Qt charge déjà ; SDL2 ne convient pas, elle entraîne
    // libsndfile par PulseAudio).
    using Noms = QList<LecteurSonSdl::NomBibliotheque>;
    const Noms absente{{u"plumeson_bibliotheque_absente"_s, -1}};
    const Noms autre{{u"z"_s, 1}};
    const LecteurSonSdl::Bibliotheques systeme = LecteurSonSdl::bibliothequesSysteme();
    QTest::addColumn<Noms>("sdl");
    QTest::addColumn<Noms>("sndfile");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<QString>("texte"); // vide : aucune erreur
    const QString sansSndfile = u"Impossible de lire les sons : bibliothèque libsndfile absente"_s;
    QTest::newRow("sans SDL2, son lisible")
        << absente << systeme.sndfile << u"bon.wav"_s << QString();
    QTest::newRow("sans SDL2, fichier absent")
        << absente << systeme.sndfile << u"absent.wav"_s << u"Fichier introuvable"_s;
    QTest::newRow("sans SDL2, fichier abîmé")
        << absente << systeme.sndfile << u"abime.wav"_s << u"Le son abime.wav est illisible : "_s;
    QTest::newRow("SDL2 remplacée par une autre")
        << autre << systeme.sndfile << u"bon.wav"_s << QString();
    QTest::newRow("sans libsndfile, son lisible")
        << systeme.sdl << absente << u"bon.wav"_s << sansSndfile;
    QTest::newRow("sans libsndfile, fichier abîmé")
        << systeme.sdl << absente << u"abime.wav"_s << sansSndfile;
    QTest::newRow("sans libsndfile, fichier absent")
        << systeme.sdl << absente << u"absent.wav"_s << u"Fichier introuvable"_s;
    QTest::newRow("libsndfile remplacée par une autre")
        << systeme.sdl << autre << u"bon.wav"_s << sansSndfile;
    QTest::newRow("sans les deux") << absente << absente << u"bon.wav"_s << sansSndfile;
}

void TestLecteurSon::bibliothequesAbsentes()
{
    // Une bibliothèque qui manque n'arrête pas le programme : sans SDL2 il se tait, sans
    // libsndfile chaque son le signale.
    using Noms = QList<LecteurSonSdl::NomBibliotheque>;
    QFETCH(Noms, sdl);
    QFETCH(Noms, sndfile);
    QFETCH(QString, fichier);
    QFETCH(QString, texte);
    ecrireSon(m_dossier.filePath(u"bon.wav"_s), WAV_PCM16, 8000, 1, 0.5);
    ecrireOctets(m_dossier.filePath(u"abime.wav"_s), "pas un son");
    QFile::remove(m_dossier.filePath(u"absent.wav"_s));

    LecteurSonSdl lecteur({sdl, sndfile});
    // Rejoué : l'erreur revient à chaque son, pas au premier seulement.
    for (int fois = 0; fois < 2; ++fois) {
        try {
            lecteur.jouer(m_dossier.filePath(fichier));
            QVERIFY2(texte.isEmpty(), "aucune erreur");
        } catch (const ErreurES& e) {
            QVERIFY2(!texte.isEmpty() && e.texte().startsWith(texte), qPrintable(e.texte()));
        }
        QVERIFY(!lecteur.etat().peripherique);
    }
}

QTEST_GUILESS_MAIN(TestLecteurSon)
#include "tst_LecteurSon.moc"
