// The translation of drawing texts by the dictionary: the lookups that the renderer,
// the printing and the DXF export make, and the translation command with its dialog.
#pragma once

#include <cstdint>

#include "selection_lists.h"
#include "tarvo_export.h"
#include "text_measure.h"
#include "win32.h"

// The marker characters of an untranslated text tell why: '-' translation off or no
// dictionary, '!' target language not in the dictionary, '*' text not in the
// dictionary, '?' empty translation.
// flags bit 0: target language A (set) or B. out holds 128 bytes. 1 found, else 0 with
// min(length, 127) marker characters. The caller's text is not changed.
TARVO_EXPORT int32_t TranslateText(const char* text, int32_t length, char* out, int32_t* outLength,
                                   int32_t flags);
// The translation command: type 0 the loaded drawing, 1 electrical pages, 2 documents.
TARVO_EXPORT int32_t DrawTranslation(HWND owner, int32_t type);

// The translation summary: six counters (total, to be translated by default, switched
// off, switched on, exchanged, errors), cleared, counted per element and shown in the
// dialog (control 32017, its icons and OK).
TARVO_EXPORT void TranslationStateClear(void);
TARVO_EXPORT void TranslationStateCount(TranslateElem elem);
TARVO_EXPORT void TranslationSummaryShow(HWND owner);
