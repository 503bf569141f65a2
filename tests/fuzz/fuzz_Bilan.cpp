// Les quatre fichiers du bilan d'un élève, de n'importe quel contenu : chaque vue est le
// texte du fichier (Windows-1252, CR LF devenu "\n"), comparé à une lecture octet par
// octet sans raccourci ; une couleur par ligne de la vue des items ; rien n'est écrit.

#include "Commun.h"
#include "Fichiers.h"

#include "BilanEleve.h"
#include "Coloration.h"
#include "ErreurES.h"
#include "Texte.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

constexpr Onglet ONGLETS[] = {Onglet::TabSheet1, Onglet::TabSheet2, Onglet::TabSheet3,
                              Onglet::TabSheet4};

// La lecture attendue, sans la lecture seize octets à la fois du lecteur.
QString texteAttendu(QByteArray octets)
{
    return depuisCp1252(octets.replace("\r\n", "\n"));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    const QString bilans = travail + u"bilans/"_s;
    const QString groupe = bilans + u"CE1/"_s;
    QDir().mkpath(groupe);
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    // Chaque fichier reçoit l'entrée décalée d'un octet de plus : les seize octets lus d'un
    // coup ne tombent pas toujours au même endroit.
    const auto decalee = [&](qsizetype n) { return octets.sliced(qMin(n, octets.size())); };
    for (Onglet o : ONGLETS)
        test::ecrireOctets(groupe + u"Léa"_s + SuffixeOnglet(o), decalee(qsizetype(o)));
    const int voulues = octets.isEmpty() ? 3 : uchar(octets.at(0)) % 10;

    try {
        const auto avant = fuzz::instantane(travail);
        VuesBilan vues;
        ChargerBilanEleve(vues, bilans, groupe, u"Léa"_s, voulues);
        EXIGER(fuzz::instantane(travail) == avant);

        for (Onglet o : ONGLETS)
            EXIGER(vues.vue(o) == texteAttendu(decalee(qsizetype(o))));
        EXIGER(vues.ItemReussisRouge.size() == vues.ItemReussis.count(u'\n') + 1);
        EXIGER(ChargerVue(groupe + u"Léa.txt"_s) == vues.ItemReussis);
        EXIGER(ColorerItemsReussis(vues.BilanExo, voulues).size() ==
               vues.BilanExo.count(u'\n') + 1);
    } catch (const ErreurES&) {
    }
    return 0;
}
