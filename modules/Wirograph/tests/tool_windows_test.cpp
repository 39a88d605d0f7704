// The element tool windows: which detail window a row's flags open, the title and
// second list of the main window for each element, the defaults that system command
// 1006 gives back, and the targets a chosen row of a detail list names.
#include <gtest/gtest.h>

#include <cstring>

#include "attributes/element_tool_open.h"
#include "attributes/tool_list_targets.h"
#include "attributes/tool_windows.h"
#include "cables/cable_data.h"
#include "pointfiles/point_records.h"
#include "stores/cable_file.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(ToolSubWindow, TheFirstMatchingFlagOfTheFixedOrderChoosesTheWindow) {
  struct Case {
    uint32_t flags;
    DLGPROC proc;
  } cases[] = {
      {0x40 | 0x2000000, TextAttribToolsDlgProc},
      {0x2000000 | 0x1000000, SymbolAttribAToolsDlgProc},
      {0x1000000, SymbolAttribBToolsDlgProc},
      {0x400 | 0x80000000u, CurrentSymbolAttribToolsDlgProc},
      {0x80000000u | 0x8000000, PlaceFieldToolsDlgProc},
      {0x8000000 | 0x800000, TextGeometryToolsDlgProc},
      {0x20000000 | 0x40000000, BoxAttributeToolsDlgProc},
      {0x40000000 | 0x10000000, SymbolAttributeToolsDlgProc},
      {0x10000000 | 0x4000000, CoreAttributeToolsDlgProc},
      {0x4000000 | 0x400000, TerminalAttributeToolsDlgProc},
      {0x800000 | 0x10000, GeometryAttributeToolsDlgProc},
      {0x400000 | 0x2, RasterTextToolsDlgProc},
      {0xc00000, PotentialToolsDlgProc},
      {0x10000 | 0x20000 | 0x2, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    EXPECT_EQ(ToolSubWindowProcFor(c.flags), c.proc);
  }
}

TEST(ToolMainWindow, TitleAndSecondListFollowTheKindAndGraphicType) {
  struct Case {
    int32_t kind, graphicType, title;
    bool colon;
    ToolList second;
  } cases[] = {
      {2, 28000, 340, true, kListPoints},
      {2, 10000, 337, true, kListPoints},
      {2, 800005, 339, true, kListPoints},
      {2, 30064, 341, true, kListPoints},
      {6, 10010, 338, true, kListPoints},
      {5, 20004, 344, true, kListGeometria},
      {5, 32001, 342, true, kListGeometria},
      {8, 10000, 337, true, kListGeometria},
      {11, 10010, 338, true, kListGeometria},  // a kind without a filler: an empty list
      {105, 0, 352, false, kListLogGeometria},
      {107, 0, 158, true, kListLogGeometria},
      {108, 0, 350, true, kListLogPoints},
      {111, 0, 355, true, kListLogPoints},
      {113, 0, 511, true, kListLogGeometria},
      {9, 0, 0, true, kListCount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind * 1000000 + c.graphicType);
    const ToolTitle title = ToolMainTitle(c.kind, c.graphicType);
    EXPECT_EQ(title.id, c.title);
    if (c.title) {
      EXPECT_EQ(title.colon, c.colon);
    }
    EXPECT_EQ(ToolSecondListFor(c.kind, c.graphicType), c.second);
  }
  EXPECT_EQ(ToolTargetCaptionId(103), 4822);
  EXPECT_EQ(ToolTargetCaptionId(112), 4822);
  EXPECT_EQ(ToolTargetCaptionId(104), 4823);
  EXPECT_EQ(ToolTargetCaptionId(107), 4824);
  EXPECT_EQ(ToolTargetCaptionId(113), 1125);
  EXPECT_EQ(ToolTargetCaptionId(101), 0);
}

