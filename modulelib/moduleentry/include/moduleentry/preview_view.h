// The graphic base's view pointed at a rectangle of a device context for a preview:
// the rectangle filled with a background colour and a world window fitted into it,
// with everything it changes kept for the restore.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

struct PreviewViewKept {
  int32_t window[4] = {};
  double view[4] = {};
  double scale = 0;
  int32_t orthoOn = 0;
  HDC moduleDc = nullptr;
  bool set = false;
};

// Fills the rectangle with the colour (a COLORREF), fits the world window (x from,
// y from, x to, y to) into it keeping its proportions, and makes the device context the
// output; a scale above 0 becomes the drawing scale meanwhile. False without a base.
bool PreviewViewSet(HDC dc, COLORREF background, const RECT& rect, const double* world, double scale,
                    PreviewViewKept* kept);
// Ends the output and gives the base its view back (SetViewGeometry).
void PreviewViewRestore(const PreviewViewKept& kept);
// The paste buffer drawn untransformed into the rectangle, fitted to the world window;
// the drawing buffer is current again afterwards.
void PreviewPasteBufferDraw(HDC dc, COLORREF background, const RECT& rect, const double* world);
// The paste buffer painted into a dialog control by the graphic base's example painter,
// which leaves its own view in the base: the window, view, scale and ortho frame of the
// drawing are given back after it (SetViewGeometry), as every caller of the painter must.
void ExamplePaintViewKept(HWND dialog, int32_t controlId, int32_t background);

}  // namespace modulelib
