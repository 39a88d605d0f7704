// The single-line symbol refresh on the pages of the sample's field 1: a device drawn
// on two pages keeps the first symbol and loses the second, and its record follows the
// drawing where the symbol was moved.
#include "symbol_refresh.h"

#include <cstring>
#include <vector>

#include "../../../modulelib/plans/tests/field_pages_fixture.h"
#include "db_elem_group.h"
#include "stores/apparatus.h"
#include "symbol_choice.h"

namespace {

class SingleLineRefreshTest : public FieldPagesTest {
 protected:
  void SetUp() override {
    FieldPagesSetUp(nullptr);
    ASSERT_EQ(DataBaseFirstEmpty(1, 3, 1, &device_), 0);
    ASSERT_GT(device_, 0);
  }

  // The device's bound group of one line at the point.
  void DeviceGroup(double x, double y) const {
    DrawLine(y);
    RecordBufferDesc* drawing = DrawingDataAdress(1);
    RecordBufferDesc* paste = PasteDataAdressExt(drawing, 1);
    DbElemHeaderReset();
    DbElemNamesSet("Q7", "", "");
    const double frame[4] = {x, y, x + 10, y + 10};
    const double reference[3] = {x, y, 0};
    DbElemFrameSet(frame, reference);
    const SingleLinePlacementData placing{x, y, 0, device_, 0, 0, 0, 0, 2051, 5};
    JellDataAppend(kSingleLinePlacementName, reinterpret_cast<const uint8_t*>(&placing), sizeof placing);
    RecordsToDbElem(kBoundSingleLineGroup);
    PasteDataAdressExt(paste, 1);
    DrawingDataAdress(1);
  }
  static int Groups() {
    int count = 0;
    DrawingDataAdress(1);
    rewind_record();
    for (uint8_t t = next_record(252, 1); t != 0; t = next_record(252, 1)) count += t == REC_GROUP_START;
    return count;
  }
  int32_t device_ = 0;   // a free device number of the field
};

TEST_F(SingleLineRefreshTest, TheSecondSymbolOfADeviceGoesAndTheRecordFollowsTheFirst) {
  std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
  std::memcpy(Apparatus().record.designation, "Q7", 3);
  Apparatus().record.singleLineSymbol = 2051;
  Apparatus().record.singleLinePage = 1;
  Apparatus().record.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  Apparatus().record.singleLineX = 10;
  Apparatus().record.singleLineY = 20;
  ASSERT_EQ(ApparatusRecordWrite(1, device_, 1, 0, 0), 0);
  // Page 1: the symbol moved to (40, 50); page 2: a second symbol of the same device.
  DeviceGroup(40, 50);
  ASSERT_EQ(PageNumberRegister(1), 1);
  AppendNewPage();
  DeviceGroup(70, 80);
  ASSERT_EQ(PageNumberRegister(2), 1);
  GoToPage(1);

  const std::vector<SingleLineRefreshFinding> findings = SingleLineRefreshRun();
  ASSERT_EQ(findings.size(), 2u);
  EXPECT_EQ(findings[0].id, kRefreshMoved);
  EXPECT_EQ(findings[0].page, 1);
  EXPECT_EQ(findings[1].id, kRefreshDuplicate);
  EXPECT_EQ(findings[1].page, 2);

  ASSERT_GE(ApparatusRecordRead(1, device_, 0, 0), 0);
  EXPECT_EQ(+Apparatus().record.singleLineX, 40.0);
  EXPECT_EQ(+Apparatus().record.singleLineY, 50.0);
  EXPECT_EQ(+Apparatus().record.singleLinePage, 1);
  EXPECT_EQ(+CurrentFieldState().pageNumber, 1);
  EXPECT_EQ(Groups(), 1);
  GoToPage(2);
  EXPECT_EQ(Groups(), 0);
  EXPECT_TRUE(Lines().empty());   // the group's own line went with it
}

}  // namespace
