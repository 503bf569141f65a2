#pragma once

#include "Analyse.h"
#include "FichiersTexte.h"

#include <QByteArrayView>
#include <QString>

namespace plumeson {

// L'export de toutes les erreurs d'un groupe, écrit au fur et à mesure : une année de classe
// en compte des millions, jamais toutes en mémoire.

// Où vont les octets de l'export, morceau après morceau.
class SortieExport {
public:
    virtual ~SortieExport() = default;
    virtual void ecrire(QByteArrayView octets) = 0;
};

// Le fichier choisi, écrit d'un seul coup mais par morceaux : il ne prend la place de
// l'ancien qu'une fois complet (valider) ; un échec ou un abandon ne laisse rien de partiel
// sous ce nom. Avec Garder, un fichier déjà à ce nom n'est pas remplacé. Un échec lève
// ErreurES.
class FichierExport final : public SortieExport {
public:
    explicit FichierExport(const QString& chemin, EcritureAtomique::SiPresent siPresent =
                                                      EcritureAtomique::SiPresent::Remplacer)
        : m_ecriture(chemin, siPresent)
    {
    }
    void ecrire(QByteArrayView octets) override { m_ecriture.ecrire(octets); }
    void valider() { m_ecriture.valider(); }

private:
    EcritureAtomique m_ecriture;
};

// Écrit l'en-tête puis chaque essai faux du groupe, élève après élève, dans l'ordre de son
// fichier (les colonnes de CsvErreurs). Le bilan de la même lecture, sans la liste.
BilanClasse ExporterErreursGroupe(SortieExport& sortie, const QString& dossierBilans,
                                  const QString& dossierGroupe, Periode periode, QDate aujourdhui,
                                  const QString& dossier, Phonemiseur* phonemiseur,
                                  const CheminsExercices* chemins = nullptr);

} // namespace plumeson
