// The bus wire list, name and selection dialogs of the single-line module. The dialogs
// edit the module's record in place; the list's caller keeps a copy, which Cancel puts
// back, and writes the record only when the list ends with OK and something changed.
#include "bus_wire_list.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "list_control.h"
#include "frame/module_shell.h"
#include "cp1250.h"
#include "moduleentry/list_editors.h"
#include "frame/combo_history.h"
#include "moduleentry/dialog_tips.h"
#include "frame/list_ctrl.h"
#include "frame/module_globals.h"
#include "frame/name_lists.h"
#include "io_messages.h"
#include "plans/bus_wire_templates.h"
#include "plans/bus_wire_editing.h"
#include "plans/device_edit.h"
#include "stores/field_unit.h"
#include "paths.h"
#include "volmarkmain.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int kNameCombo = 10033;
constexpr int kTextCombo = 1617;
constexpr int kBusWireListView = 10034;
constexpr int kGroupListView = 1651;
constexpr int kTypeNameItem = 32103;
constexpr int kNominalItems = 32104;   // 32104-32106
constexpr int kAppend = 1614, kDelete = 1615, kModify = 1616, kInsert = 32115;
constexpr int kAssign = 1690, kNominal = 1819, kUnassign = 10205, kSort = 10215;
constexpr int kTemplateSave = 32101, kTemplateLoad = 32102, kGroups = 32114;
constexpr int kHistoryTextAdd = 2071, kHistoryTextRemove = 2072;
constexpr int kHistoryNameAdd = 2073, kHistoryNameRemove = 2074;
constexpr int32_t kNameEmpty = 56, kNameUsed = 62, kDeleteQuestion = 6;
constexpr int32_t kColumnTitles = 20441, kColumnTitlesPelo = 20721, kGroupColumnTitles = 22711;
constexpr int32_t kColumnWidths[6] = {120, 234, 128, 78, 78, 78};
constexpr const char* kHistoryFile = "TerminalsName.Ini";
constexpr int kHelpButton = 2082;
constexpr int kListHelpTopic = 155, kSelectHelpTopic = 178;
constexpr int kDefaultWidthsCommand = 1006;  // not IDM_BASE_REDO: the system menu's default column widths

ToolTipList g_listTips, g_selectTips;

BusWireRecord& R() { return FieldRecords().busWires; }
HINSTANCE Resource() { return ModuleGlobalsRecord().resource; }
bool Utility() { return BusWireUtilityMode() != 0; }

bool InUse(int32_t slot) { return slot >= 0 && slot < kBusWires && R().order[slot] > 0; }

void Enable(HWND dialog, int id, bool on) {
  if (HWND item = GetDlgItem(dialog, id)) EnableWindow(item, on ? TRUE : FALSE);
}

constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kGroupWidths[5] = {45, 206, 28, 28, 249};

ListControlDesc ListRecord(const char* section, int32_t control, int32_t columns, int32_t titleId,
                           const int32_t* widths) {
  ListControlDesc d{};
  std::snprintf(d.name, sizeof d.name, "%s", section);
  d.columnCount = columns;
  d.currentRow = -1;
  d.titleId = titleId;
  d.controlId = control;
  for (int32_t c = 0; c < columns; ++c) d.storedWidths[c] = d.currentWidths[c] = widths[c];
  return d;
}

// The two lists of a dialog with their list states in "UserList.ini" (the names keep
// the BELIX ending in every mode).
struct DialogLists {
  ListControlDesc wires;
  ListControlDesc groups;
  HWND wireList = nullptr;
  HWND groupList = nullptr;
};
DialogLists g_setLists{ListRecord("BusWireSetBELIX", 10034, 6, 20441, kColumnWidths),
                       ListRecord("BusGroupSet", 1651, 5, 22711, kGroupWidths)};
DialogLists g_selectLists{ListRecord("BusWireSelectBELIX", 10034, 6, 20441, kColumnWidths),
                          ListRecord("BusGroupSelect", 1651, 5, 22711, kGroupWidths)};
DialogLists g_sortLists{ListRecord("BusWireSortBELIX", 10034, 6, 20441, kColumnWidths), ListControlDesc{}};

DialogLists& ListsOf(HWND dialog) {
  HWND wires = GetDlgItem(dialog, 10034);
  if (wires != nullptr && wires == g_selectLists.wireList) return g_selectLists;
  if (wires != nullptr && wires == g_sortLists.wireList) return g_sortLists;
  return g_setLists;
}

void ListsDestroy(DialogLists& lists) {
  ListCtrlColumnWidthsSave(&lists.wireList, &lists.wires, kUserList);
  if (lists.groupList != nullptr) ListCtrlColumnWidthsSave(&lists.groupList, &lists.groups, kUserList);
}

void ListsDraw(DialogLists& lists, const DRAWITEMSTRUCT* item) {
  if (item->CtlID == static_cast<UINT>(lists.wires.controlId)) ListCtrlRowDraw(item, lists.wireList, &lists.wires, 1);
  else if (lists.groupList != nullptr) ListCtrlRowDraw(item, lists.groupList, &lists.groups, 1);
}

// The system menu's entry 1006: the lists' default widths.
void DefaultWidthsSet(DialogLists& lists) {
  if (lists.wireList != nullptr) ListCtrlColumnWidthsSet(lists.wireList, kColumnWidths, lists.wires.columnCount);
  if (lists.groupList != nullptr) ListCtrlColumnWidthsSet(lists.groupList, kGroupWidths, 5);
}

