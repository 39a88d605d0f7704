// Page selection dialogs: the circuit kinds of a field in one window, every other plan
// kind in the other; both edit the working copy and bring it back only on OK.
#include "page_selection_dialogs.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "cp1250.h"
#include "field_plan_dialog.h"
#include "moduleentry/dialog_tips.h"
#include "frame/frame_tools.h"
#include "frame/frame_utils.h"
#include "moduleentry/module_entry.h"
#include "list_control.h"
#include "moduleframe/module_frame.h"
#include "docfiles/plan_kinds.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plandata/plan_data.h"
#include "docfiles/selected_pages.h"
#include "stores/designations.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_data.h"
#include "stores/project_records.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace docoutput {

namespace {

constexpr int kInvert = 1614, kAll = 2061, kNone = 2063, kHelp = 2082;
constexpr int kSumNone = 29029, kSumAll = 29031, kSumPages = 29027, kSumSelected = 29028, kSumIcon = 29032;
constexpr int kCircuitDifferencesAll = 29501, kKindDifferences = 29502, kEditedDifferences = 29507;
constexpr int kKindPagesBase = 29074;   // + 4k: pages, selected, none, all
constexpr int kKindIconBase = 29090;
constexpr int kPlanPages = 29070, kPlanSelected = 29071, kPlanIcon = 29073, kPlanDifferences = 29506;
constexpr int kTitleShown = 255;

struct RowTexts {
  char page[7] = "lap...";
  char none[23] = "Nincsenek tervlapok...";
  bool loaded = false;
};
RowTexts& Texts() {
  static RowTexts texts;
  if (!texts.loaded) {
    texts.loaded = true;
    char text[64] = {};
    ElSysString(101, text, sizeof texts.page);
    if (text[0]) BoundedStrCopy(texts.page, text, sizeof texts.page);
    std::memset(text, 0, sizeof text);
    ElSysString(240, text, sizeof texts.none);
    if (text[0]) BoundedStrCopy(texts.none, text, sizeof texts.none);
  }
  return texts;
}

struct ListMemory {
  HWND list = nullptr;
  int32_t defaults[LIST_CONTROL_MAX_COLUMNS] = {};
  bool defaultsTaken = false;
};
ListMemory g_circuitList, g_planList;
HWND g_circuitDialog = nullptr;
int g_planKind = 0;
char g_planTitle[256] = "";
ToolTipList g_circuitTips, g_planTips;

int EditedIndex() { return std::clamp(CircuitDialog().editedKind - kFirstCircuitRadio, 0, 3); }
PageSelectionSet& Working() { return SelectedPages().working; }

void Enable(HWND dialog, int id, bool on) { EnableWindow(GetDlgItem(dialog, id), on ? TRUE : FALSE); }
void Redraw(HWND dialog, int id) { InvalidateRect(GetDlgItem(dialog, id), nullptr, TRUE); }

ListControlDesc MakeRecord(const char* section) {
  ListControlDesc r{};
  std::snprintf(r.name, sizeof r.name, "%s", section);
  r.columnCount = 2;
  r.currentRow = -1;
  r.titleId = 4941;
  r.controlId = kSelectionPageList;
  const int32_t widths[3] = {72, 420, 180};
  for (int i = 0; i < 3; ++i) r.storedWidths[i] = r.currentWidths[i] = widths[i];
  return r;
}

// The columns of a page list: the third one only while difference marking is on, so
// that opening again never adds one.
void ListOpen(HWND dialog, ListMemory& memory, ListControlDesc& record) {
  if (!memory.defaultsTaken) {
    std::memcpy(memory.defaults, record.storedWidths, sizeof memory.defaults);
    memory.defaultsTaken = true;
  }
  record.columnCount = SelectionDifferenceMarking() ? 3 : 2;
  SetDlgSysMenu(dialog);
  HINSTANCE titles = ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance();
  memory.list = ListCtrlColumnsCreate(dialog, titles, &record, kUserListIni);
}

void ListClose(ListMemory& memory, ListControlDesc& record) {
  if (memory.list) ListCtrlColumnWidthsSave(&memory.list, &record, kUserListIni);
  memory.list = nullptr;
}

void ListColumnsRestore(ListMemory& memory, const ListControlDesc& record) {
  if (memory.list) ListCtrlColumnWidthsSet(memory.list, memory.defaults, record.columnCount);
}

bool KindDifferences() {
  const int count = std::min(PageList().currentCount, kPageMaximum);
  for (int page = 0; page < count; ++page)
    if (PageDifferenceFlagsOf(page) != 0) return true;
  return false;
}

void CircuitKindLoad(int kind) {
  SelectCircuitPlanPages(kind);
  PageCountsLoad();
  PageTitlesLoad();
}

void TooltipsFollowKind(HWND dialog) {
  const int k = EditedIndex();
  SetToolTipWindowTextId(&g_circuitTips, GetDlgItem(dialog, kAll), 4914 + 2 * k);
  SetToolTipWindowTextId(&g_circuitTips, GetDlgItem(dialog, kNone), 4915 + 2 * k);
  SetToolTipWindowTextId(&g_circuitTips, GetDlgItem(dialog, kEditedDifferences), 1403 + k);
}

void CircuitInit(HWND dialog) {
  g_circuitDialog = dialog;
  CircuitDialogState& c = CircuitDialog();
  const int differenceIds[] = {29501, 29502, 29503, 29504, 29505, kEditedDifferences};
  SelectionDifferenceButtons(dialog, differenceIds, 6);
  bool any = false;
  for (int k = 0; k < 4; ++k) {
    const bool positive = FieldDifferenceSlot(2 + k) > 0;
    Enable(dialog, kKindDifferences + k, positive);
    any = any || positive;
  }
  Enable(dialog, kCircuitDifferencesAll, any);
  for (PageSelectionSet& copy : c.copies) copy.changed = 0;
  Working().changed = 0;
  ListOpen(dialog, g_circuitList, CircuitPageListRecord());
  // The edited kind's copy becomes the working copy at the switch.
  Working() = c.copies[EditedIndex()];
  CircuitKindSwitch(dialog, c.editedKind);
  CircuitDialogSumUpdate(dialog);
  PageListCountsShow(dialog);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_circuitTips, dialog, kSumAll, 4912, 0);
  SetToolTipWindow(&g_circuitTips, dialog, kSumNone, 4913, 0);
  for (int k = 0; k < 4; ++k) {
    SetToolTipWindow(&g_circuitTips, dialog, kKindPagesBase + 4 * k + 3, 4914 + 2 * k, 0);
    SetToolTipWindow(&g_circuitTips, dialog, kKindPagesBase + 4 * k + 2, 4915 + 2 * k, 0);
  }
  for (int i = 0; i < 5; ++i) SetToolTipWindow(&g_circuitTips, dialog, kCircuitDifferencesAll + i, 1402 + i, 0);
  SetToolTipWindow(&g_circuitTips, dialog, kAll, 4912, 0);
  SetToolTipWindow(&g_circuitTips, dialog, kNone, 4913, 0);
  SetToolTipWindow(&g_circuitTips, dialog, kEditedDifferences, 1402, 0);
  SetToolTipWindow(&g_circuitTips, dialog, kInvert, 1407, 0);
  TooltipsFollowKind(dialog);
}

