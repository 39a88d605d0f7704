// The right half of the project tree pages window: the pages a tree node lists, each
// row's drawing and colours, and the opening of a page, which switches to the page's
// field, writes the page into that field's state record and starts the module that
// edits pages of its kind (or sends the running module to the page).
#include <cstdio>
#include <cstring>

#include "frame/list_ctrl.h"
#include "plandata/field_groups.h"
#include "context/running_module.h"
#include "projecttree_internal.h"
#include "records/records.h"
#include "context/shell_context.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_data.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace volmark {
namespace {

// This value is handed to IsDiffrent to ask whether changed pages are to be shown, while the next
// one is a bit mask tested against DifferenceWord() for the marker colours and marks.
constexpr int32_t kDifferenceDisplay = 4;
constexpr int32_t kConstructionState = 0x10000;
constexpr int32_t kIec61850Option = 0x400;
constexpr int32_t kCommunicationModule = 32120;
constexpr int32_t kStatePlanKind = 7;   // the field state record's current plan kind

// Carries the list's handle to ListAll, whose signature has room for the field alone.
// ProjectTreeNodeSelect sets it before it walks any fields.
HWND g_list = nullptr;

// Takes a zero-based field. Without a title table, or with an index out of range, the answer is
// false; a field counts as in use when its flag is exactly 2.
bool InUse(int32_t field) {
  const FieldTitleTable* titles = ProjectTree().titles;
  return titles && field >= 0 && field < kProjectFields && titles->flag[field] == 2;
}

int ListAll(int field) {
  ProjectTreeFieldList(g_list, field, 0, 0);
  return 0;
}

// The page has to be in the last field and of kind 8, and match both the store and the page
// remembered in the tree's state. The store is compared with the low byte of communicationPlan, so
// a plan value of 0x0203 matches store 3; a plan of zero or less matches nothing.
bool IsCommunicationPage(const ProjectPageEntry& e) {
  const ProjectTreeState& g = ProjectTree();
  return e.fieldIndex == kProjectFields - 1 && e.kind == 8 && g.communicationPlan > 0 &&
         e.store == (g.communicationPlan & 0xFF) && e.page == g.communicationPage;
}

bool IecSystem() { return ShellHost() && (ShellHost()->SystemOptionBits & kIec61850Option); }

void CellDraw(HDC dc, const RECT& row, int32_t left, int32_t width, const char* text) {
  // The fitting writes its ellipsis into the buffer: the text is copied, at most the
  // buffer's worth of it.
  char buffer[300] = {};
  // At most 299 bytes go into the zeroed buffer, so the last byte stays zero and the strlen below
  // finds an end even for a longer text.
  std::memcpy(buffer, text, strnlen(text, sizeof buffer - 1));
  RECT cell{left + 2, row.top, left + width - 2, row.bottom};
  // The two-pixel margins on each side leave nothing to draw in a column of four pixels or less.
  if (cell.right <= cell.left) return;
  TextDrawFitted(dc, buffer, static_cast<int32_t>(std::strlen(buffer)), sizeof buffer, &cell,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
}

// The difference mark of a changed page, or the marker status of its marker word.
void MarkCellDraw(HDC dc, const RECT& row, int32_t left, int32_t width, const ProjectPageEntry& e, bool changed,
                  bool markers) {
  const RECT cell{left + 2, row.top, left + width - 2, row.bottom};
  if (cell.right <= cell.left) return;
  // A changed page shows its difference mark even if it also has a marker word; the marker status
  // appears when the page does not count as changed.
  if (changed) DifferenceMarkDraw(dc, &cell);
  else if (markers && e.markerWord != 0) MarkedListStatusDraw(dc, &cell, e.markerWord, 1);
}

// The field state record of the page's field as the module will find it: the field made
// current and its "Mezo.Sta" loaded unless it is loaded already.
void FieldStateTake(int32_t field) {
  // Here the field is one-based, as CurrentFieldNumber() gives it. A record already loaded for the
  // current field is kept as it stands, since reading the file again would overwrite what the
  // record holds.
  Ell& ell = EllRecord();
  uint8_t* settings = MainSettingsRecord();
  if (field == CurrentFieldNumber() && ell.PageFlags[1]) return;
  if (field != CurrentFieldNumber()) {
    settings[kSettingsCurrentField] = static_cast<uint8_t>(field);
    settings[0] = 1;
    // The record still holds the previous field's state, so it must not count as loaded until the
    // new one has been copied in.
    ell.PageFlags[1] = 0;
  }
  FieldProjectSync();
  FieldUnitState& unit = FieldUnit();
  // The field unit's current field and open flag are borrowed for the load and put back
  // afterwards, so the unit's own field is the same after the call as before.
  const int32_t current = unit.currentField;
  const int32_t open = unit.fieldOpen;
  unit.currentField = field;
  unit.fieldOpen = 1;
  FieldStateRecord record{};
  // The flag is cleared on both sides of the load, so that neither an earlier state nor this
  // temporary one stays marked as loaded.
  ProjectState().fieldStateLoaded = 0;
  FieldStateLoad(record);
  ProjectState().fieldStateLoaded = 0;
  unit.fieldOpen = open;
  unit.currentField = current;
  if (ell.PageFieldRecord) std::memcpy(ell.PageFieldRecord, &record, sizeof record);
  ell.PageFlags[1] = 1;
}

void ListClear(HWND list) {
  ProjectTreeState& g = ProjectTree();
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  // The list record and the tree state each keep a row count. Both must change together with the
  // control's rows, here and wherever rows are added or deleted.
  g.list.rowCount = 0;
  g.list.currentRow = -1;
  g.rowCount = 0;
  g.changedCount = 0;
}

// A field read again: its rows leave the list with its entries (a node selected during
// the load may have listed them), and its item loses its branches.
void FieldClear(HWND dialog, HWND list, int32_t field) {
  ProjectTreeState& g = ProjectTree();
  // Goes from the last row to the first, so that deleting a row does not shift the ones still to
  // be visited.
  for (int32_t i = static_cast<int32_t>(SendMessageA(list, LVM_GETITEMCOUNT, 0, 0)) - 1; i >= 0; --i) {
    LVITEMA item{};
    item.mask = LVIF_PARAM;
    item.iItem = i;
    if (!SendMessageA(list, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) continue;
    const int32_t code = static_cast<int32_t>(item.lParam);
    // A row code holds the zero-based field in its low byte and the entry's index in its upper 16
    // bits: 0x00050003 is entry 5 of field index 3.
    if (code == kTreeEmptyRow || (code & 0xFF) != field) continue;
    ProjectPageEntry e{};
    // The entry is fetched while the field's page list still exists, because its changed flag
    // decides whether the changed count drops too.
    ProjectPageGet(field, (code >> 16) & 0xFFFF, &e);
    SendMessageA(list, LVM_DELETEITEM, static_cast<WPARAM>(i), 0);
    --g.list.rowCount;
    --g.rowCount;
    if (e.changed) --g.changedCount;
    // Deleting a row moves the rows below it up, so a remembered row number could point at another
    // page.
    g.list.currentRow = -1;
  }
  ProjectPageListClear(field);
  HWND tree = GetDlgItem(dialog, kTreeControl);
  // A field without an item in the tree has no branches to remove. Otherwise the first child is
  // deleted until none is left, and the field's own item stays.
  if (field < 0 || field >= kProjectFields || !g.fieldItem[field]) return;
  while (HTREEITEM child = TreeView_GetChild(tree, g.fieldItem[field])) TreeView_DeleteItem(tree, child);
}

}  // namespace

// Appends to whatever the list already holds, so several fields can be listed one after another;
// the caller clears the list first when it wants a fresh one. The field is zero-based.
void ProjectTreeFieldList(HWND list, int32_t field, int32_t nodeKind, int32_t store) {
  ProjectTreeState& g = ProjectTree();
  for (int32_t index : ProjectTreeFieldEntries(field, nodeKind, store)) {
    ProjectPageEntry e{};
    ProjectPageGet(field, index, &e);
    ListCtrlRowAppend(list, &g.list, ProjectTreeRowCode(field, index));
    ++g.rowCount;
    if (e.changed) ++g.changedCount;
  }
}

void ProjectTreeNodeSelect(HWND dialog, int32_t code) {
  ProjectTreeState& g = ProjectTree();
  // Selecting the same node again does nothing. A caller that wants the rows rebuilt must first
  // set selectedNode to another value, as the kTreeListSelectionList action does with -1.
  if (code == g.selectedNode) return;
  g.selectedNode = code;
  // The selected row goes with the old rows, so the open button is disabled until a row is
  // selected again.
  g.selectedRow = -1;
  EnableWindow(GetDlgItem(dialog, kTreeOpenPageButton), FALSE);
  HWND list = GetDlgItem(dialog, kPageListControl);
  g_list = list;
  ListClear(list);
  // The node code packs the one-based field in bits 0-7, the store in bits 8-15, the kind in bits
  // 16-20 and the group in bits 21-27. For example 0x00020304 is field 4, store 3, kind 2, and
  // lists field index 3; 0x00400000 has field 0 and group 2, and lists the whole group.
  const int32_t kind = (code >> 16) & 0x1F, store = (code >> 8) & 0xFF, field = code & 0xFF;
  const int32_t group = (code >> 21) & 0x7F;
  if (field != 0) {
    ProjectTreeFieldList(list, field - 1, kind, store);
  } else if (FieldGroupsInUse() <= 0) {
    // Without groups the last field comes first, followed by the others in ascending order.
    if (InUse(kProjectFields - 1)) ListAll(kProjectFields - 1);
    for (int32_t f = 0; f < kProjectFields - 1; ++f)
      if (InUse(f)) ListAll(f);
  } else if (group != 0) {
    // Groups in the node code count from one; a number above kFieldGroupCount stands for the
    // fields that belong to no group.
    ForEachFieldInGroup(ListAll, group - 1 >= kFieldGroupCount ? kFieldsWithoutGroup : group, 0);
  } else {
    // The loader may build the group table again meanwhile: the order is walked as a copy.
    for (const int index : FieldGroupTableOrder()) ForEachFieldInGroup(ListAll, index + 1, 0);
    ForEachFieldInGroup(ListAll, kFieldsWithoutGroup, 0);
  }
  ProjectTreeStatusShow(dialog);
}

// The meaning of the argument depends on the action: a pointer to a page entry, to a title table
// or to a name table, a node code, or a field index. Actions that need no argument ignore it.
void ProjectTreeListAction(HWND dialog, WPARAM action, LPARAM argument) {
  ProjectTreeState& g = ProjectTree();
  HWND list = GetDlgItem(dialog, kPageListControl);
  switch (action) {
    case kTreeListClear:
      // Empties the rows and their counts; the page entries and the tree items stay, so the rows
      // can be listed again.
      ListClear(list);
      break;
    case kTreeListReset:
      // Rows, entries and items go in one step: a row listed from an old item between
      // them would name an entry that is gone, or one of the reloaded pages twice.
      ListClear(list);
      ProjectPageListsClear();
      TreeView_DeleteAllItems(GetDlgItem(dialog, kTreeControl));
      for (int32_t f = 0; f < kProjectFields; ++f) {
        g.fieldLoaded[f] = false;
        // Deleting all tree items makes these handles invalid, so they are dropped in the same
        // step; FieldClear takes a null handle as a field without an item.
        g.fieldItem[f] = nullptr;
      }
      for (bool& inserted : g.groupInserted) inserted = false;
      g.treeComplete = false;
      break;
    case kTreeListPage: {
      const auto* entry = reinterpret_cast<const ProjectPageEntry*>(argument);
      if (!entry) break;
      const int32_t field = entry->fieldIndex;
      // The index is taken before the append and goes into the row code together with the field,
      // which is how drawing and opening find the entry again.
      const int32_t index = ProjectPageRewind(field);
      ProjectPageAppend(field, *entry);
      ListCtrlRowAppend(list, &g.list, ProjectTreeRowCode(field, index));
      ++g.rowCount;
      if (entry->changed) ++g.changedCount;
      break;
    }
    case kTreeListStatus:
      ProjectTreeStatusShow(dialog);
      break;
    case kTreeListNodeSelect:
      ProjectTreeNodeSelect(dialog, static_cast<int32_t>(argument));
      break;
    case kTreeListTitles:
      // The table is copied whole, so the window does not depend on the sender's memory after the
      // call; the same holds for the names below.
      if (g.titles && argument) *g.titles = *reinterpret_cast<const FieldTitleTable*>(argument);
      break;
    case kTreeListNames:
      if (argument) g.names = *reinterpret_cast<const FieldNameTable*>(argument);
      break;
    case kTreeListSettings:
      TreeSettingsLoad();
      break;
    case kTreeListFieldClear:
      FieldClear(dialog, list, static_cast<int32_t>(argument));
      break;
    case kTreeListSelectionList: {
      HWND tree = GetDlgItem(dialog, kTreeControl);
      TVITEMA item{};
      item.mask = TVIF_PARAM;
      item.hItem = TreeView_GetSelection(tree);
      if (!item.hItem || !TreeView_GetItem(tree, &item)) break;
      // Resetting the remembered node gets past the early return in ProjectTreeNodeSelect, so the
      // rows are built again for the node that is already selected.
      g.selectedNode = -1;
      ProjectTreeNodeSelect(dialog, static_cast<int32_t>(item.lParam));
      break;
    }
  }
}

// The first matching case wins: selection, focus, empty row, changed page, then the marker word. A
// selected row that is also changed is therefore drawn in the selection colours.
void ProjectTreeRowColours(bool selected, bool focus, bool empty, bool differences, bool changed, bool markers,
                           int32_t markerWord, COLORREF* text, COLORREF* background) {
  // Bits 0 and 2 win over bits 1 and 3, and higher bits count when none of those four is set: 0x6
  // gives the red tint, 0x12 the green and 0x10 the yellow. Being unsigned, a word with its top
  // bit set still passes the test against 16.
  const uint32_t word = static_cast<uint32_t>(markerWord);
  *text = RGB(0, 0, 0);
  if (selected) {
    *text = RGB(255, 255, 255);
    *background = RGB(0, 0, 127);
  } else if (focus) {
    *background = RGB(127, 127, 127);
  } else if (empty) {
    *text = RGB(255, 0, 0);
    *background = RGB(192, 192, 192);
  } else if (differences && changed) {
    *background = RGB(255, 180, 180);
  } else if (markers && (word & 0x5)) {
    *background = RGB(255, 220, 220);
  } else if (markers && (word & 0xA)) {
    *background = RGB(220, 255, 220);
  } else if (markers && word >= 16) {
    *background = RGB(255, 255, 168);
  } else {
    *background = GetSysColor(COLOR_WINDOW);
  }
}

void ProjectTreeRowTexts(const ProjectPageEntry& e, char texts[6][260]) {
  const ProjectTreeState& g = ProjectTree();
  for (int32_t i = 0; i < 6; ++i) texts[i][0] = 0;
  const int32_t field = e.fieldIndex + 1;
  AppendFieldPrefix(texts[0]);
  // A field number outside the slots leaves the cell with just the prefix, so the name table is
  // not read beyond its end.
  if (field >= 1 && field <= kFieldSlots) {
    // The window's copy: the loader rewrites the shared table at each load.
    const size_t used = std::strlen(texts[0]);
    std::snprintf(texts[0] + used, 260 - used, "%.*s", static_cast<int>(sizeof g.names.designation[0]),
                  g.names.designation[field - 1]);
  }
  // The precision limits the read to the size of the field, so a name that fills it without a
  // closing zero is still handled. The same bound is used for the place and the title.
  std::snprintf(texts[1], 260, "%.*s", static_cast<int>(sizeof e.planName), e.planName[0] ? e.planName : g.noneText);
  // The offset shifts the number shown, not the stored page: page 3 with offset 10 and a total of
  // 20 reads "13./20.".
  std::snprintf(texts[2], 260, "%i./%i.", e.page + e.numberOffset, static_cast<int>(e.total));
  // The communication page shows its own text in place of its kind's name. Kinds above 10 have no
  // entry in kindNames and leave the cell empty.
  if (IsCommunicationPage(e)) std::snprintf(texts[3], 260, "%s", g.communicationText);
  else if (e.kind <= 10) std::snprintf(texts[3], 260, "%s", g.kindNames[e.kind]);
  if (e.kind == 5 || e.kind == 6) std::snprintf(texts[4], 260, "%.*s", static_cast<int>(sizeof e.place), e.place);
  std::snprintf(texts[5], 260, "%.*s", static_cast<int>(sizeof e.title), e.title);
}

void ProjectTreeRowDraw(const DRAWITEMSTRUCT* item) {
  ProjectTreeState& g = ProjectTree();
  if (!item || item->CtlType != ODT_LISTVIEW || static_cast<int32_t>(item->CtlID) != kPageListControl) return;
  // The count is held between 1 and 7, the size of the width array.
  const int32_t columns = g.list.columnCount < 1 ? 1 : g.list.columnCount > 7 ? 7 : g.list.columnCount;
  int32_t widths[7] = {};
  for (int32_t i = 0; i < columns; ++i) {
    widths[i] = static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    // A width the control reports as zero is replaced by the one kept in the list record.
    if (widths[i] <= 0) widths[i] = g.list.currentWidths[i];
  }
  const int32_t data = static_cast<int32_t>(item->itemData);
  ProjectPageEntry e{};
  bool empty = data == kTreeEmptyRow;
  if (!empty) {
    ProjectPageGet(data & 0xFF, (data >> 16) & 0xFFFF, &e);
    // An entry whose field index lies outside the project's fields is drawn like the empty row,
    // before its texts are looked up.
    empty = e.fieldIndex >= kProjectFields;
  }
  const bool differences = IsDiffrent(kDifferenceDisplay) != 0;
  const bool markers = (DifferenceWord() & kConstructionState) != 0;
  COLORREF text = 0, background = 0;
  ProjectTreeRowColours(item->itemState & ODS_SELECTED, item->itemState & ODS_FOCUS, empty, differences,
                        e.changed != 0, markers, e.markerWord, &text, &background);
  HDC dc = item->hDC;
  const RECT row = item->rcItem;
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &row, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, text);
  if (empty) {
    // The message takes the full width of the row, regardless of the columns.
    CellDraw(dc, row, row.left, row.right - row.left, TreeText(280));
    return;
  }
  char texts[6][260];
  ProjectTreeRowTexts(e, texts);
  int32_t left = row.left;
  for (int32_t i = 0; i < columns && i < 6; ++i) {
    CellDraw(dc, row, left, widths[i], texts[i]);
    left += widths[i];
  }
  // After six columns the left edge stands at the seventh, which holds a mark instead of text.
  if (columns == 7) MarkCellDraw(dc, row, left, widths[6], e, differences && e.changed, markers);
}

void ProjectTreeRowSelected(HWND dialog, LPARAM data) {
  ProjectTreeState& g = ProjectTree();
  const int32_t code = static_cast<int32_t>(data);
  g.selectedRow = code;
  // The button follows the same test ProjectTreePageOpen makes: a negative code or the empty row
  // opens nothing.
  EnableWindow(GetDlgItem(dialog, kTreeOpenPageButton), code >= 0 && code != kTreeEmptyRow);
}

void ProjectTreeRowMenu(HWND dialog) {
  HMENU popup = CreatePopupMenu();
  if (!popup) return;
  char host[64] = "Dupla...";
  if (ShellHost() && ShellHost()->BaseResourceInstance) {
    // Loaded into a separate buffer, so a failed load leaves the built-in text in place.
    char loaded[64] = {};
    if (LoadStringA(ShellHost()->BaseResourceInstance, 208, loaded, sizeof loaded) > 0)
      std::snprintf(host, sizeof host, "%s", loaded);
  }
  char text[128] = {};
  std::snprintf(text, sizeof text, "%s\t %s", TreeText(279), host);
  // The item carries the button's command number, so the dialog receives the same command from
  // either; it is greyed while the loader is busy.
  AppendMenuA(popup, MF_STRING | (ProjectTree().busy ? MF_GRAYED : MF_ENABLED), kTreeOpenPageButton, text);
  POINT cursor{};
  GetCursorPos(&cursor);
  TrackPopupMenu(popup, TPM_RIGHTBUTTON, cursor.x, cursor.y, 0, dialog, nullptr);
  DestroyMenu(popup);
}

void ProjectTreePageOpen(HWND dialog) {
  ProjectTreeState& g = ProjectTree();
  if (g.busy) return;
  const int32_t row = g.selectedRow;
  if (row < 0 || row == kTreeEmptyRow) {
    MessageBeep(MB_OK);
    return;
  }
  ShowWindow(dialog, SW_HIDE);
  ProjectPageEntry e{};
  ProjectPageGet(row & 0xFF, (row >> 16) & 0xFFFF, &e);
  // The entry's numbers are checked before any state is touched: kinds 0 to 10 and pages 1 to 512
  // can be opened.
  if (e.fieldIndex < 0 || e.fieldIndex > kProjectFields - 1 || e.kind > 10 || e.page < 1 || e.page > 512) return;
  // Without a title table the test for a field in use is skipped. A page of kind 5 or 6 is also
  // refused when its store is 255.
  if ((g.titles && !InUse(e.fieldIndex)) || ((e.kind == 5 || e.kind == 6) && e.store == 255)) {
    MessageBeep(MB_ICONEXCLAMATION);
    return;
  }
  const int32_t field = e.fieldIndex + 1;
  const bool communication = IecSystem() && IsCommunicationPage(e);
  HWND drawing = TreeCommandWindow();
  if (!g.ownDatabaseStart) {
    uint8_t* state = EllRecord().PageFieldRecord;
    int32_t parameter = 0;
    // A communication page needs its own module, so while another module is active the direct jump
    // is ruled out even within the same field.
    const bool elsewhere = communication && ActiveModuleCommand() != kCommunicationModule;
    // If the page is in the current field and ProjectTreeGoToPage accepts it for the current plan
    // kind, the running module is sent to the page and the field state is not loaded again.
    if (field == CurrentFieldNumber() && state && !elsewhere &&
        ProjectTreeGoToPage(e, state[kStatePlanKind], &parameter)) {
      PostMessageA(drawing, WM_COMMAND, kTreeGoToPage, parameter);
      return;
    }
    // The running module ends its run before the page's module starts.
    SendMessageA(ShellMainWindow(), WM_COMMAND, kModuleEndRequest, 0);
  }
  // The state must be taken before the page is written into it, since the load copies a whole
  // record over the old one and would wipe out a page written earlier.
  FieldStateTake(field);
  if (uint8_t* state = EllRecord().PageFieldRecord) {
    ProjectTreePageWrite(e, state);
    state[0] = 1;
  }
  const int32_t command = communication ? kCommunicationModule : ProjectTreeModuleCommand(e.kind);
  // Posted, so the module's start is handled after this function has returned, when the record
  // already names the page.
  PostMessageA(drawing, WM_COMMAND, static_cast<WPARAM>(command), 0);
}

}  // namespace volmark
