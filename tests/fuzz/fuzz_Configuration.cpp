// Le fichier "plumeson.ini" tel qu'un enseignant a pu l'écrire : lu jusqu'au bout ou
// jusqu'au nombre illisible, l'état reste utilisable (racine des médias et dossier des bilans
// existants, chacun fini par "/") et rien n'est écrit hors du dossier "_Bilans" par défaut.

#include "Commun.h"
#include "Faux.h"
#include "Fichiers.h"

#include "Configuration.h"
#include "ErreurES.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace plumeson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    const QString programme = travail + u"programme/"_s;
    QDir(programme + u"_Bilans"_s).removeRecursively();
    QDir().mkpath(programme + u"_Medias/Dictées"_s);
    QDir().mkpath(travail + u"ailleurs/CE1"_s);
    test::ecrireOctets(programme + u"plumeson.ini"_s,
                       QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille)));
    // Les chemins relatifs du fichier partent du dossier du programme.
    QDir::setCurrent(programme);

    test::Banc banc(programme);
    const auto avant = fuzz::instantane(travail);
    try {
        ChargerConfiguration(banc.ctx);
    } catch (const ErreurES&) {
        // Un nombre illisible : les lignes suivantes ne sont pas lues, l'état reste sûr.
    }
    const Etat& e = banc.ctx.etat;
    EXIGER(e.DossierMedias.endsWith(u'/'));
    EXIGER(QFileInfo(e.DossierMedias).isDir());
    EXIGER(e.DossierBilans.isEmpty() || e.DossierBilans.endsWith(u'/'));
    EXIGER(e.ReponsesNecessaires >= 0);
    EXIGER(!banc.ctx.termine);

    // Seul "_Bilans" a pu être créé, vide, à côté du programme.
    auto apres = fuzz::instantane(travail);
    apres.remove(programme + u"_Bilans"_s);
    EXIGER(apres == avant);
    return 0;
}
