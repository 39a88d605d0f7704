// The single-line module's toolbars: groups of buttons that the start adds one after the
// other to the module's bar (the page work, the single-line elements, the texts of the
// pages, and the utility's or the IEC 61850 dialogs where they apply). The bar shown is
// rebuilt from every group added so far.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

// The toolbar numbers the start adds.
constexpr int32_t kSingleLinePagesBar = 96;
constexpr int32_t kSingleLineElementsBar = 90;
constexpr int32_t kSingleLineTextsBar = 93;
constexpr int32_t kSingleLineIecBar = 73;
constexpr int32_t kSingleLinePeloBar = 80;
constexpr int32_t kSingleLineBelixBar = 81;

struct SingleLineToolButton {
  int32_t command;  // 0 for a gap
  int32_t bitmap;   // picture of the module's resource library
};
// The buttons of a toolbar number (empty for a number the module has no bar of).
std::span<const SingleLineToolButton> SingleLineToolbarButtons(int32_t number);
// Adds the toolbar's buttons behind those added before (a gap between two bars) and
// shows the bar anew.
void SingleLineToolbarAdd(int32_t number);
void SingleLineToolbarsClear();
// The command ids of the bar as it was last shown, 0 for a gap.
const std::vector<int32_t>& SingleLineToolbarCommands();
