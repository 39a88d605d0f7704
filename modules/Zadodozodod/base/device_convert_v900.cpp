// The V9.00 layout of a field's device records.
#include "base/device_convert_v900.h"

#include <cstdio>
#include <cstring>
#include <vector>

#include "frame/worker.h"
#include "base/manager_state.h"
#include "segbase.h"
#include "stores/apparatus.h"

using namespace modulekit;

namespace {

constexpr int kDeviceLevel = 3;
constexpr int kDeviceMaximum = 4090;
constexpr int kTerminalGroups = 48;
constexpr int kOldFirstGroupSegment = 52;
constexpr int kNewFirstGroupSegment = 252;
constexpr int kOldExtraSegment = 100;
constexpr int kNewExtraSegment = 500;
constexpr int kSegmentRoom = 128000;

// An empty old segment is left as it is.
bool SegmentMove(int device, int from, int to, std::vector<uint8_t>& buffer) {
  int length = 0;
  if (DataBaseSegmensRead(kFieldUnit, kDeviceLevel, device, from, buffer.data(), kSegmentRoom, &length) < 0)
    return false;
  if (length <= 0) return true;
  if (DataBaseSegmensWrite(kFieldUnit, kDeviceLevel, device, to, buffer.data(), length) < 0) return false;
  return DataBaseSegmensWrite(kFieldUnit, kDeviceLevel, device, from, buffer.data(), 0) >= 0;
}

}  // namespace

int ConvertDeviceSegmentsV900(HWND progress) {
  std::vector<uint8_t> buffer(kSegmentRoom);
  int slots = 0;
  if (GetHiearcElems(kFieldUnit, kDeviceLevel, &slots) < 0) return 1;
  const int last = slots < kDeviceMaximum ? slots : kDeviceMaximum;
  for (int device = 1; device <= last; ++device) {
    if (!KeepRunning()) return 1;
    int segments = 0;
    std::vector<int> lengths(kNewExtraSegment + 1);
    if (DataBaseGetSegmens(kFieldUnit, kDeviceLevel, device, &segments, lengths.data(),
                           static_cast<int>(lengths.size())) < 0)
      return 1;
    if (segments <= 2 || ApparatusRecordRead(kFieldUnit, device, 1, 1) != 0) continue;
    ApparatusStore& store = Apparatus();
    if (progress) {
      char status[96];
      std::snprintf(status, sizeof status, "-%.*s %.*s", 20, store.record.designation, 30, store.record.typeText);
      SetDlgItemTextA(progress, kProgressStatusItem, status);
    }
    if (ApparatusRecordWrite(kFieldUnit, device, 1, 1, 1) != 0) return 1;
    const bool extra = segments == kOldExtraSegment;
    // A device converted before keeps its segment 500: the count only grows.
    const int wanted = extra ? kNewExtraSegment : kNewExtraSegment - 1;
    if (segments < wanted && DataBaseSetSegmens(kFieldUnit, kDeviceLevel, device, wanted) < 0) return 1;
    for (int k = 0; k < kTerminalGroups; ++k) {
      if (store.terminals.placement[k].state <= 0) continue;
      if (!SegmentMove(device, kOldFirstGroupSegment + k, kNewFirstGroupSegment + k, buffer)) return 1;
    }
    if (extra && !SegmentMove(device, kOldExtraSegment, kNewExtraSegment, buffer)) return 1;
  }
  return 0;
}
