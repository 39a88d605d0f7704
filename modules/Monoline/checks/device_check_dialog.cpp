// The question-error dialog of the device check: the findings painted once without
// drawing to measure them, the dialog sized to them and centred over the main window,
// then painted into control 32101 (each finding with the stop icon, its message word
// wrapped, its label and value rows, the failing values red).
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "checks/device_check.h"
#include "frame/module_shell.h"
#include "base/monoline_module_state.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr int kPaintArea = 32101, kHelpButton = 2082;
// The variant's help keeps 302 for the first page of the IEC 61850 settings.
constexpr int kHelpTopic = 306;
constexpr int kMargin = 6, kIconSize = 32, kAreaWidth = 420;
constexpr COLORREF kRed = RGB(200, 0, 0), kBlack = RGB(0, 0, 0);

HFONT g_valueFont = nullptr;

// Paints (or, with draw false, only measures) the findings into the rectangle's width:
// the height they take.
int FindingsPaint(HDC dc, const RECT& area, bool draw, HINSTANCE resources, HFONT dialogFont) {
  const std::vector<DeviceCheckLine> lines = DeviceCheckLines();
  const HGDIOBJ kept = SelectObject(dc, dialogFont);
  SIZE label{};
  const std::string widest = "Névleges feszültsége:"_cp.c_str();
  GetTextExtentPoint32A(dc, widest.c_str(), static_cast<int>(widest.size()), &label);
  const int labelWidth = label.cx + 2 * GetSystemMetrics(SM_CXDLGFRAME);
  TEXTMETRICA metrics{};
  GetTextMetricsA(dc, &metrics);
  const int rowHeight = metrics.tmHeight + 2;
  int y = area.top + kMargin;
  SetBkMode(dc, TRANSPARENT);
  for (const DeviceCheckLine& line : lines) {
    switch (line.kind) {
      case DeviceCheckLine::kSeparator:
        if (draw) {
          MoveToEx(dc, area.left + kMargin, y + 2, nullptr);
          LineTo(dc, area.right - kMargin, y + 2);
        }
        y += 5;
        break;
      case DeviceCheckLine::kMessage: {
        char text[512] = "";
        LoadStringA(resources, static_cast<UINT>(line.id), text, sizeof text);
        RECT r{area.left + kMargin + kIconSize + kMargin, y, area.right - kMargin, y};
        SelectObject(dc, dialogFont);
        DrawTextA(dc, text, -1, &r, DT_WORDBREAK | DT_CALCRECT | DT_NOPREFIX);
        r.right = area.right - kMargin;
        if (draw) {
          DrawIconEx(dc, area.left + kMargin, y, LoadIconA(resources, "IconStop"), kIconSize, kIconSize, 0, nullptr,
                     DI_NORMAL);
          SetTextColor(dc, kBlack);
          DrawTextA(dc, text, -1, &r, DT_WORDBREAK | DT_NOPREFIX);
        }
        y += std::max<int>(kIconSize, r.bottom - r.top) + 2;
        break;
      }
      case DeviceCheckLine::kRow: {
        if (draw) {
          SelectObject(dc, dialogFont);
          SetTextColor(dc, kBlack);
          TextOutA(dc, area.left + kMargin, y, line.label.c_str(), static_cast<int>(line.label.size()));
          SelectObject(dc, g_valueFont ? g_valueFont : dialogFont);
          SetTextColor(dc, line.red ? kRed : kBlack);
          TextOutA(dc, area.left + kMargin + labelWidth, y, line.value.c_str(), static_cast<int>(line.value.size()));
        }
        y += rowHeight;
        break;
      }
    }
  }
  SelectObject(dc, kept);
  return y + kMargin - area.top;
}

HFONT DialogFont(HWND dialog) {
  const HFONT font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  return font ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Sizes the paint area to the findings, the buttons under it, and centres the dialog
// over the main window's client area.
void Layout(HWND dialog) {
  HWND area = GetDlgItem(dialog, kPaintArea);
  HDC dc = GetDC(dialog);
  const RECT measure{0, 0, kAreaWidth, 0};
  const int height = FindingsPaint(dc, measure, false, ModuleResourceInstance(), DialogFont(dialog));
  ReleaseDC(dialog, dc);
  MoveWindow(area, kMargin, kMargin, kAreaWidth, height, FALSE);
  RECT button{};
  GetWindowRect(GetDlgItem(dialog, IDOK), &button);
  const int bw = button.right - button.left, bh = button.bottom - button.top;
  const int top = kMargin + height + kMargin;
  const int right = kMargin + kAreaWidth;
  MoveWindow(GetDlgItem(dialog, kHelpButton), kMargin, top, bw, bh, FALSE);
  MoveWindow(GetDlgItem(dialog, IDOK), right - bw, top, bw, bh, FALSE);
  HWND cancel = GetDlgItem(dialog, IDCANCEL);
  MoveWindow(cancel, right - 2 * bw - kMargin, top, bw, bh, FALSE);
  ShowWindow(cancel, DeviceCheck().cancel ? SW_SHOW : SW_HIDE);
  RECT frame{0, 0, right + kMargin, top + bh + kMargin};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongA(dialog, GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLongA(dialog, GWL_EXSTYLE)));
  const int width = frame.right - frame.left, total = frame.bottom - frame.top;
  RECT client{};
  HWND main = ModuleMainWindow();
  POINT origin{0, 0};
  if (main) {
    GetClientRect(main, &client);
    ClientToScreen(main, &origin);
  }
  const int x = origin.x + (client.right - client.left - width) / 2;
  const int y = origin.y + (client.bottom - client.top - total) / 2;
  MoveWindow(dialog, std::max(x, 0), std::max(y, 0), width, total, TRUE);
}

INT_PTR CALLBACK QuestionErrorProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_valueFont = CreateFontA(6, 6, 0, 0, 600, 0, 0, 0, EASTEUROPE_CHARSET, 0, 0, 0, 0, "MS Sans Serif");
      Layout(dialog);
      return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kPaintArea) return FALSE;
      FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
      FindingsPaint(item->hDC, item->rcItem, true, ModuleResourceInstance(), DialogFont(dialog));
      return TRUE;
    }
    case WM_HELP:
      SingleLineVariantHelp(dialog, kHelpTopic);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: SingleLineVariantHelp(dialog, kHelpTopic); return TRUE;
        default: return FALSE;
      }
    case WM_DESTROY:
      if (g_valueFont) DeleteObject(g_valueFont);
      g_valueFont = nullptr;
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

int32_t DeviceCheckDialog(HWND owner) {
  const char* name = DeviceCheck().pelo ? "QuestionErrorBoxQXVPelo" : "QuestionErrorBox";
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), name, owner, QuestionErrorProc, 0);
  return result == 1 ? 0 : 1;
}
