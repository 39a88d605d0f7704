// The device catalogue import of the merge.
#include "merge/catalogue_import.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>

#include "cp1250.h"
#include "frame/name_lists.h"
#include "frame/segment_readers.h"
#include "merge/catalogue_writers.h"
#include "merge/merge_context.h"
#include "merge/symbol_merge.h"
#include "segbase.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kTypeSegments = 12;
constexpr int kDataSegments = 3;
constexpr int kOwnLayout = 5000;
constexpr int kOwnDataLayout = 10000;

CatalogueTypeTable g_target;
CatalogueTypeTable g_source;
auto g_imported = std::make_unique<DeviceTypeSymbolList>();

const MergeCatalogue& Devices() { return MergeCatalogueOf(kMergeDevices); }

bool SegmentCopy(int level, int from, int segment, int to) {
  return MergeSegmentCopy(Devices().sourceUnit, Devices().targetUnit, level, from, segment, to);
}

bool WordWrite(int level, int element, int segment, int16_t value) {
  return MergeWritten(ElementWordWrite(Devices().targetUnit, level, element, segment, value));
}

// One group of the path: found by name in the list of (level - 1 or 0, parent), else
// made; its number, or 0 on a database failure.
int GroupStep(int level, int listLevel, int listElement, const std::string& name, int parent, int sourceGroup,
              int createdId, const char* createdText, int fullId, const char* fullText) {
  DeviceNameList list;
  if (!MergeWritten(DeviceListRead(Devices().targetUnit, listLevel, listElement, kGroupList, list))) return 0;
  for (int i = 0; i < list.count; ++i)
    if (list.name(i) == name) return list.number(i);
  if (list.count >= kDeviceListMost) {
    MergeLogPlain(MergeString(fullId, fullText));
    return list.count > 0 ? list.number(list.count - 1) : 0;
  }
  const int element = MergeFreeElement(Devices().targetUnit, level, 1);
  if (element < 1) return 0;
  const int segments = level == 0 ? 1 : level == 1 ? 2 : 4;
  if (!MergeWritten(DataBaseSetSegmens(Devices().targetUnit, level, element, segments)) ||
      !MergeWritten(DataBaseNameWrite(Devices().targetUnit, level, element, name.c_str())))
    return 0;
  if (level >= 1 && !WordWrite(level, element, 2, static_cast<int16_t>(parent))) return 0;
  if (level == 2) {
    uint8_t header[kTypeAttributesBytes] = {};
    int length = 0;
    if (MergeSegmentRead(Devices().sourceUnit, 2, sourceGroup, 3, header, sizeof header, length) &&
        length == kTypeAttributesBytes) {
      char texts[3][21] = {};
      std::memcpy(texts, header + 16, sizeof texts);
      if (!MergeWritten(TypeAttributesWrite(Devices().targetUnit, element, texts))) return 0;
    }
    char code[5] = "?";
    length = 0;
    if (!MergeSegmentRead(Devices().sourceUnit, 2, sourceGroup, 4, code, 4, length) || length <= 0)
      std::strcpy(code, "?");
    code[4] = '\0';
    if (code[0] != '?' && code[0] != '\0') {
      if (!MergeWritten(TypeCodeWrite(Devices().targetUnit, element, code)) ||
          !MergeWritten(CodeListSet(Devices().targetUnit, element, code)))
        return 0;
    }
  }
  list.append(element, name);
  if (!MergeWritten(DeviceListWrite(Devices().targetUnit, list))) return 0;
  MergeIdentificationRewrite(kMergeDevices);
  MergeLogPlain(MergeStringFormatted(createdId, createdText, name.c_str()));
  return element;
}

// Maps the symbol numbers of a list: those outside 0-4096 become 0, 1-2048 are merged.
void SymbolListMap(DeviceTypeSymbolList& list, int kind, int targetUnit, int sourceUnit, int& changed) {
  for (int i = 0; i < list.count && i < 248; ++i) {
    int16_t number = list.entry[i].value;
    if (number < 0 || number > 4096) number = 0;
    if (number >= 1 && number <= 2048) {
      int mapped = 0;
      MergeSymbol(targetUnit, sourceUnit, number, kind, MergeSymbolTable(kind), mapped);
      if (number != list.entry[i].value) changed = 1;
    }
    list.entry[i].value = number;
  }
}

