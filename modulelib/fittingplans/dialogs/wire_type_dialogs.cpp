// The fitting module's two dialogs over the field's wire types: the editor of each type's
// name, short name, line, symbol and text and its label mode ("AramWireListBox"), and
// the chooser of one wire type ("SetAramWireBox"), both on one owner-drawn list whose
// rows follow the list's display order. The order, the sort, the templates and the base
// type's line are the shared wire type list's.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "attribute_dialogs.h"
#include "attribute_samples.h"
#include "base_state.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "fittingplans/fitting_plans.h"
#include "frame/dialog_pos.h"
#include "frame/file_beside.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/module_shell.h"
#include "fittingplans/junction_lists.h"
#include "list_control.h"
#include "moduleentry/list_editors.h"
#include "raster/wires/wire_type_list.h"
#include "stores/field_database.h"
#include "stores/field_records.h"
#include "symbol_dialogs.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace fittingplans {

namespace {

constexpr int kList = 10701, kName = 32101, kLineSample = 32102, kSymbol = 32103, kShort = 32104, kText = 32105,
              kMode = 32106, kSaveTemplate = 32107, kLoadTemplate = 32108, kChooseOther = 32109, kHelp = 2082,
              kSort = 10215, kAdd = 1614, kRemove = 1615, kRestoreWidths = 1006;
constexpr int kHelpEditor = 400, kHelpChooser = 109;
constexpr int kNameColumn = 0, kLineColumn = 1, kSymbolColumn = 2, kShortColumn = 3, kTextColumn = 4, kModeColumn = 5;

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
  // The rows in display order: the slot of each row.
  int32_t order[raster::kWireTypeEditorSlots] = {};
  int32_t listed = 0;
  // The row a click has just selected: that click opens no editor.
  int32_t freshRow = -1;
  int sortDirection = kSortAscending;
  // The attribute dialogs write into the host's current attributes: each one used is put
  // back when the editor ends.
  bool listChanged = false, symbolChanged = false, textChanged = false, lineChanged = false;
  bool editing = false;
  HWND list = nullptr;
  LineAttrib hostLine{};
  TextAttrib hostText{};
  SymbolAttrib hostSymbol{};
  ToolTipList tips{};
};
EditorState& E() {
  static EditorState state;
  return state;
}
ListControlDesc& Record() {
  static const int32_t widths[6] = {130, 60, 40, 60, 60, 70};
  static ListControlDesc record = ListCtrlRecordMake("SetWireList", 6, 22131, kList, widths);
  return record;
}
ListControlDesc& DefaultLayout() {
  static ListControlDesc layout = Record();
  return layout;
}

bool MayEdit() { return ModuleEll() && ModuleEll()->ProjectWritable != 0; }

// The display order of the types; a type the order leaves out follows in slot order.
void OrderBuild() {
  EditorState& e = E();
  e.listed = raster::WireTypeDisplayOrder(e.order, raster::kWireTypeEditorSlots);
  for (int slot = 0; slot < Count() && e.listed < raster::kWireTypeEditorSlots; ++slot)
    if (std::find(e.order, e.order + e.listed, slot) == e.order + e.listed) e.order[e.listed++] = slot;
}
int SlotOfRow(int row) { return row >= 0 && row < E().listed ? E().order[row] : -1; }
int RowOfSlot(int slot) {
  for (int r = 0; r < E().listed; ++r)
    if (E().order[r] == slot) return r;
  return 0;
}
int Current() {
  const int slot = FieldRecords().currentWireType;
  return slot >= 0 && slot < Count() ? slot : -1;
}

// The texts of the label modes, from the electrical string 234 and the module's strings.
std::string ModeText(int mode) {
  if (mode == 1) return ModuleString(22110, cp1250::FromUtf8("Szimbol...").c_str());
  if (mode == 2) return ModuleString(22111, cp1250::FromUtf8("Rövidnév...").c_str());
  char text[64] = "";
  ElSysString(234, text, sizeof text);
  return text[0] ? text : cp1250::FromUtf8("Egyiksem...");
}

void SamplesDraw(HWND dialog) {
  const int i = Current();
  if (i < 0) return;
  DlgItemLineSample(dialog, kLineSample, Get<LineAttrib>(i, 52), 0);
  DlgItemSymbolSample(dialog, kSymbol, Get<SymbolAttrib>(i, 64), 0);
  DlgItemTextSample(dialog, kText, Get<TextAttrib>(i, 100), ShortOf(i), 0);
}