void DifferencesOfEdited() {
  CircuitKindLoad(EditedIndex() + 1);
  SelectDifferencePages(Working());
}

void PlanInit(HWND dialog) {
  SetWindowTextA(dialog, g_planTitle);
  const int differenceIds[] = {kPlanDifferences, kEditedDifferences};
  SelectionDifferenceButtons(dialog, differenceIds, 2);
  SetModulRc(ModuleResourceInstance());
  SetToolTipWindow(&g_planTips, dialog, kPlanDifferences, 1401, 0);
  SetToolTipWindow(&g_planTips, dialog, kEditedDifferences, 1401, 0);
  SetToolTipWindow(&g_planTips, dialog, kNone, 4908, 0);
  SetToolTipWindow(&g_planTips, dialog, kAll, 4907, 0);
  SetToolTipWindow(&g_planTips, dialog, kInvert, 1407, 0);
  ListOpen(dialog, g_planList, PlanPageListRecord());
  PageListCountsShow(dialog);
  Working().changed = 0;
}

void RowSelected(HWND dialog, intptr_t row) { PageListRowToggle(dialog, row); }

// The list's notifications: a row toggles, a double click confirms.
INT_PTR ListNotify(HWND dialog, LPARAM lParam) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (!header || header->idFrom != static_cast<UINT_PTR>(kSelectionPageList)) return FALSE;
  ListControlDesc desc{};
  desc.controlId = kSelectionPageList;
  ListSelectNotify(dialog, kSelectionPageList, reinterpret_cast<const NMLISTVIEW*>(lParam), &desc, RowSelected, 1);
  return TRUE;
}

