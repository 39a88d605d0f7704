// What the legends and tables of the single-line elements share: their lines and texts
// written into the buffer current, the width of a text, the attribute defaults of their
// texts, and their dialogs kept at a place relative to the drawing window.
#pragma once

#include <cstdint>
#include <string>

#include "grafik_record.h"
#include "win32.h"

namespace singleline {

void TableLineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2);
// An empty text, or one too long for a text record, is not written.
void TableTextWrite(const TextAttrib& attrib, double x, double y, const std::string& text);
double TableTextLength(const TextAttrib& attrib, const std::string& text);
// A text attribute in paper size that keeps upright, as the tables' texts start.
TextAttrib TableTextAttrib(int32_t color, int32_t bold, int32_t position, double width, double height);

// The drawing's scale factor (1 when it has none) and its unit text without the blank
// that pads "m ".
double TableDrawingScale();
std::string TableUnitText();

// The paste buffer put down at the point (angle 0) on the screen and into the virtual
// display, as one undo step, both plot scale factors 1.0 meanwhile.
void TablePastePlace(const double* point);

// Both plot scale factors at 1.0 while a table or stamp is drawn or placed, the host's
// own back when it goes.
class TablePlotScalesOne {
 public:
  TablePlotScalesOne();
  ~TablePlotScalesOne();
  TablePlotScalesOne(const TablePlotScalesOne&) = delete;
  TablePlotScalesOne& operator=(const TablePlotScalesOne&) = delete;

 private:
  double kept_[2] = {1.0, 1.0};
};

// A line or text attribute edited in the attribute dialog from the dialog given, through
// the host's current attribute; taken only on OK (a text then at `position`). True when
// taken.
bool TableLineEdit(HWND dialog, LineAttrib* attrib);
bool TableTextEdit(HWND dialog, TextAttrib* attrib, int32_t position);

// The rows of `rowHeight` that fit under a header of `headerHeight` on the page shown,
// above its title block when the title block stands in the page's frame.
int TableRowsFit(double headerHeight, double rowHeight);

// The dialog moved to (x, y) of the drawing window, or to the screens' top left plus
// `fallback` when that place is off the screens.
void DialogPlaceInDrawing(HWND dialog, int32_t x, int32_t y, POINT fallback);
// The dialog's top left corner in the drawing window's coordinates.
POINT DialogPointInDrawing(HWND dialog);

}  // namespace singleline
