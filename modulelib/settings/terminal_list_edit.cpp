// The editing of the field's terminal type list.
#include "settings/terminal_list_edit.h"

#include <algorithm>
#include <vector>
#include <cstdio>
#include <cstring>
#include <string>

#include "catpicker.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "moduleentry/list_editors.h"
#include "plans/device_nominal.h"
#include "optical_data.h"
#include "paths.h"
#include "qualified_db.h"
#include "order_checks.h"
#include "settings/settings_box.h"
#include "settings/terminal_select.h"
#include "stores/field_records.h"
#include "output_targets.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace settings {

namespace {

constexpr int kList = 1652;
constexpr int kAdd = 1614;
constexpr int kDelete = 1615;
constexpr int kOrder = 10215;
constexpr int kFunction = 10316;
constexpr int kCatalogue[3] = {10317, 10318, 10319};
constexpr int kLogicalSymbol = 10320;
constexpr int kFittingSymbol = 10321;
constexpr int kClearLogical = 10324;
constexpr int kClearFitting = 10325;
constexpr int kRestoreWidths = 1006;
constexpr int kQuestionDelete = 7;
constexpr int kMessageListFull = 63;
constexpr int kLibraryMissing = 11;
constexpr int kFunctionCount = 5;
constexpr int32_t kHelpTopic = 159;
constexpr char kListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kTerminalCatalogueKind = 7;

struct EditState {
  bool changed = false;
  bool moved = false;
  // A catalogue choice named an optical jack since the editor opened.
  bool optical = false;
  int32_t function = 0;  // 0..4 in the function box
  HWND list = nullptr;
  HWND orderList = nullptr;
  ToolTipList tips{};
  HBITMAP clearBitmaps[2] = {};
  // The bar of controls under the list's columns, from the function button on.
  ListColumnEdits bar{};
};
EditState g_edit;

TerminalTypesRecord& Types() { return FieldRecords().terminalTypes; }
TerminalSelectState& Sel() { return TerminalSelect(); }

ListControlDesc& EditListRecord() {
  static const int32_t widths[8] = {58, 127, 127, 102, 54, 60, 50, 81};
  static ListControlDesc record = ListCtrlRecordMake("TerminalListSet", 8, 20451, kList, widths);
  return record;
}

ListControlDesc& OrderListRecord() {
  static const int32_t widths[8] = {58, 127, 127, 102, 54, 60, 50, 81};
  static ListControlDesc record = ListCtrlRecordMake("TerminalListSort", 8, 20451, kList, widths);
  return record;
}

int32_t Order(int32_t entry) { return static_cast<int8_t>(Types().typeNumber[entry]); }

int32_t LargestOrder() {
  int32_t largest = 0;
  for (int32_t i = 0; i < kTerminalTypes; ++i) largest = std::max(largest, Order(i));
  return largest;
}

// Order numbers 1..count in the display order as it stands (moves included).
void Renumber() {
  TerminalSelectState& s = Sel();
  int32_t n = 0;
  for (int32_t place = 0; place < kTerminalTypes; ++place)
    if (s.order[place] >= 0) Types().typeNumber[s.order[place]] = static_cast<uint8_t>(++n);
  TerminalTypeOrderBuild();
}

// The bar's controls under their columns, after the columns were resized or scrolled.
void BarPlace() {
  ListControlDesc& record = EditListRecord();
  for (int c = 0; c < record.columnCount && c < LIST_CONTROL_MAX_COLUMNS; ++c)
    record.currentWidths[c] = static_cast<int32_t>(SendMessageA(g_edit.list, LVM_GETCOLUMNWIDTH, c, 0));
  ListCtrlEditsPlace(g_edit.list, &record, &g_edit.bar);
}

void Refill(HWND dialog) {
  TerminalTypeOrderBuild();
  TerminalListFill(g_edit.list, &EditListRecord(), 1);
  TerminalTypeFieldsShow(dialog, g_edit.list, 1, -1, &EditListRecord());
  // A full list takes no new entry.
  EnableWindow(GetDlgItem(dialog, kAdd), Sel().inUse < kTerminalTypes ? TRUE : FALSE);
}

// Rows are dragged only while the field database may be written.
bool DragAllowed() {
  const Ell* ell = ModuleEll();
  return ell && ell->FieldDataWritable != 0;
}

bool DragBegins(HWND dialog, const NMHDR* n) {
  if (n->code != LVN_BEGINDRAG && n->code != LVN_BEGINRDRAG) return false;
  if (DragAllowed()) ListDragBegin(dialog, n->hwndFrom);
  return true;
}

// A row of the edit list let go: over a row the current entry takes that place and the
// list is numbered anew; outside the rows it is deleted without a question.
void EditRowDropped(HWND dialog, int32_t row) {
  if (row < 0) {
    TerminalTypeDelete(dialog, g_edit.list, 0);
    return;
  }
  TerminalListMove(row);
  Renumber();
  g_edit.changed = true;
  Refill(dialog);
}

int32_t PlaceOfRow(int32_t row) {
  const TerminalSelectState& s = Sel();
  for (int32_t place = 0, r = 0; place < kTerminalTypes; ++place) {
    if (s.order[place] < 0) continue;
    if (r++ == row) return place;
  }
  return -1;
}

int32_t RowOfCurrent() {
  const TerminalSelectState& s = Sel();
  for (int32_t place = 0, r = 0; place < kTerminalTypes; ++place) {
    if (s.order[place] < 0) continue;
    if (s.order[place] == s.current) return r;
    ++r;
  }
  return -1;
}

void RowChosen(HWND dialog, int32_t row) {
  const int32_t place = PlaceOfRow(row);
  if (place < 0) {
    MessageBeep(MB_OK);
    return;
  }
  TerminalSelectState& s = Sel();
  const int32_t entry = s.order[place];
  if (entry == s.current && s.working.code == kTerminalTypeFirst + entry) return;
  s.current = entry;
  s.working.code = kTerminalTypeFirst + entry;
  TerminalTypeFieldsShow(dialog, g_edit.list, 1, -1, &EditListRecord());
}

void SymbolClear(HWND dialog, bool logical) {
  const int32_t e = Sel().current;
  if (!TerminalEntryInUse(Types(), e)) return;
  std::memset(logical ? Types().block1[e] : Types().block2[e], 0, 36);
  g_edit.changed = true;
  Refill(dialog);
}

// The entry's symbol edited in the graphic base's current symbol attribute. An entry
// without a symbol starts from the current attribute and leaves the edited one current;
// one with a symbol lends it to the attribute, which gets its own value back afterwards.
void SymbolEdit(HWND dialog, bool logical) {
  const int32_t e = Sel().current;
  if (!TerminalEntryInUse(Types(), e)) return;
  uint8_t* symbol = logical ? Types().block1[e] : Types().block2[e];
  SettingsAttribLoan loan;
  SettingsAttribLoanBegin(loan);
  const bool present = TerminalSymbolPresent(symbol);
  StyleRecord style{};
  std::memcpy(&style, present ? symbol : loan.symbol, sizeof style);
  style.size[0] = style.size[1] = 5.0;
  uint8_t edited[36];
  std::memcpy(edited, &style, sizeof edited);
  bool confirmed = false;
  SettingsAttribEdit(loan, dialog, kSettingsSymbolAttrib, edited, &confirmed);
  if (confirmed) {
    std::memcpy(&style, edited, sizeof style);
    style.size[0] = style.size[1] = 5.0;
    std::memcpy(symbol, &style, sizeof style);
    // Without a symbol of its own the edited attribute stays current, at the entry's size.
    if (!present) SettingsSymbolAttribSet(symbol);
    g_edit.changed = true;
    Refill(dialog);
  }
  if (present) SettingsAttribLoanEnd(loan);
}

// The editor's tips: the catalogue buttons' and the manufacturer line's from the
// electrical texts, the others from the module's.
constexpr int kManufacturerLine = 4102;
constexpr struct {
  int control;
  int32_t text;
  int32_t source;
} kEditTips[] = {{kCatalogue[1], 15009, 1}, {kCatalogue[2], 15009, 1}, {kManufacturerLine, 15009, 1},
                 {kFunction, 4613, 0},
                 {kAdd, 4653, 0},           {kOrder, 4654, 0},          {kDelete, 4655, 0},
                 {kClearLogical, 4656, 0},  {kClearFitting, 4657, 0},   {kLogicalSymbol, 4658, 0},
                 {kFittingSymbol, 4659, 0}};

void InitDialog(HWND dialog) {
  SetDlgSysMenu(dialog);
  TerminalTypeOrderBuild();
  g_edit.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &EditListRecord(), kListIni);
  // The bar is moved in the dialog's client area, from where the template put its first
  // control.
  ListCtrlButtonBarInit(dialog, &EditListRecord(), &g_edit.bar, kFunction, 0);
  Refill(dialog);
  BarPlace();
  const char* const bitmaps[2] = {"LogTerminalDel", "FitTerminalDel"};
  for (int i = 0; i < 2; ++i) {
    g_edit.clearBitmaps[i] = LoadBitmapA(ModuleResourceInstance(), bitmaps[i]);
    if (!g_edit.clearBitmaps[i]) continue;
    SetBmpBackColor(dialog, g_edit.clearBitmaps[i]);
    SendDlgItemMessageA(dialog, i == 0 ? kClearLogical : kClearFitting, BM_SETIMAGE, IMAGE_BITMAP,
                        reinterpret_cast<LPARAM>(g_edit.clearBitmaps[i]));
  }
  g_edit.tips = ToolTipList{};
  for (const auto& t : kEditTips) SetToolTipWindow(&g_edit.tips, dialog, t.control, t.text, t.source);
}

