// The page connect: the off-page connector at the end of a function wire, an element
// group of graphic type 641020 whose item "PageConnect" tells where the wire goes on
// (field, page, point) and which connect is its partner. Its stored block, the drawing
// records that show it, and the operations that build, paste and read it.
#pragma once

#include <cstddef>
#include <cstdint>

#include "grafik_record.h"

namespace logicalnodes {

constexpr int32_t kPageConnectGroupType = 641020, kCopiedPageConnectType = 641030;
constexpr int32_t kPageConnectArrowType = 641021, kPageConnectReferenceType = 641022,
                  kPageConnectNameType = 641023, kPageConnectFieldType = 640000;
constexpr char kPageConnectName[] = "PageConnect";
constexpr char kPageConnectVersion[] = "Planwise-V8.50";

enum PageConnectKind : uint8_t {
  kPageConnectNotConnected = 0,
  kPageConnectSameField = 1,
  kPageConnectOtherField = 2,
  kPageConnectOpen = 4,
};
constexpr uint8_t kPageConnectColourFollows = 1, kPageConnectNameFollows = 2;

#pragma pack(push, 1)
struct [[gnu::packed]] PageConnect {
  char version[15];
  uint8_t kind;
  int32_t ownNumber;
  int16_t targetField;  // 0 within the same field
  int16_t targetPage;   // 0 none
  double targetX;
  double targetY;
  int32_t targetNumber;  // the partner's own number; 0 or less none
  uint8_t options;
  uint8_t carried[16];
};
static_assert(sizeof(PageConnect) == 61);
static_assert(offsetof(PageConnect, kind) == 15);
static_assert(offsetof(PageConnect, ownNumber) == 16);
static_assert(offsetof(PageConnect, targetField) == 20);
static_assert(offsetof(PageConnect, targetPage) == 22);
static_assert(offsetof(PageConnect, targetX) == 24);
static_assert(offsetof(PageConnect, targetNumber) == 40);
static_assert(offsetof(PageConnect, options) == 44);
#pragma pack(pop)

constexpr uint8_t kGraphicFromWire = 1, kGraphicColourDiffers = 2;

// What the drawing records of a connect show besides its block (not stored as such);
// packed, so that a copy compares byte for byte.
#pragma pack(push, 1)
struct [[gnu::packed]] PageConnectGraphic {
  char fieldText[128];
  char nameText[128];
  TextAttrib nameAttrib;
  double nameOffsetX;
  double nameOffsetY;  // for the arrow pointing right; mirrored when it points left
  TextAttrib fieldAttrib;
  double fieldX, fieldY;
  int16_t symbolColour;
  int16_t wireColour;  // taken when below 8
  uint8_t flags;
  char wireName[64];
};
#pragma pack(pop)

// The module's working pair.
PageConnect& CurrentPageConnect();
PageConnectGraphic& CurrentPageConnectGraphic();

// Replaces the value by its value printed with three decimals and read back.
void RoundTo3Decimals(double& value);
double Rounded3(double value);
// The graphic cleared, with the name defaults of the project settings.
void PageConnectGraphicReset();
// The block and the graphic cleared (with the defaults), then the current element's item
// read: 1 when it carries the version text, else 0 with the block cleared.
int32_t PageConnectRead();
// The graphic read from the group at the address: bit 1 the symbol colour, 2 the name
// text, 4 the field text found.
int32_t PageConnectGraphicRead(int32_t address);
// The connect's records for the angle written into the current record buffer.
void PageConnectGraphicWrite(double angle);
// The paste buffer filled with the element of the working pair, one group of type
// 641020; the drawing buffer is current afterwards.
void PageConnectBuild(double angle);
// The built element pasted at the point, rotated, on the layer: with `screen` drawn on
// screen and into the virtual display, else only stored. The address of its group start.
int32_t PageConnectPaste(int32_t screen, int32_t layer, double x, double y, double angle);
// The reference text the connect shows for its block ("??/??" without a target).
void PageConnectReferenceText(const PageConnect& c, char* out, size_t size);
// Angles brought into 0..360 and snapped to the axes within a tenth of a degree.
double PageConnectAngleNormal(double angle);
// The own and target numbers of the group at the address (its header's code field).
void PageConnectGroupNumbers(int32_t address, int32_t* own, int32_t* target);

}  // namespace logicalnodes
