// The symbol position command (13019): a circuit symbol chosen in the catalogue picker
// follows the cursor as a paste on the page's logical raster, showing where it would
// collide; each entered point opens the floating dialog "SzimbolPozicioBox" beside it,
// which turns the symbol, places it bare or as a device's part, skips the point or
// takes another symbol. The command starts again until the user cancels.
#pragma once

#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "plans/device_symbol_grid.h"
#include "win32.h"

// Results of the floating dialog kept in the dialog state.
enum SymbolPositionChoice { kPositionSkip = 1, kPositionBare = 2, kPositionDevice = 3, kPositionPart = 4 };
// Redraw hook modes while a dialog of the command is open.
enum SymbolPasteHookMode { kPasteHookOff = 0, kPasteHookRedraw = 1, kPasteHookReload = 3 };

struct SymbolPositionState {
  int32_t symbol = 0;
  int32_t rotation = 0;
  double angle = 0.0;
  modulekit::SymbolDataRecord saved{};
  double point[2] = {};
  int32_t column = 0;
  int32_t row = 0;
  int32_t place = 1;
  int32_t rail = 0;
  POINT pixelsAbove{};  // the pixel of (x + 15, y + 15)
  POINT pixelsBelow{};  // the pixel of (x - 15, y - 15)
  int32_t placeFree = 0;
  int32_t choice = kPositionBare;
  int32_t hookMode = kPasteHookOff;
  int32_t catalogueChosen = 0;
  POINT dialogCorner{};
  // The part of the device being entered that the command places (the new device
  // command): OK of the floating dialog stores the device and ends the command.
  int32_t partPlacing = 0;
  // The type block drawn at the part being placed (bit 0), one of the placing's label
  // options beside the designation and the page reference of the device dialogs.
  uint8_t typeBlock = 0;
};
SymbolPositionState& SymbolPosition();

// Command 13019 of the dispatcher.
void StartSymbolPlaceCommand();
// The floating-menu commands 31741-31748 (index 0-7) while a part placing waits for its
// point: 0 the next selected part, 1/2 the designation off/on, 3/4 the page reference
// suppressed off/on, 5/6 the type block off/on, 7 no change; the placing goes on with the
// options. Without a part placing, a beep.
void SymbolPlacementOption(int32_t index);
// The module's symbol selection in the catalogue picker, which starts on *symbol: 1 when
// a symbol was chosen (then in *symbol), else 0 (the user told when the picker or one of
// its entries is missing).
int32_t SymbolChooseDlg(HWND owner, int32_t* symbol);
// 1 when the user chose a symbol in the catalogue picker; the number is the current one.
int32_t PickCircuitSymbolViaCatpicker(HWND owner);
void SymbolPlaceCommandRestart();
void PrepareSymbolPaste();
void PasteSymbolTextsWrite();
void SymbolPasteRubber(int32_t flags);
void ShowSymbolPaste(double x, double y, double angle);
// The paste shown at (x, y) with the given conflict display, and the rubber band of a
// paste with its own error code and display; the part placings share them.
void SymbolPasteShowWith(double x, double y, double angle, void (*conflicts)(int32_t rotation, double x, double y));
void SymbolPasteRubberWith(int32_t flags, const char* errorCode, void (*show)(double x, double y, double angle));
// The rubber band erased, the drawing's own coordinates back, the toolbars enabled: the
// placing ends.
void SymbolPlacingEnd();
// The floating dialog's buttons laid out beside the entered point, the cursor on them.
void PositionDialogLayout(HWND dialog);
// The rotation buttons' places in the dialog's top row.
void RotationButtonsPlace();
// The entered point snapped to its cell, made the graphic base's current point, with the
// pixels beside it that the floating dialog keeps clear of.
void PlacementPointTake(const double entered[2]);
void SymbolPasteRedrawHook();
// The post-redraw hook that the paste's redraw hook stands in front of while a floating
// dialog of a placing is open.
HostVoidHook& SymbolPastePreviousRedraw();
void ShowPlacementConflicts(int32_t rotation, double x, double y);
void FillCellSquare(double x1, double y1, double x2, double y2, int32_t kind);
void DrawCellCross(double x, double y);

// The kind of square a lattice point of a frame gets: -1 none, 0 outside the grid, 1
// another mounting place, 2 a flagged cell, 3 occupied or a stop mark.
int32_t PlacementConflictKind(double u, double v, int32_t place);

// The paste angle (degrees) and the text angle of rotation index 0-3.
double RotationPasteAngle(int32_t rotation);
double RotationTextAngle(int32_t rotation);
// A vector turned by quarter turns: kind 1 (-y, x), 2 (-x, -y), 3 (y, -x), else as it is.
void QuarterTurnRotate(int32_t kind, double x, double y, double* outX, double* outY);

// The floating dialog beside the point: its client-area corner inside the main
// window's client area (right of and below the point when it fits there).
POINT FloatingDialogCorner(POINT above, POINT below, SIZE dialog, RECT client);

// The four rotation buttons of the position dialogs (ids 20010-20013).
void RotationButtonsPaint(HWND dialog, int32_t rotation);
void RotationButtonDraw(HWND dialog, int32_t controlId, const DRAWITEMSTRUCT* item, int32_t rotation);

namespace circuit {
// The rubber-band step of the paste picture: bit 4 refreshes the window from the
// off-screen picture (and with bit 2 redraws the cursor cross and goes on, else ends),
// bit 2 alone goes on; neither is the graphic base's rubber-band error "PLANWISE.001".
// Going on, the paste buffer is drawn highlighted at the rubber point.
void RubberBandStep(int32_t mode);
}  // namespace circuit
