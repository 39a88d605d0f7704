// The cable list editor: the command, the dialog's lists and filters, the confirmation.
#include "cablelist/cable_list_dialog.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>

#include "cablelist/cable_changes.h"
#include "cablelist/cable_comparison.h"
#include "cablelist/cable_group_change.h"
#include "cablelist/cable_list_edits.h"
#include "cablelist/cable_list_optical.h"
#include "cablelist/cable_list_rows.h"
#include "cablelist/cable_list_save.h"
#include "cablelist/cable_list_selection.h"
#include "plans/field_group_dialogs.h"
#include "typechange/cable_type_change.h"
#include "cables/cable_data.h"
#include "cables/core_order.h"
#include "costs/cost_code_dialog.h"
#include "cp1250.h"
#include "frame/combo_history.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/list_ctrl.h"
#include "moduleentry/list_editors.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "plandata/field_groups.h"
#include "spin_buttons.h"
#include "stores/designations.h"
#include "stores/cable_end_text.h"
#include "stores/field_unit.h"
#include "moduleentry/place_list.h"
#include "stores/places.h"
#include "stores/project_records.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr char kUserListIni[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr char kNamesFile[] = "TerminalsName.Ini";
constexpr char kNamesSection[] = "KabelNames";
constexpr int32_t kHelpTopic = 107, kRestoreItem = 397, kRestoreText = 1536;
constexpr UINT kLoadMessage = WM_USER + 227;
constexpr UINT_PTR kHoverTimer = 64400;

ListControlDesc* Record(int32_t which) {
  static const int32_t cables[kCableEditColumns] = {46, 18, 90, 110, 110, 36, 90, 90, 90, 110, 80, 76, 56, 120, 90, 24, 40};
  // The core list has the columns of the core order list it is painted as.
  static const int32_t cores[4] = {40, 60, 110, 78};
  static const int32_t named[5] = {36, 64, 50, 80, 58};
  static const int32_t places[5] = {46, 56, 198, 70, 52};
  static ListControlDesc records[5] = {
      ListCtrlRecordMake("KabelSet", kCableEditColumns, 36300, kCableList, cables),
      ListCtrlRecordMake("KabelErSet", 4, 36330, kCoreList, cores),
      ListCtrlRecordMake("SetPlaceKabel_BSet", 5, 20101, kPlacePList, places),
      ListCtrlRecordMake("SetPlaceKabel_ASet", 5, 20101, kPlaceQList, places),
      ListCtrlRecordMake("KabelErSetC", 5, 36340, kCoreList, named)};
  static bool aligned = false;
  if (!aligned) {
    aligned = true;
    records[0].alignment[11] = 1;
    records[0].alignment[12] = 1;
  }
  if (which == 1 && CableListDialog().coreNames) return &records[4];
  return which >= 0 && which < 4 ? &records[which] : nullptr;
}

// The filter and the second place are kept between openings while the module runs.
CableListFilter& KeptFilter() {
  static CableListFilter filter;
  return filter;
}
int32_t g_placeQ = 0;

struct Defaults {
  bool taken = false;
  RECT window{};
  int32_t widths[4][LIST_CONTROL_MAX_COLUMNS] = {};
};
Defaults g_defaults;

HWND List(int32_t which) { return CableListDialog().lists[which]; }

void FieldShow(HWND dialog) {
  char prefix[4] = "";
  AppendFieldPrefix(prefix);
  SetDlgItemTextA(dialog, kFieldShown, (prefix + CableFieldName(CableListDialog().filter.chosenField)).c_str());
}

bool LoadStop() { return CostEscapePressed(); }

void FilterShow(HWND dialog) {
  const CableListFilter& f = CableListDialog().filter;
  const bool places = Places().inUse > 0;
  CheckRadioButton(dialog, kPlaceMode0, kPlaceMode2, kPlaceMode0 + f.placeMode);
  EnableWindow(GetDlgItem(dialog, kInsideBox), f.placeMode == 0);
  EnableWindow(GetDlgItem(dialog, kLeavingBox), f.placeMode == 0);
  CheckDlgButton(dialog, kInsideBox, f.inside ? BST_CHECKED : BST_UNCHECKED);
  CheckDlgButton(dialog, kLeavingBox, f.leaving ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dialog, kPlacePList), (f.placeMode == 1 || f.placeMode == 2) && places);
  EnableWindow(GetDlgItem(dialog, kPlacePFrame), f.placeMode == 1 || f.placeMode == 2);
  EnableWindow(GetDlgItem(dialog, kPlaceQList), f.placeMode == 2 && places);
  EnableWindow(GetDlgItem(dialog, kPlaceQFrame), f.placeMode == 2);
  CheckRadioButton(dialog, kFieldMode0, kFieldMode2, kFieldMode0 + f.fieldMode);
  EnableWindow(GetDlgItem(dialog, kFieldShown), f.fieldMode == 2);
  FieldShow(dialog);
  InvalidateRect(List(2), nullptr, FALSE);
  InvalidateRect(List(3), nullptr, FALSE);
}

