// Part renumbering over the pages of the field: the parts' transient marks (the 1-based
// index under which each part is written in the raster) against their indices now.
#include "devices/part_renumber.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "devices/device_edit_state.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/device_signs.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr uint32_t kCellBoxBit = 0x400000;
constexpr uint32_t kPartMask = 0xFFu << raster::kCellPartShift;
constexpr uint32_t kElementMask = 0xFFFu << raster::kCellElementShift;
constexpr int32_t kDeviceLevel = 3;

int32_t PartCount() {
  return std::clamp<int32_t>(Apparatus().record.symbolCount, 0, kApparatusSymbols);
}

bool Misplaced(const ApparatusSymbolRecord& part, int32_t index) {
  return part.placed > 0 && part.symbolIndex != index + 1;
}

// The parts of `page` that are written under another code: rewritten to their index.
void PageRenumber(int32_t device, int32_t page) {
  ApparatusSymbolBlock& symbols = Apparatus().symbols;
  uint8_t map[kApparatusSymbols + 1] = {};
  for (int32_t i = 0; i < PartCount(); ++i) {
    ApparatusSymbolRecord& part = symbols.symbol[i];
    if (!Misplaced(part, i) || part.page != page) continue;
    if (part.symbolIndex >= 1 && part.symbolIndex <= kApparatusSymbols) map[part.symbolIndex] = static_cast<uint8_t>(i + 1);
    part.symbolIndex = static_cast<uint8_t>(i + 1);
  }
  RasterPartCodesRewrite(device, map);
}

}  // namespace

void PlacedPartsMark(ApparatusStore& device) {
  const int32_t count = std::clamp<int32_t>(device.record.symbolCount, 0, kApparatusSymbols);
  for (int32_t i = 0; i < count; ++i)
    if (device.symbols.symbol[i].placed > 0) device.symbols.symbol[i].symbolIndex = static_cast<uint8_t>(i + 1);
}

void DeviceGraphicsSegmentEmpty(int32_t device, int32_t segment) {
  int32_t segments = 0;
  if (DataBaseGetSegmens(FieldUnit().unit, kDeviceLevel, device, &segments, nullptr, 0) == 0 && segment <= segments)
    DataBaseSegmensWrite(FieldUnit().unit, kDeviceLevel, device, segment, "", 0);
}

int32_t RasterPartCodesRewrite(int32_t device, const uint8_t* map) {
  int32_t rewritten = 0;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      int32_t* word = logical::LogicalWordRef(3, column, row);
      if (!word) return rewritten;
      const uint32_t content = static_cast<uint32_t>(*word);
      if ((content & kCellBoxBit) || ((content & kElementMask) >> raster::kCellElementShift) != static_cast<uint32_t>(device))
        continue;
      const uint32_t code = (content & kPartMask) >> raster::kCellPartShift;
      if (code == 0 || code > kApparatusSymbols || map[code] == 0) continue;
      *word = static_cast<int32_t>((content & ~kPartMask) | (static_cast<uint32_t>(map[code]) << raster::kCellPartShift));
      ++rewritten;
    }
  if (rewritten > 0) logical::LogicalPageMarkChanged();
  return rewritten;
}

int32_t RenumberPlacedParts() {
  circuit::DeviceEditState& circuitState = circuit::DeviceEdit();
  DeviceEditState& d = DeviceEdit();
  if (!circuitState.partsRearranged || d.device <= 0) return 1;
  const ApparatusSymbolBlock& symbols = Apparatus().symbols;
  for (int32_t i = 0; i < kApparatusSymbols; ++i)
    if (symbols.symbol[i].placed <= 0) DeviceGraphicsSegmentEmpty(d.device, circuit::kDeviceSymbolGraphicsSegment + i);

  const int32_t current = CurrentFieldState().pageNumber;
  PageRenumber(d.device, current);
  std::set<int32_t> others;
  for (int32_t i = 0; i < PartCount(); ++i)
    if (Misplaced(symbols.symbol[i], i) && symbols.symbol[i].page != current) others.insert(symbols.symbol[i].page);
  if (!others.empty()) {
    logical::LogicalPageWrite(current);
    for (int32_t page : others) {
      if (logical::LogicalPageRead(page) != -1) continue;
      PageRenumber(d.device, page);
      logical::LogicalPageWrite(page);
    }
    logical::LogicalPageRead(current);
  }
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = 1;
  return 0;
}
