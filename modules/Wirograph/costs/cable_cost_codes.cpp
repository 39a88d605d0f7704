// The cable rows of the cost-code dialogs: read from the cable files of the fields, one
// field at a time, filtered and recorded.
#include "costs/cable_cost_codes.h"

#include <cstring>
#include <string>

#include "costs/wirograph_cost_codes.h"
#include "stores/field_database.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "win32.h"

using namespace modulekit;

namespace {

constexpr size_t kCostCodeAt = 78;
constexpr size_t kDesignationAt = 131;
constexpr size_t kDesignationSize = 17;
constexpr size_t kLetterAt = 20, kUpperAt = 18, kRFlagAt = 24;

uint8_t IndexByte(const CableIndexEntry& entry, size_t at) {
  uint8_t value = 0;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&entry) + at, 1);
  return value;
}

int32_t PlaceOrder(int32_t place) {
  const PlaceStore& places = Places();
  if (place < 1 || place > static_cast<int32_t>(places.records.size())) return 0;
  return places.records[static_cast<size_t>(place - 1)].order;
}

std::string Designation(const uint8_t* record) {
  const char* text = reinterpret_cast<const char*>(record + kDesignationAt);
  return std::string(text, strnlen(text, kDesignationSize));
}

CableCostRow CableRow(int32_t field, int32_t position) {
  const CableStore& cables = Cables();
  CableCostRow row;
  row.state = kCableRowCable;
  row.field = static_cast<uint8_t>(field - 1);
  row.number = static_cast<int16_t>(position + 1);
  std::memcpy(row.record, &cables.record, sizeof row.record);
  const uint8_t code = row.record[kCostCodeAt];
  row.code = CostItem{kCostItemLoaded, code, code, 0};
  const CableIndexEntry& entry = cables.index[position];
  row.swapped = static_cast<uint8_t>(CableEndsGet(position, &row.place1, &row.rail1, &row.place2, &row.rail2,
                                                  Places().count, PlaceOrder));
  row.rFlag = IndexByte(entry, kRFlagAt);
  row.letter = IndexByte(entry, kLetterAt);
  row.upper = IndexByte(entry, kUpperAt);
  return row;
}

void Add(CableCostTable& table, const CableCostRow& row) {
  // The table grows in steps, as the rows come.
  if (table.rows.capacity() - table.rows.size() < 2) table.rows.reserve(table.rows.capacity() + kCableCostGrowth);
  table.rows.push_back(row);
}

bool FieldHasRows(const CableCostTable& table, int32_t field) {
  return field >= 1 && field <= kCableCostFields && table.counts[field - 1] > 0;
}

}  // namespace

bool CableCostFileOpen(int32_t field) {
  CableFieldFolderSet(field);
  // A field without cables has no file, and a listing makes none.
  if (GetFileAttributesA(CableFileNameMake(field).c_str()) == INVALID_FILE_ATTRIBUTES) return false;
  return CableFileRead(field) != -1;
}

int32_t CableShownNumber(const CableCostRow& row) {
  const int32_t first = row.field < kFieldSlots ? ProjectFieldNames().indent[row.field] : 1;
  return (first >= 1 ? first : 1) + row.number - 1;
}

