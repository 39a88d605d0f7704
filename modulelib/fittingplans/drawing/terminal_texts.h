// The terminals of a device block on the fitting plan: one column per terminal record or
// symbol point with its label, function and label column texts, and per connection side
// the texts that say where the wire goes (a strip, a device, a bus wire, another page or
// a broken connection) with the wire-type mark; each connection also goes to the
// potential list entries and the circuit wire list. The strip terminal texts, the wire-type
// mark and the wire list row are the shared primitives of the strip and panel drawings.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "fittingplans/fitting_plans.h"

namespace modulekit {
struct PlaceRecord;
}  // namespace modulekit

namespace fittingplans {

// The terminal records [first, end) of the current device from content column `column`
// of band `band`.
void DrawFittingTerminals(int32_t first, int32_t end, int32_t band, int32_t column, int32_t device,
                          int32_t labelMode, int32_t labelWidth);
// The points of the symbol records [first, end), then their symbols; `reserved` is 0.
void DrawFittingSymbolTerminals(int32_t first, int32_t end, int32_t band, int32_t column, int32_t reserved,
                                int32_t device, int32_t labelMode, int32_t labelWidth);
// The circuit symbols of the symbol records first-1 .. end-1 with their texts.
void DrawSymbolRecordSymbols(int32_t first, int32_t end, double x, double y);
// The function text of terminal record `terminal` above its label, cut to 29.5 units.
void DrawTerminalFunctionText(double x, double y, int32_t terminal);
// The function text as it is written (empty when the record has none).
std::string TerminalFunctionTextFit(const char* text, size_t size);

// The label of a terminal record (table 1) or symbol point (table 0), joined with the
// name of its terminal group; at most 9 characters.
std::string JoinedLabel(int32_t index, int32_t table, const char* text);
// The change mark of the part that holds symbol record `record` (terminal record
// `terminal`) over the given rectangle, once per part of the rows up to `end`.
void MarkChangedSymbolGroup(int32_t& last, int32_t end, int32_t record, double x, double y, double w, double h);
void MarkChangedTerminalGroup(int32_t& last, int32_t end, int32_t terminal, double x, double y, double w, double h);

// The strip and terminal texts of a strip terminal given by number: -1 when the strip of
// the place has no name (it begins with "?"), else 2. Also records the target in the
// potential list entries. `stripText` holds 18 bytes, `terminalText` 11.
int32_t BuildStripTerminalTexts(char* stripText, char* terminalText, int32_t place, int32_t number,
                                int32_t stripIndex, int32_t* state, int32_t wireType, int32_t textFlags,
                                int32_t level, const char* textName, int32_t deviceByte);
// The letters of strip r: 'A'..'Z' for 1..26, then "A" and "B" before a second letter.
std::string StripLetterCode(int32_t strip);


// A potential list entry to a strip terminal given by number (nothing while the list is
// not collected).
int32_t AppendStripTargetRow(int32_t place, int32_t number, int32_t rail, int32_t wireType, int32_t textFlags,
                             int32_t level, const char* text, int32_t state);
// The points of symbol record `group` in the natural order of their labels; unused slots last.
void SortGroupTerminals(int32_t group, int32_t* order);

// Where one connection's texts go and what its kind rules need of the caller: the column
// x and the text zone's base with the three offsets of the first and second text and the
// wire-type mark, the circuit wire list's row kind of a bus wire (2 from a device, 3 from
// a strip), the strip terminal and zone whose destination record a page connection fills
// (-1 none), the detail line of a broken connection, the device state byte of the
// potential list entries, the device and terminal record of a junction mark, and the change mark
// put before the texts (false ends the texts: the run was stopped).
struct ConnectionTextPlace {
  double x = 0, base = 0;
  double first = 0, second = 0, mark = 0;
  int32_t wireListKind = 2;
  int32_t stripRow = -1, stripZone = -1;
  std::string errorLine;
  int32_t deviceByte = 0;
  int32_t device = -1, terminalRecord = -1;
  std::function<bool()> markChanged;
  // How far left of the column the place and field texts of another place stand (and
  // right of it its strip and terminal texts), whether a strip terminal target gets its
  // junction mark, and whether another page's texts start at the base itself, spaced as
  // on the fitting plan.
  double otherPlaceShift = 1.25 - 0.16;
  bool junctionMark = true;
  bool pageWireAtBase = false;
};
struct ConnectionDescriptor;
// The texts of one connection by its kind (2 device, 3 strip terminal, 6 and 7 text
// targets, 8 bus wire, 9 another page, 64 broken), with its wire-type mark, connection row
// and circuit wire list row.
void WriteConnectionTexts(const ConnectionDescriptor& connection, const ConnectionTextPlace& at);

}  // namespace fittingplans
