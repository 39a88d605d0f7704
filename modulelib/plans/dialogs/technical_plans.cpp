// The technical plans of a field and the plan list dialog.
#include "plans/technical_plans.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "frame/ell.h"
#include "base_state.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "moduleentry/module_entry.h"
#include "frame/user_settings.h"
#include "list_control.h"
#include "numeric_fields.h"
#include "paths.h"
#include "plans/plan_copy.h"
#include "plandata/plan_data.h"
#include "plans/plan_data_dialog.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "../drawing/drawing_preview.h"
#include "plans/plan_preview.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "stores/record_text.h"
#include "stores/unit_compress.h"
#include "text_table_sort.h"
#include "view.h"
#include "volmarkmain.h"
#include "win32_file.h"
#include "win32_gdi_shell.h"
#include "win32_user.h"
#include "win32_user_commctrl.h"
#include "window_redraw.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kPlanSegments = 4;
constexpr int kWorkUnit = 11;
constexpr int kListEntries = kTechnicalPlanMaximum + 1;
constexpr int kStatus = 15006;
constexpr int kExampleCheck = 31000;
constexpr int kPlanListId = 1513;
constexpr int kSortListId = 1512;
constexpr int32_t kOptionPlanDialog = 4;

// The plan list's columns ("SetPlanList") and the sort dialog's ("SetPlanListSort").
ListControlDesc ListDescMake(const char* section, int controlId) {
  ListControlDesc d{};
  std::snprintf(d.name, sizeof d.name, "%s", section);
  d.columnCount = 7;
  d.currentRow = -1;
  d.titleId = 15020;
  d.controlId = controlId;
  const int32_t widths[7] = {90, 80, 64, 160, 110, 110, 52};
  // Both width sets start equal; PlanListDlgProc takes the defaults from storedWidths at its first
  // opening.
  for (int i = 0; i < 7; ++i) d.storedWidths[i] = d.currentWidths[i] = widths[i];
  d.alignment[6] = 1;
  return d;
}
ListControlDesc& PlanDesc() {
  static ListControlDesc desc = ListDescMake("SetPlanList", kPlanListId);
  return desc;
}
ListControlDesc& SortDesc() {
  static ListControlDesc desc = ListDescMake("SetPlanListSort", kSortListId);
  return desc;
}
// Widths for the command that resets the columns, kept at the first opening of the plan list
// before ListColumnsCreate receives the record. The sort dialog uses them too, and it can do so
// because it opens from the plan list only.
int32_t g_defaultWidths[7] = {};
int g_defaultsKept = 0;
const char* ListIni() { return "TarvoWin32\\UserSettings\\UserList.ini"; }

TechnicalPlanState& S() { return TechnicalPlans(); }
FieldStateRecord& Page() { return CurrentFieldState(); }

// Editing needs the consent of the host and a writable field; without a host the answer is no.
bool Writable() {
  const ApplDllVezMu* host = ModuleHost();
  return host != nullptr && host->EditAllowed != 0 && FieldUnit().fieldWritable;
}

// A field may be filled to its last byte without a terminator, so the length is bounded by the
// size of the field.
std::string Text(const char* text, size_t size) { return std::string(text, strnlen(text, size)); }

// The loaded string itself serves as the format, so string resource and fallback must both take
// exactly one text argument. StatusShowNumber is the same for one integer.
void StatusShow(HWND dialog, int stringId, const char* fallback, const std::string& argument) {
  char format[128] = {};
  if (ModuleResourceInstance() == nullptr || LoadStringA(ModuleResourceInstance(), stringId, format, sizeof format) <= 0)
    std::snprintf(format, sizeof format, "%s", fallback);
  char text[256];
  std::snprintf(text, sizeof text, format, argument.c_str());
  if (dialog) SetDlgItemTextA(dialog, kStatus, text);
}

void StatusShowNumber(HWND dialog, int stringId, const char* fallback, int number) {
  char format[128] = {};
  if (ModuleResourceInstance() == nullptr || LoadStringA(ModuleResourceInstance(), stringId, format, sizeof format) <= 0)
    std::snprintf(format, sizeof format, "%s", fallback);
  char text[256];
  std::snprintf(text, sizeof text, format, number);
  if (dialog) SetDlgItemTextA(dialog, kStatus, text);
}

// The plan list entries and the index slots move together.
void EntryMove(int from, int to) {
  if (S().list == nullptr) return;
  // The callers count rows from 0 while this call gets positions from 1: a move from row 0 to row
  // 2 is passed as 1 and 3.
  ArrayItemMove(reinterpret_cast<uint8_t*>(S().list), sizeof(TechnicalPlanEntry), from + 1, to + 1,
                kTechnicalPlanMaximum);
}

