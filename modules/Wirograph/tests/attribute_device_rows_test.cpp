// The rows of a device's symbol part over a field data file: designation, place and
// type, the parameter labels named by the device's nominal field names or by default,
// the symbol and terminal counts of a device without database type (placed entries
// only) with the buttons of their windows, and the red row of a part without device.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "attribute_list_fixture.h"
#include "attributes/element_tool_open.h"
#include "attributes/raster_elements.h"
#include "attributes/tool_windows.h"
#include "tool_window_host.h"
#include "win32_commctrl.h"
#include "frame/module_root.h"
#include "logical/logical_page.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/places.h"
#include "wirograph_resources.h"

using namespace modulekit;

namespace {

class DeviceRows : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 20, 40, 0});
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    resources_ = std::make_unique<WirographResources>(drive_);
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    places_ = std::make_unique<PlacesKept>("H01", std::initializer_list<std::pair<int, const char*>>{});
    ToolShown() = ToolShownElement{};
  }
  void TearDown() override {
    logical::LogicalPageFree();
    places_.reset();
    ToolShown() = ToolShownElement{};
    ToolListState() = ToolListShownState{};
    resources_.reset();
    SegbaseTest::TearDown();
  }
  // Device 3 "K1" of four symbol entries (1 and 3 in use and placed) and two terminals
  // (the first on part 1), without a database type.
  static void DeviceWrite(const char* nominal, const char* names) {
    ApparatusStore& a = Apparatus();
    std::memset(&a.record, 0, sizeof a.record);
    std::memset(&a.symbols, 0, sizeof a.symbols);
    std::memset(&a.terminals, 0, sizeof a.terminals);
    std::strcpy(a.record.designation, "K1");
    std::strcpy(a.record.typeText, "LC1D");
    std::snprintf(a.record.nominal, sizeof a.record.nominal, "%s", nominal);
    std::memcpy(reinterpret_cast<char*>(&a.record) + 13435, names, 63);
    a.record.place = 1;
    a.record.state = 2;
    a.record.symbolCount = 4;
    a.record.terminalCount = 2;
    for (int s : {0, 2}) {
      a.symbols.symbol[s].symbolNumber = static_cast<int16_t>(100 + s);
      a.symbols.symbol[s].placed = 1;
    }
    a.symbols.symbol[0].designationMark = 1;
    a.terminals.point[0].placement = 1;
    ASSERT_EQ(ApparatusRecordWrite(1, 3, 1, 1, 1), 0);
  }
  std::vector<ListRow> Show(int32_t column, int32_t row) {
    ToolShown().kind = static_cast<uint8_t>(kToolSymbolPart);
    RasterPositionPack(column, row, &ToolShown().position);
    list_ = std::make_unique<AttributeList>();
    FillElementAttributeList(list_->list(), list_->record());
    return list_->Rows();
  }
  static void Part(int32_t column, int32_t row, int32_t device, int32_t part) {
    *logical::LogicalWordRef(1, column, row) = 1 | 0x20000;
    *logical::LogicalWordRef(3, column, row) = (device << 9) | (part << 1);
  }
  std::unique_ptr<WirographResources> resources_;
  std::unique_ptr<AttributeList> list_;
  std::unique_ptr<PlacesKept> places_;
};

