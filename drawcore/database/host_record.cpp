// The host record as the drawing database uses it: the addresses it publishes there,
// and the hand-over of the memory blocks the start-up made.
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "../base/memory_blocks.h"
#include "db_internal.h"
#include "database_memory.h"
#include "characteristic_buffer.h"
#include "win32.h"

using drawbase::Host;
using drawbase::Live;
using drawbase::Settings;
using drawbase::State;

namespace drawdb {
namespace {

// The stamp user record of the host record: int32 stamping on, the user name, and an
// 8-byte counter.
uint8_t g_RecordWriteBlock[40] = {};
// The drawing's sort-layer table and the title-block area; the sub-system library
// resets the one and fills the other through the host record.
SortLayerTable g_SortLayers = {};
StampAreaRecord g_StampArea = {};
// The size of the record buffer the start-up took, which the characteristic buffer has.
int32_t g_CharacteristicSize = 0;

void InitDesc(RecordBufferDesc& d, uint8_t* memory, int32_t size, RecordPosition* position,
              UndoBuffer* undo, const char* spillName) {
  d = RecordBufferDesc{};
  d.data = memory;
  d.position = position;
  d.undo = undo;
  d.memoryLimit = size;
  d.memoryCapacity = size;
  d.spillOpen = 0;
  d.spillHandle = INVALID_HANDLE_VALUE;
  std::snprintf(d.spillName, sizeof(d.spillName), "%s", spillName);
}

}  // namespace

int32_t CharacteristicBufferEnsure() { return JellRec_MemLefoglal(); }

void CharacteristicRecordSizeSet(int32_t size) { g_CharacteristicSize = size; }

void DatabaseAddressesPublish() {
  ApplDllVezMu* host = Host();
  host->BaseStateRecord = &State();
  host->DrawingSettingsRecord = &Settings();
  host->DrawingPositionRecord = &g_DrawingPosition;
  host->PastePositionRecord = &g_PastePosition;
  host->PasteSpillHandleRef = &g_PasteDesc.spillHandle;
  host->PasteMemoryLimitRef = &g_PasteDesc.memoryLimit;
  host->PasteBufferSizeRef = &g_PasteDesc.memoryCapacity;
  host->DrawingBufferSizeRef = &g_DrawingDesc.memoryCapacity;
  host->CurrentPositionRef = &g_Sel.position;
  host->CurrentDataRef = &g_Sel.data;
  host->RecordIoBufferRef = &g_RecordIo;
  host->RecordIoBufferSizeRef = &g_RecordIoSize;
  if (!host->RecordWriteBlock) host->RecordWriteBlock = g_RecordWriteBlock;
  host->SortLayerTableRecord = &g_SortLayers;
  host->StampArea = &g_StampArea;
  g_Diag.counter = 0;
}

void DatabaseBuffersClear() {
  DrawingDataAdressExt(&g_PasteDesc, 0);
  grafik_layers_clear();
  g_PastePosition.changed = 0;
  DrawingDataAdressExt(&g_DrawingDesc, 1);
  grafik_layers_clear();
  g_DrawingPosition.changed = 0;
  Host()->GroupSkipMode = 0;
}

void DatabaseMemoryAttach(const DatabaseMemoryBlocks& b) {
  ApplDllVezMu* host = Host();
  g_RecordIo = b.recordIo;
  g_RecordIoSize = b.recordIo ? b.recordIoSize : 0;
  g_GroupHeaderSize = b.groupHeader ? b.groupHeaderSize : 0;
  InitDesc(g_DrawingDesc, b.drawing, b.drawingSize, &g_DrawingPosition, b.drawingUndo, "Draw.tmp");
  InitDesc(g_PasteDesc, b.paste, b.pasteSize, &g_PastePosition, b.pasteUndo, "Paste.tmp");
  RecordMemoryZeroed(b.drawing);
  RecordMemoryZeroed(b.paste);
  g_Sel.drawing = &g_DrawingDesc;
  g_Sel.paste = &g_PasteDesc;
  g_Sel.pasteWorking = &g_PasteDesc;
  host->DrawingDataRef = &g_DrawingDesc.data;
  host->DrawingUndoRef = &g_DrawingDesc.undo;
  host->PasteDataRef = &g_PasteDesc.data;
  host->PasteUndoRef = &g_PasteDesc.undo;
  Live().GroupHeaderBuffer = b.groupHeader;
  Live().GroupItemArea = b.groupHeader ? b.groupHeader + DB_ELEM_HEADER_SIZE : nullptr;
  DatabaseBuffersClear();
}

void DatabaseMemoryDetach() {
  RecordMemoryForget(g_DrawingDesc.data);
  RecordMemoryForget(g_PasteDesc.data);
  // A window that outlives the shutdown (an add-on's, destroyed after the main window)
  // may still hand the system's buffers back as current: it finds them empty, not freed.
  for (RecordBufferDesc* d : {&g_DrawingDesc, &g_PasteDesc}) {
    d->data = nullptr;
    if (d->position) *d->position = RecordPosition{};
  }
  g_Sel.data = nullptr;
  g_Sel.whole = false;
  g_Cur = CurrentRecord{};
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT int32_t JellRec_MemLefoglal(void) {
  ApplDllVezMu* host = Host();
  if (host->CharacteristicBuffer) return 1;
  // One block at a time: a buffer the record does not show any more is freed first.
  static HGLOBAL handle = nullptr;
  drawbase::MemoryBlockFree(&handle);
  const int32_t size = g_CharacteristicSize > 0 ? g_CharacteristicSize : 10000;
  uint8_t* p = drawbase::MemoryBlockAlloc(size, "MJR01 Gr", "MJR02 Gr Lock", &handle);
  if (!p) return 0;
  host->CharacteristicBuffer = p;
  return 1;
}