void LongSetShow(HWND dialog) {
  const bool on = CablesSet().cableLongSet == 1;
  SetDlgItemTextA(dialog, kLongSetButton, on ? "!!!" : "-");
  CheckDlgButton(dialog, kLongSetButton, on ? BST_CHECKED : BST_UNCHECKED);
}

void PlaceListsFill() {
  PlaceStore& places = Places();
  PlaceOrderIndexBuild();
  const CableListFilter& f = CableListDialog().filter;
  ListCtrlItemsFill(List(2), Record(2), places.order, places.inUse, f.placeP - 1);
  ListCtrlItemsFill(List(3), Record(3), places.order, places.inUse, f.placeQ - 1);
}

// The table of every field's cables; when memory runs out before any cable is in it the
// dialog ends.
}  // namespace

int32_t CableEditTableLoad(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  if (CableEdits().loaded || s.loading) return 0;
  s.loading = true;
  HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  CableEditTable& table = CableEdits();
  const int32_t result = CableEditTableBuild(table, FieldUnit().currentField, LoadStop);
  SetCursor(cursor);
  s.loading = false;
  // A stop leaves its empty entry and the list shows what was read; without it the
  // table could not be built and nothing can be edited.
  if (result != 0 && (table.entries.empty() || table.entries.back().entryState != kEntryEmpty)) {
    EndDialog(dialog, 0);
    return 1;
  }
  if (s.filter.chosenField == 0) s.filter.chosenField = table.shownField;
  FieldShow(dialog);
  CableListFill(dialog);
  return result;
}

namespace {

void ToolTipsSet(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  SetModulRc(ModuleResourceInstance());
  const struct {
    int32_t control, text;
  } tips[] = {{kNameRemove, 15002}, {kNameAdd, 15001}, {kTypeButton, 15008}, {kEndAButton, 4631},
              {kEndBButton, 4632},  {kNumberMarkBox, 4633}, {kGroupButton, 4638}, {kDataSheetButton, 1673},
              {kLongSetButton, 4665}, {kTypeChangeButton, 4667}};
  for (const auto& t : tips)
    if (GetDlgItem(dialog, t.control)) SetToolTipWindow(&s.tips, dialog, t.control, t.text, 0);
}

void StateComboFill(HWND dialog) {
  SendDlgItemMessageA(dialog, kStateCombo, CB_RESETCONTENT, 0, 0);
  for (int32_t state = 0; state < kCableStates; ++state)
    SendDlgItemMessageA(dialog, kStateCombo, CB_ADDSTRING, 0,
                        reinterpret_cast<LPARAM>(CableStateListText(state).c_str()));
}

void PlaceAtSaved(HWND dialog) {
  const CablesSetSettings& set = CablesSet();
  if (set.pointX == -16384 || set.pointY == -16384 || set.sizeX == -16384 || set.sizeY == -16384) return;
  CableListEditLayout({dialog, set.pointX, set.pointY, set.sizeX, set.sizeY});
}

void Init(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  s.dialog = dialog;
  s.current = -1;
  s.multi = false;
  s.coreRow = 0;
  s.busy = false;
  s.comparison = nullptr;
  s.comparisonIndex = -1;
  s.tips = ToolTipList{};
  s.coreNames = CableCoreNamesShown();
  s.filter = KeptFilter();
  s.filter.currentField = FieldUnit().currentField;
  if (Places().count == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  s.filter.placeP = Places().currentPlace >= 1 ? Places().currentPlace : 1;
  if (g_placeQ == 0) g_placeQ = s.filter.placeP;
  s.filter.placeQ = g_placeQ;
  if (HMENU system = GetSystemMenu(dialog, FALSE)) {
    AppendMenuA(system, MF_SEPARATOR, 0, nullptr);
    AppendMenuA(system, MF_STRING, kRestoreItem, CableSharedText(kRestoreText, "Alapméret"_cp.c_str()).c_str());
  }
  StateComboFill(dialog);
  SendDlgItemMessageA(dialog, kNameCombo, CB_LIMITTEXT, 30, 0);
  SendDlgItemMessageA(dialog, kDesignationEdit, EM_LIMITTEXT, 16, 0);
  SendDlgItemMessageA(dialog, kLengthEdit, EM_LIMITTEXT, 9, 0);
  SendDlgItemMessageA(dialog, kSpareEdit, EM_LIMITTEXT, 3, 0);
  ComboHistoryLoad(dialog, kNameCombo, kNamesSection, kNamesFile);
  for (int32_t i = 0; i < 4; ++i) s.lists[i] = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), Record(i), kUserListIni);
  if (!g_defaults.taken) {
    g_defaults.taken = true;
    GetWindowRect(dialog, &g_defaults.window);
    for (int32_t i = 0; i < 4; ++i) std::memcpy(g_defaults.widths[i], Record(i)->currentWidths, sizeof g_defaults.widths[i]);
  }
  PlaceListsFill();
  PlaceAtSaved(dialog);
  FilterShow(dialog);
  ListCtrlRowsReset(List(0), Record(0), 0, -1);
  ListCtrlSelectionShow(List(0), Record(0));
  CableEditPanelFill(dialog);
  ToolTipsSet(dialog);
  LongSetShow(dialog);
  EnableWindow(GetDlgItem(dialog, IDOK), FALSE);
  s.ready = true;
  // The table is read before the dialog shows its first cable row.
  CableEditTableLoad(dialog);
}

