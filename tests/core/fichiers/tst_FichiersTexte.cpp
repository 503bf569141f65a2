#include "AttenteVerrouNotee.h"
#include "ErreurES.h"
#include "Fichiers.h"
#include "FichiersTexte.h"
#include "LimiteDeTaille.h"
#include "Obstacles.h"
#include "TexteErreur.h"
#include "Verrou.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <optional>
#ifdef Q_OS_UNIX
#include <chrono>
#include <csignal>
#include <cstdarg>
#include <fcntl.h>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#endif

using namespace Qt::StringLiterals;
using namespace plumeson;
using namespace plumeson::test;

namespace {

#ifdef Q_OS_LINUX
// Les fsync du programme passent par ici : pendant un test, chacun est noté (ce qui part
// sur disque, et ce que contient alors le fichier visé), et l'un d'eux peut échouer.
struct EspionFsync {
    bool actif = false;
    QString cible;
    QString refus;
    QStringList trace;
};
EspionFsync espion;
#endif

// Un dossier où l'on peut changer les fichiers sans en créer : sans droit d'écriture pour
// un élève ; pour l'administrateur, qui passe outre les droits, marqué immuable.
class SansCreation {
public:
    explicit SansCreation(const QString& dossier) : m_dossier(dossier)
    {
#ifdef Q_OS_UNIX
        if (geteuid() != 0)
            QFile::setPermissions(dossier, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
#ifdef Q_OS_LINUX
        else
            m_immuable = immuable(true);
#endif
#endif
        QFile essai(dossier + u"/essai"_s);
        m_actif = !essai.open(QIODevice::WriteOnly);
        if (!m_actif)
            essai.remove();
    }
    ~SansCreation()
    {
#ifdef Q_OS_LINUX
        if (m_immuable)
            immuable(false);
#endif
        QFile::setPermissions(m_dossier, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                             QFileDevice::ExeOwner);
    }
    bool actif() const
    {
        return m_actif;
    }

private:
#ifdef Q_OS_LINUX
    bool immuable(bool oui) const
    {
        const int fd = ::open(QFile::encodeName(m_dossier).constData(), O_RDONLY | O_DIRECTORY);
        if (fd < 0)
            return false;
        int drapeaux = 0;
        bool fait = ::ioctl(fd, FS_IOC_GETFLAGS, &drapeaux) == 0;
        drapeaux = oui ? drapeaux | FS_IMMUTABLE_FL : drapeaux & ~FS_IMMUTABLE_FL;
        fait = fait && ::ioctl(fd, FS_IOC_SETFLAGS, &drapeaux) == 0;
        ::close(fd);
        return fait;
    }
    bool m_immuable = false;
#endif
    QString m_dossier;
    bool m_actif = false;
};

#ifdef Q_OS_UNIX
// Lance l'appel dans un fil à part et ne l'attend que quelques secondes : s'il reste
// bloqué sur un tube, le tube est ouvert des deux côtés jusqu'à ce qu'il reparte, et le
// test échoue au lieu de pendre. Le texte de l'erreur levée, vide s'il n'y en a pas.
bool finitSansBloquer(const std::function<void()>& appel, const QString& chemin, QString& erreur)
{
    using namespace std::chrono_literals;
    const auto signalAvant = std::signal(SIGPIPE, SIG_IGN);
    std::promise<QString> promesse;
    std::future<QString> issue = promesse.get_future();
    std::thread fil([&] {
        try {
            appel();
            promesse.set_value(QString());
        } catch (const ErreurES& e) {
            promesse.set_value(e.texte());
        } catch (...) {
            promesse.set_value(u"exception inattendue"_s);
        }
    });
    const bool fini = issue.wait_for(3s) == std::future_status::ready;
    while (issue.wait_for(50ms) != std::future_status::ready) {
        const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDWR | O_NONBLOCK);
        if (fd >= 0)
            ::close(fd);
    }
    fil.join();
    std::signal(SIGPIPE, signalAvant);
    erreur = issue.get();
    return fini;
}
#endif

} // namespace

#ifdef Q_OS_LINUX
namespace {
// Sur sshfs, une création exclusive qui perd la course contre un autre ordinateur répond
// « accès refusé » (EPERM) au lieu de « existe déjà » : les prochaines créations exclusives
// d'un ".tmp" trouvent leur nom pris ainsi, par un fichier qui n'est pas à nous.
struct CourseSshfs {
    int pertes = 0;
    QStringList pris;
};
CourseSshfs course;
} // namespace

extern "C" int open(const char* nom, int drapeaux, ...)
{
    int mode = 0;
    if ((drapeaux & O_CREAT) != 0) {
        va_list arguments;
        va_start(arguments, drapeaux);
        mode = va_arg(arguments, int);
        va_end(arguments);
    }
    if (course.pertes > 0 && (drapeaux & O_EXCL) != 0 && QByteArrayView(nom).endsWith(".tmp")) {
        --course.pertes;
        const int autre =
            int(::syscall(SYS_openat, AT_FDCWD, nom, O_WRONLY | O_CREAT | O_EXCL, 0644));
        if (autre >= 0) {
            if (::write(autre, "autre", 5) != 5)
                course.pris << u"écriture refusée"_s;
            ::close(autre);
        }
        course.pris << QFile::decodeName(nom);
        errno = EPERM;
        return -1;
    }
    return int(::syscall(SYS_openat, AT_FDCWD, nom, drapeaux, mode));
}

extern "C" int fsync(int fd)
{
    if (espion.actif) {
        const QString chemin = QFile::symLinkTarget(u"/proc/self/fd/"_s + QString::number(fd));
        struct stat etat {};
        ::fstat(fd, &etat);
        QString nom = QFileInfo(chemin).fileName();
        if (EstTemporaire(nom))
            nom = u"temporaire"_s;
        espion.trace.append(nom + u'|' +
                            (S_ISDIR(etat.st_mode) ? u"dossier"_s : QString::number(etat.st_size)) +
                            u'|' + QString::fromLatin1(lireOctets(espion.cible)));
        if (nom == espion.refus) {
            errno = EIO;
            return -1;
        }
    }
    return int(::syscall(SYS_fsync, fd));
}
#endif

