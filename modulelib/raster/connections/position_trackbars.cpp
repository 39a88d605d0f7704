// The position picker and the offset trackbars of the name text dialogs.
#include "raster/connections/position_trackbars.h"

#include <initializer_list>

#include "win32_commctrl.h"
#include "win32_gdi.h"
#include "win32_user.h"

namespace raster {

namespace {

// Paints the nine-square position picker and fits two trackbars along the bottom and right edges
// of a sample control. The trackbars' handles are kept in one shared PositionTrackbars, filled by
// CreatePositionTrackbars. PositionTrackbarsSet turns an offset between -range and range into
// trackbar steps, and PositionTrackbarDx and PositionTrackbarDy turn steps back into offsets.
constexpr int kPicker = 2050, kPickerFirst = 2051;
constexpr int kSample = 1616, kSampleFrame = 10304;

}  // namespace

// Squares have consecutive ids, 2051 to 2059 for positions 0 to 8; a position outside 0 to 8
// leaves all of them white. The painting goes straight to the controls, so it has to be repeated
// after they repaint themselves.
void DrawPositionPicker(HWND dialog, int32_t position) {
  HWND frame = GetDlgItem(dialog, kPicker);
  if (HDC dc = frame ? GetDC(frame) : nullptr) {
    RECT r{};
    GetClientRect(frame, &r);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(WHITE_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    HPEN dotted = CreatePen(PS_DOT, 1, RGB(0, 0, 0));
    SelectObject(dc, dotted);
    const int mx = (r.left + r.right) / 2, my = (r.top + r.bottom) / 2;
    MoveToEx(dc, mx, r.top, nullptr);
    LineTo(dc, mx, r.bottom);
    MoveToEx(dc, r.left, my, nullptr);
    LineTo(dc, r.right, my);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    // The pen may be deleted only now that the old one is selected back into the device context.
    DeleteObject(dotted);
    ReleaseDC(frame, dc);
  }
  for (int i = 0; i < 9; ++i) {
    HWND square = GetDlgItem(dialog, kPickerFirst + i);
    HDC dc = square ? GetDC(square) : nullptr;
    if (!dc) continue;
    RECT r{};
    GetClientRect(square, &r);
    HGDIOBJ oldBrush = SelectObject(dc, GetStockObject(i == position ? BLACK_BRUSH : WHITE_BRUSH));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(BLACK_PEN));
    Rectangle(dc, r.left, r.top, r.right, r.bottom);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    ReleaseDC(square, dc);
  }
}

PositionTrackbars& DialogPositionTrackbars() {
  static PositionTrackbars bars;
  return bars;
}

void CreatePositionTrackbars(HWND dialog) {
  PositionTrackbarsCreate(dialog, kSampleFrame, kSample, &DialogPositionTrackbars());
}

// Measures the frame as it stands now. When frameId equals sampleId the sample itself is measured
// and shrunk, so a second call would shrink it again and create a second pair of bars.
void PositionTrackbarsCreate(HWND dialog, int frameId, int sampleId, PositionTrackbars* bars) {
  if (!bars) return;
  HWND frame = GetDlgItem(dialog, frameId);
  HWND sample = GetDlgItem(dialog, sampleId);
  if (!frame || !sample) return;
  RECT r{};
  GetWindowRect(frame, &r);
  // MoveWindow and the new child windows need client coordinates of the dialog, while
  // GetWindowRect gives screen ones.
  POINT corner{r.left, r.top};
  ScreenToClient(dialog, &corner);
  // A frame of its own has a caption above and a border round the sample.
  const bool framed = frameId != sampleId;
  const int fx = framed ? GetSystemMetrics(SM_CXDLGFRAME) : 0, fy = framed ? GetSystemMetrics(SM_CYDLGFRAME) : 0;
  const int x = corner.x + fx, y = corner.y + fy + (framed ? 12 : 0);
  // Leaves 26 pixels for each bar, and 12 more in height for the caption. A 200 by 150 frame with
  // 3-pixel borders gives a 168 by 106 sample; without a frame of its own it is 174 by 124.
  const int width = (r.right - r.left) - 2 * fx - 26, height = (r.bottom - r.top) - 2 * fy - (framed ? 38 : 26);
  MoveWindow(sample, x, y, width, height, TRUE);
  HINSTANCE instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(dialog, GWLP_HINSTANCE));
  bars->horizontal = CreateWindowExA(0, TRACKBAR_CLASSA, "Trackbar Control",
                                     WS_CHILD | WS_VISIBLE | TBS_HORZ | TBS_TOP | TBS_AUTOTICKS, x, y + height, width,
                                     26, dialog, nullptr, instance, nullptr);
  bars->vertical = CreateWindowExA(0, TRACKBAR_CLASSA, "Trackbar Control",
                                   WS_CHILD | WS_VISIBLE | TBS_VERT | TBS_TOP | TBS_AUTOTICKS, x + width, y, 26, height,
                                   dialog, nullptr, instance, nullptr);
  for (HWND bar : {bars->horizontal, bars->vertical})
    if (bar) SendMessageA(bar, TBM_SETRANGE, TRUE, MAKELPARAM(0, kPositionTrackbarSteps));
}

double PositionTrackbarDx(int32_t position, double range) {
  return position * 2 * range / kPositionTrackbarSteps - range;
}

// Runs opposite to PositionTrackbarDx because a vertical trackbar has its minimum at the top: step
// 0 gives +range, the middle 0 and the last step -range.
double PositionTrackbarDy(int32_t position, double range) {
  return range - position * 2 * range / kPositionTrackbarSteps;
}

void PositionTrackbarsSet(const PositionTrackbars& bars, double dx, double dy, double range) {
  int32_t x = 0, y = 0;
  // Offsets at or beyond the limits go to the end steps, which also keeps a range of 0 away from
  // the division below. With range 10, dx 5 gives 15/20, three quarters of the steps; the cast
  // drops any fraction of a step.
  if (dx <= -range) x = 0;
  else if (dx >= range) x = kPositionTrackbarSteps;
  else x = static_cast<int32_t>((range + dx) * kPositionTrackbarSteps / (2 * range));
  if (dy <= -range) y = kPositionTrackbarSteps;
  else if (dy >= range) y = 0;
  else y = static_cast<int32_t>((range - dy) * kPositionTrackbarSteps / (2 * range));
  if (bars.horizontal) SendMessageA(bars.horizontal, TBM_SETPOS, TRUE, x);
  if (bars.vertical) SendMessageA(bars.vertical, TBM_SETPOS, TRUE, y);
}

}  // namespace raster
