// Field groups: the display order made dense, the fields of a group renumbered in
// sequence, the walks and lists of the current group, the marks, and the field
// selection dialog's number editing.
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "stores/project_services.h"

#include <atomic>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "cp1250.h"
#include "moduleentry/module_entry.h"
#include "plandata/stamp.h"
#include "plans/stamp_variables.h"
#include "stores/project_settings.h"
#include "platform_paths.h"
#include "stores/field_unit.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "win32.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

std::vector<std::string>& Boxes() {
  static std::vector<std::string> texts;
  return texts;
}

class FieldGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FieldNamesDefault(ProjectFieldNames());
    FieldTitlesDefault(ProjectFieldTitles());
    std::memcpy(ProjectFieldTitles().version, "V8.40", 6);
    FieldStateDefaults(CurrentFieldState());
    FieldGroups() = FieldGroupState{};
    FieldGroups().localMode = 1;
    // Fields 1-6 created; the common part too.
    for (int f : {0, 1, 2, 3, 4, 5, 254}) ProjectFieldTitles().flag[f] = 2;
    CurrentFieldGroupSet(0);
    ModuleShellReset();
    Boxes().clear();
    ModuleShell().messageBox = [](HWND, const char* text, const char*, uint32_t) -> int32_t {
      Boxes().push_back(text ? text : "");
      return IDOK;
    };
  }
  void TearDown() override {
    ModuleShellReset();
    AutomationReset();
  }
  static void Group(int index, int position, const char* name) {
    FieldGroupRecord g{};
    g.position = static_cast<int16_t>(position);
    std::snprintf(g.name, sizeof g.name, "%s", name);
    FieldGroupSet(index, g);
  }
  static void Member(int field, int group, int sequence) {
    FieldGroupOfSet(field, static_cast<int16_t>(group));
    FieldSequenceSet(field, static_cast<int16_t>(sequence));
  }
  static std::vector<LPARAM> Rows(int withCommonPart) {
    std::vector<LPARAM> rows(400);
    rows.resize(static_cast<size_t>(FieldListRows(withCommonPart, 0, rows.data(), 400)));
    return rows;
  }
};

std::vector<int>& Walked() {
  static std::vector<int> fields;
  return fields;
}

TEST_F(FieldGroupsTest, PositionsBecomeDenseAndALaterDuplicateIsAppended) {
  Group(0, 1, "A");
  Group(1, 3, "B");
  Group(2, 3, "C");
  FieldGroupTableBuild();
  EXPECT_EQ(FieldGroups().count, 3);
  EXPECT_EQ(FieldGroupGet(0).position, 1);
  EXPECT_EQ(FieldGroupGet(1).position, 2);
  EXPECT_EQ(FieldGroupGet(2).position, 3);
  EXPECT_EQ(FieldGroups().order[2], 1);
  EXPECT_EQ(FieldGroups().order[3], 2);
}

TEST_F(FieldGroupsTest, AGroupsFieldsAreRenumberedInSequence) {
  Group(0, 1, "A");
  Member(0, 1, 2);
  Member(1, 1, 5);
  Member(2, 1, 0);
  ASSERT_EQ(GroupFieldIndexBuild(1), 3);
  EXPECT_EQ(FieldGroups().fields[0], 0);
  EXPECT_EQ(FieldGroups().fields[1], 1);
  EXPECT_EQ(FieldGroups().fields[2], 2);
  EXPECT_EQ(FieldSequence(0), 1);
  EXPECT_EQ(FieldSequence(1), 2);
  EXPECT_EQ(FieldSequence(2), 3);
}

TEST_F(FieldGroupsTest, ListsShowTheCurrentGroupOrAllGroupsWithTheirRows) {
  Group(0, 2, "Betáp");
  Group(1, 1, "Leágazás");
  Group(2, 3, "Mérés");
  Member(0, 1, 1);
  Member(1, 2, 1);
  Member(2, 3, 1);
  Member(3, 3, 2);
  // Fields 5, 6 and the common part have no group.
  EXPECT_EQ(Rows(0), (std::vector<LPARAM>{255 + 1, 1, 255 + 0, 0, 255 + 2, 2, 3, 319, 4, 5}));
  EXPECT_EQ(Rows(1).size(), 11u);
  CurrentFieldGroupSet(3);
  EXPECT_EQ(Rows(0), (std::vector<LPARAM>{2, 3}));
  // Groups switched off list everything, unless the filter is asked for.
  FieldGroups().localMode = 2;
  EXPECT_EQ(Rows(0).size(), 10u);
  FieldGroups().filterWhenOff = 1;
  EXPECT_EQ(Rows(0), (std::vector<LPARAM>{2, 3}));
  FieldGroups().localMode = 1;
  std::vector<LPARAM> groups(70);
  groups.resize(static_cast<size_t>(FieldGroupRows(groups.data(), 70)));
  EXPECT_EQ(groups, (std::vector<LPARAM>{0, 1, 2, 3, 65}));
}