void RowsFill() {
  OrderBuild();
  const int current = Current();
  ListCtrlRowsReset(E().list, &Record(), E().listed, current < 0 ? 0 : RowOfSlot(current));
  Record().currentRow = current < 0 ? 0 : RowOfSlot(current);
  ListCtrlSelectionShow(E().list, &Record());
}

void ListInit(HWND dialog, bool editor) {
  DefaultLayout();
  SetDlgSysMenu(dialog);
  for (int m = 0; m < 3 && editor; ++m)
    SendDlgItemMessageA(dialog, kMode, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ModeText(m).c_str()));
  SendDlgItemMessageA(dialog, kName, EM_LIMITTEXT, 32, 0);
  SendDlgItemMessageA(dialog, kShort, EM_LIMITTEXT, 8, 0);
  E().list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &Record(), kUserListIni);
  if (Count() > 0) FieldRecords().currentWireType = std::clamp(FieldRecords().currentWireType, 0, Count() - 1);
  RowsFill();
  SetModulRc(ModuleResourceInstance());
  if (editor) {
    SetToolTipWindow(&E().tips, dialog, kSaveTemplate, 22201, 0);
    SetToolTipWindow(&E().tips, dialog, kLoadTemplate, 22202, 0);
  }
}

void Changed(HWND dialog) {
  E().listChanged = true;
  FieldRecords().wireTypesChanged = 1;
  ListCtrlRedrawVisible(E().list);
  InvalidateRect(dialog, nullptr, FALSE);
}

// The list as it now stands after a change of its order or content.
void Refilled(HWND dialog) {
  RowsFill();
  WireTypeEditorFill(dialog, 1);
  Changed(dialog);
}

void NameStore(HWND dialog, int id) {
  const int i = Current();
  if (i < 0) return;
  const int most = id == kName ? 32 : 8;
  char text[40] = "";
  GetDlgItemTextA(dialog, id, text, sizeof text);
  text[most] = 0;
  char* field = id == kName ? NameOf(i) : ShortOf(i);
  if (std::strncmp(field, text, static_cast<size_t>(most) + 1) == 0) return;
  std::memset(field, 0, static_cast<size_t>(most) + 1);
  std::memcpy(field, text, std::strlen(text));
  Changed(dialog);
}

void ModeStore(HWND dialog, int mode) {
  const int i = Current();
  if (i < 0) return;
  if (mode < 0 || mode > 2) {
    MessageBeep(0);
    return;
  }
  ModeOf(i) = static_cast<uint8_t>(mode);
  Changed(dialog);
}

bool Commands(HWND dialog, int id, int code, bool editor) {
  EditorState& e = E();
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    case kChooseOther: if (!editor) EndDialog(dialog, -1); return true;
    case kHelp: LogicalHelpShow(dialog, editor ? kHelpEditor : kHelpChooser); return true;
    default: break;
  }
  if (!editor || e.editing) return false;
  BaseState* base = ModuleBaseState();
  const int i = Current();
  switch (id) {
    case kSort:
      if (DialogBoxParamA(ModuleResourceInstance(), "DirectionSortABCBox", dialog, DirectionSortDlgProc,
                          reinterpret_cast<LPARAM>(&e.sortDirection)) == IDOK) {
        raster::WireTypeSortByName(e.sortDirection == kSortDescending ? -1 : 1);
        Refilled(dialog);
      }
      return true;
    case kSaveTemplate: raster::WriteWireListTemplate(dialog); return true;
    case kLoadTemplate:
      if (raster::ReadWireListTemplate(dialog) == 0) Refilled(dialog);
      return true;
    default: break;
  }
  if (i < 0) return false;
  switch (id) {
    case kName:
    case kShort:
      if (code == EN_CHANGE) NameStore(dialog, id);
      return true;
    case kSymbol:
      if (!base) return true;
      base->SymbolAttribSetting = Get<SymbolAttrib>(i, 64);
      e.symbolChanged = true;
      if (SetAttribSimbol(dialog)) {
        Put(i, 64, base->SymbolAttribSetting);
        Changed(dialog);
      }
      return true;
    case kText:
      if (!base) return true;
      base->TextAttribSetting = Get<TextAttrib>(i, 100);
      e.textChanged = true;
      if (SetTextAttrib(dialog)) {
        Put(i, 100, base->TextAttribSetting);
        Changed(dialog);
      }
      return true;
    case kMode:
      if (code == CBN_SELCHANGE) ModeStore(dialog, static_cast<int>(SendDlgItemMessageA(dialog, kMode, CB_GETCURSEL, 0, 0)));
      return true;
    default: return false;
  }
}

// The dialog of the notification being handled, for the list's callbacks.
HWND& NotifyingDialog() {
  static HWND dialog = nullptr;
  return dialog;
}
bool& NotifyingEditor() {
  static bool editor = false;
  return editor;
}

