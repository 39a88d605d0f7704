// The cable move carried out on the cable files and the pages.
#include "cablemove/cable_move_apply.h"

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "cablemove/cable_move_plan.h"
#include "cables/cable_data.h"
#include "cables/core_marks.h"
#include "cp1250.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "frame/frame_utils.h"
#include "logical/logical_page.h"
#include "logical/logical_page_store.h"
#include "segbase.h"
#include "stores/cable_file.h"
#include "stores/field_unit.h"
#include "moduleentry/module_boxes.h"
#include "stores/page_lists.h"
#include "stores/project_records.h"
#include "stores/project_state.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kProgressText = 12023, kSearchText = 1203, kStopped = 35881;
constexpr uint32_t kCableByHand = 1u << 0, kSignByHand = 1u << 1;
constexpr uint32_t kSignBits = 0x3Fu << 3, kFieldBits = 0x7Fu << 25, kHighFieldBit = 1u << 31;
constexpr int32_t kPages = 512;

// A cable file as it was before the move, to be put back when a step fails.
struct FileSnapshot {
  std::string path;
  bool existed = false;
  bool whole = true;  // every byte was read
  std::vector<char> bytes;
};

FileSnapshot Snapshot(int32_t field) {
  CableFieldFileLoad(field);
  FileSnapshot s;
  s.path = CableFileNameMake(CableFieldFileNumber(field));
  HANDLE file = CreateFileA(s.path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    s.whole = GetLastError() == ERROR_FILE_NOT_FOUND || GetLastError() == ERROR_PATH_NOT_FOUND;
    return s;
  }
  s.existed = true;
  const DWORD size = GetFileSize(file, nullptr);
  DWORD got = 0;
  s.whole = size != INVALID_FILE_SIZE;
  if (s.whole) {
    s.bytes.resize(size);
    s.whole = size == 0 || (ReadFile(file, s.bytes.data(), size, &got, nullptr) && got == size);
  }
  CloseHandle(file);
  return s;
}

// The file put back whole as it was; one that cannot be written stays as the move left
// it, and the designer is told which.
void Restore(HWND dialog, const FileSnapshot& s) {
  if (!s.existed) {
    DeleteFileA(s.path.c_str());
    return;
  }
  FileBesideWriteTold(dialog, s.path, s.bytes.data(), s.bytes.size());
}

struct PageSnapshot {
  int32_t page = 0;
  std::vector<int32_t> planes;
};

PageSnapshot PagePlanes(int32_t page) {
  PageSnapshot s;
  s.page = page;
  for (int plane = 0; plane < logical::kLogicalPlanes; ++plane) {
    const int32_t* words = logical::LogicalPage().plane[plane];
    if (words) s.planes.insert(s.planes.end(), words, words + logical::kLogicalCells);
    else s.planes.insert(s.planes.end(), logical::kLogicalCells, 0);
  }
  return s;
}

void PagePlanesPut(const PageSnapshot& s) {
  if (logical::LogicalPageRead(s.page) != -1) return;
  for (int plane = 0; plane < logical::kLogicalPlanes; ++plane)
    if (int32_t* words = logical::LogicalPage().plane[plane])
      std::memcpy(words, s.planes.data() + static_cast<size_t>(plane) * logical::kLogicalCells, logical::kLogicalPlaneBytes);
  logical::LogicalPageMarkChanged();
  logical::LogicalPageWrite(s.page);
}

// A page that never had a raster stored holds no marks.
bool PageHasRaster(int32_t page) {
  int count = 0;
  int lengths[8] = {};
  return DataBaseGetSegmens(FieldUnit().unit, logical::kLogicalPageLevel, page, &count, lengths, 8) >= 0 && count > 0;
}

}  // namespace

int32_t CableMovePlanAsk(HWND dialog) {
  CableMovePlanState& p = CableMovePlan();
  p.confirmed = false;
  if (!CableMovePlanChanged()) return 7;
  const int32_t answer = ModuleMessageBox(dialog, kMovePlanQuestion, "", 32, 3);
  if (answer == IDYES) p.confirmed = true;
  return answer;
}

int32_t CableMoveFreeSign(int32_t placeA, int32_t positionA, int32_t placeB, int32_t positionB, int32_t planned,
                          int32_t old) {
  bool used[kCoreMarkSigns + 1] = {};
  const CoreMarkEnds ends{placeA, positionA, placeB, positionB};
  for (int32_t i = 0; i < kCableIndexRead; ++i) {
    const CableIndexEntry& e = Cables().index[i];
    if (e.offset == 0 || !CoreMarkEndsMatch({e.place1, e.rail1, e.place2, e.rail2}, ends)) continue;
    const int32_t s = e.marks.sign > kCoreMarkSigns ? kCoreMarkSigns : e.marks.sign;
    if (s >= 1) used[s] = true;
  }
  if (planned != old && planned >= 1 && planned <= kCoreMarkSigns && !used[planned]) return planned;
  for (int32_t s = 1; s <= kCoreMarkSigns; ++s)
    if (!used[s]) return s;
  return 0;
}

