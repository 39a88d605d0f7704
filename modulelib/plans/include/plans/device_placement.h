// Placement of a device's symbols and box entries on the pages: storing a placement in
// the device record and its blocks, removing a part (and the device with its last part),
// keeping the device's place in step with its parts, and the redraw marks of its placed
// parts.
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {
struct ApparatusSymbolRecord;
struct SymbolDataRecord;
}  // namespace modulekit

namespace modulelib {

// Marks the placed symbols and terminal entries of the current device whose designation
// is shown for redrawing (2 on the current page, else 1).
void DeviceRedrawMarksSet();

// The five flag bytes of the text display options 8..33 and back.
void TextDisplayFlagsPack(const uint8_t* options, uint8_t* flags);
void TextDisplayFlagsUnpack(const uint8_t* flags, uint8_t* options);

// What the placing command places: the symbol (number, terminal count, name), where the
// part goes on the page and, for the device's own placement, how.
struct DevicePlacing {
  int32_t symbolNumber = 0;
  int32_t symbolTerminals = 0;
  char symbolName[37] = "";
  int32_t textHeightSetting = 0;
  int16_t ownSymbol = 0;
  int16_t ownSecond = 0;
  double x = 0, y = 0, angle = 0, scaleX = 1, scaleY = 1;
  uint8_t layer = 0;
  uint8_t textAttributes[52] = {};
  uint8_t displaySwitches = 0;   // bits 0-2
  uint8_t textSettings[3] = {};
  char displayText[36] = "";
};
DevicePlacing& DevicePlacingState();

// device 1..4090, row 1-based (-1 for the own placement), kind -1 own placement, 0 a
// symbol, above 0 a terminal entry: 0 done, 1 rejected.
int RemoveDeviceSymbol(int32_t device, int32_t row, int32_t kind);
int DeviceHasPlacedParts();
// Of the current device: a symbol or terminal entry placed; its extra entries switched
// on with one of them in use.
int DeviceHasPlacedSymbols();
int DeviceHasExtraEntries();
int MarkDevicePlacedSymbols();
void RedrawMarkedDeviceSymbols();
void MarkDeviceSymbolsOnPage(int32_t mask);
void StoreDeviceSymbolPlacement(int32_t column, int32_t row);
// 1 stored, 0 failed.
int StoreDevicePlacement(int32_t column, int32_t row, int32_t symbol, int32_t box, int32_t own);
int SyncDevicePlace(int32_t device);
// The current device's record and its entry in its code's number list take the place
// and sub-place (the record is written by the caller).
void DevicePlaceSet(int32_t device, int16_t place, int16_t rail);
// The outline, text places and terminal points of one orientation (0..3) of a symbol's
// data record, as a placed symbol row keeps them.
void FrameGeometryTake(struct modulekit::ApparatusSymbolRecord& symbol, const struct modulekit::SymbolDataRecord& data, int orientation);

// The module's marking of a page grid cell (kind 3: a part of the current device); the
// modules without a page grid leave it unset.
typedef void (*DeviceCellMarkHook)(int32_t kind, int32_t column, int32_t row);
void DeviceCellMarkHookSet(DeviceCellMarkHook hook);

}  // namespace modulelib
