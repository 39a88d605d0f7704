// The element info pop-up of the element dialogs' device function list.
#include "planwise/element_info.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

constexpr const char* kClassName = "TarvoToolTipWndList";
constexpr int32_t kLabelString = 868, kHiddenString = 318, kShownString = 196, kPlacedString = 446,
                  kPageString = 448;

struct ElementInfoState {
  HWND window = nullptr;
  int32_t row = -1;
  char text[1024] = "";
  HFONT font = nullptr;
  bool registered = false;
  char label[32] = "";
  int32_t backColour = 0xE8FCF8, textColour = 0xA6, delay = 750;
};
ElementInfoState g_info;

std::string Electrical(int32_t id, const char* fallback) {
  char text[256] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

void Destroy() {
  if (g_info.window) DestroyWindow(g_info.window);
  g_info.window = nullptr;
}

bool ClassRegistered() {
  if (g_info.registered) return true;
  WNDCLASSA c{};
  c.style = CS_HREDRAW | CS_VREDRAW | CS_SAVEBITS;
  c.lpfnWndProc = ElementInfoWndProc;
  c.hInstance = ModuleResourceInstance();
  c.hbrBackground = static_cast<HBRUSH>(GetStockObject(DKGRAY_BRUSH));
  c.lpszClassName = kClassName;
  if (!RegisterClassA(&c)) {
    UnregisterClassA(kClassName, ModuleResourceInstance());
    if (!RegisterClassA(&c)) return false;
  }
  g_info.registered = true;
  return true;
}

}  // namespace

std::string ElementInfoText(const logicalnodes::FunctionTypeEntry& entry, ApparatusRecord& record) {
  if (!g_info.label[0]) {
    LoadStringA(ModuleResourceInstance(), kLabelString, g_info.label, sizeof g_info.label);
    if (!g_info.label[0]) {
      const std::string fallback = cp1250::FromUtf8("Elhelyezésre kijelölve........ ");
      std::memcpy(g_info.label, fallback.data(), std::min(fallback.size(), sizeof g_info.label - 1));
    }
  }
  std::string text = std::string(g_info.label) + ": ";
  text += entry.hidden ? Electrical(kHiddenString, "") : Electrical(kShownString, "Kijelölt..");
  text += "!\n" + Electrical(kPlacedString, "");
  bool any = false;
  for (int k = 0; k < logicalnodes::kDeviceSlotCount; ++k) {
    const int32_t slot = entry.slots[k];
    const logicalnodes::DeviceElementSlot* at = slot >= 1 ? logicalnodes::DeviceSlot(record, slot) : nullptr;
    if (!at) continue;
    any = true;
    char line[160];
    std::snprintf(line, sizeof line, "\n    %s= %i.", Electrical(kPageString, "").c_str(), static_cast<int>(at->page));
    text += line;
    const double x = at->x, y = at->y;
    std::snprintf(line, sizeof line, "X=%6.2f[mm],", x);
    text += line;
    std::snprintf(line, sizeof line, "Y=%6.2f[mm]", y);
    text += line;
  }
  if (!any) text += " - " + Electrical(kHiddenString, "") + "!";
  return text;
}

RECT ElementInfoRect(POINT cursor, SIZE text) {
  const int width = text.cx + 8, height = text.cy + 6, half = GetSystemMetrics(SM_CYCURSOR) / 2;
  RECT r{cursor.x, cursor.y + half, 0, 0};
  if (r.left + width > GetSystemMetrics(SM_CXMAXTRACK)) r.left = GetSystemMetrics(SM_CXMAXTRACK) - width;
  if (r.top + height > GetSystemMetrics(SM_CYMAXTRACK) + GetSystemMetrics(SM_CYCAPTION))
    r.top = cursor.y - half - height;
  r.right = r.left + width;
  r.bottom = r.top + height;
  return r;
}

HWND ElementInfoWindow() { return g_info.window; }
int32_t ElementInfoRow() { return g_info.row; }

void ElementInfoModeLoad() {
  int32_t mode[3] = {g_info.backColour, g_info.textColour, g_info.delay};
  GetToolTipMod(mode);
  g_info.backColour = mode[0];
  g_info.textColour = mode[1];
  g_info.delay = mode[2];
}