void CloseDialog(HWND dialog) {
  DestroyToolTipWindow(&g_edit.tips, dialog);
  for (HBITMAP& b : g_edit.clearBitmaps) {
    if (b) DeleteObject(b);
    b = nullptr;
  }
}

// A double click takes the command of the column under the cursor: the function, the
// catalogue type, or one of the two symbols.
void ColumnCommand(HWND dialog) {
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(g_edit.list, &at);
  int left = 0;
  for (int column = 0; column < 8; ++column) {
    const int width = static_cast<int>(SendMessageA(g_edit.list, LVM_GETCOLUMNWIDTH, column, 0));
    if (at.x >= left && at.x < left + width) {
      const int command = column == 0 ? kFunction : column <= 3 ? kCatalogue[1] : column == 4 ? kLogicalSymbol
                          : column == 5                         ? kFittingSymbol
                                                                : 0;
      if (command) PostMessageA(dialog, WM_COMMAND, command, 0);
      return;
    }
    left += width;
  }
}

bool Command(HWND dialog, int id) {
  switch (id) {
    case IDOK:
    case IDCANCEL:
      ListCtrlColumnWidthsSave(&g_edit.list, &EditListRecord(), kListIni);
      EndDialog(dialog, id == IDOK ? IDOK : 0);
      return true;
    case kAdd: TerminalFunctionChoose(dialog, 1); return true;
    case kFunction: TerminalFunctionChoose(dialog, 0); return true;
    case kDelete: TerminalTypeDelete(dialog, g_edit.list, 1); return true;
    case kOrder: TerminalListOrderBox(dialog); return true;
    case kCatalogue[0]:
    case kCatalogue[1]:
    case kCatalogue[2]: CatalogueTerminalType(dialog); return true;
    case kLogicalSymbol: SymbolEdit(dialog, true); return true;
    case kFittingSymbol: SymbolEdit(dialog, false); return true;
    case kClearLogical: SymbolClear(dialog, true); return true;
    case kClearFitting: SymbolClear(dialog, false); return true;
    case kSettingsHelp: {
      char help[260] = "";
      SetSystemHelpName("Logical", help, sizeof help);
      HtmlHelpA(GetDesktopWindow(), help, HH_HELP_CONTEXT, kHelpTopic);
      return true;
    }
    default: return false;
  }
}

