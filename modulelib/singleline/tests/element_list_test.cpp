// The element list dialog over field 1 of the sample, opened by its command: the rows of
// the letter, a name typed for the current row written into its device record on OK and
// left alone on Cancel, and the refresh run from the dialog with its log.
#include "singleline/element_list_dialog.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "command_fixture.h"
#include "cp1250.h"
#include "../commands/element_refresh.h"
#include "plans/error_log.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/letter_lists.h"
#include "stores/project_state.h"
#include "win32_automation.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

class ElementListTest : public SingleLineCommandTest {};

struct Answer {
  const char* name = nullptr;
  int button = IDOK;
  int rows = -1;
  std::string type;
  std::string placement;
  int32_t device = 0;
  bool refresh = false;
};

int AnswerList(HWND dialog, const char*, void* context) {
  auto* a = static_cast<Answer*>(context);
  HWND list = GetDlgItem(dialog, 10408);
  a->rows = ListView_GetItemCount(list);
  char text[128] = "";
  ListView_GetItemText(list, 0, 4, text, sizeof text);
  a->type = text;
  ListView_GetItemText(list, 0, 6, text, sizeof text);
  a->placement = text;
  a->device = DeviceEdit().device;
  if (a->refresh) AutomationClick(dialog, 1623);
  if (a->name) AutomationSetText(dialog, 10409, a->name);
  AutomationClick(dialog, a->button);
  return AUTOMATION_DIALOG_DONE;
}

std::string Comment(int32_t device) {
  if (ApparatusRecordRead(FieldUnit().unit, device, 0, 0) < 0) return "?";
  const ApparatusRecord& r = Apparatus().record;
  return std::string(r.comment, strnlen(r.comment, sizeof r.comment));
}

TEST_F(ElementListTest, TheLettersDevicesAreListedAndATypedNameIsStoredOnOkOnly) {
  Answer cancel;
  cancel.name = "Megszakító";
  cancel.button = IDCANCEL;
  AutomationAnswerDialog("MonolineasListaBox", AnswerList, &cancel);
  singleline::SingleLineElementListCommand();
  ASSERT_GT(cancel.rows, 0) << "the sample's first letter has devices";
  ASSERT_GT(cancel.device, 0);
  const std::string before = Comment(cancel.device);
  EXPECT_NE(before, "Megszakító"_cp.c_str());

  Answer ok;
  ok.name = "Megszakító";
  AutomationAnswerDialog("MonolineasListaBox", AnswerList, &ok);
  singleline::SingleLineElementListCommand();
  EXPECT_EQ(ok.rows, cancel.rows);
  EXPECT_EQ(ok.device, cancel.device);
  EXPECT_EQ(Comment(ok.device), "Megszakító"_cp.c_str());
}

// A device whose record says its element stands on a page of this kind, while no page
// holds it, loses the placement in the refresh started from the dialog.
TEST_F(ElementListTest, TheRefreshClearsThePlacementOfAnElementNoPageHolds) {
  TitleBlockHost()->EditAllowed = 1;
  Answer look;
  look.button = IDCANCEL;
  AutomationAnswerDialog("MonolineasListaBox", AnswerList, &look);
  singleline::SingleLineElementListCommand();
  ASSERT_GT(look.device, 0);
  ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, look.device, 0, 0), 0);
  ApparatusRecord& r = Apparatus().record;
  r.singleLineSymbol = 7;
  r.singleLinePage = 1;
  r.singleLinePageKind = static_cast<uint8_t>(CurrentFieldState().pageKind);
  ASSERT_EQ(ApparatusRecordWrite(FieldUnit().unit, look.device, 1, 0, 0), 0);

  Answer answer;
  answer.refresh = true;
  answer.button = IDCANCEL;
  AutomationAnswerDialog("MonolineasListaBox", AnswerList, &answer);
  singleline::SingleLineElementListCommand();
  EXPECT_EQ(answer.device, look.device);
  ASSERT_GE(ApparatusRecordRead(FieldUnit().unit, look.device, 0, 0), 0);
  EXPECT_LT(Apparatus().record.singleLinePage, 1);
}

