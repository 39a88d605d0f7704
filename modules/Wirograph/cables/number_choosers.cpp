// The cable number and core number choosers.
#include "cables/number_choosers.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "cables/cable_data.h"
#include "cables/cable_rows.h"
#include "cp1250.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "stores/cable_file.h"
#include "stores/places.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kList = 22026, kCableNumberList = 1801, kOtherEndsCheck = 22052, kFreeNumbersCheck = 22053, kRestoreColumns = 1006;
constexpr int32_t kCableHelp = 107, kCoreHelp = 108;
// The cable number rows are painted by their category.
constexpr int32_t kCategoryMode = 4;
constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";

struct ListDialog {
  HWND list = nullptr;
  ListControlDesc* record = nullptr;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsTaken = false;
};
ListDialog& CableList() {
  static ListDialog d;
  return d;
}
ListDialog& CoreList() {
  static ListDialog d;
  return d;
}

ListControlDesc& CableNumberRecord() {
  static const int32_t widths[11] = {40, 20, 80, 90, 90, 30, 80, 70, 70, 90, 70};
  static ListControlDesc record = ListCtrlRecordMake("KabelNum", 11, 1140, kCableNumberList, widths);
  return record;
}

ListControlDesc& CoreNumberRecord(bool withNames) {
  static const int32_t three[3] = {40, 60, 120};
  static const int32_t four[4] = {40, 90, 60, 120};
  static ListControlDesc plain = ListCtrlRecordMake("KabelSetCore", 3, 1131, kList, three);
  static ListControlDesc named = ListCtrlRecordMake("KabelSetCoreC", 4, 1134, kList, four);
  return withNames ? named : plain;
}

void ListOpen(HWND dialog, ListDialog& d) {
  if (!d.defaultsTaken) {
    std::memcpy(d.defaults, d.record->storedWidths, sizeof d.defaults);
    d.defaultsTaken = true;
  }
  if (HMENU menu = GetSystemMenu(dialog, FALSE)) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING, kRestoreColumns, "Alapméret"_cp);
  }
  d.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), d.record, kUserListIni);
}

// The messages both choosers answer alike; true when handled.
bool ListMessage(HWND dialog, ListDialog& d, int32_t helpTopic, UINT message, WPARAM wParam) {
  switch (message) {
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreColumns) return false;
      ListCtrlColumnWidthsSet(d.list, d.defaults, d.record->columnCount);
      return true;
    case WM_HELP: LogicalHelpShow(dialog, helpTopic); return true;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&d.list, d.record, kUserListIni); return false;
  }
  return false;
}

void RowAppend(HWND list, int32_t row, LPARAM data, char texts[][48], int32_t columns, bool selected) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_STATE;
  item.iItem = row;
  item.lParam = data;
  item.pszText = texts[0];
  if (selected) item.state = item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (int32_t c = 1; c < columns; ++c) {
    LVITEMA sub{};
    sub.iSubItem = c;
    sub.pszText = texts[c];
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
}

int32_t SelectedData(HWND list) {
  const int row = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) return -1;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item));
  return static_cast<int32_t>(item.lParam);
}

const char* NoCoreText() {
  static char text[28] = "";
  if (!text[0]) {
    BoundedStrCopy(text, "- Nincs érszam kijelöve...."_cp, sizeof text);
    char loaded[28] = "";
    if (LoadStringA(ModuleResourceInstance(), 152, loaded, sizeof loaded) > 0) BoundedStrCopy(text, loaded, sizeof text);
  }
  return text;
}

}  // namespace

CableChooserState& CableChooser() {
  static CableChooserState state;
  return state;
}

int32_t CableNumberFromRowData(int32_t data) {
  if (data >= kFreeNumberRow) return data - 19999;
  if (data >= kOtherEndsRow) return data - 9999;
  return data + 1;
}

int32_t CableNumberRowData(int32_t j) {
  const CableChooserState& s = CableChooser();
  if (j < 0 || j >= kCableIndexRead) return -1;
  const CableIndexEntry& e = Cables().index[j];
  if (e.offset <= 0) return s.freeNumbers ? j + kFreeNumberRow : -1;
  const bool same = (e.place1 == s.placeA && e.rail1 == s.railA && e.place2 == s.placeB && e.rail2 == s.railB) ||
                    (e.place1 == s.placeB && e.rail1 == s.railB && e.place2 == s.placeA && e.rail2 == s.railA);
  if (same) return j;
  return s.otherEnds ? j + kOtherEndsRow : -1;
}


void CableNumberListFill(HWND list, ListControlDesc* record, HWND dialog) {
  CableChooserState& s = CableChooser();
  if (dialog) {
    CheckDlgButton(dialog, kOtherEndsCheck, s.otherEnds ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, kFreeNumbersCheck, s.freeNumbers ? BST_CHECKED : BST_UNCHECKED);
  }
  std::memset(s.rowMap, 0, sizeof s.rowMap);
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  s.chosen = CableWork().number;
  // The buffer is the current cable's: the rows read their records through it.
  auto kept = std::make_unique<CableRecord>(Cables().record);
  for (int32_t j = 0; j < kCableIndexRead; ++j) {
    const int32_t data = CableNumberRowData(j);
    if (data < 0) continue;
    char number[48] = "";
    std::snprintf(number, sizeof number, "%i.", CableWork().displayBase + j + 1);
    const bool current = record->currentRow < 0 && j + 1 == s.chosen;
    RowAppend(list, record->rowCount, data, &number, 1, current);
    if (Cables().index[j].offset > 0) FieldCableRowFill(list, 1, record->rowCount, j);
    if (current) record->currentRow = record->rowCount;
    s.rowMap[j] = static_cast<int16_t>(record->rowCount);
    ++record->rowCount;
  }
  Cables().record = *kept;
  ListCtrlSelectionShow(list, record);
}