// Inserts the row with its first column, then sets the other six one by one. A plan with 3 pages
// shows 3.lap.. in the last column. The strings live until the function ends, which covers the
// messages that point into them.
void RowInsert(HWND list, int row, const TechnicalPlanEntry& e) {
  const std::string texts[7] = {Text(e.drawingNumber, sizeof e.drawingNumber), Text(e.drawingCode, sizeof e.drawingCode),
                                Text(e.date, sizeof e.date), Text(e.planName, sizeof e.planName),
                                Text(e.planKind, sizeof e.planKind), Text(e.planType, sizeof e.planType),
                                std::to_string(e.pageCount) + ".lap.."};
  LVITEMA item{};
  item.mask = LVIF_TEXT | LVIF_PARAM;
  item.iItem = row;
  item.lParam = row;
  item.pszText = const_cast<char*>(texts[0].c_str());
  SendMessageA(list, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  for (int c = 1; c < 7; ++c) {
    LVITEMA sub{};
    sub.iSubItem = c;
    sub.pszText = const_cast<char*>(texts[c].c_str());
    SendMessageA(list, LVM_SETITEMTEXTA, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&sub));
  }
}

// The keys stay where they are while sorting and only order is swapped, so order[i] finally names
// the old row that belongs at position i.
struct SortContext {
  int32_t order[kTechnicalPlanMaximum];
  char keys[kTechnicalPlanMaximum][31];
  int32_t length;
};

int32_t SortCompare(void* context, int32_t i, int32_t j) {
  auto* c = static_cast<SortContext*>(context);
  return NaturalTextCompare(reinterpret_cast<const uint8_t*>(c->keys[c->order[i]]),
                            reinterpret_cast<const uint8_t*>(c->keys[c->order[j]]), c->length);
}

void SortSwap(void* context, int32_t i, int32_t j) {
  auto* c = static_cast<SortContext*>(context);
  std::swap(c->order[i], c->order[j]);
}

// In difference mode a page shown in a plan dialog takes no page lock.
void PageSetWithoutLock(int page) {
  const bool walk = ProjectServices().isDifferent(4) != 0;
  const int32_t before = DifferenceWord();
  if (walk) DifferenceWordSet(DifferenceWord() | kDifferencePageWalk);
  CurrentPageSet(page);
  // Puts back this one bit as it was before and leaves the others as CurrentPageSet may have set
  // them; writing back the whole saved word would lose those changes.
  if (walk) DifferenceWordSet((DifferenceWord() & ~kDifferencePageWalk) | (before & kDifferencePageWalk));
}

// Serves both dialogs: when the plan list's control is not there, the sort dialog's is taken. The
// current row is found again from currentPlan, so callers may have reordered the rows before.
void ListRefill(HWND dialog) {
  if (dialog == nullptr) return;
  HWND list = GetDlgItem(dialog, kPlanListId);
  PlanListFill(list ? list : GetDlgItem(dialog, kSortListId), S().currentPlan);
}

}  // namespace

// Reads the plan data and page count held in memory, not those of plan number index. The caller
// must have loaded the wanted plan first, or correct the entry afterwards as PlanAdd does with the
// page count.
void PlanListEntryFill(int index) {
  TechnicalPlanState& s = S();
  if (s.list == nullptr || index < 0 || index >= kListEntries) return;
  TechnicalPlanEntry& e = s.list[index];
  TechnicalPlanEntryFromRecord(PlanData().record, e);
  e.pageCount = static_cast<int16_t>(PageList().currentCount);
}

// Starts from a zeroed entry and copies by the size of the target fields. The shown page starts at
// 1, so a caller that wants to keep the former page must save it before.
void TechnicalPlanEntryFromRecord(const PlanDataRecord& r, TechnicalPlanEntry& e) {
  std::memset(&e, 0, sizeof e);
  std::memcpy(e.drawingNumber, r.drawingNumber, sizeof e.drawingNumber);
  std::memcpy(e.drawingCode, r.drawingCode, sizeof e.drawingCode);
  std::memcpy(e.date, r.date, sizeof e.date);
  std::memcpy(e.planName, r.planName, sizeof e.planName);
  std::memcpy(e.planKind, r.planKind, sizeof e.planKind);
  std::memcpy(e.planType, r.planType, sizeof e.planType);
  e.drawingNumber[sizeof e.drawingNumber - 1] = 0;
  e.shownPage = 1;
}

// Reads the index and makes one list entry for each plan in it. Returns 1 when the memory cannot
// be had, and the dialog then does not open.
int PlanListBuild() {
  TechnicalPlanState& s = S();
  PlanListFree();
  s.list = new (std::nothrow) TechnicalPlanEntry[kListEntries]();
  if (s.list == nullptr) return 1;
  // A field whose plans were never stored has the one plan the module works on, which
  // the list shows as the index will hold it.
  ReadTechnicalPlanIndex(1);
  if (s.count == 1) {
    PlanListEntryFill(0);
    return 0;
  }
  // Each plan has to be selected and loaded in turn, because PlanListEntryFill takes its values
  // from the data in memory.
  for (int i = 0; i < s.count; ++i) {
    TechnicalPlanSelect(s.numbers[i]);
    LoadPlanDataList();
    PageCountsLoad();
    PlanListEntryFill(i);
  }
  // Only the selection goes back to the current plan here. The plan data and page counts still
  // belong to the plan loaded last, and TechnicalPlanListOpen loads them again after the dialog.
  TechnicalPlanSelect(Page().subNumber);
  return 0;
}