void Destroy(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  DestroyToolTipWindow(&s.tips, dialog);
  for (int32_t i = 0; i < 4; ++i) ListCtrlColumnWidthsSave(&s.lists[i], Record(i), kUserListIni);
  KillTimer(dialog, INCREMENT_BUTTON_TIMER);
  KillTimer(dialog, kHoverTimer);
  if (s.comparison) DestroyWindow(s.comparison);
  s.comparison = nullptr;
  KeptFilter() = s.filter;
  s.ready = false;
  s.dialog = nullptr;
}

void DefaultsRestore(HWND dialog) {
  if (!g_defaults.taken) return;
  for (int32_t i = 0; i < 4; ++i) ListCtrlColumnWidthsSet(List(i), g_defaults.widths[i], Record(i)->columnCount);
  const RECT& r = g_defaults.window;
  CableListEditLayout({dialog, r.left, r.top, r.right - r.left, r.bottom - r.top});
}

void Moved(HWND dialog) {
  if (!CableListDialog().ready) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  CablesSet().pointX = r.left;
  CablesSet().pointY = r.top;
}

void Sized(HWND dialog) {
  if (!CableListDialog().ready) return;
  RECT r{};
  GetWindowRect(dialog, &r);
  CablesSet().sizeX = r.right - r.left;
  CablesSet().sizeY = r.bottom - r.top;
  CableListEditLayout({dialog, r.left, r.top, r.right - r.left, r.bottom - r.top});
}

// Selecting a row makes its cable the current one.
void RowSelect(HWND dialog, int32_t index) {
  CableListDialogState& s = CableListDialog();
  if (index < 0 || index >= static_cast<int32_t>(CableEdits().entries.size())) {
    if (index != kCableEditNoData) MessageBeep(0);
    return;
  }
  if (index == s.current) return;
  s.current = index;
  s.multi = false;
  CableEditCoreListFill(dialog);
}

void PlaceRowSelect(HWND dialog, bool first, int32_t row) {
  CableListDialogState& s = CableListDialog();
  const PlaceStore& places = Places();
  if (row < 0 || row >= places.inUse || places.order[row] < 0) {
    MessageBeep(0);
    return;
  }
  int32_t& place = first ? s.filter.placeP : s.filter.placeQ;
  if (places.order[row] + 1 == place) return;
  place = places.order[row] + 1;
  if (!first) g_placeQ = place;
  CableListFill(dialog);
}

void CoreRowSelect(HWND, intptr_t row) {
  CableEditEntry* e = CableCurrentEntry();
  if (!e || row < 0 || row >= e->current.coreCount) {
    MessageBeep(0);
    return;
  }
  CableListDialog().coreRow = static_cast<int32_t>(row);
}

void CoreRowActivate(HWND dialog) { PostMessageA(dialog, WM_COMMAND, kCoreOrderButton, 0); }

