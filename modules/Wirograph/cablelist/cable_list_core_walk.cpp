// The core renumbering page walk over the cable list editor's table.
#include "cablelist/cable_list_core_walk.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "cables/cable_edit_table.h"
#include "cablelist/cable_list_save.h"
#include "cables/core_order.h"
#include "cables/core_renumber_walk.h"
#include "designation.h"
#include "frame/worker.h"
#include "logical/logical_page_store.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "window_redraw.h"
#include "moduleentry/progress_dialogs.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kPages = 512;
// Each visited page counts its load, its marks and its save.
constexpr int32_t kPageSteps = 3;

bool Renumbered(const CableEditEntry& e) { return e.entryState == kEntryCable && (e.changeFlags & kCoreOrderChangedBit); }

void Info(const char* text) {
  if (HWND dialog = Worker().progressDialog) SetDlgItemTextA(dialog, kProgressInfoItem, text);
}

std::vector<CoreRenumberEntry> WalkEntries(CableEditTable& table) {
  std::vector<CoreRenumberEntry> entries;
  for (CableEditEntry& e : table.entries) {
    if (!Renumbered(e)) continue;
    CoreRenumberEntry r;
    r.field = e.fieldIndex + 1;
    r.cable = e.cableIndex + 1;
    r.coreCount = e.current.coreCount;
    r.coreOrder = e.coreOrder;
    r.asRead = e.asRead.core;
    r.current = e.current.core;
    r.shownNumber = CableEntryNumber(e);
    r.designation = e.current.fieldText;
    entries.push_back(r);
  }
  return entries;
}

// The cores of the cables to renumber as the editor left them, put back with their old
// order when the walk cannot renumber every page: their other edits are saved as they are.
struct KeptCores {
  size_t entry;
  std::vector<CableCore> cores;
};

std::vector<KeptCores> CoresKeep(const CableEditTable& table) {
  std::vector<KeptCores> kept;
  for (size_t i = 0; i < table.entries.size(); ++i)
    if (Renumbered(table.entries[i]))
      kept.push_back({i, std::vector<CableCore>(table.entries[i].current.core,
                                                table.entries[i].current.core + kCableCoresMaximum)});
  return kept;
}

void OldOrderKeep(CableEditTable& table, const std::vector<KeptCores>& kept) {
  for (const KeptCores& k : kept) {
    CableEditEntry& e = table.entries[k.entry];
    std::memcpy(e.current.core, k.cores.data(), sizeof e.current.core);
    for (int32_t l = 0; l < kCableCoresMaximum; ++l) e.coreOrder[l] = l;
    e.changeFlags &= ~kCoreOrderChangedBit;
  }
}

}  // namespace

bool CableListCoreWalkPrepare(CableEditTable& table, bool* pages) {
  WorkerState& worker = Worker();
  for (CableEditEntry& e : table.entries) {
    if (!Renumbered(e)) continue;
    if (!WorkerKeepRunning()) return false;
    CableRecord& current = e.current;
    const int32_t count = current.coreCount < kCableCoresMaximum ? current.coreCount : kCableCoresMaximum;
    for (int32_t l = 0; l < count; ++l) {
      if (e.coreOrder[l] == l || current.core[l].inUse < 1) continue;
      const int32_t page = current.core[l].page;
      if (page >= 1 && page < kPages && !pages[page]) {
        pages[page] = true;
        worker.total += kPageSteps;
      }
      // The core comes back from the record as read wherever a mark takes it.
      std::memset(&current.core[l], 0, sizeof current.core[l]);
    }
    int32_t order[kCableCoresMaximum];
    std::memcpy(order, e.coreOrder, sizeof order);
    CoreMoveMapFromOrder(order, e.asRead.core, e.coreOrder);
  }
  // Each changed cable is counted once more when it is saved.
  for (const CableEditEntry& e : table.entries)
    if (e.entryState == kEntryCable && e.changeFlags != 0) ++worker.total;
  return true;
}

void CableListCoreWalkRefill(CableEditTable& table) {
  for (CableEditEntry& e : table.entries) {
    if (!Renumbered(e)) continue;
    for (int32_t l = 0; l < kCableCoresMaximum; ++l) {
      const int32_t to = e.coreOrder[l];
      if (to == l || to < 0 || to >= kCableCoresMaximum || e.asRead.core[l].inUse < 1) continue;
      if (e.current.core[to].inUse < 1) e.current.core[to] = e.asRead.core[l];
    }
  }
}

DWORD WINAPI CoreRenumberPageWalk(void*) {
  CoreRenumberWalkState& w = CoreRenumberWalk();
  w.busy = 1;
  CableEditTable& table = CableEdits();
  WorkerState& worker = Worker();
  bool pages[kPages] = {};
  if (!table.entries.empty()) {
    const CoreWalkTexts texts = CoreWalkTextsLoad();
    DesignationWindowClear(0);
    const int32_t start = CurrentFieldState().pageNumber;
    PageNumberRegister(start);
    worker.count = 0;
    worker.total = 0;
    const std::vector<KeptCores> kept = CoresKeep(table);
    if (CableListCoreWalkPrepare(table, pages)) {
      const std::vector<CoreRenumberEntry> entries = WalkEntries(table);
      bool complete = true;
      if (!CoreWalkPagesReadable(pages)) {
        OldOrderKeep(table, kept);
        w.pageUnreadable = true;
      }
      // The page count is read again after each page: a page shown may change it.
      for (int32_t j = 1; j <= PageList().currentCount && j < kPages && !w.pageUnreadable; ++j) {
        if (!pages[j]) continue;
        if (!WorkerKeepRunning()) {
          complete = false;
          break;
        }
        char text[128];
        std::snprintf(text, sizeof text, "%3i. %s", j + PageList().firstPage, texts.page);
        if (worker.progressDialog) SetDlgItemTextA(worker.progressDialog, kProgressPageItem, text);
        Info(texts.loading);
        const bool graphics = ProgressOption(kOptionShowPages) != 0;
        if (graphics) {
          CurrentPageSet(j);
          ViewSet();
          FastWindowRedraw();
        } else if (logical::LogicalPageRead(j) != -1) {
          complete = false;  // read a moment ago: as after a stop
          break;
        }
        PageProgressAdvance(1);
        PageCoreMarksRenumber(entries.data(), static_cast<int32_t>(entries.size()), worker.progressDialog, graphics);
        PageProgressAdvance(1);
        Info(texts.saving);
        if (graphics) PageNumberRegister(j);
        else logical::LogicalPageWrite(j);
        PageProgressAdvance(1);
      }
      if (complete && WorkerKeepRunning()) {
        if (!w.pageUnreadable) CableListCoreWalkRefill(table);
        CableListSave(nullptr);
      }
      logical::LogicalPageRead(start);
      CurrentPageSet(start);
      ViewSet();
      WindowRedraw();
      MessageBeep(MB_ICONWARNING);
    }
  }
  w.busy = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

}  // namespace circuit
