#pragma once

// Les exports relus par un vrai tableur : LibreOffice Calc sans écran ouvre chaque CSV comme
// un utilisateur français (« ; », UTF-8, guillemets, en-tête sur la première ligne) et
// l'enregistre en feuille XML, dont chaque cellule dit si elle est une formule.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QString>
#include <QTemporaryDir>
#include <QUrl>
#include <QXmlStreamReader>

namespace plumeson::test {

struct CelluleTableur {
    QString texte;   // tel que la cellule le montre, paragraphes séparés par "\n"
    QString genre;   // "string", "float", "date"... ; vide pour une cellule vide
    QString valeur;  // la valeur d'un nombre, ou d'une date ("2024-09-02")
    QString formule; // vide quand la cellule n'est pas calculée
};
using FeuilleTableur = QList<QList<CelluleTableur>>;

// Le tableur, vide quand il n'est pas installé.
inline QString programmeTableur()
{
    return QStandardPaths::findExecutable(QStringLiteral("soffice"));
}

namespace detail {

inline QString texteDeCellule(QXmlStreamReader& xml)
{
    QStringList paragraphes;
    QString courant;
    int profondeur = 1;
    bool dansParagraphe = false;
    while (profondeur > 0 && !xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++profondeur;
            const QStringView nom = xml.qualifiedName();
            if (nom == QStringLiteral("text:p")) {
                dansParagraphe = true;
                courant.clear();
            } else if (nom == QStringLiteral("text:tab")) {
                courant += QLatin1Char('\t');
            } else if (nom == QStringLiteral("text:line-break")) {
                courant += QLatin1Char('\n');
            } else if (nom == QStringLiteral("text:s")) {
                const QString n = xml.attributes().value(QStringLiteral("text:c")).toString();
                courant += QString(n.isEmpty() ? 1 : n.toInt(), QLatin1Char(' '));
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            --profondeur;
            if (xml.qualifiedName() == QStringLiteral("text:p")) {
                dansParagraphe = false;
                paragraphes << courant;
            }
            break;
        case QXmlStreamReader::Characters:
            if (dansParagraphe)
                courant += xml.text();
            break;
        default:
            break;
        }
    }
    return paragraphes.join(QLatin1Char('\n'));
}

inline FeuilleTableur lireFeuille(const QByteArray& fods, QString& erreur)
{
    FeuilleTableur feuille;
    QXmlStreamReader xml(fods);
    bool premiere = true;
    int lignesRepetees = 1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement() && xml.qualifiedName() == QStringLiteral("table:table-row")) {
            // Des lignes pareilles qui se suivent sont écrites une fois ; au-delà, ce sont
            // les lignes vides jusqu'au bout de la feuille.
            for (int i = 1; i < lignesRepetees && lignesRepetees <= 64; ++i)
                feuille.append(feuille.last());
            continue;
        }
        if (!xml.isStartElement())
            continue;
        const QStringView nom = xml.qualifiedName();
        if (nom == QStringLiteral("table:table")) {
            // La première feuille seule : un CSV n'en a qu'une.
            if (!premiere)
                break;
            premiere = false;
        } else if (nom == QStringLiteral("table:table-row")) {
            const QString n =
                xml.attributes().value(QStringLiteral("table:number-rows-repeated")).toString();
            lignesRepetees = n.isEmpty() ? 1 : n.toInt();
            feuille.append(QList<CelluleTableur>());
        } else if (nom == QStringLiteral("table:table-cell") && !feuille.isEmpty()) {
            const QXmlStreamAttributes a = xml.attributes();
            CelluleTableur c;
            c.formule = a.value(QStringLiteral("table:formula")).toString();
            c.genre = a.value(QStringLiteral("office:value-type")).toString();
            c.valeur =
                a.value(c.genre == QStringLiteral("date") ? QStringLiteral("office:date-value")
                                                          : QStringLiteral("office:value"))
                    .toString()
                    .section(QLatin1Char('T'), 0, 0);
            const QString n = a.value(QStringLiteral("table:number-columns-repeated")).toString();
            const int repetees = n.isEmpty() ? 1 : n.toInt();
            c.texte = texteDeCellule(xml);
            // Au-delà, les cellules vides qui remplissent la ligne jusqu'au bout.
            for (int i = 0; i < repetees && repetees <= 64; ++i)
                feuille.last().append(c);
        }
    }
    if (xml.hasError())
        erreur = QStringLiteral("feuille illisible : ") + xml.errorString();
    return feuille;
}

} // namespace detail

