// The station-bus module's check of a table or block placed on a page: the sheet, the
// lines of the page's title block (moved as the title block is fitted on pages of plan
// kind 12) and the elements it covers; and its group build of a placed symbol.
#pragma once

#include <cstdint>

namespace baylogic {

// The first element group of the graphic type on the current page: 1550 (a message of
// the electrical shell's texts) when a corner of its frame does not lie strictly inside
// the sheet or a line of the title block of page `page` crosses it, 1549 when it covers
// another element, else 0 (also when the page has no such group). The title block is
// the one loaded with the plan pages when it is that of the page's variant (the first
// page or the following ones), else the title block work buffer. The drawing is never
// changed, and the current record buffer is the same afterwards.
int32_t BlockPlacementCheck(int32_t graphicType, int32_t page);

// The module's group build of a catalogue symbol placed from the paste buffer (mirror
// bits 1 in x, 2 in y): the module library's build, whose place and cabinet symbols
// (kinds 6 and 7) carry the manufacturer chosen in the catalogue as the 33-byte item
// "Manufacturer", the group's length taking it in.
void SymbolGroupBuild(uint8_t mirror);

}  // namespace baylogic
