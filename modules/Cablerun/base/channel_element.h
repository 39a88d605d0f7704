// A cable channel as the drawing keeps it: the element "KabelChanel" of graphic type
// 88002 with its blocks "ChanelData", "ChanelGraphics" and "Consign", and the record
// that holds the three end to end in memory. Points of the outline and of the breaks
// are in the channel's own coordinates: the origin at the start point, x along the axis
// towards the end point, y across (positive counter-clockwise of the axis).
#pragma once

#include <cstddef>
#include <cstdint>

#include "base/channel_standard.h"

#pragma pack(push, 1)

// A gap in one side line where another channel joins it, or a place connected to the
// channel.
struct [[gnu::packed]] ChanelBreak {
  uint8_t kind;      // 1 negative side, 2 positive side; 4, 8 a place break
  uint8_t open;      // bit 0: the side line is interrupted
  double position;   // channel x of the joining channel's axis
  double gapStart;
  double gapEnd;
  int32_t place;
};
static_assert(sizeof(ChanelBreak) == 30);
static_assert(offsetof(ChanelBreak, position) == 2);
static_assert(offsetof(ChanelBreak, gapStart) == 10);
static_assert(offsetof(ChanelBreak, gapEnd) == 18);
static_assert(offsetof(ChanelBreak, place) == 26);

constexpr int32_t kChanelBreakSlots = 17;
constexpr int32_t kChanelBreaksHeld = 16;

// End flag bits (of the start end with P1, P3 and (0, 0); of the far end with P5, P7
// and (length, 0)).
constexpr uint8_t kEndNegativeCap = 1;
constexpr uint8_t kEndPositiveCap = 2;
constexpr uint8_t kEndNegativeCorner = 4;
constexpr uint8_t kEndPositiveCorner = 8;
constexpr uint8_t kEndButts = 16;

struct [[gnu::packed]] ChanelPoint {
  double x, y;
};
static_assert(sizeof(ChanelPoint) == 16);

struct [[gnu::packed]] ChanelData {
  char version[6];
  double start[2];
  double end[2];
  double angle;        // the negated direction angle of the axis, degrees
  double length;
  double zStart;
  double zEnd;
  uint8_t startFlags;
  uint8_t farFlags;
  ChanelPoint p[8];    // P0..P7
  int32_t breakCount;
  ChanelBreak breaks[kChanelBreakSlots];
  uint8_t zero[2];
};
static_assert(sizeof(ChanelData) == 716);
static_assert(offsetof(ChanelData, start) == 6);
static_assert(offsetof(ChanelData, end) == 22);
static_assert(offsetof(ChanelData, angle) == 38);
static_assert(offsetof(ChanelData, length) == 46);
static_assert(offsetof(ChanelData, zStart) == 54);
static_assert(offsetof(ChanelData, zEnd) == 62);
static_assert(offsetof(ChanelData, startFlags) == 70);
static_assert(offsetof(ChanelData, farFlags) == 71);
static_assert(offsetof(ChanelData, p) == 72);
static_assert(offsetof(ChanelData, breakCount) == 200);
static_assert(offsetof(ChanelData, breaks) == 204);
static_assert(offsetof(ChanelData, zero) == 714);

// One channel in memory: its data, then its graphics and cable assignment blocks, which
// are laid out as a channel standard is (the standard a new channel copies).
struct [[gnu::packed]] ChanelElement {
  ChanelData data;
  ChannelStandard settings;
};
static_assert(sizeof(ChanelElement) == 5571);
static_assert(offsetof(ChanelElement, settings) == 716);
static_assert(offsetof(ChanelElement, settings) + offsetof(ChannelStandard, consign) == 1779);

// The older single block, read and converted only.
struct [[gnu::packed]] ChanelBlockV810 {
  char version[6];
  uint8_t geometry[64];     // as ChanelData 6..69
  uint8_t flags[2];
  uint8_t outline[128];     // P0..P7
  uint8_t drawing[1025];    // as ChanelGraphics 6..1030
  uint8_t older[608];
  int32_t breakCount;
  ChanelBreak breaks[kChanelBreakSlots];
  uint8_t reserved[2];
};
static_assert(sizeof(ChanelBlockV810) == 2349);
static_assert(offsetof(ChanelBlockV810, drawing) == 200);
static_assert(offsetof(ChanelBlockV810, older) == 1225);
static_assert(offsetof(ChanelBlockV810, breakCount) == 1833);
static_assert(offsetof(ChanelBlockV810, breaks) == 1837);

#pragma pack(pop)

constexpr int32_t kChanelGroupType = 88002;
constexpr char kChanelElementName[] = "KabelChanel";

// The side line distances: the positive side's is the standard's left half width.
inline int32_t SideDistPos(const ChanelElement& c) { return c.settings.leftHalfWidth; }
inline int32_t SideDistNeg(const ChanelElement& c) { return c.settings.rightHalfWidth; }
// The y of the positive (P2) and the negative (P0) side line.
inline double PositiveLineY(const ChanelElement& c) { return c.data.p[2].y; }
inline double NegativeLineY(const ChanelElement& c) { return c.data.p[0].y; }

// The element built around the live records of the current record buffer.
void WriteChannelElementData(const ChanelElement& channel);
// The blocks of the group just read (its header in the group header buffer): 1 read, 0
// no readable channel (the record all zero).
int32_t ReadChannelElementData(ChanelElement& channel);
// The older block converted: 0 done, 1 missing or of another version.
int32_t ReadChanelGrafikAttributum_V810(ChanelElement& channel);