void ElementInfoMouseMove(HWND dialog, HWND list, HWND under, LPARAM hitAndMessage) {
  if (LOWORD(hitAndMessage) != HTCLIENT || HIWORD(hitAndMessage) != WM_MOUSEMOVE) return;
  if (!list || under != list) {
    KillTimer(dialog, kElementInfoTimer);
    Destroy();
    g_info.row = -1;
    return;
  }
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  const int32_t top = static_cast<int32_t>(SendMessageA(list, LVM_GETTOPINDEX, 0, 0));
  const int32_t page = static_cast<int32_t>(SendMessageA(list, LVM_GETCOUNTPERPAGE, 0, 0));
  int32_t row = top;
  for (; row < top + page; ++row) {
    RECT bounds{};
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageA(list, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&bounds))) continue;
    if (bounds.top < at.y && at.y < bounds.bottom) break;
  }
  if (row == g_info.row && g_info.window) return;
  if (row != g_info.row) Destroy();
  g_info.window = nullptr;
  g_info.row = row;
  logicalnodes::PlanwiseFunctionState& functions = logicalnodes::PlanwiseFunctions();
  if (row < 0 || row >= functions.list.count) return;
  const std::string text = ElementInfoText(functions.list.entries[row], functions.record);
  std::snprintf(g_info.text, sizeof g_info.text, "%s", text.c_str());
  KillTimer(dialog, kElementInfoTimer);
  SetTimer(dialog, kElementInfoTimer, static_cast<UINT>(g_info.delay), nullptr);
}

void ElementInfoTimer(HWND dialog) {
  KillTimer(dialog, kElementInfoTimer);
  if (g_info.window) return;
  if (!ClassRegistered()) {
    BaseMessageBox(dialog, "Window create ERROR!!!", "Create TarvoToolTipWnd", 0x10);
    return;
  }
  g_info.window = CreateWindowExA(0, kClassName, "", WS_POPUP | WS_BORDER, 0, 0, 0, 0, dialog, nullptr,
                                  ModuleResourceInstance(), nullptr);
  if (!g_info.window) return;
  g_info.font = reinterpret_cast<HFONT>(SendMessageA(dialog, WM_GETFONT, 0, 0));
  RECT size{0, 0, 0, 0};
  if (HDC dc = GetDC(g_info.window)) {
    HGDIOBJ old = g_info.font ? SelectObject(dc, g_info.font) : nullptr;
    DrawTextA(dc, g_info.text, -1, &size, DT_CALCRECT | DT_EXPANDTABS);
    if (old) SelectObject(dc, old);
    ReleaseDC(g_info.window, dc);
  }
  POINT cursor{};
  GetCursorPos(&cursor);
  const RECT r = ElementInfoRect(cursor, SIZE{size.right - size.left, size.bottom - size.top});
  MoveWindow(g_info.window, r.left, r.top, r.right - r.left, r.bottom - r.top, FALSE);
  ShowWindow(g_info.window, SW_SHOWNOACTIVATE);
}

LRESULT CALLBACK ElementInfoWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint{};
      HDC dc = BeginPaint(window, &paint);
      RECT client{};
      GetClientRect(window, &client);
      HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(g_info.backColour));
      HGDIOBJ oldBrush = SelectObject(dc, brush);
      HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
      Rectangle(dc, client.left, client.top, client.right + 1, client.bottom + 1);
      HGDIOBJ oldFont = g_info.font ? SelectObject(dc, g_info.font) : nullptr;
      SetTextColor(dc, static_cast<COLORREF>(g_info.textColour));
      SetBkColor(dc, static_cast<COLORREF>(g_info.backColour));
      client.left += 3;
      client.right += 3;
      client.top += 2;
      client.bottom += 2;
      DrawTextA(dc, g_info.text, -1, &client, DT_LEFT | DT_EXPANDTABS);
      if (oldFont) SelectObject(dc, oldFont);
      SelectObject(dc, oldPen);
      SelectObject(dc, oldBrush);
      DeleteObject(brush);
      EndPaint(window, &paint);
      return 0;
    }
    case WM_CREATE: return 0;
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
      DestroyWindow(window);
      g_info.window = nullptr;
      g_info.row = -1;
      return 0;
    default: return DefWindowProcA(window, message, wParam, lParam);
  }
}

void ElementInfoClose(HWND dialog) {
  KillTimer(dialog, kElementInfoTimer);
  Destroy();
  g_info.row = -1;
}

void ElementInfoHide(HWND dialog) {
  KillTimer(dialog, kElementInfoTimer);
  Destroy();
}
