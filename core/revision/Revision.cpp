#include "Revision.h"

#include "CreerExercice.h"
#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Groupes.h"
#include "Items.h"
#include "NomEleve.h"
#include "NomItem.h"
#include "NomsWindows.h"
#include "Systeme.h"
#include "Texte.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSet>

#include <algorithm>
#include <cerrno>
#include <cstdio>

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

// Ce qui fait deux items pour le fabricant : deux réponses qui diffèrent par la casse sont
// le même item (un seul fichier sur un partage Windows).
QStringList cleItem(const QStringList& reponses)
{
    QStringList cle;
    cle.reserve(reponses.size());
    for (const QString& r : reponses)
        cle.append(r.toCaseFolded());
    return cle;
}

struct Compte {
    ItemAReviser item;
    QDate derniere; // date de l'exercice d'où vient item.dossier (et sa graphie)

    // L'essai le plus récent donne le dossier, et la graphie qui s'y trouve.
    void dernierEssai(const QString& dossier, const QStringList& reponses, QDate date)
    {
        if (item.dossier.isEmpty() || !derniere.isValid() || (date.isValid() && date >= derniere)) {
            item.dossier = dossier;
            item.reponses = reponses;
            derniere = date;
        }
    }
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
                    const QStringList reponses = relues(i.reponses);
                    Compte& c = manques[cleItem(reponses)];
                    c.item.essaisFaux += int(i.erreurs.size());
                    c.dernierEssai(exercice, reponses, e.date);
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
            c.item.eleves += 1;
            c.item.essaisFaux += m->item.essaisFaux;
            c.dernierEssai(m->item.dossier, m->item.reponses, m->derniere);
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

// Le contenu d'un son ou d'un compagnon à reprendre : seulement un fichier ordinaire, jamais
// à travers un lien, et sans attendre (un tube à ce nom arrêterait la fabrication pour
// toujours). Vide, avec la raison, quand il ne se lit pas.
struct Lecture {
    QByteArray octets;
    QString raison;
    bool lue() const { return raison.isEmpty(); }
};

Lecture lire(const QString& chemin)
{
    const auto raison = [](int numero) {
        return numero == ELOOP ? u"c'est un lien"_s
                               : texteErreurSysteme(numero != 0 ? numero : EIO);
    };
    errno = 0;
    std::FILE* f = systeme::OuvrirFichierOrdinaire(chemin, "rb", false);
    if (!f)
        return {{}, raison(errno)};
    Lecture l;
    char tampon[65536];
    size_t lu = 0;
    errno = 0;
    while ((lu = std::fread(tampon, 1, sizeof tampon, f)) > 0)
        l.octets.append(tampon, qsizetype(lu));
    if (std::ferror(f))
        l = {{}, raison(errno)};
    std::fclose(f);
    return l;
}

// Le dossier caché où l'exercice est fait, ouvert une fois sans suivre de lien. Défaire ne
// retire que ce que la fabrication y a mis, nom par nom et par sa poignée : un lien posé à
// son nom en route ne fait rien supprimer de ce vers quoi il mène.
class Travail {
public:
    explicit Travail(const QString& cache) : m_cache(cache)
    {
        m_erreur = systeme::OuvrirDossier(cache, false, m_poignee);
        if (m_erreur != 0)
            QDir().rmdir(cache);
    }
    ~Travail()
    {
        if (m_erreur == 0)
            systeme::FermerDossier(m_poignee);
    }
    Travail(const Travail&) = delete;
    Travail& operator=(const Travail&) = delete;

