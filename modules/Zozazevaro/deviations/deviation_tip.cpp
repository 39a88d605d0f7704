// The deviation register's entry tip window: the row under the cursor, the entries of
// its page measured into three columns, and the painting of the message and the table.
#include "deviation_tip.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"

using namespace modulekit;

namespace {

constexpr char kClass[] = "TarvoTextToolTipWnd";
constexpr int kEmptyRow = 32000;
constexpr int kDateFlags = 17;

struct TipState {
  HWND window = nullptr;
  bool registered = false;
  std::string message;
  bool table = false;
  std::vector<deviationlists::DeviationEntry> entries;
  int line = 0;
  int name = 40, earliest = 50, latest = 50;
  POINT last{-1, -1};
};
TipState g_tip;

HFONT TipFont() { return ModuleHost() ? ModuleHost()->DialogFont : nullptr; }

bool MarksShown() { return IsDiffrent(4) != 0; }

SIZE Measure(HDC dc, const std::string& text) {
  SIZE size{0, 0};
  GetTextExtentPoint32A(dc, text.c_str(), static_cast<int>(text.size()), &size);
  return size;
}

void Paint(HWND window) {
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(window, &ps);
  RECT client;
  GetClientRect(window, &client);
  const COLORREF back = ModuleHost() ? ModuleHost()->ToolWindowBrush : 0xE1FFFF;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &client, brush);
  DeleteObject(brush);
  HGDIOBJ font = TipFont() ? SelectObject(dc, TipFont()) : nullptr;
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, ModuleHost() ? ModuleHost()->ToolWindowTextColor : 0);
  RECT text{3, 2, client.right - 3, 2 + g_tip.line};
  DrawTextA(dc, g_tip.message.c_str(), -1, &text, DT_WORDBREAK | DT_NOPREFIX);
  if (g_tip.table) {
    const int left = client.left + 3, row = g_tip.line + 4;
    const int x0 = left + 2, y0 = text.top + g_tip.line + 2;
    const int h = static_cast<int>(g_tip.entries.size() + 1) * row + 1;
    const int x1 = left + g_tip.name + g_tip.earliest + g_tip.latest + 14;
    HPEN pen = CreatePen(PS_SOLID, 1, 0x7F7F7F);
    HGDIOBJ old = SelectObject(dc, pen);
    for (int o = 0; o <= 1; ++o) {
      MoveToEx(dc, x0 - o, y0 - o, nullptr);
      LineTo(dc, x1 + o, y0 - o);
      LineTo(dc, x1 + o, y0 + h + o);
      LineTo(dc, x0 - o, y0 + h + o);
      LineTo(dc, x0 - o, y0 - o);
    }
    for (int y = y0 + row; y < y0 + h; y += row) {
      MoveToEx(dc, x0, y, nullptr);
      LineTo(dc, x1, y);
      if (y == y0 + row) {
        MoveToEx(dc, x0, y + 1, nullptr);
        LineTo(dc, x1, y + 1);
      }
    }
    const int split1 = left + g_tip.name + 2, split2 = split1 + g_tip.earliest + 4;
    for (int x : {split1, split2}) {
      MoveToEx(dc, x, y0, nullptr);
      LineTo(dc, x, y0 + h);
    }
    SelectObject(dc, old);
    DeleteObject(pen);
    SetTextColor(dc, 0x000000);
    RECT cell{x0, y0 + 2, split1, y0 + row};
    DrawTextA(dc, "Név"_cp, -1, &cell, DT_CENTER | DT_SINGLELINE | DT_NOPREFIX);
    cell = RECT{split1 + 3, y0 + 2, split2, y0 + row};
    DrawTextA(dc, "Legelső"_cp, -1, &cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    cell = RECT{split2 + 3, y0 + 2, x1, y0 + row};
    DrawTextA(dc, "Legutolsó"_cp, -1, &cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
    int y = y0 + row + 2;
    for (const deviationlists::DeviationEntry& e : g_tip.entries) {
      const std::string texts[3] = {std::string(e.name, strnlen(e.name, sizeof e.name)), DeviationTipTime(e.earliest),
                                    DeviationTipTime(e.latest)};
      const int lefts[3] = {x0 + 3, split1 + 3, split2 + 3}, rights[3] = {split1, split2, x1};
      for (int c = 0; c < 3; ++c) {
        cell = RECT{lefts[c], y, rights[c], y + row};
        DrawTextA(dc, texts[c].c_str(), -1, &cell, DT_LEFT | DT_SINGLELINE | DT_NOPREFIX);
      }
      y += row;
    }
  }
  if (font) SelectObject(dc, font);
  EndPaint(window, &ps);
}

LRESULT CALLBACK DeviationTipWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: Paint(window); return 0;
    case WM_CREATE: return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      DestroyWindow(window);
      if (g_tip.window == window) g_tip.window = nullptr;
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

bool ClassRegistered() {
  if (g_tip.registered) return true;
  WNDCLASSA wc{};
  wc.style = CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS;
  wc.lpfnWndProc = DeviationTipWndProc;
  wc.hInstance = GetModuleHandleA(nullptr);
  wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  wc.lpszClassName = kClass;
  if (!RegisterClassA(&wc)) {
    UnregisterClassA(kClass, wc.hInstance);
    if (!RegisterClassA(&wc)) {
      MessageBoxA(nullptr, "Window create ERROR!!!", "Create TarvoTextToolTipWnd", MB_OK | MB_ICONSTOP);
      return false;
    }
  }
  g_tip.registered = true;
  return true;
}

// The page table index of the row under the cursor, or -1.
int RowUnderCursor(HWND list, POINT cursor) {
  ScreenToClient(list, &cursor);
  const int top = ListView_GetTopIndex(list);
  RECT item{};
  if (!ListView_GetItemRect(list, top, &item, LVIR_BOUNDS)) return -1;
  const int height = item.bottom - item.top;
  if (cursor.x < item.left || cursor.x > item.right || cursor.y < item.top || height <= 0) return -1;
  const int row = top + (cursor.y - item.top) / height;
  if (row >= ListView_GetItemCount(list)) return -1;
  LVITEMA lv{};
  lv.mask = LVIF_PARAM;
  lv.iItem = row;
  if (!ListView_GetItem(list, &lv)) return -1;
  const int data = static_cast<int>(lv.lParam);
  if (data < 0 || data == kEmptyRow || data >= deviationlists::DeviationPageCount()) return -1;
  return data;
}

}  // namespace

