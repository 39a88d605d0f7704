// The strip editor's list of the current strip: one owner-drawn list row per strip row
// (terminals, devices, separators, end plates, end brackets, part ends and empty parts)
// with its picture, marks, designation, potential, maker, type, article, status, the
// seven accessory slots, width and running position.
#pragma once

#include <cstdint>

#include "list_control.h"
#include "connectionplace/terminal_strip_list.h"
#include "../model/strip_content_texts.h"
#include "win32.h"

namespace modulelib {
struct ConnectionPointTable;
}  // namespace modulelib

namespace terminalcatalogue {

// Paints row `item` of the list `desc` describes (nothing for another control or kind).
void BuildTerminalStripContent(const DRAWITEMSTRUCT* item, ListControlDesc* desc);

// The icons of row `index` of `list` in its picture cell (column 0), `images` holding
// "SorLec"; `terminals` (may be null) tells the terminals of more than one level.
void TerminalStripIconsDraw(const connectionplace::TerminalStripRowList& list, const modulelib::ConnectionPointTable* terminals, int32_t index,
                            const RECT& cell, HDC dc, HDC images);

}  // namespace terminalcatalogue
