// The block paste settings box over the module's resources: the orientation a block's
// size allows, the question when a symbol does not fit, the device button following
// its option, and the box's place kept between openings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "blocks/block_devices.h"
#include "blocks/block_dialog_positions.h"
#include "blocks/block_paste_box.h"
#include "blocks/block_symbols.h"
#include "blocks/block_work.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "wirograph_resources.h"

using namespace circuit;

namespace {

class BlockPasteBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resources_.loaded());
    BlockWorkState& w = BlockWork();
    w.rotation = 0;
    w.devices = 1;
    w.lastColumnIndex = 14;
    w.lastRowIndex = 8;
  }
  void TearDown() override {
    AutomationAnswerDialog("BlokkSetPasteBox", nullptr, nullptr);
    FreeBlockDeviceTables();
    BlockWork().rotation = 0;
  }
  TempDrive drive_;
  WirographResources resources_{drive_};
};

struct Visit {
  std::vector<int> clicks;
  std::vector<bool> deviceButton;  // at each -1 among the clicks
};

int ClickThrough(HWND dialog, const char*, void* context) {
  auto* visit = static_cast<Visit*>(context);
  for (int id : visit->clicks) {
    if (id == -1) {
      visit->deviceButton.push_back(IsWindowEnabled(GetDlgItem(dialog, 1106)) != 0);
      continue;
    }
    AutomationClick(dialog, id);
  }
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BlockPasteBoxTest, QuarterTurnsOnlyWhileTheColumnsFitThePageRows) {
  struct Case {
    int32_t lastColumnIndex, state, taken, rotation;
  };
  const Case cases[] = {{49, 1, 1, 1}, {50, 1, 0, 0}, {50, 2, 1, 2}, {50, 3, 0, 0}, {10, 4, 0, 0}};
  for (const Case& c : cases) {
    BlockWork().rotation = 0;
    BlockWork().lastColumnIndex = c.lastColumnIndex;
    EXPECT_EQ(BlockPasteOrientationChoose(c.state), c.taken) << c.lastColumnIndex << " " << c.state;
    EXPECT_EQ(BlockWork().rotation, c.rotation) << c.lastColumnIndex << " " << c.state;
  }
  // In the box: a refused turn beeps and keeps the orientation.
  BlockWork().rotation = 0;
  BlockWork().lastColumnIndex = 50;
  Visit visit{{20011, 20012, IDOK}, {}};
  AutomationAnswerDialog("BlokkSetPasteBox", ClickThrough, &visit);
  const int beeps = AutomationLogFind(AUTOMATION_BEEP, nullptr, 0);
  EXPECT_EQ(ShowBlockPasteBox(), IDOK);
  EXPECT_EQ(BlockWork().rotation, 2);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, beeps < 0 ? 0 : beeps), 0);
}

TEST_F(BlockPasteBoxTest, OkWithASymbolThatDoesNotFitNeedsAYes) {
  ASSERT_EQ(AllocBlockDeviceTables(), 0);
  BlockSymbolRecord& s = BlockSymbolTable()[4];
  s.used = 1;
  s.manualTarget = 9;
  s.manualFlags = 4;  // the frames agree, the points do not
  Visit visit{{IDOK}, {}};
  AutomationAnswerDialog("BlokkSetPasteBox", ClickThrough, &visit);
  // The question is not answered yes (here the electrical shell has no box to ask it
  // with): the box stays open and ends with Cancel afterwards.
  EXPECT_EQ(ShowBlockPasteBox(), IDCANCEL);
  s.manualFlags = 14;
  EXPECT_EQ(ShowBlockPasteBox(), IDOK) << "a block whose symbols fit is placed at once";
}

TEST_F(BlockPasteBoxTest, DeviceButtonFollowsTheDevicesOption) {
  ASSERT_EQ(AllocBlockDeviceTables(), 0);
  BlockDevices()->deviceCount = 1;
  Visit visit{{-1, 21008, -1}, {}};
  AutomationAnswerDialog("BlokkSetPasteBox", ClickThrough, &visit);
  EXPECT_EQ(ShowBlockPasteBox(), IDCANCEL);
  EXPECT_EQ(visit.deviceButton, (std::vector<bool>{true, false}));
  EXPECT_EQ(BlockWork().devices, 0);
}

}  // namespace
