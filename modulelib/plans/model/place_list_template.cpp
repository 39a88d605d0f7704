// The place list template: one section per place in list order, its sub-places' keys
// numbered from 1, read back over the places of the running edit transaction.
#include "place_list_template.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plans/mounting_places.h"
#include "plans/template_files.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_data.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kStop = 16;
constexpr int kFirstNumberMaximum = 8977;

std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

int FieldOf(const PlaceRecord& r) { return r.field == 0 ? 1 : r.field; }

void Key(char (&key)[24], const char* format, int number) { std::snprintf(key, sizeof key, format, number); }

bool Put(const char* section, const char* key, const std::string& value, const char* path) {
  return TemplateValueWrite(section, key, value, path);
}

bool PlaceWrite(const PlaceRecord& r, int number, const char* path) {
  char section[24];
  Key(section, "Place%i", number);
  bool written = Put(section, "-ID", std::to_string(r.valueA), path);
  written &= Put(section, "-Place", Stored(r.name, 16), path);
  const std::string description = Stored(r.description, 32);
  if (!description.empty() && description != kPlaceNoDescription) written &= Put(section, "-Name", description, path);
  if (FieldOf(r) != FieldUnit().currentField) {
    written &= Put(section, "-FieldNumber", std::to_string(FieldOf(r)), path);
    written &= Put(section, "-FieldName", Stored(FieldDesignation(FieldOf(r)), 16), path);
  }
  if (r.planned) written &= Put(section, "-Plan", "Y", path);
  if (r.kind == kPlacePanel || r.kind == kPlacePanelNew) written &= Put(section, "-Panel", "Y", path);
  if (r.kind == kPlaceSmallPanel || r.kind == kPlaceSmallPanelNew) written &= Put(section, "-Panel", "y", path);
  if (r.protection & 0xFF) {
    char text[8] = {};
    IPTextSet(r.protection, text, sizeof text);
    written &= Put(section, "-IP", text, path);
  }
  char key[24];
  if (r.kind != kPlaceNoPanel)
    for (int k = 0; k < kPlaceRails; ++k) {
      if (r.railName[k][0] == '.') continue;
      Key(key, "--Panel%i", k + 1);
      const std::string name = Stored(r.railName[k], 16);
      written &= Put(section, key, name.empty() ? "#" : name, path);
    }
  for (int k = 0; k < kPlaceRails; ++k) {
    char standard[17];
    PlaceStripDefaultName(standard, k);
    const std::string name = Stored(r.stripName[k], 16);
    if (name == standard) continue;
    Key(key, "--Sign%i", k + 1);
    written &= Put(section, key, name.empty() ? "#" : name, path);
  }
  for (int k = 0; k < kPlaceRails; ++k) {
    if (r.railValue[k] == 0) continue;
    Key(key, "--First%i", k + 1);
    written &= Put(section, key, std::to_string(r.railValue[k] + 1), path);
  }
  for (int k = 0; k < kPlaceRails; ++k) {
    const std::string function = Stored(reinterpret_cast<const char*>(r.railEntry[k]), 32);
    if (function.empty()) continue;
    Key(key, "--Block%i", k + 1);
    written &= Put(section, key, function, path);
  }
  return written;
}

// The protection rating of an "-IP" text ("IP54", "IPX4B").
int32_t Protection(const std::string& text) {
  if (text.empty() || text == "*") return 0;
  const auto at = [&](size_t i) { return i < text.size() ? static_cast<uint8_t>(text[i]) : 0; };
  const auto digit = [](uint8_t c, int highest) {
    if (c == 'X' || c == 0) return 0;
    const int v = static_cast<uint8_t>(c - 47);
    return v > highest ? highest : v;
  };
  const uint8_t first = static_cast<uint8_t>(digit(at(2), 7));
  const uint8_t second = static_cast<uint8_t>(digit(at(3), 10));
  const uint8_t additional = std::strchr("ABCDF", at(4)) && at(4) ? at(4) : 0;
  const uint8_t supplementary = std::strchr("HMSWK", at(5)) && at(5) ? at(5) : 0;
  return static_cast<int32_t>(first | (second << 8) | (additional << 16) | (static_cast<uint32_t>(supplementary) << 24));
}

