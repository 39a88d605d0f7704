// The confirmation report painted line by line in the report font.
#include "confirm_report.h"

#include <algorithm>
#include <cstdio>

#include "../base/context.h"
#include "dictionary.h"
#include "message_box.h"

namespace drawtext {
namespace {

// Lays out a list of report lines from top to bottom in one owner-drawn control of a dialog.
// Opening a box makes the font, stores the build function and runs the layout without drawing to
// get the height. Each draw request then builds the report afresh and runs the same layout with
// drawing on. Font and build function are shared state for one box, set on opening and cleared on
// WM_DESTROY.
constexpr int32_t kReportControl = 34102;

HFONT LineFont(HWND dialog, HFONT font, const ReportLine& line) {
  if (line.dialogFont || !font) return reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  return font;
}

int32_t LineHeight(HDC dc) {
  TEXTMETRICA m{};
  GetTextMetricsA(dc, &m);
  return std::max<int32_t>(m.tmHeight, 1) + kReportLineGap;
}

void IconAt(HDC dc, const char* name, int32_t x, int32_t y) {
  HICON icon = LoadIconA(static_cast<HINSTANCE>(drawbase::Host()->BaseResourceInstance), name);
  // Zero width and height without DI_DEFAULTSIZE draw the icon at its own size. Icons from
  // LoadIconA are shared, so none is destroyed here.
  if (icon) DrawIconEx(dc, x, y, icon, 0, 0, 0, nullptr, DI_NORMAL);
}

int32_t PaintOn(HWND dialog, HWND control, HDC dc, HFONT font, const Report& report, bool draw) {
  RECT area{};
  GetClientRect(control, &area);
  const int32_t saved = SaveDC(dc);
  if (draw) {
    IntersectClipRect(dc, area.left, area.top, area.right, area.bottom);
    SetBkMode(dc, TRANSPARENT);
  }
  int32_t y = 0, lastTop = 0, lastHeight = 0, headingIndent = 0;
  for (const ReportLine& line : report.lines) {
    y += line.gapBefore;
    if (line.separator) {
      if (draw) {
        HPEN pen = CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
        HGDIOBJ old = SelectObject(dc, pen);
        MoveToEx(dc, area.left, y + kReportSeparatorHeight / 2, nullptr);
        LineTo(dc, area.right, y + kReportSeparatorHeight / 2);
        // The old pen goes back first, because a pen still selected into a DC must not be deleted.
        SelectObject(dc, old);
        DeleteObject(pen);
      }
      y += kReportSeparatorHeight;
      // Skipping the end of the loop keeps lastTop and lastHeight on the last text line, even when
      // a separator closes the report.
      continue;
    }
    // Selected when measuring too, since LineHeight reads the metrics of the DC's current font.
    if (HFONT f = LineFont(dialog, font, line)) SelectObject(dc, f);
    const int32_t height = LineHeight(dc);
    if (line.heading) {
      SIZE extent{};
      GetTextExtentPoint32A(dc, line.label.c_str(), static_cast<int>(line.label.size()), &extent);
      // Holds until the next heading: a label 50 pixels wide starts its underHeading lines at 54,
      // plus their own indent.
      headingIndent = extent.cx + 4;
    }
    if (draw) {
      SetTextColor(dc, line.colour);
      RECT cell{area.left + line.indent + (line.underHeading ? headingIndent : 0), y, area.right, y + height};
      DrawTextA(dc, line.label.c_str(), -1, &cell, (line.centred ? DT_CENTER : DT_LEFT) | DT_SINGLELINE | DT_NOPREFIX);
      // A count of zero is still printed, as "0."; only kReportNoCount leaves the right edge
      // empty.
      if (line.count != kReportNoCount) {
        char count[24];
        std::snprintf(count, sizeof count, "%i.", static_cast<int>(line.count));
        DrawTextA(dc, count, -1, &cell, DT_RIGHT | DT_SINGLELINE | DT_NOPREFIX);
      }
    }
    lastTop = y;
    lastHeight = height;
    y += height;
  }
  RestoreDC(dc, saved);
  if (draw) {
    HDC whole = GetDC(dialog);
    if (whole) {
      IconAt(whole, "IconHand", 4, 4);
      if (report.closingIcon) {
        RECT r{};
        GetWindowRect(control, &r);
        POINT top{r.left, r.top};
        ScreenToClient(dialog, &top);
        const int32_t size = GetSystemMetrics(SM_CYICON);
        // Centres the icon on the last line: with lastTop 40, lastHeight 15 and a 32 pixel icon it
        // starts 31 pixels below the control's top.
        IconAt(whole, report.closingIcon, 4, top.y + lastTop + lastHeight / 2 - size / 2);
      }
      ReleaseDC(dialog, whole);
    }
  }
  return y;
}

}  // namespace

int32_t ReportPaint(HWND dialog, HFONT font, const Report& report, bool draw) {
  HWND control = GetDlgItem(dialog, kReportControl);
  HDC dc = control ? GetDC(control) : nullptr;
  if (!dc) return 0;
  const int32_t height = PaintOn(dialog, control, dc, font, report, draw);
  ReleaseDC(control, dc);
  return height;
}

namespace {
HFONT g_ReportFont = nullptr;
Report (*g_ReportBuild)() = nullptr;
}  // namespace

void ConfirmReportOpen(HWND dialog, Report (*build)()) {
  if (g_ReportFont) DeleteObject(g_ReportFont);
  g_ReportFont = CreateHfontForDlg(6, 6, 600, "MS Sans Serif", EASTEUROPE_CHARSET);
  g_ReportBuild = build;
  // The font must exist by now, as the measured height depends on it.
  ListDialogFitHeight(GetWindow(dialog, GW_OWNER), dialog, ReportPaint(dialog, g_ReportFont, build(), false));
}

bool ConfirmReportMessage(HWND dialog, UINT message, LPARAM lParam) {
  if (message == WM_DESTROY) {
    if (g_ReportFont) DeleteObject(g_ReportFont);
    g_ReportFont = nullptr;
    g_ReportBuild = nullptr;
    return false;
  }
  if (message != WM_DRAWITEM) return false;
  const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
  if (!d || d->CtlID != kReportControl || !g_ReportBuild) return false;
  // The text is drawn transparently, so the old content has to be covered first.
  FillRect(d->hDC, &d->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  PaintOn(dialog, d->hwndItem, d->hDC, g_ReportFont, g_ReportBuild(), true);
  return true;
}

}  // namespace drawtext
