// The GOOSE items of the cover page: the named data items that tie a drawn publisher,
// input or bus wire to the IEC 61850 objects of the project database, stored whole in
// drawing files, and the module's GOOSE work areas that the configuration dialogs fill
// and the drawing and placing of a message read.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "grafik_record.h"
#include "iec/device_tables.h"
#include "iec/goose_link_positions.h"
#include "iec/goose_lookup.h"
#include "iec/goose_parts.h"

namespace modulelib {

constexpr int32_t kGooseGraphicType = 643000;
constexpr int32_t kGooseMaxEntries = 32;

constexpr char kGoosePublisherItem[] = "Goose-Publisher";
constexpr char kGoosePublisherDataItem[] = "Goose-Publisher-Data";
constexpr char kGooseInputItem[] = "Goose-Input";
constexpr char kGooseInputDataItem[] = "Goose-Input-Data";
constexpr char kGooseBusWireItem[] = "Goose-BusWire";
// The GOOSE link of a Boolean logic element.
constexpr char kBooleanGooseItem[] = "Goose";
constexpr char kBooleanConnectItem[] = "Connect";

constexpr char kGoosePublisherVersion[] = "Goose-V8.50";
constexpr char kGooseInputVersion[] = "Input-V8.50";
constexpr char kGooseBusWireVersion[] = "DataBus-V8.50";
constexpr char kBooleanConnectVersion[] = "Connect-V8.50";

// Element flags (publisher and input record).
constexpr int32_t kGooseElementLayoutFixed = 0x01;  // placed: stored columns and width reused
constexpr int32_t kGooseElementCrossed = 0x04;      // drawn crossed out, only with the bit above
// Entry flags (publisher and input entries).
constexpr int32_t kGooseEntryPlaced = 0x01;
constexpr int32_t kGooseEntryRemoved = 0x02;  // not drawn, takes no column width
constexpr int32_t kGooseEntryCrossed = 0x04;
constexpr int32_t kGooseEntryModifyMark = 0x80;  // used by the message modification with 0x02
// Bus-wire flags.
constexpr int32_t kGooseBusWireWritten = 0x01;
constexpr int32_t kGooseBusWireGrey = 0x04;  // drawn in colour 7 with cross marks

#pragma pack(push, 1)
// Texts of the physical device row.
struct [[gnu::packed]] DeviceTexts {
  char designation[69];   // the device's NAME: field, place and device marks
  char name[69];
  char description[31];   // cut to 30 characters
};
struct [[gnu::packed]] LogicalDevicePart {
  int32_t id;             // IEC61850_LDEVICE.ID
  char name[32];
  char description[128];
  int32_t fieldNumber;    // 1..254
  int32_t apparatusNumber;
  int32_t physicalDeviceId;  // PHDEVICE.ID
};
struct [[gnu::packed]] GooseConnectionPoint {
  int32_t field;          // 0 or less: the end has no connection
  int32_t page;
  double x, y;
};
// The data and the attribute of one published member: the leading 385 bytes that a
// publisher entry and every input entry subscribing to it share.
struct [[gnu::packed]] GooseDataSource {
  LogicalNodePart node;   // the node that holds the data
  int32_t attributeId;         // IEC61850_DATAATTRIB.ID
  char attributeName[36];
  int32_t dataId;              // IEC61850_DATA.ID
  char dataName[32];
  char dataDescription[128];
  int32_t controlBlockNodeId;  // the node that holds the control block
};
// One entry of "Goose-Publisher-Data".
struct [[gnu::packed]] GooseDataEntry {
  GooseDataSource source;
  int32_t controlBlockId;
  double x;                    // column x in the element, valid with kGooseElementLayoutFixed
  int32_t flags;
  uint8_t zero[36];
};
// "Goose-Publisher".
struct [[gnu::packed]] GoosePublisherRecord {
  char version[12];            // "Goose-V8.50"
  DeviceTexts device;
  LogicalDevicePart logicalDevice;
  LogicalNodePart node;   // the LLN0 that holds the control block
  ControlBlockPart controlBlock;
  DataSetPart dataSet;
  int32_t entryCount;          // 0..32
  uint8_t zero1[4];
  int32_t flags;
  double width;                // the box width as last drawn
  uint8_t zero2[32];
};
// One entry of "Goose-Input-Data".
struct [[gnu::packed]] GooseInputEntry {
  GooseDataSource source;      // copied from the publisher entry subscribed to
  int32_t inputId;             // IEC61850_INPUT.ID, 0 until stored
  int32_t controlBlockId;
  double x;
  int32_t flags;
  uint8_t zero[36];
};
// "Goose-Input": one per subscribing logical device.
struct [[gnu::packed]] GooseInputRecord {
  char version[12];            // "Input-V8.50"
  DeviceTexts device;
  LogicalDevicePart logicalDevice;
  LogicalNodePart lln0;   // the node the Input objects hang from
  int32_t entryCount;          // 0..32
  uint8_t zero1[4];
  int32_t flags;
  double width;
  uint8_t zero2[32];
};
// "Goose-BusWire": one per published attribute drawn on its own track.
struct [[gnu::packed]] GooseBusWireRecord {
  char version[14];            // "DataBus-V8.50"
  char designation[138];       // the publisher's device designation
  LogicalDevicePart logicalDevice;
  LogicalNodePart dataNode;   // the node that holds the data
  ControlBlockPart controlBlock;
  // Bytes 217..384 of the data entry.
  int32_t dataId;
  char dataName[32];
  char dataDescription[128];
  int32_t controlBlockNodeId;
  // Bytes 177..216 of the data entry.
  int32_t attributeId;
  char attributeName[36];
  GooseConnectionPoint left, right;
  uint8_t zero1[4];
  int32_t flags;
  LineAttrib line;             // type 0, colour 2, width 6 when written
  uint8_t zero2[32];
};
// The data items as whole buffers: a version field and up to 32 entries.
struct [[gnu::packed]] GoosePublisherData {
  char version[12];
  GooseDataEntry entries[kGooseMaxEntries];
};
struct [[gnu::packed]] GooseInputData {
  char version[12];
  GooseInputEntry entries[kGooseMaxEntries];
};
// One row of the GOOSE message being built: a member of the control block's data set.
struct [[gnu::packed]] GooseMessageRow {
  DataSetPart data;
  GooseAttributePart attribute;
  int32_t flags;
  int32_t field, page;
  double x, y;
};
// One subscription of the message being placed: the publisher entry it names, the
// subscriber's logical device and LLN0, and the Input object that exists for it.
struct [[gnu::packed]] GooseInputEntryRow {
  int32_t entryIndex;          // into the publisher entries
  DeviceTexts device;
  LogicalDevicePart logicalDevice;
  LogicalNodePart lln0;
  int32_t inputId;             // 0 for none
};
#pragma pack(pop)
// "Goose" of a Boolean element: the objects of its GOOSE link, as the look-up of the
// device model fills them.
using BooleanGooseRecord = GooseObjectDescriptor;

static_assert(sizeof(DeviceTexts) == 169);
static_assert(offsetof(DeviceTexts, name) == 69 && offsetof(DeviceTexts, description) == 138);
static_assert(sizeof(LogicalDevicePart) == 176);
static_assert(offsetof(LogicalDevicePart, description) == 36 &&
              offsetof(LogicalDevicePart, fieldNumber) == 164 &&
              offsetof(LogicalDevicePart, apparatusNumber) == 168 &&
              offsetof(LogicalDevicePart, physicalDeviceId) == 172);
static_assert(sizeof(GooseConnectionPoint) == 24 && offsetof(GooseConnectionPoint, x) == 8);
static_assert(sizeof(GooseDataSource) == 385);
static_assert(offsetof(GooseDataSource, attributeId) == 177 && offsetof(GooseDataSource, attributeName) == 181 &&
              offsetof(GooseDataSource, dataId) == 217 && offsetof(GooseDataSource, dataName) == 221 &&
              offsetof(GooseDataSource, dataDescription) == 253 &&
              offsetof(GooseDataSource, controlBlockNodeId) == 381);
static_assert(sizeof(GooseDataEntry) == 437);
static_assert(offsetof(GooseDataEntry, controlBlockId) == 385 && offsetof(GooseDataEntry, x) == 389 &&
              offsetof(GooseDataEntry, flags) == 397 && offsetof(GooseDataEntry, zero) == 401);
static_assert(sizeof(GoosePublisherRecord) == 926);
static_assert(offsetof(GoosePublisherRecord, device) == 12 && offsetof(GoosePublisherRecord, logicalDevice) == 181 &&
              offsetof(GoosePublisherRecord, node) == 357 && offsetof(GoosePublisherRecord, controlBlock) == 534 &&
              offsetof(GoosePublisherRecord, dataSet) == 706 && offsetof(GoosePublisherRecord, entryCount) == 874 &&
              offsetof(GoosePublisherRecord, flags) == 882 && offsetof(GoosePublisherRecord, width) == 886 &&
              offsetof(GoosePublisherRecord, zero2) == 894);
static_assert(offsetof(GoosePublisherRecord, logicalDevice) + offsetof(LogicalDevicePart, apparatusNumber) == 349);
static_assert(sizeof(GooseInputEntry) == 441);
static_assert(offsetof(GooseInputEntry, inputId) == 385 && offsetof(GooseInputEntry, controlBlockId) == 389 &&
              offsetof(GooseInputEntry, x) == 393 && offsetof(GooseInputEntry, flags) == 401 &&
              offsetof(GooseInputEntry, zero) == 405);
static_assert(sizeof(GooseInputRecord) == 586);
static_assert(offsetof(GooseInputRecord, logicalDevice) == 181 && offsetof(GooseInputRecord, lln0) == 357 &&
              offsetof(GooseInputRecord, entryCount) == 534 && offsetof(GooseInputRecord, flags) == 542 &&
              offsetof(GooseInputRecord, width) == 546 && offsetof(GooseInputRecord, zero2) == 554);
static_assert(sizeof(GooseBusWireRecord) == 985);
static_assert(offsetof(GooseBusWireRecord, designation) == 14 && offsetof(GooseBusWireRecord, logicalDevice) == 152 &&
              offsetof(GooseBusWireRecord, dataNode) == 328 && offsetof(GooseBusWireRecord, controlBlock) == 505 &&
              offsetof(GooseBusWireRecord, dataId) == 677 && offsetof(GooseBusWireRecord, dataName) == 681 &&
              offsetof(GooseBusWireRecord, dataDescription) == 713 &&
              offsetof(GooseBusWireRecord, attributeId) == 845 && offsetof(GooseBusWireRecord, attributeName) == 849 &&
              offsetof(GooseBusWireRecord, left) == 885 && offsetof(GooseBusWireRecord, right) == 909 &&
              offsetof(GooseBusWireRecord, flags) == 937 && offsetof(GooseBusWireRecord, line) == 941 &&
              offsetof(GooseBusWireRecord, zero2) == 953);
static_assert(sizeof(GoosePublisherData) == 12 + 32 * 437 && sizeof(GoosePublisherData) == 13996);
static_assert(sizeof(GooseInputData) == 12 + 32 * 441 && sizeof(GooseInputData) == 14124);
static_assert(sizeof(GooseMessageRow) == 236);
static_assert(offsetof(GooseMessageRow, attribute) == 168 && offsetof(GooseMessageRow, flags) == 208 &&
              offsetof(GooseMessageRow, field) == 212 && offsetof(GooseMessageRow, x) == 220);
static_assert(sizeof(GooseInputEntryRow) == 530);

// The parts as copies of the leading bytes of the loaded rows at the moment of
// selection; the device texts are the row's texts, the description cut to 30 characters.
DeviceTexts GooseDeviceTextsOf(const PhysicalDeviceRow& row);
LogicalDevicePart GooseLogicalDevicePartOf(const LogicalDeviceRow& row);
LogicalNodePart GooseLogicalNodePartOf(const LogicalNodeRow& row);
ControlBlockPart GooseControlBlockPartOf(const GooseControlBlockRow& row);
DataSetPart GooseDataSetPartOf(const DataSetRow& row);

// Lengths of the items as written.
constexpr int32_t GoosePublisherDataLength(int32_t n) { return 12 + 437 * n; }
constexpr int32_t GooseInputDataLength(int32_t n) { return 12 + 441 * n; }

// A vertical line already drawn towards an input, kept so new lines stay 2.5 apart.
struct GooseLineSegment {
  double x, top, bottom;
};
// The running extents of a message relative to its insertion point.
struct GooseExtents {
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
};

// The module's GOOSE work state: the current records the dialogs fill and the drawing,
// placing, modification and deletion read, with the layout values of a message.
struct GooseGraphicsState {
  GoosePublisherRecord publisher{};
  GoosePublisherData publisherData{};
  GooseInputRecord input{};
  GooseInputData inputData{};
  GooseBusWireRecord busWire{};