class TestFichiersTexte : public QObject {
    Q_OBJECT
private slots:
    void creerFichierVide();
    void ajouterSeulementAUnFichierQuiExiste();
    void textePuisLigneFontUneLigne();
    void lireLignes_data();
    void lireLignes();
    void texteDesErreurs_data();
    void texteDesErreurs();
    void pointFinal_data();
    void pointFinal();
    void erreursReelles_data();
    void erreursReelles();
    void creationExclusive();
    void ajoutCoupeRetire();
    void remplacement_data();
    void remplacement();
    void droitsGardes_data();
    void droitsGardes();
    void remplacementSansDroitDeCreer();
    void queDesFichiersOrdinaires_data();
    void queDesFichiersOrdinaires();
    void remplacementEnPlace_data();
    void remplacementEnPlace();
    void miseSurDisque_data();
    void miseSurDisque();
    void ecritureParMorceaux();
    void deuxOrdinateurs();
    void lienPoseEnRoute();
    void courseSurSshfs();
    void disquePleinSansReste_data();
    void disquePleinSansReste();
    void verrou();
    void presenceLaissee_data();
    void presenceLaissee();

private:
    QTemporaryDir m_dossier;
};

void TestFichiersTexte::creerFichierVide()
{
    const QString chemin = m_dossier.filePath(u"plein.txt"_s);
    ecrireOctets(chemin, "des lignes\r\nencore\r\n");
    CreerFichierVide(chemin);
    QVERIFY(QFile::exists(chemin));
    QCOMPARE(lireOctets(chemin), QByteArray());

    const QString neuf = m_dossier.filePath(u"neuf.txt"_s);
    CreerFichierVide(neuf);
    QVERIFY(QFile::exists(neuf));
}

void TestFichiersTexte::ajouterSeulementAUnFichierQuiExiste()
{
    const QString absent = m_dossier.filePath(u"supprimé_Detail.txt"_s);
    AjouterLigne(absent, u"rien"_s);
    AjouterTexte(absent, u"rien"_s);
    QVERIFY(!QFile::exists(absent));

    const QString chemin = m_dossier.filePath(u"ajout.txt"_s);
    CreerFichierVide(chemin);
    AjouterLigne(chemin, u"élève £ €"_s);
    AjouterLigne(chemin, QString());
    QCOMPARE(lireOctets(chemin), QByteArray("\xE9l\xE8ve \xA3 \x80\r\n\r\n"));
}

void TestFichiersTexte::textePuisLigneFontUneLigne()
{
    const QString chemin = m_dossier.filePath(u"fragments.txt"_s);
    CreerFichierVide(chemin);
    AjouterTexte(chemin, u"maison : maizon"_s);
    AjouterTexte(chemin, u" - mézon"_s);
    AjouterLigne(chemin, u" [25 s - 3 essais]"_s);
    QCOMPARE(lireTexte(chemin), u"maison : maizon - mézon [25 s - 3 essais]\n"_s);
}

void TestFichiersTexte::lireLignes_data()
{
    QTest::addColumn<QByteArray>("octets");
    QTest::addColumn<QStringList>("lignes");
    QTest::newRow("vide") << QByteArray() << QStringList();
    QTest::newRow("CR LF") << QByteArray("a\r\nb\r\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("LF") << QByteArray("a\nb\n") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("dernière sans fin") << QByteArray("a\r\nb") << QStringList{u"a"_s, u"b"_s};
    QTest::newRow("lignes vides") << QByteArray("\r\n\r\nc") << QStringList{{}, {}, u"c"_s};
    QTest::newRow("octets hauts") << QByteArray("\xA3\x80\xE9") << QStringList{u"£€é"_s};
}

void TestFichiersTexte::lireLignes()
{
    QFETCH(QByteArray, octets);
    QFETCH(QStringList, lignes);
    const QString chemin = m_dossier.filePath(u"lire.txt"_s);
    ecrireOctets(chemin, octets);
    QCOMPARE(LireLignes(chemin), lignes);
}

void TestFichiersTexte::texteDesErreurs_data()
{
    QTest::addColumn<int>("numero");
    QTest::addColumn<QString>("texte");
    QTest::newRow("ENOENT") << ENOENT << u"Fichier introuvable"_s;
    QTest::newRow("EACCES") << EACCES << u"Accès au fichier refusé"_s;
    QTest::newRow("EPERM") << EPERM << u"Accès au fichier refusé"_s;
    QTest::newRow("EROFS") << EROFS << u"Accès au fichier refusé"_s;
    QTest::newRow("ENOSPC") << ENOSPC << u"Disque plein"_s;
    QTest::newRow("EMFILE") << EMFILE << u"Trop de fichiers ouverts"_s;
    QTest::newRow("EBUSY") << EBUSY
                           << u"Fichier ouvert sur un autre poste : recommencez dans un moment"_s;
    QTest::newRow("EINVAL") << EINVAL << u"Nom de fichier incorrect"_s;
    QTest::newRow("ENAMETOOLONG") << ENAMETOOLONG << u"Nom de fichier incorrect"_s;
    // Le partage de l'école qui ne répond plus : ce qu'il faut faire, pas un numéro.
    const QString partage = u"Le dossier partagé ou le disque ne répond plus. Vérifiez le réseau "
                            u"(câble, Wi-Fi) et que le serveur de l'école est en marche, puis "
                            u"recommencez : le travail déjà enregistré est gardé."_s;
    QTest::newRow("EIO") << EIO << partage;
    QTest::newRow("ENOTCONN") << ENOTCONN << partage;
    QTest::newRow("ECONNABORTED") << ECONNABORTED << partage;
    // La bibliothèque C de Windows n'a pas ces deux numéros.
#ifdef EHOSTDOWN
    QTest::newRow("EHOSTDOWN") << EHOSTDOWN << partage;
#endif
#ifdef ESTALE
    QTest::newRow("ESTALE") << ESTALE << partage;
#endif
    QTest::newRow("autre") << EXDEV << u"Erreur E/S %1"_s.arg(EXDEV);
}

void TestFichiersTexte::texteDesErreurs()
{
    QFETCH(int, numero);
    QFETCH(QString, texte);
    QCOMPARE(texteErreurSysteme(numero), texte);
}

void TestFichiersTexte::pointFinal_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QString>("boite");
    QTest::newRow("ajouté") << u"Disque plein"_s << u"Disque plein."_s;
    QTest::newRow("déjà un point") << u"Fin."_s << u"Fin."_s;
    QTest::newRow("code plus petit") << u"Fin,"_s << u"Fin,"_s;
    QTest::newRow("blanc final") << u"Fin "_s << u"Fin "_s;
    QTest::newRow("nombre") << u"'abc' n'est pas une valeur entière correcte"_s
                            << u"'abc' n'est pas une valeur entière correcte."_s;
}

void TestFichiersTexte::pointFinal()
{
    QFETCH(QString, texte);
    QFETCH(QString, boite);
    QCOMPARE(texteBoiteErreur(texte), boite);
}

