// The move of a box part on its own: the target's terminals take the moved box's by
// name, then by position, then in order; the source keeps its other parts and is
// deleted when nothing of it stays placed.
#include "boxes/box_part_move.h"

#include <algorithm>
#include <cstring>

#include "boxes/box_dialog.h"
#include "boxes/box_display.h"
#include "boxes/box_model.h"
#include "boxes/box_terminals.h"
#include "devices/device_store.h"
#include "devices/part_renumber.h"
#include "frame/module_shell.h"
#include "logical/logical_page.h"
#include "parts/part_move.h"
#include "plans/device_signs.h"
#include "stores/apparatus.h"
#include "stores/field_unit.h"
#include "stores/page_lists.h"
#include "win32_user.h"

using namespace modulekit;
using namespace modulelib;

namespace {

constexpr int32_t kBoxGraphicsSegment = 252;

int32_t Unit() { return FieldUnit().unit; }

// The source without the moved box: its record and the terminals on it cleared.
void SourceBoxRemove(int32_t sourceDevice, int32_t sourceBox) {
  if (ApparatusRecordRead(Unit(), sourceDevice, 1, 1) < 0) return;
  ApparatusStore& s = Apparatus();
  std::memset(&s.terminals.placement[sourceBox], 0, sizeof s.terminals.placement[sourceBox]);
  const int32_t count = std::clamp<int32_t>(s.record.terminalCount, 0, kApparatusTerminals);
  for (int32_t i = 0; i < count; ++i) {
    BoxTerminalRecord& t = s.terminals.point[i];
    if (t.placement == sourceBox + 1) t.placement = 0, t.x = 0, t.y = 0;
  }
  ApparatusRecordWrite(Unit(), sourceDevice, 0, 0, 1);
  DeviceGraphicsSegmentEmpty(sourceDevice, kBoxGraphicsSegment + sourceBox);
  DeviceDeleteWhenUnplaced(Unit(), sourceDevice);
}

}  // namespace

int32_t BoxPartMoveTargetChoose(int32_t column, int32_t row, int32_t sourceDevice, const ApparatusStore& source,
                                int32_t sourceBox) {
  if (sourceBox < 0 || sourceBox >= kBoxParts || source.terminals.placement[sourceBox].state <= 0) {
    MessageBeep(MB_OK);
    return 0;
  }
  const BoxRecord& moved = source.terminals.placement[sourceBox];
  BoxWorkState& w = BoxWork();
  w = BoxWorkState{};
  const int16_t height = std::max<int16_t>(moved.height, kBoxMinimumHeight);
  BoxWorkGeometrySet(column, row, moved.width, height / 5);
  int32_t frame = 0, rail = 0;
  w.place = logical::LogicalCellPlaceNumber(column, row, &frame, &rail);
  w.rail = rail;
  BoxMoveSource() = {&source, sourceBox};
  const int32_t result = BoxDeviceDataDialog();
  BoxMoveSource() = {};
  if (result == 0 || w.dialogState != 3) return 0;
  if (DeviceEdit().device == sourceDevice) {
    MessageBeep(MB_OK);
    return 0;
  }
  return 1;
}

int32_t BoxPartMoveStore(int32_t sourceDevice, const ApparatusStore& source, int32_t sourceBox) {
  if (sourceBox < 0 || sourceBox >= kBoxParts) return 0;
  const BoxRecord& moved = source.terminals.placement[sourceBox];
  BoxWorkState& w = BoxWork();
  // The moved box keeps what it showed.
  BoxDisplayOptions& options = BoxWorkOptions();
  options.switches = BoxLayoutFlagsUnpack({moved.designationBits, moved.pageNumberBits, moved.labelBits, moved.secondLabelBits});
  std::memcpy(options.name, moved.nominalText, sizeof options.name);
  ApparatusStore& target = Apparatus();
  TakeOverBoxTerminals(source.terminals, std::clamp<int32_t>(source.record.terminalCount, 0, kApparatusTerminals),
                       sourceBox, target.terminals,
                       std::clamp<int32_t>(target.record.terminalCount, 0, kApparatusTerminals), w.boxIndex);
  BoxTerminalMarksReset();
  w.caller = 0;
  if (!BoxPlacementStore()) return 0;
  SourceBoxRemove(sourceDevice, sourceBox);
  PageNumberRegister(BoxCurrentPage());
  return 1;
}

int32_t BoxPartMoveRun(int32_t column, int32_t row, int32_t sourceDevice, const ApparatusStore& source,
                       int32_t sourceBox) {
  if (BoxPartMoveTargetChoose(column, row, sourceDevice, source, sourceBox) != 1) return 0;
  return BoxPartMoveStore(sourceDevice, source, sourceBox);
}
