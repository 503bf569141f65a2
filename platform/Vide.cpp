#include "Contexte.h"