std::vector<int32_t> CoreRowsSelected() {
  std::vector<int32_t> rows;
  HWND list = List(1);
  if (!list) return rows;
  for (int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
       row >= 0; row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED)))
    rows.push_back(row);
  return rows;
}

bool AnyCableListed() {
  for (int32_t index : CableListedRows())
    if (CableEdits().entries[static_cast<size_t>(index)].entryState == kEntryCable) return true;
  return false;
}

void CellEdit(HWND dialog, int32_t column);

void CableListNotify(HWND dialog, const NMHDR* n) {
  CableListDialogState& s = CableListDialog();
  switch (n->code) {
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
      if ((change->uChanged & LVIF_STATE) == 0) return;
      // The list record's current row is where the cell editors open.
      if ((change->uNewState & LVIS_SELECTED) && (change->uNewState & LVIS_FOCUSED)) {
        Record(0)->currentRow = change->iItem;
        RowSelect(dialog, static_cast<int32_t>(ListRowData(List(0), change->iItem)));
      }
      if ((change->uNewState ^ change->uOldState) & LVIS_SELECTED) CableMultiSelectionShow(dialog, 1);
      return;
    }
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(n);
      if (ListCtrlSelectAllKey(kCableList, key, List(0), Record(0), 1)) {
        CableMultiSelectionShow(dialog, 1);
        return;
      }
      if (key->wVKey == VK_DELETE) CableEditUndo(dialog, 0);
      else if (key->wVKey == VK_INSERT) PostMessageA(dialog, WM_COMMAND, kOpticalButton, 0);
      return;
    }
    case NM_DBLCLK: CellEdit(dialog, reinterpret_cast<const NMITEMACTIVATE*>(n)->iSubItem); return;
    case NM_RCLICK: CableListPopupMenu(dialog); return;
  }
  (void)s;
}

void CoreListNotify(HWND dialog, const NMHDR* n) {
  ListControlNotify(dialog, kCoreList, n, Record(1), CoreRowSelect, nullptr, nullptr, CoreRowActivate, nullptr,
                    CableCoreDragAllowed() ? 1 : 0);
}

BOOL Notify(HWND dialog, const NMHDR* n) {
  switch (static_cast<int32_t>(n->idFrom)) {
    case kCableList: CableListNotify(dialog, n); return TRUE;
    case kCoreList: CoreListNotify(dialog, n); return TRUE;
    case kPlacePList:
    case kPlaceQList:
      if (n->code == NM_CLICK || n->code == LVN_ITEMCHANGED) {
        const bool first = n->idFrom == static_cast<UINT_PTR>(kPlacePList);
        const int32_t mode = CableListDialog().filter.placeMode;
        if (first ? mode == 0 : mode != 2) return TRUE;
        int32_t row = -1;
        if (n->code == NM_CLICK) {
          row = reinterpret_cast<const NMITEMACTIVATE*>(n)->iItem;
        } else {
          const auto* change = reinterpret_cast<const NMLISTVIEW*>(n);
          if (!((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) &&
                !(change->uOldState & LVIS_SELECTED)))
            return TRUE;
          row = change->iItem;
        }
        PlaceRowSelect(dialog, first, row);
      }
      return TRUE;
  }
  return FALSE;
}

// The core rows are painted as the core order dialog paints its rows, from the work
// array over the current cable's record (the module's cable record holds it).
void CoreRowPaint(const DRAWITEMSTRUCT* item) {
  if (!CableCurrentEntry()) {
    HBRUSH back = CreateSolidBrush(GetSysColor(COLOR_WINDOW));
    FillRect(item->hDC, &item->rcItem, back);
    DeleteObject(back);
    return;
  }
  CoreOrderRowDraw(item, List(1), Record(1), CableListDialog().work, CableListDialog().sorLec);
}

BOOL DrawItem(HWND dialog, const DRAWITEMSTRUCT* item) {
  const int32_t id = static_cast<int32_t>(item->CtlID);
  const CableListFilter& f = CableListDialog().filter;
  switch (id) {
    case kCableList:
      if (!CableEdits().loaded) PostMessageA(dialog, kLoadMessage, 0, 0);
      CableEditRowPaint(item, Record(0));
      return TRUE;
    case kCoreList: CoreRowPaint(item); return TRUE;
    case kPlacePList:
    case kPlaceQList: {
      const bool active = id == kPlacePList ? f.placeMode == 1 || f.placeMode == 2 : f.placeMode == 2;
      const PlaceStore& places = Places();
      PanelListRowDraw(item, Record(id == kPlacePList ? 2 : 3), places.records.data(), places.order, places.inUse,
                       nullptr, active ? kPlaceRowCurrent : kPlaceRowPlain);
      return TRUE;
    }
    case kSpareUp:
    case kLengthUp: CheckIncrementButton(item, 1, dialog); return TRUE;
    case kSpareDown:
    case kLengthDown: CheckIncrementButton(item, 2, dialog); return TRUE;
  }
  return FALSE;
}

