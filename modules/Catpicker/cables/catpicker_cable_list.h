// The list variant of the cable type selection: every construction of the cable
// catalogue as one row (source, type, optical mark, construction, core count), over one
// source or all of them, with the cores of the chosen construction beside it, narrowed by
// text filters, an optical filter and the caller's core count; a worker loads the rows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "cables/cable_selection.h"
#include "win32.h"

namespace catpicker {

#pragma pack(push, 1)
struct [[gnu::packed]] CableRow {
  int16_t type;
  int16_t construction;  // -1 when the type has no construction
  char typeName[kCableNameSize];
  char constructionName[kCableNameSize];
  uint8_t optical;
  int16_t cores;
  int32_t typeLife;
  int32_t constructionLife;
};
#pragma pack(pop)
static_assert(sizeof(CableRow) == 65);
static_assert(offsetof(CableRow, optical) == 54);
static_assert(offsetof(CableRow, cores) == 55);
static_assert(offsetof(CableRow, typeLife) == 57);

// The filters of the list: the texts and switches kept in Qualified.Ini, and the
// caller's core count (0 or less: none) with its "at least" rule.
struct CableListFilters {
  char type[kCableNameSize] = "";
  char construction[kCableNameSize] = "";
  bool typeOn = false;
  bool constructionOn = false;
  bool opticalOn = false;
  int32_t cores = 0;
  bool coresAtLeast = false;
};

// The rows of one open catalogue in catalogue order; the walk stops when the
// keep-running word is cleared (checked before each type and each construction).
void CableRowsBuild(int32_t unit, std::vector<CableRow>* rows);
// The filters of the list; `caseExact`: the text filters tell capitals apart.
bool CableRowPasses(const CableRow& row, const CableListFilters& filters, bool caseExact);

// The run of the list dialog "ListasKabelKivalasztas_Box": 1 when a construction was
// taken.
INT_PTR CableTypeListDialog(HWND owner);
// True while the worker loads rows.
bool CableListLoading();

}  // namespace catpicker
