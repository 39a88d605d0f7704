// The nominal data of a device that already has its catalogue type: the rows of the
// type in the dialog "KeszulekAdatBox".
#pragma once

#include <cstdint>

#include "model/device_catalogue.h"
#include "win32.h"

namespace catpicker {

constexpr int32_t kDeviceKindCode = 6;
constexpr int32_t kNominalNameSize = 63;

struct NominalResult {
  int32_t nominal = -1;
  char values[3][kNominalValueSize] = {};
  char name[kNominalNameSize] = {};
};

// The entry's work: non-zero when the user confirmed. folder: the device catalogue's
// folder (used without a manufacturer name); manufacturer: the manufacturer catalogue of
// the type (empty or null: the folder's); nominal: the current row, preselected.
int32_t NominalDataSelect(HWND owner, const char* folder, const char* manufacturer, int32_t type, int32_t nominal,
                          NominalResult* result);

// What the dialog shows (for the dialog and its tests).
struct NominalRun {
  DeviceSelectionState state{};
  DeviceCatalogueView view{};
  int32_t unit = 0;
  int32_t slot = -1;
  char manufacturer[25] = "";
  char materialNumber[16] = "?";
};
NominalRun& Nominals();

// The read-only detail dialogs of the device dialogs: the extended characteristics of a
// device (tallied over its nominal rows when a type is chosen), the extended values of a
// nominal row (message 209 when the device defines no characteristic), the connection
// points of a type.
void ExtendedCharacteristicsShow(HWND owner, int32_t unit, int32_t device, int32_t type, int32_t nominal);
void ExtendedDataShow(HWND owner, int32_t unit, int32_t device, int32_t nominal);
void ConnectionPointsShow(HWND owner, int32_t unit, int32_t type);

}  // namespace catpicker
