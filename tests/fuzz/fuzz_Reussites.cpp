// Le fichier des réussites d'un élève, abîmé ou écrit à la main : lu, interrogé, changé par
// une partie, réécrit. Une seconde lecture suivie d'une écriture redonne les mêmes octets,
// ligne pour ligne, et rien d'autre que son verrou n'est écrit dans le dossier du groupe.

#include "Commun.h"
#include "Fichiers.h"

#include "ErreurES.h"
#include "Etat.h"
#include "FichiersTexte.h"
#include "Reussites.h"
#include "Verrou.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace plumeson;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    Etat etat;
    etat.DossierBilans = travail + u"bilans/"_s;
    etat.DossierGroupe = etat.DossierBilans + u"CE1/"_s;
    etat.NomEleve = u"Léa"_s;
    QDir().mkpath(etat.DossierGroupe);
    const QByteArray octets(reinterpret_cast<const char*>(donnees), qsizetype(taille));
    // Le premier octet choisit le nombre de réussites voulu, 999 compris (jamais retiré).
    const int choix = octets.isEmpty() ? 3 : uchar(octets.at(0)) % 8;
    const int voulues = choix == 7 ? 999 : choix;
    etat.ReponsesNecessaires = voulues;
    const QString fichier = etat.DossierGroupe + u"Léa.txt"_s;
    test::ecrireOctets(fichier, octets);

    // Les noms de tout ce qui est là, sans le verrou de l'élève.
    const auto noms = [&] {
        QStringList n = fuzz::instantane(travail).keys();
        n.removeIf([](const QString& nom) { return nom.endsWith(u".verrou"_s); });
        return n;
    };
    try {
        // Lu sous son verrou : rien d'écrit que ce verrou, le fichier octet pour octet.
        const QStringList avant = noms();
        LireReussites(etat);
        EXIGER(noms() == avant);
        EXIGER(test::lireOctets(fichier) == octets);
        EXIGER(etat.FichierReussites == fichier);

        const QList<LigneReussite> lignes = etat.ItemsReussis.lignes();
        for (const LigneReussite& l : lignes) {
            ItemARetravailler(etat, l.cle + u".wav"_s);
            ItemARetravailler(etat, l.cle + u"#pip#.wav"_s);
        }
        if (voulues >= 999)
            EXIGER(ItemARetravailler(etat, u"maison.wav"_s));
        // Une partie : une réussite sur la première clé, un échec sur la deuxième.
        if (!lignes.isEmpty())
            NoterReussite(etat, lignes.first().cle);
        if (lignes.size() > 1)
            NoterEchecPremierEssai(etat, lignes.at(1).cle + u".wav"_s);

        EcrireReussites(etat);
        const QByteArray premiere = test::lireOctets(fichier);
        EXIGER(premiere.isEmpty() || premiere.endsWith("\r\n"));
        EXIGER(premiere.count("\r\n") == etat.ItemsReussis.taille());
        // Le fichier et le verrou voisin que chaque écriture tient, rien d'autre : ni
        // temporaire, ni fichier de présence.
        QStringList presents = QDir(etat.DossierGroupe).entryList(QDir::Files | QDir::Hidden);
        presents.removeOne(QFileInfo(CheminVerrou(fichier)).fileName());
        EXIGER(presents == QStringList{u"Léa.txt"_s});

        LireReussites(etat);
        EcrireReussites(etat);
        EXIGER(test::lireOctets(fichier) == premiere);
    } catch (const ErreurES&) {
    }
    return 0;
}
