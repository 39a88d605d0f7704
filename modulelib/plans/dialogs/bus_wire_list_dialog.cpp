// The bus-wire list dialog "KorvezetekListaBox", the selection dialog
// "KorvezetekValasztBox" and the order dialog "KorvezetekRendezBox", with the list
// views they share: their messages mapped onto the bus-wire model.
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "attribute_samples.h"
#include "cp1250.h"
#include "frame/combo_history.h"
#include "moduleentry/module_entry.h"
#include "frame/module_shell.h"
#include "bus_wire_list_views.h"
#include "plans/bus_wire_templates.h"
#include "plans/bus_wire_editing.h"
#include "plans/report_lists.h"
#include "frame/ell.h"
#include "frame/list_ctrl.h"
#include "moduleentry/dialog_tips.h"
#include "moduleentry/list_editors.h"
#include "stores/field_records.h"
#include "stores/field_unit.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kBusWireList = 10034, kGroupList = 1651, kDesignation = 10033, kName = 1617;
constexpr int kAdd = 1614, kDelete = 1615, kModify = 1616, kSort = 10215, kInsert = 32115;
constexpr int kSaveTemplate = 32101, kLoadTemplate = 32102, kGroups = 32114;
constexpr int kGroupName = 32110, kGroupOwnLine = 32111, kGroupText = 32112, kGroupLine = 32113;
constexpr int kHistoryNameAdd = 2071, kHistoryNameRemove = 2072, kHistoryAdd = 2073, kHistoryRemove = 2074;
constexpr const char kHistoryFile[] = "TerminalsName.Ini";
constexpr int kListHelpTopic = 155, kSelectHelpTopic = 178, kGroupOrderHelpTopic = 262;

ToolTipList*& ListTips() {
  static ToolTipList* tips = nullptr;
  return tips;
}

BusWireRecord& Record() { return FieldRecords().busWires; }
std::string Stored(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }

// While the dialog fills its lists, their notices are not the user's.
bool& Filling() {
  static bool filling = false;
  return filling;
}

void Columns(HWND list, const char* const* titles, const int* widths, int count) {
  // The dialogs share their lists' columns, made once per list window.
  if (!list || SendMessageA(list, LVM_GETCOLUMNWIDTH, 0, 0) > 0) return;
  ReportColumnsMake(list, titles, widths, count);
}

void Refill(HWND dialog);

// The current selection's line in the group fields' sample.
void GroupLineSampleShow(HWND dialog) {
  const int selection = FieldRecords().currentBusWireGroup;
  const int group = selection >= 1 && selection <= kBusWireGroups ? selection : 0;
  const uint8_t options = group ? Record().groupOptions[group - 1] : 0;
  BusWireGroupLineSample(dialog, kGroupLine, options & 1, BusWireGroupLineGet(group), group, options);
}

}  // namespace

void BusWireViewsChoose(HWND dialog, LPARAM notice, void (*refresh)(HWND)) {
  const int groupRow = ReportSelectedRow(notice, kGroupList);
  if (groupRow >= 0) {
    const LPARAM value = ReportRowData(GetDlgItem(dialog, kGroupList), groupRow);
    if (value >= 0 && value <= kBusWireSelectUngrouped)
      BusWireGroupRowSelect(static_cast<int>(value));
    else
      MessageBeep(MB_OK);
    refresh(dialog);
  }
  const int wireRow = ReportSelectedRow(notice, kBusWireList);
  if (wireRow >= 0) {
    BusWireRowSelect(wireRow);
    Filling() = true;
    BusWireFieldsShow(dialog, 0);
    Filling() = false;
  }
}

void BusWireListColumnsMake(HWND dialog) {
  static const char* const wireTitles[2] = {"Jel", "Megnevezés"_cp};
  static const int wireWidths[2] = {120, 234};
  Columns(GetDlgItem(dialog, kBusWireList), wireTitles, wireWidths, 2);
  static const char* const groupTitles[5] = {"", "Körvezetékcsoport"_cp, "Vonal", "Szöveg"_cp, "Vonalminta"};
  static const int groupWidths[5] = {45, 206, 28, 28, 249};
  Columns(GetDlgItem(dialog, kGroupList), groupTitles, groupWidths, 5);
}

