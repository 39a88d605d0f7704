// The modify command over a device's element on page 1 of field 1 of the sample, with
// symbol 7 of a single-line symbol database of its own: the designer points at the
// element and answers "MonolineasModositBox"; the record and the page show what the
// answer changed, and only that.
#include "singleline/device_symbol_modify.h"
#include "singleline/single_line_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_fixture.h"
#include "singleline/element_edit_state.h"
#include "singleline/element_entry_dialog.h"
#include "singleline/single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "undo.h"
#include "win32_automation.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kDevice = 1, kSymbol = 7;

struct Answer {
  // What the designer does: nothing, a new X offset typed, the element deleted, the own
  // line colour asked for and its dialog cancelled.
  enum Kind { kCancel, kOkUnchanged, kOffsetTyped, kDelete, kColourCancelled, kSymbolExchanged } kind = kCancel;
  bool opened = false;
  std::string shownAngle;
  int32_t textChangedAtOpen = -1;
  int32_t lineChanged = -1;
};

int Cancelled(HWND dialog, const char*, void*) {
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

int Answered(HWND dialog, const char*, void* context) {
  Answer& a = *static_cast<Answer*>(context);
  a.opened = true;
  a.textChangedAtOpen = singleline::SingleLineElement().textChanged;
  char text[64] = "";
  GetDlgItemTextA(dialog, 10324, text, sizeof text);
  a.shownAngle = text;
  switch (a.kind) {
    case Answer::kCancel: AutomationClick(dialog, IDCANCEL); break;
    case Answer::kOkUnchanged: AutomationClick(dialog, IDOK); break;
    case Answer::kOffsetTyped:
      SetDlgItemTextA(dialog, singleline::kLabelOffsetXEdit, "5");
      AutomationClick(dialog, IDOK);
      break;
    case Answer::kDelete: AutomationClick(dialog, 10411); break;
    case Answer::kSymbolExchanged:
      // As the symbol choice leaves it: another symbol current.
      singleline::SingleLineElement().symbol = kSymbol + 1;
      AutomationClick(dialog, IDOK);
      break;
    case Answer::kColourCancelled:
      AutomationAnswerDialog("SetLineAttribBox", Cancelled, nullptr);
      AutomationClick(dialog, 10328);
      a.lineChanged = singleline::SingleLineModifyOutcome().lineChanged;
      AutomationClick(dialog, IDCANCEL);
      break;
  }
  return AUTOMATION_DIALOG_DONE;
}

class DeviceSymbolModifyTest : public SingleLineCommandTest {
 protected:
  void SetUp() override {
    SingleLineCommandTest::SetUp();
    SingleLineSymbolDatabaseWrite(kSymbol);
    SystemPathsWordSet(kPathsConfirmQuestions, 0);
    SystemPathsWordSet(kPathsAskBeforeSave, 0);
    ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0), 0);
    ApparatusRecord& r = Apparatus().record;
    r.singleLineSymbol = kSymbol;
    r.singleLinePage = static_cast<int16_t>(CurrentFieldState().pageNumber);
    r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
    r.singleLineX = 30.0;
    r.singleLineY = 100.0;
    r.singleLineAngle = 0;
    r.singleLineValue1 = 2.0;
    r.singleLineValue2 = 3.0;
    ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, kDevice, 1, 0, 0), 0);
    DeviceElementGroup(kDevice, 30.0, 100.0, kSymbol);
    group_ = DeviceGroups().at(0);
    // An earlier dialog's label change must not carry over into this one.
    singleline::SingleLineElement().textChanged = 1;
  }
  // The addresses of the page's device elements.
  static std::vector<int32_t> DeviceGroups() {
    std::vector<int32_t> found;
    singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
      if (type == kBoundSingleLineGroup) found.push_back(address);
    });
    return found;
  }
  static std::vector<uint8_t> RecordBytes() {
    EXPECT_EQ(ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0), 0);
    const auto* bytes = reinterpret_cast<const uint8_t*>(&Apparatus().record);
    return {bytes, bytes + sizeof(ApparatusRecord)};
  }
  // 13602 started and the element pointed at, the dialog answered.
  void ModifyAnswered(Answer& answer) {
    AutomationAnswerDialog("MonolineasModositBox", Answered, &answer);
    singleline::ModifySingleLineSymbolCommand();
    PointAnswer(1, 34.0, 100.0);
  }
  int32_t group_ = 0;
};

TEST_F(DeviceSymbolModifyTest, CancelAndAnUnchangedOkWriteNothingAndLeaveTheElement) {
  const std::vector<uint8_t> before = RecordBytes();
  for (Answer::Kind kind : {Answer::kCancel, Answer::kOkUnchanged}) {
    SCOPED_TRACE(kind);
    Answer answer;
    answer.kind = kind;
    AutomationLogClear();
    ModifyAnswered(answer);
    ASSERT_TRUE(answer.opened) << "the device's element opens its modify dialog";
    EXPECT_EQ(AutomationLogFind(AUTOMATION_MESSAGE_BOX, nullptr, 0), -1);
    EXPECT_EQ(answer.textChangedAtOpen, 0);
    EXPECT_EQ(answer.shownAngle.substr(0, 3), "0.0") << "never -0.0";
    EXPECT_EQ(RecordBytes(), before);
    EXPECT_EQ(DeviceGroups(), std::vector<int32_t>{group_}) << "not drawn again";
    ProcessClear();
  }
}

