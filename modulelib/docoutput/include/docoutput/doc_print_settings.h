// The documentation print settings: per printer the copies, the page offset on the paper,
// the two scale factors, black text and equal scaling, kept in the printer's section of
// the user settings file and handed to the graphic base's print values; the dialog
// "PrintDialogBox" that edits them with a small example of the page on the paper.
#pragma once

#include <cstdint>

#include "win32.h"

namespace docoutput {

struct DocPrintValues {
  int32_t copies = 1;
  int32_t offsetX = 0, offsetY = 0;   // millimetres
  double rateX = 1.0, rateY = 1.0;
  int32_t blackText = 0;
  int32_t equalYX = 1;   // fitting keeps the page's proportions unless unlocked
};

struct DocPrintSettingsState {
  DocPrintValues value;          // what the dialog edits
  DocPrintValues held;           // what the settings file and the graphic base hold
  int32_t printBackground = 0;   // the dialog's copy of the host's print-background option
  char section[80] = "";         // the printer's device name
  int32_t paperW = 0, paperH = 0;   // the printer's paper, millimetres
  int32_t pageW = 0, pageH = 0;     // the current page, millimetres
  int32_t exampleDrawn = 0;
  char sizeTemplate[128] = "";   // text 3005 with its two '#' marks
};
DocPrintSettingsState& DocPrintSettings();

// The factors' limits: a typed factor is taken above the minimum; a step never goes
// below it.
constexpr double kPrintRateMinimum = 0.001;
// The step of the factor buttons, the single-precision value of 0.05.
constexpr double kPrintRateStep = static_cast<double>(0.05f);

// Reads the seven keys of the printer's section: a missing key leaves the graphic
// base's value, a present one is clamped and taken as the held value too.
void DocPrintSettingsRead(const char* printer);
// OK: writes what differs from the held values, then hands the values to the graphic
// base and the print-background copy to the host.
void DocPrintSettingsStore();

// The dialog's edits on the values; each returns true when it changed something.
bool DocPrintRateTyped(double* rate, double typed);
bool DocPrintRateStep(double* rate, int32_t up);
void DocPrintFitToPaper();
void DocPrintOneToOne();
bool DocPrintOffsetStep(int32_t* offset, int32_t up);
bool DocPrintCopiesStep(int32_t up);

// The example of the page on the paper in paper millimetres, origin at the paper's
// corner: paper, page outline, frame and title block, each x0, y0, x1, y1.
struct PrintExampleRects {
  double paper[4], page[4], frame[4], titleBlock[4];
};
PrintExampleRects PrintExampleLayout();

void ShowDocPrintDialog(HWND owner);
// The same dialog over the page `preparePage` makes current (its title block loaded):
// the printer, the printer's settings, the page's sheet and text 3005 as the template of
// the printed size.
void DocPrintDialogRun(HWND owner, void (*preparePage)(HWND owner));
// The panel's printer set-up: the system print set-up dialog over the owner; the chosen
// printer stays in the host's print dialog record.
void PrinterSetupFromDialog(HWND owner);
INT_PTR CALLBACK DocPrintSettingsDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void PrintExampleDraw(HWND dialog, int32_t controlId);

}  // namespace docoutput
