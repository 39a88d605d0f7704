// The field copy's status of a pick, its copy of the field folder, and a copy stopped at
// each of its steps as a kill stops it.
#include "fieldcopy/field_copy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

#include "project_drive.h"
#include "stores/field_unit.h"
#include "cp1250.h"
#include "segbase.h"
#include "base/field_grid.h"
#include "projects/fields.h"
#include "frame/worker.h"
#include "stopped_run.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "win32_automation.h"

using namespace modulekit;
using namespace modulelib;

namespace {

TEST(FieldCopyStatus, OnlyAFieldWithDataOfTheSameKindAsTheTargetMayBeCopied) {
  struct Case {
    int picked, target, current, state, text;
  } cases[] = {
      {0, 5, 3, 2, 151},     {1, 255, 3, 2, 154}, {1, 5, 255, 2, 153}, {1, 5, 0, 0, 151},
      {1, 5, 3, 1, 152},     {1, 5, 3, 2, 155},   {1, 255, 255, 2, 155},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FieldCopyStatusText(c.picked, c.target, c.current, c.state), c.text)
        << c.picked << " " << c.target << " " << c.current << " " << c.state;
}

class FieldFolderCopyTest : public ProjectDriveTest {
 protected:
  void SetUp() override {
    ProjectDriveTest::SetUp();
    std::filesystem::create_directories(Linux("Uj.All/MEZO__3/Sub"));
    std::ofstream(Linux("Uj.All/MEZO__3/Mezo.Dat"), std::ios::binary) << std::string(70000, 'm');
    std::ofstream(Linux("Uj.All/MEZO__3/Kabelok.3"), std::ios::binary) << "cables";
    std::ofstream(Linux("Uj.All/MEZO__3/Sub/Inner.txt")) << "inner";
  }
  const std::string source = "C:\\Data\\Uj.All\\MEZO__3";
  const std::string target = "C:\\Data\\Uj.All\\MEZO__5";
};

TEST_F(FieldFolderCopyTest, CopiesTheFilesWholeAndSkipsFolders) {
  ASSERT_EQ(FieldFolderCopy(nullptr, source, target), 0);
  EXPECT_EQ(Bytes("Uj.All/MEZO__5/Mezo.Dat"), Bytes("Uj.All/MEZO__3/Mezo.Dat"));
  EXPECT_EQ(Bytes("Uj.All/MEZO__5/Kabelok.3"), Bytes("Uj.All/MEZO__3/Kabelok.3"));
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__5/Sub")));
}

TEST_F(FieldFolderCopyTest, AnExistingTargetFolderIsLeftAlone) {
  std::filesystem::create_directories(Linux("Uj.All/MEZO__5"));
  std::ofstream(Linux("Uj.All/MEZO__5/Own.txt")) << "own";
  EXPECT_EQ(FieldFolderCopy(nullptr, source, target), 1);
  EXPECT_EQ(Bytes("Uj.All/MEZO__5/Own.txt").size(), 3u);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__5/Mezo.Dat")));
}

TEST_F(FieldFolderCopyTest, AStoppedCopyLeavesNoTargetFolderAndTheSourceWhole) {
  KeepRunningSet(0);
  EXPECT_EQ(FieldFolderCopy(nullptr, source, target), 2);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__5")));
  EXPECT_EQ(Bytes("Uj.All/MEZO__3/Mezo.Dat").size(), 70000u);
}

class FieldCopyStopTest : public StoppedRunTest {
 protected:
  void SetUp() override {
    StoppedRunTest::SetUp();
    FieldWithData(1, "ME01");
    std::ofstream(Linux("Uj.All/MEZO__1/Kabelok.1"), std::ios::binary) << "kabelek";
    // The target: a field defined without data.
    CurrentFieldSet(4);
    CurrentFieldHeader() = FieldHeaderRecord{};
    RecordTextSet(CurrentFieldHeader().designation, "CEL04");
    CurrentFieldHeader().state = 1;
    ASSERT_EQ(FieldHeaderWrite(kProjectUnit), 0);
    ProjectFieldTitles().flag[3] = 1;
    RecordTextSet(ProjectFieldNames().designation[3], "CEL04");
    ASSERT_EQ(DataBaseNameWrite(kProjectUnit, 0, 1, "ProjectData for TarvoCAD VOLMARK V100"), 0);
    ProjectKept();
  }
  // What the copy dialog hands the worker for field 1 copied into field 4.
  static void CopyIntoFieldFour() {
    FieldCopyState& copy = FieldCopy();
    copy = FieldCopyState{};
    std::strcpy(copy.targetProject, "Uj");
    std::strcpy(copy.sourceProject, "Uj");
    copy.sameProject = 1;
    copy.targetField = 4;
    copy.sourceField = 1;
    CurrentFieldSet(1);
    FieldHeaderRead(kProjectUnit);
    copy.sourceHeader = CurrentFieldHeader();
    FieldDirectoryGet(copy.sourceDirectory);
    copy.sourceNames = std::make_unique<FieldNameTable>(ProjectFieldNames());
    copy.sourceTitles = std::make_unique<FieldTitleTable>(ProjectFieldTitles());
    ProjectClose(nullptr, 0);
    FieldCopyThread(nullptr);
  }
  bool AnyFileBeside() const {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Linux("Uj.All")))
      if (entry.path().extension() == ".new") return true;
    return false;
  }
};

