// Page insert, exchange and delete.
#include "plans/page_moves.h"

#include <algorithm>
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
#include "plans/marker_shell.h"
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

PageMoveRange& Range() { return PageMoveModuleRange(); }
int Last() { return PageListModuleActions().pageLast; }

// The path of a page's drawing file in the module's range; false when it has none.
bool PagePath(int page, char* path) {
  if (Range().filePath) return Range().filePath(page, path);
  BuildPageFilePath(page, path);
  return true;
}

bool FileExists(int page) {
  char path[512];
  return PagePath(page, path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES;
}

void PageFileDelete(int page) {
  char path[512];
  if (PagePath(page, path)) DeleteFileA(path);
  if (PageMoveModuleHooks().pageRemoved) PageMoveModuleHooks().pageRemoved(page);
}

void CountsSave() {
  if (Range().countsSave) Range().countsSave();
  else PageCountsSave();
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

// What follows "the page could not be read / stored" in the library's own texts.
const char* OutcomeText(PageMoveOutcome outcome) {
  switch (outcome) {
    case PageMoveOutcome::InsertUndone: return "A beszúrás elmaradt, a lapok változatlanok."_cp;
    case PageMoveOutcome::InsertStopped:
      return "A beszúrás félbemaradt: egy lap sem veszett el, de néhány lap kétszer szerepel."_cp;
    case PageMoveOutcome::SwapUndone: return "A lapok cseréje elmaradt, a lapok változatlanok."_cp;
    case PageMoveOutcome::SwapStopped:
      return "A lapok cseréje félbemaradt: a lap rajza az ablakban látható, és a félretett lapon is megmaradt: "
             "tárolja újra a lapot."_cp;
    case PageMoveOutcome::DeleteStopped:
      return "A törlés félbemaradt: egy lap sem veszett el, de egy lap kétszer szerepel."_cp;
    case PageMoveOutcome::DeleteUndone: return "A törlés elmaradt, a lapok változatlanok."_cp;
    default: return "";
  }
}

// Tells the user what became of a move at page `page`, which could not be read
// (`loaded` false) or stored, in the module's text when it has one; for the question
// about a drawing left parked, the answer.
int Tell(HWND owner, PageMoveOutcome outcome, int page, bool loaded) {
  const bool question = outcome == PageMoveOutcome::ParkedLeft;
  const UINT buttons = question ? MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2 : MB_OK | MB_ICONSTOP;
  char text[1024];
  if (const int id = Range().texts[static_cast<int>(outcome)]) {
    char format[640] = "%s";
    if (LoadStringA(Resources(), static_cast<UINT>(id), format, sizeof format) <= 0) std::strcpy(format, "%s");
    char number[16];
    std::snprintf(number, sizeof number, "%i", Display(page));
    std::snprintf(text, sizeof text, format, number);
    return ModuleShell().messageBox(owner, text, "TarvoCAD VOLMARK", buttons);
  }
  switch (outcome) {
    case PageMoveOutcome::InsertNoRoom:
      std::snprintf(text, sizeof text, "A(z) %i. lap tárolva, de utána ennyi üres lap már nem fér el: a beszúrás elmaradt."_cp,
                    Display(page));
      break;
    case PageMoveOutcome::ParkedUnread:
      std::snprintf(text, sizeof text,
                    "A(z) %i. lap rajza nem olvasható vissza a félretett %i. lapról: a lapok cseréje félbemaradt. Az "
                    "ablakban a lap fájljában tárolt rajz látható; a lap rajza a félretett lapon maradt meg, és a "
                    "következő csere sem írja felül kérdés nélkül."_cp,
                    Display(page), Range().parked);
      break;
    case PageMoveOutcome::ParkedLeft:
      std::snprintf(text, sizeof text,
                    "A félretett %i. lapon egy korábbi, félbemaradt lapcsere rajza maradt, amely a csere során "
                    "felülíródna. Ha a rajzot már máshol tárolta, a félretett rajz törölhető.\n\nTörli a félretett "
                    "rajzot, és cseréli a(z) %i. lapot?"_cp,
                    Range().parked, Display(page));
      break;
    default:
      if (loaded) StoreFailed(owner, page, OutcomeText(outcome));
      else LoadFailed(owner, page, OutcomeText(outcome));
      return IDOK;
  }
  return ModuleShell().messageBox(owner, text, "TarvoCAD VOLMARK", buttons);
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
  if (!FileExists(page)) return true;
  if (Range().loadedWhole) return Range().loadedWhole();
  return Stamp().perPageSettings || HasLiveRecord();
}

bool PageStoreForMove(int page) {
  if (Range().store) return Range().store(page);
  MarkChanged();
  const bool empty = !HasLiveRecord();
  if (PageNumberRegister(page) == 1) return true;
  return empty && !FileExists(page);
}

void PageInsertStopped(HWND owner, int page, bool loaded) { Tell(owner, PageMoveOutcome::InsertStopped, page, loaded); }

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

PageMoveRange& PageMoveModuleRange() {
  static PageMoveRange range;
  return range;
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

namespace {

// A page that moves takes its difference drawing with it; a page that goes takes it too.
bool MovedStore(int page) {
  if (!PageStoreForMove(page)) return false;
  DifferenceStoreAs(page);
  return true;
}

void MovedDelete(int page) {
  PageFileDelete(page);
  DifferenceDelete(page);
}

bool DrawingChanged() {
  const RecordBufferDesc* desc = DrawingDataAdress(1);
  return desc && desc->position && desc->position->changed;
}

// The page in the window stored under its own number before pages move: true when what
// it shows is on disk (also when nothing in it changed).
bool ShownPageStored(int page) {
  if (!DrawingChanged()) {
    ProjectServices().pageNumberRegister(page);
    return true;
  }
  return PageStoreForMove(page);
}

// After pages moved (also part way): the titles collected again, page `show` shown, the
// module told.
void Finish(HWND owner, int show) {
  PageMovesShow(owner, show);
  if (Range().moved) Range().moved();
}

// A move that was undone: page `page` is shown again as its file has it.
void ShowUnmoved(int page) {
  CurrentPageSet(page);
  ProjectServices().windowRedraw();
  PageToolbarButtonsSet(Last());
}

// Page `page` left in the window with its drawing, to be stored once it can be.
void KeptInWindow(int page) {
  ProjectServices().applPageToolSet(Count(), page, PageList().firstPage);
  ProjectServices().windowRedraw();
  PageToolbarButtonsSet(Last());
}

}  // namespace

int MovePagesUpFromCurrent(HWND owner, int n) {
  const int before = Count();
  const int b = Current();
  if (n <= 0 || n > Last() - before || b < 1 || b > before + 1) {
    MessageBeep(MB_OK);
    return 1;
  }
  if (!ShownPageStored(b)) {
    // A page beyond the last one raises the count even when it is not written.
    if (Count() != before) {
      PageList().currentCount = before;
      CountsSave();
    }
    Tell(owner, PageMoveOutcome::InsertUndone, b, true);
    return 1;
  }
  // A new page shown is counted once stored, and moves up with the others; it stays
  // stored and counted when there is no room after it, as any page switch leaves it.
  const int count = Count();
  if (n > Last() - count) {
    Tell(owner, PageMoveOutcome::InsertNoRoom, b, true);
    PageToolbarButtonsSet(Last());
    return 1;
  }
  if (b == 1 && FirstPageVariant() && !FirstPageTest(owner, 1, 1 + n, Display(1))) return 1;
  if (Hooks().renumberForInsert) Hooks().renumberForInsert(b, n);
  DifferenceFrontOff();
  for (int i = count; i >= b; --i) {
    const bool read = PageLoadForMove(i);
    if (read) ElementsMoveTo(i + n);
    if (read && MovedStore(i + n)) continue;
    const int at = read ? i + n : i;
    // Pages i + 1 to the count stand n places higher, their copies above i + n over the
    // pages that stood there: those go back in rising order (each source is still the
    // page moved up), then the pages above the count go.
    bool back = true;
    for (int p = i + n + 1; p <= count && back; ++p) {
      back = PageLoadForMove(p + n);
      if (back) ElementsMoveTo(p);
      back = back && MovedStore(p);
    }
    if (!back) {
      // Every page is on disk once or twice: the plan keeps them all.
      PageList().currentCount = count + n;
      CountsSave();
      Tell(owner, PageMoveOutcome::InsertStopped, at, read);
      return 2;
    }
    for (int p = std::max(count, i + n) + 1; p <= count + n; ++p) MovedDelete(p);
    PageList().currentCount = count;
    CountsSave();
    Tell(owner, PageMoveOutcome::InsertUndone, at, read);
    return 3;
  }
  if (b <= count) {
    PageList().currentCount = count + n;
    CountsSave();
  }
  for (int i = b; i < b + n; ++i) MovedDelete(i);
  if (DifferenceDisplayMode()) ProjectServices().applPageToolSet(-3, 0, 0);
  return 0;
}

int InsertPages(HWND owner) {
  if ((PageListModuleActions().movesNeedEditWord && !Writable()) || Protected()) return 0;
  // The pages that can still be inserted are those of the page list's range.
  const int freeCount = Last() - Count();
  if (DialogBoxParamA(Resources(), "LapBeszurBox", owner, PageInsertDlgProc, reinterpret_cast<LPARAM>(&freeCount)) != 1)
    return 0;
  const int b = Current();
  switch (MovePagesUpFromCurrent(owner, PageChoice().insertCount)) {
    case 1:
      return 0;
    case 3:
      ShowUnmoved(b);
      return 0;
    default:
      Finish(owner, b);
      return 1;
  }
}

int SwapPages(HWND owner) {
  if ((PageListModuleActions().movesNeedEditWord && !Writable()) || Protected()) return 0;
  const int b = Current();
  PageChoiceState& choice = PageChoice();
  choice.swapTarget = b;
  if (DialogBoxParamA(Resources(), "SLapKijelolBox", owner, SwapListDlgProc, 0) != 1 || Protected()) return 0;
  const int target = choice.swapTarget;
  if (target == b || target < 1 || target > Count() || b > Count()) return 0;
  ProjectServiceProcs& services = ProjectServices();
  if (FirstPageVariant() && (b == 1 || target == 1)) {
    services.pageNumberRegister(b);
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
  const int parked = Range().parked;
  // A drawing left parked by an exchange that stopped is not overwritten unasked.
  if (FileExists(parked)) {
    if (Tell(owner, PageMoveOutcome::ParkedLeft, b, true) != IDYES) return 0;
    MovedDelete(parked);
  }
  DifferenceFrontOff();
  if (uint8_t* flag = PageDifferenceFlag(parked)) *flag = 0;
  // Page b parked, the target stored as b, the parked drawing stored as the target; the
  // parked file goes only once its drawing is stored. A parking that fails changes nothing.
  if (!MovedStore(parked)) {
    MovedDelete(parked);
    Tell(owner, PageMoveOutcome::SwapUndone, b, true);
    return 0;
  }
  const bool targetRead = PageLoadForMove(target);
  if (targetRead && Hooks().elementsPageSet) Hooks().elementsPageSet(b);
  if (!targetRead || !MovedStore(b)) {
    // Page b's file is as it was: the parked drawing comes back into the window.
    const bool parkedBack = PageLoadForMove(parked);
    if (parkedBack) {
      Field().pageNumber = static_cast<int16_t>(b);
      if (Hooks().elementsPageSet) Hooks().elementsPageSet(b);
      MarkChanged();
      MovedDelete(parked);
      Tell(owner, PageMoveOutcome::SwapUndone, targetRead ? b : target, targetRead);
      KeptInWindow(b);
    } else {
      // What the parked file holds stays there; page b is shown as its file has it.
      CurrentPageSet(b);
      Tell(owner, PageMoveOutcome::ParkedUnread, b, false);
      services.windowRedraw();
      PageToolbarButtonsSet(Last());
    }
    return 0;
  }
  TitleBlockLoad(target, 1);
  const bool parkedRead = PageLoadForMove(parked);
  Field().pageNumber = static_cast<int16_t>(target);
  if (parkedRead && Hooks().elementsPageSet) Hooks().elementsPageSet(target);
  if (!parkedRead || !MovedStore(target)) {
    // The target page is still whole under its number: page b's drawing goes back to its own.
    TitleBlockLoad(b, 1);
    Field().pageNumber = static_cast<int16_t>(b);
    if (!parkedRead) {
      // Page b's file holds the target's drawing now and its own drawing is only in the
      // parked file, which stays until the user lets the next exchange overwrite it.
      Tell(owner, PageMoveOutcome::ParkedUnread, b, false);
      Finish(owner, b);
      return 1;
    }
    if (Hooks().elementsPageSet) Hooks().elementsPageSet(b);
    const bool back = MovedStore(b);
    if (back) MovedDelete(parked);
    else MarkChanged();  // page b's drawing stays in the window (and parked) to be stored once it can be
    Tell(owner, back ? PageMoveOutcome::SwapUndone : PageMoveOutcome::SwapStopped, back ? target : b, true);
    KeptInWindow(b);
    return back ? 0 : 1;
  }
  MovedDelete(parked);
  if (Hooks().renumberForSwap) Hooks().renumberForSwap(b, target);
  Finish(owner, target);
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
    if (!read || !MovedStore(i - 1)) {
      if (stop) *stop = PageDeleteStop{i, read};
      if (firstVariant) TitleBlockLoad(1, 1);
      return 2;
    }
  }
  if (count >= b) {
    MovedDelete(count);
    PageList().currentCount = count - 1;
    CountsSave();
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
    ProjectServices().pageNumberRegister(1);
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
    if (stop.page == b + 1) {
      // Nothing has moved yet.
      Tell(owner, PageMoveOutcome::DeleteUndone, stop.loaded ? b : stop.page, stop.loaded);
      ShowUnmoved(b);
      return 0;
    }
    // The pages before stand one place lower; the page before the one that stopped the
    // move is still on disk twice.
    Tell(owner, PageMoveOutcome::DeleteStopped, stop.loaded ? stop.page - 1 : stop.page, stop.loaded);
    const int shown = stop.page - 1 < 1 ? 1 : stop.page - 1;
    // The deletion of page 1 ends under page 1's title block; a later page shown has the other.
    if (firstVariant && shown > 1) TitleBlockLoad(shown, 1);
    Finish(owner, shown);
    return 1;
  }
  int show = b > Count() ? Count() : b;
  if (show < 1) show = 1;
  Field().pageNumber = static_cast<int16_t>(show);
  PageChoice().chosenPage = show;
  // The deletion of page 1 loaded page 1's title block again itself.
  if (show == 1 && !firstVariant) TitleBlockLoad(1, 1);
  Finish(owner, show);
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
