// The device catalogue table of the TERONIS refresh and its four operations.
#include "teronis/teronis_catalogue.h"

#include <cstdio>
#include <cstring>
#include <algorithm>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/frame_utils.h"
#include "frame/name_lists.h"
#include "frame/worker.h"
#include "base/monoline_module_state.h"
#include "plans/error_log.h"
#include "segbase.h"
#include "teronis/teronis_data.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kNameTag[] = "NameList_V10.0";
constexpr char kTypeTag[] = "TypeList_V10.0";
constexpr char kNominalTag[] = "NominalList_V10.0";
constexpr int kNameTagLength = sizeof kNameTag, kTypeTagLength = sizeof kTypeTag;
constexpr int kNominalTagLength = sizeof kNominalTag;
constexpr int kNameBuffer = kCatalogueNameBuffer, kTypeBuffer = kCatalogueTypeBuffer;
constexpr int kNominalBuffer = kCatalogueNominalBuffer;
constexpr int kListMost = 128;
constexpr int kTypeSegments = 12;
// The module's "none" caption (string 121).
constexpr int32_t kNoneCaptionText = 121;

DeviceCatalogueTable* g_table = nullptr;
CatalogueListBlocks g_lists;
HGLOBAL g_listHandles[5] = {};
// The refresh whose additions have written the catalogue's identification.
const DeviceCatalogueTable* g_identified = nullptr;
constexpr char kCatalogueIdentification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";

template <typename Entry>
const Entry* Entries(const uint8_t* buffer, int tagLength) {
  return reinterpret_cast<const Entry*>(buffer + tagLength);
}

DeviceCatalogueRow* NewRow(DeviceCatalogueTable* table) {
  if (table->count >= kCatalogueRowsMost) {
    ErrorListAddMessage(kCatalogueTableFull, -1, -1, -1);
    return nullptr;
  }
  DeviceCatalogueRow* row = &table->row[table->count++];
  std::memset(row, 0, sizeof *row);
  return row;
}

// The status line of the build: the names of the row just made.
void Status(const DeviceCatalogueRow* row) {
  char line[300];
  int used = std::snprintf(line, sizeof line, "%s - %s", TeronisText(row->groupName).c_str(),
                           TeronisText(row->subgroupName).c_str());
  if (row->typeElement > 0 && used > 0 && used < static_cast<int>(sizeof line))
    used += std::snprintf(line + used, sizeof line - static_cast<size_t>(used), " - %s", TeronisText(row->typeName).c_str());
  if (row->dataCode > 0 && used > 0 && used < static_cast<int>(sizeof line))
    std::snprintf(line + used, sizeof line - static_cast<size_t>(used), " - %s", TeronisText(row->nominalText).c_str());
  ProgressStatusText(line);
}

// The data texts of a nominal entry: segment 4 of its element on level 4, a tagged
// text "<Datas><Data0>...</Data0>...</Datas>" as the catalogue keeps it.
constexpr int kDataSegment = 4;

void DataTextsRead(int32_t unit, int32_t element, char (*data)[kTeronisSlot]) {
  std::string text(16384, '\0');
  int length = 0;
  if (DataBaseSegmensRead(unit, 4, element, kDataSegment, text.data(), static_cast<int>(text.size()), &length) < 0)
    return;
  text.resize(static_cast<size_t>(std::max(0, std::min<int>(length, static_cast<int>(text.size())))));
  const size_t body = text.find("<Datas>");
  if (body == std::string::npos) return;
  for (int32_t i = 0; i < kCatalogueDataTexts; ++i) {
    const std::string open = "<Data" + std::to_string(i) + ">", close = "</Data" + std::to_string(i) + ">";
    const size_t at = text.find(open, body);
    const size_t stop = at == std::string::npos ? at : text.find(close, at);
    if (stop == std::string::npos) continue;
    const std::string value = text.substr(at + open.size(), stop - at - open.size());
    std::snprintf(data[i], sizeof data[i], "%.*s", kCatalogueDataText, value.c_str());
  }
}

}  // namespace

DeviceCatalogueTable*& CatalogueTable() { return g_table; }

const CatalogueListBlocks& CatalogueLists() { return g_lists; }

