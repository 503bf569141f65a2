#include "ErreurES.h"
#include "Fichiers.h"
#include "LecteurSonSdl.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_WIN
#include <windows.h>
#endif

#include <sndfile.h>

#include <cmath>
#include <mutex>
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

// Ce que la carte a reçu, noté depuis le fil audio : le premier canal seulement.
struct Ecoute {
    std::mutex verrou;
    std::vector<float> canal;
    int frequence = 0;

    void brancher(LecteurSonSdl& lecteur)
    {
        lecteur.surveillerSortie([this](const float* e, int trames, int canaux, int freq) {
            const std::lock_guard garde(verrou);
            frequence = freq;
            for (int i = 0; i < trames; ++i)
                canal.push_back(e[i * canaux]);
        });
    }

    // Du premier au dernier échantillon audible : la durée du son joué, sans le silence
    // final ; et sa fréquence, d'après ses passages vers le haut (avec hystérésis : le bruit
    // autour de zéro ne compte pas).
    struct Mesure {
        double secondes = 0;
        double hertz = 0;
    };
    Mesure mesurer()
    {
        const std::lock_guard garde(verrou);
        const auto audible = [](float x) { return std::fabs(x) > 0.1f; };
        const auto debut = std::find_if(canal.begin(), canal.end(), audible);
        const auto fin = std::find_if(canal.rbegin(), canal.rend(), audible).base();
        if (debut >= fin || frequence == 0)
            return {};
        int montees = 0;
        bool bas = false;
        for (auto it = debut; it != fin; ++it) {
            if (*it < -0.1f)
                bas = true;
            else if (bas && *it > 0.1f) {
                bas = false;
                ++montees;
            }
        }
        const double secondes = double(fin - debut) / frequence;
        return {secondes, montees / secondes};
    }
};

// Un la en mémoire, comme le rend la synthèse vocale ou le microphone.
Son laEnMemoire(int frequence, double secondes)
{
    Son son;
    son.frequence = frequence;
    for (int i = 0; i < int(secondes * frequence); ++i)
        son.echantillons.append(qint16(16384 * std::sin(2 * M_PI * 440.0 * i / frequence)));
    return son;
}

// Vrai quand Rubber Band est dans le processus.
bool rubberbandCharge()
{
#ifdef Q_OS_WIN
    return ::GetModuleHandleW(L"librubberband-2.dll") != nullptr;
#else
    QFile cartes(u"/proc/self/maps"_s);
    return cartes.open(QIODevice::ReadOnly) && cartes.readAll().contains("librubberband");
#endif
}

enum class Lecture { Normale, Lente, EnMemoire };

// La libsndfile construite pour Windows n'a pas les bibliothèques externes (FLAC, Ogg).
bool flacAbsent(int format)
{
#ifdef Q_OS_WIN
    return (format & SF_FORMAT_TYPEMASK) == SF_FORMAT_FLAC;
#else
    Q_UNUSED(format);
    return false;
#endif
}

} // namespace

