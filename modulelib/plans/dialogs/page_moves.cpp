// Page insert, exchange and delete.
#include "plans/page_moves.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "appl_dll_vez_mu.h"
#include "cp1250.h"
#include "drawing_settings_record.h"
#include "moduleentry/module_entry.h"
#include "plans/page_buttons.h"
#include "plans/page_context.h"
#include "plans/page_list_dialog.h"
#include "plans/page_lock.h"
#include "plans/plan_pages.h"
#include "plans/page_marker_jobs.h"
#include "plandata/stamp.h"
#include "record_api.h"
#include "spin_buttons.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_services.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int kDeleteQuestion = 1200;
constexpr int kLayersQuestion = 1205;
constexpr int kCountEdit = 12006, kUp = 12007, kDown = 12008;

FieldStateRecord& Field() { return CurrentFieldState(); }
int Kind() { return Field().pageKind; }
int Current() { return Field().pageNumber; }
int Count() { return PageList().currentCount; }
int Display(int page) { return PageList().firstPage + page; }
HINSTANCE Resources() { return ModuleResourceInstance() ? ModuleResourceInstance() : ModuleInstance(); }

// Kinds 2, 3, 4, 10 and 12 show one title block on every page.
bool FirstPageVariant() {
  const int k = Kind();
  return !(k == 2 || k == 3 || k == 4 || k == 10 || k == 12);
}

void MarkChanged() {
  RecordBufferDesc* desc = DrawingDataAdress(1);
  if (desc && desc->position) desc->position->changed = 1;
}

bool HasLiveRecord() {
  rewind_record();
  return next_record(252, 1) != 0;
}

