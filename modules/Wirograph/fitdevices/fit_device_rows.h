// The rows of the two device lists as plain data: the fitted devices of a mounting
// place (its placed-apparatus table after the place's own entry), their cell texts and
// colours, what a double click on a column asks for, and the edits of the current device
// taken over into its placed-apparatus entry.
#pragma once

#include <cstdint>
#include <string>

#include "pointfiles/point_records.h"
#include "stores/places.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kFitDeviceColumns = 10;
constexpr int16_t kRailPositionNone = -1;
constexpr int16_t kRailPositionEnd = 9999;

// The device rows of a table (count - 1, none for a damaged count) and the entry of a
// row (null outside them).
int32_t FitDeviceRowCount(const modulelib::PlaceAparatTable& table);
modulelib::PlaceAparatEntry* FitDeviceRowEntry(modulelib::PlaceAparatTable& table, int32_t row);

// The location column: a panel, or the terminal strip rail with the position on it.
std::string FitDevicePositionText(const modulelib::PlaceAparatEntry& entry, const modulekit::PlaceRecord* place);
// The ten cells of a row: designation with the field, place and device signs, maker,
// type, free text, the three nominal values ("?" shown empty), state, cable-able mark and
// location. `place` is the mounting place's record, `placeNumber` its 1-based number.
void FitDeviceRowCells(const modulelib::PlaceAparatEntry& entry, const modulekit::PlaceRecord* place, int32_t placeNumber,
                       std::string cells[kFitDeviceColumns]);
// Background and text colours: `entry` null for the placeholder row of an empty list.
void FitDeviceRowColours(const modulelib::PlaceAparatEntry* entry, bool selected, bool disabled, COLORREF* back,
                         COLORREF* text);

// The command a double click on a column of the fitted device list posts, 0 for none.
int32_t FitDeviceClickCommand(int32_t column);
// What a double click on a column of the device plan list does.
enum DevicePlanClick { kPlanClickNone, kPlanClickName, kPlanClickState, kPlanClickNominal, kPlanClickCabled,
                       kPlanClickTerminal };
DevicePlanClick DevicePlanClickAction(int32_t column);

// The values the fitting view edits of the current device, as they go into its entry.
struct FitEntryEdits {
  char name[31] = "";
  char nominal[63] = "";
  uint8_t cablable = 0;
  uint8_t state = 0;
  uint8_t terminalType = 0;
  int16_t railPosition = kRailPositionNone;  // the position the device has on its rail
  uint8_t railNumber = 0;                    // the device's own rail, 0 none
  uint8_t defaultRail = 0;                   // the strip state's rail index (0-based)
};
// The entry takes the edited values: a terminal-type device stands at its position on its
// own rail (or on the strip state's rail + 1 when it has none), any other one at -1 with
// its rail number. True when any byte of the entry changed.
bool FitEntryTakeOver(modulelib::PlaceAparatEntry& entry, const FitEntryEdits& edits);

}  // namespace circuit
