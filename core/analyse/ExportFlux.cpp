#include "ExportFlux.h"

#include "ErreurES.h"
#include "ExportCsv.h"

#include <cerrno>

namespace plumeson {

namespace {

// Un échec sans numéro du système (un dossier à ce nom) : l'accès est refusé.
[[noreturn]] void echouer(int numero)
{
    throw ErreurES::depuisErrno(numero != 0 ? numero : EACCES);
}

} // namespace

FichierExport::FichierExport(const QString& chemin) : m_fichier(chemin)
{
    errno = 0;
    if (!m_fichier.open(QIODevice::WriteOnly))
        echouer(errno);
}

void FichierExport::ecrire(QByteArrayView octets)
{
    errno = 0;
    if (m_fichier.write(octets.data(), octets.size()) != octets.size())
        echouer(errno);
}

void FichierExport::valider()
{
    errno = 0;
    if (!m_fichier.commit())
        echouer(errno);
}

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
