/*
 * Checks that chargerImage decodes JPEG files to the right size and colours, and reports damaged
 * or missing ones by throwing ErreurES. The main picture is computed, not stored: quart() gives a
 * pixel its colour, jpeg() compresses those pixels in memory, and the test writes the bytes to a
 * temporary folder before loading them back. quart() thus serves both as source and as expected
 * value. Two stored images cover files that TurboJPEG did not write, and most damaged cases are
 * cut from the generated bytes.
 */
#include "ErreurES.h"
#include "Fichiers.h"
#include "ImageJpeg.h"

#include <QTemporaryDir>
#include <QTest>

#include <turbojpeg.h>

#include <algorithm>
#include <vector>

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

// Une image de quatre quarts rouge, vert, bleu, brun (le brun a du noir en CMJN). Sa largeur n'est
// pas un multiple de 4 octets par ligne ni d'un bloc JPEG : le pas des lignes compte.
constexpr int COTE = 34;
// 17, so the colours change inside an 8-pixel block (16 to 23), not between two blocks. An RGB row
// takes 34 x 3 = 102 bytes, which alignment on 4 bytes would round up to 104.
constexpr int MOITIE = COTE / 2;
const QColor QUARTS[4] = {Qt::red, Qt::green, Qt::blue, QColor(128, 64, 32)};

QColor quart(int x, int y)
{
    // The lower half adds 2 and the right half adds 1: pixel (25, 8) gives index 1, green, and (8,
    // 25) gives index 2, blue.
    return QUARTS[(y >= MOITIE ? 2 : 0) + (x >= MOITIE ? 1 : 0)];
}

// Les quatre quarts compressés par TurboJPEG : en RVB, ou en CMJN inversé (Adobe, celui de
// TurboJPEG), que TurboJPEG écrit en YCCK.
QByteArray jpeg(int sousEchantillonnage, int options, bool cmjn = false)
{
    std::vector<unsigned char> pixels;
    for (int y = 0; y < COTE; ++y)
        for (int x = 0; x < COTE; ++x) {
            const QColor c = quart(x, y);
            if (cmjn) {
                // CMJN inversé : K = 255 - noir = le plus fort de R, V, B ; C, M, J relatifs à K.
                const int k = std::max({c.red(), c.green(), c.blue()});
                // Brown (128, 64, 32) has k = 128 and gives 255, 128, 64; multiplied by k / 255,
                // these come back to about 128, 64, 32. Black would have k = 0, hence the test
                // before dividing.
                const auto relatif = [k](int v) {
                    return (unsigned char)(k == 0 ? 0 : qRound(v * 255.0 / k));
                };
                pixels.insert(pixels.end(), {relatif(c.red()), relatif(c.green()),
                                             relatif(c.blue()), (unsigned char)k});
            } else {
                pixels.insert(pixels.end(), {(unsigned char)c.red(), (unsigned char)c.green(),
                                             (unsigned char)c.blue()});
            }
        }
    tjhandle h = tjInitCompress();
    unsigned char* sortie = nullptr;
    unsigned long taille = 0;
    // The pitch of 0 means packed rows, 102 bytes in RGB or 136 in CMYK, so the pixel format must
    // match what the loop pushed. As sortie starts null, TurboJPEG allocates the output, and
    // tjFree must release it.
    const int r = tjCompress2(h, pixels.data(), COTE, 0, COTE, cmjn ? TJPF_CMYK : TJPF_RGB, &sortie,
                              &taille, sousEchantillonnage, 95, options);
    // Stays empty when compression fails, which quarts() refuses before loading. The bytes are
    // copied, so they outlive tjFree.
    QByteArray octets;
    if (r == 0)
        octets = QByteArray(reinterpret_cast<const char*>(sortie), qsizetype(taille));
    else
        qWarning("tjCompress2 : %s", tjGetErrorStr2(h));
    tjFree(sortie);
    tjDestroy(h);
    return octets;
}

// A greyscale JPEG keeps only luma, computed with these weights: red becomes 76, green 150, blue
// 29 and brown 79.
int gris(const QColor& c)
{
    return qRound(0.299 * c.red() + 0.587 * c.green() + 0.114 * c.blue());
}

// JPEG loses a little even at quality 95: brown's blue of 32 passes from 20 to 44.
bool proche(const QColor& a, const QColor& b)
{
    return qAbs(a.red() - b.red()) <= 12 && qAbs(a.green() - b.green()) <= 12 &&
           qAbs(a.blue() - b.blue()) <= 12;
}

QString texte(const QColor& c)
{
    return u"(%1, %2, %3)"_s.arg(c.red()).arg(c.green()).arg(c.blue());
}

} // namespace

class TestImageJpeg : public QObject {
    Q_OBJECT
private slots:
    void quarts_data();
    void quarts();
    void fichiersDuProjet_data();
    void fichiersDuProjet();
    void abimes_data();
    void abimes();
    void absent();

private:
    // Shared by all the tests of the run, since no init() renews it, and deleted with the test
    // object.
    QTemporaryDir m_dossier;
};

