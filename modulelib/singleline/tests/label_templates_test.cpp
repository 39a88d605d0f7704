// The label templates: the file byte for byte as its layout gives it, the list
// operations on a working copy, and the dialog "MonolineStandardBox" in both modes run
// from the library's resource library and answered by the automation layer.
#include "singleline/label_templates.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <gtest/gtest.h>

#include "frame/module_globals.h"
#include "frame/module_root.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "platform_paths.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_file.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

template <typename T>
T At(const std::string& bytes, size_t offset) {
  T value{};
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

TextAttrib Text(int colour) {
  TextAttrib t{};
  t.color = colour;
  t.alignment = 3;
  t.width = 2;
  t.height = 2.5;
  return t;
}

// A set of `count` templates, template i at offset X i.
singleline::LabelTemplateSet SetOf(int count) {
  singleline::LabelTemplateSet set{};
  set.count = count;
  set.current = -1;
  for (int i = 0; i < count; ++i) set.slots[i] = singleline::LabelSettingsOf(i, -i, Text(7));
  return set;
}

class LabelTemplatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    ModuleInstallRootSet("C:\\");
    singleline::LabelTemplates() = singleline::LabelTemplateState{};
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MODULE_COMMON_RC, windows, sizeof windows), 0u);
    ModuleResourceInstance() = LoadLibraryA(windows);
    ASSERT_NE(ModuleResourceInstance(), nullptr);
  }
  void TearDown() override {
    FreeLibrary(ModuleResourceInstance());
    ModuleResourceInstance() = nullptr;
  }
  std::string File() const { return drive_.Linux("TarvoWin32/UserSettings/MonolineSablon.Sta"); }
  int Beeps() const { return AutomationLogFindCount(AUTOMATION_BEEP); }
  static int AutomationLogFindCount(int kind) {
    int n = 0;
    for (int at = AutomationLogFind(kind, nullptr, 0); at >= 0; at = AutomationLogFind(kind, nullptr, at + 1)) ++n;
    return n;
  }

  TempDrive drive_;
};

TEST_F(LabelTemplatesTest, TheFileIsWrittenAndReadByteForByte) {
  // Before any file the built-in template A stands.
  const singleline::LabelTemplateSet& stored = singleline::LabelTemplates().stored;
  ASSERT_EQ(+stored.count, 1);
  EXPECT_EQ(+stored.current, 0);
  EXPECT_EQ(+stored.slots[0].offsetX, 5.0);
  EXPECT_EQ(+stored.slots[0].text.alignment, 3);
  EXPECT_EQ(+stored.slots[0].text.width, 1.6);
  EXPECT_EQ(+stored.slots[0].text.height, 5.0);
  singleline::LoadSingleLineLabelTemplates();   // no file: nothing changes
  EXPECT_EQ(+singleline::LabelTemplates().stored.count, 1);

  singleline::LabelTemplates().working = SetOf(3);
  singleline::LabelTemplates().working.current = 2;
  ASSERT_EQ(singleline::SaveSingleLineLabelTemplates(nullptr), 0);
  const std::string bytes = Bytes(File());
  ASSERT_EQ(bytes.size(), 2623u);
  EXPECT_EQ(std::string(bytes.data(), 15), std::string("TarvoCAD V8.23\0", 15));
  EXPECT_EQ(At<int32_t>(bytes, 15), 3);
  EXPECT_EQ(At<int32_t>(bytes, 19), 2);
  // Slot C: X 2, Y -2, its text attribute's colour, anchor and height, a zero tail.
  const size_t c = 15 + 8 + 2 * 100;
  EXPECT_EQ(At<double>(bytes, c), 2.0);
  EXPECT_EQ(At<double>(bytes, c + 8), -2.0);
  EXPECT_EQ(At<int32_t>(bytes, c + 16), 7);
  EXPECT_EQ(At<int32_t>(bytes, c + 16 + 16), 3);
  EXPECT_EQ(At<double>(bytes, c + 16 + 36), 2.5);
  EXPECT_EQ(bytes.substr(c + 68, 32), std::string(32, '\0'));
  EXPECT_EQ(bytes.substr(15 + 8 + 3 * 100), std::string(23 * 100, '\0'));

  // Another head is read all the same; a short file leaves the set as it was.
  std::string other = bytes;
  other.replace(0, 15, "TarvoCAD X9.99", 15);
  std::ofstream(File(), std::ios::binary) << other;
  singleline::LoadSingleLineLabelTemplates();
  EXPECT_FALSE(singleline::LabelTemplateSetsDiffer(singleline::LabelTemplates().stored, singleline::LabelTemplates().working));
  std::ofstream(File(), std::ios::binary) << std::string(bytes, 0, 1000);
  singleline::LabelTemplates().stored = SetOf(1);
  singleline::LoadSingleLineLabelTemplates();
  EXPECT_EQ(+singleline::LabelTemplates().stored.count, 1);
}

