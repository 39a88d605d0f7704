// The plan settings dialog through its templates in the module's resources: Cancel after
// edits on several pages gives the settings back whole; a lower limit that is another
// setting holds; the table page without the table form leaves only its two radios on;
// the defaults keep the step value; OK keeps the last page's edits.
#include "../editor/material_plans_dialog.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "dialog_answer.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "materialsedit/materials_plan_settings.h"
#include "tip_probe.h"
#include "win32_automation.h"
#include "win32_commctrl.h"

using namespace modulekit;

namespace {

namespace fs = std::filesystem;

// The page the dialog shows: its child dialog that holds `control`.
HWND Page(HWND dialog, int control) {
  for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
    if (GetDlgItem(child, control)) return child;
  return nullptr;
}

void TabSelect(HWND dialog, int tab) {
  HWND tabs = GetDlgItem(dialog, 1651);
  TabCtrl_SetCurSel(tabs, tab);
  NMHDR n{tabs, 1651, static_cast<UINT>(TCN_SELCHANGE)};
  SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&n));
}

void Type(HWND page, int id, const char* text) {
  AutomationSetText(page, id, text);
  SendMessageA(page, WM_COMMAND, MAKEWPARAM(id, EN_KILLFOCUS), reinterpret_cast<LPARAM>(GetDlgItem(page, id)));
}

class MaterialPlansDialogTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    fs::create_directories(drive_.Linux("TarvoWin32/Volmark"));
    fs::copy_file(MATERIALS_RC, drive_.Linux("TarvoWin32/Volmark/MaterialsRc.dll"));
    resources_ = LoadLibraryA("C:\\TarvoWin32\\Volmark\\MaterialsRc.dll");
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    materialsedit::MaterialPlans().plans = materialsedit::MaterialPlansRecord{};
    materialsedit::MaterialPlansPage() = 0;
  }
  void TearDown() override {
    AutomationAnswerDialog("GeneralasBeallitBox", nullptr, nullptr);
    materialsedit::MaterialPlans().plans = materialsedit::MaterialPlansRecord{};
    ModuleResourceInstance() = nullptr;
    if (resources_) FreeLibrary(resources_);
    SegbaseTest::TearDown();
  }
  INT_PTR Run(Handler handler) {
    Handler run = std::move(handler);
    AutomationAnswerDialog("GeneralasBeallitBox", RunHandler, &run);
    return DialogBoxParamA(resources_, "GeneralasBeallitBox", nullptr, materialsedit::MaterialPlansDlgProc, 0);
  }

  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  HINSTANCE resources_ = nullptr;
};

TEST_F(MaterialPlansDialogTest, CancelGivesTheSettingsBackAfterEditsOnSeveralPages) {
  materialsedit::MaterialPlansRecord& p = materialsedit::MaterialPlans().plans;
  p.TableFormat = 1;
  const materialsedit::MaterialPlansRecord before = p;
  bool tableRadiosOnly = false;
  Run([&](HWND dialog) {
    HWND table = Page(dialog, 32119);
    ASSERT_NE(table, nullptr);
    Type(table, 32105, "55");
    AutomationClick(table, 32101);   // the simple form: only the radios stay on
    tableRadiosOnly = IsWindowEnabled(GetDlgItem(table, 32101)) && IsWindowEnabled(GetDlgItem(table, 32102)) &&
                      !IsWindowEnabled(GetDlgItem(table, 32105)) && !IsWindowEnabled(GetDlgItem(table, 32120)) &&
                      !IsWindowEnabled(GetDlgItem(table, 32104));
    TabSelect(dialog, 2);
    HWND lines = Page(dialog, 32110);
    ASSERT_NE(lines, nullptr);
    Type(lines, 32102, "9");
    TabSelect(dialog, 5);
    AutomationClick(Page(dialog, 32111), 32101);   // the defaults
    Type(Page(dialog, 32111), 32102, "3");          // the step value
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_TRUE(tableRadiosOnly);
  EXPECT_EQ(p.ValueDelta, 3) << "the step value is kept beside the settings";
  materialsedit::MaterialPlansRecord undone = p;
  undone.ValueDelta = before.ValueDelta;
  EXPECT_EQ(std::memcmp(&undone, &before, sizeof p), 0) << "every page's edit is undone";
  EXPECT_EQ(materialsedit::MaterialPlansPage(), 5) << "the page shown last opens next time";
}

// The table page's and the template page's buttons show their tips from the module's texts.
TEST_F(MaterialPlansDialogTest, ThePagesButtonsShowTheirTips) {
  std::vector<std::pair<int, bool>> shown;
  Run([&](HWND dialog) {
    for (int id : {32120, 32121}) shown.emplace_back(id, TipShows(Page(dialog, 32119), id));
    TabSelect(dialog, 5);
    for (int id : {32110, 32111}) shown.emplace_back(id, TipShows(Page(dialog, 32111), id));
    AutomationClick(dialog, IDCANCEL);
  });
  EXPECT_EQ(shown, (std::vector<std::pair<int, bool>>{{32120, true}, {32121, true}, {32110, true}, {32111, true}}));
}

TEST_F(MaterialPlansDialogTest, OKKeepsTheEditsWithinTheirLimitsAndTheDefaultsKeepTheStep) {
  materialsedit::MaterialPlansRecord& p = materialsedit::MaterialPlans().plans;
  p.TetelIn = 40;
  p.ValueDelta = 2;
  p.Line1Dist = 9;
  materialsedit::MaterialPlansPage() = 2;
  Run([&](HWND dialog) {
    HWND lines = Page(dialog, 32110);
    ASSERT_NE(lines, nullptr);
    AutomationSetText(lines, 32110, "12");   // below the item column
    AutomationSetText(lines, 32104, "7.25");
    TabSelect(dialog, 3);                    // the page stores its values as it goes
    HWND prices = Page(dialog, 32111);
    ASSERT_NE(prices, nullptr);
    AutomationClick(prices, 32211);          // a step by the step value
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(p.QuantityIn, 40) << "never below the item column";
  EXPECT_EQ(p.Line2Dist, 7.25);
  EXPECT_EQ(p.OneIn, materialsedit::MaterialPlansRecord{}.OneIn + 2);

  materialsedit::MaterialPlansPage() = 5;
  Run([&](HWND dialog) {
    AutomationClick(Page(dialog, 32111), 32101);
    AutomationClick(dialog, IDOK);
  });
  EXPECT_EQ(p.Line1Dist, materialsedit::MaterialPlansRecord{}.Line1Dist);
  EXPECT_EQ(p.ValueDelta, 2) << "the step value is no setting of the defaults";
}

}  // namespace
