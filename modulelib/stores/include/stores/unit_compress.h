// A Segbase unit compressed into a copy beside its file, the copy then taking the file's
// place by one rename: at every step the file on disk is either the old one whole or the
// compressed one whole, never neither (a delete before the rename loses the file to a
// kill between the two).
#pragma once

#include <cstdint>

#include "win32.h"

namespace modulekit {

enum class UnitCompressResult {
  kNotCompressed,  // the compression failed; no copy is left behind, the work unit is free
  kNotReplaced,    // compressed, but the copy could not take the file's place: the old
                   // file is whole, the copy is removed
  kReplaced,       // the file is the compressed copy now
};

// Compresses `unit` through the work unit `workUnit` into `copy` (an earlier copy of that
// name is removed first) with the caller's work block, and renames the copy over `file`.
// A finished compression has closed the unit; where it failed early, the unit may still
// stand on the old file, as Segbase leaves it. The last error of the step that failed is
// kept for the caller.
UnitCompressResult UnitCompressBeside(int32_t unit, int32_t workUnit, const char* file, const char* copy,
                                      void* block, int32_t blockBytes, HWND progress);

}  // namespace modulekit
