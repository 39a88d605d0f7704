// The block's device tables and the routines that follow its devices onto the page.
#include "blocks/block_devices.h"
#include "packed_field.h"

#include <algorithm>
#include <cstring>

#include "blockfiles/block_redirect.h"
#include "blocks/block_designations.h"
#include "blocks/block_symbols.h"
#include "blocks/device_type_resolve.h"
#include "blocks/redirect_catalogue.h"
#include "raster/wires/logical_symbols.h"
#include "frame/module_shell.h"
#include "plans/symbol_data.h"
#include "symbols/symbol_load.h"
#include "volmarkmain.h"
#include "stores/apparatus.h"
#include "blocks/block_work.h"
#include "frame/frame_utils.h"
#include "frame/segment_readers.h"
#include "logical/logical_page.h"
#include "record_api.h"
#include "segbase.h"
#include "user_transform.h"
#include "stores/field_unit.h"
#include "stores/project_state.h"
#include "symbols/symbol_graphics.h"
#include "logical/symbol_buffer.h"
#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "logical/logical_output.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

BlockDeviceTables* g_Tables = nullptr;
HGLOBAL g_TablesMemory = nullptr;
bool g_CellDrawing = false;


bool SymbolOriginCell(int32_t c, int32_t r) {
  const int32_t flags = logical::LogicalWord(1, c, r);
  return (flags & raster::kCellOccupied) && (flags & raster::kCellSymbolOrigin);
}

constexpr int kApparatusLevel = 3;
constexpr int32_t kArcRecord = 3;
constexpr int32_t kTerminalPart = 1 << 22;

int32_t RotationOf(int32_t c, int32_t r) { return (logical::LogicalWord(1, c, r) & raster::kCellRotation) >> 18; }

// The block cell a placed cell stands for, the turn of the placement undone; for a
// terminal the corner of its symbol's extent stands for it.
void PlacedBlockCell(int32_t kind, int32_t c, int32_t r, int32_t left, int32_t top, bool turned, int32_t* column,
                     int32_t* row) {
  const BlockWorkState& w = BlockWork();
  int32_t dc = c - left, dr = r - top;
  if (kind == 1 && turned) {
    int32_t first = 0, bottom = 0, last = 0, upper = 0;
    if (raster::RasterSymbolExtent(0, 0, c, r, &first, &bottom, &last, &upper) == 0) {
      dc = first - left + (c - first);
      dr = upper - top + (r - upper);
    }
  }
  UnturnedBlockCell(turned ? w.rotation : 0, dc, dr, w.lastColumnIndex, w.lastRowIndex, column, row);
}

void SymbolPlace(BlockDeviceEntry& d, const BlockSymbolPosition& p, int32_t c, int32_t r, int32_t place,
                 int32_t position) {
  const int32_t k = p.index - 1;
  if (d.record.symbolCount < 1 || k < 0 || k >= kApparatusSymbols) return;
  ApparatusSymbolRecord& s = d.symbols.symbol[k];
  s.kept4 = static_cast<int16_t>(place);
  s.kept6 = static_cast<uint8_t>(position);
  const int32_t rotation = RotationOf(c, r);
  if (s.rotation != rotation) {
    s.rotation = static_cast<int16_t>(rotation);
    BlockSymbolGeometryRefresh(static_cast<int32_t>(&d - BlockDevices()->devices), k, rotation);
  }
  s.placed = 2;
  s.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
  s.column = static_cast<int16_t>(c);
  s.row = static_cast<int16_t>(r);
  raster::RasterSymbolReassign(c, r, logical::CellContentElement(logical::LogicalWord(3, c, r)), 0, d.newElement, k + 1, 0);
}

void TerminalPlace(BlockDeviceEntry& d, const BlockSymbolPosition& p, int32_t c, int32_t r, int32_t place,
                   int32_t position, bool turned) {
  const int32_t k = p.index - 1;
  if (d.record.terminalCount < 1 || k < 0 || k >= kApparatusSymbols) return;
  TerminalPlacementRecord& t = d.terminals.placement[k];
  t.kept2 = static_cast<int16_t>(place);
  t.kept4 = static_cast<uint8_t>(position);
  t.state = 2;
  t.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
  t.column = static_cast<int16_t>(c);
  t.row = static_cast<int16_t>(r);
  int32_t first = c, bottom = r, last = c, upper = r;
  const bool extent = raster::RasterSymbolExtent(0, 0, c, r, &first, &bottom, &last, &upper) == 0;
  raster::RasterSymbolReassign(c, r, 0, 0, d.newElement, k + 1, 1);
  if (turned && extent) ClearRotationBits(first, bottom, last, upper);
}

