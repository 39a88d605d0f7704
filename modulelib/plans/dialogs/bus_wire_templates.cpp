// The bus-wire list and group template files: profile sections written from the record
// in group order and view order, read back over the record by name and designation.
#include "plans/bus_wire_templates.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/frame_utils.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "plans/bus_wire_editing.h"
#include "plans/template_files.h"
#include "stores/field_records.h"
#include "moduleentry/module_boxes.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_ini.h"
#include "win32_user.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kStop = 16;

BusWireRecord& Record() { return FieldRecords().busWires; }

std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

int GroupMaximum() {
  int highest = 0;
  for (uint8_t o : Record().groupOrder) highest = std::max<int>(highest, o);
  return highest;
}

// The slot of the group in use named `name`, -1 when none is.
int GroupNamed(const std::string& name) {
  for (int g = 0; g < kBusWireGroups; ++g)
    if (Record().groupOrder[g] != 0 && Stored(Record().groupName[g], 32) == name) return g;
  return -1;
}

// The bus wire in use (slots 0..253) of that designation, -1 when none is.
int BusWireNamed(const std::string& designation) {
  for (int w = 0; w < kBusWireEditSlots; ++w)
    if (BusWireExists(w) && Stored(Record().name[w], 10) == designation) return w;
  return -1;
}

// The highest sequence number in the numbering a bus wire of group byte `group` joins:
// the field's without any group, the group's or that of the bus wires without group.
int NumberingMaximum(int group, int except) {
  const bool groups = BusWireGroupCount() > 0;
  int highest = 0;
  for (int w = 0; w < kBusWireEditSlots; ++w)
    if (w != except && BusWireExists(w) && (!groups || Record().group[w] == group))
      highest = std::max<int>(highest, Record().order[w]);
  return highest;
}

// A bus wire leaves its numbering: the ones behind it move down.
void NumberingLeave(int slot) {
  const bool groups = BusWireGroupCount() > 0;
  const int group = Record().group[slot], sequence = Record().order[slot];
  for (int w = 0; w < kBusWires; ++w)
    if (w != slot && BusWireExists(w) && (!groups || Record().group[w] == group) && Record().order[w] > sequence)
      --Record().order[w];
}

void StringsLoad() {
  BusWireTemplateSettings& s = BusWireTemplates();
  if (s.stringsLoaded) return;
  s.stringsLoaded = true;
  std::memset(s.filter, 0, sizeof s.filter);
  std::snprintf(s.filter, sizeof s.filter, "%s", "Körvezeték sablonok (*.Bus)|*.Bus|Minden fájl (*.*)|*.*|"_cp.c_str());
  std::snprintf(s.title, sizeof s.title, "%.48s", "Körvezeték sablon állomány kijelölése:          "_cp.c_str());
  char text[69] = {};
  if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), 23001, text, sizeof text) > 0) {
    std::memset(s.filter, 0, sizeof s.filter);
    std::memcpy(s.filter, text, sizeof text);
  }
  char title[49] = {};
  if (ModuleResourceInstance() && LoadStringA(ModuleResourceInstance(), 23002, title, sizeof title) > 0)
    std::memcpy(s.title, title, sizeof title);
  TemplateFilterPairs(s.filter, sizeof s.filter);
}

}  // namespace

BusWireTemplateSettings& BusWireTemplates() {
  static BusWireTemplateSettings settings;
  return settings;
}

namespace {

void PairRead(const char* section, const char* nameKey, const char* pathKey, const char* defaultName, char* name,
              char* nameSaved, char* path, char* pathSaved) {
  const std::string folder = TemplateFolder();
  std::snprintf(name, 257, "%s", defaultName);
  std::snprintf(nameSaved, 257, "%s", defaultName);
  std::snprintf(path, 257, "%s", folder.c_str());
  std::snprintf(pathSaved, 257, "%s", folder.c_str());
  SettingTextRead(section, nameKey, name, nameSaved, 257);
  SettingTextRead(section, pathKey, path, pathSaved, 257);
  if (!name[0]) std::snprintf(name, 257, "%s", defaultName);
  if (!path[0]) std::snprintf(path, 257, "%s", folder.c_str());
}

}  // namespace

void LoadBusWireTemplateSettings() {
  BusWireTemplateSettings& s = BusWireTemplates();
  if (s.listRead) return;
  s.listRead = true;
  PairRead("BusUserList", "BusName", "BusPath", "BusWireList.Bus", s.listName, s.listNameSaved, s.listPath,
           s.listPathSaved);
}

