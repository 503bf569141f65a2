// Rend l'icône de Plumeson (assets/plumeson.svg) en PNG, et convertit une image en BMP
// pour le dossier du programme.
// Usage : fabriquer_icone icone ENTREE.svg SORTIE.png [COTE]
//         fabriquer_icone bmp ENTREE.png SORTIE.bmp

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QStringList>
#include <QSvgRenderer>
#include <QTextStream>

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
        QImage image(cote, cote, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        svg.render(&p);
        p.end();
        if (!image.save(args[3], "PNG")) {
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
           "        fabriquer_icone bmp ENTREE.png SORTIE.bmp\n";
    return 2;
}
