// The bus wire list and name dialogs over the io texts and dialogs: a bus wire entered
// through the list reaches the field data file on OK, Cancel leaves the record as it
// was, and a name already in the field is refused with its message.
#include "bus_wire_list.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_globals.h"
#include "list_row_drag.h"
#include "platform_paths.h"
#include "plans/device_edit.h"
#include "segbase.h"
#include "single_line_templates.h"
#include "stores/field_unit.h"
#include "temp_drive.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "system_paths_fixture.h"
#include "device_kinds.h"
#include "stores/project_state.h"
#include "utilitymode/utility_mode.h"

using namespace modulekit;

namespace {

struct NameAnswer {
  const char* name;
  const char* text;
  bool cancelAfter = false;
};

int NameBox(HWND dialog, const char*, void* context) {
  const NameAnswer& a = *static_cast<const NameAnswer*>(context);
  AutomationSetText(dialog, 10033, a.name);
  AutomationSetText(dialog, 1617, a.text);
  AutomationClick(dialog, IDOK);
  if (a.cancelAfter) AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

struct ListAnswer {
  int newOnes = 1;
  int button = IDOK;
  int rows = -1;
};

int ListBox(HWND dialog, const char*, void* context) {
  ListAnswer& a = *static_cast<ListAnswer*>(context);
  for (int i = 0; i < a.newOnes; ++i) AutomationClick(dialog, 1614);
  a.rows = static_cast<int>(SendDlgItemMessageA(dialog, 10034, LVM_GETITEMCOUNT, 0, 0));
  AutomationClick(dialog, a.button);
  return AUTOMATION_DIALOG_DONE;
}

class BusWireDialogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AutomationReset();
    std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
    std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/SegbaseRc.dll",
                               drive_.Linux("TarvoWin32/SegbaseRc.dll"));
    ASSERT_EQ(DataBaseStart(nullptr, "", "C:\\TarvoWin32\\"), 0);
    const int16_t levels[5] = {8, 0, 0, 0, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, "C:\\Mezo.Dat", levels), 0);
    ASSERT_EQ(DataBaseSetSegmens(1, 0, 3, 2), 0);
    FieldUnit() = FieldUnitState{};
    FieldUnit().unit = 1;
    FieldUnit().currentField = 3;
    CurrentProjectSettings().currentField = 3;
    utilitymode::UtilityMode() = utilitymode::UtilityModeState{};
    BusWireDefaults(FieldRecords().busWires);
    FieldRecords().currentBusWireGroup = 0;
    BusWireList() = BusWireListState{};
    std::memset(ell_.get(), 0, sizeof(Ell));
    ModuleGlobalsRecord().ell = ell_.get();
    char windows[4096];
    ASSERT_GT(PlatformWindowsPath(MONOLINE_IO_TEST_RC, windows, sizeof windows), 0u);
    resources_ = LoadLibraryA(windows);
    ASSERT_NE(resources_, nullptr);
    ModuleGlobalsRecord().resource = resources_;
    owner_ = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  }
  void TearDown() override {
    DestroyWindow(owner_);
    ModuleGlobalsRecord().resource = nullptr;
    ModuleGlobalsRecord().ell = nullptr;
    FreeLibrary(resources_);
    DataBaseUnitClose(1);
    DataBaseStop();
    AutomationReset();
  }
  // The bytes stored for the record (0 none), or -1 when it cannot be read.
  int StoredLength() {
    auto raw = std::make_unique<BusWireUtilityData>();
    int length = -1;
    if (DataBaseSegmensRead(1, 0, 3, 1, raw.get(), sizeof(BusWireUtilityData), &length) < 0) return -1;
    stored_ = raw->small;
    return length;
  }

  TempDrive drive_;
  std::unique_ptr<Ell> ell_ = std::make_unique<Ell>();
  HINSTANCE resources_ = nullptr;
  HWND owner_ = nullptr;
  BusWireRecord stored_{};
};

