// The device reference merge.
#include "merge/device_merge.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "base/manager_state.h"
#include "merge/catalogue_import.h"
#include "merge/merge_context.h"
#include "merge/symbol_merge.h"
#include "plans/box_layout_preview.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/designations.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kErrorDeviceNeedsWork = 654;
constexpr int kNameMost = 36;

struct DeviceRun {
  int number = 0;
  bool armed = false;
  bool typeChanged = false;
  bool dataChanged = false;
  bool subChanged = false;
  bool symbolChanged = false;
  bool dataMissing = false;
};
DeviceRun g_run;

const MergeCatalogue& Devices() { return MergeCatalogueOf(kMergeDevices); }
ApparatusRecord& Record() { return Apparatus().record; }

// The parts of a device: -1 its own type, 0-47 its terminal groups.
int TypeOf(int k) { return k < 0 ? Record().typeNumber : Record().groupType[k]; }
int DataOf(int k) { return k < 0 ? Record().secondNumber : Record().groupSecond[k]; }
void TypeSet(int k, int v) {
  if (k < 0)
    Record().typeNumber = static_cast<int16_t>(v);
  else
    Record().groupType[k] = static_cast<int16_t>(v);
}
void DataSet(int k, int v) {
  if (k < 0)
    Record().secondNumber = static_cast<int16_t>(v);
  else
    Record().groupSecond[k] = static_cast<int16_t>(v);
}
std::string TypeTextOf(int k) {
  return k < 0 ? MergeText(Record().typeText, 36) : MergeText(Record().groupTypeText[k], 36);
}
std::string DataTextOf(int k) {
  return k < 0 ? MergeText(Record().nominal, 62) : MergeText(Record().groupNominal[k], 62);
}
void TypeTextSet(int k, const std::string& text) {
  char* to = k < 0 ? Record().typeText : Record().groupTypeText[k];
  std::memset(to, 0, 37);
  std::memcpy(to, text.data(), std::min<size_t>(text.size(), 36));
}

struct Range {
  int firstSymbol = 0, endSymbol = 0, firstTerminal = 0, endTerminal = 0;
};

std::vector<std::string> DataParts(const std::string& text) {
  std::vector<std::string> parts;
  size_t at = 0;
  while (parts.size() < 3) {
    const size_t tab = text.find('\t', at);
    parts.push_back(text.substr(at, tab == std::string::npos ? std::string::npos : tab - at));
    if (tab == std::string::npos) break;
    at = tab + 1;
  }
  return parts;
}

std::string PlaceDesignation() {
  char place[96] = "";
  PlaceSignText(0, Record().place, Record().rail, place);
  return place;
}

void LogDeviceHeader(int k) {
  if (!g_run.armed) return;
  g_run.armed = false;
  ErrorListAddMessage(kErrorDeviceNeedsWork, -1, 0, 0);
  const MergeRun& m = Merge();
  std::string line =
      std::string(m.caption158) + ": +" + PlaceDesignation() + " - " + MergeText(Record().designation, 16);
  if (k >= 0) line += std::string(static_cast<size_t>(k + 1), '*');
  line += std::string("   ") + m.caption163 + ": " + TypeTextOf(k);
  if (DataOf(k) > 0) {
    const std::vector<std::string> parts = DataParts(DataTextOf(k));
    line += std::string("; ") + m.caption194 + ": " + (parts.empty() ? "" : parts[0]);
    for (size_t i = 1; i < parts.size(); ++i)
      if (parts[i] != "?") line += "; " + parts[i];
  }
  MergeLogContinuation(line);
}

std::string ElementName(int unit, int level, int element, int size, bool& read) {
  std::vector<char> name(static_cast<size_t>(size) + 1, '\0');
  read = DataBaseNameRead(unit, level, element, name.data(), size) >= 0;
  return name.data();
}

bool ElementExists(int unit, int level, int element) {
  int segments = 0;
  int lengths[1];
  return element >= 1 && DataBaseGetSegmens(unit, level, element, &segments, lengths, 1) >= 0 && segments > 0;
}

int SymbolCountOf(int k) {
  if (k >= 0) return Record().tableA[k];
  return Record().groupType[0] > 0 ? Record().tableAStart : Record().symbolCount;
}
int TerminalCountOf(int k) {
  if (k >= 0) return Record().tableB[k];
  return Record().groupType[0] > 0 ? Record().tableBStart : Record().terminalCount;
}