// Des fichiers qui échouent pour de vrai, même pour root.
void TestFichiersTexte::erreursReelles_data()
{
    QTest::addColumn<QString>("chemin");
    QTest::addColumn<bool>("creer");
    QTest::addColumn<QString>("texte");
    QTest::addColumn<bool>("tenir");            // tenu ouvert sans partage par un autre programme
    QTest::addColumn<QString>("raisonWindows"); // non vide : cas sauté sous Windows

    QTest::newRow("dossier absent") << m_dossier.filePath(u"absent/Paul.txt"_s) << true
                                    << u"Fichier introuvable"_s << false << QString();

    const QString plein = m_dossier.filePath(u"plein_Detail.txt"_s);
    // Un lien vers un périphérique qui se dit plein : un périphérique n'est pas un fichier
    // d'élève, rien n'y est écrit.
#ifndef Q_OS_WIN
    QFile::link(u"/dev/full"_s, plein);
#endif
    QTest::newRow("lien vers /dev/full") << plein << false << u"Accès au fichier refusé"_s << false
                                         << u"Aucun périphérique /dev/full sous Windows."_s;

    // Un fichier en lecture seule ; root passe outre, alors on prend un fichier du noyau
    // que même root ne peut pas écrire.
    const QString lectureSeule = m_dossier.filePath(u"lecture_seule.txt"_s);
#ifdef Q_OS_WIN
    QTest::newRow("accès refusé") << lectureSeule << false << u"Accès au fichier refusé"_s << false
                                  << u"Wine écrit dans un fichier en lecture seule et ne tient "
                                     u"pas compte des listes d'accès : le fichier tenu ouvert "
                                     u"en tient lieu."_s;
#else
    ecrireOctets(lectureSeule, "x");
    QFile::setPermissions(lectureSeule, QFileDevice::ReadOwner);
    QFile essai(lectureSeule);
    if (essai.open(QIODevice::Append)) {
        essai.close();
        QFile::remove(lectureSeule);
        if (QFile::exists(u"/sys/kernel/notes"_s))
            QFile::link(u"/sys/kernel/notes"_s, lectureSeule);
    }
    if (QFile::exists(lectureSeule))
        QTest::newRow("accès refusé")
            << lectureSeule << false << u"Accès au fichier refusé"_s << false << QString();
#endif

    // Un traitement de texte tient le fichier ouvert : « occupé », le travail est gardé et
    // l'élève recommence plus tard.
    const QString tenu = m_dossier.filePath(u"tenu_Detail.txt"_s);
    ecrireOctets(tenu, "ancien\r\n");
    QTest::newRow("tenu ouvert par un autre programme")
        << tenu << false << u"Fichier ouvert sur un autre poste : recommencez dans un moment"_s
        << true << QString();
}

void TestFichiersTexte::erreursReelles()
{
    QFETCH(QString, chemin);
    QFETCH(bool, creer);
    QFETCH(QString, texte);
    QFETCH(bool, tenir);
    QFETCH(QString, raisonWindows);
#ifdef Q_OS_WIN
    if (!raisonWindows.isEmpty())
        QSKIP(qUtf8Printable(raisonWindows));
#else
    if (tenir)
        QSKIP("Sous Linux, un fichier ouvert par un autre programme s'écrit quand même.");
#endif
    // Jamais lu pour les autres cas : /dev/full se lit sans fin.
    const QByteArray avant = tenir ? lireOctets(chemin) : QByteArray();
    {
        std::optional<FichierTenu> tenu;
        if (tenir) {
            tenu.emplace(chemin);
            QVERIFY(tenu->tenu());
        }
        try {
            if (creer)
                CreerFichierVide(chemin);
            else
                AjouterLigne(chemin, u"une ligne"_s);
            QFAIL("aucune erreur");
        } catch (const ErreurES& e) {
            QCOMPARE(e.texte(), texte);
        }
    }
    if (creer)
        QVERIFY(!QFile::exists(chemin));
    if (tenir)
        QCOMPARE(lireOctets(chemin), avant);
}

void TestFichiersTexte::creationExclusive()
{
    const QString chemin = m_dossier.filePath(u"Bilan_42.txt"_s);
    QVERIFY(CreerFichierExclusif(chemin));
    AjouterLigne(chemin, u"déjà là"_s);
    QVERIFY(!CreerFichierExclusif(chemin));
    QCOMPARE(lireTexte(chemin), u"déjà là\n"_s);
}

// Un ajout arrêté en route (taille limite, disque plein) est retiré : la ligne suivante
// ne prolonge jamais une ligne à moitié écrite.
void TestFichiersTexte::ajoutCoupeRetire()
{
#ifdef Q_OS_UNIX
    const QString chemin = m_dossier.filePath(u"Léa_Detail.txt"_s);
    const QByteArray avant = QByteArray(1000, 'a') + "\r\n";
    ecrireOctets(chemin, avant);

    QString erreur;
    {
        // La limite de taille vaut même pour root.
        const LimiteDeTaille limite{1024};
        QVERIFY(limite.posee());
        erreur = texteErreur([&] { AjouterLigne(chemin, QString(100, u'b')); });
    }

    QVERIFY(!erreur.isEmpty());
    QCOMPARE(lireOctets(chemin), avant);
    AjouterLigne(chemin, u"suite"_s);
    QCOMPARE(lireOctets(chemin), avant + "suite\r\n");
#else
    QSKIP("Limite de taille de fichier propre à Unix");
#endif
}

// Le remplacement d'un fichier d'un seul coup : ses erreurs ont leur vrai texte, ce qui
// n'est pas un fichier ordinaire n'est jamais remplacé, et jamais rien n'est écrit à travers
// un lien, où qu'il mène (un élève peut en poser un au nom d'un fichier du programme).
// Aucun autre fichier n'est touché, aucun temporaire ne reste.
void TestFichiersTexte::remplacement_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("erreur");

    const QString lien = u"Le fichier « %1 » est un lien : Plumeson n'écrit jamais à travers "
                         u"un lien."_s;
    QTest::newRow("fichier ordinaire") << u"ordinaire"_s << QString();
    QTest::newRow("un autre .tmp gardé") << u"reste"_s << QString();
    QTest::newRow("lien vers un fichier") << u"lien"_s << lien;
    QTest::newRow("lien qui ne mène nulle part") << u"lien cassé"_s << lien;
    QTest::newRow("dossier au même nom") << u"dossier"_s << u"Accès au fichier refusé"_s;
    QTest::newRow("dossier du groupe absent") << u"absent"_s << u"Fichier introuvable"_s;
}

