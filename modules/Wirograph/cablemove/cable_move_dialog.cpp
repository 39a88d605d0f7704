// The cable move and renumbering dialog.
#include "cablemove/cable_move_dialog.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "cablemove/cable_move_apply.h"
#include "cablemove/cable_move_plan.h"
#include "cables/cable_data.h"
#include "cables/number_choosers.h"
#include "cp1250.h"
#include "frame/module_shell.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/user_settings.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "stores/designations.h"
#include "stores/field_unit.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/module_boxes.h"
#include "stores/project_records.h"
#include "output_targets.h"
#include "spin_buttons.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

enum Control : int32_t {
  kList = 1828, kSourceName = 10202, kSourceButton = 1616, kSourceText = 23001, kPresentNumber = 22035,
  kPresentSign = 22024, kTargetArrow = 23002, kTargetText = 23003, kNumberArrow = 22033, kNumberText = 22034,
  kSignArrow = 22028, kSignText = 22025, kSignCombo = 22021, kTargetButton = 23004, kNumberButton = 22032,
  kNumberUp = 1849, kNumberDown = 1850, kInsert = 1515, kRemove = 1615, kUndo = 22027, kNumberMark = 23005,
  kSignMark = 23006, kHelpButton = 2082,
};
constexpr int32_t kHelpTopic = 158, kInsertHelp = 223, kRestoreDefaults = 1006, kNoDataRow = 32000;
constexpr int32_t kColumns = 13, kPlannedColumn = 10, kTargetColumn = 12;
constexpr int32_t kInsertTitle = 35848, kInsertCaption = 35849, kInsertZero = 35850, kInsertTooMany = 35851;
constexpr int32_t kNoCables = 35859, kUnusedNumber = 35803;
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kPositionSection[] = "Dialog-Positions";

struct RowTexts {
  std::string texts[9];
};

struct DialogState {
  HWND dialog = nullptr;
  HWND list = nullptr;
  ListControlDesc* record = nullptr;
  std::vector<RowTexts> rows = std::vector<RowTexts>(kMoveCables + 1);
  HBITMAP check = nullptr;
  int32_t checkSize = 16;
  bool dragging = false;
  int32_t x = -16384, y = -16384, savedX = -16384, savedY = -16384;
  bool positionRead = false;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsTaken = false;
  int32_t insertCount = 0;
  ToolTipList tips{};
};
DialogState& D() {
  static DialogState state;
  return state;
}

ListControlDesc& MoveListRecord() {
  static const int32_t widths[kColumns] = {44, 20, 90, 90, 90, 34, 70, 70, 90, 70, 56, 56, 90};
  static ListControlDesc record = ListCtrlRecordMake("KabelList", kColumns, 35920, kList, widths);
  return record;
}

std::string Text(const char* buffer, size_t size) { return std::string(buffer, strnlen(buffer, size)); }

std::string FieldName(int32_t field) {
  if (field < 1 || field > kFieldSlots) return " - -";
  char text[40] = "";
  AppendFieldPrefix(text);
  std::string name = text + Text(ProjectFieldNames().designation[field - 1], 17);
  if (name.size() <= 1) name += std::to_string(field);
  return name;
}

int32_t FirstNumber(int32_t field) {
  const int32_t first = field >= 1 && field <= kFieldSlots ? ProjectFieldNames().indent[field - 1] : 1;
  return first >= 1 ? first : 1;
}

std::string Letter(int32_t sign, bool upper) {
  if (sign < 1) return "-";
  char text[8] = "";
  NumberToLetterCode(sign - 1, upper ? 1 : 0, text, sizeof text);
  return text;
}