int32_t CableNumberChooser(HWND owner, bool keepMap) {
  CableChooserState& s = CableChooser();
  int16_t saved[1022];
  if (keepMap) std::memcpy(saved, s.rowMap, sizeof saved);
  if (CableWork().cableField >= 1 && Cables().currentFile != CableWork().cableField)
    CableFileRead(CableWork().cableField);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelSorSzamBox", owner, CableNumberDlgProc, 0);
  if (keepMap) std::memcpy(s.rowMap, saved, sizeof saved);
  return result == 1 ? 1 : 0;
}

INT_PTR CALLBACK CableNumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ListDialog& d = CableList();
  CableChooserState& s = CableChooser();
  if (ListMessage(dialog, d, kCableHelp, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      d.record = &CableNumberRecord();
      ListOpen(dialog, d);
      CableNumberListFill(d.list, d.record, dialog);
      return TRUE;
    case WM_DRAWITEM:
      CableNumberRowPaint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), d.list, d.record, kCategoryMode);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int32_t>(n->idFrom) != kCableNumberList) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const int32_t data = SelectedData(d.list);
        if (data >= 0) s.chosen = CableNumberFromRowData(data);
      } else if (n->code == NM_DBLCLK || n->code == LVN_ITEMACTIVATE) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          CableWork().number = s.chosen;
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kOtherEndsCheck:
          s.otherEnds = !s.otherEnds;
          CableNumberListFill(d.list, d.record, dialog);
          return TRUE;
        case kFreeNumbersCheck:
          s.freeNumbers = !s.freeNumbers;
          CableNumberListFill(d.list, d.record, dialog);
          return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

void CoreNumberListFill(HWND list, ListControlDesc* record) {
  const CableChooserState& s = CableChooser();
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  const bool withNames = record->columnCount >= 4;
  const bool cable = CableWork().number >= 1;
  char texts[4][48] = {};
  BoundedStrCopy(texts[0], NoCoreText(), 48);
  RowAppend(list, 0, 0, texts, 1, s.chosenCore == 0);
  if (s.chosenCore == 0) record->currentRow = 0;
  ++record->rowCount;
  for (int32_t i = 1; i <= s.coreCount; ++i) {
    char row[4][64];
    for (auto& t : row) t[0] = 0;
    if (cable) CableCoreRowTexts(Cables().record, i - 1, withNames, CableWork().pageOffset, row);
    std::snprintf(row[0], 64, "%i.", i);
    char cells[4][48];
    for (int c = 0; c < 4; ++c) BoundedStrCopy(cells[c], row[c], 48);
    RowAppend(list, record->rowCount, i, cells, record->columnCount < 4 ? record->columnCount : 4, i == s.chosenCore);
    if (i == s.chosenCore) record->currentRow = record->rowCount;
    ++record->rowCount;
  }
  ListCtrlSelectionShow(list, record);
}

void CoreNumberRowDraw(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record) {
  if (!item || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != record->controlId) return;
  ListColumnWidthsGet(item, record);
  const int32_t row = static_cast<int32_t>(item->itemData);
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = row == 0 ? 0x0000FF : 0;
  if (item->itemState & ODS_SELECTED) {
    back = 0x7F0000;
    fore = 0xFFFFFF;
  } else if (item->itemState & ODS_FOCUS) {
    back = 0x7F7F7F;
    fore = 0;
  } else if (row == LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    fore = 0x0000FF;
  }
  HDC dc = item->hDC;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  char text[261] = "";
  if (row == 0 || row == LIST_MODULE_PLACEHOLDER_ROW) {
    ListView_GetItemText(list, static_cast<int>(item->itemID), 0, text, 260);
    RECT r = item->rcItem;
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r,
                   DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    return;
  }
  int32_t left = item->rcItem.left;
  for (int32_t c = 0; c < record->columnCount; ++c) {
    RECT r{left + 2, item->rcItem.top, left + record->currentWidths[c] - 2, item->rcItem.bottom};
    left += record->currentWidths[c];
    ListView_GetItemText(list, static_cast<int>(item->itemID), c, text, 260);
    const UINT align = record->alignment[c] == 0 ? DT_LEFT : record->alignment[c] == 1 ? DT_CENTER : DT_RIGHT;
    TextDrawFitted(dc, text, static_cast<int32_t>(std::strlen(text)), sizeof text, &r,
                   align | DT_VCENTER | DT_SINGLELINE);
  }
}

int32_t CoreNumberChooser(HWND owner) {
  const bool names = CableCoreNamesShown();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), names ? "KabelErSzamColorBox" : "KabelErSzamBox",
                                         owner, CoreNumberDlgProc, 0);
  return static_cast<int32_t>(result);
}

INT_PTR CALLBACK CoreNumberDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  ListDialog& d = CoreList();
  if (ListMessage(dialog, d, kCoreHelp, message, wParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      d.record = &CoreNumberRecord(CableCoreNamesShown());
      ListOpen(dialog, d);
      CoreNumberListFill(d.list, d.record);
      return TRUE;
    case WM_DRAWITEM: CoreNumberRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), d.list, d.record); return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int32_t>(n->idFrom) != kList) return FALSE;
      if (n->code == NM_DBLCLK || n->code == LVN_ITEMACTIVATE) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          const int32_t data = SelectedData(d.list);
          CableChooser().chosenCore = data >= 0 && data <= CableChooser().coreCount ? data : 0;
          EndDialog(dialog, 1);
          return TRUE;
        }
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace circuit
