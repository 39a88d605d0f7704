// The line settings of a text list ("ListaSorSet"): the lines of a page (10-256, 256 one
// page without breaks) and whether a form feed goes before every page after the first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

constexpr int32_t kListLinesLeast = 10;
constexpr int32_t kListLinesMost = 256;

// Runs the dialog beside the settings button `button` of `dialog` on the list's two
// fields of the list settings (their offsets in the record); OK with a changed value
// writes both and marks the settings changed. The dialog's result.
INT_PTR EditListLines(HWND dialog, int button, size_t linesOffset, size_t formFeedOffset);
INT_PTR CALLBACK ListLinesDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
