// Element operations: name, characteristic values, segment count, time stamps and
// deletion. Each validates its address, reads the element into the current element
// and, when it changed it, writes the record back.
#include <algorithm>
#include <cstring>

#include "segbase_state.h"

using namespace segbase;

namespace {

int CheckAndRead(int unit, int level, int element) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  return ReadElementRecord(unit, level, element);
}

// A write's address check: the unit must also be open for writing.
int CheckWritableAndRead(int unit, int level, int element) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (const int r = CheckWritable(unit, level, element)) return r;
  return ReadElementRecord(unit, level, element);
}

int NameRead(int unit, int level, int element, char* buffer, int length) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (static_cast<unsigned>(length) > kNameSize) {
    DetailElementNumber(unit, level, element, length);
    return -25;
  }
  if (length > 0 && buffer) std::memset(buffer, 0, length);
  if (const int r = ReadElementRecord(unit, level, element)) return r;
  if (length > 0 && buffer) {
    const size_t stored = strnlen(g.current.record.name, kNameSize);
    std::memcpy(buffer, g.current.record.name, std::min(stored, static_cast<size_t>(length - 1)));
  }
  return 0;
}

int NameWrite(int unit, int level, int element, const char* text) {
  if (const int r = CheckWritableAndRead(unit, level, element)) return r;
  std::memset(g.current.record.name, 0, kNameSize);
  if (text) std::memcpy(g.current.record.name, text, strnlen(text, kNameSize - 1));
  return WriteElementRecord(unit, level, element);
}

int ValuesRead(int unit, int level, int element, int16_t* values, int count) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (static_cast<unsigned>(count) > kValueCount) {
    DetailElementNumber(unit, level, element, count);
    return -27;
  }
  if (const int r = ReadElementRecord(unit, level, element)) return r;
  if (values && count > 0) std::memcpy(values, g.current.record.values, 2u * count);
  return 0;
}

int ValuesWrite(int unit, int level, int element, const int16_t* values, int count) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (const int r = CheckWritable(unit, level, element)) return r;
  if (static_cast<unsigned>(count) > kValueCount) {
    DetailElementNumber(unit, level, element, count);
    return -26;
  }
  if (const int r = ReadElementRecord(unit, level, element)) return r;
  std::memset(g.current.record.values, 0, sizeof g.current.record.values);
  if (values && count > 0) std::memcpy(g.current.record.values, values, 2u * count);
  return WriteElementRecord(unit, level, element);
}

int SetSegments(int unit, int level, int element, int count) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (const int r = CheckWritable(unit, level, element)) return r;
  if (count < 1 || count > kMaxSegments) {
    DetailElementNumber(unit, level, element, count);
    return -24;
  }
  if (const int r = ReadElementRecord(unit, level, element)) return r;
  const int old = g.current.record.segmentCount;
  if (g.currentOffset != 0) {
    if (count > old) {
      // The longer record no longer fits its place: it moves to the end.
      CountLost(unit, kRecordSize + 8 * old);
      g.currentOffset = 0;
    } else {
      CountLost(unit, 8 * (old - count));
    }
  }
  // Entries beyond the old count are zero already.
  for (int i = std::min(old, count); i < old; ++i) g.current.segments[i] = SegmentEntry{};
  g.current.record.segmentCount = static_cast<int16_t>(count);
  return WriteElementRecord(unit, level, element);
}

int GetSegments(int unit, int level, int element, int* count, int* lengths, int maximum) {
  if (const int r = CheckAddress(unit, level, element)) return r;
  if (static_cast<unsigned>(maximum) > kMaxSegments) {
    Detail("%s:%2i.", g.units[unit].name, maximum);
    return -28;
  }
  if (lengths && maximum > 0) std::memset(lengths, 0, sizeof(int) * maximum);
  if (const int r = ReadElementRecord(unit, level, element)) return r;
  if (g.currentOffset == 0) return 0;
  const int stored = g.current.record.segmentCount;
  if (count) *count = stored;
  if (lengths)
    for (int i = 0; i < std::min(stored, maximum); ++i) lengths[i] = g.current.segments[i].length;
  return 0;
}

int DeleteElement(int unit, int level, int element) {
  if (const int r = CheckWritableAndRead(unit, level, element)) return r;
  if (g.currentOffset == 0) return 0;
  const int count = g.current.record.segmentCount;
  int64_t lost = kRecordSize + 8 * count;
  for (int i = 0; i < count; ++i) {
    const SegmentEntry& s = g.current.segments[i];
    if (s.offset > 0 && s.length > 0 && s.length <= kMaxSegmentLength) lost += s.length;
  }
  if (const int r = WriteElementSlot(unit, level, element, 0)) return r;
  CountLost(unit, lost);
  // A deletion marks the unit changed, so that its lost bytes reach the header at
  // close even when no record was written since the open.
  g.units[unit].changed = true;
  g.currentOffset = 0;
  return 0;
}

}  // namespace

TARVO_EXPORT int DataBaseNameRead(int unit, int level, int element, char* buffer, int length) {
  Hold hold;
  g.operation = kOpElemNameRead;
  return ReportDataBaseError(NameRead(unit, level, element, buffer, length));
}

TARVO_EXPORT int DataBaseNameWrite(int unit, int level, int element, const char* text) {
  Hold hold;
  g.operation = kOpElemNameWrite;
  return ReportDataBaseError(NameWrite(unit, level, element, text));
}

TARVO_EXPORT int DataBaseJellemzoRead(int unit, int level, int element, int16_t* values,
                                      int count) {
  Hold hold;
  g.operation = kOpElemJelRead;
  return ReportDataBaseError(ValuesRead(unit, level, element, values, count));
}

TARVO_EXPORT int DataBaseJellemzoWrite(int unit, int level, int element, const int16_t* values,
                                       int count) {
  Hold hold;
  g.operation = kOpElemJelWrite;
  return ReportDataBaseError(ValuesWrite(unit, level, element, values, count));
}

TARVO_EXPORT int DataBaseSetSegmens(int unit, int level, int element, int count) {
  Hold hold;
  g.operation = kOpElemSetSegmens;
  return ReportDataBaseError(SetSegments(unit, level, element, count));
}

TARVO_EXPORT int DataBaseGetSegmens(int unit, int level, int element, int* count, int* lengths,
                                    int maximum) {
  Hold hold;
  g.operation = kOpElemGetSegmens;
  if (count) *count = -1;
  return ReportDataBaseError(GetSegments(unit, level, element, count, lengths, maximum));
}

TARVO_EXPORT int DataBaseGetElemTime(int unit, int level, int element, SYSTEMTIME* created,
                                     SYSTEMTIME* changed) {
  Hold hold;
  g.operation = kOpElemGetTime;
  const int code = CheckAndRead(unit, level, element);
  if (code == 0) {
    // The dates sit unaligned in the packed record: copied out bytewise.
    if (created) std::memcpy(created, &g.current.record.created, sizeof *created);
    if (changed) std::memcpy(changed, &g.current.record.changed, sizeof *changed);
  }
  return ReportDataBaseError(code);
}

TARVO_EXPORT int DataBaseDeleteElem(int unit, int level, int element) {
  Hold hold;
  g.operation = kOpElemDelete;
  return ReportDataBaseError(DeleteElement(unit, level, element));
}
