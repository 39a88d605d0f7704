// The list dialog over all sources and what its families share.
#include "dialogs/all_sources_list.h"

#include <atomic>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "cp1250.h"
#include "frame/busy_animation.h"
#include "frame/list_routines.h"
#include "frame/segbase_guard.h"
#include "frame/worker.h"
#include "dialogs/list_rows.h"
#include "moduleentry/list_editors.h"
#include "segbase.h"
#include "stores/catalogues.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace catpicker {
namespace {

constexpr int kEnded = 21002, kColumnsReset = 1006, kFirstPaint = 1025;
constexpr int32_t kThreadFailed = 50;

// One list dialog runs at a time: its family, its sources and its chosen row.
struct ListRun {
  const ListFamily* family = nullptr;  // the family of the page shown
  const ListFamily* own = nullptr;     // the dialog's own family
  int32_t tab = 0;
  ListSlot slots[kListSources];
  ListStart start;
  std::atomic<bool> busy{false};
  int32_t chosenSource = -1, chosenRow = -1;
  std::vector<int32_t> pending;
  int32_t selected = -1;
  bool read[4][kListSources] = {};  // the sources each tab's family has read
};
ListRun& L() {
  static ListRun run;
  return run;
}
const ListFamily& F() { return *L().family; }
const FamilySource& Source() { return *F().common->family; }
HWND g_list = nullptr;
HWND g_dialog = nullptr;
HWND g_page = nullptr;
ListColumnEdits g_fields{};  // the fields under the columns of the family's list
bool g_fieldsKept = false;

// The fields under the columns where the columns are now.
void FieldsPlace() {
  const ListFamily& f = *L().family;
  if (!g_fieldsKept || !g_list) return;
  for (int32_t c = 0; c < f.columns->columnCount; ++c)
    f.columns->currentWidths[c] = static_cast<int32_t>(SendMessageA(g_list, LVM_GETCOLUMNWIDTH, c, 0));
  ListCtrlEditsPlace(g_list, f.columns, &g_fields);
}

bool KeepRunning() { return !Selection().ell || Selection().ell->KeepRunning != 0; }
void KeepRunningSet(int32_t on) {
  if (Selection().ell) Selection().ell->KeepRunning = on;
}

// True when an opened source is the one a code names; a manufacturer database also by
// its name.
bool SourceIs(const ListSource& source, int32_t code, const char* manufacturer) {
  return code == source.code &&
         (source.code != kCodeManufacturer || std::strncmp(source.label, manufacturer, QUALIFIED_NAME_SIZE) == 0);
}

// The source and row an item value names: false for a value that names no row.
bool RowOf(LPARAM item, int32_t* source, int32_t* row) {
  int32_t s = -1, r = -1;
  *source = *row = -1;
  if (item == LIST_MODULE_PLACEHOLDER_ROW || !SourceRowItemSplit(item, &s, &r) || s >= kListSources || r < 0 ||
      static_cast<size_t>(r) >= F().rowCount(s))
    return false;
  *source = s;
  *row = r;
  return true;
}

// Opens a source of the combo and has the family read its rows: false when the source
// is left out.
bool SlotLoad(HWND dialog, int32_t data, int32_t index) {
  const ListStart& start = L().start;
  const FamilySource& family = Source();
  ListSlot& slot = L().slots[index];
  slot = ListSlot{};
  if (!ListSourceOpen(dialog, data, family.kind, family.catalogueType, family.baseName, family.identification,
                      &slot.source))
    return false;
  slot.markedSource = SourceIs(slot.source, start.startCode, Selection().run.callerName);
  slot.lastSource = SourceIs(slot.source, start.lastCode, start.lastManufacturer);
  slot.loaded = true;
  return true;
}

void RowList(int32_t index, size_t row, bool selectable) {
  const ListFamily& f = F();
  const ListSlot& slot = L().slots[index];
  const int32_t at = static_cast<int32_t>(SendMessageA(g_list, LVM_GETITEMCOUNT, 0, 0));
  ListCtrlRowAppend(g_list, f.columns, SourceRowItem(index, static_cast<int32_t>(row)));
  for (int c = 0; c < f.rowCells(index, row); ++c) {
    std::string text = c == 0 ? std::string(slot.source.label, strnlen(slot.source.label, QUALIFIED_NAME_SIZE))
                              : f.rowText(index, row, c);
    ListView_SetItemText(g_list, at, c, text.data());
  }
  if (selectable && L().selected < 0 && f.rowIsSelection(index, row)) L().selected = at;
}

// The sources asked for, each read once, their rows offered to the filters. The worker's
// reading of a source is one Segbase sequence.
void SourcesList(HWND dialog) {
  ListRun& l = L();
  const ListFamily& f = F();
  const Run& r = Selection().run;
  for (int32_t data : l.pending) {
    if (!KeepRunning()) break;
    const int32_t index = data - 1;
    if (index < 0 || index >= kListSources) continue;
    ListSlot& slot = l.slots[index];
    std::optional<SegbaseGuard> sequence;
    if (f.worker) sequence.emplace();
    if (!slot.loaded && !SlotLoad(dialog, data, index)) continue;
    // A walk stopped half-way leaves the source to be read again by the next load.
    bool& read = l.read[l.tab][index];
    const bool first = !read;
    if (first) {
      f.sourceRead(index, slot, ListSourceStateFile(slot.source, Source().baseName));
      read = KeepRunning();
    }
    const bool marked = r.code != kCodeAll || (r.startFromMarked ? slot.markedSource : slot.lastSource);
    const bool selectable = f.sourceEnter(index, first, marked);
    sequence.reset();
    for (size_t i = 0; i < f.rowCount(index); ++i)
      if (f.rowPasses(index, i)) RowList(index, i, selectable);
  }
}

DWORD WINAPI LoadRows(LPVOID parameter) {
  const HWND dialog = static_cast<HWND>(parameter);
  SourcesList(dialog);
  PostMessageA(dialog, WM_COMMAND, kEnded, 0);
  return 0;
}

void Loaded(HWND dialog) {
  ListRun& l = L();
  const ListFamily& f = F();
  if (l.selected >= 0) ListCtrlSelectRow(g_list, f.columns, l.selected, 1);
  f.columns->currentRow = l.selected;
  ListCtrlSelectionShow(g_list, f.columns);
  FieldsPlace();
  f.loadEnd(dialog);
  l.busy = false;
}

// The worker, started below the dialog's priority; a worker that cannot start is said
// and ends the load.
void WorkerStart(HWND dialog) {
  if (WorkerThreadStartWith(LoadRows, dialog) != 0) {
    char text[128] = {};
    if (!PickerResources().instance || LoadStringA(PickerResources().instance, kThreadFailed, text, sizeof text) <= 0)
      std::snprintf(text, sizeof text, "%s", cp1250::FromUtf8("Feldolgozás rendszer indítási hiba!(MultiTheard)").c_str());
    Shell().question(dialog, nullptr, 0, text, 16, 0);
    PostMessageA(dialog, WM_COMMAND, kEnded, 0);
  }
}

void RowPick(HWND dialog, int32_t item) {
  ListRun& l = L();
  Run& r = Selection().run;
  LVITEMA lv{};
  lv.mask = LVIF_PARAM;
  lv.iItem = item;
  int32_t index = -1, row = -1;
  l.chosenSource = l.chosenRow = -1;
  if (item < 0 || !ListView_GetItem(g_list, &lv) || !RowOf(lv.lParam, &index, &row)) return;
  const ListSource& source = l.slots[index].source;
  l.chosenSource = index;
  l.chosenRow = row;
  // The row's source is the open one from now on.
  r.unit = source.unit;
  r.format = source.format;
  r.state = source.state;
  if (source.state == kStateManufacturer) {
    r.slot = source.slot;
    ListTextSet(r.manufacturerName, sizeof r.manufacturerName, source.label);
  }
  F().rowTake(dialog, index, static_cast<size_t>(row));
}

void RowDraw(const DRAWITEMSTRUCT* item) {
  if (item->itemData == LIST_MODULE_PLACEHOLDER_ROW) {
    char text[64] = {};
    ListView_GetItemText(item->hwndItem, static_cast<int>(item->itemID), 0, text, sizeof text);
    ListRowTextDraw(item, text, kRowEmptyBack, RGB(0xFF, 0, 0));
    return;
  }
  int32_t index = -1, row = -1;
  if (!RowOf(static_cast<LPARAM>(item->itemData), &index, &row)) {
    ListRowTextDraw(item, cp1250::FromUtf8("Hibás adat!").c_str(), kRowEmptyBack, RGB(0xFF, 0, 0));
    return;
  }
  if (F().rowDraw) {
    F().rowDraw(item, index, static_cast<size_t>(row));
    return;
  }
  COLORREF back, fore;
  RowColours(item->itemState, F().rowLifeCycle(index, static_cast<size_t>(row)), &back, &fore);
  ListRowDraw(item, back, fore, F().rowCells(index, static_cast<size_t>(row)));
}

// The kind's remembered source, as the preset radios set it.
void KindSourceSet(int32_t qualified, const char* name) {
  QualifiedKindState* state = KindState(Source().kind);
  if (!state) return;
  state->Qualified = qualified;
  ListTextSet(state->Name, QUALIFIED_NAME_SIZE, name);
}

// The combo item of a source: its own item, or the manufacturer item of the database
// of that name; -1 when the combo does not offer it.
int32_t PresetItemData(HWND dialog, int32_t code, const char* manufacturer) {
  const Run& r = Selection().run;
  switch (code) {
    case kCodeProject: return r.comboPosition[kItemProject] == kNotInCombo ? -1 : r.comboPosition[kItemProject];
    case kCodeWorkplace: return r.comboPosition[kItemWorkplace] == kNotInCombo ? -1 : r.comboPosition[kItemWorkplace];
    case kCodeCentral: return r.comboPosition[kItemCentral] == kNotInCombo ? -1 : r.comboPosition[kItemCentral];
    case kCodeManufacturer: break;
    default: return -1;
  }
  const int32_t first = r.comboPosition[kItemFirstManufacturer];
  if (first == kNotInCombo || !manufacturer || !manufacturer[0]) return -1;
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i) {
    const int32_t data = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0));
    const QualifiedDatabaseEntry* entry = data >= first ? ManufacturerSlot(Source().kind, data - first) : nullptr;
    if (entry && entry->InUse && std::strncmp(entry->Name, manufacturer, QUALIFIED_NAME_SIZE) == 0) return data;
  }
  return -1;
}

