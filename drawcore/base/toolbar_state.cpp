// Toolbar state through the host's callbacks, the root icon palette and the root push
// buttons, the counted wait cursor, the rubber-band cursor and the application hooks.
#include "toolbar_state.h"

#include <cstdio>
#include <cstring>

#include "base_hooks.h"
#include "base_messages.h"
#include "context.h"
#include "drawing_settings_record.h"
#include "message_box.h"
#include "paths.h"
#include "record_buffer_layout.h"
#include "undo_log.h"

using namespace drawbase;

namespace drawbase {
namespace {

RootIconEntry g_RootIcons[ROOT_ICON_COUNT];
char g_RootIconNames[ROOT_ICON_COUNT][9];
bool g_AllRootGroups = true;
bool g_RootIconsVisible = false;
HWND g_RootButtons[7] = {};
HWND g_SymbolWindow = nullptr;
HCURSOR g_PointInputCursor = nullptr;

struct HourGlass {
  int32_t count = 0;
  bool saved = false;
  HCURSOR previous = nullptr;
  HCURSOR wait = nullptr;
} g_Hour;

constexpr int32_t kRootCommands[ROOT_ICON_COUNT] = {
    301,   303,   329,   308,   310,   309,   304,   316,   318,   315,   319,   320,
    314,   317,   317,   302,   305,   330,   312,   313,   332,   501,   502,   507,
    508,   503,   506,   510,   511,   32034, 322,   323,   324,   325,   326,   327,
    368,   369,   367,   19001, 19002, 19005, 19006, 19007, 19008, 29008, 29001, 29002,
    29016, 29009, 29010, 29015, 29006, 29011, 29014, 29013, 29012};
constexpr int kGroupStarts[10] = {0, 6, 15, 18, 21, 27, 30, 36, 39, 45};
// Groups left out on a screen too low for all buttons.
constexpr bool kGroupOnSmallScreen[10] = {true, true, true, true, false,
                                          false, true, true, false, true};
constexpr int32_t kRootButtonIds[7] = {1002, 1003, 1007, 1008, 29007, 1005, 1006};

bool Greyable(int index) {
  if (index == 0 || index == 15 || index == 18 || (index >= 27 && index <= 30)) return false;
  return index < 45;
}

int GroupOf(int index) {
  int group = 0;
  for (int g = 0; g < 10; ++g)
    if (index >= kGroupStarts[g]) group = g;
  return group;
}

bool CallbacksOn() { return Host()->ToolbarCallbacksOn != 0; }

void RootIconTableInit() {
  for (int i = 0; i < ROOT_ICON_COUNT; ++i) {
    std::snprintf(g_RootIconNames[i], sizeof g_RootIconNames[i], "RIcon%02d", i);
    RootIconEntry& e = g_RootIcons[i];
    e = RootIconEntry{};
    e.IconName = g_RootIconNames[i];
    e.ButtonId = ROOT_ICON_FIRST_ID + i;
    e.CommandId = kRootCommands[i];
    e.Greyable = Greyable(i) ? 1 : 0;
  }
  Host()->RootIconTable = g_RootIcons;
}

void RootIconRedraw(int index) {
  const RootIconEntry& e = g_RootIcons[index];
  if (!e.Button) return;
  HWND main = Host()->MainWindowHandle;
  HDC dc = GetDC(main);
  RECT r{};
  GetWindowRect(e.Button, &r);
  POINT corner{r.left, r.top};
  ScreenToClient(main, &corner);
  if (e.Icon) DrawIcon(dc, corner.x, corner.y, e.Icon);
  const bool hatch = e.Greyed || e.Pressed;
  if (hatch || e.Pressed) RootIconFrameDraw(dc, hatch, e.Pressed, index);
  ReleaseDC(main, dc);
}

void RootIconSetPressed(int32_t commandId, uint8_t pressed) {
  if (!g_RootIconsVisible) return;
  for (int i = 0; i < ROOT_ICON_COUNT; ++i) {
    if (g_RootIcons[i].CommandId != commandId) continue;
    g_RootIcons[i].Pressed = pressed;
    RootIconRedraw(i);
    return;
  }
}

}  // namespace

HCURSOR PointInputCursor() { return g_PointInputCursor; }

}  // namespace drawbase

