// The device catalogue's numbering check.
#include "lists/device_catalogue_check.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "lists/catalogue_walks.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "pages/list_unit.h"
#include "plans/error_log.h"
#include "stores/catalogues.h"
#include "lists/text_list_pages.h"
#include "win32.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kDeviceUnit = 2;
constexpr int kManufacturerDevices = 3;

struct Form {
  const char* tag;
  int tagLength, entrySize, most, bufferSize;
};
constexpr Form kNames{"NameList_V10.0", 15, 39, 128, 5046};
constexpr Form kTypes{"TypeList_V10.0", 15, 43, 128, 5562};
constexpr Form kNominals{"NominalList_V10.0", 18, 69, 128, 8919};

struct Child {
  int16_t element;
  std::string name;
};

std::vector<Child> Children(int unit, int level, int element, const Form& f) {
  std::vector<uint8_t> buffer(static_cast<size_t>(f.bufferSize), 0);
  int count = 0;
  const int read = DataNameListBE_Version(unit, level, f.bufferSize, f.entrySize, f.most, buffer.data(), element,
                                          &count, f.tag, f.tagLength);
  std::vector<Child> children;
  if (read < 0) return children;
  const int nameSize = f.entrySize == 69 ? 63 : 37;
  for (int i = 0; i < count; ++i) {
    const uint8_t* entry = buffer.data() + f.tagLength + i * f.entrySize;
    int16_t e;
    std::memcpy(&e, entry, 2);
    const char* name = reinterpret_cast<const char*>(entry + 2);
    children.push_back({e, std::string(name, strnlen(name, static_cast<size_t>(nameSize)))});
  }
  return children;
}

void LevelSet(DevicePathLevel& l, int16_t element, const std::string& name) {
  l.element = element;
  std::memset(l.name, 0, sizeof l.name);
  std::memcpy(l.name, name.data(), std::min(name.size(), sizeof l.name - 1));
}

DevicePathRow EmptyRow() {
  DevicePathRow row;
  std::memset(&row, 0, sizeof row);
  for (DevicePathLevel& l : row.level) l.element = -1;
  row.nominal = -1;
  return row;
}

bool g_full = false;

void Append(const DevicePathRow& row) {
  std::vector<DevicePathRow>& t = DevicePathTable();
  if (static_cast<int>(t.size()) >= kDevicePathsMost) {
    if (!g_full) MessageBeep(MB_OK);
    g_full = true;
    return;
  }
  t.push_back(row);
}

std::string Name(const DevicePathLevel& l) { return std::string(l.name, strnlen(l.name, sizeof l.name)); }

std::string Format(int32_t id, const std::string& a = "", const std::string& b = "", const std::string& c = "",
                   const std::string& d = "", int number = 0, int strings = 0) {
  const std::string format = ModuleString(id, "", 512);
  char text[1024] = "";
  switch (strings) {
    case 1: std::snprintf(text, sizeof text, format.c_str(), a.c_str(), number); break;
    case 2: std::snprintf(text, sizeof text, format.c_str(), a.c_str(), b.c_str()); break;
    case 3: std::snprintf(text, sizeof text, format.c_str(), a.c_str(), b.c_str(), c.c_str()); break;
    case 4: std::snprintf(text, sizeof text, format.c_str(), a.c_str(), b.c_str(), c.c_str(), d.c_str()); break;
    case 5: std::snprintf(text, sizeof text, format.c_str(), a.c_str(), b.c_str(), c.c_str(), number); break;
    default: std::snprintf(text, sizeof text, "%s", format.c_str()); break;
  }
  return text;
}

void Both(const std::string& line) {
  WriteListTextLine(line.c_str());
  HibaNaplo(kErrorContinuation, line.c_str());
}

struct Pass {
  int32_t heading, conflict, message, origin;
  bool (*clash)(const DevicePathRow& a, const DevicePathRow& b);
  std::string (*conflictText)(int32_t id, const DevicePathRow& a);
  std::string (*originText)(int32_t id, const DevicePathRow& r);
};

bool Unnamed(const DevicePathRow& a) {
  const std::string t = Name(a.level[3]);
  return t == cp1250::FromUtf8("Ismeretlen") || t == "nincs adat";
}

// The module library's texts hold 205 and 208: the check's own are 14205 and 14208.
constexpr int32_t kTypeNameMessage = 14205;
constexpr int32_t kMainGroupOrigin = 14208;

