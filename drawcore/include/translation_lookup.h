// The lookup of one drawing text in the dictionary, which the renderer, the printing
// and the DXF export make while they draw texts.
#pragma once

#include <cstdint>

#include "dictionary_entry.h"
#include "tarvo_export.h"

// The marker characters of an untranslated text tell why: '-' translation off or no
// dictionary, '!' target language not in the dictionary, '*' text not in the
// dictionary, '?' empty translation.
// flags bit 0: target language A (set) or B. out holds TRANSLATE_TEXT_SIZE (128) bytes. 1 found, else 0 with
// min(length, 127) marker characters. The caller's text is not changed.
TARVO_EXPORT int32_t TranslateText(const char* text, int32_t length, char* out, int32_t* outLength,
                                   int32_t flags);