TEST_F(FieldGroupsTest, WalksFollowTheCurrentGroupAndStopWhenAsked) {
  Group(0, 1, "A");
  Member(1, 1, 2);
  Member(3, 1, 1);
  CurrentFieldGroupSet(1);
  Walked().clear();
  EXPECT_EQ(ForEachFieldInSelectedGroups([](int f) { Walked().push_back(f); return 0; }, 1), 0);
  EXPECT_EQ(Walked(), (std::vector<int>{3, 1}));
  CurrentFieldGroupSet(65);
  Walked().clear();
  EXPECT_EQ(ForEachFieldInSelectedGroups([](int f) { Walked().push_back(f); return f == 2 ? 1 : 0; }, 0), 1);
  EXPECT_EQ(Walked(), (std::vector<int>{254, 0, 2}));
  // The field to make current in group 1: its first field, remembered from then on.
  CurrentFieldGroupSet(1);
  EXPECT_EQ(FieldInSelectedGroup(1), 4);
  EXPECT_EQ(GroupHasNoUsedField(1, 0), 0);
}

// The shell's project tree walks every group on its loader thread while the window
// thread lists the fields of one group: each walk goes over the fields of the group it
// stands in, whatever group the other thread builds meanwhile.
thread_local std::vector<int> t_walked;
TEST_F(FieldGroupsTest, AWalkKeepsItsGroupsFieldsWhileAnotherThreadListsAnotherGroup) {
  Group(0, 1, "A");
  Group(1, 2, "B");
  Member(0, 1, 1);
  Member(1, 1, 2);
  Member(2, 1, 3);
  Member(3, 2, 1);
  Member(4, 2, 2);
  // Field 6 and the common part have no group.
  const std::vector<int> all = {-1, 0, 1, 2, -2, 3, 4, -65, 254, 5};
  std::atomic<bool> walking{true};
  std::atomic<int> wrongLists{0}, lists{0};
  std::thread lister([&] {
    while (walking) {
      t_walked.clear();
      GroupFieldIndexBuild(2);
      ForEachFieldInGroup([](int f) { t_walked.push_back(f); return 0; }, 2, 0);
      if (t_walked != std::vector<int>{3, 4}) ++wrongLists;
      ++lists;
    }
  });
  int wrongWalks = 0;
  // As many walks as it takes for the lister to list a few thousand times beside them.
  for (int run = 0; run < 300 || lists < 3000; ++run) {
    t_walked.clear();
    ForEachFieldGroupAndField([](int g) { t_walked.push_back(-1 - g); return 0; },
                              [](int f) {
                                t_walked.push_back(f);
                                std::this_thread::yield();
                                return 0;
                              },
                              0, 1);
    if (t_walked != all) ++wrongWalks;
  }
  walking = false;
  lister.join();
  EXPECT_EQ(wrongWalks, 0);
  EXPECT_EQ(wrongLists.load(), 0);
}

TEST_F(FieldGroupsTest, MarksCoverTheCurrentGroupOnly) {
  Group(0, 1, "A");
  Group(1, 2, "B");
  Group(2, 3, "C");
  Member(0, 3, 1);
  Member(1, 3, 2);
  Member(2, 1, 1);
  CurrentFieldGroupSet(3);
  EXPECT_EQ(FieldMarksSet(0, 2061), 0);
  EXPECT_EQ(FieldGroups().marks[0], 1);
  EXPECT_EQ(FieldGroups().marks[1], 1);
  EXPECT_EQ(FieldGroups().marks[2], 0);
  EXPECT_EQ(SelectedGroupFieldCount(0), 2);
  CurrentFieldGroupSet(0);
  EXPECT_EQ(FieldMarksSet(0, 2061), 2);
  EXPECT_EQ(FieldMarksSet(0, 2064), 0);
  EXPECT_EQ(FieldGroups().marks[0], 0);
  // A field that is not created cannot be marked by a toggle.
  FieldMarkItemSet(9);
  FieldMarkToggle();
  EXPECT_EQ(FieldGroups().marks[9], 0);
  FieldMarkItemSet(0);
  FieldMarkToggle();
  EXPECT_EQ(FieldGroups().marks[0], 1);
  EXPECT_EQ(FieldGroups().allMarked, 1);
}

