// The part move's execution. The source device is the copy the part move dialog saved
// when it was confirmed; the target is what the target dialog left in the module
// library's device designation (a stored device or a new one).
#include "parts/part_move_run.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <map>
#include <memory>
#include <vector>

#include "boxes/box_part_move.h"
#include "devices/device_data.h"
#include "devices/device_edit_fields.h"
#include "devices/device_edit_state.h"
#include "devices/device_store.h"
#include "devices/part_renumber.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "logical/logical_page_draw.h"
#include "logical/logical_page_store.h"
#include "message_box.h"
#include "plans/device_placement.h"
#include "plans/device_signs.h"
#include "record_render.h"
#include "segbase.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "stores/record_text.h"
#include "stores/project_state.h"
#include "win32_user.h"
#include "raster/wires/raster_trace.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kNewDevice = -1000;
constexpr int32_t kDeviceLevel = 3;
constexpr int32_t kBoxFull = 107, kTargetFull = 290, kTargetIsSource = 399;
constexpr uint32_t kStopIcon = 0x10;

int32_t Unit() { return FieldUnit().unit; }
int32_t CurrentPage() { return CurrentFieldState().pageNumber; }

void Tell(int32_t id) { ApplBoxQuestion(ModuleMainWindow(), ModuleResourceInstance(), id, "", kStopIcon); }

// One part to rewrite: its origin cell, what its cells carry now and what they shall.
struct Rewrite {
  int32_t column, row;
  int32_t part, newPart;
  bool box;
};

int32_t ReassignOnLoadedPage(const std::vector<Rewrite>& parts, int32_t source, int32_t target) {
  int32_t done = 0;
  for (const Rewrite& r : parts)
    if (raster::RasterSymbolReassign(r.column, r.row, source, r.part, target, r.newPart, r.box ? 1 : 0) == 0) ++done;
  if (done > 0) logical::LogicalPageMarkChanged();
  return done;
}

// The main type's parts of the source as they lie in its record.
MovedContent MainTypeOf(const ApparatusRecord& r) { return MovedContentOf(r, kMoveMainType, kMovedMainType); }

// The current apparatus made a copy of `from`.
void CurrentSet(const ApparatusStore& from) {
  ApparatusStore& s = Apparatus();
  std::memcpy(&s.record, &from.record, sizeof s.record);
  std::memcpy(&s.symbols, &from.symbols, sizeof s.symbols);
  std::memcpy(&s.terminals, &from.terminals, sizeof s.terminals);
}

// The moved content as a device of its own, stored under the designation the target
// dialog chose: 0 the new device's number.
int32_t NewDeviceStore(int32_t column, int32_t row, const PartMoveState& m) {
  auto built = std::make_unique<ApparatusStore>();
  PartMoveLinks links;
  if (BuildMovedDevice(*m.source, m.mode, m.movedType, *built, links) != 0) {
    Tell(kBoxFull);
    return 0;
  }
  const ApparatusRecord& r = built->record;
  CurrentSet(*built);
  DeviceEditState& d = DeviceEdit();
  RecordTextSet(d.typeText, std::string(r.typeText, strnlen(r.typeText, sizeof r.typeText)).c_str());
  RecordTextSet(d.nominal, std::string(r.nominal, strnlen(r.nominal, sizeof r.nominal)).c_str());
  d.typeNumber = r.typeNumber;
  d.construct = r.secondNumber;
  const ApparatusRecord& s = m.source->record;
  if (m.mode == kMoveMainType || m.movedType < 0)
    std::memcpy(d.manufacturer, s.manufacturer, sizeof d.manufacturer);
  else
    std::memcpy(d.manufacturer, s.groupManufacturer[m.movedType], sizeof d.manufacturer);
  d.symbolRow = -1;
  d.place = s.place;
  d.rail = s.rail;
  if (StoreDevice(column, row, 0, 0, 0) != 1 || d.device <= 0) return 0;
  const int32_t number = d.device;
  RewriteMovedRaster(m.sourceNumber, number, 0, links);
  return number;
}

// The moved content appended to stored device `target` as its next appended type.
int32_t AppendToDevice(HWND owner, int32_t target, const PartMoveState& m) {
  if (ApparatusRecordRead(Unit(), target, 1, 1) < 0) return 0;
  ApparatusStore& s = Apparatus();
  int32_t slot = -1;
  if (MoveCapacityCheck(s.record, m.source->record, m.mode, m.movedType, &slot) != 0) {
    ApplBoxQuestion(owner, ModuleResourceInstance(), kTargetFull, "", kStopIcon);
    return 0;
  }
  const int32_t first = s.record.symbolCount < 0 ? 0 : s.record.symbolCount;
  PartMoveLinks links;
  const int32_t refused = AppendMovedAsType(*m.source, m.mode, m.movedType, slot, m.designation, s, links);
  if (refused != 0) {
    Tell(refused == kBoxFull ? kBoxFull : kTargetFull);
    return 0;
  }
  // The name, state, options and rail the target dialog shows are the target's own: they
  // are committed with the appended type, and the target's row of the project database
  // follows.
  DeviceEditState& d = DeviceEdit();
  if (d.device != target || d.entryIndex < 0) {
    MessageBeep(MB_OK);  // the target dialog named no stored device of the letter list
    return 0;
  }
  d.recordChanged = d.symbolsChanged = d.terminalsChanged = 1;
  if (circuit::CommitDeviceEdits(owner, 0) != 0) return 0;
  RewriteMovedRaster(m.sourceNumber, target, first, links);
  return target;
}