    int erreur() const { return m_erreur; }
    void creerDossier(const QString& relatif)
    {
        m_dossiers.append(relatif);
        errno = 0;
        const QString chemin = m_cache + u'/' + relatif;
        // Le nom caché ne dirait rien à l'enseignant : la raison seule, sous le nom de
        // l'exercice.
        if (!QDir().mkdir(chemin))
            throw ErreurES::depuisErrno(errno != 0 ? errno : EACCES);
        SynchroniserDossier(chemin);
    }
    // Un fichier neuf, mis sur disque ; jamais par-dessus un fichier déjà là, ni à travers un
    // lien mis à la place du dossier caché. Noté avant d'être écrit : un fichier à moitié
    // fait part aussi. Un échec (disque plein, lecture seule) lève ErreurES avec la raison.
    void ecrire(const QString& relatif, const QByteArray& octets)
    {
        RefuserLien(m_cache);
        m_fichiers.append(relatif);
        errno = 0;
        std::FILE* f = systeme::OuvrirFichierOrdinaire(m_cache + u'/' + relatif, "wbx", false);
        if (!f)
            throw ErreurES::depuisErrno(errno != 0 ? errno : EIO);
        errno = 0;
        int numero =
            std::fwrite(octets.constData(), 1, size_t(octets.size()), f) == size_t(octets.size())
                ? 0
                : (errno != 0 ? errno : EIO);
        if (numero == 0)
            numero = systeme::SynchroniserFichier(f);
        errno = 0;
        if (std::fclose(f) != 0 && numero == 0)
            numero = errno != 0 ? errno : EIO;
        if (numero != 0)
            throw ErreurES::depuisErrno(numero);
    }
    // Le dossier de l'exercice sur disque avec les noms de ses fichiers, avant qu'il paraisse.
    void synchroniser()
    {
        if (!m_fichiers.isEmpty())
            SynchroniserDossier(m_cache + u'/' + m_fichiers.constLast());
    }
    void defaire()
    {
        for (auto f = m_fichiers.crbegin(); f != m_fichiers.crend(); ++f)
            systeme::SupprimerDans(m_poignee, *f, false);
        for (auto d = m_dossiers.crbegin(); d != m_dossiers.crend(); ++d)
            systeme::SupprimerDans(m_poignee, *d, true);
        m_fichiers.clear();
        m_dossiers.clear();
        // Un dossier vide seulement, et jamais à travers un lien : un lien à ce nom reste.
        QDir().rmdir(m_cache);
    }

private:
    QString m_cache;
    std::intptr_t m_poignee = 0;
    int m_erreur = 0;
    QStringList m_fichiers;
    QStringList m_dossiers;
};

} // namespace

