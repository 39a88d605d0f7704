// What the search and replace dialogs share: the text list collected from the drawing
// by the worker, its sorts, one entry read whole, and the rows of the result lists.
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "selection_lists.h"
#include "text_block.h"
#include "text_services.h"

namespace drawtext {

// Which texts the collector takes: 0 the whole drawing, 1 a window of it, 2 the
// selection, 3 the search.
enum TextCommandKind : int32_t { kWholeDrawing = 0, kInWindow = 1, kInSelection = 2, kSearch = 3 };

struct TextServiceCommand {
  int32_t kind = kSearch;
  int32_t pageBase = 0;
  int32_t pageCount = 0;
  double window[4] = {0, 0, 0, 0};  // x min, y min, x max, y max of kind 1
};
TextServiceCommand& TextCommand();

// The largest text list, and the row data of the one row an empty list shows.
constexpr int32_t kMaxTextEntries = 256000;
constexpr int32_t kNoTextEntry = 256000;

// The entry at an index; false past the end.
bool TextEntryRead(int32_t index, TextsElem* out);
// Stores the replacement and state of the entry at an index.
void TextEntryReplaceSet(int32_t index, const char* text, uint8_t state);

DWORD WINAPI TextCollectWorker(LPVOID);
DWORD WINAPI TextSortWorker(LPVOID);
// The sort of the sort order (0 none, 1/2 by text, 3/4 by position); with a progress
// bar on the worker.
void TextListSort(int32_t order, HWND progress);
// Sorts after a change of the order: 1 when nothing was to be sorted (the rows stay).
int32_t TextListSortRun(HWND dialog);

// A host text (the host's table at that offset; none below 0) used as a format of at
// most two integers; the fallback when the host has none or it asks for other values.
std::string HostFormat(int32_t offset, const char* fallback, int32_t a, int32_t b = 0);

// The first text as a one-line cell: a text block's breaks turned into marks.
std::string TextEntryCell(const TextsElem& e);

// The text block whose group the walk has just read: its attributes and its whole text
// (CR LF between lines), the block the user works on left as it is; false when the
// group is no text block.
bool TextBlokkGroupText(TextBlokkAttrib* attrib, std::string* text);
// A text block entry written back with its replacement: the old group deleted, the
// block built again in its place; the new group's address, 0 when the text became
// empty (only deleted), -1 when the entry is no text block.
int32_t TextBlokkReplaceWrite(const TextsElem& e, bool virtualOnly);

}  // namespace drawtext

namespace drawtext {

constexpr int32_t kTextList = 32015;

// The columns of a result list from its first title string on: the text, then
// (replace list) the state and the replacement, then the attributes and the position.
void TextListColumns(HWND dialog, bool replace, ListControlDesc* d);
// The result list filled with the entries that pass; the first row is selected. Returns
// the entry index of the selected row, kNoTextEntry when none is shown.
int32_t TextListFill(HWND dialog, bool replace, bool (*shown)(const TextsElem&), int32_t* rows,
                     ListControlDesc* d);
// One row's cells after its first one.
void TextListRowCells(HWND list, int32_t row, const TextsElem& e, bool replace);
// The entry index of a row, kNoTextEntry for the placeholder.
int32_t TextListRowEntry(HWND list, int32_t row);
// The row showing an entry, -1 when none.
int32_t TextListEntryRow(HWND list, int32_t entry);

}  // namespace drawtext
