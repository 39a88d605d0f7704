// The devices of the current field with their cost codes: the rows the device member of
// the cost-code dialogs lists (found through the field's designation letter lists, read
// from the device records and the project's device catalogue), their filter, and the
// recording of the changed codes into the device records.
#pragma once

#include <cstdint>
#include <vector>

#include "costs/cost_code_items.h"

constexpr int32_t kDeviceCostRowMaximum = 4089;

struct DeviceCostRow {
  CostItem code;
  int16_t apparatus = 0;  // element of level 3 of the field data file
  int16_t signCode = 0;   // the letter group the device was found under
  uint8_t field = 0;
  uint8_t place = 0;      // 1-based
  uint8_t rail = 0;
  int16_t catalogueType = 0;
  int16_t nominalId = 0;
  char fieldSign[18] = "";
  char placeSign[18] = "";
  char deviceSign[18] = "";
  char groupName[37] = "";
  char typeName[37] = "";
  char deviceName[31] = "";
  char attributeNames[3][21] = {};
  char attributeValues[3][21] = {};
  uint8_t cablable = 0;
  uint8_t terminalType = 0;
  uint8_t manufacturer[33] = {};
};

// True when the user asked to stop (the Escape key); the loader and the writer ask it
// between devices.
typedef bool (*CostStopProbe)();
// The designation of each device read, for the status text.
typedef void (*CostProgress)(const char* designation);

// Loads the devices of the field open in `unit`: the letter groups' entries in list
// order, at most kDeviceCostRowMaximum. 0 loaded (a stop while the records are read
// leaves the rest not loaded), 1 failed (a stop while the lists are walked).
int32_t DeviceCostRowsLoad(int32_t unit, std::vector<DeviceCostRow>& rows, CostStopProbe stop, CostProgress progress);

// The filter: rows not loaded or faulty always pass; a loaded one by its stored code,
// then by mode (0 all, 1 its letter group, 2 its place).
struct DeviceCostFilter {
  int32_t mode = 0;
  int16_t signCode = 0;
  int32_t place = 1;
};
bool DeviceCostRowPasses(const DeviceCostRow& row, const DeviceCostFilter& filter);

// The counts of the confirmation box: total, faulty and not loaded of all rows, the
// rest of the listed ones.
CostStatistics DeviceCostStatistics(const std::vector<DeviceCostRow>& rows, const std::vector<CostListedRow>& listed);

// Writes the new code of each changed, loaded row that passes the filter into its device
// record (main record only) and makes it the stored code. The count written; `stopped`
// set when the probe stopped it.
int32_t DeviceCostRowsWrite(int32_t unit, std::vector<DeviceCostRow>& rows, const DeviceCostFilter& filter,
                            CostStopProbe stop, CostProgress progress, bool* stopped);
