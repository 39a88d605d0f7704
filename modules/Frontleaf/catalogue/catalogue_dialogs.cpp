// The function type catalogue's boxes: selection, editor, entry and sort.
#include "catalogue/catalogue_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "logicalnodes/lnode_class_lists.h"
#include "frame/list_ctrl.h"
#include "frame/module_shell.h"
#include "logicalnodes/function_rows.h"
#include "functions/function_types.h"
#include "list_control.h"
#include "logicalnodes/lnode_classes.h"
#include "paths.h"
#include "stores/record_text.h"
#include "volmarkmain.h"
#include "win32_commctrl.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "win32_user_menus.h"

using namespace modulekit;

namespace {

constexpr int kList = logicalnodes::kFunctionListControl;
constexpr int kEditCatalogue = 1614, kNew = 1614, kChange = 1616, kInsert = 1636, kDelete = 1615, kSort = 10215;
constexpr int kHelp = 2082;
constexpr int kCode = 32101, kText = 32102, kDescription = 32103, kClass = 19980, kGroups = 32110, kClasses = 32120;
constexpr int32_t kSelectHelp = 314, kEditHelp = 315, kEntryHelp = 316;
constexpr int32_t kDuplicateMessage = 860, kOverflowMessage = 861, kModifyTitle = 862;
constexpr int32_t kMenuNew = 864, kMenuChange = 865, kMenuDelete = 866, kMenuInsert = 867;
constexpr int32_t kStopIcon = 16, kQuestionIcon = 32;
constexpr int32_t kColumnTitles = 14690;
constexpr const char* kUserList = "TarvoWin32\\UserSettings\\UserList.ini";

std::string Field(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }
void Beep() { MessageBeep(0); }

std::string TypeName(const logicalnodes::FunctionTypeEntry& e) {
  return Field(e.ANSICode, sizeof e.ANSICode) + "-[" + Field(e.ANSIText, sizeof e.ANSIText) + "]";
}

std::string ModuleString(int32_t id) {
  char text[512] = "";
  LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), text, sizeof text);
  return text;
}

std::string Formatted(int32_t id, const std::string& argument) {
  char text[2048] = "";
  std::snprintf(text, sizeof text, ModuleString(id).c_str(), argument.c_str());
  return text;
}

