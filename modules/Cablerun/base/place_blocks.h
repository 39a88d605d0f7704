// The mounting place's older single block "KabelPlaceGrafikAttributum" in its two
// versions, read and converted into the three blocks of today, never written.
#pragma once

#include <cstddef>
#include <cstdint>

#include "cablerun_places.h"

#pragma pack(push, 1)

// "V8.10" held a '+' designation of 19 bytes, "V8.41" one of 35; everything after it
// moves with it.
template <int kLocation>
struct [[gnu::packed]] OldPlaceBlock {
  char version[6];
  uint8_t flags;
  uint8_t classByte;
  uint8_t field;
  int16_t place;
  int16_t device;
  char installation[18];
  char location[kLocation];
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
  uint8_t unused[32];
  uint8_t standardLink;
  uint8_t frameStyle;
  uint8_t referencePoint;
  uint16_t labelFlags;
  uint16_t labelNumber;
  char labelText[4];
  uint8_t leaderAnchor;
  BrushAttrib frameFill;
  LineAttrib frameLine;
  LineAttrib leaderLine;
  LineAttrib badgeLine;
  TextAttrib designationText;
  TextAttrib descriptionText;
  double textX;
  double textY;
  double badgeDiameter;
  uint8_t rest[608];
};

#pragma pack(pop)

using PlaceBlockV810 = OldPlaceBlock<19>;
using PlaceBlockV841 = OldPlaceBlock<35>;

static_assert(sizeof(PlaceBlockV810) == 1003);
static_assert(offsetof(PlaceBlockV810, description) == 50);
static_assert(offsetof(PlaceBlockV810, mountingHeight) == 83);
static_assert(offsetof(PlaceBlockV810, symbolShown) == 99);
static_assert(offsetof(PlaceBlockV810, symbolName) == 103);
static_assert(offsetof(PlaceBlockV810, sizeX) == 139);
static_assert(offsetof(PlaceBlockV810, sizeZ) == 155);
static_assert(offsetof(PlaceBlockV810, standardLink) == 203);
static_assert(offsetof(PlaceBlockV810, labelFlags) == 206);
static_assert(offsetof(PlaceBlockV810, labelText) == 210);
static_assert(offsetof(PlaceBlockV810, leaderAnchor) == 214);
static_assert(offsetof(PlaceBlockV810, frameFill) == 215);
static_assert(offsetof(PlaceBlockV810, frameLine) == 231);
static_assert(offsetof(PlaceBlockV810, leaderLine) == 243);
static_assert(offsetof(PlaceBlockV810, badgeLine) == 255);
static_assert(offsetof(PlaceBlockV810, designationText) == 267);
static_assert(offsetof(PlaceBlockV810, descriptionText) == 319);
static_assert(offsetof(PlaceBlockV810, textX) == 371);
static_assert(offsetof(PlaceBlockV810, badgeDiameter) == 387);

static_assert(sizeof(PlaceBlockV841) == 1019);
static_assert(offsetof(PlaceBlockV841, description) == 66);
static_assert(offsetof(PlaceBlockV841, mountingHeight) == 99);
static_assert(offsetof(PlaceBlockV841, symbolShown) == 115);
static_assert(offsetof(PlaceBlockV841, symbolName) == 119);
static_assert(offsetof(PlaceBlockV841, sizeX) == 155);
static_assert(offsetof(PlaceBlockV841, sizeZ) == 171);
static_assert(offsetof(PlaceBlockV841, standardLink) == 219);
static_assert(offsetof(PlaceBlockV841, labelFlags) == 222);
static_assert(offsetof(PlaceBlockV841, labelText) == 226);
static_assert(offsetof(PlaceBlockV841, leaderAnchor) == 230);
static_assert(offsetof(PlaceBlockV841, frameFill) == 231);
static_assert(offsetof(PlaceBlockV841, frameLine) == 247);
static_assert(offsetof(PlaceBlockV841, leaderLine) == 259);
static_assert(offsetof(PlaceBlockV841, badgeLine) == 271);
static_assert(offsetof(PlaceBlockV841, designationText) == 283);
static_assert(offsetof(PlaceBlockV841, descriptionText) == 335);
static_assert(offsetof(PlaceBlockV841, textX) == 387);
static_assert(offsetof(PlaceBlockV841, badgeDiameter) == 403);

constexpr char kPlaceVersion[] = "V10.0";
constexpr char kPlaceDataName[] = "PlaceData";
constexpr char kPlaceGraphicsName[] = "PlaceGraphics";
constexpr char kConsignName[] = "Consign";
constexpr char kOldPlaceBlockName[] = "KabelPlaceGrafikAttributum";
constexpr char kPlaceElementName[] = "KabelPlace";
constexpr int32_t kPlaceGroupType = 88001;
constexpr int32_t kPlaceLeaderType = 88801;
constexpr int32_t kPlaceTableGroupType = 88004;