// The connection records of a terminal follow its state and the turn of the placement.
void TerminalConnectionsTurn(BlockDeviceEntry& d, bool turned, int32_t state) {
  const int32_t count = std::clamp<int32_t>(d.record.terminalCount, 0, kApparatusTerminals);
  for (int32_t t = 0; t < kApparatusSymbols; ++t) {
    TerminalPlacementRecord& placement = d.terminals.placement[t];
    const bool placed = placement.state >= 1;
    for (int32_t j = 0; j < count; ++j) {
      TerminalPointRecord& point = d.terminals.point[j];
      if (point.placement != t + 1) continue;
      if (!placed) {
        point.placement = point.x = point.y = -1;
      } else if (turned && state > 0) {
        TurnConnectionRecord(state, placement.width, placement.height, &point.x, &point.y);
      }
    }
    if (!placed) {
      placement.width = placement.height = 0;
    } else if (turned && (state == 1 || state == 3)) {
      const int16_t width = placement.width;
      placement.width = placement.height;
      placement.height = width;
    }
  }
}

}  // namespace

void StoreBlockDevices(int32_t left, int32_t bottom, int32_t right, int32_t top) {
  BlockDeviceTables* t = g_Tables;
  const BlockWorkState& w = BlockWork();
  if (!w.devices || !t || !t->devices || !t->positions || t->busy || !logical::LogicalPageReady()) return;
  const int unit = FieldUnit().unit;
  SymbolTextSettingsLoad();
  const int32_t count = std::clamp(t->deviceCount, 0, kBlockDevices);
  for (int32_t i = 0; i < count; ++i) {
    BlockDeviceEntry& d = t->devices[i];
    d.written = 0;
    d.newElement = 0;
    d.recordPlace = d.record.place;
    int element = 0;
    if (DataBaseFirstEmpty(unit, kApparatusLevel, 1, &element) == 0 && element > 0 &&
        DataBaseSetSegmens(unit, kApparatusLevel, element, kApparatusElementSegments) == 0)
      d.newElement = element;
  }
  // Each copy's devices take free designations of the field, registered in its lists.
  AssignBlockDeviceDesignations(1, ModuleMainWindow());
  const bool turned = BlockRotationFits(w.rotation, w.lastColumnIndex, w.lastRowIndex) != 0;
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(left, 0); c <= std::min(right, logical::kLogicalColumns - 1); ++c) {
      if (!SymbolOriginCell(c, r)) continue;
      const int32_t content = logical::LogicalWord(3, c, r);
      if (logical::CellContentPart(content) != 0) continue;
      // A box stands in the block as box cells without element and part; blocks saved
      // before the box bit was kept there carry an origin with no content at all, which
      // nothing but a box leaves, so they are read the same way.
      const int32_t kind = logical::CellContentElement(content) == 0 ? 1 : 0;
      int32_t column = 0, row = 0;
      PlacedBlockCell(kind, c, r, left, top, turned && w.rotation > 0, &column, &row);
      const BlockSymbolPosition* p = BlockSymbolPositionFind(column, row, kind);
      if (!p) continue;
      BlockDeviceEntry* d = StoredBlockDeviceFind(p->device);
      if (!d) continue;
      int32_t position = 0;
      const int32_t place = logical::LogicalCellPlaceNumber(c, r, nullptr, &position);
      d->record.place = static_cast<int16_t>(place);
      d->record.rail = static_cast<int16_t>(position);
      if (kind == 0) {
        SymbolPlace(*d, *p, c, r, place, position);
      } else {
        TerminalPlace(*d, *p, c, r, place, position, turned && w.rotation > 0);
      }
    }
  ApparatusStore& current = Apparatus();
  for (int32_t i = 0; i < count; ++i) {
    BlockDeviceEntry& d = t->devices[i];
    if (d.newElement <= 0) continue;
    current.record = d.record;
    const int32_t symbols = std::clamp<int32_t>(d.record.symbolCount, 0, kApparatusSymbols);
    if (symbols > 0) {
      current.symbols = d.symbols;
      for (int32_t k = 0; k < symbols; ++k)
        if (d.symbols.symbol[k].symbolNumber > 0 && d.symbols.symbol[k].placed > 0)
          ApparatusSymbolDraw(d.newElement, k);
    }
    if (d.record.terminalCount > 0) {
      TerminalConnectionsTurn(d, turned, w.rotation);
      current.terminals = d.terminals;
      for (int32_t k = 0; k < kApparatusSymbols; ++k)
        if (d.terminals.placement[k].state >= 1) ApparatusSymbolGraphicsStore(d.newElement, k);
    }
    ApparatusRecordWrite(unit, d.newElement, 1, symbols > 0, d.record.terminalCount > 0);
  }
}

