// The translation summary of the text services: six counters of the translation
// states and the box that shows them.
#pragma once

#include <cstdint>

#include "selection_lists.h"
#include "tarvo_export.h"
#include "win32.h"

// Clears the six counters (total, to be translated by default, switched off, switched
// on, exchanged, errors).
TARVO_EXPORT void TranslationStateClear(void);
// Counts one translation element.
TARVO_EXPORT void TranslationStateCount(TranslateElem elem);
// Shows the summary with the six counters.
TARVO_EXPORT void TranslationSummaryShow(HWND owner);
