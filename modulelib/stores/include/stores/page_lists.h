// The pages of the open field: the page-list element of the field database with the
// page counts of its five page kinds and the page titles, the current page, the
// registration of a page, and the names of the page drawing files.
#pragma once

#include <cstdint>
#include <string>

#include "win32.h"
#include <vector>

namespace modulekit {

struct Ell;

constexpr int kPageKinds = 5;
constexpr int kPageMaximum = 512;
// The title starts a page list keeps room for: a field's page kinds run to 512 pages,
// the groups of the database lists to 2,048, and their page lists show every title.
constexpr int kPageTitleStarts = 2048;
constexpr int kPageTitleArea = 262144;
constexpr int kPageCompanionSize = 8198;

// Where the pages of the current plan kind lie: the plan kind selectors fill it, every
// page store access reads it. The defaults are those of the circuit cover pages.
struct PageStoreSelector {
  int32_t unit = 1;
  int32_t level = 0;
  int32_t element = 5;
  int32_t countSegment = 2;          // the five int16 page counts
  int32_t titleLengthSegment = 3;    // int32 byte length of the titles
  int32_t titleSegment = 4;          // one title line per page
  int32_t titleIndexSegment = 13;    // "V9.10" and one difference word per page
  int32_t technicalPlanUnit = 14;    // the field's technical plan database
  int32_t planDataSegment = 1;
  // The last page whose title the line index starts and whose marker word is stored: a
  // plan kind's 512, the list pages' 2,048.
  int32_t pageLast = kPageMaximum;
};
// That last page, held to the title starts a page list keeps room for.
inline int PageStoreLastPage(const PageStoreSelector& selector) {
  return selector.pageLast < 1 ? 1 : selector.pageLast > kPageTitleStarts ? kPageTitleStarts : selector.pageLast;
}

// The selector and what was read through it.
struct PageListState : PageStoreSelector {
  int16_t counts[kPageKinds] = {};
  int kindIndex = 0;            // count slot of the current plan kind
  int currentCount = 0;
  int firstPage = 0;            // number of the first page of the current kind - 1
  int freeCount = kPageMaximum;
  int total = 0;
  int32_t titleLength = 0;
  std::vector<char> titles = std::vector<char>(kPageTitleArea);
  std::vector<uint8_t> companion = std::vector<uint8_t>(kPageCompanionSize);
  int32_t titleStart[kPageTitleStarts] = {};   // the shared load fills the first 512
  int32_t walk = 0;
  int logViewerMarking = 1;     // the redraw hook draws its marks while set
  // What the last loads found damaged in segments that read: counts of a length or value
  // no writer makes (what was present is kept, held to what a field has), a title length
  // word the titles do not bear out. Readers that show the lists say so.
  bool countsDamaged = false;
  bool titlesDamaged = false;
};
PageListState& PageList();
// The module's one selector: the selector part of the page list.
PageStoreSelector& CurrentPageStoreSelector();
// The difference word of a page (0-based) as the last title load read it; 0 outside.
int32_t PageDifferenceFlagsOf(int page);

void PageTitlesLoad();
// The start of the current title; then steps past it (at most limit - 1 characters up
// to its line feed). A limit of 0 starts the walk again.
int32_t PageTitleNextEntry(int limit);
// The title of page `page` (1-based) as the last load indexed it: at most `limit`
// characters up to its line end; empty for a page without one.
std::string PageTitleOf(int page, int limit);
// The page list's titles into the electrical record, where the shell's page tool and
// marker commands read them: the whole title text with its length, and the starts of as
// many titles as the record indexes (the page tool steps on through the text from there).
void PageTitlesToShell(Ell& ell);
// The same into the module's electrical record, once the titles are read or rebuilt.
void PageTitlesToShell();
void PageCountsLoad();
void PageCountsSave();
// Makes the page current; the module's page hook's result.
int CurrentPageSet(int page);
// Registers the page of the current drawing: the field's count grows to it when the
// drawing has content, and the drawing is saved. True when the page has a drawing.
int PageNumberRegister(int page);
// The field folder with its trailing '\' and the page's file name; each out holds 256
// characters. False for a page kind without files.
bool PageFileNameMake(int page, char* folder, char* name);
// Marks in the difference block of the electrical record the pages of the current kind
// whose difference drawing ("E-" and the page file name) lies in the comparison folder.
// 0 when the difference display is off.
int DifferencePagesScan();
// Whether the last scan marked the page (1-based) of the current kind.
bool DifferencePageMarked(int page);
// The pre-redraw hook of an open project: the log marks, the title block fields and
// the difference overlay of the current page.
void ProjectRedrawHook(HDC dc);
// A request of the log viewer ("Viewer" in its name): codes '-' and 'A'-'F' go to the
// position the viewer names, switching the field or the page; every request then sets
// or clears the viewer's search mark and redraws.
void ViewerPositionRequest(const char* requestName, int request);
void ViewerPositionGo(int request);
// The change-state marks of a list row: the marker picture and the texts of the marker
// kinds set in `flags` (listForm: the names of the selected markers as well).
void MarkedListStatusDraw(HDC dc, const RECT* rect, int32_t flags, int32_t listForm);
std::string MarkedListStatusText(int32_t flags);
// The difference mark of a list row: the page-changed picture and "-Eltérés van!....."
// (the shell's text 278 once it is loaded).
void DifferenceMarkDraw(HDC dc, const RECT* rect);
const char* DifferenceMarkText();

}  // namespace modulekit