void PlanListFree() {
  delete[] S().list;
  // The null pointer tells the other methods that there is no list, and it makes a second call
  // harmless.
  S().list = nullptr;
}

void PlanListFill(HWND list, int currentPlan) {
  TechnicalPlanState& s = S();
  // The row is worked out from the plan number before the window is looked at, so it is right even
  // without a control. A number missing from the index leaves -1 and no row selected.
  s.currentRow = -1;
  for (int i = 0; i < s.count; ++i)
    if (s.numbers[i] == currentPlan) s.currentRow = i;
  if (list == nullptr || s.list == nullptr) return;
  SendMessageA(list, LVM_DELETEALLITEMS, 0, 0);
  for (int i = 0; i < s.count; ++i) RowInsert(list, i, s.list[i]);
  // The plan list and the sort list have records of their own; the control id decides which one
  // gets the new row count and current row.
  ListControlDesc& d = GetDlgCtrlID(list) == kSortListId ? SortDesc() : PlanDesc();
  d.rowCount = s.count;
  d.currentRow = s.currentRow;
  if (s.currentRow >= 0) {
    LVITEMA state{};
    state.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    state.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageA(list, LVM_SETITEMSTATE, static_cast<WPARAM>(s.currentRow), reinterpret_cast<LPARAM>(&state));
    ListEnsureVisible(list, &d);
  }
}

// Called after changes to the list: it sets the buttons by plan count and write permission and
// also refills the rows, so a caller needs no refill of its own.
void PlanListButtonsUpdate(HWND dialog) {
  const TechnicalPlanState& s = S();
  if (dialog) {
    const bool w = Writable();
    EnableWindow(GetDlgItem(dialog, 1515), s.count < kTechnicalPlanMaximum && w);
    EnableWindow(GetDlgItem(dialog, 15010), s.count < kTechnicalPlanMaximum && w);
    EnableWindow(GetDlgItem(dialog, 1514), s.count >= 2 && w);
    EnableWindow(GetDlgItem(dialog, 15003), s.count > 0 && w);
    EnableWindow(GetDlgItem(dialog, 1516), s.count > 0);
    // PlanDelete removes page files at once and Cancel could not bring them back, so from the
    // first deletion on the dialog can be closed with OK only.
    EnableWindow(GetDlgItem(dialog, IDCANCEL), !s.planDeleted);
  }
  ListRefill(dialog);
}

// Runs its steps once per opening of the dialog; TechnicalPlanListOpen clears the flag. It has to
// be called before the new plan is selected, as PlanListRowSelect does.
void PlanSwitchPrepare() {
  TechnicalPlanState& s = S();
  if (s.switchPrepared) return;
  s.switchPrepared = 1;
  PageCountsLoad();
  // The page being left is stored before another plan's page replaces it.
  PageNumberRegister(Page().pageNumber);
}

// Without the example only the row and the plan number are noted. With it the plan is loaded as
// well and, once the preview exists, becomes the current plan of the field with its remembered
// page.
void PlanListRowSelect(HWND dialog, int row) {
  TechnicalPlanState& s = S();
  if (row < 0 || row >= s.count) {
    MessageBeep(MB_OK);
    return;
  }
  s.currentRow = row;
  s.currentPlan = s.numbers[row];
  if (!s.exampleIs) return;
  PlanSwitchPrepare();
  TechnicalPlanSelect(s.currentPlan);
  LoadPlanDataList();
  PageCountsLoad();
  PageTitlesLoad();
  TechnicalPlanEntry* entry = s.list ? &s.list[row] : nullptr;
  if (s.exampleCreated && entry) {
    Page().subNumber = static_cast<int16_t>(s.currentPlan);
    const int b = entry->shownPage;
    const int c = Page().pageNumber;
    // The stamp is loaded again only on a change between page 1 and the later pages, or when there
    // was no page: from 1 to 4 and from 3 to 1 it is, from 2 to 5 it is not. This comes before the
    // page itself is set.
    if ((c == 1 && b > 1) || (c > 1 && b == 1) || c == 0) ProjectStepCall(ProjectServices().stampFileLoad, "StampFileLoad", kTechnicalPlanKind, b, 1);
    PageSetWithoutLock(b);
  } else if (entry) {
    entry->shownPage = Page().pageNumber;
  }
  (void)dialog;
  PreviewCaptionUpdate();
}

