// The fitting module's two dialogs over the field's wire types: the editor of each type's
// name, short name, line, symbol and text and its label mode ("AramWireListBox"), and
// the chooser of one wire type ("SetAramWireBox"), both on one owner-drawn list.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "cp1250.h"
#include "fitting_plans.h"
#include "frame/dialog_pos.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "stores/field_records.h"
#include "symbol_dialogs.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

namespace {

constexpr int kList = 10701, kName = 32101, kLineSample = 32102, kSymbol = 32103, kShort = 32104, kText = 32105,
              kMode = 32106, kChooseOther = 32109, kHelp = 2082;
constexpr int kHelpEditor = 400, kHelpChooser = 109;

// The entry's fields by the layout's offsets counted from the list's start for entry 0
// (version text and count first): mark at 8, name at 9, short name at 42, mode at 51,
// line at 52, symbol at 64, text at 100.
uint8_t* Entry(int i) { return reinterpret_cast<uint8_t*>(&FieldRecords().wireTypes.entry[i]) - 7; }
int Count() { return std::clamp<int>(FieldRecords().wireTypes.count, 0, kWireTypesMaximum); }
char* NameOf(int i) { return reinterpret_cast<char*>(Entry(i) + 9); }
char* ShortOf(int i) { return reinterpret_cast<char*>(Entry(i) + 42); }
uint8_t& ModeOf(int i) { return Entry(i)[51]; }
template <typename T>
T Get(int i, int offset) {
  T value;
  std::memcpy(&value, Entry(i) + offset, sizeof value);
  return value;
}
template <typename T>
void Put(int i, int offset, const T& value) { std::memcpy(Entry(i) + offset, &value, sizeof value); }

struct EditorState {
  int selected = 0;
  // The attribute dialogs write into the host's current attributes: each one used is put
  // back when the editor ends.
  bool listChanged = false, symbolChanged = false, textChanged = false, lineChanged = false;
  bool editing = false;
  HWND list = nullptr;
  LineAttrib hostLine{};
  TextAttrib hostText{};
  SymbolAttrib hostSymbol{};
};
EditorState& E() {
  static EditorState state;
  return state;
}
ListControlDesc& Record() {
  static const int32_t widths[6] = {130, 60, 40, 60, 60, 70};
  static ListControlDesc record = ListCtrlRecordMake("SetWireList", 6, 22113, kList, widths);
  return record;
}
ListControlDesc& DefaultLayout() {
  static ListControlDesc layout = Record();
  return layout;
}

std::string ModeText(int mode) {
  if (mode == 1) return ModuleString(22110, cp1250::FromUtf8("Szimbol...").c_str());
  if (mode == 2) return ModuleString(22111, cp1250::FromUtf8("Rövidnév...").c_str());
  char text[64] = "";
  ElSysString(234, text, sizeof text);
  return text[0] ? text : cp1250::FromUtf8("Egyiksem...");
}

BaseState* Base() {
  ApplDllVezMu* host = ModuleHost();
  return host ? host->BaseStateRecord : nullptr;
}

void SamplesDraw(HWND dialog) {
  const int i = E().selected;
  if (i < 0 || i >= Count()) return;
  DlgItemLineSample(dialog, kLineSample, Get<LineAttrib>(i, 52), 0);
  DlgItemSymbolSample(dialog, kSymbol, Get<SymbolAttrib>(i, 64), 0);
  DlgItemTextSample(dialog, kText, Get<TextAttrib>(i, 100), ShortOf(i), 0);
}

void RowsFill(HWND dialog) {
  ListCtrlRowsReset(E().list, &Record(), Count(), E().selected);
  ListCtrlSelectionShow(E().list, &Record());
  (void)dialog;
}

void ListInit(HWND dialog, bool editor) {
  DefaultLayout();
  SetDlgSysMenu(dialog);
  for (int m = 0; m < 3 && editor; ++m)
    SendDlgItemMessageA(dialog, kMode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ModeText(m).c_str()));
  E().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserListIni);
  E().selected = std::clamp(FieldRecords().currentWireType, 0, std::max(Count() - 1, 0));
  RowsFill(dialog);
}

void Changed(HWND dialog) {
  E().listChanged = true;
  FieldRecords().wireTypesChanged = 1;
  ListCtrlRedrawVisible(E().list);
  InvalidateRect(dialog, nullptr, FALSE);
}

