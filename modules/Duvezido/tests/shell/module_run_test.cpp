// The cabinet layout module started by the electrical shell from its menu command on a
// copy of the sample project: its menu and toolbar in place on the layout pages of a
// mounting place, a placing command whose feature is not built telling so, its own
// menu entry picked again leaving it running, and its end giving the main window back.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "cp1250.h"
#include "volmark_fixture.h"

namespace {

namespace fs = std::filesystem;

constexpr int32_t kStartCommand = 32108;

class LayoutModuleTest : public VolmarkTest {
 protected:
  void SetUp() override {
    VolmarkTest::SetUp();
    const std::string built = TARVO_BUILD_ROOT "/TarvoWin32/";
    for (const char* name : {"Volmark/Duvezido.Dll", "Volmark/DuvezidoRc.dll"})
      fs::copy_file(built + name, drive_.Linux(std::string("TarvoWin32/") + name), fs::copy_options::skip_existing);
  }
  LRESULT Command(WPARAM id, LPARAM l = 0) { return host_->ApplWndProcChain(window_, WM_COMMAND, id, l); }
  std::string MenuTitle(int position) {
    char title[128] = "";
    GetMenuStringA(GetMenu(window_), static_cast<UINT>(position), title, sizeof title, MF_BYPOSITION);
    return cp1250::ToUtf8(title);
  }
};

TEST_F(LayoutModuleTest, TheModuleStartsOnTheLayoutPagesTellsOfUnbuiltCommandsAndEnds) {
  Start();
  SampleProjectOpened();
  const int menusBefore = GetMenuItemCount(GetMenu(window_));
  SubSystemFukctionCall(kStartCommand);
  DeliverPostedCommands();
  ASSERT_EQ(host_->ApplFunctionId, kStartCommand);
  ASSERT_NE(host_->ApplWndProcChain, nullptr) << "the module runs";
  EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "ERROR", 0), -1);
  EXPECT_EQ(GetMenuItemCount(GetMenu(window_)), menusBefore + 1);
  EXPECT_EQ(MenuTitle(1), "Szekrény&elrendezés");
  // The field state record shows the layout pages (kind 10) of a mounting place.
  const uint8_t* state = ell()->PageFieldRecord;
  ASSERT_NE(state, nullptr);
  EXPECT_EQ(state[7], 10);
  int16_t place = 0, page = 0;
  std::memcpy(&place, state + 8, 2);
  std::memcpy(&page, state + 11, 2);
  EXPECT_GE(place, 1);
  EXPECT_GE(page, 1);

  // The project tree's jump to a page of the place; a place the field does not have is
  // refused with a beep and nothing moves.
  EXPECT_EQ(Command(8805, MAKELPARAM(place, 2)), 0);
  std::memcpy(&page, state + 11, 2);
  EXPECT_EQ(page, 2);
  AutomationLogClear();
  EXPECT_EQ(Command(8805, MAKELPARAM(999, 1)), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0);
  std::memcpy(&page, state + 11, 2);
  EXPECT_EQ(page, 2);

  // The device placement window is not in this build: the user hears so.
  std::string told;
  AnswerBoxKeepingText(&told);
  EXPECT_EQ(Command(13702), 0);
  EXPECT_NE(told.find("még nem érhető el"), std::string::npos) << told;
  told.clear();
  EXPECT_EQ(Command(14661), 0);
  EXPECT_NE(told.find("szekrényelrendezés modul"), std::string::npos) << told;

  // Its own entry of the module menu leaves it running.
  EXPECT_EQ(Command(kStartCommand), 0);
  DeliverPostedCommands();
  EXPECT_NE(host_->ApplWndProcChain, nullptr);

  Command(101);
  DeliverPostedCommands();
  EXPECT_EQ(host_->ApplWndProcChain, nullptr) << "the module ended";
  EXPECT_EQ(GetMenuItemCount(GetMenu(window_)), menusBefore) << "its menu is gone";
  int16_t kept = 0;
  std::memcpy(&kept, state + 17, 2);
  EXPECT_EQ(kept, 2) << "the layout page is kept for the next start";
}

}  // namespace