int32_t CatalogueListsTake() {
  CatalogueListsFree();
  uint8_t** const blocks[5] = {&g_lists.mains, &g_lists.groups, &g_lists.subgroups, &g_lists.types, &g_lists.nominals};
  const int sizes[5] = {kNameBuffer, kNameBuffer, kNameBuffer, kTypeBuffer, kNominalBuffer};
  for (int i = 0; i < 5; ++i) {
    *blocks[i] = static_cast<uint8_t*>(TarvoMemLock(&g_listHandles[i], static_cast<size_t>(sizes[i])));
    if (!*blocks[i]) {
      CatalogueListsFree();
      return 0;
    }
  }
  return 1;
}

void CatalogueListsFree() {
  for (HGLOBAL& handle : g_listHandles) TarvoMemFree(&handle);
  g_lists = CatalogueListBlocks{};
}

void TeronisCatalogueIdentWrite(int32_t unit) {
  // The identification is the name of element (0,1); a catalogue that TERONIS types were
  // added to carries it once per refresh.
  if (g_identified == g_table) return;
  if (DataBaseNameWrite(unit, 0, 1, kCatalogueIdentification) == 0) g_identified = g_table;
}

TeronisImportRecordState& TeronisImportRecord() {
  static TeronisImportRecordState record;
  return record;
}

void TeronisImportRecordReset() {
  TeronisImportRecordState& r = TeronisImportRecord();
  r = TeronisImportRecordState{};
  for (auto& value : r.dataValue) TeronisPut(value, SingleLineDefaultText(kNoneCaptionText));
}

int32_t TeronisDeviceCode(int32_t voltage, int32_t kind) { return voltage * 27 + kind + 1; }

void DeviceCatalogueTableBuild(int32_t unit, DeviceCatalogueTable* table) {
  if (!table) return;
  table->count = 0;
  const CatalogueListBlocks& lists = g_lists;
  if (!lists.mains || !lists.groups || !lists.subgroups || !lists.types || !lists.nominals) return;
  uint8_t* const mains = lists.mains;
  uint8_t* const groups = lists.groups;
  uint8_t* const subgroups = lists.subgroups;
  uint8_t* const types = lists.types;
  uint8_t* const nominals = lists.nominals;
  int mainCount = 0, groupCount = 0;
  DataNameListBE_Version(unit, 0, kNameBuffer, sizeof(NameListEntry), kListMost, mains, 1, &mainCount, kNameTag,
                         kNameTagLength);
  if (mainCount < 1) return;
  const NameListEntry& main = Entries<NameListEntry>(mains, kNameTagLength)[0];
  DataNameListBE_Version(unit, 0, kNameBuffer, sizeof(NameListEntry), kListMost, groups, main.element,
                         &groupCount, kNameTag, kNameTagLength);
  for (int g = 0; g < groupCount; ++g) {
    if (!WorkerKeepRunning()) return;
    const NameListEntry group = Entries<NameListEntry>(groups, kNameTagLength)[g];
    int subgroupCount = 0;
    DataNameListBE_Version(unit, 1, kNameBuffer, sizeof(NameListEntry), kListMost, subgroups, group.element,
                           &subgroupCount, kNameTag, kNameTagLength);
    for (int s = 0; s < subgroupCount; ++s) {
      const NameListEntry subgroup = Entries<NameListEntry>(subgroups, kNameTagLength)[s];
      const auto upper = [&](DeviceCatalogueRow* row) {
        row->mainElement = main.element;
        TeronisPut(row->mainName, TeronisText(main.name).c_str());
        row->groupElement = group.element;
        TeronisPut(row->groupName, TeronisText(group.name).c_str());
        row->subgroupElement = subgroup.element;
        TeronisPut(row->subgroupName, TeronisText(subgroup.name).c_str());
      };
      int typeCount = 0;
      DataNameListBE_Version(unit, 2, kTypeBuffer, sizeof(TypeListEntry), kListMost, types, subgroup.element,
                             &typeCount, kTypeTag, kTypeTagLength);
      if (typeCount == 0) {
        DeviceCatalogueRow* row = NewRow(table);
        if (!row) return;
        upper(row);
        Status(row);
        continue;
      }
      for (int t = 0; t < typeCount; ++t) {
        const TypeListEntry type = Entries<TypeListEntry>(types, kTypeTagLength)[t];
        int nominalCount = 0;
        DataNameListBE_Version(unit, 3, kNominalBuffer, sizeof(NominalListEntry), kListMost, nominals,
                               type.element, &nominalCount, kNominalTag, kNominalTagLength);
        const auto typed = [&](DeviceCatalogueRow* row) {
          upper(row);
          row->typeElement = type.element;
          TeronisPut(row->typeName, TeronisText(type.name).c_str());
        };
        if (nominalCount == 0) {
          DeviceCatalogueRow* row = NewRow(table);
          if (!row) return;
          typed(row);
          Status(row);
          continue;
        }
        for (int n = 0; n < nominalCount; ++n) {
          const NominalListEntry nominal = Entries<NominalListEntry>(nominals, kNominalTagLength)[n];
          DeviceCatalogueRow* row = NewRow(table);
          if (!row) return;
          typed(row);
          row->dataCode = nominal.element;
          TeronisPut(row->nominalText, TeronisText(nominal.text).c_str());
          DataTextsRead(unit, nominal.element, row->data);
          Status(row);
        }
      }
    }
  }
}

