// The cable number and core number choosers: which index entries the cable list shows
// under its filters and how a row gives its number back, and the core list's rows.
#include "cables/number_choosers.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "cables/cable_data.h"
#include "cp1250.h"
#include "stores/cable_file.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace circuit;

class NumberChoosersTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    saved_ = std::make_unique<CableStore>();
    std::memcpy(saved_->index, Cables().index, sizeof saved_->index);
    std::memset(Cables().index, 0, sizeof Cables().index);
    CableChooser() = CableChooserState{};
    CableWork() = CableWorkingSet{};
  }
  void TearDown() override {
    std::memcpy(Cables().index, saved_->index, sizeof saved_->index);
    CableChooser() = CableChooserState{};
    CableWork() = CableWorkingSet{};
  }
  static void Entry(int j, int16_t a, int16_t ra, int16_t b, int16_t rb) {
    CableIndexEntry& e = Cables().index[j];
    e.offset = 25616 + j;
    e.place1 = a;
    e.rail1 = ra;
    e.place2 = b;
    e.rail2 = rb;
  }
  std::unique_ptr<CableStore> saved_;
};

TEST_F(NumberChoosersTest, TheFiltersDecideWhichNumbersAreListed) {
  CableChooserState& s = CableChooser();
  s.placeA = 2;
  s.railA = 1;
  s.placeB = 5;
  s.railB = 0;
  Entry(0, 2, 1, 5, 0);  // the mark's ends
  Entry(3, 5, 0, 2, 1);  // the same ends the other way round
  Entry(4, 2, 1, 6, 0);  // other ends
  EXPECT_EQ(CableNumberRowData(0), 0);
  EXPECT_EQ(CableNumberRowData(3), 3);
  EXPECT_EQ(CableNumberRowData(4), -1);
  EXPECT_EQ(CableNumberRowData(1), -1);  // free
  s.otherEnds = true;
  EXPECT_EQ(CableNumberRowData(4), 10004);
  s.freeNumbers = true;
  EXPECT_EQ(CableNumberRowData(1), 20001);
  EXPECT_EQ(CableNumberRowData(1021), 21021);
  EXPECT_EQ(CableNumberRowData(1022), -1);
  struct Case {
    int32_t data, number;
  } cases[] = {{0, 1}, {3, 4}, {10004, 5}, {20001, 2}, {21021, 1022}};
  for (const Case& c : cases) EXPECT_EQ(CableNumberFromRowData(c.data), c.number) << c.data;
}

TEST_F(NumberChoosersTest, TheCoreListOffersNoneAndMarksTheSpares) {
  auto record = std::make_unique<CableRecord>(Cables().record);
  std::memset(&Cables().record, 0, sizeof(CableRecord));
  Cables().record.coreCount = 8;
  Cables().record.spareCores = 2;
  CableWork().number = 3;
  CableChooser().coreCount = 8;
  CableChooser().chosenCore = 0;
  HWND owner = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 300, 300, nullptr, nullptr, nullptr, nullptr);
  HWND list = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | LVS_REPORT, 0, 0, 280, 280, owner,
                              reinterpret_cast<HMENU>(22026), nullptr, nullptr);
  for (int i = 0; i < 3; ++i) {
    LVCOLUMNA column{};
    column.mask = LVCF_WIDTH;
    column.cx = 60;
    SendMessageA(list, LVM_INSERTCOLUMNA, i, reinterpret_cast<LPARAM>(&column));
  }
  const int32_t widths[3] = {40, 60, 120};
  ListControlDesc desc{};
  desc.columnCount = 3;
  desc.controlId = 22026;
  std::memcpy(desc.storedWidths, widths, sizeof widths);
  CoreNumberListFill(list, &desc);
  ASSERT_EQ(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0), 9);
  EXPECT_EQ(desc.currentRow, 0);  // no core: the first row
  char text[64] = "";
  ListView_GetItemText(list, 0, 0, text, sizeof text);
  EXPECT_EQ(std::string(text).substr(0, 2), "- ");
  for (int row : {7, 8}) {
    ListView_GetItemText(list, row, 1, text, sizeof text);
    EXPECT_EQ(std::string(text), std::string("-") + "tartalék......"_cp.c_str()) << row;
  }
  ListView_GetItemText(list, 6, 1, text, sizeof text);
  EXPECT_STREQ(text, "");
  ListView_GetItemText(list, 8, 0, text, sizeof text);
  EXPECT_STREQ(text, "8.");
  DestroyWindow(owner);
  Cables().record = *record;
}

}  // namespace