TEST_F(FieldCopyStopTest, AFieldIsDefinedOnlyWithItsDataWholeAndTheNextOpenClearsWhatAStoppedCopyLeft) {
  int stop = 1;
  for (;; ++stop) {
    SCOPED_TRACE("stopped at step " + std::to_string(stop));
    ProjectAsKept();
    const int outcome = RunStoppedAt(stop, CopyIntoFieldFour);
    if (outcome == kRanThrough) break;
    ASSERT_EQ(outcome, kStopped);

    ASSERT_EQ(Open(), 0);
    EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MezoMasolas.Jrn")));
    EXPECT_FALSE(AnyFileBeside());
    CurrentFieldSet(4);
    FieldHeaderRead(kProjectUnit);
    if (ProjectFieldTitles().flag[3] == 2) {
      // Whole: the copy's data and its name.
      EXPECT_EQ(Bytes("Uj.All/MEZO__4/Kabelok.4").size(), 7u);
      EXPECT_STREQ(ProjectFieldNames().designation[3], "ME01*");
      EXPECT_TRUE(FieldOpens(4));
    } else {
      // As before the copy: defined without data, under its own name, and no folder.
      EXPECT_EQ(ProjectFieldTitles().flag[3], 1);
      EXPECT_EQ(CurrentFieldHeader().state, 1);
      EXPECT_STREQ(ProjectFieldNames().designation[3], "CEL04");
      EXPECT_STREQ(CurrentFieldHeader().designation, "CEL04");
      EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__4")));
    }
    EXPECT_EQ(ProjectFieldTitles().flag[0], 2);
    ProjectClose(nullptr, 0);
  }
  // The journal, two files each written beside and taken, the header copy in the
  // field's file, its name, its header and its titles.
  EXPECT_EQ(stop, 10);
  ASSERT_EQ(Open(), 0);
  EXPECT_EQ(ProjectFieldTitles().flag[3], 2);
}

// A copy into a field not yet defined, stopped at each of its steps: the next open
// undoes it, tells the designer so, and the field is free again (no header of the copy,
// no name, no folder), so that the next copy can take its number.
class FieldCopyIntoAFreeFieldTest : public FieldCopyStopTest {
 protected:
  void SetUp() override {
    StoppedRunTest::SetUp();
    FieldWithData(1, "ME01");
    std::ofstream(Linux("Uj.All/MEZO__1/Kabelok.1"), std::ios::binary) << "kabelek";
    ASSERT_EQ(DataBaseNameWrite(kProjectUnit, 0, 1, "ProjectData for TarvoCAD VOLMARK V100"), 0);
    ProjectKept();
  }
};

TEST_F(FieldCopyIntoAFreeFieldTest, AnInterruptedCopyIsUndoneToldAndLeavesTheFieldFree) {
  for (int stop = 1;; ++stop) {
    SCOPED_TRACE("stopped at step " + std::to_string(stop));
    ProjectAsKept();
    const int outcome = RunStoppedAt(stop, CopyIntoFieldFour);
    if (outcome == kRanThrough) break;
    ASSERT_EQ(outcome, kStopped);
    AutomationLogClear();
    ASSERT_EQ(Open(), 0);
    CurrentFieldSet(4);
    FieldHeaderRead(kProjectUnit);
    if (ProjectFieldTitles().flag[3] == 2) {
      ProjectClose(nullptr, 0);
      continue;
    }
    EXPECT_EQ(ProjectFieldTitles().flag[3], 0);
    EXPECT_EQ(CurrentFieldHeader().state, 0);
    EXPECT_STREQ(CurrentFieldHeader().designation, "");
    EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__4")));
    ProjectClose(nullptr, 0);
  }
}