void CellSet(HWND list, int row, int column, const char* text) {
  LVITEMA item{};
  item.iSubItem = column;
  item.pszText = const_cast<char*>(text);
  SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

int RowAppend(HWND list, LPARAM data, const char* text) {
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = ListView_GetItemCount(list);
  item.pszText = const_cast<char*>(text);
  item.lParam = data;
  return ListView_InsertItem(list, &item);
}

void RowSelect(HWND list, int row) {
  LVITEMA item{};
  item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  item.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
}

void NominalSplit(const char* text, char values[3][24]) {
  TabTextSplit3(text, values[0], values[1], values[2]);
  for (int i = 0; i < 3; ++i)
    if (std::strcmp(values[i], "?") == 0) values[i][0] = 0;
}

// Name and description of a bus wire shown in the combos, the type in the items.
void ScratchTypeShow(HWND dialog, const BusWireScratch& c) {
  SetDlgItemTextA(dialog, kTypeNameItem, c.typeNumber > 0 ? c.typeName : "");
  char values[3][24] = {};
  if (c.typeNumber > 0 && c.nominalNumber > 0) NominalSplit(c.nominalText, values);
  for (int i = 0; i < 3; ++i) SetDlgItemTextA(dialog, kNominalItems + i, values[i]);
  Enable(dialog, kNominal, c.typeNumber > 0);
  Enable(dialog, kUnassign, c.typeNumber > 0);
}

// 1 when the name is refused: empty, or the name of another bus wire of the field.
int BusWireNameCheck(HWND dialog, const char* name, int32_t self) {
  if (name[0] == 0) {
    IoMessageBox(dialog, kNameEmpty, "Nem adta meg a körvezeték nevét."_cp, "", 0x10);
    return 1;
  }
  for (int w = 0; w < kBusWires; ++w) {
    if (w == self || !InUse(w) || std::strncmp(R().name[w], name, 10) != 0) continue;
    IoMessageBox(dialog, kNameUsed, "A(z) „%s” nevű körvezeték már van a mezőben."_cp, name, 0x10);
    return 1;
  }
  return 0;
}

void ListRefresh(HWND dialog) {
  BusWireViewRebuild();
  DialogLists& lists = ListsOf(dialog);
  FillBusWireListView(lists.wireList, &lists.wires, BusWireList().current);
  ShowBusWireDetails(dialog, 1);
}

// All groups, the groups in group order and, while groups exist and a bus wire has none,
// the bus wires without group; without groups the list has its first row only and is
// disabled.
void GroupListFill(HWND list, ListControlDesc* record) {
  if (list == nullptr) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  const int32_t groups = BusWireGroupsInUse();
  const int32_t view = FieldRecords().currentBusWireGroup;
  int selected = 0;
  const int first = RowAppend(list, kBusWireViewAll, "");
  CellSet(list, first, 1, groups > 0 ? "A mező minden körvezetékcsoportja"_cp
                                     : "Nincsenek körvezetékcsoportok megadva a mezőben!!!"_cp);
  for (int position = 1; position <= kBusWireGroups; ++position)
    for (int g = 0; g < kBusWireGroups; ++g) {
      if (R().groupOrder[g] != position) continue;
      char name[34];
      std::snprintf(name, sizeof name, "%.32s", R().groupName[g]);
      const int row = RowAppend(list, g + 1, "");
      CellSet(list, row, 1, name);
      const uint8_t options = R().groupOptions[g];
      CellSet(list, row, 2, options & 1 ? "X" : "");
      CellSet(list, row, 3, options & 2 ? "X" : "");
      if (view == g + 1) selected = row;
    }
  bool ungrouped = false;
  for (int w = 0; w < kBusWires && !ungrouped; ++w) ungrouped = InUse(w) && R().group[w] == 0;
  if (groups > 0 && ungrouped) {
    const int row = RowAppend(list, kBusWireViewUngrouped, "");
    CellSet(list, row, 1, "Körvezetékek, amelyek nincsenek csoporthoz rendelve!!!"_cp);
    if (view == kBusWireViewUngrouped) selected = row;
  }
  record->rowCount = ListView_GetItemCount(list);
  record->currentRow = selected;
  RowSelect(list, selected);
  ListCtrlSelectionShow(list, record);
  if (groups == 0) EnableWindow(list, FALSE);
}

// The current slot of a view: its remembered one while that is in the view, else the
// view's first.
void ViewCurrentChoose() {
  BusWireListState& s = BusWireList();
  BusWireViewRebuild();
  const FieldRecordStore& f = FieldRecords();
  const int32_t remembered = s.remembered[BusWireViewRememberedIndex(f.currentBusWireGroup)];
  for (int i = 1; i <= f.listedBusWires; ++i)
    if (f.busWireDisplay[i] == remembered) {
      s.current = remembered;
      return;
    }
  if (f.listedBusWires > 0) s.current = f.busWireDisplay[1];
}

void NameDialogRun(HWND dialog, bool insert, bool modify) {
  BusWireListState& s = BusWireList();
  const char* name = Utility() ? "BELIXKorvNevBox" : "KorvezetekNevBox";
  s.historyChanged = 0;
  const INT_PTR answer = DialogBoxParamA(Resource(), name, dialog, BusWireNameDlgProc, 0);
  if (s.historyChanged & 1) ComboHistoryLoad(dialog, kNameCombo, "BusWire", kHistoryFile);
  if (s.historyChanged & 2) ComboHistoryLoad(dialog, kTextCombo, "BusWireName", kHistoryFile);
  if (answer != IDOK) return;
  if (modify) BusWireModify(s.current);
  else BusWireCreate(dialog, insert);
  ListRefresh(dialog);
}

void NewBusWire(HWND dialog, bool insert) {
  if (FieldRecords().listedBusWires >= kBusWireNewSlots) {
    IoMessageBox(dialog, kBusWireListFull, "Nincs több szabad hely: egy mezőben legfeljebb 254 körvezeték lehet."_cp,
                 "", 0x10);
    return;
  }
  std::memset(&BusWireList().scratch, 0, sizeof BusWireList().scratch);
  NameDialogRun(dialog, insert, false);
}

void AppendBusWireBox(HWND dialog) { NewBusWire(dialog, false); }
void InsertBusWireBox(HWND dialog) { NewBusWire(dialog, true); }

// The current bus wire deleted; with `ask` after the question, which is asked only while
// the user keeps confirmation questions on.
void DeleteBusWire(HWND dialog, bool ask) {
  const int32_t slot = BusWireList().current;
  if (!InUse(slot)) return;
  char name[12];
  std::snprintf(name, sizeof name, "%.10s", R().name[slot]);
  if (ask && DeviceQuestionSwitches().confirm &&
      IoMessageBox(dialog, kDeleteQuestion, "Törli a(z) „%s” körvezetéket?"_cp, name, 0x14) != IDYES)
    return;
  BusWireDelete(slot);
  ListRefresh(dialog);
}

void ModifyBusWireBox(HWND dialog) {
  if (!InUse(BusWireList().current)) return;
  BusWireScratchLoad(BusWireList().current);
  NameDialogRun(dialog, false, true);
}

// The pending edits of the combos into the current bus wire; 1 when the name is refused.
int EditsStore(HWND dialog) {
  const int32_t slot = BusWireList().current;
  if (!InUse(slot)) return 0;
  char name[11] = "", text[33] = "";
  GetDlgItemTextA(dialog, kNameCombo, name, sizeof name);
  GetDlgItemTextA(dialog, kTextCombo, text, sizeof text);
  if (std::strncmp(name, R().name[slot], 10) != 0) {
    if (BusWireNameCheck(dialog, name, slot) != 0) return 1;
    std::snprintf(R().name[slot], sizeof R().name[slot], "%s", name);
  }
  std::snprintf(R().text[slot], sizeof R().text[slot], "%s", text);
  return 0;
}

// An edit of the designation or name field shows in its cell of the current row at once.
void ComboToCell(HWND dialog, int combo, bool picked) {
  HWND list = GetDlgItem(dialog, kBusWireListView);
  const int row = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (row < 0) return;
  char text[34] = "";
  const int size = combo == kNameCombo ? 11 : 33;
  if (picked) {
    const LRESULT index = SendDlgItemMessageA(dialog, combo, CB_GETCURSEL, 0, 0);
    if (index >= 0 && SendDlgItemMessageA(dialog, combo, CB_GETLBTEXTLEN, static_cast<WPARAM>(index), 0) < size)
      SendDlgItemMessageA(dialog, combo, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
  } else {
    GetDlgItemTextA(dialog, combo, text, size);
  }
  text[size - 1] = 0;
  CellSet(list, row, combo == kNameCombo ? 0 : 1, text);
}

// The scratch assignment of the list dialog's current bus wire, taken into its slot.
void ListAssignment(HWND dialog, int command) {
  const int32_t slot = BusWireList().current;
  if (!InUse(slot)) return;
  BusWireScratchLoad(slot);
  if (command == kAssign) {
    if (!BusWireTypeAssign(dialog)) return;
    BusWireAssignmentClear(slot);
  } else if (command == kNominal) {
    if (!BusWireNominalAssign(dialog)) return;
  } else {
    BusWireAssignmentClear(slot);
    ListRefresh(dialog);
    return;
  }
  BusWireAssignmentStore(slot);
  ListRefresh(dialog);
}


// The two lists of the list and the selection dialog, filled. In a utility data mode the
// bus wire list has the type and nominal columns, and in PELO mode its own titles.
void ListsCreate(HWND dialog, DialogLists& lists) {
  const int32_t mode = BusWireUtilityMode();
  lists.wires.columnCount = mode != 0 ? 6 : 2;
  lists.wires.titleId = mode == 2 ? kColumnTitlesPelo : kColumnTitles;
  lists.wireList = ListCtrlColumnsCreate(dialog, Resource(), &lists.wires, kUserList);
  if (lists.groups.controlId != 0) {
    lists.groupList = ListCtrlColumnsCreate(dialog, Resource(), &lists.groups, kUserList);
    GroupListFill(lists.groupList, &lists.groups);
  }
  ListRefresh(dialog);
}

void HelpOpen(HWND dialog, int topic) {
  const int32_t mode = BusWireUtilityMode();
  char help[MAX_PATH] = "";
  SetSystemHelpName(mode == 1 ? "BELIX-SingleLine" : mode == 2 ? "PELO-QXV-SingleLine" : "Logical", help,
                    sizeof help);
  HtmlHelpA(dialog, help, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

void ListCommand(HWND dialog, int id);

// The group list, the view's current bus wire, the bus wire list and the details after
// the groups changed; the group list is enabled again once groups exist.
void GroupsRefresh(HWND dialog) {
  DialogLists& lists = ListsOf(dialog);
  if (lists.groupList != nullptr) {
    EnableWindow(lists.groupList, TRUE);
    GroupListFill(lists.groupList, &lists.groups);
  }
  ViewCurrentChoose();
  ListRefresh(dialog);
}

// The list's right-click menu, its entries named with the current bus wire.
void PopupMenuRun(HWND dialog) {
  char name[12] = "";
  if (InUse(BusWireList().current)) std::snprintf(name, sizeof name, "%.10s", R().name[BusWireList().current]);
  bool slotFree = false;
  for (int w = 0; w < kBusWires && !slotFree; ++w) slotFree = R().order[w] == 0;
  const UINT freeState = slotFree ? 0 : MF_GRAYED;
  const int32_t listed = FieldRecords().listedBusWires;
  char modify[96], insert[96], sort[96], remove[96];
  std::snprintf(modify, sizeof modify, "A kijelölt '%s' körvezeték módosítása\t Dupla..."_cp, name);
  std::snprintf(insert, sizeof insert, "Új körvezeték beszúrása a '%s' körvezeték elé\t /Insert"_cp, name);
  std::snprintf(sort, sizeof sort, "A kijelölt '%s' körvezeték rendezése"_cp, name);
  std::snprintf(remove, sizeof remove, "A kijelölt '%s' körvezeték törlése\t /Delete"_cp, name);
  HMENU menu = CreatePopupMenu();
  AppendMenuA(menu, MF_STRING | freeState, kAppend, "Új körvezeték megadása"_cp);
  AppendMenuA(menu, MF_STRING | freeState, kModify, modify);
  AppendMenuA(menu, MF_STRING | freeState, kInsert, insert);
  if (listed > 0) {
    AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(menu, MF_STRING | (listed < 2 ? MF_GRAYED : 0), kSort, sort);
  }
  AppendMenuA(menu, MF_STRING, kDelete, remove);
  POINT at{};
  GetCursorPos(&at);
  const int command = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON, at.x, at.y, 0, dialog, nullptr));
  DestroyMenu(menu);
  if (command != 0) ListCommand(dialog, command);
}

// A double click works by the column under the cursor: name and description are edited
// in their fields, the type and nominal columns choose a type or its nominal data.
// The name or the description edited in its cell: the combo below the list follows the
// typing, and the edit is stored into the slot as the combo's is on OK, so that moving
// on to the next row keeps it (Cancel of the list still drops it with the rest).
void CellEdit(HWND dialog, int column) {
  const int combo = column == 0 ? kNameCombo : kTextCombo;
  const int32_t size = column == 0 ? 11 : 33;
  HWND list = GetDlgItem(dialog, kBusWireListView);
  const int row = static_cast<int>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
  if (!list || row < 0 || !InUse(BusWireList().current)) return;
  ListControlDesc& record = ListsOf(dialog).wires;
  record.currentRow = row;
  record.rowCount = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  char text[34] = "";
  GetDlgItemTextA(dialog, combo, text, size);
  int32_t move = 0;
  ListCtrlTextEditorRun(dialog, list, &record, column, text, size, combo, 1, nullptr, &move);
  SetDlgItemTextA(dialog, combo, text);
  ComboToCell(dialog, combo, false);
  EditsStore(dialog);
}

void ColumnDoubleClick(HWND dialog, int column) {
  if (column == 0 || column == 1) {
    CellEdit(dialog, column);
    return;
  }
  if (!Utility() || !InUse(BusWireList().current)) return;
  const bool assigned = BusWireList().utility.typeNumber[BusWireList().current] > 0;
  PostMessageA(dialog, WM_COMMAND, column >= 3 && assigned ? kNominal : kAssign, 0);
}

// Rows are dragged only while the project may be written.
bool RowDragAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && host->EditAllowed != 0;
}

// A dragged bus wire dropped on a row of the view moves there, and the view is numbered
// 1..n again; dropped outside the rows it is deleted without a question.
void RowDrop(HWND dialog, int row) {
  const int32_t moving = BusWireList().current;
  if (!InUse(moving)) return;
  if (row < 0) {
    DeleteBusWire(dialog, false);
    return;
  }
  if (!BusWireSortAllowed()) {
    MessageBeep(0);
    return;
  }
  BusWireViewRebuild();
  const FieldRecordStore& f = FieldRecords();
  std::vector<int16_t> slots;
  int from = -1;
  for (int i = 1; i <= f.listedBusWires && i <= kBusWires; ++i) {
    if (f.busWireDisplay[i] == moving) from = static_cast<int>(slots.size());
    slots.push_back(f.busWireDisplay[i]);
  }
  if (from < 0 || row >= static_cast<int>(slots.size()) || row == from) return;
  slots.erase(slots.begin() + from);
  slots.insert(slots.begin() + row, static_cast<int16_t>(moving));
  BusWireOrderSet(slots.data(), static_cast<int32_t>(slots.size()));
  ListRefresh(dialog);
}

void ListInit(HWND dialog) {
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 10, 0);
  SendDlgItemMessageA(dialog, kTextCombo, CB_LIMITTEXT, 32, 0);
  ComboHistoryLoad(dialog, kNameCombo, "BusWire", kHistoryFile);
  ComboHistoryLoad(dialog, kTextCombo, "BusWireName", kHistoryFile);
  ListsCreate(dialog, g_setLists);
  SetDlgSysMenu(dialog);
  // The history buttons' tips are the electrical library's texts (source 1).
  struct Tip { int control, text, source; };
  for (const Tip t : {Tip{kHistoryTextAdd, 15001, 1}, {kHistoryNameAdd, 15001, 1}, {kHistoryTextRemove, 15002, 1},
                      {kHistoryNameRemove, 15002, 1}, {kTemplateSave, 4610, 0}, {kTemplateLoad, 4611, 0}})
    SetToolTipWindow(&g_listTips, dialog, t.control, t.text, t.source);
}

