// Pieces of the translation and dictionary dialogs that read the drawing's lists: the
// tooltip that explains a cell of the translation list, the count of the translation
// states for the summary, and the refresh of the dictionary's check marks.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#pragma pack(push, 1)
// The translation list as the tooltip needs it: its row count and the widths of its
// seven columns in pixels.
struct [[gnu::packed]] TranslationListDesc {
  int32_t RowCount;
  int32_t ColumnWidths[7];
};
#pragma pack(pop)
static_assert(sizeof(TranslationListDesc) == 32);

#define TRANSLATION_TIP_TIMER 32400
// The item value of a list row without an element.
#define TRANSLATION_NO_ELEMENT 256000

extern "C" {
// The tooltip of the cell under the mouse (the previous one is closed first).
TARVO_EXPORT void TranslationListTip(HWND dialog, HWND list, const TranslationListDesc* desc);
// Counts the translation states of every element and shows the summary.
TARVO_EXPORT void TranslationStatistics(HWND owner);
// With pending mark bits (bit 0 the source texts, bit k foreign language k) and a
// dictionary file open: the marks of those bits recomputed and the dictionary list
// redrawn when one changed; the bits are cleared. The second argument is not used.
TARVO_EXPORT void DictionaryMarksRefresh(char* pending, intptr_t unused);
// The tooltip window, when one is shown.
TARVO_EXPORT HWND TranslationTipWindow(void);
}
