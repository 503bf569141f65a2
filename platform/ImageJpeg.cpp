/*
 * Turns an image file into a QImage, or throws ErreurES. The file extension picks the decoder. A
 * JPEG is read whole into memory, its header gives the size and colour space, and the pixels are
 * then decoded straight into the image, or through a CMYK buffer converted by hand.
 */
#include "ImageJpeg.h"

#include "ErreurES.h"

#include <QFile>

#include <cerrno>
#include <turbojpeg.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

struct Decodeur {
    tjhandle h = tjInitDecompress();
    // Runs on every exit from chargerJpeg, including the throws.
    ~Decodeur()
    {
        if (h)
            tjDestroy(h);
    }
    [[noreturn]] void echouer() const { throw ErreurES(QString::fromLocal8Bit(tjGetErrorStr2(h))); }
};

} // namespace

QImage chargerJpeg(const QString& chemin)
{
    QFile fichier(chemin);
    // Cleared so that an old error is not reported; if open() fails without setting errno, ENOENT
    // stands in.
    errno = 0;
    if (!fichier.open(QIODevice::ReadOnly))
        throw ErreurES::depuisErrno(errno != 0 ? errno : ENOENT);
    const QByteArray octets = fichier.readAll();
    const auto* donnees = reinterpret_cast<const unsigned char*>(octets.constData());

    Decodeur d;
    if (!d.h)
        d.echouer();
    int largeur = 0, hauteur = 0, sousEchantillonnage = 0, espace = 0;
    if (tjDecompressHeader3(d.h, donnees, (unsigned long)octets.size(), &largeur, &hauteur,
                            &sousEchantillonnage, &espace) != 0)
        d.echouer();

    // TurboJPEG does not convert these two to RGB itself.
    if (espace == TJCS_CMYK || espace == TJCS_YCCK) {
        std::vector<unsigned char> cmjn(size_t(largeur) * size_t(hauteur) * 4);
        if (tjDecompress2(d.h, donnees, (unsigned long)octets.size(), cmjn.data(), largeur,
                          largeur * 4, hauteur, TJPF_CMYK, 0) != 0)
            d.echouer();
        // Les JPEG CMJN courants (Adobe) sont inversés : R = C × K / 255.
        QImage image(largeur, hauteur, QImage::Format_RGB32);
        for (int y = 0; y < hauteur; ++y) {
            auto* ligne = reinterpret_cast<QRgb*>(image.scanLine(y));
            const unsigned char* p = cmjn.data() + size_t(y) * size_t(largeur) * 4;
            // With C = 200 and K = 128, red is 200 × 128 / 255 = 100; K = 0 gives black.
            for (int x = 0; x < largeur; ++x, p += 4)
                ligne[x] = qRgb(p[0] * p[3] / 255, p[1] * p[3] / 255, p[2] * p[3] / 255);
        }
        return image;
    }
    QImage image(largeur, hauteur, QImage::Format_RGB888);
    // QImage pads rows to 4 bytes: 5 pixels take 15 bytes but occupy 16, hence bytesPerLine() as
    // the pitch.
    if (tjDecompress2(d.h, donnees, (unsigned long)octets.size(), image.bits(), largeur,
                      int(image.bytesPerLine()), hauteur, TJPF_RGB, 0) != 0)
        d.echouer();
    return image;
}

QImage chargerImage(const QString& chemin)
{
    if (chemin.endsWith(u".jpg"_s, Qt::CaseInsensitive) ||
        chemin.endsWith(u".jpeg"_s, Qt::CaseInsensitive))
        return chargerJpeg(chemin);
    QImage image(chemin);
    if (image.isNull())
        throw ErreurES(u"Image illisible : %1"_s.arg(chemin));
    return image;
}

} // namespace plumeson
