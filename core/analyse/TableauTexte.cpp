/*
 * Lays a header and its rows out as lines of fixed-pitch text. Widths are measured first over the
 * header and the rows, then each line is padded to them and joined with two spaces.
 */
#include "TableauTexte.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Complète à droite (texte) ou à gauche (nombre) : les colonnes s'alignent en pas fixe.
QString cellule(const QString& texte, int largeur, bool nombre)
{
    return nombre ? texte.rightJustified(largeur) : texte.leftJustified(largeur);
}

QString ligneTableau(const QStringList& cellules, const QList<int>& largeurs)
{
    QStringList parties;
    for (qsizetype i = 0; i < cellules.size(); ++i)
        parties << cellule(cellules.at(i), largeurs.at(i), i > 0);
    QString ligne = parties.join(u"  "_s);
    while (ligne.endsWith(u' '))
        ligne.chop(1);
    return ligne;
}

} // namespace

QStringList TableauEnTexte(const QStringList& entetes, const QList<QStringList>& lignes)
{
    QList<int> largeurs;
    for (const QString& e : entetes)
        largeurs << int(e.size());
    for (const QStringList& l : lignes) {
        // The header fixes the number of columns: a shorter row is accepted, and cells beyond the
        // header are neither measured here nor printed below, where mid() drops them.
        for (qsizetype i = 0; i < l.size() && i < largeurs.size(); ++i)
            largeurs[i] = std::max(largeurs.at(i), int(l.at(i).size()));
    }
    QStringList texte{ligneTableau(entetes, largeurs)};
    for (const QStringList& l : lignes)
        texte << ligneTableau(l.mid(0, largeurs.size()), largeurs);
    return texte;
}

} // namespace plumeson