bool TypeContentCopy(int s, int type, int& symbolChanged) {
  const int target = Devices().targetUnit;
  const int source = Devices().sourceUnit;
  DeviceTypeListRead(source, s);
  const uint8_t* terminals = DeviceTypeTerminalList();
  int16_t count = 0;
  std::memcpy(&count, terminals, 2);
  if (count < 0 || count > 510) count = 0;
  if (count > 0 && !MergeWritten(DeviceTerminalRecordsWrite(target, type, terminals + 8, count, 0))) return false;
  if (!SegmentCopy(3, s, 7, type)) return false;
  if (!MergeWritten(TypeWordWrite(target, type, static_cast<int16_t>(RecordWordRead(source, s))))) return false;

  auto singleLine = std::make_unique<DeviceTypeSymbolList>();
  {
    std::vector<uint8_t> bytes(sizeof(DeviceTypeSymbolList));
    int length = 0;
    if (!MergeSegmentRead(source, 3, s, 5, bytes.data(), static_cast<int>(bytes.size()), length)) length = 0;
    DeviceTypeSymbolListUpgrade(*singleLine, bytes.data(), static_cast<size_t>(length < 0 ? 0 : length));
  }
  int ignored = 0;
  const MergeCatalogue& single = MergeCatalogueOf(kMergeSingleLineSymbols);
  SymbolListMap(*singleLine, kSymbolSingleLine, single.targetUnit, single.sourceUnit, ignored);
  if (singleLine->count > 0 && !MergeWritten(DeviceSingleLineListWrite(target, type, *singleLine, 0))) return false;

  int16_t layout = 0;
  int length = 0;
  if (!MergeSegmentRead(source, 3, s, 6, &layout, 2, length) || length != 2) layout = 0;
  if (layout == kOwnLayout) {
    if (!SegmentCopy(3, s, 10, type)) return false;
    uint8_t data[kSymbolDrawDataBytes] = {};
    if (MergeSegmentRead(source, 3, s, 9, data, sizeof data, length) && length > 0 &&
        !MergeWritten(SymbolDrawDataWrite(target, 3, type, 9, data)))
      return false;
  } else if (layout >= 1 && layout <= 2048) {
    const MergeCatalogue& place = MergeCatalogueOf(kMergeLayoutSymbols);
    int mapped = 0;
    MergeSymbol(place.targetUnit, place.sourceUnit, layout, kSymbolLayout, MergeSymbolTable(kSymbolLayout), mapped);
  }
  if (!WordWrite(3, type, 6, layout)) return false;

  DeviceTypeList248Read(source, s);
  *g_imported = CatalogueRecords().symbols;
  const MergeCatalogue& circuit = MergeCatalogueOf(kMergeCircuitSymbols);
  SymbolListMap(*g_imported, kSymbolCircuit, circuit.targetUnit, circuit.sourceUnit, symbolChanged);
  if (g_imported->count > 0 && !MergeWritten(DeviceCircuitSymbolListWrite(target, type, *g_imported, 0))) return false;
  return true;
}

}  // namespace

CatalogueTypeTable& MergeTargetTypes() { return g_target; }
CatalogueTypeTable& MergeSourceTypes() { return g_source; }
DeviceTypeSymbolList& MergeImportedSymbols() { return *g_imported; }

