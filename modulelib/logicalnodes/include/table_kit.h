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

// A value field of a table's dialog: its value, its edit and its up and down buttons.
struct TableValueControl {
  int32_t value, edit, up, down;
};
// What the value fields do with the settings the dialog edits.
struct TableValueActions {
  double (*get)(int32_t value);
  void (*set)(int32_t value, double number);
  // The value put within its limits: true when it had to be changed.
  bool (*correct)(int32_t value);
  // A spin step (1 or -1): false, and nothing changed, at the range's end.
  bool (*step)(int32_t value, int32_t direction);
  void (*show)(HWND dialog, const TableValueControl& control);
  void (*changed)(HWND dialog);
};
// The edits' typing and focus loss and the spin buttons of the value fields (`showing`:
// the fields are being filled, their change messages are no typing): true when `id` is
// one of their controls.
bool TableValueCommand(HWND dialog, int32_t id, int32_t code, const TableValueControl* controls, size_t count,
                       const TableValueActions& actions, bool showing);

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