// A first-selection radio makes its source the current one, in the all-sources mode
// too: the source code, the manufacturer slot and name the combo and the rows follow.
// A source the combo no longer offers gives the combo's first source item (the one after
// the all-sources item when there is one).
void PresetSourceSet(HWND dialog, int32_t code, const char* manufacturer) {
  Run& r = Selection().run;
  QualifiedKindState* state = KindState(Source().kind);
  HWND combo = GetDlgItem(dialog, kIdSourceCombo);
  int32_t data = PresetItemData(dialog, code, manufacturer);
  if (data < 0) {
    const LRESULT items = SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (items < 1) return;
    data = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, 0, 0));
    if (items > 1 && r.comboPosition[kItemAll] != kNotInCombo && data == r.comboPosition[kItemAll])
      data = static_cast<int32_t>(SendMessageA(combo, CB_GETITEMDATA, 1, 0));
  }
  const int32_t first = r.comboPosition[kItemFirstManufacturer];
  if (r.comboPosition[kItemAll] != kNotInCombo && data == r.comboPosition[kItemAll]) {
    r.code = kCodeAll;
  } else if (first != kNotInCombo && data >= first) {
    const QualifiedDatabaseEntry* entry = ManufacturerSlot(Source().kind, data - first);
    if (!entry) return;
    r.code = kCodeManufacturer;
    r.state = kStateManufacturer;
    r.slot = data - first;
    ListTextSet(r.manufacturerName, sizeof r.manufacturerName,
                std::string(entry->Name, strnlen(entry->Name, QUALIFIED_NAME_SIZE)).c_str());
    if (state) {
      state->Qualified = 1;
      state->SelectedSlot = r.slot;
      ListTextSet(state->Name, QUALIFIED_NAME_SIZE, r.manufacturerName);
    }
  } else {
    const int own = data == r.comboPosition[kItemProject] ? 0 : data == r.comboPosition[kItemWorkplace] ? 1 : 2;
    r.code = own == 0 ? kCodeProject : own == 1 ? kCodeWorkplace : kCodeCentral;
    r.state = own;
    if (state) state->Qualified = 0;
  }
  const LRESULT count = SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (LRESULT i = 0; i < count; ++i)
    if (SendMessageA(combo, CB_GETITEMDATA, static_cast<WPARAM>(i), 0) == data) {
      SendMessageA(combo, CB_SETCURSEL, static_cast<WPARAM>(i), 0);
      r.currentPosition = data;
    }
}