// The symbol numbers of a part's placed symbols from a type's list.
void SymbolsFromList(const Range& range, const DeviceTypeSymbolList& list) {
  for (int i = range.firstSymbol; i < range.endSymbol && i < kApparatusSymbols; ++i) {
    ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[i];
    const int at = i - range.firstSymbol;
    if (symbol.symbolNumber > 0 && at < list.count) symbol.symbolNumber = list.entry[at].value;
  }
  g_run.subChanged = true;
}

bool CheckDeviceSymbolGeometry(bool textCheck, int k, int first, int end, const DeviceTypeSymbolList* list) {
  const int unit = MergeCatalogueOf(kMergeCircuitSymbols).targetUnit;
  bool differs = false;
  for (int i = first; i < end && i < kApparatusSymbols; ++i) {
    const ApparatusSymbolRecord& symbol = Apparatus().symbols.symbol[i];
    if (symbol.placed < 1 || symbol.symbolNumber < 1 || symbol.symbolNumber > 2048) continue;
    bool read = false;
    const std::string name = ElementName(unit, 1, symbol.symbolNumber, kNameMost, read);
    const int index = i - first + 1;
    if (!read) {
      LogDeviceHeader(k);
      MergeLogContinuation(MergeString(1219, "A szimbólum nem olvasható"_cp) +
                           MergeFormat(": [%i], '%s'", i + 1, name.c_str()));
      differs = true;
      continue;
    }
    SymbolDataRecord frame{};
    CircuitSymbolFrameLoad(unit, 1, symbol.symbolNumber, &frame);
    if (symbol.terminalTextCount != frame.terminalCount) {
      LogDeviceHeader(k);
      MergeLogContinuation(MergeStringFormatted(665, "%i. szimbólum: %i pont, a katalógusban %i"_cp, index,
                                                +symbol.terminalTextCount, +frame.terminalCount));
      differs = true;
      continue;
    }
    const int rotation = symbol.rotation >= 0 && symbol.rotation <= 3 ? symbol.rotation : 0;
    const float sides[4] = {frame.x1[rotation], frame.y1[rotation], frame.x2[rotation], frame.y2[rotation]};
    if (symbol.frame[0] != sides[0] || symbol.frame[1] != sides[1] || symbol.frame[2] != sides[2] ||
        symbol.frame[3] != sides[3]) {
      LogDeviceHeader(k);
      MergeLogContinuation(
          MergeStringFormatted(666, "%i. szimbólum keretének oldalai eltérnek (%i fok)"_cp, index, rotation * 90));
      MergeLogContinuation(MergeFormat("  (%6.2f, %6.2f) - (%6.2f, %6.2f) -> (%6.2f, %6.2f) - (%6.2f, %6.2f)",
                                       +symbol.frame[0], +symbol.frame[1], +symbol.frame[2], +symbol.frame[3],
                                       +sides[0], +sides[1], +sides[2], +sides[3]));
      differs = true;
    }
    const int points = std::clamp<int>(symbol.terminalTextCount, 0, 16);
    for (int p = 0; p < points; ++p) {
      const ApparatusTerminalText& text = symbol.terminalText[p];
      const float x = frame.terminal[p].point[rotation][0];
      const float y = frame.terminal[p].point[rotation][1];
      if (text.pointX != x || text.pointY != y) {
        LogDeviceHeader(k);
        MergeLogContinuation(
            MergeStringFormatted(667, "%i. szimbólum %i. pontja eltér (%i fok)"_cp, index, p + 1, rotation * 90));
        MergeLogContinuation(MergeFormat("  (%6.2f, %6.2f) -> (%6.2f, %6.2f)", +text.pointX, +text.pointY, +x, +y));
        differs = true;
      }
      if (!textCheck || !list) continue;
      const int at = i - first;
      const std::string catalogue = at < list->count ? MergeText(list->entry[at].terminal[p], 10) : "";
      const std::string own = MergeText(text.text, 8);
      if (own != catalogue) {
        LogDeviceHeader(k);
        MergeLogContinuation(MergeStringFormatted(668,
                                                  "%i. szimbólum %i. pontjának felirata: '%s', a katalógusban '%s'"_cp,
                                                  index, p + 1, own.c_str(), catalogue.c_str()));
        differs = true;
      }
    }
  }
  return differs;
}

