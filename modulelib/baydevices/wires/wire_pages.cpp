// The communication wires on the pages of the technical plan.
#include "baydevices/wire_pages.h"

#include <cstring>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "baydevices/station_bus_run.h"
#include "drawing_settings_record.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "plans/main_window_title.h"
#include "plans/page_memory.h"
#include "plans/plan_pages.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace baydevices {

namespace {

constexpr int32_t kCurrentAddress = 1002;
constexpr int32_t kWalkAll = 252;
constexpr int32_t kMostWires = 20000;

bool LineDiffers(const CommunicationWireRecord& before, const CommunicationWireRecord& after, int32_t slot) {
  if (slot < 0 || slot >= kCommunicationWireSlots) return false;
  const LineAttrib a = before.slots[slot].line, b = after.slots[slot].line;
  return std::memcmp(&a, &b, sizeof a) != 0;
}

// What a page loaded into the page memory takes from the views of the current one.
struct ViewKept {
  DrawingSettings settings{};
  DrawingDataPage page{};
  double viewRect[4] = {}, extent[4] = {};
  bool haveSettings = false, havePage = false;
};

ViewKept ViewKeep() {
  ViewKept kept;
  ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord) {
    kept.settings = *host->DrawingSettingsRecord;
    kept.haveSettings = true;
  }
  if (host && host->DrawingDataPage) {
    kept.page = *static_cast<DrawingDataPage*>(host->DrawingDataPage);
    kept.havePage = true;
  }
  if (ModuleBaseState()) {
    std::memcpy(kept.viewRect, ModuleBaseState()->ViewRect, sizeof kept.viewRect);
    std::memcpy(kept.extent, ModuleBaseState()->DrawingExtent, sizeof kept.extent);
  }
  return kept;
}

void ViewGiveBack(const ViewKept& kept) {
  ApplDllVezMu* host = ModuleHost();
  if (host && host->DrawingSettingsRecord && kept.haveSettings) *host->DrawingSettingsRecord = kept.settings;
  if (host && host->DrawingDataPage && kept.havePage) *static_cast<DrawingDataPage*>(host->DrawingDataPage) = kept.page;
  if (ModuleBaseState()) {
    std::memcpy(ModuleBaseState()->ViewRect, kept.viewRect, sizeof kept.viewRect);
    std::memcpy(ModuleBaseState()->DrawingExtent, kept.extent, sizeof kept.extent);
  }
}

// Each page of the plan other than the current one (with it, when asked) loaded into a
// page memory of its own, where `onPage` works; a page it changed is saved. The current
// drawing is not touched. 1 when the page memory cannot be had.
template <typename OnPage>
int32_t PagesWalk(OnPage onPage) {
  RecordBufferDesc block{};
  if (LockPageMemoryAll(&block, "GeneralPage", 1, kPageMemoryBytes, 0) != 0) return 1;
  FieldStateRecord& state = CurrentFieldState();
  const int32_t start = state.pageNumber;
  const ViewKept view = ViewKeep();
  RecordBufferDesc* kept = DrawingDataAdress(1);
  RecordBufferDesc* drawing = DrawingDataAdressExt(nullptr, 0);
  DrawingDataAdressExt(&block, 1);
  {
    const LayerDisplayOff layerDisplay;
    for (int32_t page = 1; page <= PageList().currentCount; ++page) {
      if (page == start) continue;
      PageLoadIntoCurrent(page);
      if (onPage()) SavePageDrawing(page);
    }
  }
  DrawingDataAdressExt(drawing, 1);
  DrawingDataAdressExt(kept, 0);
  UnLockPageMemoryAll(&block);
  state.pageNumber = static_cast<int16_t>(start);
  ViewGiveBack(view);
  SetPageToolbarButtons();
  SetMainWindowTitle(1);
  return 0;
}

}  // namespace

