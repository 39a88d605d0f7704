// What the search and replace dialogs share: the text list collected from the drawing
// by the worker, its sorts, one entry read whole, and the rows of the result lists.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <utility>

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

// The list state of a result list: the search or replace list, of the base or page-wide,
// with or without the translated-mark column. Each has its own descriptor whose column
// widths the user keeps in the list-column ini file under the state's name.
const char* TextListStateName(bool replace, bool page, bool translation);
ListControlDesc* TextListDescriptor(bool replace, bool page, bool translation);
// The columns of a result list for the present mode and translation switch: the text,
// then (replace list) the state and the replacement, then the attributes and the
// position, with the user's widths; d gets a copy of the descriptor.
void TextListColumns(HWND dialog, bool replace, ListControlDesc* d);
// The hover tooltip's share of a result list dialog's messages (the cursor, mouse
// activation and the tooltip timer): true when the message is taken.
bool TextToolTipMessage(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam, ListControlDesc* desc,
                        int32_t replaceList);
// The widths the user gave the columns, stored as the dialog closes.
void TextListColumnsSave(HWND dialog, bool replace);

// The five sort radio buttons in a group of the inner width: the first one unit wide,
// the others factor units (2 with the Russian texts, else 1); from 498 pixels on all in
// one row, below that the last two on a second row under the second and third. left is
// relative to the group's left edge.
struct SortRadioRow {
  int32_t factor, unit;
  bool oneRow;
  int32_t left[5], width[5], line[5];
};
SortRadioRow SortRadioLayout(int32_t innerWidth, int32_t frame, bool russian);
bool TextSearchRussianWidths();
// The search dialog laid out for its size. With place set the dialog is first moved to
// the placement record (x, y, width, height; kept on the monitor), or, when a value of it
// is still unset (-16384), only placed into the drawing area with the template's layout.
void TextSearchDlgLayout(HWND dialog, int32_t* placement, bool place);
// The replace dialog the same way: the from and to rows, the sort group, the selected
// text and the typed replacement rows, the list in the room left, the buttons below.
void TextReplaceDlgLayout(HWND dialog, int32_t* placement, bool place);
// What both layouts share: the dialog moved to its placement record (false when a value
// of it is still unset: then only placed into the drawing area, the template's layout
// kept); a control's rectangle in the dialog's client coordinates (empty when missing);
// a control moved without repaint.
bool TextDlgPlace(HWND dialog, const int32_t* placement, int32_t minWidth, int32_t minHeight);
RECT TextDlgChildRect(HWND dialog, int32_t id);
void TextDlgChildMove(HWND dialog, int32_t id, int32_t x, int32_t y, int32_t w, int32_t h);
// The sort group and its radio buttons 16016-16021 across the inner width at a top, and
// the height it takes there.
int32_t TextDlgSortGroupHeight(HWND dialog, int32_t inner);
void TextDlgSortGroup(HWND dialog, int32_t left, int32_t top, int32_t inner);
// Help at the bottom left, Cancel and OK at the bottom right, the status text between,
// its bottom on the buttons' bottom; returns the top of the highest of them.
int32_t TextDlgBottomRow(HWND dialog, int32_t margin, int32_t gap);

// A resizable text dialog's WM_MOVE, WM_SIZE and WM_GETMINMAXINFO: the placement record
// follows the window (not below the least size), WM_SIZE lays the controls out again.
// True when the message was taken.
bool TextDlgPlacementMessage(HWND dialog, UINT message, LPARAM lParam, RECT* last, int32_t* placement,
                             SIZE least, void (*layout)(HWND, int32_t*, bool));
// The margin and the gap of the text dialogs' layouts in pixels, and the client width.
struct TextDlgMetrics {
  int32_t margin, gap, width;
};
TextDlgMetrics TextDlgMeasure(HWND dialog);

// The keyboard picture on the on-screen keyboard buttons and the tooltips (control,
// string id) of a text dialog; the picture, which the dialog deletes as it closes.
HBITMAP TextDialogDecorate(HWND dialog, std::initializer_list<int32_t> keyboards,
                           std::initializer_list<std::pair<int32_t, int32_t>> tips);
// The on-screen keyboard for a field, in the font of the selected entry (base: its font
// slot; page-wide: its face and character set, else the first slot's).
int32_t TextDialogKeyboard(HWND dialog, int32_t button, int32_t field, int32_t notify, int32_t entry);
// The selected entry's text shown in its own font (base: its slot's face; page-wide: its
// face and character set) in the dialog's text fields; the font lives until the next
// entry is selected or TextDialogEntryFontFree.
void TextDialogEntryFont(HWND dialog, int32_t entry, std::initializer_list<int32_t> fields);
void TextDialogEntryFontFree();
// The eight fonts of the drawing's font slots for dialog controls; a slot without a face
// gets none.
void FontSlotFontsCreate(HFONT* fonts);
void FontSlotFontsFree(HFONT* fonts);
// The column under the cursor in the focused row of a list, measured from the row's
// left edge with the present column widths (-1 left of the row or right of the last
// column); the row in *row (-1: no focused row, and -1 is returned).
int32_t TextListClickColumn(HWND list, int32_t* row);
// The result list filled with the entries that pass; the first row is selected. Returns
// the entry index of the selected row, kNoTextEntry when none is shown.
int32_t TextListFill(HWND dialog, bool replace, bool (*shown)(const TextsElem&), int32_t* rows,
                     ListControlDesc* d);
// A font for showing an entry's text in the lists: the face of its slot (page-wide the
// entry's own face and character set); null for a slot without a face. The caller
// deletes it.
HFONT TextEntryFont(const TextsElem& e, bool pageWide);
// One row's cells after its first one.
void TextListRowCells(HWND list, int32_t row, const TextsElem& e, bool replace);
// The entry index of a row, kNoTextEntry for the placeholder.
int32_t TextListRowEntry(HWND list, int32_t row);
// The row showing an entry, -1 when none.
int32_t TextListEntryRow(HWND list, int32_t entry);

}  // namespace drawtext
