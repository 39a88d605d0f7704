// The function wires over the field's pages: usage marks and the restyling of drawn
// wires after a kind's line changed. The other pages are loaded one after another into a
// page buffer of their own, as the other walks of the cover page do.
#include "logicalnodes/function_wire_pages.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "appl_dll_vez_mu.h"
#include "identify.h"
#include "db_elem_group.h"
#include "frame/file_beside.h"
#include "frame/module_shell.h"
#include "line_draw.h"
#include "plans/main_window_title.h"
#include "record_api.h"
#include "record_render.h"
#include "stores/field_database.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/project_state.h"
#include "volmarkmain.h"
#include "work_area.h"

using namespace modulekit;
using namespace modulelib;

namespace logicalnodes {

namespace {

constexpr int32_t kPageBufferBytes = 2048000;
// The page loads of a walk: no screen output, no page tool.
constexpr int32_t kLoadOnlyBits = 0x10 | 0x2000;
constexpr int32_t kDifferenceStepBit = 0x80;
constexpr int32_t kPageConnectOwnNumber = 16;

template <typename Visit>
bool OtherPagesWalk(int32_t skip, Visit visit) {
  return FieldPagesWalk(1, PageList().currentCount, skip, visit);
}

// A page the walk changed but could not store: its file keeps what it held. A field
// opened for reading only was told so by the store itself.
void PageNotStoredTell(int32_t page) {
  if (!FieldUnit().fieldWritable) return;
  char folder[kFieldPathSize] = {}, name[kFieldPathSize] = {};
  if (!PageFileNameMake(page, folder, name)) return;
  FileWriteFailureTell(ModuleMainWindow(), std::string(folder) + name, ERROR_WRITE_FAULT);
}

}  // namespace

bool FieldPagesWalk(int32_t first, int32_t last, int32_t skip, const std::function<bool(int32_t)>& visit) {
  ApplDllVezMu* host = ModuleHost();
  FieldStateRecord& state = CurrentFieldState();
  const int32_t current = state.pageNumber;
  if (first < 1) first = 1;
  if (last > kPageMaximum) last = kPageMaximum;
  if (last < first || (first == last && skip == first)) return true;
  RecordBufferDesc memory{};
  // The base has told the designer that the memory ran out.
  if (LockPageMemoryAll(&memory, "FirstPage", 0, kPageBufferBytes, 0) != 0) return false;
  RecordBufferDesc* kept = DrawingDataAdressExt(&memory, 1);
  const bool difference = IsDiffrent(4) != 0;
  bool stored = true;
  for (int32_t page = first; page <= last; ++page) {
    if (page == skip) continue;
    if (host) host->SystemOptionBits |= kLoadOnlyBits;
    if (difference && host) host->ModuleOptionBits |= kDifferenceStepBit;
    CurrentPageSet(page);
    if (difference && host) host->ModuleOptionBits &= ~kDifferenceStepBit;
    if (host) host->SystemOptionBits &= ~kLoadOnlyBits;
    if (visit(page) && !PageNumberRegister(page)) {
      stored = false;
      PageNotStoredTell(page);
    }
  }
  state.pageNumber = static_cast<int16_t>(current);
  DrawingDataAdressExt(kept, 1);
  UnLockPageMemoryAll(&memory);
  SetMainWindowTitle(1);
  return stored;
}

namespace {

// Marks the slots of the current buffer's wires; the highest page-connect number is kept.
void MarkWires(uint8_t* marks, int32_t* pageConnectMax) {
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type == REC_POLYLINE) {
      const int32_t slot = FunctionWireSlotOf(GetGrafikType());
      if (slot >= 0) marks[slot] = 1;
    } else if (pageConnectMax && type == REC_GROUP_START && GetGrafikType() == kPageConnectType) {
      const int32_t at = get_record_adress(1002);
      record_data_read(REC_GROUP_START);
      const int32_t number = PageConnectOwnNumberOfCurrent();
      if (number > *pageConnectMax) *pageConnectMax = number;
      set_record_adress(at);
    }
  }
}

}  // namespace

void FunctionWireRecordWrite(int32_t slot, int32_t layer) {
  const int32_t keptLayer = GetWriteLayer();
  const int32_t keptType = SetWriteGrafikType(kFunctionWireFirstType + slot);
  SetWriteLayer_KeepGType(layer);
  record_write(REC_POLYLINE);
  SetWriteGrafikType(keptType);
  SetWriteLayer(keptLayer);
}

