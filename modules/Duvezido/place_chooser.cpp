// The mounting place chooser of the cabinet layout: the place list painted by the
// module library's place row painter with the layout page count beside it, and the
// switch to the chosen place's first layout page.
#include "place_chooser.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "commands.h"
#include "cp1250.h"
#include "docfiles/plan_kinds.h"
#include "duvezido_frame.h"
#include "frame/list_ctrl.h"
#include "frame/list_routines.h"
#include "frame/module_shell.h"
#include "list_control.h"
#include "moduleentry/place_list.h"
#include "stores/page_lists.h"
#include "stores/places.h"
#include "stores/project_state.h"
#include "toolbar_state.h"
#include "volmarkmain.h"

namespace {

constexpr char kUserList[] = "TarvoWin32\\UserSettings\\UserList.ini";
constexpr int32_t kCommand = 13403, kList = 10201, kHelpButton = 2082, kHelpTopic = 100;
constexpr int32_t kNoPlace = 58, kShownOnly = 65, kPageWordText = 490, kStopIcon = 16;
constexpr int kColumns = 10;
constexpr int32_t kWidths[kColumns] = {64, 68, 150, 70, 53, 60, 90, 90, 60, 90};

// The one state shared by the dialog procedure, the row painter and the selection callback.
// `ApparatPlaceChoose` fills it before the dialog opens. `chosen` is a 1-based place number, while
// the list and the place records count from 0.
struct Chooser {
  int chosen = 1;
  std::vector<int16_t> pages;  // per place record, -1 not read yet
  ListControlDesc list = ListCtrlRecordMake("SetApparatPlaceList", kColumns, 20101, kList, kWidths);
  HWND listWindow = nullptr;
  char pageWord[16] = "";
};
Chooser& C() {
  static Chooser chooser;
  return chooser;
}

// Counting a place's pages switches the page data over and back, so it is done once per place,
// when its row is first painted; later paints take the kept number. An index outside the vector
// gives 0.
int16_t CachedPages(int index) {
  Chooser& c = C();
  if (index < 0 || static_cast<size_t>(index) >= c.pages.size()) return 0;
  if (c.pages[static_cast<size_t>(index)] < 0) c.pages[static_cast<size_t>(index)] = PlaceLayoutPageCount(index);
  return c.pages[static_cast<size_t>(index)];
}

// Columns seven and eight (the layout plan's number and identification, which the
// plan data of the place's pages keep) stay empty here; column nine the page count.
void RowCells(HDC dc, RECT* rect, int32_t placeIndex) {
  const PlaceStore& places = Places();
  if (placeIndex < 0 || static_cast<size_t>(placeIndex) >= places.records.size()) return;
  // A place that is only shown gets empty cells, and its pages are not counted.
  if (!places.records[static_cast<size_t>(placeIndex)].planned) return;
  const ListControlDesc& d = C().list;
  // The rectangle's left edge is taken as the start of column index 6. With widths 90, 90 and 60,
  // the page count at index 8 begins 180 to the right of it and is 60 wide.
  RECT cell = *rect;
  for (int column = 6; column < kColumns && column < d.columnCount; ++column) {
    cell.right = cell.left + (d.currentWidths[column] & 0xFFFF);
    if (column == 8) {
      const int16_t pages = CachedPages(placeIndex);
      char text[32] = "-";
      // Three pages with the word "lap..." read "3.lap..."; a place without layout pages keeps the
      // dash.
      if (pages > 0) std::snprintf(text, sizeof text, "%i.%s", static_cast<int>(pages), C().pageWord);
      DrawTextA(dc, text, -1, &cell, DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    cell.left = cell.right;
  }
}

void Chosen(HWND, intptr_t row) {
  const PlaceStore& places = Places();
  if (row < 0 || row >= places.inUse) {
    MessageBeep(0);
    return;
  }
  // The list row is a position in the display order, not a record index: row 2 with `order[2]` = 4
  // chooses place 5.
  C().chosen = places.order[row] + 1;
}

void DoubleClicked(HWND dialog) { ListPostOk(dialog); }

// The bounds are tested because `chosen` starts from the field state's place number, which is not
// checked against the records before.
bool ChosenPlanned() {
  const PlaceStore& places = Places();
  const int index = C().chosen - 1;
  return index >= 0 && static_cast<size_t>(index) < places.records.size() && places.records[static_cast<size_t>(index)].planned;
}

INT_PTR CALLBACK ChooseDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
  Chooser& c = C();
  switch (message) {
    case WM_INITDIALOG: {
      c.listWindow = ListCtrlColumnsCreate(dialog, ModuleResourceInstance(), &c.list, kUserList);
      const PlaceStore& places = Places();
      // The place chosen so far is handed over as a 0-based record index, hence the minus one.
      ListCtrlItemsFill(c.listWindow, &c.list, places.order, places.inUse, c.chosen - 1);
      PanelInfoShow(dialog);
      return TRUE;
    }
    case WM_DRAWITEM: {
      const PlaceStore& places = Places();
      PanelListRowDraw(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam), &c.list, places.records.data(), places.order,
                       places.inUse, RowCells, kPlaceRowMarked);
      return TRUE;
    }
    case WM_NOTIFY: {
      const NMHDR* n = reinterpret_cast<const NMHDR*>(lParam);
      if (n->idFrom != static_cast<UINT_PTR>(kList)) return FALSE;
      ListControlNotify(dialog, kList, n, &c.list, Chosen, nullptr, nullptr, DoubleClicked, nullptr, 0);
      return TRUE;
    }
    case WM_COMMAND:
      switch (LOWORD(wParam)) {
        // On a refusal the dialog stays open, so another place can be picked.
        case IDOK:
          // A place that is only shown here cannot be worked on.
          if (ChosenPlanned()) EndDialog(dialog, 1);
          else VolmarkBoxQuestion(dialog, ModuleResourceInstance(), kShownOnly, "", kStopIcon, 0);
          return TRUE;
        case IDCANCEL: EndDialog(dialog, 0); return TRUE;
        case kHelpButton: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
        default: return FALSE;
      }
    case WM_HELP: HtmlHelpA(dialog, LayoutModule().helpFile, HH_HELP_CONTEXT, kHelpTopic); return TRUE;
    // Saved here rather than at OK, so the column widths are kept however the dialog ends; the
    // list window still exists at this point.
    case WM_DESTROY: ListCtrlColumnWidthsSave(&c.listWindow, &c.list, kUserList); return FALSE;
    default: return FALSE;
  }
}

}  // namespace

