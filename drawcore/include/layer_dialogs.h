// The layer dialogs: the painting of the layer lists' rows, the layer choice dialog,
// the layer delete dialog and its clear question.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

// WM_DRAWITEM of a layer list: one row with its state, mark and name, the pictures
// taken from the "LayerSet" bitmap.
TARVO_EXPORT void DrawLayerListItem(const DRAWITEMSTRUCT* item, HWND list, void* listDesc,
                                    HBITMAP pictures);
// The layer choice dialog under a dialog's button, starting on *layer: 1 and the
// chosen layer in *layer, or 0.
TARVO_EXPORT int32_t ChooseLayer(HWND dialog, int32_t buttonId, int32_t* layer);
TARVO_EXPORT void DeleteLayerBox(void);
// Question 46 over the window with the name of the layer (1..255); 0 when the layer
// was cleared and the window redrawn, 1 when the user refused.
TARVO_EXPORT int32_t LayerClearAsk(HWND owner, int32_t layer);
