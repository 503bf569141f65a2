// Les listes des groupes et des élèves (fenêtre de départ et fenêtre des bilans) sur un
// dossier des bilans aux noms quelconques, liens compris : chaque groupe est une entrée sans
// "." sous les bilans, chaque élève une entrée en ".txt" qui y reste, et lister n'écrit rien.

#include "Commun.h"
#include "Faux.h"

#include "Groupes.h"
#include "NomEleve.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

using namespace Qt::StringLiterals;
using namespace plumeson;

namespace {

QString reel(const QString& chemin)
{
    return QFileInfo(chemin).canonicalFilePath();
}

// Le chemin réel est-il le dossier des bilans ou dessous ?
bool sousLesBilans(const QString& chemin, const QString& bilans)
{
    const QString r = reel(chemin);
    const QString racine = reel(bilans);
    return !r.isEmpty() && (r == racine || r.startsWith(racine + u'/'));
}

// Chaque élève listé vient d'une entrée en ".txt" du dossier qui mène sous les bilans.
void verifierEleves(const QStringList& eleves, const QString& bilans, const QString& dossier)
{
    QStringList prenoms;
    QDirIterator it(dossier, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        it.next();
        const QString p = PrenomDuFichier(it.fileName());
        if (!p.isEmpty() && sousLesBilans(it.filePath(), bilans))
            prenoms << p;
    }
    for (const QString& e : eleves) {
        EXIGER(!e.isEmpty());
        EXIGER(!e.contains(u'_'));
        EXIGER(prenoms.contains(e));
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* donnees, size_t taille)
{
    const QString travail = fuzz::dossierDeTravail();
    const QString bilans = travail + u"bilans/"_s;
    const QString dehors = travail + u"dehors/"_s;
    QDir().mkpath(bilans);
    fuzz::vider(bilans);
    QDir().mkpath(dehors + u"CM2"_s);
    QFile(dehors + u"Intrus.txt"_s).open(QIODevice::WriteOnly);
    fuzz::construireArbre(bilans, QByteArrayView(donnees, qsizetype(taille)));

    const auto avant = fuzz::instantane(travail);
    const QStringList groupes = ListerGroupes(bilans);
    EXIGER(!groupes.isEmpty() && groupes.first() == ChoisisTonGroupe);
    for (const QString& g : groupes.mid(1)) {
        // Un fichier sans extension compte comme un dossier : un groupe vide.
        EXIGER(!g.isEmpty() && !g.contains(u'.') && !g.contains(u'/'));
        EXIGER(QFileInfo::exists(bilans + g));
        EXIGER(sousLesBilans(bilans + g, bilans));
    }

    // Les élèves sans groupe, puis ceux de quelques groupes.
    QStringList dossiers{bilans};
    for (const QString& g : groupes.mid(1, 8))
        dossiers << DossierDuGroupe(bilans, g);
    for (const QString& dossier : std::as_const(dossiers)) {
        const QStringList eleves = ListerEleves(bilans, dossier);
        EXIGER(!eleves.isEmpty() && eleves.first() == Visiteur);
        const qsizetype premier = eleves.size() > 1 && eleves.at(1) == Nouveau ? 2 : 1;
        verifierEleves(eleves.mid(premier), bilans, dossier);
        verifierEleves(ElevesDuDossier(bilans, dossier), bilans, dossier);
    }

    // La fenêtre des bilans, sur le premier groupe.
    test::Banc banc(travail);
    Etat& e = banc.ctx.etat;
    e.DossierBilans = bilans;
    e.NomGroupe = groupes.value(1);
    e.DossierGroupe = DossierDuGroupe(bilans, e.NomGroupe);
    Bilans::ListerGroupesBilan(banc.ctx);
    Bilans::ListerElevesBilan(banc.ctx);
    const ModeleBilans& m = banc.ctx.bilans;
    EXIGER(m.cChoixGroupe.entrees == groupes.mid(1));
    EXIGER(m.cChoixGroupe.choisi < m.cChoixGroupe.entrees.size());
    EXIGER(m.cChoixEleve.choisi < m.cChoixEleve.entrees.size());
    verifierEleves(m.cChoixEleve.entrees, bilans, e.DossierGroupe);

    EXIGER(fuzz::instantane(travail) == avant);
    return 0;
}