// An undo whose name table and header cannot be written keeps its journal, so that the
// next open undoes the copy again; once they can be written the undo ends and the field
// is free.
TEST_F(FieldCopyIntoAFreeFieldTest, AnUndoThatCannotBeSavedKeepsItsJournal) {
  for (const bool unitReadOnly : {false, true}) {
    SCOPED_TRACE(unitReadOnly ? "the unit read-only" : "the project not writable");
    ProjectAsKept();
    ASSERT_EQ(Open(), 0);
    std::filesystem::create_directories(Linux("Uj.All/MEZO__4"));
    std::ofstream(Linux("Uj.All/MEZO__4/Mezo.Dat")) << "felig";
    std::ofstream(Linux("Uj.All/MezoMasolas.Jrn"), std::ios::binary)
        << "[MezoMasolas]\r\nMezo=4\r\nMappa=MEZO__4\r\nAllapot=0\r\nAzonosito=CEL04\r\n";
    if (unitReadOnly) SetDataBaseOnlyReadAble(kProjectUnit);
    else ProjectState().projectWritable = 0;
    FieldCopyJournalRecover(nullptr);
    FieldCopyJournalRecover(nullptr);
    EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/MezoMasolas.Jrn")));
    ProjectClose(nullptr, 0);

    // Writable again: the next open ends the undo.
    ASSERT_EQ(Open(), 0);
    EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MezoMasolas.Jrn")));
    EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__4")));
    CurrentFieldSet(4);
    FieldHeaderRead(kProjectUnit);
    EXPECT_EQ(CurrentFieldHeader().state, 0);
    ProjectClose(nullptr, 0);
  }
}

TEST_F(FieldCopyStopTest, ACopyStillRunningKeepsItsJournalAndFolderWhenAnotherOpenFindsThem) {
  ProjectAsKept();
  std::filesystem::create_directories(Linux("Uj.All/MEZO__4"));
  std::ofstream(Linux("Uj.All/MEZO__4/Mezo.Dat.new")) << "felig";
  std::ofstream(Linux("Uj.All/MezoMasolas.Jrn"), std::ios::binary) << "[MezoMasolas]\r\nMezo=4\r\nMappa=MEZO__4\r\n";
  // What the running copy's worker holds.
  HANDLE running = CreateFileA("C:\\Data\\Uj.All\\MezoMasolas.Fut", GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                               FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(running, INVALID_HANDLE_VALUE);
  ASSERT_EQ(Open(), 0);
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/MezoMasolas.Jrn")));
  EXPECT_TRUE(std::filesystem::exists(Linux("Uj.All/MEZO__4/Mezo.Dat.new")));
  ProjectClose(nullptr, 0);
  // Once it has ended without its journal's removal, the next open clears it.
  CloseHandle(running);
  ASSERT_EQ(Open(), 0);
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MezoMasolas.Jrn")));
  EXPECT_FALSE(std::filesystem::exists(Linux("Uj.All/MEZO__4")));
  EXPECT_STREQ(ProjectFieldNames().designation[3], "CEL04");
}

// The copied circuit pages walked as the field numbers them: a page connector to the
// copied field itself goes to the target field, and the progress shows each page after
// the pages of the kinds before it.
TEST_F(FieldCopyStopTest, TheCopiedPagesAreRenumberedAndShownByTheFieldsPageNumbers) {
  ProjectAsKept();
  ASSERT_EQ(Open(), 0);
  ASSERT_TRUE(FieldOpens(1));
  ASSERT_EQ(DataBaseSetSegmens(kFieldUnit, 0, 5, 16), 0);
  const int16_t counts[5] = {2, 1, 0, 0, 0};
  ASSERT_EQ(DataBaseSegmensWrite(kFieldUnit, 0, 5, 2, counts, sizeof counts), 0);
  auto grid = std::make_unique<GridPage>();
  const int cell = 3 * kGridColumns + 7;
  grid->plane[0][cell] = 0x20001;
  grid->plane[2][cell] = 253u << 1;
  grid->plane[3][cell] = 1;
  ASSERT_TRUE(FieldGridWrite(1, *grid));
  ASSERT_EQ(DataBaseUnitClose(kFieldUnit), 0);
  FieldUnit().fieldOpen = 0;
  ProjectClose(nullptr, 0);

  HWND progress = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  HWND status = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 100, 10, progress,
                                reinterpret_cast<HMENU>(static_cast<intptr_t>(kProgressStatusItem)), nullptr, nullptr);
  Worker().progressDialog = progress;
  ASSERT_EQ(Open(), 0);
  CopyIntoFieldFour();
  Worker().progressDialog = nullptr;
  char shown[64] = "";
  GetWindowTextA(status, shown, sizeof shown);
  EXPECT_EQ(std::string(shown), cp1250::FromUtf8("Áramútlap: 3./(1)"));
  DestroyWindow(progress);

  ASSERT_EQ(Open(), 0);
  ASSERT_TRUE(FieldOpens(4));
  ASSERT_TRUE(FieldGridRead(1, *grid));
  EXPECT_EQ(grid->plane[3][cell] & 0x7F, 4u);
  ProjectClose(nullptr, 0);
}

