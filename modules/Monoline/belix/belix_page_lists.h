// The lists of the compiled single-line drawing that the BELIX export walks: the drawn
// bus bar chains, the connecting wires, the connection and branch points of the fields
// and the placed devices. The voltage-level classification of the drawing fills them;
// each list keeps one walk position, and the device list one saved position besides,
// so that a nested walk over the members of an enclosed device can resume the outer one.
#pragma once

#include <cstdint>
#include <vector>

constexpr int kRailChainPoints = 256;

struct PagePoint {
  double x = 0, y = 0;
};

struct MainRailEntry {
  int32_t busBar = 0;              // 0-based bus bar index
  std::vector<PagePoint> points;   // at most kRailChainPoints
};
struct WireEntry {
  int32_t field = 0;               // 0-based field index
  std::vector<PagePoint> points;
};
constexpr int32_t kConnectDotOnBusBar = 1, kConnectDotOnWire = 2;
struct ConnectDotEntry {
  int32_t field = 0;
  int32_t kind = 0;                // kConnectDotOnBusBar or kConnectDotOnWire
  PagePoint at;
};
struct PageDeviceEntry {
  int32_t field = 0;
  int32_t kind = 0;                // BELIX element kind
  int32_t apparatus = 0;
  int32_t enclosedFlags = 0;       // 2 an enclosed device's frame, 3 one of its members
  int32_t enclosing = 0;           // a member's enclosed device, else 0
  double x = 0, y = 0, angle = 0;
};

// Appends; a chain beyond kRailChainPoints keeps its first points.
void MainRailAdd(int32_t busBar, int32_t count, const double* points);
void WireListAdd(int32_t field, int32_t count, const double* points);
void ConnectDotAdd(int32_t field, int32_t kind, double x, double y);
void PageDeviceAdd(const PageDeviceEntry& entry);

// Walks: Rewind starts over, Next gives the following entry or null at the end.
void MainRailListRewind();
const MainRailEntry* MainRailListNext();
void WireListRewind();
const WireEntry* WireListNext();
void ConnectDotListRewind();
const ConnectDotEntry* ConnectDotListNext();
void PageDeviceListRewind();
const PageDeviceEntry* PageDeviceListNext();
// One saved walk position: a second save overwrites the first.
void PageDeviceListPositionSave();
void PageDeviceListPositionRestore();

// Chains of one bus bar that meet end to end become one (up to kRailChainPoints points).
void MainRailChainsJoin();

void MainRailListClear();
void WireListClear();
void ConnectDotListClear();
void PageDeviceListClear();
