// The designation dialog of a device: the numbers of a code listed with the free ones,
// a number behind the list picked as the device's designation, a used number of another device
// refused with a beep, and Cancel bringing back the designation shown before. The entry
// boxes of a module dialog: a new code brings its devices and next number, a number of
// a stored device brings that device, and the dialog's own list is what they refill.
#include "plans/device_designation_dialogs.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "module_dialog_fixture.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class DeviceDesignationDialogsTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    dialogs_.Load();
    FieldUnit() = FieldUnitState{};
    DeviceEdit() = DeviceEditState{};
    DeviceEdit().place = 1;
    DesignationList() = DesignationListSwitches{};
    std::memset(&Apparatus().record, 0, sizeof Apparatus().record);
    std::filesystem::create_directories(Linux("Minta.All/MEZO__1"));
    int16_t sizes[5] = {12, 255, 256, 4090, 0};
    ASSERT_EQ(DataBaseUnitNewOpen(1, Path("Minta.All\\MEZO__1\\Mezo.Dat").c_str(), sizes), 0);
    FieldUnit().unit = 1;
    LetterListStore& s = LetterLists();
    s.codeCount = 1;
    s.codes[0] = SignCodeEntry{};
    s.codes[0].group = 1;
    RecordTextSet(s.codes[0].code, "K");
    ASSERT_EQ(SignCodesWrite(1), 0);
    s.numberCount = 2;
    for (int i = 0; i < 2; ++i) {
      s.numbers[i] = SignNumberEntry{};
      s.numbers[i].apparatus = i == 0 ? 7 : -1;  // K1 device 7, K2 free
      s.numbers[i].place = 1;
      RecordTextSet(s.numbers[i].designation, i == 0 ? "K1" : "K2");
    }
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
    // The device being edited is a new one, K3.
    DeviceEdit().device = -1000;
    RecordTextSet(DeviceEdit().signCode, "K");
    RecordTextSet(DeviceEdit().numberText, "3");
    RecordTextSet(DeviceEdit().deviceName, "K3");
  }
  void TearDown() override {
    dialogs_.Free();
    SegbaseTest::TearDown();
  }
  ModuleDialogResources dialogs_;
};

struct Seen {
  int rows = 0;
  std::string free;
  std::string field, place;  // of the first row
  bool ok = true;
};

int PickTheFreeNumber(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<Seen*>(context);
  HWND list = GetDlgItem(dialog, 10201);
  seen->rows = ListView_GetItemCount(list);
  char text[32] = {};
  ListView_GetItemText(list, 1, 2, text, sizeof text);
  seen->free = text;
  ListView_GetItemText(list, 0, 0, text, sizeof text);
  seen->field = text;
  ListView_GetItemText(list, 0, 1, text, sizeof text);
  seen->place = text;
  AutomationLogClear();
  AutomationSelect(dialog, 10201, 0);  // K1, another device's
  AutomationSelect(dialog, 10201, 3);  // number 4, behind the list
  AutomationClick(dialog, seen->ok ? IDOK : IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

TEST_F(DeviceDesignationDialogsTest, AFreeNumberIsPickedAndCancelBringsTheOldOneBack) {
  // The numbers stand on the field's one place, "P1" of field "H01".
  Places().records.assign(1, PlaceRecord{});
  Places().count = 1;
  Places().records[0].field = 1;
  Places().records[0].order = 1;
  RecordTextSet(Places().records[0].name, "P1");
  RecordTextSet(ProjectFieldNames().designation[0], "H01");
  Seen seen;
  AutomationAnswerDialog("KeszulekTervBox", PickTheFreeNumber, &seen);
  EXPECT_EQ(EditDeviceDesignationRun(dialogs_.owner), 1);
  EXPECT_EQ(seen.free, "-K3") << "the new device takes the free entry";
  EXPECT_EQ(seen.field, "=H01") << "the field of the number's place";
  EXPECT_EQ(seen.place, "+P1");
  EXPECT_EQ(seen.rows, 256) << "the list's numbers and the free numbers up to 256";
  EXPECT_GE(AutomationLogFind(AUTOMATION_BEEP, nullptr, 0), 0) << "another device's number beeps";
  EXPECT_STREQ(DeviceEdit().deviceName, "K4");
  EXPECT_STREQ(DeviceEdit().numberText, "4");

  RecordTextSet(DeviceEdit().numberText, "3");
  RecordTextSet(DeviceEdit().deviceName, "K3");
  const int entry = DeviceEdit().entryIndex;
  seen.ok = false;
  EXPECT_EQ(EditDeviceDesignationRun(dialogs_.owner), 0);
  EXPECT_STREQ(DeviceEdit().deviceName, "K3");
  EXPECT_STREQ(DeviceEdit().numberText, "3");
  EXPECT_EQ(DeviceEdit().entryIndex, entry);
  EXPECT_EQ(DeviceEdit().positionNotRemembered, 1);
}

struct Widths {
  int before = 0, restored = 0;
  bool restore = false;
};

int WidenOrRestore(HWND dialog, const char*, void* context) {
  auto* w = static_cast<Widths*>(context);
  HWND list = GetDlgItem(dialog, 10201);
  w->before = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0));
  if (w->restore) {
    SendMessageA(dialog, WM_SYSCOMMAND, 1006, 0);
    w->restored = static_cast<int>(SendMessageA(list, LVM_GETCOLUMNWIDTH, 2, 0));
  } else {
    SendMessageA(list, LVM_SETCOLUMNWIDTH, 2, 150);
  }
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The designation list keeps the width the user gave its designation column under
// "AparatSignList"; the system menu's entry gives the default back.
TEST_F(DeviceDesignationDialogsTest, TheDesignationListKeepsItsColumnWidths) {
  Widths w;
  AutomationAnswerDialog("KeszulekTervBox", WidenOrRestore, &w);
  EditDeviceDesignationRun(dialogs_.owner);
  EXPECT_EQ(w.before, 80);
  w = Widths{};
  w.restore = true;
  AutomationAnswerDialog("KeszulekTervBox", WidenOrRestore, &w);
  EditDeviceDesignationRun(dialogs_.owner);
  EXPECT_EQ(w.before, 150);
  EXPECT_EQ(w.restored, 80);
}

}  // namespace

