// The designation dialog of a device: the numbers of a code listed with the free ones,
// a number behind the list picked as the device's designation, a used number of another device
// refused with a beep, and Cancel bringing back the designation shown before.
#include "plans/device_designation_dialogs.h"

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "../../../segbase/tests/segbase_fixture.h"
#include "module_dialog_fixture.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/record_text.h"
#include "win32_user_commctrl.h"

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
