#pragma once

// Pour les tests des vraies fenêtres : agir dans une fenêtre modale pendant son exec().

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace plumeson::test {

// Agit sur la prochaine fenêtre modale dès qu'elle est à l'écran et active (le clavier va à
// la fenêtre active), puis ferme ce qui resterait ouvert : un échec ne bloque pas le test.
inline void pendantModale(const std::function<void(QWidget*)>& action)
{
    auto* minuteur = new QTimer;
    minuteur->setInterval(5);
    QObject::connect(minuteur, &QTimer::timeout, [minuteur, action] {
        QWidget* modale = QApplication::activeModalWidget();
        if (!modale || !modale->isVisible() || QApplication::activeWindow() != modale)
            return;
        minuteur->stop();
        minuteur->deleteLater();
        action(modale);
        if (modale->isVisible())
            modale->close();
    });
    minuteur->start();
}

} // namespace plumeson::test
