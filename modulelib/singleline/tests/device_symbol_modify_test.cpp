// The modify command over a device's element on page 1 of field 1 of the sample, with
// symbol 7 of a single-line symbol database of its own: the designer points at the
// element and answers "MonolineasModositBox"; the record and the page show what the
// answer changed, and only that.
#include "single_line_commands.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "command_fixture.h"
#include "element_edit_state.h"
#include "element_entry_dialog.h"
#include "single_line_symbols.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "symbols/symbol_place.h"
#include "win32_automation.h"
#include "win32_user.h"

namespace {

constexpr int32_t kDevice = 1, kSymbol = 7;

struct Answer {
  // What the designer does: nothing, a new X offset typed, the element deleted, the own
  // line colour asked for and its dialog cancelled.
  enum Kind { kCancel, kOkUnchanged, kOffsetTyped, kDelete, kColourCancelled } kind = kCancel;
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
  a.textChangedAtOpen = SingleLineElement().textChanged;
  char text[64] = "";
  GetDlgItemTextA(dialog, 10324, text, sizeof text);
  a.shownAngle = text;
  switch (a.kind) {
    case Answer::kCancel: AutomationClick(dialog, IDCANCEL); break;
    case Answer::kOkUnchanged: AutomationClick(dialog, IDOK); break;
    case Answer::kOffsetTyped:
      SetDlgItemTextA(dialog, kLabelOffsetXEdit, "5");
      AutomationClick(dialog, IDOK);
      break;
    case Answer::kDelete: AutomationClick(dialog, 10411); break;
    case Answer::kColourCancelled:
      AutomationAnswerDialog("SetLineAttribBox", Cancelled, nullptr);
      AutomationClick(dialog, 10328);
      a.lineChanged = SingleLineModifyOutcome().lineChanged;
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
    SingleLineElement().textChanged = 1;
  }
  // The addresses of the page's device elements.
  static std::vector<int32_t> DeviceGroups() {
    std::vector<int32_t> found;
    SingleLineGroupStartsWalk([&](int32_t address, int32_t type) {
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
    ModifySingleLineSymbolCommand();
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
  EXPECT_EQ(SingleLineGroupKind(groups[0]), kDeviceSymbolElement);
  EXPECT_NE(RunningCommand(), nullptr) << "the command starts again";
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