namespace {

// The module dialog's device list keeps its rows while the designation dialog, opened
// over it, fills its own: a row picked afterwards is still the device it shows.
TEST_F(DeviceDesignationDialogsTest, TheDeviceListKeepsItsRowsOverTheDesignationDialog) {
  LetterListStore& s = LetterLists();
  s.numberCount = 3;
  s.numbers[2] = SignNumberEntry{};
  s.numbers[2].apparatus = -1000;  // K3, the new device
  s.numbers[2].place = 1;
  RecordTextSet(s.numbers[2].designation, "K3");
  ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 380, 200, dialogs_.owner,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(10408)), nullptr, nullptr);
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(FillDeviceListView(list), 0);
  ASSERT_EQ(ListView_GetItemCount(list), 2) << "K1 and the new K3; the free K2 is no device";
  EXPECT_EQ(EditDeviceDesignationRun(dialogs_.owner), 0);  // the designation dialog, cancelled
  AutomationSelect(dialogs_.owner, 10408, 1);
  SelectDeviceListRow(dialogs_.owner);
  EXPECT_EQ(DeviceEdit().entryIndex, 2);
  EXPECT_EQ(DeviceEdit().device, -1000);
  AutomationSelect(dialogs_.owner, 10408, 0);
  SelectDeviceListRow(dialogs_.owner);
  EXPECT_EQ(DeviceEdit().entryIndex, 0);
  EXPECT_EQ(DeviceEdit().device, 7);
  DestroyWindow(list);
  SelectDeviceListRow(dialogs_.owner);
  EXPECT_EQ(DeviceEdit().device, -1) << "no list, no row: no device";
}

}  // namespace

