// The module resource registry and the tooltip state and appearance that every module's
// dialogs share; the state and appearance are kept in the user settings file "User.ini"
// ([ToolTip]), read at the shell build and written back at its save when changed.
#include <cstdio>
#include <cstring>

#include "shell_startup.h"
#include "volmark_internal.h"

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