TEST_F(FieldGroupsTest, RowsOfFieldsGroupsAndBadDataHaveTheirColours) {
  COLORREF back = 0, text = 0;
  FieldRowColours(0, 0, 0, &back, &text);
  EXPECT_EQ(back, GetSysColor(COLOR_WINDOW));
  FieldRowColours(9, 0, 0, &back, &text);   // not created
  EXPECT_EQ(back, 0xDCDCFFu);
  EXPECT_EQ(text, 0x000040u);
  FieldRowColours(254, ODS_SELECTED, 0, &back, &text);
  EXPECT_EQ(back, 0x7F4000u);
  FieldRowColours(319, 0, 0, &back, &text);
  EXPECT_EQ(back, 0xAEAE82u);
  EXPECT_EQ(text, 0xFFu);
  FieldRowColours(-3, 0, 0, &back, &text);
  EXPECT_EQ(back, 0x00007Fu);
  int bitmap = -1;
  FieldGroupRowColours(0, 0, &back, &text, &bitmap);
  EXPECT_EQ(bitmap, 4);   // no groups
  EXPECT_EQ(text, 0xFFu);
}

// A field with deviation entries while the differences are shown, or with page-state
// bits while the construction state is shown, is drawn marked; without the display on
// neither mark shows.
TEST_F(FieldGroupsTest, FieldRowsAreMarkedByTheirDeviationsAndPageStatesWhileTheyAreShown) {
  uint8_t deviation[255] = {};
  int32_t pageState[255] = {};
  deviation[1] = 1;
  pageState[2] = 4;
  pageState[254] = 1;
  FieldListRowMarks() = FieldRowMarks{deviation, pageState};
  const auto before = ProjectServices().isDifferent;
  static int32_t shown;
  ProjectServices().isDifferent = [](int32_t query) -> int32_t { return (query & shown) ? 1 : 0; };
  const struct {
    int32_t shown;
    int field;
    COLORREF back, text;
  } kCases[] = {
      {0, 1, GetSysColor(COLOR_WINDOW), 0},  {4, 1, 0xE6F0FF, 0xFF}, {4, 2, GetSysColor(COLOR_WINDOW), 0},
      {0x10000, 2, 0xE6F0FF, 0xFF},           {0x10000, 1, GetSysColor(COLOR_WINDOW), 0},
      {0x10000, 254, 0x8AFDEF, 0xFF},         {0, 254, 0xB4FAB4, 0x004000},
  };
  for (const auto& c : kCases) {
    shown = c.shown;
    COLORREF back = 0, text = 0;
    FieldRowColours(c.field, 0, 0, &back, &text);
    EXPECT_EQ(back, c.back) << c.field << " " << c.shown;
    EXPECT_EQ(text, c.text) << c.field << " " << c.shown;
  }
  FieldListRowMarks() = FieldRowMarks{};
  ProjectServices().isDifferent = before;
}

// The selection dialog: the spin button stops at 8975, a number beyond is refused on
// OK with the message and the field keeps its number; a valid number is stored.
int SelectAnswer(HWND dialog, const char*, void* context) {
  const int step = *static_cast<int*>(context);
  AutomationSetText(dialog, 15050, "8975");
  AutomationClick(dialog, 1849);
  char text[16] = {};
  AutomationGetText(dialog, 15050, text, sizeof text);
  EXPECT_STREQ(text, "8975");
  AutomationSetText(dialog, 15050, "9000");
  AutomationClick(dialog, IDOK);
  EXPECT_EQ(Boxes().size(), 1u);
  AutomationGetText(dialog, 15050, text, sizeof text);
  EXPECT_STREQ(text, "17");
  AutomationSetText(dialog, 15050, step ? "42" : "17");
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldGroupsTest, TheSelectionDialogRefusesANumberOutOfRange) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  ProjectFieldNames().indent[1] = 17;
  int step = 1;
  AutomationAnswerDialog("MezoKijelolBox", SelectAnswer, &step);
  EXPECT_EQ(FieldSelectDlg(nullptr, 0, 1, 2), 2);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes()[0], "A mező sorszáma 1 és 8975 között lehet!"_cp.c_str());
  // The number goes into the table (the write itself needs an open project).
  EXPECT_EQ(+ProjectFieldNames().indent[1], 42);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// The field group window stands beside the selection dialog; a group picked there
