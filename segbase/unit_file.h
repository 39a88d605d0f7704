// The unit file layout: header, level slot tables, element records with their
// segment tables, and the storage rules every operation follows (file layer).
#pragma once

#include <cstddef>
#include <cstdint>

#include "win32_base.h"

namespace segbase {

// The identification text every unit file starts with: 59 bytes, the text padded
// with NUL. Every database of the system carries it; it never changes.
inline constexpr char kUnitSignature[59] = "TarvoCAD Segbase Unit File V1.00";
static_assert(sizeof(kUnitSignature) == 59);

inline constexpr int kLevels = 5;
inline constexpr int kMaxLevelSize = 16000;
inline constexpr int kMaxSegments = 512;
inline constexpr int32_t kMaxSegmentLength = 2097152;
inline constexpr int kNameSize = 64;
inline constexpr int kValueCount = 96;
inline constexpr char kSubSignMarker[8] = "SubSign";

#pragma pack(push, 1)
struct [[gnu::packed]] DataBaseUnitHeader {
  char signature[59];
  int32_t tableOffset[kLevels];  // 0 = the level has no table
  int16_t levelSize[kLevels];
  int32_t lostBytes;             // counted at earlier closes
  SYSTEMTIME created;
  SYSTEMTIME lastClose;          // last close after records were written
  SYSTEMTIME lastOpen;           // last opening for writing
  char subSign[8];               // "SubSign" and a NUL, or zeros
  int32_t subTableOffset[kLevels];
  uint8_t reserved[68];
};

struct [[gnu::packed]] DataBaseElementRecord {
  char name[kNameSize];
  int16_t values[kValueCount];
  int16_t segmentCount;
  SYSTEMTIME created;
  SYSTEMTIME changed;
};

struct [[gnu::packed]] SegmentEntry {
  int32_t offset;  // 0 = the segment holds nothing
  int32_t length;
};

// The record and its segment table back to back, as they lie in the file, so that
// both go in and out with one call.
struct [[gnu::packed]] CurrentElementImage {
  DataBaseElementRecord record;
  SegmentEntry segments[kMaxSegments];
};
#pragma pack(pop)

static_assert(sizeof(DataBaseUnitHeader) == 237);
static_assert(offsetof(DataBaseUnitHeader, tableOffset) == 59);
static_assert(offsetof(DataBaseUnitHeader, levelSize) == 79);
static_assert(offsetof(DataBaseUnitHeader, lostBytes) == 89);
static_assert(offsetof(DataBaseUnitHeader, created) == 93);
static_assert(offsetof(DataBaseUnitHeader, lastClose) == 109);
static_assert(offsetof(DataBaseUnitHeader, lastOpen) == 125);
static_assert(offsetof(DataBaseUnitHeader, subSign) == 141);
static_assert(offsetof(DataBaseUnitHeader, subTableOffset) == 149);
static_assert(offsetof(DataBaseUnitHeader, reserved) == 169);

static_assert(sizeof(DataBaseElementRecord) == 290);
static_assert(offsetof(DataBaseElementRecord, values) == 64);
static_assert(offsetof(DataBaseElementRecord, segmentCount) == 256);
static_assert(offsetof(DataBaseElementRecord, created) == 258);
static_assert(offsetof(DataBaseElementRecord, changed) == 274);

static_assert(sizeof(SegmentEntry) == 8);
static_assert(offsetof(SegmentEntry, length) == 4);
static_assert(offsetof(CurrentElementImage, segments) == 290);

inline constexpr int32_t kHeaderSize = sizeof(DataBaseUnitHeader);
inline constexpr int32_t kRecordSize = sizeof(DataBaseElementRecord);

// Header (shared buffer g.header), read again by several operations.
int ReadUnitHeader(int unit);
int WriteUnitHeader(int unit);
// Copies the checked level tables of g.header into the unit state.
void TakeUnitLevels(int unit);

// The current element (g.current), read and written for (unit, level, element).
int ReadElementRecord(int unit, int level, int element);
int WriteElementRecord(int unit, int level, int element);
// Most bytes that go out with a record they lie right behind (WriteRecordAndData).
inline constexpr int32_t kJoinedDataLimit = 8192;
// Writes the record of the current element (one that has its place already) with the
// `length` bytes of data that lie right behind it in the same transfer; -23 when it
// failed, and then neither may have reached the file whole.
int WriteRecordAndData(int unit, int level, int element, const void* data, int32_t length);
int WriteElementSlot(int unit, int level, int element, int32_t recordOffset);
// Reads the slot of an element in the stored table; -19 short, -21 damaged.
int ReadElementSlot(int unit, int level, int element, int32_t* recordOffset);

// Lays out a new file on an open writable unit: header and zeroed slot tables.
int LayOutNewUnit(int unit, const int16_t* sizes);

// What a writable unit keeps of its file: the element from the last read or write
// and the slot tables (UnitState::slots). Both are forgotten when the unit's file is
// closed, reopened or changes hands. Every write tells them before it is made
// (NoteUnitWrite: the element goes when the write touches its slot or record) and
// after (NoteUnitWritten: the slot tables take the bytes written over them, or go
// when the write failed).
struct UnitState;
void ForgetCachedElement(UnitState& u);
void NoteUnitWrite(const UnitState& u, int64_t offset, int64_t length);
void NoteUnitWritten(UnitState& u, int64_t offset, const void* data, int64_t length, bool complete);

// Closes a unit, stamping its header when records were written.
void ReleaseUnit(int unit);

// True when [offset, offset + length) lies after the header, inside the file and
// clear of every slot table of the unit: only such places are ever overwritten.
bool PlaceIsData(int unit, int64_t offset, int64_t length, int64_t fileEnd);

}  // namespace segbase
