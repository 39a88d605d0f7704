// The catalogue and symbol database walks of the list source.
#include "lists/catalogue_walks.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "frame/worker.h"
#include "pages/list_unit.h"
#include "lists/maker_terminal_lists.h"
#include "datasources/manufacturer_choice.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/catalogue_records.h"
#include "terminalcatalogue/terminal_catalogue.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace {

struct CatalogueOpening {
  int32_t kind;
  int32_t unit;
  const char* file;
  const char* identification;
  int32_t manufacturerEntry;
};
constexpr CatalogueOpening kMaterials{kWalkMaterials, 10, "Anyagok", "MaterialDataBase for TarvoCAD VOLMARK V9.3", 6};
constexpr CatalogueOpening kCables{kWalkCables, 8, "Kabelek", "KabelDataBase for TarvoCAD VOLMARK V9.3", 4};
constexpr CatalogueOpening kDevices{kWalkDevices, 2, "Keszulek", "AparatDataBase for TarvoCAD VOLMARK V9.3", 3};
constexpr CatalogueOpening kTerminals{kWalkTerminals, 9, "Sorkapoc", "SwichPointDataBase for TarvoCAD VOLMARK V9.1", 5};

struct OwnSymbolDatabase {
  int32_t unit;
  int32_t kind;
  const char* file;
  const char* identification;
};
constexpr OwnSymbolDatabase kDeviceSymbolDatabases[] = {
    {4, 2, "Rezevovo", "LogikalSymbolData for TarvoCAD VOLMARK V8.4"},
    {5, 3, "Monoline", "SingleSymbolData for TarvoCAD VOLMARK V8.4"},
    {6, 4, "Duvezido", "PlaceSymbolData for TarvoCAD VOLMARK V8.4"},
};

int32_t SourceKind() { return ListSourceKind(); }

// The walk's unit: opened here (sources 0-2) or the manufacturer's; -1 when none.
struct OpenedUnit {
  int32_t unit = -1;
  bool own = false;
};

OpenedUnit CatalogueOpen(const CatalogueOpening& c) {
  OpenedUnit u;
  if (SourceKind() == kListSourceQualified) {
    const int32_t unit = ManufacturerUnits()[c.manufacturerEntry];
    if (unit > 16) u.unit = unit;
    return u;
  }
  if (MsfDataBaseOpen(c.unit, ListUnit().dataFolder.c_str(), c.kind, c.file, c.identification, 0) < 0) return u;
  u.unit = c.unit;
  u.own = true;
  return u;
}

void UnitRelease(const OpenedUnit& u) {
  if (u.own) DataBaseUnitCloseQuiet(u.unit);
}

bool Stopped() { return !WorkerKeepRunning(); }

void Count() { ++CatalogueWalk().itemCount; }

constexpr ListForm kMaterialList{"Material_V10.0", 15, 47, 64, 3070};
constexpr ListForm kCableTypeList{"CableType_V10.0", 16, 31, 128, 4015};
constexpr ListForm kConstructionList{"CableConstruct_V10.0", 21, 31, 128, 4020};
constexpr ListForm kNameList{"NameList_V10.0", 15, 39, 128, 5046};
constexpr ListForm kTypeList{"TypeList_V10.0", 15, 43, 128, 5562};
constexpr ListForm kNominalList{"NominalList_V10.0", 18, 69, 128, 8919};

void NameRead(int unit, int level, int element, int walkLevel, int length) {
  char* name = CatalogueWalk().name[walkLevel];
  std::memset(name, 0, sizeof CatalogueWalk().name[walkLevel]);
  DataBaseNameRead(unit, level, element, name, length);
  name[length - 1] = 0;
}

void Enter(int walkLevel, int element) {
  CatalogueWalkState& w = CatalogueWalk();
  w.element[walkLevel] = element;
  w.current[walkLevel] = 1;
  for (int l = walkLevel + 1; l < kWalkLevels; ++l) w.element[l] = -1;
}

void Leave(int walkLevel) { CatalogueWalk().element[walkLevel] = -1; }

