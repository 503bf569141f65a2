#include "ExportFlux.h"

#include "ExportCsv.h"

namespace plumeson {

BilanClasse ExporterErreursGroupe(SortieExport& sortie, const QString& dossierBilans,
                                  const QString& dossierGroupe, Periode periode, QDate aujourdhui,
                                  const QString& dossier, Phonemiseur* phonemiseur)
{
    // CsvErreurs écrit la marque d'ordre et l'en-tête devant chaque liste : écrits une fois,
    // ôtés ensuite de chaque paquet.
    const QByteArray entete = CsvErreurs({});
    sortie.ecrire(entete);
    return AnalyserGroupe(dossierBilans, dossierGroupe, periode, aujourdhui, dossier, phonemiseur,
                          [&](const QList<ErreurDatee>& erreurs) {
                              sortie.ecrire(
                                  QByteArrayView(CsvErreurs(erreurs)).sliced(entete.size()));
                          });
}

} // namespace plumeson
