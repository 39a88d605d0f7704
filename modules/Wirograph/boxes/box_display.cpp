// The display choices of boxes: flag bytes packed and unpacked, the defaults kept in
// the user settings, the text places by position code, and the options dialog.
#include "boxes/box_display.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "boxes/box_model.h"
#include "record_api.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "stores/project_settings.h"
#include "symbols/symbol_graphics.h"
#include "view.h"
#include "win32_gdi.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr size_t kTableSwitch = 4292, kNominalAttrib = 15359, kNominalWidth = 15375, kNominalHeight = 15383;
constexpr size_t kSettingsChanged = 0;
constexpr char kBoxSection[] = "BoxPictureMod";
constexpr char kSymbolSection[] = "SymbolFunctionMod";
constexpr char kNameSections[2][20] = {"SymbolDeviceMode", "BoxDeviceMode"};
constexpr char kNameKeys[5][16] = {"DeviceName", "NameIsType", "NominalData", "Direction", "Pozition"};

struct ByteKey {
  const char* section;
  const char* key;
  uint8_t BoxDisplayDefaults::*field;
  uint8_t BoxDisplaySwitches::*boxField;
  uint8_t maximum;
};

#define BOX_KEY(k, f, m) {kBoxSection, k, nullptr, &BoxDisplaySwitches::f, m}
#define SYMBOL_KEY(k, f) {kSymbolSection, k, &BoxDisplayDefaults::f, nullptr, 1}
const ByteKey kKeys[] = {
    BOX_KEY("TervjelMegjelKod", designationShown, 1), BOX_KEY("TervjelEgyedi", designationOwn, 1),
    BOX_KEY("TervjelPozition", designationPosition, 9), BOX_KEY("TervjelDirection", designationTurned, 1),
    BOX_KEY("TablazatMegjelKod", tableShown, 1), BOX_KEY("TablazatEgyedi", tableOwn, 1),
    BOX_KEY("TablazatPozition", tablePosition, 9), BOX_KEY("TablazatDirection", tableTurned, 1),
    BOX_KEY("MagyarazMegjelKod", explanationShown, 1), BOX_KEY("MagyarazInOutKod", explanationInOut, 1),
    BOX_KEY("MagyarazInKod", explanationIn, 1), BOX_KEY("MagyarazOutKod", explanationOut, 1),
    BOX_KEY("MagyarazDoubleKod", explanationDouble, 1), BOX_KEY("FunctionWiewKod", functionShown, 1),
    BOX_KEY("FunctionInOutKod", functionInOut, 1), BOX_KEY("FunctionInKod", functionIn, 1),
    BOX_KEY("FunctionOutKod", functionOut, 1), BOX_KEY("FunctionDoubleKod", functionDouble, 1),
    SYMBOL_KEY("FunctionWiew", symbolView), SYMBOL_KEY("FunctionUp", symbolUp),
    SYMBOL_KEY("FunctionCorner", symbolCorner), SYMBOL_KEY("FunctionDouble", symbolDouble),
};
#undef BOX_KEY
#undef SYMBOL_KEY

uint8_t& KeyField(BoxDisplayDefaults& d, const ByteKey& k) { return k.field ? d.*(k.field) : d.box.*(k.boxField); }

uint8_t* Settings() { return reinterpret_cast<uint8_t*>(&CurrentProjectSettings()); }
void SettingsChanged() { Settings()[kSettingsChanged] = 1; }

template <class T>
void SettingsPut(size_t offset, T value) {
  std::memcpy(Settings() + offset, &value, sizeof value);
}

void NameBlockFromKeys(uint8_t* name, const int32_t keys[5]) {
  std::memset(name, 0, kBoxNameBlockSize);
  BoxNameFlagsSet(name, static_cast<uint8_t>((keys[0] ? 1 : 0) | (keys[1] ? 2 : 0) | (keys[2] ? 4 : 0)));
  BoxNameDirectionSet(name, keys[3] ? 90.0f : 0.0f);
  BoxNamePositionSet(name, static_cast<uint8_t>(keys[4]));
}

void KeysFromNameBlock(const uint8_t* name, int32_t keys[5]) {
  const uint8_t flags = BoxNameFlags(name);
  keys[0] = flags & 1;
  keys[1] = (flags >> 1) & 1;
  keys[2] = (flags >> 2) & 1;
  keys[3] = BoxNameDirection(name) == 90.0f ? 1 : 0;
  keys[4] = BoxNamePosition(name);
}

void NominalAttribDefaults() {
  SettingsPut<int32_t>(kNominalAttrib, 1);
  for (int k = 0; k < 3; ++k) SettingsPut<int32_t>(kNominalAttrib + 4 + 4 * k, 0);
  SettingsPut<double>(kNominalWidth, 0.75);
  SettingsPut<double>(kNominalHeight, 3.0);
}

void TextAttribDefaults(size_t offset, int32_t colour, double width, double height) {
  TextAttrib a{};
  a.color = colour;
  a.alignment = 3;
  a.width = width;
  a.height = height;
  SettingsPut(offset, a);
}

}  // namespace