std::string Prefix(int32_t id, const char* fallback) {
  char text[64] = "";
  ElSysString(id, text, sizeof text);
  return text[0] ? std::string(text) : cp1250::FromUtf8(fallback);
}

// "=a / b " (materials, devices), "=a" (cables) or "=a / b" (terminals).
void Progress(const std::string& prefix, const char* a, const char* b, bool closing) {
  std::string line = prefix + "=" + a;
  if (b) line += std::string(" / ") + b + (closing ? " " : "");
  ProgressStatusText(line.c_str());
}

void WalkStart(int32_t kind, int32_t unit) {
  CatalogueWalkState& w = CatalogueWalk();
  w.kind = kind;
  w.unit = unit;
  w.itemCount = 0;
  for (int l = 0; l < kWalkLevels; ++l) {
    w.element[l] = -1;
    w.current[l] = 0;
  }
}

}  // namespace

ChildList ReadList(int unit, int level, int element, const ListForm& f) {
  ChildList list;
  list.bytes.assign(static_cast<size_t>(f.bufferSize), 0);
  list.tagLength = f.tag ? f.tagLength : 0;
  list.entrySize = f.entrySize;
  int count = 0;
  const int result = f.tag ? DataNameListBE_Version(unit, level, f.bufferSize, f.entrySize, f.most, list.bytes.data(),
                                                    element, &count, f.tag, f.tagLength)
                           : DataNameListBE(unit, level, f.bufferSize, f.entrySize, f.most, list.bytes.data(), element,
                                            &count);
  list.count = result < 0 || count < 0 ? 0 : count;
  return list;
}

CatalogueWalkState& CatalogueWalk() {
  static CatalogueWalkState state;
  return state;
}

int32_t* ManufacturerUnits() { return datasources::Manufacturer().available; }

void WalkLevelsAllCurrent() {
  for (int32_t& c : CatalogueWalk().current) c = 1;
}

void WalkLevelsClear() {
  for (int32_t& c : CatalogueWalk().current) c = 0;
}

void MaterialCatalogueWalk(CatalogueLineWriter writer) {
  WalkStart(kWalkMaterials, 0);
  const OpenedUnit u = CatalogueOpen(kMaterials);
  if (u.unit < 0) return;
  CatalogueWalk().unit = u.unit;
  const std::string prefix = Prefix(162, "Anyag....");
  const ChildList mains = ReadList(u.unit, 0, 1, kMaterialList);
  for (int m = 0; m < mains.count && !Stopped(); ++m) {
    const int main = mains.Element(m);
    const ChildList groups = ReadList(u.unit, 1, main, kMaterialList);
    Enter(0, main);
    if (writer) NameRead(u.unit, 1, main, 0, 41);
    if (groups.count == 0) {
      Count();
      if (writer) writer(-1);
      continue;
    }
    for (int g = 0; g < groups.count && !Stopped(); ++g) {
      const int group = groups.Element(g);
      const ChildList items = ReadList(u.unit, 2, group, kMaterialList);
      Enter(1, group);
      if (writer) NameRead(u.unit, 2, group, 1, 41);
      Progress(prefix, CatalogueWalk().name[0], CatalogueWalk().name[1], true);
      if (items.count == 0) {
        Count();
        if (writer) writer(-1);
        continue;
      }
      for (int i = 0; i < items.count; ++i) {
        if (Stopped()) break;
        const int item = items.Element(i);
        if (item <= 0) continue;
        Count();
        if (!writer) continue;
        Enter(2, item);
        NameRead(u.unit, 3, item, 2, 41);
        int length = 0;
        SegmentText15Read(u.unit, 3, item, CatalogueWalk().number, &length);
        writer(i);
      }
      Leave(2);
    }
  }
  UnitRelease(u);
}

