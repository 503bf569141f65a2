#include "Services.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QLocale>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QThread>
#include <QUrl>

#include <chrono>

using namespace Qt::StringLiterals;

namespace plumeson {

namespace {

// "\r" sépare les lignes des messages du programme.
QString lignes(QString texte)
{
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
    return QLocale::system().toString(QDate::currentDate(), QLocale::ShortFormat);
}

QString HorlogeSysteme::heureLongue()
{
    return QTime::currentTime().toString(u"HH:mm:ss"_s);
}

HasardSysteme::HasardSysteme()
{
    std::random_device source;
    const auto instant = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    std::seed_seq graine{source(), source(), unsigned(instant), unsigned(instant >> 32)};
    m_generateur.seed(graine);
}

int HasardSysteme::tirer(int n)
{
    return std::uniform_int_distribution<int>(0, n - 1)(m_generateur);
}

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
    const QUrl url = cible.contains(u"://"_s) ? QUrl(cible) : QUrl::fromLocalFile(cible);
    return QDesktopServices::openUrl(url);
}

bool ShellQt::lancer(const QString& programme)
{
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

} // namespace plumeson