bool CheckDeviceTerminalTexts(int k, int first, int end, const uint8_t* list) {
  int16_t count = 0;
  std::memcpy(&count, list, 2);
  bool differs = false;
  for (int i = first; i < end && i < kApparatusTerminals; ++i) {
    const int at = i - first;
    const uint8_t* entry = at < count ? list + 8 + static_cast<size_t>(at) * 123 : nullptr;
    const std::string catalogueFirst = entry ? MergeText(reinterpret_cast<const char*>(entry), 8) : "";
    const std::string catalogueSecond = entry ? MergeText(reinterpret_cast<const char*>(entry + 9), 75) : "";
    const TerminalPointRecord& point = Apparatus().terminals.point[i];
    const std::string ownFirst = MergeText(point.number, 8);
    const std::string ownSecond = MergeText(point.label, 75);
    int id = 0;
    if (ownFirst != catalogueFirst)
      id = 663;
    else if (ownSecond != catalogueSecond)
      id = 664;
    if (id == 0) continue;
    LogDeviceHeader(k);
    MergeLogContinuation(MergeStringFormatted(id,
                                              id == 663 ? "%i. kapocs jele: '%s' '%s', a katalógusban '%s' '%s'"_cp
                                                        : "%i. kapocs szövege: '%s' '%s', a katalógusban '%s' '%s'"_cp,
                                              at + 1, ownFirst.c_str(), ownSecond.c_str(), catalogueFirst.c_str(),
                                              catalogueSecond.c_str()));
    differs = true;
  }
  return differs;
}

// The part agrees with the target type it names: symbols, terminals and their texts.
bool PartVerify(int k, const Range& range) {
  const int unit = Devices().targetUnit;
  const int type = TypeOf(k);
  DeviceTypeList248Read(unit, type);
  auto list = std::make_unique<DeviceTypeSymbolList>(CatalogueRecords().symbols);
  DeviceTypeListRead(unit, type);
  std::vector<uint8_t> terminals(DeviceTypeTerminalList(), DeviceTypeTerminalList() + DEVICE_TYPE_LIST_SIZE);
  int16_t terminalCount = 0;
  std::memcpy(&terminalCount, terminals.data(), 2);
  bool ok = true;
  const int symbols = range.endSymbol - range.firstSymbol;
  if (symbols != list->count) {
    LogDeviceHeader(k);
    MergeLogContinuation(
        MergeStringFormatted(659, "Szimbólumok száma: %i, a katalógusban %i"_cp, symbols, +list->count));
    ok = false;
  }
  auto symbolNumbers = [&](const std::string& prefix) {
    for (int i = range.firstSymbol; i < range.endSymbol && i < kApparatusSymbols; ++i) {
      const int own = Apparatus().symbols.symbol[i].symbolNumber;
      const int at = i - range.firstSymbol;
      const int listed = at < list->count ? list->entry[at].value : 0;
      if (own > 0 && own != listed) {
        LogDeviceHeader(k);
        MergeLogContinuation(prefix + MergeString(31208, "Eltérő szimbólum"_cp) +
                             MergeFormat(": %i  [%i-%i]", at + 1, own, listed));
        return false;
      }
    }
    return true;
  };
  auto terminalCounts = [&]() {
    const int own = range.endTerminal - range.firstTerminal;
    if (own == terminalCount) return true;
    LogDeviceHeader(k);
    MergeLogContinuation(MergeStringFormatted(660, "Kapcsok száma: %i, a katalógusban %i"_cp, own, +terminalCount));
    return false;
  };
  if (k < 0) {
    ok &= symbolNumbers("");
    ok &= terminalCounts();
  } else {
    ok &= terminalCounts();
    ok &= symbolNumbers(MergeString(1215, "Csoport"_cp) + MergeFormat(": [%i], ", k + 1));
  }
  const bool geometry = CheckDeviceSymbolGeometry(true, k, range.firstSymbol, range.endSymbol, list.get());
  const bool texts = CheckDeviceTerminalTexts(k, range.firstTerminal, range.endTerminal, terminals.data());
  return ok && !geometry && !texts;
}