BlockDeviceTables* BlockDevices() { return g_Tables; }

bool BlockHasDevices() { return g_Tables && g_Tables->devices && g_Tables->deviceCount > 0; }

void BlockCellDrawingSet(bool on) {
  // The block's device symbols and boxes are built with the project's text attributes.
  if (on && !g_CellDrawing) SymbolTextSettingsLoad();
  g_CellDrawing = on;
}

int32_t BlockCellDrawHook(const logical::LogicalCellDrawRecord* cell) {
  if (!g_CellDrawing || !cell || !cell->element) return 0;
  const BlockWorkState& w = BlockWork();
  const bool logical = w.sourceKind == kBlockLogical;
  int32_t& number = *cell->element;
  // A symbol of the block as the symbol redirection maps it.
  auto redirect = [&] {
    if (logical && number > 0) number = BlockSymbolNumberRedirect(number);
  };
  if (!w.devices || !g_Tables || !g_Tables->devices || !g_Tables->positions) {
    redirect();
    return 0;
  }
  const bool terminal = number <= 0;
  int32_t column = cell->column, row = cell->row;
  const bool turned = w.rotation > 0 && BlockRotationFits(w.rotation, w.lastColumnIndex, w.lastRowIndex) != 0;
  if (turned) PlacedBlockCell(terminal ? 1 : 0, cell->column, cell->row, 0, 0, true, &column, &row);
  int32_t slot = 0;
  if (!LoadBlockDeviceForCell(column, row, terminal ? 1 : 0, &slot, cell->option) || slot < 1 ||
      slot > kApparatusSymbols) {
    redirect();
    return 0;
  }
  // The device's own drawing of that symbol or box, built in the paste buffer.
  if (terminal) ApparatusPlacementBuild(slot - 1);
  else ApparatusSymbolDraw(0, slot - 1);
  if (!logical::LogicalOutput().paste) return 1;
  double x = 0, y = 0, angle = cell->angle;
  GridCellToPoint(cell->column, cell->row, &x, &y);
  const int32_t operation = ModuleBaseState() ? ModuleBaseState()->DrawMode : 0;
  SetTranszform(0, &x, &y, &angle);
  logical::LogicalOutput().paste(cell->mode, logical::SymbolDrawVariant(operation, cell->option));
  const double zero = 0;
  SetTranszform(0, &zero, &zero, &zero);
  DrawingDataAdress(1);
  return 1;
}

BlockInsertionPoint& BlockPreviewInsertion() {
  static BlockInsertionPoint point;
  return point;
}

void BlockArcWrite() {
  DrawingDataAdress(1);
  const BlockInsertionPoint& at = BlockPreviewInsertion();
  const double angle = 0.0, zero = 0.0;
  SetTranszform(1, &at.x, &at.y, &angle);
  ArcTranszformacio();
  record_write(kArcRecord);
  SetTranszform(1, &zero, &zero, &zero);
  DrawingDataAdress(0);
}

void BlockMerge(int32_t flag) { BlockRedirectApply(flag); }

