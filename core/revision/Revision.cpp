#include "Revision.h"

#include "CreerExercice.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Groupes.h"
#include "Items.h"
#include "NomEleve.h"
#include "Texte.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// Les réponses comme l'exercice les relit : forme composée, blancs des bouts ôtés.
QStringList relues(const QStringList& reponses)
{
    QStringList r;
    r.reserve(reponses.size());
    for (const QString& s : reponses)
        r.append(FormeNormaleC(s.trimmed()));
    return r;
}

struct Compte {
    ItemAReviser item;
    QDate derniere; // date de l'exercice d'où vient item.dossier
};

} // namespace

QList<ItemAReviser> ItemsAReviser(const QStringList& fichiersDetail, Periode periode,
                                  QDate aujourdhui, const QString& dossier, int nombre,
                                  QStringList* avis, const CheminsExercices& chemins)
{
    QHash<QStringList, Compte> comptes;
    for (const QString& chemin : fichiersDetail) {
        // Ce que cet élève a manqué : il ne compte qu'une fois par item.
        QHash<QStringList, Compte> manques;
        try {
            ParcourirFichierDetail(chemin, [&](ExerciceDetail&& e) {
                const QString exercice = chemins.chemin(e);
                if (!dossier.isEmpty() && exercice != dossier)
                    return;
                if (periode == Periode::DernierExercice) {
                    // Seul le dernier exercice compte : un nouveau efface le précédent.
                    if (!e.suite)
                        manques.clear();
                } else if (ExercicesDeLaPeriode({e}, periode, aujourdhui).isEmpty()) {
                    return;
                }
                for (const ItemDetail& i : std::as_const(e.items)) {
                    if (i.erreurs.isEmpty() || i.reponses.isEmpty())
                        continue;
                    const QStringList cle = relues(i.reponses);
                    Compte& c = manques[cle];
                    c.item.reponses = cle;
                    c.item.essaisFaux += int(i.erreurs.size());
                    if (c.item.dossier.isEmpty() || !c.derniere.isValid() ||
                        (e.date.isValid() && e.date >= c.derniere)) {
                        c.item.dossier = exercice;
                        c.derniere = e.date;
                    }
                }
            });
        } catch (const ErreurES& e) {
            if (avis)
                avis->append(u"Fichier laissé de côté : %1. %2"_s.arg(
                    QDir::toNativeSeparators(chemin), e.texte()));
            continue;
        }
        for (auto m = manques.cbegin(); m != manques.cend(); ++m) {
            Compte& c = comptes[m.key()];
            c.item.reponses = m->item.reponses;
            c.item.eleves += 1;
            c.item.essaisFaux += m->item.essaisFaux;
            if (c.item.dossier.isEmpty() || !c.derniere.isValid() ||
                (m->derniere.isValid() && m->derniere >= c.derniere)) {
                c.item.dossier = m->item.dossier;
                c.derniere = m->derniere;
            }
        }
    }

    QList<ItemAReviser> items;
    items.reserve(comptes.size());
    for (const Compte& c : std::as_const(comptes))
        items.append(c.item);
    std::sort(items.begin(), items.end(), [](const ItemAReviser& a, const ItemAReviser& b) {
        if (a.eleves != b.eleves)
            return a.eleves > b.eleves;
        if (a.essaisFaux != b.essaisFaux)
            return a.essaisFaux > b.essaisFaux;
        // Le même ordre d'une fois à l'autre.
        return a.reponses < b.reponses;
    });
    if (nombre >= 0 && items.size() > nombre)
        items.resize(nombre);
    return items;
}

QStringList FichiersDetailDuGroupe(const QString& dossierBilans, const QString& dossierGroupe,
                                   const QString& eleve, QStringList* avis)
{
    QStringList fichiers;
    const QStringList eleves =
        eleve.isEmpty() ? ElevesDuDossier(dossierBilans, dossierGroupe) : QStringList{eleve};
    for (const QString& e : eleves) {
        try {
            fichiers.append(CheminFichierEleve(dossierBilans, dossierGroupe, e, u"_Detail.txt"_s));
        } catch (const ErreurES& erreur) {
            if (avis)
                avis->append(u"Élève laissé de côté : %1. %2"_s.arg(e, erreur.texte()));
        }
    }
    return fichiers;
}

QString TexteRevisionFaite(const RevisionFaite& faite)
{
    const int n = faite.copies + faite.dits;
    return u"%1, %2, %3"_s.arg(
        n > 1 ? u"%1 items"_s.arg(n) : u"%1 item"_s.arg(n),
        faite.copies == 1 ? u"1 repris de son exercice"_s
                          : u"%1 repris de leur exercice"_s.arg(faite.copies),
        faite.dits == 1 ? u"1 dit par la synthèse vocale"_s
                        : u"%1 dits par la synthèse vocale"_s.arg(faite.dits));
}