const Pass kPasses[] = {
    {206, 207, 204, kMainGroupOrigin,
     [](const DevicePathRow& a, const DevicePathRow& b) {
       return a.level[1].element > 0 && a.level[1].element == b.level[1].element &&
              a.level[0].element != b.level[0].element;
     },
     [](int32_t id, const DevicePathRow& a) { return Format(id, Name(a.level[1]), "", "", "", a.level[1].element, 1); },
     [](int32_t id, const DevicePathRow& r) {
       const std::string format = ModuleString(id, "", 512);
       char text[512];
       std::snprintf(text, sizeof text, format.c_str(), Name(r.level[0]).c_str());
       return std::string(text);
     }},
    {209, 210, 204, 211,
     [](const DevicePathRow& a, const DevicePathRow& b) {
       return a.level[2].element > 0 && a.level[2].element == b.level[2].element &&
              a.level[1].element != b.level[1].element;
     },
     [](int32_t id, const DevicePathRow& a) { return Format(id, Name(a.level[2]), "", "", "", a.level[2].element, 1); },
     [](int32_t id, const DevicePathRow& r) { return Format(id, Name(r.level[0]), Name(r.level[1]), "", "", 0, 2); }},
    {212, 213, 204, 214,
     [](const DevicePathRow& a, const DevicePathRow& b) {
       return a.level[3].element > 0 && a.level[3].element == b.level[3].element &&
              a.level[2].element != b.level[2].element;
     },
     [](int32_t id, const DevicePathRow& a) { return Format(id, Name(a.level[3]), "", "", "", a.level[3].element, 1); },
     [](int32_t id, const DevicePathRow& r) {
       return Format(id, Name(r.level[0]), Name(r.level[1]), Name(r.level[2]), "", 0, 3);
     }},
    {215, 216, 204, 217,
     [](const DevicePathRow& a, const DevicePathRow& b) {
       return a.nominal >= 1 && a.nominal == b.nominal && a.level[3].element != b.level[3].element;
     },
     [](int32_t id, const DevicePathRow& a) {
       char text[64] = "", p1[21], p2[21], p3[21];
       std::memcpy(text, a.nominalText, sizeof a.nominalText);
       TabTextSplit3(text, p1, p2, p3);
       return Format(id, p1, p2, p3, "", a.nominal, 5);
     },
     [](int32_t id, const DevicePathRow& r) {
       return Format(id, Name(r.level[0]), Name(r.level[1]), Name(r.level[2]), Name(r.level[3]), 0, 4);
     }},
    // A path without a type has no type name to share.
    {218, 219, kTypeNameMessage, 216,
     [](const DevicePathRow& a, const DevicePathRow& b) {
       return a.level[3].element > 0 && b.level[3].element != -1 && !Unnamed(a) &&
              std::strncmp(a.level[3].name, b.level[3].name, sizeof a.level[3].name) == 0 &&
              a.level[2].element != b.level[2].element;
     },
     [](int32_t id, const DevicePathRow& a) { return Format(id, Name(a.level[3]), "", "", "", a.level[3].element, 1); },
     [](int32_t id, const DevicePathRow& r) {
       return Format(id, Name(r.level[0]), Name(r.level[1]), Name(r.level[2]), "", r.level[3].element, 5);
     }},
};

// Appends the paths below `row` whose deepest filled level is `depth` - 1: the children of
// the element (on `level`) fill level `depth`; an element without children ends a path.
void PathsDescend(int unit, int depth, int element, const DevicePathRow& row) {
  static const Form* const kForms[] = {&kNames, &kNames, &kNames, &kTypes, &kNominals};
  static constexpr int kListLevels[] = {0, 0, 1, 2, 3};
  const std::vector<Child> children = Children(unit, kListLevels[depth], element, *kForms[depth]);
  if (children.empty() && depth > 0) Append(row);
  for (const Child& child : children) {
    // The keep-running word is tested before each group.
    if (depth <= 1 && !WorkerKeepRunning()) return;
    DevicePathRow next = row;
    if (depth < 4) {
      LevelSet(next.level[depth], child.element, child.name);
      PathsDescend(unit, depth + 1, child.element, next);
      continue;
    }
    next.nominal = child.element;
    std::memcpy(next.nominalText, child.name.data(), std::min(child.name.size(), sizeof next.nominalText - 1));
    Append(next);
  }
}

}  // namespace

std::vector<DevicePathRow>& DevicePathTable() {
  static std::vector<DevicePathRow> table;
  return table;
}

void DevicePathTableFree() {
  std::vector<DevicePathRow>().swap(DevicePathTable());
}

void DevicePathTableBuild() {
  DevicePathTableFree();
  g_full = false;
  int unit = -1;
  bool own = false;
  if (ListSourceKind() == kListSourceQualified) {
    if (ManufacturerUnits()[kManufacturerDevices] > 16) unit = ManufacturerUnits()[kManufacturerDevices];
  } else if (MsfDataBaseOpen(kDeviceUnit, ListUnit().dataFolder.c_str(), 6, "Keszulek",
                             "AparatDataBase for TarvoCAD VOLMARK V9.3", 0) >= 0) {
    unit = kDeviceUnit;
    own = true;
  }
  if (unit < 0) return;
  DevicePathTable().reserve(256);
  DevicePathRow root = EmptyRow();
  // Level 0 holds the root (element 1) and the main groups; each depth's list lies on
  // the level of the element that owns it.
  PathsDescend(unit, 0, 1, root);
  if (own) DataBaseUnitCloseQuiet(unit);
}

void DeviceCatalogueCheck() {
  if (DevicePathTable().empty()) DevicePathTableBuild();
  const std::vector<DevicePathRow>& rows = DevicePathTable();
  const size_t n = rows.size();
  for (const Pass& pass : kPasses) {
    bool headed = false;
    for (size_t a = 0; a < n; ++a)
      for (size_t b = 0; b < n; ++b) {
        if (a == b || !pass.clash(rows[a], rows[b])) continue;
        if (!WorkerKeepRunning()) {
          DevicePathTableFree();
          return;
        }
        if (!headed) {
          WriteListTextLine(ModuleString(pass.heading, "", 512).c_str());
          headed = true;
        }
        const std::string conflict = pass.conflictText(pass.conflict, rows[a]);
        ErrorListAddMessage(pass.message, -1, -1, -1);
        Both(conflict);
        Both(pass.originText(pass.origin, rows[a]));
        Both(pass.originText(pass.origin, rows[b]));
      }
  }
  DevicePathTableFree();
}
