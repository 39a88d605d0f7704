// The position box of a block placement over the module's resources: each button's
// result, the place-here button following the free place, an orientation the block
// cannot take refused and a cancelled box giving the orientation back; and where the
// box goes beside the block's rectangle; an occupied target refused with the question
// the system settings switch on.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "blockfiles/block_grid_rotation.h"
#include "blocks/wirograph_block_placement.h"
#include "blocks/block_position_box.h"
#include "blocks/block_work.h"
#include "frame/module_globals.h"
#include "logical/logical_page.h"
#include "system_paths_fixture.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace modulekit;

using namespace circuit;

namespace {

class BlockPositionBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resources_.loaded());
    ASSERT_TRUE(logical::LogicalPageAllocate());
    logical::ClearLogicalPage();
    BlockWorkState& w = BlockWork();
    w.rotation = 0;
    w.command = 25003;
    w.lastColumnIndex = 59;  // too wide for the page's rows when turned a quarter
    w.lastRowIndex = 4;
  }
  void TearDown() override {
    AutomationAnswerDialog("BlocksPositionBox", nullptr, nullptr);
    BlockWork().rotation = 0;
    BlockWorkFree();
    logical::LogicalPageFree();
  }
  TempDrive drive_;
  WirographResources resources_{drive_};
};

struct Visit {
  std::vector<int> clicks;
  bool placeEnabled = false, backShown = false;
};

int ClickThrough(HWND dialog, const char*, void* context) {
  auto* visit = static_cast<Visit*>(context);
  visit->placeEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  visit->backShown = IsWindowVisible(GetDlgItem(dialog, 10323)) != 0;
  for (int id : visit->clicks) AutomationClick(dialog, id);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BlockPositionBoxTest, EachButtonEndsTheBoxWithItsResult) {
  struct Case {
    int button, result;
  } const cases[] = {{IDOK, kPositionPlaceHere}, {1503, kPositionPickAgain}, {10323, kPositionBackToStart},
                     {IDCANCEL, 0}};
  for (const Case& c : cases) {
    Visit visit{{c.button}};
    AutomationAnswerDialog("BlocksPositionBox", ClickThrough, &visit);
    EXPECT_EQ(BlockPositionBoxRun(nullptr, 1), c.result) << c.button;
    EXPECT_TRUE(visit.placeEnabled);
    EXPECT_TRUE(visit.backShown) << "a file paste can start again";
  }
}

TEST_F(BlockPositionBoxTest, AnOccupiedPlaceAndAClipboardPasteLimitTheButtons) {
  Visit visit{{IDOK, IDCANCEL}};
  BlockWork().command = 8003;
  AutomationAnswerDialog("BlocksPositionBox", ClickThrough, &visit);
  EXPECT_EQ(BlockPositionBoxRun(nullptr, 0), 0) << "the disabled place-here button does nothing";
  EXPECT_FALSE(visit.placeEnabled);
  EXPECT_FALSE(visit.backShown);
}

TEST_F(BlockPositionBoxTest, OnlyAFittingOrientationIsTakenAndCancelGivesItBack) {
  // A quarter turn does not fit (60 columns against 50 rows), half a turn does.
  Visit visit{{20011, 20012}};
  AutomationAnswerDialog("BlocksPositionBox", ClickThrough, &visit);
  BlockPositionBox().left = 10, BlockPositionBox().bottom = 20;
  visit.clicks.push_back(IDOK);
  EXPECT_EQ(BlockPositionBoxRun(nullptr, 1), kPositionPlaceHere);
  EXPECT_EQ(BlockWork().rotation, 2);
  Visit cancelled{{20010, IDCANCEL}};
  AutomationAnswerDialog("BlocksPositionBox", ClickThrough, &cancelled);
  EXPECT_EQ(BlockPositionBoxRun(nullptr, 1), 0);
  EXPECT_EQ(BlockWork().rotation, 2) << "the orientation as the box found it";
}

