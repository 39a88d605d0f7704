// The logical-node catalogue's two lists of a dialog: the class groups (letter and
// name) and the classes of one group (name and description), each row carrying its
// index as item data.
#pragma once

#include <cstdint>

#include "win32.h"

namespace logicalnodes {

// Fills the group list and selects the group of `nodeClass` (its first letter); the
// group's index, -1 when no group has that letter (nothing selected then).
int32_t LogicalNodeGroupsFill(HWND list, const char* nodeClass);
// Fills the class list with the classes of `group` and selects `nodeClass` among them;
// the class's row, -1 when the group has no such class or is no group.
int32_t LogicalNodeClassesFill(HWND list, int32_t group, const char* nodeClass);
// One row of two texts with its item data, and a row selected, focused and scrolled into
// view: the rows of every logical-node catalogue list.
void LNodeListRowAdd(HWND list, int row, LPARAM data, const char* first, const char* second);
void LNodeListRowSelect(HWND list, int row);

}  // namespace logicalnodes
