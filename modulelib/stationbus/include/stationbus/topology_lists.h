// The topology of a single-line page as its evaluation collects it: the distinct points
// (dots), the busbars, connecting wires and device symbol lines as chains of dot
// numbers, the connection dots, the crossings of device lines, and, for a whole export
// run, the connectivity nodes and the devices taking part in the export. Each list is
// one module-wide array; the lists with an iterator keep a read position and the size
// taken when they were rewound. Faults of the drawing are logged with the caller's
// message id, broken dot references as "System Error" lines of the analysis error list
// (the check log lines and their context are in evaluation/check_log.h).
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "frame/geometry.h"

namespace stationbus {

constexpr int kDotChainCapacity = 256;
constexpr double kTopologyTolerance = 0.01;

// The dot numbers of a chain. A page's wires mostly hold two or three dots, and a list
// of tens of thousands of them is read whole by every pass: a short chain keeps its
// dots in its entry, a longer one (up to kDotChainCapacity) in memory of its own, and
// an entry is one cache line instead of a kilobyte. Room for a number is made by
// `Reserve`; the numbers past the chain's count are 0 until written.
class ChainDots {
 public:
  static constexpr int kInline = 8;
  int32_t& operator[](int i) { return data()[i]; }
  const int32_t& operator[](int i) const { return data()[i]; }
  int32_t* data() { return spill_.empty() ? inline_ : spill_.data(); }
  const int32_t* data() const { return spill_.empty() ? inline_ : spill_.data(); }
  // Room for the first `count` numbers (at most kDotChainCapacity), those held kept.
  void Reserve(int count);

