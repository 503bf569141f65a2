#include "NomEleve.h"

#include "ErreurES.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace plumeson {

bool NomEleveSur(const QString& nom)
{
    if (nom.isEmpty() || nom.startsWith(u'.'))
        return false;
    for (const QChar c : nom) {
        if (c == u'/' || c == u'\\' || c == u':' || c.unicode() < 32 || c.unicode() == 127)
            return false;
    }
    return true;
}

QString CheminFichierEleve(const QString& dossierGroupe, const QString& nom,
                           const QString& suffixe)
{
    if (!NomEleveSur(nom))
        throw ErreurES(u"Ce prénom ne peut pas servir de nom de fichier : « %1 »"_s.arg(
            QString(nom).replace(QRegularExpression(u"[\\x00-\\x1f\\x7f]"_s), u"?"_s)));
    return dossierGroupe + nom + suffixe;
}

} // namespace plumeson