void LoadBusWireGroupTemplateSettings() {
  BusWireTemplateSettings& s = BusWireTemplates();
  if (s.groupRead) return;
  s.groupRead = true;
  PairRead("BusWireGroupTemplate", "File", "Path", "BusWireGroupTemplate.BusWireGroup", s.groupName, s.groupNameSaved,
           s.groupPath, s.groupPathSaved);
}

void SaveBusWireTemplateSettings() {
  BusWireTemplateSettings& s = BusWireTemplates();
  SettingTextWrite("BusUserList", "BusName", s.listNameSaved, s.listName);
  SettingTextWrite("BusUserList", "BusPath", s.listPathSaved, s.listPath);
}

void SaveBusWireGroupTemplateSettings() {
  BusWireTemplateSettings& s = BusWireTemplates();
  SettingTextWrite("BusWireGroupTemplate", "File", s.groupNameSaved, s.groupName);
  SettingTextWrite("BusWireGroupTemplate", "Path", s.groupPathSaved, s.groupPath);
}

bool BusWireListTemplateFileDlg(HWND owner, int buttonTextId) {
  LoadBusWireTemplateSettings();
  StringsLoad();
  char button[17] = {};
  std::snprintf(button, sizeof button, "%s", "Rendben........."_cp.c_str());
  char text[17] = {};
  ElSysString(buttonTextId, text, sizeof text);
  if (text[0]) std::memcpy(button, text, sizeof text);
  BusWireTemplateSettings& s = BusWireTemplates();
  return TemplateFileChoose(owner, s.listName, s.listPath, s.filter, "Bus", s.title, button);
}

bool BusWireGroupTemplateFileDlg(HWND owner) {
  LoadBusWireGroupTemplateSettings();
  std::string pairs("Körvezetékcsoport sablonok (*.BusWireGroup)|*.BusWireGroup|Minden fájl (*.*)|*.*|"_cp.c_str());
  TemplateFilterPairs(pairs.data(), pairs.size());
  BusWireTemplateSettings& s = BusWireTemplates();
  return TemplateFileChoose(owner, s.groupName, s.groupPath, pairs.c_str(), "BusWireGroup",
                    "Körvezetékcsoport sablon állomány kijelölése:"_cp, "Rendben");
}

void ReadBusWireGroupSections(HWND dialog, const char* path) {
  bool fullShown = false;
  for (int i = 0;; ++i) {
    char section[32];
    std::snprintf(section, sizeof section, "GroupID%i", i);
    const std::string name = TemplateValue(section, "-Description", 32, path);
    if (name.empty() || name == "*") break;
    uint8_t options = 0;
    LineAttrib line = BusWireGroupLineGet(0);
    if (TemplateValue(section, "-Line", 8, path).rfind('+', 0) == 0) {
      options |= 1;
      long v = 0;
      if (TemplateNumber(TemplateValue(section, "-Color", 8, path), 0, 31, v)) line.color = static_cast<int32_t>(v);
      if (TemplateNumber(TemplateValue(section, "-Style", 8, path), 0, 255, v)) line.lineType = static_cast<int32_t>(v);
      if (TemplateNumber(TemplateValue(section, "-Widht", 8, path), 0, 7, v)) line.width = static_cast<int32_t>(v);
      if (TemplateValue(section, "-Text", 8, path).rfind('+', 0) == 0) options |= 2;
    }
    const int existing = GroupNamed(name);
    if (existing >= 0) {
      Record().groupOptions[existing] = options;
      Record().groupLine[existing] = line;
      continue;
    }
    int slot = -1;
    for (int g = 0; g < kBusWireGroups && slot < 0; ++g)
      if (Record().groupOrder[g] == 0) slot = g;
    if (slot < 0) {
      if (!fullShown) ModuleMessageBox(dialog, -1, "Már nem lehet több körvezetékcsoportot megadni!"_cp, kStop, 0);
      fullShown = true;
      continue;
    }
    RecordTextSet(Record().groupName[slot], name.c_str());
    Record().groupOptions[slot] = options;
    Record().groupLine[slot] = line;
    Record().groupOrder[slot] = static_cast<uint8_t>(GroupMaximum() + 1);
    FieldRecords().currentBusWireGroup = slot + 1;
  }
}