void ListNotify(HWND dialog, const NMHDR* header) {
  if (header->idFrom == kBusWireListView && header->code == LVN_ITEMCHANGED) {
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uNewState & LVIS_SELECTED) == 0 || !InUse(static_cast<int32_t>(change->lParam))) return;
    BusWireList().current = static_cast<int32_t>(change->lParam);
    Enable(dialog, kNominal, BusWireList().utility.typeNumber[BusWireList().current] > 0);
    ShowBusWireDetails(dialog, 1);
  } else if (header->idFrom == kBusWireListView && header->code == NM_DBLCLK) {
    ColumnDoubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(header)->iSubItem);
  } else if (header->idFrom == kBusWireListView && header->code == LVN_BEGINDRAG) {
    if (RowDragAllowed() && InUse(BusWireList().current)) ListDragBegin(dialog, GetDlgItem(dialog, kBusWireListView));
  } else if (header->idFrom == kBusWireListView && header->code == NM_RCLICK) {
    PopupMenuRun(dialog);
  } else if (header->idFrom == kBusWireListView && header->code == LVN_KEYDOWN) {
    const NMLVKEYDOWN* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
    if (key->wVKey == VK_DELETE)
      DeleteBusWire(dialog, false);
    else if (key->wVKey == VK_INSERT)
      InsertBusWireBox(dialog);
  } else if (header->idFrom == kGroupListView && header->code == LVN_ITEMCHANGED) {
    const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
    if ((change->uNewState & LVIS_SELECTED) == 0) return;
    FieldRecords().currentBusWireGroup = static_cast<int>(change->lParam);
    ViewCurrentChoose();
    ListRefresh(dialog);
  }
}

void ListCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK:
      if (EditsStore(dialog) == 0) EndDialog(dialog, IDOK);
      return;
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return;
    case kAppend:
      EditsStore(dialog);
      AppendBusWireBox(dialog);
      return;
    case kInsert: InsertBusWireBox(dialog); return;
    case kDelete:
      EditsStore(dialog);
      DeleteBusWire(dialog, true);
      return;
    case kModify:
      EditsStore(dialog);
      ModifyBusWireBox(dialog);
      return;
    case kAssign:
    case kNominal:
    case kUnassign:
      if (Utility()) ListAssignment(dialog, id);
      return;
    case kSort:
      EditsStore(dialog);
      if (!BusWireSortAllowed()) MessageBeep(0);
      else if (SortBusWiresBox(dialog)) ListRefresh(dialog);
      return;
    case kTemplateSave:
      EditsStore(dialog);
      SaveBusWireListTemplate(dialog);
      return;
    case kTemplateLoad:
      EditsStore(dialog);
      if (LoadBusWireListTemplate(dialog)) GroupsRefresh(dialog);
      return;
    case kGroups:
      EditsStore(dialog);
      OpenBusWireGroupsBox(dialog);
      return;
    case kHelpButton:
      HelpOpen(dialog, kListHelpTopic);
      return;
    case kHistoryNameAdd:
    case kHistoryNameRemove:
    case kHistoryTextAdd:
    case kHistoryTextRemove: {
      const bool nameCombo = id == kHistoryNameAdd || id == kHistoryNameRemove;
      const int combo = nameCombo ? kNameCombo : kTextCombo;
      const char* section = nameCombo ? "BusWire" : "BusWireName";
      const int size = nameCombo ? 11 : 33;
      int changed = 0;
      if (id == kHistoryNameAdd || id == kHistoryTextAdd)
        ComboHistoryWrite(dialog, combo, section, kHistoryFile, size, &changed);
      else
        ComboHistoryRemoveText(dialog, combo, section, kHistoryFile, size, &changed);
      if (changed) BusWireList().historyChanged |= nameCombo ? 1 : 2;
      return;
    }
    default:
      return;
  }
}