TEST_F(LabelTemplatesTest, AFileThatCannotBeMadeIsToldAndLeavesNothingBehind) {
  std::filesystem::remove_all(drive_.Linux("TarvoWin32/UserSettings"));
  singleline::LabelTemplates().working = SetOf(2);
  EXPECT_EQ(singleline::SaveSingleLineLabelTemplates(nullptr), 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "MonolineSablon.Sta", 0), 0);
  EXPECT_FALSE(std::filesystem::exists(drive_.Linux("TarvoWin32/UserSettings")));
}

TEST_F(LabelTemplatesTest, TheListOperationsKeepTheSetWhole) {
  singleline::LabelTemplateSet set = SetOf(3);
  singleline::LabelTemplateList run;
  run.working = &set;
  run.current = singleline::LabelSettingsOf(9, 9, Text(1));

  // Store mode: the settings go in at the row, the others move down.
  ASSERT_TRUE(singleline::InsertLabelTemplate(nullptr, 1, nullptr, run));
  EXPECT_EQ(+set.count, 4);
  EXPECT_EQ(+set.current, 1);
  EXPECT_EQ(+set.slots[1].offsetX, 9.0);
  EXPECT_EQ(+set.slots[2].offsetX, 1.0);
  // The same settings again select their template instead of a duplicate.
  set.current = 3;
  const int beeps = Beeps();
  EXPECT_FALSE(singleline::InsertLabelTemplate(nullptr, 0, nullptr, run));
  EXPECT_EQ(+set.count, 4);
  EXPECT_EQ(+set.current, 1);
  EXPECT_EQ(Beeps(), beeps + 1);
  // Apply mode inserts nothing.
  run.mode = 1;
  run.current = singleline::LabelSettingsOf(8, 8, Text(1));
  EXPECT_FALSE(singleline::InsertLabelTemplate(nullptr, 0, nullptr, run));
  EXPECT_EQ(+set.count, 4);

  // Dragging B (now the inserted one) onto the last row: C and D move up.
  EXPECT_TRUE(singleline::MoveLabelTemplate(9, nullptr, nullptr, run));
  EXPECT_EQ(+set.slots[3].offsetX, 9.0);
  EXPECT_EQ(+set.slots[1].offsetX, 1.0);
  EXPECT_EQ(+set.current, 1);   // the row's selection sets it
  set.current = 3;
  EXPECT_FALSE(singleline::MoveLabelTemplate(3, nullptr, nullptr, run));   // onto its own row

  // Deleting: the last used slot is cleared; the only template leaves an empty set.
  EXPECT_TRUE(singleline::DeleteLabelTemplate(nullptr, nullptr, run));
  EXPECT_EQ(+set.count, 3);
  EXPECT_EQ(+set.current, 2);
  const singleline::LabelSettings zero{};
  EXPECT_EQ(std::memcmp(&set.slots[3], &zero, sizeof zero), 0);
  singleline::LabelTemplateSet one = SetOf(1);
  one.current = 0;
  run.working = &one;
  EXPECT_TRUE(singleline::DeleteLabelTemplate(nullptr, nullptr, run));
  EXPECT_EQ(+one.count, 0);
  EXPECT_EQ(+one.current, -1);
  EXPECT_FALSE(singleline::DeleteLabelTemplate(nullptr, nullptr, run));

  // A full set takes no more.
  singleline::LabelTemplateSet full = SetOf(singleline::kLabelTemplates);
  run.working = &full;
  run.mode = 0;
  EXPECT_FALSE(singleline::InsertLabelTemplate(nullptr, 0, nullptr, run));
  EXPECT_EQ(+full.count, singleline::kLabelTemplates);
}

// What the dialog showed and did, as the automation handler saw it.
struct Seen {
  int rows = -1, templateRows = -1;
  bool ok = true;
  bool listEnabled = false;
  int32_t current = -99;
  int answer = IDCANCEL;
  int select = -1;      // the row the designer picks, -1 none
  bool insertKey = false;
};

int Look(HWND dialog, const char*, void* context) {
  Seen& s = *static_cast<Seen*>(context);
  HWND list = GetDlgItem(dialog, 1651);
  if (s.select >= 0) AutomationSelect(dialog, 1651, s.select);
  if (s.insertKey) {
    NMLVKEYDOWN key{};
    key.hdr = {list, 1651, static_cast<UINT>(LVN_KEYDOWN)};
    key.wVKey = VK_INSERT;
    SendMessageA(dialog, WM_NOTIFY, 1651, reinterpret_cast<LPARAM>(&key));
  }
  s.rows = static_cast<int>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  s.templateRows = singleline::LabelTemplateListRecord().rowCount;
  s.ok = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != 0;
  s.listEnabled = IsWindowEnabled(list) != 0;
  AutomationClick(dialog, s.answer);
  return AUTOMATION_DIALOG_DONE;
}