void PresetRadio(HWND dialog, int id) {
  Run& r = Selection().run;
  const ListStart& start = L().start;
  if (r.flags & kFlagSourceFixed) return;
  if (id == kIdPresetLast) {
    KindSourceSet(r.previousActive, r.previousName);
    PresetSourceSet(dialog, start.lastCode, start.lastManufacturer);
    r.startFromMarked = false;
    F().presetLast(dialog);
  } else {
    if (r.presetItem < 1) return;
    KindSourceSet(r.callerName[0] ? 1 : 0, r.callerName);
    PresetSourceSet(dialog, start.startCode, r.callerName);
    r.startFromMarked = true;
    F().presetMarked(dialog);
  }
  CheckRadioButton(dialog, kIdPresetLast, kIdPresetMarked, id);
  ListRowsLoad(dialog);
}

// The source combo and the preset radios are the list's own: the common dialog handling
// does not hear them.
bool CommonHears(UINT message, WPARAM wParam) {
  if (message == WM_INITDIALOG || message == WM_NOTIFY) return false;
  const int id = LOWORD(wParam);
  return !(message == WM_COMMAND && (id == kIdSourceCombo || id == kIdPresetLast || id == kIdPresetMarked ||
                                     id == kIdManufacturerSheet));
}

// ">": the data sheet of the chosen row's manufacturer catalogue; without a chosen row of
// a manufacturer catalogue a beep.
void ManufacturerSheet(HWND dialog) {
  const ListRun& l = L();
  if (l.chosenSource < 0 || l.chosenRow < 0 || l.slots[l.chosenSource].source.state != kStateManufacturer ||
      l.slots[l.chosenSource].source.label[0] == '<' || !l.slots[l.chosenSource].source.label[0]) {
    MessageBeep(0);
    return;
  }
  ManufacturerPropertyShow(dialog, Source().kind);
}