void EndSwitch(int32_t& own, int32_t& other) {
  own = own ? 0 : 1;
  if (!own && !other) other = 1;
}

void FieldChoose(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  const int32_t chosen = FieldSelectDlg(dialog, 2, 0, s.filter.chosenField);
  if (chosen < 1) return;
  s.filter.chosenField = chosen;
  s.filter.fieldMode = 2;
  CableEdits().shownField = chosen;
}

bool FilterCommand(HWND dialog, int32_t id) {
  CableListFilter& f = CableListDialog().filter;
  if (id >= kPlaceMode0 && id <= kPlaceMode2) f.placeMode = id - kPlaceMode0;
  else if (id == kInsideBox) EndSwitch(f.inside, f.leaving);
  else if (id == kLeavingBox) EndSwitch(f.leaving, f.inside);
  else if (id >= kFieldMode0 && id <= kFieldMode2) f.fieldMode = id - kFieldMode0;
  else if (id == kFieldChoose) FieldChoose(dialog);
  else return false;
  FilterShow(dialog);
  CableListFill(dialog);
  return true;
}

void Confirm(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  if (!CableChangesDetect(nullptr) || s.busy) return;
  s.busy = true;
  SendDlgItemMessageA(dialog, IDOK, BM_SETSTATE, TRUE, 0);
  const bool coreOrders = CableChanges().byBit[11] > 0;
  const int32_t answer = CableListQuestion(dialog, coreOrders);
  SendDlgItemMessageA(dialog, IDOK, BM_SETSTATE, FALSE, 0);
  s.busy = false;
  CableChangesDetect(dialog);
  if (answer == 7) return;
  if (answer == 2) {
    EndDialog(dialog, 0);
    return;
  }
  if (coreOrders) {
    s.walkRequested = true;
    EndDialog(dialog, 1);
    return;
  }
  // A save that stopped keeps the dialog with the edits not written.
  if (CableListSave(dialog) != kSaveDone) {
    CableChangesDetect(dialog);
    CableListRedraw();
    return;
  }
  EndDialog(dialog, 1);
}

void Command(HWND dialog, int32_t id, int32_t code) {
  CableListDialogState& s = CableListDialog();
  if (FilterCommand(dialog, id)) return;
  switch (id) {
    case IDOK: Confirm(dialog); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelpButton: LogicalHelpShow(dialog, kHelpTopic); return;
    case kGroupButton:
      if (!AnyCableListed()) {
        MessageBeep(0);
        return;
      }
      CableDesignationGroupDialog(dialog);
      return;
    case kUndoAllButton: CableEditUndo(dialog, INT_MAX); return;
    case kUndoSelectedButton: CableEditUndo(dialog, 0); return;
    case kTypeChangeButton:
      if (s.busy || !CableCurrentEntry()) return;
      s.busy = true;
      if (AllCableTypeChange(dialog, s.current) == IDOK) {
        CableChangesDetect(dialog);
        CableListRedraw();
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      }
      s.busy = false;
      return;
    case kLongSetButton:
      if (!CableCurrentEntry()) return;
      CablesSet().cableLongSet = CablesSet().cableLongSet == 1 ? 0 : 1;
      LongSetShow(dialog);
      return;
    case kNameAdd: {
      int changed = 0;
      ComboHistoryWrite(dialog, kNameCombo, kNamesSection, kNamesFile, 31, &changed);
      return;
    }
    case kNameRemove: {
      int changed = 0;
      ComboHistoryRemoveText(dialog, kNameCombo, kNamesSection, kNamesFile, 31, &changed);
      return;
    }
    case kDataSheetButton:
      if (const CableEditEntry* e = CableCurrentEntry())
        if (e->current.typeLevel1 >= 1) GetQualifiedDataBase_Property(dialog, CableManufacturer(e->current), 6, id);
      return;
    case 32211:
    case 32212:
    case 32213:
    case 32214:
    case 32218: CableStateCommand(dialog, id); return;
  }
  CableEditCommand(dialog, id, code);
}

}  // namespace