// A copy of everything the list may change, put back on Cancel.
struct ListCopy {
  std::unique_ptr<BusWireUtilityData> record = std::make_unique<BusWireUtilityData>();
  int32_t view = 0;
  int32_t remembered[kBusWireViews] = {};
  int32_t current = 0;
  ListCopy() {
    record->small = R();
    record->utility = BusWireList().utility;
    view = FieldRecords().currentBusWireGroup;
    std::memcpy(remembered, BusWireList().remembered, sizeof remembered);
    current = BusWireList().current;
  }
  void Restore() const {
    R() = record->small;
    BusWireList().utility = record->utility;
    FieldRecords().currentBusWireGroup = view;
    std::memcpy(BusWireList().remembered, remembered, sizeof remembered);
    BusWireList().current = current;
    BusWireViewRebuild();
  }
  bool Changed() const {
    return std::memcmp(&record->small, &R(), sizeof(BusWireRecord)) != 0 ||
           std::memcmp(&record->utility, &BusWireList().utility, sizeof(BusWireUtilityArrays)) != 0;
  }
};

// The current bus wire, or the one with the highest order number when it has none.
void SelectCurrentOrHighest() {
  BusWireListState& s = BusWireList();
  if (InUse(s.current)) return;
  int32_t best = -1;
  for (int w = 0; w < kBusWires; ++w)
    if (InUse(w) && (best < 0 || R().order[w] > R().order[best])) best = w;
  s.current = best < 0 ? 0 : best;
}

