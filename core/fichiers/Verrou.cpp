#include "Verrou.h"

#include "ErreurES.h"
#include "FichiersTexte.h"
#include "Systeme.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <optional>

using namespace Qt::StringLiterals;

namespace plumeson {

using systeme::CheminNatif;
using systeme::GenreNom;

namespace {

// Sans fenêtre : une pause, rien à dire.
class PauseSimple : public AttenteVerrou {
public:
    void attendre(int millisecondes) override { QThread::msleep(ulong(millisecondes)); }
    void avertir(const QString&) override {}
};

PauseSimple pauseSimple;
AttenteVerrou* attenteDuProgramme = &pauseSimple;

using Date = std::filesystem::file_time_type;

// Entre deux essais de créer le dossier de présence : l'autre poste rend et reprend le sien en
// quelques millisecondes, un essai lent ne tomberait jamais entre les deux. Ce qui est à ce nom
// n'est regardé que toutes les REGARD_MS : chaque regard coûte des allers-retours au serveur.
constexpr int PAS_MS = 10;
constexpr int REGARD_MS = 200;

QString hasard8()
{
    return u"%1"_s.arg(QRandomGenerator::global()->generate(), 8, 16, QChar(u'0'));
}

// Le temps passé à attendre le verrou, compté par l'attente elle-même et borné aussi par la
// montre de ce poste (un partage lent allonge chaque essai). Passé la première seconde,
// l'élève est averti ; l'avis est retiré à la fin, verrou pris ou non.
class Patience {
public:
    Patience(AttenteVerrou& attente, const QString& chemin)
        : m_attente(attente),
          m_avis(u"Les fichiers de %1 sont en cours d'écriture sur un autre poste…"_s.arg(
              QFileInfo(chemin).completeBaseName())),
          m_chemin(chemin)
    {
        m_montre.start();
    }
    ~Patience()
    {
        if (m_averti)
            m_attente.avertir({});
    }
    Patience(const Patience&) = delete;
    Patience& operator=(const Patience&) = delete;

