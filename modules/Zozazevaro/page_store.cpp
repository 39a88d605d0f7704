// Page store operations of the current plan.
#include "page_store.h"

#include <cstdio>
#include <cstring>

#include "drawing_settings_record.h"
#include "frame/module_entry.h"
#include "logical_page.h"
#include "logical_page_store.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "segbase.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

namespace {

constexpr int32_t kPageTitleGraphicType = 660016;
constexpr int32_t kMessageDelete = 1200;
constexpr int32_t kDifferenceMarks = 4;
constexpr int kCircuitKind = 2;

int32_t PageSaveAllowed() {
  const ApplDllVezMu* host = ModuleHost();
  return host ? host->EditAllowed : 0;
}

int32_t PageStoreWritable() {
  const Ell* ell = ModuleEll();
  return ell ? ell->ReservedWord : 0;
}

void DrawingChangedSet() {
  ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) host->DrawingSettingsRecord->Modified = 1;
}

bool DrawingChanged() {
  const ApplDllVezMu* host = ModuleHost();
  return host && host->DrawingSettingsRecord && host->DrawingSettingsRecord->Modified;
}

bool DifferenceMode() { return ProjectServices().isDifferent(kDifferenceMarks) != 0; }

uint8_t* DifferenceFlags() {
  Ell* ell = ModuleEll();
  return ell && ell->DifferenceBlock ? ell->DifferenceBlock + 285 : nullptr;
}

// Loads page n as the current content and marks everything changed, ready to be
// stored under another number.
void PageTake(int32_t page) {
  CurrentPageSet(page);
  DrawingChangedSet();
  LogicalPageMarkChanged();
}

void DifferenceMove(int32_t from, int32_t to) {
  uint8_t* flags = DifferenceFlags();
  if (!DifferenceMode() || !flags) return;
  flags[to] = flags[from];
  if (flags[to]) StoreDifferenceDrawing(to);
}

// The page's drawing file and, on circuit pages, its logical page go together: a grid
// left behind would give the new empty page the connections of the page moved away.
void PageFileDelete(int32_t page) {
  char path[512];
  BuildPageFilePath(page, path);
  DeleteFileA(path);
  if (CurrentFieldState().pageKind == kCircuitKind && PageStoreWritable())
    DataBaseDeleteElem(FieldUnit().unit, kLogicalPageLevel, page);
  uint8_t* flags = DifferenceFlags();
  if (DifferenceMode() && flags) {
    flags[page] = 0;
    DeleteDifferenceFile(page);
  }
}

void PageSetChanged(int32_t page) {
  CurrentPageSet(page);
  CurrentFieldState().changed = 1;
  ProjectServiceProcs& services = ProjectServices();
  services.viewSet();
  services.scrollBarsSet();
  services.windowRedraw();
  services.setPageToolbarButtons();
}

int32_t g_chosenPage = 0;

int32_t DisplayedPage(int32_t page) { return PageList().firstPage + page; }

}  // namespace

int32_t StoreCurrentPage(int32_t page) {
  if (!PageSaveAllowed()) return 0;
  PageListState& list = PageList();
  const int kind = CurrentFieldState().pageKind;
  int32_t result = 0;
  if (PageStoreWritable() && kind >= 1 && kind <= 20 && page <= kScratchPage) {
    const bool logicalChanged = LogicalPage().changed != kLogicalPageStored;
    if ((DrawingChanged() || logicalChanged) && page > list.currentCount && page <= kPlanPageLast) {
      list.currentCount = page;
      PageCountsSave();
    }
    int32_t written = 0;
    if (logicalChanged) written = LogicalPageWrite(page) == -1 ? 1 : 0;
    const int32_t saved = ProjectServices().savePageDrawing(page);
    result = (saved || written) ? 1 : 0;
  }
  ProjectServices().applPageToolSet(list.currentCount, page, list.firstPage);
  return result;
}

int32_t PagesInsert(int32_t before, int32_t count) {
  PageListState& list = PageList();
  if (count <= 0 || count > kPlanPageLast - list.currentCount) return 0;
  StoreCurrentPage(before);
  for (int32_t page = list.currentCount; page >= before; --page) {
    PageTake(page);
    StoreCurrentPage(page + count);
    DifferenceMove(page, page + count);
  }
  for (int32_t page = before; page < before + count; ++page) PageFileDelete(page);
  PageSetChanged(before);
  return 1;
}