int ImportCatalogueType(int s, int d, int& targetType, int& targetData, int& symbolChanged, char* name) {
  targetType = -1;
  targetData = -1;
  const int target = Devices().targetUnit;
  if (s < 1 || DataBaseNameRead(Devices().sourceUnit, 3, s, name, 36) < 0) return 0;
  name[36] = '\0';
  int rowIndex = -1;
  for (size_t i = 0; i < g_target.rows.size(); ++i)
    if (g_target.rows[i].sourceType == s) {
      rowIndex = static_cast<int>(i);
      break;
    }
  int type = 0;
  if (rowIndex >= 0) {
    CatalogueTypeRow& row = g_target.rows[static_cast<size_t>(rowIndex)];
    type = row.type;
    if (std::strcmp(row.typeName, name) != 0) std::snprintf(name, 37, "%s", row.typeName);
    MergeLogPlain(MergeStringFormatted(1227, "Típus már átvéve: %i -> %i"_cp, s, type));
  } else {
    CatalogueTypeRow row = g_target.rows.empty() ? CatalogueTypeRow{} : g_target.rows.back();
    const int defaultRow = static_cast<int>(g_target.rows.size()) - 1;
    const CatalogueTypeRow* from = nullptr;
    for (const CatalogueTypeRow& r : g_source.rows)
      if (r.type == s) {
        from = &r;
        break;
      }
    if (!from) {
      MergeLogPlain(MergeStringFormatted(1234, "A típus útvonala nem található: '%s' (%i)"_cp, name, s));
    } else {
      const int one = GroupStep(0, 0, 1, from->groupName[0], 0, 0, 1229, "Új főcsoport: '%s'"_cp, 1228,
                                "A főcsoport lista megtelt"_cp);
      if (one < 1) return 0;
      const int two = GroupStep(1, 0, one, from->groupName[1], one, 0, 1231, "Új csoport: '%s'"_cp, 1230,
                                "A csoport lista megtelt"_cp);
      if (two < 1) return 0;
      const int three = GroupStep(2, 1, two, from->groupName[2], two, from->group[2], 1233, "Új alcsoport: '%s'"_cp,
                                  1232, "Az alcsoport lista megtelt"_cp);
      if (three < 1) return 0;
      row.group[0] = static_cast<int16_t>(one);
      row.group[1] = static_cast<int16_t>(two);
      row.group[2] = static_cast<int16_t>(three);
      for (int g = 0; g < 3; ++g) std::snprintf(row.groupName[g], 37, "%s", from->groupName[g]);
    }
    if (row.group[2] < 1) return 0;
    DeviceNameList types;
    if (!MergeWritten(DeviceListRead(target, 2, row.group[2], kTypeList, types))) return 0;
    if (types.count >= kDeviceListMost) {
      MergeLogPlain(MergeString(1235, "Az alcsoport típuslistája megtelt"_cp));
      return 0;
    }
    type = MergeFreeElement(target, 3, s);
    if (type < 1) return 0;
    if (!MergeWritten(DataBaseSetSegmens(target, 3, type, kTypeSegments)) || !WordWrite(3, type, 2, row.group[2]))
      return 0;
    std::string unique = name;
    auto listed = [&](const std::string& wanted) {
      for (int i = 0; i < types.count; ++i)
        if (types.name(i) == wanted) return true;
      return false;
    };
    // The 36th character is where the last star added stands; it is tested before the
    // cut, which would otherwise take that star away and make the same name for ever.
    while (listed(unique)) {
      if (unique.size() >= 36 && unique[35] == '*') {
        unique.resize(36);
        unique[35] = '#';
        break;
      }
      if (unique.size() > 35) unique.resize(35);
      unique += "*";
    }
    std::snprintf(name, 37, "%s", unique.c_str());
    if (!MergeWritten(DataBaseNameWrite(target, 3, type, name))) return 0;
    types.append(type, name);
    if (!MergeWritten(DeviceListWrite(target, types))) return 0;
    MergeIdentificationRewrite(kMergeDevices);
    if (static_cast<int>(g_target.rows.size()) >= kCatalogueTypeTableMost) {
      MergeLogPlain(MergeString(1220, "A készülék katalógus táblázata megtelt"_cp));
      return 0;
    }
    std::snprintf(row.typeName, sizeof row.typeName, "%s", name);
    row.type = static_cast<int16_t>(type);
    row.sourceType = static_cast<int16_t>(s);
    row.data = 0;
    row.dataName[0] = '\0';
    row.sourceData = 0;
    g_target.rows.push_back(row);
    rowIndex = static_cast<int>(g_target.rows.size()) - 1;
    MergeLogPlain(MergeString(1236, "Új típus"_cp) + MergeFormat(" '%s' [%i]", name, type));
    MergeLogPlain(MergeString(1237, "Csoport"_cp) + MergeFormat(":%i) [%i]", row.group[2], defaultRow) + " - " +
                  row.groupName[0] + " - " + row.groupName[1] + " - " + row.groupName[2]);
  }
  if (d > 0) ImportCatalogueData(d, targetData, rowIndex);
  targetType = type;
  return TypeContentCopy(s, type, symbolChanged) ? 1 : 0;
}

