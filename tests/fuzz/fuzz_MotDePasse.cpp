// Le fichier du mot de passe d'un élève, tel qu'un élève ou l'enseignant a pu le laisser :
// lu sans rien écrire ; ce qui peut être choisi se réécrit et se relit à l'identique.

#include "Commun.h"
#include "Fichiers.h"

#include "ErreurES.h"
#include "Etat.h"
#include "MotsDePasse.h"

#include <QDir>

using namespace Qt::StringLiterals;
using namespace plumeson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    Etat etat;
    etat.DossierBilans = travail + u"bilans/"_s;
    etat.DossierGroupe = etat.DossierBilans + u"CE1/"_s;
    QDir().mkpath(etat.DossierGroupe);
    const QString nom = u"Léa"_s;
    test::ecrireOctets(etat.DossierGroupe + nom + u"_Pwd.txt"_s,
                       QByteArray(reinterpret_cast<const char*>(donnees), qsizetype(taille)));

    try {
        const auto avant = fuzz::instantane(travail);
        const QString mot = LireMotDePasse(etat, nom);
        EXIGER(fuzz::instantane(travail) == avant);
        // Une ligne : jamais de fin de ligne dans le mot lu.
        EXIGER(!mot.contains(u'\n'));

        const QString garde = SansControle(mot);
        if (DefautMotDePasse(garde).isEmpty()) {
            EcrireMotDePasse(etat, nom, garde);
            EXIGER(LireMotDePasse(etat, nom) == garde);
            EXIGER(QDir(etat.DossierGroupe).entryList(QDir::Files | QDir::Hidden) ==
                   QStringList{nom + u"_Pwd.txt"_s});
        }
    } catch (const ErreurES&) {
        // Un fichier illisible se dit à l'utilisateur : ce n'est pas une panne.
    }
    return 0;
}