// A device's single-line symbol is taken over from the source project's own single-line
// symbol catalogue; a source without one draws its devices with the installation's
// symbols, which the target draws with too, so the device keeps its number.
bool SingleLineSymbolToMerge(int16_t symbol) {
  return symbol >= 1 && symbol <= 2048 && Merge().sourceOpen[kMergeSingleLineSymbols] != 0;
}

void PartImport(int k, const Range& range, int copiedType, int copiedData, std::string& name) {
  MergeLogPlain(MergeString(31210, "Típus átvétele a forrás katalógusból"_cp));
  char buffer[37] = "";
  std::snprintf(buffer, sizeof buffer, "%s", name.c_str());
  int type = -1;
  int data = -1;
  int symbolChanged = 0;
  if (ImportCatalogueType(copiedType, copiedData, type, data, symbolChanged, buffer) != 1) return;
  name = buffer;
  SymbolsFromList(range, MergeImportedSymbols());
  if (k < 0 && SingleLineSymbolToMerge(Record().singleLineSymbol)) {
    int16_t symbol = Record().singleLineSymbol;
    int mapped = 0;
    const MergeCatalogue& single = MergeCatalogueOf(kMergeSingleLineSymbols);
    MergeSymbol(single.targetUnit, single.sourceUnit, symbol, kSymbolSingleLine, MergeSymbolTable(kSymbolSingleLine),
                mapped);
    if (symbol != Record().singleLineSymbol) g_run.symbolChanged = true;
    Record().singleLineSymbol = symbol;
  }
  if (type != TypeOf(k)) {
    MergeLogPlain(MergeString(k < 0 ? 31211 : 1216, "Új típusszám"_cp));
    TypeTextSet(k, name);
    g_run.typeChanged = true;
    TypeSet(k, type);
  }
  if (data > 0 && data != DataOf(k)) {
    MergeLogPlain(MergeString(k < 0 ? 31212 : 1217, "Új adatszám"_cp));
    g_run.dataChanged = true;
    DataSet(k, data);
  }
}

// One part (the device's own type or a group) brought to the target catalogue.
void PartMerge(int k, const Range& range) {
  const int copiedType = TypeOf(k);
  const int copiedData = DataOf(k);
  std::string name = TypeTextOf(k);
  const std::string dataName = DataTextOf(k);
  g_run.dataMissing = false;
  int row = -1;
  bool search = CheckCatalogueReference(k, TypeOf(k), name.c_str(), DataOf(k), dataName.c_str()) >= 1;
  for (;;) {
    if (search) {
      MergeLogPlain(MergeString(k < 0 ? 31203 : 1214, "Típus keresése név szerint"_cp));
      const std::string before = name;
      int foundType = -1;
      int foundData = -1;
      if (!FindCatalogueTypeByName(name, dataName.c_str(), TypeOf(k), DataOf(k), foundType, foundData, row)) {
        MergeLogPlain(MergeString(31207, "A típus nem található"_cp));
        PartImport(k, range, copiedType, copiedData, name);
        return;
      }
      MergeLogPlain(MergeFormat("%s: %i/%i", MergeString(31204, "Típus"_cp).c_str(), TypeOf(k), foundType));
      if (DataOf(k) <= 0 || foundData < 1)
        MergeLogPlain(MergeString(31206, "Adat nélkül"_cp));
      else
        MergeLogPlain(MergeFormat("%s: %i/%i", MergeString(31205, "Adat"_cp).c_str(), DataOf(k), foundData));
      if (!(foundType < 1 && name == before)) {
        g_run.typeChanged = true;
        TypeSet(k, foundType);
        DeviceTypeList248Read(Devices().targetUnit, foundType);
        SymbolsFromList(range, CatalogueRecords().symbols);
        TypeTextSet(k, name);
      }
      if (DataOf(k) > 0) {
        if (foundData > 0) {
          DataSet(k, foundData);
          g_run.dataChanged = true;
        } else {
          g_run.dataMissing = true;
        }
      }
    }
    if (PartVerify(k, range)) {
      if (g_run.dataMissing && DataOf(k) > 0 && row >= 0) {
        MergeLogPlain(MergeString(31213, "Adat átvétele a forrás katalógusból"_cp));
        int data = -1;
        if (ImportCatalogueData(copiedData, data, row) == 1 && data > 0 && data != DataOf(k)) {
          MergeLogPlain(MergeString(k < 0 ? 31212 : 1217, "Új adatszám"_cp));
          DataSet(k, data);
          g_run.dataChanged = true;
        }
      }
      return;
    }
    if (name.size() > 35 && name[35] == '*') {
      PartImport(k, range, copiedType, copiedData, name);
      return;
    }
    if (name.size() > 35) name.resize(35);
    name += "*";
    MergeLogPlain(MergeString(1209, "Következő névváltozat:"_cp) + " " + name);
    search = true;
  }
}

