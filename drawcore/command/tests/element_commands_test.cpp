// The element commands driven by mouse clicks through point input: delete and the
// delete hook, the mirrored copy beside its source, the element handed to the paste
// buffer for copy and move, a miss that beeps and keeps the command armed, and undo.
#include "command_fixture.h"

#include <vector>

#include "drawing_commands.h"
#include "drawing_settings.h"
#include "element_commands.h"
#include "mirror.h"
#include "undo.h"
#include "work_area.h"

namespace {

int g_HookCalls = 0;
int32_t DeletedByHook(int32_t) {
  ++g_HookCalls;
  return 1;
}

class ElementCommandsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    DrawingSettings& d = *host_->DrawingSettingsRecord;
    d.ActiveLayer = 1;
    d.Layers.States[0] = 1;
    host_->ElementCommandHook = nullptr;
    host_->AttribCommandHook = nullptr;
    g_HookCalls = 0;
    // A horizontal line through the pixel row 38 (user y 40) from x 20 to 60.
    const LineAttrib a{0, 2, 0};
    const double pts[4] = {20, 40, 60, 40};
    SetLine(&a, 2, pts);
    SetWriteLayer(1);
    record_write(REC_POLYLINE);
  }
  void TearDown() override {
    host_->ElementCommandHook = nullptr;
    CommandTest::TearDown();
  }

  void Start(int32_t id) {
    CreateModAttribCommand(id);
    CommandProcessing();
  }
  bool ArmedFor(int32_t id) {
    return process_->Parameter == id && process_->StepCount == 3 && process_->CurrentStep == 0;
  }
};

TEST_F(ElementCommandsTest, DeleteRemovesThePickedLineInOneUndoStepAndRearms) {
  Start(334);
  EXPECT_EQ(MessageLineText(), BaseText(28));
  ClickAt(70, 10);  // nothing there: a beep, nothing changes
  EXPECT_EQ(Lines().size(), 1u);
  EXPECT_TRUE(ArmedFor(334));
  ClickAt(40, 38);
  EXPECT_TRUE(Lines().empty());
  EXPECT_TRUE(ArmedFor(334));
  CommandUndo(1);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ElementCommandsTest, TheElementHookThatDeletedItselfKeepsTheBaseFromDeleting) {
  host_->ElementCommandHook = DeletedByHook;
  Start(334);
  ClickAt(40, 38);
  EXPECT_EQ(g_HookCalls, 1);
  EXPECT_EQ(Lines().size(), 1u);
  // The arc delete does not ask the hook; the line is not an arc either.
  Start(335);
  ClickAt(40, 38);
  EXPECT_EQ(g_HookCalls, 1);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ElementCommandsTest, MirrorWritesTheImageBesideTheSourceAndUndoTakesItBack) {
  MirrorAxisCommand(356);
  CommandProcessing();
  // The axis x = 10: pixels (10, 68) and (10, 18) are user (10, 10) and (10, 60).
  ClickAt(10, 68);
  ClickAt(10, 18);
  EXPECT_TRUE(ArmedFor(356));
  ClickAt(40, 38);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (std::vector<double>{20, 40, 60, 40}));
  ASSERT_EQ(lines[1].size(), 4u);
  EXPECT_NEAR(lines[1][0], 0, 1e-9);
  EXPECT_NEAR(lines[1][1], 40, 1e-9);
  EXPECT_NEAR(lines[1][2], -40, 1e-9);
  EXPECT_NEAR(lines[1][3], 40, 1e-9);
  EXPECT_TRUE(ArmedFor(356));
  CommandUndo(1);
  EXPECT_EQ(Lines().size(), 1u);
}

TEST_F(ElementCommandsTest, CopyAndMoveHandTheLineToThePasteBufferAtItsFirstVertex) {
  for (int32_t id : {341, 346}) {
    Start(id);
    ClickAt(40, 38);
    EXPECT_NEAR(state().PointHistory[0], 20, 1e-9);
    EXPECT_NEAR(state().PointHistory[1], 40, 1e-9);
    EXPECT_EQ(BuiltinToolbarId, id);
    DrawingDataAdress(0);
    const auto pasted = Lines();
    DrawingDataAdress(1);
    ASSERT_EQ(pasted.size(), 1u) << id;
    EXPECT_EQ(pasted[0], (std::vector<double>{0, 0, 40, 0})) << id;
    // The source stays until the placement.
    EXPECT_EQ(Lines().size(), 1u);
    ProcessClear();
  }
}

TEST_F(ElementCommandsTest, TakeOverCopiesTheLineAttributeAndSetWritesTheCurrentOne) {
  state().LineAttribSetting = LineAttrib{3, 7, 1};
  Start(361);
  ClickAt(40, 38);
  const LineAttrib taken = state().LineAttribSetting;
  EXPECT_EQ(+taken.color, 2);
  EXPECT_EQ(Lines().size(), 1u);

  state().LineAttribSetting = LineAttrib{3, 7, 1};
  Start(329);
  EXPECT_EQ(+host_->CommandMenuBits, 1);
  ClickAt(40, 38);
  ASSERT_EQ(Lines().size(), 1u);
  const LineAttrib written = state().ElementLineAttrib;
  EXPECT_EQ(+written.color, 7);
  EXPECT_EQ(+written.lineType, 3);
  CommandUndo(1);
  Lines();
  const LineAttrib back = state().ElementLineAttrib;
  EXPECT_EQ(+back.color, 2);
}


TEST_F(ElementCommandsTest, AnAttributeSetIntoAFullDrawingKeepsTheElement) {
  state().LineAttribSetting = LineAttrib{3, 7, 1};
  state().MaximumAddress = get_record_adress(1001) + 20;
  Start(329);
  ClickAt(40, 38);
  state().MaximumAddress = 268435455;
  ASSERT_EQ(Lines().size(), 1u);
  EXPECT_EQ(+state().ElementLineAttrib.color, 2);
}

}  // namespace