bool FileExists(int page) {
  char path[512];
  BuildPageFilePath(page, path);
  return GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void PageFileDelete(int page) {
  char path[512];
  BuildPageFilePath(page, path);
  DeleteFileA(path);
  if (PageMoveModuleHooks().pageRemoved) PageMoveModuleHooks().pageRemoved(page);
}

// The module's question box: the module's string `id` as the format of `argument`.
int Ask(HWND owner, int id, const char* argument, UINT buttons) {
  char format[512] = "%s";
  if (LoadStringA(Resources(), static_cast<UINT>(id), format, sizeof format) <= 0) std::strcpy(format, "%s");
  char text[1024];
  std::snprintf(text, sizeof text, format, argument);
  return ModuleShell().messageBox(owner, text, "TarvoCAD VOLMARK", buttons | MB_ICONSTOP);
}

void LoadFailed(HWND owner, int page, const char* outcome) {
  char text[600];
  std::snprintf(text, sizeof text, "A(z) %i. lap nem olvasható be!\n%s"_cp, Display(page), outcome);
  ModuleShell().messageBox(owner, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

// The page could not be stored: the move stops where it is and says so.
void StoreFailed(HWND owner, int page, const char* outcome) {
  char text[600];
  std::snprintf(text, sizeof text, "A(z) %i. lap nem tárolható!\n%s"_cp, Display(page), outcome);
  ModuleShell().messageBox(owner, text, "TarvoCAD VOLMARK", MB_OK | MB_ICONSTOP);
}

// The layer question of a page that moves between position 1 and another: false when
// the user cancelled.
bool LayersAgree(HWND owner, int displayNumber, const uint8_t* used, const uint8_t* before, const uint8_t* after) {
  for (int layer = 0; layer < kLayerStates; ++layer) {
    if (!used[layer] || before[layer] == after[layer]) continue;
    char number[16];
    std::snprintf(number, sizeof number, "%i", displayNumber);
    // The base's box may offer Yes in place of OK.
    const int answer = Ask(owner, kLayersQuestion, number, MB_OKCANCEL);
    return answer == IDOK || answer == IDYES;
  }
  return true;
}

PageMoveHooks& Hooks() { return PageMoveModuleHooks(); }

// The title block of a page position, by the module's own loader where it has one.
void TitleBlockLoad(int page, int switchBuffer) {
  if (Hooks().stampLoad) Hooks().stampLoad(Kind(), page, switchBuffer);
  else StampFileLoad(Kind(), page, switchBuffer);
}

// The loaded page (now under the title block of position `from`) is tested against the
// title block of position `to`; the title block of `from` is loaded again.
bool FirstPageTest(HWND owner, int from, int to, int displayNumber) {
  uint8_t used[kLayerStates], before[kLayerStates], after[kLayerStates];
  SaveLayerStates(before);
  CollectUsedLayers(used);
  TitleBlockLoad(to, 1);
  SaveLayerStates(after);
  TitleBlockLoad(from, 1);
  return LayersAgree(owner, displayNumber, used, before, after);
}

bool Protected() { return Hooks().protectionCheck && Hooks().protectionCheck(Current()) != 0; }

// The moved page is stored as `page`: the module's elements learn their new page.
void ElementsMoveTo(int page) {
  if (Hooks().elementsPageSet) Hooks().elementsPageSet(page);
  if (Hooks().referencesUpdate) Hooks().referencesUpdate();
}

bool Writable() {
  const ApplDllVezMu* host = ModuleHost();
  return FieldUnit().fieldWritable && host && host->EditAllowed;
}

}  // namespace

// The difference drawing of the loaded page goes with it to `page`: stored there, or,
// when the page has none, the difference file under that number removed.
void DifferenceStoreAs(int page) {
  PageDifferenceState& d = PageDifference();
  if (!DifferenceDisplayMode() || !d.buffer) return;
  DifferenceWordSet(DifferenceWord() | kDifferenceInFront);
  RecordBufferDesc* previous = DrawingDataAdressExt(d.buffer, 1);
  RecordBufferDesc* desc = DrawingDataAdress(1);
  if (desc && desc->position) desc->position->changed = 1;
  StoreDifferenceDrawing(page);
  DrawingDataAdressExt(previous, 1);
  DifferenceWordSet(DifferenceWord() & ~kDifferenceInFront);
}

void DifferenceDelete(int page) {
  if (!DifferenceDisplayMode()) return;
  if (uint8_t* flag = PageDifferenceFlag(page)) *flag = 0;
  DeleteDifferenceFile(page);
}

void DifferenceFrontOff() {
  if (DifferenceDisplayMode()) DifferenceWordSet(DifferenceWord() & ~kDifferenceInFront);
}

bool PageLoadForMove(int page) {
  PageLoadWithoutLock(page);
  if (Stamp().perPageSettings || !FileExists(page)) return true;
  return HasLiveRecord();
}

bool PageStoreForMove(int page) {
  MarkChanged();
  const bool empty = !HasLiveRecord();
  if (PageNumberRegister(page) == 1) return true;
  return empty && !FileExists(page);
}

void PageInsertStopped(HWND owner, int page, bool loaded) {
  const char* outcome = "A beszúrás félbemaradt: egy lap sem veszett el, de néhány lap kétszer szerepel."_cp;
  if (loaded) StoreFailed(owner, page, outcome);
  else LoadFailed(owner, page, outcome);
}

void PageListTitlesCollect(HWND dialog, int fill) {
  if (PageListModuleActions().titlesCollect) PageListModuleActions().titlesCollect(dialog, fill);
  else CollectPageTitles(dialog, fill);
}

void PageMovesShow(HWND owner, int show) {
  const PageListActions& actions = PageListModuleActions();
  PageListTitlesCollect(owner, 0);
  CurrentPageSet(show);
  Field().changed = 1;
  ProjectServiceProcs& services = ProjectServices();
  services.viewSet();
  services.scrollBarsSet();
  services.windowRedraw();
  PageToolbarButtonsSet(actions.pageLast);
  // The marker buttons follow the page now shown.
  MarkerShell().markeredDisabledToolBar(0, 0);
}

PageMoveHooks& PageMoveModuleHooks() {
  static PageMoveHooks hooks;
  return hooks;
}

PageListActions& PageListModuleActions() {
  static PageListActions actions;
  return actions;
}

void CollectUsedLayers(uint8_t* out) {
  std::memset(out, 0, kLayerStates);
  rewind_record();
  while (next_record(252, 1) != 0) {
    const int layer = get_record_layer();
    if (layer >= 1 && layer <= kLayerStates) out[layer - 1] = 1;
  }
}

void SaveLayerStates(uint8_t* out) {
  std::memset(out, 0, kLayerStates);
  const ApplDllVezMu* host = ModuleHost();
  if (!host || !host->DrawingSettingsRecord) return;
  for (int i = 0; i < kLayerStates && i < LAYER_COUNT; ++i)
    out[i] = static_cast<uint8_t>(host->DrawingSettingsRecord->Layers.States[i] & 0xFF);
}

int MovePagesUpFromCurrent(HWND owner, int n) {
  const int count = Count();
  const int b = Current();
  if (n <= 0 || n > kPlanPageLast - count || b < 1 || b > count) {
    MessageBeep(MB_OK);
    return 1;
  }
  PageNumberRegister(b);
  if (b == 1 && FirstPageVariant() && !FirstPageTest(owner, 1, 1 + n, Display(1))) return 1;
  if (Hooks().renumberForInsert) Hooks().renumberForInsert(b, n);
  DifferenceFrontOff();
  for (int i = count; i >= b; --i) {
    const bool read = PageLoadForMove(i);
    if (read) ElementsMoveTo(i + n);
    if (!read || !PageStoreForMove(i + n)) {
      // Every page is on disk once or twice: the plan keeps them all.
      PageList().currentCount = count + n;
      PageCountsSave();
      PageInsertStopped(owner, read ? i + n : i, read);
      return 2;
    }
    DifferenceStoreAs(i + n);
  }
  PageList().currentCount = count + n;
  PageCountsSave();
  for (int i = b; i < b + n; ++i) {
    PageFileDelete(i);
    DifferenceDelete(i);
  }
  if (DifferenceDisplayMode()) ProjectServices().applPageToolSet(-3, 0, 0);
  return 0;
}

int InsertPages(HWND owner) {
  if (!Writable() || Protected()) return 0;
  if (DialogBoxParamA(Resources(), "LapBeszurBox", owner, PageInsertDlgProc, 0) != 1) return 0;
  const int b = Current();
  if (MovePagesUpFromCurrent(owner, PageChoice().insertCount) == 1) return 0;
  PageMovesShow(owner, b);
  return 1;
}

int SwapPages(HWND owner) {
  if (!Writable() || Protected()) return 0;
  const int b = Current();
  PageChoiceState& choice = PageChoice();
  choice.swapTarget = b;
  if (DialogBoxParamA(Resources(), "SLapKijelolBox", owner, SwapListDlgProc, 0) != 1 || Protected()) return 0;
  const int target = choice.swapTarget;
  if (target == b || target < 1 || target > Count() || b > Count()) return 0;
  if (FirstPageVariant() && (b == 1 || target == 1)) {
    PageNumberRegister(b);
    uint8_t usedB[kLayerStates], statesB[kLayerStates], usedT[kLayerStates], statesT[kLayerStates];
    CollectUsedLayers(usedB);
    SaveLayerStates(statesB);
    TitleBlockLoad(target, 1);
    PageLoadWithoutLock(target);
    CollectUsedLayers(usedT);
    SaveLayerStates(statesT);
    TitleBlockLoad(b, 1);
    PageLoadWithoutLock(b);
    if (!LayersAgree(owner, Display(b), usedB, statesB, statesT) ||
        !LayersAgree(owner, Display(target), usedT, statesT, statesB))
      return 0;
  }
  DifferenceFrontOff();
  if (uint8_t* parked = PageDifferenceFlag(kPlanPageParked)) *parked = 0;
  // Page b is parked first; a parking that fails changes nothing.
  if (!PageStoreForMove(kPlanPageParked)) {
    StoreFailed(owner, b, "A lapok cseréje elmaradt, a lapok változatlanok."_cp);
    PageFileDelete(kPlanPageParked);
    CurrentPageSet(b);
    return 0;
  }
  DifferenceStoreAs(kPlanPageParked);
  const bool targetRead = PageLoadForMove(target);
  if (targetRead && Hooks().elementsPageSet) Hooks().elementsPageSet(b);
  if (!targetRead || !PageStoreForMove(b)) {
    PageFileDelete(kPlanPageParked);
    DifferenceDelete(kPlanPageParked);
    if (targetRead) StoreFailed(owner, b, "A lapok cseréje elmaradt, a lapok változatlanok."_cp);
    else LoadFailed(owner, target, "A lapok cseréje elmaradt, a lapok változatlanok."_cp);
    CurrentPageSet(b);
    return 0;
  }
  DifferenceStoreAs(b);
  TitleBlockLoad(target, 1);
  const bool parkedRead = PageLoadForMove(kPlanPageParked);
  Field().pageNumber = static_cast<int16_t>(target);
  if (parkedRead && Hooks().elementsPageSet) Hooks().elementsPageSet(target);
  if (!parkedRead || !PageStoreForMove(target)) {
    // The target page is still whole under its number: page b goes back to its own.
    Field().pageNumber = static_cast<int16_t>(b);
    const bool back = parkedRead && PageStoreForMove(b);
    if (back) {
      DifferenceStoreAs(b);
      PageFileDelete(kPlanPageParked);
      DifferenceDelete(kPlanPageParked);
    }
    StoreFailed(owner, target,
                back ? "A lapok cseréje elmaradt, a lapok változatlanok."_cp
                     : "A lapok cseréje félbemaradt: a cserélt lap a 513. munkalapon maradt, onnan menthető."_cp);
    PageMovesShow(owner, b);
    return 1;
  }
  DifferenceStoreAs(target);
  PageFileDelete(kPlanPageParked);
  DifferenceDelete(kPlanPageParked);
  if (Hooks().renumberForSwap) Hooks().renumberForSwap(b, target);
  PageMovesShow(owner, target);
  return 1;
}

int PageDeleteByNumber(int b, PageDeleteStop* stop) {
  const int count = Count();
  // Page 1 goes: the pages move under the following pages' title block, and page 1's
  // own is loaded again once they stand.
  const bool firstVariant = b == 1 && count >= 2 && FirstPageVariant();
  if (firstVariant) TitleBlockLoad(2, 1);
  if (Hooks().elementsRelease) {
    // The elements released are those of the page that goes.
    if (firstVariant || Current() != b) PageLoadWithoutLock(b);
    Hooks().elementsRelease();
  }
  if (Hooks().renumberForDelete) Hooks().renumberForDelete(b);
  DifferenceFrontOff();
  for (int i = b + 1; i <= count; ++i) {
    const bool read = PageLoadForMove(i);
    if (read) ElementsMoveTo(i - 1);
    if (!read || !PageStoreForMove(i - 1)) {
      if (stop) *stop = PageDeleteStop{i, read};
      if (firstVariant) TitleBlockLoad(1, 1);
      return 2;
    }
    DifferenceStoreAs(i - 1);
  }
  if (count >= b) {
    PageFileDelete(count);
    DifferenceDelete(count);
    PageList().currentCount = count - 1;
    PageCountsSave();
  }
  if (DifferenceDisplayMode()) ProjectServices().applPageToolSet(-3, 0, 0);
  if (firstVariant) TitleBlockLoad(1, 1);
  return 0;
}

int DeleteCurrentPage(HWND owner) {
  if (!Writable() || Protected()) return 0;
  const int b = Current();
  char number[16];
  std::snprintf(number, sizeof number, "%i", Display(b));
  if (Ask(owner, kDeleteQuestion, number, MB_YESNO) != IDYES) return 0;
  const bool firstVariant = b == 1 && Count() >= 2 && FirstPageVariant();
  if (firstVariant) {
    // Page 2 takes the first place: the user is asked when its layers would show
    // otherwise under page 1's title block.
    PageNumberRegister(1);
    uint8_t first[kLayerStates], other[kLayerStates], used[kLayerStates];
    SaveLayerStates(first);
    TitleBlockLoad(2, 1);
    PageLoadWithoutLock(2);
    SaveLayerStates(other);
    CollectUsedLayers(used);
    if (!LayersAgree(owner, Display(1), used, other, first)) {
      TitleBlockLoad(1, 1);
      CurrentPageSet(1);
      return 0;
    }
  }
  PageDeleteStop stop;
  if (PageDeleteByNumber(b, &stop) != 0) {
    // The pages before stand one place lower; the page before the one that stopped the
    // move is still on disk twice.
    const char* outcome = "A törlés félbemaradt: egy lap sem veszett el, de egy lap kétszer szerepel."_cp;
    if (stop.loaded) StoreFailed(owner, stop.page - 1, outcome);
    else LoadFailed(owner, stop.page, outcome);
    const int shown = stop.page - 1 < 1 ? 1 : stop.page - 1;
    // The deletion of page 1 ends under page 1's title block; a later page shown has the other.
    if (firstVariant && shown > 1) TitleBlockLoad(shown, 1);
    PageMovesShow(owner, shown);
    return 1;
  }
  int show = b > Count() ? Count() : b;
  if (show < 1) show = 1;
  Field().pageNumber = static_cast<int16_t>(show);
  PageChoice().chosenPage = show;
  // The deletion of page 1 loaded page 1's title block again itself.
  if (show == 1 && !firstVariant) TitleBlockLoad(1, 1);
  PageMovesShow(owner, show);
  return 1;
}

INT_PTR CALLBACK PageInsertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  PageChoiceState& choice = PageChoice();
  static char pageWord[7] = "lap...";
  // The pages that can still be inserted: a module that keeps a page range of its own
  // hands its free count over as the dialog's parameter; without one, the plan's.
  if (message == WM_INITDIALOG) SetWindowLongPtrA(dialog, DWLP_USER, lParam);
  const auto* given = reinterpret_cast<const int*>(GetWindowLongPtrA(dialog, DWLP_USER));
  const int freeCount = given ? *given : kPlanPageLast - Count();
  auto show = [&] {
    char text[40];
    std::snprintf(text, sizeof text, "%3i %s", choice.insertCount, pageWord);
    SetDlgItemTextA(dialog, kCountEdit, text);
  };
  switch (message) {
    case WM_INITDIALOG: {
      char word[16] = {};
      ElSysString(101, word, sizeof pageWord);
      if (word[0]) std::snprintf(pageWord, sizeof pageWord, "%s", word);
      if (choice.insertCount < 1) choice.insertCount = 1;
      show();
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        case kCountEdit: {
          if (HIWORD(wParam) != EN_CHANGE) return FALSE;
          char text[31] = {};
          GetDlgItemTextA(dialog, kCountEdit, text, sizeof text);
          const int value = std::atoi(text);
          if (value > freeCount) {
            choice.insertCount = freeCount;
            show();
            MessageBeep(MB_OK);
          } else {
            choice.insertCount = value;
          }
          return TRUE;
        }
        case kUp:
          if (choice.insertCount < freeCount) ++choice.insertCount;
          else MessageBeep(MB_OK);
          show();
          return TRUE;
        case kDown:
          if (choice.insertCount >= 2) --choice.insertCount;
          else MessageBeep(MB_OK);
          show();
          return TRUE;
        case IDOK:
          EndDialog(dialog, 1);
          return TRUE;
        case IDCANCEL:
          EndDialog(dialog, 0);
          return TRUE;
      }
      return FALSE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
      if (item && (item->CtlID == kUp || item->CtlID == kDown))
        CheckIncrementButton(item, item->CtlID == kUp ? 1 : 2, dialog);
      return TRUE;
    }
    case WM_TIMER:
      if (wParam == INCREMENT_BUTTON_TIMER) IncrementButtonTimer(nullptr, dialog);
      return TRUE;
    case WM_DESTROY:
      KillTimer(dialog, INCREMENT_BUTTON_TIMER);
      return TRUE;
  }
  return FALSE;
}

}  // namespace modulelib
