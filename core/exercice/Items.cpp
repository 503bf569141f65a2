#include "Items.h"

#include "Texte.h"

#include <QDir>
#include <QFileInfo>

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

} // namespace

bool EstItem(const QString& nomFichier)
{
    const qsizetype point = nomFichier.lastIndexOf(u'.');
    return point >= 0 && majuscules(nomFichier.mid(point)) == u".WAV"_s;
}

QString DecoderNomItem(const QString& texte)
{
    // L'ordre compte : "#liv#" donne un "£" qui n'est jamais un séparateur.
    static const struct {
        QString code;
        QString caractere;
    } codes[] = {
        {u"#ast#"_s, u"*"_s}, {u"#int#"_s, u"?"_s},  {u"#sla#"_s, u"/"_s}, {u"#ant#"_s, u"\\"_s},
        {u"#2po#"_s, u":"_s}, {u"#gui#"_s, u"\""_s}, {u"#inf#"_s, u"<"_s}, {u"#sup#"_s, u">"_s},
        {u"#pip#"_s, u"|"_s}, {u"#liv#"_s, u"£"_s},  {u"#exc#"_s, u"!"_s}, {u"#aro#"_s, u"@"_s},
        {u"#eur#"_s, u"€"_s},
    };
    QString resultat = texte;
    for (const auto& c : codes)
        resultat.replace(c.code, c.caractere);
    return resultat;
}

QStringList ReponsesAttendues(const QString& fichierItem)
{
    QStringList reponses = fichierItem.chopped(std::min<qsizetype>(4, fichierItem.size()))
                               .split(u'£', Qt::KeepEmptyParts);
    for (QString& r : reponses)
        r = DecoderNomItem(r);
    return reponses;
}

QString TexteModele(const QString& fichierItem)
{
    return DecoderNomItem(retirerSansCasse(fichierItem, u".WAV"_s).replace(u'£', cinqBlancs()));
}

QString NomAffiche(const QString& fichierItem)
{
    // Trois graphies seulement : ".wAv" reste dans le nom affiché.
    QString nom = fichierItem;
    nom.remove(u".WAV"_s).remove(u".wav"_s).remove(u".Wav"_s);
    return nom.replace(u'£', cinqBlancs());
}

QString CleReussite(const QString& fichierItem)
{
    return DecoderNomItem(rogner(minuscules(fichierItem)).remove(u".wav"_s));
}

QString TrouverCompagnon(const QString& dossier, const QString& fichierItem,
                         const QString& extension)
{
    const QString cherche = majuscules(fichierItem).replace(u".WAV"_s, extension);
    const QString prefixe = dossier.isEmpty() || dossier.endsWith(u'/') ? dossier : dossier + u'/';

    // Le nom exact d'abord : il évite de lister un gros dossier.
    if (QFileInfo(prefixe + cherche).isFile())
        return prefixe + cherche;

    // Tri par nom : d'un dossier à l'autre, le même compagnon gagne quand plusieurs
    // graphies existent.
    const QDir d(dossier.isEmpty() ? u"."_s : dossier);
    const QStringList noms = d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& nom : noms) {
        if (majuscules(nom) == cherche)
            return prefixe + nom;
    }
    return {};
}

} // namespace plumeson