// Takes the lowest free number, so with plans 1, 2 and 4 the new one gets 3. A full index, no free
// number or a missing list ends in a beep with nothing changed.
void PlanAdd(HWND dialog, int position) {
  TechnicalPlanState& s = S();
  int number = 0;
  for (int n = 1; n <= kTechnicalPlanMaximum && number == 0; ++n)
    if (!TechnicalPlanInIndex(n)) number = n;
  if (s.count >= kTechnicalPlanMaximum || number == 0 || s.list == nullptr) {
    MessageBeep(MB_OK);
    return;
  }
  s.numbers[s.count] = static_cast<int16_t>(number);
  ClearPlanDataList();
  PlanListEntryFill(s.count);
  // PlanListEntryFill has just taken the page count held in memory, which belongs to another plan;
  // the new one has no pages.
  s.list[s.count].pageCount = 0;
  TechnicalPlanSelect(number);
  DataBaseSetSegmens(kPlanDatabaseUnit, 1, number, kPlanSegments);
  const int before = s.currentRow;
  s.currentRow = s.count;
  ++s.count;
  if (position != kPlanAppend && before >= 0 && before < s.count - 1) {
    // PlanIndexMove starts from currentRow, which must therefore point at the new slot already.
    // With three plans and row 1 current, the new plan comes in at slot 3 and moves to 1, while
    // the old rows 1 and 2 become 2 and 3.
    PlanIndexMove(before);
    EntryMove(s.currentRow, before);
    s.currentRow = before;
  }
  s.indexChanged = 1;
  s.planAdded = 1;
  PlanListButtonsUpdate(dialog);
}

// Moves the number at currentRow to target and shifts those between by one: 5, 3, 8 moved from row
// 0 to row 2 gives 3, 8, 5. It touches neither the list entries nor currentRow, so on a return of
// 0 the caller must move both. A return of 1 means that nothing moved.
int PlanIndexMove(int target) {
  TechnicalPlanState& s = S();
  const int from = s.currentRow;
  if (target == from || target < 0 || target >= s.count || from < 0 || from >= s.count) return 1;
  const int16_t number = s.numbers[from];
  if (target > from) {
    for (int i = from; i < target; ++i) s.numbers[i] = s.numbers[i + 1];
  } else {
    for (int i = from; i > target; --i) s.numbers[i] = s.numbers[i - 1];
  }
  s.numbers[target] = number;
  return 0;
}

void PlanListDropMove(HWND dialog, int row) {
  TechnicalPlanState& s = S();
  if (row < 0 || row >= s.count) {
    MessageBeep(MB_OK);
    return;
  }
  // Dropping a row on itself ends here, so the index does not count as changed.
  if (PlanIndexMove(row) != 0) return;
  EntryMove(s.currentRow, row);
  s.currentRow = row;
  s.indexChanged = 1;
  ListRefill(dialog);
}

// Deletes the page files first, then the plan's element and its slot in the index. Nothing here
// waits for the OK of the dialog except the writing of the index.
void PlanDelete(HWND dialog) {
  TechnicalPlanState& s = S();
  if (s.count <= 0 || s.list == nullptr || s.currentRow < 0 || s.currentRow >= s.count) {
    MessageBeep(MB_OK);
    return;
  }
  TechnicalPlanEntry& entry = s.list[s.currentRow];
  // The text is copied because entry refers to a slot of the list, whose content changes when the
  // rows move further down.
  const std::string drawing = Text(entry.drawingNumber, sizeof entry.drawingNumber);
  // The question is left out only for a plan without pages whose drawing number starts with a
  // question mark. An empty drawing number is asked about as well.
  if (drawing.compare(0, 1, "?") != 0 || entry.pageCount > 0) {
    if (VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 602, drawing.c_str(), 16, 4) != IDYES) return;
  }
  const int number = s.numbers[s.currentRow];
  Page().subNumber = static_cast<int16_t>(number);
  for (int page = 1; page <= entry.pageCount; ++page) {
    char path[512];
    BuildPageFilePath(page, path);
    StatusShowNumber(dialog, 603, "A ' %i ' lap törölve!...."_cp.c_str(), page);
    DeleteFileA(path);
  }
  StatusShow(dialog, 604, "A(z) '%s' terv törölve."_cp.c_str(), drawing);
  // The plan goes to the last row; the current row stays where it was, on the next plan.
  const int last = s.count - 1;
  // Already on the last row, the index move returns 1 and the entry is in place as it is.
  // Otherwise numbers 1, 2, 3, 4 with row 1 deleted become 1, 3, 4, 2; the last slot is then
  // cleared and row 1 stands on plan 3.
  if (PlanIndexMove(last) == 0) EntryMove(s.currentRow, last);
  if (s.count > 1) {
    DataBaseDeleteElem(kPlanDatabaseUnit, 1, number);
    s.numbers[last] = 0;
    --s.count;
    // After the last row was deleted the current row would lie behind the end, so it steps back to
    // the new last one.
    if (s.currentRow >= s.count) s.currentRow = s.count - 1;
    if (s.currentRow < 0) s.currentRow = 0;
    s.currentPlan = s.numbers[s.currentRow];
  } else {
    // The only plan stays, emptied, with its number.
    TechnicalPlanSelect(number);
    ClearPlanDataList();
    PlanListEntryFill(0);
    s.list[0].pageCount = 0;
    Page().pageNumber = 1;
    PageList().currentCount = 0;
    PageList().total = 0;
    SavePlanDataList();
    PageCountsSave();
    s.currentPlan = number;
  }
  s.indexChanged = 1;
  s.planDeleted = 1;
  PlanListButtonsUpdate(dialog);
}