int32_t FunctionWireSlotOf(int32_t graphicType) {
  return graphicType >= kFunctionWireFirstType && graphicType <= kFunctionWireLastType
             ? graphicType - kFunctionWireFirstType
             : -1;
}

int32_t PageConnectOwnNumberOfCurrent() {
  uint8_t block[61] = {};
  if (JellOlvAdat_Nev(kPageConnectItem, block, sizeof block) != static_cast<int32_t>(sizeof block)) return 0;
  int32_t number = 0;
  std::memcpy(&number, block + kPageConnectOwnNumber, sizeof number);
  return number;
}

void FunctionWireUsageScan() {
  FunctionWireState& s = FunctionWires();
  std::memset(s.usedHere, 0, sizeof s.usedHere);
  MarkWires(s.usedHere, nullptr);
}

bool FunctionWireUsageScanOtherPages(bool force) {
  FunctionWireState& s = FunctionWires();
  const int32_t current = CurrentFieldState().pageNumber;
  if (!force && s.elsewherePage == current) return true;
  // The marks of a walk that could not load the pages are no marks: the last ones stay,
  // and so does the page they were made for, so that the next asker walks again.
  uint8_t marks[kFunctionWireSlots] = {};
  int32_t pageConnectMax = 0;
  if (!OtherPagesWalk(current, [&](int32_t) {
        MarkWires(marks, &pageConnectMax);
        return false;
      }))
    return false;
  std::memcpy(s.usedElsewhere, marks, sizeof marks);
  s.pageConnectMaxElsewhere = pageConnectMax;
  s.elsewherePage = current;
  return true;
}

int32_t FunctionWiresRestyleCurrent(const bool changed[kFunctionWireSlots], bool onScreen) {
  const FunctionWireList& list = FunctionWires().list;
  std::vector<int32_t> addresses;
  rewind_record();
  while (uint8_t type = next_record(252, 1)) {
    if (type != REC_POLYLINE) continue;
    const int32_t slot = FunctionWireSlotOf(GetGrafikType());
    if (slot >= 0 && changed[slot]) addresses.push_back(get_record_adress(1002));
  }
  std::vector<double> points(2 * MAX_WORK_POINTS);
  for (int32_t address : addresses) {
    set_record_adress(address);
    const int32_t slot = FunctionWireSlotOf(GetGrafikType());
    const int32_t layer = get_record_layer();
    record_data_read(REC_POLYLINE);
    LineAttrib own{};
    int32_t count = 0;
    GetLine(&own, &count, points.data());
    if (onScreen) {
      set_draw_maszk(0);
      LineDraw(3);
    }
    SetIndentJel(address);
    DeleteNextRecord();
    SetLine(&list.slots[slot].line, count, points.data());
    FunctionWireRecordWrite(slot, layer);
    if (onScreen) {
      set_draw_maszk(1);
      LineDraw(3);
    }
  }
  return static_cast<int32_t>(addresses.size());
}

bool FunctionWiresRestyle(const bool changed[kFunctionWireSlots]) {
  OtherPagesWalk(CurrentFieldState().pageNumber,
                 [&](int32_t) { return FunctionWiresRestyleCurrent(changed, false) > 0; });
  if (FunctionWiresRestyleCurrent(changed, true) == 0) return false;
  CurrentFieldState().changed = 1;
  return true;
}

int32_t FunctionWireAtPoint(double x, double y) {
  constexpr double kOnLine = 0.1;
  std::vector<int32_t> wires;
  rewind_record();
  while (uint8_t type = next_record(252, 1))
    if (type == REC_POLYLINE && GetGrafikType() >= kFunctionWireFirstType && GetGrafikType() <= kFunctionWireLastType)
      wires.push_back(get_record_adress(1002));
  std::vector<double> points(2 * MAX_WORK_POINTS);
  for (int32_t address : wires) {
    set_record_adress(address);
    record_data_read(REC_POLYLINE);
    LineAttrib line{};
    int32_t count = 0;
    GetLine(&line, &count, points.data());
    for (int32_t i = 0; i + 1 < count; ++i) {
      const double ax = points[2 * i], ay = points[2 * i + 1], bx = points[2 * i + 2], by = points[2 * i + 3];
      const double dx = bx - ax, dy = by - ay, length = dx * dx + dy * dy;
      const double t = length > 0 ? std::clamp(((x - ax) * dx + (y - ay) * dy) / length, 0.0, 1.0) : 0.0;
      if (std::hypot(ax + t * dx - x, ay + t * dy - y) <= kOnLine) return address;
    }
  }
  return 0;
}

}  // namespace logicalnodes
