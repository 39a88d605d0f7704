// The dictionary dialog's size and the places of its controls: the list takes what the
// size gives, each language's controls stay under that language's column.
#pragma once

#include <cstdint>

#include "win32.h"

namespace drawtext {

constexpr int32_t kDictionaryMinWidth = 288;
constexpr int32_t kDictionaryMinHeight = 260;
constexpr int32_t kDictionaryList = 32015;
constexpr int32_t kDictionaryGroupSize = 10;

// The ten controls of language g (0 the source, 1-4 the foreign languages).
void DictionaryGroupIds(int32_t g, int32_t ids[kDictionaryGroupSize]);
// The places the template gives, taken once as the dialog opens; groups of languages the
// dictionary lacks are hidden.
void DictionaryDlgGroupsInit(HWND dialog, int32_t languages);
// Width from the columns, height from the stored height (or the template's), placed at
// the left and bottom of the calling control's screen rectangle (null: where it is).
void DictionaryDlgInitialSize(HWND dialog, const RECT* caller, int32_t storedHeight);
// Buttons at the bottom, the frame and the list above them, the groups under the columns.
void DictionaryDlgLayout(HWND dialog);
// The groups moved under their columns when the column widths or the horizontal scroll
// changed since the last call, or always with force. True when anything moved.
bool DictionaryEditRowAlign(HWND dialog, bool force);

}  // namespace drawtext
