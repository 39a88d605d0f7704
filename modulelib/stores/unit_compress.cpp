// The compression of a unit beside its file, renamed into its place.
#include "stores/unit_compress.h"

#include "segbase.h"
#include "stores/catalogues.h"

namespace modulekit {

namespace {

// Removes the copy without changing the error its failure is told by.
void CopyRemove(const char* copy) {
  const DWORD error = GetLastError();
  DeleteFileA(copy);
  SetLastError(error);
}

}  // namespace

UnitCompressResult UnitCompressBeside(int32_t unit, int32_t workUnit, const char* file, const char* copy,
                                      void* block, int32_t blockBytes, HWND progress) {
  DeleteFileA(copy);
  if (DataBaseCompress(unit, workUnit, copy, block, blockBytes, progress) != 0) {
    // A copy that ended early keeps its work unit open on it: let it go before the
    // copy is removed (an open file is not deleted), and so that the next compression
    // finds the work unit free.
    const DWORD error = GetLastError();
    DataBaseUnitCloseQuiet(workUnit);
    SetLastError(error);
    CopyRemove(copy);
    return UnitCompressResult::kNotCompressed;
  }
  if (!MoveFileExA(copy, file, MOVEFILE_REPLACE_EXISTING)) {
    CopyRemove(copy);
    return UnitCompressResult::kNotReplaced;
  }
  return UnitCompressResult::kReplaced;
}

}  // namespace modulekit
