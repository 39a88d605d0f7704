// The fitting plans' settings read where they live.
#include "fitting_settings.h"
#include "fittingplans/fitting_plans.h"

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

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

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

namespace {

struct TextEntry {
  int32_t id;
  char source;   // 'e' electrical, 'p' plan, 'm' module
  char* buffer;
  int32_t size;
  const char* text;
};

// Each text its Hungarian default, then, when `fromTables`, the string table's text.
void TextsFill(FittingTexts& t, bool fromTables) {
  const TextEntry entries[] = {
      {161, 'e', t.cable, 8, "Kábel.."},          {146, 'e', t.shown, 14, "Megjelenített"},
      {147, 'e', t.panel, 10, "Paneles.."},       {148, 'e', t.smallPanel, 15, "Kispaneles...."},
      {122, 'e', t.unnamed, 19, "Nincs elnevezve..."}, {139, 'e', t.noType, 13, "Típus nélkül"},
      {121, 'e', t.none, 11, "Nincs...  "},       {109, 'e', t.noTypeSet, 13, "Nincs tipusa"},
      {180, 'e', t.rail, 6, "léc.."},             {200, 'e', t.planned, 13, "Tervezett..."},
      {164, 'e', t.terminal, 13, "Sorkapocs..."}, {158, 'e', t.device, 12, "Készülék..."},
      {136, 'p', t.panelLabel, 10, "Panel:..."},  {148, 'p', t.connectionError, 19, "Kapcsolat hiba!..."},
      {195, 'e', t.quantity, 9, "db......"},        {171, 'm', t.bottom, 11, "Alul......"},
      {172, 'm', t.middle, 11, "Középen..."},     {173, 'm', t.top, 11, "Felül....."},
      {717, 'm', t.bottomMiddle, 14, "Alul-közép..."}, {718, 'm', t.topMiddle, 14, "Felül-közép.."},
      {174, 'm', t.open, 11, "Nyitott..."},       {175, 'm', t.closed, 11, "Zárt......"},
      {227, 'e', t.panelTitle, 11, "Panel: ..."}, {228, 'e', t.newPage, 14, "Új lapra..   "},
      {229, 'e', t.beginning, 11, "eleje....."},  {230, 'e', t.end, 11, "vége......"},
      {231, 'e', t.stripTitle, 18, "Sorkapocsléc: ..."}, {176, 'm', t.terminalPosition, 17, "Sorkapocshely..."},
      {106, 'e', t.field, 8, "Mező:.."},          {232, 'e', t.core, 7, "ér...."},
      {1719, 'm', t.normal, 9, "Alap...."},       {1720, 'm', t.reversed, 14, "Fordított...."},
  };
  for (const TextEntry& e : entries) {
    std::snprintf(e.buffer, static_cast<size_t>(e.size), "%s", cp1250::FromUtf8(e.text).c_str());
    if (!fromTables) continue;
    if (e.source == 'e') ElSysString(e.id, e.buffer, e.size);
    else if (e.source == 'p') PlanString(e.id, e.buffer, e.size);
    else {
      char text[64] = "";
      if (LoadStringA(ModuleResourceInstance(), static_cast<UINT>(e.id), text, e.size) > 0)
        std::snprintf(e.buffer, static_cast<size_t>(e.size), "%s", text);
    }
  }
}

}  // namespace

FittingTexts& FittingDefaultTexts() {
  static FittingTexts texts = [] {
    FittingTexts t{};
    TextsFill(t, false);
    return t;
  }();
  return texts;
}

void FittingDefaultTextsLoad() { TextsFill(FittingDefaultTexts(), true); }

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
  const BaseState* base = ModuleBaseState();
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

}  // namespace fittingplans
