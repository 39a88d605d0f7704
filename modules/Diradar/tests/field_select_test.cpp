// "MultiFieldBox" through its real window from the module's resource library: its
// option boxes edit their words of the settings record, Cancel starts nothing and still
// gives the changed field marks back to the record, and every control the dialog
// answers is in the template.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "base/analysis_state.h"
#include "dialogs/field_select.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "stores/project_data.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"

namespace {

class MultiFieldDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(DIRADAR_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    settings_.assign(15423, 0);
    ModuleGlobalsRecord().settings = settings_.data();
    AutomationReset();
    // Fields 1 and 3 in use.
    ProjectFieldTitles().flag[0] = 2;
    ProjectFieldTitles().flag[2] = 2;
  }
  void TearDown() override {
    AutomationReset();
    ProjectFieldTitles().flag[0] = ProjectFieldTitles().flag[2] = 0;
    ModuleGlobalsRecord().settings = nullptr;
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
  }
  int32_t Word(int offset) {
    int32_t v;
    std::memcpy(&v, settings_.data() + offset, 4);
    return v;
  }
  TempDrive drive_;
  HINSTANCE resources_ = nullptr;
  std::vector<uint8_t> settings_;
};

struct Clicks {
  std::vector<int> ids;
  std::vector<int> missing;
};

TEST_F(MultiFieldDialog, OptionsEditTheirWordsAndCancelKeepsTheMarksWithoutARun) {
  // Field 2 is marked though it is not in use: the box drops its mark.
  settings_[6646 + 1] = 1;
  static Clicks clicks;
  clicks = Clicks{{32104, 32106, 1713, 10611, 32103, 2061}, {}};
  AutomationAnswerDialog("MultiFieldBox", [](HWND dialog, const char*, void*) {
    for (int id : {1819, 1713, 1712, 1715, 1714, 1721, 1720, 1717, 1716, 10610, 10611, 10616, 10617, 32104, 32204,
                   32105, 32205, 32106, 32206, 32102, 32107, 32103, 32122, 2061, 2062, 2063, 32305, 2082, IDOK,
                   IDCANCEL})
      if (!GetDlgItem(dialog, id)) clicks.missing.push_back(id);
    for (int id : clicks.ids) AutomationClick(dialog, id);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  OpenMultiFieldBox(nullptr);
  EXPECT_TRUE(clicks.missing.empty()) << clicks.missing.size();
  EXPECT_EQ(Word(6642), 1 | 4);
  EXPECT_EQ(Word(3830), 1);
  EXPECT_EQ(Word(3826), 1);
  EXPECT_EQ(static_cast<uint32_t>(Word(6630)), 0x80000000u);
  EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "Diradar_M", 0), -1) << "Cancel starts no run";
  // The used fields were marked; the marks went back into the record, which is changed.
  EXPECT_EQ(settings_[6646 + 0], 1);
  EXPECT_EQ(settings_[6646 + 1], 0);
  EXPECT_EQ(settings_[6646 + 2], 1);
  EXPECT_EQ(settings_[0], 1);
}

TEST_F(MultiFieldDialog, EachTaskButtonEndsTheBoxWithItsRunMode) {
  const struct {
    int button;
    int32_t mode;
  } cases[] = {{IDOK, 14}, {1712, 15}, {1714, 16}, {1720, 17}, {32204, 18}, {32205, 19}, {32206, 20}, {1716, 21}};
  for (const auto& c : cases) {
    static int button;
    button = c.button;
    static INT_PTR result;
    AutomationAnswerDialog("MultiFieldBox", [](HWND dialog, const char*, void*) {
      // The potential pass is offered only with the potential numbering; its button is
      // pressed here through the dialog's command all the same.
      SendMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(button), 0);
      return AUTOMATION_DIALOG_DONE;
    }, nullptr);
    result = DialogBoxParamA(resources_, "MultiFieldBox", nullptr, FieldSelectDlgProc, 0);
    EXPECT_EQ(result, c.mode) << c.button;
  }
}

}  // namespace