int32_t PageCableMarksRedirect(HWND dialog, const char* searchText) {
  const CableMovePlanState& p = CableMovePlan();
  int32_t changedMarks = 0;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!CellIsCoreMark(column, row)) continue;
      const CoreMarkCell cell = CoreMarkCellRead(column, row);
      const int32_t field = CableFieldFileNumber(cell.cableField);
      const int32_t k = cell.cable;
      if (field != p.sourceField || k < 1 || k > kMoveCables) continue;
      const bool fieldChange = p.targetField[k] != p.sourceField;
      const bool numberChange = p.newNumber[k] != k && p.newNumber[k] >= 1;
      const bool signChange = p.newSign[k] != p.oldSign[k];
      if (!fieldChange && !numberChange && !signChange) continue;
      std::string status = searchText;
      char part[32];
      if (fieldChange) status += (std::snprintf(part, sizeof part, " --> %i.", p.targetField[k]), part);
      if (numberChange) status += (std::snprintf(part, sizeof part, " --> %i.", p.newNumber[k]), part);
      if (signChange) status += (std::snprintf(part, sizeof part, " --> %i.", p.newSign[k]), part);
      uint32_t* fourth = reinterpret_cast<uint32_t*>(logical::LogicalWordRef(4, column, row));
      uint32_t* second = reinterpret_cast<uint32_t*>(logical::LogicalWordRef(2, column, row));
      if (!fourth || !second) continue;
      if (fieldChange) {
        const uint32_t target = p.targetField[k];
        // A mark of the current field names it by 0.
        const uint32_t stored = static_cast<int32_t>(target) == FieldUnit().currentField ? 0 : target;
        *fourth = (*fourth & ~kFieldBits) | ((stored & 0x7Fu) << 25);
        *second = (stored & 0x80u) ? (*second | kHighFieldBit) : (*second & ~kHighFieldBit);
      }
      if (numberChange) {
        *fourth |= kCableByHand;
        logical::SetLogicalCellCableIndex(reinterpret_cast<int32_t*>(fourth), p.newNumber[k]);
      }
      if (signChange) *fourth = (*fourth & ~kSignBits) | ((static_cast<uint32_t>(p.newSign[k]) << 3) & kSignBits) | kSignByHand;
      logical::LogicalPageMarkChanged();
      ++changedMarks;
      if (dialog) SetDlgItemTextA(dialog, kProgressText, status.c_str());
    }
  return changedMarks;
}

bool CableMovePagesReadable() {
  const int32_t start = CurrentFieldState().pageNumber;
  PageNumberRegister(start);
  if (logical::LogicalPage().page > 0 && logical::LogicalPage().changed == logical::kLogicalPageChanged) logical::LogicalPageWrite(logical::LogicalPage().page);
  const int32_t pages = PageList().currentCount < kPages ? PageList().currentCount : kPages - 1;
  bool readable = true;
  for (int32_t i = 1; i <= pages && readable; ++i) readable = !PageHasRaster(i) || logical::LogicalPageRead(i) == -1;
  if (start > 0) logical::LogicalPageRead(start);
  return readable;
}

bool CableMovePageWalk(HWND dialog) {
  const std::string search = "%i. " + ModuleString(kSearchText, "lapon keres.....", 17);
  const int32_t start = CurrentFieldState().pageNumber;
  // Every page must be readable before one is written.
  if (!CableMovePagesReadable()) return false;
  const int32_t pages = PageList().currentCount < kPages ? PageList().currentCount : kPages - 1;
  std::vector<PageSnapshot> written;
  bool ok = true;
  for (int32_t i = 1; i <= pages && ok; ++i) {
    char text[64];
    std::snprintf(text, sizeof text, search.c_str(), i + PageList().firstPage);
    if (dialog) SetDlgItemTextA(dialog, kProgressText, text);
    if (!PageHasRaster(i)) continue;
    if (logical::LogicalPageRead(i) != -1) {
      ok = false;
      break;
    }
    PageSnapshot before = PagePlanes(i);
    if (PageCableMarksRedirect(dialog, text) == 0) continue;
    written.push_back(std::move(before));
    if (logical::LogicalPageWrite(i) != -1) ok = false;
  }
  if (!ok)
    for (auto it = written.rbegin(); it != written.rend(); ++it) PagePlanesPut(*it);
  CurrentFieldState().changed = 1;
  if (start > 0) {
    logical::LogicalPageRead(start);
    CurrentPageSet(start);
  }
  return ok;
}