void PlanDataEdit(HWND dialog) {
  TechnicalPlanState& s = S();
  TechnicalPlanSelect(s.currentPlan);
  LoadPlanDataList();
  if (PlanDataListBox(dialog, 0) != 0 && s.currentRow >= 0 && s.list) {
    // PlanListEntryFill resets the shown page to 1 and takes the page count held in memory, which
    // need not be this plan's. Both values are therefore saved and put back after the edited texts
    // are in.
    const int16_t shown = s.list[s.currentRow].shownPage;
    const int16_t pages = s.list[s.currentRow].pageCount;
    PlanListEntryFill(s.currentRow);
    s.list[s.currentRow].shownPage = shown;
    s.list[s.currentRow].pageCount = pages;
  }
  PlanListButtonsUpdate(dialog);
}

// Sorts the entries and the plan numbers by one column with the same permutation. The current row
// is not touched; the refill after it finds the row again from the plan number.
void PlanListSortByKey(int keyButton, int directionButton) {
  TechnicalPlanState& s = S();
  if (s.list == nullptr || s.count < 2) return;
  // The six radio buttons 32101 to 32106 give the columns 0 to 5; other ids are ignored.
  const int key = keyButton - 32101;
  if (key < 0 || key > 5) return;
  static const int kLengths[6] = {25, 25, 16, 31, 31, 31};
  auto context = std::make_unique<SortContext>();
  context->length = kLengths[key];
  for (int i = 0; i < s.count; ++i) {
    const TechnicalPlanEntry& e = s.list[i];
    const char* columns[6] = {e.drawingNumber, e.drawingCode, e.date, e.planName, e.planKind, e.planType};
    std::memset(context->keys[i], 0, sizeof context->keys[i]);
    std::memcpy(context->keys[i], columns[key], static_cast<size_t>(context->length));
    // A 31 byte column can fill its key to the last byte, so the end is set by force. The shorter
    // ones end in the zeros of the memset.
    if (context->length == 31) context->keys[i][30] = 0;
    context->order[i] = i;
  }
  IndexBubbleSort(context.get(), s.count, directionButton == 32107 ? 1 : -1, SortCompare, SortSwap);
  bool identity = true;
  for (int i = 0; i < s.count; ++i) identity = identity && context->order[i] == i;
  // Rows already in the wanted order leave orderChanged alone, so confirming the sort does not
  // cause the index to be written.
  if (identity) return;
  // The rows are picked from copies, since writing in place would overwrite entries that are still
  // needed. With order {2, 0, 1} the new rows are the old 2, 0 and 1.
  std::vector<TechnicalPlanEntry> entries(s.list, s.list + s.count);
  std::vector<int16_t> numbers(s.numbers, s.numbers + s.count);
  for (int i = 0; i < s.count; ++i) {
    s.list[i] = entries[static_cast<size_t>(context->order[i])];
    s.numbers[i] = numbers[static_cast<size_t>(context->order[i])];
  }
  s.orderChanged = 1;
}

// Clears plan elements without a slot in the index out of the database and compacts it. There is
// work to do after a deletion, or when added plans are given up by Cancel; otherwise it returns at
// once.
void PlanDatabaseCleanup(HWND dialog, int ok) {
  TechnicalPlanState& s = S();
  if (!(s.planDeleted || (s.planAdded && !ok)) || !Writable() || !s.databaseOpen) return;
  // After Cancel the stored index is read again, so the added numbers drop out of it. With 1 and 2
  // stored and 3 added, the loop below then finds element 3 without a slot and deletes it.
  if (!ok && s.planAdded && !s.planDeleted) ReadTechnicalPlanIndex(0);
  // Only the slots in use name plans: numbers left behind them are no plans.
  for (int n = 1; n <= kTechnicalPlanMaximum; ++n)
    if (!TechnicalPlanInIndex(n) && TechnicalPlanElementExists(1, n)) DataBaseDeleteElem(kPlanDatabaseUnit, 1, n);
  const std::string temporary = TechnicalPlanDatabasePath(".Tmp");
  const std::string database = TechnicalPlanDatabasePath(".Dat");
  HCURSOR previous = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  std::vector<uint8_t> work(kPlanDataSize);
  if (UnitCompressBeside(kPlanDatabaseUnit, kWorkUnit, database.c_str(), temporary.c_str(), work.data(),
                         static_cast<int>(work.size()), dialog ? GetDlgItem(dialog, kStatus) : nullptr) !=
      UnitCompressResult::kNotCompressed) {
    // The compression closed the database; the compact copy took its place whole, by
    // one rename, so that no moment leaves the field without its plans.
    // A rename that fails leaves the database as it was, and that one is reopened.
    s.databaseOpen = 0;
    OpenTechnicalPlanDatabase(dialog, 0, 1);
  }
  SetCursor(previous);
}

