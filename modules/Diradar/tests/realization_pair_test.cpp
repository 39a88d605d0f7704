// The boss and controller of the realization box's title block data through its real
// windows: the default pair a new change entry takes and the picker's three buttons read
// the user's, the project header's and the current field header's names; a pair the
// designer takes is copied whole, also a name its source leaves empty.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/list_ctrl.h"
#include "module_resources.h"
#include "plan_nature.h"
#include "dialogs/realization_dialog.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

void Put(void* record, size_t at, const std::string& text) {
  char* to = static_cast<char*>(record) + at;
  std::memset(to, 0, 31);
  std::memcpy(to, text.data(), text.size());
}

class RealizationPair : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(resources_.Loaded());
    settings_.assign(15423, 0);
    ModuleGlobalsRecord().settings = settings_.data();
    ell_ = std::make_unique<Ell>();
    std::memset(ell_.get(), 0, sizeof(Ell));
    ell_->PlanNature = reinterpret_cast<uint8_t*>(&record_);
    std::memset(&record_, 0, sizeof record_);
    std::strcpy(ell_->Identification.Boss, "Felhasznalo Fonok");
    std::strcpy(ell_->Identification.Controller, "Felhasznalo Ellenor");
    ModuleGlobalsRecord().ell = ell_.get();
    keptProject_ = ProjectHeader();
    keptField_ = CurrentFieldHeader();
    // The role names where the project manager writes them: controller, then boss.
    Put(&ProjectHeader(), 126, cp1250::FromUtf8("Projekt Ellenőr"));
    Put(&ProjectHeader(), 219, cp1250::FromUtf8("Projekt Főnök"));
    Put(&CurrentFieldHeader(), 144, cp1250::FromUtf8("Mező Ellenőr"));
    Put(&CurrentFieldHeader(), 237, cp1250::FromUtf8("Mező Főnök"));
    // A change entry of the title block data, with no date or names yet.
    record_.Realization.Plans[1] = 1;
    record_.Realization.DataSet = 1;
    record_.Realization.ChangeSet = 1;
    AutomationReset();
  }
  void TearDown() override {
    AutomationReset();
    ProjectHeader() = keptProject_;
    CurrentFieldHeader() = keptField_;
    ModuleGlobalsRecord().ell = nullptr;
    ModuleGlobalsRecord().settings = nullptr;
  }
  std::string Stored(const char* text) { return cp1250::ToUtf8(std::string(text, strnlen(text, 31))); }

  TempDrive drive_;
  DiradarResources resources_;
  std::vector<uint8_t> settings_;
  std::unique_ptr<Ell> ell_;
  PlanNatureRecord record_{};
  ProjectHeaderRecord keptProject_{};
  FieldHeaderRecord keptField_{};
};

struct Seen {
  std::string boss, controller;
  int picker = 0;   // the picker button clicked, 0 none
};
Seen g_seen;

std::string ControlText(HWND box, int id) {
  char text[64] = "";
  GetDlgItemTextA(box, id, text, sizeof text);
  return cp1250::ToUtf8(text);
}

