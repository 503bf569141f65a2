#pragma once

#include <QImage>
#include <QString>

namespace plumeson {

// Décode un JPEG avec TurboJPEG (CMJN compris). Lève ErreurES quand le fichier ne peut pas
// être lu ou décodé.
QImage chargerJpeg(const QString& chemin);
// JPEG par TurboJPEG, les autres formats (BMP) par Qt.
QImage chargerImage(const QString& chemin);

} // namespace plumeson
