// The grid of a circuit page of the open field.
#include "base/field_grid.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "base/manager_state.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "segbase.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"

using namespace modulekit;

namespace {

constexpr int kPlaneBytes = kGridCells * 4;
constexpr const char* kGridVersion = logical::kLogicalPageVersion;
constexpr uint8_t kCircuitPageKind = 2;

// An older grid brought to the current layout by the logical pages' reader, which writes
// it back when the field may be written; false when the page cannot be read.
bool OldGridUpgrade(int page, GridPage& grid) {
  static_assert(kGridPlanes == logical::kLogicalPlanes && kGridCells == logical::kLogicalCells);
  const bool allocated = logical::LogicalPageReady();
  if (!allocated && !logical::LogicalPageAllocate()) return false;
  FieldUnitState& unit = FieldUnit();
  FieldStateRecord& state = CurrentFieldState();
  const int keptUnit = unit.unit;
  const uint8_t keptKind = state.pageKind;
  unit.unit = kFieldUnit;
  state.pageKind = kCircuitPageKind;
  const bool read = logical::LogicalPageRead(page) == -1;
  if (read)
    for (int plane = 0; plane < kGridPlanes; ++plane)
      for (int i = 0; i < kGridCells; ++i) grid.plane[plane][i] = static_cast<uint32_t>(logical::LogicalPage().plane[plane][i]);
  unit.unit = keptUnit;
  state.pageKind = keptKind;
  if (!allocated) logical::LogicalPageFree();
  return read;
}

}  // namespace

bool FieldGridRead(int page, GridPage& grid, bool* upgraded) {
  if (upgraded) *upgraded = false;
  char name[24] = "";
  if (DataBaseNameRead(kFieldUnit, logical::kLogicalPageLevel, page, name, 18) < 0) return false;
  name[18] = '\0';
  if (std::strcmp(name, kGridVersion) != 0) {
    // A grid of a newer layout is not known here; an unnamed element holds no grid.
    if (!name[0] || std::strncmp(name, "LogicalPage:V8", 14) != 0) return false;
    if (!OldGridUpgrade(page, grid)) return false;
    if (upgraded) *upgraded = true;
    return true;
  }
  std::vector<uint8_t> bytes(kPlaneBytes + 1);
  for (int plane = 0; plane < kGridPlanes; ++plane) {
    int length = 0;
    const int read = DataBaseSegmensRead(kFieldUnit, logical::kLogicalPageLevel, page, plane + 1, bytes.data(),
                                         static_cast<int>(bytes.size()), &length);
    if (plane == 4 && (read < 0 || length == 0)) {
      std::memset(grid.plane[4], 0, sizeof grid.plane[4]);
      continue;
    }
    if (read < 0 || length != kPlaneBytes) return false;
    for (int i = 0; i < kGridCells; ++i)
      grid.plane[plane][i] = static_cast<uint32_t>(bytes[4 * i]) | static_cast<uint32_t>(bytes[4 * i + 1]) << 8 |
                             static_cast<uint32_t>(bytes[4 * i + 2]) << 16 | static_cast<uint32_t>(bytes[4 * i + 3]) << 24;
  }
  return true;
}

bool FieldGridWrite(int page, const GridPage& grid) {
  std::vector<uint8_t> bytes(kPlaneBytes);
  int segments = 0;
  int lengths[8] = {};
  if (DataBaseGetSegmens(kFieldUnit, logical::kLogicalPageLevel, page, &segments, lengths, 8) < 0) return false;
  if (segments < kGridPlanes && DataBaseSetSegmens(kFieldUnit, logical::kLogicalPageLevel, page, kGridPlanes) < 0) return false;
  for (int plane = 0; plane < kGridPlanes; ++plane) {
    for (int i = 0; i < kGridCells; ++i)
      for (int b = 0; b < 4; ++b) bytes[4 * i + b] = static_cast<uint8_t>(grid.plane[plane][i] >> (8 * b));
    if (DataBaseSegmensWrite(kFieldUnit, logical::kLogicalPageLevel, page, plane + 1, bytes.data(), kPlaneBytes) < 0)
      return false;
  }
  // The planes are of the current layout, whatever the page said before.
  return DataBaseNameWrite(kFieldUnit, logical::kLogicalPageLevel, page, kGridVersion) >= 0;
}
