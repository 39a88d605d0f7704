// The page shell of the list pages: the page in the window stored as a page of the
// current list group and a page loaded, a page appended, the pages stepped through and
// chosen in the page list, the page buttons and the window title. Pages run from 1 to
// 2,048 and lie in the source's list folder (list_page_store.h); the module library's
// project services take these routines while the module runs, so that its page switch
// loads and stores list pages.
#pragma once

#include <cstdint>

// The new-page, previous-page and next-page buttons for the current list page.
void UpdatePageToolbarButtons();

// The shell's names of these routines are the module library's: these are the list pages'.
namespace rowlister {
// The page shell forgets the page it showed last: the next page read is shown whole.
void PageShellReset();
// Non-zero when page `page` was stored (or an element is pending); nothing is stored while
// the drawing may not be edited or the list unit not written. Raises the page count to a
// changed page beyond it (never to the parked page 2,049).
int PageNumberRegister(int page);
// Writes page `page`'s file, or deletes it when the drawing is empty: 1 when written.
int32_t SavePageDrawing(int32_t page);
// Reads the current page of the page-state record: 1 when its file was read; a missing
// file leaves an empty page.
int32_t LoadPageDrawing();
// What the last `LoadPageDrawing` gave back.
int32_t LastPageDrawingRead();
void AppendNewPage();
// direction 0 back, 1 forwards; a beep at either end.
void StepPage(int direction);
// The page `page` (1 to the page count), else a beep.
void GoToPage(int page);
// The page list; the page switched to, or `value` when nothing was switched.
int SelectPageDlg(int value);
// withPage 0 leaves the page out.
void SetMainWindowTitle(int32_t withPage);
// The page the current one is switched to: stored, its title block stored, the list unit
// flushed, the title block of the target loaded when the switch crosses page 1, the
// target shown.
void PageSwitch(int target, bool appended);
// The project services' page entries and the page list's buttons made the list pages' own.
void ListPagesInstall();
}  // namespace rowlister