namespace {

void Refill(HWND dialog) {
  Filling() = true;
  FillBusWireGroupListView(GetDlgItem(dialog, kGroupList), FieldRecords().currentBusWireGroup);
  BusWireFieldsShow(dialog, 1);
  FillBusWireListView(GetDlgItem(dialog, kBusWireList), BusWireView().currentBusWire);
  ShowBusWireGroupInfo(dialog);
  Filling() = false;
}

void GroupRowChosen(HWND dialog, int row) {
  const LPARAM value = ReportRowData(GetDlgItem(dialog, kGroupList), row);
  if (value < 0 || value > kBusWireSelectUngrouped) {
    MessageBeep(MB_OK);
    return;
  }
  BusWireEditFieldsCommit(dialog);
  BusWireGroupRowSelect(static_cast<int>(value));
  Refill(dialog);
}

void WireRowChosen(HWND dialog, int row) {
  if (row >= BusWireViewLength()) {
    MessageBeep(MB_OK);
    return;
  }
  if (BusWireViewEntry(row) == BusWireView().currentBusWire) return;
  BusWireEditFieldsCommit(dialog);
  BusWireRowSelect(row);
  Filling() = true;
  BusWireFieldsShow(dialog, 1);
  Filling() = false;
}

void HistoryButton(HWND dialog, int control) {
  int changed = 0;
  const bool name = control == kHistoryNameAdd || control == kHistoryNameRemove;
  const int field = name ? kName : kDesignation;
  const char* section = name ? "BusWireName" : "BusWire";
  const int size = name ? 33 : 11;
  if (control == kHistoryNameAdd || control == kHistoryAdd)
    ComboHistoryWrite(dialog, field, section, kHistoryFile, size, &changed);
  else
    ComboHistoryRemoveText(dialog, field, section, kHistoryFile, size, &changed);
}

void ListStart(HWND dialog) {
  static ToolTipList tips{};
  SendDlgItemMessageA(dialog, kDesignation, CB_LIMITTEXT, kBusWireDesignationChars, 0);
  SendDlgItemMessageA(dialog, kName, CB_LIMITTEXT, kBusWireNameChars, 0);
  ComboHistoryLoad(dialog, kDesignation, "BusWire", kHistoryFile);
  ComboHistoryLoad(dialog, kName, "BusWireName", kHistoryFile);
  BusWireListsStart(dialog, {"BusWireSet", "BusGroupSet", kListHelpTopic});
  ListDragCursorsLoad();
  Refill(dialog);
  SetModulRc(ModuleResourceInstance());
  for (int control : {kHistoryRemove, kHistoryNameRemove}) SetToolTipWindow(&tips, dialog, control, 15002, 1);
  for (int control : {kHistoryAdd, kHistoryNameAdd}) SetToolTipWindow(&tips, dialog, control, 15001, 1);
  SetToolTipWindow(&tips, dialog, kSaveTemplate, 4610, 0);
  SetToolTipWindow(&tips, dialog, kLoadTemplate, 4611, 0);
  ListTips() = &tips;
}

// Rows are reordered by dragging only while the field may be written.
bool DragAllowed() {
  const Ell* ell = ModuleEll();
  return ell ? ell->FieldDataWritable != 0 : FieldUnit().fieldWritable != 0;
}

// Reordering needs a scope: without groups the field, else a selection other than all.
bool ReorderAllowed() { return BusWireGroupCount() == 0 || FieldRecords().currentBusWireGroup != kBusWireSelectAll; }

std::string CurrentDesignation() {
  const int slot = BusWireView().currentBusWire;
  return BusWireExists(slot) ? Stored(Record().name[slot], 10) : std::string();
}

void WirePopupMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool full = BusWireFreeSlot() < 0;
  const std::string designation = CurrentDesignation();
  BusWirePopupAppend(menu, kAdd, "Új körvezeték megadása"_cp.c_str(), nullptr, full);
  BusWirePopupAppend(menu, kModify, std::string("A kijelölt '"_cp.c_str()) + designation + "' körvezeték módosítása"_cp.c_str(),
                     BusWireDoubleClickHint(), full);
  BusWirePopupAppend(menu, kInsert, std::string("Új körvezeték beszúrása a '"_cp.c_str()) + designation + "' körvezeték elé"_cp.c_str(),
                     " /Insert", full);
  if (BusWireViewLength() > 0) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    BusWirePopupAppend(menu, kSort, std::string("A kijelölt '"_cp.c_str()) + designation + "' körvezeték rendezése"_cp.c_str(), nullptr,
                       BusWireViewLength() < 2);
  }
  BusWirePopupAppend(menu, kDelete, std::string("A kijelölt '"_cp.c_str()) + designation + "' körvezeték törlése"_cp.c_str(), " /Delete", false);
  BusWirePopupTrack(menu, dialog);
}

