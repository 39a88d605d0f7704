// The designation buttons of the device dialogs over a field whose code K has the stored
// device K1: the number of K1 typed into the number box brings that device, and a new
// code its next free number, each once, the dialog loading what the designation names.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "boxes/box_dialog.h"
#include "boxes/box_model.h"
#include "cp1250.h"
#include "device_page_fixture.h"
#include "devices/device_data.h"
#include "devices/device_edit_state.h"
#include "parts/part_move.h"
#include "parts/part_move_dialogs.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/letter_lists.h"
#include "win32_automation.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 7;

class DesignationEntryTest : public DevicePageTest {
 protected:
  void SetUp() override {
    DevicePageTest::SetUp();
    ApparatusStore& s = DeviceK1(0);
    RecordTextSet(s.record.typeText, "Celtipus");
    s.record.place = 1;
    ASSERT_EQ(DataBaseSetSegmens(1, 3, kDevice, circuit::kDeviceElementSegments), 0);
    ASSERT_EQ(ApparatusRecordWrite(1, kDevice, 1, 1, 1), 0);
    LetterListStore& lists = LetterLists();
    lists.codeCount = 1;
    lists.codes[0] = SignCodeEntry{};
    lists.codes[0].group = 1;
    RecordTextSet(lists.codes[0].code, "K");
    ASSERT_EQ(SignCodesWrite(1), 0);
    lists.numberCount = 1;
    lists.numbers[0] = SignNumberEntry{};
    lists.numbers[0].apparatus = kDevice;
    lists.numbers[0].place = 1;
    RecordTextSet(lists.numbers[0].designation, "K1");
    ASSERT_EQ(SignNumbersWrite(1, 1), 0);
  }
};

struct Seen {
  int32_t device = 0;
  std::string header, type, number;
  int rows = -1;
};

std::string Text(HWND dialog, int id) {
  char text[96] = {};
  GetDlgItemTextA(dialog, id, text, sizeof text);
  return text;
}

void Answer(const char* box, const char* text) {
  AutomationAnswerDialog(box, [](HWND entry, const char* name, void* typed) {
    AutomationSetText(entry, std::strcmp(name, "TervjelMegadBox") == 0 ? 1511 : 10404, static_cast<const char*>(typed));
    AutomationClick(entry, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, const_cast<char*>(text));
}

// The stored K1 stands on the place and rail the dialog works in.
void StoredDeviceHere() {
  LetterLists().numbers[0].place = DeviceEdit().place;
  LetterLists().numbers[0].rail = DeviceEdit().rail;
}

void Look(HWND dialog, Seen& seen) {
  seen.device = DeviceEdit().device;
  seen.header = Text(dialog, 1106);
  seen.type = Text(dialog, 1690);
  seen.number = Text(dialog, 10404);
  seen.rows = ListView_GetItemCount(GetDlgItem(dialog, 10408));
}

TEST_F(DesignationEntryTest, TheBoxDialogTakesTheStoredDeviceOfTheNumberAndTheNewCode) {
  BoxWork().place = 1;
  BoxWork().rail = 0;
  static Seen byNumber, byCode;
  Answer("TervjelSorszamBox", "1");
  Answer("TervjelMegadBox", "Q");
  AutomationAnswerDialog("DobozMegadBox", [](HWND dialog, const char*, void*) {
    StoredDeviceHere();
    AutomationClick(dialog, 10404);
    Look(dialog, byNumber);
    AutomationClick(dialog, 1511);
    Look(dialog, byCode);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(BoxDeviceDataDialog(), 0);
  const std::string prefix(1, DeviceEdit().devicePrefix);
  EXPECT_EQ(byNumber.device, kDevice);
  EXPECT_EQ(byNumber.header, prefix + "K1  :  " + "Meglévő készülék.."_cp.c_str());
  EXPECT_EQ(byNumber.number, "1");
  EXPECT_EQ(byCode.device, -1000);
  EXPECT_EQ(byCode.header, prefix + "Q1  :  " + "Új készülék.."_cp.c_str()) << "the new code's first number";
  EXPECT_EQ(byCode.rows, 1) << "the list shows the new code's one new device";
}

TEST_F(DesignationEntryTest, TheDeviceDataDialogTakesTheStoredDeviceOfTheNumberAndTheNewCode) {
  static Seen byNumber, byCode;
  Answer("TervjelSorszamBox", "1");
  Answer("TervjelMegadBox", "Q");
  AutomationAnswerDialog("KeszulekMegadBox", [](HWND dialog, const char*, void*) {
    StoredDeviceHere();
    AutomationClick(dialog, 10404);
    Look(dialog, byNumber);
    AutomationClick(dialog, 1511);
    Look(dialog, byCode);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DeviceDataPlacing placing;
  placing.place = 1;
  DeviceDataResult result;
  EXPECT_EQ(DeviceDataBox(10, 10, placing, &result), 0);
  ASSERT_GE(AutomationLogFind(AUTOMATION_DIALOG, "KeszulekMegadBox", 0), 0);
  EXPECT_EQ(byNumber.device, kDevice);
  EXPECT_EQ(byNumber.number, "1");
  EXPECT_EQ(byCode.device, -1000);
  EXPECT_EQ(byCode.number, "1") << "the new code's first number";
  EXPECT_EQ(byCode.rows, 1) << "the list shows the new code's one new device";
}

TEST_F(DesignationEntryTest, ThePartMoveTargetTakesTheStoredDeviceOfTheNumber) {
  circuit::DeviceEditState& e = circuit::DeviceEdit();
  ApparatusStore& d = e.device;
  std::memset(&d.record, 0, sizeof d.record);
  std::memset(&d.symbols, 0, sizeof d.symbols);
  d.record.symbolCount = 2;
  d.record.typeNumber = 10;
  d.record.groupType[0] = 20;
  RecordTextSet(d.record.groupName[0], "B");
  d.record.tableAStart = 1;
  d.record.tableA[0] = 1;
  for (int i = 0; i < 2; ++i) d.symbols.symbol[i].symbolNumber = 5;
  e.number = 9;
  e.partKind = 0;
  e.part = 1;
  PartMove() = PartMoveState{};
  PartMove().mode = kMoveAppendedType;
  DeviceEdit() = DeviceEditState{};
  RecordTextSet(DeviceEdit().signCode, "K");  // the target's code, the modify dialog's
  AutomationAnswerDialog("DevicePartMove", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  static Seen byNumber;
  Answer("TervjelSorszamBox", "1");
  AutomationAnswerDialog("SubDevicePartMovePart", [](HWND dialog, const char*, void*) {
    StoredDeviceHere();
    AutomationClick(dialog, 10404);
    Look(dialog, byNumber);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  EXPECT_EQ(DevicePartMoveDlg(ModuleHost() ? ModuleHost()->MainWindowHandle : nullptr), 0);
  EXPECT_EQ(byNumber.device, kDevice);
  EXPECT_EQ(byNumber.type, "Celtipus") << "the stored target's type";
  EXPECT_EQ(byNumber.number, "1");
}

}  // namespace
