#pragma once

#include "Son.h"

namespace plumeson {

// Le son sans ses silences du début et de la fin, une marge gardée pour ne pas couper
// l'attaque ni la chute d'un mot. Est silence ce qui ne dépasse pas le bruit de fond du son
// lui-même, et un claquement isolé (le clic qui arrête un enregistrement). Un son égal d'un
// bout à l'autre est gardé entier, sauf s'il est silencieux.
Son SansSilences(const Son& son);

// Vrai quand rien ne dépasse un bruit de fond ordinaire plus longtemps qu'un claquement :
// un microphone coupé, débranché ou muet.
bool EstSilencieux(const Son& son);

} // namespace plumeson
