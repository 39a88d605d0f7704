// The painted report of the text services' confirmation boxes: lines of a label and a
// count, coloured and aligned, separators between groups, the hand icon at the top and
// a closing icon beside the last line. One pass measures the height the report control
// is fitted to, the other paints it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace drawtext {

constexpr int32_t kReportNoCount = INT32_MIN;

struct ReportLine {
  bool separator = false;
  std::string label;
  int32_t count = kReportNoCount;  // printed "%i." at the right edge
  COLORREF colour = RGB(0, 0, 0);
  bool centred = false;
  bool dialogFont = false;  // the dialog's own font instead of the report font
  int32_t indent = 0;       // pixels from the left edge
  int32_t gapBefore = 0;    // extra pixels above the line
  bool heading = false;     // the lines marked underHeading start right of its label
  bool underHeading = false;
};

struct Report {
  std::vector<ReportLine> lines;
  const char* closingIcon = nullptr;  // beside the last line, at the dialog's left edge
};

// Each line's height, a separator's, and what follows a group.
constexpr int32_t kReportLineGap = 2;
constexpr int32_t kReportSeparatorHeight = 6;

// The report's height in control 34102 of the dialog; with draw, also painted there
// (clipped to the control, transparent) with the hand icon at (4, 4) of the dialog.
int32_t ReportPaint(HWND dialog, HFONT font, const Report& report, bool draw);

// A confirmation box opens its report: the bold report font is made, the report control
// fitted to the measured height and the box around it; the report is built again for
// each paint. The font goes with the box (one confirmation box at a time).
void ConfirmReportOpen(HWND dialog, Report (*build)());
// The report's paint and the font's end, for the confirmation boxes' procedures.
bool ConfirmReportMessage(HWND dialog, UINT message, LPARAM lParam);

}  // namespace drawtext