// The picked symbol part alone given to the device the device data dialog of the
// confirmation named; its cells carry the new device and part. 1 moved.
int32_t SymbolPartMove(int32_t column, int32_t row, int32_t source, int32_t element, const PartMoveState& m) {
  const DeviceEditState& d = DeviceEdit();
  // Given back to the same slot of its own device, the part stays what it was.
  if (d.device == source && d.symbolRow + 1 == element) return 1;
  if (PlacedSymbolDeviceDataStore(column, row, m.placing) == 0) return 0;
  RemoveDeviceSymbol(source, element, 0);
  return 1;
}

}  // namespace

int32_t RewriteMovedRaster(int32_t source, int32_t target, int32_t first, const PartMoveLinks& links) {
  const ApparatusStore& s = Apparatus();
  std::map<int32_t, std::vector<Rewrite>> pages;
  const int32_t symbols = s.record.symbolCount < 0 ? 0 : std::min<int32_t>(s.record.symbolCount, kApparatusSymbols);
  for (int32_t i = first < 0 ? 0 : first; i < symbols; ++i) {
    const ApparatusSymbolRecord& part = s.symbols.symbol[i];
    if (part.placed <= 0 || links.symbolSource[i] <= 0) continue;
    pages[part.page].push_back({part.column, part.row, links.symbolSource[i], i + 1, false});
  }
  for (int32_t b = 0; b < kApparatusSymbols; ++b) {
    const TerminalPlacementRecord& box = s.terminals.placement[b];
    if (box.state <= 0 || links.boxSource[b] <= 0) continue;
    pages[box.page].push_back({box.column, box.row, links.boxSource[b], b + 1, true});
  }
  const int32_t current = CurrentPage();
  int32_t done = 0;
  if (auto here = pages.find(current); here != pages.end()) {
    done += ReassignOnLoadedPage(here->second, source, target);
    pages.erase(here);
  }
  if (pages.empty()) return done;
  logical::LogicalPageWrite(current);
  for (const auto& [page, parts] : pages) {
    if (page < 1 || logical::LogicalPageRead(page) != -1) continue;
    done += ReassignOnLoadedPage(parts, source, target);
    logical::LogicalPageWrite(page);
  }
  logical::LogicalPageRead(current);
  return done;
}

int32_t RemoveMovedContent(int32_t source) {
  if (source <= 0 || ApparatusRecordRead(Unit(), source, 1, 1) < 0) return 1;
  const MovedContent m = MainTypeOf(Apparatus().record);
  const PlacedRowsCleared cleared =
      DevicePlacedRowsClear(source, m.firstSymbol, m.symbols, m.firstTerminal, m.terminals);
  if (DeviceDeleteWhenUnplaced(Unit(), source)) return 0;
  return ApparatusRecordWrite(Unit(), source, 1, cleared.symbols ? 1 : 0, cleared.boxes ? 1 : 0) < 0 ? 1 : 0;
}

int32_t DevicePartMoveExecute(int32_t column, int32_t row, int32_t source, int32_t element) {
  PartMoveState& m = PartMove();
  const circuit::DeviceEditState& e = circuit::DeviceEdit();
  const bool box = e.partKind > 0;
  if (!m.source) return 0;
  int32_t moved = 0;
  set_draw_maszk(0);
  logical::LogicalCellRedraw(3, column, row);
  if (m.mode == kMovePart) {
    // The target as its dialog left it, whatever was read since.
    if (m.target) CurrentSet(*m.target);
    if (!m.target) MessageBeep(MB_OK);
    else if (box) moved = BoxPartMoveStore(source, *m.source, e.part);
    else moved = SymbolPartMove(column, row, source, element, m);
  } else {
    m.sourceNumber = source;
    const int32_t target = DeviceEdit().device;
    int32_t stored = 0;
    if (target == kNewDevice) stored = NewDeviceStore(column, row, m);
    else if (target < 1) MessageBeep(MB_OK);
    else if (target == source) Tell(kTargetIsSource);
    else stored = AppendToDevice(ModuleMainWindow(), target, m);
    if (stored > 0) {
      // The source as it was stored loses what went over.
      if (m.mode == kMoveMainType || m.movedType < 0) {
        RemoveMovedContent(source);
      } else if (ApparatusRecordRead(Unit(), source, 1, 1) >= 0) {
        circuit::DeviceEditState& edit = circuit::DeviceEdit();
        edit.movedAppendedType = m.movedType;
        edit.movedTypeRemoved = m.remove != 0;
        DeviceEdit().device = source;
        RemoveAppendedTypeFromDevice(source);
      }
      PageNumberRegister(CurrentPage());
      moved = 1;
    }
  }
  m.source.reset();
  m.target.reset();
  set_draw_maszk(1);
  logical::LogicalCellRedraw(3, column, row);
  return moved;
}