TEST_F(DeviceRows, ADevicePartDescribesItsDevice) {
  char names[63] = {};
  std::strcpy(names, "In");
  std::strcpy(names + 21, "?");
  DeviceWrite("630A\t?\t24kV", names);
  Part(20, 20, 3, 1);
  const std::vector<ListRow> rows = Show(20, 20);
  ASSERT_GE(rows.size(), 12u);
  EXPECT_EQ(rows[0].label(), E(326));
  EXPECT_TRUE(rows[0].value().size() >= 2 && rows[0].value().compare(rows[0].value().size() - 2, 2, "K1") == 0);
  EXPECT_EQ(rows[0].data, 0x1000u);
  EXPECT_EQ(rows[3].value(), "LC1D");
  // Named first parameter, a second one left unnamed and "?": the other two are dropped.
  EXPECT_EQ(rows[4].label(), "In =");
  EXPECT_EQ(rows[4].value(), "630A");
  EXPECT_EQ(rows[4].data, 0x2u);
  EXPECT_EQ(rows[5].label(), E(328));
  EXPECT_EQ(rows[6].value(), StateText(2));
  EXPECT_EQ(rows[7].data, 0xc001u) << "the designation of symbol 1 is shown";
  EXPECT_EQ(rows[8].data, 0xc000u) << "its page number too";
  const ListRow& symbols = rows[rows.size() - 2];
  EXPECT_EQ(symbols.label(), E(367));
  EXPECT_EQ(symbols.value(), "3. " + E(393) + "=2.") << "entries up to the last in use, two of them placed";
  EXPECT_EQ(symbols.data, 0x40010001u);
  EXPECT_EQ(rows.back().label(), E(368));
  EXPECT_EQ(rows.back().value(), "1. " + E(393) + "=1.");
  EXPECT_EQ(rows.back().data, 0x20010000u);
  for (const ListRow& row : rows) EXPECT_NE(row.label(), E(1598) + ":") << "no optical row";
  EXPECT_EQ(ToolListState().ToolShownSymbolEntry, 1);
  EXPECT_EQ(ToolListState().ToolShownPartCode, -1);
}

TEST_F(DeviceRows, WithoutNamesTheParametersKeepTheirDefaultLabels) {
  char names[63] = {};
  DeviceWrite("630A\t?\t24kV", names);
  Part(20, 20, 3, 1);
  const std::vector<ListRow> rows = Show(20, 20);
  ASSERT_GE(rows.size(), 8u);
  EXPECT_EQ(rows[4].label(), E(329) + " 1:");
  EXPECT_EQ(rows[5].label(), E(329) + " 2:");
  EXPECT_EQ(rows[5].value(), "?");
  EXPECT_EQ(rows[6].label(), E(329) + " 3:");
  EXPECT_EQ(rows[6].value(), "24kV");
  EXPECT_EQ(rows[6].data, 0x2u);
}

TEST_F(DeviceRows, APartWithoutDeviceGivesOneRedRow) {
  Part(30, 30, 0, 1);
  const std::vector<ListRow> rows = Show(30, 30);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].label(), E(158) + ":");
  EXPECT_EQ(rows[0].value(), E(386));
  EXPECT_EQ(rows[0].data, 0x1000u);
}

// The symbol window opened from the tool window of a device part shows what the list was
// filled from: the optical columns of a device whose symbol carries a fibre, and the
// shown part's entry selected.
TEST_F(DeviceRows, TheSymbolWindowShowsTheOpticalColumnsAndTheShownPart) {
  char names[63] = {};
  DeviceWrite("630A", names);
  ApparatusStore& a = Apparatus();
  const int32_t fibre = 0x00020003, wave = 1;
  std::memcpy(a.symbols.symbol[2].fibre, &fibre, 4);
  std::memcpy(a.symbols.symbol[2].fibre + 8, &wave, 4);
  ASSERT_EQ(ApparatusRecordWrite(1, 3, 1, 1, 1), 0);
  Part(20, 20, 3, 3);
  ToolShown().kind = static_cast<uint8_t>(kToolSymbolPart);
  RasterPositionPack(20, 20, &ToolShown().position);
  ToolWindowHost windows(resources_->owner());
  HWND tool = CircuitToolWindowCreate(kToolSymbolPart);
  ASSERT_NE(tool, nullptr);
  ToolSubWindowOpen(tool, kRowButton | kRowSymbols);
  HWND list = ToolWindows().subList;
  ASSERT_NE(ToolWindows().subWindow, nullptr);
  EXPECT_EQ(ToolListRecord(kListSzimb).columnCount, 13) << "fibre and jack columns after the five";
  EXPECT_EQ(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 2)
      << "the entry of the shown part";
}

}  // namespace