INT_PTR Notify(HWND dialog, const NMHDR* n) {
  if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
  BarPlace();
  if (n->code == LVN_ITEMCHANGED) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) RowChosen(dialog, change->iItem);
    return TRUE;
  }
  if (n->code == NM_DBLCLK) {
    ColumnCommand(dialog);
    return TRUE;
  }
  if (DragBegins(dialog, n)) return TRUE;
  if (n->code == LVN_KEYDOWN) {
    const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
    if (key->wVKey == VK_INSERT) {
      TerminalTypeInsert(RowOfCurrent());
      g_edit.changed = true;
      Refill(dialog);
    }
    if (key->wVKey == VK_DELETE) TerminalTypeDelete(dialog, g_edit.list, 0);
    return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK SorkapocsListaModDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: InitDialog(dialog); return TRUE;
    case WM_COMMAND: return Command(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      EditRowDropped(dialog, drop);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && static_cast<int>(item->CtlID) == kList) TerminalListRowDraw(item, g_edit.list, &EditListRecord());
      else if (item) TerminalSymbolPreviewDraw(dialog, static_cast<int>(item->CtlID));
      return TRUE;
    }
    case WM_HELP: return Command(dialog, kSettingsHelp) ? TRUE : FALSE;
    case WM_DESTROY: CloseDialog(dialog); return FALSE;
    case WM_SETCURSOR: CallToolTipWindow(&g_edit.tips, dialog, wParam, lParam); return FALSE;
    case WM_MOUSEACTIVATE: CloseToolTipWindow(&g_edit.tips, dialog); return FALSE;
    case WM_TIMER:
      if (wParam == TOOLTIP_TIMER) CallTimerToolTipWindow(&g_edit.tips, dialog);
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(g_edit.list, EditListRecord().storedWidths, 8);
        BarPlace();
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK SorkapocsFunkcioDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      for (int f = 0; f < kFunctionCount; ++f)
        SendDlgItemMessageA(dialog, kList, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(TerminalFunctionName(f + 2).c_str()));
      SendDlgItemMessageA(dialog, kList, LB_SETCURSEL, static_cast<WPARAM>(g_edit.function), 0);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kList: {
          if (HIWORD(wParam) == LBN_DBLCLK) EndDialog(dialog, IDOK);
          if (HIWORD(wParam) != LBN_SELCHANGE) return TRUE;
          const LRESULT line = SendDlgItemMessageA(dialog, kList, LB_GETCURSEL, 0, 0);
          if (line < 0 || line >= kFunctionCount) MessageBeep(MB_OK);
          else g_edit.function = static_cast<int32_t>(line);
          return TRUE;
        }
        case IDOK: EndDialog(dialog, IDOK); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        default: return FALSE;
      }
    default: return FALSE;
  }
}

