// The file dialogs of the load-block and save-as-block commands with their previews and
// settings, and the two painters that draw the paste buffer into a dialog control.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

extern "C" {
// 1 after OK, else 0.
TARVO_EXPORT int32_t BlokkLoadBox(HWND owner);
TARVO_EXPORT int32_t BlokkSaveBox(HWND owner);
// 0 after OK, 1 when cancelled.
TARVO_EXPORT int32_t BlokkSaveDesignationBox(HWND owner);
TARVO_EXPORT UINT_PTR CALLBACK BlokkLoadOpen(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT UINT_PTR CALLBACK BlokkSaveOpen(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
TARVO_EXPORT UINT_PTR CALLBACK BlokkSaveDesignationHook(HWND dialog, UINT message, WPARAM wParam,
                                                        LPARAM lParam);
// Loads the file selected in the load dialog when it is not the one shown: 1 when a
// block is loaded, 0 when no path was had or the load failed.
TARVO_EXPORT int32_t BlokkLoadSelect(HWND dialog, const void* notice, int32_t* fillGuard);
// 0 lets the OK of the load dialog pass, 1 refuses it.
TARVO_EXPORT int32_t BlockLayerPairWarning(HWND dialog, int32_t pairingDialogOpened);
TARVO_EXPORT INT_PTR CALLBACK LayerPairWarningDlgProc(HWND dialog, UINT message, WPARAM wParam,
                                                      LPARAM lParam);
// The paste buffer painted into a dialog control, fitted to the block frame.
TARVO_EXPORT void BlokkExamplePaint(HWND dialog, int32_t controlId, int32_t withFrame);
// The paste buffer painted into the control over the sample window of the work area
// (its paste frame), as the element dialogs' previews build it.
TARVO_EXPORT void PasteFrameExamplePaint(HWND dialog, int32_t controlId);
// The same without frame; background 1..9 a stock object, 10 and above a colour, 0 the
// preview colour, negative nothing painted. The caller restores the view.
TARVO_EXPORT void ExamplePaint(HWND dialog, int32_t controlId, int32_t background);
TARVO_EXPORT void BlockSizeTextsShow(HWND dialog, int32_t withSize);
}
