/*
 * Carries out the platform interfaces with Qt: modal boxes, clock, random draws, timed waits and
 * the launching of files or programs. Texts shown in boxes go through lignes() first. Outside
 * Windows, a stop request travels in stages: signalArret() writes one byte to a socket pair, a
 * notifier wakes in the event loop and empties it, then fermerFenetrePrincipale() closes the
 * window and ends the program if the close is accepted. Under Windows, attacherConsoleParente()
 * instead reconnects standard output and error to the launching console.
 */
#include "Services.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QSocketNotifier>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <chrono>

#ifdef _WIN32
#include <windows.h>

#include <cstdio>
#else
#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#endif

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// "\r" sépare les lignes des messages du programme.
QString lignes(QString texte)
{
    // The pair goes first: replacing lone "\r" beforehand would turn "a\r\nb" into two line breaks
    // instead of one.
    return texte.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

void boite(QWidget* parent, QMessageBox::Icon icone, const QString& titre, const QString& texte)
{
    QMessageBox b(icone, titre, lignes(texte), QMessageBox::NoButton, parent);
    b.addButton(u"OK"_s, QMessageBox::AcceptRole);
    b.exec();
}

QString titreApplication()
{
    const QString titre = QCoreApplication::applicationName();
    return titre.isEmpty() ? u"Plumeson"_s : titre;
}

#ifndef _WIN32
// Le gestionnaire de signal n'a droit qu'à write() : il réveille la boucle d'événements par
// ce tube, qui fait le travail.
int tubeSignal[2] = {-1, -1};

void signalArret(int)
{
    // The signal can land between a failed call and the reading of its errno, which write() could
    // overwrite; hence the save and restore.
    const int erreur = errno;
    const char octet = 1;
    // Tube plein : une demande attend déjà d'être lue.
    [[maybe_unused]] const ssize_t ecrits = ::write(tubeSignal[1], &octet, 1);
    errno = erreur;
}

void fermerFenetrePrincipale()
{
    // Un second signal pendant la fermeture (boîte d'erreur ouverte) n'en relance pas une.
    static bool enCours = false;
    if (enCours)
        return;
    enCours = true;
    bool fermee = true;
    // Hidden main windows are skipped. With none visible, fermee stays true and the program exits
    // straight away.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        auto* principale = qobject_cast<QMainWindow*>(w);
        if (principale && principale->isVisible())
            fermee = principale->close();
    }
    enCours = false;
    // Enregistrement fait : les boîtes encore ouvertes (fenêtre de départ...) finissent avec
    // le programme.
    if (fermee)
        QCoreApplication::exit(0);
}
#endif

} // namespace

void BoitesQt::message(const QString& texte)
{
    boite(m_parent, QMessageBox::NoIcon, titreApplication(), texte);
}

bool BoitesQt::confirmation(const QString& texte)
{
    QMessageBox b(QMessageBox::Question, u"Confirmation"_s, lignes(texte), QMessageBox::NoButton,
                  m_parent);
    QPushButton* oui = b.addButton(u"Oui"_s, QMessageBox::YesRole);
    QPushButton* non = b.addButton(u"Non"_s, QMessageBox::NoRole);
    b.setDefaultButton(oui);
    // Escape or closing the box counts as "Non", so the method returns false; Enter takes the
    // default, "Oui".
    b.setEscapeButton(non);
    b.exec();
    return b.clickedButton() == oui;
}

bool BoitesQt::okAnnuler(const QString& texte)
{
    QMessageBox b(QMessageBox::NoIcon, titreApplication(), lignes(texte), QMessageBox::NoButton,
                  m_parent);
    QPushButton* ok = b.addButton(u"OK"_s, QMessageBox::AcceptRole);
    QPushButton* annuler = b.addButton(u"Annuler"_s, QMessageBox::RejectRole);
    b.setDefaultButton(ok);
    b.setEscapeButton(annuler);
    b.exec();
    return b.clickedButton() == ok;
}

void BoitesQt::information(const QString& texte)
{
    boite(m_parent, QMessageBox::Information, u"Information"_s, texte);
}

void BoitesQt::erreur(const QString& texte)
{
    boite(m_parent, QMessageBox::Critical, titreApplication(), texte);
}

void BoitesQt::aPropos(const QString& texte)
{
    QMessageBox::about(m_parent, u"A propos..."_s, lignes(texte));
}