void TestFichiersTexte::remplacement()
{
    QFETCH(QString, cas);
    QFETCH(QString, erreur);

    const QString groupe = m_dossier.filePath(cas) + u'/';
    if (cas != u"absent"_s)
        QDir().mkpath(groupe);
    const QString chemin = groupe + u"Léa.txt"_s;
    // Le fichier visé par le lien, hors du dossier : celui du programme, par exemple.
    const QString vise = m_dossier.filePath(cas + u"-plumeson.ini"_s);
    if (cas == u"ordinaire"_s)
        ecrireOctets(chemin, "ancien\r\n");
    else if (cas == u"reste"_s)
        ecrireOctets(chemin + u".tmp"_s, "moitié");
    else if (cas == u"lien"_s) {
        ecrireOctets(vise, "MotDePasse=secret\r\n");
        LIER_OU_SAUTER(vise, chemin);
    } else if (cas == u"lien cassé"_s)
        LIER_OU_SAUTER(vise, chemin);
    else if (cas == u"dossier"_s)
        QDir().mkpath(chemin + u"/garde"_s);
    const QStringList avant = QDir(groupe).entryList(QDir::AllEntries | QDir::Hidden |
                                                     QDir::System | QDir::NoDotAndDotDot);

    QString obtenue;
    try {
        EcrireFichierAtomique(chemin, "chat|1\r\n");
    } catch (const ErreurES& e) {
        obtenue = e.texte();
    }

    if (cas.startsWith(u"lien"_s))
        erreur = erreur.arg(QDir::toNativeSeparators(chemin));
    QCOMPARE(obtenue, erreur);
    QStringList attendus = avant;
    if (erreur.isEmpty() && !attendus.contains(u"Léa.txt"_s))
        attendus << u"Léa.txt"_s;
    attendus.sort();
    QStringList presents = QDir(groupe).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                  QDir::NoDotAndDotDot);
    presents.sort();
    QCOMPARE(presents, attendus);
    if (cas == u"reste"_s)
        QCOMPARE(lireOctets(chemin + u".tmp"_s), QByteArray("moitié"));
    if (cas.startsWith(u"lien"_s)) {
        QVERIFY(QFileInfo(chemin).isSymLink());
        QCOMPARE(QFile::exists(vise), cas == u"lien"_s);
        if (cas == u"lien"_s)
            QCOMPARE(lireOctets(vise), QByteArray("MotDePasse=secret\r\n"));
        return;
    }
    if (!erreur.isEmpty()) {
        QCOMPARE(QFileInfo(chemin).isDir(), cas == u"dossier"_s);
        return;
    }
    QCOMPARE(lireOctets(chemin), QByteArray("chat|1\r\n"));
}

// Le fichier remplacé garde ses droits : celui que l'enseignant a fermé aux autres comptes
// le reste ; un fichier nouveau a ceux de tout fichier créé dans le dossier.
void TestFichiersTexte::droitsGardes_data()
{
    QTest::addColumn<int>("droits"); // 0 : pas d'ancien fichier
    QTest::newRow("fermé aux autres") << 0600;
    QTest::newRow("lu du groupe") << 0640;
    QTest::newRow("lecture seule") << 0444;
    QTest::newRow("setgid ôté") << 02640;
    QTest::newRow("nouveau") << 0;
}

void TestFichiersTexte::droitsGardes()
{
#ifdef Q_OS_UNIX
    QFETCH(int, droits);
    const QString dossier =
        m_dossier.filePath(u"droits "_s + QString::fromUtf8(QTest::currentDataTag()));
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Notes.csv"_s;
    const QString temoin = dossier + u"/témoin"_s;
    ecrireOctets(temoin, "x");
    struct stat etat {};
    QCOMPARE(::stat(QFile::encodeName(temoin).constData(), &etat), 0);
    const int parDefaut = int(etat.st_mode & 07777);
    if (droits != 0) {
        ecrireOctets(chemin, "ancien");
        QCOMPARE(::chmod(QFile::encodeName(chemin).constData(), mode_t(droits)), 0);
    }
    EcrireFichierAtomique(chemin, "nouveau");
    QCOMPARE(lireOctets(chemin), QByteArray("nouveau"));
    QCOMPARE(::stat(QFile::encodeName(chemin).constData(), &etat), 0);
    QCOMPARE(int(etat.st_mode & 07777), droits != 0 ? droits & 0777 : parDefaut);
#else
    QSKIP("Droits propres à Unix");
#endif
}

// Sur un partage où l'on peut changer un fichier sans pouvoir en créer, la table s'écrit
// en place plutôt que d'échouer à chaque exercice.
void TestFichiersTexte::remplacementSansDroitDeCreer()
{
    const QString groupe = m_dossier.filePath(u"partage"_s) + u'/';
    QDir().mkpath(groupe);
    const QString chemin = groupe + u"Léa.txt"_s;
    ecrireOctets(chemin, "ancien\r\n");
    {
        const SansCreation sansCreation(groupe);
        if (!sansCreation.actif())
            QSKIP("Aucun moyen ici d'interdire la création dans un dossier.");
        EcrireFichierAtomique(chemin, "chat|1\r\n");
    }
    QCOMPARE(lireOctets(chemin), QByteArray("chat|1\r\n"));
}

// Sur le partage, un élève peut mettre n'importe quoi au nom d'un fichier : un tube ferait
// attendre le programme pour toujours, un dossier ou un périphérique n'est pas un fichier
// d'élève. Rien ne s'y lit ni ne s'y écrit ; un lien vers un fichier reste permis, sauf au
// remplacement d'un seul coup, qui n'écrit jamais à travers un lien.
void TestFichiersTexte::queDesFichiersOrdinaires_data()
{
    QTest::addColumn<QString>("cas");
    QTest::addColumn<QString>("erreur");
    const QString refus = u"Accès au fichier refusé"_s;
    QTest::newRow("tube") << u"tube"_s << refus;
    QTest::newRow("tube qu'un autre lit") << u"tube lu"_s << refus;
    QTest::newRow("lien vers un tube") << u"lien tube"_s << refus;
    QTest::newRow("prise") << u"prise"_s << refus;
    QTest::newRow("dossier") << u"dossier"_s << refus;
    QTest::newRow("/dev/null") << u"/dev/null"_s << refus;
    QTest::newRow("lien vers un fichier") << u"lien fichier"_s << QString();
}