RevisionFaite CreerRevision(const QString& racine, const QString& relatif,
                            const QList<ItemAReviser>& items, Synthese& synthese,
                            const ReglagesVoix& reglages, EcrivainWav& ecrivain,
                            const CheminsExercices* chemins, const AvancementRevision& avancer)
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

    // Les dossiers qui manquent au-dessus de l'exercice sont faits dans le dossier caché et
    // paraissent avec lui, d'un seul renommage : ni un échec ni un arrêt ne laissent aux
    // élèves un dossier vide.
    QString ici = infoFinal.absolutePath();
    QStringList manquants{infoFinal.fileName()};
    while (!QFileInfo::exists(ici) && !EstUnLien(ici)) {
        const QFileInfo info(ici);
        if (info.absolutePath() == ici)
            break;
        manquants.prepend(info.fileName());
        ici = info.absolutePath();
    }
    const QString haut = ici + u'/' + manquants.constFirst();
    SupprimerTravauxOublies(ici);

    // Caché par son point : la fenêtre de départ ne montre pas un dossier dont le nom en a un.
    const QString cache =
        ici + u"/."_s + manquants.constFirst() +
        u".%1.tmp"_s.arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
    const auto pasCree = [&](int numero) {
        return ErreurES(u"Impossible de créer le dossier %1. %2"_s.arg(
            QDir::toNativeSeparators(haut), texteErreurSysteme(numero != 0 ? numero : EACCES)));
    };
    // Tout est d'abord écrit sous le nom caché, plus long : c'est lui qui doit tenir dans
    // les chemins de Windows.
    const qsizetype enPlus = cache.size() - haut.size();
    if (const QString raison = RaisonCheminTropLong(final, true, enPlus); !raison.isEmpty())
        throw ErreurES(
            u"Impossible de créer le dossier %1. %2"_s.arg(QDir::toNativeSeparators(haut), raison));
    const auto tropLong = [&](const QString& fichier) {
        return RaisonCheminTropLong(final + u'/' + fichier, false, enPlus);
    };
    errno = 0;
    if (!QDir().mkdir(cache))
        throw pasCree(errno);
    Travail t(cache);
    if (t.erreur() != 0)
        throw pasCree(t.erreur());

    RevisionFaite faite;
    try {
        QString sous;
        for (qsizetype i = 1; i < manquants.size(); ++i) {
            sous += manquants.at(i);
            t.creerDossier(sous);
            sous += u'/';
        }

        const CheminsExercices listes =
            chemins ? CheminsExercices{} : CheminsExercices::Lister(racine);
        Sources sources(racine, chemins ? *chemins : listes);
        // Deux items au même nom de fichier, même de casse différente, n'en font qu'un.
        QSet<QString> pris;
        const auto continuer = [&](int faits) {
            if (!avancer || avancer(faits, int(items.size())))
                return true;
            t.defaire();
            faite = {};
            faite.annulee = true;
            return false;
        };
        int faits = 0;
        for (const ItemAReviser& item : items) {
            if (!continuer(faits++))
                return faite;
            const QString nomItem = item.reponses.join(u" / "_s);
            const SourceItem source = sources.trouver(item);
            if (const QString raison = source.trouvee() ? tropLong(source.fichier) : QString();
                !raison.isEmpty()) {
                faite.avis.append(u"« %1 » laissé : %2"_s.arg(nomItem, raison));
                continue;
            }
            if (source.trouvee() && !pris.contains(source.fichier.toLower())) {
                const QString chemin = source.dossier + source.fichier;
                const Lecture son = lire(chemin);
                if (son.lue()) {
                    t.ecrire(sous + source.fichier, son.octets);
                    // Un compagnon qui ne se lit pas manque seul : l'item garde la voix de
                    // l'enseignant.
                    for (const QString& ext : {u".TXT"_s, u".JPG"_s}) {
                        const QString compagnon =
                            TrouverCompagnon(source.dossier, source.fichier, ext);
                        if (compagnon.isEmpty())
                            continue;
                        const QString nom = QFileInfo(compagnon).fileName();
                        const Lecture l = lire(compagnon);
                        if (l.lue())
                            t.ecrire(sous + nom, l.octets);
                        else
                            faite.avis.append(u"« %1 » repris sans « %2 » : %3"_s.arg(
                                nomItem, QDir::toNativeSeparators(compagnon), l.raison));
                    }
                    pris.insert(source.fichier.toLower());
                    ++faite.copies;
                    continue;
                }
                // Le son ne se relit pas : la voix le dit, sans ses compagnons.
                faite.avis.append(
                    u"« %1 » dit par la synthèse vocale : « %2 » ne se lit pas (%3)"_s.arg(
                        nomItem, QDir::toNativeSeparators(chemin), son.raison));
            }
            // Un « £ » d'une réponse garde son code : sinon il séparerait deux réponses.
            const QString tapee = TexteTape(item.reponses);
            const FichierItem fichier = FichierDeReponse(tapee);
            if (!fichier.accepte()) {
                faite.avis.append(u"« %1 » laissé : %2"_s.arg(nomItem, fichier.erreur));
                continue;
            }
            if (pris.contains(fichier.fichier.toLower()))
                continue;
            if (const QString raison = tropLong(fichier.fichier); !raison.isEmpty()) {
                faite.avis.append(u"« %1 » laissé : %2"_s.arg(nomItem, raison));
                continue;
            }
            if (!synthese.disponible()) {
                faite.avis.append(
                    u"« %1 » laissé : son exercice n'a plus ce son, et la synthèse vocale est "
                    u"indisponible"_s.arg(nomItem));
                continue;
            }
            const Son voix = synthese.dire(TexteADire(tapee), reglages);
            if (voix.echantillons.isEmpty() || voix.frequence != FrequenceItem) {
                faite.avis.append(
                    u"« %1 » laissé : la synthèse vocale n'a pas pu le dire"_s.arg(nomItem));
                continue;
            }
            QBuffer wav;
            wav.open(QIODevice::ReadWrite);
            ecrivain.ecrire(wav, voix);
            t.ecrire(sous + fichier.fichier, wav.data());
            pris.insert(fichier.fichier.toLower());
            ++faite.dits;
        }
        if (!continuer(faits))
            return faite;
        if (faite.copies + faite.dits > 0) {
            // Un lien mis à la place du dossier caché ne deviendrait jamais l'exercice.
            t.synchroniser();
            RefuserLien(cache);
            QString de = cache;
            QString vers = haut;
            bool renomme = false;
            for (qsizetype k = 0;;) {
                if (RenommerSansRemplacer(de, vers)) {
                    renomme = true;
                    break;
                }
                // Un autre poste a fait ce dossier entre-temps : la suite y est mise.
                if (++k >= manquants.size() || EstUnLien(vers) || !QFileInfo(vers).isDir())
                    break;
                de += u'/' + manquants.at(k);
                vers += u'/' + manquants.at(k);
            }
            if (renomme) {
                SynchroniserDossier(vers);
                // Ce qui reste du dossier caché quand la suite est partie ailleurs : vide.
                if (de != cache)
                    t.defaire();
                faite.chemin = final;
                return faite;
            }
        }
    } catch (const ErreurES& e) {
        t.defaire();
        throw ErreurES(u"Impossible de faire l'exercice de révision %1. %2"_s.arg(
            QDir::toNativeSeparators(final), e.texte()));
    }
    // Rien à montrer aux élèves : le dossier caché s'en va avec ce qu'il avait.
    t.defaire();
    if (faite.copies + faite.dits > 0)
        throw dejaLa();
    throw ErreurES(u"Aucun item n'a pu être fait : rien n'est fait.\n"_s + faite.avis.join(u'\n'));
}

} // namespace plumeson
