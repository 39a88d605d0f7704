// Previews in module dialogs: the graphic base's view pointed at a dialog control for
// one drawing call, the painters built on it (the paste buffer, a brush, a line, a
// block, a symbol and a text, some as owner-drawn buttons with a raised or sunken
// frame), the status icon of message dialogs, and the example window: a child window of
// a dialog that the graphic base treats as a second drawing window while the mouse is
// over it.
#pragma once

#include <cstdint>

#include "grafik_record.h"
#include "win32.h"

namespace modulekit {

// Points the view at the rectangle with a world window of width x height units (the
// visible window goes into saved[4]); the kept view factor for PreviewDrawEnd.
double PreviewDrawBegin(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, int32_t inset,
                        int32_t fill, double* saved, double widthUnits, double heightUnits, int32_t pixelLeft,
                        int32_t pixelRight);
void PreviewDrawEnd(double keptFactor, const double* saved);

// The painters: each draws into the dialog's control; a disabled control is drawn as
// if the grey flag were 0.
void PasteButtonDraw(HWND dialog, int32_t controlId, int32_t grey);
void BrushButtonDraw(HWND dialog, int32_t controlId, const BrushAttrib* brush, int32_t grey);
void LineExampleDraw(HWND dialog, int32_t controlId, const LineAttrib* line, int32_t grey);
void BlockExampleDraw(HWND dialog, int32_t controlId, const BrushAttrib* brush, int32_t grey);
void BrushSampleDraw(HWND dialog, int32_t controlId, const BrushAttrib* brush, const LineAttrib* line,
                     int32_t withLine, int32_t grey);
void PreviewSymbolDraw(HWND dialog, int32_t controlId, const SymbolAttrib* symbol, double angle, int32_t grey);
// The same symbol drawing into a rectangle of a device context (a list's cell).
void PreviewSymbolIntoRect(HDC dc, const RECT& r, const SymbolAttrib& symbol, double angle);
void PreviewTextDraw(HWND dialog, int32_t controlId, const TextAttrib* text, const char* characters, int32_t grey);

// The three-dimensional frame of an owner-drawn preview button: raised, or sunken when
// pushed.
void PreviewButtonFrame(HDC dc, const RECT& r, bool pushed);

// Control 10501 of the dialog: 1 "IconOk", 2 "IconHand", 3 "IconStop", 4 "IconQuest"
// on a rectangle of the button face colour; other types the rectangle alone.
constexpr int32_t kStatusIconItem = 10501;
void StatusIconDraw(HWND dialog, int32_t type);

// The example window ("Example" class, registered once per module run).
HWND ExampleWindowCreate(HWND parent, int32_t x, int32_t y, int32_t width, int32_t height);
void ExampleWindowEnable(int32_t enable);
// The host drawing window kept for example slot 0 or 1.
HWND ExampleWindowSavedHandle(int32_t slot);
HWND ExampleWindowCurrent();
// The drawing's extent recomputed and the graphic base's visible window taken as the
// preview's.
void DrawingSizeApply();
LRESULT CALLBACK ExampleWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The cover page module's preview: shown in the example window, and its view stepped
// by the commands 29004, 29005 and 29250-29256. Installed by that module.
struct ExamplePreviewProcs {
  void (*show)() = nullptr;
  void (*viewStep)(int32_t command) = nullptr;
  void (*command)(int32_t id) = nullptr;  // 23651-23654
  // The right button let go over the preview (outside a point input's own menu).
  void (*floatingMenu)(HWND preview) = nullptr;
};
ExamplePreviewProcs& ExamplePreview();
// The example window's own view (the world window its mouse messages give the graphic
// base): zoomed by 1.5 around its centre (29004 in, 29005 out) or moved by half its size
// (29250 up, 29256 down, 29252 left, 29254 right); applied as the graphic base's view.
void PreviewViewStep(double* view, int32_t command);
void ZoomPanPreviewView(int32_t command);
// While the example window is there: it becomes the host's drawing window in the
// example-drawing mode, takes the preview's view and is drawn again; without it only
// the view is set.
void ApplyPreviewView();

}  // namespace modulekit