// narrows the dialog's list to that group's fields, and the dialog's end restores the
// group that was current.
int GroupPickAnswer(HWND dialog, const char*, void*) {
  HWND groups = FieldGroupWindow();
  EXPECT_NE(groups, nullptr);
  if (!groups) return AUTOMATION_DIALOG_DONE;
  EXPECT_EQ(SendDlgItemMessageA(groups, 2025, LVM_GETITEMCOUNT, 0, 0), 4);   // all, A, B, without
  EXPECT_EQ(SendDlgItemMessageA(dialog, 2025, LVM_GETITEMCOUNT, 0, 0), 10);
  AutomationSelect(groups, 2025, 2);
  EXPECT_EQ(CurrentFieldGroup(), 1);
  EXPECT_EQ(SendDlgItemMessageA(dialog, 2025, LVM_GETITEMCOUNT, 0, 0), 2);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldGroupsTest, TheGroupWindowNarrowsTheSelectionList) {
  char windows[4096];
  ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
  HINSTANCE resources = LoadLibraryA(windows);
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  Group(0, 2, "A");
  Group(1, 1, "B");
  Member(0, 1, 1);
  Member(1, 1, 2);
  Member(2, 2, 1);
  FieldGroups().localMode = 3;
  AutomationAnswerDialog("MezoKijelolBox", GroupPickAnswer, nullptr);
  EXPECT_EQ(FieldSelectDlg(nullptr, 0, 0, 1), -1);
  EXPECT_EQ(CurrentFieldGroup(), 0);
  EXPECT_EQ(FieldGroupWindow(), nullptr);
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

// The title block's group texts: the group's name (behind the field mark only with a
// custom field prefix) and description; full-length stored texts stay inside their
// slots; a field without a group, no groups at all or no field leave both empty.
TEST_F(FieldGroupsTest, TheTitleBlockShowsTheFieldsGroupNameAndDescription) {
  const int32_t groupsInUse = 2;
  std::memcpy(ProjectFieldNames().rest, &groupsInUse, sizeof groupsInUse);
  Group(2, 1, "Sor A");
  FieldGroupRecord g = FieldGroupGet(2);
  std::snprintf(g.description, sizeof g.description, "%s", "Első sor"_cp.c_str());
  FieldGroupSet(2, g);
  Member(3, 3, 1);
  ProjectSettingsRecord& settings = CurrentProjectSettings();
  const ProjectSettingsRecord kept = settings;
  settings.designationChars[0] = 0;
  LoadFieldGroupTexts(3);
  EXPECT_STREQ(StampSlotBuffer(103), "Sor A");
  EXPECT_STREQ(StampSlotBuffer(104), "Első sor"_cp.c_str());
  settings.designationChars[0] = '#';
  settings.fieldMark = '&';
  LoadFieldGroupTexts(3);
  EXPECT_STREQ(StampSlotBuffer(103), "&Sor A");
  // Texts that fill their stored room without an end.
  std::memset(g.name, 'N', sizeof g.name);
  std::memset(g.description, 'D', sizeof g.description);
  FieldGroupSet(2, g);
  LoadFieldGroupTexts(3);
  EXPECT_EQ(std::string(StampSlotBuffer(103)), "&" + std::string(sizeof g.name, 'N'));
  EXPECT_EQ(std::string(StampSlotBuffer(104)), std::string(sizeof g.description - 1, 'D'));
  for (int field : {4, -1}) {
    LoadFieldGroupTexts(3);
    LoadFieldGroupTexts(field);
    EXPECT_STREQ(StampSlotBuffer(103), "") << field;
    EXPECT_STREQ(StampSlotBuffer(104), "") << field;
  }
  const int32_t none = 0;
  std::memcpy(ProjectFieldNames().rest, &none, sizeof none);
  LoadFieldGroupTexts(3);
  EXPECT_STREQ(StampSlotBuffer(103), "");
  settings = kept;
}

}  // namespace