int ListRun(HWND owner) {
  BusWireListState& s = BusWireList();
  SelectCurrentOrHighest();
  const ListCopy copy;
  const char* name = Utility() ? "BELIXKorvListaBox" : "KorvezetekListaBox";
  if (DialogBoxParamA(Resource(), name, owner, BusGroupSetDlgProc, 0) != IDOK) {
    copy.Restore();
    return 0;
  }
  if (copy.Changed()) BusWireUtilityWrite();
  s.moduleCurrent = s.current;
  return 1;
}

}  // namespace

// The shared group dialogs edit the standard record; the copy holds the utility arrays
// as well, so that Cancel leaves the whole 48,685-byte buffer as it was.
int OpenBusWireGroupsBox(HWND dialog) {
  const ListCopy copy;
  const int result = BusWireGroupsDlg(dialog);
  if (result != 1) copy.Restore();
  GroupsRefresh(dialog);
  return result;
}

// The group order edits the standard record alone, yet Cancel puts the whole buffer
// back as the group dialog does. The owner may be the group dialog, whose own lists
// follow the record: only the list dialog's are refreshed here.
int SortBusWireGroupsBox(HWND dialog, int control) {
  const ListCopy copy;
  const int result = BusWireGroupSortDlg(dialog, control);
  if (result != 1) copy.Restore();
  if (GetDlgItem(dialog, kBusWireListView) != nullptr) GroupsRefresh(dialog);
  return result;
}

void FillBusWireListView(HWND list, ListControlDesc* record, int32_t currentSlot) {
  if (list == nullptr || record == nullptr) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  const FieldRecordStore& f = FieldRecords();
  const BusWireUtilityArrays& u = BusWireList().utility;
  const bool utility = Utility();
  for (int i = 1; i <= f.listedBusWires; ++i) {
    const int32_t slot = f.busWireDisplay[i];
    if (slot < 0 || slot >= kBusWires) {
      const int row = RowAppend(list, -1, "Error!!!");
      CellSet(list, row, 1, "Error!!!");
      continue;
    }
    char name[12], text[34];
    std::snprintf(name, sizeof name, "%.10s", R().name[slot]);
    std::snprintf(text, sizeof text, "%.32s", R().text[slot]);
    const int row = RowAppend(list, slot, name);
    CellSet(list, row, 1, text);
    if (utility && u.typeNumber[slot] > 0) {
      char type[38];
      std::snprintf(type, sizeof type, "%.36s", u.typeName[slot]);
      CellSet(list, row, 2, type);
      char values[3][24] = {};
      NominalSplit(u.nominalText[slot], values);
      for (int v = 0; v < 3; ++v)
        if (values[v][0] != 0) CellSet(list, row, 3 + v, values[v]);
    }
    if (slot == currentSlot) {
      RowSelect(list, row);
      record->currentRow = row;
    }
  }
  record->rowCount = ListView_GetItemCount(list);
  ListCtrlSelectionShow(list, record);
}

void ShowBusWireDetails(HWND dialog, int mode) {
  const int32_t slot = BusWireList().current;
  const bool any = FieldRecords().listedBusWires > 0 && InUse(slot);
  const bool utility = Utility();
  if (any) {
    char name[12], text[34];
    std::snprintf(name, sizeof name, "%.10s", R().name[slot]);
    std::snprintf(text, sizeof text, "%.32s", R().text[slot]);
    SetDlgItemTextA(dialog, kNameCombo, name);
    SetDlgItemTextA(dialog, kTextCombo, text);
  } else {
    SetDlgItemTextA(dialog, kNameCombo, "-?");
    SetDlgItemTextA(dialog, kTextCombo, "-?");
  }
  const bool assigned = any && BusWireList().utility.typeNumber[slot] > 0;
  if (utility) {
    BusWireScratch shown{};
    if (assigned) {
      const BusWireScratch keep = BusWireList().scratch;
      BusWireScratchLoad(slot);
      shown = BusWireList().scratch;
      BusWireList().scratch = keep;
    }
    ScratchTypeShow(dialog, shown);
  }
  if (mode != 1) return;
  const int32_t listed = FieldRecords().listedBusWires;
  for (int id : {kNameCombo, kTextCombo, kHistoryTextAdd, kHistoryTextRemove, kHistoryNameAdd, kHistoryNameRemove,
                 kDelete, kModify})
    Enable(dialog, id, listed > 0);
  Enable(dialog, kAssign, utility && listed > 0);
  Enable(dialog, kNominal, utility && assigned);
  Enable(dialog, kUnassign, utility && assigned);
  Enable(dialog, kSort, listed >= 2 && BusWireSortAllowed());
  int32_t all = 0;
  for (uint8_t order : R().order) all += order > 0;
  Enable(dialog, kAppend, all < kBusWireNewSlots);
}

