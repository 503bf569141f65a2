/*
 * Works out what the reply window shows from the message, its kind and the text width, keeping
 * nothing between openings.
 */
#include "MessagePerso.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace plumeson::MessagePerso {

ModeleMessagePerso FormActivate(const QString& texteMessage, const QString& genreMessage,
                                int largeurTexte)
{
    ModeleMessagePerso m;
    m.lTexte = texteMessage;
    m.Width = std::max(largeurTexte + 20, LargeurMini);
    // Moitiés tronquées toutes deux, comme une division entière.
    const auto centre = [&m](int largeur) { return m.Width / 2 - largeur / 2; };
    // For a text 200 wide, Width is 220 and iBonLeft is 110 - 16 = 94; up to 133, Width stays 153.
    m.iBonLeft = centre(LargeurBon);
    m.iPasBonLeft = centre(LargeurPasBon);
    m.bOkLeft = centre(LargeurOk);
    m.iBonVisible = genreMessage == u"Bon"_s;
    m.iPasBonVisible = !m.iBonVisible;
    return m;
}

} // namespace plumeson::MessagePerso
