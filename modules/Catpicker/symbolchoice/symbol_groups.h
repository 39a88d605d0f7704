// The symbol groups of a symbol database: up to 64 named groups, each symbol in any of
// them. The groups mode shows the list of groups; the symbols shown are those of the
// displayed groups, with or without the symbols that are in no group.
#pragma once

#include <cstdint>
#include <vector>

#include "list_control.h"
#include "symbolchoice/symbol_selection.h"
#include "win32.h"

namespace catpicker {

constexpr int32_t kSymbolGroupsMost = 64;

struct SymbolGroups {
  bool loaded = false;                  // names and links read since the index was
  char names[kSymbolGroupsMost][kSymbolNameSize] = {};
  std::vector<uint64_t> links;          // one per master entry: bit i = in group i
  int16_t members[kSymbolGroupsMost] = {};
  int32_t ungrouped = 0;                // symbols in no group
  int32_t count = 0;                    // 1 + the highest slot with a name or a member
};
SymbolGroups& Groups();

// Reads the group names (segment 3 of the index element) and the links: from the
// index's link table (segment 4), or for a list reduced to a caller's numbers from each
// listed symbol's header (segment 3 of its element). Missing parts stay empty.
void SymbolGroupsLoad(int32_t unit);
// The member counts, the count of symbols in no group and the group count, over the
// master list.
void SymbolGroupsCount();
// The rows of the group list: the groups and one row for the symbols in no group; none
// without groups.
int32_t SymbolGroupRows();
// The master entries that a displayed group holds, or that are in no group while the
// state shows those; the master's order.
std::vector<modulekit::SymbolIndexEntry> SymbolGroupsFilter(const SymbolSelectState& state);
// Whether row r (a group, or the last row for the symbols in no group) is displayed;
// and its display changed: 1 set, 0 cleared, -1 inverted. True when it changed.
bool SymbolGroupShown(const SymbolSelectState& state, int32_t row);
bool SymbolGroupShow(SymbolSelectState* state, int32_t row, int32_t how);

// The group list of a dialog (control 32102): a report list of three columns, its rows
// owner-drawn; the widths the user gave the columns are kept when it closes, under the
// section of the dialog's own descriptor (SymbolGroupListRecord).
ListControlDesc SymbolGroupListRecord(const char* section);
HWND SymbolGroupListCreate(HWND dialog, HINSTANCE resources, ListControlDesc* record);
void SymbolGroupListClose(HWND list, ListControlDesc* record);
void SymbolGroupListFill(HWND list, int32_t current);
void SymbolGroupListWidthsDefault(HWND list);
void SymbolGroupListDraw(const DRAWITEMSTRUCT* item, const SymbolSelectState& state, bool locked, HBITMAP checks);

// What the user does on a dialog's group list: a click makes a row the current group and
// on its check image toggles its display; a double click shows that row alone; Insert,
// Delete and the popup menu's commands set, clear or invert the marked rows. After a
// change the working list is filtered again and `refilter` rebuilds the dialog's symbols.
constexpr int kSymbolGroupSet = 20001, kSymbolGroupClear = 20002, kSymbolGroupInvert = 20003;
struct SymbolGroupActions {
  HWND dialog = nullptr;
  int listId = 0;
  HBITMAP checks = nullptr;  // the "Select" images, whose height is the check's width
  void (*refilter)(HWND dialog) = nullptr;
};
// A preset group refuses every change of the display.
bool SymbolGroupsLocked();
// As a dialog that showed the groups ends with a pick, or leaves a source for another:
// the row of the symbols in no group is kept as the group before it.
void SymbolGroupCurrentKeep();
// NM_CLICK, NM_DBLCLK, LVN_KEYDOWN and NM_RCLICK of the group list; true when handled.
bool SymbolGroupListNotify(const SymbolGroupActions& actions, const NMHDR* header);
// The popup menu's commands 20001-20003; true when handled.
bool SymbolGroupListCommand(const SymbolGroupActions& actions, int id);

}  // namespace catpicker
