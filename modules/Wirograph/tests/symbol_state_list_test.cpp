// The colours of the symbol part list's rows in the new device dialog (mode 0) and the
// device data dialog (mode 2), and the row of a list without a selectable slot.
#include "devices/symbol_state_list.h"

#include <gtest/gtest.h>

#include "cp1250.h"

namespace {

constexpr COLORREF kSelection = RGB(180, 240, 180), kWindow = RGB(255, 255, 255);

TEST(SymbolStateList, RowColoursTellPlacedChoosableAndSelectedParts) {
  struct Case {
    const char* what;
    int32_t mode;
    SymbolRowFacts row;
    COLORREF back, text;
  };
  auto facts = [](bool placed, bool hasSymbol, bool holdsCurrent) {
    SymbolRowFacts f;
    f.valid = true;
    f.placed = placed;
    f.hasSymbol = hasSymbol;
    f.holdsCurrent = holdsCurrent;
    return f;
  };
  SymbolRowFacts selectedFree = facts(false, true, true);
  selectedFree.selectedItem = true;
  SymbolRowFacts selectedPlaced = facts(true, true, true);
  selectedPlaced.selectedItem = true;
  SymbolRowFacts focused = facts(false, true, true);
  focused.focusOrDisabled = true;
  SymbolRowFacts chosen = facts(false, true, false);
  chosen.selectedSlot = true;
  SymbolRowFacts multi = facts(false, true, false);
  multi.multiSelected = true;
  const Case cases[] = {
      {"selected, the placed symbol's free slot", 2, selectedFree, RGB(0, 0, 127), RGB(255, 255, 255)},
      {"selected, but placed", 2, selectedPlaced, RGB(127, 0, 0), RGB(255, 255, 255)},
      {"focus", 2, focused, RGB(0, 120, 215), RGB(0, 0, 0)},
      {"placed, the placed symbol's", 2, facts(true, true, true), RGB(255, 222, 206), RGB(0, 0, 0)},
      {"placed, another symbol's", 2, facts(true, true, false), RGB(192, 192, 192), RGB(0, 0, 0)},
      {"free, another symbol's", 2, facts(false, true, false), RGB(184, 199, 201), RGB(0, 0, 0)},
      {"free, the placed symbol's", 2, facts(false, true, true), kSelection, RGB(0, 0, 0)},
      {"free and empty", 2, facts(false, false, false), kSelection, RGB(0, 0, 0)},
      {"the selected slot", 2, chosen, RGB(0, 120, 215), RGB(255, 255, 255)},
      {"new device: free with a symbol", 0, facts(false, true, false), kWindow, RGB(0, 0, 0)},
      {"new device: free and empty", 0, facts(false, false, false), RGB(192, 192, 192), RGB(0, 0, 0)},
      {"new device: one of several selected", 0, multi, RGB(30, 150, 255), RGB(255, 255, 255)},
      {"new device: selected, placed", 0, selectedPlaced, RGB(127, 0, 0), RGB(255, 255, 255)},
      {"no slot", 2, SymbolRowFacts{}, kWindow, RGB(0, 0, 0)},
  };
  for (const Case& c : cases) {
    const SymbolRowColours colours = SymbolRowColoursOf(c.row, c.mode, kSelection, kWindow);
    EXPECT_EQ(colours.back, c.back) << c.what;
    EXPECT_EQ(colours.text, c.text) << c.what;
  }
}

TEST(SymbolStateList, AListWithoutSlotSaysWhatTheDeviceLacks) {
  EXPECT_EQ(std::string(NoSlotText(kListDeviceData, false)), cp1250::FromUtf8("Nincs szimbóluma a készüléknek!"));
  EXPECT_EQ(std::string(NoSlotText(kListDeviceData, true)),
            cp1250::FromUtf8("Nincs választható szimbóluma a készüléknek!"));
  EXPECT_EQ(std::string(NoSlotText(kListPageDevice, true)),
            cp1250::FromUtf8("Nincs elhelyezett szimbóluma a készüléknek!"));
  EXPECT_EQ(std::string(NoSlotText(kListNewDevice, true)), cp1250::FromUtf8("Nincs kijelölt szimbóluma a készüléknek!"));
}

}  // namespace
