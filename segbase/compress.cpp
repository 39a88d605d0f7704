// Lost space and compression: a unit is copied element by element into a new file
// that holds only live data. The source file is never written; the caller swaps the
// files only after a complete copy (result 0), so an interrupted compression leaves
// the database as it was.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <vector>

#include "segbase_state.h"

using namespace segbase;

namespace {

constexpr int kFinishedText = 101;
constexpr int kFailedText = 102;
// Used when the caller gives no usable buffer, so that no segment is dropped for it.
constexpr int kFallbackBufferSize = 65536;

void ProgressText(HWND progress, const char* text) {
  if (progress) SetWindowTextA(progress, text);
}

void ProgressLibraryText(HWND progress, int id) {
  if (!progress) return;
  char text[128] = {};
  if (g.messages) LoadStringA(g.messages, id, text, sizeof text);
  ProgressText(progress, text);
}

int EndEarly(int code, HWND progress) {
  ProgressLibraryText(progress, kFailedText);
  g.copyMode = false;
  return code;
}

// An inner step's failure is told once, under the inner operation's name; a read
// failure asks there whether to go on.
int ReportInnerFailure(int operation, int code, bool confirm, int unit, int level, int element,
                       int segment) {
  g.operation = operation;
  DetailElementNumber(unit, level, element, segment);
  const int answer = ReportDataBaseError(code, confirm);
  g.operation = kOpCompress;  // what the copy tells next is its own
  return answer;
}

struct CopyContext {
  int source;
  int target;
  int64_t sourceEnd;
  uint8_t* buffer;
  int bufferLength;
  bool cancelled;  // the user or the mapping callback refused to go on
};

// Copies one segment of the element (its entry is rewritten to the new place). A
// segment longer than the buffer goes through it in pieces: the buffer size never
// decides how much of a segment survives.
int CopySegment(CopyContext& c, CurrentElementImage& copy, int level, int element, int segment) {
  SegmentEntry& entry = copy.segments[segment - 1];
  int64_t offset = entry.offset;
  int64_t length = entry.length;
  entry = SegmentEntry{};
  if (offset <= 0 || length <= 0 || offset >= c.sourceEnd) return 0;
  if (length > kMaxSegmentLength) length = kMaxSegmentLength;
  if (offset + length > c.sourceEnd) length = c.sourceEnd - offset;

  UnitState& target = g.units[c.target];
  const int64_t place = AppendPlace(target, length);
  if (place < 0)
    return ReportInnerFailure(kOpElemSegmensWrite, -29, false, c.target, level, element, segment);
  int64_t copied = 0;
  while (copied < length) {
    const uint32_t piece = static_cast<uint32_t>(std::min<int64_t>(c.bufferLength, length - copied));
    if (!ReadAt(g.units[c.source], offset + copied, c.buffer, piece)) {
      const int r = ReportInnerFailure(kOpElemSegmensRead, -32, true, c.source, level, element, segment);
      if (r) {
        c.cancelled = true;
        return r;
      }
      break;  // OK: keep what was read
    }
    if (!WriteAt(target, place + copied, c.buffer, piece))
      return ReportInnerFailure(kOpElemSegmensWrite, -29, false, c.target, level, element, segment);
    copied += piece;
  }
  entry.offset = static_cast<int32_t>(place);
  entry.length = static_cast<int32_t>(copied);
  return 0;
}

// Copies the element just read (it has a record): its segments, then its record and
// slot. The element is held aside meanwhile, since a mapping callback called by a
// report may use the manager and with it the current element.
int CopyElement(CopyContext& c, int level, int element, HWND progress) {
  CurrentElementImage copy = g.current;
  if (progress) {
    char text[96];
    std::snprintf(text, sizeof text, "Level=%2i, Elem=%5i:%.*s", level, element, kNameSize,
                  copy.record.name);
    ProgressText(progress, text);
  }
  if (const int r = CheckAddress(c.target, level, element)) return ReportDataBaseError(r);
  for (int segment = 1; segment <= copy.record.segmentCount; ++segment)
    if (const int r = CopySegment(c, copy, level, element, segment)) return r;
  g.current = copy;
  g.currentOffset = 0;  // the record is appended to the new file
  if (const int r = WriteElementRecord(c.target, level, element)) return ReportDataBaseError(r);
  return 0;
}

int FinishTarget(int target, const SYSTEMTIME& created, const SYSTEMTIME& lastClose) {
  int r = ReadUnitHeader(target);
  if (r == 0) {
    g.header.created = created;
    g.header.lastClose = lastClose;
    r = WriteUnitHeader(target);
  }
  // A copy whose header is not what it should be must not replace the old database.
  if (r) return ReportDataBaseError(r);
  // The caller replaces the old database by this file next: it must be on disk.
  if (!FlushFileBuffers(g.units[target].file)) {
    Detail("%s", g.units[target].name);
    return ReportDataBaseError(-7);
  }
  return 0;
}

}  // namespace

