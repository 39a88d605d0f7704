// The line and text attribute dialogs and the text entry driven by clicks: standards
// recalled, stored and matched by themselves, steps kept within their bounds, OK
// writing back and Cancel leaving the attributes and the work-area text as they were.
#include "command_fixture.h"
#include "dialog_actions.h"

#include "attribute_dialogs.h"
#include "cp1250.h"

namespace {

// Drives modal dialogs from inside: each test registers an action under a dialog's name with
// AnswerWith, then calls the opening function, and the action clicks while that call is running.
// The fixture seeds known line and text settings, six standards of each kind and a work-area text.
// The tests then compare the return value and the shared state, 1 standing for OK and 0 for Cancel
// or a refused opening.
class AttributeDialogsTest : public CommandTest {
 protected:
  void SetUp() override {
    CommandTest::SetUp();
    BaseState& s = state();
    // Matches none of the standards seeded below; with width 3 instead of 2 it would equal the one
    // at index 2.
    s.LineAttribSetting = LineAttrib{0, 5, 2};
    s.LineStandard = -1;
    for (int i = 0; i < 6; ++i) s.LineStandards[i] = LineAttrib{i % 5, i + 1, i};
    s.LineStandards[2] = LineAttrib{0, 5, 3};
    TextAttrib t{};
    t.color = 1;
    // Just under the limit, so that a step up has to be cut off at 127.
    t.height = 126.8;
    t.width = 2.0;
    s.TextAttribSetting = t;
    s.TextStandard = -1;
    for (int i = 0; i < 6; ++i) {
      s.TextStandards[i] = t;
      s.TextStandards[i].height = 2.5 + i;
    }
    // The copy below brings no terminator; the zeros written here end the string.
    std::memset(s.TextCharacters, 0, sizeof s.TextCharacters);
    std::memcpy(s.TextCharacters, "eredeti", 7);
    s.CharacterCount = 7;
  }
};

TEST_F(AttributeDialogsTest, AWidthThatMakesAStandardSelectsItAndOkWritesBack) {
  DialogAction width = [](HWND dialog) {
    AutomationClick(dialog, 2023);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("SetLineAttribBox", width);
  EXPECT_EQ(SetLineAttrib(nullptr), 1);
  EXPECT_EQ(+state().LineAttribSetting.width, 3);
  // The stored number counts from one: the match is at index 2.
  EXPECT_EQ(+state().LineStandard, 3);
}

TEST_F(AttributeDialogsTest, RecallStoreAndCancel) {
  DialogAction cancel = [](HWND dialog) {
    // The recalled standard must affect just the dialog, so after Cancel the width is still 2 and
    // no standard is selected.
    AutomationClick(dialog, 2105);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("SetLineAttribBox", cancel);
  EXPECT_EQ(SetLineAttrib(nullptr), 0);
  EXPECT_EQ(+state().LineAttribSetting.width, 2);
  EXPECT_EQ(+state().LineStandard, -1);

  DialogAction slot = [](HWND dialog) {
    AutomationClick(dialog, 2106);
    AutomationClick(dialog, IDOK);
  };
  // Registered before the line dialog opens, because the click on 2100 brings up this second
  // dialog inside it.
  AnswerWith("SetStandard", slot);
  DialogAction store = [](HWND dialog) {
    AutomationClick(dialog, 2026);
    AutomationClick(dialog, 2100);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("SetLineAttribBox", store);
  EXPECT_EQ(SetLineAttrib(nullptr), 1);
  EXPECT_EQ(+state().LineStandard, 6);
  // The slot was seeded with colour 6 and width 5, so width 6 and colour 5 show that the dialog's
  // values replaced it.
  EXPECT_EQ(+state().LineStandards[5].width, 6);
  EXPECT_EQ(+state().LineStandards[5].color, 5);
}

TEST_F(AttributeDialogsTest, TheHeightStopsAt127AndCancelKeepsAttributeAndText) {
  DialogAction up = [](HWND dialog) {
    AutomationClick(dialog, 2031);
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("SetTextAttribBox", up);
  EXPECT_EQ(SetTextAttrib(nullptr), 1);
  EXPECT_DOUBLE_EQ(state().TextAttribSetting.height, 127.0);
  EXPECT_DOUBLE_EQ(state().ElementTextAttrib.height, 127.0);
  EXPECT_STREQ(state().TextCharacters, "eredeti");

  // Taken after the first OK, so the height to be preserved by Cancel is 127.
  const TextAttrib before = state().TextAttribSetting;
  DialogAction cancel = [this](HWND dialog) {
    // The sample shows its own text meanwhile; a second opening is refused.
    EXPECT_STREQ(state().TextCharacters, "Abcdef");
    EXPECT_EQ(SetTextAttrib(dialog), 0);
    // The dialog is changed before Cancel; an untouched one would prove nothing about restoring.
    AutomationClick(dialog, 2102);
    AutomationClick(dialog, 2039);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("SetTextAttribBox", cancel);
  EXPECT_EQ(SetTextAttrib(nullptr), 0);
  EXPECT_EQ(std::memcmp(&before, &state().TextAttribSetting, sizeof before), 0);
  EXPECT_STREQ(state().TextCharacters, "eredeti");
  EXPECT_EQ(+state().CharacterCount, 7);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), 0);
}

TEST_F(AttributeDialogsTest, TheTextEntryPutsTheTextIntoTheWorkArea) {
  DialogAction type = [](HWND dialog) {
    AutomationSetText(dialog, 305, "Kábelrendező");
    AutomationClick(dialog, IDOK);
  };
  AnswerWith("SetTextStringBox", type);
  EXPECT_EQ(OpenTextEntry(), 1);
  // The source literal is UTF-8 while the work area holds cp1250: the word has 14 bytes in the
  // first and 12 in the second, and the count must be 12.
  const std::string want = cp1250::FromUtf8("Kábelrendező");
  EXPECT_EQ(std::string(state().TextCharacters), want);
  EXPECT_EQ(+state().CharacterCount, static_cast<int32_t>(want.size()));

  DialogAction cancel = [](HWND dialog) { AutomationClick(dialog, IDCANCEL); };
  AnswerWith("SetTextStringBox", cancel);
  EXPECT_EQ(OpenTextEntry(), 0);
  // Cancel must keep the text entered by the previous OK.
  EXPECT_EQ(std::string(state().TextCharacters), want);
}

}  // namespace

namespace {

POINT WindowCorner(HWND window) {
  RECT r{};
  GetWindowRect(window, &r);
  return POINT{r.left, r.top};
}

// The text entry opens where the user last left it when that place is inside the
// drawing window, and remembers where it is moved to; a place outside is not used.
TEST_F(AttributeDialogsTest, TheTextEntryReopensWhereItWasLeftInsideTheWindow) {
  HWND main = host_->MainWindowHandle;
  ASSERT_NE(main, nullptr);
  state().TextEntryPosition[0] = 40;
  state().TextEntryPosition[1] = 30;
  POINT opened{}, expected{40, 30};
  // The stored position is relative to the drawing window's client area, while window rectangles
  // are in screen coordinates.
  ClientToScreen(main, &expected);
  DialogAction move = [&](HWND dialog) {
    opened = WindowCorner(dialog);
    // Moving by (25, 15) from (40, 30) must be remembered as (65, 45), even though the dialog is
    // then cancelled.
    SetWindowPos(dialog, nullptr, expected.x + 25, expected.y + 15, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("SetTextStringBox", move);
  EXPECT_EQ(OpenTextEntry(), 0);
  EXPECT_EQ(opened.x, expected.x);
  EXPECT_EQ(opened.y, expected.y);
  EXPECT_EQ(state().TextEntryPosition[0], 65);
  EXPECT_EQ(state().TextEntryPosition[1], 45);

  state().TextEntryPosition[0] = -3000;
  state().TextEntryPosition[1] = -3000;
  POINT outside{-3000, -3000};
  ClientToScreen(main, &outside);
  DialogAction look = [&](HWND dialog) {
    opened = WindowCorner(dialog);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("SetTextStringBox", look);
  EXPECT_EQ(OpenTextEntry(), 0);
  // The place chosen instead is left open; the test demands merely that the stored one is not
  // used.
  EXPECT_NE(opened.x, outside.x);
}

// The history and keyboard buttons of the text entry tell what they do when the mouse
// rests on them.
TEST_F(AttributeDialogsTest, TheTextEntrysButtonsHaveTheirTooltips) {
  host_->MouseModeBits = 0x20;
  host_->ToolWindowDelay = 750;
  // Both start at the opposite of what is expected, so the test fails if the action never runs.
  UINT armed = 0, elsewhere = 1;
  DialogAction rest = [&](HWND dialog) {
    // Sending the message directly imitates the mouse resting on the button without moving the
    // real cursor.
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, 653)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    armed = AutomationTimerInterval(dialog, 32200);
    // Comes second on purpose: the timer armed by the first button must be gone once the mouse is
    // over OK.
    SendMessageA(dialog, WM_SETCURSOR, reinterpret_cast<WPARAM>(GetDlgItem(dialog, IDOK)),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
    elsewhere = AutomationTimerInterval(dialog, 32200);
    AutomationClick(dialog, IDCANCEL);
  };
  AnswerWith("SetTextStringBox", rest);
  EXPECT_EQ(OpenTextEntry(), 0);
  EXPECT_GT(armed, 0u);
  EXPECT_EQ(elsewhere, 0u);
}

}  // namespace