TEST_F(DeviceSymbolModifyTest, ATypedOffsetIsWrittenAndTheElementPlacedAgain) {
  Answer answer;
  answer.kind = Answer::kOffsetTyped;
  ModifyAnswered(answer);
  ASSERT_TRUE(answer.opened);
  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0), 0);
  EXPECT_EQ(Apparatus().record.singleLineValue1, 5.0);
  EXPECT_EQ(Apparatus().record.singleLineValue2, 3.0);
  const std::vector<int32_t> groups = DeviceGroups();
  ASSERT_EQ(groups.size(), 1u) << "the element replaced, not doubled";
  EXPECT_NE(groups[0], group_);
  ASSERT_EQ(DbElemReadAt(groups[0]), 1);
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  EXPECT_EQ(reference[0], 30.0);
  EXPECT_EQ(reference[1], 100.0);
  EXPECT_EQ(singleline::SingleLineGroupKind(groups[0]), singleline::kDeviceSymbolElement);
  EXPECT_NE(RunningCommand(), nullptr) << "the command starts again";

  // Deleted and undone, the element comes back as a plain symbol that the commands can
  // pick again.
  ProcessClear();
  singleline::IdentifiedSingleLineGroup() = groups[0];
  ASSERT_EQ(singleline::DeleteSingleLineSymbolGroup(singleline::kDeviceSymbolElement, 4, 0), 1);
  CommandUndo(1);
  EXPECT_EQ(singleline::SingleLineGroupKind(groups[0]), singleline::kPlainSymbolElement);
}

TEST_F(DeviceSymbolModifyTest, AnExchangedSymbolStaysPlainWhereTheElementStoodInOneUndoStep) {
  Answer answer;
  answer.kind = Answer::kSymbolExchanged;
  ModifyAnswered(answer);
  ASSERT_TRUE(answer.opened);
  EXPECT_TRUE(DeviceGroups().empty());
  std::vector<int32_t> plain;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (type == kUnboundSingleLineGroup) plain.push_back(address);
  });
  ASSERT_EQ(plain.size(), 1u);
  ASSERT_EQ(singleline::SingleLineGroupKind(plain[0]), singleline::kPlainSymbolElement);
  SymbolGroupItem item{};
  ASSERT_GE(JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&item), sizeof item), 8);
  EXPECT_EQ(item.number, kSymbol + 1);
  double reference[3] = {};
  DbElemFrameGet(nullptr, reference);
  EXPECT_EQ(reference[0], 30.0);
  EXPECT_EQ(reference[1], 100.0);
  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0), 0);
  EXPECT_EQ(+Apparatus().record.singleLineSymbol, 0) << "the device lost its symbol";

  ProcessClear();
  CommandUndo(1);
  EXPECT_EQ(DeviceGroups(), std::vector<int32_t>{group_}) << "one undo brings the element back";
}

struct EntrySeen {
  bool opened = false;
  LineAttrib line{};
  int32_t lineSet = -1;
};

int EntryCancelled(HWND dialog, const char*, void* context) {
  EntrySeen& seen = *static_cast<EntrySeen*>(context);
  seen.opened = true;
  seen.line = singleline::SingleLineElement().line;
  seen.lineSet = singleline::SingleLineElement().lineSet;
  AutomationClick(dialog, IDCANCEL);
  return AUTOMATION_DIALOG_DONE;
}

// A plain symbol with a colour of its own is re-entered with that colour on a plain
// line of width 4; cancelled, the user's line defaults stay as they were.
TEST_F(DeviceSymbolModifyTest, ACancelledReentryOfAPlainSymbolKeepsTheLineDefaults) {
  SymbolPlaceState& s = SymbolPlace();
  s.kind = kSymbolSingleLine;
  s.number = kSymbol;
  ASSERT_TRUE(PlaceFieldSymbolDataRead());
  const int32_t keptType = s.groupGraphicType;
  s.groupGraphicType = kUnboundSingleLineGroup;
  s.lineSet = 1;
  s.line = LineAttrib{2, 3, 6};
  SymbolGroupBuildNow(0);
  const double point[2] = {80.0, 40.0};
  SymbolPlaceDraw(kSymbolSingleLine, kSymbol, 0.0, point);
  s.groupGraphicType = keptType;
  s.lineSet = 0;
  s.line = LineAttrib{1, 7, 2};

  EntrySeen seen;
  AutomationAnswerDialog("MonolineasMegadBox", EntryCancelled, &seen);
  singleline::ModifySingleLineSymbolCommand();
  PointAnswer(1, 84.0, 40.0);
  ASSERT_TRUE(seen.opened);
  EXPECT_EQ(seen.lineSet, 1);
  EXPECT_EQ(seen.line.lineType, 0);
  EXPECT_EQ(seen.line.color, 3);
  EXPECT_EQ(seen.line.width, 4);
  EXPECT_EQ(s.lineSet, 0);
  EXPECT_EQ(s.line.lineType, 1);
  EXPECT_EQ(s.line.color, 7);
  EXPECT_EQ(s.line.width, 2);
}