bool SourceCommand(HWND dialog, int id, int code) {
  if (id == kIdSourceCombo) {
    if (code == CBN_SELCHANGE && ListSourceChange(dialog, Source().kind, Source().baseName)) {
      if (L().own && L().own->sourceChanged) L().own->sourceChanged();
      ListRowsLoad(dialog);
    }
    return true;
  }
  if (id == kIdManufacturerSheet) {
    ManufacturerSheet(dialog);
    return true;
  }
  if (id != kIdPresetLast && id != kIdPresetMarked) return false;
  if (code == BN_CLICKED) PresetRadio(dialog, id);
  return true;
}

// The family's list and its own controls set up, on its page or in the dialog; the
// dialog shows first, its rows follow.
void ListInit(HWND dialog) {
  g_list = ListCtrlColumnsCreate(ListPage(dialog), PickerResources().instance, F().columns, F().layoutIni);
  g_fieldsKept = g_list && F().firstField > 0;
  if (g_fieldsKept) {
    const HWND holder = ListPage(dialog);
    ListCtrlButtonBarInit(holder, F().columns, &g_fields, F().firstField, 1);
    // The fields move in the client area of the window that holds them: their row starts
    // where the first field stands there.
    RECT first{};
    if (g_fields.edits[0] && GetWindowRect(g_fields.edits[0], &first)) {
      POINT at{first.left, first.top};
      ScreenToClient(holder, &at);
      g_fields.x = at.x;
      g_fields.y = at.y;
    }
    FieldsPlace();
  }
  F().init(dialog);
  PostMessageA(dialog, WM_COMMAND, F().loadCommand, 0);
}