void LogManufacturerPart(int k) {
  const MergeRun& m = Merge();
  std::string designation = MergeText(Record().designation, 16);
  if (k >= 0) designation += "*";
  const uint8_t* maker = k < 0 ? Record().manufacturer : Record().groupManufacturer[k];
  const std::string manufacturer = MergeText(reinterpret_cast<const char*>(maker), k < 0 ? 24 : 32);
  MergeLogContinuation(std::string(m.caption158) + ": +" + PlaceDesignation() + " - " + designation + "   " +
                       m.caption163 + ": " + TypeTextOf(k) + " Gyártó= "_cp.c_str() + manufacturer);
}

}  // namespace

int CheckCatalogueReference(int k, int type, const char* typeName, int data, const char* dataName) {
  g_run.armed = true;
  const int unit = Devices().targetUnit;
  const std::string missing = MergeString(437, "Elemszám"_cp);
  if (!ElementExists(unit, 3, type)) {
    LogDeviceHeader(k);
    MergeLogContinuation(MergeString(655, "A típus nem létezik a projekt katalógusában"_cp));
    MergeLogContinuation(" -" + missing + MergeFormat(" [%5i.]", type));
    return 1;
  }
  bool read = false;
  const std::string name = ElementName(unit, 3, type, kNameMost, read);
  if (!read || name != typeName) {
    LogDeviceHeader(k);
    MergeLogContinuation(read ? MergeString(656, "Eltérő típusnév"_cp) + "-> " + Merge().caption163 + ": " + name
                              : MergeString(740, "A típus neve nem olvasható"_cp));
    MergeLogContinuation(" -" + missing + MergeFormat(" [%5i.]", type));
    return 1;
  }
  if (data <= 0) return 0;
  if (!ElementExists(unit, 4, data)) {
    LogDeviceHeader(k);
    MergeLogContinuation(MergeString(657, "Az adat nem létezik a projekt katalógusában"_cp));
    MergeLogContinuation(" -" + missing + MergeFormat(" [%5i.]", data));
    return 2;
  }
  const std::string stored = ElementName(unit, 4, data, 62, read);
  if (!read || stored != dataName) {
    LogDeviceHeader(k);
    if (!read) {
      MergeLogContinuation(MergeString(741, "Az adat neve nem olvasható"_cp));
      return 2;
    }
    std::string joined;
    for (const std::string& part : DataParts(stored))
      if (part != "?") joined += (joined.empty() ? "" : "; ") + part;
    MergeLogContinuation(MergeString(658, "Eltérő adat"_cp) + "-> " + Merge().caption194 + ": " + joined);
    MergeLogContinuation(" -" + missing + MergeFormat(" [%5i.]", data));
    return 2;
  }
  return 0;
}

