// Field and place selection: the documentation scope decides between the current
// field's plan selection and the field list; every field operation opens the field,
// loads its selections with fitting, changes them, saves them and closes the field.
#include "docoutput/field_selection.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <new>

#include "field_plan_dialog.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "frame/segbase_guard.h"
#include "frame/worker.h"
#include "output_targets.h"
#include "page_selection_dialogs.h"
#include "docfiles/plan_kinds.h"
#include "plandata/field_groups.h"
#include "plans/field_group_dialogs.h"
#include "plans/page_list_dialog.h"
#include "plans/technical_plans.h"
#include "docoutput/doc_output_state.h"
#include "docfiles/selected_pages.h"
#include "stores/designations.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kFieldList = 1651;
constexpr int kProjectPages = 29070, kProjectSelected = 29071, kStatus = 29072, kProjectIcon = 29204;
constexpr int kAllFields = 29068, kNoField = 29069, kFieldNone = 29201, kFieldPlans = 29202, kFieldAll = 29203;
constexpr int kFieldDifferences = 29506, kAllDifferences = 29507, kHelp = 2082;
constexpr int kFieldInUse = 2;

SelectedPagesState& S() { return SelectedPages(); }

// What one field operation opened, so that it closes exactly that and brings the
// module's own field back.
struct FieldWork {
  int restoreField = 0;
  bool fieldOpened = false;
  bool plansOpened = false;
};

void FieldWorkClose(FieldWork& work) {
  if (work.plansOpened) CloseTechnicalPlanDatabase();
  if (work.fieldOpened) FieldUnitClose();
  work = FieldWork{};
}

// The module's own field open again, as the rest of the module expects it.
void ModuleFieldRestore(int field) {
  if (field <= 0) return;
  CurrentProjectSettings().currentField = static_cast<uint8_t>(field);
  if (FieldUnit().fieldOpen && FieldUnit().currentField == field) return;
  if (FieldUnit().fieldOpen) FieldUnitClose();
  if (CurrentFieldOpen(nullptr, field) == 0) PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
}

bool FieldWorkOpen(HWND owner, int field, int writePlans, FieldWork& work) {
  work = FieldWork{};
  FieldUnitState& unit = FieldUnit();
  if (!(unit.fieldOpen && unit.currentField == field)) {
    if (unit.fieldOpen) FieldUnitClose();
    // A plan database still open belongs to the field that was open.
    CloseTechnicalPlanDatabase();
    if (CurrentFieldOpen(owner, field) != 0) return false;
    work.fieldOpened = true;
  }
  S().fieldIndex = field - 1;
  if (!TechnicalPlans().databaseOpen) {
    // A field without general plans has no plan database: nothing to refuse.
    char path[kFieldPathSize];
    FieldFilePathMake("Vuderav", ".Dat", path);
    if (GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES) {
      if (OpenTechnicalPlanDatabase(owner, 0, writePlans) != 0) {
        FieldWorkClose(work);
        return false;
      }
      work.plansOpened = true;
    }
  }
  CurrentPageStoreSelector().technicalPlanUnit = kPlanDatabaseUnit;
  PlacesRead(CurrentFieldState().placeNumber, CurrentFieldState().placeMark);
  PlaceOrderIndexBuild();
  return true;
}

bool DifferenceSummaryBuilt(int fieldIndex) {
  const SelectedPagesState& s = S();
  return !s.differenceSummary.empty() &&
         s.differenceSummary[static_cast<size_t>(fieldIndex) * kDifferenceSlots] != 0;
}

int ModuleField() { return DocumentProject().currentField; }

void SettingsFieldRestore() {
  if (ModuleField() > 0) CurrentProjectSettings().currentField = static_cast<uint8_t>(ModuleField());
}

// The field's selected-pages file is found by the current field and its writable word;
// both are lent for a field that is not open.
struct FieldPathLend {
  int field, writable;
  FieldPathLend(int number) : field(FieldUnit().currentField), writable(FieldUnit().fieldWritable) {
    FieldUnit().currentField = number;
    FieldUnit().fieldWritable = ProjectState().projectWritable != 0 ? 1 : 0;
  }
  ~FieldPathLend() {
    FieldUnit().currentField = field;
    FieldUnit().fieldWritable = writable;
  }
};

