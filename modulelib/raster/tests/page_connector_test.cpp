// The page connector's target: packed into the cell's words and read back for a jump,
// which only a connector with a page and column and without the leave mark gives; the
// label of a paired end; a terminal's designation texts with their clamps.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "raster/connections/page_connector.h"
#include "frame/frame_utils.h"
#include "logical/logical_page.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_settings.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

class PageConnectorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    ProjectSettingsDefaults(CurrentProjectSettings());
    PlaceStore& places = Places();
    places.count = 2;
    places.records.assign(2, PlaceRecord{});
    std::strcpy(places.records[0].name, "S1");
    places.records[0].field = 1;
    std::strcpy(places.records[1].name, "S2");
    places.records[1].field = 2;
    std::strcpy(places.records[0].stripName[0], "X1");
    std::strcpy(places.records[0].stripName[61], "X\x8a Z");
    places.records[0].railValue[0] = 100;
    std::strcpy(ProjectFieldNames().designation[0], "F1");
    std::strcpy(ProjectFieldNames().designation[1], "F2");
  }
  void TearDown() override { logical::LogicalPageFree(); }
  static void Connector(int column, int row, uint32_t extraFlags = 0) {
    *logical::LogicalWordRef(1, column, row) |= static_cast<int32_t>(1u | (1u << 17) | extraFlags);
    *logical::LogicalWordRef(3, column, row) = logical::kKindPageConnector << 1;
  }
  static uint32_t Word(int plane, int column, int row) {
    return static_cast<uint32_t>(logical::LogicalWord(plane, column, row));
  }
};

TEST_F(PageConnectorTest, ATargetIsPackedIntoTheCellAndClearsTheLabelBits) {
  Connector(10, 20);
  *logical::LogicalWordRef(2, 10, 20) = static_cast<int32_t>(raster::kConnectorLabelsBit | raster::kConnectorLeaveBit | 0x1ABCDu);
  logical::LogicalPage().changed = logical::kLogicalPageStored;
  raster::SetPageConnectTarget(10, 20, 130, 300, 79, 49);
  EXPECT_EQ(Word(4, 10, 20), 2u | (300u << 7) | (79u << 16) | (49u << 24));
  EXPECT_EQ(Word(2, 10, 20), raster::kConnectorFieldHighBit | 0x1ABCDu);
  EXPECT_EQ(logical::LogicalPage().changed, logical::kLogicalPageChanged);
  const raster::PageConnectTarget target = raster::PageConnectTargetOf(10, 20);
  EXPECT_EQ(target.field, 130);
  EXPECT_EQ(target.page, 300);
  EXPECT_EQ(target.column, 79);
  EXPECT_EQ(target.row, 49);
  // A field below 128 takes the high bit away again.
  raster::SetPageConnectTarget(10, 20, 5, 3, 1, 2);
  EXPECT_EQ(Word(2, 10, 20), 0x1ABCDu);
}

