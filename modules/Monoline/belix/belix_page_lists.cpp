// The lists of the compiled single-line drawing, as plain module-wide arrays.
#include "belix/belix_page_lists.h"

#include <cmath>
#include <cstddef>

namespace {

constexpr double kSamePoint = 0.01;

template <typename Entry>
struct WalkedList {
  std::vector<Entry> entries;
  size_t position = 0;
  const Entry* Next() { return position < entries.size() ? &entries[position++] : nullptr; }
  void Clear() {
    entries.clear();
    position = 0;
  }
};

WalkedList<MainRailEntry> g_rails;
WalkedList<WireEntry> g_wires;
WalkedList<ConnectDotEntry> g_dots;
WalkedList<PageDeviceEntry> g_devices;
size_t g_savedDevicePosition = 0;

std::vector<PagePoint> Points(int32_t count, const double* points) {
  std::vector<PagePoint> out;
  if (points == nullptr) return out;
  for (int32_t i = 0; i < count && i < kRailChainPoints; ++i) out.push_back({points[2 * i], points[2 * i + 1]});
  return out;
}

bool Same(const PagePoint& a, const PagePoint& b) {
  return std::fabs(a.x - b.x) <= kSamePoint && std::fabs(a.y - b.y) <= kSamePoint;
}

// b joined onto a when one of a's ends meets one of b's; false when they do not meet
// or the joined chain would be too long.
bool Join(std::vector<PagePoint>& a, std::vector<PagePoint> b) {
  if (a.empty() || b.empty() || a.size() + b.size() - 1 > static_cast<size_t>(kRailChainPoints)) return false;
  if (Same(a.back(), b.back()) || Same(a.front(), b.front())) {
    std::vector<PagePoint> reversed(b.rbegin(), b.rend());
    b.swap(reversed);
  }
  if (Same(a.back(), b.front())) {
    a.insert(a.end(), b.begin() + 1, b.end());
    return true;
  }
  if (Same(b.back(), a.front())) {
    b.insert(b.end(), a.begin() + 1, a.end());
    a.swap(b);
    return true;
  }
  return false;
}

}  // namespace

void MainRailAdd(int32_t busBar, int32_t count, const double* points) {
  g_rails.entries.push_back({busBar, Points(count, points)});
}
void WireListAdd(int32_t field, int32_t count, const double* points) {
  g_wires.entries.push_back({field, Points(count, points)});
}
void ConnectDotAdd(int32_t field, int32_t kind, double x, double y) {
  g_dots.entries.push_back({field, kind, {x, y}});
}
void PageDeviceAdd(const PageDeviceEntry& entry) { g_devices.entries.push_back(entry); }

void MainRailListRewind() { g_rails.position = 0; }
const MainRailEntry* MainRailListNext() { return g_rails.Next(); }
void WireListRewind() { g_wires.position = 0; }
const WireEntry* WireListNext() { return g_wires.Next(); }
void ConnectDotListRewind() { g_dots.position = 0; }
const ConnectDotEntry* ConnectDotListNext() { return g_dots.Next(); }
void PageDeviceListRewind() { g_devices.position = 0; }
const PageDeviceEntry* PageDeviceListNext() { return g_devices.Next(); }
void PageDeviceListPositionSave() { g_savedDevicePosition = g_devices.position; }
void PageDeviceListPositionRestore() { g_devices.position = g_savedDevicePosition; }

void MainRailChainsJoin() {
  std::vector<MainRailEntry>& rails = g_rails.entries;
  for (bool joined = true; joined;) {
    joined = false;
    for (size_t i = 0; i < rails.size() && !joined; ++i)
      for (size_t j = i + 1; j < rails.size() && !joined; ++j) {
        if (rails[i].busBar != rails[j].busBar || !Join(rails[i].points, rails[j].points)) continue;
        rails.erase(rails.begin() + static_cast<std::ptrdiff_t>(j));
        joined = true;
      }
  }
  g_rails.position = 0;
}

void MainRailListClear() { g_rails.Clear(); }
void WireListClear() { g_wires.Clear(); }
void ConnectDotListClear() { g_dots.Clear(); }
void PageDeviceListClear() {
  g_devices.Clear();
  g_savedDevicePosition = 0;
}
