// The cable-sign list box and its entry operations.
#include "channels/cable_sign_list.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "base/cablerun_module_state.h"
#include "cp1250.h"
#include "frame/dialog_pos.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/module_shell.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kSignEdit = 1617, kNumberEdit = 1828, kList = 1651, kUp = 9002, kDown = 9003, kHelpButton = 2082;
constexpr int32_t kTitles = 22141, kClearedText = 9277, kNewText = 254, kHelpTopic = 161;
constexpr int32_t kColumns = 2;
constexpr int32_t kWidths[kColumns] = {131, 66};
constexpr int32_t kTextChars = 16, kNumberMin = 1, kNumberMax = 15;

CableSignEntry& Entry(int32_t index) { return SignListBox().work.entry[index]; }
CableSignList& Edited() { return ChannelStandards().edit.signs[SignListBox().list]; }

// The number of listed entries, kept in the state as its row count.
int32_t RowsCount() {
  int32_t rows = 0;
  for (int32_t i = 0; i < kCableSignEntries; ++i)
    if (SignEntryListed(Entry(i))) ++rows;
  SignListBox().rows = rows;
  return rows;
}

bool SelectedIsNewRow() {
  const SignListBoxState& s = SignListBox();
  return s.selected >= RowsCount();
}

void SpareClear() { std::memset(&Entry(kCableSignEntries), 0, sizeof(CableSignEntry)); }

void Beep() { MessageBeep(MB_OK); }

void OkEnable(HWND dialog) { EnableWindow(GetDlgItem(dialog, IDOK), SignListChanged() ? TRUE : FALSE); }

void Rebuild(HWND dialog) {
  SignListBoxState& s = SignListBox();
  SignListRows(GetDlgItem(dialog, kList), &s.record, s.selected);
  OkEnable(dialog);
}

int32_t NumberClamped(int32_t number, bool* corrected) {
  *corrected = number < kNumberMin || number > kNumberMax;
  return number < kNumberMin ? kNumberMin : number > kNumberMax ? kNumberMax : number;
}

void NumberShow(HWND dialog, int32_t number) {
  char text[16];
  std::snprintf(text, sizeof text, "%i.", static_cast<int>(number));
  SetDlgItemTextA(dialog, kNumberEdit, text);
}

void FieldsShow(HWND dialog) {
  const CableSignEntry& entry = Entry(SignListBox().selected);
  char text[sizeof entry.text];
  std::memcpy(text, entry.text, sizeof text);
  text[sizeof text - 1] = 0;
  SetDlgItemTextA(dialog, kSignEdit, text);
  NumberShow(dialog, entry.number < 1 ? 1 : entry.number);
}

void RowSelected(HWND dialog, intptr_t value) {
  if (value > kCableSignEntries - 1 || value < 0) {
    Beep();
    return;
  }
  SignListBox().selected = static_cast<int32_t>(value);
  FieldsShow(dialog);
  OkEnable(dialog);
}

void Repaint(HWND dialog) {
  ListCtrlRedrawVisible(GetDlgItem(dialog, kList));
  OkEnable(dialog);
}

void SignTyped(HWND dialog) {
  char typed[kTextChars + 1] = {};
  GetDlgItemTextA(dialog, kSignEdit, typed, sizeof typed);
  CableSignEntry& entry = Entry(SignListBox().selected);
  if (std::strncmp(typed, entry.text, sizeof entry.text) == 0) return;
  std::memset(entry.text, 0, sizeof entry.text);
  std::memcpy(entry.text, typed, std::strlen(typed));
  // The number edit already shows 1 for an entry that has none yet.
  if (entry.number < kNumberMin) entry.number = kNumberMin;
  Repaint(dialog);
}

void SignLeft(HWND dialog) {
  const SignListBoxState& s = SignListBox();
  if (s.selected == s.rows - 1 && !SignEntryEmpty(Entry(s.selected))) Rebuild(dialog);
}

