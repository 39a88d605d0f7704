// The plan nature settings box as the analysis module opens it, through its real window:
// its frame is fitted so that the whole client area of the template shows, on the screen.
#include <gtest/gtest.h>

#include <vector>

#include "frame/module_globals.h"
#include "module_resources.h"
#include "base/diradar_page_redraw.h"
#include "settings/plan_nature_box.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

namespace {

TEST(PlanNatureSettings, TheFrameIsFittedToTheClientAreaOnTheScreen) {
  TempDrive drive;
  DiradarResources resources;
  ASSERT_TRUE(resources.Loaded());
  std::vector<uint8_t> settings(15423, 0);
  ModuleGlobalsRecord().settings = settings.data();
  AutomationReset();
  static RECT frame, client;
  AutomationAnswerDialog("SetPlanNatureBox", [](HWND dialog, const char*, void*) {
    GetWindowRect(dialog, &frame);
    GetClientRect(dialog, &client);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  // The box as the settings module opens it, then as this module does.
  EXPECT_EQ(settings::SetPlanNatureBoxShow(nullptr), 0);
  const RECT plain = client;
  EXPECT_EQ(PlanNatureSettingsBoxShow(nullptr), 0);
  EXPECT_GE(client.right, plain.right);
  EXPECT_GE(client.bottom, plain.bottom);
  EXPECT_LE(frame.right, GetSystemMetrics(SM_CXSCREEN));
  EXPECT_LE(frame.bottom, GetSystemMetrics(SM_CYSCREEN));
  AutomationReset();
  ModuleGlobalsRecord().settings = nullptr;
}

}  // namespace
