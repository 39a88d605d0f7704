// "MultiFieldBox" through its real window from the module's resource library: its
// option boxes edit their words of the settings record, Cancel starts nothing and still
// gives the changed field marks back to the record, and every control the dialog
// answers is in the template.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/analysis_state.h"
#include "cp1250.h"
#include "dialogs/check_dialogs.h"
#include "dialogs/field_select.h"
#include "frame/module_globals.h"
#include "platform_paths.h"
#include "stores/project_data.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;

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

// The field list of both boxes that share its record: six columns titled from string
// 20001 on at their default widths while UserList.ini keeps none; a width the user
// changed comes back at the next opening, and the reset of the system menu gives all
// six their defaults again.
TEST_F(MultiFieldDialog, TheFieldListHasItsSixColumnsAndTheResetGivesEachItsWidth) {
  struct Columns {
    std::vector<int> widths;
    std::vector<std::string> titles;
    std::vector<int> afterReset;
  };
  static Columns seen;
  static int widen;
  const auto look = [](HWND dialog, const char*, void*) {
    HWND list = GetDlgItem(dialog, 1819);
    seen = Columns{};
    for (int c = 0; c < 8; ++c) {
      char title[64] = "";
      LVCOLUMNA column{};
      column.mask = LVCF_WIDTH | LVCF_TEXT;
      column.pszText = title;
      column.cchTextMax = sizeof title;
      if (!SendMessageA(list, LVM_GETCOLUMNA, static_cast<WPARAM>(c), reinterpret_cast<LPARAM>(&column))) break;
      seen.widths.push_back(column.cx);
      seen.titles.push_back(title);
    }
    if (widen) SendMessageA(list, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(widen, 0));
    else SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
    for (int c = 0; c < 6; ++c)
      seen.afterReset.push_back(static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(c), 0)));
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  };
  const std::vector<int> defaults = {38, 59, 225, 225, 62, 50};
  std::vector<std::string> titles;
  for (const char* t : {"Sz.", "Jel", "Megnevezés", "Leírás", "Állapot", "Megjegyzés"}) titles.push_back(cp1250::FromUtf8(t));
  for (const char* box : {"MultiFieldBox", "MultiCheckBox"}) {
    AutomationAnswerDialog(box, look, nullptr);
    const auto open = [&] {
      if (std::strcmp(box, "MultiFieldBox") == 0) OpenMultiFieldBox(nullptr);
      else MultiCheckCommand(nullptr);
    };
    widen = 300;
    open();
    if (std::strcmp(box, "MultiFieldBox") == 0) {
      EXPECT_EQ(seen.widths, defaults) << box;
      EXPECT_EQ(seen.titles, titles) << box;
    }
    widen = 0;
    open();
    ASSERT_EQ(seen.widths.size(), 6u) << box;
    EXPECT_EQ(seen.widths[2], 300) << box << ": the changed width is kept in UserList.ini";
    EXPECT_EQ(seen.titles, titles) << box;
    EXPECT_EQ(seen.afterReset, defaults) << box;
  }
}

}  // namespace