int16_t PlaceLayoutPageCount(int index) {
  // The page data of the current place are put back whole.
  PageListState& list = PageList();
  // A full copy, not a reference: the selection and the count load below write into the same
  // shared state that `list` refers to.
  const PageListState kept = list;
  int16_t pages = 0;
  // Takes the 1-based place number, so index 0 asks for place 1. A result below 1 leaves the count
  // at 0.
  if (SelectLayoutPlanPages(index + 1) >= 1) {
    PageCountsLoad();
    pages = static_cast<int16_t>(list.counts[list.kindIndex]);
  }
  // Must follow the reading of the count, since from here on `list` describes the current place
  // again.
  list = kept;
  return pages;
}

int ApparatPlaceChoose(int* chosen) {
  Chooser& c = C();
  c.chosen = CurrentFieldState().placeNumber >= 1 ? CurrentFieldState().placeNumber : 1;
  // Every count is marked unread at each opening, so page changes made since the last one show.
  // The vector must have its size before the first row is painted, or the counts would all be 0.
  c.pages.assign(Places().records.size(), -1);
  std::snprintf(c.pageWord, sizeof c.pageWord, "%s", static_cast<const char*>("lap..."_cp));
  LoadStringA(ModuleResourceInstance(), kPageWordText, c.pageWord, sizeof c.pageWord);
  // Filling, painting and choosing all go through the display order and its length, so it is built
  // before the dialog opens.
  PlaceOrderIndexBuild();
  const INT_PTR result = DialogBoxParamA(ModuleResourceInstance(), "SzerhelyKivBox", ModuleMainWindow(), ChooseDlgProc, 0);
  c.pages.clear();
  if (result != 1) return 0;
  // Checked again after OK; `chosen` is written only past this point, so a cancelled or refused
  // choice leaves the caller's value alone.
  if (Places().inUse < 1 || c.chosen < 1 || c.chosen > kPlaceMaximum) {
    VolmarkBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), kNoPlace, "", kStopIcon, 0);
    return 0;
  }
  *chosen = c.chosen;
  return 1;
}

int ApparatPlaceChooseCommand() {
  PressedToolBar(-kCommand);
  int chosen = 0;
  int result = 1;
  if (ApparatPlaceChoose(&chosen)) {
    // Compared before the switch below, which makes the chosen place current. Choosing the same
    // place returns 1 but still goes to its first layout page. The place travels in the low word
    // and the page in the high word: place 5 gives 0x00010005.
    result = chosen == CurrentFieldState().placeNumber ? 1 : 0;
    // The page shown so far is kept; the chosen place opens on its first layout page.
    LayoutPlaceAndPageGo(MAKELPARAM(chosen, 1));
  }
  // Reached on every path, so the button pressed at the start is released after a cancel too.
  EnabledToolBarExact(kCommand);
  return result;
}