  // The message being built: its rows and the subscriptions chosen for it.
  GooseMessageRow rows[kGooseMaxEntries]{};
  int32_t rowCount = 0;
  std::vector<GooseInputEntryRow> inputEntries;

  // Layout of the message.
  int32_t subscriberCounts[kGooseMaxEntries]{};
  GooseExtents extents;
  double publisherTextsLowest = 0;   // lowest point of the publisher's hanging descriptions
  double inputTextsHighest = 0;      // highest point of the inputs' rising descriptions
  double inputColumnMinX = 0, inputColumnMaxX = 0;
  bool inputColumnsSeen = false;
  double inputRowY = -160;
  double publisherTrackShift = 0;
  bool publisherTrackShifted = false;
  double inputTrackShift = 0;
  bool inputTrackShifted = false;
  std::vector<GooseLineSegment> inputLines;
  std::vector<double> publisherLineEnds;
  GooseConnectionPoint busWireEnds[kGooseMaxEntries][2]{};
  double firstTrack = 0;                    // y of the first publisher-side track
  double trackY[kGooseMaxEntries]{};        // y of each entry's bus wire (count above 1)

  // Work lists of a placing: one input record and data buffer per subscriber.
  std::vector<GooseInputRecord> inputRecords;
  std::vector<GooseInputData> inputRecordData;
};
GooseGraphicsState& GooseGraphics();
// How far below the publisher the inputs of a message stand (160 unless the creation
// command sets it from the page frame); every layout reset starts from it.
double& GooseInputRowDistance();

}  // namespace modulelib
