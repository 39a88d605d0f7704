// The fitting plans' settings read where they live.
#include "fitting_settings.h"
#include "fitting_plans.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "frame/geometry.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "line_draw.h"
#include "text_draw.h"
#include "moduleentry/progress_dialogs.h"
#include "stores/field_database.h"
#include "stores/project_state.h"
#include "cp1250.h"
#include "volmarkmain.h"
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
double FittingSettingDouble(int offset) { return At<double>(offset); }
SymbolAttrib FittingSettingSymbol(int offset) { return At<SymbolAttrib>(offset); }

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

void ListPageTextWrite(TextAttrib attrib, double x, double y, const char* text) {
  if (!text || !text[0]) return;
  attrib.angle = 0;
  TextRecordWrite(&attrib, x, y, 0, 0, text);
  if (ProgressOption(kOptionShowPages)) TextDraw(3);
}
std::string TerminalLevelSuffix(int32_t level) {
  if (level <= 0 || FittingSettingByte(kFitLevelMarkingByte) == 0) return std::string();
  std::string suffix;
  if (const uint8_t separator = FittingSettingByte(kFitLevelSeparatorByte)) suffix += static_cast<char>(separator);
  if (const uint8_t first = FittingSettingByte(kFitFirstLevelLetterByte)) suffix += static_cast<char>(first + level - 1);
  return suffix;
}

std::string ElectricalDefaultText(int32_t id, int32_t size, const char* utf8Default) {
  char text[128] = "";
  const int32_t room = std::min<int32_t>(size, sizeof text);
  std::snprintf(text, static_cast<size_t>(room), "%s", cp1250::FromUtf8(utf8Default).c_str());
  ElSysString(id, text, room);
  return text;
}

std::string DeviceLabelText() { return ElectricalDefaultText(158, 12, "Készülék..."); }
std::string CableLabelText() { return ElectricalDefaultText(161, 8, "Kábel.."); }
// The module's own word: the shell's 347 is the cable word.
std::string CoreLabelText() {
  constexpr int32_t kCoreWordText = 7717;
  std::string text = ModuleString(kCoreWordText, cp1250::FromUtf8("Érjel").c_str(), 16);
  if (text.size() >= 16) text.resize(15);
  return text;
}
std::string StripLabelText() { return ElectricalDefaultText(164, 13, "Sorkapocs..."); }

bool FittingPageFrame(double limits[4], const StampAreaRecord** frame) {
  const ApplDllVezMu* host = ModuleHost();
  const StampAreaRecord* area = host ? host->StampArea : nullptr;
  const BaseState* base = host ? host->BaseStateRecord : nullptr;
  if (!area || !base || !(area->Flags & 0x1)) return false;
  std::memcpy(limits, base->DrawingExtent, 4 * sizeof(double));
  *frame = area;
  return true;
}

int32_t FittingStripColumnMaximum() {
  double limits[4];
  const StampAreaRecord* frame = nullptr;
  if (!FittingPageFrame(limits, &frame)) return 60;
  return static_cast<int32_t>(std::trunc((limits[2] - limits[0] - 20 - frame->FollowX) / 5)) - 19;
}