bool FieldUsed(int index) { return index >= 0 && index < kSelectionFields && FieldState(index) == kFieldInUse; }

// The fill worker and what the dialog refuses while it runs.
std::atomic<int> g_filling{0};
HANDLE g_fillThread = nullptr;
HWND g_fieldDialog = nullptr;
HWND g_fieldListWindow = nullptr;
ToolTipList g_tips;
int32_t g_defaultWidths[LIST_CONTROL_MAX_COLUMNS] = {};
bool g_defaultsTaken = false;

ListControlDesc& FieldListRecord() {
  static ListControlDesc record = [] {
    ListControlDesc r{};
    std::snprintf(r.name, sizeof r.name, "DocFieldSelect");
    r.columnCount = 6;
    r.currentRow = -1;
    r.titleId = 4953;
    r.controlId = kFieldList;
    // Number, designation, the two description texts, state, and the selection drawn
    // by the row tail.
    const int32_t widths[6] = {40, 90, 150, 150, 70, 160};
    for (int i = 0; i < 6; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
    return r;
  }();
  return record;
}

void FillWorkerWait() {
  if (!g_fillThread) return;
  WorkerThreadWait(g_fillThread);
  CloseHandle(g_fillThread);
  g_fillThread = nullptr;
}

DWORD WINAPI FillWorker(LPVOID parameter) {
  FieldListBuildAll();
  g_filling = 0;
  PostMessageA(static_cast<HWND>(parameter), WM_COMMAND, kWorkerEndedCommand, 0);
  return 0;
}

void FieldListRefill(HWND dialog) {
  HWND list = GetDlgItem(dialog, kFieldList);
  if (!list) return;
  FieldListFill(list, &FieldListRecord(), 1, ModuleField());
}

void FieldRowTail(HDC dc, const RECT* cell, int fieldIndex, int) {
  if (!cell || fieldIndex < 0 || fieldIndex >= kSelectionFields) return;
  const PageSelectionSummary& sum = S().fieldSummary[fieldIndex];
  int x = cell->left + 2;
  SelectionStateIconPaint(dc, x, cell->top, cell->bottom, sum.state);
  x += SelectionBitmaps().size + 2;
  char text[32];
  std::snprintf(text, sizeof text, "(%i/%i)", sum.pageCount, sum.selectedCount);
  RECT r{x, cell->top, x + 70, cell->bottom};
  DrawTextA(dc, text, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  const int32_t flags = S().differenceOr[fieldIndex];
  if (SelectionDifferenceMarking() && flags != 0) {
    RECT marks{x + 70, cell->top, cell->right, cell->bottom};
    MarkedListStatusDraw(dc, &marks, flags, 0);
  }
}

int g_groupChosenField = 0;   // the field a group choice made current

void GroupFollow(int, int) {
  const int field = FieldInSelectedGroup(ModuleField());
  if (field > 0) {
    DocumentProject().currentField = field;
    g_groupChosenField = field;
  }
  if (g_fieldDialog) {
    FieldListRefill(g_fieldDialog);
    FieldListTotalsShow(g_fieldDialog);
  }
}

void StatusShow(HWND dialog, int field) {
  if (!dialog) return;
  char text[160] = {};
  if (field >= 1 && field <= kFieldSlots) {
    std::snprintf(text, sizeof text, "%i. ", field);
    char name[64] = {};
    SelectionFieldName(field, name, sizeof name);
    BoundedStrCat(text, name, sizeof text);
    BoundedStrCat(text, " ", sizeof text);
    char title[38] = {};
    std::memcpy(title, ProjectFieldTitles().title[field - 1], 37);
    BoundedStrCat(text, title, sizeof text);
  }
  SetDlgItemTextA(dialog, kStatus, text);
}

HWND g_walkDialog = nullptr;
int g_walkState = 0;

int SetWholeStep(int index) {
  if (!FieldUsed(index)) return 0;
  StatusShow(g_walkDialog, index + 1);
  FieldSelectionSetWhole(g_walkState, index + 1);
  return 0;
}

int DifferenceStep(int index) {
  if (!FieldUsed(index) || S().differenceOr[index] == 0) return 0;
  StatusShow(g_walkDialog, index + 1);
  FieldDifferencePagesSelect(index + 1);
  return 0;
}

PageSelectionSummary g_walkTotal{};
bool g_walkDifferences = false;
int TotalStep(int index) {
  if (!FieldUsed(index)) return 0;
  const PageSelectionSummary& sum = S().fieldSummary[index];
  PageSelectionSummaryAdd(g_walkTotal, sum.pageCount, sum.selectedCount);
  if (S().differenceOr[index] != 0) g_walkDifferences = true;
  return 0;
}

void FieldListInit(HWND dialog) {
  g_fieldDialog = dialog;
  ListControlDesc& record = FieldListRecord();
  if (!g_defaultsTaken) {
    std::memcpy(g_defaultWidths, record.storedWidths, sizeof g_defaultWidths);
    g_defaultsTaken = true;
  }
  SetDlgSysMenu(dialog);
  FieldGroupDlgShow(dialog, GroupFollow);
  const int differenceIds[] = {kFieldDifferences, kAllDifferences};
  SelectionDifferenceButtons(dialog, differenceIds, 2);
  HINSTANCE titles = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  g_fieldListWindow = ListCtrlColumnsCreate(dialog, titles, &record, kUserListIni);
  SetModulRc(ModuleResourceInstance());
  const struct { int id, text; } tips[] = {{kAllFields, 4901}, {kNoField, 4902}, {kFieldAll, 4903},
                                           {kFieldPlans, 4904}, {kFieldNone, 4905}, {kFieldDifferences, 1411},
                                           {kAllDifferences, 1412}};
  for (const auto& t : tips) SetToolTipWindow(&g_tips, dialog, t.id, t.text, 0);
  for (int id : {kAllFields, kNoField, kFieldNone, kFieldPlans, kFieldAll, kFieldDifferences, kAllDifferences})
    EnableWindow(GetDlgItem(dialog, id), FALSE);
  // From here until the fill ends the commands are refused.
  g_filling = 1;
  PostMessageA(dialog, WM_COMMAND, kWorkerStartCommand, 0);
}

void FieldListClose() {
  if (g_fieldListWindow) ListCtrlColumnWidthsSave(&g_fieldListWindow, &FieldListRecord(), kUserListIni);
  g_fieldListWindow = nullptr;
  FieldGroupDlgClose();
  g_fieldDialog = nullptr;
}

void FieldListCommand(HWND dialog, int id) {
  if (id == kWorkerStartCommand) {
    FieldListFillStart(dialog);
    return;
  }
  if (id == kWorkerEndedCommand) {
    FillWorkerWait();
  } else if (FieldListFilling()) {
    // The worker owns the selections and the open field until it ends; Cancel stops
    // it at the next field and closes.
    if (id != IDCANCEL) {
      MessageBeep(MB_OK);
      return;
    }
    WorkerKeepRunningSet(0);
    FillWorkerWait();
    EndDialog(dialog, 0);
    return;
  }
  const int field = ModuleField();
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelp: SelectionHelpShow(dialog, 203); return;
    case kAllFields: FieldSelectAllFields(dialog, kSelectionAll); break;
    case kNoField: FieldSelectAllFields(dialog, kSelectionNone); break;
    case kFieldNone: FieldSelectionSetWhole(kSelectionNone, field); break;
    case kFieldAll: FieldSelectionSetWhole(kSelectionAll, field); break;
    case kFieldPlans:
      if (HWND group = FieldGroupWindow()) EnableWindow(group, FALSE);
      FieldPlanSelect(dialog, field);
      if (HWND group = FieldGroupWindow()) EnableWindow(group, TRUE);
      break;
    case kFieldDifferences: FieldDifferencePagesSelect(field); break;
    case kAllDifferences: FieldDifferencePagesSelectAll(dialog); break;
    case kWorkerEndedCommand: break;
    default: return;
  }
  SettingsFieldRestore();
  FieldListTotalsShow(dialog);
  FieldListRefill(dialog);
}

INT_PTR FieldListNotify(HWND dialog, LPARAM lParam) {
  const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
  if (!n || n->idFrom != static_cast<UINT_PTR>(kFieldList) || FieldListFilling()) return FALSE;
  const NMITEMACTIVATE* a = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
  if (n->code != NM_CLICK && n->code != NM_DBLCLK && n->code != LVN_ITEMACTIVATE) return FALSE;
  LVITEMA item{};
  item.mask = LVIF_PARAM;
  item.iItem = a->iItem;
  if (a->iItem < 0 || !SendMessageA(n->hwndFrom, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&item))) return TRUE;
  const LPARAM index = item.lParam;
  if (index < 0 || index > 254) {
    if (n->code != NM_CLICK) MessageBeep(MB_OK);
    return TRUE;
  }
  DocumentProject().currentField = static_cast<int32_t>(index) + 1;
  FieldListTotalsShow(dialog);
  if (n->code == NM_CLICK) return TRUE;
  if (FieldUsed(static_cast<int>(index)) && S().fieldSummary[index].pageCount > 0)
    PostMessageA(dialog, WM_COMMAND, kFieldPlans, 0);
  else
    MessageBeep(MB_OK);
  return TRUE;
}

}  // namespace