void CableCatalogueWalk(CatalogueLineWriter writer) {
  WalkStart(kWalkCables, 0);
  const OpenedUnit u = CatalogueOpen(kCables);
  if (u.unit < 0) return;
  CatalogueWalk().unit = u.unit;
  const std::string prefix = Prefix(161, "Kábel....");
  const ChildList types = ReadList(u.unit, 0, 1, kCableTypeList);
  for (int t = 0; t < types.count && !Stopped(); ++t) {
    const int type = types.Element(t);
    const ChildList constructions = ReadList(u.unit, 1, type, kConstructionList);
    Enter(0, type);
    if (writer) NameRead(u.unit, 1, type, 0, 25);
    Progress(prefix, CatalogueWalk().name[0], nullptr, false);
    if (constructions.count == 0) {
      Count();
      if (writer) writer(-1);
      continue;
    }
    for (int c = 0; c < constructions.count; ++c) {
      if (Stopped()) break;
      const int construction = constructions.Element(c);
      if (construction <= 0) continue;
      Count();
      if (!writer) continue;
      Enter(1, construction);
      NameRead(u.unit, 2, construction, 1, 25);
      CableTypeRecordRead(u.unit, construction);
      writer(c);
    }
  }
  UnitRelease(u);
}

void DeviceCatalogueWalk(CatalogueLineWriter writer) {
  WalkStart(kWalkDevices, 0);
  const OpenedUnit u = CatalogueOpen(kDevices);
  if (u.unit < 0) return;
  CatalogueWalk().unit = u.unit;
  std::vector<int32_t> symbolUnits;
  auto release = [&] {
    for (int32_t unit : symbolUnits) DataBaseUnitCloseQuiet(unit);
    UnitRelease(u);
  };
  if (writer) {
    if (OpenQualifiedDataBase_Symbol(nullptr, 0) < 0 || OpenQualifiedDataBase_Symbol(nullptr, 1) < 0) {
      release();
      return;
    }
    if (SourceKind() != kListSourceQualified)
      for (const OwnSymbolDatabase& d : kDeviceSymbolDatabases) {
        if (MsfDataBaseOpen(d.unit, ListUnit().dataFolder.c_str(), d.kind, d.file, d.identification, 0) < 0) {
          release();
          return;
        }
        symbolUnits.push_back(d.unit);
      }
    CatalogueWalk().symbolMode = 1;
  }
  const std::string prefix = Prefix(158, "Készülék....");
  const ChildList mains = ReadList(u.unit, 0, 1, kNameList);
  for (int m = 0; m < mains.count && !Stopped(); ++m) {
    const int main = mains.Element(m);
    const ChildList groups = ReadList(u.unit, 0, main, kNameList);
    Enter(0, main);
    if (writer) NameRead(u.unit, 0, main, 0, 37);
    for (int g = 0; g < groups.count && !Stopped(); ++g) {
      const int group = groups.Element(g);
      const ChildList devices = ReadList(u.unit, 1, group, kNameList);
      Enter(1, group);
      if (writer) NameRead(u.unit, 1, group, 1, 37);
      for (int d = 0; d < devices.count && !Stopped(); ++d) {
        const int device = devices.Element(d);
        const ChildList types = ReadList(u.unit, 2, device, kTypeList);
        Enter(2, device);
        if (writer) {
          terminalcatalogue::TypeAttributesRead(u.unit, device);
          terminalcatalogue::TypeCodeRead(u.unit, device);
          NameRead(u.unit, 2, device, 2, 37);
        }
        if (types.count == 0) {
          Count();
          if (writer) writer(-1);
          continue;
        }
        for (int t = 0; t < types.count; ++t) {
          if (Stopped()) break;
          const int type = types.Element(t);
          Progress(prefix, std::string(devices.Name(d), strnlen(devices.Name(d), 37)).c_str(),
                   std::string(types.Name(t), strnlen(types.Name(t), 37)).c_str(), true);
          if (type <= 0) continue;
          Count();
          if (!writer) continue;
          Enter(3, type);
          CatalogueWalkState& w = CatalogueWalk();
          const ChildList nominal = ReadList(u.unit, 3, type, kNominalList);
          std::memcpy(w.nominalList, nominal.bytes.data(), sizeof w.nominalList);
          w.nominalCount = nominal.count;
          NameRead(u.unit, 3, type, 3, 37);
          writer(t);
        }
      }
    }
  }
  release();
}