// While the box is open the block's frame comes back after every redraw of the window:
// the module's own post-redraw hook still runs first, and is put back when the box ends.
int g_moduleRedraws = 0;
void ModuleRedraw() { ++g_moduleRedraws; }

TEST_F(BlockPositionBoxTest, TheFrameIsRedrawnAfterTheModulesRedrawWhileTheBoxIsOpen) {
  auto host = std::make_unique<ApplDllVezMu>();
  host->PostRedrawHook = ModuleRedraw;
  ModuleGlobalsRecord().host = host.get();
  struct Seen {
    ApplDllVezMu* host;
    HostVoidHook hook = nullptr, afterRedraw = nullptr;
  } seen{host.get()};
  g_moduleRedraws = 0;
  AutomationAnswerDialog("BlocksPositionBox", [](HWND dialog, const char*, void* context) {
    auto* s = static_cast<Seen*>(context);
    s->hook = s->host->PostRedrawHook;
    if (s->hook) s->hook();  // what the window's redraw calls
    s->afterRedraw = s->host->PostRedrawHook;
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  EXPECT_EQ(BlockPositionBoxRun(nullptr, 1), 0);
  EXPECT_EQ(seen.hook, BlockFrameRedrawHook);
  EXPECT_EQ(seen.afterRedraw, BlockFrameRedrawHook) << "installed again after drawing";
  EXPECT_EQ(g_moduleRedraws, 1) << "the module's hook is chained, not replaced";
  EXPECT_EQ(host->PostRedrawHook, ModuleRedraw);
  ModuleGlobalsRecord().host = nullptr;
}

TEST(BlockPositionBoxCorner, BesideTheRectangleWhereItFits) {
  const RECT work{0, 0, 1000, 800};
  const SIZE box{100, 80};
  struct Case {
    RECT rubber;
    LONG x, y;
  } const cases[] = {{{200, 200, 300, 260}, 300, 260},
                     {{850, 200, 950, 260}, 750, 260},
                     {{200, 700, 300, 760}, 300, 620},
                     {{850, 700, 950, 760}, 750, 620}};
  for (const Case& c : cases) {
    const POINT p = BlockPositionBoxCorner(c.rubber, box, work);
    EXPECT_EQ(p.x, c.x) << c.rubber.left << "," << c.rubber.top;
    EXPECT_EQ(p.y, c.y) << c.rubber.left << "," << c.rubber.top;
  }
}

// An occupied target places nothing: with the confirmation questions off it beeps; with
// them on the system's question 426 is asked in place of the beep (the box itself is the
// shell's, which this test does not load).
TEST_F(BlockPositionBoxTest, AnOccupiedTargetAsksWhenTheQuestionsAreOn) {
  SystemPathsFixture paths;
  BlockWorkState& w = BlockWork();
  w.lastColumnIndex = 4, w.lastRowIndex = 2;
  ASSERT_TRUE(BlockPlanesAllocate(w.planes));
  *logical::LogicalWordRef(1, 12, 29) = raster::kCellStopMark;
  const int32_t before = logical::LogicalWord(1, 10, 30);
  AutomationLogClear();
  EXPECT_FALSE(BlockAskWhenOccupied());
  EXPECT_EQ(PlaceBlockAt(10, 30), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, "", 0), 0) << "questions off: a beep";
  SystemPathsFixture::Confirm(1);
  EXPECT_TRUE(BlockAskWhenOccupied()) << "the switch of the system settings";
  AutomationLogClear();
  EXPECT_EQ(PlaceBlockAt(10, 30), 1);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_BEEP, "", 0), -1) << "questions on: asked, not beeped";
  EXPECT_TRUE(w.planes.Ready()) << "the point input goes on";
  EXPECT_EQ(logical::LogicalWord(1, 10, 30), before) << "nothing was placed";
}

}  // namespace
