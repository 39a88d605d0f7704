// The electrical shell's marker services that the marker jobs and the page moves call,
// and the matching of the field's context list with the shell's copy in `Ell`.
#include "plans/marker_shell.h"

#include <algorithm>
#include <cstring>

#include "frame/ell.h"
#include "frame/module_shell.h"
#include "marked_plans.h"
#include "page_markers.h"
#include "plans/page_context.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

using namespace modulekit;

namespace modulelib {

namespace {

constexpr int32_t kUnset = -16384;

// The shell deletes the marker elements that its marker settings command chose; the
// page then counts as changed, so that the walk stores it.
int32_t ShellDeleteAreaSelect(int32_t, int32_t) {
  const int32_t deleted = MarkeredDeleteAreaSelect(1, 0, 0, 0, 0, 0);
  if (deleted) {
    RecordBufferDesc* desc = DrawingDataAdress(1);
    if (desc && desc->position) desc->position->changed = 1;
  }
  return deleted;
}

// The shell's reordering updates the page's flag word in `Ell`; the module's copy of the
// words follows it.
int32_t ShellOrderMarkeredElems() {
  const int32_t changed = Order_Markered_Elems();
  const Ell* ell = ModuleEll();
  const int page = CurrentFieldState().pageNumber;
  if (changed && ell && page >= 1 && page <= ELL_PAGE_MARKER_WORDS) PageMarkerWordSet(page, ell->PageMarkerWords[page - 1]);
  return changed;
}

// The page's context entry from copies of its title texts in the paste buffer: the
// shell's builder takes the titles it reads, and the page itself must keep them. The
// entry comes without its line feed, which the walk adds.
int32_t ShellContextListFromOnePage(char* buffer, int32_t size) {
  if (!buffer || size <= 0) return 0;
  if (ConstructionStateMode()) {
    uint64_t word = 0;
    PageTitleTexts(&word);
    PageMarkerWordSet(CurrentFieldState().pageNumber, static_cast<int32_t>(word & 0xFFFFFFFFu));
  }
  DrawingDataAdress(0);
  grafik_layers_clear();
  PageTitleTextsToPaste();
  DrawingDataAdress(0);
  GetContextListFromOnePage(buffer, size);
  grafik_layers_clear();
  DrawingDataAdress(1);
  size_t length = strnlen(buffer, static_cast<size_t>(size));
  if (length > 0 && buffer[length - 1] == '\n') buffer[--length] = 0;
  return static_cast<int32_t>(length);
}

// The shell renews the current page's line of the context list.
int32_t ShellRefreshContextListOnePage() {
  Ell* ell = ModuleEll();
  if (!ell) return 0;
  MarkerContextListToShell(*ell);
  if (!RefreshContextListOnePage()) return 0;
  MarkerContextListFromShell(*ell);
  return 1;
}

void ShellGetUserPageExecute(int32_t* x, int32_t* y, int32_t* showPages) {
  int32_t position[2] = {kUnset, kUnset};
  GetUserMarkered_PageExecute(position, showPages);
  if (x) *x = position[0];
  if (y) *y = position[1];
}

MarkerShellProcs DefaultMarkerShell() {
  MarkerShellProcs p{};
  p.getUserPageExecute = ShellGetUserPageExecute;
  p.saveUserPageExecute = SaveUserMarkered_PageExecute;
  p.deleteAreaSelect = ShellDeleteAreaSelect;
  p.orderMarkeredElems = ShellOrderMarkeredElems;
  p.contextListFromOnePage = ShellContextListFromOnePage;
  p.refreshContextListOnePage = ShellRefreshContextListOnePage;
  p.markeredDisabledToolBar = MarkeredDisabledVOLMARKToolBar;
  return p;
}

}  // namespace

MarkerShellProcs& MarkerShell() {
  static MarkerShellProcs procs = DefaultMarkerShell();
  return procs;
}

void MarkerShellReset() { MarkerShell() = DefaultMarkerShell(); }

// The field's context list is the module's; the shell works on the copy that `Ell`
// holds. The two are matched before the shell works on it and after it changed it.
void MarkerContextListToShell(Ell& ell) { PageTitlesToShell(ell); }

void MarkerContextListFromShell(const Ell& ell) {
  PageListState& list = PageList();
  std::fill(list.titles.begin(), list.titles.end(), 0);
  std::memcpy(list.titles.data(), ell.PageTitleText, std::min(list.titles.size() - 1, sizeof ell.PageTitleText));
  PageContextLengthAndIndex();
}

}  // namespace modulelib
