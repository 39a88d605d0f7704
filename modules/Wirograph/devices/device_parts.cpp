// The device part utilities of the device dialogs and the type change.
#include "devices/device_parts.h"

#include <algorithm>

#include "base_utils.h"

using namespace modulekit;

namespace {

// The graphic base's comparison answers 1 for equal bytes (and for nothing to compare).
bool BytesDiffer(const void* a, const void* b, int32_t length) { return IsDifferenceInThis(a, b, length) == 0; }

constexpr float kStep = 5.0f;

// The shift of variant 0 for a direction; each further variant turns it a quarter turn
// counter-clockwise, as the variants are the quarter turns of the symbol.
void ShiftOfVariant0(uint8_t direction, float* x, float* y) {
  *x = 0;
  *y = 0;
  if (direction == kShiftLeft) *x = -kStep;
  else if (direction == kShiftUp) *y = kStep;
  else if (direction == kShiftRight) *x = kStep;
  else *y = -kStep;
}

int32_t Clamped(int16_t count, int32_t most) { return std::clamp<int32_t>(count, 0, most); }

// The first `count` records of the working copy against the device's.
template <class Record>
int32_t RecordsChanged(const Record* working, const Record* device, int16_t count, int32_t most) {
  const int32_t bytes = Clamped(count, most) * static_cast<int32_t>(sizeof(Record));
  return BytesDiffer(working, device, bytes) ? 1 : 0;
}

}  // namespace

void FrameRecordShift(SymbolDataRecord& record, uint8_t direction) {
  float dx = 0, dy = 0;
  ShiftOfVariant0(direction, &dx, &dy);
  const int32_t connections = Clamped(record.terminalCount, 16);
  for (int v = 0; v < 4; ++v) {
    record.x1[v] += dx;
    record.y1[v] += dy;
    record.x2[v] += dx;
    record.y2[v] += dy;
    for (int32_t k = 0; k < connections; ++k) {
      record.terminal[k].point[v][0] += dx;
      record.terminal[k].point[v][1] += dy;
    }
    const float turnedX = -dy, turnedY = dx;
    dx = turnedX;
    dy = turnedY;
  }
}

int32_t AppendedTypeOfPart(const ApparatusRecord& record, int32_t index, int32_t terminal, int32_t* out) {
  if (record.groupType[0] <= 0) return 0;
  int32_t start = terminal ? record.tableBStart : record.tableAStart;
  if (index < start) {
    if (!terminal) return 0;
    *out = -2;
    return 1;
  }
  for (int32_t i = 0; i < kApparatusGroups; ++i) {
    if (record.groupType[i] <= 0) return 0;
    const int32_t count = terminal ? record.tableB[i] : record.tableA[i];
    if (count <= 0) continue;
    if (index < start + count) {
      *out = i;
      return 1;
    }
    start += count;
  }
  *out = -1;
  return 0;
}

DeviceWorkingCopies& DeviceWorking() {
  static DeviceWorkingCopies copies;
  return copies;
}

int32_t SymbolRecordsChanged() {
  const ApparatusStore& device = Apparatus();
  return RecordsChanged(DeviceWorking().symbols, device.symbols.symbol, device.record.symbolCount, kApparatusSymbols);
}

int32_t TerminalRecordsChanged() {
  const ApparatusStore& device = Apparatus();
  return RecordsChanged(DeviceWorking().terminals, device.terminals.point, device.record.terminalCount,
                        kApparatusTerminals);
}