// While the source dialog is open under the host's marking option the project manager's
// field marks are put aside (the dialog's own), and its field group window is hidden and
// disabled; afterwards the marks and the window are back as they were.
// The system menu's command 1006 puts both lists' column widths back to their defaults.
struct CopyDialogSeen {
  int marks = -1;
  bool groupsVisible = true, groupsEnabled = true;
  int projectWidth = 0, fieldWidth = 0;
};

int CopyDialogLooked(HWND dialog, const char*, void* context) {
  CopyDialogSeen& seen = *static_cast<CopyDialogSeen*>(context);
  seen.marks = 0;
  for (uint8_t m : FieldGroups().marks) seen.marks += m;
  seen.groupsVisible = IsWindowVisible(FieldGroupWindow()) != FALSE;
  seen.groupsEnabled = IsWindowEnabled(FieldGroupWindow()) != FALSE;
  SendDlgItemMessageA(dialog, 2006, LVM_SETCOLUMNWIDTH, 1, MAKELPARAM(33, 0));
  SendDlgItemMessageA(dialog, 2025, LVM_SETCOLUMNWIDTH, 2, MAKELPARAM(44, 0));
  SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  seen.projectWidth = static_cast<int>(SendDlgItemMessageA(dialog, 2006, LVM_GETCOLUMNWIDTH, 1, 0));
  seen.fieldWidth = static_cast<int>(SendDlgItemMessageA(dialog, 2025, LVM_GETCOLUMNWIDTH, 2, 0));
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(FieldCopyStopTest, TheSourceDialogPutsTheFieldMarksAndTheGroupWindowAside) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Volmark/ZadodozododRc.dll",
                             drive_.Linux("TarvoWin32/Volmark/ZadodozododRc.dll"),
                             std::filesystem::copy_options::skip_existing);
  HMODULE resources = LoadLibraryA("C:\\TarvoWin32\\Volmark\\ZadodozododRc.dll");
  ASSERT_NE(resources, nullptr);
  ModuleResourceInstance() = resources;
  auto host = std::make_unique<ApplDllVezMu>();
  ApplDllVezMu* const hostBefore = ModuleGlobalsRecord().host;
  ModuleGlobalsRecord().host = host.get();
  FieldGroups().localMode = 0;
  FieldGroupDlgShow(nullptr, nullptr);
  ASSERT_NE(FieldGroupWindow(), nullptr);
  for (int32_t options : {0x10000, 0}) {
    SCOPED_TRACE(options);
    host->ModuleOptionBits = options;
    std::fill(std::begin(FieldGroups().marks), std::end(FieldGroups().marks), 0);
    FieldGroups().marks[2] = 1;
    CopyDialogSeen seen;
    AutomationAnswerDialog("FieldCopyBox768", CopyDialogLooked, &seen);
    AutomationAnswerDialog("FieldCopyBox1024", CopyDialogLooked, &seen);
    ShowFieldCopyDlg(nullptr);
    EXPECT_EQ(seen.marks, options ? 0 : 1);
    EXPECT_FALSE(seen.groupsVisible);
    EXPECT_FALSE(seen.groupsEnabled);
    EXPECT_EQ(seen.projectWidth, 170);
    EXPECT_EQ(seen.fieldWidth, 160);
    EXPECT_EQ(+FieldGroups().marks[2], 1);
    EXPECT_TRUE(IsWindowVisible(FieldGroupWindow()));
    EXPECT_TRUE(IsWindowEnabled(FieldGroupWindow()));
  }
  FieldGroupDlgClose();
  ProjectClose(nullptr, 0);
  ModuleGlobalsRecord().host = hostBefore;
  ModuleResourceInstance() = nullptr;
  FreeLibrary(resources);
}

}  // namespace