void Help(int32_t topic) {
  char file[MAX_PATH] = "";
  SetSystemHelpName("Baylogic-CoverPage", file, sizeof file);
  HtmlHelpA(GetDesktopWindow(), file, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

ListControlDesc& SelectRecord() {
  static const int32_t widths[3] = {60, 50, 200};
  static ListControlDesc record = ListCtrlRecordMake("FunctionGet", 3, kColumnTitles, kList, widths);
  return record;
}
ListControlDesc& EditRecord() {
  static const int32_t widths[3] = {60, 50, 200};
  static ListControlDesc record = ListCtrlRecordMake("FunctionSet", 3, kColumnTitles, kList, widths);
  return record;
}

// One catalogue list of a box: its control, the image it shows and its current row.
struct CatalogueList {
  HWND list = nullptr;
  ListControlDesc* record = nullptr;
  FunctionCatalogueImage* image = nullptr;
  int32_t current = 0;
  bool dragging = false;
};
CatalogueList g_select, g_edit;
// The editor's work copy, and the entry box's row (-1 a new entry, else the changed one).
FunctionCatalogueImage g_work;
int32_t g_entryRow = -1;
// The sort box's remembered choice and the table it sorts.
int32_t g_sortKey = kSortByCode, g_sortDirection = kSortAscending;
struct SortTable {
  int32_t count;
  logicalnodes::FunctionTypeEntry* entries;
};

void ListFill(CatalogueList& c) {
  if (!c.list || !c.image) return;
  const int32_t count = c.image->count;
  c.current = count == 0 ? 0 : std::clamp(c.current, 0, count - 1);
  ListCtrlRowsReset(c.list, c.record, count, count ? c.current : -1);
  if (count) ListView_SetItemState(c.list, c.current, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

std::vector<int32_t> Selected(const CatalogueList& c) {
  std::vector<int32_t> rows;
  for (int32_t i = 0; c.list && c.image && i < c.image->count; ++i)
    if (ListView_GetItemState(c.list, i, LVIS_SELECTED) & LVIS_SELECTED) rows.push_back(i);
  return rows;
}

void Create(HWND dialog, CatalogueList& c, ListControlDesc& record, FunctionCatalogueImage& image) {
  c = CatalogueList{};
  c.record = &record;
  c.image = &image;
  c.list = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &record, kUserList);
  c.current = std::max(0, record.currentRow);
  ListFill(c);
}

bool Draw(const CatalogueList& c, const DRAWITEMSTRUCT* item) {
  if (!item || item->CtlID != static_cast<UINT>(kList) || !c.image) return false;
  logicalnodes::FunctionListState state;
  for (int col = 0; col < 3; ++col) state.widths[col] = ListView_GetColumnWidth(c.list, col);
  state.currentRow = c.current;
  logicalnodes::DrawFunctionTypeRow(item, c.list, state, c.image->entries.data(), c.image->count, false);
  return true;
}

bool Measure(LPARAM lParam) {
  auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
  if (!measure || measure->CtlID != static_cast<UINT>(kList)) return false;
  measure->itemHeight *= 3;
  return true;
}

// The row that became current; a row beyond the count beeps.
void CurrentTaken(CatalogueList& c, const NMHDR* header) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if (!(change->uNewState & LVIS_FOCUSED) || change->iItem < 0) return;
  if (change->iItem >= c.image->count) return Beep();
  c.current = change->iItem;
}

void Destroyed(CatalogueList& c) {
  if (c.record) c.record->currentRow = c.current;
  if (c.list) ListCtrlColumnWidthsSave(&c.list, c.record, kUserList);
  c = CatalogueList{};
}

// ---- The selection box.

// OK in the add mode: the selected types that the working list lacks, up to its limit.
void SelectionTake(HWND dialog) {
  FunctionChoice* result = FunctionSelectionResult();
  if (!result) return void(EndDialog(dialog, 0));
  const logicalnodes::FunctionWorkingList& working = logicalnodes::PlanwiseFunctions().list;
  const int32_t listed = std::clamp(working.count, 0, logicalnodes::kFunctionListLimit);
  *result = FunctionChoice{};
  std::string duplicates, overflow;
  const auto collect = [](std::string& into, const std::string& what) { into += (into.empty() ? "" : ", ") + what; };
  for (int32_t row : Selected(g_select)) {
    const logicalnodes::FunctionTypeEntry& e = g_select.image->entries[static_cast<size_t>(row)];
    if (listed + result->count >= logicalnodes::kFunctionListLimit) {
      collect(overflow, TypeName(e));
      continue;
    }
    bool known = false;
    for (int32_t i = 0; i < listed && !known; ++i) known = SameFunctionType(working.entries[i], e);
    if (known)
      collect(duplicates, TypeName(e));
    else
      FunctionEntryCopy(result->entries[result->count++], e);
  }
  if (!duplicates.empty() || !overflow.empty()) {
    std::string text;
    if (!duplicates.empty()) text = Formatted(kDuplicateMessage, duplicates);
    if (!duplicates.empty() && !overflow.empty()) text += "\n";
    if (!overflow.empty()) text += Formatted(kOverflowMessage, overflow);
    const int32_t answer = VolmarkBoxQuestion(dialog, nullptr, 0, text.c_str(), kStopIcon, 3);
    if (answer == IDNO) return;  // the user chooses again
    if (answer == IDCANCEL) return void(EndDialog(dialog, 0));
  }
  EndDialog(dialog, 1);
}

void SelectionOk(HWND dialog) {
  if (FunctionSelectionMode() < 0) return SelectionTake(dialog);
  FunctionChoice* result = FunctionSelectionResult();
  const FunctionCatalogueImage& image = FunctionCatalogue();
  if (!result || image.count == 0) return Beep();
  *result = FunctionChoice{};
  FunctionEntryCopy(result->entries[0], image.entries[static_cast<size_t>(std::clamp(g_select.current, 0, image.count - 1))]);
  result->count = 1;
  EndDialog(dialog, 1);
}

// 1614: the catalogue edited on a copy; a changed copy becomes the catalogue and is saved.
void CatalogueEdit(HWND dialog) {
  g_work = FunctionCatalogue();
  if (DialogBoxParamA(ModuleResourceInstance(), kFunctionEditTemplate, dialog, FunctionCatalogueEditDlgProc, 0) == 1 &&
      FunctionCatalogueDiffers(g_work, FunctionCatalogue())) {
    FunctionCatalogue() = g_work;
    FunctionCatalogueWrite();
    ListFill(g_select);
  }
  g_work = FunctionCatalogueImage{};
}

// ---- The editor.

void EditOkUpdate(HWND dialog) {
  EnableWindow(GetDlgItem(dialog, IDOK), FunctionCatalogueDiffers(g_work, FunctionCatalogue()));
}

void EditRefill(HWND dialog) {
  ListFill(g_edit);
  EditOkUpdate(dialog);
}

INT_PTR EntryBox(HWND dialog, int32_t row) {
  g_entryRow = row;
  return DialogBoxParamA(ModuleResourceInstance(), kFunctionEntryTemplate, dialog,
                         row < 0 ? FunctionTypeNewDlgProc : FunctionTypeModifyDlgProc, 0);
}

void EntryNew(HWND dialog, bool insert) {
  if (!FunctionCatalogueWritable()) return Beep();
  const int32_t target = g_edit.current;
  const int32_t before = g_work.count;
  if (EntryBox(dialog, -1) != 1 || g_work.count == before) return EditRefill(dialog);
  if (insert && target < before) {
    const logicalnodes::FunctionTypeEntry added = g_work.entries[static_cast<size_t>(before)];
    std::copy_backward(g_work.entries.begin() + target, g_work.entries.begin() + before,
                       g_work.entries.begin() + before + 1);
    g_work.entries[static_cast<size_t>(target)] = added;
    g_edit.current = target + 1;
  } else {
    g_edit.current = g_work.count - 1;
  }
  EditRefill(dialog);
}

void EntryChange(HWND dialog) {
  if (!FunctionCatalogueWritable() || g_work.count == 0) return Beep();
  if (EntryBox(dialog, std::clamp(g_edit.current, 0, g_work.count - 1)) == 1) EditRefill(dialog);
}

void EntriesDelete(HWND dialog) {
  const std::vector<int32_t> rows = Selected(g_edit);
  if (!FunctionCatalogueWritable() || rows.empty()) return Beep();
  for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
    std::rotate(g_work.entries.begin() + *it, g_work.entries.begin() + *it + 1, g_work.entries.begin() + g_work.count);
    --g_work.count;
    g_work.entries[static_cast<size_t>(g_work.count)] = logicalnodes::FunctionTypeEntry{};
    if (g_edit.current > *it) --g_edit.current;
  }
  EditRefill(dialog);
}

void EntriesSort(HWND dialog) {
  if (!FunctionCatalogueWritable() || g_work.count < 2) return Beep();
  if (FunctionSortBox(dialog, g_work.count, g_work.entries.data())) EditRefill(dialog);
}

// Dragged rows dropped on a row move there in their order; outside the list they go.
void EntriesMove(HWND dialog, int32_t target) {
  const std::vector<int32_t> rows = Selected(g_edit);
  if (rows.empty() || target < 0 || target >= g_work.count) return;
  std::vector<logicalnodes::FunctionTypeEntry> moved, rest;
  int32_t before = 0;
  for (int32_t i = 0; i < g_work.count; ++i) {
    const bool selected = std::find(rows.begin(), rows.end(), i) != rows.end();
    (selected ? moved : rest).push_back(g_work.entries[static_cast<size_t>(i)]);
    if (!selected && i < target) ++before;
  }
  rest.insert(rest.begin() + before, moved.begin(), moved.end());
  std::copy(rest.begin(), rest.end(), g_work.entries.begin());
  g_edit.current = before + static_cast<int32_t>(moved.size());
  EditRefill(dialog);
  for (int32_t i = 0; i < g_work.count; ++i)
    ListView_SetItemState(g_edit.list, i, (i >= before && i < before + static_cast<int32_t>(moved.size())) ? LVIS_SELECTED : 0,
                          LVIS_SELECTED);
}

void EditDrop(HWND dialog, LPARAM at) {
  if (!g_edit.dragging) return;
  g_edit.dragging = false;
  ReleaseCapture();
  if (!FunctionCatalogueWritable()) return Beep();
  POINT point{static_cast<int16_t>(LOWORD(at)), static_cast<int16_t>(HIWORD(at))};
  ClientToScreen(dialog, &point);
  RECT frame{};
  GetWindowRect(g_edit.list, &frame);
  if (point.x < frame.left || point.x >= frame.right || point.y < frame.top || point.y >= frame.bottom)
    return EntriesDelete(dialog);
  ScreenToClient(g_edit.list, &point);
  LVHITTESTINFO hit{};
  hit.pt = point;
  const int row = ListView_HitTest(g_edit.list, &hit);
  if (row >= 0) EntriesMove(dialog, row);
}

bool EditCommand(HWND dialog, int control);

void EditMenu(HWND dialog) {
  HMENU menu = CreatePopupMenu();
  if (!menu) return;
  const bool writable = FunctionCatalogueWritable() != 0, any = g_work.count > 0;
  const auto add = [menu](int command, const std::string& label, bool enabled) {
    AppendMenuA(menu, MF_STRING | (enabled ? 0 : MF_GRAYED), static_cast<UINT_PTR>(command), label.c_str());
  };
  add(kNew, ModuleString(kMenuNew), writable);
  add(kInsert, ModuleString(kMenuInsert) + "\t /Insert", writable);
  add(kChange, ModuleString(kMenuChange), writable && any);
  AppendMenuA(menu, MF_SEPARATOR, 0, nullptr);
  add(kDelete, ModuleString(kMenuDelete) + "\t /Delete", writable && any);
  POINT at{};
  GetCursorPos(&at);
  const int command = static_cast<int>(TrackPopupMenu(menu, TPM_RETURNCMD | TPM_LEFTALIGN, at.x, at.y, 0, dialog, nullptr));
  DestroyMenu(menu);
  if (command > 0) EditCommand(dialog, command);
}

bool EditCommand(HWND dialog, int control) {
  switch (control) {
    case kNew: EntryNew(dialog, false); return true;
    case kInsert: EntryNew(dialog, true); return true;
    case kChange: EntryChange(dialog); return true;
    case kDelete: EntriesDelete(dialog); return true;
    case kSort: EntriesSort(dialog); return true;
    case kHelp: Help(kEditHelp); return true;
    case IDOK: EndDialog(dialog, 1); return true;
    case IDCANCEL: EndDialog(dialog, 0); return true;
    default: return false;
  }
}

bool EditNotify(HWND dialog, const NMHDR* header) {
  switch (header->code) {
    case LVN_ITEMCHANGED: CurrentTaken(g_edit, header); return true;
    case NM_DBLCLK: EntryChange(dialog); return true;
    case NM_RCLICK: EditMenu(dialog); return true;
    case LVN_KEYDOWN: {
      const auto* key = reinterpret_cast<const NMLVKEYDOWN*>(header);
      if (key->wVKey == VK_DELETE) EntriesDelete(dialog);
      if (key->wVKey == VK_INSERT) EntryNew(dialog, true);
      return true;
    }
    case LVN_BEGINDRAG:
      if (g_work.count == 0) return true;
      g_edit.dragging = true;
      SetCapture(dialog);
      return true;
    default: return false;
  }
}

// ---- The entry box.

logicalnodes::FunctionTypeEntry EntryOfFields(HWND dialog) {
  logicalnodes::FunctionTypeEntry e{};
  GetDlgItemTextA(dialog, kCode, e.ANSICode, sizeof e.ANSICode);
  GetDlgItemTextA(dialog, kText, e.ANSIText, sizeof e.ANSIText);
  GetDlgItemTextA(dialog, kDescription, e.Text, sizeof e.Text);
  GetDlgItemTextA(dialog, kClass, e.IEClNode, sizeof e.IEClNode);
  return e;
}

void EntryOkUpdate(HWND dialog) {
  const logicalnodes::FunctionTypeEntry e = EntryOfFields(dialog);
  const bool ok = g_entryRow < 0 ? e.ANSICode[0] != 0
                                 : FunctionTypeDiffers(e, g_work.entries[static_cast<size_t>(g_entryRow)]) != 0;
  EnableWindow(GetDlgItem(dialog, IDOK), ok);
}

ListControlDesc& GroupRecord() {
  static const int32_t widths[2] = {15, 191};
  static ListControlDesc record = ListCtrlRecordMake("lNodeTypes", 2, 630, kGroups, widths);
  return record;
}
ListControlDesc& ClassRecord() {
  static const int32_t widths[2] = {41, 224};
  static ListControlDesc record = ListCtrlRecordMake("lNodeType", 2, 635, kClasses, widths);
  return record;
}
HWND g_groupList = nullptr, g_classList = nullptr;
int32_t g_entryGroup = -1;

// The classes of the chosen group, the class of the edit field selected among them.
void ClassesShow(HWND dialog, int32_t group) {
  g_entryGroup = group >= 0 && group < logicalnodes::kLNodeClassGroupCount ? group : -1;
  char nodeClass[8] = "";
  GetDlgItemTextA(dialog, kClass, nodeClass, 5);
  logicalnodes::LogicalNodeClassesFill(g_classList, g_entryGroup, nodeClass);
}

void EntryStart(HWND dialog) {
  SendDlgItemMessageA(dialog, kCode, EM_LIMITTEXT, sizeof logicalnodes::FunctionTypeEntry::ANSICode - 1, 0);
  SendDlgItemMessageA(dialog, kText, EM_LIMITTEXT, sizeof logicalnodes::FunctionTypeEntry::ANSIText - 1, 0);
  SendDlgItemMessageA(dialog, kDescription, EM_LIMITTEXT, sizeof logicalnodes::FunctionTypeEntry::Text - 1, 0);
  SendDlgItemMessageA(dialog, kClass, EM_LIMITTEXT, sizeof logicalnodes::FunctionTypeEntry::IEClNode - 1, 0);
  g_groupList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &GroupRecord(), kUserList);
  g_classList = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &ClassRecord(), kUserList);
  if (g_entryRow >= 0) {
    SetWindowTextA(dialog, ModuleString(kModifyTitle).c_str());
    const logicalnodes::FunctionTypeEntry& e = g_work.entries[static_cast<size_t>(g_entryRow)];
    SetDlgItemTextA(dialog, kCode, Field(e.ANSICode, sizeof e.ANSICode).c_str());
    SetDlgItemTextA(dialog, kText, Field(e.ANSIText, sizeof e.ANSIText).c_str());
    SetDlgItemTextA(dialog, kDescription, Field(e.Text, sizeof e.Text).c_str());
    SetDlgItemTextA(dialog, kClass, Field(e.IEClNode, sizeof e.IEClNode).c_str());
  }
  // The group of the entry's class chosen, and with it the class.
  char nodeClass[8] = "";
  GetDlgItemTextA(dialog, kClass, nodeClass, 5);
  if (logicalnodes::LogicalNodeGroupsFill(g_groupList, nodeClass) < 0) ClassesShow(dialog, -1);
  EntryOkUpdate(dialog);
}

