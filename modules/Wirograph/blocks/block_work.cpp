// The block work buffers and the selected block.
#include "blocks/block_work.h"

#include <algorithm>
#include <cstring>

#include "blocks/block_devices.h"
#include "blocks/block_snapshot.h"
#include "blocks/block_symbols.h"
#include "appl_dll_vez_mu.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "message_box.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "potnumbering/potential_signs.h"
#include "record_api.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "window_redraw.h"

using namespace modulekit;

namespace circuit {

namespace {

constexpr int32_t kBlockRecordBytes = 0x80000;

BlockSelection g_Selection;
BlockWorkState g_Work;

// An empty record buffer made of a locked block: a start record and nothing more.
bool RecordBufferMake(RecordBufferDesc& desc, const char* prefix, int32_t number, const char* lockError) {
  if (LockPageMemoryAll(&desc, prefix, number, kBlockRecordBytes, 1) != 0) {
    UnLockPageMemoryAll(&desc);
    desc = RecordBufferDesc{};
    BaseMessageBox(GetFocus(), lockError, "ERROR", MB_ICONSTOP);
    return false;
  }
  RecordBufferDesc* kept = PasteDataAdressExt(&desc, 1);
  DrawingDataAdress(0);
  grafik_layers_clear();
  PasteDataAdressExt(kept, 1);
  DrawingDataAdress(1);
  return true;
}

void RecordBufferRelease(RecordBufferDesc& desc, bool& locked) {
  if (!locked) return;
  if (desc.spillOpen && desc.spillHandle != INVALID_HANDLE_VALUE) CloseHandle(desc.spillHandle);
  UnLockPageMemoryAll(&desc);
  desc = RecordBufferDesc{};
  locked = false;
}

}  // namespace

BlockSelection& CurrentBlockSelection() { return g_Selection; }
BlockWorkState& BlockWork() { return g_Work; }

bool BlockPlanesAllocate(BlockPlanes& planes) {
  if (planes.Ready()) return true;
  for (int i = 0; i < logical::kLogicalPlanes; ++i) {
    planes.plane[i] = static_cast<int32_t*>(TarvoMemLock(&planes.handle[i], logical::kLogicalPlaneBytes));
    if (!planes.plane[i]) {
      BlockPlanesFree(planes);
      return false;
    }
  }
  return true;
}

void BlockPlanesFree(BlockPlanes& planes) {
  for (int i = 0; i < logical::kLogicalPlanes; ++i) {
    if (planes.handle[i]) TarvoMemFree(&planes.handle[i]);
    planes.plane[i] = nullptr;
  }
}

void BlockPlanesClear(BlockPlanes& planes) {
  if (!planes.Ready()) return;
  for (int i = 0; i < logical::kLogicalPlanes; ++i) std::memset(planes.plane[i], 0, logical::kLogicalPlaneBytes);
}

void BlockPlanesCopy(BlockPlanes& to, const BlockPlanes& from) {
  if (!to.Ready() || !from.Ready()) return;
  for (int i = 0; i < logical::kLogicalPlanes; ++i) std::memcpy(to.plane[i], from.plane[i], logical::kLogicalPlaneBytes);
}

namespace {

int32_t BlockWorkAllocate(const char* firstError, const char* secondError) {
  BlockWorkState& w = g_Work;
  BlockWorkFree();
  if (!BlockPlanesAllocate(w.planes)) return 1;
  if (!RecordBufferMake(w.records, "Blokk", 7, firstError)) {
    BlockWorkFree();
    return 1;
  }
  w.recordsLocked = true;
  if (!RecordBufferMake(w.shiftedRecords, "Blokk", 8, secondError)) {
    BlockWorkFree();
    return 1;
  }
  w.shiftedLocked = true;
  return 0;
}

}  // namespace

int32_t AllocBlockCopyStore() { return BlockWorkAllocate("BlokkMemLock 01", "BlokkMemLock 03"); }
int32_t AllocBlockWork() { return BlockWorkAllocate("BlokkMemLock 07", "BlokkMemLock 08"); }

void BlockWorkFree() {
  BlockWorkState& w = g_Work;
  BlockPlanesFree(w.planes);
  BlockPlanesFree(w.undoPlanes);
  FreeBlockDeviceTables();
  RecordBufferRelease(w.records, w.recordsLocked);
  RecordBufferRelease(w.shiftedRecords, w.shiftedLocked);
}

bool BlockWorkFromSelection() {
  if (AllocBlockCopyStore() != 0) return false;
  ClearBlockPlanes();
  BuildBlockFromSelection();
  if (AllocBlockPreviewStore() != 0) {
    BlockWorkFree();
    return false;
  }
  return true;
}

int32_t AllocBlockPreviewStore() {
  BlockWorkState& w = g_Work;
  PlacementWorkFree();
  if (!BlockPlanesAllocate(w.placementCopy)) return 1;
  if (!RecordBufferMake(w.placementRecords, "Blokk", 5, "BlokkMemLock 05")) {
    PlacementWorkFree();
    return 1;
  }
  w.placementLocked = true;
  return 0;
}

void PlacementWorkFree() {
  BlockWorkState& w = g_Work;
  BlockPlanesFree(w.placementCopy);
  RecordBufferRelease(w.placementRecords, w.placementLocked);
}

int32_t AllocUndoPlanes() { return BlockPlanesAllocate(g_Work.undoPlanes) ? 1 : 0; }
void UndoPlanesFree() { BlockPlanesFree(g_Work.undoPlanes); }
void CopyBlockPlanesToUndo() { BlockPlanesCopy(g_Work.undoPlanes, g_Work.planes); }
void RestoreBlockPlanesFromUndo() { BlockPlanesCopy(g_Work.planes, g_Work.undoPlanes); }

void SavePagePlanes() {
  BlockPlanes& copy = g_Work.placementCopy;
  if (!copy.Ready() || !logical::LogicalPageReady()) return;
  for (int i = 0; i < logical::kLogicalPlanes; ++i) std::memcpy(copy.plane[i], logical::LogicalPage().plane[i], logical::kLogicalPlaneBytes);
}

void RestorePagePlanes() {
  BlockPlanes& copy = g_Work.placementCopy;
  if (!copy.Ready() || !logical::LogicalPageReady()) return;
  for (int i = 0; i < logical::kLogicalPlanes; ++i) std::memcpy(logical::LogicalPage().plane[i], copy.plane[i], logical::kLogicalPlaneBytes);
}

void ClearBlockPlanes() {
  BlockPlanesClear(g_Work.planes);
  g_Work.sourcePage = 0;
}

void BlockPotentialSignsStrip() {
  BlockPlanes& p = g_Work.planes;
  if (!p.Ready()) return;
  for (int32_t r = 0; r <= std::min(g_Work.lastRowIndex, logical::kLogicalRows - 1); ++r)
    for (int32_t c = 0; c <= std::min(g_Work.lastColumnIndex, logical::kLogicalColumns - 1); ++c)
      if (p.At(2, c, r) & potnumbering::kCellPotentialSign) {
        p.At(2, c, r) &= ~potnumbering::kCellPotentialSign;
        p.At(5, c, r) = 0;
      }
}

void PasteBufferPlaceAt(double x, double y, double angle) {
  SetTranszform(0, &x, &y, &angle);
  ScreenOFF();
  PastePlaceDraw(1, 2, 1);
  double zero = 0.0;
  SetTranszform(0, &zero, &zero, &zero);
}

BlockPlanesInPlace::BlockPlanesInPlace(BlockPlanes& planes) {
  logical::LogicalPageState& page = logical::LogicalPage();
  for (int i = 0; i < logical::kLogicalPlanes; ++i) kept_[i] = page.plane[i];
  if (!planes.Ready()) return;
  for (int i = 0; i < logical::kLogicalPlanes; ++i) page.plane[i] = planes.plane[i];
  swapped_ = true;
}

BlockPlanesInPlace::~BlockPlanesInPlace() {
  if (!swapped_) return;
  for (int i = 0; i < logical::kLogicalPlanes; ++i) logical::LogicalPage().plane[i] = kept_[i];
}

int32_t BlockRotationFits(int32_t state, int32_t lastColumnIndex, int32_t /*lastRowIndex*/) {
  if (state == 0 || state == 2) return 1;
  if (state == 1 || state == 3) return lastColumnIndex <= logical::kLogicalRows - 1 ? 1 : 0;
  return 0;
}

int32_t BlockPlacementTurn() {
  const BlockWorkState& w = g_Work;
  if (w.rotation <= 0 || w.rotation > 3) return 0;
  return BlockRotationFits(w.rotation, w.lastColumnIndex, w.lastRowIndex) ? w.rotation : 0;
}

void BlockPageChangePending() {
  if (ApplDllVezMu* host = ModuleHost()) host->ChangeCountWord = 2;
}

void BlockPlacementExtent(int32_t* lastColumnIndex, int32_t* lastRowIndex) {
  const BlockWorkState& w = g_Work;
  const int32_t turn = BlockPlacementTurn();
  const bool quarter = turn == 1 || turn == 3;
  *lastColumnIndex = quarter ? w.lastRowIndex : w.lastColumnIndex;
  *lastRowIndex = quarter ? w.lastColumnIndex : w.lastRowIndex;
}

int32_t IsBlockSelected() { return g_Selection.page > 0 ? 1 : 0; }

void FreeBlockBuffers() {
  g_Selection = BlockSelection{};
  BlockPlanesFree(g_Work.snapshot);
}

}  // namespace circuit