bool Commands(HWND dialog, int id, int code, bool editor) {
  EditorState& e = E();
  const int i = e.selected;
  const bool valid = i >= 0 && i < Count();
  switch (id) {
    case IDOK: FieldRecords().currentWireType = e.selected; EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kChooseOther: if (!editor) EndDialog(dialog, -1); return true;
    case kHelp: LogicalHelpShow(dialog, editor ? kHelpEditor : kHelpChooser); return true;
    default: break;
  }
  if (!editor || !valid || e.editing) return false;
  BaseState* base = Base();
  switch (id) {
    case kName: case kShort: {
      if (code != EN_CHANGE) return true;
      const int most = id == kName ? 32 : 8;
      char text[40] = "";
      GetDlgItemTextA(dialog, id, text, sizeof text);
      text[most] = 0;
      char* field = id == kName ? NameOf(i) : ShortOf(i);
      if (std::strncmp(field, text, static_cast<size_t>(most) + 1) == 0) return true;
      std::memset(field, 0, static_cast<size_t>(most) + 1);
      std::memcpy(field, text, std::strlen(text));
      Changed(dialog);
      return true;
    }
    case kSymbol:
      if (!base) return true;
      base->SymbolAttribSetting = Get<SymbolAttrib>(i, 64);
      if (SetAttribSimbol(dialog)) {
        Put(i, 64, base->SymbolAttribSetting);
        e.symbolChanged = true;
        Changed(dialog);
      }
      return true;
    case kText:
      if (!base) return true;
      base->TextAttribSetting = Get<TextAttrib>(i, 100);
      if (SetTextAttrib(dialog)) {
        Put(i, 100, base->TextAttribSetting);
        e.textChanged = true;
        Changed(dialog);
      }
      return true;
    case kMode: {
      if (code != CBN_SELCHANGE) return true;
      const int mode = static_cast<int>(SendDlgItemMessageA(dialog, kMode, CB_GETCURSEL, 0, 0));
      if (mode < 0 || mode > 2) {
        MessageBeep(0);
        return true;
      }
      ModeOf(i) = static_cast<uint8_t>(mode);
      Changed(dialog);
      return true;
    }
    default: return false;
  }
}

