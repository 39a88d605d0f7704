// The manufacturer terminal catalogue dialog "WeidmullerDataBox": a maker's terminals
// and accessories on two tabs, the maker's checks on OK, and the switch to the general
// terminal dialog over the same catalogue.
#pragma once

#include <cstdint>

#include "terminals/terminal_selection.h"
#include "win32.h"

namespace catpicker {

// What one manufacturer dialog works with beside the terminal tree.
struct ManufacturerTerminalRun {
  int32_t accessoryMode = 0;  // 0: the accessories can be browsed, not taken
  int32_t startTab = 0;
  int32_t tab = 0;            // the tab when the dialog ended
  int32_t maker = -1;         // -1: not a maker's catalogue
  int32_t makerLevel = 0;     // of the catalogue's manufacturer header
  bool general = false;       // the general dialog is wanted over the same catalogue
  TerminalSelectionRecord accessory{};
  TerminalSelectionRecord accessoryMarked{};  // the caller's accessory, when it gave one
  bool markedIsAccessory = false;
};
ManufacturerTerminalRun& ManufacturerTerminals();

void AccessorySelectionReset(TerminalSelectionRecord* record);
// The maker of the run's source (0 for an own source) with its manufacturer level, and
// for makers 1-3 the accessory selection from its state file.
void ManufacturerMakerRead();
// The caller's type and code as an accessory of a maker's catalogue (makers 1-3: a type
// from 2048 and a code from 4096 on); false when they are not one or its kind cannot be read.
bool AccessoryMarkedBuild(int32_t type, int32_t code);
// The accessory selection into its state file (makers 1-3 only).
void AccessoryStateSave();
// The tip of a tab of a dialog's tab control 1651: the maker's display name and what the
// tab manages. True when the notification was that tip's question.
bool ManufacturerTabTip(HWND dialog, LPARAM lParam);
// The dialog over the run's open manufacturer catalogue: 1 taken, 0 not (see `general`).
INT_PTR ManufacturerTerminalDialog(HWND owner);

}  // namespace catpicker