void OrderFill(HWND dialog) {
  (void)dialog;
  TerminalListFill(g_edit.orderList, &OrderListRecord(), 2);
}

// A row of the order box taken to another place (by selection or by a drag).
void OrderRowTaken(HWND dialog, int32_t row) {
  if (row < 0 || row >= Sel().inUse) {
    MessageBeep(MB_OK);
    return;
  }
  if (TerminalListMove(row)) OrderFill(dialog);
}

INT_PTR CALLBACK SorkapocsRendezDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      TerminalTypeOrderBuild();
      g_edit.orderList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &OrderListRecord(), kListIni);
      OrderFill(dialog);
      return TRUE;
    case WM_DRAWITEM:
      TerminalListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), g_edit.orderList, &OrderListRecord());
      return TRUE;
    case WM_NOTIFY: {
      const auto* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || static_cast<int>(n->idFrom) != kList) return FALSE;
      if (n->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      if (DragBegins(dialog, n)) return TRUE;
      if (n->code == LVN_ITEMCHANGED) {
        const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
        if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED) && change->iItem != RowOfCurrent())
          OrderRowTaken(dialog, change->iItem);
      }
      return TRUE;
    }
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return FALSE;
      // Let go outside the rows, the entry stays where it is.
      if (drop >= 0) OrderRowTaken(dialog, drop);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        ListCtrlColumnWidthsSave(&g_edit.orderList, &OrderListRecord(), kListIni);
        EndDialog(dialog, LOWORD(wParam) == IDOK ? IDOK : 0);
        return TRUE;
      }
      return FALSE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFF0) == kRestoreWidths || wParam == static_cast<WPARAM>(kRestoreWidths)) {
        ListCtrlColumnWidthsSet(g_edit.orderList, OrderListRecord().storedWidths, 8);
        return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}

std::string Bounded(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

using SetSorkapocsTipusProc = decltype(&SetSorkapocsTipus);

}  // namespace

int32_t TerminalEntryAdd(int32_t functionCode) {
  TerminalTypesRecord& t = Types();
  int32_t free = -1;
  for (int32_t i = 0; i < kTerminalTypes && free < 0; ++i)
    if (Order(i) < 1) free = i;
  if (free < 0) return -1;
  const int32_t order = LargestOrder() + 1;
  t.secondNumber[free] = static_cast<uint8_t>(functionCode);
  t.catalogueId1[free] = -1;
  t.catalogueId2[free] = -1;
  std::memset(t.name[free], 0, sizeof t.name[free]);
  std::memset(t.article[free], 0, sizeof t.article[free]);
  t.typeNumber[free] = static_cast<uint8_t>(order);
  Sel().current = free;
  TerminalTypeOrderBuild();
  return free;
}

