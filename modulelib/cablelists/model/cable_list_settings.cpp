// The cable list settings: their keys in the record's order, read with clamping into the
// live and as-read records, and written where they changed.
#include "cablelists/cable_list_settings.h"

#include <cstring>
#include <string>
#include <vector>

#include "frame/user_settings.h"
#include "win32.h"

using namespace modulekit;

namespace cablelists {

namespace {

constexpr const char* kSection = "CableListSet";

enum class KeyKind { Int, Byte, Text, Colour };

struct SettingKey {
  std::string name;
  KeyKind kind;
  size_t offset;
  int32_t minimum, maximum;
};

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

CableListSettings MakeDefaults() {
  CableListSettings d{};
  d.ListFormat = 0;
  d.PlaceCables = d.ListCables = d.SummaCables = d.CableEnds = 1;
  d.StepDelta = 5;
  d.PageRow = 256;
  std::strcpy(d.htmlFontName, "Arial");
  d.htmlFontSize = 10;
  d.htmlHeadLineColor = Rgb(206, 232, 255);
  d.htmlHeaderColor = Rgb(255, 255, 128);
  d.htmlDataColor = Rgb(255, 254, 225);
  d.htmlGrid = d.htmlTableHeader = 1;
  const int32_t placeSwitch[kPlaceTableSwitches] = {1, 1, 0, 1, 1, 1, 1, 1, 1};
  const int32_t placeWidth[kPlaceTableWidths] = {60, 90, 100, 100, 140, 50, 140, 140, 70, 180};
  const int32_t listSwitch[kCableListSwitches] = {1, 1, 0, 1, 1, 1, 1, 1, 1};
  const int32_t htmlWidth[kCableListWidths] = {50, 54, 100, 120, 120, 150, 32, 140, 140, 70, 180};
  const int32_t xlsWidth[kCableListWidths] = {12, 15, 25, 30, 30, 60, 14, 40, 40, 20, 60};
  std::memcpy(d.placeSwitch, placeSwitch, sizeof placeSwitch);
  std::memcpy(d.placeWidth, placeWidth, sizeof placeWidth);
  std::memcpy(d.htmlSwitch, listSwitch, sizeof listSwitch);
  std::memcpy(d.htmlWidth, htmlWidth, sizeof htmlWidth);
  std::memcpy(d.xlsSwitch, listSwitch, sizeof listSwitch);
  std::memcpy(d.xlsWidth, xlsWidth, sizeof xlsWidth);
  std::memcpy(d.csvSwitch, listSwitch, sizeof listSwitch);
  d.htmlSummary = CableListSummaryWidths{{150, 150, 70}, {150, 150, 70}, 1, {70, 180, 180, 60}};
  d.xlsSummary = CableListSummaryWidths{{75, 75, 35}, {75, 75, 35}, 1, {35, 50, 50, 16}};
  std::strcpy(d.xlsFontName, "Arial");
  d.xlsFontSize = 10;
  d.xlsHeaderColor = 43;
  d.xlsDataColor = 35;
  d.xlsGrid = 1;
  d.csvDelemiter = 59;
  d.csvTextDelemiter = 34;
  return d;
}

#define AT(field) offsetof(CableListSettings, field)

const char* const kListSwitchNames[kCableListSwitches] = {"ListColumn", "CableNumberColumn", "FieldAndPalce",
                                                          "PalceCommentColumn", "CableABCColumn", "CableTypeColumn",
                                                          "CableConstructColumn", "CableLongeColumn",
                                                          "CableCommentColumn"};
const char* const kListWidthNames[kCableListWidths] = {
    "ListColumn", "CableNumberColumn", "CableIndentColumn", "CableFieldColumn", "CablePlaceColumn", "PalceCommentColumn",
    "CableABCColumn", "CableTypeColumn", "CableConstructColumn", "CableLongeColumn", "CableCommentColumn"};
const char* const kPlaceSwitchNames[kPlaceTableSwitches] = {
    "CableNumberTable", "CableIndentTable", "FieldAndPalceTable", "PalceCommentTable", "CableABCTable",
    "CableTypeTable", "CableConstructTable", "CableLongeTable", "CableCommentTable"};
const char* const kPlaceWidthNames[kPlaceTableWidths] = {
    "CableNumberTable", "CableIndentTable", "CableFieldTable", "CablePlaceTable", "PalceCommentTable",
    "CableABCTable", "CableTypeTable", "CableConstructTable", "CableLongeTable", "CableCommentTable"};

void Add(std::vector<SettingKey>& keys, std::string name, KeyKind kind, size_t offset, int32_t lo = 0,
         int32_t hi = 1) {
  keys.push_back({std::move(name), kind, offset, lo, hi});
}

void AddListGroup(std::vector<SettingKey>& keys, const char* prefix, size_t switches, size_t widths, int32_t lo,
                  int32_t hi) {
  for (int i = 0; i < kCableListSwitches; ++i)
    Add(keys, std::string(prefix) + kListSwitchNames[i], KeyKind::Int, switches + 4 * static_cast<size_t>(i));
  for (int i = 0; i < kCableListWidths; ++i)
    Add(keys, std::string(prefix) + kListWidthNames[i] + "-X", KeyKind::Int, widths + 4 * static_cast<size_t>(i), lo,
        hi);
}

void AddSummaryGroup(std::vector<SettingKey>& keys, const char* prefix, size_t at, int32_t lo, int32_t hi) {
  for (int i = 0; i < 3; ++i) {
    Add(keys, std::string(prefix) + "CableQuantityColumn-" + std::to_string(i + 1) + "-X", KeyKind::Int,
        at + offsetof(CableListSummaryWidths, quantity) + 4 * static_cast<size_t>(i), lo, hi);
    Add(keys, std::string(prefix) + "CableEndsColumn-" + std::to_string(i + 1) + "-X", KeyKind::Int,
        at + offsetof(CableListSummaryWidths, ends) + 4 * static_cast<size_t>(i), lo, hi);
  }
  Add(keys, std::string(prefix) + "SteckerDescription", KeyKind::Int,
      at + offsetof(CableListSummaryWidths, steckerDescription));
  for (int i = 0; i < 4; ++i)
    Add(keys, std::string(prefix) + "OpticalSizeColumn-" + std::to_string(i + 1) + "-X", KeyKind::Int,
        at + offsetof(CableListSummaryWidths, optical) + 4 * static_cast<size_t>(i), lo, hi);
}

// Every key of the section, in the order of the record.
const std::vector<SettingKey>& Keys() {
  static const std::vector<SettingKey> keys = [] {
    std::vector<SettingKey> k;
    Add(k, "ListFormat", KeyKind::Int, AT(ListFormat), 0, 4);
    Add(k, "PlaceCables", KeyKind::Int, AT(PlaceCables));
    Add(k, "ListCables", KeyKind::Int, AT(ListCables));
    Add(k, "SummaCables", KeyKind::Int, AT(SummaCables));
    Add(k, "CableEnds", KeyKind::Int, AT(CableEnds));
    Add(k, "OnlyOpticalCables", KeyKind::Int, AT(OnlyOpticalCables));
    Add(k, "OpticalSeparetly", KeyKind::Int, AT(OpticalSeparetly));
    Add(k, "OpticalPatchSeparetly", KeyKind::Int, AT(OpticalPatchSeparetly));
    Add(k, "StepDelta", KeyKind::Int, AT(StepDelta), 1, 10);
    Add(k, "PageRow", KeyKind::Int, AT(PageRow), 10, 256);
    Add(k, "CR", KeyKind::Int, AT(CR));
    Add(k, "Html.FontName", KeyKind::Text, AT(htmlFontName));
    Add(k, "Html.FontSize", KeyKind::Byte, AT(htmlFontSize), 4, 255);
    Add(k, "Html.HeadLineColor", KeyKind::Colour, AT(htmlHeadLineColor));
    Add(k, "Html.HeaderColor", KeyKind::Colour, AT(htmlHeaderColor));
    Add(k, "Html.DataColor", KeyKind::Colour, AT(htmlDataColor));
    Add(k, "Html.Grid", KeyKind::Int, AT(htmlGrid));
    Add(k, "Html.TableHeader", KeyKind::Int, AT(htmlTableHeader));
    for (int i = 0; i < kPlaceTableSwitches; ++i)
      Add(k, std::string("Html.") + kPlaceSwitchNames[i], KeyKind::Int, AT(placeSwitch) + 4 * static_cast<size_t>(i));
    for (int i = 0; i < kPlaceTableWidths; ++i)
      Add(k, std::string("Html.") + kPlaceWidthNames[i] + "-X", KeyKind::Int,
          AT(placeWidth) + 4 * static_cast<size_t>(i), 20, 500);
    AddListGroup(k, "Html.", AT(htmlSwitch), AT(htmlWidth), 20, 500);
    AddSummaryGroup(k, "Html.", AT(htmlSummary), 20, 500);
    Add(k, "Xls.FontName", KeyKind::Text, AT(xlsFontName));
    Add(k, "Xls.FontSize", KeyKind::Byte, AT(xlsFontSize), 4, 255);
    Add(k, "Xls.HeaderColor", KeyKind::Int, AT(xlsHeaderColor), 0, 56);
    Add(k, "Xls.DataColor", KeyKind::Int, AT(xlsDataColor), 0, 56);
    Add(k, "Xls.Grid", KeyKind::Int, AT(xlsGrid));
    AddListGroup(k, "Xls.", AT(xlsSwitch), AT(xlsWidth), 10, 200);
    AddSummaryGroup(k, "Xls.", AT(xlsSummary), 10, 200);
    Add(k, "Csv.Delemiter", KeyKind::Byte, AT(csvDelemiter), 0, 255);
    Add(k, "Csv.TextDelemiter", KeyKind::Byte, AT(csvTextDelemiter), 0, 255);
    for (int i = 0; i < kCableListSwitches; ++i)
      Add(k, std::string("Csv.") + kListSwitchNames[i], KeyKind::Int, AT(csvSwitch) + 4 * static_cast<size_t>(i));
    return k;
  }();
  return keys;
}

#undef AT

uint8_t* Bytes(CableListSettings& s) { return reinterpret_cast<uint8_t*>(&s); }

// A key read into a local pair: the packed record's fields are never bound to a pointer
// of their own type. A missing key keeps the live value and makes it the value read.
void KeyRead(const SettingKey& key, uint8_t* live, uint8_t* asRead) {
  const char* name = key.name.c_str();
  // A value beginning with "*" counts as missing, as an empty one does.
  if (key.kind != KeyKind::Colour) {
    char raw[4] = {};
    GetPrivateProfileStringA(kSection, name, "", raw, sizeof raw, SettingsFilePath());
    if (raw[0] == '*') {
      std::memcpy(asRead, live, key.kind == KeyKind::Text ? 32 : key.kind == KeyKind::Byte ? 1 : 4);
      return;
    }
  }
  switch (key.kind) {
    case KeyKind::Int: {
      int32_t current, saved;
      std::memcpy(&current, live, 4);
      saved = current;
      SettingIntRead(kSection, name, &current, &saved, key.minimum, key.maximum);
      std::memcpy(live, &current, 4);
      std::memcpy(asRead, &saved, 4);
      break;
    }
    case KeyKind::Byte: {
      uint8_t current = *live, saved = *live;
      SettingUByteRead(kSection, name, &current, &saved, static_cast<uint8_t>(key.minimum),
                       static_cast<uint8_t>(key.maximum));
      *live = current;
      *asRead = saved;
      break;
    }
    case KeyKind::Text: {
      char current[32], saved[32];
      std::memcpy(current, live, 32);
      current[31] = 0;
      std::memcpy(saved, current, 32);
      SettingTextRead(kSection, name, current, saved, 32);
      std::memcpy(live, current, 32);
      std::memcpy(asRead, saved, 32);
      break;
    }
    case KeyKind::Colour: {
      uint32_t current, saved;
      std::memcpy(&current, live, 4);
      saved = current;
      ColorSettingRead(kSection, name, &current, &saved);
      std::memcpy(live, &current, 4);
      std::memcpy(asRead, &saved, 4);
      break;
    }
  }
}

void KeyWrite(const SettingKey& key, const uint8_t* live, uint8_t* asRead) {
  const char* name = key.name.c_str();
  switch (key.kind) {
    case KeyKind::Int: {
      int32_t current, saved;
      std::memcpy(&current, live, 4);
      std::memcpy(&saved, asRead, 4);
      SettingIntWrite(kSection, name, saved, current);
      break;
    }
    case KeyKind::Byte: SettingUByteWrite(kSection, name, *asRead, *live); break;
    case KeyKind::Text: {
      char current[32], saved[32];
      std::memcpy(current, live, 32);
      std::memcpy(saved, asRead, 32);
      current[31] = saved[31] = 0;
      SettingTextWrite(kSection, name, saved, current);
      std::memcpy(asRead, saved, 32);
      break;
    }
    case KeyKind::Colour: {
      uint32_t current, saved;
      std::memcpy(&current, live, 4);
      std::memcpy(&saved, asRead, 4);
      ColorSettingWrite(kSection, name, saved, current);
      break;
    }
  }
}

bool g_defaultsTaken = false;

}  // namespace

CableListSettings& CableListSet() {
  static CableListSettings live = MakeDefaults();
  return live;
}
CableListSettings& CableListSetAsRead() {
  static CableListSettings asRead = MakeDefaults();
  return asRead;
}
const CableListSettings& CableListSetDefaults() {
  static const CableListSettings defaults = MakeDefaults();
  return defaults;
}

void ReadCableListSettings(int alreadyRead) {
  if (alreadyRead) return;
  if (!g_defaultsTaken) {
    CableListSet() = CableListSetDefaults();
    g_defaultsTaken = true;
  }
  SettingsDefaultFile();
  for (const SettingKey& key : Keys()) KeyRead(key, Bytes(CableListSet()) + key.offset, Bytes(CableListSetAsRead()) + key.offset);
}

void WriteCableListSettings() {
  SettingsDefaultFile();
  for (const SettingKey& key : Keys())
    KeyWrite(key, Bytes(CableListSet()) + key.offset, Bytes(CableListSetAsRead()) + key.offset);
}

void ReadCableListSettingsFrom(const char* path) {
  SettingsFileSet(path);
  for (const SettingKey& key : Keys()) KeyRead(key, Bytes(CableListSet()) + key.offset, Bytes(CableListSetAsRead()) + key.offset);
  SettingsFileSet("");
}

void WriteCableListSettingsTo(const char* path) {
  SettingsFileSet(path);
  {
    const SettingsWriteBatch batch;
    for (const SettingKey& key : Keys())
      KeyWrite(key, Bytes(CableListSet()) + key.offset, Bytes(CableListSetAsRead()) + key.offset);
  }
  SettingsFileSet("");
}

}  // namespace cablelists