TEST(ToolListDefaults, EachWindowKeepsTheWidthsItsListHadAtItsFirstOpening) {
  ToolListRecordsReset();
  ListControlDesc& shared = ToolListRecord(kListAttributsT);
  ToolListDefaultsTake(1, kListAttributsT);
  // The user widened the first column while the first window was open.
  shared.currentWidths[0] = 140;
  ToolListDefaultsTake(1, kListAttributsT);
  ToolListDefaultsTake(5, kListAttributsT);
  EXPECT_EQ(ToolListDefaultWidths(1, kListAttributsT)[0], 80);
  EXPECT_EQ(ToolListDefaultWidths(5, kListAttributsT)[0], 140);
  EXPECT_EQ(ToolListBuiltInWidths(kListAttributsT)[0], 80);
  // The box list's 15 built-in widths, of which its window shows 7 or 15.
  const int32_t box[15] = {40, 150, 180, 40, 40, 50, 50, 82, 82, 32, 82, 32, 42, 82, 80};
  EXPECT_EQ(std::memcmp(ToolListBuiltInWidths(kListDoboz), box, sizeof box), 0);
  EXPECT_EQ(ToolListRecord(kListLogGeometria).alignment[2], 1);
  ToolListRecordsReset();
  EXPECT_EQ(ToolListRecord(kListAttributsT).currentWidths[0], 80);
}

// The detail lists' targets over small tables: a cable of four cores, a rail's
// connection points.
class ToolTargets : public ::testing::Test {
 protected:
  void SetUp() override {
    ToolWindowState& t = ToolWindows();
    t.targetState[1] = 0;
    t.targetIndex = -1;
    ToolListState().ToolTargetStateLevel = 0;
    ToolListState().ToolPickedPointRow = -1;
    ToolListState().ToolPickedSide = 0;
    AutomationLogClear();
  }
  static void Kind(uint8_t kind, ToolList list) {
    ToolShown().kind = kind;
    ToolWindows().subRecord = list;
  }
  static void Row(ToolList list, int32_t row) { ToolListRecord(list).currentRow = row; }
  static bool Beeped() { return AutomationLogFind(AUTOMATION_BEEP, "", 0) >= 0; }
  static void Cores() {
    CableRecord& cable = Cables().record;
    std::memset(&cable, 0, sizeof cable);
    cable.coreCount = 4;
    cable.core[0].inUse = 1;
    cable.core[1].inUse = 1;
    cable.core[2].inUse = 0;
    cable.core[3].inUse = 1;
    circuit::CableWork().currentCore = 2;
  }
  // Point 0 wired on the sides given by their pages (0: not wired), one level.
  static void Point(int32_t point, std::initializer_list<int16_t> pages) {
    ConnectionPointTable& table = ConnectionPoints();
    if (table.count <= point) table.count = static_cast<int16_t>(point + 1);
    ConnectionPointEntry& e = table.entries[point];
    std::memset(&e, 0, sizeof e);
    e.inUse = 1;
    int side = 0;
    for (int16_t page : pages) {
      e.sub[0].values9[side] = page;
      e.sub[0].values17[side] = static_cast<uint8_t>(10 + side);
      e.sub[0].values21[side] = static_cast<uint8_t>(20 + side);
      ++side;
    }
  }
};

