#pragma once

class QApplication;

namespace plumeson {

// Crée les services et les fenêtres, puis fait tourner la boucle jusqu'à la fermeture de
// la fenêtre d'exercice.
int executerPlumeson(QApplication& application);

} // namespace plumeson
