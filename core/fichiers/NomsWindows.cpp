#include "NomsWindows.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace plumeson {

bool NomReserveWindows(const QString& nom)
{
    // Le nom désigne le périphérique dans tout dossier, même suivi d'une extension : Windows
    // coupe au premier point et ôte les blancs de la fin avant de comparer.
    QString base = nom.section(u'.', 0, 0);
    while (base.endsWith(u' '))
        base.chop(1);
    base = base.toUpper();
    // CONIN$ et CONOUT$ : les deux côtés de la console.
    if (base == u"CON"_s || base == u"PRN"_s || base == u"AUX"_s || base == u"NUL"_s ||
        base == u"CONIN$"_s || base == u"CONOUT$"_s)
        return true;
    if (base.size() != 4 || !(base.startsWith(u"COM"_s) || base.startsWith(u"LPT"_s)))
        return false;
    // « ¹ ² ³ » comptent comme des chiffres pour Windows.
    const QChar chiffre = base.at(3);
    return (chiffre >= u'1' && chiffre <= u'9') || chiffre == u'¹' || chiffre == u'²' ||
           chiffre == u'³';
}

QString RaisonRefusWindows(const QString& nom)
{
    for (const QChar c : nom) {
        if (c.unicode() < 32)
            return u"contient un caractère de contrôle (code %1), que Windows refuse dans un "
                   u"nom"_s.arg(c.unicode());
        if (u"<>:\"/\\|?*"_s.contains(c))
            return u"contient « %1 », que Windows refuse dans un nom"_s.arg(c);
    }
    if (NomReserveWindows(nom)) {
        const QString base = nom.section(u'.', 0, 0).trimmed();
        return base == nom ? u"est un nom réservé par Windows"_s
                           : u"commence par « %1 », un nom réservé par Windows"_s.arg(base);
    }
    // Windows les ôte : le fichier prendrait un autre nom, ou ne s'ouvrirait plus.
    if (nom.endsWith(u'.'))
        return u"finit par un point, que Windows ôte des noms"_s;
    if (nom.endsWith(u' '))
        return u"finit par un blanc, que Windows ôte des noms"_s;
    return {};
}

QString NomCite(const QString& nom)
{
    QString montre = nom;
    for (QChar& c : montre) {
        if (c.unicode() < 32 || c.unicode() == 127)
            c = u'?';
    }
    return u"« "_s + montre + u" »"_s;
}

QString RefusWindows(const QString& nom)
{
    const QString raison = RaisonRefusWindows(nom);
    if (raison.isEmpty())
        return {};
    return NomCite(nom) + u' ' + raison + u" : choisissez-en un autre."_s;
}

QString RaisonCheminTropLong(const QString& chemin, bool dossier, qsizetype enPlus)
{
#ifdef Q_OS_WIN
    const QString natif = QDir::toNativeSeparators(QDir::cleanPath(chemin));
    const qsizetype limite = (dossier ? LongueurDossierWindows : LongueurCheminWindows) - enPlus;
    if (natif.size() <= limite)
        return {};
    return u"Nom de fichier incorrect : le chemin %1 a %2 caractères, Windows n'en ouvre que %3. "
           u"Choisissez un nom plus court ou un dossier moins profond"_s.arg(NomCite(natif))
               .arg(natif.size())
               .arg(limite);
#else
    Q_UNUSED(chemin);
    Q_UNUSED(dossier);
    Q_UNUSED(enPlus);
    return {};
#endif
}

} // namespace plumeson
