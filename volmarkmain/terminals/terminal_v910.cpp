// The terminal data of V9.10 projects: the project's own terminal database and the three
// makers' qualified terminal databases read into tables, matched by name, and the
// lookups the modules convert old terminal references with.
#include <cstdio>
#include <cstring>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "terminal_v910_exports.h"
#include "segbase.h"
#include "qualified/volmarkmain_terminal_catalogue.h"
#include "terminal_v910.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

constexpr int32_t kMostLists = 256;
constexpr int32_t kMostCodes = 73;
constexpr int32_t kTerminalKind = 7;
constexpr char kCodeTag[] = "Terminal_KOD_V9.10";
constexpr int32_t kTerminalCodeRecord = 427;

struct V910State {
  TerminalTable terminals, accessories;
  int32_t loaded = 0;
  bool failed = false;
  TerminalCursor cursor;
};
V910State g_v;

// The entries with a number of a plain group or type list, or of a code list, whose
// entries follow its tag; each name cut to 20 characters.
std::vector<TerminalListEntry> NameList(int32_t unit, int32_t level, int32_t element, bool codes) {
  const int tagLength = codes ? static_cast<int>(sizeof kCodeTag) : 0;
  std::vector<uint8_t> buffer(static_cast<size_t>(tagLength) + kMostLists * sizeof(TerminalListEntry) + 64);
  int count = 0;
  const int most = codes ? kMostCodes : kMostLists;
  const int entrySize = sizeof(TerminalListEntry);
  const int result = codes ? DataNameListBE_Version(unit, level, static_cast<int>(buffer.size()), entrySize, most,
                                                    buffer.data(), element, &count, kCodeTag, tagLength)
                           : DataNameListBE(unit, level, static_cast<int>(buffer.size()), entrySize, most,
                                            buffer.data(), element, &count);
  std::vector<TerminalListEntry> entries;
  if (result != 0) return entries;
  for (int k = 0; k < count && k < most; ++k) {
    TerminalListEntry entry;
    std::memcpy(&entry, buffer.data() + tagLength + static_cast<size_t>(k) * entrySize, sizeof entry);
    if (entry.element <= 0) continue;
    entry.name[kTerminalNameSize - 1] = '\0';
    entries.push_back(entry);
  }
  return entries;
}

void Name(char out[kTerminalNameSize], const char* in) { std::snprintf(out, kTerminalNameSize, "%s", in); }

enum class Source { SingleMaker, MultiMaker, Maker };

// The groups of one group list with their types and codes; `makerCode` is the maker's
// code for a maker's database.
void GroupsRead(int32_t unit, int32_t element, bool accessories, Source source, uint8_t makerCode,
                int32_t version, TerminalTable& table) {
  for (const TerminalListEntry& g : NameList(unit, 0, element, false)) {
    TerminalGroupRecord group;
    group.number = g.element;
    Name(group.name, g.name);
    for (const TerminalListEntry& t : NameList(unit, 1, g.element, false)) {
      TerminalTypeRecord type;
      type.number = t.element;
      Name(type.name, t.name);
      uint8_t typeData[TERMINAL_TYPE_DATA_SIZE] = {};
      if (source != Source::Maker) TerminalTypeDataRead(unit, t.element, typeData);
      if (source == Source::Maker) {
        type.maker = makerCode;
        type.version = version;
      } else if (accessories) {
        type.maker = source == Source::SingleMaker ? 1 : typeData[0];
      } else {
        type.maker = source == Source::SingleMaker && (typeData[45] == 1 || typeData[45] == 2) ? 1 : typeData[101];
      }
      for (const TerminalListEntry& c : NameList(unit, 2, t.element, true)) {
        TerminalCodeRecord code;
        code.number = c.element;
        Name(code.name, c.name);
        uint8_t data[kTerminalCodeRecord] = {};
        if (source != Source::Maker) NominalDataRead(unit, c.element, data);
        if (source == Source::Maker) {
          code.maker = makerCode;
          code.version = version;
        } else if (accessories) {
          code.maker = source == Source::SingleMaker ? 1 : data[104];
        } else {
          int32_t at80 = 0;
          std::memcpy(&at80, data + 80, sizeof at80);
          const bool blank = data[0] == 0 && data[24] == 0 && data[48] == 0 && at80 <= 0;
          const bool dashes = data[0] == '-' && data[24] == '-' && data[48] == 0;
          code.maker = source == Source::SingleMaker && !blank && !dashes ? 1 : data[116];
          if (code.maker == 1 && std::strlen(code.name) < 10) TerminalCodeNameExtend(code.name, 1);
        }
        type.codes.push_back(code);
      }
      group.types.push_back(std::move(type));
    }
    table.push_back(std::move(group));
  }
}