void NumberTaken(HWND dialog, bool rewrite) {
  char text[16] = {};
  GetDlgItemTextA(dialog, kNumberEdit, text, sizeof text);
  bool corrected = false;
  const int32_t number = NumberClamped(std::atoi(text), &corrected);
  CableSignEntry& entry = Entry(SignListBox().selected);
  if (rewrite) {
    if (corrected) Beep();
    NumberShow(dialog, number);
  }
  if (entry.number == number) return;
  entry.number = static_cast<uint8_t>(number);
  Repaint(dialog);
}

void NumberStep(HWND dialog, int32_t step) {
  CableSignEntry& entry = Entry(SignListBox().selected);
  bool corrected = false;
  const int32_t number = NumberClamped(entry.number + step, &corrected);
  if (corrected) Beep();
  NumberShow(dialog, number);
  if (entry.number == number) return;
  entry.number = static_cast<uint8_t>(number);
  Repaint(dialog);
}

void DeleteKey(HWND dialog) {
  if (!SignListEntryDelete()) {
    Beep();
    return;
  }
  Rebuild(dialog);
  FieldsShow(dialog);
}

void InsertKey(HWND dialog) {
  if (!SignListEntryInsert()) {
    Beep();
    return;
  }
  Rebuild(dialog);
  FieldsShow(dialog);
  SetFocus(GetDlgItem(dialog, kSignEdit));
  SendDlgItemMessageA(dialog, kSignEdit, EM_SETSEL, 0, -1);
}

void Dropped(HWND dialog, int32_t row) {
  if (row < 0) {
    DeleteKey(dialog);
    return;
  }
  if (!SignListEntryMove(row)) return;
  Rebuild(dialog);
  FieldsShow(dialog);
}

void Open(HWND dialog) {
  SignListBoxState& s = SignListBox();
  DialogPlaceRightOfAnchor(dialog);
  SendDlgItemMessageA(dialog, kSignEdit, EM_LIMITTEXT, kTextChars, 0);
  SendDlgItemMessageA(dialog, kNumberEdit, EM_LIMITTEXT, 2, 0);
  s.record = ListCtrlRecordMake("ListCntKabelSign", kColumns, kTitles, kList, kWidths);
  ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &s.record, kUserList);
  Rebuild(dialog);
  FieldsShow(dialog);
}

void Close(HWND dialog) {
  HWND list = GetDlgItem(dialog, kList);
  ListCtrlColumnWidthsSave(&list, &SignListBox().record, kUserList);
}

void Help() { HtmlHelpA(GetDesktopWindow(), CablerunModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); }

std::string Text(HINSTANCE instance, int32_t id, int32_t chars, const char* fallback) {
  char text[64] = "";
  if (instance) LoadStringA(instance, id, text, chars + 1);
  return text[0] ? text : fallback;
}

std::string ElectricalText(int32_t id, int32_t chars, const char* fallback) {
  char text[64] = "";
  ElSysString(id, text, chars + 1);
  return text[0] ? text : fallback;
}

}  // namespace

SignListBoxState& SignListBox() {
  static SignListBoxState state;
  return state;
}

bool SignEntryEmpty(const CableSignEntry& entry) { return static_cast<uint8_t>(entry.text[0]) < 32; }

bool SignEntryListed(const CableSignEntry& entry) { return !SignEntryEmpty(entry) || entry.number != 0; }

void SignListCompact() {
  CableSignWork& work = SignListBox().work;
  CableSignWork compact{};
  int32_t taken = 0;
  for (int32_t i = 0; i < kCableSignEntries; ++i) {
    const CableSignEntry& entry = work.entry[i];
    if (SignEntryEmpty(entry)) continue;
    bool repeated = false;
    for (int32_t j = 0; j < taken && !repeated; ++j)
      repeated = compact.entry[j].number == entry.number &&
                 std::strncmp(compact.entry[j].text, entry.text, sizeof entry.text) == 0;
    if (repeated) continue;
    compact.entry[taken] = entry;
    compact.entry[taken].text[sizeof entry.text - 1] = 0;
    ++taken;
  }
  work = compact;
}

int32_t SignListChanged() {
  return std::memcmp(SignListBox().work.entry, &Edited(), sizeof(CableSignList)) != 0 ? 1 : 0;
}