void TestFichiersTexte::queDesFichiersOrdinaires()
{
#ifdef Q_OS_UNIX
    QFETCH(QString, cas);
    QFETCH(QString, erreur);

    const QString groupe = m_dossier.filePath(cas.startsWith(u'/') ? u"appareil"_s : cas) + u'/';
    QDir().mkpath(groupe);
    QString chemin = groupe + u"Paul_Pwd.txt"_s;
    const QByteArray nomNatif = QFile::encodeName(chemin);
    if (cas.startsWith(u"tube"_s))
        QCOMPARE(::mkfifo(nomNatif.constData(), 0600), 0);
    else if (cas == u"lien tube"_s) {
        QCOMPARE(::mkfifo(QFile::encodeName(groupe + u"tube"_s).constData(), 0600), 0);
        QVERIFY(QFile::link(groupe + u"tube"_s, chemin));
    } else if (cas == u"lien fichier"_s) {
        ecrireOctets(groupe + u"vrai.txt"_s, "ancien\r\n");
        QVERIFY(QFile::link(groupe + u"vrai.txt"_s, chemin));
    } else if (cas == u"prise"_s) {
        sockaddr_un adresse{};
        adresse.sun_family = AF_UNIX;
        QVERIFY(size_t(nomNatif.size()) < sizeof adresse.sun_path);
        std::memcpy(adresse.sun_path, nomNatif.constData(), size_t(nomNatif.size()));
        const int prise = ::socket(AF_UNIX, SOCK_STREAM, 0);
        QCOMPARE(::bind(prise, reinterpret_cast<const sockaddr*>(&adresse), sizeof adresse), 0);
        ::close(prise);
    } else if (cas == u"dossier"_s) {
        QDir().mkpath(chemin);
        ecrireOctets(chemin + u"/garde.txt"_s, "x");
    } else
        chemin = cas;
    // Un lecteur déjà là : une écriture n'attendrait pas, elle se verrait dans le tube.
    const int lecteur = cas == u"tube lu"_s
                            ? ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK)
                            : -1;
    const auto genre = std::filesystem::symlink_status(QFile::encodeName(chemin).toStdString());

    const QList<std::pair<const char*, std::function<void()>>> operations{
        {"LireLignes", [&] { LireLignes(chemin); }},
        {"LireLignesBrutes", [&] { LireLignesBrutes(chemin); }},
        {"AjouterLigne", [&] { AjouterLigne(chemin, u"ligne"_s); }},
        {"AjouterTexte", [&] { AjouterTexte(chemin, u"texte"_s); }},
        {"CreerFichierVide", [&] { CreerFichierVide(chemin); }},
        {"EcrireFichierAtomique", [&] { EcrireFichierAtomique(chemin, "chat|1\r\n"); }},
    };
    const bool lien = cas.startsWith(u"lien"_s);
    for (const auto& [nom, operation] : operations) {
        QString obtenue;
        const bool fini = finitSansBloquer(operation, chemin, obtenue);
        QVERIFY2(fini, nom);
        const QString attendue =
            lien && std::strcmp(nom, "EcrireFichierAtomique") == 0
                ? u"Le fichier « %1 » est un lien : Plumeson n'écrit jamais à travers un lien."_s
                      .arg(chemin)
                : erreur;
        QVERIFY2(obtenue == attendue, qPrintable(QString::fromLatin1(nom) + u" : "_s + obtenue));
    }

    QVERIFY(FichierExiste(chemin));
    const auto apres = std::filesystem::symlink_status(QFile::encodeName(chemin).toStdString());
    QCOMPARE(int(apres.type()), int(genre.type()));
    if (lecteur >= 0) {
        char octet = 0;
        QVERIFY(::read(lecteur, &octet, 1) <= 0);
        ::close(lecteur);
    }
    if (cas == u"dossier"_s)
        QCOMPARE(lireOctets(chemin + u"/garde.txt"_s), QByteArray("x"));
    if (lien && erreur.isEmpty())
        QVERIFY(!lireOctets(groupe + u"vrai.txt"_s).contains("chat|1"));
#else
    QSKIP("Tubes nommés et prises propres à Unix");
#endif
}

// Réécrit en place (le dossier refuse les fichiers nouveaux), le fichier n'est jamais
// laissé coupé : un disque plein en route laisse l'ancien contenu entier.
void TestFichiersTexte::remplacementEnPlace_data()
{
    QTest::addColumn<QByteArray>("ancien");
    QTest::addColumn<QByteArray>("nouveau");
    QTest::addColumn<int>("limite");
    QTest::addColumn<QString>("erreur");
    const QByteArray court = "chat|1\r\n";
    const QByteArray long_ = QByteArray("paris|4-0\r\n").repeated(1000);
    QTest::newRow("plus long") << court << long_ << 0 << QString();
    QTest::newRow("plus court") << long_ << court << 0 << QString();
    QTest::newRow("disque plein en route") << court << long_ << 4096 << texteErreurSysteme(EFBIG);
}

void TestFichiersTexte::remplacementEnPlace()
{
    QFETCH(QByteArray, ancien);
    QFETCH(QByteArray, nouveau);
    QFETCH(int, limite);
    QFETCH(QString, erreur);
#ifndef Q_OS_UNIX
    if (limite > 0)
        QSKIP("Limite de taille de fichier propre à Unix");
#endif

    const QString groupe =
        m_dossier.filePath(u"présence "_s + QString::fromUtf8(QTest::currentDataTag()));
    QDir().mkpath(groupe);
    const QString chemin = groupe + u"/Léa.txt"_s;
    ecrireOctets(chemin, ancien);
    QString obtenue;
    {
        const SansCreation sansCreation(groupe);
        if (!sansCreation.actif())
            QSKIP("Aucun moyen ici d'interdire la création dans un dossier.");
#ifdef Q_OS_UNIX
        const LimiteDeTaille limiteDeTaille{rlim_t(limite)};
#endif
        try {
            EcrireFichierAtomique(chemin, nouveau);
        } catch (const ErreurES& e) {
            obtenue = e.texte();
        }
    }
    QCOMPARE(obtenue, erreur);
    QCOMPARE(lireOctets(chemin), erreur.isEmpty() ? nouveau : ancien);
    QCOMPARE(QDir(groupe).entryList(QDir::Files | QDir::Hidden), QStringList{u"Léa.txt"_s});
}

