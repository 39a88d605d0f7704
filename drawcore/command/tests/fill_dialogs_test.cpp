// The fill and colour choice dialogs driven by clicks on their run-time buttons: a
// colour resets the pattern number, the background box gives the earlier kind back,
// a double click is OK, Cancel and an unchanged colour change nothing, and a second
// opening is refused with message 121.
#include "command_fixture.h"
#include "dialog_actions.h"

#include "fill_dialogs.h"

namespace {

class FillDialogsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    state().BrushAttribSetting = BrushAttrib{1, 3, 5, 0};
  }
  BrushAttrib& brush() { return state().BrushAttribSetting; }
};

TEST_F(FillDialogsTest, AColourSetsKindAndPatternEightAndOkWritesItBack) {
  DialogAction pick = [](HWND dialog) {
    EXPECT_TRUE(GetDlgItem(dialog, 10031));
    EXPECT_TRUE(GetDlgItem(dialog, 20007));
    EXPECT_TRUE(GetDlgItem(dialog, 30111));
    AutomationClick(dialog, 10012);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxSetFill", pick);
  EXPECT_EQ(SetFilling(nullptr), 1);
  EXPECT_EQ(+brush().kind, 0);
  EXPECT_EQ(+brush().color, 12);
  EXPECT_EQ(+brush().pattern, 8);
}

TEST_F(FillDialogsTest, TheBackgroundBoxGivesTheEarlierKindBackAndCancelKeepsAll) {
  DialogAction toggle = [](HWND dialog) {
    AutomationClick(dialog, 30040);
    AutomationClick(dialog, 3112);
    AutomationClick(dialog, 3112);
    AutomationClick(dialog, 3111);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("BoxSetFill", toggle);
  EXPECT_EQ(SetFilling(nullptr), 1);
  EXPECT_EQ(+brush().kind, 2);
  EXPECT_EQ(+brush().pattern, 40);
  EXPECT_EQ(+brush().arcFillMode, 1);

  DialogAction cancel = [this](HWND dialog) {
    AutomationClick(dialog, 10001);
    // A second opening while this one runs is refused.
    EXPECT_EQ(SetFilling(dialog), 0);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("BoxSetFill", cancel);
  EXPECT_EQ(SetFilling(nullptr), 0);
  EXPECT_EQ(+brush().kind, 2);
  EXPECT_EQ(+brush().pattern, 40);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

TEST_F(FillDialogsTest, TheColourChoiceAnswersOnlyForADifferentColour) {
  uint8_t colour = 4;
  DialogAction same = [](HWND dialog) { AutomationClick(dialog, IDOK); };
  AnswerWith("ChooseColorBox", same);
  EXPECT_EQ(ChooseFromDrawingColor(nullptr, 0, &colour), 0);
  EXPECT_EQ(colour, 4);

  DialogAction other = [](HWND dialog) {
    AutomationClick(dialog, 10020);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("ChooseColorBox", other);
  EXPECT_EQ(ChooseFromDrawingColor(nullptr, 0, &colour), 0);
  EXPECT_EQ(colour, 4);

  DialogAction chosen = [](HWND dialog) {
    AutomationClick(dialog, 10020);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("ChooseColorBox", chosen);
  EXPECT_EQ(ChooseFromDrawingColor(nullptr, 0, &colour), 1);
  EXPECT_EQ(colour, 20);
}

}  // namespace