BoxFlagBytes BoxLayoutFlagsPack(const BoxDisplaySwitches& s) {
  BoxFlagBytes b;
  b.designation = static_cast<uint8_t>((s.designationShown ? 1 : 0) | (s.designationOwn ? 2 : 0) |
                                       (s.designationTurned ? 4 : 0) | ((s.designationPosition & 0x1F) << 3));
  b.table = static_cast<uint8_t>((s.tableShown ? 0 : 1) | (s.tableOwn ? 2 : 0) | (s.tableTurned ? 4 : 0) |
                                 ((s.tablePosition & 0x1F) << 3));
  b.explanation = static_cast<uint8_t>((s.explanationShown ? 1 : 0) | (s.explanationInOut ? 2 : 0) |
                                       (s.explanationIn ? 4 : 0) | (s.explanationOut ? 8 : 0) |
                                       (s.explanationDouble ? 16 : 0));
  b.function = static_cast<uint8_t>((s.functionShown ? 1 : 0) | (s.functionInOut ? 2 : 0) | (s.functionIn ? 4 : 0) |
                                    (s.functionOut ? 8 : 0) | (s.functionDouble ? 16 : 0));
  return b;
}

BoxDisplaySwitches BoxLayoutFlagsUnpack(const BoxFlagBytes& b) {
  BoxDisplaySwitches s;
  s.designationShown = b.designation & 1;
  s.designationOwn = (b.designation >> 1) & 1;
  s.designationTurned = (b.designation >> 2) & 1;
  s.designationPosition = b.designation >> 3;
  s.tableShown = (b.table & 1) ? 0 : 1;
  s.tableOwn = (b.table >> 1) & 1;
  s.tableTurned = (b.table >> 2) & 1;
  s.tablePosition = b.table >> 3;
  s.explanationShown = b.explanation & 1;
  s.explanationInOut = (b.explanation >> 1) & 1;
  s.explanationIn = (b.explanation >> 2) & 1;
  s.explanationOut = (b.explanation >> 3) & 1;
  s.explanationDouble = (b.explanation >> 4) & 1;
  s.functionShown = b.function & 1;
  s.functionInOut = (b.function >> 1) & 1;
  s.functionIn = (b.function >> 2) & 1;
  s.functionOut = (b.function >> 3) & 1;
  s.functionDouble = (b.function >> 4) & 1;
  return s;
}

BoxDisplayOptions& BoxWorkOptions() {
  static BoxDisplayOptions options;
  return options;
}

void BoxWorkOptionsPack() {
  BoxDisplayOptions& o = BoxWorkOptions();
  const BoxFlagBytes b = BoxLayoutFlagsPack(o.switches);
  o.designation = b.designation;
  o.table = b.table;
}

uint8_t BoxNameFlags(const uint8_t* name) { return name[kBoxNameFlags]; }
void BoxNameFlagsSet(uint8_t* name, uint8_t flags) { name[kBoxNameFlags] = flags; }
float BoxNameDirection(const uint8_t* name) {
  float v;
  std::memcpy(&v, name + kBoxNameDirection, sizeof v);
  return v;
}
void BoxNameDirectionSet(uint8_t* name, float degrees) { std::memcpy(name + kBoxNameDirection, &degrees, sizeof degrees); }
uint8_t BoxNamePosition(const uint8_t* name) { return name[kBoxNamePosition]; }
void BoxNamePositionSet(uint8_t* name, uint8_t position) { name[kBoxNamePosition] = position; }

BoxDisplaySettingsState& BoxDisplaySettings() {
  static BoxDisplaySettingsState state;
  return state;
}

void LoadBoxDisplaySettings() {
  BoxDisplaySettingsState& s = BoxDisplaySettings();
  SettingIntRead(kBoxSection, kBoxSection, &s.current.pictureMode, &s.saved.pictureMode, 0, 1);
  for (const ByteKey& k : kKeys)
    SettingUByteRead(k.section, k.key, &KeyField(s.current, k), &KeyField(s.saved, k), 0, k.maximum);
  SettingIntRead(kSymbolSection, "PictureMode", &s.current.symbolPictureMode, &s.saved.symbolPictureMode, 0, 1);
  for (int section = 0; section < 2; ++section) {
    for (int key = 0; key < 5; ++key)
      SettingIntRead(kNameSections[section], kNameKeys[key], &s.nameKeys[section][key], &s.savedNameKeys[section][key], 0,
                     key == 4 ? 24 : 1);
    NameBlockFromKeys(section ? s.current.boxName : s.current.symbolName, s.nameKeys[section]);
  }
  double width = 0, height = 0;
  std::memcpy(&width, Settings() + kNominalWidth, sizeof width);
  std::memcpy(&height, Settings() + kNominalHeight, sizeof height);
  if (width < 0.5 || height < 0.5) {
    NominalAttribDefaults();
    SettingsChanged();
  }
}