int32_t SignListEntryDelete() {
  SignListBoxState& s = SignListBox();
  if (s.selected < 0 || SelectedIsNewRow()) return 0;
  std::memmove(&Entry(s.selected), &Entry(s.selected + 1),
               sizeof(CableSignEntry) * static_cast<size_t>(kCableSignEntries - 1 - s.selected));
  std::memset(&Entry(kCableSignEntries - 1), 0, sizeof(CableSignEntry));
  SpareClear();
  RowsCount();
  return 1;
}

int32_t SignListEntryInsert() {
  SignListBoxState& s = SignListBox();
  if (RowsCount() >= kCableSignEntries) return 0;
  if (s.selected != 0 && SelectedIsNewRow()) return 0;
  if (s.selected < 0) s.selected = 0;
  // The last entry is empty while fewer than 16 are listed, so it falls into the spare.
  std::memmove(&Entry(s.selected + 1), &Entry(s.selected),
               sizeof(CableSignEntry) * static_cast<size_t>(kCableSignEntries - s.selected));
  SpareClear();
  CableSignEntry& entry = Entry(s.selected);
  std::memset(&entry, 0, sizeof entry);
  entry.text[0] = '?';
  entry.number = 1;
  RowsCount();
  return 1;
}

int32_t SignListEntryMove(int32_t target) {
  SignListBoxState& s = SignListBox();
  if (s.selected != 0 && SelectedIsNewRow()) return 0;
  const int32_t rows = RowsCount();
  if (target >= rows) target = rows - 1;
  if (target < 0 || target == s.selected || s.selected >= rows) return 0;
  CableSignEntry& spare = Entry(kCableSignEntries);
  spare = Entry(s.selected);
  if (s.selected < target)
    std::memmove(&Entry(s.selected), &Entry(s.selected + 1), sizeof(CableSignEntry) * static_cast<size_t>(target - s.selected));
  else
    std::memmove(&Entry(target + 1), &Entry(target), sizeof(CableSignEntry) * static_cast<size_t>(s.selected - target));
  Entry(target) = spare;
  SpareClear();
  s.selected = target;
  return 1;
}

void SignListRows(HWND list, ListControlDesc* record, int32_t selected) {
  if (!list || !record) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  int32_t rows = 0, selectedRow = -1;
  for (int32_t i = 0; i < kCableSignEntries; ++i) {
    if (!SignEntryListed(Entry(i))) continue;
    if (i == selected) selectedRow = rows;
    ListCtrlRowAppend(list, record, i);
    ++rows;
  }
  SignListBox().rows = rows;
  if (rows < kCableSignEntries) {
    if (selected == rows) selectedRow = rows;
    ListCtrlRowAppend(list, record, rows);
  }
  record->rowCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  record->currentRow = selectedRow;
  ListCtrlSelectRow(list, record, selectedRow, selectedRow >= 0 ? 1 : 0);
}

void SignListRowTexts(int32_t index, char* sign, int32_t signSize, char* number, int32_t numberSize) {
  const SignListBoxState& s = SignListBox();
  const bool newRow = index >= s.rows || index >= kCableSignEntries;
  const CableSignEntry* entry = newRow ? nullptr : &Entry(index);
  if (entry && !SignEntryEmpty(*entry)) {
    char text[sizeof entry->text];
    std::memcpy(text, entry->text, sizeof text);
    text[sizeof text - 1] = 0;
    const int32_t stars = entry->number > 1 ? entry->number - 1 : 0;
    std::snprintf(sign, static_cast<size_t>(signSize), "%s%s", std::string(static_cast<size_t>(stars), '*').c_str(), text);
    std::snprintf(number, static_cast<size_t>(numberSize), "%i.", static_cast<int>(entry->number));
    return;
  }
  const std::string what = entry ? Text(ModuleResourceInstance(), kClearedText, 10, "Törlés? .."_cp.c_str())
                                 : ElectricalText(kNewText, 6, "Új...."_cp.c_str());
  std::snprintf(sign, static_cast<size_t>(signSize), "? <%s>", what.c_str());
  std::snprintf(number, static_cast<size_t>(numberSize), "-");
}

