// The refresh's device list and the release of a device number.
#include "baydevices/refresh_devices.h"

#include <vector>

#include "plans/device_signs.h"

using namespace modulelib;

namespace baydevices {

namespace {

struct RefreshDevices {
  std::vector<CommunicationDeviceEntry> entries;
  size_t next = 0;
  bool haveLast = false;
};
RefreshDevices& List() {
  static RefreshDevices list;
  return list;
}

bool Inside(double px, double py, double x, double y, double w, double h) {
  return px >= x && px <= x + w && py >= y && py <= y + h;
}

}  // namespace

void RefreshDeviceAppend(CommunicationDeviceEntry entry) { List().entries.push_back(entry); }

void RefreshDeviceListClear() {
  List().entries.clear();
  RefreshDeviceRewind();
}

void RefreshDeviceRewind() {
  List().next = 0;
  List().haveLast = false;
}

int32_t RefreshDeviceNext(CommunicationDeviceEntry* out) {
  RefreshDevices& list = List();
  if (list.next >= list.entries.size()) return 0;
  if (out) *out = list.entries[list.next];
  ++list.next;
  list.haveLast = true;
  return 1;
}

int32_t RefreshDeviceSetPosition(uint8_t flag, double x, double y) {
  RefreshDevices& list = List();
  if (!list.haveLast || list.next == 0 || list.next > list.entries.size()) return 0;
  CommunicationDeviceEntry& entry = list.entries[list.next - 1];
  entry.positioned = flag;
  entry.x = x;
  entry.y = y;
  return 1;
}

int32_t RefreshBoxOverlaps(double x, double y, double width, double height) {
  const double corners[4][2] = {{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  for (const CommunicationDeviceEntry& entry : List().entries) {
    if (!entry.positioned) continue;
    const double ex = entry.x, ey = entry.y;
    for (const auto& c : corners)
      if (Inside(c[0], c[1], ex, ey, width, height)) return 1;
  }
  return 0;
}

int32_t RefreshDeviceCount() { return static_cast<int32_t>(List().entries.size()); }

// The letter's group and number list of the field, the entry cleared, the list written
// back while another device uses it, else the letter's element and list item removed.
int32_t ReleaseDeviceSignNumber(const char* letter, int32_t device) {
  return RemoveDeviceFromSignList(letter, device) != 0 ? 1 : 0;
}

}  // namespace baydevices