void SaveBoxDisplaySettings() {
  BoxDisplaySettingsState& s = BoxDisplaySettings();
  SettingIntWrite(kBoxSection, kBoxSection, s.saved.pictureMode, s.current.pictureMode);
  for (const ByteKey& k : kKeys) SettingUByteWrite(k.section, k.key, KeyField(s.saved, k), KeyField(s.current, k));
  SettingIntWrite(kSymbolSection, "PictureMode", s.saved.symbolPictureMode, s.current.symbolPictureMode);
  for (int section = 0; section < 2; ++section) {
    KeysFromNameBlock(section ? s.current.boxName : s.current.symbolName, s.nameKeys[section]);
    for (int key = 0; key < 5; ++key)
      SettingIntWrite(kNameSections[section], kNameKeys[key], s.savedNameKeys[section][key], s.nameKeys[section][key]);
  }
}

void BoxPictureSettingsToWork() {
  BoxDisplaySettingsState& s = BoxDisplaySettings();
  BoxDisplayOptions& o = BoxWorkOptions();
  o.switches = s.current.box;
  std::memcpy(o.name, s.current.boxName, kBoxNameBlockSize);
  BoxWorkOptionsPack();
}

void BoxPictureSettingsFromWork() {
  BoxDisplaySettingsState& s = BoxDisplaySettings();
  const BoxDisplayOptions& o = BoxWorkOptions();
  s.current.box = o.switches;
  std::memcpy(s.current.boxName, o.name, kBoxNameBlockSize);
}

void SymbolPictureSettingsToWork() {
  BoxDisplaySettingsState& s = BoxDisplaySettings();
  s.symbolView = s.current.symbolView;
  s.symbolUp = s.current.symbolUp;
  s.symbolCorner = s.current.symbolCorner;
  s.symbolDouble = s.current.symbolDouble;
  std::memcpy(s.symbolName, s.current.symbolName, kBoxNameBlockSize);
}

void SymbolPictureSettingsFromWork() {
  BoxDisplaySettingsState& s = BoxDisplaySettings();
  s.current.symbolView = s.symbolView;
  s.current.symbolUp = s.symbolUp;
  s.current.symbolCorner = s.symbolCorner;
  s.current.symbolDouble = s.symbolDouble;
  std::memcpy(s.current.symbolName, s.symbolName, kBoxNameBlockSize);
}

void BoxPictureSettingsDefaults() {
  BoxDisplayOptions& o = BoxWorkOptions();
  o.switches = BoxDisplaySwitches{};
  std::memset(o.name, 0, kBoxNameBlockSize);
  BoxNamePositionSet(o.name, 20);
  BoxWorkOptionsPack();
  TextAttribDefaults(15079, 1, 1.25, 3.0);
  TextAttribDefaults(15131, 2, 1.75, 5.0);
  NominalAttribDefaults();
  SettingsChanged();
}

void SymbolPictureSettingsDefaults() {
  BoxDisplaySettingsState& s = BoxDisplaySettings();
  s.symbolView = s.symbolUp = s.symbolCorner = s.symbolDouble = 0;
  std::memset(s.symbolName, 0, kBoxNameBlockSize);
  BoxNamePositionSet(s.symbolName, 20);
  TextAttribDefaults(15079, 1, 1.25, 3.0);
  TextAttribDefaults(15131, 2, 1.75, 5.0);
  NominalAttribDefaults();
  SettingsChanged();
}

BoxTextPlace BoxTextPosition(int32_t code, bool turned, double w, double h, double t) {
  switch (code) {
    case 1: return turned ? BoxTextPlace{w / 2, 0.5, 3, 90} : BoxTextPlace{w / 2, t, 4, 0};
    case 2: return turned ? BoxTextPlace{w - t, 0.5, 3, 90} : BoxTextPlace{w - 0.5, t, 5, 0};
    case 3: return turned ? BoxTextPlace{t, h / 2, 4, 90} : BoxTextPlace{0.5, h / 2, 3, 0};
    case 4: return turned ? BoxTextPlace{t, 0.5, 3, 90} : BoxTextPlace{0.5, t, 3, 0};
    case 5: return turned ? BoxTextPlace{w - t, h / 2, 4, 90} : BoxTextPlace{w - 0.5, h / 2, 5, 0};
    case 6: return turned ? BoxTextPlace{t, h - 0.5, 5, 90} : BoxTextPlace{0.5, h - t, 3, 0};
    case 7: return turned ? BoxTextPlace{w / 2, h - 0.5, 5, 90} : BoxTextPlace{w / 2, h - t, 4, 0};
    case 8: return turned ? BoxTextPlace{w - t, h - 0.5, 5, 90} : BoxTextPlace{w - 0.5, h - t, 5, 0};
    case 9: return BoxTextPlace{0, 0, 4, turned ? 90.0 : 0.0};
    default: return BoxTextPlace{w / 2, h / 2, 4, turned ? 90.0 : 0.0};
  }
}

bool BoxTableSwitchOn() { return SymbolSettingsGet<int32_t>(kTableSwitch) != 0; }
