// The device list against a field database: a row dragged onto the first row moves its
// device to the head of the letter's number list, which Cancel leaves as it was stored
// and OK writes; a description typed into its cell reaches the device's record on OK,
// Enter going on to the next row's cell, and Esc in the cell keeps the old one.
#include "devices/device_list.h"

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "monoline_field_test.h"
#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/module_globals.h"
#include "../io/tests/list_row_drag.h"
#include "platform_paths.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "title_blocks.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace {

constexpr int kDeviceList = 10408;

struct DragAnswer {
  int button = IDCANCEL;
};

// The third row chosen, dragged and let go over the first row.
int RowDrag(HWND dialog, const char*, void* context) {
  ListRowDragToFirst(dialog, kDeviceList, 2);
  AutomationClick(dialog, static_cast<const DragAnswer*>(context)->button);
  return AUTOMATION_DIALOG_DONE;
}

struct CellAnswer {
  const char* typed;
  WPARAM key;
};
const CellAnswer* g_cell = nullptr;

void CALLBACK LeaveTheNextCell(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  PostMessageA(GetFocus(), WM_KEYDOWN, VK_ESCAPE, 0);
}

// Acts as the user once the cell editor's own loop runs.
void CALLBACK TypeIntoTheCell(HWND window, UINT, UINT_PTR id, DWORD) {
  KillTimer(window, id);
  HWND focus = GetFocus();
  AutomationSetText(GetParent(focus), GetDlgCtrlID(focus), g_cell->typed);
  PostMessageA(focus, WM_KEYDOWN, g_cell->key, 0);
  // Enter goes on to the next row's cell, which Esc leaves as it is.
  if (g_cell->key == VK_RETURN) SetTimer(window, id + 1, 10, LeaveTheNextCell);
}

// The second row chosen, then a click on its description cell, typed into.
int DescriptionCellEdit(HWND dialog, const char*, void* context) {
  g_cell = static_cast<const CellAnswer*>(context);
  AutomationSelect(dialog, kDeviceList, 1);
  SetTimer(dialog, 91, 10, TypeIntoTheCell);
  NMITEMACTIVATE click{};
  click.hdr = {GetDlgItem(dialog, kDeviceList), kDeviceList, static_cast<UINT>(NM_CLICK)};
  click.iItem = 1;
  click.iSubItem = 5;
  SendMessageA(dialog, WM_NOTIFY, kDeviceList, reinterpret_cast<LPARAM>(&click));
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

struct ColumnAnswer {
  int setWidth = 0;            // column 3 set to this width first, 0 none
  bool defaults = false;       // then the system menu's default widths
  int width = -1;              // column 3 as the dialog opened
  char makers[2][40] = {};     // column 3 of the first two rows
};

int ColumnsLook(HWND dialog, const char*, void* context) {
  ColumnAnswer& a = *static_cast<ColumnAnswer*>(context);
  HWND list = GetDlgItem(dialog, kDeviceList);
  a.width = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 3, 0));
  for (int row = 0; row < 2; ++row) {
    LVITEMA item{};
    item.iSubItem = 3;
    item.pszText = a.makers[row];
    item.cchTextMax = sizeof a.makers[row];
    SendMessageA(list, LVM_GETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  }
  if (a.setWidth) SendMessageA(list, LVM_SETCOLUMNWIDTH, 3, MAKELPARAM(a.setWidth, 0));
  if (a.defaults) SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

class SingleLineDeviceListTest : public MonolineFieldTest {
 protected:
  void SetUp() override {
    MonolineFieldTest::SetUp();
    AutomationReset();
    host_->EditAllowed = 1;
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{1, "Q"};
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = 3;
    for (int i = 0; i < 3; ++i) {
      lists.numbers[i] = SignNumberEntry{i + 1, 1, 0, {}};
      lists.numbers[i].designation[0] = 'Q';
      lists.numbers[i].designation[1] = static_cast<char>('1' + i);
      std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
      std::memcpy(Apparatus().record.designation, lists.numbers[i].designation, 3);
      if (i == 1) std::memcpy(Apparatus().record.manufacturer, "Gyarto", 7);
      ASSERT_EQ(ApparatusRecordWrite(1, i + 1, 1, 0, 0), 0);
    }
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  }
  std::vector<int32_t> StoredOrder() {
    std::vector<int32_t> devices;
    if (SignNumbersRead(1, 1) < 0) return devices;
    for (int i = 0; i < LetterLists().numberCount; ++i) devices.push_back(+LetterLists().numbers[i].apparatus);
    return devices;
  }
  INT_PTR Run(int button) {
    DragAnswer answer{button};
    AutomationAnswerDialog("MonolineasListaBox", RowDrag, &answer);
    return DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasListaBox", nullptr, SingleLineDeviceListDlgProc,
                           0);
  }
};

