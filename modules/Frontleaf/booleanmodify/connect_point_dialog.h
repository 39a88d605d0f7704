// The connection point dialog "SetPhysicalDeviceConnectPointBox": the terminal a physical
// input or output stands for, a connection point of one of its device's logic symbols
// (symbol mode) or one of the device's box terminals (box mode), with where it is drawn.
#pragma once

#include <cstdint>
#include <string>

#include "boolean/boolean_blocks.h"
#include "win32.h"

constexpr int32_t kSymbolMode = 32101, kBoxMode = 32102;

// The choice run from the physical page (button 32101 the anchor): true when nothing was
// chosen, false after OK.
bool PhysicalConnectPointChoose(HWND page);
INT_PTR CALLBACK PhysicalConnectPointDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
void DeviceBoxRowChanged(HWND dialog, LPARAM item);
void DeviceSymRowChanged(HWND dialog, LPARAM item);
// OK enabled exactly when the box terminal, the connection point or the symbol differs
// from its initial value.
void ConnectPointOkUpdate(HWND dialog);
void ConnectPointModeSet(HWND dialog, int32_t mode);
// Palette item `item` brought into view and chosen: 1, or 0 outside the symbols.
int32_t SymbolPaletteShowItem(int32_t item, HWND dialog);

// The device's logic symbols that are not placed take their connection point counts from
// their frames in the logic symbol database "Rezevovo" (unit 4): false when it does not
// open. The release closes the unit and makes the drawing buffer current again.
bool LogicSymbolsResolve();
void LogicSymbolsRelease();
// The names a terminal takes: a box terminal's or a symbol's connection point's, joined
// with its terminal group's name; empty outside the device's counts.
std::string ConnectPointBoxName(int32_t box);
std::string ConnectPointSymbolName(int32_t symbol, int32_t point);

// The indices the dialog works with and what it started from (-1: counts as changed).
struct ConnectPointState {
  int32_t boxInitial = 0, box = 0;
  int32_t pointInitial = 0, point = 0;
  int32_t symbolInitial = 0, symbol = 0;
  int32_t mode = kSymbolMode;      // kept from one opening to the next
  int32_t firstVisible = 0;        // the palette's first item
};
ConnectPointState& ConnectPoint();
// The opening's indices and mode from the element's physical block and the device's
// symbol and box terminal counts.
void ConnectPointStart(ConnectPointState& s, const PhysicalBlock& physical, int32_t symbols, int32_t boxes);
// What OK writes: the terminal's number, name and description, and where it is drawn.
// False when the mode has nothing to choose from (OK closes without a change).
bool ConnectPointApply(const ConnectPointState& s, BooleanElementRecord& edited, int32_t currentField,
                       const char* otherPlanNumber);
