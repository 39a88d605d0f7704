// The connector dialog's cell changes and placement: the leave mark toward a field above
// 127, the cleared target, the dialog beside the connector or, at the window's right and
// bottom edges, before it; the name template's offset turned with the connector and its
// place in the project settings.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "raster/connections/connect_names.h"
#include "elementopen/page_connect_action.h"
#include "raster/connections/page_connector.h"
#include "logical/logical_page.h"
#include "../../../modulelib/raster/tests/raster_fixture.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class ConnectorCell : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    logical::LogicalPage().changed = logical::kLogicalPageStored;
  }
  void TearDown() override { logical::LogicalPageFree(); }
  static uint32_t Word(int plane, int column, int row) {
    return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
  }
};

TEST_F(ConnectorCell, ALeaveMarkKeepsOnlyTheFieldAndItsHighBit) {
  *logical::LogicalWordRef(2, 10, 20) = static_cast<int32_t>(raster::kConnectorLabelsBit | 0x0FFE0000u | 0x1ABCDu);
  *logical::LogicalWordRef(4, 10, 20) = static_cast<int32_t>(raster::PageConnectTargetWord(5, 7, 30, 40));
  raster::LeaveMarkWrite(10, 20, 200);
  EXPECT_EQ(Word(4, 10, 20), 72u);
  EXPECT_EQ(Word(2, 10, 20), raster::kConnectorFieldHighBit | raster::kConnectorLeaveBit | 0x1ABCDu);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
  EXPECT_EQ(raster::PageConnectTargetOf(10, 20).field, 200);

  raster::LeaveMarkWrite(10, 20, 12);
  EXPECT_EQ(Word(2, 10, 20), raster::kConnectorLeaveBit | 0x1ABCDu);
}

TEST_F(ConnectorCell, AClearedTargetKeepsTheLowLinkBits) {
  *logical::LogicalWordRef(2, 10, 20) = static_cast<int32_t>(raster::kConnectorFieldHighBit | raster::kConnectorLeaveBit | 0x1ABCDu);
  *logical::LogicalWordRef(4, 10, 20) = static_cast<int32_t>(raster::PageConnectTargetWord(5, 7, 30, 40));
  raster::PageConnectTargetClear(10, 20);
  EXPECT_EQ(Word(4, 10, 20), 0u);
  EXPECT_EQ(Word(2, 10, 20), 0x1ABCDu);
}

// The name preview reads the connectors' texts from the drawing of the graphic base.
class NamePreview : public RasterBaseTest {};

TEST_F(NamePreview, CollectsAtMostSixConnectorsOfTheNeighbourhood) {
  auto connector = [](int column, int row) {
    *logical::LogicalWordRef(1, column, row) = static_cast<int32_t>(1u | (1u << 17));
    *logical::LogicalWordRef(3, column, row) = static_cast<int32_t>(logical::kKindPageConnector << 1);
  };
  connector(40, 25);
  // Inside the window: rows -4..+3, columns -5..+4; outside it: row +4 and column +5.
  connector(35, 21);
  connector(44, 28);
  connector(40, 29);
  connector(45, 25);
  raster::ConnectNamesCollect(40, 25);
  EXPECT_EQ(raster::ConnectNamesCollected(), 2);
  for (int c = 36; c <= 43; ++c) connector(c, 22);
  raster::ConnectNamesCollect(40, 25);
  EXPECT_EQ(raster::ConnectNamesCollected(), 6);
  // A connector in the first column has no cells left of it to look at.
  connector(0, 0);
  connector(1, 1);
  raster::ConnectNamesCollect(0, 0);
  EXPECT_EQ(raster::ConnectNamesCollected(), 1);
}