namespace drawbase {

BaseHooks& UpperHooks() {
  static BaseHooks hooks;
  return hooks;
}

}  // namespace drawbase

namespace drawbase {

HWND& SymbolWindow() { return g_SymbolWindow; }

void RootIconScreenFit() {
  RootIconTableInit();
  const int iconHeight = GetSystemMetrics(SM_CYICON);
  const int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  g_AllRootGroups = screenHeight >= Host()->WorkAreaRect.top + 18 + 57 * iconHeight / 3;
}

void RootIconButtonsCreate() {
  ApplDllVezMu* host = Host();
  HWND main = host->MainWindowHandle;
  if (!main) return;
  const int placement = host->RootIconPlacement;
  g_RootIconsVisible = placement == 1 || placement == 3;
  const int iconWidth = GetSystemMetrics(SM_CXICON);
  const int iconHeight = GetSystemMetrics(SM_CYICON);
  const int left = host->WorkAreaRect.right + 19;
  int shown = 0;
  for (int i = 0; i < ROOT_ICON_COUNT; ++i) {
    RootIconEntry& e = g_RootIcons[i];
    if (!RootIconGroupShown(i)) continue;
    if (host->BaseResourceInstance) e.Icon = LoadIconA(host->BaseResourceInstance, e.IconName);
    e.X = left + (shown % 3) * iconWidth;
    e.Y = host->WorkAreaRect.top + (shown / 3) * iconHeight;
    ++shown;
    if (e.Button) continue;
    e.Button = CreateWindowExA(0, "button", "",
                               WS_CHILD | (g_RootIconsVisible ? WS_VISIBLE : 0) | BS_OWNERDRAW,
                               e.X, e.Y, iconWidth, iconHeight, main,
                               reinterpret_cast<HMENU>(static_cast<intptr_t>(e.ButtonId)),
                               nullptr, nullptr);
  }
}

}  // namespace drawbase

TARVO_EXPORT intptr_t CallApplicationHook(int32_t operation, intptr_t a, intptr_t b, intptr_t c) {
  HostApplicationHook hook = Host()->ApplicationHook;
  return hook ? hook(operation, a, b, c) : 0;
}

TARVO_EXPORT void PageToolHookCall(int32_t code, void* data) {
  if (HostPageToolHook hook = Host()->PageToolHook) hook(code, data);
}

TARVO_EXPORT int32_t PressedToolBar(int32_t commandId) {
  if (g_SymbolWindow) SendMessageA(g_SymbolWindow, WM_COMMAND, 2, commandId);
  RootIconPress(commandId);
  ApplDllVezMu* host = Host();
  if (CallbacksOn() && host->PressedToolbarProc) host->PressedToolbarProc(commandId);
  return 0;
}

TARVO_EXPORT int32_t EnabledToolBarAll(void) {
  if (g_SymbolWindow) SendMessageA(g_SymbolWindow, WM_COMMAND, 4, 0);
  RootIconsReleaseAll();
  return SetEnabledToolBar(0);
}

TARVO_EXPORT int32_t EnabledToolBarExact(int32_t commandId) {
  if (g_SymbolWindow) SendMessageA(g_SymbolWindow, WM_COMMAND, 4, commandId);
  RootIconRelease(commandId);
  return SetEnabledToolBar(commandId);
}

TARVO_EXPORT int32_t SetEnabledToolBar(int32_t commandId) {
  ApplDllVezMu* host = Host();
  if (!CallbacksOn()) return 0;
  int32_t changed = 0, undo = 0, redo = 0, selected = 0, moduleSelection = 0, paste = 0;
  if (!g_SymbolWindow) {
    changed = host->ChangeCountWord != -1 ||
              (host->DrawingPositionRecord && host->DrawingPositionRecord->changed == 1) ||
              (host->DrawingSettingsRecord && host->DrawingSettingsRecord->Modified != 0);
    if (host->DrawingUndoRef && *host->DrawingUndoRef) {
      undo = SelectedUndoCommandAvailable(1) != 0;
      redo = SelectedUndoCommandAvailable(2) != 0;
    }
    // The selection list and the base clipboard join here once they are built.
    moduleSelection = CallApplicationHook(13, 0, 0, 0) == 1;
  }
  if (host->EnableToolbarProc)
    host->EnableToolbarProc(commandId, changed, undo, redo, selected, moduleSelection, paste, 0);
  return 0;
}