int32_t TerminalTypeInsert(int32_t selectedRow) {
  const int32_t current = Sel().current;
  const int32_t function = current >= 0 && current < kTerminalTypes ? Types().secondNumber[current] : 2;
  const int32_t entry = TerminalEntryAdd(function);
  if (entry < 0) {
    VolmarkBoxQuestion(nullptr, ModuleResourceInstance(), kMessageListFull, nullptr, 16, 0);
    return -1;
  }
  TerminalListMove(selectedRow + 1);
  Renumber();
  return entry;
}

int32_t TerminalListMove(int32_t position) {
  TerminalSelectState& s = Sel();
  std::vector<int32_t> rows;
  for (int32_t place = 0; place < kTerminalTypes; ++place)
    if (s.order[place] >= 0) rows.push_back(s.order[place]);
  const auto at = std::find(rows.begin(), rows.end(), s.current);
  if (rows.empty() || at == rows.end() || position < 0 || position >= static_cast<int32_t>(rows.size()) ||
      at - rows.begin() == position)
    return 0;
  rows.erase(at);
  rows.insert(rows.begin() + position, s.current);
  for (int32_t place = 0; place < kTerminalTypes; ++place)
    s.order[place] = place < static_cast<int32_t>(rows.size()) ? rows[place] : -1;
  g_edit.moved = true;
  return 1;
}

void TerminalTypeRemove(int32_t entry) {
  TerminalTypesRecord& t = Types();
  if (entry < 0 || entry >= kTerminalTypes) return;
  const int32_t n = Order(entry);
  t.typeNumber[entry] = 0;
  t.secondNumber[entry] = 2;
  t.catalogueId1[entry] = -1;
  t.catalogueId2[entry] = -1;
  std::memset(t.name[entry], 0, sizeof t.name[entry]);
  std::memset(t.article[entry], 0, sizeof t.article[entry]);
  std::memset(t.block1[entry], 0, sizeof t.block1[entry]);
  std::memset(t.block2[entry], 0, sizeof t.block2[entry]);
  for (int32_t i = 0; i < kTerminalTypes; ++i)
    if (n >= 1 && Order(i) >= n) t.typeNumber[i] = static_cast<uint8_t>(Order(i) - 1);
  Sel().current = 0;
  for (int32_t i = 0; i < kTerminalTypes; ++i)
    if (n >= 1 && Order(i) == n) Sel().current = i;
  TerminalTypeOrderBuild();
}

INT_PTR TerminalTypeDelete(HWND owner, HWND list, int32_t ask) {
  (void)list;
  const int32_t e = Sel().current;
  if (!TerminalEntryInUse(Types(), e)) {
    MessageBeep(MB_OK);
    return 0;
  }
  if (ask) {
    std::string text = TerminalFunctionName(Types().secondNumber[e]);
    if (Types().catalogueId1[e] != -1)
      text += ": " + Bounded(Types().name[e], sizeof Types().name[e]) + ",  " +
              Bounded(Types().article[e], sizeof Types().article[e]);
    char question[256] = "";
    LoadStringA(ModuleResourceInstance(), kQuestionDelete, question, sizeof question);
    const std::string asked = std::string(question) + "\n" + text;
    if (VolmarkBoxQuestion(owner, nullptr, -1, asked.c_str(), 32, 3) != IDYES) return 0;
  }
  TerminalTypeRemove(e);
  g_edit.changed = true;
  if (owner && GetDlgItem(owner, kList)) Refill(owner);
  return 1;
}

INT_PTR TerminalFunctionChoose(HWND owner, int32_t add) {
  const int32_t e = Sel().current;
  const int32_t code = e >= 0 && e < kTerminalTypes ? Types().secondNumber[e] : 2;
  g_edit.function = code >= 2 && code <= 6 ? code - 2 : 0;
  if (DialogBoxParamA(ModuleResourceInstance(), "SorkapocsFunkcioBox", owner, SorkapocsFunkcioDlg, 0) != IDOK) return 0;
  if (add) {
    if (TerminalEntryAdd(g_edit.function + 2) < 0) {
      VolmarkBoxQuestion(owner, ModuleResourceInstance(), kMessageListFull, nullptr, 16, 0);
      return 0;
    }
    Sel().working.code = kTerminalTypeFirst + Sel().current;
  } else if (TerminalEntryInUse(Types(), e)) {
    Types().secondNumber[e] = static_cast<uint8_t>(g_edit.function + 2);
  }
  g_edit.changed = true;
  if (GetDlgItem(owner, kList)) Refill(owner);
  return IDOK;
}

