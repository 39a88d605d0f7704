// The exports of the cable laying module Cablerun: the mounting-place records as the
// drawing stores them and the writer of a place element, which the sample project's
// generator reaches by loading the module.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"
#include "tarvo_export.h"

#pragma pack(push, 1)

// The cable assignments carried by channels and places: a head whose first six bytes
// are the version text, then twelve entries; an entry is in use while its int32 at
// entry offset 237 is positive, the used ones first.
struct [[gnu::packed]] ConsignEntry {
  uint8_t head[237];
  int32_t inUse;
  uint8_t rest[69];
};
static_assert(sizeof(ConsignEntry) == 310);
static_assert(offsetof(ConsignEntry, inUse) == 237);

constexpr int kConsignBlockEntries = 12;
constexpr int32_t kConsignBlockHead = 72;

struct [[gnu::packed]] ConsignBlock {
  char version[6];
  uint8_t settings[66];
  ConsignEntry entries[kConsignBlockEntries];
};
static_assert(sizeof(ConsignBlock) == 3792);
static_assert(offsetof(ConsignBlock, entries) == 72);

// The leading entries in use (0..12).
inline int32_t ConsignEntriesInUse(const ConsignBlock& c) {
  int32_t n = 0;
  while (n < kConsignBlockEntries && c.entries[n].inUse > 0) ++n;
  return n;
}

// Place flags of PlaceData.
constexpr uint8_t kPlaceFree = 0x01;
constexpr uint8_t kPlaceCabinet = 0x02;
constexpr uint8_t kPlaceFieldOnly = 0x04;
constexpr uint8_t kPlaceDevice = 0x08;
constexpr uint8_t kPlaceDuplicate = 0x80;

struct [[gnu::packed]] PlaceData {
  char version[6];
  uint8_t flags;
  uint8_t classByte;
  uint8_t field;
  int16_t place;
  int16_t device;
  char installation[18];   // '=' designation
  char location[35];       // '+' designation
  char description[33];
  double mountingHeight;
  double reserved1;
  int16_t symbolShown;
  int16_t symbolPlanned;
  char symbolName[36];
  double sizeX;
  double sizeY;
  double sizeZ;
  double cableAllowance;
  uint8_t makerShown[33];
  int16_t deviceType;      // -2: not given, matches any
  uint8_t makerPlanned[33];
  uint8_t reserved2[32];
};
static_assert(sizeof(PlaceData) == 287);
static_assert(offsetof(PlaceData, flags) == 6);
static_assert(offsetof(PlaceData, classByte) == 7);
static_assert(offsetof(PlaceData, field) == 8);
static_assert(offsetof(PlaceData, place) == 9);
static_assert(offsetof(PlaceData, device) == 11);
static_assert(offsetof(PlaceData, installation) == 13);
static_assert(offsetof(PlaceData, location) == 31);
static_assert(offsetof(PlaceData, description) == 66);
static_assert(offsetof(PlaceData, mountingHeight) == 99);
static_assert(offsetof(PlaceData, reserved1) == 107);
static_assert(offsetof(PlaceData, symbolShown) == 115);
static_assert(offsetof(PlaceData, symbolPlanned) == 117);
static_assert(offsetof(PlaceData, symbolName) == 119);
static_assert(offsetof(PlaceData, sizeX) == 155);
static_assert(offsetof(PlaceData, sizeY) == 163);
static_assert(offsetof(PlaceData, sizeZ) == 171);
static_assert(offsetof(PlaceData, cableAllowance) == 179);
static_assert(offsetof(PlaceData, makerShown) == 187);
static_assert(offsetof(PlaceData, deviceType) == 220);
static_assert(offsetof(PlaceData, makerPlanned) == 222);
static_assert(offsetof(PlaceData, reserved2) == 255);

// Label flags of PlaceGraphics.
constexpr uint16_t kLabelBadge = 0x0001;
constexpr uint16_t kLabelDesignation = 0x0002;
constexpr uint16_t kLabelWithInstallation = 0x0004;
constexpr uint16_t kLabelDescription = 0x0008;
constexpr uint16_t kLabelLeader = 0x0010;
constexpr uint16_t kLabelRightAligned = 0x0020;
constexpr uint16_t kLabelNumeric = 0x0200;
constexpr uint16_t kLabelAlphabetic = 0x0400;
constexpr uint16_t kLabelBadgeOutline = 0x0800;
constexpr uint16_t kLabelBadgeFilled = 0x1000;

struct [[gnu::packed]] PlaceGraphics {
  char version[6];
  uint8_t standardLink;    // bit 7 linked, bits 0-4 the standard 1..16
  uint8_t frameStyle;      // bit 1 diagonal, bit 2 fill
  uint8_t referencePoint;  // 0..8
  uint16_t labelFlags;
  uint16_t labelNumber;
  char labelText[4];
  uint8_t leaderAnchor;    // 0..12
  BrushAttrib frameFill;
  LineAttrib frameLine;
  LineAttrib leaderLine;
  LineAttrib badgeLine;
  TextAttrib designationText;
  TextAttrib descriptionText;
  double textX;
  double textY;
  double badgeDiameter;    // paper mm
  uint8_t reserved[32];
};
static_assert(sizeof(PlaceGraphics) == 230);
static_assert(offsetof(PlaceGraphics, standardLink) == 6);
static_assert(offsetof(PlaceGraphics, frameStyle) == 7);
static_assert(offsetof(PlaceGraphics, referencePoint) == 8);
static_assert(offsetof(PlaceGraphics, labelFlags) == 9);
static_assert(offsetof(PlaceGraphics, labelNumber) == 11);
static_assert(offsetof(PlaceGraphics, labelText) == 13);
static_assert(offsetof(PlaceGraphics, leaderAnchor) == 17);
static_assert(offsetof(PlaceGraphics, frameFill) == 18);
static_assert(offsetof(PlaceGraphics, frameLine) == 34);
static_assert(offsetof(PlaceGraphics, leaderLine) == 46);
static_assert(offsetof(PlaceGraphics, badgeLine) == 58);
static_assert(offsetof(PlaceGraphics, designationText) == 70);
static_assert(offsetof(PlaceGraphics, descriptionText) == 122);
static_assert(offsetof(PlaceGraphics, textX) == 174);
static_assert(offsetof(PlaceGraphics, textY) == 182);
static_assert(offsetof(PlaceGraphics, badgeDiameter) == 190);
static_assert(offsetof(PlaceGraphics, reserved) == 198);

// One mounting place: its three blocks end to end, as the element and the place
// standards hold them.
struct [[gnu::packed]] PlaceElementRecord {
  PlaceData data;
  PlaceGraphics graphics;
  ConsignBlock consign;
};
static_assert(sizeof(PlaceElementRecord) == 4309);
static_assert(offsetof(PlaceElementRecord, graphics) == 287);
static_assert(offsetof(PlaceElementRecord, consign) == 517);

#pragma pack(pop)

// Builds the place's element and places it into the current page at (x, y) turned by
// `angle` (degrees, as the drawing stores it), on the current write layer. 1 placed, 0
// the drawing refused it.
extern "C" TARVO_EXPORT int32_t WritePlaceElementAt(const PlaceElementRecord* record, double x, double y,
                                                    double angle);
