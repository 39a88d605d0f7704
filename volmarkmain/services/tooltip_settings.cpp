// The module resource registry and the tooltip state and appearance that every module's
// dialogs share; the state and appearance are kept in the user settings file "User.ini"
// ([ToolTip]), read at the shell build and written back at its save when changed.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "dialog_tooltips.h"
#include "shell_startup.h"
#include "services.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

namespace volmark {
namespace {

struct ToolTipModeRecord {
  int32_t backColour;
  int32_t textColour;
  int32_t delay;
};

HINSTANCE g_ModuleResources = nullptr;
int32_t g_ToolTipState = 1;
ToolTipModeRecord g_Mode = {0xE8FCF8, 0xA6, 750};
char g_ToolTipText[2048] = {};

struct Setting {
  const char* key;
  int32_t* value;
  int32_t fallback, low, high;
};

void UserIni(char* path, int32_t size) { InsertDriveName("\\TarvoWin32\\UserSettings\\User.ini", path, size); }

template <class F>
void ForEachSetting(F f) {
  const Setting settings[] = {{"OnOff", &g_ToolTipState, 1, 0, 1},
                              {"Time", &g_Mode.delay, 750, 10, 10000},
                              {"BackColor", &g_Mode.backColour, 0xE8FCF8, 0, 0xFFFFFF},
                              {"TextColor", &g_Mode.textColour, 0xA6, 0, 0xFFFFFF}};
  for (const Setting& s : settings) f(s);
}

int32_t Clamped(int32_t v, int32_t low, int32_t high) { return v < low ? low : v > high ? high : v; }

}  // namespace

void ToolTipSettingsLoad() {
  char path[MAX_PATH] = {};
  UserIni(path, sizeof path);
  ForEachSetting([&](const Setting& s) {
    *s.value = Clamped(static_cast<int32_t>(GetPrivateProfileIntA("ToolTip", s.key, s.fallback, path)), s.low, s.high);
  });
}

void ToolTipSettingsSave() {
  char path[MAX_PATH] = {};
  UserIni(path, sizeof path);
  ForEachSetting([&](const Setting& s) {
    const int32_t stored =
        Clamped(static_cast<int32_t>(GetPrivateProfileIntA("ToolTip", s.key, s.fallback, path)), s.low, s.high);
    if (stored == *s.value) return;
    char text[16];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(*s.value));
    WritePrivateProfileStringA("ToolTip", s.key, text, path);
  });
}

}  // namespace volmark

using namespace volmark;

TARVO_EXPORT HINSTANCE SetModulRc(HINSTANCE instance) { return g_ModuleResources = instance; }
TARVO_EXPORT HINSTANCE GetModulRc(void) { return g_ModuleResources; }
TARVO_EXPORT int32_t SetToolTipState(int32_t state) { return g_ToolTipState = state; }
TARVO_EXPORT int32_t GetToolTipState(void) { return g_ToolTipState; }

TARVO_EXPORT int32_t SetToolTipMod(const int32_t* mode) {
  if (mode) std::memcpy(&g_Mode, mode, sizeof g_Mode);
  return g_Mode.delay;
}

TARVO_EXPORT int32_t GetToolTipMod(int32_t* mode) {
  if (mode) std::memcpy(mode, &g_Mode, sizeof g_Mode);
  return g_Mode.delay;
}

TARVO_EXPORT void SetToolTipText(const char* text) {
  std::snprintf(g_ToolTipText, sizeof g_ToolTipText, "%s", text ? text : "");
}

// The dialogs' tooltips.

namespace volmark {
namespace {

int32_t g_TipClassRegistered = 0;

bool On() { return g_ToolTipState != 0; }

HFONT TipFont() { return ShellHost() ? ShellHost()->DialogFont : nullptr; }

LRESULT CALLBACK TipWndProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // A move over the tip closes it; the list's handle stays: the next change of control
  // destroys the gone window again (a no-op) and clears it.
  if (message != WM_PAINT) return DlgToolTipWindowMessage(window, message, wParam, lParam);
  ToolTipPaint(window, static_cast<COLORREF>(g_Mode.backColour), static_cast<COLORREF>(g_Mode.textColour), TipFont(),
               g_ToolTipText, 0);
  return 0;
}

// The current control's text into the shared text; false when there is none to show.
bool TipTextLoad(const ToolTipList* list) {
  const int32_t index = list->Current - 1;
  const int32_t id = list->TextIds[index];
  switch (list->TextSources[index]) {
    case 1:
      ElSysString(id, g_ToolTipText, sizeof g_ToolTipText);
      break;
    case 2:
      g_ToolTipText[0] = 0;
      if (ShellHost()) LoadStringA(ShellHost()->BaseResourceInstance, static_cast<UINT>(id), g_ToolTipText, sizeof g_ToolTipText);
      break;
    case 3:
    case 4:
      break;
    default:
      g_ToolTipText[0] = 0;
      LoadStringA(g_ModuleResources, static_cast<UINT>(id), g_ToolTipText, sizeof g_ToolTipText);
      break;
  }
  return g_ToolTipText[0] != 0;
}

}  // namespace
}  // namespace volmark

