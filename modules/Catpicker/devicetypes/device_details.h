// What the detail dialogs of the device dialogs show: the extended values of a nominal
// row, the extended characteristics of a device tallied over its nominal rows, and the
// connection points of a type. The dialogs themselves are declared in nominal_data.h.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "model/device_catalogue.h"

namespace catpicker {

struct DeviceExtendedData {
  char deviceName[kDeviceNameSize] = "";
  char attributeNames[3][kNominalValueSize] = {};
  int32_t defined = 0;                               // characteristic names defined (0-3)
  char rowValues[3][kNominalValueSize] = {};          // the nominal row's values
  char names[kExtendedNames][kExtendedNameSize] = {};
  char values[kExtendedNames][kExtendedValueSlot] = {};
  int32_t rows = 0;                                   // highest slot with a name or value, plus one
  int32_t nameRows = 0;                               // highest slot with a name, plus one
  int32_t attributeCounts[3] = {};                    // walked rows with a defined value
  int32_t valueCounts[kExtendedNames] = {};           // walked rows with an extended value
};

// The extended values of a nominal row with the device's names.
void ExtendedDataRead(int32_t unit, int32_t device, int32_t nominal, DeviceExtendedData* data);
// The device's extended names, tallied over every nominal row of every type of the
// device (nothing tallied without a chosen type): false when the walk's buffer cannot
// be had.
bool ExtendedCharacteristicsRead(int32_t unit, int32_t device, int32_t type, DeviceExtendedData* data);
// The connection points of a type: mark and explanation per entry; the count.
int32_t ConnectionPointsRead(int32_t unit, int32_t type, std::vector<std::pair<std::string, std::string>>* points);

}  // namespace catpicker
