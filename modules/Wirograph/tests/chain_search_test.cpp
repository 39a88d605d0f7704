// The chains of the connection point search over a field's junction list: a chain's
// members are read with where their ends stand (a terminal end from its strip's table),
// and a member is shown on its page with its terminal marked; a member the analysis
// left without state is not shown.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "circuitshell/junction_list.h"
#include "strip_field_fixture.h"
#include "terminals/connection_point_search.h"
#include "raster/wires/marks.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ChainSearchTest : public StripFieldTest {
 protected:
  void SetUp() override {
    StripFieldTest::SetUp();
    Places().currentIndex = 0;
    ConnectionPointTable& table = ConnectionPoints();
    StripWrite(1, 2, {3});
    table.entries[1].sub[0].values17[0] = 12;  // the second terminal at (12, 7) of page 3
    table.entries[1].sub[0].values21[0] = 7;
    ASSERT_EQ(WriteFieldConnectionPoints(1, 1, 1), 0);
    Create(circuitshell::kJunctionUnit, "Minta.All\\MEZO__7\\JunctionList.Inf", {256, 255, 255, 255, 255});
    ASSERT_EQ(DataBaseNameWrite(circuitshell::kJunctionUnit, 0, 1, "JunctionList points for TarvoCAD VOLMARK V8.4"), 0);
    ASSERT_EQ(DataBaseSetSegmens(circuitshell::kJunctionUnit, 1, 4, 4), 0);
    // Chain 0's members: a terminal end (place 1, strip 1, terminal 2), then one the
    // analysis marked as none.
    std::vector<uint8_t> members(7 + 2 * 136, 0);
    std::memcpy(members.data(), "V8.0", 5);
    members[5] = 2;
    uint8_t* m = members.data() + 7;
    m[0] = 1;
    std::memcpy(m + 18, "X1", 3);
    m[56] = 3, m[57] = 1, m[62] = 2, m[66] = 1, m[69] = 0;
    m[136] = 255;
    ASSERT_EQ(DataBaseSegmensWrite(circuitshell::kJunctionUnit, 1, 4, 2, members.data(), static_cast<int>(members.size())), 0);
    ASSERT_EQ(DataBaseUnitClose(circuitshell::kJunctionUnit), 0);
    ASSERT_EQ(circuitshell::JunctionListOpen(0, 0), -1);
    raster::ClearMarkList();
  }
  void TearDown() override {
    DataBaseUnitClose(circuitshell::kJunctionUnit);
    StripFieldTest::TearDown();
  }
};

TEST_F(ChainSearchTest, AMemberIsReadWithItsTerminalsPlaceAndShownThere) {
  ChainChoose(0);
  ASSERT_EQ(ChainMemberCount(), 2);
  const ChainMemberPosition* p = ChainMemberPositionOf(0);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->pageA, 3);
  EXPECT_EQ(p->columnA, 12);
  EXPECT_EQ(p->rowA, 7);
  EXPECT_EQ(p->kindB, 0) << "no second end";
  const std::string end = ChainMemberEndText(0, 0);
  EXPECT_EQ(end.substr(end.size() - 2), "X1");
  EXPECT_EQ(GoToChainMember(0, false, 0), 0);
  raster::MarkListRewind();
  int32_t kind = 0, page = 0, column = 0, row = 0;
  raster::MarkRectangle r{};
  bool terminalMarked = false;
  while (raster::NextMark(&kind, &page, &column, &row, &r)) terminalMarked |= kind == 5 && column == 12 && row == 7 && page == 3;
  EXPECT_TRUE(terminalMarked);
  EXPECT_EQ(GoToChainMember(1, false, 0), 1) << "a member without state";
  EXPECT_EQ(GoToChainMember(2, false, 0), 1) << "beyond the chain";
}

// The field's junction mode is what its element keeps as its first characteristic
// value; a field that never got one counts as mode 0.
TEST_F(ChainSearchTest, TheJunctionModeIsTheFieldElementsFirstValue) {
  EXPECT_EQ(circuitshell::JunctionFieldMode(), 0);
  const int16_t mode = 2;
  ASSERT_EQ(DataBaseJellemzoWrite(circuitshell::kJunctionUnit, 1, Places().records[0].valueA, &mode, 1), 0);
  EXPECT_EQ(circuitshell::JunctionFieldMode(), 2);
}

}  // namespace
