// The print dialog "PrintDialogBox" with its preview, shared by the page print library
// and the graphic base's print add-on: copy count, paper offsets and scale rates
// (optionally locked together), fit to paper, natural size, black text and the second
// colour option; the preview window that the graphic base's own redraw paints with the
// paper frame over it, placed and sized with the mouse; the view settings it keeps in
// the main ini file. Also the wait box both show while the printer is asked.
#pragma once

#include <cstdint>

#include "win32.h"

// The working values of the dialog, filled and read back by the print flow around it.
struct PrintDialogValues {
  int32_t copies;
  int32_t offsetX, offsetY;            // paper millimetres
  double rateX, rateY;
  int32_t deviceW, deviceH;            // HORZSIZE, VERTSIZE
  int32_t initialOffsetX, initialOffsetY;
  double initialRateX, initialRateY;
  int32_t lock, setMod, oldSize, workSize;
  double storedView[4], drawingView[4], previewView[4];
  int32_t redraw;
  // 0 none, 1-9 the handle being dragged, 100 while the toolbar rewrites the fields.
  int32_t drag;
  // Kept at the view settings' read and put back when they are written: the drawing
  // settings' 32 colours, the base state's 32 colours and background, and its two
  // drawing option words (colours in use, the background layers' back light).
  int32_t keptViewColors[32];
  uint32_t keptBaseColors[32];
  uint32_t keptBackground;
  int32_t keptOption1, keptOption2;
  char section[32];
  HINSTANCE resources;                 // the printing deliverable's resource library
};
extern PrintDialogValues PrintDialogValue;

// Results besides IDOK and IDCANCEL: the user wants another printer.
constexpr int32_t PRINT_DIALOG_CHOOSE_PRINTER = 2228;

INT_PTR CALLBACK PrintDialogBoxProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// Before the dialog: the drawing window's view, the four switches and the four view keys
// of the section; the colours and option words that the preview changes are kept.
void ReadPrintViewSettings(const char* section);
// After it: the working values become the base state's general print values, the
// switches and the preview's last view are written, and view and colours put back.
void WritePrintViewSettings(void);
// Fits the sheet to the paper (buttons 29043 and 29143).
void FitPrintToPaper(void);

// The preview's geometry, callable without a window. A paper point (millimetres) as
// a drawing point, and back.
void PaperToDrawingPoint(double a, double b, double* x, double* y);
void DrawingToPaperPoint(double x, double y, double* a, double* b);
// The paper frame in drawing units: paper (0, 0) and paper (W, H).
void PaperFrameInDrawing(double* x0, double* y0, double* x1, double* y1);
// Which handle a press at window pixel (x, y) takes, with the frame's two corners in
// pixels (paper (0, 0), paper (W, H)): 1-9 as the dialog's drag states, 0 outside.
int32_t PaperFrameHandleAt(int32_t x, int32_t y, int32_t x0, int32_t y0, int32_t x1, int32_t y1);
// A drag of handle `state` (1-9) pressed at drawing point (pressX, pressY), now at
// (x, y): the offsets (as reals) and rates from the values at the press. False when
// the drag must be cancelled (the frame would close up, a rate leaves 0..10).
struct PrintDragStart {
  double offsetX, offsetY, rateX, rateY;
  double pressX, pressY;
  double frame[4];                     // x0, y0, xW, yH in drawing units at the press
};
bool PrintDragCompute(int32_t state, const PrintDragStart& start, double x, double y, int32_t lock,
                      double* offsetX, double* offsetY, double* rateX, double* rateY);
// The view that shows the sheet and the paper frame together, widened on one axis to
// the proportions of a window of the given pixel size.
void PrintFittedView(int32_t width, int32_t height, double* view);
// Zoom and pan of the preview's toolbar (29004, 29005, 29250, 29252, 29254, 29256).
void ZoomPanPreviewView(int32_t command, double* view);

// The wait box "AnimateDlgBox" of the resource library with its endless printer clip
// (animation 1001 in control 201), modeless over the owner; null when it cannot open.
HWND PrintWaitBoxOpen(HINSTANCE resources, HWND owner);
void PrintWaitBoxClose(HWND box);
// The printer clip of the resource library played in a dialog at (x, y), and stopped.
void PrintClipPlay(HWND dialog, HINSTANCE resources, int32_t x, int32_t y);
void PrintClipStop(HWND dialog);
