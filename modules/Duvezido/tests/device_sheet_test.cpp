// The device data sheet measured: how many table columns and rows a list takes for a
// usable height, with the column count chosen or fixed and the page's width limiting
// it; a long list divided into parts that each fit a page; and the caption of a status
// the sheet does not know.
#include "tables/device_sheet.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "frame/module_shell.h"
#include "pointfiles/point_records.h"

using namespace modulekit;
using namespace modulelib;

// While set, a block of this size is refused as a full memory refuses it (the library's
// delete gives back what malloc took).
static size_t g_refusedSize = 0;
void* operator new(std::size_t size) {
  if (g_refusedSize != 0 && size == g_refusedSize) throw std::bad_alloc();
  if (void* block = std::malloc(size ? size : 1)) return block;
  throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  if (g_refusedSize != 0 && size == g_refusedSize) return nullptr;
  return std::malloc(size ? size : 1);
}
// What these operators new took, the deletes give back to malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
#pragma GCC diagnostic pop

namespace {

class DeviceSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeviceSheetRelease();
    DeviceSheetState& s = DeviceSheet();
    s.current = DeviceStampDefaults();
    // Fixed widths: the row is 20 + 40 + 3 x 25 + 45 + 35 = 215 mm wide.
    s.current.autoWidths = 0;
    s.firstHeight = 242;
    s.nextHeight = 24;
    s.widthMost = 410;
  }
  static void Entries(int n) {
    for (int i = 0; i < n; ++i) {
      DeviceStampEntry e{};
      std::snprintf(e.planMark, sizeof e.planMark, "-Q%d", i + 1);
      DeviceSheet().list.entries.push_back(e);
    }
    DeviceSheet().list.header.count = n;
  }
};

TEST_F(DeviceSheetTest, TheListTakesAsManyColumnsAsItsRowsNeedWithinThePageWidthOrAsManyAsFixed) {
  Entries(10);
  struct Case {
    const char* what;
    int32_t autoColumns, columnCount;
    double widthMost, height;
  } cases[] = {
      // 5 rows fit 30 mm (2 x 5 head and 5 x 4): two columns of five.
      {"chosen, two columns fit the width", 1, 1, 450, 5 * 4 + 10},
      // Two columns of 215 mm do not fit 410 mm: one column of ten.
      {"chosen, the width allows one", 1, 1, 410, 10 * 4 + 10},
      // Three fixed columns: four rows, the third column holding two.
      {"fixed three", 0, 3, 410, 4 * 4 + 10},
      // A stored 0 counts as one column.
      {"fixed none", 0, 0, 410, 10 * 4 + 10},
  };
  for (const Case& c : cases) {
    DeviceSheetState& s = DeviceSheet();
    s.current.autoColumns = c.autoColumns;
    s.current.columnCount = c.columnCount;
    s.widthMost = c.widthMost;
    EXPECT_DOUBLE_EQ(BuildDeviceDataSheet(0, 9, 30, 0), c.height) << c.what;
  }
}

TEST_F(DeviceSheetTest, ALongListIsDividedIntoPartsThatEachFitTheUsableHeight) {
  Entries(10);
  DeviceSheetState& s = DeviceSheet();
  s.current.divided = 1;
  s.firstHeight = 30;
  s.nextHeight = 0;
  DeviceSheetPartsSplit(nullptr);
  ASSERT_EQ(s.parts.size(), 2u);
  EXPECT_EQ(s.parts[0].first, 0);
  EXPECT_EQ(s.parts[0].last, 4);
  EXPECT_EQ(s.parts[1].first, 5);
  EXPECT_EQ(s.parts[1].last, 9);
  for (const DeviceSheetPart& p : s.parts) {
    EXPECT_EQ(p.page, 0) << "no sheet is placed";
    EXPECT_LE(BuildDeviceDataSheet(p.first, p.last, p.height, 0), p.height);
  }
  // Not even two rows fit: every part still holds two entries.
  s.firstHeight = 12;
  DeviceSheetPartsSplit(nullptr);
  ASSERT_EQ(s.parts.size(), 5u);
  for (const DeviceSheetPart& p : s.parts) EXPECT_EQ(p.last - p.first, 1);
}

TEST_F(DeviceSheetTest, AStatusTheSheetDoesNotKnowShowsQuestionMarks) {
  EXPECT_EQ(DeviceStatusCaption(7), "???");
  EXPECT_EQ(DeviceStatusCaption(-1), "???");
  EXPECT_FALSE(DeviceStatusCaption(3).empty());
}

// Without the memory to keep the module's layout table aside the place's devices are not
// read over it: the designer is told and the command ends as cancelled.
std::vector<std::string>& Boxes() {
  static std::vector<std::string> boxes;
  return boxes;
}
int32_t BoxShown(HWND, const char* text, const char*, uint32_t) {
  Boxes().emplace_back(text);
  return IDOK;
}

TEST_F(DeviceSheetTest, WithoutMemoryForTheKeptTableTheListIsNotBuiltAndTheUserIsTold) {
  Entries(3);
  PlaceAparats().count = 4;
  const auto kept = ModuleShell().messageBox;
  ModuleShell().messageBox = BoxShown;
  g_refusedSize = sizeof(PlaceAparatTable);
  const bool built = DeviceStampListBuild();
  g_refusedSize = 0;
  ModuleShell().messageBox = kept;
  EXPECT_FALSE(built);
  EXPECT_EQ(Boxes(), std::vector<std::string>{"Memory Allocation Error:1"});
  EXPECT_EQ(PlaceAparats().count, 4) << "the module's table stays";
}

}  // namespace