TEST_F(BusWireDialogsTest, ABusWireEnteredInTheListIsWrittenOnOk) {
  NameAnswer name{"GY1", "20 kV gyűjtősín"};
  ListAnswer list;
  AutomationAnswerDialog("KorvezetekNevBox", NameBox, &name);
  AutomationAnswerDialog("KorvezetekListaBox", ListBox, &list);
  EXPECT_NE(BusWireListBox(owner_), 0);
  EXPECT_EQ(list.rows, 1);
  EXPECT_STREQ(FieldRecords().busWires.name[0], "GY1");
  EXPECT_STREQ(FieldRecords().busWires.text[0], "20 kV gyűjtősín"_cp);
  EXPECT_EQ(FieldRecords().busWires.order[0], 1);
  EXPECT_EQ(BusWireList().moduleCurrent, 0);
  ASSERT_EQ(StoredLength(), 13240);
  EXPECT_STREQ(stored_.name[0], "GY1");
}

// The group order edits the record while it is open; its Cancel puts back the utility
// arrays as well, which the shared order dialog does not keep.
int GroupSortScribbleAndCancel(HWND dialog, const char*, void* context) {
  *static_cast<int*>(context) += 1;
  FieldRecords().busWires.groupOrder[0] = 9;
  BusWireList().utility.typeNumber[0] = 77;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireDialogsTest, TheGroupOrdersCancelPutsTheWholeBufferBack) {
  std::strcpy(BusWireList().scratch.name, "GY1");
  ASSERT_EQ(BusWireCreate(nullptr, false), 0);
  BusWireList().utility.typeNumber[0] = 12;
  const BusWireRecord before = FieldRecords().busWires;
  int opened = 0;
  AutomationAnswerDialog("SortBusWireGroupDlg", GroupSortScribbleAndCancel, &opened);
  EXPECT_NE(SortBusWireGroupsBox(owner_, 0), 1);
  EXPECT_EQ(opened, 1);
  EXPECT_EQ(std::memcmp(&before, &FieldRecords().busWires, sizeof before), 0);
  EXPECT_EQ(+BusWireList().utility.typeNumber[0], 12);
}

TEST_F(BusWireDialogsTest, CancelLeavesTheRecordAsItWas) {
  NameAnswer name{"GY7", ""};
  ListAnswer list{2, IDCANCEL};
  AutomationAnswerDialog("KorvezetekNevBox", NameBox, &name);
  AutomationAnswerDialog("KorvezetekListaBox", ListBox, &list);
  const BusWireRecord before = FieldRecords().busWires;
  FieldRecords().currentBusWireGroup = 0;
  EXPECT_EQ(BusWireListBox(owner_), 0);
  EXPECT_EQ(std::memcmp(&before, &FieldRecords().busWires, sizeof before), 0);
  EXPECT_EQ(BusWireList().current, 0);
  EXPECT_EQ(StoredLength(), 0);   // nothing stored
}

TEST_F(BusWireDialogsTest, ANameAlreadyInTheFieldIsRefused) {
  std::strcpy(BusWireList().scratch.name, "GY1");
  ASSERT_EQ(BusWireCreate(nullptr, false), 0);
  NameAnswer name{"GY1", "", true};
  ListAnswer list;
  AutomationAnswerDialog("KorvezetekNevBox", NameBox, &name);
  AutomationAnswerDialog("KorvezetekListaBox", ListBox, &list);
  EXPECT_NE(BusWireListBox(owner_), 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "„GY1” jelű körvezeték már van", 0), 0);
  EXPECT_EQ(list.rows, 1);   // the second one was not created
  EXPECT_EQ(FieldRecords().busWires.order[1], 0);
}

}  // namespace