TARVO_EXPORT void SetToolTipWindow(ToolTipList* list, HWND dialog, int32_t controlId, int32_t textId,
                                   int32_t textSource) {
  if (!list || !On() || list->Count >= TOOLTIP_LIST_MAX) return;
  if (dialog) list->Controls[list->Count] = GetDlgItem(dialog, controlId);
  list->TextIds[list->Count] = textId;
  list->TextSources[list->Count] = static_cast<uint8_t>(textSource);
  ++list->Count;
}

TARVO_EXPORT void SetToolTipWindowTextId(ToolTipList* list, HWND control, int32_t textId) {
  if (!list || !On()) return;
  for (int32_t i = 0; i < list->Count && i < TOOLTIP_LIST_MAX; ++i) {
    if (list->Controls[i] != control) continue;
    list->TextIds[i] = textId;
    return;
  }
}

TARVO_EXPORT void SetToolTipWindowTextKind(ToolTipList* list, HWND control, int32_t textId, uint8_t textSource) {
  if (!list || !On()) return;
  for (int32_t i = 0; i < list->Count && i < TOOLTIP_LIST_MAX; ++i) {
    if (list->Controls[i] != control) continue;
    list->TextIds[i] = textId;
    list->TextSources[i] = textSource;
    return;
  }
}

TARVO_EXPORT void CallToolTipWindow(ToolTipList* list, HWND dialog, WPARAM wParam, LPARAM lParam) {
  if (!list || !On()) return;
  DlgToolTipTrack(dialog, list->Controls, std::min<int32_t>(list->Count, TOOLTIP_LIST_MAX), &list->Current,
                  &list->TipWindow, reinterpret_cast<HWND>(wParam), lParam, static_cast<UINT>(g_Mode.delay));
}

TARVO_EXPORT void CallTimerToolTipWindow(ToolTipList* list, HWND dialog) {
  if (!list || !On()) return;
  DlgToolTipClose(dialog, &list->TipWindow);
  ShowToolTipWindow(list, dialog);
}

TARVO_EXPORT void CloseToolTipWindow(ToolTipList* list, HWND dialog) {
  if (!list) return;
  DlgToolTipClose(dialog, &list->TipWindow);
  list->Current = 0;
}

TARVO_EXPORT void DestroyToolTipWindow(ToolTipList* list, HWND dialog) {
  if (!list) return;
  DlgToolTipClose(dialog, &list->TipWindow);
  std::memset(list, 0, sizeof *list);
}

TARVO_EXPORT void ShowToolTipWindow(ToolTipList* list, HWND dialog) {
  if (!list || !On() || list->TipWindow) return;
  if (list->Current < 1 || list->Current > list->Count || list->Current > TOOLTIP_LIST_MAX) return;
  if (!DlgToolTipClassRegister(dialog, ShellResources(), TipWndProc, &g_TipClassRegistered)) return;
  if (!TipTextLoad(list)) return;
  list->TipWindow = DlgToolTipOpen(dialog, ShellResources(), TipFont(), g_ToolTipText);
}

bool volmark::DialogTipsMessage(ToolTipList* tips, HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETCURSOR) CallToolTipWindow(tips, dialog, wParam, lParam);
  if (message == WM_MOUSEACTIVATE) CloseToolTipWindow(tips, dialog);
  if (message == WM_DESTROY) DestroyToolTipWindow(tips, dialog);
  if (message != WM_TIMER || wParam != TOOLTIP_TIMER) return false;
  CallTimerToolTipWindow(tips, dialog);
  return true;
}