// Ouvre chaque CSV dans le tableur, d'un seul lancement, avec un profil et un HOME neufs ;
// le tableur est arrêté quoi qu'il arrive (timeout tue tout son groupe de processus).
// Les feuilles dans l'ordre des CSV ; erreur dit ce qui a manqué.
inline QList<FeuilleTableur> ouvrirAuTableur(const QList<QByteArray>& csvs, QString& erreur)
{
    QList<FeuilleTableur> feuilles;
    const QTemporaryDir tmp;
    if (!tmp.isValid() || !QDir(tmp.path()).mkdir(QStringLiteral("home"))) {
        erreur = QStringLiteral("dossier temporaire impossible");
        return feuilles;
    }
    QStringList arguments{
        QStringLiteral("-k"), QStringLiteral("10"), QStringLiteral("100"), programmeTableur(),
        QStringLiteral("-env:UserInstallation=") +
            QUrl::fromLocalFile(tmp.filePath(QStringLiteral("profil")))
                .toString(QUrl::FullyEncoded),
        QStringLiteral("--headless"), QStringLiteral("--norestore"),
        QStringLiteral("--nolockcheck"),
        // Lu comme sur un poste français (1036) : les dates jour/mois/année.
        QStringLiteral("--infilter=CSV:59,34,76,1,,1036"), QStringLiteral("--convert-to"),
        QStringLiteral("fods"), QStringLiteral("--outdir"), tmp.path()};
    for (qsizetype i = 0; i < csvs.size(); ++i) {
        const QString chemin = tmp.filePath(QStringLiteral("export%1.csv").arg(i));
        QFile f(chemin);
        if (!f.open(QIODevice::WriteOnly) || f.write(csvs[i]) != csvs[i].size()) {
            erreur = QStringLiteral("écriture impossible : ") + chemin;
            return feuilles;
        }
        arguments << chemin;
    }
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), tmp.filePath(QStringLiteral("home")));
    env.insert(QStringLiteral("TMPDIR"), tmp.path());
    env.remove(QStringLiteral("DISPLAY"));
    env.remove(QStringLiteral("WAYLAND_DISPLAY"));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QStringLiteral("timeout"), arguments);
    if (!p.waitForFinished(110000)) {
        // timeout transmet l'arrêt au groupe entier du tableur.
        p.terminate();
        if (!p.waitForFinished(20000)) {
            p.kill();
            p.waitForFinished();
        }
        erreur = QStringLiteral("le tableur ne rend pas la main");
        return feuilles;
    }
    const QString sortie = QString::fromUtf8(p.readAll());
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        erreur = QStringLiteral("le tableur a échoué (%1) : %2").arg(p.exitCode()).arg(sortie);
        return feuilles;
    }
    for (qsizetype i = 0; i < csvs.size(); ++i) {
        QFile f(tmp.filePath(QStringLiteral("export%1.fods").arg(i)));
        if (!f.open(QIODevice::ReadOnly)) {
            erreur = QStringLiteral("le tableur n'a rien converti : ") + sortie;
            return {};
        }
        feuilles << detail::lireFeuille(f.readAll(), erreur);
        if (!erreur.isEmpty())
            return {};
    }
    return feuilles;
}

// Ce que le tableur montre d'un texte : ses fins de ligne deviennent des paragraphes.
inline QString texteMontre(QString texte)
{
    return texte.replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
        .replace(QLatin1Char('\r'), QLatin1Char('\n'));
}

} // namespace plumeson::test
