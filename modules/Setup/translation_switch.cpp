// The translation switch.
#include "translation_switch.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "paths.h"
#include "qv_settings.h"
#include "segbase.h"
#include "settings_open.h"
#include "stores/project_data.h"
#include "stores/project_draw_settings.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

constexpr int kMessageMissing = 52;
constexpr int kProjectUnit = 0;
constexpr int kWarningFirstText = 421;
constexpr int kWarningTexts = 5;
constexpr size_t kWarningSize = 303;
constexpr size_t kWarningFirstLength = 301;

using TranslationSetUpProc = decltype(&TranslationSetUp);

// The warning when the string table lacks it: padded with dots to its buffer.
std::string BuiltInWarning() {
  std::string text(
      "Az idegen nyelvre fordítás be van kapcsolva!\nEkkor a terveken a fordított szövegek helyes "
      "megjelenítéséhez\naz 'Egységes betűtípus és betűkészlet' bekapcsolása elengedhetetlen!\nEnnek "
      "bekapcsolása ezideig még nem történt meg!\nEzért a rendszer ezt most automatikusan bekapcsolja!"_cp.c_str());
  if (text.size() < kWarningSize - 1) text.resize(kWarningSize - 1, '.');
  return text;
}

std::string Warning() {
  std::string message;
  HINSTANCE rc = ModuleResourceInstance();
  for (int i = 0; i < kWarningTexts; ++i) {
    char line[kWarningSize] = "";
    if (LoadStringA(rc, static_cast<UINT>(kWarningFirstText + i), line, static_cast<int>(kWarningFirstLength + 1)) <= 0) {
      if (i == 0) return BuiltInWarning();
      continue;
    }
    if (i) message += '\n';
    message += line;
  }
  return message;
}

bool TranslationOn(const ProjectDrawSettings& settings) {
  int32_t on = 0;
  std::memcpy(&on, settings.drawSettings, sizeof on);
  return on != 0;
}

// The new translation block (and the fonts that go with it) into the project's drawing
// settings; with the translation on, the project's uniform font is turned on with the
// warning before the settings are written, so that the project keeps it as well. The
// block is taken again over the project's own settings once they are read; the warning is
// shown once all the same.
void ProjectTakesOver(HWND window, const ApplDllVezMu& host) {
  ProjectDrawSettings& settings = ProjectDrawSettingsBlock();
  uint8_t translation[sizeof settings.drawSettings] = {};
  if (host.TranslationSettingsRecord) std::memcpy(translation, host.TranslationSettingsRecord, sizeof translation);
  bool warned = false;
  auto take = [&]() {
    std::memcpy(settings.drawSettings, translation, sizeof translation);
    const DrawingSettings* drawing = host.DrawingSettingsRecord;
    if (drawing && std::memcmp(settings.font, drawing->Fonts, sizeof settings.font) != 0)
      std::memcpy(settings.font, drawing->Fonts, sizeof settings.font);
    if (TranslationOn(settings) && settings.switches[0] == 0) {
      if (!warned) BoxQuestionHwnd(window, -1, Warning().c_str(), 0);
      warned = true;
      settings.switches[0] = 1;
    }
  };
  take();
  if (SettingsSegbaseStart(window) != 0) return;
  if (SettingsProjectOpen(window, 0) == 0) {
    // The project's own pens and widths stay as the project has them.
    ProjectDrawSettingsRead(kProjectUnit);
    take();
    if (ProjectState().projectWritable) ProjectDrawSettingsWrite(kProjectUnit);
  }
  SettingsProjectUnitsClose();
  DataBaseStop();
}

}  // namespace

void TranslationSwitch(HWND window) {
  ApplDllVezMu* host = ModuleHost();
  if (!host) return;
  char path[MAX_PATH] = "";
  InsertDriveName("\\TarvoWin32\\Qv_Settings.dll", path, sizeof path);
  HMODULE library = LoadLibraryA(path);
  if (!library) {
    BoxQuestion(kMessageMissing, "Qv_Settings.dll", 0);
    return;
  }
  auto setUp = reinterpret_cast<TranslationSetUpProc>(GetProcAddress(library, "TranslationSetUp"));
  if (!setUp) {
    BoxQuestion(kMessageMissing, "TranslationSetUp", 0);
    FreeLibrary(library);
    return;
  }
  if (host->DrawingSettingsRecord) host->DrawingSettingsRecord->Modified = 0;
  setUp(window, nullptr, host);
  if (host->DrawingSettingsRecord && host->DrawingSettingsRecord->Modified != 0) {
    ProjectTakesOver(window, *host);
    ProjectDrawSettingsClear();
    ProjectSettingsApply(ProjectDrawSettingsBlock());
  }
  FreeLibrary(library);
}