// Enregistré veut dire sur disque : le contenu entier est mis sur disque avant de prendre
// la place de l'ancien, puis le dossier qui garde le renommage. Une coupure de courant
// laisse l'ancien fichier ou le nouveau, jamais un fichier vide. Un fichier qui ne peut
// aller sur disque est une erreur qui laisse l'ancien ; le dossier, lui, peut refuser.
void TestFichiersTexte::miseSurDisque_data()
{
    QTest::addColumn<bool>("enPlace");
    QTest::addColumn<QString>("refus");
    QTest::addColumn<QStringList>("trace");
    QTest::addColumn<QString>("erreur");
    const QString avant = u"temporaire|15|ancien\r\n"_s;
    const QString renomme = u"groupe|dossier|chat|1\r\nrat|2\r\n"_s;
    const QString enPlace = u"Léa.txt|15|chat|1\r\nrat|2\r\n"_s;
    const QString es = texteErreurSysteme(EIO);
    QTest::newRow("temporaire puis dossier")
        << false << QString() << QStringList{avant, renomme} << QString();
    QTest::newRow("temporaire refusé") << false << u"temporaire"_s << QStringList{avant} << es;
    QTest::newRow("dossier refusé")
        << false << u"groupe"_s << QStringList{avant, renomme} << QString();
    QTest::newRow("en place") << true << QString() << QStringList{enPlace} << QString();
    QTest::newRow("en place refusé") << true << u"Léa.txt"_s << QStringList{enPlace} << es;
}

void TestFichiersTexte::miseSurDisque()
{
#ifdef Q_OS_LINUX
    QFETCH(bool, enPlace);
    QFETCH(QString, refus);
    QFETCH(QStringList, trace);
    QFETCH(QString, erreur);

    const QString groupe =
        m_dossier.filePath(QString::fromUtf8(QTest::currentDataTag()) + u"/groupe"_s);
    QDir().mkpath(groupe);
    const QString chemin = groupe + u"/Léa.txt"_s;
    const QByteArray ancien = "ancien\r\n";
    ecrireOctets(chemin, ancien);

    QString obtenue;
    {
        std::optional<SansCreation> sansCreation;
        if (enPlace) {
            sansCreation.emplace(groupe);
            if (!sansCreation->actif())
                QSKIP("Aucun moyen ici d'interdire la création dans un dossier.");
        }
        espion = {true, chemin, refus, {}};
        try {
            EcrireFichierAtomique(chemin, "chat|1\r\nrat|2\r\n");
        } catch (const ErreurES& e) {
            obtenue = e.texte();
        }
        espion.actif = false;
    }
    QCOMPARE(espion.trace, trace);
    QCOMPARE(obtenue, erreur);
    QCOMPARE(lireOctets(chemin), erreur.isEmpty() ? QByteArray("chat|1\r\nrat|2\r\n") : ancien);
    QCOMPARE(QDir(groupe).entryList(QDir::Files | QDir::Hidden), QStringList{u"Léa.txt"_s});
#else
    QSKIP("Appels au disque observés seulement sous Linux");
#endif
}

