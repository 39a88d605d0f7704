// The record the walk stands on and the drawing buffer's state, as the layers above
// the database read and change them without reaching into the record buffer.
#include "database.h"
#include "db_internal.h"

namespace drawdb {

void StampFreshUnlessRead() {
  if (g_Write.stampSize == 0) RecordStampPrepare();
}

int32_t CurrentRecordStampSize() { return g_Cur.valid ? g_Cur.header.stampSize : 0; }

void CurrentRecordLayerRenumber(const uint8_t* renumbered) {
  if (!g_Cur.valid) return;
  const uint8_t layer = g_Cur.header.layer;
  if (renumbered[layer] == 0 || renumbered[layer] == layer) return;
  g_Cur.header.layer = renumbered[layer];
  g_Cur.dirty = true;
  g_Sel.position->changed = 1;
}

bool DrawingTailSpilled() {
  const RecordBufferDesc* drawing = g_Sel.drawing;
  if (!drawing || g_Sel.current != drawing || !drawing->position) return false;
  return drawing->memoryLimit < drawing->position->end;
}

void WalkDiagnosticsRearm() { g_Diag.counter = 0; }

}  // namespace drawdb
