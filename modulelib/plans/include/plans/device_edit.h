// The device being edited in the device dialogs: its record loaded into the dialog's
// buffers and shown, reloaded for the next placement, and written back only when
// something changed.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct TerminalPointRecord;
struct ApparatusSymbolRecord;
struct DeviceTypeSymbolEntry;
}  // namespace modulekit

namespace modulelib {

// The two questions that the device dialogs and the editing commands ask: a
// confirmation of deletions and rejections, and the question before a device is saved.
// Read afresh from the system paths record each time, so the user's choice in the
// settings box holds from the next command on.
struct DeviceQuestions {
  int32_t confirm = 0;
  int32_t askBeforeSave = 0;
};
const DeviceQuestions DeviceQuestionSwitches();

void LoadDeviceEditFields(HWND dialog);
void ShowDeviceEditFields(HWND dialog);
void ShowDeviceFieldsAndManufacturer(HWND dialog);
void ShowDeviceHeader(HWND dialog);
void ShowTypeAndManufacturer(HWND dialog);
void ShowSelectedDevice(HWND dialog, int32_t row);
void ReloadCurrentDeviceState(HWND dialog, int32_t reload, int32_t freeSymbol, int32_t freeEntry, int32_t warn);
// A new device (-1000) built from its chosen catalogue type: type and construct names,
// nominal data fitted to the type's fields, and its symbol and terminal lists as the
// device's symbol rows and connection records.
void LoadNewDeviceType(HWND dialog);
// One 123-byte entry of a type's terminal list as a connection record's texts and keys,
// and one entry of its symbol list as a symbol row's number, names, labels and terminal
// data; what else the record holds stays.
void TerminalEntryToRecord(const uint8_t* entry, modulekit::TerminalPointRecord& record);
void SymbolEntryToRecord(const modulekit::DeviceTypeSymbolEntry& entry, modulekit::ApparatusSymbolRecord& row);
// 0 saved or nothing to save, 1 the user declined, -1 the record could not be written
// (Segbase has told the user). `renumberPlaced`, when given, renumbers
// the raster cells of the device's placed parts after a rearrangement, between the erase
// and the redraw of its marked parts.
int SaveCurrentDevice(HWND dialog, int32_t ask, int32_t (*renumberPlaced)() = nullptr);
bool ConfirmRejected(HWND dialog, int32_t messageId);
int RejectPlacedSymbol(HWND owner, int32_t row, int32_t checkSymbol);
int PartHasNoPlacedItems(int32_t appendedType);
int PlacedKindOnly(int32_t symbols, int32_t box);
// 6 symbols, 7 box.
int SymbolOrBoxChoice(HWND owner);

}  // namespace modulelib
