// Catalogue rebuild with the merge's capacities.
#include "merge/catalogue_rebuild.h"

#include <string>

#include "frame/frame_utils.h"
#include "base/manager_state.h"
#include "segbase.h"
#include "win32_file.h"
#include "stores/unit_compress.h"

using namespace modulekit;

namespace {

constexpr int kWorkBuffer = 2 * 1024 * 1024;
constexpr int kCompactBuffer = 384000;

// The open unit compressed into "<base>.Tmp", which then replaces "<base>.Msf": the
// catalogue is either the one before or the compacted one, never half of either. The
// unit is closed afterwards.
bool CompressBesideAndReplace(int unit, const std::string& base, int bufferSize, HWND status) {
  const std::string msf = base + ".Msf";
  const std::string tmp = base + ".Tmp";
  std::vector<uint8_t> buffer(static_cast<size_t>(bufferSize));
  const UnitCompressResult result =
      UnitCompressBeside(unit, kScratchUnit, msf.c_str(), tmp.c_str(), buffer.data(), bufferSize, status);
  // A failed compression leaves the unit open on the file as it was.
  if (result == UnitCompressResult::kNotCompressed) DataBaseUnitClose(unit);
  return result == UnitCompressResult::kReplaced;
}

}  // namespace

std::vector<int16_t> CatalogueRebuildCapacities(int kind) {
  switch (kind) {
    case 1:
    case 2:
      return {8, 2048, 1024, 0, 0};
    case 3:
    case 4:
    case 5:
      return {8, 2048, 0, 0, 0};
    case 6:
      return {129, 512, 2048, 8192, 16000};
    case 7:
      return {8, 128, 8192, 0, 0};
    case 8:
      return {8, 256, 4096, 8192, 0};
    default:
      return {8, 0, 0, 0, 0};
  }
}

bool CatalogueNeedsRebuild(int kind, int unit) {
  const std::vector<int16_t> wanted = CatalogueRebuildCapacities(kind);
  // Level 0 counts for the devices only; the others keep their lists in its first slots.
  for (int level = kind == 6 ? 0 : 1; level < 4; ++level) {
    if (wanted[level] <= 0) continue;
    int size = 0;
    if (GetHiearcElems(unit, level, &size) != 0 || size < wanted[level]) return true;
  }
  return false;
}

int CatalogueDatabaseRebuild(HWND dialog, int kind, int unit, const char* folder, const char* name, int statusControl) {
  const std::string base = std::string(folder) + name;
  const std::vector<int16_t> wanted = CatalogueRebuildCapacities(kind);
  for (int level = 0; level < 4; ++level) {
    if (wanted[level] <= 0 || (level == 0 && kind != 6)) continue;
    int size = 0;
    if (GetHiearcElems(unit, level, &size) != 0 ||
        (size < wanted[level] && SetDataNewHiearc(unit, level, wanted[level]) != 0)) {
      DataBaseUnitClose(unit);
      return 0;
    }
  }
  HWND status = dialog ? GetDlgItem(dialog, statusControl) : nullptr;
  if (!CompressBesideAndReplace(unit, base, kWorkBuffer, status)) return 0;
  return DataBaseUnitOpen(unit, (base + ".Msf").c_str(), 1) == 0 ? 1 : 0;
}

int CatalogueDatabaseCompact(HWND dialog, int unit, const char* folder, const char* name, int statusControl) {
  WaitCursorBegin();
  HWND status = dialog ? GetDlgItem(dialog, statusControl) : nullptr;
  const bool done = CompressBesideAndReplace(unit, std::string(folder) + name, kCompactBuffer, status);
  WaitCursorEnd();
  return done ? 1 : 0;
}