QString HorlogeSysteme::dateCourte()
{
    // Toujours jour/mois/année sur quatre chiffres, comme sous des réglages français : les
    // fichiers des élèves, partagés par des postes réglés autrement, se relisent partout.
    return QDate::currentDate().toString(u"dd/MM/yyyy"_s);
}

QString HorlogeSysteme::heureLongue()
{
    return QTime::currentTime().toString(u"HH:mm:ss"_s);
}

HasardSysteme::HasardSysteme()
{
    // The clock is mixed in, as its low and high 32 bits, so the seed still varies where
    // random_device yields a fixed sequence.
    std::random_device source;
    const auto instant = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq graine{source(), source(), unsigned(instant), unsigned(instant >> 32)};
    m_generateur.seed(graine);
}

// Both bounds are inclusive: tirer(6) gives 0 to 5. n must be at least 1, otherwise the
// distribution's range is invalid.
int HasardSysteme::tirer(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(m_generateur);
}

// The remainder is recomputed from the clock on each turn, so time spent handling events counts
// towards the wait. The sleep of at most 10 ms avoids a busy loop: with no events, 25 ms is slept
// as about 10, 10 and 5. Keyboard and mouse events stay queued for later, not discarded. Zero or a
// negative duration returns at once.
void AttenteQt::attendre(int millisecondes)
{
    QElapsedTimer chrono;
    chrono.start();
    qint64 reste = millisecondes;
    while (reste > 0) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, int(reste));
        QThread::msleep(std::min<qint64>(reste, 10));
        reste = millisecondes - chrono.elapsed();
    }
}

bool ShellQt::ouvrir(const QString& cible)
{
    // "C:/a.txt" contains ":/" but not "://", so it is still taken as a local path.
    const QUrl url = cible.contains(u"://"_s) ? QUrl(cible) : QUrl::fromLocalFile(cible);
    return QDesktopServices::openUrl(url);
}

bool ShellQt::lancer(const QString& programme)
{
    // The string is the program alone, spaces included, with no arguments. True means it started,
    // not that it succeeded.
    return QProcess::startDetached(programme, {});
}

QString ShellQt::trouverProgramme(const QStringList& noms)
{
    for (const QString& nom : noms) {
        const QString chemin = QStandardPaths::findExecutable(nom);
        if (!chemin.isEmpty())
            return chemin;
    }
    return {};
}

QString dossierDuProgramme()
{
    return QCoreApplication::applicationDirPath() + u'/';
}

void attacherConsoleParente()
{
#ifdef _WIN32
    const auto redirigee = [](DWORD sortie) {
        return ::GetFileType(::GetStdHandle(sortie)) != FILE_TYPE_UNKNOWN;
    };
    // Both states are read before attaching, which can itself change the standard handles.
    const bool sortieRedirigee = redirigee(STD_OUTPUT_HANDLE);
    const bool erreurRedirigee = redirigee(STD_ERROR_HANDLE);
    if ((sortieRedirigee && erreurRedirigee) || !::AttachConsole(ATTACH_PARENT_PROCESS))
        return;
    if (!sortieRedirigee)
        std::freopen("CONOUT$", "w", stdout);
    if (!erreurRedirigee)
        std::freopen("CONOUT$", "w", stderr);
#endif
}

void fermerSurSignalArret()
{
#ifndef _WIN32
    // If the pair can't be created, no handler is installed and SIGTERM keeps its previous effect.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, tubeSignal) != 0)
        return;
    // Ni hérité par les programmes lancés (enregistreur), ni bloquant dans le gestionnaire.
    for (int bout : tubeSignal) {
        ::fcntl(bout, F_SETFD, FD_CLOEXEC);
        ::fcntl(bout, F_SETFL, O_NONBLOCK);
    }
    // Owned by qApp, so the application object must already exist.
    auto* reveil = new QSocketNotifier(tubeSignal[0], QSocketNotifier::Read, qApp);
    QObject::connect(reveil, &QSocketNotifier::activated, reveil, [] {
        char octets[16];
        // Reads until the non-blocking socket is empty: leftover bytes would wake the notifier
        // again, and several pending signals thus merge into one close.
        while (::read(tubeSignal[0], octets, sizeof octets) > 0) {
        }
        fermerFenetrePrincipale();
    });
    // Installed last, once the pair and its notifier are ready for the first byte. SA_RESTART lets
    // interrupted system calls resume where possible instead of failing with EINTR.
    struct sigaction action = {};
    action.sa_handler = signalArret;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
#endif
}

} // namespace plumeson
