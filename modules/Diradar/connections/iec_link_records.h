// The working records of the IEC 61850 link phase: a logic element of a cover page as
// the drawing holds it (or as the LINK rows and the device data say it ought to be), a
// page connector of a function wire and a GOOSE bus-wire segment. The data blocks of
// the elements are drawing data and are copied whole; the members the phase reads and
// writes are reached by their offsets in the record.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#pragma pack(push, 1)
struct [[gnu::packed]] LogicElementRecord {
  int32_t address;       // drawing side: the group start; database side: LINK_ID
  int32_t flags;
  double x, y, angle;
  uint8_t layer;
  uint8_t gap33;
  int32_t field;
  int32_t page;
  double linkX, linkY;
  char planText[25];
  uint8_t boolean[246];  // "Boolean-V8.50"
  uint8_t attrib[686];   // "Graphic-V8.50"
  uint8_t connect[207];  // "Connect-V8.50"
  uint8_t physical[100]; // "Physical-V8.50"
  uint8_t goose[1130];   // "Goose-V8.50"
};
static_assert(sizeof(LogicElementRecord) == 2452);
static_assert(offsetof(LogicElementRecord, field) == 34 && offsetof(LogicElementRecord, page) == 38);
static_assert(offsetof(LogicElementRecord, linkX) == 42 && offsetof(LogicElementRecord, planText) == 58);
static_assert(offsetof(LogicElementRecord, boolean) == 83 && offsetof(LogicElementRecord, attrib) == 329);
static_assert(offsetof(LogicElementRecord, connect) == 1015 && offsetof(LogicElementRecord, physical) == 1222);
static_assert(offsetof(LogicElementRecord, goose) == 1322);

constexpr uint8_t kConnectorRedraw = 1, kConnectorTargetFound = 2, kConnectorTargetAngle = 4;
struct [[gnu::packed]] CoverPageConnectorRecord {
  uint8_t flags;         // 1 redraw, 2 target symbol found, 4 target angle known
  double x, y, angle;
  int32_t address;
  int16_t field, page, layer;
  int32_t oldNumber, number, oldPartner, key;
  uint8_t block[61];     // "PageConnect", tag "Planwise-V8.50"
  uint8_t text[461];     // the connector's text attribute with its texts
  int16_t functionIndex;
  int32_t targetValue[3];
  double targetAngle;
  char functionName[64];
  char planText[25];
};
static_assert(sizeof(CoverPageConnectorRecord) == 684);
static_assert(offsetof(CoverPageConnectorRecord, address) == 25 && offsetof(CoverPageConnectorRecord, field) == 29);
static_assert(offsetof(CoverPageConnectorRecord, oldNumber) == 35 && offsetof(CoverPageConnectorRecord, key) == 47);
static_assert(offsetof(CoverPageConnectorRecord, block) == 51 && offsetof(CoverPageConnectorRecord, text) == 112);
static_assert(offsetof(CoverPageConnectorRecord, functionIndex) == 573);
static_assert(offsetof(CoverPageConnectorRecord, targetAngle) == 587);
static_assert(offsetof(CoverPageConnectorRecord, functionName) == 595);

// A GOOSE bus-wire segment of a cover page; its block is the segment's "Goose-BusWire"
// item, the IEC model's GooseBusWireRecord.
struct [[gnu::packed]] GooseBusWireSegmentRecord {
  int32_t address;
  int32_t flags;         // 1 rewrite, 8 previous neighbour changed, 0x10 next one
  double x, y, angle;
  int16_t layer;
  double left, right;
  int32_t startField, startPage;
  double startX, startY;
  int32_t endField, endPage;
  double endX, endY;
  int32_t startKey, endKey;
  uint8_t block[985];    // "Goose-BusWire", tag "DataBus-V8.50"
};
static_assert(sizeof(GooseBusWireSegmentRecord) == 1091);
static_assert(offsetof(GooseBusWireSegmentRecord, left) == 34 && offsetof(GooseBusWireSegmentRecord, startField) == 50);
static_assert(offsetof(GooseBusWireSegmentRecord, endField) == 74 && offsetof(GooseBusWireSegmentRecord, startKey) == 98);
static_assert(offsetof(GooseBusWireSegmentRecord, block) == 106);
#pragma pack(pop)

// Members of the records by their offsets in the record.
namespace iec_at {
// LogicElementRecord: the Boolean block.
constexpr size_t kLinkId = 97, kKind = 101, kSource = 121, kDeviceField = 133, kPlaceField = 135,
                 kApparatus = 137, kPlace = 210, kApparatusType = 244, kApparatusName = 281,
                 kApparatusComment = 298;
// The Connect block.
constexpr size_t kConnectState = 1029, kLinkedField = 1033, kLinkedPage = 1039, kLinkedX = 1041,
                 kLinkedY = 1049, kConnectApparatus = 1057, kConnectPlanText = 1061, kConnectText = 1086,
                 kConnectOffsetX = 1214;
// The Physical block.
constexpr size_t kConnection = 1241, kPart = 1245, kTerminalLabel = 1249, kTerminalText = 1258;
// The Goose block.
constexpr size_t kGooseInput = 1338, kGooseControlBlock = 1695, kGoosePart = 2212, kGooseConnection = 2380;
constexpr size_t kGooseFurther[] = {1518, 1867, 2035};
// Text widths.
constexpr size_t kPlaceWidth = 34, kTypeWidth = 37, kNameWidth = 17, kCommentWidth = 31,
                 kConnectTextWidth = 1199 - 1086, kTerminalLabelWidth = 9, kTerminalTextWidth = 1322 - 1258;
// GooseBusWireSegmentRecord: the bus the segment belongs to and its neighbours.
constexpr size_t kBusFirst = 611, kBusSecond = 951, kPrevious = 991, kNext = 1015;
}  // namespace iec_at

template <typename T, typename R>
T IecGet(const R& record, size_t at) {
  T value;
  std::memcpy(&value, reinterpret_cast<const uint8_t*>(&record) + at, sizeof value);
  return value;
}
template <typename T, typename R>
void IecSet(R& record, size_t at, T value) {
  std::memcpy(reinterpret_cast<uint8_t*>(&record) + at, &value, sizeof value);
}
template <typename R>
const char* IecText(const R& record, size_t at) {
  return reinterpret_cast<const char*>(&record) + at;
}
template <typename R>
char* IecText(R& record, size_t at) {
  return reinterpret_cast<char*>(&record) + at;
}