void PrepareBlockDevices() {
  const BlockWorkState& w = BlockWork();
  if (!g_Tables || !g_Tables->devices || g_Tables->deviceCount <= 0 || g_Tables->positionCount <= 0 ||
      !w.planes.Ready())
    return;
  const int32_t count = std::clamp(g_Tables->deviceCount, 0, kBlockDevices);
  for (int32_t r = 0; r <= std::min(w.lastRowIndex, logical::kLogicalRows - 1); ++r)
    for (int32_t c = 0; c <= std::min(w.lastColumnIndex, logical::kLogicalColumns - 1); ++c) {
      const int32_t flags = w.planes.At(1, c, r), content = w.planes.At(3, c, r);
      if (!(flags & raster::kCellOccupied) || !(flags & raster::kCellSymbolOrigin)) continue;
      if (logical::CellContentElement(content) == 0 || logical::CellContentPart(content) != 0 || (content & kTerminalPart)) continue;
      const BlockSymbolPosition* p = BlockSymbolPositionFind(c, r, 0);
      if (!p || p->index < 1 || p->index > kApparatusSymbols) continue;
      for (int32_t i = 0; i < count; ++i) {
        BlockDeviceEntry& d = g_Tables->devices[i];
        if (d.deviceId != p->device) continue;
        ApparatusSymbolRecord& symbol = d.storedSymbols.symbol[p->index - 1];
        symbol.symbolNumber = static_cast<int16_t>(logical::CellContentElement(content));
        symbol.rotation = static_cast<int16_t>((flags & raster::kCellRotation) >> 18);
        break;
      }
    }
  RefreshBlockDeviceTypes();
}

int32_t LoadBlockDeviceForCell(int32_t column, int32_t row, int32_t terminal, int32_t* slot, int32_t turn) {
  if (!BlockWork().devices) return 0;
  const BlockSymbolPosition* p = BlockSymbolPositionFind(column, row, terminal ? 1 : 0);
  if (!p || !g_Tables->devices) return 0;
  const int32_t count = std::clamp(g_Tables->deviceCount, 0, kBlockDevices);
  for (int32_t i = 0; i < count; ++i) {
    BlockDeviceEntry& d = g_Tables->devices[i];
    if (d.deviceId != p->device) continue;
    ApparatusStore& current = Apparatus();
    current.record = d.record;
    const int32_t k = p->index - 1;
    if (terminal) {
      current.terminals = d.terminals;
    } else {
      if (k >= 0 && k < kApparatusSymbols) d.symbols.symbol[k].rotation = static_cast<int16_t>(turn & 3);
      current.symbols = d.symbols;
    }
    if (slot) *slot = p->index;
    return 1;
  }
  return 0;
}

void MoveBlockSymbolOrigin(int32_t column, int32_t row, uint8_t* marks) {
  if (!logical::LogicalCellInside(column, row) || !(logical::LogicalWord(1, column, row) & raster::kCellSymbolOrigin)) return;
  const int32_t content = logical::LogicalWord(3, column, row);
  const int32_t element = logical::CellContentElement(content), part = logical::CellContentPart(content);
  if (!(content & kTerminalPart) || element < 1 || element > 4090 || part < 1 || part > 248) return;
  int32_t first = 0, bottom = 0, last = 0, top = 0;
  if (raster::RasterSymbolExtent(element, part, column, row, &first, &bottom, &last, &top) != 0) return;
  if (first != column || top != row) {
    *logical::LogicalWordRef(1, column, row) &= ~raster::kCellSymbolOrigin;
    *logical::LogicalWordRef(1, first, top) |= raster::kCellSymbolOrigin;
  }
  if (marks) marks[top * logical::kLogicalColumns + first] = 1;
  ClearRotationBits(first, bottom, last, top);
  const int unit = FieldUnit().unit;
  if (ApparatusRecordRead(unit, element, 1, 1) < 0) return;
  ApparatusStore& s = Apparatus();
  const int32_t slot = part - 1;
  TerminalPlacementRecord& position = s.terminals.placement[slot];
  const int16_t width = position.width, height = position.height;
  position.page = static_cast<int16_t>(CurrentFieldState().pageNumber);
  position.column = static_cast<int16_t>(first);
  position.row = static_cast<int16_t>(top);
  position.width = static_cast<int16_t>((last - first) * 5);
  position.height = static_cast<int16_t>((bottom - top) * 5);
  const int32_t turn = BlockWork().rotation;
  const int32_t terminals = std::clamp<int32_t>(s.record.terminalCount, 0, kApparatusTerminals);
  if (turn > 0)
    for (int32_t j = 0; j < terminals; ++j) {
      TerminalPointRecord& point = s.terminals.point[j];
      if (point.placement == part) TurnConnectionRecord(turn, width, height, &point.x, &point.y);
    }
  ApparatusSymbolGraphicsStore(element, slot);
  ApparatusRecordWrite(unit, element, 1, 0, 1);
  logical::LogicalPageMarkChanged();
}