// The box opened, its shown names read, the picker answered when asked, then stored.
void RunBox() {
  AutomationAnswerDialog("Realization_Plan_Stamp_Set_Box", [](HWND picker, const char*, void*) {
    AutomationClick(picker, g_seen.picker);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("Realization_Plan_Box", [](HWND box, const char*, void*) {
    g_seen.boss = ControlText(box, 6032);
    g_seen.controller = ControlText(box, 6034);
    if (g_seen.picker) AutomationClick(box, 6035);
    AutomationClick(box, 7);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  OpenRealizationPlanBox(nullptr);
}

TEST_F(RealizationPair, TheDefaultPairFollowsTheSettingsChoice) {
  const struct {
    uint8_t choice;
    const char *boss, *controller;
  } cases[] = {{0, "Felhasznalo Fonok", "Felhasznalo Ellenor"},
               {1, "Projekt Főnök", "Projekt Ellenőr"},
               {2, "Mező Főnök", "Mező Ellenőr"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.choice);
    settings_[3937] = c.choice;
    std::memset(record_.Realization.Date, 0, sizeof record_.Realization.Date);
    std::memset(record_.Realization.Boss, 0, sizeof record_.Realization.Boss);
    std::memset(record_.Realization.Controller, 0, sizeof record_.Realization.Controller);
    g_seen = Seen{};
    RunBox();
    EXPECT_EQ(g_seen.boss, c.boss);
    EXPECT_EQ(g_seen.controller, c.controller);
    EXPECT_EQ(Stored(record_.Realization.Boss), c.boss);
    EXPECT_EQ(Stored(record_.Realization.Controller), c.controller);
  }
}

TEST_F(RealizationPair, ThePickerCopiesEachHeadersPairWhole) {
  const struct {
    int button;
    const char *boss, *controller;
  } cases[] = {{32105, "Projekt Főnök", "Projekt Ellenőr"}, {32108, "Mező Főnök", "Mező Ellenőr"},
               {IDOK, "Felhasznalo Fonok", "Felhasznalo Ellenor"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.button);
    g_seen = Seen{};
    g_seen.picker = c.button;
    RunBox();
    EXPECT_EQ(Stored(record_.Realization.Boss), c.boss);
    EXPECT_EQ(Stored(record_.Realization.Controller), c.controller);
  }
  // A field header that names no boss: the field button's pair is taken as it stands,
  // and the boss chosen before goes.
  Put(&CurrentFieldHeader(), 237, "");
  g_seen = Seen{};
  g_seen.picker = 32108;
  RunBox();
  EXPECT_EQ(Stored(record_.Realization.Boss), "");
  EXPECT_EQ(Stored(record_.Realization.Controller), "Mező Ellenőr");
}

// The field group window stands beside the box while it is open and goes with it; the
// system menu's reset puts the list's columns back to their widths of the first opening
// and leaves the shell's main window alone.
TEST_F(RealizationPair, TheFieldGroupWindowGoesWithTheBoxAndTheResetRestoresTheColumns) {
  static bool groupShown;
  static int widthBefore, widthAfter;
  groupShown = false;
  widthBefore = widthAfter = -1;
  // The field group window shown whether or not the project has groups.
  const int keptMode = FieldGroups().localMode;
  FieldGroups().localMode = 0;
  AutomationAnswerDialog("Realization_Plan_Box", [](HWND box, const char*, void*) {
    groupShown = FieldGroupWindow() != nullptr;
    HWND list = GetDlgItem(box, 1819);
    widthBefore = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, widthBefore + 37);
    SendMessageA(box, WM_SYSCOMMAND, 1006, 0);
    widthAfter = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
    AutomationClick(box, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  OpenRealizationPlanBox(nullptr);
  EXPECT_TRUE(groupShown);
  EXPECT_EQ(FieldGroupWindow(), nullptr) << "closed with the box";
  EXPECT_GT(widthBefore, 0);
  EXPECT_EQ(widthAfter, widthBefore);
  FieldGroups().localMode = keptMode;
}

// Message 54 names the field by the system paths record's label and the field's name.
TEST_F(RealizationPair, TheFieldNotInUseIsNamedByTheProjectAndItsName) {
  std::vector<uint8_t> paths(881, 0);
  std::strcpy(reinterpret_cast<char*>(paths.data()) + 848, "Mintaprojekt");
  ell_->SystemPaths = paths.data();
  char kept[sizeof ProjectFieldNames().designation[0]];
  std::memcpy(kept, ProjectFieldNames().designation[2], sizeof kept);
  std::memset(ProjectFieldNames().designation[2], 0, sizeof kept);
  std::strcpy(ProjectFieldNames().designation[2], "N01");
  EXPECT_EQ(RealizationFieldNotInUseText(3), "Mintaprojekt =N01");
  std::memcpy(ProjectFieldNames().designation[2], kept, sizeof kept);
  ell_->SystemPaths = nullptr;
}

}  // namespace
