// Rend l'icône de Plumeson (assets/plumeson.svg) en PNG, et convertit une image en BMP
// pour le dossier du programme.
// Usage : fabriquer_icone icone ENTREE.svg SORTIE.png [COTE]
//         fabriquer_icone ico ENTREE.svg SORTIE.ico
//         fabriquer_icone bmp ENTREE.png SORTIE.bmp

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>
#include <QtEndian>

namespace {

QImage rendre(QSvgRenderer& svg, int cote)
{
    QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    svg.render(&p);
    p.end();
    return image;
}

void ajouter16(QByteArray& octets, quint16 valeur)
{
    const quint16 le = qToLittleEndian(valeur);
    octets.append(reinterpret_cast<const char*>(&le), sizeof le);
}

void ajouter32(QByteArray& octets, quint32 valeur)
{
    const quint32 le = qToLittleEndian(valeur);
    octets.append(reinterpret_cast<const char*>(&le), sizeof le);
}

// L'icône d'un programme Windows : une image PNG par taille, que l'Explorateur choisit
// selon l'affichage (liste, bureau, barre des tâches). Un côté de 256 s'écrit 0.
QByteArray fichierIco(QSvgRenderer& svg)
{
    const int cotes[] = {16, 24, 32, 48, 64, 256};
    QList<QByteArray> images;
    for (int cote : cotes) {
        QByteArray png;
        QBuffer tampon(&png);
        tampon.open(QIODevice::WriteOnly);
        rendre(svg, cote).save(&tampon, "PNG");
        images.append(png);
    }
    QByteArray ico;
    ajouter16(ico, 0);
    ajouter16(ico, 1);
    ajouter16(ico, quint16(images.size()));
    quint32 position = 6 + 16 * quint32(images.size());
    for (qsizetype i = 0; i < images.size(); ++i) {
        const auto cote = char(cotes[i] == 256 ? 0 : cotes[i]);
        ico.append(cote).append(cote).append('\0').append('\0');
        ajouter16(ico, 1);
        ajouter16(ico, 32);
        ajouter32(ico, quint32(images[i].size()));
        ajouter32(ico, position);
        position += quint32(images[i].size());
    }
    for (const QByteArray& png : images)
        ico.append(png);
    return ico;
}

} // namespace

int main(int argc, char** argv)
{
    // Aucun affichage n'est nécessaire pour dessiner dans une image.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();

    if ((args.size() == 4 || args.size() == 5) && args[1] == QLatin1String("icone")) {
        bool ok = true;
        const int cote = args.size() == 5 ? args[4].toInt(&ok) : 256;
        if (!ok || cote < 16 || cote > 1024) {
            err << "Côté : un nombre entier entre 16 et 1024.\n";
            return 2;
        }
        QSvgRenderer svg(args[2]);
        if (!svg.isValid()) {
            err << "Dessin SVG illisible : " << args[2] << '\n';
            return 1;
        }
        if (!rendre(svg, cote).save(args[3], "PNG")) {
            err << "Impossible d'écrire " << args[3] << '\n';
            return 1;
        }
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("ico")) {
        QSvgRenderer svg(args[2]);
        if (!svg.isValid()) {
            err << "Dessin SVG illisible : " << args[2] << '\n';
            return 1;
        }
        QFile sortie(args[3]);
        if (!sortie.open(QIODevice::WriteOnly) || sortie.write(fichierIco(svg)) < 0) {
            err << "Impossible d'écrire " << args[3] << '\n';
            return 1;
        }
        return 0;
    }
    if (args.size() == 4 && args[1] == QLatin1String("bmp")) {
        QImage image;
        if (!image.load(args[2])) {
            err << "Image illisible : " << args[2] << '\n';
            return 1;
        }
        // BMP en 24 bits, sans transparence : la forme la plus simple à relire partout.
        if (!image.convertToFormat(QImage::Format_RGB888).save(args[3], "BMP")) {
            err << "Impossible d'écrire " << args[3] << '\n';
            return 1;
        }
        return 0;
    }
    err << "Usage : fabriquer_icone icone ENTREE.svg SORTIE.png [COTE]\n"
           "        fabriquer_icone ico ENTREE.svg SORTIE.ico\n"
           "        fabriquer_icone bmp ENTREE.png SORTIE.bmp\n";
    return 2;
}