int32_t CheckBlockSymbolFrames(HWND owner) {
  constexpr int32_t kNoFrame = 447;
  const BlockWorkState& w = BlockWork();
  if (!g_Tables || g_Tables->deviceCount <= 0 || !w.planes.Ready()) return 0;
  for (int32_t r = 0; r <= std::min(w.lastRowIndex, logical::kLogicalRows - 1); ++r)
    for (int32_t c = 0; c <= std::min(w.lastColumnIndex, logical::kLogicalColumns - 1); ++c) {
      const int32_t flags = w.planes.At(1, c, r), content = w.planes.At(3, c, r);
      if (!(flags & raster::kCellOccupied) || !(flags & raster::kCellSymbolOrigin)) continue;
      if (logical::CellContentElement(content) == 0 || logical::CellContentPart(content) != 0 || (content & kTerminalPart)) continue;
      // The own symbols' frames are the redirection catalogue's; a symbol of the
      // qualified database counts while that database is open.
      const int32_t number = logical::CellContentElement(content);
      int32_t frame = -1;
      const CatalogueSymbolEntry* listed = RedirectCache().loaded ? CatalogueSymbol(number) : nullptr;
      const bool framed = RedirectCache().loaded
                              ? listed && listed->dataNumber > 0
                              : CircuitSymbolFrameElementLoad(raster::kLogicalSymbolUnit, number, &frame) == 0 && frame > 0;
      if (framed) continue;
      if (owner) VolmarkBoxQuestion(owner, ModuleResourceInstance(), kNoFrame, nullptr, 16, 0);
      return 1;
    }
  return 0;
}

int32_t AllocBlockDeviceTables() {
  FreeBlockDeviceTables();
  g_Tables = static_cast<BlockDeviceTables*>(TarvoMemLock(&g_TablesMemory, sizeof(BlockDeviceTables)));
  if (!g_Tables) return 1;
  new (g_Tables) BlockDeviceTables{};
  BlockDeviceTables& t = *g_Tables;
  t.positions = static_cast<BlockSymbolPosition*>(
      TarvoMemLock(&t.positionMemory, sizeof(BlockSymbolPosition) * kBlockSymbolPositions));
  t.devices = t.positions ? static_cast<BlockDeviceEntry*>(
                                TarvoMemLock(&t.deviceMemory, sizeof(BlockDeviceEntry) * kBlockDevices))
                          : nullptr;
  if (!t.devices || !BlockSymbolTableAllocate()) {
    FreeBlockDeviceTables();
    return 1;
  }
  return 0;
}

void FreeBlockDeviceTables() {
  if (g_Tables) {
    if (g_Tables->deviceMemory) TarvoMemFree(&g_Tables->deviceMemory);
    if (g_Tables->positionMemory) TarvoMemFree(&g_Tables->positionMemory);
  }
  if (g_TablesMemory) TarvoMemFree(&g_TablesMemory);
  g_Tables = nullptr;
  BlockSymbolTableFree();
}

const BlockSymbolPosition* BlockSymbolPositionFind(int32_t column, int32_t row, int32_t kind) {
  if (!g_Tables || !g_Tables->positions) return nullptr;
  const int32_t count = std::clamp(g_Tables->positionCount, 0, kBlockSymbolPositions);
  for (int32_t i = 0; i < count; ++i) {
    const BlockSymbolPosition& p = g_Tables->positions[i];
    if (p.column == column && p.row == row && p.kind == kind) return &p;
  }
  return nullptr;
}

BlockDeviceEntry* StoredBlockDeviceFind(int32_t deviceId) {
  if (!g_Tables || !g_Tables->devices) return nullptr;
  const int32_t count = std::clamp(g_Tables->deviceCount, 0, kBlockDevices);
  for (int32_t i = 0; i < count; ++i) {
    BlockDeviceEntry& d = g_Tables->devices[i];
    if (d.deviceId == deviceId && d.newElement > 0) return &d;
  }
  return nullptr;
}

void UnturnedBlockCell(int32_t state, int32_t dc, int32_t dr, int32_t lastColumn, int32_t lastRow, int32_t* column,
                       int32_t* row) {
  switch (state) {
    case 1:
      *column = lastRow - dr, *row = dc;
      break;
    case 2:
      *column = lastColumn - dc, *row = lastRow - dr;
      break;
    case 3:
      *column = dr, *row = lastColumn - dc;
      break;
    default:
      *column = dc, *row = dr;
      break;
  }
}

