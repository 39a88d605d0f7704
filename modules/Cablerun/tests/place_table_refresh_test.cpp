// Refreshing every table of a plan of several pages: only the pages that carry a placed
// table are loaded and written, each table is rebuilt from its own layout, and the page
// shown at the start is shown again at the end.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "cablerun_frame.h"
#include "db_elem_group.h"
#include "base/place_blocks.h"
#include "base/place_element.h"
#include "places/place_table_dialog.h"
#include "base/place_tables.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr double kOldWidth = 120;

class PlaceTableRefresh : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    keptEditable_ = CablerunModule().fieldEditable;
    CablerunModule().fieldEditable = 1;
    PlaceTableFree();
    TableEntriesFree();
  }
  void TearDown() override {
    PlaceTableFree();
    TableEntriesFree();
    CablerunModule().fieldEditable = keptEditable_;
    FieldPagesTest::TearDown();
  }
  // A table element of that id on the page shown, 120 wide, with the default layout.
  static void TableDrawn(int32_t id) {
    TableGrafikRecord layout;
    TableGrafikDefaults(layout);
    std::vector<uint8_t> block(kTableBlockSize, 0);
    std::memcpy(block.data(), kTableBlockVersion, sizeof kTableBlockVersion);
    std::memcpy(block.data() + sizeof kTableBlockVersion, &layout, sizeof layout);
    DrawLine(5.0);
    RecordBufferDesc* paste = PasteDataAdressExt(DrawingDataAdress(1), 1);
    DbElemHeaderReset();
    const double frame[4] = {0, -50, kOldWidth, 0}, reference[3] = {30, 40, 0};
    DbElemFrameSet(frame, reference);
    DbElemNamesSet(kTableElementName, "", "");
    uint8_t code[9] = {};
    std::memcpy(code, &id, sizeof id);
    DbElemCodeBytesSet(code);
    JellDataAppend(kTableBlockName, block.data(), static_cast<int32_t>(block.size()));
    RecordsToDbElem(kPlaceTableGroupType);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
  }
  // The width the table of that id has on the page shown, 0 when it is not there.
  static double TableWidth(int32_t id) {
    if (TableElementFind(id) != 1) return 0;
    DbElemReadAt(get_record_adress(1002));
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    DrawingDataAdress(1);
    return frame[2];
  }
  int32_t keptEditable_ = 0;
};

TEST_F(PlaceTableRefresh, OnlyThePagesWithPlacedTablesAreLoadedAndWritten) {
  // Pages 1 and 3 carry a table, page 2 none; page 1 is shown.
  for (int page = 1; page <= 3; ++page) {
    CurrentPageSet(page);
    CurrentFieldState().pageNumber = static_cast<int16_t>(page);
    if (page != 2) TableDrawn(page);
    else DrawLine(20.0);
    ASSERT_EQ(PageNumberRegister(page), 1) << page;
  }
  PageList().currentCount = 3;
  CurrentPageSet(1);
  CurrentFieldState().pageNumber = 1;
  CollectPlacesOfAllPages(nullptr, 0);
  ASSERT_EQ(TableEntries().count, 3) << "two tables and page 2's unplaced entry";
  const std::vector<char> second = PageFileBytes(2);

  TableRefreshAll();
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1) << "the start page shown again";
  const double rebuilt = TableWidth(1);
  EXPECT_GT(rebuilt, 0);
  EXPECT_NE(rebuilt, kOldWidth) << "page 1's table rebuilt from its layout";
  EXPECT_EQ(PageFileBytes(2), second) << "a page without a placed table is left alone";
  LoadPageDrawing(3);
  EXPECT_EQ(TableWidth(3), rebuilt) << "page 3's table rebuilt and written with its page";
  for (int32_t i = 0; i < TableEntries().count; ++i) {
    if (!TableEntries().entries[i].placed) continue;
    EXPECT_EQ(TableEntries().entries[i].drawnWidth, rebuilt) << i;
  }
}

}  // namespace
