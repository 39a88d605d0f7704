// The device rows of the cost-code dialogs: found through the letter lists, read from
// the device records and the device catalogue, filtered and recorded.
#include "costs/device_cost_codes.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "frame/module_root.h"
#include "frame/name_lists.h"
#include "costs/wirograph_cost_codes.h"
#include "qualified_db.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/catalogue_records.h"
#include "stores/catalogues.h"
#include "stores/designations.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"

using namespace modulekit;

namespace {

constexpr int32_t kCatalogueUnit = 2;
constexpr int32_t kManufacturerKind = 5;
constexpr char kCatalogueIdentification[] = "AparatDataBase for TarvoCAD VOLMARK V9.3";

template <size_t N>
void Copy(char (&out)[N], const char* text, size_t length) {
  const size_t n = strnlen(text, length < N - 1 ? length : N - 1);
  std::memcpy(out, text, n);
  out[n] = 0;
}

template <size_t N>
void Copy(char (&out)[N], const std::string& text) {
  Copy(out, text.c_str(), text.size());
}

void Faulty(DeviceCostRow& row) {
  row.code = CostItem{kCostItemFaulty, 0, 0, 0};
  Copy(row.fieldSign, "=?");
  Copy(row.placeSign, "+?");
  Copy(row.deviceSign, "-?");
  Copy(row.groupName, "?");
  Copy(row.typeName, "?");
  Copy(row.deviceName, "?");
  row.cablable = row.terminalType = 0;
}

std::string FieldSign(int32_t placeIndex, uint8_t* field) {
  const PlaceStore& places = Places();
  int32_t number = 1;
  if (placeIndex >= 0 && placeIndex < static_cast<int32_t>(places.records.size()))
    number = places.records[static_cast<size_t>(placeIndex)].field > 0 ? places.records[static_cast<size_t>(placeIndex)].field : 1;
  *field = static_cast<uint8_t>(number);
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  const FieldNameTable& names = ProjectFieldNames();
  const char* name = number - 1 < kFieldSlots ? names.designation[number - 1] : "";
  // A name kept with its prefix gets no second one.
  const std::string text(name, strnlen(name, sizeof names.designation[0]));
  return !text.empty() && prefix[0] && text[0] == prefix[0] ? text : prefix + text;
}

void RecordTake(DeviceCostRow& row, const ApparatusRecord& record) {
  row.place = static_cast<uint8_t>(record.place & 0xFF);
  row.rail = static_cast<uint8_t>(record.rail & 0xFF);
  row.code = CostItem{kCostItemLoaded, record.state, record.state, 0};
  row.catalogueType = record.typeNumber;
  row.nominalId = record.secondNumber;
  char device[24] = "";
  AppendDevicePrefix(device);
  Copy(row.deviceSign, device + std::string(record.designation, strnlen(record.designation, sizeof record.designation)));
  Copy(row.typeName, record.typeText, sizeof record.typeText);
  Copy(row.deviceName, record.comment, sizeof record.comment);
  char nominal[sizeof record.nominal + 1] = {};
  std::memcpy(nominal, record.nominal, sizeof record.nominal);
  char values[3][64] = {};
  TabTextSplit3(nominal, values[0], values[1], values[2]);
  for (int i = 0; i < 3; ++i) Copy(row.attributeValues[i], values[i], sizeof values[i]);
  Copy(row.fieldSign, FieldSign(record.place - 1, &row.field));
  std::string place;
  PlaceSignAppend(place, record.place - 1, record.rail, 0);
  const char prefix = LetterLists().placePrefix;
  Copy(row.placeSign, !place.empty() && place[0] == prefix ? place : prefix + place);
  row.cablable = record.cablable;
  row.terminalType = record.terminalDevice;
  std::memcpy(row.manufacturer, record.manufacturer, sizeof row.manufacturer);
}

// The catalogue group of the type and its attribute names; the row stays not loaded
// when the manufacturer's database cannot be reached.
void CatalogueTake(DeviceCostRow& row) {
  char reference[sizeof row.manufacturer + 1] = {};
  std::memcpy(reference, row.manufacturer, sizeof row.manufacturer);
  const int32_t unit = UnitNumber_From_ManufacturerName(nullptr, reference, kCatalogueUnit, kManufacturerKind);
  if (!((reference[0] == 0 || unit > 16) && unit < 128)) {
    row.code.load = kCostItemNotLoaded;
    return;
  }
  int16_t group = 0;
  int length = 0;
  if (DataBaseSegmensRead(unit, 3, row.catalogueType, 2, &group, sizeof group, &length) < 0 ||
      length != static_cast<int>(sizeof group) || group <= 0)
    return;
  char name[38] = {};
  if (DataBaseNameRead(unit, 2, group, name, 37) >= 0) Copy(row.groupName, name, sizeof name);
  if (AttributeRecordRead(unit, group) < 0) return;
  const auto& names = CatalogueRecords().attributes;
  for (int i = 0; i < 3; ++i)
    if (names[i][0] != '?') Copy(row.attributeNames[i], names[i], sizeof names[i]);
}

// An element without a record reads as nothing: no version text.
bool RecordRead(int32_t unit, int16_t apparatus) {
  return ApparatusRecordRead(unit, apparatus, 0, 0) >= 0 && Apparatus().record.version[0] != 0;
}

}  // namespace

