// The plan graphics box over a settings record of the test's: the spin steps at the
// ends of the range, the style bits that narrow the grid reference choice, and the box
// answered as a designer answers it (reals typed beyond the range, a Cancel after
// edits, the defaults, the user default saved and loaded back).
#include "settings/plan_graphics_box.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "ell.h"
#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "platform_paths.h"
#include "settings/settings_box.h"
#include "stores/plan_graphics_defaults.h"
#include "win32_automation.h"

namespace {

TEST(PlanGraphicsReals, ASpinStepsOnlyWhileTheValueStaysInsideTheRange) {
  struct Case {
    double value;
    int direction;
    double expected;
  };
  const Case cases[] = {
      {0.75, 1, 0.755},  {0.75, -1, 0.745}, {2.995, 1, 3.0},   {2.996, 1, 2.996},
      {3.0, 1, 3.0},     {0.105, -1, 0.1},  {0.104, -1, 0.104}, {0.1, -1, 0.1},
      {5.0, -1, 2.995},  {0.0, 1, 0.105},
  };
  for (const Case& c : cases)
    EXPECT_NEAR(SettingsRealStep(c.value, kPlanGraphicsRealStep, 0.1, 3.0, c.direction), c.expected, 1e-12)
        << c.value << " " << c.direction;
}

TEST(PlanGraphicsStyle, AnOldDashAndTheSecondStyleBitNarrowTheChoice) {
  auto record = std::make_unique<ProjectSettingsRecord>();
  std::memset(record.get(), 0, sizeof *record);
  record->changed = 255;
  record->frameKind = '-';
  record->gridReferenceMode = 3;
  EXPECT_TRUE(PlanGraphicsStyleFix(*record));
  EXPECT_EQ(record->frameKind, 1);
  EXPECT_EQ(record->gridReferenceMode, 3);
  EXPECT_EQ(record->changed, 1);

  record->changed = 255;
  record->frameKind = 2;
  EXPECT_TRUE(PlanGraphicsStyleFix(*record));
  EXPECT_EQ(PlanGraphicsChoiceGet(*record), 1);
  EXPECT_EQ(record->changed, 1);
  EXPECT_FALSE(PlanGraphicsChoiceSet(*record, 2));
  EXPECT_EQ(PlanGraphicsChoiceGet(*record), 1);
  EXPECT_TRUE(PlanGraphicsChoiceSet(*record, 0));
  EXPECT_EQ(PlanGraphicsChoiceGet(*record), 0);

  record->changed = 255;
  EXPECT_FALSE(PlanGraphicsStyleFix(*record));
  EXPECT_TRUE(PlanGraphicsChoiceSet(*record, 0));
  EXPECT_EQ(record->changed, 255) << "an unchanged choice is no edit";
}

class PlanGraphicsBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    drive_ = std::filesystem::temp_directory_path() / ("plan-graphics-" + std::to_string(getpid()));
    std::filesystem::create_directories(drive_ / "TarvoWin32/UserSettings");
    ASSERT_TRUE(PlatformSetDriveRoot(drive_.c_str()));
    ModuleInstallRootSet("C:\\");
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleGlobalsRecord().resource = LoadLibraryA(windows);
    ASSERT_NE(ModuleGlobalsRecord().resource, nullptr);
    record_ = std::make_unique<ProjectSettingsRecord>();
    ProjectSettingsDefaults(*record_);
    PlanGraphicsDefaults(*record_);
    record_->changed = 255;
    record_->currentField = 7;
    ModuleGlobalsRecord().settings = reinterpret_cast<uint8_t*>(record_.get());
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->ProjectWritable = 1;
    ModuleGlobalsRecord().ell = ell_.get();
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ModuleGlobalsRecord().settings = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    FreeLibrary(ModuleGlobalsRecord().resource);
    ModuleGlobalsRecord().resource = nullptr;
    AutomationReset();
    std::error_code ignored;
    std::filesystem::remove_all(drive_, ignored);
  }
  // The box answered by the actions: each is a control and the text typed into it, or
  // a control clicked when the text is null.
  struct Action {
    int control;
    const char* text;
  };
  INT_PTR Run(std::initializer_list<Action> actions) {
    actions_.assign(actions.begin(), actions.end());
    AutomationAnswerDialog("SetTervGrafBox", Answer, this);
    return SetTervGrafBoxRun(owner_);
  }
  static int Answer(HWND dialog, const char*, void* context) {
    auto* self = static_cast<PlanGraphicsBoxTest*>(context);
    for (const Action& a : self->actions_) {
      if (a.text) AutomationSetText(dialog, a.control, a.text);
      else AutomationClick(dialog, a.control);
      if (a.control == 15323 || a.control == 1122) AutomationGetText(dialog, 15323, self->shown_, sizeof self->shown_);
    }
    return AUTOMATION_DIALOG_WAIT;
  }
  double Real(int i) const { return PlanGraphicsRealGet(*record_, i); }

  std::filesystem::path drive_;
  std::unique_ptr<ProjectSettingsRecord> record_;
  std::unique_ptr<Ell> ell_;
  HWND owner_ = nullptr;
  std::vector<Action> actions_;
  char shown_[32] = "";
};

