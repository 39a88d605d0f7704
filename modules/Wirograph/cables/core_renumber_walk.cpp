// The core renumbering and core-sign page walk of one cable.
#include "cables/core_renumber_walk.h"

#include <cstdio>
#include <cstring>

#include "cables/cable_data.h"
#include "cables/core_mark_texts.h"
#include "cables/core_marks.h"
#include "cables/core_order.h"
#include "cables/core_sign_settings.h"
#include "cp1250.h"
#include "designation.h"
#include "frame/frame_utils.h"
#include "frame/module_shell.h"
#include "moduleentry/module_boxes.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/worker.h"
#include "highlight.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/logical_page_store.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "record_render.h"
#include "volmarkmain.h"
#include "window_redraw.h"

using namespace modulekit;
using namespace modulelib;

namespace circuit {

namespace {

constexpr int32_t kPages = 512;
constexpr uint32_t kCoreSignBit = 1u << 20;
constexpr uint32_t kCoreByHand = 1u << 2;
constexpr int32_t kSharedCableText = 347;
constexpr int32_t kPageUnreadable = 35882;

struct Texts {
  char page[8] = "lap....";
  char saving[16] = "";
  char loading[18] = "";
  char cable[32] = "";
  bool loaded = false;
};
Texts& T() {
  static Texts texts;
  return texts;
}

void TextsLoad() {
  Texts& t = T();
  if (t.loaded) return;
  t.loaded = true;
  BoundedStrCopy(t.saving, "Lap mentés!...."_cp, sizeof t.saving);
  BoundedStrCopy(t.loading, "Lap betöltés!...."_cp, sizeof t.loading);
  BoundedStrCopy(t.cable, "Kábel"_cp, sizeof t.cable);
  char text[40] = "";
  ElSysString(101, text, sizeof t.page);
  if (text[0]) BoundedStrCopy(t.page, text, sizeof t.page);
  text[0] = 0;
  ElSysString(150, text, sizeof t.saving);
  if (text[0]) BoundedStrCopy(t.saving, text, sizeof t.saving);
  text[0] = 0;
  ElSysString(149, text, sizeof t.loading);
  if (text[0]) BoundedStrCopy(t.loading, text, sizeof t.loading);
  text[0] = 0;
  ElSysString(kSharedCableText, text, sizeof t.cable);
  if (text[0]) BoundedStrCopy(t.cable, text, sizeof t.cable);
}

void Info(const char* text) {
  if (HWND dialog = Worker().progressDialog) SetDlgItemTextA(dialog, kProgressInfoItem, text);
}

// A cell names the current field by 0.
int32_t FieldOf(int32_t cellField) { return cellField > 0 ? cellField : FieldUnit().currentField; }

bool IsWalkMark(int32_t column, int32_t row, int32_t cableField, int32_t cable) {
  if (!CellIsCoreMark(column, row)) return false;
  const CoreMarkCell cell = CoreMarkCellRead(column, row);
  return cell.cable == cable && FieldOf(cell.cableField) == FieldOf(cableField);
}

// Highlight drawing for a whole pass over a page, normal drawing back however it ends.
struct PassHighlight {
  bool on;
  explicit PassHighlight(bool shown) : on(shown) {
    if (on) SetHighLight();
  }
  ~PassHighlight() {
    if (on) SetDrawLight();
  }
  PassHighlight(const PassHighlight&) = delete;
  PassHighlight& operator=(const PassHighlight&) = delete;
};

}  // namespace

CoreRenumberWalkState& CoreRenumberWalk() {
  static CoreRenumberWalkState state;
  return state;
}

void CoreRenumberPrepare(const int32_t* order, bool* pages) {
  CoreRenumberWalkState& w = CoreRenumberWalk();
  CableRecord& record = Cables().record;
  std::memcpy(w.saved, record.core, sizeof w.saved);
  std::memset(w.refilled, 0, sizeof w.refilled);
  w.renumbered = 0;
  for (int32_t j = 0; j < kCableCoresMaximum; ++j) {
    if (record.core[j].inUse < 1) continue;
    const bool moves = order && order[j] != j;
    if (!moves && !w.allPagesRefresh) continue;
    const int32_t page = record.core[j].page;
    if (page >= 1 && page < kPages) pages[page] = true;
    if (moves) std::memset(&record.core[j], 0, sizeof record.core[j]);
  }
  if (order) CoreMoveMapFromOrder(order, w.saved, w.move);
  else
    for (int32_t k = 0; k < kCableCoresMaximum; ++k) w.move[k] = k;
}

void CoreRenumberFinish(bool stopped) {
  CoreRenumberWalkState& w = CoreRenumberWalk();
  CableRecord& record = Cables().record;
  // A core that moves without a mark on a visited page keeps its data: at its new number
  // when the walk got through, at its old one when it was stopped (its marks still say so).
  for (int32_t k = 0; k < kCableCoresMaximum; ++k) {
    if (w.move[k] == k || w.saved[k].inUse < 1) continue;
    const int32_t target = stopped ? k : w.move[k];
    if (w.refilled[target] || record.core[target].inUse > 0) continue;
    record.core[target] = w.saved[k];
    w.refilled[target] = true;
    ++w.renumbered;
  }
}

void CoreRenumberPage(const CableCore* saved, bool* changed) {
  CoreRenumberWalkState& w = CoreRenumberWalk();
  const CableWorkingSet& work = CableWork();
  CableRecord& record = Cables().record;
  const int32_t field = work.cableField;
  // With the pages shown, the renumbered marks are drawn highlighted for the pass.
  const PassHighlight highlight(ProgressOption(kOptionShowPages) != 0);
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return;
      if (!IsWalkMark(column, row, field, work.number)) continue;
      const int32_t k = logical::LogicalCellCoreNumber(column, row);
      if (k < 1 || k > record.coreCount || w.move[k - 1] == k - 1) continue;
      const int32_t to = w.move[k - 1];
      char text[160];
      std::snprintf(text, sizeof text, "%s: %i. [%.*s]  %i. ---> %i.", T().cable, work.displayBase + work.number,
                    static_cast<int>(strnlen(record.fieldText, sizeof record.fieldText)), record.fieldText, k, to + 1);
      Info(text);
      if (highlight.on) CoreMarkCellDraw(column, row, CoreMarkDrawing::Erase);
      logical::SetLogicalCellCoreNumber(column, row, to + 1);
      if (int32_t* fourth = logical::LogicalWordRef(4, column, row)) *fourth |= static_cast<int32_t>(kCoreByHand);
      logical::LogicalPageMarkChanged();
      if (highlight.on) CoreMarkCellDraw(column, row, CoreMarkDrawing::Normal);
      record.core[to] = saved[k - 1];
      record.core[to].confirmed = 2;
      w.refilled[to] = true;
      ++w.renumbered;
      if (changed) *changed = true;
    }
}

