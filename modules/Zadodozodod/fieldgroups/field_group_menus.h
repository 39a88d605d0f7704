// The right-click menus of the field group editor's two lists: on the group list making,
// inserting, changing, sorting and deleting a group and linking fields to it; on the
// field list linking, sorting and unlinking the current group's fields. Each entry is
// enabled as its command may run; the chosen entry reaches the editor as its command.
// And where dragged field rows go when they are dropped on a row.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "win32.h"

struct FieldGroupMenuEntry {
  UINT command = 0;          // 0 a separator
  std::string text;
  bool enabled = true;
};

// What the entries depend on.
struct FieldGroupMenuState {
  bool writable = false;
  int groups = 0;            // in use
  int currentGroup = 0;      // 1-64, else none
  int groupFields = 0;       // fields of the current group
  bool someFieldWithoutGroup = false;
  std::string identifier;    // of the current group, with the field mark
  std::string description;
};

std::vector<FieldGroupMenuEntry> FieldGroupListMenuEntries(const FieldGroupMenuState& state);
std::vector<FieldGroupMenuEntry> FieldGroupFieldsMenuEntries(const FieldGroupMenuState& state);

// The moves {from, to} (rows of the group's field list) that dropping the selected rows
// on row `drop` makes: none on the first selected row; downwards the rows in ascending
// order, each from its row less those already moved; upwards in descending order, each
// from its row plus those already moved.
std::vector<std::pair<int, int>> FieldRowsDropMoves(std::vector<int> selected, int drop);

// The menus at the mouse, for the editor's list notifications.
void FieldGroupListMenu(HWND dialog);
void FieldGroupFieldsMenu(HWND dialog);
