// The run of one selection entry around a family's dialogs: what every family does
// before, between and after its tree and list dialogs.
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32.h"

namespace catpicker {

// One selection family's part in the selection run.
struct SelectionFamily {
  int32_t kindCode = 0;       // the `SelectionKindCode` of the family
  int32_t kind = 0;           // its `CatalogueKind`
  size_t workBlocks[2] = {};  // sizes of the work blocks it takes (0: none)
  void (*callerTake)(void* const* blocks) = nullptr;  // keeps the caller's preset item
  INT_PTR (*treeDialog)(HWND owner) = nullptr;
  INT_PTR (*listDialog)(HWND owner) = nullptr;
  void (*resultCopy)(void* const* blocks) = nullptr;  // into the caller's variables, on a pick
  void (*flagsSave)(HWND owner) = nullptr;            // the family's Qualified.Ini flags
};
// The frame of the family entries: the optical data, the work blocks, the kind's state,
// the caller's preset, the tree and list dialogs until one ends, the result, and the
// restored editing words and freed resources. 1 taken, 0 cancelled or failed.
int32_t SelectionRun(HWND owner, const SelectionFamily& family, int32_t flags, char* callerName, int32_t item);
// The kind code of the running selection.
int32_t& SelectionKindCode();

}  // namespace catpicker
