// The Boolean element's graphics, number and placing.
#include "boolean/element_place.h"

#include <algorithm>
#include <cstring>

#include "appl_dll_vez_mu.h"
#include "base_state.h"
#include "boolean/element_create.h"
#include "frame/module_shell.h"
#include "grafik_record.h"
#include "output_targets.h"
#include "paste_buffer.h"
#include "planwise/element_graphics.h"
#include "plans/main_window_title.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "user_transform.h"
#include "volmarkmain.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kFirstPageBytes = 2048000;
constexpr int32_t kScanLoadBit = 0x10, kDifferenceLoadBit = 0x80;

}  // namespace

int32_t& ElementNumberHighest() {
  static int32_t highest = -1;
  return highest;
}

void GateGraphicsBuild(int32_t mode) {
  DrawingDataAdress(0);
  Sort_grafik_layers_clear();
  // The sort reset leaves the records: the buffer is emptied as well.
  all_grafik_layers_clear();
  BooleanElementDraw(mode, CurrentBooleanElement());
  DrawingDataAdress(1);
}

void ElementNumberScanDrawing() {
  int32_t& highest = ElementNumberHighest();
  rewind_record();
  while (uint8_t type = next_record(254, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != kBooleanGraphicType) continue;
    const int32_t at = get_record_adress(1002);
    highest = std::max(highest, PlanwiseGroupNumbersAt(at).device);
    set_record_adress(at);
  }
}

void ElementNumberScanPages() {
  ElementNumberHighest() = 0;
  RecordBufferDesc page{};
  if (LockPageMemoryAll(&page, "FirstPage", 1, kFirstPageBytes, 0) != 0) return;
  RecordBufferDesc* previous = DrawingDataAdressExt(&page, 1);
  if (!previous) {
    UnLockPageMemoryAll(&page);
    return;
  }
  FieldStateRecord& state = CurrentFieldState();
  const int32_t current = state.pageNumber;
  const int32_t count = PageList().currentCount;
  ApplDllVezMu* host = ModuleHost();
  for (int32_t p = 1; p <= count; ++p) {
    if (p == current) continue;
    // The load sees a scan: no screen, no page tools; with the page differences shown
    // they are left out of it as well.
    const int32_t scan = host ? kScanLoadBit & ~host->SystemOptionBits : 0;
    const int32_t differences = host && IsDiffrent(4) ? kDifferenceLoadBit & ~host->ModuleOptionBits : 0;
    if (host) {
      host->SystemOptionBits |= scan;
      host->ModuleOptionBits |= differences;
    }
    CurrentPageSet(p);
    if (host) {
      host->SystemOptionBits &= ~scan;
      host->ModuleOptionBits &= ~differences;
    }
    ElementNumberScanDrawing();
  }
  state.pageNumber = static_cast<int16_t>(current);
  DrawingDataAdressExt(previous, 1);
  UnLockPageMemoryAll(&page);
  SetMainWindowTitle(1);
  ElementNumberScanDrawing();
}

void ElementNumberAssign(BooleanBlock& block) {
  if (block.ElementId > 0) return;
  if (ElementNumberHighest() < 0) ElementNumberScanPages();
  block.ElementId = ++ElementNumberHighest();
}