int32_t CableMoveApply(HWND dialog) {
  CableMovePlanState& p = CableMovePlan();
  if (!p.confirmed) return 0;
  // A page whose raster cannot be read would stop the move half-way: it does not start.
  if (!CableMovePagesReadable()) {
    ModuleMessageBox(dialog, kStopped, "", 16, 0);
    return -1;
  }
  HCURSOR cursor = SetCursor(LoadCursorA(nullptr, IDC_WAIT));
  const int32_t source = p.sourceField;
  std::map<int32_t, FileSnapshot> snapshots;
  snapshots[source] = Snapshot(source);
  for (int32_t k = 1; k <= kMoveCables; ++k)
    if (MoveCableUsed(k) && p.targetField[k] != source && !snapshots.count(p.targetField[k]))
      snapshots[p.targetField[k]] = Snapshot(p.targetField[k]);
  // A file that cannot be read whole could not be put back: the move does not start.
  for (const auto& [field, snapshot] : snapshots)
    if (!snapshot.whole) {
      SetCursor(cursor);
      ModuleMessageBox(dialog, kStopped, "", 16, 0);
      return -1;
    }
  bool ok = true;
  bool fieldChanged = false;
  CableIndexEntry kept[kCableIndexEntries];
  std::memcpy(kept, p.index, sizeof kept);

  for (int32_t k = 1; k <= kMoveCables && ok; ++k) {
    if (!MoveCableUsed(k) || p.targetField[k] == source) continue;
    if (CableFieldFileLoad(source) != 2 || CableRecordRead(k - 1, 2) != 2) {
      ok = false;
      break;
    }
    auto record = std::make_unique<CableRecord>(Cables().record);
    // A target whose cable file is damaged keeps nothing of the cable: it stays here.
    if (CableFieldFileLoad(p.targetField[k]) != 2) {
      p.targetField[k] = static_cast<uint8_t>(source);
      continue;
    }
    CableStore& target = Cables();
    int32_t entry = p.newNumber[k] - 1;
    if (entry < 0 || entry >= kCableIndexRead || target.index[entry].offset != 0) {
      entry = -1;
      for (int32_t i = 0; i < kCableIndexRead && entry < 0; ++i)
        if (target.index[i].offset == 0) entry = i;
    }
    if (entry < 0) {
      p.targetField[k] = static_cast<uint8_t>(source);
      continue;
    }
    const CableIndexEntry& from = kept[k - 1];
    CableIndexEntry& to = target.index[entry];
    std::memset(&to, 0, sizeof to);
    to.place1 = from.place1, to.rail1 = from.rail1, to.place2 = from.place2, to.rail2 = from.rail2;
    std::memcpy(to.marks.spare12, from.marks.spare12, 2);
    to.marks.signFixed = from.marks.signFixed;
    to.marks.sign = from.marks.sign;
    std::memcpy(to.marks.spare22, from.marks.spare22, sizeof to.marks.spare22);
    to.marks.listMark = 1;
    to.offset = 0;
    const int32_t sign = CableMoveFreeSign(from.place1, from.rail1, from.place2, from.rail2, p.newSign[k], p.oldSign[k]);
    to.marks.signFixed = to.marks.sign = static_cast<int16_t>(sign);
    p.newSign[k] = static_cast<uint8_t>(sign);
    p.newNumber[k] = static_cast<int16_t>(entry + 1);
    std::memset(&kept[k - 1], 0, sizeof kept[k - 1]);
    target.record = *record;
    if (CableRecordWrite(entry, 2) != 2 || CableFileCreate() != 2) ok = false;
    fieldChanged = true;
  }

  if (ok && CableFieldFileLoad(source, true) == 2) {
    CableStore& cables = Cables();
    for (int32_t k = 1; k <= kMoveCables; ++k)
      if (kept[k - 1].offset != 0 && p.newSign[k] != p.oldSign[k])
        kept[k - 1].marks.signFixed = kept[k - 1].marks.sign = p.newSign[k];
    CableIndexEntry renumbered[kCableIndexEntries];
    std::memcpy(renumbered, kept, sizeof renumbered);
    for (int32_t k = 1; k <= kMoveCables; ++k)
      if (kept[k - 1].offset != 0 && p.newNumber[k] != k) std::memset(&renumbered[k - 1], 0, sizeof renumbered[k - 1]);
    for (int32_t k = 1; k <= kMoveCables; ++k)
      if (kept[k - 1].offset != 0 && p.newNumber[k] != k && p.newNumber[k] >= 1) {
        renumbered[p.newNumber[k] - 1] = kept[k - 1];
        renumbered[p.newNumber[k] - 1].marks.listMark = 1;
      }
    std::memcpy(cables.index, renumbered, sizeof renumbered);
    if (CableFileCreate() != 2) ok = false;
  } else {
    ok = false;
  }
  if (ok) ok = CableMovePageWalk(dialog);
  if (!ok) {
    for (const auto& [field, snapshot] : snapshots) Restore(dialog, snapshot);
    CableFieldFileLoad(source, true);
    ModuleMessageBox(dialog, kStopped, "", 16, 0);
  }
  // The cable state of the fields follows the files when the fields' data are read again.
  (void)fieldChanged;
  CableFieldFileLoad(source, true);
  SetCursor(cursor);
  return ok ? 1 : -1;
}

}  // namespace circuit