bool WriteBusWireGroupSections(const char* path) {
  const int count = BusWireGroupCount();
  bool written = true;
  for (int i = 0; i < count; ++i) {
    int slot = -1;
    for (int g = 0; g < kBusWireGroups && slot < 0; ++g)
      if (Record().groupOrder[g] == i + 1) slot = g;
    if (slot < 0) continue;
    char section[32];
    std::snprintf(section, sizeof section, "GroupID%i", i);
    written &= TemplateValueWrite(section, "-Description", Stored(Record().groupName[slot], 32), path);
    const uint8_t options = Record().groupOptions[slot];
    const LineAttrib& line = Record().groupLine[slot];
    if (options & 1) {
      written &= TemplateValueWrite(section, "-Line", "+", path);
      written &= TemplateValueWrite(section, "-Color", std::to_string(line.color), path);
      written &= TemplateValueWrite(section, "-Style", std::to_string(line.lineType), path);
      written &= TemplateValueWrite(section, "-Widht", std::to_string(line.width), path);
    }
    if (options & 2) written &= TemplateValueWrite(section, "-Text", "+", path);
  }
  return written;
}

int BusWireGroupTemplateWrite(HWND dialog, const char* path) {
  BusWireGroupOrderRebuild();
  return TemplateFileWriteWhole(dialog, path, [](const char* file) {
    return TemplateValueWrite("HeadLine", "BusWireGroupHead", kBusWireGroupHead, file) && WriteBusWireGroupSections(file);
  });
}

int BusWireListTemplateWrite(HWND dialog, const char* path) {
  FieldRecordStore& s = FieldRecords();
  const int selection = s.currentBusWireGroup;
  const bool switched = BusWireGroupCount() > 0 && selection != kBusWireSelectAll;
  if (switched) s.currentBusWireGroup = kBusWireSelectAll;
  BusWireGroupOrderRebuild();
  const int result = TemplateFileWriteWhole(dialog, path, [](const char* file) {
    bool written = TemplateValueWrite("HeadLine", "BusHead", kBusWireListHead, file) && WriteBusWireGroupSections(file);
    // Sections follow one another without a gap, which would end the reading.
    int section = 0;
    for (int r = 0; r < BusWireViewLength() && written; ++r) {
      const int slot = BusWireViewEntry(r);
      if (slot < 0 || slot > 254) continue;
      const std::string designation = Stored(Record().name[slot], 10);
      if (designation.empty()) continue;
      char name[32];
      std::snprintf(name, sizeof name, "BusName%i", section++);
      written &= TemplateValueWrite(name, "-Number", std::to_string(slot + 1), file);
      written &= TemplateValueWrite(name, "-Bus", designation, file);
      const std::string text = Stored(Record().text[slot], 32);
      if (!text.empty()) written &= TemplateValueWrite(name, "-Name", text, file);
      if (Record().group[slot] != 0) written &= TemplateValueWrite(name, "-Group", std::to_string(Record().group[slot]), file);
    }
    return written;
  });
  if (switched) {
    s.currentBusWireGroup = selection;
    BusWireGroupOrderRebuild();
  }
  return result;
}

int BusWireGroupTemplateRead(HWND dialog, const char* path) {
  if (!TemplateFileReadable(path)) {
    ModuleMessageBox(dialog, 984, path, kStop, 0);
    return -1;
  }
  if (TemplateValue("HeadLine", "BusWireGroupHead", 54, path) != kBusWireGroupHead) {
    char text[600];
    std::snprintf(text, sizeof text, "A(z) '%s' állomány\nnem körvezetékcsoport sablon adatokat tartalmaz!"_cp, path);
    ModuleMessageBox(dialog, -1, text, kStop, 0);
    return -2;
  }
  ReadBusWireGroupSections(dialog, path);
  BusWireGroupOrderRebuild();
  return 0;
}