int CircuitIconState(int id) {
  const CircuitDialogState& c = CircuitDialog();
  if (id == kSumIcon) return c.sum.state;
  const int k = id - kKindIconBase;
  if (k < 0 || k > 3) return 0;
  return k == EditedIndex() ? Working().state : c.copies[k].state;
}

}  // namespace

// ---------------------------------------------------------------------------
// Shared pieces of the selection dialogs

SelectionPictures& SelectionBitmaps() {
  static SelectionPictures pictures;
  return pictures;
}

void SelectionStateIconPaint(HDC dc, int x, int top, int bottom, int state) {
  const SelectionPictures& p = SelectionBitmaps();
  if (!dc || !p.states || p.size <= 0) return;
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, p.states);
  const int y = top + (bottom - top - p.size) / 2;
  BitBlt(dc, x, y, p.size, p.size, memory, std::clamp(state, 0, 3) * p.size, 0, SRCCOPY);
  SelectObject(memory, previous);
  DeleteDC(memory);
}

void SelectionStateIconDraw(const DRAWITEMSTRUCT* item, int state) {
  if (!item) return;
  HBRUSH face = CreateSolidBrush(GetSysColor(COLOR_BTNFACE));
  FillRect(item->hDC, &item->rcItem, face);
  DeleteObject(face);
  const int width = item->rcItem.right - item->rcItem.left;
  const int x = item->rcItem.left + std::max(0, (width - SelectionBitmaps().size) / 2);
  SelectionStateIconPaint(item->hDC, x, item->rcItem.top, item->rcItem.bottom, state);
}