int32_t DeviceCostRowsLoad(int32_t unit, std::vector<DeviceCostRow>& rows, CostStopProbe stop, CostProgress progress) {
  rows.clear();
  std::vector<std::pair<int16_t, int16_t>> found;
  LetterListStore& lists = LetterLists();
  if (SignCodesRead(unit) >= 0) {
    // The code list is read again for each group: the number lists share the store.
    const int32_t codes = lists.codeCount < kSignEntries ? lists.codeCount : kSignEntries;
    std::vector<SignCodeEntry> order(lists.codes, lists.codes + codes);
    for (const SignCodeEntry& code : order) {
      if (stop && stop()) return 1;
      if (SignNumbersRead(unit, code.group) < 0) continue;
      for (int32_t n = 0; n < lists.numberCount && n < kSignEntries; ++n) {
        if (lists.numbers[n].apparatus <= 0) continue;
        if (static_cast<int32_t>(found.size()) >= kDeviceCostRowMaximum) break;
        found.emplace_back(static_cast<int16_t>(lists.numbers[n].apparatus & 0xFFFF), code.group);
      }
    }
  }
  rows.assign(found.size(), DeviceCostRow{});
  const std::string folder = std::string(ModuleInstallRoot()) + "TarvoWin32\\Data\\";
  DataBaseSetNoError(10);
  const bool catalogue = MsfDataBaseOpen(kCatalogueUnit, folder.c_str(), kCatalogueApparatus, "Keszulek",
                                         kCatalogueIdentification, 0) >= 0;
  DataBaseSetNoError(0);
  for (size_t i = 0; i < found.size(); ++i) {
    if (stop && stop()) break;
    DeviceCostRow& row = rows[i];
    row.apparatus = found[i].first;
    row.signCode = found[i].second;
    if (!RecordRead(unit, row.apparatus)) {
      Faulty(row);
      continue;
    }
    const ApparatusRecord& record = Apparatus().record;
    if (progress) progress(record.designation);
    RecordTake(row, record);
    if (row.catalogueType > 0 && catalogue) CatalogueTake(row);
    else Copy(row.groupName, "-");
  }
  if (progress) progress(nullptr);
  if (catalogue) DataBaseUnitClose(kCatalogueUnit);
  return 0;
}

bool DeviceCostRowPasses(const DeviceCostRow& row, const DeviceCostFilter& filter) {
  if (row.code.load != kCostItemLoaded) return true;
  if (!CostCodeShown(row.code.storedCode)) return false;
  switch (filter.mode) {
    case 0: return true;
    case 1: return row.signCode == filter.signCode;
    case 2: return row.place == filter.place;
    default: return false;
  }
}

CostStatistics DeviceCostStatistics(const std::vector<DeviceCostRow>& rows, const std::vector<CostListedRow>& listed) {
  CostStatistics s;
  s.total = static_cast<int32_t>(rows.size());
  for (const DeviceCostRow& row : rows) {
    if (row.code.load == kCostItemFaulty) ++s.faulty;
    else if (row.code.load == kCostItemNotLoaded) ++s.notLoaded;
  }
  CostStatisticsOfListed(listed, &s);
  return s;
}

int32_t DeviceCostRowsWrite(int32_t unit, std::vector<DeviceCostRow>& rows, const DeviceCostFilter& filter,
                            CostStopProbe stop, CostProgress progress, bool* stopped) {
  int32_t written = 0;
  if (stopped) *stopped = false;
  for (DeviceCostRow& row : rows) {
    if (!DeviceCostRowPasses(row, filter)) continue;
    if (stop && stop()) {
      if (stopped) *stopped = true;
      break;
    }
    if (row.code.load != kCostItemLoaded || !CostItemChanged(row.code)) continue;
    if (!RecordRead(unit, row.apparatus)) continue;
    ApparatusRecord& record = Apparatus().record;
    record.state = row.code.newCode;
    if (progress) progress(record.designation);
    if (ApparatusRecordWrite(unit, row.apparatus, 1, 0, 0) != 0) continue;
    row.code.storedCode = row.code.newCode;
    ++written;
  }
  if (progress) progress(nullptr);
  return written;
}
