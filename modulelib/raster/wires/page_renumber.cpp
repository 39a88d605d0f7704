// The renumbering of connectors and device parts for the library's page moves. Only the
// logical pages of the pages that do not move are read and written here: the moved pages
// are loaded and stored by the page moves themselves.
#include "raster/wires/page_renumber.h"
#include "packed_field.h"

#include <map>
#include <vector>

#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "plans/device_placement.h"
#include "plans/page_moves.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "segbase.h"
#include "raster/wires/raster_symbols.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kConnectorPart = 253;
constexpr int32_t kLastDevice = 4090;
constexpr uint32_t kCellBoxBit = 0x400000;
constexpr uint32_t kConnectorCut = 1u << 29;
constexpr uint32_t kConnectorHighField = 1u << 31;
constexpr int32_t kConnectorPageShift = 7;
constexpr uint32_t kConnectorPageMask = 0x1FFu << kConnectorPageShift;

bool IsOrigin(uint32_t first) { return (first & (kCellOccupied | kCellOrigin)) == (kCellOccupied | kCellOrigin); }
int32_t PartCode(uint32_t third) { return static_cast<int32_t>((third >> kCellPartShift) & 0xFF); }
int32_t Element(uint32_t third) { return static_cast<int32_t>((third >> kCellElementShift) & 0xFFF); }

template <typename Visit>
void ForEachOrigin(Visit visit) {
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!IsOrigin(static_cast<uint32_t>(logical::LogicalWord(1, column, row)))) continue;
      visit(column, row);
    }
}

int32_t PageCount() { return PageList().currentCount; }

// Reads page `page`'s logical page, rewrites its connectors and writes it back when one
// changed.
void StandingPageRenumber(int32_t page) {
  if (logical::LogicalPageRead(page) != -1) return;
  PageConnectorTargetsRemap();
  if (logical::LogicalPage().changed != logical::kLogicalPageStored) logical::LogicalPageWrite(page);
}

void MapIdentity() {
  PageRenumberMap& map = PageRenumbering();
  for (int32_t p = 0; p <= kRenumberPages; ++p) map.to[p] = static_cast<int16_t>(p);
}

// A device part on the loaded page: the device and its part, the box bit telling a box
// part from a symbol part.
struct PlacedPart {
  int32_t part;
  bool box;
};

std::map<int32_t, std::vector<PlacedPart>> PlacedParts() {
  std::map<int32_t, std::vector<PlacedPart>> parts;
  ForEachOrigin([&](int32_t column, int32_t row) {
    const uint32_t third = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
    const int32_t part = PartCode(third), device = Element(third);
    if (part < 1 || part > kApparatusSymbols || device < 1 || device > kLastDevice) return;
    parts[device].push_back({part, (third & kCellBoxBit) != 0});
  });
  return parts;
}

void RenumberForInsert(int first, int count) { PageInsertReferencesFix(first, count); }
void RenumberForDelete(int page) {
  // The title block check of page 1 may have loaded page 2 in its place.
  if (logical::LogicalPage().page != page) logical::LogicalPageRead(page);
  PagePlacementsRemove();
  PageDeleteReferencesFix(page);
}
void RenumberForSwap(int a, int b) { PageSwapReferencesFix(a, b); }
void ElementsPageSet(int page) { RasterPagePlacementsRenumber(page); }
void ConnectorsFollow() {
  if (PageRenumbering().armed) PageConnectorTargetsRemap();
}

}  // namespace

void LogicalPageDelete(int32_t page) { DataBaseDeleteElem(FieldUnit().unit, logical::kLogicalPageLevel, page); }

PageRenumberMap& PageRenumbering() {
  static PageRenumberMap map;
  return map;
}

int32_t PageConnectorTargetsRemap() {
  const PageRenumberMap& map = PageRenumbering();
  const int32_t field = FieldUnit().currentField;
  int32_t rewritten = 0;
  bool changed = false;
  ForEachOrigin([&](int32_t column, int32_t row) {
    if (PartCode(static_cast<uint32_t>(logical::LogicalWord(3, column, row))) != kConnectorPart) return;
    int32_t* second = logical::LogicalWordRef(2, column, row);
    int32_t* fourth = logical::LogicalWordRef(4, column, row);
    const uint32_t w2 = static_cast<uint32_t>(*second), w4 = static_cast<uint32_t>(*fourth);
    const int32_t target = static_cast<int32_t>(w4 & 0x7F) + ((w2 & kConnectorHighField) ? 128 : 0);
    const int32_t page = static_cast<int32_t>((w4 & kConnectorPageMask) >> kConnectorPageShift);
    if ((w2 & kConnectorCut) || (target != 0 && target != field) || page < 1 || page > kRenumberPages) return;
    const int32_t to = map.to[page];
    if (to == 0) {
      changed = true;
      return;
    }
    if (to == page) return;
    *fourth = static_cast<int32_t>((w4 & ~kConnectorPageMask) | (static_cast<uint32_t>(to) << kConnectorPageShift));
    changed = true;
    ++rewritten;
  });
  if (changed) logical::LogicalPageMarkChanged();
  return rewritten;
}