void SignListRowPaint(const DRAWITEMSTRUCT* item) {
  if (!item) return;
  const int32_t index = static_cast<int32_t>(item->itemData);
  const SignListBoxState& s = SignListBox();
  const bool newRow = index >= s.rows || index >= kCableSignEntries;
  const bool empty = newRow || SignEntryEmpty(Entry(index));
  const bool selected = (item->itemState & ODS_SELECTED) != 0;
  COLORREF ink = GetSysColor(COLOR_WINDOWTEXT), paper = GetSysColor(COLOR_WINDOW);
  if (!IsWindowEnabled(item->hwndItem)) {
    ink = RGB(0, 0, 0);
    paper = RGB(127, 127, 127);
  } else if (selected && empty && !newRow) {
    ink = RGB(255, 0, 0);
    paper = RGB(140, 140, 200);
  } else if (selected) {
    ink = RGB(255, 255, 255);
    paper = RGB(0, 0, 127);
  } else if (empty) {
    ink = RGB(100, 100, 100);
    paper = RGB(200, 200, 200);
  }
  HBRUSH brush = CreateSolidBrush(paper);
  FillRect(item->hDC, &item->rcItem, brush);
  DeleteObject(brush);
  SetTextColor(item->hDC, ink);
  SetBkMode(item->hDC, TRANSPARENT);
  char texts[kColumns][64];
  SignListRowTexts(index, texts[0], sizeof texts[0], texts[1], sizeof texts[1]);
  RECT cell = item->rcItem;
  for (int32_t column = 0; column < kColumns; ++column) {
    cell.right = cell.left + ListView_GetColumnWidth(item->hwndItem, column);
    RECT text = cell;
    text.left += 2;
    TextDrawFitted(item->hDC, texts[column], static_cast<int32_t>(std::strlen(texts[column])), sizeof texts[column], &text,
                   DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    cell.left = cell.right;
  }
}

INT_PTR CALLBACK SignListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Open(dialog); return TRUE;
    case WM_DRAWITEM:
      if (static_cast<int32_t>(wParam) != kList) return FALSE;
      SignListRowPaint(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      ListControlNotify(dialog, kList, n, &SignListBox().record, RowSelected, DeleteKey, InsertKey, nullptr, nullptr, 1);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      Dropped(dialog, drop);
      return TRUE;
    }
    case WM_HELP: Help(); return TRUE;
    case WM_DESTROY: Close(dialog); return FALSE;
    case WM_COMMAND: break;
    default: return FALSE;
  }
  const int32_t id = LOWORD(wParam), code = HIWORD(wParam);
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return TRUE;
    case IDCANCEL: EndDialog(dialog, 0); return TRUE;
    case kSignEdit:
      if (code == EN_CHANGE) SignTyped(dialog);
      if (code == EN_KILLFOCUS) SignLeft(dialog);
      return TRUE;
    case kNumberEdit:
      if (code == EN_CHANGE || code == EN_KILLFOCUS) NumberTaken(dialog, code == EN_KILLFOCUS);
      return TRUE;
    case kUp: NumberStep(dialog, 1); return TRUE;
    case kDown: NumberStep(dialog, -1); return TRUE;
    case kHelpButton: Help(); return TRUE;
  }
  return FALSE;
}

void SignListEdit(HWND page, int32_t buttonId, int32_t staticId, int32_t k) {
  if (k < 0 || k > 2) return;
  SignListBoxState& s = SignListBox();
  s.list = k;
  s.selected = 0;
  std::memset(&s.work, 0, sizeof s.work);
  std::memcpy(s.work.entry, &Edited(), sizeof(CableSignList));
  DialogAnchorControl() = GetDlgItem(page, buttonId);
  const INT_PTR answer = DialogBoxParamA(ModuleResourceInstance(), "KabelJelMegadBox", page, SignListDlgProc, 0);
  if (answer != 1 || !SignListChanged()) return;
  SignListCompact();
  std::memcpy(&Edited(), s.work.entry, sizeof(CableSignList));
  const char first[2] = {SignEntryEmpty(Edited().entry[0]) ? '\0' : Edited().entry[0].text[0], 0};
  SetDlgItemTextA(page, staticId, first);
}