int32_t PageCoreMarksRenumber(const CoreRenumberEntry* entries, int32_t count, HWND status, bool shown) {
  const PassHighlight highlighted(shown);
  int32_t renumbered = 0;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column) {
      if (!WorkerKeepRunning()) return renumbered;
      if (!CellIsCoreMark(column, row)) continue;
      const CoreMarkCell cell = CoreMarkCellRead(column, row);
      for (int32_t i = 0; i < count; ++i) {
        const CoreRenumberEntry& e = entries[i];
        if (e.cable != cell.cable || FieldOf(e.field) != FieldOf(cell.cableField) || !e.coreOrder) continue;
        // The whole core number, its seventh bit included: a core above 63 is found too.
        const int32_t d = logical::LogicalCellCoreNumber(column, row);
        if (d < 1 || d > e.coreCount || d > kCableCoresMaximum || e.coreOrder[d - 1] + 1 == d) break;
        const int32_t to = e.coreOrder[d - 1];
        if (to < 0 || to >= kCableCoresMaximum) break;
        if (shown) CoreMarkCellDraw(column, row, CoreMarkDrawing::Erase);
        logical::SetLogicalCellCoreNumber(column, row, to + 1);
        if (int32_t* fourth = logical::LogicalWordRef(4, column, row)) *fourth |= static_cast<int32_t>(kCoreByHand);
        logical::LogicalPageMarkChanged();
        if (shown) CoreMarkCellDraw(column, row, CoreMarkDrawing::Normal);  // in the page's highlight
        if (status) {
          char text[160];
          std::snprintf(text, sizeof text, "%i. [%s]  %i. ---> %i.", e.shownNumber, e.designation ? e.designation : "",
                        d, to + 1);
          SetDlgItemTextA(status, kProgressInfoItem, text);
        }
        if (e.asRead && e.current) {
          e.current[to] = e.asRead[d - 1];
          e.current[to].confirmed = 2;
        }
        ++renumbered;
        break;
      }
    }
  return renumbered;
}

void CableCoreMarksRefreshOnPage(int32_t cableField, int32_t cable) {
  if (!(CoreMarkTextWord() & kCoreMarkTextsAny)) return;
  const bool shown = ProgressOption(kOptionShowPages) != 0;
  const int32_t field = cableField;
  const bool flag = CoreRenumberWalk().coreSignFlag;
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column)
      if (IsWalkMark(column, row, field, cable))
        if (int32_t* first = logical::LogicalWordRef(1, column, row)) {
          if (shown) CoreMarkCellDraw(column, row, CoreMarkDrawing::Erase);
          *first = static_cast<int32_t>((static_cast<uint32_t>(*first) & ~kCoreSignBit) | (flag ? kCoreSignBit : 0));
          logical::LogicalPageMarkChanged();
        }
  for (int32_t own : {0, FieldOf(field)}) CoreMarkTextsDelete(own, cable, 0, true);
  for (int32_t row = 0; row < logical::kLogicalRows; ++row)
    for (int32_t column = 0; column < logical::kLogicalColumns; ++column)
      if (IsWalkMark(column, row, field, cable)) {
        if (shown) CoreMarkCellDraw(column, row, CoreMarkDrawing::Erase);
        CoreMarkTextsRedraw(column, row);
        if (shown) CoreMarkCellDraw(column, row, CoreMarkDrawing::Normal);
      }
}