    qint64 attendu() const { return m_attendu; }
    void attendre(int millisecondes)
    {
        m_attente.attendre(millisecondes);
        m_attendu += millisecondes;
        if (!m_averti && m_attendu >= AVIS_VERROU_MS) {
            m_averti = true;
            m_attente.avertir(m_avis);
        }
    }
    // Au bout de l'attente : occupé, le travail gardé en mémoire par l'appelant.
    void attendreOuAbandonner(int millisecondes)
    {
        if (m_attendu >= ATTENTE_VERROU_MS || m_montre.elapsed() >= ATTENTE_VERROU_MS)
            throw ErreurES(u"Le fichier « %1 » est en cours d'écriture sur un autre poste. "
                           u"Recommencez dans un moment : le travail déjà enregistré est "
                           u"gardé."_s.arg(QDir::toNativeSeparators(m_chemin)),
                           EBUSY);
        attendre(millisecondes);
    }

private:
    AttenteVerrou& m_attente;
    QString m_avis;
    QString m_chemin;
    QElapsedTimer m_montre;
    qint64 m_attendu = 0;
    bool m_averti = false;
};

// Le verrou du système : entre deux ouvertures d'un même poste, et d'un poste à l'autre là
// où le partage le transmet (Samba). Faux là où il ne peut pas être posé.
bool prendreVerrouSysteme(const QString& verrou, Patience& patience, std::intptr_t& poignee)
{
    for (;;) {
        const int numero = systeme::EssayerVerrou(verrou, poignee);
        if (numero == 0)
            return true;
        if (numero != EWOULDBLOCK) {
            const ErreurES erreur = ErreurES::depuisErrno(numero);
            if (erreur.injoignable())
                throw erreur;
            // Un dossier qui refuse les fichiers nouveaux, ou un système sans verrous.
            return false;
        }
        patience.attendreOuAbandonner(10);
    }
}

// Ôte le nom lui-même (un dossier vide, un lien, un fichier, un tube), sans rien suivre.
bool retirerPresence(const QString& presence)
{
    return systeme::OterNom(presence) == 0;
}

[[noreturn]] void resteLa(const QString& presence)
{
    throw ErreurES(u"Le verrou « %1 » est resté là et ne peut pas être retiré. Supprimez-le, "
                   u"puis recommencez : le travail déjà enregistré est gardé."_s.arg(
                       QDir::toNativeSeparators(presence)));
}

// L'heure du serveur : la date qu'il donne lui-même à un dossier que ce poste y crée, retiré
// aussitôt. Ni l'horloge de ce poste (jamais remise à l'heure, peut-être), ni une date posée
// par lui (toucher un fichier) : à travers sshfs et smbnetfs, celle-ci vient encore de ce
// poste. Rien là où rien ne peut être créé.
std::optional<Date> heureDuServeur(const QString& verrou)
{
    for (int essai = 0; essai < 5; ++essai) {
        const std::filesystem::path sonde = CheminNatif(verrou + u'.' + hasard8() + u".heure"_s);
        std::error_code erreur;
        if (!std::filesystem::create_directory(sonde, erreur)) {
            if (erreur.value() == EEXIST)
                continue;
            return std::nullopt;
        }
        const Date date = std::filesystem::last_write_time(sonde, erreur);
        std::error_code ignore;
        std::filesystem::remove(sonde, ignore);
        if (erreur)
            return std::nullopt;
        return date;
    }
    return std::nullopt;
}

// Un dossier plein n'est jamais un verrou du programme, dont les dossiers restent vides :
// mis de côté sous un nom caché, son contenu gardé pour l'enseignant, à qui la vue de la
// classe le signale.
void mettreDeCote(const QString& verrou, const QString& presence)
{
    for (int essai = 0; essai < 100; ++essai) {
        try {
            if (RenommerSansRemplacer(presence, verrou + u".ecarte."_s + hasard8()))
                return;
        } catch (const ErreurES&) {
            // Un autre poste l'a mis de côté le premier.
            if (systeme::Genre(presence) == GenreNom::Absent)
                return;
            throw;
        }
    }
    resteLa(presence);
}

// Le dossier de présence : le serveur le crée d'un seul coup et refuse un second du même
// nom, par SFTP comme par SMB, là où ni le verrou du système (sshfs, smbnetfs) ni la création
// exclusive d'un fichier (smbnetfs) ne passent d'un poste à l'autre. Seul un dossier vide et
// récent est le verrou vivant d'un autre poste, attendu ; le reste est ôté aussitôt. Faux là
// où rien ne peut être créé.
bool prendrePresence(const QString& verrou, const QString& presence, Patience& patience)
{
    const std::filesystem::path nom = CheminNatif(presence);
    std::optional<Date> heure;
    QElapsedTimer depuisHeure;
    bool heureDemandee = false;
    std::optional<Date> vu;
    qint64 prochainRegard = 0;
    int refus = 0;
    QElapsedTimer panne;
    for (;;) {
        std::error_code erreur;
        if (std::filesystem::create_directory(nom, erreur))
            return true;
        if (erreur) {
            const ErreurES e = ErreurES::depuisErrno(erreur.value());
            // smbnetfs répond parfois « erreur E/S » au perdant, puis à tout pendant quelques
            // secondes : seule une panne qui dure vient du partage parti.
            if (e.injoignable()) {
                if (!panne.isValid())
                    panne.start();
                if (panne.elapsed() >= 10000)
                    throw e;
                patience.attendre(25);
                continue;
            }
            // sshfs répond « opération non permise » au perdant, et le gagnant a pu le
            // retirer depuis, ou ce poste le croire absent (sshfs garde vingt secondes la liste
            // d'un dossier) : seul un refus répété, sans rien à ce nom, vient du dossier
            // lui-même ; celui-là, deux secondes durant, plus longtemps qu'un verrou n'est tenu.
            if (erreur.value() != EEXIST && systeme::Genre(presence) == GenreNom::Absent) {
                if (++refus >= (erreur.value() == EPERM ? 200 : 5))
                    return false;
                patience.attendre(10);
                continue;
            }
        }
        refus = 0;
        panne.invalidate();
        if (patience.attendu() < prochainRegard) {
            patience.attendreOuAbandonner(PAS_MS);
            continue;
        }
        prochainRegard = patience.attendu() + REGARD_MS;
        const auto genre = std::filesystem::symlink_status(nom, erreur).type();
        if (genre == std::filesystem::file_type::not_found) {
            patience.attendreOuAbandonner(PAS_MS);
            continue;
        }
        // Un lien (vers le dossier du groupe, dont la date change à chaque écriture), un
        // fichier, un tube : rien de cela n'est un verrou, ôté sans être suivi.
        if (genre != std::filesystem::file_type::directory) {
            if (!retirerPresence(presence) && systeme::Genre(presence) != GenreNom::Absent)
                resteLa(presence);
            continue;
        }
        const Date date = std::filesystem::last_write_time(nom, erreur);
        if (erreur) {
            patience.attendreOuAbandonner(PAS_MS);
            continue;
        }
        // Regardé une fois par dossier (une date nouvelle) : le lire à chaque essai
        // allongerait chacun d'un aller-retour au serveur.
        if (date != vu) {
            vu = date;
            if (!std::filesystem::is_empty(nom, erreur) && !erreur) {
                mettreDeCote(verrou, presence);
                continue;
            }
        }
        // Un dossier vide : son âge jugé à l'horloge du serveur, qui l'a daté. Un verrou
        // vivant n'est tenu que le temps d'une écriture ; un plus vieux a été laissé par un
        // poste éteint ou planté en pleine écriture.
        if (!heureDemandee) {
            heureDemandee = true;
            heure = heureDuServeur(verrou);
            depuisHeure.start();
        }
        if (heure && *heure + std::chrono::milliseconds(depuisHeure.elapsed()) - date >
                         std::chrono::milliseconds(ABANDON_PRESENCE_MS)) {
            if (!retirerPresence(presence) && systeme::Genre(presence) != GenreNom::Absent &&
                std::filesystem::is_empty(nom, erreur))
                resteLa(presence);
            continue;
        }
        patience.attendreOuAbandonner(PAS_MS);
    }
}

} // namespace

AttenteVerrou& AttenteVerrouDuProgramme()
{
    return *attenteDuProgramme;
}

AttenteVerrouPosee::AttenteVerrouPosee(AttenteVerrou& attente) : m_avant(attenteDuProgramme)
{
    attenteDuProgramme = &attente;
}

AttenteVerrouPosee::~AttenteVerrouPosee()
{
    attenteDuProgramme = m_avant;
}

QString CheminVerrou(const QString& chemin)
{
    const QFileInfo info(chemin);
    return info.path() + u"/."_s + info.fileName() + u".verrou"_s;
}

QString CheminPresence(const QString& chemin)
{
    return CheminVerrou(chemin) + u".pris"_s;
}

bool FichierPresentOuRemplace(const QString& chemin)
{
    if (FichierPresent(chemin))
        return true;
    // Le remplacement se fait sous le dossier de présence, retiré après lui : vu absent
    // d'abord, le fichier est là de nouveau quand ce dossier n'y est plus.
    if (systeme::Genre(CheminPresence(chemin)) != GenreNom::Absent)
        return true;
    return FichierPresent(chemin);
}

VerrouFichier::VerrouFichier(const QString& chemin, AttenteVerrou& attente)
{
    prendre(chemin, chemin, attente);
}

VerrouFichier::VerrouFichier(const QString& chemin, const QString& ecrit, AttenteVerrou& attente)
{
    prendre(chemin, ecrit, attente);
}

void VerrouFichier::prendre(const QString& chemin, const QString& ecrit, AttenteVerrou& attente)
{
    m_attente = &attente;
    Patience patience(attente, chemin);
    m_tenu = prendreVerrouSysteme(CheminVerrou(chemin), patience, m_poignee);
    try {
        const QString presence = CheminPresence(chemin);
        if (prendrePresence(CheminVerrou(chemin), presence, patience))
            m_presence = presence;
        // sshfs et smbnetfs gardent un moment la taille qu'ils ont vue : une lecture s'arrête
        // à elle (les dernières lignes d'un autre poste perdues à la réécriture), un ajout
        // part d'elle (les siennes écrasées). Une date changée par ce poste la fait redemander.
        systeme::ToucherFichier(ecrit);
    } catch (...) {
        if (m_tenu)
            systeme::RendreVerrou(m_poignee);
        throw;
    }
}

VerrouFichier::~VerrouFichier()
{
    // Sur un partage Windows, un dossier qu'un autre poste regarde à l'instant ne se retire pas
    // encore : laissé là, il ferait attendre tout le monde jusqu'à le croire abandonné.
    for (int essai = 0; !m_presence.isEmpty() && !retirerPresence(m_presence) && essai < 40;
         ++essai) {
        if (systeme::Genre(m_presence) == GenreNom::Absent)
            break;
        m_attente->attendre(25);
    }
    if (m_tenu)
        systeme::RendreVerrou(m_poignee);
}

QStringList AvisPresencesEcartees(const QString& dossierGroupe)
{
    QStringList avis;
    static const QRegularExpression motif(u"^\\.(.+)\\.verrou\\.ecarte\\.[0-9a-f]{8}$"_s);
    const QStringList noms =
        QDir(dossierGroupe)
            .entryList({u".*.verrou.ecarte.*"_s}, QDir::Dirs | QDir::Hidden, QDir::Name);
    for (const QString& nom : noms) {
        const QRegularExpressionMatch trouve = motif.match(nom);
        if (!trouve.hasMatch())
            continue;
        avis.append(u"Un dossier « .%1.verrou.pris » contenait des fichiers : ce n'était pas un "
                    u"verrou de Plumeson. Il a été mis de côté sous le nom caché « %2 » : "
                    u"vérifiez-le, puis supprimez-le."_s.arg(trouve.captured(1), nom));
    }
    return avis;
}

} // namespace plumeson