int ImportCatalogueData(int d, int& targetData, int row) {
  if (d <= 0 || row < 0 || row >= static_cast<int>(g_target.rows.size())) return 0;
  const int target = Devices().targetUnit;
  const int source = Devices().sourceUnit;
  const CatalogueTypeRow base = g_target.rows[static_cast<size_t>(row)];
  char name[63] = "";
  if (DataBaseNameRead(source, 4, d, name, 62) < 0) return 0;
  name[62] = '\0';
  int number = 0;
  for (const CatalogueTypeRow& r : g_target.rows)
    if (r.sourceData == d && r.type == base.type) {
      number = r.data;
      MergeLogPlain(MergeStringFormatted(1238, "Adat már átvéve: %i -> %i"_cp, d, number));
      break;
    }
  if (number == 0) {
    if (static_cast<int>(g_target.rows.size()) >= kCatalogueTypeTableMost) {
      MergeLogPlain(MergeString(1239, "A készülék katalógus táblázata megtelt"_cp) +
                    MergeFormat(":'%s' - '%s'", base.groupName[2], base.typeName));
      return 0;
    }
    DeviceNameList data;
    if (!MergeWritten(DeviceListRead(target, 3, base.type, kNominalList, data))) return 0;
    // A full data list takes no further entry: its readers stop at that size.
    if (data.count >= kDeviceListMost) return 0;
    number = MergeFreeElement(target, 4, d);
    if (number < 1) return 0;
    if (!MergeWritten(DataBaseSetSegmens(target, 4, number, kDataSegments)) || !WordWrite(4, number, 2, base.type) ||
        !MergeWritten(DataBaseNameWrite(target, 4, number, name)))
      return 0;
    char material[16] = "";
    SegmentText15Read(source, 4, d, material, nullptr);
    if (!MergeWritten(AnyagSzamKI(target, 4, number, material))) return 0;
    CostDataRead(source, 4, d, 3);
    MergeCostRowsEmpty();
    if (!MergeWritten(CostDataWrite(target, 4, number, 3))) return 0;
    if (!MergeWritten(SegmentsAtLeast(target, 4, number, 4)) || !SegmentCopy(4, d, 4, number)) return 0;
    int16_t layout = 0;
    int length = 0;
    if (!MergeSegmentRead(source, 4, d, 6, &layout, 2, length) || length != 2) layout = 0;
    if (layout == kOwnDataLayout || (layout >= 5001 && layout <= 7048)) {
      if (!MergeWritten(SegmentsAtLeast(target, 4, number, 8))) return 0;
      if (layout == kOwnDataLayout) {
        if (!SegmentCopy(4, d, 8, number)) return 0;
        uint8_t record[kSymbolDrawDataBytes] = {};
        if (MergeSegmentRead(source, 4, d, 7, record, sizeof record, length) && length > 0 &&
            !MergeWritten(SymbolDrawDataWrite(target, 4, number, 7, record)))
          return 0;
      } else {
        int16_t symbol = static_cast<int16_t>(layout - 5000);
        const MergeCatalogue& place = MergeCatalogueOf(kMergeLayoutSymbols);
        int mapped = 0;
        MergeSymbol(place.targetUnit, place.sourceUnit, symbol, kSymbolLayout, MergeSymbolTable(kSymbolLayout), mapped);
        layout = static_cast<int16_t>(symbol + 5000);
      }
      if (!WordWrite(4, number, 6, layout)) return 0;
    }
    data.append(number, name);
    if (!MergeWritten(DeviceListWrite(target, data))) return 0;
    MergeIdentificationRewrite(kMergeDevices);
    CatalogueTypeRow added = base;
    added.data = static_cast<int16_t>(number);
    std::snprintf(added.dataName, sizeof added.dataName, "%s", name);
    added.sourceData = static_cast<int16_t>(d);
    g_target.rows.push_back(added);
  }
  MergeLogPlain(MergeString(1240, "Adat"_cp) + MergeFormat(": '%s' [%i]", name, number));
  MergeLogPlain(MergeString(1241, "Típus"_cp) + MergeFormat(":%i) [%i]", base.type, row) + " - " + base.groupName[0] +
                " - " + base.groupName[1] + " - " + base.groupName[2] + " - " + base.typeName);
  targetData = number;
  return 1;
}