TEST_F(ToolTargets, AConnectedCoreOtherThanTheShownOneIsTheOnlyTarget) {
  Cores();
  Kind(103, kListEr);
  struct Case {
    int32_t row;
    bool valid;
  } cases[] = {{0, true}, {1, false}, {2, false}, {3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Row(kListEr, c.row);
    ToolListSelectionChanged(nullptr, 0);
    EXPECT_EQ(ToolWindows().targetIndex, c.valid ? c.row : -1);
    EXPECT_EQ(ToolWindows().targetState[1], c.valid ? kTargetCoreMark : 0);
  }
  EXPECT_FALSE(Beeped());
  // A field connection cable's core sets its own flag; a row past the end beeps and
  // leaves the choice as it was.
  ToolWindows().targetState[1] = 0;
  Kind(112, kListEr);
  Row(kListEr, 0);
  ToolListSelectionChanged(nullptr, 0);
  EXPECT_EQ(ToolWindows().targetState[1], kTargetFieldCable);
  Row(kListEr, 4);
  ToolListSelectionChanged(nullptr, 0);
  EXPECT_TRUE(Beeped());
  EXPECT_EQ(ToolWindows().targetIndex, 0);
  EXPECT_EQ(ToolWindows().targetState[1], kTargetFieldCable);
}

TEST_F(ToolTargets, ThePickedTerminalTargetsItsOtherWiredSide) {
  ConnectionPoints().count = 0;
  Point(0, {0, 7, 0, 9});
  Point(1, {});
  ConnectionPoints().entries[1].inUse = 0;
  Kind(104, kListTerminal);
  ToolListState().ToolPickedPointRow = 0;
  ToolListState().ToolPickedSide = 1;
  Row(kListTerminal, 0);
  ToolListSelectionChanged(nullptr, 0);
  EXPECT_EQ(ToolWindows().targetSide, 3);
  EXPECT_EQ(ToolWindows().targetState[1], kTargetTerminal);
  // A terminal without connections names nothing.
  Row(kListTerminal, 1);
  ToolListSelectionChanged(nullptr, 0);
  EXPECT_EQ(ToolWindows().targetIndex, -1);
  // The picked terminal wired on its picked side alone has no other end to go to.
  Point(0, {0, 7});
  Row(kListTerminal, 0);
  ToolListSelectionChanged(nullptr, 0);
  EXPECT_EQ(ToolWindows().targetIndex, -1);
}

TEST_F(ToolTargets, TheMenuOffersEachConnectionOfATerminalWiredSeveralTimes) {
  ConnectionPoints().count = 0;
  Point(0, {3, 7, 0, 9});
  Point(1, {5});
  Kind(104, kListTerminal);
  ToolListState().ToolPickedPointRow = 0;
  ToolListState().ToolPickedSide = 0;
  Row(kListTerminal, 0);
  ToolListSelectionChanged(nullptr, 0);
  std::vector<ToolMenuEntry> menu = ToolRightClickEntries("Ugrás", "---> Dupla");
  ASSERT_EQ(menu.size(), 3u);
  EXPECT_EQ(menu[0].id, 3);
  EXPECT_TRUE(menu[0].greyed);
  EXPECT_TRUE(menu[0].marker.empty());
  EXPECT_EQ(menu[1].id, 4);
  EXPECT_FALSE(menu[1].greyed);
  EXPECT_EQ(menu[1].marker, "---> Dupla");
  EXPECT_EQ(menu[2].id, 6);
  EXPECT_TRUE(menu[2].marker.empty());
  // One connection: the single entry of the button.
  Row(kListTerminal, 1);
  ToolListSelectionChanged(nullptr, 0);
  menu = ToolRightClickEntries("Ugrás", "---> Dupla");
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_EQ(menu[0].id, kToolTargetButton);
  EXPECT_FALSE(menu[0].greyed);
  // Without a valid target the single entry is greyed.
  ToolWindows().targetState[1] = 0;
  ToolWindows().targetIndex = -1;
  menu = ToolRightClickEntries("Ugrás", "---> Dupla");
  ASSERT_EQ(menu.size(), 1u);
  EXPECT_TRUE(menu[0].greyed);
}

TEST_F(ToolTargets, AMenuCommandOfSeveralLevelsCountsTheWiredSidesLevelByLevel) {
  ConnectionPointEntry e{};
  e.subPoints = 2;
  e.sub[0].values9[1] = 4;
  e.sub[0].values9[2] = 4;
  e.sub[1].values9[0] = 8;
  int32_t level = -1, side = -1;
  ASSERT_TRUE(ToolTerminalMenuSide(e, 4, &level, &side));
  EXPECT_EQ(level, 0);
  EXPECT_EQ(side, 1);
  ASSERT_TRUE(ToolTerminalMenuSide(e, 6, &level, &side));
  EXPECT_EQ(level, 1);
  EXPECT_EQ(side, 0);
  EXPECT_FALSE(ToolTerminalMenuSide(e, 7, &level, &side));
}

}  // namespace
