// The project's junction list file "JunctionList.Inf" (Segbase unit 12), written by the
// plan analysis and read here: its open with the upgrade of older identifications, its
// compaction, and the readers of its four record kinds, which bring the records of
// older program versions into the current entry layouts in the caller's buffer.
#pragma once

#include <cstdint>

namespace circuitshell {

enum JunctionRecordKind : int32_t {
  kJunctionPages = 0,    // the junctions of a page
  kJunctionLinks = 1,    // the links of a page
  kJunctionFields = 2,   // the junctions of the field
  kJunctionProject = 3,  // a field's record of the project's junctions
};

// The current layout of a record kind: the caller's buffer size, where the count and
// the version text lie, where the entries begin, their size and how many fit.
struct JunctionRecordLayout {
  int32_t bufferSize;
  int32_t countOffset;
  int32_t versionOffset;
  int32_t versionSize;
  int32_t entriesOffset;
  int32_t entrySize;
  int32_t most;
  const char* version;
};
const JunctionRecordLayout& JunctionLayout(JunctionRecordKind kind);

// What a record read from the file turned out to be.
enum JunctionRecordState : int32_t {
  kJunctionRecordCurrent = 0,
  kJunctionRecordConverted = 1,
  kJunctionRecordNewer = 2,  // "V9.01": newer than the module; the record is emptied
};
// Brings a record of `length` bytes read into `record` (a buffer of the kind's size)
// into the current layout in place. The count is never more than the record's bytes
// hold nor more than the buffer takes; a converted record has an empty version text.
JunctionRecordState JunctionRecordNormalize(JunctionRecordKind kind, uint8_t* record, int32_t length);
// The entry count of a record in the current layout.
int32_t JunctionRecordCount(JunctionRecordKind kind, const uint8_t* record);

constexpr int32_t kJunctionUnit = 12;
constexpr int32_t kJunctionOpenFailed = 310;

// -1 open as unit 12 (upgraded from an older identification where it may be written),
// 0 not there and not to be made, 310 failed (message 310 when reported; the keep-running
// word of the electrical record is cleared).
int32_t JunctionListOpen(int32_t create, int32_t report);
// A new empty list opened as unit 12 beside the field's list ("JunctionList.New"), for a
// run that rebuilds it: the list stays whole until JunctionListCompress puts the new one
// in its place, so a kill or a damaged list never stops the next run. -1, or 310 as
// JunctionListOpen fails.
int32_t JunctionListRenew(int32_t report);
// Compresses unit 12 into a copy that replaces the field's list whole; a failed copy
// leaves the list as it was.
void JunctionListCompress(int32_t reopen);

// The readers of the current field's records into the caller's buffer (of the kind's
// size): the current entry index becomes -1 and the count 0 before the read.
void JunctionPageListRead(int32_t pageIndex, int32_t secondKind, uint8_t* buffer, int32_t* currentEntry);
void JunctionPageLinksRead(int32_t pageIndex, int32_t secondKind, uint8_t* buffer, int32_t* currentEntry);
void JunctionFieldListRead(int32_t secondKind, uint8_t* buffer, int32_t* currentEntry);
void JunctionProjectListRead(int32_t field, uint8_t* buffer, int32_t* currentEntry);
// The junction mode of the current mounting place, the first characteristic value of its
// element in the field's records: 2 names the chains of the junction points; 0 when
// the element has none.
int32_t JunctionFieldMode();

}  // namespace circuitshell