int32_t DrawnCommunicationWiresCollect(DrawnCommunicationWire* wires, int32_t capacity) {
  DrawingDataAdress(1);
  ApplDllVezMu* host = ModuleHost();
  const int32_t skip = host ? host->GroupSkipMode : 0;
  if (host) host->GroupSkipMode = 0;
  int32_t count = 0;
  rewind_record();
  for (uint8_t type = next_record(kWalkAll, 1); type != 0 && count < capacity; type = next_record(kWalkAll, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t graphic = GetGrafikType();
    if (!IsCommunicationWireType(graphic)) continue;
    wires[count++] = {get_record_adress(kCurrentAddress), get_record_layer(), graphic - kCommunicationWireType};
  }
  if (host) host->GroupSkipMode = skip;
  return count;
}

namespace {

void MarkDrawn(uint8_t* marks) {
  std::vector<DrawnCommunicationWire> wires(kMostWires);
  const int32_t n = DrawnCommunicationWiresCollect(wires.data(), kMostWires);
  for (int32_t i = 0; i < n; ++i) marks[wires[i].slot] = 1;
}

}  // namespace

void MarkWiresUsedHere() {
  CommunicationWireMarks& marks = CommunicationWireUsage();
  std::memset(marks.usedHere, 0, sizeof marks.usedHere);
  MarkDrawn(marks.usedHere);
}

int32_t MarkWiresUsedOnOtherPages() {
  CommunicationSelection& selection = StationBusRun().selection;
  uint8_t marks[kCommunicationWireSlots] = {};
  const int32_t result = PagesWalk([&marks] {
    MarkDrawn(marks);
    return false;
  });
  if (result != 0) return result;
  std::memcpy(selection.usedElsewhere, marks, sizeof marks);
  selection.page = CurrentFieldState().pageNumber;
  return 0;
}

bool WireMarksOfOtherPagesEnsure() {
  if (StationBusRun().selection.page == CurrentFieldState().pageNumber) return true;
  return MarkWiresUsedOnOtherPages() == 0;
}

bool WireUsed(int32_t slot) {
  if (slot < 0 || slot >= kCommunicationWireSlots) return false;
  const CommunicationSelection& selection = StationBusRun().selection;
  const bool elsewhere = selection.page == CurrentFieldState().pageNumber && selection.usedElsewhere[slot];
  return CommunicationWireUsage().usedHere[slot] || elsewhere;
}

int32_t ChangedWiresRewrite(const CommunicationWireRecord& before, int32_t draw) {
  const CommunicationWireRecord& list = CommunicationWires();
  std::vector<DrawnCommunicationWire> wires(kMostWires);
  // The wires as they stand before the walk: what it writes is not visited again.
  const int32_t n = DrawnCommunicationWiresCollect(wires.data(), kMostWires);
  int32_t rewritten = 0;
  std::vector<double> points(2 * MAX_WORK_POINTS);
  for (int32_t i = 0; i < n; ++i) {
    const DrawnCommunicationWire& wire = wires[i];
    if (!LineDiffers(before, list, wire.slot)) continue;
    set_record_adress(wire.address);
    record_data_read(REC_POLYLINE);
    LineAttrib line{};
    int32_t count = 0;
    GetLine(&line, &count, points.data());
    if (draw) {
      set_draw_maszk(0);
      LineDraw(3);
      set_draw_maszk(1);
    }
    set_record_sign(0, wire.address);
    line = list.slots[wire.slot].line;
    SetLine(&line, count, points.data());
    const int32_t keptLayer = GetWriteLayer();
    SetWriteLayer(wire.layer);
    const int32_t keptType = SetWriteGrafikType(kCommunicationWireType + wire.slot);
    record_write(REC_POLYLINE);
    SetWriteGrafikType(keptType);
    SetWriteLayer(keptLayer);
    if (draw) LineDraw(3);
    ++rewritten;
  }
  return rewritten;
}

int32_t RefreshWireAttributesOnPages(const CommunicationWireRecord& before) {
  const CommunicationWireRecord& list = CommunicationWires();
  bool any = false;
  for (int32_t slot = 0; slot < WireSlotsInUse(before); ++slot) any |= LineDiffers(before, list, slot);
  if (!any) return 0;
  PagesWalk([&before] { return ChangedWiresRewrite(before, 0) > 0; });
  const int32_t changed = ChangedWiresRewrite(before, 1) > 0 ? 1 : 0;
  if (changed) CurrentFieldState().changed = 1;
  return changed;
}

}  // namespace baydevices
