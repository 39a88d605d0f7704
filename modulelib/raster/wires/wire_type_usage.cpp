// The usage table of the wire types while their list is edited.
#include "raster/wires/wire_type_usage.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>

#include "cp1250.h"
#include "frame/ell.h"
#include "frame/module_shell.h"
#include "moduleentry/progress_dialogs.h"
#include "frame/user_settings.h"
#include "frame/worker.h"
#include "plans/plan_pages.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "view.h"
#include "window_redraw.h"
#include "line_draw.h"
#include "message_box.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_records.h"
#include "volmarkmain.h"
#include "logical/wire_lines.h"
#include "raster/wires/drawn_wires.h"

using namespace modulekit;
using namespace modulelib;

namespace raster {

namespace {

constexpr int32_t kChangesQuestion = 22121;

struct UsageEntry {
  uint8_t usage;
  uint8_t snapshot[12];
};

std::unique_ptr<UsageEntry[]>& Table() {
  static std::unique_ptr<UsageEntry[]> table;
  return table;
}

int32_t& ScanPending() {
  static int32_t pending = 0;
  return pending;
}

int32_t StoredSlots() {
  const int32_t count = FieldRecords().wireTypes.count;
  return count < kWireUsageSlots ? (count < 0 ? 0 : count) : kWireUsageSlots;
}

}  // namespace

int32_t WireUsageTableAlloc() {
  Table().reset(new (std::nothrow) UsageEntry[kWireUsageSlots]());
  ScanPending() = 0;
  return Table() ? 0 : 1;
}

void WireUsageTableFree() { Table().reset(); }

void WireUsageInit() {
  if (!Table()) return;
  std::memset(Table().get(), 0, sizeof(UsageEntry) * kWireUsageSlots);
  const WireTypeList& list = FieldRecords().wireTypes;
  for (int32_t slot = 1; slot < StoredSlots(); ++slot) {
    if (!list.entry[slot].number) continue;
    Table()[slot].usage = kWireUsageListed;
    std::memcpy(Table()[slot].snapshot, list.entry[slot].lineAttribute, 12);
  }
  ScanPending() = 1;
  WireUsagePageScan();
}

void WireUsagePageScan() {
  if (!Table()) return;
  for (const logical::WireLine& line : logical::WireLines())
    if (IsDrawnWireType(line.graphicType)) Table()[line.graphicType - kDrawnWireBaseType].usage = kWireUsageSeen;
}

uint8_t WireUsageOf(int32_t slot, int32_t complete) {
  if (!Table() || slot < 0 || slot >= kWireUsageSlots) return kWireUsageNone;
  if (complete && slot > 0 && Table()[slot].usage == kWireUsageListed && ScanPending()) {
    WireCheckRun();
    // A walk that could not look at every page leaves each listed type counted as used,
    // so that nothing drawn on a page not seen is deleted.
    if (ScanPending())
      for (int32_t s = 1; s < kWireUsageSlots; ++s)
        if (Table()[s].usage == kWireUsageListed) Table()[s].usage = kWireUsageSeen;
  }
  return Table()[slot].usage;
}

int32_t WireUsageScanPending() { return ScanPending(); }

int32_t WireChangesQuestion(HWND owner) {
  if (!Table() || StoredSlots() < 2) return 0;
  FieldRecordStore& store = FieldRecords();
  for (int32_t slot = 1; slot < StoredSlots(); ++slot) {
    const WireTypeEntry& entry = store.wireTypes.entry[slot];
    if (std::memcmp(Table()[slot].snapshot, entry.lineAttribute, 12) == 0) continue;
    const uint8_t usage = Table()[slot].usage;
    const bool counts = ScanPending() ? (entry.number && usage > kWireUsageNone) : usage == kWireUsageSeen;
    if (!counts) continue;
    const int32_t current = store.currentWireType >= 0 && store.currentWireType < kWireTypesMaximum
                                ? store.currentWireType
                                : 0;
    char name[34] = {};
    std::memcpy(name, store.wireTypes.entry[current].name, 33);
    return VolmarkBoxQuestion(owner, ModuleResourceInstance(), kChangesQuestion, name, MB_ICONHAND, MB_YESNOCANCEL);
  }
  return 0;
}

void DrawnWiresRegenerate(int32_t layerMove) {
  if (!Table()) return;
  const WireTypeList& list = FieldRecords().wireTypes;
  DrawnWireState& state = DrawnWires();
  const LineAttrib writerLine = state.line;
  // The wires as they stand before the walk: what it writes is not visited again.
  for (const logical::WireLine& wire : logical::WireLines()) {
    if (ModuleEll() && !ModuleEll()->KeepRunning) break;
    if (!IsDrawnWireType(wire.graphicType)) continue;
    const int32_t slot = wire.graphicType - kDrawnWireBaseType;
    if (std::memcmp(Table()[slot].snapshot, list.entry[slot].lineAttribute, 12) == 0) continue;
    set_record_adress(wire.address);
    record_data_read(REC_POLYLINE);
    DrawnWireReadPoints();
    set_draw_maszk(0);
    LineDraw(3);
    set_draw_maszk(1);
    set_record_sign(0, wire.address);
    std::memcpy(&state.line, list.entry[slot].lineAttribute, sizeof state.line);
    DrawnWireRecordWrite(layerMove && wire.layer == 3 ? 22 : wire.layer, slot, 1);
  }
  state.line = writerLine;
}

int32_t& WireCheckRegenerate() {
  static int32_t regenerate = 0;
  return regenerate;
}

namespace {

std::atomic<int32_t>& WalkBusy() {
  static std::atomic<int32_t> busy{0};
  return busy;
}

struct WalkTexts {
  bool loaded = false;
  char page[16] = "";
  char loading[32] = "";
  char storing[32] = "";
};

WalkTexts& Texts() {
  static WalkTexts texts;
  if (!texts.loaded) {
    texts.loaded = true;
    std::snprintf(texts.page, sizeof texts.page, "%s", "lap...");
    std::snprintf(texts.loading, sizeof texts.loading, "%s", "Lap betöltés!...."_cp.c_str());
    std::snprintf(texts.storing, sizeof texts.storing, "%s", "Lap mentés!...."_cp.c_str());
    auto load = [](int32_t id, char* buffer, int32_t size) {
      char text[64] = "";
      ElSysString(id, text, sizeof text);
      if (text[0]) std::snprintf(buffer, static_cast<size_t>(size), "%s", text);
    };
    load(101, texts.page, sizeof texts.page);
    load(149, texts.loading, sizeof texts.loading);
    load(150, texts.storing, sizeof texts.storing);
  }
  return texts;
}

struct GraphicsSetting {
  bool read = false;
  int32_t value = 1, saved = 1;
};
GraphicsSetting& Graphics() {
  static GraphicsSetting setting;
  return setting;
}

}  // namespace

DWORD WINAPI WireCheckWorker(void*) {
  WalkBusy() = 1;
  const WalkTexts& t = Texts();
  WorkerState& worker = Worker();
  HWND dialog = worker.progressDialog;
  const bool regenerate = WireCheckRegenerate() != 0;
  const int32_t count = PageList().currentCount;
  const int32_t start = CurrentFieldState().pageNumber;
  worker.count = 0;
  worker.total = (regenerate ? 3 : 2) * std::max(count, 1);
  PageNumberRegister(start);
  const bool shown = ProgressOption(kOptionShowPages) != 0;
  int32_t visited = 0;
  for (int32_t i = 1; i <= count && WorkerKeepRunning(); ++i) {
    char progress[128];
    std::snprintf(progress, sizeof progress, "%3i. %s", i + PageList().firstPage, t.page);
    SetDlgItemTextA(dialog, kProgressPageItem, progress);
    SetDlgItemTextA(dialog, kProgressInfoItem, t.loading);
    CurrentPageSet(i);
    if (shown) {
      set_draw_maszk(1);
      ViewSet();
      FastWindowRedraw();
    }
    PageProgressAdvance(1);
    if (!WorkerKeepRunning()) break;
    if (regenerate) {
      DrawnWiresRegenerate(0);
      PageProgressAdvance(1);
      SetDlgItemTextA(dialog, kProgressInfoItem, t.storing);
      SavePageDrawing(i);
    } else {
      WireUsagePageScan();
    }
    PageProgressAdvance(1);
    visited = i;
  }
  // Only a walk that saw every page completes the usage: after a cancel a type may still
  // be drawn on a page not seen, so every listed type stays counted as used.
  if (visited >= count) ScanPending() = 0;
  CurrentPageSet(start);
  ViewSet();
  WindowRedraw();
  MessageBeep(MB_ICONWARNING);
  WalkBusy() = 0;
  WorkerFinish(kWorkerEndedCommand);
  return 0;
}

void WireCheckRun() {
  GraphicsSetting& g = Graphics();
  if (!g.read) {
    SettingIntRead("PageWireCheck", "Grafika", &g.value, &g.saved, 0, 1);
    g.read = true;
  }
  if (WalkBusy()) {
    MessageBeep(0);
    return;
  }
  ProgressOptionSet(kOptionShowPages, g.value);
  PageJobRun(ModuleMainWindow(), "WireCheckGeneralasBox", WireCheckWorker, PageProgressDlgProc);
  g.value = ProgressOption(kOptionShowPages) ? 1 : 0;
  SettingIntWrite("PageWireCheck", "Grafika", g.saved, g.value);
  g.saved = g.value;
}

}  // namespace raster
