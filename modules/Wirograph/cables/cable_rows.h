// The rows of the cable lists of a field's cable file: the texts of a cable's row from
// the cable buffer and its index entry, the columns the cable lists share, and the cable
// number list's row painter, each number coloured by its category (same ends, other
// ends, free).
#pragma once

#include <cstdint>
#include <string>

#include "list_control.h"
#include "stores/cable_file.h"
#include "win32.h"

namespace circuit {

constexpr int32_t kFieldCableColumns = 13;

// The ends of cable index `index` in place order, and whether the record's own ends are
// the other way round.
struct CableIndexEnds {
  int place1 = 0, rail1 = 0, place2 = 0, rail2 = 0;
  bool swapped = false;
};
CableIndexEnds CableIndexEndsOf(int32_t index);
// A cell text of a list row, fitted between the cell's margins.
void CableRowCell(HDC dc, const std::string& text, const RECT& cell, UINT align);

// A text of the electrical library's shared table, or `fallback`.
std::string CableSharedText(int32_t id, const char* fallback);
// "%8.2f m" of the length, or '*' and the measured length when that is in force.
std::string CableLengthText(const modulekit::CableRecord& record);
// The short state words of the lists ("Meglévő......." ...), empty for a new cable.
const char* CableStateWord(int32_t state);
// Columns 6-12 of the cable lists: manufacturer, type, construction, name, state word,
// length and spare cores.
void CableRecordColumns(const modulekit::CableRecord& record, std::string* texts);

// The texts of the row of cable index `index` from the cable buffer and its index entry.
void FieldCableRowTexts(int32_t index, std::string texts[kFieldCableColumns]);
void FieldCableRowFill(HWND list, int32_t reread, int32_t row, int32_t index);

// The cable number list of the chooser; mode 4 shows the categories.
void CableNumberRowPaint(const DRAWITEMSTRUCT* item, HWND list, ListControlDesc* record, int32_t mode);

}  // namespace circuit
