// The symbol position dialog "SzimbolPozicioBox": the angle of the symbol being placed
// (typed, chosen, stepped, measured or set by the four rotation buttons), its mirroring
// and, for single-line symbols, its line colour, each change followed at once by the
// rubber-band block on the page. The rotation buttons, the angle list and the angle
// text also serve the cover page module's other position dialogs.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulelib {

// Controls of the dialog.
enum SymbolPositionItem {
  kPositionAngleCombo = 10324,
  kPositionAngleDown = 10325,
  kPositionAngleUp = 10326,
  kPositionMeasure = 10327,
  kPositionNewPoint = 1503,
  kPositionOtherSymbol = 10323,
  kPositionLineSet = 10329,
  kPositionLineExample = 10328,
  kPositionLineAttrib = 10330,
  kPositionMirrorUpDown = 10332,
  kPositionMirrorLeftRight = 10333,
  kPositionCoverPage = 1106,
  kPositionRotationFirst = 20010
};
constexpr int32_t kRotationButtons = 4;

INT_PTR CALLBACK SymbolPositionDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// Creates the four rotation buttons in a row from the position; the position moves
// below the row.
void PositionButtonsCreate(HWND dialog, POINT* position);
// The rotation code from the placement angle, and the buttons drawn anew.
void RotationIconsDraw(HWND dialog);
void PositionButtonsDraw(HWND dialog, int32_t controlId, const DRAWITEMSTRUCT* item);
// The rotation angle and code of button 1-4 (control 20010-20013).
double RotationButtonAngle(int32_t controlId);

// "%3i %s " of 180, 165, ... -180 with the angle unit text.
void AngleComboFill(HWND combo);
// Shows the negated angle, within 0..360, as "%.1f" and the unit.
void AngleTextShow(HWND dialog, double angle);
void AngleUnitTextLoad();
const char* AngleUnitText();
// The angle a typed or chosen number gives: its negation brought into 0..360.
double AngleFromNumber(double number);

// Drawing coordinates to window pixels of the current view.
void DrawingToWindowPoint(double x, double y, int32_t* column, int32_t* row);

// The line example of single-line symbols in control 10328.
void SymbolExamplePaint(HWND dialog, int32_t controlId);
void LineExamplePaint(HDC dc, const RECT* rect);

}  // namespace modulelib
