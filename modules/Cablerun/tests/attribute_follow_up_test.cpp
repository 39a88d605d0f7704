// What follows the attribute dialog of a picked channel or comb: OK and the close button
// end the pick command with the idle prompt, Cancel and the dialog's pick button start
// it again for the next element; the channel and the comb dialog alike.
#include <cstring>
#include <vector>

#include "cablerun_frame.h"
#include "pick/cable_pick_command.h"
#include "channels/channel_delete_command.h"
#include "channels/channel_drawing.h"
#include "channels/channel_geometry.h"
#include "channels/channel_joining.h"
#include "combs/comb_attrib_dialog.h"
#include "combs/comb_command.h"
#include "combs/comb_element.h"
#include "command_sequencer.h"
#include "drawing_fixture.h"
#include "frame/module_globals.h"
#include "identify.h"
#include "base/analysis_settings.h"
#include "base/state_files.h"
#include "win32_automation.h"

namespace {

const CommandProcess* Running() { return ProcessParam(ProcessParamGet()); }

int ClickButton(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, *static_cast<const int*>(context));
  return AUTOMATION_DIALOG_DONE;
}

int32_t FirstGroupOf(int32_t graphicType) {
  DrawingDataAdress(1);
  rewind_record();
  for (uint8_t t = next_record(REC_GROUP_START, 1); t != 0; t = next_record(REC_GROUP_START, 1))
    if (t == REC_GROUP_START && GetGrafikType() == graphicType) return get_record_adress(1002);
  return 0;
}

class AttributeFollowUp : public DrawingTest {
 protected:
  void SetUp() override {
    DrawingTest::SetUp();
    AutomationReset();
    keptPlanning_ = ChannelPlanningSettingsRecord();
    keptStandards_ = ChannelStandards();
    keptComb_ = CombDialog();
    keptEditable_ = CablerunModule().fieldEditable;
    CablerunModule().fieldEditable = 1;
  }
  void TearDown() override {
    AutomationReset();
    ProcessClear();
    CableRunningCommand() = 0;
    ChannelPlanningSettingsRecord() = keptPlanning_;
    ChannelStandards() = keptStandards_;
    CombDialog() = keptComb_;
    CablerunModule().fieldEditable = keptEditable_;
    DrawingTest::TearDown();
  }
  // The group picked at `at` by the pick command, its dialog answered with `button`;
  // true when the pick command runs again afterwards.
  bool PickedAndAnswered(const char* box, int32_t group, const double* at, int button) {
    ProcessClear();
    CableRunningCommand() = 13861;
    AutomationAnswerDialog(box, ClickButton, &button);
    SetIndentJel(group);
    EXPECT_EQ(CableGroupPick(248, at), 1);
    EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, box, 0), 0) << box;
    const CommandProcess* running = Running();
    return running->StepCount > 1 && running->StepFunctions[1] == CablePickStep;
  }
  ChanelPlanningSettings keptPlanning_;
  ChannelStandardState keptStandards_;
  CombDialogState keptComb_;
  int32_t keptEditable_ = 0;
};

struct FollowUpCase {
  int button;
  bool picksAgain;
};
constexpr FollowUpCase kFollowUps[] = {{IDOK, false}, {7, false}, {IDCANCEL, true}, {13861, true}};

TEST_F(AttributeFollowUp, OkAndCloseEndThePickCommandCancelAndPickGoOnPicking) {
  const double p[2] = {0, 0}, q[2] = {2000, 0};
  ChannelStandard standard = ChannelStandardDefault();
  standard.leftHalfWidth = standard.rightHalfWidth = 150;
  CreateChanelElement(p, q, 0, 0, standard);
  CombCommandState& comb = CombCommand();
  CombSettingsDefaults(comb.settings);
  comb.channelPoint[0] = 1000;
  comb.channelPoint[1] = 0;
  ASSERT_TRUE(PlaceComb(1000, 500));

  for (const FollowUpCase& c : kFollowUps) {
    const int32_t channel = FirstGroupOf(kChanelGroupType);
    ASSERT_NE(channel, 0);
    const double onChannel[2] = {400, 0};
    AutomationLogClear();
    EXPECT_EQ(PickedAndAnswered("KabelChanelAttribBox", channel, onChannel, c.button), c.picksAgain)
        << "channel, button " << c.button;

    const int32_t placed = FirstGroupOf(kCombGroupType);
    ASSERT_NE(placed, 0);
    const double onComb[2] = {1000, 0};
    AutomationLogClear();
    EXPECT_EQ(PickedAndAnswered("KabelCombAttribBox", placed, onComb, c.button), c.picksAgain)
        << "comb, button " << c.button;
  }
}

}  // namespace