// Returns 1, after showing a message, when the page lies below the protected page of the current
// plan. With 5 as the protected page, page 4 is refused and page 5 is free. Plan number 0 in the
// tag means that no plan is protected.
int PageProtectionCheck(int page) {
  if (!S().databaseOpen) return 0;
  uint8_t tag[kPlanDatabaseTagSize];
  ReadPlanDatabaseTag(kPlanDatabaseUnit, tag);
  int32_t plan = 0;
  int32_t protectedPage = 0;
  // The two numbers lie back to back at offsets 23 and 27, which are not aligned for an int32_t,
  // so they are copied out instead of being read through a pointer.
  std::memcpy(&plan, tag + 23, sizeof plan);
  std::memcpy(&protectedPage, tag + 27, sizeof protectedPage);
  if (plan == 0 || Page().subNumber != plan || protectedPage <= page) return 0;
  const ApplDllVezMu* host = ModuleHost();
  const Ell* ell = ModuleEll();
  VolmarkBoxQuestion(host ? host->MainWindowHandle : nullptr, ell ? ell->ResourceInstance : nullptr, 1527, "", 16, 0);
  return 1;
}

namespace {

INT_PTR CALLBACK SortKeyDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  TechnicalPlanState& s = S();
  switch (message) {
    case WM_INITDIALOG:
      CheckRadioButton(dialog, 32101, 32106, s.sortKey);
      CheckRadioButton(dialog, 32107, 32108, s.sortDirection);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // If no button is checked, the key of the former sort stays. The choice is kept in the
        // shared state, so the next opening starts from it.
        for (int id = 32101; id <= 32106; ++id)
          if (IsDlgButtonChecked(dialog, id) == BST_CHECKED) s.sortKey = id;
        s.sortDirection = IsDlgButtonChecked(dialog, 32108) == BST_CHECKED ? 32108 : 32107;
        PlanListSortByKey(s.sortKey, s.sortDirection);
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      return FALSE;
  }
  return FALSE;
}

// A click here does not choose another plan: it moves the current plan to the clicked row and
// shifts the rows between. currentPlan stays the same, so the refill marks the plan in its new
// row.
void SortRowClicked(HWND dialog, intptr_t row) {
  TechnicalPlanState& s = S();
  if (row < 0 || row >= s.count) return;
  if (PlanIndexMove(static_cast<int>(row)) == 0) {
    EntryMove(s.currentRow, static_cast<int>(row));
    s.currentRow = static_cast<int>(row);
    s.orderChanged = 1;
  }
  ListRefill(dialog);
}

INT_PTR CALLBACK SortDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetDlgSysMenu(dialog);
      ListColumnsCreate(dialog, ModuleResourceInstance(), &SortDesc(), ListIni());
      ListRefill(dialog);
      return TRUE;
    case WM_DRAWITEM:
      ListDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), GetDlgItem(dialog, kSortListId), &SortDesc());
      return TRUE;
    case WM_NOTIFY:
      return ListControlNotify(dialog, kSortListId, reinterpret_cast<const NMHDR*>(lParam), &SortDesc(), SortRowClicked,
                               nullptr, nullptr, ListPostOk, nullptr, 0);
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(GetDlgItem(dialog, kSortListId), g_defaultWidths, 7);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case 1514:
          if (DialogBoxParamA(ModuleResourceInstance(), "VuderavRendezABCBox", dialog, SortKeyDlgProc, 0) == 1)
            ListRefill(dialog);
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY:
      ListColumnWidthsSave(GetDlgItem(dialog, kSortListId), &SortDesc(), ListIni());
      return FALSE;
  }
  return FALSE;
}

// The preview panel is opened at the first WM_DRAWITEM instead of in WM_INITDIALOG. This flag
// keeps it to once per opening and is cleared at each start of the dialog.
bool g_panelShown = false;

void ExamplePanelSwitch(HWND dialog, int first) {
  PreviewPanelShow(dialog, S().exampleIs, first);
  // Stays set even when the example is switched off again: TechnicalPlanListOpen learns from it
  // that the preview may have replaced the page and that it must be loaded again.
  if (PreviewWindowHandle(0) != nullptr) S().exampleCreated = 1;
}

void PlanRowClicked(HWND dialog, intptr_t row) { PlanListRowSelect(dialog, static_cast<int>(row)); }
void PlanRowDelete(HWND dialog) { PlanDelete(dialog); }
void PlanRowInsert(HWND dialog) { PlanAdd(dialog, 0); }

void HelpOpen(HWND dialog) {
  char file[512] = {};
  SetSystemHelpName("Technical", file, sizeof file);
  HtmlHelpA(dialog, file, HH_HELP_CONTEXT, 100);
}

}  // namespace