void RowSelected(HWND dialog, intptr_t itemData) {
  const int slot = SlotOfRow(static_cast<int>(itemData));
  if (slot < 0) return;
  FieldRecords().currentWireType = slot;
  Record().currentRow = static_cast<int32_t>(itemData);
  E().freshRow = static_cast<int32_t>(itemData);
  ListCtrlRedrawVisible(E().list);
  if (NotifyingEditor()) WireTypeEditorFill(dialog, 0);
  InvalidateRect(dialog, nullptr, FALSE);
}

void RowChosen(HWND dialog) {
  if (!NotifyingEditor()) EndDialog(dialog, 1);
}

BOOL RowDrop(HWND dialog, int32_t drop) {
  if (drop >= 0 && raster::WireTypeMove(drop) == 0) Refilled(dialog);
  return TRUE;
}

INT_PTR ListMessages(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, bool editor) {
  EditorState& e = E();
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
      if (n->code == NM_CLICK && editor) {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(n);
        const bool fresh = click->iItem == e.freshRow;
        e.freshRow = -1;
        if (!fresh && click->iItem >= 0 && click->iItem == Record().currentRow) WireTypeListClick(dialog);
        return TRUE;
      }
      NotifyingDialog() = dialog;
      NotifyingEditor() = editor;
      const bool drag = editor && MayEdit() && e.listed > 1;
      ListControlNotify(dialog, kList, n, &Record(), RowSelected, nullptr, nullptr, editor ? nullptr : RowChosen,
                        nullptr, drag ? 1 : 0);
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!editor || !ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      return RowDrop(dialog, drop);
    }
    case WM_SETCURSOR:
      CallToolTipWindow(&e.tips, dialog, wParam, lParam);
      return FALSE;
    case WM_TIMER:
      if (wParam != TOOLTIP_TIMER) return FALSE;
      CallTimerToolTipWindow(&e.tips, dialog);
      return TRUE;
    case WM_MOUSEACTIVATE:
      CloseToolTipWindow(&e.tips, dialog);
      return FALSE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kRestoreWidths) return FALSE;
      ListCtrlColumnWidthsSet(e.list, DefaultLayout().storedWidths, Record().columnCount);
      return TRUE;
    case WM_COMMAND: return Commands(dialog, LOWORD(wParam), HIWORD(wParam), editor) ? TRUE : FALSE;
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&e.list, &Record(), kUserListIni);
      DestroyToolTipWindow(&e.tips, dialog);
      return FALSE;
    default: return FALSE;
  }
}

}  // namespace

void WireTypeListItemDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  const int slot = SlotOfRow(static_cast<int>(item->itemID));
  if (slot < 0 || slot >= Count()) return;
  HDC dc = item->hDC;
  const bool selected = slot == Current();
  const bool focus = (item->itemState & ODS_FOCUS) != 0;
  const COLORREF back = selected ? RGB(0, 0, 0x7F) : focus ? RGB(0x7F, 0x7F, 0x7F) : GetSysColor(COLOR_WINDOW);
  const int saved = SaveDC(dc);
  HRGN clip = CreateRectRgnIndirect(&item->rcItem);
  SelectClipRgn(dc, clip);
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
  std::string name(NameOf(slot), strnlen(NameOf(slot), 32));
  if (Entry(slot)[8] == 1) name += ModuleString(22112, cp1250::FromUtf8(" -> Alap...").c_str(), 12);
  RECT r = next(kNameColumn);
  DrawTextA(dc, name.c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  LineSampleDraw(dc, next(kLineColumn), Get<LineAttrib>(slot, 52), 2, 0);
  SymbolSampleDraw(dc, next(kSymbolColumn), Get<SymbolAttrib>(slot, 64), 1, 0, 0);
  r = next(kShortColumn);
  DrawTextA(dc, ShortOf(slot), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  TextSampleDraw(dc, next(kTextColumn), Get<TextAttrib>(slot, 100), ShortOf(slot), 1, 0);
  r = next(kModeColumn);
  if (ModeOf(slot) == 1 || ModeOf(slot) == 2)
    DrawTextA(dc, ModeText(ModeOf(slot)).c_str(), -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  SelectClipRgn(dc, nullptr);
  DeleteObject(clip);
  RestoreDC(dc, saved);
}

void WireTypeListClick(HWND dialog) {
  const int i = Current();
  if (i < 0) {
    MessageBeep(0);
    return;
  }
  // The column under the cursor from the row's left edge and the columns' widths.
  POINT p{};
  GetCursorPos(&p);
  ScreenToClient(E().list, &p);
  RECT row{};
  ListView_GetItemRect(E().list, Record().currentRow, &row, LVIR_BOUNDS);
  int x = row.left, column = 0;
  for (; column < Record().columnCount; ++column) {
    x += Record().currentWidths[column];
    if (p.x < x) break;
  }
  int32_t move = 0;
  switch (column) {
    case kNameColumn:
    case kShortColumn: {
      const bool shortName = column == kShortColumn;
      char text[34] = {};
      std::memcpy(text, shortName ? ShortOf(i) : NameOf(i), shortName ? 8 : 32);
      // The typed text follows into the edit beside the list, which stores it.
      ListCtrlTextEditorRun(dialog, E().list, &Record(), column, text, shortName ? 9 : 33, shortName ? kShort : kName,
                            1, nullptr, &move);
      SetDlgItemTextA(dialog, shortName ? kShort : kName, text);
      NameStore(dialog, shortName ? kShort : kName);
      return;
    }
    case kSymbolColumn: PostMessageA(dialog, WM_COMMAND, kSymbol, 0); return;
    case kTextColumn: PostMessageA(dialog, WM_COMMAND, kText, 0); return;
    case kModeColumn: {
      const std::string none = ModeText(0), symbol = ModeText(1), shortName = ModeText(2);
      const uint8_t chosen = ListCtrlComboEditorRun(dialog, E().list, &Record(), kModeColumn, ModeOf(i), none.c_str(),
                                                    symbol.c_str(), shortName.c_str(), nullptr, nullptr, &move);
      if (chosen == 255) return;
      ModeStore(dialog, chosen);
      ListCtrlRedrawVisible(E().list);
      WireTypeEditorFill(dialog, 0);
      return;
    }
    default: return;
  }
}

void WireTypeEditorFill(HWND dialog, int32_t full) {
  EditorState& e = E();
  const int i = Current();
  if (full) {
    EnableWindow(GetDlgItem(dialog, kAdd), FALSE);
    EnableWindow(GetDlgItem(dialog, kRemove), FALSE);
    EnableWindow(GetDlgItem(dialog, kSort), MayEdit() && Count() > 1);
  }
  if (i < 0) return;
  e.editing = true;
  SetDlgItemTextA(dialog, kName, NameOf(i));
  SetDlgItemTextA(dialog, kShort, ShortOf(i));
  if (full) SendDlgItemMessageA(dialog, kMode, CB_SETCURSEL, std::min<WPARAM>(ModeOf(i), 2), 0);
  else SendDlgItemMessageA(dialog, kMode, CB_SELECTSTRING, static_cast<WPARAM>(-1),
                           reinterpret_cast<LPARAM>(ModeText(std::min<int>(ModeOf(i), 2)).c_str()));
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
  BaseState* base = ModuleBaseState();
  if (base) {
    e.hostLine = base->LineAttribSetting;
    e.hostText = base->TextAttribSetting;
    e.hostSymbol = base->SymbolAttribSetting;
  }
  e.listChanged = e.symbolChanged = e.textChanged = e.lineChanged = false;
  if (const Ell* ell = ModuleEll()) ListDragCursorsSet(ell->CursorDel, ell->CursorNot, ell->CursorSort);
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "AramWireListBox", owner, WireTypeListDlgProc, 0);
  if (base) {
    if (e.lineChanged) base->LineAttribSetting = e.hostLine;
    if (e.textChanged) base->TextAttribSetting = e.hostText;
    if (e.symbolChanged) base->SymbolAttribSetting = e.hostSymbol;
  }
  if (!e.listChanged) return;
  if (result == 1) {
    // A list the database refused stays changed for the next store; its line is not
    // the stored basic type's, so the drawing settings keep theirs.
    if (WireTypesWrite() != 0) {
      char path[kFieldPathSize];
      FieldFilePathMake("Mezo", ".Dat", path);
      FileWriteFailureTell(owner, path, ERROR_WRITE_FAULT);
      return;
    }
    // The basic wire type's line is the drawing settings' wire line.
    raster::BaseWireTypeToSettings();
  } else {
    WireTypesRead();
  }
}

int32_t WireTypeChoose(HWND owner) {
  if (Count() <= 1) {
    FieldRecords().currentWireType = 0;
    return 1;
  }
  const int32_t kept = FieldRecords().currentWireType;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SetAramWireBox", owner, WireTypeChooseDlgProc, 0);
  // Only OK takes the type the rows chose.
  if (result != 1) FieldRecords().currentWireType = kept;
  return static_cast<int32_t>(result);
}

}  // namespace fittingplans