const char* DeviationTipMessage(bool deviation) {
  return deviation ? "A lapon eltérés bejegyzést helyeztek el!"_cp : "Ezen a lapon nincs eltérés bejegyzés!"_cp;
}

std::string DeviationTipTime(const FILETIME& time) {
  if (time.dwLowDateTime == 0 && time.dwHighDateTime == 0) return "-";
  FILETIME local{};
  SYSTEMTIME shown{};
  FileTimeToLocalFileTime(&time, &local);
  FileTimeToSystemTime(&local, &shown);
  char text[64] = "";
  DateString(text, shown, kDateFlags);
  return text;
}

HWND DeviationEntryTipWindow() { return g_tip.window; }

void HideDeviationEntryTip(HWND dialog) {
  if (!MarksShown()) return;
  KillTimer(dialog, kDeviationTipTimer);
  if (g_tip.window) DestroyWindow(g_tip.window);
  g_tip.window = nullptr;
}

void ArmDeviationEntryTip(HWND dialog, HWND list) {
  if (!MarksShown()) return;
  POINT cursor;
  GetCursorPos(&cursor);
  if (WindowFromPoint(cursor) != list) {
    HideDeviationEntryTip(dialog);
    return;
  }
  if (cursor.x == g_tip.last.x && cursor.y == g_tip.last.y) return;
  g_tip.last = cursor;
  HideDeviationEntryTip(dialog);
  const int delay = ModuleHost() && ModuleHost()->ToolWindowDelay > 0 ? ModuleHost()->ToolWindowDelay : 500;
  SetTimer(dialog, kDeviationTipTimer, static_cast<UINT>(delay), nullptr);
}