// A double click in a cell of the selected row: the designation or the name to edit.
void WireRowDoubleClick(HWND dialog) {
  HWND list = GetDlgItem(dialog, kBusWireList);
  POINT at{};
  GetCursorPos(&at);
  ScreenToClient(list, &at);
  const int column = BusWireListColumnAt(list, at.x);
  if (column == 0) SetFocus(GetDlgItem(dialog, kDesignation));
  if (column == 1) SetFocus(GetDlgItem(dialog, kName));
}

// A typed designation or name shows in its cell of the selected row at once.
void FieldMirror(HWND dialog, int control, int code) {
  const bool name = control == kName;
  const std::string text = DialogComboText(dialog, control, code, name ? kBusWireNameChars : kBusWireDesignationChars);
  HWND list = GetDlgItem(dialog, kBusWireList);
  const int row = ListView_GetNextItem(list, -1, LVNI_SELECTED);
  if (row < 0) return;
  ListView_SetItemText(list, row, name ? 1 : 0, const_cast<char*>(text.c_str()));
}

void WireDrop(HWND dialog, int drop) {
  if (drop < 0) {
    BusWireDelete(dialog, false);
    Refill(dialog);
    return;
  }
  if (!ReorderAllowed() || drop >= BusWireViewLength()) {
    MessageBeep(MB_OK);
    return;
  }
  BusWireView().moved = 0;
  BusWireViewMove(drop);
  if (BusWireView().moved) BusWireViewRenumber();
  Refill(dialog);
}

bool& Dragging() {
  static bool dragging = false;
  return dragging;
}

INT_PTR WireListNotify(HWND dialog, const NMHDR* n) {
  switch (n->code) {
    case LVN_KEYDOWN: {
      const WORD key = reinterpret_cast<const NMLVKEYDOWN*>(n)->wVKey;
      if (key == VK_DELETE) {
        BusWireEditFieldsCommit(dialog);
        BusWireDelete(dialog, false);
        Refill(dialog);
      } else if (key == VK_INSERT) {
        BusWireEditFieldsCommit(dialog);
        BusWireInsert(dialog);
        Refill(dialog);
      }
      return TRUE;
    }
    case NM_DBLCLK: WireRowDoubleClick(dialog); return TRUE;
    case NM_RCLICK: WirePopupMenu(dialog); return TRUE;
    case LVN_BEGINDRAG:
      if (!DragAllowed()) return TRUE;
      BusWireEditFieldsCommit(dialog);
      Dragging() = true;
      ListDragBegin(dialog, n->hwndFrom);
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK KorvezetekListaDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (ListTips() && DialogToolTipMessage(ListTips(), dialog, message, wParam, lParam)) return TRUE;
  if (BusWireListsMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      ListStart(dialog);
      return TRUE;
    case WM_DRAWITEM:
      if (static_cast<int>(wParam) != kGroupLine) return FALSE;
      GroupLineSampleShow(dialog);
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!Dragging()) return FALSE;
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return TRUE;
      Dragging() = false;
      WireDrop(dialog, drop);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || Filling()) return TRUE;
      if (n->idFrom == static_cast<UINT_PTR>(kBusWireList) && WireListNotify(dialog, n)) return TRUE;
      const int groupRow = ReportSelectedRow(lParam, kGroupList);
      if (groupRow >= 0) GroupRowChosen(dialog, groupRow);
      const int wireRow = ReportSelectedRow(lParam, kBusWireList);
      if (wireRow >= 0) WireRowChosen(dialog, wireRow);
      return TRUE;
    }
    case WM_COMMAND: {
      const int control = LOWORD(wParam);
      const int code = HIWORD(wParam);
      switch (control) {
        case IDOK:
          BusWireEditFieldsCommit(dialog);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kDesignation:
        case kName:
          if (!Filling() && (code == CBN_EDITCHANGE || code == CBN_SELCHANGE)) FieldMirror(dialog, control, code);
          return TRUE;
        case kAdd:
        case kDelete:
        case kModify:
        case kInsert:
        case kSort:
          BusWireEditFieldsCommit(dialog);
          if (control == kAdd) BusWireAdd(dialog);
          if (control == kDelete) BusWireDelete(dialog, true);
          if (control == kModify) BusWireModify(dialog);
          if (control == kInsert) BusWireInsert(dialog);
          if (control == kSort) {
            if (!ReorderAllowed())
              MessageBeep(MB_OK);
            else
              BusWireSortDlg(dialog);
          }
          Refill(dialog);
          return TRUE;
        case kGroups:
          BusWireEditFieldsCommit(dialog);
          BusWireGroupsDlg(dialog);
          Refill(dialog);
          return TRUE;
        case kSaveTemplate: SaveBusWireListTemplate(dialog); return TRUE;
        case kLoadTemplate:
          if (LoadBusWireListTemplate(dialog)) Refill(dialog);
          return TRUE;
        case kHistoryNameAdd:
        case kHistoryNameRemove:
        case kHistoryAdd:
        case kHistoryRemove: HistoryButton(dialog, control); return TRUE;
      }
      break;
    }
    case WM_DESTROY:
      if (ListTips()) DestroyToolTipWindow(ListTips(), dialog);
      ListTips() = nullptr;
      return TRUE;
  }
  return FALSE;
}

