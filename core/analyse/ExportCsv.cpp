#include "ExportCsv.h"

#include "FichiersTexte.h"

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Un champ qui contient le séparateur, un guillemet ou une fin de ligne est mis entre
// guillemets, les siens doublés : le tableur le relit tel quel.
QString champ(const QString& texte)
{
    if (!texte.contains(u';') && !texte.contains(u'"') && !texte.contains(u'\r') &&
        !texte.contains(u'\n'))
        return texte;
    QString cite = texte;
    cite.replace(u'"', u"\"\""_s);
    return u'"' + cite + u'"';
}

// Un texte venu d'un élève (prénom, réponse) ou d'un fichier retouché à la main qui
// commence comme une formule serait calculé par le tableur : lien cliquable, appel au
// réseau, commande lancée. Le tableur saute les blancs du début et prend aussi les signes
// pleine chasse (＝ ＋ － ＠) et le « | » des liens entre programmes. Une apostrophe devant
// garde le tout en texte, affiché en entier ; les nombres du bilan ne passent pas par ici.
bool commenceUneFormule(const QString& texte)
{
    if (texte.startsWith(u'\t') || texte.startsWith(u'\r'))
        return true;
    for (const QChar c : texte) {
        if (c.isSpace())
            continue;
        return QStringView(u"=+-@|\uFF1D\uFF0B\uFF0D\uFF20").contains(c);
    }
    return false;
}

QString texte(const QString& texte)
{
    return commenceUneFormule(texte) ? u'\'' + texte : texte;
}

// La marque d'ordre fait reconnaître l'UTF-8 au tableur, accents compris.
constexpr char MarqueOrdre[] = "\xEF\xBB\xBF";

void ajouterLigne(QByteArray& octets, const QStringList& champs)
{
    QString texte;
    for (qsizetype i = 0; i < champs.size(); ++i) {
        if (i > 0)
            texte += u';';
        texte += champ(champs[i]);
    }
    octets += texte.toUtf8();
    octets += "\r\n";
}

QByteArray debut(const QStringList& entete)
{
    QByteArray octets = MarqueOrdre;
    ajouterLigne(octets, entete);
    return octets;
}

} // namespace

namespace {

// Les colonnes de comptes, puis une par type d'erreur.
QByteArray debutComptes(const QStringList& premieres)
{
    QStringList entete = premieres;
    entete << u"Items"_s << u"Réussis au premier essai"_s;
    for (TypeErreur type : TousLesTypesErreur())
        entete.append(NomTypeErreur(type));
    return debut(entete);
}

void ajouterTypes(QStringList& champs, const std::array<int, NombreTypesErreur>& parType)
{
    for (TypeErreur type : TousLesTypesErreur())
        champs.append(QString::number(parType[size_t(type)]));
}

} // namespace

QByteArray CsvClasse(const BilanClasse& bilan)
{
    QByteArray octets = debutComptes({u"Élève"_s, u"Exercices"_s});
    for (const LigneClasse& l : bilan.eleves) {
        QStringList champs{texte(l.eleve), QString::number(l.exercices), QString::number(l.items),
                           QString::number(l.reussisPremier)};
        ajouterTypes(champs, l.parType);
        ajouterLigne(octets, champs);
    }
    return octets;
}

QByteArray CsvSemaines(const BilanClasse& bilan)
{
    QByteArray octets = debutComptes({u"Élève"_s, u"Semaine"_s});
    for (const LigneClasse& l : bilan.eleves) {
        for (const Semaine& s : l.semaines) {
            // Le lundi de la semaine, une date que le tableur reconnaît et sait trier.
            QStringList champs{texte(l.eleve), s.lundi.toString(u"dd/MM/yyyy"_s),
                               QString::number(s.items), QString::number(s.reussisPremier)};
            ajouterTypes(champs, s.parType);
            ajouterLigne(octets, champs);
        }
    }
    return octets;
}

QByteArray EnTeteCsvErreurs()
{
    return debut({u"Élève"_s, u"Date"_s, u"Exercice"_s, u"Réponse attendue"_s, u"Réponse écrite"_s,
                  u"Types"_s});
}

QByteArray LignesCsvErreurs(const QList<ErreurDatee>& erreurs)
{
    QByteArray octets;
    for (const ErreurDatee& e : erreurs) {
        ajouterLigne(octets, {texte(e.eleve), texte(e.dateTexte), texte(e.dossier),
                              texte(e.analyse.attendu), texte(e.analyse.ecrit),
                              texte(TypesEnTexte(e.analyse.types))});
    }
    return octets;
}

QByteArray CsvErreurs(const QList<ErreurDatee>& erreurs)
{
    return EnTeteCsvErreurs() + LignesCsvErreurs(erreurs);
}

void EcrireExport(const QString& chemin, const QByteArray& contenu,
                  EcritureAtomique::SiPresent siPresent)
{
    // Fichier temporaire voisin renommé par-dessus : un échec ne laisse rien de partiel
    // sous le nom choisi. Sûr : un lien à ce nom est refusé, jamais suivi.
    EcritureAtomique ecriture(chemin, siPresent);
    ecriture.ecrire(contenu);
    ecriture.valider();
}

} // namespace plumeson
