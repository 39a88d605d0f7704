// The stamp dialog's manufacturer choice "SetDataListManufacturerTypeBox" from the
// module's resource library: the kind rows show the chosen manufacturer where it has a
// database of the kind; "no manufacturer" clears the choice, Cancel gives the earlier
// one back and OK keeps the new. A kind row's choose button lists the makers of the
// kind in "SelectManufacturerDlgBox", one row each, and the row clicked is the maker
// chosen.
#include <cstring>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "datasources/data_sources.h"
#include "datasources/manufacturer_choice.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "qualified_db.h"
#include "win32.h"
#include "win32_automation.h"
#include "platform_paths.h"
#include "temp_drive.h"

using namespace modulekit;

namespace {

struct Seen {
  std::string rowOne, rowTwo, rowOneAfter;
  bool confirm = false;
};

std::string Text(HWND dialog, int id) {
  char text[64] = "";
  AutomationGetText(dialog, id, text, sizeof text);
  return text;
}

int ChooseNone(HWND dialog, const char*, void* context) {
  Seen& seen = *static_cast<Seen*>(context);
  seen.rowOne = Text(dialog, 32203);
  seen.rowTwo = Text(dialog, 32205);
  AutomationClick(dialog, 32202);
  seen.rowOneAfter = Text(dialog, 32203);
  if (seen.confirm) AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class ManufacturerDialogTest : public ::testing::Test {
 protected:
  // The list's column widths are kept in the drive's UserList.ini, not the installation's.
  TempDrive drive_;
  void SetUp() override {
    AutomationReset();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(ZIRADAD_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleResourceInstance() = resources_;
    datasources::DataSourceEditFlagSet(datasources::kDataSourceQualified, nullptr);
    datasources::ManufacturerChoice& c = datasources::Manufacturer();
    c = datasources::ManufacturerChoice{};
    std::strcpy(c.name, "Teronis");
    c.row = 1;
    c.available[1] = 20;
  }
  void TearDown() override {
    datasources::Manufacturer() = datasources::ManufacturerChoice{};
    ModuleResourceInstance() = nullptr;
    FreeLibrary(resources_);
    AutomationReset();
  }
  HINSTANCE resources_ = nullptr;
};

TEST_F(ManufacturerDialogTest, NoManufacturerIsKeptOnlyAfterOk) {
  Seen seen;
  AutomationAnswerDialog("SetDataListManufacturerTypeBox", ChooseNone, &seen);
  EXPECT_EQ(datasources::ManufacturerTypeDialog(nullptr), 0);
  EXPECT_EQ(seen.rowOne, "Teronis");
  EXPECT_EQ(seen.rowTwo, "---") << "no database of the second kind";
  EXPECT_EQ(seen.rowOneAfter, "---");
  EXPECT_STREQ(datasources::Manufacturer().name, "Teronis") << "Cancel gives the choice back";
  EXPECT_EQ(datasources::Manufacturer().row, 1);

  seen.confirm = true;
  EXPECT_EQ(datasources::ManufacturerTypeDialog(nullptr), 1);
  EXPECT_STREQ(datasources::Manufacturer().name, "");
  EXPECT_EQ(datasources::Manufacturer().row, 0);
  EXPECT_EQ(datasources::Manufacturer().available[0], 1);
  EXPECT_EQ(datasources::ManufacturerChosenName(), nullptr);
}

struct MakerListSeen {
  int rows = -1;
  std::string chosen;
  bool okEnabled = false;
  INT_PTR listResult = -1;
};

int MakerRowClicked(HWND dialog, const char*, void* context) {
  MakerListSeen& seen = *static_cast<MakerListSeen*>(context);
  seen.rows = static_cast<int>(SendMessageA(GetDlgItem(dialog, 1651), LVM_GETITEMCOUNT, 0, 0));
  AutomationSelect(dialog, 1651, 0);
  seen.chosen = Text(dialog, 32101);
  seen.okEnabled = IsWindowEnabled(GetDlgItem(dialog, IDOK)) != FALSE;
  AutomationClick(dialog, seen.okEnabled ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The left edge, in the dialog's client area, of control `id`.
int LeftOf(HWND dialog, int id) {
  RECT r{};
  GetWindowRect(GetDlgItem(dialog, id), &r);
  POINT p{r.left, r.top};
  ScreenToClient(dialog, &p);
  return p.x;
}

struct BarSeen {
  int logoBefore = 0, logoAfter = 0;
  int widthBefore = 0, widthAfter = 0;
};

// The list's first column widened by 60 pixels, then a row chosen.
int FirstColumnWidened(HWND dialog, const char*, void* context) {
  BarSeen& seen = *static_cast<BarSeen*>(context);
  HWND list = GetDlgItem(dialog, 1651);
  AutomationSelect(dialog, 1651, 0);
  seen.logoBefore = LeftOf(dialog, 32102);
  seen.widthBefore = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  SendMessageA(list, LVM_SETCOLUMNWIDTH, 0, MAKELPARAM(seen.widthBefore + 60, 0));
  RedrawWindow(list, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  AutomationSelect(dialog, 1651, 0);
  seen.widthAfter = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0));
  seen.logoAfter = LeftOf(dialog, 32102);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int FirstKindChosen(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 32204);
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// The qualified table holds one maker of the first kind row's kind, in its third slot, not
// the maker chosen before: the list shows it as its only row, and clicking that row
// chooses it.
TEST_F(ManufacturerDialogTest, TheMakerRowClickedInTheKindsListIsTheMakerChosen) {
  auto table = std::make_unique<QualifiedDatabaseTable>();
  std::memset(table.get(), 0, sizeof *table);
  const int32_t kind = datasources::ManufacturerKindOfRow(1);
  table->Kind[kind].Detected = 1;
  QualifiedDatabaseEntry& entry = table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][2];
  entry.InUse = 1;
  std::strcpy(entry.Name, "Alfa");
  std::strcpy(entry.FirstText, "Alfa catalogue");
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ell->QualifiedTable = reinterpret_cast<uint8_t*>(table.get());
  ModuleGlobalsRecord().ell = ell.get();
  MakerListSeen seen;
  AutomationAnswerDialog("SetDataListManufacturerTypeBox", FirstKindChosen, nullptr);
  AutomationAnswerDialog("SelectManufacturerDlgBox", MakerRowClicked, &seen);
  EXPECT_EQ(datasources::ManufacturerTypeDialog(nullptr), 0);
  ModuleGlobalsRecord().ell = nullptr;
  EXPECT_EQ(seen.rows, 1) << "no empty list's row beside the maker";
  EXPECT_EQ(seen.chosen, "Alfa");
  EXPECT_TRUE(seen.okEnabled);
}

// The chosen maker's name, logo and text stand under the list's columns and follow them
// when a column is widened.
TEST_F(ManufacturerDialogTest, TheChosenMakersRowFollowsTheListsColumns) {
  auto table = std::make_unique<QualifiedDatabaseTable>();
  std::memset(table.get(), 0, sizeof *table);
  const int32_t kind = datasources::ManufacturerKindOfRow(1);
  table->Kind[kind].Detected = 1;
  QualifiedDatabaseEntry& entry = table->Manufacturer[kind - QUALIFIED_SYMBOL_KINDS][0];
  entry.InUse = 1;
  std::strcpy(entry.Name, "Alfa");
  auto ell = std::make_unique<Ell>();
  std::memset(ell.get(), 0, sizeof(Ell));
  ell->QualifiedTable = reinterpret_cast<uint8_t*>(table.get());
  ModuleGlobalsRecord().ell = ell.get();
  BarSeen seen;
  AutomationAnswerDialog("SetDataListManufacturerTypeBox", FirstKindChosen, nullptr);
  AutomationAnswerDialog("SelectManufacturerDlgBox", FirstColumnWidened, &seen);
  datasources::ManufacturerTypeDialog(nullptr);
  ModuleGlobalsRecord().ell = nullptr;
  ASSERT_EQ(seen.widthAfter, seen.widthBefore + 60);
  EXPECT_EQ(seen.logoAfter, seen.logoBefore + 60);
}

}  // namespace