INT_PTR CALLBACK KorvezetekValasztDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static ToolTipList tips{};
  if (DialogToolTipMessage(&tips, dialog, message, wParam, lParam)) return TRUE;
  if (BusWireListsMessage(dialog, message, wParam, lParam)) return TRUE;
  switch (message) {
    case WM_INITDIALOG:
      BusWireListsStart(dialog, {"BusWireSelect", "BusGroupSelect", kSelectHelpTopic});
      Refill(dialog);
      SetModulRc(ModuleResourceInstance());
      SetToolTipWindow(&tips, dialog, kModify, 4609, 0);
      return TRUE;
    case WM_DRAWITEM:
      if (static_cast<int>(wParam) != kGroupLine) return FALSE;
      GroupLineSampleShow(dialog);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || Filling()) return TRUE;
      // A double click on a bus wire chooses it.
      if (n->idFrom == static_cast<UINT_PTR>(kBusWireList) && n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      BusWireViewsChoose(dialog, lParam, Refill);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kModify: BusWireListFromSelectDlg(dialog); return TRUE;
      }
      break;
    case WM_DESTROY:
      DestroyToolTipWindow(&tips, dialog);
      return TRUE;
  }
  return FALSE;
}

}  // namespace

void FillBusWireListView(HWND list, int busWire) {
  if (!list) return;
  ListView_DeleteAllItems(list);
  int selected = -1;
  for (int r = 0; r < BusWireViewLength(); ++r) {
    const int slot = BusWireViewEntry(r);
    const bool valid = slot >= 0 && slot <= 254;
    const std::string designation = valid ? Stored(Record().name[slot], 10) : "Error!!!";
    const std::string name = valid ? Stored(Record().text[slot], 32) : "Error!!!";
    ReportRowSet(list, r, r, {designation, name}, true);
    if (slot == busWire) selected = r;
  }
  if (selected >= 0) ReportRowSelect(list, selected);
  if (ListControlDesc* record = BusWireListRecordOf(list)) {
    record->rowCount = BusWireViewLength();
    record->currentRow = selected < 0 ? 0 : selected;
    if (selected >= 0) ListCtrlSelectionShow(list, record);
  }
}

void FillBusWireGroupListView(HWND list, int selection) {
  if (!list) return;
  ListView_DeleteAllItems(list);
  const bool groups = BusWireGroupCount() > 0;
  ReportRowSet(list, 0, 0,
               {"", groups ? "A mező minden körvezetékcsoportja"_cp.c_str()
                           : "Nincsenek körvezetékcsoportok megadva a mezőben!!!"_cp.c_str(), "", "", ""},
               true);
  int selected = 0, row = 1;
  for (int sequence = 1; sequence <= kBusWireGroups; ++sequence)
    for (int g = 0; g < kBusWireGroups; ++g) {
      if (Record().groupOrder[g] != sequence) continue;
      const std::string name = Stored(Record().groupName[g], 32);
      if (selection == g + 1) selected = row;
      ReportRowSet(list, row++, sequence,
                   {"", name, (Record().groupOptions[g] & 1) ? "x" : "", (Record().groupOptions[g] & 2) ? "x" : "", ""},
                   true);
    }
  bool ungrouped = false;
  for (int w = 0; w < kBusWires && groups; ++w) ungrouped |= BusWireExists(w) && Record().group[w] == 0;
  if (ungrouped) {
    if (selection == kBusWireSelectUngrouped) selected = row;
    ReportRowSet(list, row++, kBusWireSelectUngrouped,
                 {"", "Körvezetékek, amelyek nincsenek csoporthoz rendelve!!!"_cp.c_str(), "", "", ""}, true);
  }
  EnableWindow(list, groups);
  if (groups) ReportRowSelect(list, selected);
  if (ListControlDesc* record = BusWireListRecordOf(list)) {
    record->rowCount = row;
    record->currentRow = selected;
  }
}

