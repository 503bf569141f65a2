/*
 * Passes each wait on to the Attente given at construction, and shows or hides a small notice
 * label. The label is built on the first non-empty text, then reused, with its text, font, width
 * and position recomputed at each call. An empty text hides it without destroying it.
 */
#include "AttenteVerrouQt.h"

#include <QApplication>
#include <QFont>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson {

AttenteVerrouQt::~AttenteVerrouQt()
{
    // The label has no parent widget to destroy it; when no notice was ever created, deleting null
    // does nothing.
    delete m_avis;
}

void AttenteVerrouQt::attendre(int millisecondes)
{
    m_attente.attendre(millisecondes);
}

void AttenteVerrouQt::avertir(const QString& texte)
{
    if (texte.isEmpty()) {
        if (m_avis)
            m_avis->hide();
        return;
    }
    if (!m_avis) {
        m_avis = new QLabel;
        m_avis->setObjectName(u"lAttenteVerrou"_s);
        // Ni bouton ni focus : la saisie reste à la fenêtre, qui l'ignore le temps d'attendre.
        m_avis->setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus |
                               Qt::WindowStaysOnTopHint);
        m_avis->setAttribute(Qt::WA_ShowWithoutActivating);
        m_avis->setTextFormat(Qt::PlainText);
        m_avis->setWordWrap(true);
        m_avis->setMargin(12);
        m_avis->setStyleSheet(u"QLabel { background: #fff7d6; color: black; "
                              u"border: 1px solid #b59a3a; }"_s);
    }
    m_avis->setText(texte);
    m_avis->setAccessibleName(texte);
    // Au milieu de la fenêtre que l'élève regarde, dans ses lettres : lisible d'un coup d'œil.
    const QWidget* fenetre = QApplication::activeWindow();
    QFont lettres = fenetre ? fenetre->font() : m_avis->font();
    lettres.setPointSizeF(lettres.pointSizeF() * 1.5);
    m_avis->setFont(lettres);
    // A window 400 wide gives 360, and one 900 wide is capped at 520. The width is fixed before
    // adjustSize, which then finds the height of the wrapped text.
    m_avis->setFixedWidth(fenetre ? std::clamp(fenetre->width() - 40, 280, 520) : 360);
    m_avis->adjustSize();
    if (fenetre) {
        const QRect cadre = fenetre->frameGeometry();
        m_avis->move(cadre.center() - QPoint(m_avis->width() / 2, m_avis->height() / 2));
    }
    m_avis->show();
    m_avis->raise();
}

QLabel* AttenteVerrouQt::avis() const
{
    return m_avis && m_avis->isVisible() ? m_avis.data() : nullptr;
}

} // namespace plumeson