// The sort dialog reorders the shared list directly, so entries, numbers and the current plan are
// saved first and put back unless OK was pressed. The plan list needs no refill on Cancel, since
// only the sort dialog's own control was redrawn.
void PlanListSortOpen(HWND dialog) {
  TechnicalPlanState& s = S();
  if (s.list == nullptr) return;
  std::vector<TechnicalPlanEntry> entries(s.list, s.list + s.count);
  std::vector<int16_t> numbers(s.numbers, s.numbers + kTechnicalPlanMaximum);
  const int plan = s.currentPlan;
  const int row = s.currentRow;
  s.orderChanged = 0;
  if (DialogBoxParamA(ModuleResourceInstance(), "VuderavRendezBox", dialog, SortDlgProc, 0) == 1) {
    // The order only becomes a change of the index here, on OK; until then orderChanged keeps it
    // apart from changes made earlier in the plan list.
    if (s.orderChanged) s.indexChanged = 1;
    PlanListButtonsUpdate(dialog);
    return;
  }
  std::copy(entries.begin(), entries.end(), s.list);
  std::copy(numbers.begin(), numbers.end(), s.numbers);
  s.currentPlan = plan;
  s.currentRow = row;
}

INT_PTR CALLBACK PlanListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  TechnicalPlanState& s = S();
  switch (message) {
    case WM_INITDIALOG:
      // Must come before ListColumnsCreate and only at the first opening, as the record is kept
      // between openings and may by then carry the widths of the user.
      if (!g_defaultsKept) {
        for (int i = 0; i < 7; ++i) g_defaultWidths[i] = PlanDesc().storedWidths[i];
        g_defaultsKept = 1;
      }
      SetDlgSysMenu(dialog);
      g_panelShown = false;
      PreviewOwnerSet(dialog);
      ListColumnsCreate(dialog, ModuleResourceInstance(), &PlanDesc(), ListIni());
      PlanListButtonsUpdate(dialog);
      CheckDlgButton(dialog, kExampleCheck, s.exampleIs ? BST_CHECKED : BST_UNCHECKED);
      return TRUE;
    case WM_DRAWITEM:
      if (!g_panelShown) {
        g_panelShown = true;
        ExamplePanelSwitch(dialog, 1);
      }
      ListDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), GetDlgItem(dialog, kPlanListId), &PlanDesc());
      return TRUE;
    case WM_NOTIFY:
      return ListControlNotify(dialog, kPlanListId, reinterpret_cast<const NMHDR*>(lParam), &PlanDesc(), PlanRowClicked,
                               PlanRowDelete, PlanRowInsert, ListPostOk, nullptr, Writable() ? 1 : 0);
    case WM_MOUSEMOVE:
      ListDragTrack(wParam, lParam, Writable() ? 1 : 0);
      return FALSE;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
      // The dialog holds the mouse only while a row is dragged.
      if (GetCapture() != dialog) return FALSE;
      const int row = ListDragEnd(lParam);
      // A negative row means the drop was outside the rows, and the dragged plan is deleted, with
      // the same question as for the button.
      if (row < 0) {
        PlanDelete(dialog);
      } else {
        PlanListDropMove(dialog, row);
      }
      return TRUE;
    }
    case WM_HELP:
      HelpOpen(dialog);
      return TRUE;
    case WM_SYSCOMMAND:
      if (wParam == 1006) {
        ListCtrlColumnWidthsSet(GetDlgItem(dialog, kPlanListId), g_defaultWidths, 7);
        return TRUE;
      }
      return FALSE;
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case IDOK:
          // The cleanup runs before EndDialog because it shows its progress in the status field of
          // the dialog.
          PlanDatabaseCleanup(dialog, 1);
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          PlanDatabaseCleanup(dialog, 0);
          EndDialog(dialog, 0);
          return TRUE;
        case 1515:
          PlanAdd(dialog, kPlanAppend);
          return TRUE;
        case 1514:
        case 1516:
        case 15003:
        case 15010: {
          // The example does not draw while another dialog lies over it.
          PreviewEnable(0);
          const int command = LOWORD(wParam);
          if (command == 1514) PlanListSortOpen(dialog);
          if (command == 1516) PlanDataEdit(dialog);
          if (command == 15003) PlanDelete(dialog);
          if (command == 15010) {
            // A registered copy service takes precedence over the built-in one. Either may have
            // added a plan, so buttons and rows are updated after both.
            if (PlanCopyServices().planCopy) PlanCopyServices().planCopy(dialog);
            else PlanCopyOpen(dialog);
            PlanListButtonsUpdate(dialog);
          }
          PreviewEnable(1);
          return TRUE;
        }
        case kExampleCheck:
          s.exampleIs = !s.exampleIs;
          CheckDlgButton(dialog, kExampleCheck, s.exampleIs ? BST_CHECKED : BST_UNCHECKED);
          ExamplePanelSwitch(dialog, 0);
          return TRUE;
        case 2082:
          HelpOpen(dialog);
          return TRUE;
      }
      return FALSE;
    case WM_DESTROY: {
      // The preview drew through the view's window fields: they go back to the work area.
      if (ModuleBaseState()) {
        const RECT area = PreviewHostWorkArea();
        BaseState& base = *ModuleBaseState();  // packed: set by name
        base.WindowRect[0] = area.left;
        base.WindowRect[1] = area.top;
        base.WindowRect[2] = area.right;
        base.WindowRect[3] = area.bottom;
      }
      ListColumnWidthsSave(GetDlgItem(dialog, kPlanListId), &PlanDesc(), ListIni());
      PreviewToolWindowClose();
      PreviewOwnerSet(nullptr);
      return FALSE;
    }
  }
  return FALSE;
}