void BusWireFieldsShow(HWND dialog, int mode) {
  if (mode != 0 && mode != 1) return;
  const int length = BusWireGroupOrderRebuild();
  const int slot = BusWireView().currentBusWire;
  const bool shown = length > 0 && BusWireExists(slot);
  SetDlgItemTextA(dialog, kDesignation, shown ? Stored(Record().name[slot], 10).c_str() : "-?");
  SetDlgItemTextA(dialog, kName, shown ? Stored(Record().text[slot], 32).c_str() : "-?");
  if (mode != 1) return;
  for (int control : {kDesignation, kName, kHistoryNameAdd, kHistoryNameRemove, kHistoryAdd, kHistoryRemove, kModify,
                      kDelete})
    EnableWindow(GetDlgItem(dialog, control), length > 0);
  EnableWindow(GetDlgItem(dialog, kSort),
               length >= 2 && (BusWireGroupCount() == 0 || FieldRecords().currentBusWireGroup != kBusWireSelectAll));
  EnableWindow(GetDlgItem(dialog, kAdd), length < kBusWireEditSlots);
}

void ShowBusWireGroupInfo(HWND dialog) {
  const int selection = FieldRecords().currentBusWireGroup;
  std::string text;
  uint8_t options = 0;
  if (selection == kBusWireSelectAll)
    text = BusWireGroupCount() == 0 ? "Nincsenek körvezetékcsoportok!!!"_cp.c_str()
                                    : "A mező minden körvezetékcsoportja"_cp.c_str();
  else if (selection == kBusWireSelectUngrouped)
    text = "Csoport nélküli körvezetékek!!!"_cp.c_str();
  else if (selection < 1 || selection > kBusWireGroups)
    text = "Körvezetékcsoport kijelölés hiba!!!"_cp.c_str();
  else {
    text = Stored(Record().groupName[selection - 1], 32);
    options = Record().groupOptions[selection - 1];
  }
  SetDlgItemTextA(dialog, kGroupName, text.c_str());
  CheckDlgButton(dialog, kGroupOwnLine, (options & 1) ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kGroupText, (options & 2) ? BST_CHECKED : BST_UNCHECKED);
  GroupLineSampleShow(dialog);
}

void BusWireGroupLineSample(HWND dialog, int control, int enabled, LineAttrib line, int group, uint8_t options) {
  if (!GetDlgItem(dialog, control)) return;
  const bool own = group >= 1 && group <= kBusWireGroups && (options & 1);
  DlgItemLineSample(dialog, control, own ? line : BusWireGroupLineGet(0), enabled != 0);
}

int BusWireListCommand() {
  BusWireViewState& view = BusWireView();
  view.currentBusWire = view.moduleBusWire;
  SelectBusWireBySequence(-1);
  const BusWireRecord kept = Record();
  const BusWireViewState keptView = view;
  const int selection = FieldRecords().currentBusWireGroup;
  if (DialogBoxParamA(ModuleResourceInstance(), "KorvezetekListaBox", ModuleMainWindow(), KorvezetekListaDlg, 0) != 1) {
    Record() = kept;
    BusWireView() = keptView;
    FieldRecords().currentBusWireGroup = selection;
    BusWireGroupOrderRebuild();
    return 0;
  }
  if (std::memcmp(&kept, &Record(), sizeof kept) != 0) BusWireDataWrite();
  BusWireView().moduleBusWire = BusWireView().currentBusWire;
  return 1;
}