CableListDialogState& CableListDialog() {
  static CableListDialogState state;
  return state;
}

bool CableEntryPassesFilter(int32_t index) {
  return CableEntryPassesFilter(CableEdits(), index, CableListDialog().filter);
}

std::vector<int32_t> CableListedRows() {
  std::vector<int32_t> rows;
  HWND list = List(0);
  const CableEditTable& table = CableEdits();
  if (!list || !table.loaded) return rows;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t row = 0; row < count; ++row) {
    const LPARAM data = ListRowData(list, row);
    if (data >= 0 && data < static_cast<LPARAM>(table.entries.size())) rows.push_back(static_cast<int32_t>(data));
  }
  return rows;
}

std::vector<int32_t> CableSelectedCables() {
  std::vector<int32_t> selected;
  HWND list = List(0);
  const CableEditTable& table = CableEdits();
  if (!list || !table.loaded) return selected;
  for (int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
       row >= 0; row = static_cast<int32_t>(SendMessageA(list, LVM_GETNEXTITEM, static_cast<WPARAM>(row), LVNI_SELECTED))) {
    const LPARAM data = ListRowData(list, row);
    if (data < 0 || data >= static_cast<LPARAM>(table.entries.size())) continue;
    const int32_t index = static_cast<int32_t>(data);
    if (!CableEntryPassesFilter(index) || table.entries[static_cast<size_t>(index)].entryState != kEntryCable) continue;
    selected.push_back(index);
  }
  return selected;
}

CableEditEntry* CableCurrentEntry() {
  CableEditTable& table = CableEdits();
  const int32_t current = CableListDialog().current;
  if (!table.loaded || current < 0 || current >= static_cast<int32_t>(table.entries.size())) return nullptr;
  CableEditEntry& e = table.entries[static_cast<size_t>(current)];
  return e.entryState == kEntryCable ? &e : nullptr;
}

void CableListRowRedraw(int32_t index) {
  HWND list = List(0);
  if (!list) return;
  const int32_t count = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0));
  for (int32_t row = 0; row < count; ++row)
    if (ListRowData(list, row) == index) {
      SendMessageA(list, LVM_REDRAWITEMS, static_cast<WPARAM>(row), static_cast<LPARAM>(row));
      return;
    }
}

void CableListRedraw() {
  if (HWND list = List(0)) InvalidateRect(list, nullptr, FALSE);
}

void CableEditChanged(HWND dialog, int32_t index) {
  CableChangesDetect(dialog);
  CableListRowRedraw(index);
}

void CableListFill(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  HWND list = List(0);
  ListControlDesc* record = Record(0);
  s.current = -1;
  s.multi = false;
  const CableEditTable& table = CableEdits();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  record->rowCount = 0;
  record->currentRow = -1;
  int32_t first = -1;
  for (size_t i = 0; i < table.entries.size(); ++i) {
    if (!CableEntryPassesFilter(static_cast<int32_t>(i))) continue;
    if (first < 0 && table.entries[i].entryState != kEntryHeader) {
      first = static_cast<int32_t>(i);
      record->currentRow = record->rowCount;
    }
    ListCtrlRowAppend(list, record, static_cast<LPARAM>(i));
  }
  if (record->currentRow >= 0) ListSelectCurrent(list, record);
  ListCtrlSelectionShow(list, record);
  if (first >= 0) RowSelect(dialog, first);
  if (s.current < 0) CableEditCoreListFill(dialog);
  CableChangesDetect(dialog);
}

bool CableCoreDragAllowed() {
  const CableEditEntry* e = CableCurrentEntry();
  return e && !CableListDialog().multi && e->current.coreCount > 0 && CableSelectedCables().size() == 1;
}