// A text value of a sub-place key: absent, "*" or empty leave the field; "#" empties it.
template <size_t N>
void SubPlaceText(const std::string& value, char (&field)[N]) {
  if (value.empty() || value[0] == '*') return;
  std::memset(field, 0, N);
  if (value[0] != '#') RecordTextSet(field, value.c_str());
}

int FieldByName(const std::string& name) {
  for (int f = 1; f <= 255; ++f)
    if (Stored(FieldDesignation(f), 16) == name) return f;
  return 0;
}

// The place of that field and name in use, -1 when none is.
int PlaceNamed(int field, const std::string& name) {
  for (int i = 0; i < Places().count; ++i) {
    const PlaceRecord& r = Places().records[i];
    if (r.order >= 1 && FieldOf(r) == field && Stored(r.name, 16) == name) return i;
  }
  return -1;
}

void StringsLoad() {
  PlaceListTemplateSettings& s = PlaceListTemplate();
  if (s.stringsLoaded) return;
  s.stringsLoaded = true;
  std::snprintf(s.filter, sizeof s.filter, "%s", "Szereléshely sablonok (*.Pls)|*.Pls|Minden fájl (*.*)|*.*|"_cp.c_str());
  std::snprintf(s.title, sizeof s.title, "%.48s", "Szereléshely sablon állomány kijelölése:         "_cp.c_str());
  char text[69] = {};
  if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), 23011, text, sizeof text) > 0)
    std::memcpy(s.filter, text, sizeof text);
  char title[49] = {};
  if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), 23012, title, sizeof title) > 0)
    std::memcpy(s.title, title, sizeof title);
  TemplateFilterPairs(s.filter, sizeof s.filter);
}

void SettingsRead() {
  PlaceListTemplateSettings& s = PlaceListTemplate();
  if (s.read) return;
  s.read = true;
  std::snprintf(s.name, sizeof s.name, "PlaceList.Pls");
  std::snprintf(s.nameSaved, sizeof s.nameSaved, "PlaceList.Pls");
  SettingTextRead("PlaceUserList", "PlaceName", s.name, s.nameSaved, 257);
  SettingTextRead("PlaceUserList", "PlacePath", s.folder, s.folderSaved, 257);
  if (!s.name[0]) std::snprintf(s.name, sizeof s.name, "PlaceList.Pls");
}

void SettingsWrite() {
  PlaceListTemplateSettings& s = PlaceListTemplate();
  SettingTextWrite("PlaceUserList", "PlaceName", s.nameSaved, s.name);
  SettingTextWrite("PlaceUserList", "PlacePath", s.folderSaved, s.folder);
}

std::string ChosenPath() {
  const PlaceListTemplateSettings& s = PlaceListTemplate();
  return (s.folder[0] ? std::string(s.folder) : TemplateFolder()) + s.name;
}

}  // namespace

PlaceListTemplateSettings& PlaceListTemplate() {
  static PlaceListTemplateSettings settings;
  return settings;
}

int PlaceListFileDialog(HWND parent, int buttonTextId) {
  SettingsRead();
  StringsLoad();
  char button[17] = {};
  std::snprintf(button, sizeof button, "OK/Rendben......");
  char text[17] = {};
  ElSysString(buttonTextId, text, sizeof text);
  if (text[0]) std::memcpy(button, text, sizeof text);
  PlaceListTemplateSettings& s = PlaceListTemplate();
  // An empty folder stands for the Template folder until a file is chosen there.
  char folder[257];
  std::snprintf(folder, sizeof folder, "%.256s", s.folder[0] ? s.folder : TemplateFolder().c_str());
  if (!TemplateFileChoose(parent, s.name, folder, s.filter, "Pls", s.title, button)) return 0;
  std::memcpy(s.folder, folder, sizeof folder);
  return 1;
}

int PlaceListWrite(HWND dialog, const char* path) {
  PlaceOrderIndexBuild();
  return TemplateFileWriteWhole(dialog, path, [](const char* file) {
    bool written = TemplateValueWrite("HeadLine", "PlaceHead", kPlaceListHead, file);
    // Sections follow one another without a gap, which would end the reading.
    int number = 0;
    for (int index : PlaceOrderList()) {
      if (!written) break;
      const PlaceRecord& r = Places().records[index];
      if (!r.name[0]) continue;
      written &= PlaceWrite(r, number++, file);
    }
    return written;
  });
}

