#include "Items.h"

#include "Texte.h"

#include <QDir>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Retire chaque occurrence du motif (en majuscules) quelle que soit la casse de A à Z.
// majuscules() garde la longueur : les positions valent pour le texte d'origine.
QString retirerSansCasse(const QString& texte, const QString& motifMajuscules)
{
    const QString haut = majuscules(texte);
    QString resultat;
    qsizetype debut = 0;
    for (qsizetype i = haut.indexOf(motifMajuscules); i >= 0;
         i = haut.indexOf(motifMajuscules, debut)) {
        resultat += QStringView(texte).sliced(debut, i - debut);
        debut = i + motifMajuscules.size();
    }
    resultat += QStringView(texte).sliced(debut);
    return resultat;
}

QString cinqBlancs()
{
    return u"     "_s;
}

constexpr QChar minuscule(QChar c)
{
    return c >= u'A' && c <= u'Z' ? QChar(c.unicode() + 32) : c;
}

// ".wav" en toute casse de A à Z, à la position donnée.
bool extensionWav(QStringView texte, qsizetype i)
{
    return i >= 0 && i + 4 <= texte.size() && texte[i] == u'.' && minuscule(texte[i + 1]) == u'w' &&
           minuscule(texte[i + 2]) == u'a' && minuscule(texte[i + 3]) == u'v';
}

} // namespace

bool EstItem(QStringView nomFichier)
{
    // "wav" n'a pas de point : finir par ".wav" en toute casse, c'est avoir cette
    // extension après le dernier point.
    return extensionWav(nomFichier, nomFichier.size() - 4);
}

const QList<CodeNomItem>& CodesNomItem()
{
    // L'ordre compte : "#liv#" donne un "£" qui n'est jamais un séparateur.
    static const QList<CodeNomItem> codes{
        {u"#ast#"_s, u'*'}, {u"#int#"_s, u'?'}, {u"#sla#"_s, u'/'}, {u"#ant#"_s, u'\\'},
        {u"#2po#"_s, u':'}, {u"#gui#"_s, u'"'}, {u"#inf#"_s, u'<'}, {u"#sup#"_s, u'>'},
        {u"#pip#"_s, u'|'}, {u"#liv#"_s, u'£'}, {u"#exc#"_s, u'!'}, {u"#aro#"_s, u'@'},
        {u"#eur#"_s, u'€'},
    };
    return codes;
}

QString DecoderNomItem(const QString& texte)
{
    if (!texte.contains(u'#'))
        return texte;
    QString resultat = texte;
    for (const CodeNomItem& c : CodesNomItem())
        resultat.replace(c.code.constData(), c.code.size(), &c.caractere, 1);
    return resultat;
}

QStringList ReponsesAttendues(const QString& fichierItem)
{
    const QString nom = FormeNormaleC(fichierItem);
    QStringList reponses =
        nom.chopped(std::min<qsizetype>(4, nom.size())).split(u'£', Qt::KeepEmptyParts);
    for (QString& r : reponses)
        r = DecoderNomItem(r);
    return reponses;
}

QString TexteModele(const QString& fichierItem)
{
    return DecoderNomItem(
        retirerSansCasse(FormeNormaleC(fichierItem), u".WAV"_s).replace(u'£', cinqBlancs()));
}

QString NomAffiche(const QString& fichierItem)
{
    // Trois graphies seulement : ".wAv" reste dans le nom affiché.
    QString nom = FormeNormaleC(fichierItem);
    nom.remove(u".WAV"_s).remove(u".wav"_s).remove(u".Wav"_s);
    return nom.replace(u'£', cinqBlancs());
}

QString CleReussite(const QString& fichierItem)
{
    // Rogner, passer en minuscules puis retirer chaque ".wav" en une seule passe : la liste
    // des items calcule une clé par fichier du dossier.
    const QString nom = FormeNormaleC(fichierItem);
    QStringView rogne(nom);
    while (!rogne.isEmpty() && rogne.front().unicode() <= 32)
        rogne = rogne.sliced(1);
    while (!rogne.isEmpty() && rogne.back().unicode() <= 32)
        rogne.chop(1);
    QString cle(rogne.size(), Qt::Uninitialized);
    QChar* sortie = cle.data();
    for (qsizetype i = 0; i < rogne.size();) {
        if (extensionWav(rogne, i)) {
            i += 4;
            continue;
        }
        *sortie++ = minuscule(rogne[i++]);
    }
    cle.truncate(sortie - cle.constData());
    // Retirer ".wav" peut coller une lettre à un accent combinant. Rognée encore : "chat .wav"
    // se réussit en tapant "chat", la clé rangée, et doit pouvoir être retiré.
    return rogner(FormeNormaleC(DecoderNomItem(cle)));
}

QString TrouverCompagnon(const QString& dossier, const QString& fichierItem,
                         const QString& extension)
{
    const QString cherche = majuscules(fichierItem).replace(u".WAV"_s, extension);
    const QString prefixe = dossier.isEmpty() || dossier.endsWith(u'/') ? dossier : dossier + u'/';

    // Toujours le nom que donne la liste : sur un partage insensible à la casse, le nom
    // cherché ("LOUP.TXT") s'ouvrirait aussi, mais ce n'est pas celui du fichier. Tri par
    // nom : d'un dossier à l'autre, le même compagnon gagne quand plusieurs graphies
    // existent.
    const QDir d(dossier.isEmpty() ? u"."_s : dossier);
    const QStringList noms = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nom : noms) {
        if (majuscules(nom) == cherche)
            return prefixe + nom;
    }
    return {};
}

} // namespace plumeson
