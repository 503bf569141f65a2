/*
 * Cuts the text at each "\n" and tests the end of every piece against one mark.
 */
#include "Coloration.h"

#include <QString>

namespace plumeson {

QList<bool> ColorerItemsReussis(QStringView texte, int reponsesNecessaires)
{
    // With 3, the bar keeps a line ending in "|13" from matching.
    const QString marque = u'|' + QString::number(reponsesNecessaires);
    QList<bool> rouges;
    rouges.reserve(texte.count(u'\n') + 1);
    qsizetype debut = 0;
    while (true) {
        const qsizetype fin = texte.indexOf(u'\n', debut);
        const QStringView ligne = texte.sliced(debut, (fin < 0 ? texte.size() : fin) - debut);
        rouges.append(ligne.endsWith(marque));
        // Tested after the append, so empty text still gives one entry.
        if (fin < 0)
            break;
        debut = fin + 1;
    }
    return rouges;
}

} // namespace plumeson