namespace {

struct Typed {
  const char* text;
  int click = IDOK;
  int limit = 0;
};

int TypeInBox(HWND box, const char* name, void* context) {
  auto* typed = static_cast<Typed*>(context);
  const int edit = std::strcmp(name, "TervjelMegadBox") == 0 ? 1511 : 10404;
  typed->limit = static_cast<int>(SendDlgItemMessageA(box, edit, EM_GETLIMITTEXT, 0, 0));
  AutomationSetText(box, edit, typed->text);
  AutomationClick(box, typed->click);
  return AUTOMATION_DIALOG_DONE;
}

int g_refills = 0;
HWND g_refilledFor = nullptr;
void CountRefill(HWND dialog) {
  ++g_refills;
  g_refilledFor = dialog;
}

std::string Text(HWND dialog, int id) {
  char text[64] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

// A module dialog's designation controls: the code and number buttons, the field's codes,
// the header and the device list view.
TEST_F(DeviceDesignationDialogsTest, TheEntryBoxesTakeTheCodeOrNumberWithItsDevicesAndList) {
  LetterListStore& s = LetterLists();
  s.codeCount = 2;
  s.codes[1] = SignCodeEntry{};
  s.codes[1].group = 2;
  RecordTextSet(s.codes[1].code, "Q");
  ASSERT_EQ(SignCodesWrite(1), 0);
  s.numberCount = 1;
  s.numbers[0] = SignNumberEntry{};
  s.numbers[0].apparatus = 8;  // Q1 device 8
  s.numbers[0].place = 1;
  RecordTextSet(s.numbers[0].designation, "Q1");
  ASSERT_EQ(SignNumbersWrite(1, 2), 0);
  ASSERT_EQ(SignNumbersRead(1, 1), 0);  // the dialog starts on K
  HWND dialog = dialogs_.owner;
  const auto child = [&](const char* kind, int id, DWORD style) {
    return CreateWindowExA(0, kind, "", WS_CHILD | style, 0, 0, 200, 100, dialog,
                           reinterpret_cast<HMENU>(static_cast<intptr_t>(id)), nullptr, nullptr);
  };
  for (int id : {1511, 10404}) child("Button", id, 0);
  child("Static", 1106, 0);
  child("ListBox", 10402, LBS_HASSTRINGS);
  HWND list = child("SysListView32", 10408, LVS_REPORT);
  FillSignLetterList(dialog);
  ASSERT_EQ(FillDeviceListView(list), 0);

  Typed code{"Q"};
  AutomationAnswerDialog("TervjelMegadBox", TypeInBox, &code);
  EXPECT_EQ(EnterSignLetterBox(dialog, 1511), 1);
  EXPECT_EQ(code.limit, 3);
  EXPECT_EQ(Text(dialog, 1511), "-Q");
  EXPECT_EQ(SendDlgItemMessageA(dialog, 10402, LB_GETCURSEL, 0, 0), 1);
  EXPECT_STREQ(DeviceEdit().numberText, "2") << "the code's next free number";
  EXPECT_EQ(DeviceEdit().device, -1000);
  EXPECT_EQ(ListView_GetItemCount(list), 2) << "Q1 and the new Q2";
  EXPECT_EQ(Text(dialog, 1106), std::string("-Q2  :  ") + "Új készülék.."_cp.c_str());

  // The number of the stored Q1: that device; the box leaves room for the code only.
  g_refills = 0;
  g_refilledFor = nullptr;
  DeviceListViewUse(list, CountRefill);
  Typed number{"1"};
  AutomationAnswerDialog("TervjelSorszamBox", TypeInBox, &number);
  EXPECT_EQ(EnterSignNumberBox(dialog, 10404), 1);
  EXPECT_EQ(number.limit, 15);
  EXPECT_EQ(DeviceEdit().device, 8);
  EXPECT_EQ(DeviceEdit().entryIndex, 0);
  EXPECT_EQ(Text(dialog, 1106), std::string("-Q1  :  ") + "Meglévő készülék.."_cp.c_str());
  EXPECT_EQ(g_refills, 1) << "the module's own rows refilled";
  EXPECT_EQ(g_refilledFor, dialog);

  // Cancel, or the same number again, changes nothing; a list of another dialog is left.
  number = Typed{"3", IDCANCEL};
  EXPECT_EQ(EnterSignNumberBox(dialog, 10404), 0);
  number = Typed{"1"};
  EXPECT_EQ(EnterSignNumberBox(dialog, 10404), 1);
  EXPECT_EQ(g_refills, 1);
  EXPECT_STREQ(DeviceEdit().numberText, "1");
  HWND other = CreateWindowExA(0, "Static", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  number = Typed{"5"};
  EXPECT_EQ(EnterSignNumberBox(other, 10404), 1);
  EXPECT_EQ(g_refills, 1);
  DestroyWindow(other);
  DeviceListViewUse(nullptr, nullptr);
}

// A row of the device list view makes its device current with its designation, also
// the row of the new device, whose designation no record holds yet.
TEST_F(DeviceDesignationDialogsTest, ARowOfTheDeviceListBringsItsDesignation) {
  LetterListStore& s = LetterLists();
  s.numberCount = 3;
  s.numbers[2] = SignNumberEntry{};
  s.numbers[2].apparatus = -1000;
  s.numbers[2].place = 1;
  RecordTextSet(s.numbers[2].designation, "K3");
  HWND list = CreateWindowExA(0, "SysListView32", "", WS_CHILD | LVS_REPORT, 0, 0, 380, 200, dialogs_.owner,
                              reinterpret_cast<HMENU>(static_cast<intptr_t>(10408)), nullptr, nullptr);
  ASSERT_EQ(FillDeviceListView(list), 0);
  RecordTextSet(DeviceEdit().numberText, "9");
  RecordTextSet(DeviceEdit().deviceName, "K9");
  AutomationSelect(dialogs_.owner, 10408, 1);
  SelectDeviceListRow(dialogs_.owner);
  EXPECT_EQ(DeviceEdit().device, -1000);
  EXPECT_STREQ(DeviceEdit().deviceName, "K3");
  EXPECT_STREQ(DeviceEdit().numberText, "3");
  DestroyWindow(list);
}

}  // namespace