TARVO_EXPORT int32_t DisabledToolBar(int32_t a, int32_t b) {
  ApplDllVezMu* host = Host();
  if (CallbacksOn() && host->DisableToolbarProc) host->DisableToolbarProc(a, b);
  return 0;
}

TARVO_EXPORT void ToolBarsCommandCall(void) {
  ApplDllVezMu* host = Host();
  if (CallbacksOn() && host->ToolbarCommandProc) host->ToolbarCommandProc();
}

TARVO_EXPORT void ToolBarsMovedCall(void) {
  ApplDllVezMu* host = Host();
  if (CallbacksOn() && host->ToolbarRelayoutProc) host->ToolbarRelayoutProc();
}

TARVO_EXPORT void EnableIcon(int32_t grey) {
  if (!g_RootIconsVisible) return;
  for (int i = 0; i < ROOT_ICON_COUNT; ++i) {
    RootIconEntry& e = g_RootIcons[i];
    if (!e.Greyable) continue;
    e.Greyed = grey ? 1 : 0;
    RootIconRedraw(i);
    if (e.Button) EnableWindow(e.Button, grey ? FALSE : TRUE);
  }
}

TARVO_EXPORT void RootIconDrawItem(int32_t controlId, const DRAWITEMSTRUCT* item) {
  const int index = controlId - ROOT_ICON_FIRST_ID;
  if (!item || index < 0 || index >= ROOT_ICON_COUNT) return;
  const RootIconEntry& e = g_RootIcons[index];
  HWND main = Host()->MainWindowHandle;
  HDC dc = GetDC(main);
  if ((item->itemAction & ODA_SELECT) && (item->itemState & ODS_SELECTED)) {
    RootIconFrameDraw(dc, 1, 1, index);
  } else {
    if (e.Icon) DrawIcon(dc, e.X, e.Y, e.Icon);
    if (e.Greyed)
      RootIconFrameDraw(dc, 1, 0, index);
    else if (e.Pressed)
      RootIconFrameDraw(dc, 1, 1, index);
  }
  ReleaseDC(main, dc);
}

TARVO_EXPORT void RootIconFrameDraw(HDC dc, int32_t hatch, int32_t pressed, int32_t index) {
  if (!dc || index < 0 || index >= ROOT_ICON_COUNT) return;
  const RootIconEntry& e = g_RootIcons[index];
  const int w = GetSystemMetrics(SM_CXICON), h = GetSystemMetrics(SM_CYICON);
  const RECT inner{e.X + 2, e.Y + 2, e.X + w - 2, e.Y + h - 2};
  HBITMAP* patterns = Host()->PatternBitmaps;
  if (hatch && patterns && patterns[10]) {
    HBRUSH brush = CreatePatternBrush(patterns[10]);
    HGDIOBJ oldBrush = SelectObject(dc, brush);
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    const COLORREF oldText = SetTextColor(dc, 0x808080);
    SetROP2(dc, R2_MASKPEN);
    Rectangle(dc, inner.left, inner.top, inner.right + 1, inner.bottom + 1);
    SetROP2(dc, R2_COPYPEN);
    SetTextColor(dc, oldText);
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
    DeleteObject(brush);
  }
  if (!pressed) return;
  BitBlt(dc, inner.left + 2, inner.top + 2, inner.right - inner.left - 2,
         inner.bottom - inner.top - 2, dc, inner.left, inner.top, SRCCOPY);
  HPEN pen = CreatePen(PS_SOLID, 1, 0x646464);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  for (int d = 0; d < 3; ++d) {
    const int in = d == 0 ? 0 : d + 1;
    MoveToEx(dc, inner.right - 1, inner.top + in, nullptr);
    LineTo(dc, inner.left + in, inner.top + in);
    LineTo(dc, inner.left + in, inner.bottom);
  }
  SelectObject(dc, oldPen);
  DeleteObject(pen);
}

