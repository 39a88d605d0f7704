// The page-connect element: its block normalised as it is built and read back with its
// graphic from the drawing; the target pages remapped after a page of the field was
// deleted; the wire end a pick takes.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "buffer_records.h"
#include "db_elem_group.h"
#include "frame/module_globals.h"
#include "logicalnodes/page_connect.h"
#include "functionwires/page_connect_commands.h"
#include "functionwires/navigation.h"
#include "functionwires/page_connect_renumber.h"
#include "logicalnodes/function_wire_pages.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "temp_drive.h"
#include "title_blocks.h"
#include "work_area.h"

using namespace modulekit;

namespace {

class PageConnectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(TitleBlockBaseStart(), 0);
    ModuleGlobalsRecord().host = TitleBlockHost();
    logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
    logicalnodes::PageConnectGraphicReset();
  }
  void TearDown() override {
    DrawingDataAdress(0);
    grafik_layers_clear();
    DrawingDataAdress(1);
    grafik_layers_clear();
    ModuleGlobalsRecord().host = nullptr;
  }
  // Pasted as stored, read back: the group's address.
  int32_t Placed(double x, double y, double angle) {
    logicalnodes::PageConnectBuild(angle);
    return logicalnodes::PageConnectPaste(0, 1, x, y, angle);
  }
  TempDrive drive_;
};

TEST_F(PageConnectTest, TheBlockIsNormalisedAndReadBackWithItsNumbers) {
  logicalnodes::PageConnect& c = logicalnodes::CurrentPageConnect();
  c.kind = logicalnodes::kPageConnectOtherField;  // another field, but none named: no target at all
  c.ownNumber = 5;
  c.targetPage = 3;
  c.targetX = 12.34567;
  c.targetNumber = 9;
  const int32_t at = Placed(40, 50, 0);
  ASSERT_GT(at, 0);
  ASSERT_EQ(DbElemReadAt(at), 1);
  ASSERT_EQ(logicalnodes::PageConnectRead(), 1);
  EXPECT_EQ(logicalnodes::CurrentPageConnect().targetPage, 0);
  EXPECT_EQ(logicalnodes::CurrentPageConnect().targetNumber, 0);
  EXPECT_EQ(logicalnodes::CurrentPageConnect().targetX, 0.0);
  char reference[32] = {};
  logicalnodes::PageConnectReferenceText(logicalnodes::CurrentPageConnect(), reference, sizeof reference);
  EXPECT_STREQ(reference, "?\?/?\?");
  int32_t own = 0, target = 0;
  logicalnodes::PageConnectGroupNumbers(at, &own, &target);
  EXPECT_EQ(own, 5);
  EXPECT_EQ(target, 0);

  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectSameField;
  logicalnodes::CurrentPageConnect().ownNumber = 6;
  logicalnodes::CurrentPageConnect().targetPage = 2;
  logicalnodes::CurrentPageConnect().targetX = 12.34567;
  logicalnodes::CurrentPageConnect().targetNumber = 7;
  const int32_t second = Placed(80, 50, 0);
  ASSERT_EQ(DbElemReadAt(second), 1);
  ASSERT_EQ(logicalnodes::PageConnectRead(), 1);
  EXPECT_DOUBLE_EQ(logicalnodes::CurrentPageConnect().targetX, 12.346);
  logicalnodes::PageConnectGroupNumbers(second, &own, &target);
  EXPECT_EQ(own, 6);
  EXPECT_EQ(target, 7);
}

TEST_F(PageConnectTest, ANameTextKeepsItsOffsetThroughAHalfTurn) {
  logicalnodes::PageConnectGraphic& g = logicalnodes::CurrentPageConnectGraphic();
  std::snprintf(g.nameText, sizeof g.nameText, "Kioldás");
  g.nameOffsetX = 2.0;
  g.nameOffsetY = 1.5;
  logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectOpen;
  const int32_t at = Placed(100, 100, 180);
  const int32_t found = logicalnodes::PageConnectGraphicRead(at);
  EXPECT_TRUE(found & 2);
  EXPECT_STREQ(logicalnodes::CurrentPageConnectGraphic().nameText, "Kioldás");
  EXPECT_NEAR(logicalnodes::CurrentPageConnectGraphic().nameOffsetX, 2.0, 1e-3);
  EXPECT_NEAR(logicalnodes::CurrentPageConnectGraphic().nameOffsetY, 1.5, 1e-3);
}

TEST(PageConnectAngles, AnglesAreBroughtIntoAFullTurnAndSnappedToTheAxes) {
  struct Case { double in, out; };
  for (const Case& c : {Case{89.5, 90}, Case{89.0, 89.0}, Case{-30, 330}, Case{0.05, 0}, Case{359.95, 0},
                        Case{180.1, 180}, Case{450, 90}})
    EXPECT_NEAR(logicalnodes::PageConnectAngleNormal(c.in), c.out, 1e-9) << c.in;
}

