// The cost codes that devices, cables and terminals carry into the cost estimate (new,
// existing, used, to be dismantled, to be replaced): their texts and markers, the
// filter and the row colours the cost-code dialogs share, and those dialogs' settings
// in the user settings file.
#pragma once

#include <cstdint>

#include "win32.h"

constexpr int32_t kCostCodeCount = 5;
enum CostCode : uint8_t {
  kCostNew = 0,
  kCostExisting = 1,
  kCostUsed = 2,
  kCostDismantle = 3,
  kCostReplace = 4,
};

// The short text of a code in the lists (devices say "new device" for code 0), the
// choice text of the assignment, and the x offset of its marker cell in the strip
// bitmap "SorLec" (3 and no text for a value that is no code).
const char* CostCodeShortText(uint8_t code, bool device);
const char* CostCodeChoiceText(uint8_t code);
int32_t CostCodeMarkerX(uint8_t code);
constexpr int32_t kCostMarkerWidth = 18;
// The other cells of the strip: the terminal mark and the two connection indicators
// (5 pixels a connection).
constexpr int32_t kTerminalMarkX = 220;
constexpr int32_t kTerminalMarkWidth = 10;
constexpr int32_t kConnectionMarkX = 230;
constexpr int32_t kConnectionMarkWideX = 783;
constexpr int32_t kConnectionMarkStep = 5;

// A dialog's kept place: -16384 while unset.
constexpr int32_t kCostPlaceUnset = -16384;
struct CostDialogPlace {
  int32_t point[2] = {kCostPlaceUnset, kCostPlaceUnset};
  int32_t size[2] = {kCostPlaceUnset, kCostPlaceUnset};
};

struct CostCodeValues {
  CostDialogPlace devices, cables, terminals;
  int32_t newCode = kCostExisting;  // the code chosen for assignment
  int32_t shown[kCostCodeCount] = {1, 1, 1, 1, 1};
  int32_t painted[kCostCodeCount] = {1, 0, 1, 1, 1};
  int32_t colours[kCostCodeCount] = {0xDAFAFE, 0xB6E8EA, 0xFEFEE6, 0x96D2B8, 0x96B6FA};
  int32_t terminalNo = 1;  // the terminal dialog also lists entries that are not terminals
};

// The settings, read once while the module is loaded, with the values as read; and the
// filter modes the dialogs keep in memory only.
struct CostCodeState {
  CostCodeValues current;
  CostCodeValues saved;
  int32_t loaded = 0;
  int32_t deviceFilterMode = 0;
  int32_t cablePlaceFilterMode = 0;
  int32_t cableInsideField = 1;
  int32_t cableLeavingField = 1;
  int32_t cableFieldFilterMode = 0;
  int32_t cableFilterField = 0;
  int32_t terminalFilterMode = 1;
};
CostCodeState& CostCodes();

// Reads "AparatListKod" and "AparatTableMod" of the user settings file the first time,
// each value held to its limits (a missing key keeps its default).
void CostCodeSettingsRead();
// Writes back the keys whose value changed since they were read.
void CostCodeSettingsWrite();

// The code filter tests the stored code, never the new one.
bool CostCodeShown(uint8_t storedCode);

// The colours of a row of a cost-code list.
enum CostRowKind { kCostRowLoaded, kCostRowSelected, kCostRowFocused, kCostRowFaulty };
struct CostRowColours {
  COLORREF background;
  COLORREF text;
  bool markersCombined;  // the markers are ANDed with the background
};
CostRowColours CostCodeRowColours(CostRowKind kind, uint8_t storedCode, COLORREF windowColour);