// ---------------------------------------------------------------------------

void PageSelectionOpen(HWND owner) {
  SelectedPagesState& s = S();
  SelectionPictures& pictures = SelectionBitmaps();
  pictures.states = LoadBitmapA(ModuleResourceInstance(), "TervLap");
  BITMAP info{};
  pictures.size = pictures.states && GetObjectA(pictures.states, sizeof info, &info) ? info.bmHeight : 0;
  for (PageSelectionSummary& sum : s.fieldSummary) sum = PageSelectionSummary{};
  s.projectSummary = PageSelectionSummary{};
  bool block = true;
  try {
    s.differenceSummary.assign(static_cast<size_t>(kSelectionFields) * kDifferenceSlots, 0);
  } catch (const std::bad_alloc&) {
    block = false;
  }
  if (block) {
    pictures.difference = LoadBitmapA(ModuleResourceInstance(), "ButtonDiffrence");
    SetBmpBackColor(owner, pictures.difference);
    switch (DocumentationScopeWord()) {
      case 0: VolmarkBoxQuestion(owner, ModuleResourceInstance(), 901, "", 16, 0); break;
      case 1: FieldPlanSelect(owner, ModuleField()); break;
      default: FieldListSelectShow(owner); break;
    }
  }
  if (pictures.states) DeleteObject(pictures.states);
  if (pictures.difference) DeleteObject(pictures.difference);
  pictures = SelectionPictures{};
  std::vector<int32_t>().swap(s.differenceSummary);
}