TEST(ConnectorDialogPlace, BesideTheConnectorOrBeforeItAtTheEdges) {
  const RECT client{0, 0, 800, 600};
  const POINT after{500, 300}, before{480, 280};
  const SIZE dialog{200, 150};
  struct Case {
    POINT after;
    POINT expected;
  } cases[] = {
      {{500, 300}, {500, 300}},  // fits right of and below the connector
      {{700, 300}, {280, 300}},  // at the right edge: left of the cell before it
      {{500, 500}, {500, 130}},  // at the bottom: above it
      {{700, 500}, {280, 130}},
  };
  for (const Case& c : cases) {
    const POINT at = raster::ConnectorDialogPlace(client, c.after, before, dialog);
    EXPECT_EQ(at.x, c.expected.x) << c.after.x << "," << c.after.y;
    EXPECT_EQ(at.y, c.expected.y) << c.after.x << "," << c.after.y;
  }
  (void)after;
}

TEST(ConnectNameTurn, OffsetAndAlignmentFollowTheQuarterTurns) {
  struct Case {
    int turn;
    int alignment;
    double dx, dy;
    int expectedAlignment;
    double expectedDx, expectedDy;
    double angle;
  } cases[] = {
      {0, 2, 1, 2, 2, 1, 2, 90},   {1, 0, 1, 2, 8, -2, 1, 0},  {1, 3, 1, 2, 5, -2, 1, 0},
      {1, 4, 1, 2, 4, -2, 1, 0},   {-1, 6, 1, 2, 2, 2, -1, 0}, {2, 0, 1, 2, 2, 1, -2, 90},
      {-2, 6, 1, 2, 8, 1, -2, 0},  {3, 0, 1, 2, 0, 2, -1, 0},  {-3, 8, 1, 2, 8, -2, 1, 0},
      {5, 3, 1, 2, 3, 1, 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.turn);
    TextAttrib attrib{};
    attrib.alignment = c.alignment;
    double dx = c.dx, dy = c.dy;
    raster::TextAlignmentTurn(c.turn, &dx, &dy, &attrib);
    EXPECT_EQ(attrib.alignment, c.expectedAlignment);
    EXPECT_DOUBLE_EQ(dx, c.expectedDx);
    EXPECT_DOUBLE_EQ(dy, c.expectedDy);
    EXPECT_DOUBLE_EQ(attrib.angle, c.angle);
  }
  // Stored on a connector of rotation 1 (turned back) and loaded on one of rotation 0:
  // the offset is the one a quarter turn back.
  TextAttrib attrib{};
  double dx = 3, dy = 1;
  raster::TextAlignmentTurn(-1, &dx, &dy, &attrib);
  raster::TextAlignmentTurn(0, &dx, &dy, &attrib);
  EXPECT_DOUBLE_EQ(dx, 1);
  EXPECT_DOUBLE_EQ(dy, -3);
}

TEST(ConnectNameTemplates, ThePageTemplateAndTheFieldTemplateLieSideBySide) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord saved = settings;
  settings.changed = 0;
  raster::ConnectNameTemplate page{};
  page.dx = 1.5;
  page.dy = -2.0;
  page.layer = 17;
  page.attrib.height = 2.5;
  raster::ConnectNameTemplate field = page;
  field.layer = 18;
  raster::ConnectNameTemplateWrite(raster::kPageNameKind, page);
  raster::ConnectNameTemplateWrite(raster::kFieldNameKind, field);
  EXPECT_EQ(settings.changed, 1);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&settings);
  double dx = 0;
  int16_t layer = 0;
  std::memcpy(&dx, bytes + 6086 + 52, sizeof dx);
  std::memcpy(&layer, bytes + 6156 + 68, sizeof layer);
  EXPECT_DOUBLE_EQ(dx, 1.5);
  EXPECT_EQ(layer, 18);
  EXPECT_EQ(raster::ConnectNameTemplateRead(raster::kPageNameKind).layer, 17);
  EXPECT_DOUBLE_EQ(raster::ConnectNameTemplateRead(raster::kFieldNameKind).dy, -2.0);
  settings = saved;
}

}  // namespace