void SelectionDifferenceButtons(HWND dialog, const int* ids, int count) {
  HBITMAP picture = SelectionBitmaps().difference;
  if (!picture) return;
  for (int i = 0; i < count; ++i)
    SendDlgItemMessageA(dialog, ids[i], BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
}

void SelectionCountsShow(HWND dialog, int pagesId, int selectedId, int32_t pages, int32_t selected) {
  SetDlgItemInt(dialog, pagesId, static_cast<UINT>(pages), TRUE);
  SetDlgItemInt(dialog, selectedId, static_cast<UINT>(selected), TRUE);
}

void SelectionText(int id, char* out, int size, const char* fallback) {
  if (!out || size <= 0) return;
  out[0] = 0;
  if (!ModuleResourceInstance() || LoadStringA(ModuleResourceInstance(), static_cast<UINT>(id), out, size) <= 0)
    std::snprintf(out, static_cast<size_t>(size), "%s", fallback ? fallback : "");
}

void SelectionHelpShow(HWND dialog, int topic) {
  HtmlHelpA(dialog, ModuleFrame().helpFile, HH_HELP_CONTEXT, static_cast<DWORD_PTR>(topic));
}

int32_t FieldDifferenceSlot(int slot) {
  const SelectedPagesState& s = SelectedPages();
  if (s.differenceSummary.empty() || slot < 0 || slot >= kDifferenceSlots) return 0;
  const int field = std::clamp(s.fieldIndex, 0, kSelectionFields - 1);
  return s.differenceSummary[static_cast<size_t>(field) * kDifferenceSlots + slot];
}

bool SelectionDifferenceMarking() { return ConstructionStateMode(); }

void SelectionFieldName(int field, char* out, int size) {
  if (!out || size <= 1) return;
  out[0] = 0;
  AppendFieldPrefix(out);
  if (field < 1 || field > kFieldSlots) return;
  char designation[18] = {};
  std::memcpy(designation, ProjectFieldNames().designation[field - 1], 17);
  BoundedStrCat(out, designation, static_cast<size_t>(size));
}

void SelectionFieldTextsShow(HWND dialog, int field) {
  if (!dialog) return;
  char text[64] = "-";
  if (field >= 1 && field < kCommonPart) std::snprintf(text, sizeof text, "%i.", field);
  SetDlgItemTextA(dialog, 2021, text);
  if (field < 1 || field > kFieldSlots) return;
  SelectionFieldName(field, text, sizeof text);
  SetDlgItemTextA(dialog, 2032, text);
  char title[38] = {};
  std::memcpy(title, ProjectFieldTitles().title[field - 1], 37);
  SetDlgItemTextA(dialog, 2022, title);
  std::memcpy(title, ProjectFieldTitles().title2[field - 1], 37);
  SetDlgItemTextA(dialog, 2023, title);
}

bool SelectionRestoreColumnsCommand(WPARAM wParam) {
  return (wParam & 0xFFF0) == kRestoreColumnsCommand || wParam == kRestoreColumnsCommand;
}

// ---------------------------------------------------------------------------
// The circuit page dialog

CircuitDialogState& CircuitDialog() {
  static CircuitDialogState state;
  return state;
}

ListControlDesc& CircuitPageListRecord() {
  static ListControlDesc record = MakeRecord("SetPageListDLog");
  return record;
}

ListControlDesc& PlanPageListRecord() {
  static ListControlDesc record = MakeRecord("SetPageListD");
  return record;
}

int CircuitPageListSelect(HWND owner) {
  CircuitDialogState& c = CircuitDialog();
  SelectedPagesState& s = SelectedPages();
  c.sum = PageSelectionSummary{};
  for (int k = 0; k < 4; ++k) c.copies[k] = s.circuit[k];
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "AramLapKijelolBox", owner,
                                         CircuitPageListDlgProc, 0);
  g_circuitDialog = nullptr;
  if (result != 1) return 0;
  if (Working().changed) c.copies[EditedIndex()] = Working();
  for (int k = 0; k < 4; ++k)
    if (c.copies[k].changed) s.circuit[k] = c.copies[k];
  CircuitTotalsUpdate(owner);
  FieldTotalsUpdate(owner);
  return 1;
}

void CircuitKindSwitch(HWND dialog, int radioId) {
  if (radioId < kFirstCircuitRadio || radioId > kFirstCircuitRadio + 3) return;
  CircuitDialogState& c = CircuitDialog();
  if (Working().changed) c.copies[EditedIndex()] = Working();
  c.editedKind = radioId;
  const int k = EditedIndex();
  char title[256] = {}, kindName[128] = {};
  SelectionText(1105, title, sizeof title, "Áramutas tervlapok kijelölése: "_cp.c_str());
  const char* const fallbacks[4] = {"fedőlapok"_cp, "áramutas rajzok"_cp, "3. lapcsoport"_cp, "4. lapcsoport"_cp};
  SelectionText(1106 + k, kindName, sizeof kindName, fallbacks[k]);
  BoundedStrCat(title, kindName, sizeof title);
  if (dialog) SetWindowTextA(dialog, title);
  CircuitKindLoad(k + 1);
  Working() = c.copies[k];
  if (!dialog) return;
  CheckRadioButton(dialog, kFirstCircuitRadio, kFirstCircuitRadio + 3, radioId);
  Enable(dialog, kSumNone, c.sum.pageCount > 0);
  Enable(dialog, kSumAll, c.sum.pageCount > 0);
  for (int i = 0; i < 4; ++i) {
    const PageSelectionSet& set = i == k ? Working() : c.copies[i];
    const bool pages = set.pageCount > 0;
    Enable(dialog, kKindPagesBase + 4 * i + 2, pages);
    Enable(dialog, kKindPagesBase + 4 * i + 3, pages);
    Enable(dialog, kKindIconBase + i, pages);
    SelectionCountsShow(dialog, kKindPagesBase + 4 * i, kKindPagesBase + 4 * i + 1, set.pageCount, set.selectedCount);
  }
  TooltipsFollowKind(dialog);
}