std::string ProjectTerminalPath() {
  char name[kPathsLastProjectSize + 1] = {};
  std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
  char path[MAX_PATH] = {};
  ProjectFilePathMake(name, "", path, sizeof path);
  // The file lies beside the project's data file: the folder of the name, "Sorkapoc.Msf".
  std::string folder(path);
  const size_t slash = folder.rfind('\\');
  return folder.substr(0, slash + 1) + "Sorkapoc.Msf";
}

// A free unit rather than the old fixed 127: a unit that a caller holds open is never
// closed under it.
int32_t TerminalUnit() { return GetFirstFreeUnit(); }

void ProjectTerminalsRead() {
  const int32_t unit = TerminalUnit();
  DataBaseSetNoError(10);
  if (unit < 0 || DataBaseUnitOpen(unit, ProjectTerminalPath().c_str(), 0) != 0) {
    char name[kPathsLastProjectSize + 1] = {};
    std::memcpy(name, LastProjectName(), kPathsLastProjectSize);
    char second[160];
    std::snprintf(second, sizeof second, "Sorkapocs 'Gyártói' konvertáláshoz. Létesítmény=%s"_cp.c_str(), name);
    SystemLogMap("Sorkapocs adatbázis megnyitás: [0001]"_cp.c_str(), second);
    g_v.failed = true;
    return;
  }
  const int32_t count = GetTerminalManufacturerNumber(unit, nullptr);
  if (count == 1) {
    GroupsRead(unit, 1, false, Source::SingleMaker, 0, 0, g_v.terminals);
    GroupsRead(unit, 2, true, Source::SingleMaker, 0, 0, g_v.accessories);
  } else if (count >= 2) {
    for (int32_t j = 0; j < count && j < 3; ++j) {
      GroupsRead(unit, 14 * j + 15, false, Source::MultiMaker, 0, 0, g_v.terminals);
      GroupsRead(unit, 14 * j + 2, true, Source::MultiMaker, 0, 0, g_v.accessories);
    }
    GroupsRead(unit, 1, false, Source::MultiMaker, 0, 0, g_v.terminals);
  } else {
    GroupsRead(unit, 1, false, Source::MultiMaker, 0, 0, g_v.terminals);
  }
  DataBaseUnitClose(unit);
}

void TablesLoad(int32_t flags) {
  if (g_v.failed || TerminalListBuffersAlloc() != 0) return;
  g_v.terminals.clear();
  g_v.accessories.clear();
  ProjectTerminalsRead();
  if (!g_v.failed) {
    for (uint8_t maker = 1; maker <= 3; ++maker) {
      const char* name = TerminalMakerName(maker);
      const int32_t unit = OpenQualifiedDataBase_Manufacturer(ShellMainWindow(), kTerminalKind, name, 1);
      if (unit < 17 || unit > 127) continue;
      const int32_t version = GetOpenedQualifiedDataBase_Manufacturer(ShellMainWindow(), kTerminalKind, name);
      TerminalTable makerTerminals, makerAccessories;
      GroupsRead(unit, 1, false, Source::Maker, maker, version, makerTerminals);
      GroupsRead(unit, 2, true, Source::Maker, maker, version, makerAccessories);
      if (flags & 1) TerminalTablesMatch(g_v.terminals, makerTerminals, false);
      if (flags & 2) TerminalTablesMatch(g_v.accessories, makerAccessories, true);
    }
    g_v.loaded |= flags;
  }
  TerminalListBuffersFree();
}