QString NomRevision(const QString& qui, QDate jour)
{
    // Un "." cacherait le dossier aux élèves, un "/" en ferait deux.
    QString nom = qui;
    for (QChar& c : nom) {
        if (c == u'/' || c == u'\\' || c == u'.' || c == u':' || c == u'*' || c == u'?' ||
            c == u'"' || c == u'<' || c == u'>' || c == u'|' ||
            c.category() == QChar::Other_Control)
            c = u' ';
    }
    nom = nom.simplified();
    return u"Révisions/%1 %2"_s.arg(nom, jour.toString(u"dd-MM-yyyy"_s)).trimmed();
}

namespace {

// Les sons des dossiers d'exercice sous la racine, lus une fois par dossier : son propre
// dossier d'abord ; sinon les dossiers du même nom.
class Sources {
public:
    Sources(const QString& racine, const CheminsExercices& chemins)
        : m_racine(racine), m_racineCanonique(QFileInfo(racine).canonicalFilePath() + u'/'),
          m_chemins(chemins)
    {
    }

    SourceItem trouver(const ItemAReviser& item)
    {
        // Le nom vient d'un fichier d'élève : il ne mène jamais hors de la racine.
        const QFileInfo propre(QDir::cleanPath(m_racine + u'/' + item.dossier));
        QStringList dossiers;
        if (!item.dossier.isEmpty() && propre.isDir() && !propre.isSymLink() &&
            (propre.canonicalFilePath() + u'/').startsWith(m_racineCanonique))
            dossiers.append(propre.absoluteFilePath() + u'/');
        for (const QString& chemin : m_chemins.dossiersNommes(item.dossier.section(u'/', -1)))
            dossiers.append(QDir::cleanPath(m_racine + u'/' + chemin) + u'/');
        for (const QString& dossier : std::as_const(dossiers)) {
            for (const auto& [fichier, reponses] : items(dossier)) {
                if (reponses == item.reponses)
                    return {dossier, fichier};
            }
        }
        return {};
    }

private:
    const QList<std::pair<QString, QStringList>>& items(const QString& dossier)
    {
        auto it = m_items.find(dossier);
        if (it != m_items.end())
            return *it;
        QList<std::pair<QString, QStringList>> liste;
        const QFileInfoList entrees =
            QDir(dossier).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name);
        for (const QFileInfo& f : entrees) {
            if (f.isSymLink() || !EstItem(f.fileName()))
                continue;
            liste.append({f.fileName(), relues(ReponsesAttendues(f.fileName()))});
        }
        return *m_items.insert(dossier, liste);
    }

    QString m_racine;
    QString m_racineCanonique;
    const CheminsExercices& m_chemins;
    QHash<QString, QList<std::pair<QString, QStringList>>> m_items;
};

// Une copie octet pour octet dans le dossier caché de la révision, jamais par-dessus un
// fichier déjà là.
void copier(const QString& de, const QString& vers)
{
    if (EstUnLien(de))
        throw ErreurES(u"Le fichier « %1 » est un lien."_s.arg(QDir::toNativeSeparators(de)));
    QFile source(de);
    if (!source.open(QIODevice::ReadOnly))
        throw ErreurES(u"Impossible de lire %1."_s.arg(QDir::toNativeSeparators(de)));
    const QByteArray octets = source.readAll();
    if (source.error() != QFileDevice::NoError)
        throw ErreurES(u"Impossible de lire %1."_s.arg(QDir::toNativeSeparators(de)));
    QFile cible(vers);
    if (!cible.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        cible.write(octets) != octets.size() || !cible.flush()) {
        const QString texte = cible.errorString();
        cible.close();
        cible.remove();
        throw ErreurES(u"Impossible d'écrire %1. %2"_s.arg(QDir::toNativeSeparators(vers), texte));
    }
}

} // namespace