INT_PTR CALLBACK BusGroupSetDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_listTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_HELP:
      HelpOpen(dialog, kListHelpTopic);
      return TRUE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidthsCommand) return FALSE;
      DefaultWidthsSet(g_setLists);
      return TRUE;
    case WM_INITDIALOG:
      ListInit(dialog);
      return TRUE;
    case WM_DRAWITEM:
      ListsDraw(g_setLists, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DESTROY:
      ListsDestroy(g_setLists);
      return FALSE;
    case WM_COMMAND:
      if ((LOWORD(wParam) == kNameCombo || LOWORD(wParam) == kTextCombo) &&
          (HIWORD(wParam) == CBN_EDITCHANGE || HIWORD(wParam) == CBN_SELCHANGE)) {
        ComboToCell(dialog, LOWORD(wParam), HIWORD(wParam) == CBN_SELCHANGE);
        return TRUE;
      }
      ListCommand(dialog, LOWORD(wParam));
      return TRUE;
    case WM_NOTIFY:
      ListNotify(dialog, reinterpret_cast<const NMHDR*>(lParam));
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (!ListCtrlDragMessage(dialog, message, wParam, lParam, 1, &drop)) return FALSE;
      RowDrop(dialog, drop);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

INT_PTR CALLBACK BusWireNameDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  BusWireListState& s = BusWireList();
  BusWireScratch& c = s.scratch;
  if (message == WM_INITDIALOG) {
    SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 10, 0);
    SendDlgItemMessageA(dialog, kTextCombo, CB_LIMITTEXT, 32, 0);
    ComboHistoryLoad(dialog, kNameCombo, "BusWire", kHistoryFile);
    ComboHistoryLoad(dialog, kTextCombo, "BusWireName", kHistoryFile);
    SetDlgItemTextA(dialog, kNameCombo, c.name);
    SetDlgItemTextA(dialog, kTextCombo, c.text);
    if (Utility()) ScratchTypeShow(dialog, c);
    return TRUE;
  }
  if (message != WM_COMMAND) return FALSE;
  switch (LOWORD(wParam)) {
    case IDOK: {
      char name[11] = "";
      GetDlgItemTextA(dialog, kNameCombo, name, sizeof name);
      // A modified bus wire may keep its own name.
      const int32_t self = std::strncmp(name, c.name, 10) == 0 && c.name[0] ? s.current : -1;
      if (BusWireNameCheck(dialog, name, self) != 0) return TRUE;
      std::snprintf(c.name, sizeof c.name, "%s", name);
      GetDlgItemTextA(dialog, kTextCombo, c.text, sizeof c.text);
      EndDialog(dialog, IDOK);
      return TRUE;
    }
    case IDCANCEL:
      EndDialog(dialog, IDCANCEL);
      return TRUE;
    case kAssign:
      if (Utility() && BusWireTypeAssign(dialog)) ScratchTypeShow(dialog, c);
      return TRUE;
    case kNominal:
      if (Utility() && BusWireNominalAssign(dialog)) ScratchTypeShow(dialog, c);
      return TRUE;
    case kUnassign:
      c.typeNumber = c.nominalNumber = c.utilityCode = 0;
      c.typeName[0] = c.nominalText[0] = 0;
      ScratchTypeShow(dialog, c);
      return TRUE;
    default:
      ListCommand(dialog, LOWORD(wParam) >= kHistoryTextAdd && LOWORD(wParam) <= kHistoryNameRemove
                              ? LOWORD(wParam) : 0);
      return TRUE;
  }
}

INT_PTR CALLBACK BusGroupSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_selectTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG:
      ListsCreate(dialog, g_selectLists);
      SetDlgSysMenu(dialog);
      SetToolTipWindow(&g_selectTips, dialog, kModify, 4609, 0);
      return TRUE;
    case WM_DRAWITEM:
      ListsDraw(g_selectLists, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DESTROY:
      ListsDestroy(g_selectLists);
      return FALSE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidthsCommand) return FALSE;
      DefaultWidthsSet(g_selectLists);
      return TRUE;
    case WM_HELP:
      HelpOpen(dialog, kSelectHelpTopic);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == kModify) {
        BusWireListBoxFromSelect(dialog);
      } else if (LOWORD(wParam) == kHelpButton) {
        HelpOpen(dialog, kSelectHelpTopic);
      } else if (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, LOWORD(wParam));
      }
      return TRUE;
    case WM_NOTIFY: {
      // A double click chooses the bus wire; the selection list has no keys or menu.
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom == kBusWireListView && header->code == NM_DBLCLK) EndDialog(dialog, IDOK);
      else if (header->code == LVN_ITEMCHANGED) ListNotify(dialog, header);
      return TRUE;
    }
    default:
      return FALSE;
  }
}

