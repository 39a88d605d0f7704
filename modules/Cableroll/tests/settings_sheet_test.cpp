// The settings sheet of the cable list tables through its dialog and pages: the step
// buttons and their limits, the switches that hold each other, the inset that follows
// its cell, the defaults, Cancel and OK, and a list form template saved and loaded.
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "frame/module_shell.h"
#include "frame/user_settings.h"
#include "cableroll_generation.h"
#include "kabel_plans_settings.h"
#include "platform_paths.h"
#include "settings_pages.h"
#include "step_button_hold.h"
#include "temp_drive.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;

namespace {

std::function<void(HWND)> g_user;

class SettingsSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(CABLEROLL_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    AutomationReset();
    KabelPlansForget();
    Generation() = GenerationState{};
    std::snprintf(Generation().templatePath, sizeof Generation().templatePath, "C:\\");
    AutomationAnswerDialog("GeneralasBeallitBox", [](HWND dialog, const char*, void*) {
      g_user(dialog);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
  }
  void TearDown() override {
    AutomationReset();
    KabelPlansForget();
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  // The sheet as the user leaves it: `button` OK or Cancel after the actions.
  INT_PTR Sheet(std::function<void(HWND)> actions, int button) {
    g_user = [actions, button](HWND dialog) {
      actions(dialog);
      AutomationClick(dialog, button);
    };
    return CableListSettingsSheet(nullptr);
  }
  static void Tab(HWND dialog, int index) {
    HWND tab = GetDlgItem(dialog, kSettingsTab);
    SendMessageA(tab, TCM_SETCURSEL, static_cast<WPARAM>(index), 0);
    NMHDR n{tab, static_cast<UINT_PTR>(kSettingsTab), static_cast<UINT>(TCN_SELCHANGE)};
    SendMessageA(dialog, WM_NOTIFY, kSettingsTab, reinterpret_cast<LPARAM>(&n));
  }
  static std::string Text(HWND dialog, int id) {
    char text[64] = "";
    AutomationGetText(dialog, id, text, sizeof text);
    return text;
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
};

TEST_F(SettingsSheetTest, StepsStopAtTheirLimitsAndOkKeepsWhatThePagesEdited) {
  static std::string shown;
  KabelPlans().helyXSize = 99.8;
  EXPECT_EQ(Sheet([](HWND d) {
              Tab(d, 2);
              AutomationClick(d, 32104 + 100);
              AutomationClick(d, 32104 + 100);
              shown = Text(d, 32104);
              AutomationSetText(d, 32103, "250");   // read back clamped when the page goes
              Tab(d, 0);
              AutomationClick(d, 32101);
            }, IDOK),
            IDOK);
  EXPECT_EQ(shown, "100.00");
  EXPECT_DOUBLE_EQ(KabelPlans().helyXSize, 100);
  EXPECT_DOUBLE_EQ(KabelPlans().helyYDelta, 100);
  EXPECT_EQ(KabelPlans().pageScape, 0);
}

// The step buttons of the sheet's pages and of the generation dialog's first page are
// drawn by their dialog and step their edit on each tick of the repeat while held.
TEST_F(SettingsSheetTest, HeldStepButtonsRepeatUntilLetGo) {
  static StepButtonHold size, firstPage;
  KabelPlans().helyXSize = 50;
  Sheet([](HWND d) {
    Tab(d, 2);
    size = HoldStepButton(d, 32104 + 100, 32104);
  }, IDCANCEL);
  KabelPlans().startPage = 3;
  AutomationAnswerDialog("KabelGeneralBox", [](HWND dialog, const char*, void*) {
    firstPage = HoldStepButton(dialog, 1853, 1851);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DialogBoxParamA(resources_, "KabelGeneralBox", nullptr, CableListGenerateDlgProc, 0);
  for (const StepButtonHold* held : {&size, &firstPage}) {
    EXPECT_TRUE(held->ownerDrawn);
    EXPECT_TRUE(held->repeating);
    EXPECT_TRUE(held->stopped);
  }
  EXPECT_DOUBLE_EQ(std::atof(size.after.c_str()), 50 + KabelPlansValueDelta());
  EXPECT_EQ(firstPage.before, "3.");
  EXPECT_EQ(firstPage.after, "4.");
}

TEST_F(SettingsSheetTest, CancelGivesTheBlockBackAndTheSwitchesHoldEachOther) {
  static int32_t szamAfter = -1;
  KabelPlans().hely[kHelySzam].van = 0;
  EXPECT_EQ(Sheet([](HWND d) {
              Tab(d, 3);
              AutomationClick(d, 32103);   // the ellipse off while the designation is off
              szamAfter = KabelPlans().hely[kHelySzam].van;
            }, IDCANCEL),
            IDCANCEL);
  EXPECT_EQ(szamAfter, 1) << "one of the two stays on";
  EXPECT_EQ(KabelPlans().helyKabelVan, 1) << "Cancel gives the block back";
  EXPECT_EQ(KabelPlans().hely[kHelySzam].van, 0);
}

TEST_F(SettingsSheetTest, AnInsetFollowsItsCellDownAndTheDefaultsKeepTheStep) {
  static std::string inset;
  KabelPlansValueDelta() = 2;
  KabelPlans().steckerX = 2.5;
  KabelPlans().list[kListTipus].x = 77;
  Sheet([](HWND d) {
    Tab(d, 8);
    AutomationClick(d, 32112 + 200);   // 2.5 - 2
    inset = Text(d, 32113);
    Tab(d, 10);
    AutomationClick(d, 32101);
  }, IDOK);
  EXPECT_EQ(inset, "0.5");
  EXPECT_NE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), -1);
  EXPECT_DOUBLE_EQ(KabelPlans().list[kListTipus].x, 30) << "the defaults";
  EXPECT_DOUBLE_EQ(KabelPlansValueDelta(), 2) << "but not the step";
}

TEST_F(SettingsSheetTest, ATemplateSavedAndLoadedBringsBackEveryKey) {
  KabelPlans().coulomn = 2;
  KabelPlans().texts[kAdatText].height = 3.5;
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Forma.Cable");
  Sheet([](HWND d) {
    Tab(d, 10);
    AutomationClick(d, 32110);
  }, IDOK);
  EXPECT_STREQ(Generation().templateName, "Forma.Cable");
  KabelPlansForget();
  EXPECT_EQ(KabelPlans().coulomn, 1);
  AutomationAnswerFileDialog("GetOpenFileNameA", "C:\\Forma.Cable");
  Sheet([](HWND d) {
    Tab(d, 10);
    AutomationClick(d, 32111);
  }, IDOK);
  EXPECT_EQ(KabelPlans().coulomn, 2);
  EXPECT_DOUBLE_EQ(KabelPlans().texts[kAdatText].height, 3.5);
  EXPECT_DOUBLE_EQ(KabelPlans().listAdatY, 5) << "a key equal to its default is in the template too";
  // A cancelled file dialog changes nothing.
  KabelPlans().coulomn = 1;
  Sheet([](HWND d) {
    Tab(d, 10);
    AutomationClick(d, 32111);
  }, IDOK);
  EXPECT_EQ(KabelPlans().coulomn, 1);
}

}  // namespace