TARVO_EXPORT void RootIconPress(int32_t commandId) { RootIconSetPressed(commandId, 1); }
TARVO_EXPORT void RootIconRelease(int32_t commandId) { RootIconSetPressed(commandId, 0); }

TARVO_EXPORT void RootIconsReleaseAll(void) {
  if (!g_RootIconsVisible) return;
  for (int i = 0; i < ROOT_ICON_COUNT; ++i) {
    if (!g_RootIcons[i].Pressed) continue;
    g_RootIcons[i].Pressed = 0;
    RootIconRedraw(i);
  }
}

TARVO_EXPORT int32_t RootIconGroupShown(int32_t index) {
  if (index < 0 || index >= ROOT_ICON_COUNT) return 0;
  return g_AllRootGroups || kGroupOnSmallScreen[GroupOf(index)] ? 1 : 0;
}

TARVO_EXPORT int32_t RootIconGroupEnd(int32_t count) {
  for (int start : kGroupStarts)
    if (count + 1 == start) return 1;
  return 0;
}

TARVO_EXPORT HWND CreateTarvoRootButtonS(void) {
  ApplDllVezMu* host = Host();
  HWND parent = host->ActiveWindowRef && *host->ActiveWindowRef ? *host->ActiveWindowRef
                                                                 : host->MainWindowHandle;
  int height = 20;
  if (HWND combo = GetDlgItem(host->MainWindowHandle, 1009)) {
    RECT r{};
    GetClientRect(combo, &r);
    if (r.bottom > 0) height = r.bottom;
  }
  for (int k = 0; k < 7; ++k) {
    char text[20];
    BaseStringLoad(82 + k, text, sizeof text);
    if (g_RootButtons[k]) DestroyWindow(g_RootButtons[k]);
    g_RootButtons[k] = CreateWindowExA(
        0, "button", text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 261 + 77 * k, 1, 76, height,
        parent, reinterpret_cast<HMENU>(static_cast<intptr_t>(kRootButtonIds[k])), nullptr,
        nullptr);
  }
  return g_RootButtons[6];
}

TARVO_EXPORT void CloseTarvoRootButtonS(void) {
  for (HWND& b : g_RootButtons) {
    if (b) DestroyWindow(b);
    b = nullptr;
  }
}

TARVO_EXPORT int32_t HourGlassOn(void) {
  if (g_Hour.count != 0) return ++g_Hour.count;
  if (!g_Hour.wait) g_Hour.wait = LoadCursorA(nullptr, IDC_WAIT);
  g_Hour.previous = SetCursor(g_Hour.wait);
  g_Hour.saved = true;
  return ++g_Hour.count;
}

TARVO_EXPORT int32_t HourGlassOff(void) {
  if (g_Hour.count == 1 && g_Hour.saved) {
    SetCursor(g_Hour.previous);
    g_Hour.saved = false;
    g_Hour.previous = nullptr;
  }
  if (g_Hour.count > 0) --g_Hour.count;
  return g_Hour.count;
}

TARVO_EXPORT HCURSOR SetRubberCoursor(int32_t show) {
  ApplDllVezMu* host = Host();
  HCURSOR cursor = host->GorgetoKerekZoom != 0 && (host->MouseModeBits & 0x1)
                       ? LoadCursorA(nullptr, IDC_ARROW)
                       : host->WindowCursor;
  g_PointInputCursor = cursor;
  if (show) return SetCursor(cursor);
  return cursor;
}

TARVO_EXPORT void BaseErrorBox(int32_t id) {
  char text[128];
  char caption[64];
  BaseStringLoad(id, text, sizeof text);
  BaseStringLoad(308, caption, sizeof caption);
  BaseMessageBox(GetFocus(), text, caption, MB_ICONSTOP);
}