int32_t CatalogueTypeFind(const char* typeName, int32_t voltage, int32_t kind) {
  DeviceCatalogueTable* table = g_table;
  if (!table) return 0;
  const int32_t code = TeronisDeviceCode(voltage, kind);
  for (int32_t i = 0; i < table->count; ++i) {
    const DeviceCatalogueRow& row = table->row[i];
    if (row.subgroupElement != code || row.typeElement <= 0 || TeronisText(row.typeName) != typeName) continue;
    TeronisImportRecordState& r = TeronisImportRecord();
    r.deviceCode = static_cast<int16_t>(code);
    TeronisPut(r.typeName, typeName);
    r.typeNumber = row.typeElement;
    return 1;
  }
  return 0;
}

int32_t CatalogueNominalFind() {
  TeronisImportRecordState& r = TeronisImportRecord();
  if (r.labelsUsed == 0) return 1;
  DeviceCatalogueTable* table = g_table;
  if (!table) return 0;
  char search[63];
  TeronisPut(search, r.dataText);
  char values[3][21];
  std::memcpy(values, r.dataValue, sizeof values);
  bool changed = false;
  for (int32_t suffix = 1; suffix <= kCatalogueRowsMost; ++suffix) {
    const DeviceCatalogueRow* same = nullptr;
    for (int32_t i = 0; i < table->count && !same; ++i)
      if (table->row[i].typeElement == r.typeNumber && TeronisText(table->row[i].nominalText) == search) same = &table->row[i];
    if (!same) {
      if (changed) {
        TeronisPut(r.dataText, search);
        std::memcpy(r.dataValue, values, sizeof values);
      }
      return 0;
    }
    bool equal = true;
    for (int32_t k = 0; k < kCatalogueDataTexts && equal; ++k)
      equal = strncmp(same->data[k], NameplateData().slot[k], kCatalogueDataText) == 0;
    if (equal) {
      r.nominalNumber = same->dataCode;
      return 1;
    }
    // A nominal text already taken by other data: the last value gets a "|n" mark.
    const int32_t last = std::max(1, std::min(3, r.labelsUsed)) - 1;
    char mark[16];
    std::snprintf(mark, sizeof mark, "|%i", suffix);
    char* value = values[last];
    std::snprintf(value, sizeof values[last], "%s", r.dataValue[last]);
    if (char* bar = std::strchr(value, '|')) *bar = 0;
    const size_t room = 20 - std::strlen(mark);
    if (std::strlen(value) > room) value[room] = 0;
    std::strncat(value, mark, sizeof values[last] - std::strlen(value) - 1);
    TextPartsJoin(search, values[0], values[1], values[2], std::max(1, r.labelsUsed));
    changed = true;
  }
  return 0;
}