INT_PTR ListMessages(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool editor) {
  switch (message) {
    case WM_INITDIALOG:
      ListInit(dialog, editor);
      if (editor) WireTypeEditorFill(dialog, 1);
      return TRUE;
    case WM_MEASUREITEM: {
      auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (m) m->itemHeight += 2;
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (!item || item->CtlID != kList) return FALSE;
      WireTypeListItemDraw(item, &Record());
      return TRUE;
    }
    case WM_PAINT:
      SamplesDraw(dialog);
      return FALSE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && change->iItem >= 0) {
          E().selected = change->iItem;
          Record().currentRow = change->iItem;
          ListCtrlRedrawVisible(E().list);
          if (editor) WireTypeEditorFill(dialog, 0);
          InvalidateRect(dialog, nullptr, FALSE);
        }
      } else if (n->code == NM_CLICK && editor) {
        WireTypeListClick(dialog);
      } else if (n->code == NM_DBLCLK && !editor) {
        FieldRecords().currentWireType = E().selected;
        EndDialog(dialog, 1);
      }
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != 1006) return FALSE;
      ListCtrlColumnWidthsSet(E().list, DefaultLayout().storedWidths, Record().columnCount);
      return TRUE;
    case WM_COMMAND: return Commands(dialog, LOWORD(wParam), HIWORD(wParam), editor) ? TRUE : FALSE;
    case WM_DESTROY: ListCtrlColumnWidthsSave(&E().list, &Record(), kUserListIni); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void WireTypeListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  const int row = static_cast<int>(item->itemID);
  if (row < 0 || row >= Count()) return;
  HDC dc = item->hDC;
  const bool selected = row == E().selected;
  const bool focus = (item->itemState & ODS_FOCUS) != 0;
  const COLORREF back = selected ? RGB(0, 0, 0x7F) : focus ? RGB(0x7F, 0x7F, 0x7F) : GetSysColor(COLOR_WINDOW);
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &item->rcItem, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
  RECT cell = item->rcItem;
  auto next = [&](int column) {
    cell.left = column == 0 ? item->rcItem.left : cell.right;
    cell.right = cell.left + (column < record->columnCount ? record->currentWidths[column] : 0);
    return cell;
  };
  std::string name(NameOf(row), strnlen(NameOf(row), 32));
  if (Entry(row)[8] == 1) name += ModuleString(22112, cp1250::FromUtf8(" -> Alap...").c_str(), 12);
  RECT r = next(0);
  DrawTextA(dc, name.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  LineSampleDraw(dc, next(1), Get<LineAttrib>(row, 52), 2, 0);
  SymbolSampleDraw(dc, next(2), Get<SymbolAttrib>(row, 64), 1, 0, 0);
  r = next(3);
  DrawTextA(dc, ShortOf(row), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  TextSampleDraw(dc, next(4), Get<TextAttrib>(row, 100), ShortOf(row), 1, 0);
  r = next(5);
  if (ModeOf(row) == 1 || ModeOf(row) == 2) DrawTextA(dc, ModeText(ModeOf(row)).c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

void WireTypeListClick(HWND dialog) {
  const int i = E().selected;
  if (i < 0 || i >= Count()) {
    MessageBeep(0);
    return;
  }
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(E().list, &p);
  int x = 0, column = 0;
  for (; column < Record().columnCount; ++column) {
    x += Record().currentWidths[column];
    if (p.x < x) break;
  }
  // The cells that are typed into go to their field beside the list; the samples open
  // their attribute dialog.
  const int targets[6] = {kName, 0, kSymbol, kShort, kText, kMode};
  if (column >= 6 || targets[column] == 0) return;
  if (targets[column] == kSymbol || targets[column] == kText) {
    PostMessageA(dialog, WM_COMMAND, static_cast<WPARAM>(targets[column]), 0);
    return;
  }
  SetFocus(GetDlgItem(dialog, targets[column]));
}

void WireTypeEditorFill(HWND dialog, int32_t full) {
  EditorState& e = E();
  const int i = e.selected;
  if (full) {
    EnableWindow(GetDlgItem(dialog, 1614), FALSE);
    EnableWindow(GetDlgItem(dialog, 1615), FALSE);
    // The sort dialog of the wire list family is not among this library's dialogs: its
    // button stays off rather than answer nothing.
    EnableWindow(GetDlgItem(dialog, 10215), FALSE);
  }
  if (i < 0 || i >= Count()) return;
  e.editing = true;
  SetDlgItemTextA(dialog, kName, NameOf(i));
  SetDlgItemTextA(dialog, kShort, ShortOf(i));
  SendDlgItemMessageA(dialog, kMode, CB_SETCURSEL, std::min<WPARAM>(ModeOf(i), 2), 0);
  e.editing = false;
  for (int id : {kLineSample, kSymbol, kText}) DlgItemInvalidate(dialog, id);
}

INT_PTR CALLBACK WireTypeListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListMessages(dialog, message, wParam, lParam, true);
}

INT_PTR CALLBACK WireTypeChooseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  return ListMessages(dialog, message, wParam, lParam, false);
}

void WireTypeListEdit(HWND owner) {
  EditorState& e = E();
  BaseState* base = Base();
  if (base) {
    e.hostLine = base->LineAttribSetting;
    e.hostText = base->TextAttribSetting;
    e.hostSymbol = base->SymbolAttribSetting;
  }
  e.listChanged = e.symbolChanged = e.textChanged = e.lineChanged = false;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "AramWireListBox", owner, WireTypeListDlgProc, 0);
  if (base) {
    if (e.lineChanged) base->LineAttribSetting = e.hostLine;
    if (e.textChanged) base->TextAttribSetting = e.hostText;
    if (e.symbolChanged) base->SymbolAttribSetting = e.hostSymbol;
  }
  if (!e.listChanged) return;
  if (result == 1) WireTypesWrite();
  else WireTypesRead();
}

int32_t WireTypeChoose(HWND owner) {
  if (Count() <= 1) {
    FieldRecords().currentWireType = 0;
    return 1;
  }
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetAramWireBox", owner, WireTypeChooseDlgProc, 0);
  return static_cast<int32_t>(result);
}