TEST(PageConnectWireEnd, TheNearerEndWithinReachWithALongEnoughSegment) {
  const std::vector<double> wire = {0, 0, 10, 0, 10, 10};
  EXPECT_EQ(PageConnectWireEnd(wire, 0, 3), WireEndResult::kFirst);
  EXPECT_EQ(PageConnectWireEnd(wire, 10, 6), WireEndResult::kLast);
  EXPECT_EQ(PageConnectWireEnd(wire, 5, 5), WireEndResult::kNoEnd);
  EXPECT_EQ(PageConnectWireEnd({0, 0}, 0, 0), WireEndResult::kTooFewPoints);
  EXPECT_EQ(PageConnectWireEnd({0, 0, 3, 0}, 0, 0), WireEndResult::kShortSegment);
}

TEST_F(PageConnectTest, ADeletedPageTurnsLaterTargetsDownAndItsOwnToNone) {
  struct Target { int16_t page; uint8_t kind; int32_t number; };
  const Target targets[] = {{4, logicalnodes::kPageConnectSameField, 1}, {3, logicalnodes::kPageConnectSameField, 1},
                            {2, logicalnodes::kPageConnectSameField, 1}, {4, logicalnodes::kPageConnectOtherField, 1},
                            {4, logicalnodes::kPageConnectSameField, 0}};
  double x = 10;
  for (const Target& t : targets) {
    logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
    logicalnodes::CurrentPageConnect().kind = t.kind;
    logicalnodes::CurrentPageConnect().targetField = t.kind == logicalnodes::kPageConnectOtherField ? 2 : 0;
    logicalnodes::CurrentPageConnect().targetPage = t.page;
    logicalnodes::CurrentPageConnect().targetNumber = t.number;
    logicalnodes::CurrentPageConnect().ownNumber = static_cast<int32_t>(x);
    Placed(x, 10, 0);
    x += 10;
  }
  int16_t* map = PageConnectPageMap();
  for (int p = 0; p <= 512; ++p) map[p] = static_cast<int16_t>(p < 3 ? p : p - 1);
  map[3] = 0;
  EXPECT_TRUE(PageConnectsRemapPage());
  std::vector<int16_t> pages(5, -1);
  DrawingDataAdress(1);
  std::vector<int32_t> groups;
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_GROUP_START && GetGrafikType() == logicalnodes::kPageConnectGroupType) groups.push_back(get_record_adress(1002));
  for (int32_t at : groups) {
    ASSERT_EQ(DbElemReadAt(at), 1);
    ASSERT_EQ(logicalnodes::PageConnectRead(), 1);
    const int index = logicalnodes::CurrentPageConnect().ownNumber / 10 - 1;
    ASSERT_GE(index, 0);
    ASSERT_LT(index, 5);
    pages[static_cast<size_t>(index)] = logicalnodes::CurrentPageConnect().targetPage;
  }
  EXPECT_EQ(pages, (std::vector<int16_t>{3, 0, 2, 4, 4}))
      << "another field's and a connect without partner keep theirs";
}

TEST_F(PageConnectTest, TheEndsUnderTheCursorAreFoundByPlaceAndByNumber) {
  DrawingDataAdress(1);
  const LineAttrib line{0, 3, 1};
  const double points[6] = {0, 0, 40, 0, 40, 30};
  SetLine(&line, 3, points);
  logicalnodes::FunctionWireRecordWrite(2, 1);
  EXPECT_GT(logicalnodes::FunctionWireAtPoint(20, 0.08), 0);
  EXPECT_GT(logicalnodes::FunctionWireAtPoint(40.05, 15), 0);
  EXPECT_EQ(logicalnodes::FunctionWireAtPoint(20, 0.2), 0);

  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().kind = logicalnodes::kPageConnectSameField;
  logicalnodes::CurrentPageConnect().ownNumber = 11;
  logicalnodes::CurrentPageConnect().targetPage = 1;
  logicalnodes::CurrentPageConnect().targetNumber = 12;
  const int32_t withTarget = Placed(40, 30, 90);
  logicalnodes::CurrentPageConnect() = logicalnodes::PageConnect{};
  logicalnodes::CurrentPageConnect().ownNumber = 13;
  const int32_t without = Placed(0, 0, 180);
  EXPECT_EQ(FindPageConnectByNumber(11), withTarget);
  EXPECT_EQ(FindPageConnectByNumber(13), without);
  EXPECT_EQ(FindPageConnectByNumber(14), 0);
  ASSERT_TRUE(PageConnectHitTest(41, 31, false));
  EXPECT_EQ(Navigation().pick, withTarget);
  EXPECT_DOUBLE_EQ(Navigation().direction, 90);
  EXPECT_FALSE(PageConnectHitTest(1, 1, false)) << "a connect without partner only when asked";
  EXPECT_TRUE(PageConnectHitTest(1, 1, true));
  EXPECT_FALSE(PageConnectHitTest(5, 5, true)) << "beyond the reach of 2.5";
}

}  // namespace