RevisionFaite CreerRevision(const QString& racine, const QString& relatif,
                            const QList<ItemAReviser>& items, Synthese& synthese,
                            const ReglagesVoix& reglages, EcrivainWav& ecrivain,
                            const CheminsExercices* chemins)
{
    const DossierExercice cible = DossierSousRacine(racine, relatif);
    if (!cible.accepte())
        throw ErreurES(cible.erreur);
    const QString final = QDir::cleanPath(cible.chemin);
    const QFileInfo infoFinal(final);
    const auto dejaLa = [&] {
        return ErreurES(u"Le dossier « %1 » existe déjà : choisissez un autre nom."_s.arg(relatif));
    };
    if (infoFinal.exists() || infoFinal.isSymLink())
        throw dejaLa();
    if (items.isEmpty())
        throw ErreurES(u"Aucun item à réviser : rien n'est fait."_s);
    const QString parent = infoFinal.absolutePath();
    // "Révisions", créé pour l'occasion, ne reste pas vide après un échec.
    const bool parentNeuf = !QFileInfo::exists(parent);
    const auto nettoyer = [&](const QString& cache) {
        QDir(cache).removeRecursively();
        if (parentNeuf)
            QDir().rmdir(parent);
    };
    if (!QDir().mkpath(parent))
        throw ErreurES(
            u"Impossible de créer le dossier %1."_s.arg(QDir::toNativeSeparators(parent)));

    // Caché par son point : la fenêtre de départ ne montre pas un dossier dont le nom en a un.
    const QString cache =
        parent + u"/."_s + infoFinal.fileName() +
        u".%1.tmp"_s.arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    if (!QDir().mkdir(cache)) {
        nettoyer(cache);
        throw ErreurES(
            u"Impossible de créer le dossier %1."_s.arg(QDir::toNativeSeparators(parent)));
    }

    RevisionFaite faite;
    try {
        const CheminsExercices listes =
            chemins ? CheminsExercices{} : CheminsExercices::Lister(racine);
        Sources sources(racine, chemins ? *chemins : listes);
        // Deux items au même nom de fichier, même de casse différente, n'en font qu'un.
        QSet<QString> pris;
        const QString dans = cache + u'/';
        for (const ItemAReviser& item : items) {
            const QString nomItem = item.reponses.join(u" / "_s);
            const SourceItem source = sources.trouver(item);
            if (source.trouvee() && !pris.contains(source.fichier.toLower())) {
                QStringList ecrits;
                try {
                    ecrits.append(dans + source.fichier);
                    copier(source.dossier + source.fichier, ecrits.last());
                    for (const QString& ext : {u".TXT"_s, u".JPG"_s}) {
                        const QString compagnon =
                            TrouverCompagnon(source.dossier, source.fichier, ext);
                        if (compagnon.isEmpty())
                            continue;
                        ecrits.append(dans + QFileInfo(compagnon).fileName());
                        copier(compagnon, ecrits.last());
                    }
                    pris.insert(source.fichier.toLower());
                    ++faite.copies;
                    continue;
                } catch (const ErreurES&) {
                    // Le son ne se relit pas : la voix de synthèse le remplace, sans les
                    // compagnons à moitié copiés.
                    for (const QString& f : std::as_const(ecrits))
                        QFile::remove(f);
                }
            }
            const FichierItem fichier = FichierDeReponse(item.reponses.join(u'£'));
            if (!fichier.accepte()) {
                faite.avis.append(u"« %1 » laissé : %2"_s.arg(nomItem, fichier.erreur));
                continue;
            }
            if (pris.contains(fichier.fichier.toLower()))
                continue;
            if (!synthese.disponible()) {
                faite.avis.append(
                    u"« %1 » laissé : son exercice n'a plus ce son, et la synthèse vocale est "
                    u"indisponible"_s.arg(nomItem));
                continue;
            }
            const Son voix = synthese.dire(TexteADire(item.reponses.join(u'£')), reglages);
            if (voix.echantillons.isEmpty() || voix.frequence != FrequenceItem) {
                faite.avis.append(
                    u"« %1 » laissé : la synthèse vocale n'a pas pu le dire"_s.arg(nomItem));
                continue;
            }
            EcrireItem(dans, fichier.fichier, voix, ecrivain, racine);
            pris.insert(fichier.fichier.toLower());
            ++faite.dits;
        }
        if (faite.copies + faite.dits > 0 && RenommerSansRemplacer(cache, final)) {
            faite.chemin = final;
            return faite;
        }
    } catch (const ErreurES& e) {
        nettoyer(cache);
        throw ErreurES(u"Impossible de faire l'exercice de révision %1. %2"_s.arg(
            QDir::toNativeSeparators(final), e.texte()));
    }
    // Rien à montrer aux élèves : le dossier caché s'en va avec ce qu'il avait.
    nettoyer(cache);
    if (faite.copies + faite.dits > 0)
        throw dejaLa();
    throw ErreurES(u"Aucun item n'a pu être fait : rien n'est fait.\n"_s + faite.avis.join(u'\n'));
}

} // namespace plumeson
