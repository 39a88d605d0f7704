// The row painter of the symbol part list 31102 of the device dialogs: colours and marks
// that tell which parts are placed (with their page reference), which can still be
// chosen and which is selected.
#pragma once

#include <cstdint>

#include "win32.h"

// Which dialog paints the list: 0 the new device dialog, 1 the device dialog of the page
// commands, 2 the device data dialog, 3 the structure previews and the symbol list panel,
// 4 the part exchange dialog, 5 the sub-part previews and the appended types dialog.
enum SymbolListMode { kListNewDevice = 0, kListPageDevice = 1, kListDeviceData = 2, kListPreview = 3,
                      kListExchange = 4, kListAppended = 5 };

// What the colours of one row depend on.
struct SymbolRowFacts {
  bool valid = false;            // the row is one of the device's slots
  bool selectedItem = false;     // the list's selected item (ODS_SELECTED)
  bool focusOrDisabled = false;  // ODS_FOCUS or ODS_DISABLED
  bool placed = false;
  bool hasSymbol = false;
  bool holdsCurrent = false;     // the slot holds the symbol being placed
  bool selectedSlot = false;     // the edit state's selected slot
  bool multiSelected = false;    // one of several selected slots of the new device dialog
  bool exchangeSlot = false;
  int32_t exchangeClass = 255;   // 1 same symbol, 2 same frame, 4 same surface, 255 none
};

struct SymbolRowColours {
  COLORREF back;
  COLORREF text;
};

// The background and text colour of a row; `selection` is the colour of selected
// elements, `window` the window colour.
SymbolRowColours SymbolRowColoursOf(const SymbolRowFacts& row, int32_t mode, COLORREF selection, COLORREF window);

// The text shown when the list has no valid slot selected: "Nincs " and, for a device
// with slots, what kind of symbol it lacks, then "szimbóluma a készüléknek!" (CP1250).
const char* NoSlotText(int32_t mode, bool deviceHasSlots);

// WM_DRAWITEM of combo 31102: the row of the current device's slot with its colours and
// marks. The part exchange gives each slot's exchange class and the exchanged slot.
void DeviceSymbolStateList(const DRAWITEMSTRUCT* item, int32_t mode, const uint8_t* exchangeClasses = nullptr,
                           int32_t exchangeSlot = -1);
