#include "Commun.h"

#include "Texte.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace plumeson::fuzz {

namespace {

constexpr int LIGNES_MAXI = 64;
constexpr qsizetype NOM_MAXI = 200; // octets UTF-8, sous la limite de 255 des systèmes

// Les éléments d'un chemin relatif, sans "." ni ".." ni vides, chacun raccourci. Un nul
// n'a sa place dans aucun nom de fichier : il est retiré.
QStringList elements(QString chemin)
{
    chemin.remove(QChar(u'\0'));
    QStringList sortie;
    for (QString e : chemin.split(u'/', Qt::SkipEmptyParts)) {
        if (e == u"."_s || e == u".."_s)
            continue;
        while (e.toUtf8().size() > NOM_MAXI)
            e.chop(1);
        if (!e.isEmpty())
            sortie << e;
    }
    return sortie;
}

} // namespace

void echec(const char* invariant, const char* fichier, int ligne)
{
    std::fprintf(stderr, "Invariant rompu : %s (%s:%d)\n", invariant, fichier, ligne);
    std::abort();
}

QString dossierDeTravail()
{
    static QTemporaryDir tmp;
    if (!tmp.isValid())
        echec("dossier temporaire", __FILE__, __LINE__);
    const QString chemin = QFileInfo(tmp.path()).canonicalFilePath() + u'/';
    QDir::setCurrent(chemin);
    return chemin;
}

void vider(const QString& dossier)
{
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        if (f.isDir() && !f.isSymLink()) {
            vider(f.filePath());
            QDir().rmdir(f.filePath());
        } else {
            QFile::remove(f.filePath());
        }
    }
}

QMap<QString, QString> instantane(const QString& dossier)
{
    QMap<QString, QString> entrees;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo f = it.fileInfo();
        // Un dossier n'a que sa sorte : ce qui s'y écrit se voit à ses entrées.
        QString sorte = u"dossier"_s;
        if (f.isSymLink())
            sorte = u"lien "_s + f.symLinkTarget();
        else if (!f.isDir())
            sorte = u"fichier %1 %2"_s.arg(f.size()).arg(f.lastModified().toMSecsSinceEpoch());
        entrees.insert(it.filePath(), sorte);
    }
    return entrees;
}

void construireArbre(const QString& dossier, QByteArrayView description)
{
    const QStringList lignes =
        depuisCp1252(description).split(u'\n', Qt::SkipEmptyParts).mid(0, LIGNES_MAXI);
    for (QString ligne : lignes) {
        if (ligne.endsWith(u'\r'))
            ligne.chop(1);
        const qsizetype fleche = ligne.indexOf(u" -> "_s);
        const QStringList chemin = elements(fleche < 0 ? ligne : ligne.first(fleche));
        if (chemin.isEmpty())
            continue;
        // Les dossiers du chemin sont créés un à un ; un lien en chemin arrête la ligne, pour
        // ne jamais rien créer là où il mène.
        QString complet = dossier;
        bool sur = true;
        for (qsizetype i = 0; i + 1 < chemin.size() && sur; ++i) {
            complet += chemin.at(i); // sans "/" final : un lien y serait suivi
            const QFileInfo f(complet);
            sur = !f.isSymLink() && (f.isDir() || QDir().mkdir(complet));
            complet += u'/';
        }
        if (!sur)
            continue;
        complet += chemin.last();
        if (fleche >= 0) {
            QFile::link(ligne.sliced(fleche + 4).remove(QChar(u'\0')), complet);
        } else if (ligne.endsWith(u'/')) {
            QDir().mkdir(complet);
        } else {
            // NewOnly : jamais à travers un lien déjà là.
            QFile f(complet);
            (void)f.open(QIODevice::WriteOnly | QIODevice::NewOnly);
        }
    }
}

} // namespace plumeson::fuzz