void Load(int32_t flags) {
  if ((g_v.loaded & flags) != flags) TablesLoad(flags);
}

}  // namespace
}  // namespace volmark

using namespace volmark;

TARVO_EXPORT int32_t GetTerminalManufacturerFrom_V910(int32_t* type, int32_t* code, char* typeName, char* codeText,
                                                      ManufacturerReference* out, int32_t flags) {
  Load(flags & 3);
  if (!type || !code || !typeName || !codeText || !out) return 0;
  if ((flags & 1) && g_v.loaded & 1) {
    const int32_t oldType = *type, oldCode = *code;
    char oldTypeName[kTerminalNameSize], oldCodeText[kTerminalNameSize];
    std::snprintf(oldTypeName, sizeof oldTypeName, "%s", typeName);
    std::snprintf(oldCodeText, sizeof oldCodeText, "%s", codeText);
    if (TerminalLookup(g_v.terminals, type, code, typeName, codeText, out)) return 1;
    if (!(flags & 2)) return 0;
    *type = oldType;
    *code = oldCode;
    std::memcpy(typeName, oldTypeName, std::strlen(oldTypeName) + 1);
    std::memcpy(codeText, oldCodeText, std::strlen(oldCodeText) + 1);
  }
  if ((flags & 2) && g_v.loaded & 2) return AccessoryLookup(g_v.accessories, type, code, typeName, codeText, out);
  if (!(g_v.loaded & flags)) {
    *type = *code = 0;
    std::memcpy(typeName, kTerminalUnknown, sizeof kTerminalUnknown);
    std::memcpy(codeText, kTerminalUnknown, sizeof kTerminalUnknown);
  }
  return 0;
}

TARVO_EXPORT int32_t GetAccessoryManufacturerFrom_V910(int16_t* group, int16_t* type, int16_t* code, uint8_t maker,
                                                       ManufacturerReference* out) {
  Load(2);
  return AccessoryByNumbers(g_v.accessories, group, type, code, maker, out);
}

TARVO_EXPORT int32_t GetTerminalFromProject(int32_t* type, int32_t* code, int32_t* newType, int32_t* newCode,
                                            uint8_t maker) {
  Load(1);
  return TerminalTableNext(g_v.terminals, g_v.cursor, maker, type, code, newType, newCode);
}

TARVO_EXPORT void GetTerminalManufacturerFrom_V910_Close(void) { g_v = V910State{}; }

TARVO_EXPORT int32_t GetTerminalManufacturerNumber(int32_t unit, int32_t* headerKind) {
  if (headerKind) *headerKind = 0;
  char header[19] = {};
  int length = 0;
  DataBaseSetNoError(10);
  if (DataBaseSegmensRead(unit, 0, 1, 3, header, 18, &length) == 0 && std::strcmp(header, "Manufacturer 1.00") == 0) {
    int32_t count = 0;
    DataBaseSetNoError(10);
    DataBaseSegmensRead(unit, 0, 1, 4, &count, sizeof count, &length);
    if (headerKind) *headerKind = 3;
    return count <= 0 ? 0 : count > 3 ? 3 : count;
  }
  std::memset(header, 0, sizeof header);
  DataBaseSetNoError(10);
  if (DataBaseSegmensRead(unit, 0, 1, 2, header, 18, &length) == 0 &&
      std::strcmp(header, "Weidmüller 1.00"_cp.c_str()) == 0) {
    if (headerKind) *headerKind = 1;
    return 1;
  }
  return 0;
}