int FindCatalogueTypeByName(std::string& name, const char* dataName, int, int data, int& foundType, int& foundData,
                            int& row) {
  MergeLogPlain(MergeString(1224, "Keresett típus"_cp) + MergeFormat(":'%s'", name.c_str()));
  foundType = foundData = row = -1;
  bool typeFound = false;
  const std::vector<CatalogueTypeRow>& rows = MergeTargetTypes().rows;
  for (int pass = 1; pass <= 2; ++pass) {
    std::string wanted = name;
    if (pass == 2) {
      if (wanted.size() > 35 && wanted[35] == '*') break;
      if (wanted.size() > 35) wanted.resize(35);
      wanted += "*";
    }
    for (size_t i = 0; i < rows.size(); ++i) {
      const CatalogueTypeRow& r = rows[i];
      if (wanted != r.typeName) continue;
      MergeLogPlain(MergeString(1225, "Típus megtalálva"_cp) +
                    MergeFormat(":'%s' - '%s' - '%s' -'%s' -  %i. [%i] ('%s' - %i.)", r.groupName[0], r.groupName[1],
                                r.groupName[2], r.typeName, r.type, static_cast<int>(i), r.dataName, r.data));
      foundType = r.type;
      row = static_cast<int>(i);
      if (data <= 0) {
        name = wanted;
        return 1;
      }
      typeFound = true;
      if (std::strcmp(r.dataName, dataName) == 0) {
        MergeLogPlain(MergeString(1226, "Adat megtalálva"_cp) +
                      MergeFormat(": '%s' - %i. [%i]", dataName, r.data, data));
        foundData = r.data;
        name = wanted;
        return 1;
      }
    }
  }
  return typeFound ? 1 : 0;
}

void MergeDeviceReferences(int number) {
  if (ApparatusRecordRead(kFieldUnit, number, 1, 1) != 0) return;
  g_run = DeviceRun{};
  g_run.number = number;
  ApparatusRecord& record = Record();
  const int mainSymbols = SymbolCountOf(-1);
  const int mainTerminals = TerminalCountOf(-1);
  const bool manufacturer = record.manufacturer[0] != 0;
  if (manufacturer) {
    LogManufacturerPart(-1);
  } else if (record.typeNumber > 0) {
    MergeStatus(std::string(Merge().caption158) + " +" + PlaceDesignation() + " - " +
                MergeText(record.designation, 16) + " - " + TypeTextOf(-1));
    PartMerge(-1, Range{0, mainSymbols, 0, mainTerminals});
  }
  if (manufacturer || record.typeNumber > 0) {
    int symbolStart = mainSymbols;
    int terminalStart = mainTerminals;
    for (int k = 0; k < kApparatusGroups && record.groupType[k] > 0 && !Merge().failed; ++k) {
      const Range range{symbolStart, symbolStart + record.tableA[k], terminalStart, terminalStart + record.tableB[k]};
      // A group of a manufacturer's database names that database's entries, which the
      // project catalogue does not hold: it is only logged.
      if (record.groupManufacturer[k][0] != 0)
        LogManufacturerPart(k);
      else
        PartMerge(k, range);
      symbolStart += record.tableA[k];
      terminalStart += record.tableB[k];
    }
  } else {
    const MergeCatalogue& single = MergeCatalogueOf(kMergeSingleLineSymbols);
    if (SingleLineSymbolToMerge(record.singleLineSymbol)) {
      int16_t symbol = record.singleLineSymbol;
      int mapped = 0;
      MergeSymbol(single.targetUnit, single.sourceUnit, symbol, kSymbolSingleLine, MergeSymbolTable(kSymbolSingleLine),
                  mapped);
      if (symbol != record.singleLineSymbol) g_run.symbolChanged = true;
      record.singleLineSymbol = symbol;
    }
    g_run.armed = true;
    if (CheckDeviceSymbolGeometry(false, -1, 0, record.symbolCount, nullptr)) {
      const MergeCatalogue& circuit = MergeCatalogueOf(kMergeCircuitSymbols);
      for (int i = 0; i < record.symbolCount && i < kApparatusSymbols; ++i) {
        ApparatusSymbolRecord& placed = Apparatus().symbols.symbol[i];
        if (placed.symbolNumber < 1 || placed.symbolNumber > 2048) continue;
        int16_t symbol = placed.symbolNumber;
        int mapped = 0;
        MergeSymbol(circuit.targetUnit, circuit.sourceUnit, symbol, kSymbolCircuit, MergeSymbolTable(kSymbolCircuit),
                    mapped);
        if (symbol != placed.symbolNumber) {
          placed.symbolNumber = symbol;
          g_run.subChanged = true;
        }
      }
    }
  }
  if (g_run.typeChanged || g_run.dataChanged || g_run.subChanged || g_run.symbolChanged) {
    const int subs = g_run.subChanged ? 1 : 0;
    MergeWritten(ApparatusRecordWrite(kFieldUnit, number, 1, subs, subs) == 0 ? 0 : -1);
  }
}
