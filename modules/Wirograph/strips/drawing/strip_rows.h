// The rows of the strip editors' lists: the texts and colours of a terminal row of each
// editor, of a strip row and of a type row, worked out from the working records and the
// field's terminal types, and the one painter that draws such a row into its columns.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "list_control.h"
#include "terminals/strip_tables.h"
#include "win32.h"

constexpr int kStripRowColumns = 11;

// A glyph of the row marks strip "SorLec": its x offset and width there (-1 none),
// copied at the left of the cell, centred, or at its right end, or combined with what
// the cell shows (AND).
struct StripGlyph {
  int x = -1;
  int width = 18;
  enum Place { kLeft, kCentred, kRightEnd } place = kLeft;
  bool combine = false;
};

struct StripRowCell {
  std::string text;
  COLORREF colour = RGB(0, 0, 0);
  bool centred = false;
  StripGlyph glyph;         // before the text
  StripGlyph overGlyph;     // over the first (keep position off)
  StripGlyph endGlyph;      // the conflict mark at the right end
  // A type's symbol drawn into the cell instead of a text (its 36-byte attributes).
  const uint8_t* symbol = nullptr;
};

struct StripRow {
  std::vector<StripRowCell> cells;
  COLORREF background = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
  bool placeholder = false;
  // The terminal whose picture the first column shows (none without a table).
  const modulelib::ConnectionPointTable* pictureTable = nullptr;
  int pictureSlot = -1;
};

// The designation of slot `slot` of the current strip ("-X1:7/ac", "-X1:PE" for a
// terminal with its own name), the level letters after the settings' separator.
std::string StripTerminalDesignation(const modulelib::ConnectionPointEntry& entry, int slot);
// Columns 1-6 of a terminal row of every terminal list: designation, fixed mark, wire
// type or potentials, manufacturer, type name and article; a named terminal's colour.
void StripTerminalColumns(StripRow& row, const modulelib::ConnectionPointTable& table, int slot, bool selected);
// The settings' level separator and the letter of a level ('/' and 'a' + level when the
// stored characters are not printable).
char StripLevelSeparator();
char StripLevelLetter(int level);
// The page reference of the terminal's first connected level, with "[a-c]" for a
// multi-level terminal.
std::string StripTerminalReference(const modulelib::ConnectionPointEntry& entry);
// The connection bar: 5 pixels a connection, none below two.
StripGlyph StripConnectionBar(const modulelib::ConnectionPointEntry& entry);
// The manufacturer of a type index from its manufacturer record ("-" for no type).
std::string StripManufacturerText(int typeIndex);
// The type columns of a type index: manufacturer, type name (or "Nincs tipusa"), article.
void StripTypeTexts(int typeIndex, std::string* manufacturer, std::string* name, std::string* article);
// The electrical library's word for pieces ("db......"), loaded at its first use.
const std::string& StripPieceWord();
// The designation of a strip of the current place: "%-2i.%s" and its name.
std::string StripRowTitle(int strip);

// The rows of each list; `selected` and `focused` give the row's state.
StripRow ExchangeTerminalRow(int slot, bool selected, bool focused);
StripRow TypeChangeTerminalRow(int slot, bool selected, bool focused);
StripRow RenumberTerminalRow(int strip, int slot, bool selected, bool focused);
StripRow ExchangeStripRow(int strip, bool selected, bool dimmed);
StripRow TypeChangeStripRow(int strip, bool selected);
StripRow RenumberStripRow(int strip, bool selected);
StripRow TypeListRow(int typeIndex, bool selected);
StripRow StripPlaceholderRow();

// The field's defined terminal types in their list order, and the type the dialogs of
// the strip editors have chosen (index, -1 none) with its code (index + 2).
struct TerminalTypeChoiceState {
  std::vector<int> order;
  int currentType = -1;
  int currentCode = 0;
  // Types the terminal search found in use, one mark per type.
  uint8_t used[30] = {};
};
TerminalTypeChoiceState& TerminalTypeChoice();
// The order rebuilt from the defined bytes (each type's list position 1-30), through the
// settings library's type order; the number of types in the list.
int32_t TerminalListColumnOrderBuild();
// Fills a type list: one row per defined type (item data its list position), the
// current type's row selected when its code is above 1 or the mode above 0. Mode 0 for
// the terminal modify dialog, 2 for the type choice, 1 for lists that show "Nincs..."
// for a missing second text; the presence column 8 on request.
void FillTerminalTypeRows(HWND list, ListControlDesc* record, int mode, int presence);
// The columns of one such row.
StripRow TerminalTypeRow(int typeIndex, int mode, int presence, bool selected);
// Paints a row of a type list that FillTerminalTypeRows filled (item data: the position
// in the type order), the placeholder row past the order.
void TerminalTypeListRowPaint(const DRAWITEMSTRUCT* item, const ListControlDesc* record, int mode);

// The glyph strip of the rows, loaded from the module's resources at the first paint;
// freed when the module releases the strip editors.
HBITMAP StripGlyphs();
void StripGlyphsFree();
// Paints a row of a list view row record; nothing for another control.
void StripRowPaint(const DRAWITEMSTRUCT* item, const ListControlDesc* record, const StripRow& row);