void CircuitDialogSumUpdate(HWND dialog) {
  CircuitDialogState& c = CircuitDialog();
  c.sum = PageSelectionSummary{};
  for (int k = 0; k < 4; ++k) {
    const PageSelectionSet& set = k == EditedIndex() ? Working() : c.copies[k];
    PageSelectionSummaryAdd(c.sum, set.pageCount, set.selectedCount);
  }
  if (!dialog) return;
  SelectionCountsShow(dialog, kSumPages, kSumSelected, c.sum.pageCount, c.sum.selectedCount);
  Enable(dialog, kSumNone, c.sum.pageCount > 0);
  Enable(dialog, kSumAll, c.sum.pageCount > 0);
  Redraw(dialog, kSumIcon);
}

void CircuitDialogCommand(HWND dialog, int id) {
  CircuitDialogState& c = CircuitDialog();
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelp: SelectionHelpShow(dialog, 212); return;
    case kInvert: PageSelectionInvert(Working()); break;
    case kAll: PageSelectionSetAll(kSelectionAll, Working()); break;
    case kNone: PageSelectionSetAll(kSelectionNone, Working()); break;
    case kSumNone:
    case kSumAll: {
      const int state = id == kSumAll ? kSelectionAll : kSelectionNone;
      for (PageSelectionSet& copy : c.copies) PageSelectionSetAll(state, copy);
      PageSelectionSetAll(state, Working());
      break;
    }
    case kEditedDifferences: DifferencesOfEdited(); break;
    case kCircuitDifferencesAll: {
      const int before = c.editedKind;
      DifferencesOfEdited();
      for (int k = 0; k < 4; ++k) {
        if (kFirstCircuitRadio + k == before || FieldDifferenceSlot(2 + k) <= 0) continue;
        CircuitKindSwitch(dialog, kFirstCircuitRadio + k);
        SelectDifferencePages(Working());
      }
      CircuitKindSwitch(dialog, before);
      break;
    }
    default:
      if (id >= kKindPagesBase && id < kKindPagesBase + 16 && (id - kKindPagesBase) % 4 >= 2) {
        const int k = (id - kKindPagesBase) / 4;
        if (k != EditedIndex()) CircuitKindSwitch(dialog, kFirstCircuitRadio + k);
        PageSelectionSetAll((id - kKindPagesBase) % 4 == 3 ? kSelectionAll : kSelectionNone, Working());
      } else if (id >= kKindIconBase && id <= kKindIconBase + 3) {
        CircuitKindSwitch(dialog, kFirstCircuitRadio + id - kKindIconBase);
      } else if (id >= kFirstCircuitRadio && id <= kFirstCircuitRadio + 3) {
        CircuitKindSwitch(dialog, id);
      } else if (id >= kKindDifferences && id <= kKindDifferences + 3) {
        CircuitKindSwitch(dialog, kFirstCircuitRadio + id - kKindDifferences);
        SelectDifferencePages(Working());
      } else {
        return;
      }
  }
  Redraw(dialog, kKindIconBase + EditedIndex());
  CircuitDialogSumUpdate(dialog);
  PageListCountsShow(dialog);
}