void CableCoreRowsDrop(HWND dialog, int32_t drop) {
  CableListDialogState& s = CableListDialog();
  CableEditEntry* e = CableCurrentEntry();
  if (!e || s.multi || drop < 0) return;
  const std::vector<int32_t> received = CableEditCoreDrop(*e, s.work, CoreRowsSelected(), drop, s.coreRow);
  if (received.empty()) return;
  s.coreRow = drop;
  CableEditCoreListRefill(dialog);
  // The drop row is the current one; the other rows that received a moved core are
  // selected with it.
  if (received.size() > 1)
    for (int32_t row : received) {
      if (row == drop) continue;
      LVITEMA item{};
      item.stateMask = LVIS_SELECTED;
      item.state = LVIS_SELECTED;
      SendMessageA(List(1), LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
  CableEditChanged(dialog, s.current);
  EnableWindow(GetDlgItem(dialog, kPositionOrderButton), CableCoreOrderDiffers(*e) ? TRUE : FALSE);
}

void CableEditCoreListFill(HWND dialog) {
  CableEditCoreListRefill(dialog);
  CableEditPanelFill(dialog);
  EnableWindow(GetDlgItem(dialog, kGroupButton), AnyCableListed());
}

void CableEditCoreListRefill(HWND) {
  CableListDialogState& s = CableListDialog();
  HWND list = List(1);
  ListControlDesc* record = Record(1);
  for (int32_t& w : s.work) w = -1;
  CableEditEntry* e = CableCurrentEntry();
  if (!e) {
    if (list) ListCtrlRowsReset(list, record, 0, -1);
    return;
  }
  const int32_t count = e->current.coreCount;
  s.coreRow = std::clamp(s.coreRow, 0, count > 0 ? count - 1 : 0);
  Cables().record = e->current;
  for (int32_t i = 0; i < count; ++i) s.work[i] = e->coreOrder[i];
  if (list) {
    ListCtrlRowsReset(list, record, count, count > 0 ? s.coreRow : -1);
    ListCtrlSelectionShow(list, record);
  }
}

void CableEditUndo(HWND dialog, int32_t rowLimit) {
  if (!CableChangesDetect(dialog)) {
    MessageBeep(0);
    return;
  }
  HWND list = List(0);
  const int32_t rows = list ? static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) : 0;
  const std::vector<int32_t> indexes = rowLimit > rows ? CableListedRows() : CableSelectedCables();
  for (int32_t index : CableEditUndoEntries(CableEdits(), indexes)) CableListRowRedraw(index);
  CableChangesDetect(dialog);
  CableEditPanelFill(dialog);
  CableEditCoreListRefill(dialog);
}

void CableStateCommand(HWND dialog, int32_t command) {
  const int32_t state = CableStateOfCommand(command);
  SendDlgItemMessageA(dialog, kStateCombo, CB_SETCURSEL, static_cast<WPARAM>(state), 0);
  if (CableListStateSet(dialog, state)) return;
  CableEditEntry* e = CableCurrentEntry();
  if (!e) return;
  e->current.zero78 = static_cast<uint8_t>(state);
  CableEditChanged(dialog, CableListDialog().current);
}

void CableSameLengthApply(HWND dialog, double length) {
  for (int32_t index : CableSameLengthSpread(CableEdits(), CableListDialog().current, length, CableListedRows()))
    CableEditChanged(dialog, index);
}

void CableListEditLayout(const CableListPosition& p) {
  if (p.left == -16384 || p.top == -16384 || p.width == -16384 || p.height == -16384 || !p.dialog) return;
  const int32_t screenLeft = GetSystemMetrics(SM_XVIRTUALSCREEN), screenTop = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const int32_t maxWidth = GetSystemMetrics(SM_CXMAXTRACK), maxHeight = GetSystemMetrics(SM_CYMAXTRACK);
  const int32_t width = std::clamp(p.width, 0, maxWidth > 0 ? maxWidth : p.width);
  const int32_t height = std::clamp(p.height, 0, maxHeight > 0 ? maxHeight : p.height);
  const int32_t left = std::max(p.left, screenLeft), top = std::max(p.top, screenTop);
  RECT now{};
  GetWindowRect(p.dialog, &now);
  if (now.left != left || now.top != top || now.right - now.left != width || now.bottom - now.top != height)
    SetWindowPos(p.dialog, nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
  CableListControlsLayout(p.dialog);
}

void CableHoverCheck(HWND dialog) {
  CableListDialogState& s = CableListDialog();
  POINT at{};
  GetCursorPos(&at);
  const bool rested = at.x == s.hoverPoint.x && at.y == s.hoverPoint.y;
  s.hoverPoint = at;
  if (!rested || s.comparison) return;
  HWND list = List(0);
  RECT area{};
  GetWindowRect(list, &area);
  if (at.x < area.left || at.x >= area.right || at.y < area.top || at.y >= area.bottom) return;
  LVHITTESTINFO hit{};
  hit.pt = at;
  ScreenToClient(list, &hit.pt);
  const int32_t row = static_cast<int32_t>(SendMessageA(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
  if (row < 0) return;
  const LPARAM data = ListRowData(list, row);
  if (data < 0 || data >= static_cast<LPARAM>(CableEdits().entries.size()) ||
      CableEdits().entries[static_cast<size_t>(data)].entryState != kEntryCable)
    return;
  KillTimer(dialog, kHoverTimer);
  CableComparisonOpen(dialog, static_cast<int32_t>(data));
}

namespace {

// A cell editor left with an arrow key has handed the key to the list: the list moves
// its selection with it now, and the edit goes on in the row it selects when that is a
// cable. False when the editing ends.
bool CellEditMovesOn(int32_t move) {
  if (move != VK_DOWN && move != VK_UP) return false;
  HWND list = List(0);
  const int32_t row = Record(0)->currentRow;
  MSG key;
  if (!PeekMessageA(&key, list, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE)) return false;
  DispatchMessageA(&key);
  return Record(0)->currentRow != row && CableCurrentEntry() && !CableListDialog().multi;
}

void CellEdit(HWND dialog, int32_t column) {
  CableListDialogState& s = CableListDialog();
  CableEditEntry* e = CableCurrentEntry();
  if (s.multi || !e) return;
  switch (column) {
    case 3: PostMessageA(dialog, WM_COMMAND, kEndAButton, 0); return;
    case 4: PostMessageA(dialog, WM_COMMAND, kEndBButton, 0); return;
    case 6:
    case 7:
    case 8: PostMessageA(dialog, WM_COMMAND, kTypeButton, 0); return;
    case 13:
    case 14:
    case 15: PostMessageA(dialog, WM_COMMAND, kOpticalButton, 0); return;
    case 16:
      if (CableCoreOrderDiffers(*e)) PostMessageA(dialog, WM_COMMAND, kPositionOrderButton, 0);
      else MessageBeep(0);
      return;
    case 2:
    case 9:
    case 10:
    case 11:
    case 12:
      for (int32_t move = CableCellEditRun(dialog, List(0), Record(0), column); CellEditMovesOn(move);
           move = CableCellEditRun(dialog, List(0), Record(0), column)) {
      }
      return;
  }
}

}  // namespace

INT_PTR CALLBACK CableListEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  CableListDialogState& s = CableListDialog();
  if (message != WM_INITDIALOG && s.dialog == dialog && DialogToolTipMessage(&s.tips, dialog, message, wParam, lParam))
    return TRUE;
  switch (message) {
    case WM_INITDIALOG: Init(dialog); return TRUE;
    case kLoadMessage: CableEditTableLoad(dialog); return TRUE;
    case WM_DRAWITEM: return DrawItem(dialog, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case WM_NOTIFY: return Notify(dialog, reinterpret_cast<const NMHDR*>(lParam));
    case WM_COMMAND: Command(dialog, LOWORD(wParam), HIWORD(wParam)); return TRUE;
    case WM_SYSCOMMAND:
      if ((wParam & 0xFFFF) != kRestoreItem) return FALSE;
      DefaultsRestore(dialog);
      return TRUE;
    case WM_MOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      int32_t drop = -1;
      if (ListCtrlDragMessage(dialog, message, wParam, lParam, 0, &drop)) CableCoreRowsDrop(dialog, drop);
      return FALSE;
    }
    case WM_MOVE: Moved(dialog); return FALSE;
    case WM_SIZE: Sized(dialog); return FALSE;
    case WM_SETCURSOR: SetTimer(dialog, kHoverTimer, 700, nullptr); return FALSE;
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      else if (wParam == kHoverTimer) CableHoverCheck(dialog);
      return TRUE;
    case WM_HELP: LogicalHelpShow(dialog, kHelpTopic); return TRUE;
    case WM_DESTROY: Destroy(dialog); return FALSE;
  }
  return FALSE;
}

int32_t CableListEditCommand() {
  CableListDialogState& s = CableListDialog();
  s.walkRequested = false;
  s.sorLec = LoadBitmapA(ModuleResourceInstance(), "SorLec");
  CablesSetLoad();
  s.open = true;
  const INT_PTR result =
      DialogBoxParamA(ModuleResourceInstance(), "KabelListaModBox", ModuleMainWindow(), CableListEditDlgProc, 0);
  s.open = false;
  if (s.sorLec) DeleteObject(s.sorLec);
  s.sorLec = nullptr;
  CableListSettingsWrite();
  if (result == 1 && s.walkRequested) CableListCoreWalkStart();
  CableEditTableFree();
  return result < 0 ? 0 : static_cast<int32_t>(result);
}

}  // namespace circuit
