#include "undo_log.h"

#include "context.h"

namespace drawbase {
namespace {

UndoBuffer* const* g_SelectedLog = nullptr;

}  // namespace

void SelectedUndoLogAt(UndoBuffer* const* where) { g_SelectedLog = where; }

int32_t UndoCommandAvailable(const UndoBuffer* log, int32_t kind) {
  if (Host()->InteractionBits & 4) return 0;
  if (!log) return 1;
  if (kind == 1) return log->logOpen && log->position >= UNDO_ENTRY_SIZE ? 1 : 0;
  if (kind == 2) return log->entryCommand != 0 ? 1 : 0;
  return 1;
}

int32_t SelectedUndoCommandAvailable(int32_t kind) {
  return g_SelectedLog ? UndoCommandAvailable(*g_SelectedLog, kind) : 0;
}

}  // namespace drawbase
