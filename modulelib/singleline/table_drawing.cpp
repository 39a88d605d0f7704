// The lines, texts and dialog places that the single-line tables share.
#include "table_drawing.h"

#include "frame/module_shell.h"
#include "record_api.h"
#include "text_measure.h"
#include "work_area.h"

void TableLineWrite(const LineAttrib& attrib, double x1, double y1, double x2, double y2) {
  const double points[4] = {x1, y1, x2, y2};
  SetLine(&attrib, 2, points);
  record_write(REC_POLYLINE);
}

void TableTextWrite(const TextAttrib& attrib, double x, double y, const std::string& text) {
  if (text.empty() || text.size() >= 255) return;
  const double position[2] = {x, y};
  SetText(&attrib, static_cast<int32_t>(text.size()), position, text.c_str());
  record_write(REC_TEXT);
}

double TableTextLength(const TextAttrib& attrib, const std::string& text) {
  if (text.empty()) return 0.0;
  TextAttrib a = attrib;
  return TxtBefHosszUserKiszamol(&a, text.c_str(), static_cast<int32_t>(text.size()));
}

TextAttrib TableTextAttrib(int32_t color, int32_t bold, int32_t position, double width, double height) {
  TextAttrib a{};
  a.color = color;
  a.bold = bold;
  a.alignment = position;
  a.paperSize = 1;
  a.keepUpsideDown = 1;
  a.width = width;
  a.height = height;
  return a;
}

void DialogPlaceInDrawing(HWND dialog, int32_t x, int32_t y, POINT fallback) {
  POINT at{x, y};
  if (HWND main = ModuleMainWindow()) ClientToScreen(main, &at);
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int right = left + GetSystemMetrics(SM_CXVIRTUALSCREEN), bottom = top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
  if (at.x < left || at.y < top || at.x >= right - 50 || at.y >= bottom - 50)
    at = POINT{left + fallback.x, top + fallback.y};
  SetWindowPos(dialog, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

POINT DialogPointInDrawing(HWND dialog) {
  RECT own{};
  GetWindowRect(dialog, &own);
  POINT at{own.left, own.top};
  if (HWND main = ModuleMainWindow()) ScreenToClient(main, &at);
  return at;
}