void EntryOk(HWND dialog) {
  const logicalnodes::FunctionTypeEntry e = EntryOfFields(dialog);
  if (g_entryRow < 0 && !e.ANSICode[0]) return void(EndDialog(dialog, 1));
  const int32_t same = FunctionCatalogueFind(g_work, e, g_entryRow);
  if (same >= 0) {
    const int32_t answer =
        VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kDuplicateMessage, TypeName(e).c_str(), kQuestionIcon, 1);
    if (g_entryRow < 0 && answer == IDOK) return;  // the user corrects the entry
    return void(EndDialog(dialog, 0));
  }
  if (g_entryRow < 0) {
    FunctionCatalogueGrow(g_work);
    g_work.entries[static_cast<size_t>(g_work.count++)] = e;
  } else {
    logicalnodes::FunctionTypeEntry& stored = g_work.entries[static_cast<size_t>(g_entryRow)];
    std::memcpy(stored.ANSICode, e.ANSICode, sizeof e.ANSICode);
    std::memcpy(stored.ANSIText, e.ANSIText, sizeof e.ANSIText);
    std::memcpy(stored.Text, e.Text, sizeof e.Text);
    std::memcpy(stored.IEClNode, e.IEClNode, sizeof e.IEClNode);
  }
  EndDialog(dialog, 1);
}

