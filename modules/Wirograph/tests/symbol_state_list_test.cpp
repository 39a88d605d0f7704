// The colours of the symbol part list's rows in the new device dialog (mode 0) and the
// device data dialog (mode 2), the row of a list without a selectable slot, and the rows
// as the painter draws them: placed parts with their page reference and place, the
// choice and selection marks, the rank of a multi-selection and the exchange marks.
#include "devices/symbol_state_list.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../host/tests/golden_png.h"
#include "cp1250.h"
#include "devices/part_selection.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "plans/device_symbol_grid.h"
#include "stores/apparatus.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "win32_gdi_capture.h"

using namespace modulekit;
using namespace modulelib;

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

// Four parts: 0 placed on page 3, 1 free holding the symbol being placed, 2 free holding
// another symbol, 3 empty. Part 0 stands in place "P1" of field "M1".
class SymbolStateRows : public ::testing::Test {
 protected:
  void SetUp() override {
    kept_ = Apparatus();
    ApparatusStore& store = Apparatus();
    store = ApparatusStore{};
    const char* names[] = {"Tekercs", "Záró", "Nyitó"};
    const int16_t symbols[] = {7, 9, 11};
    for (int i = 0; i < 3; ++i) {
      ApparatusSymbolRecord& part = store.symbols.symbol[i];
      part.symbolNumber = symbols[i];
      std::snprintf(part.terminalList, sizeof part.terminalList, "%s", cp1250::FromUtf8(names[i]).c_str());
    }
    store.symbols.symbol[0].placed = 1;
    store.symbols.symbol[0].page = 3;
    store.symbols.symbol[0].column = 12;
    store.symbols.symbol[0].row = 5;
    store.symbols.symbol[0].kept4 = 1;  // placed in place 1
    places_ = Places();
    Places().count = 1;
    Places().records.assign(1, PlaceRecord{});
    std::snprintf(Places().records[0].name, sizeof Places().records[0].name, "P1");
    Places().records[0].field = 1;
    fieldNames_ = ProjectFieldNames();
    std::snprintf(ProjectFieldNames().designation[0], sizeof ProjectFieldNames().designation[0], "M1");
    DevicePlacingState().symbolNumber = 9;
    DeviceSymbolGrid().rowCount = 4;
    DeviceSymbolGrid().partRows = 0;
    DeviceEdit().symbolRow = -1;
    PageList().firstPage = 0;
    PartSelectionClear();
  }
  void TearDown() override {
    Apparatus() = kept_;
    Places() = places_;
    ProjectFieldNames() = fieldNames_;
    DevicePlacingState().symbolNumber = 0;
    DeviceEdit().symbolRow = -1;
    PartSelectionClear();
  }
  // Each row painted in the mode of its line, one below the other.
  static void ExpectRows(const std::vector<int32_t>& modes, const uint8_t* classes, int32_t exchangeSlot,
                         const std::string& golden) {
    constexpr int kWidth = 520, kHeight = 16;
    const int rows = static_cast<int>(modes.size());
    HWND window = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, kWidth + 20, rows * kHeight + 20, nullptr,
                                  nullptr, nullptr, nullptr);
    HWND picture = CreateWindowExA(0, "Static", "", WS_CHILD | WS_VISIBLE, 0, 0, kWidth, rows * kHeight, window,
                                   reinterpret_cast<HMENU>(static_cast<intptr_t>(100)), nullptr, nullptr);
    HDC dc = GetDC(picture);
    for (int row = 0; row < rows; ++row) {
      DRAWITEMSTRUCT item{};
      item.CtlType = ODT_COMBOBOX;
      item.CtlID = 31102;
      item.itemID = static_cast<UINT>(row % 4);
      item.hDC = dc;
      item.rcItem = {0, row * kHeight, kWidth, (row + 1) * kHeight};
      DeviceSymbolStateList(&item, modes[static_cast<size_t>(row)], classes, exchangeSlot);
    }
    ReleaseDC(picture, dc);
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / (golden + "_" + std::to_string(getpid()) + ".png");
    ASSERT_TRUE(GdiSaveWindowPng(picture, file.string().c_str()));
    ExpectGoldenPng(file, golden);
    std::filesystem::remove(file);
    DestroyWindow(window);
  }
  ApparatusStore kept_;
  PlaceStore places_;
  FieldNameTable fieldNames_;
};

// Device data (mode 2): the page reference and place of the placed part, "-Választható"
// for the free part of the symbol being placed and the empty part, nothing for the other;
// then the new device dialog (mode 0) with parts 1 and 2 selected in that order, part 1
// the selected one: both marked, each with its rank.
TEST_F(SymbolStateRows, PlacedPartsShowWhereAndFreeOnesTheirChoiceAndSelection) {
  PartSelectionUpdate(false, false, 1, -1, 4, [](int32_t) { return true; });
  PartSelectionUpdate(false, true, 2, 1, 4, [](int32_t) { return true; });
  DeviceEdit().symbolRow = 1;
  ExpectRows({2, 2, 2, 2, 0, 0, 0, 0}, nullptr, -1, "symbol_state_rows.png");
}

// Part exchange (mode 4): the exchanged part, a part of the same frame and one of the same
// surface are marked, the placed part after its page reference.
TEST_F(SymbolStateRows, TheExchangeMarksFollowEachPartsClass) {
  const uint8_t classes[4] = {2, 1, 4, 255};
  ExpectRows({4, 4, 4, 4}, classes, 1, "symbol_state_exchange_rows.png");
}

}  // namespace
