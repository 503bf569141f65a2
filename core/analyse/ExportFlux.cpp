/*
 * Sends the CSV header to the output, then has AnalyserGroupe hand over batches of errors that a
 * callback converts and writes; with a FichierExport, the caller still has to call valider
 * afterwards.
 */
#include "ExportFlux.h"

#include "ExportCsv.h"

namespace plumeson {

BilanClasse ExporterErreursGroupe(SortieExport& sortie, const QString& dossierBilans,
                                  const QString& dossierGroupe, Periode periode, QDate aujourdhui,
                                  const QString& dossier, Phonemiseur* phonemiseur,
                                  const CheminsExercices* chemins)
{
    sortie.ecrire(EnTeteCsvErreurs());
    return AnalyserGroupe(
        dossierBilans, dossierGroupe, periode, aujourdhui, dossier, phonemiseur,
        [&](const QList<ErreurDatee>& erreurs) { sortie.ecrire(LignesCsvErreurs(erreurs)); },
        chemins);
}

} // namespace plumeson
