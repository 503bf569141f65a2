#include "BilanEleve.h"

#include "Coloration.h"
#include "ErreurES.h"
#include "NomEleve.h"
#include "Systeme.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <array>
#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

struct FermerFichier {
    void operator()(std::FILE* f) const { std::fclose(f); }
};
using Fichier = std::unique_ptr<std::FILE, FermerFichier>;

std::FILE* ouvrirLecture(const QString& chemin)
{
    return systeme::OuvrirFichier(chemin, "rb");
}

// Le message de la boîte d'erreur nomme le fichier : l'enseignant sait lequel réparer.
[[noreturn]] void illisible(const QString& chemin, int numero)
{
    throw ErreurES(u"Impossible d'ouvrir le fichier %1. %2"_s.arg(
        QDir::toNativeSeparators(chemin), texteErreurSysteme(numero != 0 ? numero : EIO)));
}

QByteArray lireOctets(const QString& chemin, qint64 tailleAttendue)
{
    errno = 0;
    Fichier f(ouvrirLecture(chemin));
    if (!f)
        illisible(chemin, errno);
    QByteArray contenu;
    contenu.reserve(qsizetype(tailleAttendue) + 1);
    char tampon[65536];
    size_t lu = 0;
    while ((lu = std::fread(tampon, 1, sizeof tampon, f.get())) > 0)
        contenu.append(tampon, qsizetype(lu));
    if (std::ferror(f.get()))
        illisible(chemin, errno);
    return contenu;
}

// Windows-1252 vers Unicode en une passe ; le CR d'un CR LF tombe, tout autre octet reste.
// Un bilan d'une année fait des mégaoctets : seize octets à la fois quand aucun n'est un CR
// ni entre 0x80 et 0x9F (le cas courant), octet par octet sinon.
QString texteDeVue(const QByteArray& octets)
{
    static const std::array<char16_t, 256> table = [] {
        std::array<char16_t, 256> t{};
        QByteArray tous(256, Qt::Uninitialized);
        for (int o = 0; o < 256; ++o)
            tous[o] = char(o);
        const QString texte = depuisCp1252(tous);
        for (int o = 0; o < 256; ++o)
            t[size_t(o)] = texte.at(o).unicode();
        return t;
    }();
    QString texte(octets.size(), Qt::Uninitialized);
    char16_t* sortie = reinterpret_cast<char16_t*>(texte.data());
    const auto* p = reinterpret_cast<const unsigned char*>(octets.constData());
    const auto* const fin = p + octets.size();
    const auto unOctet = [&] {
        if (*p == '\r' && p + 1 < fin && p[1] == '\n') {
            ++p;
            return;
        }
        *sortie++ = table[*p++];
    };
#ifdef __SSE2__
    const __m128i cr = _mm_set1_epi8('\r');
    const __m128i bascule = _mm_set1_epi8(char(0x80));
    const __m128i trenteDeux = _mm_set1_epi8(32);
    const __m128i zero = _mm_setzero_si128();
    while (fin - p >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // 0x80 à 0x9F deviennent 0 à 31 une fois le bit haut basculé.
        const __m128i x = _mm_xor_si128(v, bascule);
        const __m128i hauts =
            _mm_andnot_si128(_mm_cmplt_epi8(x, zero), _mm_cmplt_epi8(x, trenteDeux));
        // Les seize sont élargis d'un coup, puis les octets 0x80 à 0x9F corrigés un à un ; on
        // n'avance que jusqu'au premier CR, traité seul. La place suffit : on n'écrit jamais
        // plus d'unités que d'octets lus.
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie), _mm_unpacklo_epi8(v, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(sortie + 8), _mm_unpackhi_epi8(v, zero));
        const auto retours = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, cr)));
        const int n = retours == 0 ? 16 : std::countr_zero(retours);
        auto aCorriger = static_cast<unsigned>(_mm_movemask_epi8(hauts)) & ((1u << n) - 1);
        while (aCorriger != 0) {
            const int i = std::countr_zero(aCorriger);
            sortie[i] = table[p[i]];
            aCorriger &= aCorriger - 1;
        }
        sortie += n;
        p += n;
        if (retours != 0)
            unOctet();
    }
#endif
    while (p < fin)
        unOctet();
    texte.truncate(sortie - reinterpret_cast<const char16_t*>(texte.constData()));
    return texte;
}

} // namespace

QString LegendeOnglet(Onglet onglet)
{
    switch (onglet) {
    case Onglet::TabSheet1:
        return u"Résultats des exercices"_s;
    case Onglet::TabSheet2:
        return u"Bilan détaillé"_s;
    case Onglet::TabSheet3:
        return u"Items réussis"_s;
    case Onglet::TabSheet4:
        break;
    case Onglet::TabSheet5:
        return u"Analyse"_s;
    }
    return u"Mot de passe"_s;
}

QString SuffixeOnglet(Onglet onglet)
{
    switch (onglet) {
    case Onglet::TabSheet1:
        return u"_Exos.txt"_s;
    case Onglet::TabSheet2:
        return u"_Detail.txt"_s;
    case Onglet::TabSheet3:
        return u".txt"_s;
    case Onglet::TabSheet4:
        break;
    case Onglet::TabSheet5:
        return {};
    }
    return u"_Pwd.txt"_s;
}

QString& VuesBilan::vue(Onglet onglet)
{
    switch (onglet) {
    case Onglet::TabSheet1:
        return BilanExo;
    case Onglet::TabSheet2:
        return BilanDetail;
    case Onglet::TabSheet3:
        return ItemReussis;
    case Onglet::TabSheet4:
        break;
    case Onglet::TabSheet5:
        // L'analyse n'a pas de texte à elle : elle se calcule depuis le détail.
        return BilanDetail;
    }
    return MotDePasse;
}

const QString& VuesBilan::vue(Onglet onglet) const
{
    return const_cast<VuesBilan*>(this)->vue(onglet);
}

void VuesBilan::vider()
{
    *this = VuesBilan();
}

QString ChargerVue(const QString& chemin)
{
    if (chemin.isEmpty())
        return {};
    // Un dossier, un tube ou un lien cassé ne sont pas des fichiers de l'élève : vue vide,
    // comme pour un fichier absent, et jamais de lecture qui bloque.
    const QFileInfo info(chemin);
    if (!info.isFile())
        return {};
    return texteDeVue(lireOctets(chemin, info.size()));
}

void ChargerBilanEleve(VuesBilan& vues, const QString& dossierBilans, const QString& dossierGroupe,
                       const QString& nomEleve, int reponsesNecessaires)
{
    // Sans élève (liste vide, aucun choix) il n'y a aucun fichier à montrer.
    const auto chemin = [&](Onglet onglet) {
        return nomEleve.isEmpty() ? QString()
                                  : CheminFichierEleve(dossierBilans, dossierGroupe, nomEleve,
                                                       SuffixeOnglet(onglet));
    };
    vues.BilanDetail = ChargerVue(chemin(Onglet::TabSheet2));
    vues.ItemReussis = ChargerVue(chemin(Onglet::TabSheet3));
    vues.ItemReussisRouge = ColorerItemsReussis(vues.ItemReussis, reponsesNecessaires);
    vues.BilanExo = ChargerVue(chemin(Onglet::TabSheet1));
    vues.MotDePasse = ChargerVue(chemin(Onglet::TabSheet4));
}

} // namespace plumeson