INT_PTR CALLBACK CircuitPageListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_circuitTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: CircuitInit(dialog); return TRUE;
    case WM_COMMAND: CircuitDialogCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return ListNotify(dialog, lParam);
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_LISTVIEW) PageListRowDraw(item, &CircuitPageListRecord());
      else SelectionStateIconDraw(item, CircuitIconState(static_cast<int>(item->CtlID)));
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (SelectionRestoreColumnsCommand(wParam)) {
        ListColumnsRestore(g_circuitList, CircuitPageListRecord());
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: ListClose(g_circuitList, CircuitPageListRecord()); return FALSE;
    default: return FALSE;
  }
}

// ---------------------------------------------------------------------------
// The plan page dialog

int PlanPageListSelect(HWND owner, int kind, PageSelectionSet& selection) {
  char title[256] = {};
  switch (kind) {
    case kPlanKindSingleLine:
      SelectSingleLinePlanPages();
      SelectionText(1101, title, sizeof title, "Egyvonalas rajzok kijelölése"_cp.c_str());
      break;
    case kPlanKindFitting:
    case kPlanKindLayout: {
      const int place = Places().currentPlace;
      if (kind == kPlanKindFitting) {
        SelectFittingPlanPages(place);
        SelectionText(1103, title, sizeof title, "Szerelési rajzok kijelölése: "_cp.c_str());
      } else {
        SelectLayoutPlanPages(place);
        SelectionText(1102, title, sizeof title, "Elrendezési rajzok kijelölése: "_cp.c_str());
      }
      if (place >= 1 && place <= static_cast<int>(Places().records.size())) {
        const PlaceRecord& record = Places().records[static_cast<size_t>(place - 1)];
        char name[64] = {};
        SelectionFieldName(record.field == 0 ? 1 : record.field, name, sizeof name);
        BoundedStrCat(title, name, sizeof title);
        AppendPlacePrefix(title);
        char placeName[18] = {};
        std::memcpy(placeName, record.name, 17);
        BoundedStrCat(title, placeName, sizeof title);
      }
      break;
    }
    case kPlanKindGeneral: {
      const SelectedPagesState& s = SelectedPages();
      const int index = std::clamp(s.currentGeneral, 0, kSelectionGeneralPlans - 1);
      SelectGeneralPlanPages(s.generalNumbers[index]);
      SelectionText(1104, title, sizeof title, "Általános tervlapok kijelölése: "_cp.c_str());
      BoundedStrCat(title, GeneralPlanRowText(index, 0), sizeof title);
      break;
    }
    case kPlanKindPlanRegister:
      SelectPlanRegisterPages();
      SelectionText(1122, title, sizeof title, "Rajzjegyzék lapjainak kijelölése"_cp.c_str());
      break;
    case kPlanKindCablePlan:
      SelectCablePlanPages();
      SelectionText(1123, title, sizeof title, "Kábeltervek kijelölése"_cp.c_str());
      break;
    case kPlanKindMaterialList:
      SelectMaterialListPlanPages();
      SelectionText(1124, title, sizeof title, "Anyagjegyzék lapjainak kijelölése"_cp.c_str());
      break;
    default:
      MessageBeep(MB_OK);
      return 0;
  }
  PageCountsLoad();
  PageTitlesLoad();
  BoundedStrCopy(g_planTitle, title, sizeof g_planTitle);
  g_planKind = kind;
  Working() = selection;
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "LapListKijelolBox", owner,
                                         PlanPageListDlgProc, 0);
  if (result != 1) return 0;
  if (!Working().changed) return 1;
  selection = Working();
  switch (kind) {
    case kPlanKindFitting: PlaceFittingGroupShow(owner); break;
    case kPlanKindLayout: PlaceLayoutGroupShow(owner); break;
    case kPlanKindGeneral: break;   // the general plan dialog shows its group itself
    default: PlanKindGroupShow(owner, kind); break;
  }
  FieldTotalsUpdate(kind == kPlanKindGeneral ? nullptr : owner);
  return 1;
}