int PlaceListRead(HWND dialog, const char* path) {
  if (!TemplateFileReadable(path)) {
    ModuleMessageBox(dialog, 984, path, kStop, 0);
    return -1;
  }
  if (TemplateValue("HeadLine", "PlaceHead", 51, path) != kPlaceListHead) {
    ModuleMessageBox(dialog, 23013, path, kStop, 0);
    return -2;
  }
  bool limitShown = false;
  for (int i = 0;; ++i) {
    char section[24];
    Key(section, "Place%i", i);
    const std::string name = TemplateValue(section, "-Place", 16, path);
    if (name.empty() || name == "*") break;
    int field = FieldUnit().currentField;
    long number = 0;
    if (TemplateNumber(TemplateValue(section, "-FieldNumber", 16, path), 2, 255, number)) field = static_cast<int>(number);
    const std::string fieldName = TemplateValue(section, "-FieldName", 16, path);
    if (fieldName != "*" && !fieldName.empty())
      if (const int f = FieldByName(fieldName)) field = f;
    std::string description = TemplateValue(section, "-Name", 32, path);
    if (description == "*" || description.empty()) description = kPlaceNoDescription;
    const std::string plan = TemplateValue(section, "-Plan", 16, path);
    const std::string panel = TemplateValue(section, "-Panel", 16, path);
    const int32_t protection = Protection(TemplateValue(section, "-IP", 6, path));
    int index = PlaceNamed(field, name);
    if (index < 0) {
      NewPlace place;
      place.field = field;
      place.kind = panel[0] == 'Y' ? kPlacePanelNew : panel[0] == 'y' ? kPlaceSmallPanelNew : kPlaceNoPanelNew;
      place.planned = plan[0] == 'Y' ? 1 : 0;
      place.protection = protection;
      place.name = name.c_str();
      place.typed = false;
      index = PlaceNewMake(dialog, place, &limitShown);
      if (index < 0) continue;
      PlaceRecord& r = Places().records[index];
      char key[24];
      for (int k = 0; k < kPlaceRails; ++k) {
        Key(key, "--Panel%i", k + 1);
        SubPlaceText(TemplateValue(section, key, 16, path), r.railName[k]);
        Key(key, "--Sign%i", k + 1);
        SubPlaceText(TemplateValue(section, key, 16, path), r.stripName[k]);
        Key(key, "--First%i", k + 1);
        long first = 0;
        if (TemplateNumber(TemplateValue(section, key, 16, path), 2, kFirstNumberMaximum, first))
          r.railValue[k] = static_cast<int16_t>(first - 1);
        Key(key, "--Block%i", k + 1);
        char function[33] = {};
        std::memcpy(function, r.railEntry[k], 32);
        SubPlaceText(TemplateValue(section, key, 32, path), function);
        std::memset(r.railEntry[k], 0, sizeof r.railEntry[k]);
        std::memcpy(r.railEntry[k], function, 32);
      }
    }
    PlaceRecord& r = Places().records[index];
    RecordTextSet(r.name, name.c_str());
    RecordTextSet(r.description, description.c_str());
    PlaceEditor().changed = 1;
  }
  PlaceOrderIndexBuild();
  return 0;
}

bool PlaceListFileExport(HWND dialog) {
  if (!PlaceListFileDialog(dialog, 1831)) return false;
  const std::string path = ChosenPath();
  if (!TemplateOverwriteAgreed(dialog, path.c_str())) return false;
  SettingsWrite();
  return PlaceListWrite(dialog, path.c_str()) == 0;
}

bool PlaceListFileImport(HWND dialog) {
  if (!PlaceListFileDialog(dialog, 1830)) return false;
  const std::string path = ChosenPath();
  WaitCursorBegin();
  if (TemplateFileReadable(path.c_str()) && TemplateValue("HeadLine", "PlaceHead", 51, path.c_str()) == kPlaceListHead)
    SettingsWrite();
  const int result = PlaceListRead(dialog, path.c_str());
  WaitCursorEnd();
  return result == 0;
}

}  // namespace modulelib
