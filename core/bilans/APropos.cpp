/*
 * Joins the version constant to fixed text whose lines are separated by a bare "\r", not by "\n".
 */
#include "APropos.h"

using namespace Qt::StringLiterals;

namespace plumeson {

QString TexteAPropos()
{
    return u"Plumeson - Version "_s + QString::fromUtf16(VERSION_PLUMESON) +
           u"\rDictées à l'écoute pour la classe.\r\rLogiciel libre distribué sous la licence "
           u"GNU GPL version 3 ou ultérieure (GPL-3.0-or-later)."_s;
}

} // namespace plumeson
