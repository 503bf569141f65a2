/*
 * Turns system error numbers into exceptions and into messages a teacher can act on. The message
 * and ErreurES::injoignable share numeroInjoignable, so the advice about the network and the test
 * made by callers cannot disagree.
 */
#include "ErreurES.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

ErreurES ErreurES::depuisErrno(int numero)
{
    return ErreurES(texteErreurSysteme(numero), numero);
}

namespace {

// Le serveur de fichiers de l'école ne répond plus (réseau coupé, serveur arrêté), ou le
// disque lui-même : ce qui était enregistré reste, l'action peut être refaite.
bool numeroInjoignable(int numero)
{
    switch (numero) {
    case EIO:
    case ENOTCONN:
    case ECONNABORTED:
    case ECONNRESET:
    case EHOSTUNREACH:
    case ENETDOWN:
    case ENETUNREACH:
    case ETIMEDOUT:
#ifdef EHOSTDOWN
    // Not every system defines this number or ESTALE, hence the guards.
    case EHOSTDOWN:
#endif
#ifdef ESTALE
    case ESTALE:
#endif
        return true;
    default:
        return false;
    }
}

} // namespace

bool ErreurES::injoignable() const
{
    // An error built from text alone has number 0 and is therefore neither unreachable nor busy.
    return numeroInjoignable(m_numero);
}

bool ErreurES::occupe() const
{
    return m_numero == EBUSY;
}

QString texteErreurSysteme(int numero)
{
    // Tested first, so EIO gets the network advice rather than the numbered default.
    if (numeroInjoignable(numero))
        return u"Le dossier partagé ou le disque ne répond plus. Vérifiez le réseau (câble, "
               u"Wi-Fi) et que le serveur de l'école est en marche, puis recommencez : le "
               u"travail déjà enregistré est gardé."_s;
    switch (numero) {
    case ENOENT:
        return u"Fichier introuvable"_s;
    case EACCES:
    case EPERM:
    case EROFS:
        return u"Accès au fichier refusé"_s;
    case ENOSPC:
        return u"Disque plein"_s;
    case EMFILE:
        return u"Trop de fichiers ouverts"_s;
    case EBUSY:
        return u"Fichier ouvert sur un autre poste : recommencez dans un moment"_s;
    case EINVAL:
    case ENAMETOOLONG:
        return u"Nom de fichier incorrect"_s;
    default:
        // Keeps the number visible for cases without a text: EBADF, 9 on Linux, gives "Erreur E/S
        // 9".
        return u"Erreur E/S %1"_s.arg(numero);
    }
}

QString texteBoiteErreur(const QString& texte)
{
    // "Disque plein" gains a full stop and a final "!" stays as it is, but "?" has a higher code
    // and gains one too. Empty text becomes ".".
    if (!texte.isEmpty() && texte.back().unicode() <= u'.')
        return texte;
    return texte + u'.';
}

} // namespace plumeson