Q_DECLARE_METATYPE(Lecture)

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
    void rubberbandChargeAuPremierRalenti();
    void dureeEtHauteur_data();
    void dureeEtHauteur();
    void chaqueLectureCoupeLaPrecedente_data();
    void chaqueLectureCoupeLaPrecedente();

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
    if (flacAbsent(format))
        QSKIP("libsndfile livrée pour Windows sans FLAC ni Ogg : le programme n'y lit que le WAV");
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
    // Le ralenti lit le fichier de la même façon : mêmes erreurs.
    for (const bool lent : {false, true}) {
        try {
            if (lent)
                lecteur.jouerLentement(chemin, 0.7);
            else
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
    if (flacAbsent(format))
        QSKIP("libsndfile livrée pour Windows sans FLAC ni Ogg : le programme n'y lit que le WAV");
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

// Avant tout autre ralenti du processus : une bibliothèque chargée le reste.
void TestLecteurSon::rubberbandChargeAuPremierRalenti()
{
    const QString chemin = m_dossier.filePath(u"bon.wav"_s);
    ecrireSon(chemin, WAV_PCM16, 22050, 1, 0.3);
    LecteurSonSdl lecteur;
    lecteur.jouer(chemin);
    QVERIFY(!rubberbandCharge());
    lecteur.jouerLentement(chemin, 0.7);
    QVERIFY(rubberbandCharge());
}

void TestLecteurSon::dureeEtHauteur_data()
{
    using Noms = QList<LecteurSonSdl::NomBibliotheque>;
    QTest::addColumn<Lecture>("lecture");
    QTest::addColumn<Noms>("rubberband");
    QTest::addColumn<int>("frequence");
    QTest::addColumn<int>("canaux");
    QTest::addColumn<double>("etirement"); // durée jouée pour une seconde du son
    const Noms systeme = LecteurSonSdl::bibliothequesSysteme().rubberband;
    const Noms absente{{u"plumeson_bibliotheque_absente"_s, -1}};
    // zlib, que Qt charge déjà : une bibliothèque sans les fonctions attendues.
    const Noms autre{{u"z"_s, 1}};
    // Le témoin : la mesure elle-même retrouve la durée et le la d'un son ordinaire.
    QTest::newRow("vitesse normale") << Lecture::Normale << systeme << 22050 << 1 << 1.0;
    QTest::newRow("ralenti, 22 050 Hz mono") << Lecture::Lente << systeme << 22050 << 1 << 1 / 0.7;
    QTest::newRow("ralenti, 44 100 Hz stéréo")
        << Lecture::Lente << systeme << 44100 << 2 << 1 / 0.7;
    QTest::newRow("ralenti sans Rubber Band") << Lecture::Lente << absente << 22050 << 1 << 1.0;
    QTest::newRow("ralenti, Rubber Band remplacée par une autre")
        << Lecture::Lente << autre << 22050 << 1 << 1.0;
    QTest::newRow("son en mémoire, 22 050 Hz")
        << Lecture::EnMemoire << systeme << 22050 << 1 << 1.0;
    QTest::newRow("son en mémoire, 16 000 Hz")
        << Lecture::EnMemoire << systeme << 16000 << 1 << 1.0;
}

void TestLecteurSon::dureeEtHauteur()
{
    // Ce que la carte reçoit vraiment : la durée attendue (±10 %), et toujours un la (±3 %).
    using Noms = QList<LecteurSonSdl::NomBibliotheque>;
    QFETCH(Lecture, lecture);
    QFETCH(Noms, rubberband);
    QFETCH(int, frequence);
    QFETCH(int, canaux);
    QFETCH(double, etirement);
    constexpr double SECONDES = 1.5;
    const QString chemin = m_dossier.filePath(u"la.wav"_s);
    ecrireSon(chemin, WAV_PCM16, frequence, canaux, SECONDES);

    LecteurSonSdl::Bibliotheques bibliotheques = LecteurSonSdl::bibliothequesSysteme();
    bibliotheques.rubberband = rubberband;
    LecteurSonSdl lecteur(bibliotheques);
    Ecoute ecoute;
    ecoute.brancher(lecteur);
    switch (lecture) {
    case Lecture::Normale:
        lecteur.jouer(chemin);
        break;
    case Lecture::Lente:
        // Sans Rubber Band, aucune erreur : le son part à vitesse normale.
        lecteur.jouerLentement(chemin, 0.7);
        break;
    case Lecture::EnMemoire:
        lecteur.jouerSon(laEnMemoire(frequence, SECONDES));
        break;
    }
    QVERIFY(lecteur.etat().peripherique);
    // Ce qui reste à jouer s'annonce déjà étiré.
    const double annonce = lecteur.etat().secondesRestantes;
    QVERIFY2(std::abs(annonce - SECONDES * etirement) < 0.1 * SECONDES * etirement,
             qPrintable(QString::number(annonce)));
    QTRY_COMPARE_WITH_TIMEOUT(lecteur.etat().secondesRestantes, 0.0, ATTENTE_FIN_MS);

    const Ecoute::Mesure m = ecoute.mesurer();
    const QString vu = u"%1 s, %2 Hz"_s.arg(m.secondes).arg(m.hertz);
    QVERIFY2(std::abs(m.secondes - SECONDES * etirement) < 0.1 * SECONDES * etirement,
             qPrintable(vu));
    QVERIFY2(std::abs(m.hertz - 440) < 0.03 * 440, qPrintable(vu));
    const float crete = lecteur.etat().crete;
    QVERIFY2(crete > 0.4f && crete < 0.65f, qPrintable(QString::number(crete)));
}

void TestLecteurSon::chaqueLectureCoupeLaPrecedente_data()
{
    QTest::addColumn<Lecture>("lecture");
    QTest::addColumn<int>("echantillons"); // son en mémoire ; 0 : vide
    QTest::addColumn<double>("resteMin");
    QTest::addColumn<double>("resteMax");
    // Un son court de 0,3 s, ralenti ou non, puis ses 100 ms de silence ; un rappel de la
    // carte a pu en prendre un peu.
    QTest::newRow("ralenti") << Lecture::Lente << 0 << 0.3 / 0.7 - 0.06
                             << 0.3 / 0.7 + SILENCE_FINAL + 0.03;
    QTest::newRow("son en mémoire")
        << Lecture::EnMemoire << 6615 << 0.25 << 0.3 + SILENCE_FINAL + 0.01;
    // Rien à jouer : le son précédent s'arrête quand même.
    QTest::newRow("son en mémoire vide") << Lecture::EnMemoire << 0 << 0.0 << 0.0;
}

void TestLecteurSon::chaqueLectureCoupeLaPrecedente()
{
    QFETCH(Lecture, lecture);
    QFETCH(int, echantillons);
    QFETCH(double, resteMin);
    QFETCH(double, resteMax);
    const QString long_ = m_dossier.filePath(u"long.wav"_s);
    const QString court = m_dossier.filePath(u"court.wav"_s);
    ecrireSon(long_, WAV_PCM16, 44100, 2, 4.0, 0.9f);
    ecrireSon(court, WAV_PCM16, 22050, 1, 0.3, 0.2f);
    LecteurSonSdl lecteur;
    lecteur.jouer(long_);
    QVERIFY(lecteur.etat().secondesRestantes > 3.5);
    if (lecture == Lecture::Lente) {
        lecteur.jouerLentement(court, 0.7);
    } else {
        Son son = laEnMemoire(22050, double(echantillons) / 22050);
        for (qint16& e : son.echantillons)
            e = qint16(e * 2 / 5); // 0,2
        lecteur.jouerSon(son);
    }
    const double reste = lecteur.etat().secondesRestantes;
    QVERIFY2(reste >= resteMin && reste <= resteMax, qPrintable(QString::number(reste)));
    QTRY_COMPARE_WITH_TIMEOUT(lecteur.etat().secondesRestantes, 0.0, ATTENTE_FIN_MS);
    // La carte n'a reçu, depuis, que le son faible (l'étireur dépasse un peu l'amplitude à
    // la coupure brutale du la écrit).
    QVERIFY2(lecteur.etat().crete < 0.45f, qPrintable(QString::number(lecteur.etat().crete)));
}

QTEST_GUILESS_MAIN(TestLecteurSon)
#include "tst_LecteurSon.moc"
