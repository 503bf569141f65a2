/*
 * Writes a sound as a mono 16-bit WAV through libsndfile, loaded on first use, into a device
 * supplied by the caller. libsndfile never sees a file name: it calls back into small functions
 * that work on the QIODevice and keep the first system error. After closing, that error takes
 * priority over what libsndfile reports, and failures leave as ErreurES.
 */
#include "EcrivainWavSndfile.h"

#include "ErreurES.h"

#include "Bibliotheque.h"

#include <QLibrary>

// Pour les types et les prototypes seulement : les fonctions viennent de QLibrary.
#include <sndfile.h>

#include <algorithm>
#include <cerrno>

using namespace Qt::StringLiterals;

namespace plumeson {

// decltype takes the signatures from sndfile.h without calling for the symbols at link time.
struct EcrivainWavSndfile::Fonctions {
    decltype(&::sf_open_virtual) sf_open_virtual = nullptr;
    decltype(&::sf_strerror) sf_strerror = nullptr;
    decltype(&::sf_writef_short) sf_writef_short = nullptr;
    decltype(&::sf_close) sf_close = nullptr;
};

namespace {

// Le fichier vu par libsndfile ; le premier échec du système est gardé pour le message,
// libsndfile n'en donnant que le sien.
struct Sortie {
    QIODevice* fichier = nullptr;
    int erreur = 0;

    // Callers set errno to 0 before the operation; if it is still 0 after a failure, EIO stands
    // in, so erreur cannot stay at "no error".
    void noter()
    {
        if (erreur == 0)
            erreur = errno != 0 ? errno : EIO;
    }
};

sf_count_t longueur(void* s)
{
    return static_cast<Sortie*>(s)->fichier->size();
}

sf_count_t deplacer(sf_count_t decalage, int origine, void* s)
{
    auto* sortie = static_cast<Sortie*>(s);
    QIODevice* f = sortie->fichier;
    // With 100 bytes, SEEK_END and -10 give 90; a target before the start is brought back to 0.
    const sf_count_t base = origine == SEEK_CUR ? f->pos() : origine == SEEK_END ? f->size() : 0;
    errno = 0;
    if (!f->seek(std::max<sf_count_t>(0, base + decalage)))
        sortie->noter();
    return f->pos();
}

sf_count_t lire(void* destination, sf_count_t nombre, void* s)
{
    auto* sortie = static_cast<Sortie*>(s);
    errno = 0;
    const qint64 lus = sortie->fichier->read(static_cast<char*>(destination), nombre);
    if (lus < 0) {
        sortie->noter();
        return 0;
    }
    return lus;
}

sf_count_t ecrire(const void* source, sf_count_t nombre, void* s)
{
    auto* sortie = static_cast<Sortie*>(s);
    errno = 0;
    const qint64 ecrits = sortie->fichier->write(static_cast<const char*>(source), nombre);
    if (ecrits != nombre) {
        sortie->noter();
        // A device error (-1) becomes 0 bytes, since libsndfile expects a count.
        return std::max<qint64>(0, ecrits);
    }
    return ecrits;
}

sf_count_t position(void* s)
{
    return static_cast<Sortie*>(s)->fichier->pos();
}

// The order is imposed by SF_VIRTUAL_IO: length, seek, read, write, tell.
SF_VIRTUAL_IO ES_FICHIER{longueur, deplacer, lire, ecrire, position};

} // namespace

EcrivainWavSndfile::EcrivainWavSndfile(QList<LecteurSonSdl::NomBibliotheque> noms)
    : m_noms(std::move(noms))
{
}

// Defined here, where Fonctions is complete, as unique_ptr needs to delete it.
EcrivainWavSndfile::~EcrivainWavSndfile() = default;

const EcrivainWavSndfile::Fonctions* EcrivainWavSndfile::fonctions()
{
    if (m_essaye)
        return m_fonctions.get();
    // Set before the attempt: a failure is remembered and not retried.
    m_essaye = true;
    // Gardée chargée jusqu'à la fin du programme : QLibrary ne la décharge pas à sa
    // destruction.
    QLibrary bibliotheque;
    if (!ChargerPremiere(bibliotheque, m_noms))
        return nullptr;
    // Kept only if all four symbols are found, so a non-null result is fully usable.
    auto f = std::make_unique<Fonctions>();
    if (resoudre(bibliotheque, f->sf_open_virtual, "sf_open_virtual") &&
        resoudre(bibliotheque, f->sf_strerror, "sf_strerror") &&
        resoudre(bibliotheque, f->sf_writef_short, "sf_writef_short") &&
        resoudre(bibliotheque, f->sf_close, "sf_close"))
        m_fonctions = std::move(f);
    return m_fonctions.get();
}

void EcrivainWavSndfile::ecrire(QIODevice& fichier, const Son& son)
{
    const Fonctions* f = fonctions();
    if (!f)
        throw ErreurES(u"Impossible d'écrire les sons : bibliothèque libsndfile absente"_s);
    Sortie sortie{&fichier};
    SF_INFO info{};
    info.samplerate = son.frequence;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* wav = f->sf_open_virtual(&ES_FICHIER, SFM_WRITE, &info, &sortie);
    if (!wav) {
        if (sortie.erreur != 0)
            throw ErreurES::depuisErrno(sortie.erreur);
        // No handle exists after a failed opening, hence the null argument.
        throw ErreurES(u"Le son ne peut pas être écrit : %1"_s.arg(
            QString::fromLocal8Bit(f->sf_strerror(nullptr))));
    }
    const sf_count_t voulues = son.echantillons.size();
    // Counts frames, equal to samples here because there is one channel.
    const sf_count_t ecrites = f->sf_writef_short(wav, son.echantillons.constData(), voulues);
    // La fermeture récrit l'en-tête avec la taille finale : elle peut échouer aussi.
    const int fermeture = f->sf_close(wav);
    // Checked after closing, so the handle is already released when an exception leaves.
    if (sortie.erreur != 0)
        throw ErreurES::depuisErrno(sortie.erreur);
    if (ecrites != voulues || fermeture != 0)
        throw ErreurES::depuisErrno(EIO);
}

} // namespace plumeson