TEST_F(DeviceSymbolModifyTest, DeleteTakesTheElementAndTheDevicesPlacement) {
  Answer answer;
  answer.kind = Answer::kDelete;
  ModifyAnswered(answer);
  ASSERT_TRUE(answer.opened);
  EXPECT_TRUE(DeviceGroups().empty());
  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0), 0);
  EXPECT_EQ(+Apparatus().record.singleLineSymbol, 0);
}

TEST_F(DeviceSymbolModifyTest, ACancelledColourDialogChangesNoLineSetting) {
  Answer answer;
  answer.kind = Answer::kColourCancelled;
  ModifyAnswered(answer);
  ASSERT_TRUE(answer.opened);
  EXPECT_EQ(answer.lineChanged, 0);
}

}  // namespace

namespace {

// The items of the plain single-line groups of the page: address, symbol and mirror.
struct PlainGroup {
  int32_t address = 0;
  SymbolGroupItem item{};
  double reference[3] = {};
};
std::vector<PlainGroup> PlainGroups() {
  std::vector<PlainGroup> found;
  singleline::SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
    if (type != kUnboundSingleLineGroup || DbElemReadAt(address) != 1) return;
    PlainGroup g;
    g.address = address;
    JellOlvAdat_Nev(kSymbolItemName, reinterpret_cast<uint8_t*>(&g.item), sizeof g.item);
    DbElemFrameGet(nullptr, g.reference);
    found.push_back(g);
  });
  return found;
}

// Whether the last entry of the automation log is a beep.
bool EndsWithBeep() {
  const int last = AutomationLogCount() - 1;
  return last >= 0 && AutomationLogFind(AUTOMATION_BEEP, "", last) == last;
}

// The device's element put down again from its symbol database: the record's symbol
// with its mirror bits becomes a plain symbol where the element stood, the device no
// longer lists it, and one undo brings the element back (as a plain symbol) and takes
// the new one away. A symbol the database does not hold, or a group of no device, only
// beeps and leaves the element.
TEST_F(DeviceSymbolModifyTest, TheElementIsPutDownAgainFromItsSymbolInOneUndoStep) {
  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0), 0);
  Apparatus().record.mirrorBits = 0x02;  // mirrored about the Y axis
  Apparatus().record.singleLineSymbol = kSymbol + 5;
  ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, kDevice, 1, 0, 0), 0);
  AutomationLogClear();
  // What the database says of the missing symbol is its own message; then the beep.
  EXPECT_EQ(singleline::SingleLineDeviceSymbolReplace(group_, nullptr), 0) << "no such symbol in the database";
  EXPECT_TRUE(EndsWithBeep());
  EXPECT_EQ(DeviceGroups(), std::vector<int32_t>{group_}) << "the element stays";

  ASSERT_EQ(ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0), 0);
  Apparatus().record.singleLineSymbol = kSymbol;
  ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, kDevice, 1, 0, 0), 0);
  AutomationLogClear();
  const int32_t placed = singleline::SingleLineDeviceSymbolReplace(group_, nullptr);
  ASSERT_GT(placed, 0);
  EXPECT_EQ(AutomationLogCount(), 0) << "no beep, no message";
  EXPECT_TRUE(DeviceGroups().empty());
  const std::vector<PlainGroup> plain = PlainGroups();
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].address, placed);
  EXPECT_EQ(plain[0].item.kind, kSymbolSingleLine);
  EXPECT_EQ(plain[0].item.number, kSymbol);
  EXPECT_EQ(plain[0].item.mirror, 1) << "the record's bit 1";
  EXPECT_DOUBLE_EQ(plain[0].reference[0], 30.0);
  EXPECT_DOUBLE_EQ(plain[0].reference[1], 100.0);
  if (ApparatusRecordRead(FieldUnit().unit, kDevice, 0, 0) == 0) {
    EXPECT_EQ(+Apparatus().record.singleLineSymbol, 0) << "the device no longer lists the symbol";
  }

  CommandUndo(1);
  EXPECT_EQ(get_record_sign(placed), 0) << "one step takes the new symbol";
  EXPECT_NE(get_record_sign(group_), 0) << "and brings the old element back";
  ASSERT_EQ(DbElemReadAt(group_), 1);
  EXPECT_EQ(GetGrafikType(), kUnboundSingleLineGroup) << "as a plain symbol";
  AutomationLogClear();
  EXPECT_EQ(singleline::SingleLineDeviceSymbolReplace(group_, nullptr), 0) << "a plain symbol names no device";
  EXPECT_EQ(AutomationLogCount(), 1);
  EXPECT_TRUE(EndsWithBeep());
}

}  // namespace