int FieldPlanSelect(HWND owner, int field) {
  if (field < 1 || field > kSelectionFields) return 0;
  WaitCursorBegin();
  FieldWork work;
  const int moduleField = ModuleField();
  if (!FieldWorkOpen(owner, field, 1, work)) {
    WaitCursorEnd();
    return 0;
  }
  SelectedPagesState& s = S();
  const PageSelectionSummary kept = s.fieldSummary[field - 1];
  INT_PTR result = 0;
  if (SelectedPagesLoad(true) == 0) {
    if (!DifferenceSummaryBuilt(field - 1)) FieldDifferenceSummaryBuild(field - 1);
    PlaceOrderIndexBuild();
    if (Places().order[0] >= 0) {
      Places().currentPlace = Places().order[0] + 1;
      Places().currentIndex = Places().order[0];
    }
    WaitCursorEnd();
    const char* name = field == kCommonPart ? "MezoRootBox" : "MezoTervBox";
    result = DialogBoxParamA(ModuleResourceInstance(), name, owner, PlaceListSelectDlgProc, 0);
    WaitCursorBegin();
  }
  if (result == 1) SelectedPagesSave();
  else s.fieldSummary[field - 1] = kept;
  FieldWorkClose(work);
  ModuleFieldRestore(moduleField);
  WaitCursorEnd();
  return result == 1 ? 1 : 0;
}

