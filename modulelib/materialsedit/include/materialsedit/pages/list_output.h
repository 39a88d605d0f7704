// The output engine of a materials list or cost-estimate run: every piece of the list
// (heading, page headers and footers, group titles, items) goes to the output the run
// chose. It writes the paged fixed-width text list (".Txt") itself, hands plan pages to
// the page writer (list_pages.h) and the dBASE, HTML and specification-table outputs to
// the writers the module installs.
#pragma once

#include <cstdint>

#include "materialsedit/list_run_places.h"
#include "win32.h"

namespace modulekit {
class FileBeside;
}  // namespace modulekit

namespace materialsedit {

struct MaterialsListFile;

// The writers of the file outputs the materials module adds (dBASE and HTML lists); an
// entry left empty is passed over.
struct ListFileWriter {
  void (*heading)() = nullptr;
  void (*pageEnd)() = nullptr;
  void (*groupStart)(const char* title) = nullptr;
  void (*item)(const char* name) = nullptr;
  void (*groupHeader)(int32_t level) = nullptr;
  void (*groupTotals)() = nullptr;
};
// The specification table drawn on plan pages in place of the list under the GOST form
// (bit 0x10000 of the host's option word).
struct ListSpecificationWriter {
  void (*setup)() = nullptr;
  void (*pageBreak)(int32_t lines) = nullptr;
  void (*textLine)(const char* text, int32_t heading, int32_t separator) = nullptr;
  void (*item)(const char* name, int32_t lines) = nullptr;
};

constexpr int32_t kListLineLength = 70;
// The widest line a list may set (the database lists' element lists).
constexpr int32_t kListLineMost = 512;
constexpr int32_t kListNotPaged = 256;
constexpr int32_t kListGroupTitle = 95;

// The run's output state, one set for the module; `ListOutputReset` starts a run.
struct ListOutputState {
  int32_t planPages = 0;
  HANDLE textFile = INVALID_HANDLE_VALUE;
  HANDLE dbfFile = INVALID_HANDLE_VALUE;
  // The text list's file when it is written beside its name: its writes go through it,
  // checked, and the first that fails stops the run.
  modulekit::FileBeside* textBeside = nullptr;
  int32_t html = 0;
  const ListFileWriter* dbfWriter = nullptr;
  const ListFileWriter* htmlWriter = nullptr;
  const ListSpecificationWriter* specification = nullptr;
  int32_t collectionMode = 0;   // 0 facility, 1 field, 2 mounting place, 3 database listing
  int32_t costEstimate = 0;
  int32_t showMaker = 0;
  int32_t linesPerPage = 68;    // 10-256; 256 is one endless page
  int32_t formFeed = 1;
  int32_t lineCount = -1;       // lines on the current page, -1 none open
  int32_t pageCount = 0;
  char groupTitle[kListGroupTitle] = "";
  int32_t groupWritten = 0;
  double materialTotal = 0;
  double mountingTotal = 0;
  // The line being built, at most `lineWidth` characters of it written.
  char line[kListLineMost + 1] = "";
  int32_t lineWidth = kListLineLength;
  // A list of its own page header and footer (the database lists) puts them here; the
  // materials list's own are used while they are empty. Each sets the line count as
  // the materials ones do (0 after a header, -1 after a footer), and a footer writes its
  // lines as footer lines (ListLineWrite(-1)).
  void (*pageHeader)() = nullptr;
  void (*pageFooter)() = nullptr;
  // The database's name that a database listing's heading shows after its label.
  char sharedText[kListLineLength + 2] = "";
};
ListOutputState& ListOutput();
// Page count 0, no page open, no pending group title, no group written; the materials
// list's line width and its own page header and footer.
void ListOutputReset();
// The list's grouping, maker switch and cost-estimate switch taken into the output state:
// every run of the list, onto pages or into a list file, starts with them.
void ListOutputOptionsTake(const MaterialsListFile& list);
// The width of the lines from now on, 1-512 (70 is the materials list's).
void ListLineWidthSet(int32_t width);

// The item about to be written, filled by the collectors; its cost data is the catalogue
// store's cost record (`CatalogueRecords().cost`).
struct ListItemState {
  double listed = 0;
  double quantity = 0;
  double mounting = 0;
};
ListItemState& ListItem();

// The line buffer and its writing into the text file.
void ListLineClear();
void ListLineFill(char character);
void ListLineCentred(const char* text);
void ListLineWriteText(const char* text);
// Writes the buffer as one line; `lines` is the count about to be written (1 for an
// ordinary line, -1 for a footer line, which never breaks the page).
void ListLineWrite(int32_t lines);

void ListHeadingWrite();
void ListPageHeader();
void ListPageFooter();
// Writes the pending group title; `lines` is what the first item needs.
void ListGroupStart(int32_t lines);
// Writes the current item under its name (the text list shows its first 15 characters).
void ListItemWrite(const char* name);

// 1 for a control character or blank and for " -/=.:;?!" (never above 127).
int IsWordSeparator(const char* text, int position);
// 1 when no CR LF pair of the current item's comment starts at the position.
int CommentNoBreakAt(int position);

// The comment wrap of the text list: up to 39 slots of 43 bytes, a slot of the single
// byte 7 an empty line.
constexpr int kCommentSlots = 40;
constexpr int kCommentSlotSize = 43;
struct CommentWrap {
  char slots[kCommentSlots][kCommentSlotSize];
  int32_t filled;
};
CommentWrap& ListCommentWrap();
void ListCommentWrapFill(const char* comment);
// The wrap both lists share: a text of at most 756 characters into `kCommentSlots` slots
// of `slotSize` bytes, lines of at most `lineMost` characters, a line of `cutFrom` or
// more cut after its last word separator; CR LF breaks a line, an empty line is the
// single byte 7. The number of lines (at most 39).
int ListTextWrap(const char* text, char* slots, int slotSize, int lineMost, int cutFrom);

// The text list's date line: " %i. %s %i." (year, month name, day; day first under the
// GOST form) of the day in UTC.
void ListFooterDate(char* out, size_t size);

}  // namespace materialsedit
