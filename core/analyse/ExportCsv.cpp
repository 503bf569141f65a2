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

class Tableau {
public:
    explicit Tableau(const QStringList& entete)
    {
        // La marque d'ordre fait reconnaître l'UTF-8 au tableur, accents compris.
        m_octets = "\xEF\xBB\xBF";
        ligne(entete);
    }

    void ligne(const QStringList& champs)
    {
        QString texte;
        for (qsizetype i = 0; i < champs.size(); ++i) {
            if (i > 0)
                texte += u';';
            texte += champ(champs[i]);
        }
        m_octets += texte.toUtf8();
        m_octets += "\r\n";
    }

    QByteArray octets() const { return m_octets; }

private:
    QByteArray m_octets;
};

} // namespace

QByteArray CsvClasse(const BilanClasse& bilan)
{
    QStringList entete{u"Élève"_s, u"Exercices"_s, u"Items"_s, u"Réussis au premier essai"_s};
    for (TypeErreur type : TousLesTypesErreur())
        entete.append(NomTypeErreur(type));
    Tableau tableau(entete);
    for (const LigneClasse& l : bilan.eleves) {
        QStringList champs{l.eleve, QString::number(l.exercices), QString::number(l.items),
                           QString::number(l.reussisPremier)};
        for (TypeErreur type : TousLesTypesErreur())
            champs.append(QString::number(l.parType[size_t(type)]));
        tableau.ligne(champs);
    }
    return tableau.octets();
}

QByteArray CsvErreurs(const QList<ErreurDatee>& erreurs)
{
    Tableau tableau({u"Élève"_s, u"Date"_s, u"Exercice"_s, u"Réponse attendue"_s,
                     u"Réponse écrite"_s, u"Types"_s});
    for (const ErreurDatee& e : erreurs) {
        tableau.ligne({e.eleve, e.dateTexte, e.dossier, e.analyse.attendu, e.analyse.ecrit,
                       TypesEnTexte(e.analyse.types)});
    }
    return tableau.octets();
}

void EcrireExport(const QString& chemin, const QByteArray& contenu)
{
    // Fichier temporaire voisin renommé par-dessus : un échec ne laisse rien de partiel
    // sous le nom choisi. Sûr : un lien à ce nom est refusé, jamais suivi.
    EcrireFichierAtomique(chemin, contenu);
}

} // namespace plumeson