void FieldListSelectShow(HWND owner) {
  const int remembered = ModuleField();
  g_groupChosenField = 0;
  std::fill(std::begin(S().differenceOr), std::end(S().differenceOr), 0);
  DialogBoxParamA(ModuleResourceInstance(), "MezoKijelolBox", owner, FieldListSelectDlgProc, 0);
  if (g_fillThread) {
    WorkerKeepRunningSet(0);
    FillWorkerWait();
  }
  const int field = g_groupChosenField > 0 ? g_groupChosenField : remembered;
  DocumentProject().currentField = field;
  ModuleFieldRestore(field);
}

INT_PTR CALLBACK FieldListSelectDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_tips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: FieldListInit(dialog); return TRUE;
    case WM_COMMAND: FieldListCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return FieldListNotify(dialog, lParam);
    case WM_MEASUREITEM: {
      MEASUREITEMSTRUCT* item = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
      if (item && SelectionBitmaps().size > 0) item->itemHeight = static_cast<UINT>(SelectionBitmaps().size + 2);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_LISTVIEW) FieldListItemDraw(item, &FieldListRecord(), 0, 0, FieldRowTail);
      else SelectionStateIconDraw(item, S().projectSummary.state);
      return TRUE;
    }
    case WM_MOVE:
      if (HWND group = FieldGroupWindow()) FieldGroupDlgPlace(dialog, kFieldList, group);
      return FALSE;
    case WM_SYSCOMMAND:
      if (SelectionRestoreColumnsCommand(wParam)) {
        if (g_fieldListWindow)
          ListCtrlColumnWidthsSet(g_fieldListWindow, g_defaultWidths, FieldListRecord().columnCount);
        if (HWND group = FieldGroupWindow()) SendMessageA(group, WM_SYSCOMMAND, kRestoreColumnsCommand, 0);
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: FieldListClose(); return FALSE;
    default: return FALSE;
  }
}

bool FieldListFillStart(HWND dialog) {
  if (g_fillThread) return true;
  g_filling = 1;
  WorkerKeepRunningSet(1);
  DWORD id = 0;
  g_fillThread = CreateThread(nullptr, 0, FillWorker, dialog, CREATE_SUSPENDED, &id);
  if (!g_fillThread) {
    g_filling = 0;
    VolmarkBoxQuestion(dialog, ModuleResourceInstance(), 50, "", 16, 0);
    return false;
  }
  SetThreadPriority(g_fillThread, THREAD_PRIORITY_BELOW_NORMAL);
  ResumeThread(g_fillThread);
  return true;
}

bool FieldListFilling() { return g_filling != 0; }

// Runs on the fill worker: each field's open, reads and close make one Segbase
// sequence, and so does the module field's open at the end.
void FieldListBuildAll() {
  const int moduleField = ModuleField();
  for (int index = 0; index < kSelectionFields && WorkerKeepRunning(); ++index) {
    if (!FieldUsed(index)) continue;
    SegbaseGuard sequence;
    FieldSelectionOpenAndBuild(nullptr, index);
  }
  SegbaseGuard sequence;
  ModuleFieldRestore(moduleField);
}

bool FieldSelectionOpenAndBuild(HWND owner, int fieldIndex) {
  FieldWork work;
  if (!FieldWorkOpen(owner, fieldIndex + 1, 0, work)) return false;
  SelectedPagesLoad(true);
  FieldDifferenceSummaryBuild(fieldIndex);
  FieldTotalsUpdate(nullptr);
  FieldWorkClose(work);
  return true;
}