INT_PTR EntryDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: EntryStart(dialog); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCode:
        case kText:
        case kDescription:
        case kClass:
          if (HIWORD(wParam) == EN_CHANGE) EntryOkUpdate(dialog);
          return TRUE;
        case IDOK: EntryOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelp: Help(kEntryHelp); return TRUE;
      }
      return FALSE;
    case WM_HELP: Help(kEntryHelp); return TRUE;
    case WM_DRAWITEM: {
      const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      HWND list = wParam == static_cast<WPARAM>(kGroups) ? g_groupList : g_classList;
      ListCtrlRowDraw(item, list, wParam == static_cast<WPARAM>(kGroups) ? &GroupRecord() : &ClassRecord(),
                      GetFocus() == list);
      return TRUE;
    }
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->code != LVN_ITEMCHANGED) return FALSE;
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
      if (!(change->uNewState & LVIS_SELECTED) || (change->uOldState & LVIS_SELECTED)) return TRUE;
      if (header->idFrom == static_cast<UINT_PTR>(kGroups)) ClassesShow(dialog, change->iItem);
      if (header->idFrom == static_cast<UINT_PTR>(kClasses) && g_entryGroup >= 0 &&
          change->iItem < logicalnodes::LNodeClassGroups()[g_entryGroup].count) {
        SetDlgItemTextA(dialog, kClass, logicalnodes::LNodeClassGroups()[g_entryGroup].classes[change->iItem].name);
        EntryOkUpdate(dialog);
      }
      return TRUE;
    }
    case WM_DESTROY:
      ListCtrlColumnWidthsSave(&g_groupList, &GroupRecord(), kUserList);
      ListCtrlColumnWidthsSave(&g_classList, &ClassRecord(), kUserList);
      g_groupList = g_classList = nullptr;
      g_entryGroup = -1;
      return FALSE;
    default: return FALSE;
  }
}