TEST_F(SingleLineDeviceListTest, TheDescriptionIsEditedInItsCell) {
  const struct {
    const char* typed;
    WPARAM key;
    const char* stored;
  } cases[] = {{"Főmegszakító", VK_RETURN, "Főmegszakító"}, {"eldobott", VK_ESCAPE, "Főmegszakító"}};
  for (const auto& c : cases) {
    CellAnswer cell{c.typed, c.key};   // typed as the user types, in UTF-8
    AutomationAnswerDialog("MonolineasListaBox", DescriptionCellEdit, &cell);
    EXPECT_EQ(DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasListaBox", nullptr,
                              SingleLineDeviceListDlgProc, 0),
              1);
    ASSERT_GE(ApparatusRecordRead(1, 2, 0, 0), 0);
    EXPECT_EQ(std::string(Apparatus().record.comment), cp1250::FromUtf8(c.stored)) << c.typed;
    ASSERT_GE(ApparatusRecordRead(1, 3, 0, 0), 0);
    EXPECT_EQ(std::string(Apparatus().record.comment), "") << "the next row's cell was left with Esc";
  }
}

TEST_F(SingleLineDeviceListTest, ADraggedRowIsStoredInItsNewPlaceOnlyOnOk) {
  EXPECT_EQ(Run(IDCANCEL), 0);
  EXPECT_EQ(StoredOrder(), (std::vector<int32_t>{1, 2, 3})) << "Cancel keeps the stored order";
  EXPECT_EQ(Run(IDOK), 1);
  EXPECT_EQ(StoredOrder(), (std::vector<int32_t>{3, 1, 2}));
}

// The columns keep the widths the user gave them from one opening to the next, and the
// system menu puts the defaults back; the manufacturer column names the database of the
// device's type: the manufacturer's, else the project's own.
TEST_F(SingleLineDeviceListTest, TheColumnsKeepTheirWidthsAndNameTheManufacturer) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/UserSettings"));
  const struct {
    int setWidth;
    bool defaults;
    int seen;
  } runs[] = {{150, false, 120}, {0, true, 150}, {0, false, 120}};
  for (const auto& run : runs) {
    ColumnAnswer answer;
    answer.setWidth = run.setWidth;
    answer.defaults = run.defaults;
    AutomationAnswerDialog("MonolineasListaBox", ColumnsLook, &answer);
    EXPECT_EQ(DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasListaBox", nullptr,
                              SingleLineDeviceListDlgProc, 0),
              1);
    EXPECT_EQ(answer.width, run.seen);
    EXPECT_STREQ(answer.makers[0], "<Létesítmény>"_cp);
    EXPECT_EQ(std::string(answer.makers[1]), "Gyarto");
  }
}

// Without the module's symbol database the list does not open; with it, it does.
TEST_F(SingleLineDeviceListTest, TheListNeedsTheSymbolDatabase) {
  for (bool database : {false, true}) {
    SCOPED_TRACE(database ? "with the database" : "without");
    if (database) {
      std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
      std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Monoline.Msf",
                                 drive_.Linux("TarvoWin32/Data/Monoline.Msf"));
    }
    AutomationLogClear();
    SingleLineDeviceListBox();
    EXPECT_EQ(AutomationLogFind(AUTOMATION_DIALOG, "MonolineasListaBox", 0) >= 0, database);
  }
}

// The chosen device's symbol is painted in the example beside the list; a device
// without a symbol leaves it empty.
int ExampleLook(HWND dialog, const char*, void* context) {
  int* painted = static_cast<int*>(context);
  for (int row = 0; row < 2; ++row) {
    AutomationSelect(dialog, kDeviceList, row);
    HWND example = GetDlgItem(dialog, 1616);
    RedrawWindow(example, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    RECT client{};
    GetClientRect(example, &client);
    HDC dc = GetDC(example);
    const COLORREF corner = GetPixel(dc, 1, 1);
    for (int y = 2; y < client.bottom - 2; ++y)
      for (int x = 2; x < client.right - 2; ++x) painted[row] += GetPixel(dc, x, y) != corner;
    ReleaseDC(example, dc);
  }
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(SingleLineDeviceListTest, TheExampleShowsTheChosenDevicesSymbol) {
  std::filesystem::create_directories(drive_.Linux("TarvoWin32/Data"));
  std::filesystem::copy_file(std::string(TARVO_BUILD_ROOT) + "/TarvoWin32/Data/Monoline.Msf",
                             drive_.Linux("TarvoWin32/Data/Monoline.Msf"));
  ASSERT_GE(ApparatusRecordRead(1, 2, 0, 0), 0);
  Apparatus().record.singleLineSymbol = 8;   // the circuit breaker of the shipped set
  ASSERT_EQ(ApparatusRecordWrite(1, 2, 1, 0, 0), 0);
  int painted[2] = {};
  AutomationAnswerDialog("MonolineasListaBox", ExampleLook, painted);
  EXPECT_EQ(DialogBoxParamA(ModuleGlobalsRecord().resource, "MonolineasListaBox", nullptr,
                            SingleLineDeviceListDlgProc, 0),
            0);
  EXPECT_EQ(painted[0], 0) << "Q1 has no symbol";
  EXPECT_GT(painted[1], 20) << "Q2's circuit breaker";
}

}  // namespace