namespace {

// The sort dialog's order: the view's slots, with the current bus wire moved to the row
// the user picks.
struct SortState {
  int16_t slots[kBusWires + 1];
  int32_t count = 0;
  int32_t row = 0;       // the current bus wire's row
  bool changed = false;
  bool filling = false;
};
SortState g_sort;

void SortListFill(HWND) {
  HWND list = g_sortLists.wireList;
  if (list == nullptr) return;
  g_sort.filling = true;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (int32_t i = 0; i < g_sort.count; ++i) {
    const int32_t slot = g_sort.slots[i];
    char name[12], text[34];
    std::snprintf(name, sizeof name, "%.10s", R().name[slot]);
    std::snprintf(text, sizeof text, "%.32s", R().text[slot]);
    const int row = RowAppend(list, slot, name);
    CellSet(list, row, 1, text);
  }
  if (g_sort.count > 0) RowSelect(list, g_sort.row);
  g_sortLists.wires.rowCount = g_sort.count;
  g_sortLists.wires.currentRow = g_sort.count > 0 ? g_sort.row : -1;
  ListCtrlSelectionShow(list, &g_sortLists.wires);
  g_sort.filling = false;
}

// The entries between shift by one and the current bus wire lands on `row`.
void SortMoveTo(HWND dialog, int32_t row) {
  if (row < 0 || row >= g_sort.count) {
    MessageBeep(0);
    return;
  }
  if (row == g_sort.row) return;
  const int16_t moving = g_sort.slots[g_sort.row];
  const int step = row < g_sort.row ? -1 : 1;
  for (int32_t i = g_sort.row; i != row; i += step) g_sort.slots[i] = g_sort.slots[i + step];
  g_sort.slots[row] = moving;
  g_sort.row = row;
  g_sort.changed = true;
  SortListFill(dialog);
}

}  // namespace

INT_PTR CALLBACK KorvezetekRendezDlg(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_sortLists.wires.columnCount = 2;
      g_sortLists.wires.titleId = BusWireUtilityMode() == 2 ? kColumnTitlesPelo : kColumnTitles;
      g_sortLists.wireList = ListCtrlColumnsCreate(dialog, Resource(), &g_sortLists.wires, kUserList);
      SortListFill(dialog);
      SetDlgSysMenu(dialog);
      return TRUE;
    case WM_DRAWITEM:
      ListsDraw(g_sortLists, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
      return TRUE;
    case WM_DESTROY:
      ListsDestroy(g_sortLists);
      return FALSE;
    case WM_SYSCOMMAND:
      if (LOWORD(wParam) != kDefaultWidthsCommand) return FALSE;
      DefaultWidthsSet(g_sortLists);
      return TRUE;
    case WM_HELP:
      HelpOpen(dialog, kListHelpTopic);
      return TRUE;
    case WM_NOTIFY: {
      const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->idFrom != kBusWireListView) return TRUE;
      if (header->code == NM_DBLCLK) {
        EndDialog(dialog, IDOK);
      } else if (header->code == LVN_ITEMCHANGED && !g_sort.filling) {
        const NMLISTVIEW* change = reinterpret_cast<const NMLISTVIEW*>(header);
        if ((change->uNewState & LVIS_SELECTED) != 0) SortMoveTo(dialog, change->iItem);
      }
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
        case IDCANCEL: EndDialog(dialog, LOWORD(wParam)); return TRUE;
        case kHelpButton: HelpOpen(dialog, kListHelpTopic); return TRUE;
        default: return TRUE;
      }
    default:
      return FALSE;
  }
}

int SortBusWiresBox(HWND dialog) {
  BusWireViewRebuild();
  const FieldRecordStore& f = FieldRecords();
  g_sort = SortState{};
  for (int i = 1; i <= f.listedBusWires && g_sort.count < kBusWires; ++i) {
    if (f.busWireDisplay[i] == BusWireList().current) g_sort.row = g_sort.count;
    g_sort.slots[g_sort.count++] = f.busWireDisplay[i];
  }
  const char* name = Utility() ? "BELIXKorvRendezBox" : "KorvezetekRendezBox";
  const INT_PTR answer = DialogBoxParamA(Resource(), name, dialog, KorvezetekRendezDlg, 0);
  if (answer != IDOK || !g_sort.changed) {
    BusWireViewRebuild();
    return 0;
  }
  BusWireOrderSet(g_sort.slots, g_sort.count);
  return 1;
}

int BusWireListBox(HWND owner) {
  BusWireList().current = BusWireList().moduleCurrent;
  return ListRun(owner);
}

int BusWireListBoxFromSelect(HWND selectDialog) {
  const int result = ListRun(selectDialog);
  if (result != 0) {
    GroupListFill(g_selectLists.groupList, &g_selectLists.groups);
    ListRefresh(selectDialog);
  }
  return result;
}

int BusWireSelectBox(HWND owner) {
  BusWireListState& s = BusWireList();
  const int32_t view = FieldRecords().currentBusWireGroup;
  int32_t remembered[kBusWireViews];
  std::memcpy(remembered, s.remembered, sizeof remembered);
  s.current = s.moduleCurrent;
  SelectCurrentOrHighest();
  const char* name = Utility() ? "BELIXKorvValasztBox" : "KorvezetekValasztBox";
  if (DialogBoxParamA(Resource(), name, owner, BusGroupSelectDlgProc, 0) != IDOK) {
    FieldRecords().currentBusWireGroup = view;
    std::memcpy(s.remembered, remembered, sizeof remembered);
    BusWireViewRebuild();
    return 0;
  }
  s.moduleCurrent = s.current;
  return 1;
}
