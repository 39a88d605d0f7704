// What the drawn tables of the cover page and of the station-bus module share (the
// logical-node, operation-connection and communication connection tables): a line or
// text attribute of the settings edited in the graphic base's dialog, the header typed
// or chosen in its combo box, and the records of a page's table groups walked, removed
// or highlighted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grafik_record.h"
#include "win32.h"

// The attribute run through the graphic base's line or text attribute dialog (the base
// state's own setting kept): true when it changed.
bool TableLineAttribEdit(HWND dialog, LineAttrib& line);
bool TableTextAttribEdit(HWND dialog, TextAttrib& text);
// The header text typed (CBN_EDITCHANGE) or chosen (CBN_SELCHANGE) in the combo box
// `control` into `header` (`size` bytes, the rest zero): true when a text was taken.
bool TableHeaderTyped(HWND dialog, int32_t control, int32_t code, char* header, size_t size);

struct TableMember {
  int32_t address;
  uint8_t type;
};
// The group starts of `graphicType` on the current drawing, in drawing order.
std::vector<int32_t> TableGroupsOfType(int32_t graphicType);
// The group starts of any of `types`, in drawing order, each with its graphic type.
struct TableGroupStart {
  int32_t address;
  int32_t graphicType;
};
std::vector<TableGroupStart> TableGroupsOfTypes(const std::vector<int32_t>& types);
// The records of each group of `graphicType` on the current drawing to its end, nested
// groups with them, gathered in one walk; how many groups.
int32_t TableGroupMembers(int32_t graphicType, std::vector<TableMember>& members);
// The tables of the current drawing drawn highlighted, or in their own colours again.
void TableGroupsHighlight(int32_t graphicType, bool on);
