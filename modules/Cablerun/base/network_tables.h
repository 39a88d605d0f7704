// The routing network of a cable laying analysis: the places where cables end, the
// channels of the analysed pages, the straight channel pieces between their breaks and,
// for every two places joined by cables, the routes found through the channels. The
// tables are module-wide; only the analysis worker fills them (the report readers refill
// some later), so they carry no locks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cablelists/cable_ways.h"
#include "base/channel_element.h"
#include "base/place_element.h"
#include "win32.h"

#pragma pack(push, 1)

// The memory block of a growable table and its counters.
struct [[gnu::packed]] TableDescriptor {
  int32_t Handle;    // slot of the block's handle (the block itself is kept beside)
  int32_t Capacity;  // rows before the block must grow; it holds one spare more
  int32_t Count;
  int32_t Current;   // per table: the selected pair, the selected route, the branch position
};
static_assert(sizeof(TableDescriptor) == 16);

// One straight piece of a channel between two of its breaks: the parts report's entry,
// laid out once in the cable lists library.
using ChanelSegment = cablelists::cableways::ChanelSegment;
static_assert(offsetof(ChanelSegment, End) == 33);
static_assert(offsetof(ChanelSegment, VerticalOffset) == 57);

#pragma pack(pop)

constexpr uint8_t kSegmentWhole = 0x01;
constexpr uint8_t kSegmentFirst = 0x02;
constexpr uint8_t kSegmentLast = 0x04;
constexpr uint8_t kSegmentMiddle = 0x08;
constexpr uint8_t kSegmentAtPlace = 0x10;
constexpr uint8_t kSegmentPlaceAbove = 0x20;

// Place row states (the place table's `state`, beside the bits of the place list).
constexpr uint8_t kPlaceNamedByCable = 0x01;
constexpr uint8_t kPlaceSymbolCollected = 0x04;
constexpr uint8_t kPlaceConnected = 0x10;
constexpr uint8_t kPlaceAddChannelDepth = 0x20;

// One channel of the analysed pages.
struct ChanelTableRow {
  ChanelElement Element;
  int32_t RecordAddress;
  int32_t Page;
};

// One route of a place pair: channel pieces in travel order from the first place.
struct ChanelPath {
  TableDescriptor Segments;  // Current: leading pieces shared with the route it came from
  double Length;
  double DirectionChange;
  int32_t* SegmentRows;
};

// Two connected places that share cables, with their routes and cables.
struct PlacePair {
  int16_t PlaceA;
  int16_t PlaceB;
  TableDescriptor Paths;     // Current: the route the cable-ways dialogs chose
  ChanelPath* PathRows;
  TableDescriptor Cables;
  int32_t* CableRows;        // cable list indexes
};

// The place table of the analysis is the module's place table (base/place_element.h):
// a row is a place record followed by the row's state, page, position and angle.
using CableEndPlace = PlaceEntry;

struct NetworkTables {
  TableDescriptor channels{};
  ChanelTableRow* channelRows = nullptr;
  TableDescriptor segments{};
  ChanelSegment* segmentRows = nullptr;
  TableDescriptor pairs{};
  PlacePair* pairRows = nullptr;
  int32_t analysedPageCount = 0;  // AnalysedPageCount: pages 1 .. count - 1 are analysed
  bool tooManyChannelsTold = false;  // the log said once in this run that channels were left out
};
NetworkTables& Network();

inline PlaceEntryArray& CableEndPlaceTable() { return PlaceTable(); }
inline CableEndPlace& PlaceRow(int32_t i) { return PlaceTable().entries[i]; }

// Room for one more row behind `rows` (null: a new block of growBy + 1 rows; a full
// block grows by growBy rows, or by its capacity when that is more). 0 done, 1 out of
// memory: the keep-running word is cleared so that the analysis stops. The caller writes
// row Count and then counts it.
int TableReserve(TableDescriptor* d, void** rows, int rowSize, int growBy);
template <typename Row>
int TableReserve(TableDescriptor* d, Row** rows, int growBy) {
  void* p = *rows;
  const int r = TableReserve(d, &p, static_cast<int>(sizeof(Row)), growBy);
  *rows = static_cast<Row*>(p);
  return r;
}
// Frees the block and clears the descriptor and the row pointer.
void MemBlockFreeClear(TableDescriptor* d, void** rows);
template <typename Row>
void MemBlockFreeClear(TableDescriptor* d, Row** rows) {
  void* p = *rows;
  MemBlockFreeClear(d, &p);
  *rows = nullptr;
}
// A route's table of `count` pieces, taken from blocks shared by many routes (a block of
// its own for each route would cost more than the search that finds it); the descriptor
// as `TableReserve` leaves a new table of `count` rows. The blocks go with the pair
// table. 0 done, 1 out of memory (the analysis stops).
int RoutePiecesReserve(TableDescriptor* d, int32_t** rows, int32_t count);
// Every route list and cable list of the pairs, then the pair table.
void FreePlacePairTable();
// The channel, segment and pair tables and the place table emptied.
void FreeNetworkTables();

// The sort comparator of place names: 35-byte slots of `names` picked through the sort
// index table `order`, compared in natural order (digit runs by value).
int PlaceNameCompare(const char* names, const int32_t* order, int32_t i, int32_t j);
