// The page context list of the open field: the titles of its pages, collected from the
// page-title texts of every page, and in construction-state mode each page's marker
// word; stored in the field's page-list element beside the page counts.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "win32.h"

namespace modulelib {

// Graphic type of a page-title text.
constexpr int32_t kPageTitleGraphicType = 10001;
constexpr int32_t kPageContextTextLimit = 0x3FFFF;

// Construction-state mode (demolition and construction markers on the pages): the bit
// 0x10000 of the difference word, not the drawing standard's bit of the option word.
bool ConstructionStateMode();
// The difference display of the project is on.
bool DifferenceDisplayMode();
// The difference flag of a page (1..2048) in the electrical record, or null.
uint8_t* PageDifferenceFlag(int page);

// The marker word of a page (1..2048), 0 outside.
int32_t PageMarkerWord(int page);
void PageMarkerWordSet(int page, int32_t word);

// Stores length and text, rebuilds the line index, clears the project tree's page state
// of the field and stores the marker words. 0 when stored, else the database manager's
// error; a failed write leaves the list in memory as it was.
int SaveMarkerContextList();
// The same, the store written only with `store` (a module whose store may not be written
// now rebuilds the index and tells the shell all the same).
int SaveMarkerContextList(bool store);
// Segment 13 (construction-state mode only): 0 when stored or nothing was to be stored,
// else the database manager's (negative) error.
int SaveMarkerWords();
void ClearMarkerContextList();
// The shell's completion callbacks after a marker command (flags: 1 the page's context
// entry changed, 2 marker words changed, 4 the deletion over all pages).
int MarkerCommandDone(int32_t flags);
int MarkerDeleteCommandDone(int32_t flags);

// Loads a page as a page walk does: in difference mode without taking the page lock.
void PageLoadWithoutLock(int page);

// Replaces the context entry of one page (1 to the store's last page) in the list; 1
// when it changed. A page beyond the store's last, a title longer than one line of 255
// characters, or one that would take the list past its limit is refused with a word to
// the designer, and the list stays as it was.
int PageContextEntryReplace(int page, const std::string& title);

// The length taken from the text (0 above the limit) and the line index rebuilt.
void PageContextLengthAndIndex();

// The title of the page in the drawing buffer: its page-title texts from left to right
// (the layout pages start with their scale text). The page's marker bits are added to
// `markerWord` when it is given; the page itself is left as it is.
std::string PageTitleCollect(uint64_t* markerWord);
// The page-title texts of the page in the drawing buffer from left to right.
std::vector<std::string> PageTitleTexts(uint64_t* markerWord);

// The page chosen in the page lists (the page to go to), the swap target of the
// exchange and the rows the page list showed last.
struct PageChoiceState {
  int chosenPage = 1;
  int swapTarget = 1;
  int rowsShown = 0;
  int insertCount = 1;
  // The page list shows its insert, delete, exchange and new-page buttons only while set.
  int editButtons = 1;
};
PageChoiceState& PageChoice();

// Rebuilds the page context list over all pages of the field; with `fill` the dialog's
// status line shows the progress and the chosen page is shown again at the end.
void CollectPageTitles(HWND dialog, int fill);

}  // namespace modulelib
