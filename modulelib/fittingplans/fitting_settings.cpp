// The fitting plans' settings read where they live.
#include "fitting_settings.h"

#include <cstdio>
#include <cstring>

#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "line_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "win32.h"

namespace {

const uint8_t* Record() {
  const ProjectSettingsRecord& r = CurrentProjectSettings();
  return reinterpret_cast<const uint8_t*>(&r);
}

template <typename T>
T At(int offset) {
  T value{};
  if (offset < 0 || offset + sizeof(T) > sizeof(ProjectSettingsRecord)) return value;
  std::memcpy(&value, Record() + offset, sizeof value);
  return value;
}

}  // namespace

uint8_t FittingSettingByte(int offset) { return At<uint8_t>(offset); }
int32_t FittingSettingWord(int offset) { return At<int32_t>(offset); }
LineAttrib FittingSettingLine(int offset) { return At<LineAttrib>(offset); }
TextAttrib FittingSettingText(int offset) { return At<TextAttrib>(offset); }

int32_t FittingListSwitch(const char* section, const char* key, int32_t fallback) {
  SettingsDefaultFile();
  return static_cast<int32_t>(GetPrivateProfileIntA(section, key, fallback, SettingsFilePath()));
}

int32_t LoadFittingSymbolSize() {
  char path[600] = "";
  std::snprintf(path, sizeof path, "%s%s.All\\UserSettings.ini", FieldProject().projectFolder, FieldProject().projectName);
  const int value = static_cast<int>(GetPrivateProfileIntA("FittingDeviceTable", "SymbolSize", 1, path));
  return value == 0 ? 0 : 1;
}

void ListPageLineWrite(const LineAttrib& attrib, double x0, double y0, double x1, double y1) {
  WorkPolylineAddPoint(&attrib, x0, y0);
  WorkPolylineAddPoint(nullptr, x1, y1);
  WorkPolylineWrite(0, 0);
  if (ProgressOption(kOptionShowPages)) LineDraw(3);
}
