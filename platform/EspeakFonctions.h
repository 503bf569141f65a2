/*
 * Holds a table of typed pointers to eSpeak NG functions, through which code can call the library
 * once it is loaded at run time, without linking to it.
 */
#pragma once

// Pour les types et les prototypes seulement : les fonctions viennent de QLibrary.
#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

namespace plumeson {

struct FonctionsEspeak {
    // decltype takes the signature from the header without using the function itself; every
    // pointer stays null until it is filled in.
    decltype(&::espeak_ng_InitializePath) espeak_ng_InitializePath = nullptr;
    decltype(&::espeak_ng_Initialize) espeak_ng_Initialize = nullptr;
    decltype(&::espeak_ng_ClearErrorContext) espeak_ng_ClearErrorContext = nullptr;
    decltype(&::espeak_ng_InitializeOutput) espeak_ng_InitializeOutput = nullptr;
    decltype(&::espeak_ng_GetSampleRate) espeak_ng_GetSampleRate = nullptr;
    decltype(&::espeak_SetVoiceByName) espeak_SetVoiceByName = nullptr;
    decltype(&::espeak_TextToPhonemes) espeak_TextToPhonemes = nullptr;
    decltype(&::espeak_SetSynthCallback) espeak_SetSynthCallback = nullptr;
    decltype(&::espeak_SetParameter) espeak_SetParameter = nullptr;
    decltype(&::espeak_Synth) espeak_Synth = nullptr;
};

} // namespace plumeson
