// The cables of every field of the project with their cost codes: the rows the cable
// member of the cost-code dialogs lists (field by field under a header row, read from
// the fields' cable files), their filter by code, by where their ends lie and by field,
// and the recording of the changed codes into the cable records.
#pragma once

#include <cstdint>
#include <vector>

#include "costs/cost_code_items.h"
#include "stores/cable_file.h"

constexpr int32_t kCableCostFields = 254;
constexpr int32_t kCableCostPositions = 1022;
constexpr int32_t kCableCostGrowth = 512;

enum CableRowState : uint8_t { kCableRowEmpty = 0, kCableRowCable = 1, kCableRowHeader = 2 };

struct CableCostRow {
  CostItem code;
  uint8_t state = kCableRowEmpty;
  uint8_t field = 0;     // 0-based
  int16_t number = 0;    // position in the field's cable index + 1
  uint8_t swapped = 0;   // the ends were exchanged to order them
  int32_t place1 = 0, rail1 = 0, place2 = 0, rail2 = 0;
  uint8_t rFlag = 0;
  uint8_t letter = 0;    // 1-based
  uint8_t upper = 0;
  uint8_t record[modulekit::kCableRecordFixed] = {};  // the record as read, without its cores
};

struct CableCostTable {
  int16_t counts[kCableCostFields] = {};  // the cable rows of each field
  std::vector<CableCostRow> rows;
};

// What the loader and writer tell while they work: the listed number, designation,
// field and name of a cable, and the row count (null designation: empty the text).
typedef void (*CableCostProgress)(int32_t shownNumber, const char* designation, int32_t field, int32_t count);
typedef bool (*CableStopProbe)();

// Loads the cables of the fields that own an active mounting place, field by field.
// A stop adds one empty row and ends the load, which still succeeds. `chosenField` (0
// none yet) is checked against the fields that have cables. 0 loaded, 1 failed.
int32_t CableCostRowsLoad(CableCostTable& table, int32_t currentField, int32_t* chosenField, CableStopProbe stop,
                          CableCostProgress progress);

// The filter (Part of the dialog's working values).
struct CableCostFilter {
  int32_t placeMode = 0;   // 0 inside or leaving, 1 touching place1, 2 between place1 and place2
  int32_t inside = 1;
  int32_t leaving = 1;
  int32_t fieldMode = 0;   // 0 all, 1 the current field, 2 the chosen field
  int32_t chosenField = 0;
  int32_t currentField = 1;
  int32_t place1 = 1;      // the first and second working places, 1-based
  int32_t place2 = 1;
};
// `placeField(place)` gives the field a 1-based place belongs to.
bool CableCostRowPasses(const CableCostRow& row, const CableCostFilter& filter, int32_t (*placeField)(int32_t));

CostStatistics CableCostStatistics(const CableCostTable& table, const std::vector<CostListedRow>& listed);

// The shown number of a cable: its field's first cable number plus its number minus 1.
int32_t CableShownNumber(const CableCostRow& row);

// Writes the new code of every changed cable row that passes the filter into its cable
// record and makes it the stored one; rows whose file or record does not read are
// skipped and stay changed. The count written; `stopped` set by the probe.
int32_t CableCostRowsWrite(CableCostTable& table, const CableCostFilter& filter, int32_t (*placeField)(int32_t),
                           CableStopProbe stop, CableCostProgress progress, bool* stopped);

// Opens the cable file of field `field` (1-254) of the open project; false when the
// field has no cable file or it does not read.
bool CableCostFileOpen(int32_t field);