// ---- The sort box.

constexpr int kKeys[] = {kSortByCode, kSortByText, kSortByDescription, kSortByClass};

}  // namespace

int FunctionCatalogueSelect(HWND owner) {
  if (FunctionCatalogueRead(owner) != 0) {
    FunctionCatalogueClose();
    return 0;
  }
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), kFunctionSelectTemplate, owner, FunctionSelectDlgProc, 0);
  FunctionCatalogueClose();
  FunctionCatalogue() = FunctionCatalogueImage{};
  return result == 1 ? 1 : 0;
}

int FunctionSortBox(HWND owner, int32_t count, logicalnodes::FunctionTypeEntry* entries) {
  SortTable table{count, entries};
  return DialogBoxParamA(ModuleResourceInstance(), kFunctionSortTemplate, owner, SortDlgProc,
                         reinterpret_cast<LPARAM>(&table)) == 1
             ? 1
             : 0;
}

INT_PTR CALLBACK FunctionSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG: Create(dialog, g_select, SelectRecord(), FunctionCatalogue()); return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: SelectionOk(dialog); return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kEditCatalogue: CatalogueEdit(dialog); return TRUE;
        case kHelp: Help(kSelectHelp); return TRUE;
      }
      return FALSE;
    case WM_HELP: Help(kSelectHelp); return TRUE;
    case WM_MEASUREITEM: return Measure(lParam) ? TRUE : FALSE;
    case WM_DRAWITEM: return Draw(g_select, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      if (header->code == LVN_ITEMCHANGED) CurrentTaken(g_select, header);
      if (header->code == NM_DBLCLK) PostMessageA(dialog, WM_COMMAND, IDOK, 0);
      return TRUE;
    }
    case WM_DESTROY: Destroyed(g_select); return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK FunctionCatalogueEditDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      Create(dialog, g_edit, EditRecord(), g_work);
      EditOkUpdate(dialog);
      return TRUE;
    case WM_COMMAND: return EditCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_HELP: Help(kEditHelp); return TRUE;
    case WM_MEASUREITEM: return Measure(lParam) ? TRUE : FALSE;
    case WM_DRAWITEM: return Draw(g_edit, reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)) ? TRUE : FALSE;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (!header || header->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      return EditNotify(dialog, header) ? TRUE : FALSE;
    }
    case WM_MOUSEMOVE:
      if (g_edit.dragging) SetCursor(LoadCursorA(nullptr, FunctionCatalogueWritable() ? IDC_SIZEALL : IDC_NO));
      return FALSE;
    case WM_LBUTTONUP: EditDrop(dialog, lParam); return FALSE;
    case WM_DESTROY: Destroyed(g_edit); return FALSE;
    default: return FALSE;
  }
}

