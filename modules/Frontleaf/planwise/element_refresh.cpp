// The redraw of a device's other Planwise elements whose function sets changed.
#include <cstring>
#include <set>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "base_utils.h"
#include "frame/module_shell.h"
#include "plans/main_window_title.h"
#include "stores/page_lists.h"
#include "volmarkmain.h"
#include "db_elem_group.h"
#include "grafik_record.h"
#include "planwise/element_graphics.h"
#include "record_api.h"
#include "stores/project_state.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kPageLimit = 512;
constexpr int32_t kPageMemoryBytes = 2048000;
// The page loads of the walk: no screen output, no page tool.
constexpr int32_t kLoadOnlyBits = 0x10 | 0x2000;
// The difference display's step over a page of the walk.
constexpr int32_t kDifferenceStepBit = 0x80;

// The groups of the device on the current buffer's page whose slot is marked, built
// again from the working list with the functions of their slot shown; true when a
// slot's page or position was corrected.
bool DeviceElementsRebuild(const int32_t marks[12], int32_t page, bool onScreen) {
  PlanwiseElementDialog& d = PlanwiseDialog();
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  struct Found {
    int32_t address, slot, layer, layout;
    uint8_t twoRows;
    double x, y, angle;
  };
  std::vector<Found> found;
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_GROUP_START || GetGrafikType() != kPlanwiseDeviceElementType) continue;
    const int32_t address = get_record_adress(1002);
    record_data_read(REC_GROUP_START);
    char name[51] = {};
    DbElemNamesGet(name, nullptr, nullptr);
    if (std::strcmp(name, kPlanwiseGroupName) != 0) continue;
    const PlanwiseGroupNumbers numbers = PlanwiseGroupNumbersAt(address);
    if (numbers.device != d.device || numbers.slot < 1 || numbers.slot > 12 || !marks[numbers.slot - 1]) continue;
    if (!logicalnodes::LoadPlanwiseFunctionTypes()) continue;
    double frame[4] = {}, reference[3] = {};
    DbElemFrameGet(frame, reference);
    found.push_back({address, numbers.slot, get_record_layer(), s.data.layoutFlags, s.data.twoRows, reference[0],
                     reference[1], reference[2]});
  }
  const int32_t keptSlot = d.slot;
  std::vector<uint8_t> hidden(static_cast<size_t>(s.list.count > 0 ? s.list.count : 0));
  for (size_t i = 0; i < hidden.size(); ++i) hidden[i] = s.list.entries[i].hidden;
  bool corrected = false;
  // The later groups first, so that the addresses of the earlier ones stay valid.
  for (auto f = found.rbegin(); f != found.rend(); ++f) {
    if (logicalnodes::DeviceElementSlot* slot = logicalnodes::DeviceSlot(s.record, f->slot)) {
      if (slot->page != page || slot->x != f->x || slot->y != f->y) {
        slot->page = page;
        slot->x = f->x;
        slot->y = f->y;
        corrected = true;
      }
    }
    set_record_adress(f->address);
    DelNextDataBase(onScreen ? 1 : 0);
    for (size_t i = 0; i < hidden.size(); ++i) {
      bool listed = false;
      for (int k = 0; k < 12; ++k) listed = listed || s.list.entries[i].slots[k] == f->slot;
      s.list.entries[i].hidden = listed ? 0 : 1;
    }
    d.slot = f->slot;
    PlanwiseElementWrite(f->layout, f->twoRows);
    PlanwiseElementPlace(onScreen ? 1 : 0, f->layer, f->x, f->y, f->angle);
  }
  for (size_t i = 0; i < hidden.size(); ++i) s.list.entries[i].hidden = hidden[i];
  d.slot = keptSlot;
  return corrected;
}

// The pages other than the current one, each loaded into a page memory of its own,
// rebuilt without screen output and stored; the current page and drawing come back.
// True when a slot was corrected on one of them.
bool OtherPagesRebuild(const int32_t marks[12], const std::set<int32_t>& pages, int32_t current) {
  ApplDllVezMu* host = ModuleHost();
  RecordBufferDesc memory{};
  if (LockPageMemoryAll(&memory, "FirstPage", 0, kPageMemoryBytes, 0) != 0) return false;
  bool corrected = false;
  RecordBufferDesc* kept = DrawingDataAdressExt(&memory, 1);
  if (host) host->SystemOptionBits |= kLoadOnlyBits;
  const bool difference = IsDiffrent(4) != 0;
  for (int32_t page : pages) {
    if (difference && host) host->ModuleOptionBits |= kDifferenceStepBit;
    CurrentPageSet(page);
    if (difference && host) host->ModuleOptionBits &= ~kDifferenceStepBit;
    corrected = DeviceElementsRebuild(marks, page, false) || corrected;
    PageNumberRegister(page);
  }
  if (host) host->SystemOptionBits &= ~kLoadOnlyBits;
  CurrentFieldState().pageNumber = static_cast<int16_t>(current);
  DrawingDataAdressExt(kept, 1);
  UnLockPageMemoryAll(&memory);
  SetMainWindowTitle(1);
  return corrected;
}

}  // namespace

bool DeviceElementsRefresh(const int32_t marks[12]) {
  logicalnodes::PlanwiseFunctionState& s = logicalnodes::PlanwiseFunctions();
  FieldStateRecord& state = CurrentFieldState();
  const int32_t current = state.pageNumber;
  std::set<int32_t> otherPages;
  bool here = false;
  for (int32_t slot = 1; slot <= 12; ++slot) {
    const logicalnodes::DeviceElementSlot* place = logicalnodes::DeviceSlot(s.record, slot);
    if (!marks[slot - 1] || !place || place->page <= 0 || place->page > kPageLimit) continue;
    if (place->page == current) here = true;
    else otherPages.insert(place->page);
  }
  bool corrected = !otherPages.empty() && OtherPagesRebuild(marks, otherPages, current);
  if (here) corrected = DeviceElementsRebuild(marks, current, true) || corrected;
  return corrected;
}
