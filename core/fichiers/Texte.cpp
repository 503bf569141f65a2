#include "Texte.h"

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Octets 0x80 à 0x9F ; les cinq octets sans caractère gardent le code de contrôle du même
// numéro, pour revenir intacts.
constexpr char16_t TABLE_80_9F[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char octetCp1252(char32_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return char(c);
    for (int i = 0; i < 32; ++i) {
        if (TABLE_80_9F[i] == c)
            return char(0x80 + i);
    }
    return '?';
}

} // namespace

QString depuisCp1252(QByteArrayView octets)
{
    QString texte(octets.size(), Qt::Uninitialized);
    QChar* sortie = texte.data();
    for (char o : octets) {
        const auto u = static_cast<unsigned char>(o);
        *sortie++ = QChar(u >= 0x80 && u <= 0x9F ? TABLE_80_9F[u - 0x80] : char16_t(u));
    }
    return texte;
}

QString FormeNormaleC(const QString& texte)
{
    // Sous U+0300, premier accent combinant, tout texte est déjà en forme C : le cas courant
    // ne coûte qu'une lecture, sans copie.
    for (QChar c : texte) {
        if (c.unicode() >= 0x300)
            return texte.normalized(QString::NormalizationForm_C);
    }
    return texte;
}

QByteArray versCp1252(QStringView texte)
{
    // Un accent décomposé s'écrit comme la lettre accentuée, pas comme "e?".
    for (QChar c : texte) {
        if (c.unicode() >= 0x300) {
            const QString forme = texte.toString().normalized(QString::NormalizationForm_C);
            if (forme.size() != texte.size())
                return versCp1252(forme);
            break;
        }
    }
    QByteArray octets;
    octets.reserve(texte.size());
    for (qsizetype i = 0; i < texte.size(); ++i) {
        const QChar c = texte[i];
        // Une paire de substitution est un seul caractère hors de la page.
        if (c.isHighSurrogate() && i + 1 < texte.size() && texte[i + 1].isLowSurrogate())
            ++i;
        octets.append(octetCp1252(c.unicode()));
    }
    return octets;
}

QString minuscules(QString texte)
{
    for (QChar& c : texte) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return texte;
}

QString majuscules(QString texte)
{
    for (QChar& c : texte) {
        if (c >= u'a' && c <= u'z')
            c = QChar(c.unicode() - 32);
    }
    return texte;
}

QString rogner(QStringView texte)
{
    qsizetype debut = 0;
    qsizetype fin = texte.size();
    while (debut < fin && texte[debut].unicode() <= 32)
        ++debut;
    while (fin > debut && texte[fin - 1].unicode() <= 32)
        --fin;
    return texte.sliced(debut, fin - debut).toString();
}

QString CompleterAGauche(const QString& texte, int largeur, const QString& motif)
{
    const qsizetype manque = largeur - texte.size();
    if (manque <= 0)
        return texte;
    return motif.repeated(manque) + texte;
}

QString DureeEnTexte(int secondes, bool alignee)
{
    const int h = secondes / 3600;
    const int m = (secondes % 3600) / 60;
    const int s = secondes % 60;
    const QString blanc = u" "_s;
    if (alignee) {
        return CompleterAGauche(QString::number(h), 2, blanc) + u" h "_s +
               CompleterAGauche(QString::number(m), 2, blanc) + u" min "_s +
               CompleterAGauche(QString::number(s), 2, blanc) + u" s"_s;
    }
    QString texte;
    if (h != 0)
        texte += QString::number(h) + u" h "_s;
    if (m != 0)
        texte += QString::number(m) + u" min "_s;
    return texte + QString::number(s) + u" s"_s;
}

QString NomDossier(const QString& chemin)
{
    // Les chemins de l'état utilisent "/" ; un chemin écrit à la main peut garder "\".
    const qsizetype i = std::max(chemin.lastIndexOf(u'/'), chemin.lastIndexOf(u'\\'));
    return i < 0 ? chemin : chemin.mid(i + 1);
}

} // namespace plumeson