TEST_F(PageConnectorTest, OnlyAConnectorWithAPageAndColumnGivesAJump) {
  struct Case {
    const char* what;
    uint32_t flags, link, number;
    int result, field, page;
  } const cases[] = {
      {"target in another field", 0, 0, raster::PageConnectTargetWord(3, 12, 40, 9), 1, 3, 12},
      {"field above 127", 0, raster::kConnectorFieldHighBit, raster::PageConnectTargetWord(2, 12, 40, 9), 1, 130, 12},
      {"page but column 0", 0, 0, raster::PageConnectTargetWord(3, 12, 0, 9), 1, -1, -1},
      {"leave mark", 0, raster::kConnectorLeaveBit, raster::PageConnectTargetWord(3, 0, 0, 0), 0, -1, -1},
      {"no target", 0, 0, 0, 0, -1, -1},
      {"connection point", 1u << 16, 0, raster::PageConnectTargetWord(3, 12, 40, 9), 1, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    logical::ClearLogicalPage();
    Connector(30, 10, c.flags);
    *logical::LogicalWordRef(2, 30, 10) = static_cast<int32_t>(c.link);
    *logical::LogicalWordRef(4, 30, 10) = static_cast<int32_t>(c.number);
    raster::CurrentJumpTarget().field = 77;
    EXPECT_EQ(raster::PageConnectTargetPrepare(30, 10), c.result);
    EXPECT_EQ(raster::CurrentJumpTarget().field, c.field);
    EXPECT_EQ(raster::CurrentJumpTarget().page, c.page);
    if (c.field > 0) {
      double x, y;
      GridCellToPoint(40, 9, &x, &y);
      EXPECT_DOUBLE_EQ(raster::CurrentJumpTarget().x, x);
      EXPECT_DOUBLE_EQ(raster::CurrentJumpTarget().y, y);
    }
  }
  // A cell that is no connector gives nothing.
  *logical::LogicalWordRef(3, 30, 10) = 12 << 1;
  EXPECT_EQ(raster::PageConnectTargetPrepare(30, 10), 0);
}

TEST_F(PageConnectorTest, APartnerShowsWhatDiffersFromThisEnd) {
  // This end lies in place 1 of field 1.
  *logical::LogicalWordRef(1, 5, 5) = 1 << 2;
  const std::string field = "=";
  struct Case {
    const char* what;
    int always;
    const char* partnerPlace;
    int partnerField;
    std::string label;
  } const cases[] = {
      {"same field and place", 0, "+S1", 1, "-K1"},
      {"another place", 0, "+S2", 1, "+S2-K1"},
      {"another field", 0, "+S2", 2, field + "F2+S2-K1"},
      {"field always shown", 1, "+S1", 1, field + "F1+S1-K1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::memcpy(reinterpret_cast<uint8_t*>(&CurrentProjectSettings()) + 3822, &c.always, 4);
    char text[128] = "-K1";
    raster::ConnectionEndLabelCompose(5, 5, text, c.partnerPlace, c.partnerField);
    EXPECT_EQ(std::string(text), c.label);
  }
}

TEST_F(PageConnectorTest, TerminalDesignationsClampTheirPlaceAndRail) {
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  std::memcpy(settings.designationChars, "=+--/", 5);
  settings.designationOption = 1;
  settings.designationChar1 = '/';
  settings.designationChar2 = 'a';
  struct Case {
    const char* what;
    int place, terminal, rail, nameFlags, suffix;
    const char* name;
    const char* strip;
    const char* text;
  } const cases[] = {
      {"numbered from the rail's start", 1, 5, 1, 0, 0, "", "-X1", "-105"},
      {"place 0 reads place 1", 0, 5, 1, 0, 0, "", "-X1", "-105"},
      {"rail 70 reads rail 62", 1, 5, 70, 0, 0, "", "-X\x8a", "-5"},
      {"no number and no name", 1, 0, 1, 0, 0, "", "-X1", "-?"},
      {"own name ends the text", 1, 5, 1, 1, 2, "PEABC", "-X1", "-PEAB"},
      {"own name with its level", 1, 5, 1, 0x11, 2, "PE", "-X1", "-PE/b"},
      {"level letter", 1, 7, 1, 0, 3, "", "-X1", "-107/c"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    char strip[18], text[10];
    raster::TerminalDesignationText(strip, text, c.place, c.terminal, c.rail, c.nameFlags, c.suffix, c.name);
    EXPECT_STREQ(strip, c.strip);
    EXPECT_STREQ(text, c.text);
  }
  // Without the level switch no level is shown; prefixes below a blank are left out.
  settings.designationOption = 0;
  settings.designationChars[2] = ' ';
  char strip[18], text[10];
  raster::TerminalDesignationText(strip, text, 1, 7, 1, 0, 3, "");
  EXPECT_STREQ(strip, "X1");
  EXPECT_STREQ(text, "-107");
}

}  // namespace