int32_t CableCostRowsLoad(CableCostTable& table, int32_t currentField, int32_t* chosenField, CableStopProbe stop,
                          CableCostProgress progress) {
  const CableStoreKept kept;
  table = CableCostTable{};
  table.rows.reserve(kCableCostGrowth);
  uint8_t marks[255] = {};
  PlaceFieldsMark(marks);
  int32_t remembered = 0;
  bool stopped = false;
  for (int32_t field = 1; field <= kCableCostFields && !stopped; ++field) {
    if (!marks[field]) continue;
    if (stop && stop()) {
      stopped = true;
      break;
    }
    if (!CableCostFileOpen(field)) continue;
    for (int32_t position = 0; position < kCableCostPositions; ++position) {
      if (stop && stop()) {
        stopped = true;
        break;
      }
      if (CableRecordRead(position, 0) != 2) continue;
      if (table.counts[field - 1] == 0) {
        CableCostRow header;
        header.state = kCableRowHeader;
        header.field = static_cast<uint8_t>(field - 1);
        Add(table, header);
      }
      ++table.counts[field - 1];
      Add(table, CableRow(field, position));
      const CableCostRow& row = table.rows.back();
      if (progress)
        progress(CableShownNumber(row), Designation(row.record).c_str(), field, static_cast<int32_t>(table.rows.size()));
    }
    if (table.counts[field - 1] > 0 && field != currentField) {
      if (*chosenField == 0) *chosenField = field;
      if (remembered == 0) remembered = field;
    }
  }
  if (stopped) Add(table, CableCostRow{});
  table.rows.shrink_to_fit();
  if (progress) progress(0, nullptr, 0, 0);
  if (*chosenField == 0) *chosenField = currentField;
  else if (!FieldHasRows(table, *chosenField)) *chosenField = remembered ? remembered : currentField;
  return 0;
}

bool CableCostRowPasses(const CableCostRow& row, const CableCostFilter& filter, int32_t (*placeField)(int32_t)) {
  if (row.state == kCableRowEmpty) return true;
  if (row.state == kCableRowHeader) return filter.fieldMode == 0;
  if (row.state != kCableRowCable) return false;
  if (!CostCodeShown(row.code.storedCode)) return false;
  switch (filter.placeMode) {
    case 0: {
      const bool inside = placeField(row.place1) == filter.currentField && placeField(row.place2) == filter.currentField;
      if (!((filter.inside && inside) || (filter.leaving && !inside))) return false;
      break;
    }
    case 1:
      if (row.place1 != filter.place1 && row.place2 != filter.place1) return false;
      break;
    case 2:
      if (!((row.place1 == filter.place1 && row.place2 == filter.place2) ||
            (row.place1 == filter.place2 && row.place2 == filter.place1)))
        return false;
      break;
    default: return false;
  }
  switch (filter.fieldMode) {
    case 0: return true;
    case 1: return row.field + 1 == filter.currentField;
    case 2: return row.field + 1 == filter.chosenField;
    default: return false;
  }
}

CostStatistics CableCostStatistics(const CableCostTable& table, const std::vector<CostListedRow>& listed) {
  CostStatistics s;
  for (const CableCostRow& row : table.rows) {
    if (row.state == kCableRowCable) ++s.total;
    else if (row.state == kCableRowEmpty) ++s.notLoaded;
  }
  CostStatisticsOfListed(listed, &s);
  return s;
}

int32_t CableCostRowsWrite(CableCostTable& table, const CableCostFilter& filter, int32_t (*placeField)(int32_t),
                           CableStopProbe stop, CableCostProgress progress, bool* stopped) {
  const CableStoreKept kept;
  if (stopped) *stopped = false;
  int32_t written = 0;
  int32_t openField = 0;
  for (CableCostRow& row : table.rows) {
    if (!CableCostRowPasses(row, filter, placeField)) continue;
    if (stop && stop()) {
      if (stopped) *stopped = true;
      break;
    }
    if (row.state != kCableRowCable || !CostItemChanged(row.code)) continue;
    const int32_t field = row.field + 1;
    if (field != openField) {
      openField = CableCostFileOpen(field) ? field : 0;
      if (!openField) continue;
    }
    const int32_t position = row.number - 1;
    if (CableRecordRead(position, 0) != 2) continue;
    // A record of an older layout is written whole in the current one.
    const bool whole = CableRecordConvertedGet() != 0;
    if (whole && CableRecordRead(position, 2) != 2) continue;
    CableRecord& record = Cables().record;
    record.zero78 = row.code.newCode;
    if (progress) progress(CableShownNumber(row), Designation(row.record).c_str(), field, written + 1);
    if (CableRecordWrite(position, whole ? 2 : 0) != 2) continue;
    if (whole) CableFileCreate();
    row.code.storedCode = row.code.newCode;
    row.record[kCostCodeAt] = row.code.newCode;
    ++written;
  }
  if (progress) progress(0, nullptr, 0, 0);
  return written;
}