INT_PTR CALLBACK FunctionTypeNewDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG) g_entryRow = -1;
  return EntryDlgProc(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK FunctionTypeModifyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_INITDIALOG && (g_entryRow < 0 || g_entryRow >= g_work.count)) {
    EndDialog(dialog, 0);
    return TRUE;
  }
  return EntryDlgProc(dialog, message, wParam, lParam);
}

INT_PTR CALLBACK SortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  static SortTable* table = nullptr;
  switch (message) {
    case WM_INITDIALOG:
      table = reinterpret_cast<SortTable*>(lParam);
      CheckRadioButton(dialog, kSortByCode, kSortByClass, g_sortKey);
      CheckRadioButton(dialog, kSortAscending, kSortDescending, g_sortDirection);
      return TRUE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK: {
          for (int key : kKeys)
            if (IsDlgButtonChecked(dialog, key) == BST_CHECKED) g_sortKey = key;
          g_sortDirection = IsDlgButtonChecked(dialog, kSortDescending) == BST_CHECKED ? kSortDescending : kSortAscending;
          const int changed = table ? FunctionTableSort(g_sortKey, g_sortDirection, table->count, table->entries) : 0;
          table = nullptr;
          EndDialog(dialog, changed);
          return TRUE;
        }
        case IDCANCEL:
          table = nullptr;
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    default: return FALSE;
  }
}
