#include "NomItem.h"

#include "Items.h"
#include "NomsWindows.h"
#include "Texte.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// "!", "@" et "€" tiennent dans tout nom de fichier : leur code n'est que l'usage des
// exercices, abandonné quand il se relirait mal.
bool codeFacultatif(QChar c)
{
    return c == u'!' || c == u'@' || c == u'€';
}

QString encoder(const QString& reponse, bool avecFacultatifs)
{
    const QList<CodeNomItem>& codes = CodesNomItem();
    QString nom;
    nom.reserve(reponse.size());
    for (QChar c : reponse) {
        const auto code = std::find_if(codes.begin(), codes.end(),
                                       [c](const CodeNomItem& k) { return k.caractere == c; });
        if (code != codes.end() && (avecFacultatifs || !codeFacultatif(c)))
            nom += code->code;
        else
            nom += c;
    }
    return nom;
}

QString guillemets(const QString& texte)
{
    return u"« "_s + texte + u" »"_s;
}

// Le nom d'une seule réponse, ou la fin de la phrase qui dit pourquoi elle est refusée.
NomItemEncode encoderReponse(const QString& reponse)
{
    for (QChar c : reponse) {
        if (c.category() == QChar::Other_Control)
            return {{},
                    u"contient un caractère de contrôle (code %1), qu'aucun nom de fichier ne "
                    u"peut garder."_s.arg(c.unicode())};
    }
    // Un demi-caractère (surrogat seul) n'a pas d'octets UTF-8.
    if (QString::fromUtf8(reponse.toUtf8()) != reponse)
        return {{}, u"contient un caractère invalide, qu'aucun nom de fichier ne peut garder."_s};
    // L'élève ne peut pas taper que des blancs : la vérification les retire.
    if (rogner(reponse).isEmpty())
        return {{}, u"est vide."_s};
    // Les règles de l'exercice ôtent ".wav" de la réponse relue : l'élève verrait et
    // enregistrerait une autre réponse que celle vérifiée.
    if (reponse.contains(u".wav"_s, Qt::CaseInsensitive))
        return {{},
                u"contient « .wav », que l'exercice retirerait de la réponse : écrivez-la "
                u"autrement."_s};
    // Un code n'est jamais rendu tel quel par le décodage, quel que soit le nom.
    for (const CodeNomItem& k : CodesNomItem()) {
        if (reponse.contains(k.code))
            return {{},
                    u"contient "_s + guillemets(k.code) + u", qui se relirait "_s +
                        guillemets(QString(k.caractere)) +
                        u" : aucun nom de fichier ne peut garder ce texte."_s};
    }
    // Un "#" tapé contre un code peut former un code remplacé plus tôt ("#ast" puis "?"
    // donne "#ast#int#", relu "*int#") : le décodage lui-même tranche.
    const QString avecCodes = encoder(reponse, true);
    if (DecoderNomItem(avecCodes) == reponse)
        return {avecCodes, {}};
    const QString sansFacultatifs = encoder(reponse, false);
    if (DecoderNomItem(sansFacultatifs) == reponse)
        return {sansFacultatifs, {}};
    return {{},
            u"se relirait "_s + guillemets(DecoderNomItem(avecCodes)) +
                u" : un « # » tapé s'y confond avec le code d'un caractère spécial."_s};
}

} // namespace

NomItemEncode EncoderNomItem(const QStringList& reponses)
{
    if (reponses.isEmpty())
        return {{}, u"La réponse est vide."_s};
    QStringList noms;
    for (qsizetype i = 0; i < reponses.size(); ++i) {
        const QString reponse = FormeNormaleC(reponses.at(i));
        NomItemEncode r = encoderReponse(reponse);
        if (!r.accepte()) {
            QString sujet =
                reponses.size() > 1 ? u"La réponse n° %1 "_s.arg(i + 1) : u"La réponse "_s;
            if (!rogner(reponse).isEmpty())
                sujet += guillemets(reponse) + u' ';
            return {{}, sujet + r.erreur};
        }
        noms.append(r.nom);
    }
    const QString nom = noms.join(u'£');
    // "aux.wav" désigne un périphérique sous Windows : l'item ne s'y ouvrirait pas.
    if (const QString fichier = nom + u".wav"_s; NomReserveWindows(fichier))
        return {{},
                u"Le fichier de l'item serait %1, qui %2 : ajoutez un mot à la réponse."_s.arg(
                    NomCite(fichier), RaisonRefusWindows(fichier))};
    const qsizetype octets = nom.toUtf8().size();
    if (octets > OctetsNomItemMax)
        return {{},
                u"Le nom du fichier ferait %1 octets sans « .wav », %2 au plus : "
                u"raccourcissez la réponse."_s.arg(octets)
                    .arg(OctetsNomItemMax)};
    return {nom, {}};
}

namespace {

const QString CodeLivre = u"#liv#"_s;

} // namespace

QStringList ReponsesTapees(const QString& tapee)
{
    QStringList reponses = tapee.split(u'£', Qt::KeepEmptyParts);
    for (QString& r : reponses)
        r.replace(CodeLivre, u"£"_s);
    return reponses;
}

QString TexteTape(const QStringList& reponses)
{
    QStringList tapees;
    for (const QString& r : reponses)
        tapees << QString(r).replace(u'£', CodeLivre);
    return tapees.join(u'£');
}

NomItemEncode EncoderNomItem(const QString& tapee)
{
    const QStringList reponses = ReponsesTapees(tapee);
    NomItemEncode e = EncoderNomItem(reponses);
    // Un "£" tapé pour lui-même laisse une réponse vide à côté de lui.
    if (!e.accepte() && reponses.size() > 1 &&
        std::any_of(reponses.begin(), reponses.end(),
                    [](const QString& r) { return rogner(r).isEmpty(); }))
        e.erreur += u" « £ » sépare les réponses acceptées ; pour un « £ » dans une réponse, "
                    u"tapez « #liv# »."_s;
    return e;
}

QString TexteDuClavier(const QString& texte)
{
    QString clavier;
    clavier.reserve(texte.size());
    for (const QChar c : texte) {
        switch (c.unicode()) {
        case 0x2018: // ‘
        case 0x2019: // ’
        case 0x201A: // ‚
        case 0x02BC: // ʼ
        case 0x2032: // ′
            clavier += u'\'';
            break;
        case 0x00AB: // «
        case 0x00BB: // »
        case 0x201C: // “
        case 0x201D: // ”
        case 0x201E: // „
        case 0x2033: // ″
            clavier += u'"';
            break;
        case 0x2010: // trait d'union insécable et tirets
        case 0x2011:
        case 0x2012:
        case 0x2013:
        case 0x2014:
        case 0x2015:
        case 0x2212: // moins
            clavier += u'-';
            break;
        case 0x2026: // …
            clavier += u"..."_s;
            break;
        case 0x200B: // invisibles : espace sans chasse, liants, trait d'union conditionnel
        case 0x200C:
        case 0x200D:
        case 0x2060:
        case 0xFEFF:
        case 0x00AD:
            break;
        default:
            // Espaces insécables, fines et de largeur fixe.
            clavier += c.category() == QChar::Separator_Space ? QChar(u' ') : c;
            break;
        }
    }
    return clavier;
}

} // namespace plumeson