std::vector<int32_t> SelectedRows() {
  std::vector<int32_t> rows;
  HWND list = D().list;
  if (!list) return rows;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i)
    if (SendMessageA(list, LVM_GETITEMSTATE, static_cast<WPARAM>(i), LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(i);
  return rows;
}

void Enable(HWND dialog, int32_t id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }

// The texts of a used cable's row as the list shows them, read once per load.
void RowTextsRead() {
  DialogState& d = D();
  for (int32_t k = 1; k <= kMoveCables; ++k) {
    RowTexts& t = d.rows[static_cast<size_t>(k)];
    for (auto& s : t.texts) s.clear();
    if (!MoveCableUsed(k) || CableRecordRead(k - 1, 1) != 2) continue;
    const CableRecord& r = Cables().record;
    const CableIndexEntry& e = CableMovePlan().index[k - 1];
    t.texts[0] = e.marks.listMark ? "R" : "";
    t.texts[1] = Text(r.fieldText, sizeof r.fieldText);
    t.texts[2] = CablePlaceText(e.place1);
    t.texts[3] = CablePlaceText(e.place2);
    t.texts[4] = Letter(e.marks.sign, e.marks.signFixed > 0);
    t.texts[5] = Text(r.groupName, sizeof r.groupName);
    t.texts[6] = Text(r.typeName, sizeof r.typeName);
    t.texts[7] = Text(r.name, sizeof r.name);
    t.texts[8] = CableStateText(r.zero78);
  }
}

void ListShowFrom(int32_t row) {
  DialogState& d = D();
  if (!d.list) return;
  SendMessageA(d.list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
  InvalidateRect(d.list, nullptr, FALSE);
}

void SelectOnly(const std::vector<int32_t>& rows, int32_t current) {
  DialogState& d = D();
  if (!d.list) return;
  const int32_t count = static_cast<int32_t>(SendMessageA(d.list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t i = 0; i < count; ++i) ListCtrlSelectRow(d.list, d.record, i, 0);
  for (int32_t row : rows) ListCtrlSelectRow(d.list, d.record, row, 1);
  if (current >= 0 && current < count) {
    d.record->currentRow = current;
    LVITEMA item{};
    item.stateMask = LVIS_FOCUSED | LVIS_SELECTED;
    item.state = LVIS_FOCUSED | LVIS_SELECTED;
    SendMessageA(d.list, LVM_SETITEMSTATE, static_cast<WPARAM>(current), reinterpret_cast<LPARAM>(&item));
  }
}

// The list's rows follow the plan's row count.
void RowsSync() {
  DialogState& d = D();
  CableMovePlanState& p = CableMovePlan();
  if (!d.list) return;
  int32_t count = static_cast<int32_t>(SendMessageA(d.list, LVM_GETITEMCOUNT, 0, 0));
  while (count > p.rowCount && count > 1) SendMessageA(d.list, LVM_DELETEITEM, static_cast<WPARAM>(--count), 0);
  if (count < p.rowCount) {
    const int32_t want = p.rowCount;
    p.rowCount = count;
    MoveListFreeRowsAdd(want - count);
  }
  if (d.record) d.record->rowCount = p.rowCount;
}

int32_t CurrentRow() { return D().record ? D().record->currentRow : -1; }

void SignComboFill(HWND dialog) {
  SendDlgItemMessageA(dialog, kSignCombo, CB_RESETCONTENT, 0, 0);
  for (int32_t s = 0; s < 62; ++s)
    SendDlgItemMessageA(dialog, kSignCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Letter(s + 1, true).c_str()));
  SendDlgItemMessageA(dialog, kSignCombo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>("-"));
}

void PositionRestore(HWND dialog) {
  DialogState& d = D();
  if (!d.positionRead) {
    SettingIntRead(kPositionSection, "CableSets.Point.X", &d.x, &d.savedX, GetSystemMetrics(SM_XVIRTUALSCREEN),
                   GetSystemMetrics(SM_XVIRTUALSCREEN) + GetSystemMetrics(SM_CXVIRTUALSCREEN));
    SettingIntRead(kPositionSection, "CableSets.Point.Y", &d.y, &d.savedY, GetSystemMetrics(SM_YVIRTUALSCREEN),
                   GetSystemMetrics(SM_YVIRTUALSCREEN) + GetSystemMetrics(SM_CYVIRTUALSCREEN));
    d.positionRead = true;
  }
  if (d.x != -16384 && d.y != -16384) WindowMoveToSaved(dialog, d.x, d.y);
}

void PositionSave(HWND dialog) {
  DialogState& d = D();
  RECT r{};
  GetWindowRect(dialog, &r);
  d.x = r.left, d.y = r.top;
  SettingIntWrite(kPositionSection, "CableSets.Point.X", d.savedX, d.x);
  SettingIntWrite(kPositionSection, "CableSets.Point.Y", d.savedY, d.y);
  d.savedX = d.x, d.savedY = d.y;
}

void SpinNumber(HWND dialog, int32_t delta) {
  CableMovePlanState& p = CableMovePlan();
  const int32_t k = p.current;
  if (!MoveCableUsed(k)) return;
  const int32_t n = p.newNumber[k] + delta;
  if (n < 1 || n > kMoveCables) {
    MessageBeep(0);
    return;
  }
  CableNumberPlan(k, n);
  RowsSync();
  SelectOnly({n - 1}, n - 1);
  ListShowFrom(n - 1);
  CableMovePanelFill(dialog);
}

bool PlanAskAndApply(HWND dialog, bool* cancelled) {
  *cancelled = false;
  const int32_t answer = CableMovePlanAsk(dialog);
  if (answer == IDCANCEL) {
    *cancelled = true;
    return false;
  }
  if (answer != IDYES) return false;
  CableMovePlanNormalize();
  return CableMoveApply(dialog) == 1;
}

void SourceChange(HWND dialog) {
  CableMovePlanState& p = CableMovePlan();
  bool cancelled = false;
  if (PlanAskAndApply(dialog, &cancelled)) {
    CableMoveSourceLoad(dialog, p.sourceField);
    return;
  }
  if (cancelled) return;
  const int field = FieldSelectDlg(dialog, 0, 0, p.sourceField);
  if (field <= 0) return;
  CableMoveSourceLoad(dialog, field);
}

void Command(HWND dialog, int32_t id, int32_t code) {
  CableMovePlanState& p = CableMovePlan();
  switch (id) {
    case IDOK: {
      bool cancelled = false;
      PlanAskAndApply(dialog, &cancelled);
      if (!cancelled) EndDialog(dialog, 1);
      return;
    }
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kInsert: CableMoveEmptyInsert(dialog); return;
    case kRemove: CableMoveEmptyRemove(dialog); return;
    case kSourceButton: SourceChange(dialog); return;
    case kNumberUp: SpinNumber(dialog, 1); return;
    case kNumberDown: SpinNumber(dialog, -1); return;
    case kSignCombo: {
      if (code != CBN_SELCHANGE || !MoveCableUsed(p.current)) return;
      const LRESULT s = SendDlgItemMessageA(dialog, kSignCombo, CB_GETCURSEL, 0, 0);
      if (s < 0 || s > 62) {
        MessageBeep(0);
        return;
      }
      p.newSign[p.current] = static_cast<uint8_t>(s + 1);
      CableMovePanelFill(dialog);
      return;
    }
    case kUndo:
      CableMoveRowsReset(dialog);
      return;
    case kNumberButton: {
      if (!MoveCableUsed(p.current)) return;
      CableChooserState& chooser = CableChooser();
      const CoreMarkEnds ends = MoveCableEnds(p.current);
      chooser.placeA = ends.placeA, chooser.railA = ends.positionA, chooser.placeB = ends.placeB,
      chooser.railB = ends.positionB;
      chooser.chosen = 0;
      if (CableNumberChooser(dialog, false) == 1 && chooser.chosen > 0) {
        CableNumberPlan(p.current, chooser.chosen);
        RowsSync();
        SelectOnly({chooser.chosen - 1}, chooser.chosen - 1);
        ListShowFrom(chooser.chosen - 1);
        CableMovePanelFill(dialog);
      }
      return;
    }
    case kTargetButton: {
      if (!MoveCableUsed(p.current)) return;
      const int field = FieldSelectDlg(dialog, 0, 0, p.targetField[p.current]);
      if (field > 0) CableMoveTargetSet(dialog, field);
      return;
    }
    case kNumberMark:
    case kSignMark: {
      int32_t message = -1;
      CableMoveWarningState(id, &message);
      if (message > 0) VolmarkBoxQuestion(dialog, ModuleResourceInstance(), message, "", 64, 0);
      return;
    }
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return;
    default: return;
  }
}

void DoubleClick(HWND dialog, const NMHDR* n) {
  const NMITEMACTIVATE* activate = reinterpret_cast<const NMITEMACTIVATE*>(n);
  const int32_t column = activate ? activate->iSubItem : 0;
  if (column == kPlannedColumn) PostMessageA(dialog, WM_COMMAND, kNumberButton, 0);
  else if (column == kTargetColumn) PostMessageA(dialog, WM_COMMAND, kTargetButton, 0);
  else {
    CableMovePlanNormalize();
    CableMovePanelFill(dialog);
  }
}

void RowSelected(HWND dialog, intptr_t row) { CableMoveRowSelect(dialog, static_cast<int32_t>(row)); }

void StateMarkPaint(const DRAWITEMSTRUCT* item) {
  DialogState& d = D();
  FillRect(item->hDC, &item->rcItem, GetSysColorBrush(COLOR_BTNFACE));
  int32_t message = -1;
  const int32_t state = CableMovePlan().current ? CableMoveWarningState(static_cast<int32_t>(item->CtlID), &message) : 0;
  if (!d.check || state <= 0) return;
  HDC memory = CreateCompatibleDC(item->hDC);
  HGDIOBJ old = SelectObject(memory, d.check);
  const int32_t size = d.checkSize;
  const int32_t top = item->rcItem.top + (item->rcItem.bottom - item->rcItem.top - size) / 2;
  BitBlt(item->hDC, item->rcItem.left, top, size, size, memory, state * size, 0, SRCCOPY);
  SelectObject(memory, old);
  DeleteDC(memory);
}

}  // namespace

bool CableMoveSourceLoad(HWND dialog, int32_t field) {
  CableMovePlanState& p = CableMovePlan();
  const int32_t file = CableFieldFileNumber(field);
  if (CableFieldFileLoad(file, true) != 2) return false;
  p.sourceField = file;
  p.displayBase = FirstNumber(file) - 1;
  std::memcpy(p.index, Cables().index, sizeof p.index);
  p.current = 0;
  CablePlanReset();
  RowTextsRead();
  if (dialog) {
    CableMoveListFill(dialog);
    SetDlgItemTextA(dialog, kSourceName, FieldName(file).c_str());
    CableMovePanelFill(dialog);
  }
  return true;
}

void CableMoveListFill(HWND dialog) {
  DialogState& d = D();
  CableMovePlanState& p = CableMovePlan();
  if (!d.list) return;
  SendMessageA(d.list, LVM_DELETEALLITEMS, 0, 0);
  p.rowCount = 0;
  std::fill(std::begin(p.rowCable), std::end(p.rowCable), 0);
  int32_t highest = 0, first = 0;
  for (int32_t k = kMoveCables; k >= 1 && !highest; --k)
    if (MoveCableUsed(k)) highest = k;
  for (int32_t k = 1; k <= kMoveCables && !first; ++k)
    if (MoveCableUsed(k)) first = k;
  if (highest == 0) {
    ListCtrlRowsReset(d.list, d.record, 0, -1);
    EnableWindow(d.list, FALSE);
    p.current = 0;
    return;
  }
  EnableWindow(d.list, TRUE);
  MoveListFreeRowsAdd(highest);
  for (int32_t r = 0; r < highest; ++r) p.rowCable[r] = static_cast<int16_t>(MoveCableUsed(r + 1) ? r + 1 : 0);
  p.current = first;
  SelectOnly({first - 1}, first - 1);
  (void)dialog;
}

void CableMoveRowSelect(HWND dialog, int32_t row) {
  CableMovePlanState& p = CableMovePlan();
  p.current = MoveCableAtPosition(row + 1);
  CableMovePanelFill(dialog);
}

void CableMovePanelFill(HWND dialog) {
  CableMovePlanState& p = CableMovePlan();
  const int32_t k = p.current;
  const bool used = MoveCableUsed(k);
  for (int32_t id : {kTargetButton, kNumberButton, kSignCombo, kInsert}) Enable(dialog, id, used);
  Enable(dialog, kNumberUp, used && p.newNumber[k] < kMoveCables);
  Enable(dialog, kNumberDown, used && p.newNumber[k] > 1);
  bool emptySelected = false, changedSelected = false;
  for (int32_t row : SelectedRows()) {
    const int32_t cable = MoveCableAtPosition(row + 1);
    if (cable == 0) emptySelected = true;
    else if (p.targetField[cable] != p.sourceField || p.newNumber[cable] != cable ||
             p.newSign[cable] != p.oldSign[cable])
      changedSelected = true;
  }
  Enable(dialog, kRemove, used && emptySelected);
  Enable(dialog, kUndo, used && changedSelected);
  if (!used) {
    for (int32_t id : {kSourceText, kPresentNumber, kPresentSign, kTargetArrow, kTargetText, kNumberArrow, kNumberText,
                       kSignArrow, kSignText})
      SetDlgItemTextA(dialog, id, "");
    SendDlgItemMessageA(dialog, kSignCombo, CB_SETCURSEL, 0, 0);
  } else {
    const CableIndexEntry& e = p.index[k - 1];
    SetDlgItemTextA(dialog, kSourceText, FieldName(p.sourceField).c_str());
    SetDlgItemTextA(dialog, kPresentNumber, (std::to_string(p.displayBase + k) + ".").c_str());
    SetDlgItemTextA(dialog, kPresentSign, Letter(e.marks.sign, e.marks.signFixed > 0).c_str());
    const bool moved = p.targetField[k] != p.sourceField;
    SetDlgItemTextA(dialog, kTargetArrow, moved ? "-->" : "");
    SetDlgItemTextA(dialog, kTargetText, moved ? FieldName(p.targetField[k]).c_str() : "");
    const bool renumbered = moved || p.newNumber[k] != k;
    const int32_t shown = moved ? FirstNumber(p.targetField[k]) + p.newNumber[k] - 1 : p.displayBase + p.newNumber[k];
    SetDlgItemTextA(dialog, kNumberArrow, renumbered ? "-->" : "");
    SetDlgItemTextA(dialog, kNumberText, renumbered ? (std::to_string(shown) + ".").c_str() : "");
    const bool resigned = moved || p.newSign[k] != p.oldSign[k];
    SetDlgItemTextA(dialog, kSignArrow, resigned ? "-->" : "");
    SetDlgItemTextA(dialog, kSignText, resigned ? Letter(p.newSign[k], true).c_str() : "");
    SendDlgItemMessageA(dialog, kSignCombo, CB_SETCURSEL, static_cast<WPARAM>(p.newSign[k] > 0 ? p.newSign[k] - 1 : 0), 0);
  }
  InvalidateRect(GetDlgItem(dialog, kNumberMark), nullptr, TRUE);
  InvalidateRect(GetDlgItem(dialog, kSignMark), nullptr, TRUE);
  if (D().list) InvalidateRect(D().list, nullptr, FALSE);
}

void CableMoveTargetSet(HWND dialog, int32_t field) {
  CableMovePlanState& p = CableMovePlan();
  if (MoveCableUsed(p.current)) p.targetField[p.current] = static_cast<uint8_t>(field);
  for (int32_t row : SelectedRows())
    if (row <= kMoveCables - 1)
      if (const int32_t cable = MoveCableAtPosition(row + 1); cable && cable != p.current)
        p.targetField[cable] = static_cast<uint8_t>(field);
  CableMovePanelFill(dialog);
}

void CableMoveDrop(HWND dialog, int32_t row) {
  const std::vector<int32_t> rows = CableMoveDropRows(SelectedRows(), row);
  if (rows.empty()) return;
  RowsSync();
  SelectOnly(rows, row);
  ListShowFrom(row);
  CableMovePanelFill(dialog);
}

void CableMoveRowsReset(HWND dialog) {
  CableMoveRowsResetRows(SelectedRows());
  CableMovePlanNormalize();
  CableMovePanelFill(dialog);
}

void CableMoveEmptyRemove(HWND dialog) {
  CableMoveEmptyRemoveRows(SelectedRows());
  RowsSync();
  int32_t current = CurrentRow();
  if (current >= CableMovePlan().rowCount) current = CableMovePlan().rowCount - 1;
  if (current < 0) current = 0;
  SelectOnly({current}, current);
  ListShowFrom(current);
  CableMoveRowSelect(dialog, current);
}

void CableMoveEmptyInsert(HWND dialog) {
  if (DialogBoxParamA(ModuleResourceInstance(), "Empty_Insert_Box", dialog, CableEmptyInsertDlgProc, 0) != IDOK) return;
  const int32_t n = D().insertCount;
  const int32_t row = CurrentRow() < 0 ? 0 : CurrentRow();
  CableMoveEmptyInsertAt(row, n);
  RowsSync();
  const int32_t current = std::min(row + n, CableMovePlan().rowCount - 1);
  SelectOnly({current}, current);
  ListShowFrom(current);
  CableMoveRowSelect(dialog, current);
}

void CableMoveWarningMark(HWND dialog, int32_t control, int32_t enable) {
  (void)enable;
  InvalidateRect(GetDlgItem(dialog, control), nullptr, TRUE);
}

void CableMoveRowPaint(const DRAWITEMSTRUCT* item) {
  DialogState& d = D();
  const CableMovePlanState& p = CableMovePlan();
  if (!item || !d.record) return;
  HDC dc = item->hDC;
  const int32_t r = static_cast<int32_t>(item->itemID);
  const int32_t position = r + 1;
  const int32_t cable = r == kNoDataRow ? 0 : MoveCableAtPosition(position);
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  const bool changed = cable && (p.targetField[cable] != p.sourceField || p.newNumber[cable] != cable ||
                                 p.newSign[cable] != p.oldSign[cable]);
  if (r == kNoDataRow) {
    back = RGB(192, 192, 192), text = RGB(255, 0, 0);
  } else if (selected) {
    text = RGB(255, 255, 255);
    if (p.current) back = cable == p.current ? RGB(0, 0, 127) : cable ? RGB(80, 107, 167) : RGB(40, 127, 167);
    else back = r == d.record->currentRow ? RGB(60, 107, 187) : cable ? RGB(40, 60, 187) : RGB(80, 127, 207);
  } else if (item->itemState & ODS_DISABLED) {
    text = RGB(127, 127, 127);
  } else if (!cable) {
    text = RGB(0, 64, 0);
    back = position <= p.maxPlanned || position > p.highestRead ? RGB(214, 255, 214) : RGB(192, 192, 192);
  } else if (p.targetField[cable] != p.sourceField) {
    text = RGB(0, 0, 64), back = RGB(255, 214, 214);
  } else if (changed) {
    text = RGB(0, 0, 64), back = RGB(214, 214, 255);
  }
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  ListColumnWidthsGet(item, d.record);
  auto cellRect = [&](int32_t first, int32_t count) {
    RECT cell = item->rcItem;
    int32_t left = item->rcItem.left;
    for (int32_t c = 0; c < first; ++c) left += d.record->currentWidths[c];
    int32_t width = 0;
    for (int32_t c = first; c < first + count && c < kColumns; ++c) width += d.record->currentWidths[c];
    cell.left = left + 3;
    cell.right = left + width - 3;
    return cell;
  };
  auto draw = [&](int32_t column, int32_t span, const std::string& s, UINT format) {
    RECT cell = cellRect(column, span);
    DrawTextA(dc, s.c_str(), -1, &cell, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  };
  if (r == kNoDataRow) {
    draw(0, kColumns, ModuleString(kNoCables, "Nincsenek kábelek..."_cp), DT_LEFT);
    return;
  }
  draw(0, 1, std::to_string(p.displayBase + position) + ".", DT_RIGHT);
  if (!cable) {
    draw(1, 3, ModuleString(kUnusedNumber, "Nem használt..."_cp), DT_LEFT);
    return;
  }
  const RowTexts& t = d.rows[static_cast<size_t>(cable)];
  for (int32_t c = 0; c < 9; ++c) draw(c + 1, 1, t.texts[c], DT_LEFT);
  if (!selected) SetTextColor(dc, RGB(255, 0, 0));
  const bool moved = p.targetField[cable] != p.sourceField;
  if (moved || p.newNumber[cable] != cable) draw(10, 1, " <-- " + std::to_string(p.displayBase + cable) + ".", DT_LEFT);
  if (moved || p.newSign[cable] != p.oldSign[cable]) draw(11, 1, " --> " + Letter(p.newSign[cable], true), DT_LEFT);
  if (moved) draw(12, 1, " --> " + FieldName(p.targetField[cable]), DT_LEFT);
}

void CableMoveSignItemPaint(const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlType != ODT_COMBOBOX || static_cast<int32_t>(item->CtlID) != kSignCombo) return;
  const CableMovePlanState& p = CableMovePlan();
  const int32_t s = static_cast<int32_t>(item->itemID);
  HDC dc = item->hDC;
  COLORREF back = GetSysColor(COLOR_WINDOW), text = RGB(0, 0, 0);
  const bool inList = item->rcItem.left == 0;
  if (item->itemState & ODS_SELECTED) back = RGB(0, 0, 127), text = RGB(255, 255, 255);
  else if (item->itemState & (ODS_FOCUS | ODS_DISABLED)) back = RGB(0, 120, 215), text = RGB(255, 255, 255);
  else if (inList && MoveCableUsed(p.current) && p.newSign[p.current] == s + 1) back = RGB(210, 210, 240);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  if (s < 0 || s >= 62) return;
  SetBkMode(dc, TRANSPARENT);
  int32_t holder = 0;
  for (int32_t i = 1; i <= kMoveCables && !holder && MoveCableUsed(p.current); ++i)
    if (i != p.current && MoveCableUsed(i) && p.targetField[i] == p.sourceField && MoveCablesSameEnds(i, p.current) &&
        p.newSign[i] == s + 1)
      holder = i;
  RECT cell = item->rcItem;
  cell.left += 3;
  SetTextColor(dc, holder ? RGB(255, 0, 0) : text);
  const std::string letter = Letter(s + 1, true);
  DrawTextA(dc, letter.c_str(), -1, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  if (!holder) return;
  cell.left += 20;
  DrawTextA(dc, "<-", -1, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  cell.left += 14;
  const std::string number = "[" + std::to_string(p.displayBase + p.newNumber[holder]) + ".]";
  DrawTextA(dc, number.c_str(), -1, &cell, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

INT_PTR CALLBACK CableEmptyInsertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  DialogState& d = D();
  const int32_t free = kMoveCables - CableMovePlan().rowCount;
  auto show = [&](int32_t count) {
    SetDlgItemInt(dialog, 32110, static_cast<UINT>(count), FALSE);
    Enable(dialog, 32210, count < free);
    Enable(dialog, 32310, count > 1);
  };
  auto shown = [&]() {
    char text[16] = "";
    GetDlgItemTextA(dialog, 32110, text, sizeof text);
    return std::atoi(text);
  };
  auto limited = [&](int32_t count) {
    if (count > free || count < 1) MessageBeep(0);
    return std::max(1, std::min(count, free));
  };
  switch (message) {
    case WM_INITDIALOG: {
      WindowCenterOver(GetParent(dialog), dialog, FALSE);
      SetWindowTextA(dialog, ModuleString(kInsertTitle, "Üres kábelszámok beszúrása"_cp).c_str());
      SetDlgItemTextA(dialog, 32120, ModuleString(kInsertCaption, "Beszúrandó üres számok:"_cp).c_str());
      char unit[16] = "db......";
      ElSysString(195, unit, 9);
      for (int32_t n = 5; n <= 100 && n <= free; n += 5) {
        char text[32];
        std::snprintf(text, sizeof text, "%i %s", n, unit);
        SendDlgItemMessageA(dialog, 32110, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      for (int32_t id = 32101; id <= 32106; ++id) Enable(dialog, id, 5 * (id - 32100) < free);
      show(std::max(1, std::min(d.insertCount > 0 ? d.insertCount : 1, free)));
      return TRUE;
    }
    case WM_HELP: LogicalHelpShow(dialog, kInsertHelp); return TRUE;
    case WM_COMMAND: {
      const int32_t id = LOWORD(wParam);
      if (id >= 32101 && id <= 32106) {
        const int32_t preset = 5 * (id - 32100);
        if (preset >= free) MessageBeep(0);
        show(preset >= free ? free : preset);
        return TRUE;
      }
      switch (id) {
        case 32210: show(limited(shown() + 1)); return TRUE;
        case 32310: show(limited(shown() - 1)); return TRUE;
        case 32110:
          if (HIWORD(wParam) == CBN_KILLFOCUS) show(limited(shown()));
          return TRUE;
        case IDOK: {
          int32_t count = shown();
          if (count > 0 && count > free) {
            const int32_t answer =
                ModuleMessageBox(dialog, kInsertTooMany, std::to_string(free).c_str(), 32, MB_YESNOCANCEL);
            if (answer == IDCANCEL) EndDialog(dialog, 0);
            if (answer != IDYES) return TRUE;
            count = free;
          }
          if (count <= 0) {
            if (ModuleMessageBox(dialog, kInsertZero, "", 48, MB_OKCANCEL) != IDOK) EndDialog(dialog, 0);
            return TRUE;
          }
          d.insertCount = count;
          EndDialog(dialog, IDOK);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: LogicalHelpShow(dialog, kInsertHelp); return TRUE;
      }
      return FALSE;
    }
    default: return FALSE;
  }
}

void ToolTipsSet(HWND dialog, ToolTipList* tips) {
  *tips = ToolTipList{};
  SetModulRc(ModuleResourceInstance());
  const struct {
    int32_t control, text;
  } list[] = {{kTargetButton, 4630}, {kSourceButton, 4803}, {kNumberButton, 4628}, {kUndo, 4639}};
  for (const auto& t : list)
    if (GetDlgItem(dialog, t.control)) SetToolTipWindow(tips, dialog, t.control, t.text, 0);
}

INT_PTR CALLBACK CableMoveDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  DialogState& d = D();
  CableMovePlanState& p = CableMovePlan();
  if (message != WM_INITDIALOG && d.dialog == dialog && DialogToolTipMessage(&d.tips, dialog, message, wParam, lParam))
    return TRUE;
  switch (message) {
    case WM_INITDIALOG: {
      d.dialog = dialog;
      ToolTipsSet(dialog, &d.tips);
      if (d.check) SetBmpBackColor(dialog, d.check);  // on the face colour of the state marks
      d.record = &MoveListRecord();
      if (!d.defaultsTaken) {
        std::memcpy(d.defaults, d.record->storedWidths, sizeof d.defaults);
        d.defaultsTaken = true;
      }
      SetDlgSysMenu(dialog);
      PositionRestore(dialog);
      SignComboFill(dialog);
      d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), d.record, kUserListIni);
      p.list = d.list;
      p.record = d.record;
      CableMovePlanNormalize();
      CableMoveListFill(dialog);
      SetDlgItemTextA(dialog, kSourceName, FieldName(p.sourceField).c_str());
      CableMovePanelFill(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item) return FALSE;
      if (item->CtlType == ODT_LISTVIEW) CableMoveRowPaint(item);
      else if (item->CtlType == ODT_COMBOBOX) CableMoveSignItemPaint(item);
      else if (item->CtlID == static_cast<UINT>(kNumberMark) || item->CtlID == static_cast<UINT>(kSignMark))
        StateMarkPaint(item);
      else if (item->CtlID == static_cast<UINT>(kNumberUp) || item->CtlID == static_cast<UINT>(kNumberDown))
        CheckIncrementButton(item, item->CtlID == static_cast<UINT>(kNumberUp) ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int32_t>(n->idFrom) != kList) return FALSE;
      if (n->code == LVN_KEYDOWN && ListCtrlSelectAllKey(kList, reinterpret_cast<const NMLVKEYDOWN*>(n), d.list,
                                                         d.record, 0)) {
        CableMovePanelFill(dialog);
        return TRUE;
      }
      if (n->code == NM_DBLCLK) {
        DoubleClick(dialog, n);
        return TRUE;
      }
      if (ListControlNotify(dialog, kList, n, d.record, RowSelected, nullptr, nullptr, nullptr, nullptr,
                            MoveCableUsed(p.current) ? 1 : 0))
        d.dragging = true;
      return TRUE;
    }
    case WM_MOUSEMOVE:
      if (d.dragging) ListDragTrack(wParam, lParam, 0);
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
      if (!d.dragging) return FALSE;
      d.dragging = false;
      CableMoveDrop(dialog, ListDragEnd(lParam));
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreDefaults) return FALSE;
      ListCtrlColumnWidthsSet(d.list, d.defaults, d.record->columnCount);
      return TRUE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&d.list, d.record, kUserListIni);
      KillTimer(dialog, 32000);
      PositionSave(dialog);
      p.list = nullptr;
      d.list = nullptr;
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace circuit

void CableMoveCommand() {
  using namespace circuit;
  DialogState& d = D();
  d.check = LoadBitmapA(ModuleResourceInstance(), "Check");
  if (d.check) {
    BITMAP info{};
    GetObjectA(d.check, sizeof info, &info);
    d.checkSize = info.bmHeight > 0 ? info.bmHeight : 16;
  }
  if (CableMoveSourceLoad(nullptr, FieldUnit().currentField))
    DialogBoxParamA(ModuleResourceInstance(), "KabelAthelyezesBox", ModuleMainWindow(), CableMoveDlgProc, 0);
  if (d.check) DeleteObject(d.check);
  d.check = nullptr;
}
