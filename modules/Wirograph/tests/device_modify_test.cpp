// The device modify dialog's accept path over a field data file: an accept without a
// change writes nothing, each kind of edit marks and writes exactly the segments it
// belongs to (a force flag marks a part value that did not change), and a device that is
// not terminal-type keeps the rail of its mounting place; the project database's
// physical-device row is kept up to date only where the project keeps one; a box part's
// functions dialog left with Cancel marks nothing; the dialog and the library's routines
// change one device.
#include <cstring>
#include <functional>

#include "../../../segbase/tests/segbase_fixture.h"
#include "cp1250.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/wirograph_device_modify.h"
#include "devices/device_modify_dialog.h"
#include "devices/device_store.h"
#include "frame/module_shell.h"
#include "plans/device_appended_types.h"
#include "plans/device_placement.h"
#include "platform_paths.h"
#include "stores/field_unit.h"
#include "win32_automation.h"
#include "win32_system.h"
#include "wirograph_resources.h"

using namespace modulekit;
using namespace modulelib;

using namespace circuit;

namespace {

constexpr int kDevice = 4;

class DeviceModifyTest : public SegbaseTest {
 protected:
  void SetUp() override {
    SegbaseTest::SetUp();
    Create(1, "Mezo.Dat", {12, 0, 0, 40, 0});
    FieldUnit() = FieldUnitState{};
    ASSERT_EQ(DeviceEditLoad(1, kNewDevice), 0);
    ASSERT_EQ(DeviceElementCreate(1, kDevice), 0);
    DeviceEditState& e = DeviceEdit();
    e.number = kDevice;
    ApparatusRecord& r = e.device.record;
    std::strcpy(r.designation, "K1");
    std::strcpy(r.comment, "Segédrelé"_cp);
    r.rail = 0x0203;
    r.railPosition = -1;
    r.railNumber = 3;
    e.recordChanged = e.symbolsChanged = e.terminalsChanged = true;
    ASSERT_EQ(DeviceEditWriteBack(1), 0);
    for (int segment = 1; segment <= 3; ++segment) stored_[segment] = ReadSegment(1, 3, kDevice, segment);
  }
  // The dialog opened on part 0 of the given kind, as it shows the device.
  static void Open(int32_t partKind) {
    ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
    DeviceEditState& e = DeviceEdit();
    e.part = 0;
    e.partKind = partKind;
    DeviceModifyFieldsLoad();
  }
  // Which of segments 1-3 differ from what was stored.
  std::vector<int> Written() const {
    std::vector<int> written;
    for (int segment = 1; segment <= 3; ++segment)
      if (ReadSegment(1, 3, kDevice, segment) != stored_[segment]) written.push_back(segment);
    return written;
  }
  std::vector<uint8_t> stored_[4];
};

TEST_F(DeviceModifyTest, AcceptingWithoutAChangeWritesNothing) {
  for (int32_t kind : {0, 1}) {
    Open(kind);
    DeviceModifyApply(DeviceEdit().device.record.kept14268);
    const DeviceEditState& e = DeviceEdit();
    EXPECT_FALSE(e.recordChanged || e.symbolsChanged || e.terminalsChanged) << kind;
    EXPECT_EQ(DeviceModifyAccept(1, e.device.record.kept14268), 0);
    EXPECT_TRUE(Written().empty()) << kind;
  }
}

TEST_F(DeviceModifyTest, EachEditWritesTheSegmentsItBelongsTo) {
  struct Case {
    const char* what;
    int32_t partKind;
    std::function<void(DeviceEditState&)> edit;
    std::vector<int> segments;  // marked changed and, unless only forced, written
    bool forced = false;
  };
  const Case cases[] = {
      {"name", 0, [](DeviceEditState& e) { std::strcpy(e.naming, "Időrelé"_cp); }, {1}},
      {"state", 0, [](DeviceEditState& e) { e.state = 3; }, {1}},
      {"cabled", 1, [](DeviceEditState& e) { e.optionA = 1; }, {1}},
      {"inscription", 0, [](DeviceEditState& e) { e.inscription[248] = 1; }, {1}},
      {"symbol label", 0, [](DeviceEditState& e) { std::strcpy(e.label.text, "Vészleállító"_cp); }, {2}},
      {"symbol visibility", 0, [](DeviceEditState& e) { e.visibility ^= 1; }, {2}},
      {"symbol layout forced", 0, [](DeviceEditState& e) { e.force[1] = 1; }, {2}, true},
      {"box layout", 1, [](DeviceEditState& e) { e.labelLayout[0] ^= 0x10; }, {3}},
      {"box label forced", 1, [](DeviceEditState& e) { e.force[2] = 1; }, {3}, true},
      {"a box layout force on a symbol part", 0, [](DeviceEditState& e) { e.force[0] = 1; }, {}},
      {"name and symbol label", 0,
       [](DeviceEditState& e) {
         std::strcpy(e.naming, "Kapcsoló"_cp);
         e.label.rest[7] = 1;
       },
       {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Open(c.partKind);
    DeviceEditState& e = DeviceEdit();
    c.edit(e);
    DeviceModifyApply(e.device.record.kept14268);
    std::vector<int> marked;
    if (e.recordChanged) marked.push_back(1);
    if (e.symbolsChanged) marked.push_back(2);
    if (e.terminalsChanged) marked.push_back(3);
    EXPECT_EQ(marked, c.segments);
    const uint8_t* marks = c.partKind > 0 ? e.boxMarks : e.symbolMarks;
    const bool partMarked = !c.segments.empty() && c.segments.back() != 1;
    EXPECT_EQ(marks[0], partMarked ? kPartChangedOnPage : 0);
    ASSERT_EQ(DeviceEditWriteBack(1), 0);
    EXPECT_EQ(Written(), c.forced ? std::vector<int>{} : c.segments);
    for (int segment = 1; segment <= 3; ++segment) stored_[segment] = ReadSegment(1, 3, kDevice, segment);
  }
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  EXPECT_STREQ(DeviceEdit().device.record.comment, "Kapcsoló"_cp);
  EXPECT_EQ(DeviceEdit().device.record.state, 3);
  EXPECT_STREQ(reinterpret_cast<const char*>(DeviceEdit().device.symbols.symbol[0].nominalText), "Vészleállító"_cp);
}

TEST_F(DeviceModifyTest, OnlyATerminalTypeDeviceKeepsARailOfItsOwn) {
  Open(0);
  DeviceEditState& e = DeviceEdit();
  e.device.record.railPosition = 17;  // a rail position left from an earlier terminal type
  e.railPosition = 40;
  e.railNumber = 5;
  ASSERT_EQ(DeviceModifyAccept(1, e.device.record.kept14268), 0);
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  EXPECT_EQ(DeviceEdit().device.record.railPosition, -1);
  EXPECT_EQ(DeviceEdit().device.record.railNumber, 3);  // the low byte of the device's rail

  Open(0);
  e.optionB = 1;
  e.railPosition = 40;
  e.railNumber = 5;
  ASSERT_EQ(DeviceModifyAccept(1, e.device.record.kept14268), 0);
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  EXPECT_EQ(DeviceEdit().device.record.terminalDevice, 1);
  EXPECT_EQ(DeviceEdit().device.record.railPosition, 40);
  EXPECT_EQ(DeviceEdit().device.record.railNumber, 5);
}

// The rail of a device is held once: the rail chosen in the modify dialog of a
// terminal-type device is the one the device store writes into the record when a part
// of the device is placed after it.
TEST_F(DeviceModifyTest, TheRailChosenInTheDialogIsTheOneTheStoreWrites) {
  const WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  FieldUnit().unit = 1;
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  DeviceEditState& e = DeviceEdit();
  e.device.record.terminalDevice = 1;
  e.device.record.railPosition = 12;
  e.device.record.railNumber = 3;
  e.recordChanged = 1;
  ASSERT_EQ(DeviceEditWriteBack(1), 0);
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 501);  // the rail's end
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("KeszulekModositBox", [](HWND dialog, const char*, void*) {
    AutomationClick(dialog, 1503);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationLogClear();
  DeviceModifyDlg(40, 25, kDevice, 1, 0, 0);
  AutomationAnswerDialog("VizazaveSorkapocsKeszBox", nullptr, nullptr);
  AutomationAnswerDialog("KeszulekModositBox", nullptr, nullptr);
  ASSERT_GE(AutomationLogFind(AUTOMATION_DIALOG, "VizazaveSorkapocsKeszBox", 0), 0);
  EXPECT_EQ(e.railPosition, 9999);
  StoreDevice(0, 0, 0, 0, 0);
  EXPECT_EQ(Apparatus().record.railPosition, 9999);
  EXPECT_EQ(Apparatus().record.railNumber, 3);
}

// A device whose record cannot be read is not offered: the dialog would show a cleared
// record, which its OK would write over the device. The device read before stays the
// edited one and nothing is written.
TEST_F(DeviceModifyTest, ADeviceThatCannotBeReadOpensNoDialog) {
  const WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  FieldUnit().unit = 1;
  Open(0);
  AutomationLogClear();
  EXPECT_EQ(DeviceModifyDlg(40, 25, kDevice + 5, 1, 0, 0), 0);
  EXPECT_LT(AutomationLogFind(AUTOMATION_DIALOG, "KeszulekModositBox", 0), 0);
  EXPECT_EQ(DeviceEdit().number, kDevice);
  EXPECT_TRUE(Written().empty());
}

// The box functions button of a box part: the functions dialog left with Cancel changed
// nothing, so the part is not marked changed and may still be moved.
TEST_F(DeviceModifyTest, TheBoxFunctionsDialogCancelledLeavesTheBoxPartUnchanged) {
  const WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  FieldUnit().unit = 1;
  struct Seen {
    bool ran = false, partMoveEnabled = false;
    uint8_t mark = 0xFF;
  } seen;
  AutomationAnswerDialog("KeszulekModositBox", [](HWND dialog, const char*, void* data) {
    Seen& s = *static_cast<Seen*>(data);
    AutomationClick(dialog, 32102);  // its dialog ends with Cancel unanswered
    s.ran = true;
    s.partMoveEnabled = IsWindowEnabled(GetDlgItem(dialog, 1627)) != FALSE;
    s.mark = circuit::DeviceEdit().boxMarks[0];
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationLogClear();
  DeviceModifyDlg(40, 25, kDevice, 1, 1, 0);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SetDeviceFunctionsBox", 0), 0);
  EXPECT_TRUE(seen.ran);
  EXPECT_EQ(seen.mark, 0);
  EXPECT_TRUE(seen.partMoveEnabled);
  EXPECT_TRUE(Written().empty());
}

// The dialog and the module library's routines work on one device, the library's current
// apparatus: what a routine changes there while the dialog is open is stored by its OK
// beside the dialog's own edits, and what a sub-dialog changed there before its Cancel
// is gone.
TEST_F(DeviceModifyTest, ALibraryChangeDuringTheDialogIsStoredByOkAndUndoneByASubDialogsCancel) {
  const WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  FieldUnit().unit = 1;
  AutomationAnswerDialog("SetDeviceFunctionsBox", [](HWND dialog, const char*, void*) {
    std::strcpy(Apparatus().terminals.point[0].secondLabel, "Tartalék"_cp);
    AutomationClick(dialog, IDCANCEL);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationAnswerDialog("KeszulekModositBox", [](HWND dialog, const char*, void*) {
    std::strcpy(Apparatus().record.compoundMark, "KM1");
    AutomationClick(dialog, 32102);
    SendDlgItemMessageA(dialog, 10410, CB_SETCURSEL, 3, 0);
    SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(10410, CBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, 10410)));
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  AutomationLogClear();
  DeviceModifyDlg(40, 25, kDevice, 1, 1, 0);
  AutomationAnswerDialog("SetDeviceFunctionsBox", nullptr, nullptr);
  AutomationAnswerDialog("KeszulekModositBox", nullptr, nullptr);
  EXPECT_GE(AutomationLogFind(AUTOMATION_DIALOG, "SetDeviceFunctionsBox", 0), 0);
  EXPECT_EQ(Written(), std::vector<int>{1});
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  EXPECT_STREQ(DeviceEdit().device.record.compoundMark, "KM1");
  EXPECT_EQ(DeviceEdit().device.record.state, 3);
  EXPECT_STREQ(DeviceEdit().device.terminals.point[0].secondLabel, "");
}

// The part marks are one state: a part that a library routine marks while the dialog
// is open (here the redraw marks of placed parts carrying their designation) is marked
// for the module too after OK.
TEST_F(DeviceModifyTest, APartMarkedByALibraryRoutineStaysMarkedAfterOk) {
  const WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  FieldUnit().unit = 1;
  AutomationAnswerDialog("KeszulekModositBox", [](HWND dialog, const char*, void*) {
    ApparatusStore& d = Apparatus();
    d.record.symbolCount = 2;
    d.symbols.symbol[1].placed = 1;
    d.symbols.symbol[1].page = 7;
    d.symbols.symbol[1].designationMark = 1;
    DeviceRedrawMarksSet();
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DeviceModifyDlg(40, 25, kDevice, 1, 1, 0);
  AutomationAnswerDialog("KeszulekModositBox", nullptr, nullptr);
  EXPECT_EQ(DeviceEdit().symbolMarks[1], 1) << "placed on another page than the current one";
  EXPECT_EQ(DeviceEdit().symbolMarks[0], 0);
}

// The change flags are one set too: a record change that a library routine makes and
// flags while the dialog is open (here its clearing of the appended types) is stored by
// OK, although the dialog's own fields did not change.
TEST_F(DeviceModifyTest, ARecordChangeALibraryRoutineFlagsDuringTheDialogIsStoredByOk) {
  const WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  FieldUnit().unit = 1;
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  DeviceEditState& e = DeviceEdit();
  e.device.record.groupType[0] = 5;
  e.recordChanged = 1;
  ASSERT_EQ(DeviceEditWriteBack(1), 0);
  stored_[1] = ReadSegment(1, 3, kDevice, 1);
  AutomationAnswerDialog("KeszulekModositBox", [](HWND dialog, const char*, void*) {
    ClearAppendedTypes(Apparatus().record);
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, nullptr);
  DeviceModifyDlg(40, 25, kDevice, 1, 0, 0);
  AutomationAnswerDialog("KeszulekModositBox", nullptr, nullptr);
  EXPECT_EQ(Written(), std::vector<int>{1});
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  EXPECT_EQ(+DeviceEdit().device.record.groupType[0], 0);
}

// OK of the modify dialog puts connection names given twice in the dialog's working
// copy to the user: "back" keeps the dialog open and accepts nothing, "cancel" closes it
// as cancelled, so nothing is written either way.
TEST_F(DeviceModifyTest, OkAsksAboutConnectionNamesGivenTwiceAndItsAnswerDecides) {
  const WirographResources resources(drive_);
  ASSERT_TRUE(resources.loaded());
  FieldUnit().unit = 1;
  ASSERT_EQ(DeviceEditLoad(1, kDevice), 0);
  DeviceEditState& e = DeviceEdit();
  e.device.record.symbolCount = 2;
  for (int i : {0, 1}) {
    ApparatusSymbolRecord& part = e.device.symbols.symbol[i];
    part.symbolNumber = 1;
    part.placed = 1;
    part.terminalTextCount = 1;
    std::memcpy(part.terminalText[0].text, "A1", 2);
  }
  e.recordChanged = e.symbolsChanged = true;
  ASSERT_EQ(DeviceEditWriteBack(1), 0);
  for (int segment = 1; segment <= 3; ++segment) stored_[segment] = ReadSegment(1, 3, kDevice, segment);
  struct Seen {
    int answer = 2;
    int32_t outcomeAfterBack = 0;
    bool openAfterBack = false;
  } seen;
  AutomationAnswerDialog("QuestionForDeviceErrorBox", [](HWND dialog, const char*, void* data) {
    EndDialog(dialog, static_cast<Seen*>(data)->answer);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationAnswerDialog("KeszulekModositBox", [](HWND dialog, const char*, void* data) {
    Seen& s = *static_cast<Seen*>(data);
    AutomationClick(dialog, IDOK);
    s.outcomeAfterBack = circuit::DeviceEdit().modifyOutcome;
    s.openAfterBack = IsWindow(dialog) != FALSE;
    s.answer = 7;
    AutomationClick(dialog, IDOK);
    return AUTOMATION_DIALOG_DONE;
  }, &seen);
  AutomationLogClear();
  DeviceModifyDlg(40, 25, kDevice, 1, 0, 0);
  int asked = 0;
  for (int at = AutomationLogFind(AUTOMATION_DIALOG, "QuestionForDeviceErrorBox", 0); at >= 0;
       at = AutomationLogFind(AUTOMATION_DIALOG, "QuestionForDeviceErrorBox", at + 1))
    ++asked;
  EXPECT_EQ(asked, 2);
  EXPECT_NE(seen.outcomeAfterBack, 3) << "back in the dialog: not accepted";
  EXPECT_TRUE(seen.openAfterBack);
  EXPECT_NE(circuit::DeviceEdit().modifyOutcome, 3);
  EXPECT_TRUE(Written().empty());
  AutomationAnswerDialog("QuestionForDeviceErrorBox", nullptr, nullptr);
  AutomationAnswerDialog("KeszulekModositBox", nullptr, nullptr);
}

TEST(PhysicalDeviceRow, OnlyAProjectThatKeepsPhysicalDevicesHasARowToUpdate) {
  struct Case {
    int32_t hostOptions;
    uint8_t placementBits, functionsMark;
    bool kept;
  } const cases[] = {
      {0x400, 0x10, 1, true},  {0x400, 0x20, 3, true},  {0x400 | 0x1, 0x30, 1, true},
      {0x000, 0x30, 1, false}, {0x400, 0x0F, 1, false}, {0x400, 0x30, 0, false},
  };
  ApparatusRecord r{};
  for (const Case& c : cases) {
    r.placementBits = c.placementBits;
    r.deviceFunctionsMark = c.functionsMark;
    EXPECT_EQ(circuit::PhysicalDeviceRowKept(c.hostOptions, r), c.kept)
        << c.hostOptions << " " << int(c.placementBits) << " " << int(c.functionsMark);
  }
}

}  // namespace