namespace {

int ChooseBusBar(HWND, BusWireTypeChoice* choice) {
  choice->typeNumber = 12;
  choice->nominalNumber = 3;
  choice->utilityCode = 27 * 2 + 8;   // PELO element kind 7
  std::strcpy(choice->typeName, "Gyűjtősín 630 A"_cp);
  std::strcpy(choice->nominalText, "630 A\t20 kV\t16 kA");
  return 1;
}

struct UtilityListAnswer {
  char type[64] = "";
  char nominal[3][32] = {};
  char cell[64] = "";
  BOOL nominalEnabled = FALSE;
  bool chooseNominal = false;  // 1819 after the type
};

int UtilityListBox(HWND dialog, const char*, void* context) {
  UtilityListAnswer& a = *static_cast<UtilityListAnswer*>(context);
  AutomationSelect(dialog, 10034, 0);
  AutomationClick(dialog, 1690);
  if (a.chooseNominal) AutomationClick(dialog, 1819);
  AutomationGetText(dialog, 32103, a.type, sizeof a.type);
  for (int i = 0; i < 3; ++i) AutomationGetText(dialog, 32104 + i, a.nominal[i], sizeof a.nominal[i]);
  LVITEMA item{};
  item.iSubItem = 4;
  item.pszText = a.cell;
  item.cchTextMax = sizeof a.cell;
  SendDlgItemMessageA(dialog, 10034, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
  a.nominalEnabled = IsWindowEnabled(GetDlgItem(dialog, 1819));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireDialogsTest, InAUtilityModeTheListAssignsTheBusBarsType) {
  FieldUnit().currentField = 255;
  CurrentProjectSettings().currentField = 255;
  utilitymode::UtilityMode().mode = 2;
  std::strcpy(BusWireList().scratch.name, "GY1");
  ASSERT_EQ(BusWireCreate(nullptr, false), 0);
  BusWireCatalogueServices().typeChoose = ChooseBusBar;
  UtilityListAnswer answer;
  AutomationAnswerDialog("BELIXKorvListaBox", UtilityListBox, &answer);
  EXPECT_NE(BusWireListBox(owner_), 0);
  BusWireCatalogueServices() = BusWireCatalogue{};
  EXPECT_STREQ(answer.type, "Gyűjtősín 630 A");
  EXPECT_STREQ(answer.nominal[0], "630 A");
  EXPECT_STREQ(answer.nominal[2], "16 kA");
  EXPECT_STREQ(answer.cell, "20 kV");
  EXPECT_TRUE(answer.nominalEnabled);
  ASSERT_EQ(StoredLength(), 48685);
  auto raw = std::make_unique<BusWireUtilityData>();
  int length = 0;
  ASSERT_EQ(DataBaseSegmensRead(1, 0, 3, 1, raw.get(), sizeof(BusWireUtilityData), &length), 0);
  EXPECT_EQ(+raw->utility.utilityCode[0], 27 * 2 + 8);
  EXPECT_EQ(+raw->utility.typeNumber[0], 12);
}

// The nominal data of the assigned type come from the catalogue picker's choice in the
// own device catalogue; without the picker the choice is refused and the type's own
// nominal data stay.
TEST_F(BusWireDialogsTest, InAUtilityModeTheListTakesTheNominalDataChosenInTheCatalogue) {
  FieldUnit().currentField = 255;
  CurrentProjectSettings().currentField = 255;
  utilitymode::UtilityMode().mode = 2;
  std::strcpy(BusWireList().scratch.name, "GY1");
  ASSERT_EQ(BusWireCreate(nullptr, false), 0);
  const struct {
    bool picker;
    const char* shown[3];
    int16_t construct;
  } cases[] = {
      {false, {"630 A", "20 kV", "16 kA"}, 3},
      {true, {"630 A", "20 kV", "25 kA"}, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.picker ? "picker" : "no picker");
    if (c.picker) {
      std::filesystem::create_directories(drive_.Linux("TarvoWin32/Volmark"));
      std::filesystem::copy_file(FAKE_CATPICKER_PATH, drive_.Linux("TarvoWin32/Volmark/Catpicker.dll"));
    }
    BusWireCatalogueServices().typeChoose = ChooseBusBar;
    UtilityListAnswer answer;
    answer.chooseNominal = true;
    AutomationAnswerDialog("BELIXKorvListaBox", UtilityListBox, &answer);
    EXPECT_NE(BusWireListBox(owner_), 0);
    BusWireCatalogueServices().typeChoose = nullptr;
    for (int i = 0; i < 3; ++i) EXPECT_STREQ(answer.nominal[i], c.shown[i]);
    auto raw = std::make_unique<BusWireUtilityData>();
    int length = 0;
    ASSERT_EQ(DataBaseSegmensRead(1, 0, 3, 1, raw.get(), sizeof(BusWireUtilityData), &length), 0);
    EXPECT_EQ(+raw->utility.typeNumber[0], 12);
    EXPECT_EQ(+raw->utility.nominalNumber[0], c.construct);
  }
  BusWireCatalogueServices() = BusWireCatalogue{};
}

}  // namespace

namespace {

int RightClickDelete(HWND dialog, const char*, void* context) {
  AutomationAnswerPopupMenu(1615);
  NMHDR click{GetDlgItem(dialog, 10034), 10034, static_cast<UINT>(NM_RCLICK)};
  SendMessageA(dialog, WM_NOTIFY, 10034, reinterpret_cast<LPARAM>(&click));
  *static_cast<int*>(context) = static_cast<int>(SendDlgItemMessageA(dialog, 10034, LVM_GETITEMCOUNT, 0, 0));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The same resource library gives the device dialogs' template buttons their icons.
TEST_F(BusWireDialogsTest, TheTemplateButtonsGetTheirIcons) {
  for (int id : {4006, 4007})
    CreateWindowExA(0, "Button", "", WS_CHILD | BS_ICON, 0, 0, 20, 20, owner_,
                    reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  SingleLineTemplateButtonsSet(owner_, nullptr);
  EXPECT_NE(SendDlgItemMessageA(owner_, 4006, BM_GETIMAGE, IMAGE_ICON, 0), 0);
  EXPECT_NE(SendDlgItemMessageA(owner_, 4007, BM_GETIMAGE, IMAGE_ICON, 0), 0);
}

TEST_F(BusWireDialogsTest, TheListsMenuDeletesTheCurrentBusWireAfterTheQuestion) {
  for (const char* name : {"GY1", "GY2"}) {
    std::strcpy(BusWireList().scratch.name, name);
    BusWireCreate(nullptr, false);
  }
  BusWireList().moduleCurrent = 1;
  int rows = -1;
  SystemPathsFixture paths;
  paths.Confirm(1);
  AutomationAnswerMessageBox("Törli a(z) „GY2” körvezetéket?", IDYES);
  AutomationAnswerDialog("KorvezetekListaBox", RightClickDelete, &rows);
  EXPECT_NE(BusWireListBox(owner_), 0);
  EXPECT_EQ(rows, 1);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MENU, "A kijelölt 'GY2' körvezeték törlése", 0), 0);
  EXPECT_EQ(FieldRecords().busWires.order[1], 0);
  EXPECT_EQ(BusWireList().moduleCurrent, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_MESSAGE_BOX, "Törli a(z) „GY2”", 0), 0);
}

}  // namespace

