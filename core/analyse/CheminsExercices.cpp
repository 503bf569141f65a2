#include "CheminsExercices.h"

#include "Items.h"
#include "Texte.h"

#include <QDir>
#include <QDirIterator>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Bien plus que n'en a une vraie banque d'exercices.
constexpr int EntreesMax = 200000;

// Ce que l'élève a tapé de juste et la réponse tirée du nom du fichier se rejoignent : la
// casse et les blancs des bords ne comptent pas à la vérification.
QString cle(const QString& reponse)
{
    return FormeNormaleC(reponse).trimmed().toLower();
}

} // namespace

CheminsExercices CheminsExercices::Lister(const QString& dossierMedias)
{
    CheminsExercices chemins;
    if (dossierMedias.isEmpty())
        return chemins;
    const QDir racine(dossierMedias);
    QHash<QString, Dossier> dossiers;
    // Les dossiers comptent dans la borne : une arborescence sans fichiers aussi s'arrête.
    QDirIterator it(dossierMedias, QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    for (int n = 0; n < EntreesMax && it.hasNext(); ++n) {
        it.next();
        if (!EstItem(it.fileName()) || it.fileInfo().isDir())
            continue;
        const QString chemin = racine.relativeFilePath(it.fileInfo().path());
        // Un nom avec un point n'est pas un dossier d'exercice ; la racine non plus.
        if (chemin == u"."_s || chemin.contains(u'.'))
            continue;
        Dossier& d = dossiers[chemin];
        d.chemin = chemin;
        for (const QString& r : ReponsesAttendues(it.fileName()))
            d.reponses.insert(cle(r));
    }
    for (Dossier& d : dossiers)
        chemins.m_parNom[d.chemin.section(u'/', -1)].append(std::move(d));
    return chemins;
}

QStringList CheminsExercices::dossiersNommes(const QString& nom) const
{
    QStringList chemins;
    for (const Dossier& d : m_parNom.value(nom))
        chemins.append(d.chemin);
    chemins.sort();
    return chemins;
}

QString CheminsExercices::chemin(const ExerciceDetail& exercice) const
{
    const auto it = m_parNom.constFind(exercice.dossier);
    if (it == m_parNom.cend())
        return exercice.dossier;
    if (it->size() == 1)
        return it->first().chemin;
    // Les réponses de chaque item mises en forme une fois, pour tous les dossiers essayés.
    QList<QStringList> items;
    items.reserve(exercice.items.size());
    for (const ItemDetail& item : exercice.items) {
        QStringList cles;
        for (const QString& r : item.reponses)
            cles << cle(r);
        items << cles;
    }
    const auto contient = [&](const Dossier& d) {
        return std::all_of(items.cbegin(), items.cend(), [&](const QStringList& cles) {
            return std::any_of(cles.cbegin(), cles.cend(),
                               [&](const QString& c) { return d.reponses.contains(c); });
        });
    };
    const Dossier* choisi = nullptr;
    for (const Dossier& d : *it) {
        if (!contient(d))
            continue;
        if (choisi)
            return exercice.dossier;
        choisi = &d;
    }
    return choisi ? choisi->chemin : exercice.dossier;
}

} // namespace plumeson