void ShowDeviationEntryTip(HWND dialog, HWND list) {
  KillTimer(dialog, kDeviationTipTimer);
  if (g_tip.window) DestroyWindow(g_tip.window);
  g_tip.window = nullptr;
  if (!MarksShown()) return;
  POINT cursor;
  GetCursorPos(&cursor);
  const int index = RowUnderCursor(list, cursor);
  deviationlists::DeviationPageRecord record{};
  if (index < 0 || !deviationlists::DeviationPageRead(index, record) || !ClassRegistered()) return;
  g_tip.table = record.deviation != 0;
  g_tip.message = DeviationTipMessage(g_tip.table);
  g_tip.entries.clear();
  g_tip.window = CreateWindowExA(WS_EX_TOOLWINDOW, kClass, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, dialog, nullptr,
                                 GetModuleHandleA(nullptr), nullptr);
  if (!g_tip.window) return;
  HDC dc = GetDC(g_tip.window);
  HGDIOBJ font = TipFont() ? SelectObject(dc, TipFont()) : nullptr;
  const SIZE message = Measure(dc, g_tip.message);
  g_tip.line = message.cy;
  int width = message.cx, height = message.cy;
  if (g_tip.table) {
    deviationlists::DeviationEntry slots[deviationlists::kDeviationEntriesPerPage];
    const int n = deviationlists::GetPageDeviationEntries(slots, index + 1);
    g_tip.entries.assign(slots, slots + n);
    g_tip.name = 40;
    g_tip.earliest = g_tip.latest = 50;
    for (const deviationlists::DeviationEntry& e : g_tip.entries) {
      g_tip.name = std::max(g_tip.name, static_cast<int>(Measure(dc, std::string(e.name, strnlen(e.name, 36))).cx) + 12);
      g_tip.earliest = std::max(g_tip.earliest, static_cast<int>(Measure(dc, DeviationTipTime(e.earliest)).cx) + 12);
      if (e.latest.dwLowDateTime || e.latest.dwHighDateTime)
        g_tip.latest = std::max(g_tip.latest, static_cast<int>(Measure(dc, DeviationTipTime(e.latest)).cx) + 12);
    }
    g_tip.name = std::max(g_tip.name, static_cast<int>(Measure(dc, "Név"_cp.c_str()).cx) + 4);
    g_tip.earliest = std::max(g_tip.earliest, static_cast<int>(Measure(dc, "Legelső"_cp.c_str()).cx) + 4);
    g_tip.latest = std::max(g_tip.latest, static_cast<int>(Measure(dc, "Legutolsó"_cp.c_str()).cx) + 4);
    height += (g_tip.line + 4) * static_cast<int>(g_tip.entries.size() + 1) + 8;
    width = std::max(width, g_tip.name + g_tip.earliest + g_tip.latest + 16);
  }
  if (font) SelectObject(dc, font);
  ReleaseDC(g_tip.window, dc);
  width += 8;
  height += 6;
  const int cursorHeight = GetSystemMetrics(SM_CYCURSOR);
  int x = cursor.x, y = cursor.y + cursorHeight / 2;
  const int maxWidth = GetSystemMetrics(SM_CXMAXTRACK), maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  if (x + width > maxWidth) x = std::max(0, maxWidth - width);
  if (y + height > maxHeight + GetSystemMetrics(SM_CYCAPTION)) y = cursor.y - cursorHeight / 2 - height;
  SetWindowPos(g_tip.window, HWND_TOP, x, y, width, height, SWP_NOACTIVATE | SWP_SHOWWINDOW);
}