int BusWireListTemplateRead(HWND dialog, const char* path) {
  if (!TemplateFileReadable(path)) {
    ModuleMessageBox(dialog, 984, path, kStop, 0);
    return -1;
  }
  if (TemplateValue("HeadLine", "BusHead", 53, path) != kBusWireListHead) {
    ModuleMessageBox(dialog, 23003, path, kStop, 0);
    return -2;
  }
  ReadBusWireGroupSections(dialog, path);
  BusWireGroupOrderRebuild();
  const int groups = BusWireGroupCount();
  bool fullShown = false;
  for (int i = 0;; ++i) {
    char section[32];
    std::snprintf(section, sizeof section, "BusName%i", i);
    const std::string number = TemplateValue(section, "-Number", 7, path);
    if (number.empty() || number == "*") break;
    const std::string designation = TemplateValue(section, "-Bus", 10, path);
    if (designation.empty() || designation == "*") break;
    std::string name = TemplateValue(section, "-Name", 32, path);
    if (name == "*") name.clear();
    const std::string groupText = TemplateValue(section, "-Group", 7, path);
    int group = groupText == "*" ? 0 : static_cast<int8_t>(std::atoi(groupText.c_str()));
    // A group the reading did not leave in use would hide the bus wire from every list.
    if (group < 1 || group > groups || Record().groupOrder[group - 1] == 0) group = 0;
    int slot = BusWireNamed(designation);
    if (slot >= 0) {
      RecordTextSet(Record().text[slot], name.c_str());
      if (Record().group[slot] != group) {
        NumberingLeave(slot);
        Record().group[slot] = static_cast<uint8_t>(group);
        Record().order[slot] = static_cast<uint8_t>(NumberingMaximum(group, slot) + 1);
      }
      continue;
    }
    const int preferred = std::atoi(number.c_str()) - 1;
    slot = preferred >= 0 && preferred < kBusWireEditSlots && !BusWireExists(preferred) ? preferred : BusWireFreeSlot();
    if (slot < 0) {
      if (!fullShown) ModuleMessageBox(dialog, 61, "", kStop, 0);
      fullShown = true;
      continue;
    }
    RecordTextSet(Record().name[slot], designation.c_str());
    RecordTextSet(Record().text[slot], name.c_str());
    Record().group[slot] = static_cast<uint8_t>(group);
    Record().order[slot] = static_cast<uint8_t>(NumberingMaximum(group, slot) + 1);
  }
  BusWireGroupOrderRebuild();
  return 0;
}

bool SaveBusWireListTemplate(HWND dialog) {
  if (!BusWireListTemplateFileDlg(dialog, 1831)) return false;
  BusWireTemplateSettings& s = BusWireTemplates();
  const std::string path = std::string(s.listPath) + s.listName;
  if (!TemplateOverwriteAgreed(dialog, path.c_str())) return false;
  SaveBusWireTemplateSettings();
  return BusWireListTemplateWrite(dialog, path.c_str()) == 0;
}

bool LoadBusWireListTemplate(HWND dialog) {
  if (!BusWireListTemplateFileDlg(dialog, 1830)) return false;
  BusWireTemplateSettings& s = BusWireTemplates();
  const std::string path = std::string(s.listPath) + s.listName;
  if (!TemplateFileReadable(path.c_str())) {
    ModuleMessageBox(dialog, 984, path.c_str(), kStop, 0);
    return false;
  }
  if (TemplateValue("HeadLine", "BusHead", 53, path.c_str()) != kBusWireListHead) {
    ModuleMessageBox(dialog, 23003, path.c_str(), kStop, 0);
    return false;
  }
  WaitCursorBegin();
  SaveBusWireTemplateSettings();
  const int result = BusWireListTemplateRead(dialog, path.c_str());
  WaitCursorEnd();
  return result == 0;
}

bool SaveBusWireGroupTemplate(HWND dialog) {
  if (!BusWireGroupTemplateFileDlg(dialog)) return false;
  BusWireTemplateSettings& s = BusWireTemplates();
  const std::string path = std::string(s.groupPath) + s.groupName;
  if (!TemplateOverwriteAgreed(dialog, path.c_str())) return false;
  SaveBusWireGroupTemplateSettings();
  return BusWireGroupTemplateWrite(dialog, path.c_str()) == 0;
}

bool LoadBusWireGroupTemplate(HWND dialog) {
  if (!BusWireGroupTemplateFileDlg(dialog)) return false;
  BusWireTemplateSettings& s = BusWireTemplates();
  const std::string path = std::string(s.groupPath) + s.groupName;
  if (!TemplateFileReadable(path.c_str()) || TemplateValue("HeadLine", "BusWireGroupHead", 54, path.c_str()) != kBusWireGroupHead)
    return BusWireGroupTemplateRead(dialog, path.c_str()) == 0;  // says why
  SaveBusWireGroupTemplateSettings();
  return BusWireGroupTemplateRead(dialog, path.c_str()) == 0;
}

}  // namespace modulelib