 private:
  int32_t inline_[kInline] = {};
  std::vector<int32_t> spill_;
};

// One busbar, wire or device line: `count` dot numbers in use (0: emptied by a merge).
// An entry starts a cache line, so that reading a chain's first dots reads one line.
struct alignas(64) DotChain {
  int16_t id = 0;
  int16_t count = 0;
  ChainDots dot;
};

#pragma pack(push, 1)

struct [[gnu::packed]] ConnectDot {
  int16_t field;   // the field index of the field holding the dot
  uint8_t kind;    // kConnectDotFree, kConnectDotOnRail, kConnectDotOnWire
  int32_t dot;
};
static_assert(sizeof(ConnectDot) == 7);
static_assert(offsetof(ConnectDot, dot) == 3);
constexpr uint8_t kConnectDotFree = 0, kConnectDotOnRail = 1, kConnectDotOnWire = 2;

struct [[gnu::packed]] LineCrossing {
  int16_t device;     // the owner of the symbol line
  int16_t other;      // kCrossingRail, kCrossingWire, or another device's number
  uint8_t atEnd;      // within FLT_DELTA of an end of the device line's segment
  double x, y;
  uint8_t resolved;
  double resolvedX, resolvedY;
};
static_assert(sizeof(LineCrossing) == 38);
static_assert(offsetof(LineCrossing, x) == 5);
static_assert(offsetof(LineCrossing, resolved) == 21);
static_assert(offsetof(LineCrossing, resolvedX) == 22);
constexpr int16_t kCrossingRail = -1, kCrossingWire = -2;

struct [[gnu::packed]] NodeEntry {
  uint8_t group;       // busbar index of a busbar node, else field index
  uint8_t status;      // voltage level 0..11, 255 none
  char name[17];
  char text2[37];
  char text3[37];
  uint8_t kind;        // kNodeRail, kNodeWire, kNodeJunction
  int32_t number;      // within its group
  int32_t rowId;       // IEC_S_CONNECTIVITYNODE row, 0 until stored
  int16_t page;
  double x, y;
};
static_assert(sizeof(NodeEntry) == 120);
static_assert(offsetof(NodeEntry, kind) == 93);
static_assert(offsetof(NodeEntry, number) == 94);
static_assert(offsetof(NodeEntry, page) == 102);
static_assert(offsetof(NodeEntry, x) == 104);
constexpr uint8_t kNodeRail = 1, kNodeWire = 2, kNodeJunction = 3;

constexpr int kSsdTerminals = 4;
struct [[gnu::packed]] SsdElement {
  uint8_t flags;             // kSsdPrimary, kSsdOtherDevice, kSsdExported
  uint8_t fieldIndex;
  char fieldName[37];
  char fieldTitle2[37];
  uint8_t fieldNumber;
  int8_t voltageLevel;
  char fieldIdentifier[17];
  char placeDesignation[34];
  char deviceName[17];
  int16_t deviceNumber;
  char equipmentType[4];     // "CBR", "PTW", ...
  char deviceText[37];
  char deviceDescription[32];
  int32_t terminalNode[kSsdTerminals];   // 1-based into the node list, 0 none
  double terminalPoint[kSsdTerminals][2];
  int16_t terminalPage[kSsdTerminals];   // 0: the slot is free and ends the list
  int16_t symbolPage;
  double symbolX, symbolY;
};
static_assert(sizeof(SsdElement) == 327);
static_assert(offsetof(SsdElement, deviceNumber) == 146);
static_assert(offsetof(SsdElement, terminalNode) == 221);
static_assert(offsetof(SsdElement, symbolX) == 311);
constexpr uint8_t kSsdPrimary = 0x01, kSsdOtherDevice = 0x02, kSsdExported = 0x80;

#pragma pack(pop)

// A read position and the list size taken by the rewind.
struct ListCursor {
  size_t position = 0;
  size_t size = 0;
};

// A device placed on the page: its field index, kind, apparatus number, enclosed flags
// (2 an enclosed device's frame, 3 one of its members), the enclosing device of a member
// (else 0), and where and how turned its symbol stands.
struct PageDeviceEntry {
  int32_t field = 0;
  int32_t kind = 0;
  int32_t apparatus = 0;
  int32_t enclosedFlags = 0;
  int32_t enclosing = 0;
  double x = 0, y = 0, angle = 0;
};

struct TopologyLists {
  std::vector<modulekit::GeoPoint> dots;
  std::vector<DotChain> rails, wires, deviceLines;
  std::vector<ConnectDot> connectDots;
  std::vector<LineCrossing> crossings;
  std::vector<NodeEntry> nodes;
  std::vector<SsdElement> elements;
  std::vector<PageDeviceEntry> devices;
  ListCursor railCursor, wireCursor, lineCursor, connectDotCursor, nodeCursor, elementCursor;
  size_t devicePosition = 0, savedDevicePosition = 0;
  double fltDelta = 0.01;   // "FLT_DELTA" of the evaluation settings
  int32_t draw = 0;         // "Draw" of the evaluation settings: markers onto the pages
  int32_t thinLine = 1;     // "ThinLine": symbol lines of width index 0 are not taken
  int32_t solidOnly = 1;    // "Continue": only solid symbol lines are taken
  double smallRadius = 1.5; // "SmallRadius": smaller arcs and ellipses are not taken
};
TopologyLists& Topology();

// Room in the page's lists, and in the grids that search them, for a page of `busbars`
// busbar and `wires` wire polylines and `connectDots` connection dots, so that the
// walk's adds neither copy a list nor make a grid's table again as they grow; a call
// starts a page, whose grids are made anew in the memory the pages before left.
void PageListsReserve(size_t busbars, size_t wires, size_t connectDots);

// Dots.
int32_t DotAddOrFind(double x, double y);
int DotGet(int32_t number, modulekit::GeoPoint* out);
void DotListClear();

// Busbars (id the busbar index), wires (id the field index or -1) and device lines (id
// the device number): 0 added, 1 not added because every segment is drawn already or
// the polyline has fewer than two points. `points` holds x, y pairs.
int MainRailAdd(int busbar, int count, const double* points, int page, int32_t messageId, int locationKind);
int WireAdd(int field, int count, const double* points, int page, int32_t messageId, int locationKind);
int DeviceLineAdd(int device, int fieldNumber, int page, int count, const double* points, int32_t messageId);
// The same insertion of a busbar or wire as the page checks ask it: non-zero when a
// coinciding segment was reported. The chain is added unless every segment coincides;
// fewer than two points add and report nothing.
int MainRailListAdd(int busbar, int count, const double* points, int page, int32_t messageId, int locationKind);
int WireListAdd(int field, int count, const double* points, int page, int32_t messageId, int locationKind);
// The segments of a chain, ended at a broken dot reference.
using Segment = std::pair<modulekit::GeoPoint, modulekit::GeoPoint>;
std::vector<Segment> ChainSegments(const DotChain& chain);
void MainRailRewind();
void WireRewind();
void DeviceLineRewind();
// The next chain's id, count and points (x, y pairs, room for 256); 0 at the end or at a
// broken dot reference.
int MainRailNext(int16_t* id, int* count, double* points);
int WireNext(int16_t* id, int* count, double* points);
int DeviceLineNext(int16_t* device, int* count, double* points);
void MainRailListClear();
void WireListClear();
void DeviceLineListClear();

// Busbar chains of one busbar that meet end to end become one (at most 256 dots); a
// chain joined onto another is left empty.
void MainRailChainsJoin();
// Busbar points outside the rectangle (a minimum above its maximum: no rectangle) are
// reported with `outsideMessage`, points that chains of two busbars share with
// `sharedMessage`, each with the busbar's name and code and the point.
void MainRailPointsCheck(double xMin, double yMin, double xMax, double yMax, int32_t outsideMessage,
                         int32_t sharedMessage);
// The message with the location lines of a busbar: the page, the busbar's name and code
// (not for a busbar below 0), the layer's name and every point of the polyline, located
// with kind 6 when `locationFlag` is set, else 3; the caller's error flag is set.
void BusWireLogError(int32_t* errorFlag, int32_t messageId, int page, int busbar, int32_t layer, int count,
                     const double* points, int locationFlag);

// Wires that meet end to end at a point without a connection dot become one wire, and
// their collinear middle dots go; two lines of one device that share an end become one.
void MergeWires();
void MergeDeviceLines();

// Connection dots: 0 added, 1 one lies there already (logged with the message id).
int ConnectDotAdd(int field, double x, double y, int page, int32_t messageId, int locationKind);
// The dots on a busbar, then those on a wire, get their kind; the rest are reported.
void ConnectDotClassify(int page, int32_t messageId, int errorFlag);
void ConnectDotRewind();
int ConnectDotNext(ConnectDot* out);
void ConnectDotListClear();

// 1 added, 0 the same device and partner cross there already.
int CrossingAdd(int16_t device, int16_t other, uint8_t atEnd, double x, double y);
void CrossingListClear();

// A node of the kind and group at the point of the page, without a voltage level yet.
NodeEntry NodeMake(modulekit::GeoPoint p, int page, uint8_t kind, int group);
// A node where the page has none yet within FLT_DELTA.
void NodeAdd(const NodeEntry& node);
// While one lives, NodeAdd finds a listed node near the new one through a grid of the
// nodes instead of a walk over the whole list: for a run of adds in which nothing else
// changes the node list. `adds`: about how many nodes the run may add, room for them.
class NodeAddIndex {
 public:
  explicit NodeAddIndex(size_t adds = 0);
  ~NodeAddIndex();
  NodeAddIndex(const NodeAddIndex&) = delete;
  NodeAddIndex& operator=(const NodeAddIndex&) = delete;
};
int NodeRewind();
int NodeNext(NodeEntry* out);
int NodeGet(int index, NodeEntry* out);
// The names and the status of the node last read by `NodeNext`; null keeps a text.
void NodeSetNames(const char* name, const char* text2, const char* text3);
void NodeSetStatus(uint8_t status);
void NodeListClear();

// The devices of the page: appended, walked (0 at the end), emptied. One walk position
// can be saved and set back, so that a nested walk resumes the outer one; a second save
// overwrites the first.
void PageDeviceAdd(const PageDeviceEntry& entry);
void PageDeviceListRewind();
int PageDeviceListNext(PageDeviceEntry* out);
void PageDeviceListPositionSave();
void PageDeviceListPositionRestore();
void PageDeviceListClear();

void SsdElementAdd(const SsdElement& element);
void SsdElementRewind();
int SsdElementNext(SsdElement* out);
// ORs bits into the flags of the element last read.
void SsdElementMark(uint8_t bits);
void SsdElementListClear();

}  // namespace stationbus
