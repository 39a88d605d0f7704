// The sources of the lists over all sources: the item value that names a source's row,
// the sources a run's code stands for, a source opened for its rows and its state file,
// and another item of the source combo.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "qualified_db.h"
#include "win32.h"

namespace catpicker {

// The item value of a row of a source of the lists over all sources, and back: false
// (and -1s) for a value that names no row.
constexpr LPARAM SourceRowItem(int32_t source, int32_t row) {
  return 2 * (static_cast<LPARAM>(row) * 32768 + source);
}
bool SourceRowItemSplit(LPARAM item, int32_t* source, int32_t* row);

// The combo positions of the sources the run's code stands for: all of them, one own
// source, or the chosen manufacturer database.
std::vector<int32_t> SourcesOfCode(HWND dialog);

// One source of a list as it is opened for its rows.
struct ListSource {
  int32_t state = -1;  // 0 project, 1 workplace, 2 central, 4 manufacturer
  int32_t code = 0;
  int32_t unit = -1;
  int32_t format = 0;
  int32_t slot = -1;   // a manufacturer database's slot
  char label[QUALIFIED_NAME_SIZE] = "";
  char folder[260] = "";
};
// Opens the source of a combo position for a list: an own source on the unit the
// all-sources mode keeps for it or on the first free one, a manufacturer database
// through its reopening. False when the source is left out.
bool ListSourceOpen(HWND dialog, int32_t data, int32_t kind, int32_t catalogueType, const char* base,
                    const char* identification, ListSource* source);
// The state file of a list's source: a manufacturer's carries its name before the base.
std::string ListSourceStateFile(const ListSource& source, const char* base);
// The state file a chosen row is written to: a manufacturer's name goes before the base
// only when the caller asked for manufacturer catalogues (flag 0x20).
std::string ListSourceResultFile(const ListSource& source, const char* base);

// Another item of the source combo in a list dialog: true when the rows are to be
// built again; false when nothing changed or the dialog ended.
bool ListSourceChange(HWND dialog, int32_t kind, const char* base);

}  // namespace catpicker