TEST_F(PlanGraphicsBoxTest, OkStoresTheRealsClampedToTheirRangeAndTheChoice) {
  EXPECT_EQ(Run({{15323, "5"}, {15326, "abc"}, {15329, "1.5"}, {32104, nullptr}, {IDOK, nullptr}}), IDOK);
  EXPECT_EQ(Real(0), 3.0);
  EXPECT_EQ(Real(1), 0.1) << "a text that is no number reads as 0";
  EXPECT_EQ(Real(2), 1.5);
  EXPECT_EQ(Real(3), 1.245);
  EXPECT_EQ(record_->gridReferenceMode, 3);
  EXPECT_EQ(record_->changed, 1);
}

TEST_F(PlanGraphicsBoxTest, TheSpinButtonsStepTheShownValue) {
  EXPECT_EQ(Run({{15324, nullptr}, {15324, nullptr}, {15328, nullptr}, {IDOK, nullptr}}), IDOK);
  EXPECT_NEAR(Real(0), 0.76, 1e-12);
  EXPECT_NEAR(Real(1), 0.67, 1e-12);
}

TEST_F(PlanGraphicsBoxTest, CancelAfterEditsGivesTheWholeRecordBackAndWithoutEditsLeavesIt) {
  auto before = std::make_unique<ProjectSettingsRecord>();
  std::memcpy(before.get(), record_.get(), sizeof *before);
  EXPECT_EQ(Run({{15323, "2"}, {32103, nullptr}, {1120, nullptr}, {IDCANCEL, nullptr}}), 0);
  EXPECT_EQ(std::memcmp(before.get(), record_.get(), sizeof *before), 0);

  record_->frameKind = '-';
  std::memcpy(before.get(), record_.get(), sizeof *before);
  EXPECT_EQ(Run({{IDCANCEL, nullptr}}), 0);
  EXPECT_EQ(std::memcmp(before.get(), record_.get(), sizeof *before), 0) << "the style fix is undone as well";
}

TEST_F(PlanGraphicsBoxTest, WithTheSecondStyleBitTheWideChoicesAreRefused) {
  record_->frameKind = 2;
  record_->gridReferenceMode = 3;
  EXPECT_EQ(Run({{32104, nullptr}, {IDOK, nullptr}}), IDOK);
  EXPECT_EQ(record_->gridReferenceMode, 1);
}

TEST_F(PlanGraphicsBoxTest, TheUserDefaultIsSavedWholeAndLoadedBackKeepingTheField) {
  EXPECT_EQ(Run({{15323, "1.25"}, {1121, nullptr}, {IDCANCEL, nullptr}}), 0);
  const std::string path = (drive_ / "TarvoWin32/UserSettings/Project.Sta").string();
  ASSERT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ(std::filesystem::file_size(path), sizeof(ProjectSettingsRecord));
  EXPECT_EQ(Real(0), 0.75) << "the Cancel gave the record back";

  record_->currentField = 9;
  EXPECT_EQ(Run({{1122, nullptr}, {IDOK, nullptr}}), IDOK);
  EXPECT_EQ(Real(0), 1.25);
  EXPECT_STREQ(shown_, "1.250000");
  EXPECT_EQ(record_->currentField, 9);
  EXPECT_EQ(record_->cableCheckBits, 0);
}

TEST_F(PlanGraphicsBoxTest, AReadOnlyProjectLeavesOnlyCancelAndSave) {
  ell_->ProjectWritable = 0;
  struct Enabled {
    static int Read(HWND dialog, const char*, void* context) {
      auto* out = static_cast<std::string*>(context);
      for (int id : {IDOK, 1120, 1122, 1121, IDCANCEL}) *out += IsWindowEnabled(GetDlgItem(dialog, id)) ? '1' : '0';
      AutomationClick(dialog, IDCANCEL);
      return AUTOMATION_DIALOG_WAIT;
    }
  };
  std::string enabled;
  AutomationAnswerDialog("SetTervGrafBox", Enabled::Read, &enabled);
  EXPECT_EQ(SetTervGrafBoxRun(owner_), 0);
  EXPECT_EQ(enabled, "00011");
}

}  // namespace