void PlanPageDialogCommand(HWND dialog, int id) {
  switch (id) {
    case IDOK: EndDialog(dialog, 1); return;
    case IDCANCEL: EndDialog(dialog, 0); return;
    case kHelp: SelectionHelpShow(dialog, 214); return;
    case kInvert: PageSelectionInvert(Working()); break;
    case kAll: PageSelectionSetAll(kSelectionAll, Working()); break;
    case kNone: PageSelectionSetAll(kSelectionNone, Working()); break;
    case kPlanDifferences:
    case kEditedDifferences:
      PageTitlesLoad();
      SelectDifferencePages(Working());
      break;
    default: return;
  }
  PageListCountsShow(dialog);
}

INT_PTR CALLBACK PlanPageListDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  if (DialogToolTipMessage(&g_planTips, dialog, message, wParam, lParam)) return FALSE;
  switch (message) {
    case WM_INITDIALOG: PlanInit(dialog); return TRUE;
    case WM_COMMAND: PlanPageDialogCommand(dialog, LOWORD(wParam)); return TRUE;
    case WM_NOTIFY: return ListNotify(dialog, lParam);
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item->CtlType == ODT_LISTVIEW) PageListRowDraw(item, &PlanPageListRecord());
      else SelectionStateIconDraw(item, Working().state);
      return TRUE;
    }
    case WM_SYSCOMMAND:
      if (SelectionRestoreColumnsCommand(wParam)) {
        ListColumnsRestore(g_planList, PlanPageListRecord());
        return TRUE;
      }
      return FALSE;
    case WM_DESTROY: ListClose(g_planList, PlanPageListRecord()); return FALSE;
    default: return FALSE;
  }
}

// ---------------------------------------------------------------------------
// Rows and counts of both dialogs

void PageListRowToggle(HWND dialog, intptr_t row) {
  if (row < 0 || row >= PageList().currentCount || row == LIST_MODULE_PLACEHOLDER_ROW) {
    MessageBeep(MB_OK);
    return;
  }
  const int page = static_cast<int>(row);
  SetPageSelected(page, !IsPageSelected(page, Working()), Working());
  if (!dialog) return;
  if (dialog == g_circuitDialog) {
    const int k = EditedIndex();
    SetDlgItemInt(dialog, kKindPagesBase + 4 * k + 1, static_cast<UINT>(Working().selectedCount), TRUE);
    Redraw(dialog, kKindIconBase + k);
    CircuitDialogSumUpdate(dialog);
  } else {
    SetDlgItemInt(dialog, kPlanSelected, static_cast<UINT>(Working().selectedCount), TRUE);
    Redraw(dialog, kPlanIcon);
  }
  HWND list = GetDlgItem(dialog, kSelectionPageList);
  ListView_RedrawItems(list, page, page);
}

void PageListCountsShow(HWND dialog) {
  if (!dialog) return;
  const PageSelectionSet& w = Working();
  const bool pages = PageList().currentCount > 0;
  Enable(dialog, kAll, pages);
  Enable(dialog, kNone, pages);
  Enable(dialog, kInvert, pages);
  if (dialog == g_circuitDialog) {
    const int k = EditedIndex();
    SelectionCountsShow(dialog, kKindPagesBase + 4 * k, kKindPagesBase + 4 * k + 1, w.pageCount, w.selectedCount);
  } else {
    SelectionCountsShow(dialog, kPlanPages, kPlanSelected, w.pageCount, w.selectedCount);
    Redraw(dialog, kPlanIcon);
  }
  const bool differences = KindDifferences();
  Enable(dialog, kPlanDifferences, differences);
  Enable(dialog, kEditedDifferences, differences);
  ListControlDesc& record = dialog == g_circuitDialog ? CircuitPageListRecord() : PlanPageListRecord();
  ListCtrlRowsReset(GetDlgItem(dialog, kSelectionPageList), &record, PageList().currentCount, -1);
}