void FieldSelectionSetWhole(int state, int field) {
  if (field < 1 || field > kSelectionFields) return;
  SelectedPagesState& s = S();
  const int moduleField = ModuleField();
  if (state != kSelectionAll) {
    // Nothing of the field is read: its summary says none, and the save deletes its file.
    const FieldPathLend lend(field);
    s.fieldIndex = field - 1;
    PageSelectionSummary& sum = s.fieldSummary[field - 1];
    sum.state = kSelectionNone;
    sum.selectedCount = 0;
    SelectedPagesSave();
    SettingsFieldRestore();
    return;
  }
  FieldWork work;
  if (!FieldWorkOpen(nullptr, field, 0, work)) {
    ModuleFieldRestore(moduleField);
    return;
  }
  SelectedPagesLoad(true);
  CircuitKindsSet(kSelectionAll);
  for (int kind : {kPlanKindSingleLine, kPlanKindPlanRegister, kPlanKindCablePlan, kPlanKindMaterialList})
    PlanKindSet(kind, kSelectionAll);
  GeneralPlansSet(kSelectionAll);
  AllPlacesLayoutSet(kSelectionAll);
  AllPlacesFittingSet(kSelectionAll);
  FieldTotalsUpdate(nullptr);
  SelectedPagesSave();
  FieldWorkClose(work);
  ModuleFieldRestore(moduleField);
}

void FieldDifferencePagesSelect(int field) {
  if (field < 1 || field > kSelectionFields) return;
  const int moduleField = ModuleField();
  FieldWork work;
  if (!FieldWorkOpen(nullptr, field, 0, work)) {
    ModuleFieldRestore(moduleField);
    return;
  }
  SelectedPagesLoad(true);
  FieldDifferenceSummaryBuild(field - 1);
  FieldDifferencesAdd();
  FieldTotalsUpdate(nullptr);
  SelectedPagesSave();
  FieldWorkClose(work);
  ModuleFieldRestore(moduleField);
}

void FieldSelectAllFields(HWND dialog, int state) {
  WorkerKeepRunningSet(1);
  g_walkDialog = dialog;
  g_walkState = state;
  ForEachFieldInSelectedGroups(SetWholeStep, 0);
  SettingsFieldRestore();
  if (dialog) SetDlgItemTextA(dialog, kStatus, "");
  g_walkDialog = nullptr;
}

void FieldDifferencePagesSelectAll(HWND dialog) {
  WorkerKeepRunningSet(1);
  g_walkDialog = dialog;
  ForEachFieldInSelectedGroups(DifferenceStep, 0);
  SettingsFieldRestore();
  if (dialog) SetDlgItemTextA(dialog, kStatus, "");
  g_walkDialog = nullptr;
}

void FieldListTotalsShow(HWND dialog) {
  WorkerKeepRunningSet(1);
  g_walkTotal = PageSelectionSummary{};
  g_walkDifferences = false;
  ForEachFieldInSelectedGroups(TotalStep, 0);
  SelectedPagesState& s = S();
  s.projectSummary = g_walkTotal;
  s.projectSummary.state = PageSelectionStateOf(g_walkTotal.pageCount, g_walkTotal.selectedCount);
  if (!dialog) return;
  SelectionCountsShow(dialog, kProjectPages, kProjectSelected, s.projectSummary.pageCount,
                      s.projectSummary.selectedCount);
  InvalidateRect(GetDlgItem(dialog, kProjectIcon), nullptr, TRUE);
  const int field = ModuleField();
  SelectionFieldTextsShow(dialog, field);
  bool pages = false, differences = false;
  if (field >= 1 && field <= kFieldSlots) {
    pages = FieldUsed(field - 1) && s.fieldSummary[field - 1].pageCount > 0;
    differences = s.differenceOr[field - 1] != 0;
  }
  for (int id : {kFieldNone, kFieldPlans, kFieldAll}) EnableWindow(GetDlgItem(dialog, id), pages ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kFieldDifferences), differences ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kAllDifferences), g_walkDifferences ? TRUE : FALSE);
  const PageSelectionSummary& total = s.projectSummary;
  EnableWindow(GetDlgItem(dialog, kAllFields),
               total.pageCount <= 0 || total.selectedCount < total.pageCount ? TRUE : FALSE);
  EnableWindow(GetDlgItem(dialog, kNoField), total.pageCount > 0 && total.selectedCount > 0 ? TRUE : FALSE);
}

}  // namespace docoutput