void ColumnsSave() {
  if (g_list) ListCtrlColumnWidthsSave(&g_list, F().columns, F().layoutIni);
  g_list = nullptr;
  g_fieldsKept = false;
}

INT_PTR CALLBACK ListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// A page hands what its controls say to the dialog.
INT_PTR CALLBACK PageProc(HWND page, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      g_page = page;
      ListInit(g_dialog);
      return TRUE;
    case WM_DRAWITEM:
    case WM_NOTIFY:
    case WM_COMMAND:
      return ListDlgProc(g_dialog, message, wParam, lParam);
    case WM_DESTROY:
      ColumnsSave();
      if (g_page == page) g_page = nullptr;
      return FALSE;
  }
  return FALSE;
}

// The page of a tab in place of the one shown; the chosen row goes with the page.
void PageShow(HWND dialog, int32_t tab) {
  ListRun& l = L();
  const ListTabs& tabs = *l.own->tabs;
  if (tab < 0 || tab >= tabs.count) tab = 0;
  if (g_page) DestroyWindow(g_page);
  g_page = nullptr;
  l.family = tabs.pages[tab];
  l.tab = tab;
  l.chosenSource = l.chosenRow = -1;
  HWND control = GetDlgItem(dialog, tabs.control);
  TabCtrl_SetCurSel(control, tab);
  HWND page = CreateDialogParamA(PickerResources().instance, F().pageName, control, PageProc, 0);
  if (!page) return;
  TabPagePlace(control, page);
}

void Init(HWND dialog) {
  g_dialog = dialog;
  SetNewHwnd(dialog);
  CommonDialogInit(dialog, *F().common);
  SetDlgSysMenu(dialog);
  ShowWindow(GetDlgItem(dialog, kFirstPaint), SW_HIDE);
  if (const ListTabs* tabs = L().own->tabs) {
    TabItemsInsert(dialog, PickerResources().instance, tabs->control, tabs->count, tabs->titles);
    PageShow(dialog, L().start.startTab);
    return;
  }
  ListInit(dialog);
}

// Another tab: refused while the rows are loaded.
BOOL TabNotify(HWND dialog, const NMHDR* header) {
  if (header->code != TCN_SELCHANGE) return FALSE;
  const int32_t tab = static_cast<int32_t>(SendMessageA(header->hwndFrom, TCM_GETCURSEL, 0, 0));
  if (L().busy) TabCtrl_SetCurSel(header->hwndFrom, L().tab);
  else if (tab != L().tab) PageShow(dialog, tab);
  return TRUE;
}

BOOL Notify(HWND dialog, LPARAM lParam) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  const ListTabs* tabs = L().own->tabs;
  if (tabs && static_cast<int>(header->idFrom) == tabs->control && header->hwndFrom == GetDlgItem(dialog, tabs->control))
    return TabNotify(dialog, header);
  // A column resized in the list's head moves the fields with it.
  if (g_list && header->hwndFrom == ListView_GetHeader(g_list)) {
    FieldsPlace();
    return FALSE;
  }
  if (static_cast<int>(header->idFrom) != F().listControl || header->hwndFrom != g_list)
    return F().notify && F().notify(dialog, lParam) ? TRUE : FALSE;
  FieldsPlace();
  if (header->code == LVN_ITEMCHANGED && !L().busy) {
    const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
    if ((change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED)) RowPick(dialog, change->iItem);
  } else if (header->code == NM_DBLCLK && L().chosenRow >= 0) {
    F().doubleClick(dialog, reinterpret_cast<const NMITEMACTIVATE*>(lParam));
  }
  return TRUE;
}

// "Eldob" stops the worker and leaves; the worker stops at its next group, its last
// messages find no dialog.
void Cancel(HWND dialog) {
  ListRun& l = L();
  KeepRunningSet(0);
  while (F().worker && l.busy) {
    MSG pending;
    while (PeekMessageA(&pending, nullptr, 0, 0, PM_REMOVE)) {
      if (pending.message == WM_COMMAND && LOWORD(pending.wParam) == kEnded) l.busy = false;
      else DispatchMessageA(&pending);
    }
    if (l.busy) Sleep(1);
  }
  EndDialog(dialog, 0);
}