// Tout ce que le dossier contient, fichiers cachés compris (un temporaire oublié).
static QStringList contenu(const QString& dossier)
{
    return QDir(dossier).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// Un gros export écrit élève par élève : l'ancien fichier reste entier jusqu'à la
// validation, sous un temporaire qui n'est ni un item ni un fichier d'élève ; sans
// validation, rien ne change et rien ne reste.
void TestFichiersTexte::ecritureParMorceaux()
{
    const QString dossier = m_dossier.filePath(u"morceaux"_s);
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Notes.csv"_s;
    ecrireOctets(chemin, "ancien");
    const QByteArray ligne = QByteArray("L\xE9"
                                        "a;12\r\n")
                                 .repeated(1000);
    {
        EcritureAtomique ecriture(chemin);
        for (int i = 0; i < 100; ++i)
            ecriture.ecrire(ligne);
        QCOMPARE(lireOctets(chemin), QByteArray("ancien"));
        const QStringList presents = contenu(dossier);
        QCOMPARE(presents.size(), 2);
        const QString temporaire = presents.first();
        QVERIFY2(temporaire.startsWith(u".Notes.csv."_s) && temporaire.endsWith(u".tmp"_s) &&
                     EstTemporaire(temporaire),
                 qPrintable(temporaire));
        ecriture.valider();
    }
    QCOMPARE(lireOctets(chemin), ligne.repeated(100));
    QCOMPARE(contenu(dossier), QStringList{u"Notes.csv"_s});

    QCOMPARE(texteErreur([&] {
                 EcritureAtomique ecriture(chemin);
                 ecriture.ecrire("moitié");
                 throw ErreurES(u"arrêté en route"_s);
             }),
             u"arrêté en route"_s);
    QCOMPARE(lireOctets(chemin), ligne.repeated(100));
    QCOMPARE(contenu(dossier), QStringList{u"Notes.csv"_s});
}

// Deux ordinateurs écrivent le même fichier en même temps : chacun son temporaire, le
// dernier validé gagne, aucun n'échoue ni ne laisse de reste.
void TestFichiersTexte::deuxOrdinateurs()
{
    const QString dossier = m_dossier.filePath(u"deux"_s);
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Léa.txt"_s;
    EcritureAtomique premier(chemin);
    EcritureAtomique second(chemin);
    premier.ecrire("chat|1\r\n");
    second.ecrire("chien|2\r\n");
    QCOMPARE(contenu(dossier).size(), 2);
    premier.valider();
    QCOMPARE(lireOctets(chemin), QByteArray("chat|1\r\n"));
    second.valider();
    QCOMPARE(lireOctets(chemin), QByteArray("chien|2\r\n"));
    QCOMPARE(contenu(dossier), QStringList{u"Léa.txt"_s});
}

// Un lien posé au nom du fichier pendant l'écriture est vu à la validation : rien n'est
// écrit là où il mène, rien ne reste.
void TestFichiersTexte::lienPoseEnRoute()
{
    const QString dossier = m_dossier.filePath(u"en route"_s);
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Léa.txt"_s;
    const QString vise = m_dossier.filePath(u"en route.ini"_s);
    ecrireOctets(chemin, "ancien\r\n");
    ecrireOctets(vise, "MotDePasse=secret\r\n");
    EcritureAtomique ecriture(chemin);
    ecriture.ecrire("chat|1\r\n");
    QVERIFY(QFile::remove(chemin));
    LIER_OU_SAUTER(vise, chemin);
    QCOMPARE(texteErreur([&] { ecriture.valider(); }),
             u"Le fichier « %1 » est un lien : Plumeson n'écrit jamais à travers un lien."_s.arg(
                 QDir::toNativeSeparators(chemin)));
    QCOMPARE(lireOctets(vise), QByteArray("MotDePasse=secret\r\n"));
    QVERIFY(QFileInfo(chemin).isSymLink());
    QCOMPARE(contenu(dossier), QStringList{u"Léa.txt"_s});
}

// Sur sshfs, le temporaire dont le nom est pris par un autre ordinateur répond « accès
// refusé » : un autre nom est essayé, le fichier de l'autre n'est pas touché, et l'écriture
// se fait d'un seul coup, même pour un fichier qui n'existait pas.
void TestFichiersTexte::courseSurSshfs()
{
#ifdef Q_OS_LINUX
    const QString dossier = m_dossier.filePath(u"sshfs"_s);
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Léa.txt"_s;
    course = {2, {}};
    const QString erreur = texteErreur([&] { EcrireFichierAtomique(chemin, "chat|1\r\n"); });
    const CourseSshfs vue = course;
    course = {};
    QCOMPARE(erreur, QString());
    QCOMPARE(lireOctets(chemin), QByteArray("chat|1\r\n"));
    QCOMPARE(vue.pris.size(), 2);
    QStringList attendus{u"Léa.txt"_s};
    for (const QString& autre : vue.pris) {
        QCOMPARE(lireOctets(autre), QByteArray("autre"));
        attendus << QFileInfo(autre).fileName();
    }
    attendus.sort();
    QStringList presents = contenu(dossier);
    presents.sort();
    QCOMPARE(presents, attendus);
#else
    QSKIP("Ouverture observée seulement sous Linux");
#endif
}

// Un disque plein en route : l'ancien fichier entier, et aucun temporaire laissé.
void TestFichiersTexte::disquePleinSansReste_data()
{
    QTest::addColumn<bool>("parMorceaux");
    QTest::newRow("d'un coup") << false;
    QTest::newRow("par morceaux") << true;
}

void TestFichiersTexte::disquePleinSansReste()
{
#ifdef Q_OS_UNIX
    QFETCH(bool, parMorceaux);
    const QString dossier =
        m_dossier.filePath(u"plein "_s + QString::fromUtf8(QTest::currentDataTag()));
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Notes.csv"_s;
    ecrireOctets(chemin, "ancien");
    const QByteArray morceau(1000, 'x');
    QString erreur;
    {
        const LimiteDeTaille limite{4096};
        erreur = texteErreur([&] {
            if (!parMorceaux) {
                EcrireFichierAtomique(chemin, morceau.repeated(100));
                return;
            }
            EcritureAtomique ecriture(chemin);
            for (int i = 0; i < 100; ++i)
                ecriture.ecrire(morceau);
            ecriture.valider();
        });
    }
    QCOMPARE(erreur, texteErreurSysteme(EFBIG));
    QCOMPARE(lireOctets(chemin), QByteArray("ancien"));
    QCOMPARE(contenu(dossier), QStringList{u"Notes.csv"_s});
#else
    QSKIP("Limite de taille de fichier propre à Unix");
#endif
}

namespace {

QString texteOccupe(const QString& chemin)
{
    return u"Le fichier « %1 » est en cours d'écriture sur un autre poste. Recommencez dans un "
           u"moment : le travail déjà enregistré est gardé."_s.arg(
               QDir::toNativeSeparators(chemin));
}

// L'avis que voit l'élève, passé la première seconde, puis son retrait.
QStringList avisAttente(qint64 retire)
{
    return {u"1000 élève : Les fichiers de Léa sont en cours d'écriture sur un autre poste…"_s,
            QString::number(retire) + u" élève : (retiré)"_s};
}

// Le nom tiré au hasard d'un dossier mis de côté, rendu fixe pour comparer.
QString sansHasard(QString texte)
{
    static const QRegularExpression hasard(u"\\.ecarte\\.[0-9a-f]{8}"_s);
    return texte.replace(hasard, u".ecarte.*"_s);
}

// Au bout de l'attente, l'avis est retiré : au bout de ce que l'attente a compté, ou avant sur
// un partage si lent que la montre du poste y arrive la première.
QStringList finAuBout(const QStringList& vus, QStringList attendus)
{
    const QString retire = u" élève : (retiré)"_s;
    if (vus.size() == attendus.size() && vus.last().endsWith(retire) &&
        vus.last().section(u' ', 0, 0).toInt() <= ATTENTE_VERROU_MS)
        attendus.last() = vus.last();
    return attendus;
}

QStringList sansHasard(QStringList textes)
{
    for (QString& t : textes)
        t = sansHasard(t);
    return textes;
}

} // namespace

// Le verrou d'un fichier que plusieurs postes fusionnent : tenu, il est refusé à l'autre au
// bout de l'attente, l'élève averti après la première seconde ; rendu, ou son programme
// arrêté net (planté), il est libre aussitôt. Le fichier de verrou, resté là, ne bloque rien.
void TestFichiersTexte::verrou()
{
    const QString dossier = m_dossier.filePath(u"verrou"_s);
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Léa.txt"_s;
    AttenteVerrouNotee attente;
    const auto prendre = [&] {
        attente = {};
        return texteErreur([&] { VerrouFichier v(chemin, attente); });
    };
    {
        const VerrouFichier tenu(chemin);
        QCOMPARE(prendre(), texteOccupe(chemin));
        QCOMPARE(attente.avis, finAuBout(attente.avis, avisAttente(ATTENTE_VERROU_MS)));
    }
    QCOMPARE(contenu(dossier), QStringList{u".Léa.txt.verrou"_s});
    QCOMPARE(prendre(), QString());
    QCOMPARE(attente.attendu, 0);
    QCOMPARE(attente.avis, QStringList());
#ifdef Q_OS_LINUX
    // Un autre programme le prend puis est tué. « pris » attendu : la commande flock, qui tient
    // aussi le verrou tant qu'elle tourne, est alors finie, et seul le programme tué le tient.
    QProcess autre;
    autre.start(u"sh"_s, {u"-c"_s, u"exec 9>>\"$1\" && flock -x 9 && echo pris && exec sleep 600"_s,
                          u"sh"_s, CheminVerrou(chemin)});
    QVERIFY(autre.waitForReadyRead());
    QCOMPARE(prendre(), texteOccupe(chemin));
    QCOMPARE(attente.avis, finAuBout(attente.avis, avisAttente(ATTENTE_VERROU_MS)));
    autre.kill();
    QVERIFY(autre.waitForFinished());
    QCOMPARE(prendre(), QString());
    QCOMPARE(attente.attendu, 0);
#endif
}

// Ce qu'on trouve au nom du dossier de présence. Seul un dossier vide et récent, d'après
// l'horloge du serveur, est le verrou vivant d'un autre poste : on l'attend, l'élève averti,
// jusqu'à ce qu'il soit rendu ou jusqu'au bout de l'attente. Tout le reste est ôté aussitôt,
// sans rien suivre : le laissé d'un poste éteint en pleine écriture, quel que soit son âge, un
// lien (vers le dossier du groupe, dont la date change à chaque écriture de la classe), un
// fichier, un tube. Un dossier plein est mis de côté sous un nom caché, signalé à l'enseignant.
void TestFichiersTexte::presenceLaissee_data()
{
    QTest::addColumn<QString>("genre");
    QTest::addColumn<qint64>("rendu");   // l'autre poste rend le sien après ce temps d'attente
    QTest::addColumn<QString>("erreur"); // vide : pris sans rien attendre
    QTest::addColumn<QStringList>("avis");
    QTest::addColumn<QStringList>("reste");

    const QStringList rien;
    const QStringList verrouSeul{u".Léa.txt.verrou"_s};
    const QString occupe = u"occupé"_s;
    QTest::newRow("dossier d'il y a une heure")
        << u"heure"_s << qint64(-1) << QString() << rien << verrouSeul;
    QTest::newRow("dossier d'il y a une semaine")
        << u"semaine"_s << qint64(-1) << QString() << rien << verrouSeul;
    QTest::newRow("fichier d'une version d'avant")
        << u"fichier"_s << qint64(-1) << QString() << rien << verrouSeul;
    QTest::newRow("lien vers le dossier du groupe")
        << u"lien"_s << qint64(-1) << QString() << rien << verrouSeul;
    QTest::newRow("lien qui ne mène nulle part")
        << u"lien cassé"_s << qint64(-1) << QString() << rien << verrouSeul;
    QTest::newRow("tube") << u"tube"_s << qint64(-1) << QString() << rien << verrouSeul;
    QTest::newRow("dossier plein")
        << u"plein"_s << qint64(-1) << QString() << rien
        << QStringList{u".Léa.txt.verrou"_s, u".Léa.txt.verrou.ecarte.*"_s};
    QTest::newRow("tenu par un autre poste")
        << u"frais"_s << qint64(-1) << occupe << avisAttente(ATTENTE_VERROU_MS)
        << QStringList{u".Léa.txt.verrou"_s, u".Léa.txt.verrou.pris"_s};
    QTest::newRow("rendu par l'autre poste")
        << u"frais"_s << qint64(1500) << QString() << avisAttente(1500) << verrouSeul;
}

void TestFichiersTexte::presenceLaissee()
{
    QFETCH(QString, genre);
    QFETCH(qint64, rendu);
    QFETCH(QString, erreur);
    QFETCH(QStringList, avis);
    QFETCH(QStringList, reste);

    const QString dossier =
        m_dossier.filePath(u"présence "_s + QString::fromUtf8(QTest::currentDataTag()));
    QDir().mkpath(dossier);
    const QString chemin = dossier + u"/Léa.txt"_s;
    ecrireOctets(chemin, "chat|1\r\n");
    const QString presence = CheminVerrou(chemin) + u".pris"_s;
    if (genre == u"heure"_s || genre == u"semaine"_s) {
        QVERIFY(QDir().mkdir(presence));
        const auto age = genre == u"heure"_s ? std::chrono::hours(1) : std::chrono::hours(24 * 7);
        QVERIFY(vieillir(presence, age));
    } else if (genre == u"fichier"_s) {
        ecrireOctets(presence, {});
    } else if (genre == u"lien"_s) {
        LIER_OU_SAUTER(u"."_s, presence);
    } else if (genre == u"lien cassé"_s) {
        LIER_OU_SAUTER(u"nulle-part"_s, presence);
    } else if (genre == u"tube"_s) {
#ifdef Q_OS_UNIX
        QCOMPARE(::mkfifo(QFile::encodeName(presence).constData(), 0600), 0);
#else
        QSKIP("Tubes nommés propres à Unix");
#endif
    } else if (genre == u"plein"_s) {
        QVERIFY(QDir().mkdir(presence));
        ecrireOctets(presence + u"/caillou"_s, "x");
    } else {
        QVERIFY(QDir().mkdir(presence));
    }
    AttenteVerrouNotee attente;
    attente.pendant = [&](qint64 attendu) {
        if (attendu == rendu)
            QDir().rmdir(presence);
    };
    QCOMPARE(texteErreur([&] {
                 const VerrouFichier verrou(chemin, attente);
                 // Tenu : le dossier de présence est le sien, vide.
                 QVERIFY(QFileInfo(presence).isDir() && !QFileInfo(presence).isSymLink());
                 QCOMPARE(contenu(presence), QStringList());
             }),
             erreur == u"occupé"_s ? texteOccupe(chemin) : erreur);
    if (erreur.isEmpty())
        QCOMPARE(attente.attendu, rendu >= 0 ? rendu : 0);
    QCOMPARE(sansHasard(attente.avis), erreur.isEmpty() ? avis : finAuBout(attente.avis, avis));
    QCOMPARE(sansHasard(contenu(dossier)), reste + QStringList{u"Léa.txt"_s});
    // Rien n'a été suivi : le fichier de l'élève et ce que le lien désignait restent tels quels.
    QCOMPARE(lireOctets(chemin), QByteArray("chat|1\r\n"));
    if (genre == u"plein"_s) {
        const QStringList ecartes =
            QDir(dossier).entryList({u".Léa.txt.verrou.ecarte.*"_s}, QDir::Dirs | QDir::Hidden);
        QCOMPARE(ecartes.size(), 1);
        QCOMPARE(lireOctets(dossier + u'/' + ecartes.first() + u"/caillou"_s), QByteArray("x"));
        // Dit à l'enseignant, une fois pour ce dossier, jamais à l'élève ; la prise suivante
        // est celle d'un verrou ordinaire.
        const QStringList pourEnseignant{
            u"Un dossier « .Léa.txt.verrou.pris » contenait des fichiers : ce n'était pas un "
            u"verrou de Plumeson. Il a été mis de côté sous le nom caché "
            u"« .Léa.txt.verrou.ecarte.* » : vérifiez-le, puis supprimez-le."_s};
        QCOMPARE(sansHasard(AvisPresencesEcartees(dossier)), pourEnseignant);
        attente = {};
        QCOMPARE(texteErreur([&] { VerrouFichier v(chemin, attente); }), QString());
        QCOMPARE(attente.attendu, 0);
        QCOMPARE(sansHasard(AvisPresencesEcartees(dossier)), pourEnseignant);
    } else {
        QCOMPARE(AvisPresencesEcartees(dossier), QStringList());
    }
}

QTEST_GUILESS_MAIN(TestFichiersTexte)
#include "tst_FichiersTexte.moc"
