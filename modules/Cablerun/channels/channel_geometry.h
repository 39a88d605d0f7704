// The geometry of joining channels: points in a channel's coordinates, the test of a
// point on a channel's body, fills compared, the break list of the side lines, and the
// channels met at the ends and along the body of a new channel.
#pragma once

#include <cstdint>

#include "base/channel_element.h"

// Junction kinds of the neighbour lists.
constexpr int32_t kJoinStartAtStart = 1;
constexpr int32_t kJoinEndAtStart = 2;
constexpr int32_t kJoinStartAtEnd = 4;
constexpr int32_t kJoinEndAtEnd = 8;
constexpr int32_t kJoinStartOnBody = 16;
constexpr int32_t kJoinEndOnBody = 32;

// The channels met at one end of a channel.
struct ChanelNeighbourList {
  int32_t count;
  ChanelElement channels[8];
  int32_t kinds[8];
  int32_t addresses[8];
};
// The channels whose start or end lies on the body of a channel.
struct ChanelTouchList {
  int32_t count;
  ChanelElement channels[16];
  int32_t kinds[16];
  int32_t addresses[16];
};

// World point p in the channel's coordinates, y put on the side line of p's side.
// clampMode 1: x within 0 .. length + 100000; 0: within -100000 .. length; else free.
void ChanelLocalPoint(const ChanelElement& channel, int32_t clampMode, const double p[2], double out[2]);
// The foot of p on a-b; 0 off the body (strict) or too far, 1 on the negative side, 2 on
// the positive side of a channel from a to b.
int32_t PointOnChanelBody(const double a[2], const double b[2], const double p[2], int32_t strict, double distPos,
                          double distNeg, double foot[2]);
// 0 when two channels' fills look the same, else 1.
int32_t ChanelFillDiffers(uint8_t fillA, const BrushAttrib& brushA, uint8_t fillB, const BrushAttrib& brushB);
// 1 when the list is full (nothing changes), else 0; a break outside the channel is
// dropped.
int32_t InsertChanelBreak(ChanelElement& channel, const ChanelBreak& add);
void RemoveChanelBreaksAt(ChanelElement& channel, double x);
// The channels of the current drawing met by a new channel from `start` to `end`.
void CollectChanelNeighbours(const double start[2], const double end[2], ChanelNeighbourList* startList,
                             ChanelNeighbourList* farList, int32_t skipAddress, ChanelTouchList* touchList,
                             double touchDist);
// The neighbours of one end on either side of the new channel (whichEnd 1 the start
// list, 8 the far list).
void AnalyseChanelJunction(const ChanelNeighbourList& list, const double start[2], const double end[2],
                           int32_t whichEnd, int32_t& first, int32_t& second);
// The meeting point of two side lines (each given by two world points): 1 met, 0 parallel.
int32_t SideLineIntersection(const double a1[2], const double b1[2], const double a2[2], const double b2[2],
                             double out[2]);
// A channel-coordinate point in the world.
void ChanelWorldPoint(const ChanelElement& channel, double x, double y, double out[2]);
// The end point of a drawn channel's group (its header just read).
void ChanelGroupEnds(double start[2], double end[2], double& distPos, double& distNeg);
