// Segment read and write: the byte blocks of an element. A shorter segment is
// rewritten in place, a longer one goes to the end of the file and its old bytes are
// counted lost.
#include <algorithm>

#include "segbase_state.h"

using namespace segbase;

namespace {

// An entry may be overwritten in place only when it lies where data lies: after the
// header, inside the file and clear of the slot tables. A damaged entry is not
// followed; the new data goes to the end of the file instead.
bool EntryHoldsData(int unit, const SegmentEntry& entry, int64_t fileEnd) {
  return entry.offset > 0 && entry.length >= 0 && entry.length <= kMaxSegmentLength &&
         PlaceIsData(unit, entry.offset, entry.length, fileEnd);
}

int SegmentRead(int unit, int level, int element, int segment, void* buffer, int bufferLength,
                int* length) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (segment < 1 || segment > kMaxSegments) {
    DetailElementNumber(unit, level, element, segment);
    return -24;
  }
  if (const int r = ReadElementRecord(unit, level, element)) return r;
  if (segment > g.current.record.segmentCount) return 0;
  const SegmentEntry entry = g.current.segments[segment - 1];
  if (entry.offset <= 0) return 0;
  if (static_cast<uint32_t>(entry.length) > static_cast<uint32_t>(kMaxSegmentLength)) {
    DetailElementNumber(unit, level, element, segment);
    return -30;
  }
  const int count = buffer ? std::min(std::max(bufferLength, 0), entry.length) : 0;
  if (!ReadAt(g.units[unit], entry.offset, buffer, static_cast<uint32_t>(count))) {
    DetailElementNumber(unit, level, element, segment);
    return -32;
  }
  if (length) *length = count;
  return 0;
}

int SegmentWrite(int unit, int level, int element, int segment, const void* data, int length) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (const int r = CheckWritable(unit, level, element)) return r;
  if (segment < 1 || segment > kMaxSegments) {
    DetailElementNumber(unit, level, element, segment);
    return -24;
  }
  if (static_cast<uint32_t>(length) > static_cast<uint32_t>(kMaxSegmentLength)) {
    Detail("%s:%2i.", g.units[unit].name, length);
    return -30;
  }
  if (const int r = ReadElementRecord(unit, level, element)) return r;
  if (segment > g.current.record.segmentCount) {
    DetailElementNumber(unit, level, element, segment);
    return -33;
  }
  UnitState& u = g.units[unit];
  SegmentEntry& entry = g.current.segments[segment - 1];
  int64_t place = -1;
  int64_t lost = 0;
  if (entry.offset != 0 && EntryHoldsData(unit, entry, FileEnd(u))) {
    if (length <= entry.length) {
      place = entry.offset;
      lost = entry.length - length;
    } else {
      lost = entry.length;
    }
  }
  if (place < 0) place = AppendPlace(u, length);
  if (place < 0 || (length > 0 && !data)) {
    DetailElementNumber(unit, level, element, segment);
    return -29;
  }
  const SegmentEntry written{static_cast<int32_t>(place), length};
  const int64_t recordEnd = g.currentOffset + kRecordSize + 8 * static_cast<int64_t>(g.current.record.segmentCount);
  if (place == recordEnd && length <= kJoinedDataLimit) {
    // The data lies right behind the record (the first segment of an element just
    // given its count): both go out in one transfer, so neither reaches the file
    // without the other.
    entry = written;
    if (WriteRecordAndData(unit, level, element, data, length)) {
      DetailElementNumber(unit, level, element, segment);
      return -29;
    }
    CountLost(unit, lost);
    return 0;
  }
  if (!WriteAt(u, place, data, static_cast<uint32_t>(length))) {
    DetailElementNumber(unit, level, element, segment);
    return -29;
  }
  CountLost(unit, lost);
  entry = written;
  return WriteElementRecord(unit, level, element);
}

}  // namespace

TARVO_EXPORT int DataBaseSegmensRead(int unit, int level, int element, int segment, void* buffer,
                                     int bufferLength, int* length) {
  Hold hold;
  g.operation = kOpElemSegmensRead;
  if (length) *length = 0;
  return ReportDataBaseError(SegmentRead(unit, level, element, segment, buffer, bufferLength, length));
}

TARVO_EXPORT int DataBaseSegmensWrite(int unit, int level, int element, int segment,
                                      const void* data, int length) {
  Hold hold;
  g.operation = kOpElemSegmensWrite;
  return ReportDataBaseError(SegmentWrite(unit, level, element, segment, data, length));
}