int BusWireListFromSelectDlg(HWND selectDialog) {
  // The list dialog from the selection, with its own copies for Cancel.
  const BusWireRecord kept = Record();
  const BusWireViewState view = BusWireView();
  const int selection = FieldRecords().currentBusWireGroup;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KorvezetekListaBox", selectDialog, KorvezetekListaDlg, 0);
  if (result == 1) {
    if (std::memcmp(&kept, &Record(), sizeof kept) != 0) BusWireDataWrite();
  } else {
    Record() = kept;
    BusWireView() = view;
    FieldRecords().currentBusWireGroup = selection;
  }
  BusWireGroupOrderRebuild();
  Refill(selectDialog);
  return result == 1 ? 1 : 0;
}

int BusWireSelectDlg(HWND owner) {
  BusWireViewState& view = BusWireView();
  view.currentBusWire = view.moduleBusWire;
  SelectBusWireBySequence(-1);
  const BusWireViewState keptView = view;
  const int selection = FieldRecords().currentBusWireGroup;
  if (DialogBoxParamA(ModuleResourceInstance(), "KorvezetekValasztBox", owner, KorvezetekValasztDlg, 0) != 1) {
    std::memcpy(BusWireView().remembered, keptView.remembered, sizeof keptView.remembered);
    BusWireView().currentBusWire = keptView.currentBusWire;
    FieldRecords().currentBusWireGroup = selection;
    BusWireGroupOrderRebuild();
    return 0;
  }
  BusWireView().moduleBusWire = BusWireView().currentBusWire;
  return 1;
}

INT_PTR CALLBACK BusWireOrderDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static bool dragging = false;
  if (BusWireListsMessage(dialog, message, wParam, lParam)) return TRUE;
  // lParam at the start: the title of a group's order list, whose OK waits for a move.
  const bool groupOrder = GetWindowLongPtrA(dialog, DWLP_USER) != 0;
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, DWLP_USER, lParam);
      BusWireListsStart(dialog, {"BusWireSort", nullptr, lParam ? kGroupOrderHelpTopic : kListHelpTopic});
      if (lParam) {
        SetWindowTextA(dialog, reinterpret_cast<const char*>(lParam));
        EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
      }
      Filling() = true;
      FillBusWireListView(GetDlgItem(dialog, kBusWireList), BusWireView().currentBusWire);
      Filling() = false;
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      if (!dragging) return FALSE;
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) return TRUE;
      dragging = false;
      if (drop < 0) return TRUE;
      if (drop >= BusWireViewLength()) {
        MessageBeep(MB_OK);
        return TRUE;
      }
      if (groupOrder) {
        const std::vector<int> rows = BusWireListSelectedRows(GetDlgItem(dialog, kBusWireList));
        BusWireBlockMove(rows.data(), static_cast<int>(rows.size()), drop);
        BusWireView().moved = 1;
      } else {
        BusWireViewMove(drop);
      }
      Filling() = true;
      FillBusWireListView(GetDlgItem(dialog, kBusWireList), BusWireView().currentBusWire);
      Filling() = false;
      if (BusWireView().moved) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (!n || Filling()) return TRUE;
      if (n->idFrom == static_cast<UINT_PTR>(kBusWireList) && n->code == NM_DBLCLK) {
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        return TRUE;
      }
      if (n->idFrom == static_cast<UINT_PTR>(kBusWireList) && n->code == LVN_BEGINDRAG) {
        if (!DragAllowed()) return TRUE;
        dragging = true;
        ListDragBegin(dialog, n->hwndFrom);
        return TRUE;
      }
      const int row = ReportSelectedRow(lParam, kBusWireList);
      if (row < 0) return TRUE;
      if (row >= BusWireViewLength() || (groupOrder && FieldRecords().currentBusWireGroup < 1)) {
        MessageBeep(MB_OK);
        return TRUE;
      }
      BusWireViewMove(row);
      Filling() = true;
      FillBusWireListView(GetDlgItem(dialog, kBusWireList), BusWireView().currentBusWire);
      Filling() = false;
      if (BusWireView().moved) EnableWindow(GetDlgItem(dialog, IDOK), TRUE);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam) == IDOK ? 1 : 0);
        return TRUE;
      }
      break;
  }
  return FALSE;
}

int BusWireSortDlg(HWND listDialog) {
  BusWireView().moved = 0;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KorvezetekRendezBox", listDialog, BusWireOrderDlgProc, 0);
  if (result == 1 && BusWireView().moved)
    BusWireViewRenumber();
  BusWireGroupOrderRebuild();
  return static_cast<int>(result);
}

}  // namespace modulelib
