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

struct StripRowCell {
  std::string text;
  COLORREF colour = RGB(0, 0, 0);
  bool centred = false;
};

struct StripRow {
  std::vector<StripRowCell> cells;
  COLORREF background = RGB(255, 255, 255);
  COLORREF text = RGB(0, 0, 0);
  bool placeholder = false;
};

// The designation of slot `slot` of the current strip ("-X1:7/ac").
std::string StripTerminalDesignation(const ConnectionPointEntry& entry, int slot);
// The type columns of a type index: manufacturer, type name (or "Nincs tipusa"), article.
void StripTypeTexts(int typeIndex, std::string* manufacturer, std::string* name, std::string* article);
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

// Paints a row of a list view row record; nothing for another control.
void StripRowPaint(const DRAWITEMSTRUCT* item, const ListControlDesc* record, const StripRow& row);