int32_t PagesExchange(int32_t current, int32_t other) {
  if (other == current || other < 1 || other > PageList().currentCount) return 0;
  DrawingChangedSet();
  LogicalPageMarkChanged();
  StoreCurrentPage(kScratchPage);
  DifferenceMove(current, kScratchPage);
  PageTake(other);
  StoreCurrentPage(current);
  DifferenceMove(other, current);
  PageTake(kScratchPage);
  CurrentFieldState().pageNumber = static_cast<int16_t>(other);
  StoreCurrentPage(other);
  DifferenceMove(kScratchPage, other);
  PageFileDelete(kScratchPage);
  PageSetChanged(other);
  return 1;
}

int32_t PageDeleteCurrent() {
  PageListState& list = PageList();
  const int32_t current = CurrentFieldState().pageNumber;
  for (int32_t page = current + 1; page <= list.currentCount; ++page) {
    PageTake(page);
    StoreCurrentPage(page - 1);
    DifferenceMove(page, page - 1);
  }
  if (list.currentCount > 0) {
    PageFileDelete(list.currentCount);
    list.currentCount--;
    PageCountsSave();
  }
  int32_t page = current;
  if (page > list.currentCount) page = list.currentCount;
  if (page < 1) page = 1;
  PageSetChanged(page);
  return 1;
}

void PageSelectAccept(int32_t index) {
  if (index >= 0 && index < PageList().currentCount) g_chosenPage = index + 1;
  else MessageBeep(0);
}

int32_t PageSelectChosen() { return g_chosenPage; }

namespace {

// The insert count and the page choice: an edit with the number and a list of pages.
INT_PTR CALLBACK PageInsertProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrA(dialog, GWLP_USERDATA, lParam);
      SetDlgItemInt(dialog, 1001, 1, FALSE);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        BOOL ok = FALSE;
        const UINT count = GetDlgItemInt(dialog, 1001, &ok, FALSE);
        EndDialog(dialog, ok ? static_cast<INT_PTR>(count) : 0);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

INT_PTR CALLBACK PageSelectProc(HWND dialog, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG: {
      HWND list = GetDlgItem(dialog, 1002);
      char text[64];
      for (int32_t page = 1; page <= PageList().currentCount; ++page) {
        std::snprintf(text, sizeof text, "%i", DisplayedPage(page));
        SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text));
      }
      SendMessageA(list, LB_SETCURSEL, static_cast<WPARAM>(CurrentFieldState().pageNumber - 1), 0);
      return TRUE;
    }
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        PageSelectAccept(static_cast<int32_t>(SendDlgItemMessageA(dialog, 1002, LB_GETCURSEL, 0, 0)));
        EndDialog(dialog, 1);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(dialog, 0);
        return TRUE;
      }
      break;
    default: break;
  }
  return FALSE;
}

}  // namespace

int32_t ShowPageInsertDialog(HWND window) {
  const INT_PTR count = DialogBoxParamA(ModuleResourceInstance(), "LapBeszurBox", window, PageInsertProc, 0);
  return PagesInsert(CurrentFieldState().pageNumber, static_cast<int32_t>(count));
}

int32_t ShowPageSelectDialog(HWND window) {
  g_chosenPage = 0;
  if (DialogBoxParamA(ModuleResourceInstance(), "SLapKijelolBox", window, PageSelectProc, 0) != 1) return 0;
  return PagesExchange(CurrentFieldState().pageNumber, g_chosenPage);
}

int32_t DeleteCurrentPage(HWND window) {
  char number[16];
  std::snprintf(number, sizeof number, "%i", DisplayedPage(CurrentFieldState().pageNumber));
  if (VolmarkBoxQuestion(window, ModuleResourceInstance(), kMessageDelete, number, 32, 4) != IDYES) return 0;
  return PageDeleteCurrent();
}

ScaledMarker& PageTitleMarker() {
  static ScaledMarker marker;
  return marker;
}

void FindScaledMarkerPosition() {
  ScaledMarker& marker = PageTitleMarker();
  marker.found = 0;
  const ApplDllVezMu* host = ModuleHost();
  const DrawingSettings* page = host ? host->DrawingSettingsRecord : nullptr;
  const double scale = page && page->DrawingScale != 0 ? page->DrawingScale : 1.0;
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != 5 || GetGrafikType() != kPageTitleGraphicType) continue;
    record_data_read(type);
    char text[256];
    int32_t count = 0;
    double position[2];
    GetText(&marker.attrib, &count, position, text);
    marker.x = (position[0] + (page ? page->OriginX : 0)) / scale;
    marker.y = (position[1] + (page ? page->OriginY : 0)) / scale;
    marker.found = 1;
  }
}