INT_PTR CALLBACK ListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  const ListFamily& f = F();
  if (message == WM_DRAWITEM) {
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
    if (item->CtlID == static_cast<UINT>(f.listControl) && item->hwndItem == g_list) {
      RowDraw(item);
      return TRUE;
    }
    if (f.drawItem && f.drawItem(dialog, item)) return TRUE;
  }
  if (message == WM_COMMAND) {
    if (f.worker && LOWORD(wParam) == kEnded) {
      Loaded(dialog);
      return TRUE;
    }
    // While the rows are loaded only "Eldob" is heard.
    if (L().busy && LOWORD(wParam) != IDCANCEL) return TRUE;
  }
  INT_PTR result = FALSE;
  if (CommonHears(message, wParam) && CommonDialogMessage(dialog, message, wParam, lParam, *f.common, &result))
    return result;
  switch (message) {
    case WM_INITDIALOG:
      Init(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam != kColumnsReset) return FALSE;
      ListCtrlColumnWidthsSet(g_list, f.widths, f.columns->columnCount);
      FieldsPlace();
      if (f.columnsReset) f.columnsReset();
      return TRUE;
    case WM_NOTIFY:
      return Notify(dialog, lParam);
    case WM_COMMAND: {
      const int id = LOWORD(wParam);
      const int code = HIWORD(wParam);
      if (SourceCommand(dialog, id, code)) return TRUE;
      if (id == f.loadCommand) {
        ListRowsLoad(dialog);
        return TRUE;
      }
      if (id == IDCANCEL) {
        Cancel(dialog);
        return TRUE;
      }
      return f.command(dialog, id, code) ? TRUE : FALSE;
    }
    case WM_DESTROY:
      if (g_page) DestroyWindow(g_page);
      ColumnsSave();
      if (f.destroy) f.destroy();
      g_dialog = nullptr;
      return FALSE;
  }
  return FALSE;
}

void UnitsClose() {
  for (int32_t& unit : Selection().run.allUnits) {
    if (unit >= 0) DataBaseUnitCloseQuiet(unit);
    unit = -1;
  }
}

}  // namespace

void ListRowsLoad(HWND dialog) {
  ListRun& l = L();
  const ListFamily& f = F();
  if (!g_list || l.busy) return;
  KeepRunningSet(1);
  l.busy = true;
  l.chosenSource = l.chosenRow = -1;
  l.selected = -1;
  f.loadBegin(dialog);
  ListCtrlRowsReset(g_list, f.columns, 0, -1);
  SendMessageA(g_list, LVM_DELETEALLITEMS, 0, 0);
  l.pending = SourcesOfCode(dialog);
  if (f.worker) {
    WorkerStart(dialog);
    return;
  }
  SourcesList(dialog);
  Loaded(dialog);
}

bool ListLoading() { return L().busy; }
HWND ListPage(HWND dialog) { return g_page ? g_page : dialog; }
int32_t ListTab() { return L().tab; }
int32_t ListChosenSource() { return L().chosenSource; }
int32_t ListChosenRow() { return L().chosenRow; }
const ListSlot& ListSlotAt(int32_t source) { return L().slots[source]; }

INT_PTR AllSourcesListRun(HWND owner, const ListFamily& family) {
  Run& r = Selection().run;
  ListRun& l = L();
  const FamilySource& source = *family.common->family;
  if (CatalogueSourceOpen(owner, r.callerFlags, source.kind, source.catalogueType, source.baseName,
                          source.identification) != 0)
    return 0;
  l.family = l.own = &family;
  l.tab = 0;
  g_page = nullptr;
  for (ListSlot& slot : l.slots) slot = ListSlot{};
  std::memset(l.read, 0, sizeof l.read);
  l.start = ListStart{};
  l.busy = false;
  l.chosenSource = l.chosenRow = -1;
  family.runBegin(owner, &l.start);

  AllSourcesBegin(source.kind);
  const HWND previousOwner = GetDatabaseHwnd();
  INT_PTR result = DialogBoxParamA(PickerResources().instance, family.dialogName, owner, ListDlgProc, 0);
  // The worker's end reaches the dialog before the worker has returned, and the caller
  // may free the picker as soon as the run is over.
  WorkerThreadStartedRelease();
  SetNewHwnd(previousOwner);
  if (QualifiedKindState* state = KindState(source.kind)) state->SelectFromAll = r.code == kCodeAll ? 1 : 0;

  // The page shown at the end gives the result.
  const ListFamily& shown = F();
  if (result <= 0 || l.chosenSource < 0 || l.chosenRow < 0 || !shown.taken()) result = 0;
  if (result > 0) {
    const ListSlot& slot = l.slots[l.chosenSource];
    if (AllSourcesEnd(source.kind, source.catalogueType, source.baseName, source.identification, slot.source.label,
                      shown.reopen()) != 0)
      result = 0;
    else
      shown.resultKeep(l.chosenSource, ListSourceResultFile(slot.source, source.baseName));
  }
  if (result <= 0) UnitsClose();
  family.runEnd(owner);
  return result > 0 ? 1 : 0;
}