int32_t RasterPartPlacementSet(int32_t column, int32_t row, int32_t page, int32_t withPosition) {
  if (!IsOrigin(static_cast<uint32_t>(logical::LogicalWord(1, column, row)))) return 0;
  const uint32_t third = static_cast<uint32_t>(logical::LogicalWord(3, column, row));
  const int32_t part = PartCode(third), device = Element(third);
  if (part < 1 || part > kApparatusSymbols || device < 1 || device > kLastDevice) return 0;
  const bool box = (third & kCellBoxBit) != 0;
  const int32_t unit = FieldUnit().unit;
  if (ApparatusRecordRead(unit, device, box ? 0 : 1, box ? 1 : 0) < 0) return 0;
  ApparatusStore& store = Apparatus();
  int16_t* placement[3] = {};
  if (box) {
    TerminalPlacementRecord& p = store.terminals.placement[part - 1];
    placement[0] = &p.page, placement[1] = &p.column, placement[2] = &p.row;
  } else {
    auto& p = store.symbols.symbol[part - 1];
    placement[0] = &p.page, placement[1] = &p.column, placement[2] = &p.row;
  }
  // The words are fields of packed records: their bytes are copied.
  PackedStore(placement[0], static_cast<int16_t>(page));
  if (withPosition) {
    PackedStore(placement[1], static_cast<int16_t>(column));
    PackedStore(placement[2], static_cast<int16_t>(row));
  }
  ApparatusRecordWrite(unit, device, 0, box ? 0 : 1, box ? 1 : 0);
  return 1;
}

int32_t RasterPagePlacementsRenumber(int32_t page) {
  logical::LogicalPageMarkChanged();
  int32_t renumbered = 0;
  ForEachOrigin([&](int32_t column, int32_t row) { renumbered += RasterPartPlacementSet(column, row, page, 0); });
  return renumbered;
}

void PagePlacementsRemove() {
  for (const auto& [device, parts] : PlacedParts())
    for (const PlacedPart& p : parts) RemoveDeviceSymbol(device, p.part, p.box ? 1 : 0);
}

void PageInsertReferencesFix(int32_t first, int32_t count) {
  PageRenumberMap& map = PageRenumbering();
  for (int32_t p = 0; p <= kRenumberPages; ++p)
    map.to[p] = static_cast<int16_t>(p < first ? p : (p + count <= kRenumberPages ? p + count : 0));
  map.armed = true;
  for (int32_t p = 1; p < first && p <= PageCount(); ++p) StandingPageRenumber(p);
}

void PageDeleteReferencesFix(int32_t page) {
  PageRenumberMap& map = PageRenumbering();
  for (int32_t p = 0; p <= kRenumberPages; ++p)
    map.to[p] = static_cast<int16_t>(p < page ? p : (p == page ? 0 : p - 1));
  map.armed = true;
  for (int32_t p = 1; p < page && p <= PageCount(); ++p) StandingPageRenumber(p);
}

void PageSwapReferencesFix(int32_t a, int32_t b) {
  MapIdentity();
  PageRenumberMap& map = PageRenumbering();
  if (a >= 1 && a <= kRenumberPages && b >= 1 && b <= kRenumberPages) {
    map.to[a] = static_cast<int16_t>(b);
    map.to[b] = static_cast<int16_t>(a);
  }
  map.armed = false;
  for (int32_t p = 1; p <= PageCount(); ++p) StandingPageRenumber(p);
}

namespace {

// The module's part of the library's page moves, in force while one of them runs, so
// that no other caller of the library's moves meets the circuit renumbering.
class CircuitMoves {
 public:
  CircuitMoves() : kept_(PageMoveModuleHooks()) {
    PageMoveHooks& moves = PageMoveModuleHooks();
    moves.renumberForInsert = RenumberForInsert;
    moves.renumberForDelete = RenumberForDelete;
    moves.renumberForSwap = RenumberForSwap;
    moves.elementsPageSet = ElementsPageSet;
    moves.referencesUpdate = ConnectorsFollow;
    PageRenumbering().armed = false;
  }
  ~CircuitMoves() {
    PageMoveModuleHooks() = kept_;
    PageRenumbering().armed = false;
  }
  CircuitMoves(const CircuitMoves&) = delete;
  CircuitMoves& operator=(const CircuitMoves&) = delete;

 private:
  PageMoveHooks kept_;
};

}  // namespace

int InsertPagesBeforeCurrent(HWND owner) {
  const CircuitMoves moves;
  return InsertPages(owner);
}

int MoveCurrentPage(HWND owner) {
  const CircuitMoves moves;
  return SwapPages(owner);
}

int DeleteCurrentPage(HWND owner) {
  const CircuitMoves moves;
  return ::DeleteCurrentPage(owner);
}

void CircuitPageMovesInstall(bool install) {
  PageListActions& actions = PageListModuleActions();
  if (install) {
    actions.insert = InsertPagesBeforeCurrent;
    actions.swap = MoveCurrentPage;
    actions.remove = raster::DeleteCurrentPage;
    return;
  }
  if (actions.insert == InsertPagesBeforeCurrent) actions.insert = InsertPages;
  if (actions.swap == MoveCurrentPage) actions.swap = SwapPages;
  if (actions.remove == raster::DeleteCurrentPage) actions.remove = modulelib::DeleteCurrentPage;
  PageRenumbering().armed = false;
}

}  // namespace raster