struct DragSeen {
  int letter = 0;            // the letter chosen first
  int row = 1;               // the row dragged onto the first
  bool orderChanged = false;
  std::vector<int32_t> shown;  // the devices of the rows after the drop
};

// The designer's mouse: row `row` chosen, its drag begun, and the button let go over
// the first row, as the dialog's messages see it.
void RowDraggedToFirst(HWND dialog, int row) {
  HWND list = GetDlgItem(dialog, 10408);
  AutomationSelect(dialog, 10408, row);
  NMLISTVIEW begin{};
  begin.hdr = {list, 10408, static_cast<UINT>(LVN_BEGINDRAG)};
  begin.iItem = row;
  SendMessageA(dialog, WM_NOTIFY, 10408, reinterpret_cast<LPARAM>(&begin));
  RECT first{};
  first.left = LVIR_BOUNDS;
  SendMessageA(list, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&first));
  POINT at{first.left + 20, (first.top + first.bottom) / 2};
  MapWindowPoints(list, dialog, &at, 1);
  SendMessageA(dialog, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(at.x, at.y));
  SendMessageA(dialog, WM_LBUTTONUP, 0, MAKELPARAM(at.x, at.y));
}

int DragAnswer(HWND dialog, const char*, void* context) {
  auto* seen = static_cast<DragSeen*>(context);
  AutomationSelect(dialog, 10402, seen->letter);
  RowDraggedToFirst(dialog, seen->row);
  seen->orderChanged = singleline::SingleLineElementList().orderChanged;
  const singleline::SingleLineElementListState& l = singleline::SingleLineElementList();
  for (int r = 0; r < l.rows; ++r) seen->shown.push_back(LetterLists().numbers[l.rowEntry[r]].apparatus);
  AutomationClick(dialog, IDOK);
  return AUTOMATION_DIALOG_DONE;
}

// The first letter with more than one device, and its order as the field holds it.
int LetterWithTwoDevices() {
  SignCodesRead(FieldUnit().unit);
  const LetterListStore& lists = LetterLists();
  for (int c = 0; c < lists.codeCount; ++c) {
    const int16_t group = lists.codes[c].group;
    if (SignNumbersRead(FieldUnit().unit, group) >= 0 && lists.numberCount > 1) return c;
    SignCodesRead(FieldUnit().unit);
  }
  return -1;
}
std::vector<int32_t> StoredOrder(int letter) {
  std::vector<int32_t> devices;
  SignCodesRead(FieldUnit().unit);
  const LetterListStore& lists = LetterLists();
  if (letter < 0 || letter >= lists.codeCount || SignNumbersRead(FieldUnit().unit, lists.codes[letter].group) < 0)
    return devices;
  for (int i = 0; i < lists.numberCount; ++i)
    if (lists.numbers[i].apparatus > 0) devices.push_back(lists.numbers[i].apparatus);
  return devices;
}

// A row dropped onto the first row takes its place, and OK writes the letter's new
// order; a row dropped onto itself changes nothing.
TEST_F(ElementListTest, ADraggedRowTakesThePlaceOfTheRowItIsDroppedOn) {
  TitleBlockHost()->EditAllowed = 1;
  const int letter = LetterWithTwoDevices();
  ASSERT_GE(letter, 0) << "a letter of the sample has two devices";
  const std::vector<int32_t> before = StoredOrder(letter);

  DragSeen self;
  self.letter = letter;
  self.row = 0;
  AutomationAnswerDialog("MonolineasListaBox", DragAnswer, &self);
  singleline::SingleLineElementListCommand();
  EXPECT_FALSE(self.orderChanged);
  EXPECT_EQ(StoredOrder(letter), before);

  DragSeen moved;
  moved.letter = letter;
  AutomationAnswerDialog("MonolineasListaBox", DragAnswer, &moved);
  singleline::SingleLineElementListCommand();
  EXPECT_TRUE(moved.orderChanged);
  std::vector<int32_t> expected = before;
  std::swap(expected[0], expected[1]);
  EXPECT_EQ(moved.shown, expected);
  EXPECT_EQ(StoredOrder(letter), expected);
}

}  // namespace