// Builds the list, runs the dialog and then brings the field into line with the result. With the
// plan kept and no preview created, only the plan data and counts are reloaded; otherwise the
// stamp, the page and the view are set up again.
void TechnicalPlanListOpen(HWND mainWindow) {
  TechnicalPlanState& s = S();
  FieldStateRecord& page = Page();
  // page is a reference and the preview can change it while the dialog is open, so the plan and
  // page numbers are copied for the way back and for the comparison at the end.
  const int plan = page.subNumber;
  const int pageNumber = page.pageNumber;
  if (PlanListBuild() != 0) return;
  s.currentPlan = plan;
  s.currentRow = -1;
  for (int i = 0; i < s.count; ++i)
    if (s.numbers[i] == plan) s.currentRow = i;
  s.indexChanged = s.planDeleted = s.planAdded = s.switchPrepared = 0;
  s.exampleCreated = 0;
  ApplDllVezMu* host = ModuleHost();
  double view[4] = {};
  if (BaseState* base = ModuleBaseState()) std::memcpy(view, base->ViewRect, sizeof view);
  int32_t exampleSaved = s.exampleIs;
  SettingIntRead("GeneralDrawing", "ExampleIs", &exampleSaved, &s.exampleIs, 0, 1);
  // The bit is the shown page tool's as well: the dialog gives it back as it found it.
  const int32_t optionBefore = host ? host->SystemOptionBits & kOptionPlanDialog : 0;
  if (host) host->SystemOptionBits |= kOptionPlanDialog;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "VuderavDialogBox", mainWindow, PlanListDlgProc, 0);
  if (host) host->SystemOptionBits = (host->SystemOptionBits & ~kOptionPlanDialog) | optionBefore;
  const int chosen = s.currentPlan;
  // The list build, data editing or the preview may have left another plan selected, so the
  // selection returns to the current plan before anything is written or loaded.
  TechnicalPlanSelect(page.subNumber);
  PlanListFree();
  SettingIntWrite("GeneralDrawing", "ExampleIs", exampleSaved, s.exampleIs);

  const auto reloadOnly = [] {
    LoadPlanDataList();
    PageCountsLoad();
  };
  if (result == 1) {
    // The index is written here and only after OK; that is why the cleanup on Cancel can still
    // read the former one from the database.
    if (s.indexChanged) WriteTechnicalPlanIndex();
    if (chosen != plan) {
      PlanSwitchPrepare();
      page.subNumber = static_cast<int16_t>(chosen);
      // With the example on, the page number is the one shown in the preview and is kept. Without
      // it no page of the new plan was looked at, so page 1 is opened.
      if (!s.exampleIs) page.pageNumber = 1;
      page.changed = 1;
    } else if (!s.exampleCreated) {
      reloadOnly();
      return;
    }
  } else {
    if (!s.exampleCreated) {
      reloadOnly();
      return;
    }
    // Cancel, or a dialog that could not be opened, after a preview was created: the page numbers
    // return to those at the start, and the code below loads that page again.
    page.subNumber = static_cast<int16_t>(plan);
    page.pageNumber = static_cast<int16_t>(pageNumber);
  }
  ProjectStepCall(ProjectServices().stampFileLoad, "StampFileLoad", page.pageKind, page.pageNumber, 1);
  TechnicalPlanSelect(page.subNumber);
  LoadPlanDataList();
  PageCountsLoad();
  PageTitlesLoad();
  CurrentPageSet(page.pageNumber);
  if (ProjectServices().isDifferent(4)) {
    DifferencePagesScan();
    ProjectServices().applPageToolSet(-3, 0, 0);
  }
  // Back on the same page, the saved view rectangle is restored so that the zoom and position are
  // not lost. On another page the old rectangle is not used, and the page buttons are updated too.
  if (page.subNumber == plan && page.pageNumber == pageNumber) {
    if (BaseState* base = ModuleBaseState()) std::memcpy(base->ViewRect, view, sizeof view);
    ProjectServices().viewSet();
    ProjectServices().scrollBarsSet();
    if (host) InvalidateRect(host->MainWindowHandle, nullptr, TRUE);
  } else {
    SetPageToolbarButtons();
    ProjectServices().viewSet();
    ProjectServices().scrollBarsSet();
    ProjectServices().windowRedraw();
  }
}

}  // namespace modulelib