int32_t CatalogueTypeAdd(const char* typeName, int32_t voltage, int32_t kind) {
  DeviceCatalogueTable* table = g_table;
  if (!table) return 0;
  const int32_t code = TeronisDeviceCode(voltage, kind);
  int32_t index = -1;
  for (int32_t i = 0; i < table->count && index < 0; ++i)
    if (table->row[i].subgroupElement == code) index = i;
  if (index < 0) {
    ErrorListAddMessage(kCatalogueNoSubgroup, -1, -1, -1);
    return 0;
  }
  if (table->row[index].typeElement > 0) {
    if (table->count >= kCatalogueRowsMost) {
      ErrorListAddMessage(kCatalogueTypeRowsFull, -1, -1, -1);
      return 0;
    }
    DeviceCatalogueRow& copy = table->row[table->count];
    std::memset(&copy, 0, sizeof copy);
    const DeviceCatalogueRow& from = table->row[index];
    copy.mainElement = from.mainElement;
    std::memcpy(copy.mainName, from.mainName, sizeof copy.mainName);
    copy.groupElement = from.groupElement;
    std::memcpy(copy.groupName, from.groupName, sizeof copy.groupName);
    copy.subgroupElement = from.subgroupElement;
    std::memcpy(copy.subgroupName, from.subgroupName, sizeof copy.subgroupName);
    index = table->count++;
  }
  uint8_t* const types = g_lists.types;
  if (!types) return 0;
  int typeCount = 0;
  if (DataNameListBE_Version(kCatalogueUnit, 2, kTypeBuffer, sizeof(TypeListEntry), kListMost, types, code,
                             &typeCount, kTypeTag, kTypeTagLength) < 0)
    return 0;
  if (typeCount >= kListMost) return 0;
  int element = 0;
  if (DataBaseFirstEmpty(kCatalogueUnit, 3, 1, &element) != 0 || element < 1) return 0;
  const int16_t subgroup = static_cast<int16_t>(code);
  if (DataBaseSetSegmens(kCatalogueUnit, 3, element, kTypeSegments) != 0 ||
      DataBaseSegmensWrite(kCatalogueUnit, 3, element, 2, &subgroup, sizeof subgroup) != 0 ||
      DataBaseNameWrite(kCatalogueUnit, 3, element, typeName) != 0)
    return 0;
  TeronisImportRecordState& r = TeronisImportRecord();
  r.deviceCode = subgroup;
  TeronisPut(r.typeName, typeName);
  r.typeNumber = static_cast<int16_t>(element);
  TypeListEntry entry{};
  entry.element = static_cast<int16_t>(element);
  TeronisPut(entry.name, typeName);
  std::memcpy(types + kTypeTagLength + typeCount * static_cast<int>(sizeof entry), &entry, sizeof entry);
  if (DataNameListKI_Version(kCatalogueUnit, 2, sizeof(TypeListEntry), types, code, typeCount + 1, kTypeTag,
                             kTypeTagLength) != 0)
    return 0;
  TeronisCatalogueIdentWrite(kCatalogueUnit);
  DeviceCatalogueRow& row = table->row[index];
  TeronisPut(row.typeName, typeName);
  row.typeElement = static_cast<int16_t>(element);
  char line[400];
  std::snprintf(line, sizeof line, "  Új típus az adatbázisban: '%s' [%i]"_cp, typeName, element);
  HibaNaplo(kErrorContinuation, line);
  std::snprintf(line, sizeof line, "Könyvtár: (Készülék:%i) [%i] - %s - %s - %s"_cp, code, index,
                TeronisText(row.mainName).c_str(), TeronisText(row.groupName).c_str(), TeronisText(row.subgroupName).c_str());
  HibaNaplo(kErrorContinuation, line);
  return 1;
}

void TeronisTypeNameClean(int32_t keyNumber, char* name) {
  for (int i = 0; i < 37 && name[i]; ++i)
    if (name[i] == '(') {
      name[i] = 0;
      break;
    }
  if (char* kombi = std::strstr(name, "kombi")) *kombi = 0;
  size_t length = std::strlen(name);
  while (length > 0 && name[length - 1] == ' ') name[--length] = 0;
  char prefix[16];
  std::snprintf(prefix, sizeof prefix, "%i-", keyNumber);
  const size_t n = std::strlen(prefix);
  if (std::strncmp(name, prefix, n) == 0) std::memmove(name, name + n, std::strlen(name + n) + 1);
}

int32_t TeronisDataTextsWrite(int32_t unit, int32_t element) {
  std::string text = "<Datas>";
  for (int32_t i = 0; i < kTeronisSlots; ++i) {
    const std::string value(NameplateData().slot[i], strnlen(NameplateData().slot[i], kCatalogueDataText));
    if (value.empty()) continue;
    text += "<Data" + std::to_string(i) + ">" + value + "</Data" + std::to_string(i) + ">";
  }
  text += "</Datas>";
  int segments = 0;
  if (DataBaseGetSegmens(unit, 4, element, &segments, nullptr, 0) < 0) return -1;
  if (segments < kDataSegment && DataBaseSetSegmens(unit, 4, element, kDataSegment) != 0) return -1;
  return DataBaseSegmensWrite(unit, 4, element, kDataSegment, text.data(), static_cast<int>(text.size()) + 1);
}
