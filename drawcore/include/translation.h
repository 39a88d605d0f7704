// The translation of drawing texts by the dictionary: the lookups that the renderer,
// the printing and the DXF export make, and the translation command with its dialog.
#pragma once

#include <cstdint>

#include "selection_lists.h"
#include "tarvo_export.h"
#include "translation_lookup.h"
#include "text_measure.h"
#include "win32.h"

// The translation command: type 0 the loaded drawing, 1 electrical pages, 2 documents.
TARVO_EXPORT int32_t DrawTranslation(HWND owner, int32_t type);

// The translation summary: six counters (total, to be translated by default, switched
// off, switched on, exchanged, errors), cleared, counted per element and shown in the
// dialog (control 32017, its icons and OK).
TARVO_EXPORT void TranslationStateClear(void);
TARVO_EXPORT void TranslationStateCount(TranslateElem elem);
TARVO_EXPORT void TranslationSummaryShow(HWND owner);
