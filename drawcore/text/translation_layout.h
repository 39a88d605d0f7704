// The translation dialog's placement and the layout of its controls as it is sized.
#pragma once

#include <cstdint>

#include "win32.h"

namespace drawtext {

// The smallest size the dialog keeps and the least width of its list part.
constexpr int32_t kTranslationMinWidth = 722;
constexpr int32_t kTranslationMinHeight = 400;

// The controls' places as the template gives them, taken once as the dialog opens.
void TranslationDlgControlsInit(HWND dialog);
// The controls laid out for the dialog's present client size: the rows under the list
// (search row, selected text with the filter, order with the summary, buttons at the
// bottom right) keep to the bottom, the list takes what is left above them. Type 2 gives
// the left part (sizeProcent thousandths of a percent of the width) to the document
// preview.
void TranslationDlgLayout(HWND dialog, int32_t type, int32_t sizeProcent);
// At open: without a stored position centred in the drawing area, else moved to the
// stored position and size and kept on the monitor.
void TranslationDlgPlace(HWND dialog, const int32_t* position, const int32_t* size);
// Type 2 keeps its list part at least the least width: the window width it needs.
int32_t TranslationDlgWidthFor(int32_t width, int32_t sizeProcent);

// The bar between the documentation dialog's preview and its list: a visible child of
// the dialog (null, after the system's message, when its class cannot be registered).
HWND TranslationSplitterCreate(HWND dialog);
LRESULT CALLBACK SizeingWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
HWND TranslationSplitterWindow();
// While the left button that went down on the bar is held.
bool TranslationSplitterDragging();
void TranslationSplitterDragEnd();
// The preview's share (thousandths of a percent, 10000-90000) from the cursor's place;
// dragged to either end it stops there and the drag ends. The dialog widens to keep the
// list its least width. True when the share changed.
bool TranslationSplitterTrack(HWND dialog, int32_t* sizeProcent);

}  // namespace drawtext