INT_PTR RunDialog(singleline::LabelTemplateList& run, Seen& seen) {
  AutomationAnswerDialog("MonolineStandardBox", Look, &seen);
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "MonolineStandardBox", nullptr,
                                         singleline::MonolineStandardDlgProc, reinterpret_cast<LPARAM>(&run));
  AutomationAnswerDialog("MonolineStandardBox", nullptr, nullptr);
  return answer;
}

TEST_F(LabelTemplatesTest, TheDialogOffersANewRowOnlyInStoreModeWithRoom) {
  struct Case {
    int count, mode;
    bool sameAsSecond;
    int rows;
  } cases[] = {
      {3, 0, false, 4},                           // the new-template row after three
      {3, 0, true, 3},                            // the settings are template B already
      {3, 1, false, 3},                           // apply mode: none
      {singleline::kLabelTemplates, 0, false, singleline::kLabelTemplates},   // full: none
  };
  for (const Case& c : cases) {
    singleline::LabelTemplateSet working = SetOf(c.count), stored = working;
    singleline::LabelTemplateList run;
    run.working = &working;
    run.stored = &stored;
    run.mode = c.mode;
    run.current = c.sameAsSecond ? working.slots[1] : singleline::LabelSettingsOf(14, 14, Text(2));
    Seen seen;
    EXPECT_EQ(RunDialog(run, seen), 0);
    EXPECT_EQ(seen.rows, c.rows) << c.count << " " << c.mode;
    EXPECT_EQ(seen.templateRows, c.count);
  }
}

TEST_F(LabelTemplatesTest, StoreModeHoldsTheSelectionOnTheEqualTemplate) {
  singleline::LabelTemplateSet working = SetOf(5);
  working.current = 2;
  singleline::LabelTemplateSet stored = working;
  singleline::LabelTemplateList run;
  run.working = &working;
  run.stored = &stored;
  run.current = working.slots[2];   // equal to C
  Seen seen;
  seen.select = 4;                  // E
  const int beeps = Beeps();
  EXPECT_EQ(RunDialog(run, seen), 0);
  EXPECT_GT(Beeps(), beeps);
  EXPECT_EQ(+working.current, 2);
  EXPECT_EQ(singleline::LabelTemplateListRecord().currentRow, 2);
  EXPECT_FALSE(seen.ok);            // nothing differs from the stored set
}

TEST_F(LabelTemplatesTest, TheNewRowAppendsTheSettingsAndOkFollowsTheChange) {
  singleline::LabelTemplateSet working = SetOf(2), stored = working;
  singleline::LabelTemplateList run;
  run.working = &working;
  run.stored = &stored;
  run.current = singleline::LabelSettingsOf(3.5, -1, Text(4));
  Seen seen;
  seen.select = 2;   // the new-template row
  seen.answer = IDOK;
  EXPECT_EQ(RunDialog(run, seen), 1);
  EXPECT_TRUE(seen.ok);
  ASSERT_EQ(+working.count, 3);
  EXPECT_EQ(+working.current, 2);
  EXPECT_EQ(+working.slots[2].offsetX, 3.5);
  EXPECT_EQ(seen.templateRows, 3);
  EXPECT_EQ(seen.rows, 3);   // the settings are a template now: no new row
}

TEST_F(LabelTemplatesTest, ApplyModeOnAnEmptySetShowsNoTemplateAndNoOk) {
  singleline::LabelTemplateSet working{}, stored{};
  working.current = stored.current = -1;
  singleline::LabelTemplateList run;
  run.working = &working;
  run.stored = &stored;
  run.mode = 1;
  Seen seen;
  seen.select = 0;
  EXPECT_EQ(RunDialog(run, seen), 0);
  EXPECT_EQ(seen.templateRows, 0);
  EXPECT_FALSE(seen.ok);
  EXPECT_FALSE(seen.listEnabled) << "nothing to pick from";
  // Store mode takes the first template from the Insert key.
  run.mode = 0;
  run.current = singleline::LabelSettingsOf(1, 1, Text(1));
  Seen inserted;
  inserted.insertKey = true;
  inserted.answer = IDOK;
  EXPECT_EQ(RunDialog(run, inserted), 1);
  EXPECT_TRUE(inserted.listEnabled);
  EXPECT_EQ(+working.count, 1);
  EXPECT_EQ(+working.current, 0);
}

}  // namespace
