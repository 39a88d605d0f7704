// The block work of the circuit module: the selected block (`BlockSelection`), the
// block being worked on with its five raster planes, its size, source and record
// buffer, the placement's copies and the undo plane set of a turned placement. One of
// each per module run; every block command takes them for its own length.
#pragma once

#include <cstdint>

#include "logical/logical_page.h"
#include "record_api.h"
#include "record_buffer_layout.h"
#include "raster/wires/raster_bits.h"

namespace circuit {

// Block source kinds.
constexpr int32_t kBlockFromSelectionAgain = 4;
constexpr int32_t kBlockStretchKind = 5;
constexpr int32_t kBlockLogical = 6;
// The source page of a block read from a file or the logical clipboard.
constexpr int32_t kBlockFromFilePage = 1024;

struct BlockSelection {
  int16_t page = 0;  // > 0 selected on that page, 0 none, -2 a stretch selection
  int32_t firstColumn = 0;
  int32_t firstRow = 0;
  int32_t lastColumn = 0;
  int32_t lastRow = 0;
  int32_t kind = 0;
  int32_t lastColumnIndex = 0;
  int32_t lastRowIndex = 0;
  int32_t placeNumber = 0;
  int32_t placePosition = 0;
};
BlockSelection& CurrentBlockSelection();

// Five planes of the page's layout (plane n at index n - 1).
struct BlockPlanes {
  int32_t* plane[logical::kLogicalPlanes] = {};
  HGLOBAL handle[logical::kLogicalPlanes] = {};
  bool Ready() const { return plane[0] != nullptr; }
  int32_t& At(int plane, int32_t column, int32_t row) { return this->plane[plane - 1][row * logical::kLogicalColumns + column]; }
  int32_t At(int plane, int32_t column, int32_t row) const {
    return this->plane[plane - 1][row * logical::kLogicalColumns + column];
  }
};
bool BlockPlanesAllocate(BlockPlanes& planes);
void BlockPlanesFree(BlockPlanes& planes);
void BlockPlanesClear(BlockPlanes& planes);
void BlockPlanesCopy(BlockPlanes& to, const BlockPlanes& from);

struct BlockWorkState {
  BlockPlanes planes;          // the block, first cell at column 0, row 0
  BlockPlanes snapshot;        // the selection taken out of its page
  BlockPlanes placementCopy;   // the page planes before a placement
  BlockPlanes undoPlanes;      // the unturned block during a turned placement
  RecordBufferDesc records{};  // the block's drawing records
  RecordBufferDesc shiftedRecords{};  // the same, shifted up for the stretch move
  RecordBufferDesc placementRecords{};
  bool recordsLocked = false;
  bool shiftedLocked = false;
  bool placementLocked = false;
  int32_t lastColumnIndex = 0;
  int32_t lastRowIndex = 0;
  int32_t sourceKind = 0;
  int32_t sourcePage = 0;
  int32_t command = 0;      // the current block command id
  int32_t rotation = 0;     // quarter turns, 0-3
  int32_t positionBox = 1;  // paste option 21001
  int32_t devices = 0;      // paste option 21008
  int32_t function = 1;     // take-over option 32101
  int32_t partName = 1;     // take-over option 32102
  int32_t kindWord = 0;     // 1024: a block valid for pasting
  char description[50] = {};
  char fileName[260] = {};  // the block file the block was read from
};
BlockWorkState& BlockWork();

// The block planes, the block record buffers and their undo buffers; 0, or 1 after
// everything was released again ("BlokkMemLock 07"/"08" shown). The copy store is the
// same work taken for a block cut from its page ("BlokkMemLock 01"/"03" shown).
int32_t AllocBlockWork();
int32_t AllocBlockCopyStore();
void BlockWorkFree();
// The preview store: the page planes' backup and the record buffer of the block's
// turned image ("BlokkMemLock 05" shown); 0, or 1 after it was released again.
int32_t AllocBlockPreviewStore();
void PlacementWorkFree();
int32_t AllocUndoPlanes();
void UndoPlanesFree();
void CopyBlockPlanesToUndo();
void RestoreBlockPlanesFromUndo();
void SavePagePlanes();
void RestorePagePlanes();
// Every cell of the block planes cleared and the block's source page with them.
void ClearBlockPlanes();
// The potential signs of the block's cells taken off (mark and id): they refer to rows
// of this project's database and never leave the page with a block.
void BlockPotentialSignsStrip();

// The paste buffer placed into the current drawing buffer at the transformation,
// nothing drawn on the screen; the transformation is cleared again.
void PasteBufferPlaceAt(double x, double y, double angle);

// The block built from the current selection with its placement work: false (and
// nothing kept) when the memory could not be had.
bool BlockWorkFromSelection();

// The placement record buffer (the block's preview) made the paste buffer while `f`
// runs; nothing without one.
template <typename F>
void WithPlacementRecordsAsPaste(F f) {
  BlockWorkState& w = BlockWork();
  if (!w.placementLocked) return;
  RecordBufferDesc* kept = PasteDataAdressExt(&w.placementRecords, 1);
  f();
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
}

// The block planes stand in for the page's planes while it lives.
class BlockPlanesInPlace {
 public:
  explicit BlockPlanesInPlace(BlockPlanes& planes);
  ~BlockPlanesInPlace();
  BlockPlanesInPlace(const BlockPlanesInPlace&) = delete;
  BlockPlanesInPlace& operator=(const BlockPlanesInPlace&) = delete;

 private:
  int32_t* kept_[logical::kLogicalPlanes];
  bool swapped_ = false;
};

// 1 when the rotation state may be used: 0 and 2 always, 1 and 3 only when the block's
// columns fit the page's rows.
int32_t BlockRotationFits(int32_t state, int32_t lastColumnIndex, int32_t lastRowIndex);
// The turn a placed copy of the block work takes: its rotation state when that is above 0
// and fits the block, else 0.
int32_t BlockPlacementTurn();
// A copy placed, moved or stretched: the host is told that the page's logical grid
// changed (its page-changed word 2), so leaving the page stores it.
void BlockPageChangePending();
// The extent a placed copy of the block work takes on the page: its last column and row
// index, swapped for a quarter turn.
void BlockPlacementExtent(int32_t* lastColumnIndex, int32_t* lastRowIndex);

int32_t IsBlockSelected();
void FreeBlockBuffers();

}  // namespace circuit
