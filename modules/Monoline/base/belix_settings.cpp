// The BELIX export's settings in "User.ini".
#include "base/belix_settings.h"

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"

using namespace modulekit;

namespace {

constexpr char kSection[] = "DUNO-BELIX-XML";

bool g_read = false;

// The drawing window's right and bottom edges less 50 and 20.
void PositionLimits(int32_t* right, int32_t* bottom) {
  *right = 1024 - 50;
  *bottom = 768 - 20;
  const ApplDllVezMu* host = ModuleHost();
  if (host == nullptr) return;
  if (const BaseState* state = ModuleBaseState()) {
    const int32_t r = state->WindowRect[2], b = state->WindowRect[3];
    if (r > 50 && b > 20) {
      *right = r - 50;
      *bottom = b - 20;
      return;
    }
  }
  const RECT& screen = host->WorkAreaScreenRect;
  if (screen.right > screen.left + 50 && screen.bottom > screen.top + 20) {
    *right = screen.right - 50;
    *bottom = screen.bottom - 20;
  }
}

// One key each: its name and its field in a settings record, with its range.
struct IntKey {
  const char* key;
  int32_t BelixXmlSettings::*field;
  int32_t minimum, maximum;   // maximum < 0: the position limit (-1 right, -2 bottom)
};
constexpr IntKey kIntKeys[] = {
    {"PathMod", &BelixXmlSettings::PathMod, 0, 2},
    {"PlanCheck", &BelixXmlSettings::PlanCheck, 0, 1},
    {"MadeOnePage", &BelixXmlSettings::MadeOnePage, 0, 1},
    {"WriteXML", &BelixXmlSettings::WriteXML, 0, 1},
    {"Graphics", &BelixXmlSettings::Graphics, 0, 1},
    {"Message", &BelixXmlSettings::Message, 0, 1},
    {"WindowClose", &BelixXmlSettings::WindowClose, 0, 1},
    {"Error", &BelixXmlSettings::Error, 0, 1},
    {"WriteErrorMap", &BelixXmlSettings::WriteErrorMap, 0, 1},
    {"NewErrorMap", &BelixXmlSettings::NewErrorMap, 0, 1},
    {"XML-MainDlgPoint.X", &BelixXmlSettings::MainDlgX, 0, -1},
    {"XML-MainDlgPoint.Y", &BelixXmlSettings::MainDlgY, 0, -2},
    {"XML-GenDlgPoint.X", &BelixXmlSettings::GenDlgX, 0, -1},
    {"XML-GenDlgPoint.Y", &BelixXmlSettings::GenDlgY, 0, -2},
};

}  // namespace

BelixXmlSettings& BelixSettings() {
  static BelixXmlSettings settings;
  return settings;
}

BelixXmlSettings& BelixSettingsWritten() {
  static BelixXmlSettings settings;
  return settings;
}

void LoadBelixXmlSettings() {
  if (g_read) return;
  g_read = true;
  SettingsDefaultFile();
  BelixXmlSettings& live = BelixSettings();
  BelixXmlSettings& written = BelixSettingsWritten();
  live = BelixXmlSettings{};
  written = BelixXmlSettings{};
  int32_t right = 0, bottom = 0;
  PositionLimits(&right, &bottom);
  for (const IntKey& k : kIntKeys) {
    const int32_t maximum = k.maximum == -1 ? right : k.maximum == -2 ? bottom : k.maximum;
    SettingIntRead(kSection, k.key, &(live.*k.field), &(written.*k.field), k.minimum, maximum);
  }
  SettingTextRead(kSection, "XML-Path", live.XmlPath, written.XmlPath, sizeof live.XmlPath);
  SettingTextRead(kSection, "XML-ErrorFile", live.XmlErrorFile, written.XmlErrorFile, sizeof live.XmlErrorFile);
  written = live;
}

void SaveBelixXmlSettings() {
  SettingsDefaultFile();
  BelixXmlSettings& live = BelixSettings();
  BelixXmlSettings& written = BelixSettingsWritten();
  for (const IntKey& k : kIntKeys) SettingIntWrite(kSection, k.key, written.*k.field, live.*k.field);
  SettingTextWrite(kSection, "XML-Path", written.XmlPath, live.XmlPath);
  SettingTextWrite(kSection, "XML-ErrorFile", written.XmlErrorFile, live.XmlErrorFile);
  written = live;
}

void BelixXmlSettingsForget() { g_read = false; }
