// Block and symbol placement: one copy per click, with the position dialog beside the
// object when the user asked for it; the placing of the paste buffer for every caller
// and the marking of the copies it places.
#pragma once

#include <cstdint>

#include "tarvo_export.h"
#include "win32.h"

#pragma pack(push, 1)
// What BlockPlaceDraw is given: draw mode, the point, the angle in degrees, whether
// the records are written and whether the screen is restored from the virtual display.
struct [[gnu::packed]] BlockPlaceArgs {
  int32_t drawMode;
  double x;
  double y;
  double angle;
  int32_t write;
  int32_t restore;
};
#pragma pack(pop)

// 1 symbol, 0 block, -1 paste from the clipboard.
extern "C" TARVO_EXPORT int32_t PlaceMode;

extern "C" {

// 1 placed; 0 when the drawing refused a record of a written placement (the rest of
// it is not written).
TARVO_EXPORT int32_t BlockPlaceDraw(BlockPlaceArgs args);
// Marks the paste buffer's objects as copies of what they were copied from.
TARVO_EXPORT void PasteCopyMark(void);
// Sets up the block placement (command 323) and the symbol placement (307).
TARVO_EXPORT void BlockPlaceCommand(void);
TARVO_EXPORT void SymbolPlaceCommand(void);
TARVO_EXPORT int32_t BlockPlaceStep(void);
TARVO_EXPORT int32_t SymbolPlaceStep(void);
// The object at the clicked point while the position dialog is open.
TARVO_EXPORT void PlacementRubberDraw(int32_t drawMode, double angle, int32_t final, int32_t draw);
TARVO_EXPORT void PlacementRubberRedraw(int32_t flag);
TARVO_EXPORT INT_PTR CALLBACK SzimbolPozicioBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // extern "C"
