// The chaining-list settings: a value written by hand outside its range read at its
// limit, only the changed values written back, and the dialog's Cancel putting back
// what its pages changed.
#include <gtest/gtest.h>

#include <string>

#include "fittingplans/junction_lists.h"
#include "fittingplans/fitting_plans.h"
#include "fitting_fixture.h"
#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "platform_paths.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

using namespace fitting_test;

class ChainingSettingsTest : public FittingFieldTest {
 protected:
  void SetUp() override {
    FittingFieldTest::SetUp();
    fittingplans::ChainingListSettingsForget();
    SettingsDefaultFile();
    CreateDirectoryA("C:\\TarvoWin32", nullptr);
    CreateDirectoryA("C:\\TarvoWin32\\UserSettings", nullptr);
    DeleteFileA(SettingsFilePath());
    resources_ = FittingResourcesLoad();
    ASSERT_NE(resources_, nullptr);
  }
  HMODULE resources_ = nullptr;
  void TearDown() override {
    FittingResourcesFree(resources_);
    fittingplans::ChainingListSettingsForget();
    fittingplans::CurrentChainingListSettings() = fittingplans::ChainingListSettingsDefaults();
    FittingFieldTest::TearDown();
  }
  static std::string Stored(const char* section, const char* key) {
    char text[64] = "";
    GetPrivateProfileStringA(section, key, "", text, sizeof text, SettingsFilePath());
    return text;
  }
};

TEST_F(ChainingSettingsTest, AValueOutsideItsRangeIsReadAtItsLimitAndOnlyChangesAreWritten) {
  WritePrivateProfileStringA("LancolasList", "DataDist", "500", SettingsFilePath());
  fittingplans::LoadChainingListSettings();
  EXPECT_DOUBLE_EQ(fittingplans::CurrentChainingListSettings().rowDistance, 100.0);
  EXPECT_DOUBLE_EQ(fittingplans::CurrentChainingListSettings().headerDistance, 7.0) << "a missing value keeps its default";
  fittingplans::SaveChainingListSettings();
  EXPECT_EQ(Stored("LancolasList", "HeaderDist"), "") << "unchanged: not written";
  fittingplans::CurrentChainingListSettings().headerDistance = 9.5;
  fittingplans::CurrentChainingListSettings().titleNameOffset = 40;
  fittingplans::SaveChainingListSettings();
  EXPECT_EQ(Stored("LancolasList", "HeaderDist").substr(0, 3), "9.5");
  EXPECT_EQ(Stored("LancolasList", "DataDist"), "500") << "the value read stays as it was read";
}

int TurnAndAnswer(HWND dialog, const char*, void* ok) {
  AutomationClick(dialog, 32102);
  AutomationClick(dialog, *static_cast<bool*>(ok) ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChainingSettingsTest, CancelPutsBackWhatThePagesChanged) {
  fittingplans::LoadChainingListSettings();
  bool ok = false;
  AutomationAnswerDialog("AtkotesGeneralasBeallitBox", TurnAndAnswer, &ok);
  fittingplans::JunctionGenerationSettingsBox(nullptr);
  EXPECT_EQ(fittingplans::CurrentChainingListSettings().pageUpright, 1);
  ok = true;
  fittingplans::JunctionGenerationSettingsBox(nullptr);
  EXPECT_EQ(fittingplans::CurrentChainingListSettings().pageUpright, 0);
  AutomationAnswerDialog("AtkotesGeneralasBeallitBox", nullptr, nullptr);
}

// The size buttons of the table page repeat while they are held: the press arms the
// repeat timer, each tick steps the value, the release stops it.
HWND PageWithEdit(HWND dialog, int edit) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, edit)) return child;
  return nullptr;
}

struct RepeatSeen {
  bool armed = false, stopped = false;
};

int HeaderDistanceHeld(HWND dialog, const char*, void* data) {
  auto* seen = static_cast<RepeatSeen*>(data);
  AutomationSelect(dialog, 10401, 1);
  HWND page = PageWithEdit(dialog, 32211);
  HWND up = page ? GetDlgItem(page, 32231) : nullptr;
  if (up) {
    SendMessageA(up, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 2));
    seen->armed = AutomationTimerInterval(page, 32000) != 0;
    // Each tick posts the button's command.
    for (int i = 0; i < 3; ++i) SendMessageA(page, WM_TIMER, 32000, 0);
    for (MSG m; PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE);) DispatchMessageA(&m);
    SendMessageA(up, WM_LBUTTONUP, 0, MAKELPARAM(2, 2));
    seen->stopped = AutomationTimerInterval(page, 32000) == 0;
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(ChainingSettingsTest, TheSizeButtonsRepeatWhileHeld) {
  fittingplans::LoadChainingListSettings();
  RepeatSeen seen;
  AutomationAnswerDialog("AtkotesGeneralasBeallitBox", HeaderDistanceHeld, &seen);
  fittingplans::JunctionGenerationSettingsBox(nullptr);
  AutomationAnswerDialog("AtkotesGeneralasBeallitBox", nullptr, nullptr);
  EXPECT_TRUE(seen.armed);
  EXPECT_TRUE(seen.stopped);
  EXPECT_GE(fittingplans::CurrentChainingListSettings().headerDistance, 7.0 + 3 * 0.5) << "three ticks of the held button";
}

}  // namespace