DWORD WINAPI CoreRenumberWalkThread(void*) {
  CoreRenumberWalkState& w = CoreRenumberWalk();
  w.busy = 1;
  TextsLoad();
  DesignationWindowClear(0);
  const int32_t start = CurrentFieldState().pageNumber;
  WorkerState& worker = Worker();
  worker.count = 0;
  worker.total = 0;
  PageNumberRegister(start);
  CableWorkingSet& work = CableWork();
  const bool renumber = CoreOrder().renumberRequested;
  bool changed = false, stopped = false;
  if (work.number >= 1 && CableRecordRead(work.number - 1, 2) == 2) {
    bool pages[kPages] = {};
    CoreRenumberPrepare(renumber ? CoreOrder().order : nullptr, pages);
    int32_t total = 0;
    for (int32_t p = 1; p < kPages; ++p)
      if (pages[p]) total += 2 + (renumber ? 1 : 0) + (w.allPagesRefresh ? 1 : 0);
    worker.total = total;
    const int32_t count = PageList().currentCount < kPages ? PageList().currentCount : kPages - 1;
    if (renumber && !CoreWalkPagesReadable(pages)) {
      std::memcpy(Cables().record.core, w.saved, sizeof w.saved);
      w.pageUnreadable = true;
    }
    for (int32_t j = 1; j <= count && !w.pageUnreadable; ++j) {
      if (!pages[j]) continue;
      if (!WorkerKeepRunning()) {
        stopped = true;
        break;
      }
      char text[128];
      std::snprintf(text, sizeof text, "%3i. %s", j + PageList().firstPage, T().page);
      if (worker.progressDialog) SetDlgItemTextA(worker.progressDialog, kProgressPageItem, text);
      Info(T().loading);
      // The texts of the refresh go into the page's drawing, which must then be the one
      // loaded: without it the current page's drawing would be saved under this page.
      const bool graphics = ProgressOption(kOptionShowPages) != 0;
      const bool withDrawing = graphics || w.allPagesRefresh;
      if (withDrawing) {
        CurrentPageSet(j);
        if (graphics) {
          ViewSet();
          FastWindowRedraw();
        }
      } else if (logical::LogicalPageRead(j) != -1) {
        // Read a moment ago: what renumbering got done so far stays, as after a stop.
        if (renumber) {
          stopped = true;
          break;
        }
        continue;
      }
      PageProgressAdvance(1);
      if (renumber) {
        CoreRenumberPage(w.saved, &changed);
        PageProgressAdvance(1);
      }
      if (w.allPagesRefresh) {
        CableCoreMarksRefreshOnPage(work.cableField, work.number);
        PageProgressAdvance(1);
      }
      Info(T().saving);
      if (withDrawing) PageNumberRegister(j);
      else logical::LogicalPageWrite(j);
      PageProgressAdvance(1);
    }
    if (renumber && !w.pageUnreadable) {
      CoreRenumberFinish(stopped || !WorkerKeepRunning());
      if (changed || w.renumbered > 0) CableRecordWrite(work.number - 1, 2);
    }
  }
  logical::LogicalPageRead(start);
  CurrentPageSet(start);
  ViewSet();
  WindowRedraw();
  MessageBeep(MB_ICONEXCLAMATION);
  w.busy = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

CoreWalkTexts CoreWalkTextsLoad() {
  TextsLoad();
  return {T().page, T().loading, T().saving};
}

void CoreRenumberWalkStart() { CoreWalkDialogRun(CoreRenumberWalkThread); }

bool CoreWalkPagesReadable(const bool* pages) {
  logical::LogicalPageState& loaded = logical::LogicalPage();
  if (loaded.page > 0 && loaded.changed == logical::kLogicalPageChanged) logical::LogicalPageWrite(loaded.page);
  const int32_t count = PageList().currentCount < kPages ? PageList().currentCount : kPages - 1;
  for (int32_t j = 1; j <= count; ++j)
    if (pages[j] && logical::LogicalPageRead(j) != -1) return false;
  return true;
}

void CoreWalkDialogRun(LPTHREAD_START_ROUTINE walk) {
  CoreRenumberWalkState& w = CoreRenumberWalk();
  if (w.busy) {
    MessageBeep(0);
    return;
  }
  CableWireSortSettingsRead();
  CableWireSortSettings& s = CableWireSort();
  Worker().savedPosition = {s.pointX, s.pointY};
  ProgressOptionSet(kOptionShowPages, s.graphics);
  WorkerKeepRunningSet(1);
  w.pageUnreadable = false;
  PageJobRun(ModuleMainWindow(), "KabelErGeneralasBox", walk, PageProgressDlgProc);
  if (w.pageUnreadable) ModuleMessageBox(ModuleMainWindow(), kPageUnreadable, "", MB_ICONSTOP, MB_OK);
  w.pageUnreadable = false;
  s.pointX = Worker().savedPosition.x;
  s.pointY = Worker().savedPosition.y;
  s.graphics = ProgressOption(kOptionShowPages);
  CableWireSortSettingsWrite();
}

}  // namespace circuit
