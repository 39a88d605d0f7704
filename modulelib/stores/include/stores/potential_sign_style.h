// The style of the potential signs (160 bytes at offset 8996 of "Project.Sta"): edited by
// the circuit diagram settings, drawn beside the wires of the circuit diagram pages.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

#pragma pack(push, 1)

namespace modulekit {

struct [[gnu::packed]] PotentialSignRecord {
  int32_t flags;          // 0 frame, 1 fill, 2 marked fill, 3 rounded, 4 fixed size, 5 leader, 6 tick
  TextAttrib text;
  LineAttrib frame;
  LineAttrib leader;
  LineAttrib tick;
  int32_t fillColour;
  int32_t markedFillColour;
  double gap;
  double radius;
  double fixedWidth;
  double fixedHeight;
  double marginX;
  double marginY;
  double tickHalf;
  int16_t placeCode;
  int16_t directionCode;
};
#pragma pack(pop)
static_assert(sizeof(PotentialSignRecord) == 160);
static_assert(offsetof(PotentialSignRecord, text) == 4);
static_assert(offsetof(PotentialSignRecord, frame) == 56);
static_assert(offsetof(PotentialSignRecord, leader) == 68);
static_assert(offsetof(PotentialSignRecord, tick) == 80);
static_assert(offsetof(PotentialSignRecord, fillColour) == 92);
static_assert(offsetof(PotentialSignRecord, markedFillColour) == 96);
static_assert(offsetof(PotentialSignRecord, gap) == 100);
static_assert(offsetof(PotentialSignRecord, radius) == 108);
static_assert(offsetof(PotentialSignRecord, fixedWidth) == 116);
static_assert(offsetof(PotentialSignRecord, fixedHeight) == 124);
static_assert(offsetof(PotentialSignRecord, marginX) == 132);
static_assert(offsetof(PotentialSignRecord, marginY) == 140);
static_assert(offsetof(PotentialSignRecord, tickHalf) == 148);
static_assert(offsetof(PotentialSignRecord, placeCode) == 156);
static_assert(offsetof(PotentialSignRecord, directionCode) == 158);

constexpr size_t kPotentialSignOffset = 8996;

}  // namespace modulekit