void TurnConnectionRecord(int32_t state, int16_t x, int16_t y, int16_t* first, int16_t* second) {
  constexpr int16_t kLeft = -1, kRight = 32000;
  // The two words are fields of packed records: their bytes are copied.
  const int16_t f = PackedLoad(first), s = PackedLoad(second);
  int16_t a = f, b = s;
  switch (state) {
    case 1:
      if (f == kLeft) {
        a = static_cast<int16_t>(y - s), b = 0;
      } else if (f == kRight) {
        a = static_cast<int16_t>(y - s), b = x;
      } else {
        b = f;
        a = s == y ? kLeft : kRight;
      }
      break;
    case 2:
      if (f == kLeft || f == kRight) {
        a = f == kLeft ? kRight : kLeft;
        b = static_cast<int16_t>(y - s);
      } else {
        b = s == y ? 0 : y;
        a = static_cast<int16_t>(x - f);
      }
      break;
    case 3:
      if (f == kLeft) {
        a = s, b = x;
      } else if (f == kRight) {
        a = s, b = 0;
      } else {
        b = static_cast<int16_t>(x - f);
        a = s == y ? kRight : kLeft;
      }
      break;
    default:
      break;
  }
  PackedStore(first, a);
  PackedStore(second, b);
}

void ClearRotationBits(int32_t firstColumn, int32_t lastRow, int32_t lastColumn, int32_t firstRow) {
  for (int32_t r = std::max(firstRow, 0); r <= std::min(lastRow, logical::kLogicalRows - 1); ++r)
    for (int32_t c = std::max(firstColumn, 0); c <= std::min(lastColumn, logical::kLogicalColumns - 1); ++c)
      if (int32_t* flags = logical::LogicalWordRef(1, c, r)) *flags &= ~raster::kCellRotation;
}

int32_t SymbolPartRowsSwapped(int32_t* column1, int32_t* row1, int32_t* column2, int32_t* row2) {
  const int32_t c1 = *column1, r1 = *row1, c2 = *column2, r2 = *row2;
  if (!logical::LogicalCellInside(c1, r1) || !logical::LogicalCellInside(c2, r2)) return 0;
  if (!(logical::LogicalWord(1, c1, r1) & raster::kCellOccupied) || !(logical::LogicalWord(1, c2, r2) & raster::kCellOccupied)) return 0;
  const int32_t a = logical::LogicalWord(3, c1, r1), b = logical::LogicalWord(3, c2, r2);
  const int32_t element = logical::CellContentElement(a), part = logical::CellContentPart(a);
  if (element != logical::CellContentElement(b) || part != logical::CellContentPart(b)) return 0;
  int32_t oc = 0, orow = 0, box = 0, oe = 0, op = 0;
  if (raster::RasterSymbolOrigin(c1, r1, &oc, &orow, &box, &oe, &op, 0) != 0 || oe != element || op != part) return 0;
  int32_t first = 0, bottom = 0, last = 0, top = 0;
  if (raster::RasterSymbolExtent(element, part, oc, orow, &first, &bottom, &last, &top) != 0) return 0;
  *column1 = first, *row1 = bottom, *column2 = last, *row2 = top;
  return 1;
}

void RenumberPlacedSymbols(int32_t left, int32_t bottom, int32_t right, int32_t top) {
  if (!g_Tables || !g_Tables->positions || !BlockSymbolTable()) return;
  for (int32_t r = std::max(top, 0); r <= std::min(bottom, logical::kLogicalRows - 1); ++r) {
    for (int32_t c = std::max(left, 0); c <= std::min(right, logical::kLogicalColumns - 1); ++c) {
      if (!SymbolOriginCell(c, r)) continue;
      const int32_t content = logical::LogicalWord(3, c, r);
      const int32_t symbol = logical::CellContentElement(content);
      if (logical::CellContentPart(content) != 0 || symbol == 0) continue;
      const int32_t target = BlockSymbolNumberRedirect(symbol);
      if (target != symbol) raster::RasterSymbolReassign(c, r, symbol, 0, target, 0, 0);
    }
  }
}

}  // namespace circuit