void PlainTerminalWalk(CatalogueLineWriter writer) {
  CatalogueWalkState& w = CatalogueWalk();
  const int unit = w.unit;
  const std::string prefix = Prefix(164, "Sorkapocs....");
  std::memset(w.terminalCode, 0, sizeof w.terminalCode);
  std::memset(w.terminalGroup, 0, sizeof w.terminalGroup);
  const ChildList groups = ReadList(unit, 0, 1, kTerminalList);
  for (int g = 0; g < groups.count && !Stopped(); ++g) {
    const int group = groups.Element(g);
    const ChildList types = ReadList(unit, 1, group, kTerminalList);
    Enter(0, group);
    if (writer) {
      NameRead(unit, 1, group, 0, 21);
      if (w.makerTerminalData) {
        int length = 0;
        std::memset(w.terminalGroup, 0, sizeof w.terminalGroup);
        DataBaseSegmensRead(unit, 1, group, 3, w.terminalGroup, sizeof w.terminalGroup, &length);
      }
    }
    if (types.count == 0) {
      Count();
      if (writer) writer(-1);
      continue;
    }
    for (int t = 0; t < types.count && !Stopped(); ++t) {
      const int type = types.Element(t);
      const ChildList codes = ReadList(unit, 2, type, kTerminalCodeForm);
      Enter(1, type);
      if (writer) {
        terminalcatalogue::ApparatTypeDataRead(unit, type);
        NameRead(unit, 2, type, 1, 21);
      }
      Progress(prefix, w.name[0], w.name[1], false);
      if (codes.count == 0) {
        Count();
        if (writer) writer(-1);
        continue;
      }
      for (int c = 0; c < codes.count; ++c) {
        if (Stopped()) break;
        const int code = codes.Element(c);
        if (code <= 0) continue;
        Count();
        if (!writer) continue;
        Enter(2, code);
        int length = 0;
        SegmentText15Read(unit, 3, code, w.number, &length);
        std::memset(w.codeText, 0, sizeof w.codeText);
        std::memcpy(w.codeText, codes.Name(c), 20);
        if (w.makerTerminalData) terminalcatalogue::TerminalDataRead(unit, code, w.terminalCode);
        writer(c);
      }
    }
  }
}

void TerminalCatalogueWalk(CatalogueLineWriter writer) {
  WalkStart(kWalkTerminals, 0);
  const OpenedUnit u = CatalogueOpen(kTerminals);
  if (u.unit < 0) return;
  CatalogueWalk().unit = u.unit;
  if (terminalcatalogue::TerminalListBuffersAlloc() != 0) {
    UnitRelease(u);
    return;
  }
  TerminalCatalogueListWalk(writer);
  terminalcatalogue::TerminalListBuffersFree();
  UnitRelease(u);
}

void SymbolDatabaseWalk(int32_t kind, const char* fileName, const char* identification, int32_t unit,
                        int32_t symbolMode, CatalogueLineWriter writer) {
  WalkStart(kind, 0);
  CatalogueWalk().symbolMode = symbolMode;
  OpenedUnit u;
  if (SourceKind() == kListSourceQualified) {
    int32_t opened = -1;
    if (kind == kWalkFrames || kind == kWalkCircuitSymbols) opened = OpenQualifiedDataBase_Symbol(nullptr, 0);
    else if (kind == kWalkSingleLine) opened = OpenQualifiedDataBase_Symbol(nullptr, 1);
    else if (kind == kWalkPlaceSymbols) opened = ManufacturerUnits()[1];
    else if (kind == kWalkCabinets) opened = ManufacturerUnits()[2];
    if (opened < 17) return;
    u.unit = opened;
  } else {
    if (MsfDataBaseOpen(unit, ListUnit().dataFolder.c_str(), kind, fileName, identification, 0) < 0) return;
    u.unit = unit;
    u.own = true;
  }
  CatalogueWalk().unit = u.unit;
  if (terminalcatalogue::SymbolIndexRead(u.unit, kind) >= 0) {
    const int32_t count = terminalcatalogue::SymbolIndexCount();
    CatalogueWalk().itemCount = count;
    if (writer)
      for (int32_t i = 0; i < count && !Stopped(); ++i) writer(i);
  }
  terminalcatalogue::SymbolIndexFree();
  UnitRelease(u);
}
