// The growable tables of the routing network and their release.
#include "base/network_tables.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

#include "frame/frame_utils.h"
#include "frame/worker.h"
#include "base/place_tables.h"
#include "text_table_sort.h"

using namespace modulekit;

namespace {

// The blocks behind the tables, by their row pointer: a descriptor keeps only a 32-bit
// slot, which cannot hold a handle.
std::map<void*, HGLOBAL>& Blocks() {
  static std::map<void*, HGLOBAL> blocks;
  return blocks;
}

void* BlockAllocate(size_t bytes) {
  HGLOBAL handle = nullptr;
  void* p = TarvoMemLock(&handle, bytes);  // zeroed by the allocation
  if (!p) return nullptr;
  Blocks()[p] = handle;
  return p;
}

void BlockFree(void* p) {
  auto it = Blocks().find(p);
  if (it == Blocks().end()) return;
  HGLOBAL handle = it->second;
  Blocks().erase(it);
  TarvoMemFree(&handle);
}

// The descriptor's handle word: a serial number of the block (never 0 for a block).
int32_t HandleSlot() {
  static int32_t serial = 0;
  serial = serial == INT32_MAX ? 1 : serial + 1;
  return serial;
}

// The shared blocks of the routes' pieces, and the room left in the last one.
struct RoutePieceBlocks {
  std::vector<void*> blocks;
  int32_t* next = nullptr;
  size_t left = 0;
};
RoutePieceBlocks& RoutePieces() {
  static RoutePieceBlocks pieces;
  return pieces;
}

}  // namespace

NetworkTables& Network() {
  static NetworkTables tables;
  return tables;
}

int TableReserve(TableDescriptor* d, void** rows, int rowSize, int growBy) {
  if (*rows == nullptr) {
    std::memset(d, 0, sizeof *d);
    void* p = BlockAllocate(static_cast<size_t>(growBy + 1) * rowSize);
    if (!p) {
      WorkerKeepRunningSet(0);
      return 1;
    }
    *rows = p;
    d->Capacity = growBy;
    d->Handle = HandleSlot();
    return 0;
  }
  if (d->Count < d->Capacity) return 0;
  // A table of many rows grows by its own size, so that appending stays linear: growing
  // by a few rows copies the whole table every few rows.
  const int32_t capacity = d->Capacity + std::max(growBy, d->Capacity);
  void* p = BlockAllocate(static_cast<size_t>(capacity + 1) * rowSize);
  if (!p) {
    WorkerKeepRunningSet(0);
    return 1;
  }
  std::memcpy(p, *rows, static_cast<size_t>(d->Count) * rowSize);
  BlockFree(*rows);
  *rows = p;
  d->Capacity = capacity;
  d->Handle = HandleSlot();
  return 0;
}

int RoutePiecesReserve(TableDescriptor* d, int32_t** rows, int32_t count) {
  constexpr size_t kBlockPieces = 1 << 16;
  RoutePieceBlocks& pieces = RoutePieces();
  // As a table of its own: room for one row more than asked.
  const size_t rowsTaken = static_cast<size_t>(count > 0 ? count : 0) + 1;
  if (pieces.left < rowsTaken) {
    const size_t size = std::max(kBlockPieces, rowsTaken);
    void* block = BlockAllocate(size * sizeof(int32_t));
    if (!block) {
      WorkerKeepRunningSet(0);
      return 1;
    }
    pieces.blocks.push_back(block);
    pieces.next = static_cast<int32_t*>(block);
    pieces.left = size;
  }
  std::memset(d, 0, sizeof *d);
  *rows = pieces.next;
  d->Capacity = count;
  d->Handle = HandleSlot();
  pieces.next += rowsTaken;
  pieces.left -= rowsTaken;
  return 0;
}

void MemBlockFreeClear(TableDescriptor* d, void** rows) {
  if (*rows) BlockFree(*rows);
  *rows = nullptr;
  std::memset(d, 0, sizeof *d);
}

void FreePlacePairTable() {
  NetworkTables& n = Network();
  for (int32_t i = 0; i < n.pairs.Count; ++i) {
    PlacePair& pair = n.pairRows[i];
    // The routes' pieces lie in the shared blocks, freed below.
    for (int32_t j = 0; j < pair.Paths.Count; ++j) {
      std::memset(&pair.PathRows[j].Segments, 0, sizeof pair.PathRows[j].Segments);
      pair.PathRows[j].SegmentRows = nullptr;
    }
    MemBlockFreeClear(&pair.Paths, &pair.PathRows);
    MemBlockFreeClear(&pair.Cables, &pair.CableRows);
  }
  MemBlockFreeClear(&n.pairs, &n.pairRows);
  RoutePieceBlocks& pieces = RoutePieces();
  for (void* block : pieces.blocks) BlockFree(block);
  pieces = RoutePieceBlocks{};
}

void FreeNetworkTables() {
  FreePlacePairTable();
  NetworkTables& n = Network();
  MemBlockFreeClear(&n.segments, &n.segmentRows);
  MemBlockFreeClear(&n.channels, &n.channelRows);
  PlaceTableFree();
  TableEntriesFree();
}

int PlaceNameCompare(const char* names, const int32_t* order, int32_t i, int32_t j) {
  constexpr int kKey = 35;
  uint8_t a[kKey + 1] = {}, b[kKey + 1] = {};
  std::memcpy(a, names + static_cast<size_t>(order[i]) * kKey, kKey);
  std::memcpy(b, names + static_cast<size_t>(order[j]) * kKey, kKey);
  const int32_t order_ = NaturalTextCompare(a, b, kKey);
  return order_ == 1 ? -1 : order_ == -1 ? 1 : 0;
}