void PageListRowTexts(intptr_t row, char* pageText, int pageSize, char* title, int titleSize) {
  const RowTexts& t = Texts();
  if (pageText && pageSize > 0) pageText[0] = 0;
  if (title && titleSize > 0) title[0] = 0;
  if (row == LIST_MODULE_PLACEHOLDER_ROW) {
    if (pageText) std::snprintf(pageText, static_cast<size_t>(pageSize), "%s", t.none);
    return;
  }
  if (pageText)
    std::snprintf(pageText, static_cast<size_t>(pageSize), "%3i. %s", PageList().firstPage + static_cast<int>(row) + 1,
                  t.page);
  const PageListState& list = PageList();
  if (!title || titleSize <= 0 || row < 0 || row >= kPageMaximum) return;
  const int32_t start = list.titleStart[row];
  const int32_t length = std::min<int32_t>(list.titleLength, static_cast<int32_t>(list.titles.size()));
  if (start < 0 || start >= length) return;
  const int limit = std::min(titleSize - 1, kTitleShown);
  int n = 0;
  while (n < limit && start + n < length && list.titles[static_cast<size_t>(start + n)] != '\n' &&
         list.titles[static_cast<size_t>(start + n)] != 0)
    ++n;
  std::memcpy(title, list.titles.data() + start, static_cast<size_t>(n));
  title[n] = 0;
}

void PageListRowDraw(const DRAWITEMSTRUCT* item, ListControlDesc* record) {
  if (!item || !record || item->CtlType != ODT_LISTVIEW) return;
  const intptr_t row = static_cast<intptr_t>(item->itemData);
  const bool marking = SelectionDifferenceMarking();
  const int32_t flags = row >= 0 && row < kPageMaximum ? PageDifferenceFlagsOf(static_cast<int>(row)) : 0;
  COLORREF back = GetSysColor(COLOR_WINDOW), fore = 0;
  if (row == LIST_MODULE_PLACEHOLDER_ROW) {
    back = 0xC0C0C0;
    fore = 0x0000FF;
  } else if (IsPageSelected(static_cast<int>(row), Working())) {
    back = kSelectedRowBackground;
    fore = kSelectedRowText;
  } else if (marking) {
    back = PageDifferenceRowColour(flags, back);
  }
  HDC dc = item->hDC;
  RECT rect = item->rcItem;
  HBRUSH brush = CreateSolidBrush(back);
  FillRect(dc, &rect, brush);
  DeleteObject(brush);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  char pageText[64], title[kTitleShown + 1];
  PageListRowTexts(row, pageText, sizeof pageText, title, sizeof title);
  int32_t widths[3] = {};
  for (int i = 0; i < 3; ++i) {
    widths[i] = static_cast<int32_t>(SendMessageA(item->hwndItem, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(i), 0));
    if (widths[i] <= 0) widths[i] = record->currentWidths[i];
  }
  RECT cell{rect.left + 2, rect.top, row == LIST_MODULE_PLACEHOLDER_ROW ? rect.right : rect.left + widths[0], rect.bottom};
  TextDrawFitted(dc, pageText, static_cast<int32_t>(std::strlen(pageText)), sizeof pageText, &cell,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (row == LIST_MODULE_PLACEHOLDER_ROW) return;
  cell.left = rect.left + widths[0] + 2;
  cell.right = rect.left + widths[0] + widths[1];
  TextDrawFitted(dc, title, static_cast<int32_t>(std::strlen(title)), sizeof title, &cell,
                 DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (marking && flags != 0 && record->columnCount > 2) {
    RECT marks{cell.right, rect.top, cell.right + widths[2], rect.bottom};
    MarkedListStatusDraw(dc, &marks, flags, 0);
  }
}

}  // namespace docoutput
