// Inserting empty pages before the current page, exchanging the current page with
// another and deleting the current page: every page that moves is loaded and stored
// under its new number with its difference drawing, and nothing is deleted or
// overwritten before the store it depends on has succeeded.
#pragma once

#include <cstdint>

#include "plans/plan_pages.h"
#include "win32.h"

namespace modulelib {

constexpr int kLayerStates = 255;

// What a module adds to the page moves, set at its start: the cover-page module places
// its elements on the moved pages and renumbers its page references; the cable-laying
// module refuses the moves on the protected pages of a technical plan. Unset entries
// are left out.
struct PageMoveHooks {
  // 1 when the page is protected (the module has told the user): nothing moves.
  int (*protectionCheck)(int page) = nullptr;
  void (*elementsPageSet)(int page) = nullptr;
  void (*elementsRelease)() = nullptr;
  void (*renumberForInsert)(int first, int count) = nullptr;
  void (*renumberForSwap)(int page, int target) = nullptr;
  void (*renumberForDelete)(int page) = nullptr;
  void (*referencesUpdate)() = nullptr;
  // A page's drawing file was removed: what the module keeps beside it goes too.
  void (*pageRemoved)(int page) = nullptr;
  // The module's own title block loader, for the layer states of the first page's and
  // the following pages' title blocks.
  int (*stampLoad)(int kind, int page, int switchBuffer) = nullptr;
};
PageMoveHooks& PageMoveModuleHooks();

// What became of a move that met a page it could not read or store, or a question before
// it; the user is told each in a text of its own.
enum class PageMoveOutcome {
  InsertUndone,    // nothing moved, or what moved is back: the pages are as they were
  InsertStopped,   // moved part way and could not be moved back: no page lost, some twice
  SwapUndone,      // the pages are as they were
  SwapStopped,     // the page's drawing stays in the window and on the parked page
  DeleteStopped,   // the pages before stand one number lower, one page is there twice
  DeleteUndone,    // nothing moved
  InsertNoRoom,    // the page shown, once stored, leaves no room for the pages asked
  ParkedUnread,    // the parked drawing could not be read back: it stays parked
  ParkedLeft,      // the question before an exchange overwrites a drawing left parked
  Count
};

// The pages the moves work on: the plan's pages of the field, or a module's own range
// with its own page store, set at its start (the list pages of a data source run to the
// page list's last page, 2,048, and park a page as 2,049). Unset entries are the plan's.
struct PageMoveRange {
  int parked = kPlanPageParked;
  // The path of a page's drawing file (512 bytes); false when its pages have no files.
  bool (*filePath)(int page, char* path) = nullptr;
  // Stores the drawing in the buffer as page `page`, as a change: true when it is on
  // disk, or when it is empty and no file is left under that number.
  bool (*store)(int page) = nullptr;
  // Whether the page just loaded gave its drawing (a file that is there but could not be
  // read, held or damaged, gives none).
  bool (*loadedWhole)() = nullptr;
  // Stores the page counts.
  void (*countsSave)() = nullptr;
  // Pages were inserted, exchanged or deleted (also part way).
  void (*moved)() = nullptr;
  // The module's texts of the outcomes (its string ids, "%s" the page's number); 0 the
  // library's own.
  int texts[static_cast<int>(PageMoveOutcome::Count)] = {};
};
PageMoveRange& PageMoveModuleRange();

// 1 when pages were inserted, exchanged or deleted; 0 when cancelled or refused.
int InsertPages(HWND owner);
// The current page and those after it moved up by `count` with what the module keeps of
// them, leaving `count` empty pages from the current one on, without the dialog and
// without loading a page to show; the page shown is stored first (a new page shown is
// counted then and moves up too). A page that cannot be read or stored puts back what
// had moved. 0 moved; 1 refused (a count that does not fit beeps, a first page whose
// layers the user did not accept), nothing changed; 2 stopped part way and could not be
// put back (the user was told; no page is lost, some are there twice); 3 undone (the
// user was told; the pages are as they were, another page is in the window).
int MovePagesUpFromCurrent(HWND owner, int count);
// The steps every move of a page is made of, for a module that moves pages on its own
// terms. Loads a page that is to move: false when its file is there but gave nothing
// (held by another program or damaged), so that an empty page never takes another's place.
bool PageLoadForMove(int page);
// Stores the page in the drawing buffer as `page`: true when it is on disk, or when it is
// empty and no file is left under that number.
bool PageStoreForMove(int page);
// An insert stopped part way: the user is told that no page is lost but some are there
// twice, and which page could not be read (`loaded` false) or stored.
void PageInsertStopped(HWND owner, int page, bool loaded);
// In difference mode: the difference drawing of the page just loaded for a move is stored
// as `page` with its flag (or, when it has none, the file under that number and the flag
// go); the difference drawing of `page` deleted with its flag; the differences put back
// behind the page before pages move, so that a moved page stores its own drawing.
void DifferenceStoreAs(int page);
void DifferenceDelete(int page);
void DifferenceFrontOff();
int SwapPages(HWND owner);
// Asks whether the current page is to go (and, for page 1, about the layers of the page
// that takes its place), deletes it and shows the page now under its number.
int DeleteCurrentPage(HWND owner);
// Where a deletion stopped: the page that could not be read (`loaded` false) or, read,
// could not be stored one number lower.
struct PageDeleteStop {
  int page = 0;
  bool loaded = false;
};
// Deletes page `page` of the field without asking and without showing a page, as the
// page list's delete does it: the module releases the page's elements and renumbers what
// refers to the later pages, each later page is loaded and stored one number lower with
// its elements and its difference drawing, the last page's files and difference drawing
// go and the page count is stored. 0 when deleted (a page after the field's last has
// nothing to delete); 2 when a page could not be read or stored (`stop` says which): the
// pages before it stand one number lower and no page is lost, one is there twice.
int PageDeleteByNumber(int page, PageDeleteStop* stop);

// The layers (index layer - 1) that the live records of the page use.
void CollectUsedLayers(uint8_t* out255);
// The low byte of each layer's state in the drawing header.
void SaveLayerStates(uint8_t* out255);

// What the page list's buttons run: these moves, the field's page titles and page steps,
// or a module's own routines for them over its own pages (the list pages of a data
// source run to 2,048 and may be refreshed and moved whatever the edit word says).
struct PageListActions {
  int (*insert)(HWND owner) = InsertPages;
  int (*swap)(HWND owner) = SwapPages;
  int (*remove)(HWND owner) = DeleteCurrentPage;
  // Unset: the plan's page titles (CollectPageTitles) and steps (StepPage).
  void (*titlesCollect)(HWND dialog, int fill) = nullptr;
  void (*step)(int direction) = nullptr;
  // The last page that the new-page and next buttons reach.
  int pageLast = kPlanPageLast;
  // The refresh, insert, delete and exchange buttons wait for the edit word too.
  bool movesNeedEditWord = true;
};
PageListActions& PageListModuleActions();
// The page titles collected by the page list's routine (`fill`: the dialog shows the walk).
void PageListTitlesCollect(HWND dialog, int fill);

// After pages moved: the titles collected again by the page list's routine, page `show`
// current and shown, the page buttons (over the page list's range) and the marker
// buttons set for it.
void PageMovesShow(HWND owner, int show);

// The page insert dialog ("LapBeszurBox"): the number of pages to insert, at most the
// free count that the dialog's parameter points to (an int), or the plan's when it is 0.
INT_PTR CALLBACK PageInsertDlgProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace modulelib