void ListBusyShow(HWND dialog, int control, HWND* busy) {
  if (!*busy || !IsWindow(*busy)) {
    *busy = BusyAnimationShow(dialog, control);
    return;
  }
  ShowWindow(GetDlgItem(dialog, control), SW_SHOW);
  ShowWindow(*busy, SW_SHOW);
  Animate_Play(*busy, 0, 0xFFFF, static_cast<UINT>(-1));
}

void ListTextSet(char* to, size_t size, const char* text) {
  std::memset(to, 0, size);
  if (text) std::memcpy(to, text, strnlen(text, size - 1));
}

namespace {

constexpr int kCaseCheck = 32102, kWarningCheck = 32103;

struct CaseSettings {
  int32_t exact;
  int32_t warningOff;
};

// Each click flips the value the box shows; the case box shows the inverse of the word.
INT_PTR CALLBACK CaseSettingsProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* s = reinterpret_cast<CaseSettings*>(GetWindowLongPtrA(dialog, GWLP_USERDATA));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      s = reinterpret_cast<CaseSettings*>(lParam);
      CheckDlgButton(dialog, kCaseCheck, s->exact ? BST_UNCHECKED : BST_CHECKED);
      CheckDlgButton(dialog, kWarningCheck, s->warningOff ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCaseCheck: s->exact = !s->exact; return TRUE;
        case kWarningCheck: s->warningOff = !s->warningOff; return TRUE;
        case IDOK: EndDialog(dialog, 1); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

}  // namespace

bool ListCaseSettingsShow(HWND dialog, int32_t kind) {
  QualifiedKindState* state = KindState(kind);
  if (!state) return false;
  CaseSettings s{state->ABCabc, state->LifeWay};
  if (DialogBoxParamA(PickerResources().instance, "ListasKivalasztasABCSet_Box", dialog, CaseSettingsProc,
                      reinterpret_cast<LPARAM>(&s)) != 1)
    return false;
  state->LifeWay = s.warningOff;
  if (s.exact == state->ABCabc) return false;
  state->ABCabc = s.exact;
  return true;
}

bool ListCaseExact(int32_t kind) {
  const QualifiedKindState* state = KindState(kind);
  return state && state->ABCabc != 0;
}

bool ListFieldContains(const char* field, size_t size, const char* pattern, bool caseExact) {
  const std::string text(field, strnlen(field, size));
  return !text.empty() && IsTextInText(text.c_str(), pattern, caseExact ? 1 : 0) == 0;
}

int32_t ListLastSourceCode() {
  const Run& r = Selection().run;
  return r.previousActive                 ? kCodeManufacturer
         : (r.callerFlags & kFlagCentral)   ? kCodeCentral
         : (r.callerFlags & kFlagWorkplace) ? kCodeWorkplace
                                            : kCodeProject;
}

void ListStartFromRun(ListStart* start) {
  const Run& r = Selection().run;
  start->startCode = r.code;
  start->lastCode = r.startFromMarked ? ListLastSourceCode() : r.code;
  ListTextSet(start->lastManufacturer, sizeof start->lastManufacturer, r.previousName);
}

void ListFlagSave(HWND owner, int32_t kind, const char* key, bool stored, bool now) {
  int32_t on = stored;
  Shell().flagSave(owner, kind, key, &on, now ? 1 : 0);
}

}  // namespace catpicker