INT_PTR CatalogueTerminalType(HWND owner) {
  const int32_t e = Sel().current;
  if (!TerminalEntryInUse(Types(), e)) {
    MessageBeep(MB_OK);
    return 0;
  }
  HMODULE library = StartedCatpicker(owner);
  if (!library) return 0;
  INT_PTR chosen = 0;
  auto pick = reinterpret_cast<SetSorkapocsTipusProc>(GetProcAddress(library, "SetSorkapocsTipus"));
  if (!pick) {
    VolmarkBoxQuestion(owner, ModuleResourceInstance(), kLibraryMissing, "Proc: SetSorkapocsTipus", 16, 0);
  } else {
    TerminalTypesRecord& t = Types();
    int32_t id = t.catalogueId1[e], second = t.catalogueId2[e];
    char typeName[24] = {}, article[24] = {}, manufacturer[25] = {};
    uint8_t optical[12] = {}, extra[9] = {};
    std::memcpy(manufacturer, t.manufacturer[e], sizeof manufacturer - 1);
    if (pick(owner, &id, &second, typeName, article, optical, extra, 0, 34, manufacturer) && id > 0) {
      t.catalogueId1[e] = id;
      t.catalogueId2[e] = second;
      std::memset(t.name[e], 0, sizeof t.name[e]);
      std::memset(t.article[e], 0, sizeof t.article[e]);
      std::memcpy(t.name[e], typeName, sizeof t.name[e] - 1);
      std::memcpy(t.article[e], article, sizeof t.article[e] - 1);
      ManufacturerReference reference{};
      GetSelectedQualifiedDataBase_ManufacturerData(owner, kTerminalCatalogueKind, &reference);
      std::memcpy(t.manufacturer[e], &reference, sizeof t.manufacturer[e]);
      std::memcpy(t.values12[e], optical, sizeof t.values12[e]);
      std::memcpy(t.values9[e], extra, sizeof t.values9[e]);
      int32_t jack = 0;
      std::memcpy(&jack, optical, sizeof jack);
      if (IsOpticalJack(jack)) g_edit.optical = true;
      g_edit.changed = true;
      chosen = 1;
    }
  }
  FreeLibrary(library);
  if (chosen && GetDlgItem(owner, kList)) Refill(owner);
  return chosen;
}

INT_PTR TerminalListOrderBox(HWND owner) {
  g_edit.moved = false;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SorkapocsRendezBox", owner, SorkapocsRendezDlg, 0);
  if (result != IDOK) TerminalTypeOrderBuild();
  if (g_edit.moved) {
    Renumber();
    g_edit.changed = true;
    if (GetDlgItem(owner, kList)) Refill(owner);
  }
  return result;
}

bool TerminalListChanged() { return g_edit.changed; }
bool TerminalListOptical() { return g_edit.optical; }

INT_PTR TerminalListEditBox(HWND owner, int32_t fromSelection) {
  TerminalSelectState& s = Sel();
  if (!fromSelection) {
    const ProjectSettingsRecord& record = CurrentProjectSettings();
    const int32_t code = SettingsFieldGet<int8_t>(record, 6238);
    s.working.code = code;
    s.current = code >= kTerminalTypeFirst ? code - kTerminalTypeFirst : 0;
  }
  TerminalTypeOrderBuild();
  if (TerminalListOrderCheck() == 1) {
    char first[160] = "", second[160] = "";
    LoadStringA(ModuleResourceInstance(), 443, first, sizeof first);
    LoadStringA(ModuleResourceInstance(), 442, second, sizeof second);
    const std::string text = std::string(first) + "\n" + second;
    VolmarkBoxQuestion(owner, nullptr, -1, text.c_str(), 16, 0);
  }
  const int32_t remembered = s.current;
  g_edit.changed = false;
  g_edit.optical = false;
  // The rows are dragged with the electrical shell's cursors.
  if (const Ell* ell = ModuleEll()) ListDragCursorsSet(ell->CursorDel, ell->CursorNot, ell->CursorSort);
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "SorkapocsListaModBox", owner, SorkapocsListaModDlg, 0);
  if (result != IDOK) {
    if (g_edit.changed) TerminalTypesRead();
    s.current = remembered;
    TerminalTypeOrderBuild();
    return 0;
  }
  if (g_edit.changed) TerminalTypesWrite();
  TerminalTypeOrderBuild();
  return IDOK;
}

}  // namespace settings
