// Small services over a device's parts: the one-step shift of a symbol frame record in a
// type change direction, the appended type a symbol part or terminal belongs to, and
// whether a dialog's working copies of the part or terminal records differ from the
// device's.
#pragma once

#include <cstdint>

#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"

// The direction codes of a type change's part pairs.
constexpr uint8_t kShiftLeft = 16;
constexpr uint8_t kShiftRight = 32;
constexpr uint8_t kShiftUp = 64;
constexpr uint8_t kShiftDown = 128;

// Moves the frame corners and the connection points (not the labels) of all four
// variants by one grid step in the direction; any other code than left, up and right
// moves down.
void FrameRecordShift(modulekit::SymbolDataRecord& record, uint8_t direction);

// Which appended type part `index` (terminal: terminal `index`) of the device belongs
// to: 1 with the type's slot in `out` (-2 a terminal of the main type), 0 when none
// (`out` unchanged, or -1 when all 48 appended types were passed).
int32_t AppendedTypeOfPart(const modulekit::ApparatusRecord& record, int32_t index, int32_t terminal, int32_t* out);

// The dialogs' working copies of the device's symbol part and terminal records.
struct DeviceWorkingCopies {
  modulekit::ApparatusSymbolRecord symbols[modulekit::kApparatusSymbols];
  modulekit::TerminalPointRecord terminals[modulekit::kApparatusTerminals];
};
DeviceWorkingCopies& DeviceWorking();
// 1 when the working copies differ from the device's records over its counts.
int32_t SymbolRecordsChanged();
int32_t TerminalRecordsChanged();