void TestImageJpeg::quarts_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QString>("fichier");
    QTest::addColumn<bool>("enGris");
    QTest::newRow("séquentiel 4:2:0") << jpeg(TJSAMP_420, 0) << u"base.jpg"_s << false;
    QTest::newRow("séquentiel 4:4:4") << jpeg(TJSAMP_444, 0) << u"base444.JPG"_s << false;
    QTest::newRow("progressif") << jpeg(TJSAMP_420, TJFLAG_PROGRESSIVE) << u"progressif.jpeg"_s
                                << false;
    QTest::newRow("niveaux de gris") << jpeg(TJSAMP_GRAY, 0) << u"gris.jpg"_s << true;
    QTest::newRow("CMJN (YCCK)") << jpeg(TJSAMP_444, 0, true) << u"cmjn.jpg"_s << false;
    QTest::newRow("CMJN progressif")
        << jpeg(TJSAMP_420, TJFLAG_PROGRESSIVE, true) << u"cmjn_progressif.jpg"_s << false;
}

void TestImageJpeg::quarts()
{
    QFETCH(QByteArray, octets);
    QFETCH(QString, fichier);
    QFETCH(bool, enGris);
    QVERIFY(!octets.isEmpty());
    const QString chemin = m_dossier.filePath(fichier);
    ecrireOctets(chemin, octets);
    const QImage image = chargerImage(chemin);
    QCOMPARE(image.size(), QSize(COTE, COTE));
    // Le milieu de chaque quart, loin des bords où les couleurs se mélangent.
    for (int y : {MOITIE / 2, MOITIE + MOITIE / 2})
        for (int x : {MOITIE / 2, MOITIE + MOITIE / 2}) {
            // The sampled coordinates are 8 and 25 on both axes.
            QColor attendu = quart(x, y);
            if (enGris)
                attendu = QColor(gris(attendu), gris(attendu), gris(attendu));
            const QColor obtenu = image.pixelColor(x, y);
            QVERIFY2(proche(obtenu, attendu),
                     qPrintable(u"(%1, %2) : %3 au lieu de %4"_s.arg(x).arg(y).arg(
                         texte(obtenu), texte(attendu))));
        }
}

void TestImageJpeg::fichiersDuProjet_data()
{
    QTest::addColumn<QString>("fichier");
    QTest::newRow("RVB") << u"rouge.jpg"_s;
    QTest::newRow("CMJN Adobe") << u"cmjn.jpg"_s;
}

void TestImageJpeg::fichiersDuProjet()
{
    // Deux petites images rouges faites par d'autres outils que TurboJPEG.
    QFETCH(QString, fichier);
    const QImage image = chargerImage(QFINDTESTDATA(u"donnees/"_s + fichier));
    QCOMPARE(image.size(), QSize(8, 8));
    const QColor c = image.pixelColor(4, 4);
    QVERIFY2(c.red() > 200 && c.green() < 60 && c.blue() < 60, qPrintable(texte(c)));
}

void TestImageJpeg::abimes_data()
{
    QTest::addColumn<QByteArray>("octets");
    const QByteArray base = jpeg(TJSAMP_420, 0);
    const QByteArray progressif = jpeg(TJSAMP_420, TJFLAG_PROGRESSIVE);
    QByteArray milieuEfface = base;
    // Des octets nuls au milieu des données : des blocs manquent.
    milieuEfface.replace(milieuEfface.size() / 2, 64, QByteArray(64, '\0'));
    QTest::newRow("vide") << QByteArray();
    QTest::newRow("texte renommé") << QByteArray("pas une image");
    QTest::newRow("début d'en-tête seul") << base.left(40);
    QTest::newRow("coupé au milieu") << base.left(base.size() / 2);
    QTest::newRow("progressif coupé au milieu") << progressif.left(progressif.size() / 2);
    // Removes the two-byte end marker: the compressed data before it is whole, yet the file must
    // still be refused.
    QTest::newRow("fin effacée") << base.left(base.size() - 2);
    QTest::newRow("données effacées") << milieuEfface;
}

void TestImageJpeg::abimes()
{
    // TurboJPEG signale aussi par un échec les fichiers qu'il saurait décoder à moitié.
    QFETCH(QByteArray, octets);
    // The rows share this name, so each write must replace the previous content.
    const QString chemin = m_dossier.filePath(u"abime.jpg"_s);
    ecrireOctets(chemin, octets);
    try {
        const QImage image = chargerImage(chemin);
        // This failure is not swallowed by the catch below, which takes only ErreurES.
        QFAIL(qPrintable(u"aucune erreur, image %1 x %2"_s.arg(image.width()).arg(image.height())));
    } catch (const ErreurES& e) {
        QVERIFY(!e.texte().isEmpty());
    }
}

void TestImageJpeg::absent()
{
    try {
        // No test here writes this name, so the shared folder cannot contain it.
        chargerImage(m_dossier.filePath(u"absent.jpg"_s));
        QFAIL("aucune erreur");
    } catch (const ErreurES& e) {
        QCOMPARE(e.texte(), u"Fichier introuvable"_s);
    }
}

// QImage and QColor need no GUI application; a QPixmap in these tests would.
QTEST_GUILESS_MAIN(TestImageJpeg)
#include "tst_ImageJpeg.moc"