namespace {

struct SortAnswer {
  int list = IDOK;
};

int SortBox(HWND dialog, const char*, void*) {
  AutomationSelect(dialog, 10034, 0);   // the current bus wire, GY3, to the top
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ListSort(HWND dialog, const char*, void* context) {
  AutomationClick(dialog, 10215);
  AutomationClick(dialog, static_cast<SortAnswer*>(context)->list);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireDialogsTest, TheSortDialogRenumbersTheViewAndCancelUndoesIt) {
  for (const char* name : {"GY1", "GY2", "GY3"}) {
    std::strcpy(BusWireList().scratch.name, name);
    BusWireCreate(nullptr, false);
  }
  SortAnswer answer;
  AutomationAnswerDialog("KorvezetekRendezBox", SortBox, nullptr);
  AutomationAnswerDialog("KorvezetekListaBox", ListSort, &answer);
  EXPECT_NE(BusWireListBox(owner_), 0);
  const BusWireRecord& r = FieldRecords().busWires;
  EXPECT_EQ(r.order[2], 1);
  EXPECT_EQ(r.order[0], 2);
  EXPECT_EQ(r.order[1], 3);
  ASSERT_EQ(StoredLength(), 13240);
  EXPECT_EQ(stored_.order[2], 1);

  BusWireList().moduleCurrent = 1;   // GY2 to the top, then the list cancelled
  answer.list = IDCANCEL;
  EXPECT_EQ(BusWireListBox(owner_), 0);
  EXPECT_EQ(r.order[2], 1);
  EXPECT_EQ(r.order[1], 3);
}

}  // namespace

namespace {

struct GroupAnswer {
  int rowsBefore = -1;
  BOOL enabledBefore = TRUE;
  int wiresInGroup = -1;
};

int GroupRows(HWND dialog, const char*, void* context) {
  GroupAnswer& a = *static_cast<GroupAnswer*>(context);
  HWND groups = GetDlgItem(dialog, 1651);
  a.rowsBefore = static_cast<int>(SendMessageA(groups, LVM_GETITEMCOUNT, 0, 0));
  a.enabledBefore = IsWindowEnabled(groups);
  if (a.rowsBefore > 1) {
    AutomationSelect(dialog, 1651, 1);   // the first group in group order
    a.wiresInGroup = static_cast<int>(SendDlgItemMessageA(dialog, 10034, LVM_GETITEMCOUNT, 0, 0));
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireDialogsTest, TheGroupListShowsTheGroupsAndSwitchesTheView) {
  for (const char* name : {"GY1", "GY2", "L1"}) {
    std::strcpy(BusWireList().scratch.name, name);
    BusWireCreate(nullptr, false);
  }
  GroupAnswer none;
  AutomationAnswerDialog("KorvezetekListaBox", GroupRows, &none);
  BusWireListBox(owner_);
  EXPECT_EQ(none.rowsBefore, 1);   // no groups: the one row, disabled
  EXPECT_FALSE(none.enabledBefore);

  BusWireRecord& r = FieldRecords().busWires;
  r.groupOrder[4] = 1;
  std::strcpy(r.groupName[4], "Sín A");
  r.group[0] = r.group[1] = 5;
  r.order[0] = 1;
  r.order[1] = 2;
  r.order[2] = 1;
  GroupAnswer some;
  AutomationAnswerDialog("KorvezetekListaBox", GroupRows, &some);
  EXPECT_NE(BusWireListBox(owner_), 0);
  EXPECT_EQ(some.rowsBefore, 3);   // all, the group, the bus wires without group
  EXPECT_TRUE(some.enabledBefore);
  EXPECT_EQ(some.wiresInGroup, 2);
  EXPECT_EQ(FieldRecords().currentBusWireGroup, 5);
  EXPECT_EQ(BusWireList().moduleCurrent, 0);
}

}  // namespace

namespace {

int SelectSecond(HWND dialog, const char*, void* context) {
  AutomationSelect(dialog, 10034, 1);
  AutomationClick(dialog, *static_cast<int*>(context));
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireDialogsTest, TheSelectionDialogChoosesTheBusWireToDrawWith) {
  for (const char* name : {"GY1", "GY2"}) {
    std::strcpy(BusWireList().scratch.name, name);
    BusWireCreate(nullptr, false);
  }
  BusWireList().moduleCurrent = 0;
  int button = IDCANCEL;
  AutomationAnswerDialog("KorvezetekValasztBox", SelectSecond, &button);
  EXPECT_EQ(BusWireSelectBox(owner_), 0);
  EXPECT_EQ(BusWireList().moduleCurrent, 0);
  button = IDOK;
  EXPECT_NE(BusWireSelectBox(owner_), 0);
  EXPECT_EQ(BusWireList().moduleCurrent, 1);
  EXPECT_EQ(StoredLength(), 0);   // choosing writes nothing
}

}  // namespace

namespace {

int NameWithType(HWND dialog, const char*, void* context) {
  AutomationSetText(dialog, 10033, "GY5");
  AutomationClick(dialog, 1690);
  *static_cast<BOOL*>(context) = IsWindowEnabled(GetDlgItem(dialog, 1819));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

int ListNew(HWND dialog, const char*, void*) {
  AutomationClick(dialog, 1614);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(BusWireDialogsTest, ANewBusWireTakesTheTypeChosenInItsNameDialog) {
  FieldUnit().currentField = 255;
  CurrentProjectSettings().currentField = 255;
  utilitymode::UtilityMode().mode = 2;
  BusWireCatalogueServices().typeChoose = ChooseBusBar;
  BOOL nominalEnabled = FALSE;
  AutomationAnswerDialog("BELIXKorvNevBox", NameWithType, &nominalEnabled);
  AutomationAnswerDialog("BELIXKorvListaBox", ListNew, nullptr);
  EXPECT_NE(BusWireListBox(owner_), 0);
  BusWireCatalogueServices() = BusWireCatalogue{};
  EXPECT_TRUE(nominalEnabled);
  EXPECT_STREQ(FieldRecords().busWires.name[0], "GY5");
  const BusWireUtilityArrays& u = BusWireList().utility;
  EXPECT_EQ(+u.utilityCode[0], 27 * 2 + 8);
  EXPECT_EQ(+u.typeNumber[0], 12);
  EXPECT_EQ(+u.nominalNumber[0], 3);
  EXPECT_STREQ(u.typeName[0], "Gyűjtősín 630 A"_cp);
}

}  // namespace

namespace {

struct CellAnswer {
  const char* typed;
  WPARAM key;
  char cell[40] = "";
};
CellAnswer* g_cell = nullptr;

// Acts as the user once the cell editor's own loop runs.
void CALLBACK TypeIntoTheCell(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  AutomationSetText(GetParent(focus), GetDlgCtrlID(focus), g_cell->typed);
  PostMessageA(focus, WM_KEYDOWN, g_cell->key, 0);
}

// A new bus wire, then a double-click on its description cell, typed into.
int DescriptionCellEdit(HWND dialog, const char*, void* context) {
  g_cell = static_cast<CellAnswer*>(context);
  AutomationClick(dialog, 1614);
  AutomationSelect(dialog, 10034, 0);
  SetTimer(dialog, 91, 10, TypeIntoTheCell);
  NMITEMACTIVATE click{};
  click.hdr = {GetDlgItem(dialog, 10034), 10034, static_cast<UINT>(NM_DBLCLK)};
  click.iItem = 0;
  click.iSubItem = 1;
  SendMessageA(dialog, WM_NOTIFY, 10034, reinterpret_cast<LPARAM>(&click));
  LVITEMA item{};
  item.iSubItem = 1;
  item.pszText = g_cell->cell;
  item.cchTextMax = sizeof g_cell->cell;
  SendDlgItemMessageA(dialog, 10034, LVM_GETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&item));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The description edited in its cell reaches the row at once and the record on OK; Esc
// in the cell brings the old text back.
TEST_F(BusWireDialogsTest, TheDescriptionIsEditedInItsCell) {
  const struct {
    const char* typed;
    WPARAM key;
    const char* stored;
  } cases[] = {{"Főgyűjtősín 20 kV", VK_RETURN, "Főgyűjtősín 20 kV"}, {"eldobott", VK_ESCAPE, "Régi"}};
  for (const auto& c : cases) {
    BusWireDefaults(FieldRecords().busWires);
    BusWireList() = BusWireListState{};
    NameAnswer name{"GY1", "Régi"};
    CellAnswer cell{c.typed, c.key};   // typed as the user types, in UTF-8
    AutomationAnswerDialog("KorvezetekNevBox", NameBox, &name);
    AutomationAnswerDialog("KorvezetekListaBox", DescriptionCellEdit, &cell);
    EXPECT_NE(BusWireListBox(owner_), 0);
    EXPECT_EQ(std::string(cell.cell), cp1250::FromUtf8(c.stored)) << c.typed;
    EXPECT_EQ(std::string(FieldRecords().busWires.text[0]), cp1250::FromUtf8(c.stored)) << c.typed;
  }
}

}  // namespace

namespace {

struct DragAnswer {
  int row = 2;
  bool outside = false;
};

// A row chosen, dragged and let go over the first row, or outside the list.
int RowDrag(HWND dialog, const char*, void* context) {
  const DragAnswer& a = *static_cast<const DragAnswer*>(context);
  ListRowDragToFirst(dialog, 10034, a.row, a.outside);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// A bus wire dragged onto the first row of the list is first in the view; dropped
// outside the list it is deleted.
TEST_F(BusWireDialogsTest, ADraggedRowMovesItsBusWireOrDeletesItOutsideTheList) {
  auto host = std::make_unique<ApplDllVezMu>();
  host->EditAllowed = 1;
  ModuleGlobalsRecord().host = host.get();
  for (const char* name : {"GY1", "GY2", "GY3"}) {
    std::strcpy(BusWireList().scratch.name, name);
    BusWireCreate(nullptr, false);
  }
  DragAnswer answer;   // GY3
  AutomationAnswerDialog("KorvezetekListaBox", RowDrag, &answer);
  EXPECT_NE(BusWireListBox(owner_), 0);
  const BusWireRecord& r = FieldRecords().busWires;
  EXPECT_EQ(r.order[2], 1);
  EXPECT_EQ(r.order[0], 2);
  EXPECT_EQ(r.order[1], 3);

  answer.outside = true;
  answer.row = 1;   // GY1, second now
  EXPECT_NE(BusWireListBox(owner_), 0);
  EXPECT_EQ(r.order[0], 0) << "dropped outside: deleted";
  EXPECT_EQ(r.order[2], 1);
  EXPECT_EQ(r.order[1], 2);
  ModuleGlobalsRecord().host = nullptr;
}

}  // namespace