TARVO_EXPORT int DataBaseGetLostSpace(int unit, int* lost, int* fileSize) {
  Hold hold;
  g.operation = kOpGetLostSpace;
  if (lost) *lost = 0;
  if (fileSize) *fileSize = 0;
  int code = CheckUnit(unit, 1);
  if (code == 0) code = ReadUnitHeader(unit);
  if (code == 0) {
    const int64_t sum = static_cast<int64_t>(g.header.lostBytes) + g.units[unit].lostBytes;
    if (lost) *lost = static_cast<int>(sum > INT32_MAX ? INT32_MAX : sum);
    WIN32_FIND_DATAA found;
    const HANDLE find = FindFirstFileA(g.units[unit].name, &found);
    int size = -1;
    if (find != INVALID_HANDLE_VALUE) {
      size = found.nFileSizeHigh || found.nFileSizeLow > INT32_MAX
                 ? INT32_MAX
                 : static_cast<int>(found.nFileSizeLow);
      FindClose(find);
    }
    if (fileSize) *fileSize = size;
  }
  return ReportDataBaseError(code);
}

TARVO_EXPORT int DataBaseCompress(int unit, int newUnit, const char* newPath, void* buffer,
                                  int bufferLength, HWND progress) {
  Hold hold;
  if (!UnitWritable(unit)) return -1;
  g.operation = kOpCompress;
  if (const int r = CheckUnit(unit, -1)) return ReportDataBaseError(r);

  int16_t sizes[kLevels];
  for (int level = 0; level < kLevels; ++level)
    sizes[level] = static_cast<int16_t>(g.units[unit].levelSize[level]);
  // The creation has told its failure itself.
  if (const int r = DataBaseUnitNewOpen(newUnit, newPath, sizes)) return EndEarly(r, progress);
  g.operation = kOpCompress;
  if (const int r = ReadUnitHeader(unit)) {
    ReportDataBaseError(r);
    return EndEarly(r, progress);
  }
  SYSTEMTIME created;  // unaligned in the packed header: copied out bytewise
  SYSTEMTIME lastClose;
  std::memcpy(&created, &g.header.created, sizeof created);
  std::memcpy(&lastClose, &g.header.lastClose, sizeof lastClose);
  UnitState& source = g.units[unit];
  for (int level = 0; level < kLevels; ++level) source.levelSize[level] = g.header.levelSize[level];

  std::vector<uint8_t> fallback;
  if (!buffer || bufferLength <= 0) {
    fallback.resize(kFallbackBufferSize);
    buffer = fallback.data();
    bufferLength = kFallbackBufferSize;
  }
  g.copyMode = true;
  CopyContext context{unit, newUnit, FileEnd(source), static_cast<uint8_t*>(buffer),
                      bufferLength, false};
  int code = 0;
  for (int level = 0; level < kLevels && code == 0; ++level) {
    for (int element = 1; element <= source.storedLevelSize[level] && code == 0; ++element) {
      g.operation = kOpCompress;
      if (int r = ReadElementRecord(unit, level, element)) {
        r = ReportDataBaseError(r, true);
        if (r) {
          code = r;
          context.cancelled = true;
        }
        continue;  // OK: the element counts as empty
      }
      if (g.currentOffset != 0) code = CopyElement(context, level, element, progress);
    }
  }
  if (code) {
    if (context.cancelled) ReleaseUnit(newUnit);
    return EndEarly(code, progress);
  }
  if (const int r = FinishTarget(newUnit, created, lastClose)) return EndEarly(r, progress);

  g.units[newUnit].changed = false;
  ReleaseUnit(newUnit);
  ReleaseUnit(unit);
  ProgressLibraryText(progress, kFinishedText);
  g.copyMode = false;
  return ReportDataBaseError(0);
}
