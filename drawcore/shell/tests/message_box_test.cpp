// The base's message box answers and its wrappers' texts (without the base resource
// library the platform's box stands in with the same buttons).
#include "message_box.h"
#include "shell_fixture.h"

namespace {


TEST_F(ShellTest, AnswersFollowTheButtonsTheFlagsAsk) {
  struct Case {
    uint32_t flags;
    int answer;     // the platform box's button
    int32_t result;
  } cases[] = {
      {0x24, IDYES, 6}, {0x24, IDNO, 7}, {0x23, IDCANCEL, 2}, {0x23, IDYES, 6},
      {0x40, IDOK, 1},  {0x10, IDOK, 1},
  };
  for (const Case& c : cases) {
    AutomationReset();
    AutomationAnswerMessageBox("Folytatja?", c.answer);
    EXPECT_EQ(BaseMessageBox(window_, "Folytatja?", "TarvoCAD V10.1", c.flags), c.result)
        << std::hex << c.flags << " " << c.answer;
    AutomationEvent e{};
    ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Folytatja?", 0), &e));
    const UINT buttons = e.flags & 0xF;
    EXPECT_EQ(buttons, (c.flags & 7) == 0 ? MB_OK : (c.flags & 3) ? MB_YESNOCANCEL : MB_YESNO);
  }
  EXPECT_EQ(host_->OpenMessageBoxCount, 0);
}

TEST_F(ShellTest, QuestionsFormatTheirStringButAnIdOfZeroShowsTheTextItself) {
  BoxQuestionHwnd(window_, 0, "100% kesz", 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "100% kesz", 0), 0);
  BoxQuestion(25, "C:\\TarvoWin32\\x.dat", 0);
  AutomationEvent e{};
  ASSERT_TRUE(AutomationLogGet(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "x.dat", 0), &e));
  EXPECT_STREQ(e.caption, "TarvoCAD V10.1");
  EXPECT_EQ(e.flags & MB_ICONMASK, static_cast<UINT>(MB_ICONSTOP));
  // An argument far longer than the box's buffer is cut, not written past it.
  const std::string huge(5000, 'a');
  BoxQuestion(25, huge.c_str(), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "aaaa", 0), 0);
}

}  // namespace
