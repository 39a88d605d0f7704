// The record cursor and walk: the cached header of the current record, forward and
// backward steps, the filtered walk with its tracking, checking and repair of database
// element groups, header access and live flags. Lengths read from a buffer are checked
// before the walk follows them: a record whose lengths do not chain ends the walk.
#include <algorithm>
#include <cstddef>
#include <cstring>

#include "db_internal.h"
#include "win32.h"

using drawbase::BaseBox;
using drawbase::BaseString;
using drawbase::Host;
using drawbase::Live;

namespace drawdb {
namespace {

uint8_t g_SpillHeader[16];  // header of a spill record while no record I/O buffer exists

// The boxes are out of the walk's way: a sound buffer never shows one.
// A diagnostic box, shown while the switch is on and the counter is below its limit.
[[gnu::cold, gnu::noinline]] void Diagnostic(const char* text, const char* title) {
  if (!g_Diag.on || g_Diag.counter >= g_Diag.limit) return;
  ++g_Diag.counter;
  BaseBox(Host()->MainWindowHandle, text, title, MB_ICONSTOP);
}

[[gnu::cold, gnu::noinline]] void DiagnosticById(int32_t id, int32_t a, int32_t b) {
  char text[512];
  wsprintfA(text, BaseString(id), a, b);
  Diagnostic(text, "System: Set next record!");
}

[[gnu::cold, gnu::noinline]] void StepDiagnostic(int which, int32_t address, int32_t step) {
  char text[128];
  wsprintfA(text, which == 1 ? "Next record (1)=%lx, Step=%li, " : "Next record (2)=%lx, Step=%li, ",
            address, step);
  Diagnostic(text, "System: Set next record");
}

[[gnu::cold, gnu::noinline]] bool AskRepair(int32_t id, int32_t address) {
  char text[512];
  wsprintfA(text, BaseString(id), address);
  return BaseBox(Host()->MainWindowHandle, text, BaseString(303), MB_YESNO | MB_ICONQUESTION) ==
         IDYES;
}

bool ReadGroupEndLength(int32_t address, int32_t* length) {
  GrafikRecord h{};
  if (!ReadAt(address, &h, sizeof(h)) || !HeaderIsSound(address, h)) return false;
  if (h.type != REC_GROUP_END || h.length != GROUP_END_RECORD_SIZE) return false;
  return ReadAt(address + sizeof(GrafikRecord) + offsetof(GroupEndPayload, groupLength), length,
                sizeof(GroupEndPayload::groupLength));
}


enum class GroupCheck { Accepted, Repaired, Broken };

uint8_t g_RepairRecord[32768 + 64];

// Rewrites a group whose stored length does not lead to its group end: every live
// record from its start up to the first live group end is appended again at the end of
// the buffer with the summed length, and the earlier copies are deleted.
GroupCheck RepairGroup(int32_t start) {
  const int32_t end = g_Sel.position->end;
  int32_t sum = 0;
  int32_t groupEnd = -1;
  for (int32_t a = start; a < end;) {
    GrafikRecord h{};
    if (!ReadAt(a, &h, sizeof(h)) || !HeaderIsSound(a, h) || h.type == REC_TERMINATOR) break;
    if (h.live) {
      sum += h.length;
      if (h.type == REC_GROUP_END && a != start) {
        groupEnd = a;
        break;
      }
    }
    a += h.length;
  }
  if (groupEnd < 0) return GroupCheck::Broken;

  for (int32_t a = start; a <= groupEnd;) {
    GrafikRecord h{};
    if (!ReadAt(a, &h, sizeof(h))) break;
    const int32_t next = a + h.length;
    if (h.live) {
      if (!ReadWholeRecord(a, g_RepairRecord, sizeof(g_RepairRecord))) break;
      uint8_t* payload = g_RepairRecord + sizeof(GrafikRecord) + RecordStampSize(h);
      if (h.type == REC_GROUP_START)
        std::memcpy(payload + offsetof(DbElemHeader, totalLength), &sum, sizeof sum);
      else if (h.type == REC_GROUP_END)
        std::memcpy(payload + offsetof(GroupEndPayload, groupLength), &sum, sizeof sum);
      if (AppendRawRecord(g_RepairRecord, h.length, false) < 0) break;
      set_record_sign(0, a);
    }
    a = next;
  }
  return GroupCheck::Repaired;
}

GroupCheck VerifyGroup(int32_t start) {
  if (!g_Diag.groupLengthCheck || g_Diag.systemStarting) return GroupCheck::Accepted;
  ApplDllVezMu* host = Host();
  const int32_t length = GroupLengthInHeaderBuffer();
  if (static_cast<int64_t>(start) + length < MaximumAddress() && length > 0) {
    const int32_t mode = host->GroupSkipMode;
    host->GroupSkipMode = 0;
    int32_t stored = 0;
    const bool ok = length >= GRAFIK_RECORD_OVERHEAD + GROUP_END_RECORD_SIZE &&
                    ReadGroupEndLength(start + length - GROUP_END_RECORD_SIZE, &stored) &&
                    stored == length;
    host->GroupSkipMode = mode;
    set_record_adress(start);
    if (ok) return GroupCheck::Accepted;
  }
  if (g_Diag.counter < g_Diag.limit) {
    ++g_Diag.counter;
    if (!AskRepair(307, start)) return GroupCheck::Accepted;
  }
  const GroupCheck result = RepairGroup(start);
  set_record_adress(start);
  return result;
}

inline bool FilterPasses(uint8_t filter, uint8_t type, uint8_t layer) {
  if (filter == 252) return true;  // every record: the walk most modules make
  switch (filter) {
    case 252: return true;
    case 254: return LayerState(layer) != 0;
    case 251: return LayerState(layer) == 1;
    case 250: return LayerState(layer) == 2;
    case 253: return layer == ActiveLayer();
    default: return type == filter;
  }
}

}  // namespace

void HeaderWriteBackDirty() {
  g_Cur.dirty = false;
  if (g_Cur.place == 1 && g_Cur.bytes) {
    std::memcpy(g_Cur.bytes, &g_Cur.header, sizeof(GrafikRecord));
  } else if (g_Cur.place == 2 && g_Sel.current && g_Sel.current->spillOpen) {
    // Back to the spill offset noted when the record was made current, whatever the
    // memory limit is now.
    WriteAt(g_Sel.current->memoryLimit + g_Cur.spillOffset, &g_Cur.header, sizeof(GrafikRecord));
    if (g_Cur.bytes) std::memcpy(g_Cur.bytes, &g_Cur.header, sizeof(GrafikRecord));
  }
}

int32_t GroupLengthInHeaderBuffer() {
  const auto* header = reinterpret_cast<const DbElemHeader*>(Live().GroupHeaderBuffer);
  return header ? header->totalLength : 0;
}

namespace {

// The cursor on the record at an address, its header loaded: what set_record_adress
// does, callable inside the unit without going through the exported symbol, so that
// the walk's steps inline it.
constexpr uintptr_t kPrefetchAhead = 4096;

inline uint8_t* LoadCurrent(int32_t address) {
  HeaderWriteBack();
  g_Cur = CurrentRecord{};
  g_Cur.address = address;
  RecordBufferDesc* d = g_Sel.current;
  if (!d || !g_Sel.position) return nullptr;
  g_Sel.position->current = address;
  if (address < 0) return nullptr;
  const int64_t headerEnd = static_cast<int64_t>(address) + sizeof(GrafikRecord);
  if (headerEnd <= d->memoryLimit) {
    if (!g_Sel.data || headerEnd > d->memoryCapacity) return nullptr;
    g_Cur.bytes = g_Sel.data + address;
    std::memcpy(&g_Cur.header, g_Cur.bytes, sizeof(GrafikRecord));
    // A walk reads the headers one after the other, each where the last one's length
    // says: asking for the bytes a few records ahead hides the memory's delay.
    __builtin_prefetch(reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(g_Cur.bytes) + kPrefetchAhead));
    g_Cur.place = 1;
    g_Cur.valid = true;
  } else if (address >= d->memoryLimit && d->spillOpen) {
    uint8_t* io = g_RecordIo && g_RecordIoSize >= 16 ? g_RecordIo : g_SpillHeader;
    if (!ReadHeaderAt(address, io)) return nullptr;
    g_Cur.bytes = io;
    std::memcpy(&g_Cur.header, io, sizeof(GrafikRecord));
    g_Cur.place = 2;
    g_Cur.spillOffset = address - d->memoryLimit;
    g_Cur.valid = true;
  } else {
    return nullptr;
  }
  return g_Cur.bytes + sizeof(GrafikRecord);
}

// One step forward from the current record, as set_next_record.
inline int32_t StepForward(ApplDllVezMu* host) {
  RecordPosition* pos = g_Sel.position;
  if (!pos) return -1;
  const int32_t current = pos->current;
  if (g_Cur.header.type == REC_TERMINATOR && current == 0 && pos->end == 0) return 0;
  int32_t step = g_Cur.header.length;
  const bool groupSkip = host->GroupSkipMode != 0 && g_Cur.header.type == REC_GROUP_START &&
                         g_Cur.header.live != 0;
  if (groupSkip) step = GroupLengthInHeaderBuffer();
  // A record whose length does not lead to another record inside the buffer is not
  // followed: lengths below 13 would stand still or walk backwards.
  const bool sound = g_Cur.valid && g_Cur.address == current && HeaderIsSound(current, g_Cur.header);
  if (!sound || step < GRAFIK_RECORD_OVERHEAD ||
      static_cast<int64_t>(current) + step >= MaximumAddress()) {
    StepDiagnostic(1, current, step);
    return -1;
  }
  const int32_t next = current + step;
  if (groupSkip) {
    int32_t stored = 0;
    const bool ok = step >= GRAFIK_RECORD_OVERHEAD + GROUP_END_RECORD_SIZE &&
                    ReadGroupEndLength(next - GROUP_END_RECORD_SIZE, &stored) && stored == step;
    if (!ok) {
      LoadCurrent(current);
      StepDiagnostic(2, current, step);
      return -1;
    }
    host->InGroupFlag = 0;
  }
  HeaderWriteBack();
  pos->current = next;
  if (host->GroupSkipMode == 2) host->GroupSkipMode = 0;
  return 0;
}

// A record the fast walk passes on by itself: neither a terminator, an empty record
// nor a group's start or end.
inline bool IsPlainRecord(uint8_t type) {
  // The four types lie at 0 and at 248-250: one test for the many plain types between.
  if (type > REC_TERMINATOR && type < REC_GROUP_START) return true;
  return type != REC_TERMINATOR && type != REC_EMPTY && type != REC_GROUP_START &&
         type != REC_GROUP_END;
}

// The length and type of the header the walk arrives on at `next`, read where it lies:
// whether its record is plain and sound, ending at or before recordEnd. The headers
// are read one after the other, each where the last one's length says: asking for the
// bytes a few records ahead hides the memory's delay.
inline bool SoundPlainHeader(const uint8_t* header, int64_t next, int64_t recordEnd, int64_t* length,
                             uint8_t* type) {
  __builtin_prefetch(header + kPrefetchAhead);
  int16_t stored;
  std::memcpy(&stored, header + offsetof(GrafikRecord, length), sizeof stored);
  *length = stored;
  *type = header[offsetof(GrafikRecord, type)];
  return stored >= GRAFIK_RECORD_OVERHEAD && next + stored <= recordEnd && IsPlainRecord(*type);
}

enum class FastWalk { Found, Arrived, Full, Beyond };

// next_record forward over plain records, on local copies of the cursor, from a record
// the walk found sound after it loaded it (against an end address the buffer has not
// gone below and the memory limit it still has, so that the step from it needs no
// second check) and outside a group skip: each record it arrives on is checked once and
// filtered. Found: the cursor stands on a checked record that passes the filter.
// Arrived: it stands on a record, unchecked, that the full walk must check and handle.
// Full: the full walk takes the next step, from where the cursor stands. Beyond (only
// where kSpill is false): the next header lies beyond the memory, for the walk that
// reads the spill file too.
template <bool kSpill>
inline FastWalk WalkForwardFast(const ApplDllVezMu* host, uint8_t filter, uint8_t* found) {
  RecordPosition* pos = g_Sel.position;
  const RecordBufferDesc* d = g_Sel.current;
  uint8_t* const data = g_Sel.data;
  if (!d || !data || (g_Cur.place != 1 && g_Cur.place != 2)) return FastWalk::Full;
  const int32_t end = pos->end;
  const int32_t limit = d->memoryLimit;
  int32_t current = pos->current;
  if (g_Cur.address != current || end < g_Cur.checkedEnd || limit != g_Cur.checkedLimit ||
      host->GroupSkipMode != 0)
    return FastWalk::Full;
  // The last address a header in memory may start at, and the first one no step may
  // reach.
  const int64_t lastInMemory = static_cast<int64_t>(std::min(limit, d->memoryCapacity)) -
                               static_cast<int64_t>(sizeof(GrafikRecord));
  const int64_t maximum = MaximumAddress();
  const bool spill = d->spillOpen != 0;
  // A header in memory lies below the limit, so its record is sound when it ends at or
  // before both the terminator's end and the limit.
  const int64_t memoryRecordEnd = std::min<int64_t>(static_cast<int64_t>(end) + GRAFIK_RECORD_OVERHEAD, limit);
  uint8_t* const io = !kSpill ? nullptr : g_RecordIo && g_RecordIoSize >= 16 ? g_RecordIo : g_SpillHeader;
  // The header the cursor stands on is read field by field where it lies (copied whole
  // into the cursor only where the walk stops).
  const uint8_t* header = nullptr;
  int32_t length = g_Cur.header.length;
  uint8_t type = g_Cur.header.type;
  bool checked = true;   // the record the cursor stands on was found sound and plain
  bool passes = false;
  bool beyond = false;
  // The spill window, read in place while the headers lie in it.
  const uint8_t* window = nullptr;
  int64_t windowFirst = 0, windowLast = 0;
  if (kSpill && spill) SpillWindowView(&window, &windowFirst, &windowLast);
  for (;;) {
    const int64_t next = static_cast<int64_t>(current) + length;
    if (type == REC_TERMINATOR || next >= maximum) break;
    if (!header) HeaderWriteBack();
    if (next <= lastInMemory) {
      header = data + next;
      // The headers are read one after the other, each where the last one's length
      // says: asking for the bytes a few records ahead hides the memory's delay.
      __builtin_prefetch(header + kPrefetchAhead);
    } else if (!kSpill) {
      beyond = spill;
      break;
    } else if (!spill || next < limit) {
      break;
    } else if (next >= windowFirst && next + static_cast<int64_t>(sizeof(GrafikRecord)) <= windowLast) {
      header = window + (next - windowFirst);
      __builtin_prefetch(header + kPrefetchAhead);
    } else if (ReadHeaderAt(static_cast<int32_t>(next), io)) {
      header = io;
      if (!SpillWindowView(&window, &windowFirst, &windowLast)) windowFirst = windowLast = 0;
    } else {
      break;
    }
    current = static_cast<int32_t>(next);
    int16_t stored;
    std::memcpy(&stored, header + offsetof(GrafikRecord, length), sizeof stored);
    length = stored;
    type = header[offsetof(GrafikRecord, type)];
    const bool sound = length >= GRAFIK_RECORD_OVERHEAD &&
                       (next < limit ? next + length <= memoryRecordEnd
                                     : next + length <= static_cast<int64_t>(end) + GRAFIK_RECORD_OVERHEAD);
    if (!sound || !IsPlainRecord(type)) {
      checked = false;
      break;
    }
    if (header[offsetof(GrafikRecord, live)] &&
        FilterPasses(filter, type, header[offsetof(GrafikRecord, layer)])) {
      passes = true;
      break;
    }
  }
  if (!header) return beyond ? FastWalk::Beyond : FastWalk::Full;
  // Without the spill file's part every header the walk reads lies in memory.
  const bool inMemory = !kSpill || current < limit;
  pos->current = current;
  g_Cur.address = current;
  // A spilled record's header is kept in the record I/O buffer, as LoadCurrent keeps it.
  if constexpr (kSpill) {
    if (!inMemory && header != io) std::memcpy(io, header, sizeof(GrafikRecord));
  }
  g_Cur.bytes = inMemory ? data + current : io;
  std::memcpy(&g_Cur.header, header, sizeof(GrafikRecord));
  if constexpr (kSpill) {
    g_Cur.valid = true;
    g_Cur.dirty = false;
    g_Cur.place = inMemory ? 1 : 2;
    g_Cur.spillOffset = inMemory ? 0 : current - limit;
    if (checked) {
      g_Cur.checkedEnd = end;
      g_Cur.checkedLimit = limit;
    } else {
      CursorNotChecked(g_Cur);
    }
  } else {
    // Only what changed is written back: the walk in memory started from a sound record
    // in memory (valid, in place 1 at spill offset 0, checked against this limit) and
    // wrote its header back before it moved.
    if (!checked) {
      CursorNotChecked(g_Cur);
    } else if (g_Cur.checkedEnd != end) {
      g_Cur.checkedEnd = end;
    }
  }
  if (passes) {
    *found = type;
    return FastWalk::Found;
  }
  return !checked ? FastWalk::Arrived : beyond ? FastWalk::Beyond : FastWalk::Full;
}

// What the walk over every record in memory left to the general walk.
enum class EveryRecordWalk { Found, Untouched, Arrived, Beyond, Full };

// The cursor of the walk in memory where it stops, on the record at an address whose
// header lies at `header`.
inline void CursorInMemoryOn(int32_t at, const uint8_t* header) {
  g_Sel.position->current = at;
  g_Cur.address = at;
  g_Cur.bytes = g_Sel.data + at;
  std::memcpy(&g_Cur.header, header, sizeof(GrafikRecord));
}

}  // namespace

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT uint8_t* set_record_adress(int32_t address) { return LoadCurrent(address); }

TARVO_EXPORT void rewind_record(void) {
  set_record_adress(0);
  Host()->InGroupFlag = 0;
}

TARVO_EXPORT int32_t get_record_adress(int32_t which) {
  if (!g_Sel.position) return -1;
  if (which == 1002) return g_Sel.position->current;
  if (which == 1001) return g_Sel.position->end;
  return -1;
}

TARVO_EXPORT int32_t set_next_record(void) { return StepForward(Host()); }

TARVO_EXPORT int32_t set_back_record(void) {
  RecordPosition* pos = g_Sel.position;
  if (!pos) return -1;
  HeaderWriteBack();
  const int32_t current = pos->current;
  int16_t length = 0;
  if (current < 2 || !ReadAt(current - 2, &length, 2) || length < GRAFIK_RECORD_OVERHEAD ||
      current - length < 0) {
    rewind_record();
    return -1;
  }
  // The trailing length must match the header it leads back to.
  GrafikRecord h{};
  if (!ReadAt(current - length, &h, sizeof(h)) || h.length != length) {
    StepDiagnostic(1, current, -length);
    rewind_record();
    return -1;
  }
  pos->current = current - length;
  return 0;
}

namespace {

// The walk with everything a record can ask of it: groups, their checks and repair,
// the group skip, backward steps and the spill file. arrived: the fast path already
// stepped onto the current record and loaded it, unchecked.
[[gnu::noinline]] uint8_t NextRecordFull(int32_t filter, int32_t direction, bool arrived) {
  RecordPosition* pos = g_Sel.position;
  if (!pos) return 0;
  ApplDllVezMu* host = Host();
  const uint8_t f = static_cast<uint8_t>(filter & 0xFF);
  const bool forward = direction == 1;
  for (;; arrived = false) {
    if (!arrived) {
      const int32_t stepped = forward ? StepForward(host) : set_back_record();
      if (stepped < 0) {
        g_Cur.header.type = REC_TERMINATOR;
        CursorNotChecked(g_Cur);
        return 0;
      }
      LoadCurrent(pos->current);
    }
    const int32_t current = pos->current;
    // The one check of a record the walk arrives on; the step from it relies on it.
    const bool terminator = g_Cur.valid && g_Cur.header.type == REC_TERMINATOR;
    if (!g_Cur.valid || (!terminator && !HeaderIsSound(current, g_Cur.header))) {
      StepDiagnostic(1, current, g_Cur.header.length);
      g_Cur.header.type = REC_TERMINATOR;
      CursorNotChecked(g_Cur);
      return 0;
    }
    if (!terminator) {
      g_Cur.checkedEnd = pos->end;
      g_Cur.checkedLimit = g_Sel.current->memoryLimit;
    }
    const uint8_t type = g_Cur.header.type;
    if (type == REC_TERMINATOR && host->InGroupFlag) {
      const int32_t start = host->GroupStartAddress;
      DiagnosticById(301, current, start);
      if (g_Diag.groupLengthCheck && AskRepair(302, start)) {
        set_record_sign(0, start);
        set_record_adress(current);
      }
      host->InGroupFlag = 0;
      host->GroupStartAddress = 0;
    }
    if (type == REC_TERMINATOR || type == REC_EMPTY) return type;
    if (type == REC_GROUP_START) {
      record_data_read(REC_GROUP_START);
      set_record_adress(current);
    }
    if (!g_Cur.header.live) continue;

    if (type == REC_GROUP_START && host->InGroupFlag) {
      const int32_t start = host->GroupStartAddress;
      DiagnosticById(304, current, start);
      if (g_Diag.groupLengthCheck && AskRepair(302, start)) {
        set_record_sign(0, start);
        set_record_adress(current);
      }
      host->InGroupFlag = 0;
      host->GroupStartAddress = 0;
    }
    if (type == REC_GROUP_END && !host->InGroupFlag) {
      DiagnosticById(305, current, 0);
      if (g_Diag.groupLengthCheck && AskRepair(306, current)) {
        set_record_sign(0, current);
        continue;
      }
    }

    if (type == REC_GROUP_START) {
      if (forward) {
        switch (VerifyGroup(current)) {
          case GroupCheck::Accepted:
            host->InGroupFlag = 1;
            host->GroupStartAddress = current;
            break;
          case GroupCheck::Repaired:
            host->InGroupFlag = 0;
            host->GroupStartAddress = 0;
            break;
          case GroupCheck::Broken:
            set_record_sign(0, current);
            break;
        }
        if (!g_Cur.header.live) continue;
      } else {
        host->InGroupFlag = 0;
        host->GroupStartAddress = 0;
      }
    } else if (type == REC_GROUP_END) {
      if (forward) {
        host->InGroupFlag = 0;
        host->GroupStartAddress = 0;
      } else {
        int32_t length = 0;
        ReadAt(current + 11, &length, 4);
        host->InGroupFlag = 1;
        host->GroupStartAddress = current + GROUP_END_RECORD_SIZE - length;
      }
    }

    if (host->GroupSkipMode != 0 && host->InGroupFlag) {
      if (host->GroupSkipMode != 2) continue;
      host->GroupSkipMode = 0;
    }
    if (FilterPasses(f, type, g_Cur.header.layer)) return type;
  }
}

}  // namespace

namespace {

// next_record forward where the walk goes on in the spill file, out of the way of the
// walk in memory.
[[gnu::noinline]] uint8_t NextRecordSpilled(int32_t filter) {
  uint8_t found = 0;
  const FastWalk walked = WalkForwardFast<true>(Host(), static_cast<uint8_t>(filter & 0xFF), &found);
  if (walked == FastWalk::Found) return found;
  return NextRecordFull(filter, 1, walked == FastWalk::Arrived);
}

// The cursor of the walk in the spill file where it stops, on the record at an address
// whose header lies at `header` in the spill window: the header kept in the record I/O
// buffer, as LoadCurrent keeps it. The cursor it moves from was valid, clean and in the
// spill file, and found sound against `limit`.
[[gnu::always_inline]] inline void CursorInSpillOn(int32_t at, const uint8_t* header, int32_t limit) {
  uint8_t* const io = g_RecordIo && g_RecordIoSize >= 16 ? g_RecordIo : g_SpillHeader;
  std::memcpy(io, header, sizeof(GrafikRecord));
  std::memcpy(&g_Cur.header, header, sizeof(GrafikRecord));
  g_Sel.position->current = at;
  g_Cur.address = at;
  g_Cur.bytes = io;
  g_Cur.spillOffset = at - limit;
}

// next_record from wherever the walk over every record in memory left it.
[[gnu::noinline]] uint8_t NextRecordOn(int32_t filter, int32_t direction, EveryRecordWalk from) {
  if (from == EveryRecordWalk::Arrived) return NextRecordFull(filter, direction, true);
  if (from == EveryRecordWalk::Full) return NextRecordFull(filter, direction, false);
  if (direction != 1 || !g_Sel.position) return NextRecordFull(filter, direction, false);
  if (from == EveryRecordWalk::Beyond || g_Cur.place == 2) return NextRecordSpilled(filter);
  uint8_t found = 0;
  switch (WalkForwardFast<false>(Host(), static_cast<uint8_t>(filter & 0xFF), &found)) {
    case FastWalk::Found: return found;
    case FastWalk::Arrived: return NextRecordFull(filter, direction, true);
    case FastWalk::Beyond: return NextRecordSpilled(filter);
    case FastWalk::Full: break;
  }
  return NextRecordFull(filter, direction, false);
}

// The walk over every record in the spill file where the next header lies outside the
// window, the cursor's record at `offset` in the window: where it has not moved yet,
// the spilled walk takes it as it stands; otherwise it passed over deleted records and
// stays on the last of them, sound, for the spilled walk to load the window anew.
[[gnu::noinline]] uint8_t NextRecordAtWindowEdge(int64_t offset) {
  const int32_t limit = g_Sel.current->memoryLimit;
  const int64_t at = offset + limit + g_SpillWindow.start;
  if (at != g_Sel.position->current) {
    CursorInSpillOn(static_cast<int32_t>(at), g_SpillWindow.bytes + offset, limit);
    g_Cur.checkedEnd = g_Sel.position->end;
  }
  return NextRecordSpilled(252);
}

// The walk over every record in the spill file arrived on a record at `offset` in the
// window that it must not pass by itself (unsound, a terminator, an empty record or a
// group's start or end): the cursor on it, unchecked, for the general walk.
[[gnu::noinline]] uint8_t NextRecordArrivedInSpill(int64_t offset) {
  const int32_t limit = g_Sel.current->memoryLimit;
  CursorInSpillOn(static_cast<int32_t>(offset + limit + g_SpillWindow.start), g_SpillWindow.bytes + offset, limit);
  CursorNotChecked(g_Cur);
  return NextRecordFull(252, 1, true);
}

// Where the walk in the spill window may read, as offsets into the window's bytes: the
// window's first byte lies at buffer address `first`; a header read in place starts at
// most at lastOffset, inside the window and below the maximum address; every header of
// the file lies behind the limit, so a record is sound when it ends at or before the
// terminator's end, endOffset.
struct SpillWalkBounds {
  int64_t first;
  int64_t lastOffset;
  int64_t endOffset;
};
[[gnu::always_inline]] inline SpillWalkBounds SpillWalkBoundsOf(int32_t end, int32_t limit) {
  const int64_t first = static_cast<int64_t>(limit) + g_SpillWindow.start;
  return {first,
          std::min<int64_t>(g_SpillWindow.length - static_cast<int64_t>(sizeof(GrafikRecord)),
                            MaximumAddress() - 1 - first),
          static_cast<int64_t>(end) + GRAFIK_RECORD_OVERHEAD - first};
}

// The cursor of the walk in the spill window where it stops, on the live plain record
// at `offset`, checked: its header kept in the record I/O buffer, which the cursor's
// bytes are while it stands in the spill file. What the cursor needs is read again
// here, so that the step keeps nothing for it.
[[gnu::always_inline]] inline uint8_t StopInSpill(int64_t offset, const uint8_t* header, uint8_t type) {
  CurrentRecord& cur = g_Cur;
  std::memcpy(cur.bytes, header, sizeof(GrafikRecord));
  std::memcpy(&cur.header, header, sizeof(GrafikRecord));
  const int32_t spillOffset = static_cast<int32_t>(offset) + g_SpillWindow.start;
  const int32_t at = spillOffset + g_Sel.current->memoryLimit;
  g_Sel.position->current = at;
  cur.address = at;
  cur.spillOffset = spillOffset;
  cur.checkedEnd = g_Sel.position->end;
  return type;
}

// The walk in the spill window on from the deleted record at `offset` of `length`
// bytes, to the next live record, the window's edge or a record it must not pass.
[[gnu::noinline]] uint8_t NextRecordPastDeletedInSpill(int64_t offset, int64_t length) {
  const SpillWalkBounds b = SpillWalkBoundsOf(g_Sel.position->end, g_Sel.current->memoryLimit);
  for (;;) {
    const int64_t next = offset + length;
    if (next < 0 || next > b.lastOffset) return NextRecordAtWindowEdge(offset);
    const uint8_t* const header = g_SpillWindow.bytes + next;
    uint8_t type;
    offset = next;
    if (!SoundPlainHeader(header, next, b.endOffset, &length, &type)) return NextRecordArrivedInSpill(next);
    if (header[offsetof(GrafikRecord, live)]) return StopInSpill(next, header, type);
  }
}

// Where the next header of the cursor in the spill file lies in the window, worked out
// again by the ways out of NextRecordInSpill, which leave the cursor as it stands, so
// that the step keeps nothing for them.
inline int64_t CursorOffsetInWindow() {
  return static_cast<int64_t>(g_Cur.address) - g_Sel.current->memoryLimit - g_SpillWindow.start;
}
[[gnu::noinline]] uint8_t NextRecordInSpillAtEdge() { return NextRecordAtWindowEdge(CursorOffsetInWindow()); }
[[gnu::noinline]] uint8_t NextRecordInSpillArrived() {
  return NextRecordArrivedInSpill(CursorOffsetInWindow() + g_Cur.header.length);
}
[[gnu::noinline]] uint8_t NextRecordInSpillPastDeleted() {
  const int64_t next = CursorOffsetInWindow() + g_Cur.header.length;
  int16_t length;
  std::memcpy(&length, g_SpillWindow.bytes + next + offsetof(GrafikRecord, length), sizeof length);
  return NextRecordPastDeletedInSpill(next, length);
}

// next_record for a cursor in the spill file: forward over every record while the walk
// stays inside the spill window, the step of the walk in memory for a cursor in the
// spill file, from a clean, checked cursor, each header read where it lies in the window
// and the cursor written once, where the walk stops on the next live plain record,
// checked. Anything else (another filter or direction, a header beyond the window, a
// record that must be checked, a cursor this step does not take) goes to the spilled or
// the general walk. A function of its own, entered by a jump and left by jumps, that
// takes one record in a straight line (the records behind deleted ones in a function of
// their own): the next header is read once, as two words that are checked and copied
// to the cursor (its type byte read on its own), and its place is held against the
// window and the maximum address as it is, with nothing worked out for the buffer
// beforehand. Its ways out work out again what they need from the cursor, which they
// find as it stood, so that the step keeps no registers of its caller for them.
// (Two neighbouring fields are stored as they are: put together in a vector register,
// they would cost three more instructions.)
[[gnu::noinline, gnu::optimize("no-tree-slp-vectorize")]] uint8_t NextRecordInSpill(int32_t filter, int32_t direction) {
  if (direction != 1) return NextRecordOn(filter, direction, EveryRecordWalk::Untouched);
  if ((filter & 0xFF) != 252) return NextRecordSpilled(filter);
  // A cursor stands in the spill file only on a record of the buffer selected when it got
  // there, and every change of the selection resets the cursor: the buffer's position and
  // descriptor are there.
  RecordPosition* const pos = g_Sel.position;
  const RecordBufferDesc* const d = g_Sel.current;
  CurrentRecord& cur = g_Cur;
  const SpillWindow& w = g_SpillWindow;
  const int64_t end = pos->end;
  const int64_t limit = d->memoryLimit;
  // A cursor not checked since it was loaded has a checked limit no buffer has, whatever
  // limit a module set since.
  if (cur.dirty || !d->spillOpen || w.file != d->spillHandle || cur.address != pos->current ||
      end < cur.checkedEnd || limit != cur.checkedLimit || Host()->GroupSkipMode != 0)
    return NextRecordSpilled(252);
  // The buffer address of the next header and where it lies in the window: it must lie
  // whole in the window and start below the maximum address.
  const int64_t at = static_cast<int64_t>(cur.address) + cur.header.length;
  const int64_t next = at - (limit + w.start);
  if (static_cast<uint64_t>(next) >= static_cast<uint64_t>(w.headerStarts)) return NextRecordInSpillAtEdge();
  if (AtOrBeyondMaximum(at)) return NextRecordInSpillAtEdge();
  const uint8_t* const header = w.bytes + next;
  __builtin_prefetch(header + kPrefetchAhead);
  // The header's first eight bytes (length, layer, type, graphic type) and its last four
  // (the graphic type's last byte, live and the stamp's size).
  static_assert(sizeof(GrafikRecord) == 11 && offsetof(GrafikRecord, live) == 8);
  uint64_t head;
  uint32_t tail;
  std::memcpy(&head, header, sizeof head);
  std::memcpy(&tail, header + 7, sizeof tail);
  const int64_t length = static_cast<int16_t>(head);
  const uint8_t type = header[offsetof(GrafikRecord, type)];
  // Sound: at least 13 bytes, ending at or before the terminator's end (every header of
  // the file lies behind the limit).
  if (length < GRAFIK_RECORD_OVERHEAD || at + length - GRAFIK_RECORD_OVERHEAD > end || !IsPlainRecord(type))
    return NextRecordInSpillArrived();
  if (static_cast<uint8_t>(tail >> 8) == 0) return NextRecordInSpillPastDeleted();
  // The header kept in the record I/O buffer, which the cursor's bytes are while it
  // stands in the spill file, and in the cursor.
  uint8_t* const io = cur.bytes;
  auto* const cached = reinterpret_cast<uint8_t*>(&cur.header);
  std::memcpy(io, &head, sizeof head);
  std::memcpy(io + 7, &tail, sizeof tail);
  std::memcpy(cached, &head, sizeof head);
  std::memcpy(cached + 7, &tail, sizeof tail);
  pos->current = static_cast<int32_t>(at);
  cur.address = static_cast<int32_t>(at);
  // Against the limit the cursor was found sound against, the limit now (read again, so
  // that the step keeps nothing for it).
  cur.spillOffset = static_cast<int32_t>(at - cur.checkedLimit);
  // The end it was found sound against.
  cur.checkedEnd = end;
  return type;
}

// The walk over every record in memory where the next header lies beyond the memory or
// the maximum address: where it has not moved yet, the general walk takes it as it
// stands; otherwise it passed over deleted records and stays on the last of them, sound,
// as WalkForwardFast leaves it, for the walk in the spill file or the full walk.
[[gnu::noinline, gnu::cold]] uint8_t NextRecordAtMemoryEdge(int64_t current, int64_t next) {
  if (current == g_Sel.position->current) return NextRecordOn(252, 1, EveryRecordWalk::Untouched);
  const int32_t at = static_cast<int32_t>(current);
  CursorInMemoryOn(at, g_Sel.data + at);
  g_Cur.checkedEnd = g_Sel.position->end;
  const bool beyond = next < MaximumAddress() && g_Sel.current->spillOpen;
  return NextRecordOn(252, 1, beyond ? EveryRecordWalk::Beyond : EveryRecordWalk::Full);
}

// next_record forward over every record (filter 252, the walk most modules make) while
// it stays in memory: WalkForwardFast's step with the filter known, from a clean cursor
// in memory, with the per-buffer bounds worked out once and the cursor read once and
// written once, where the walk stops on the next live plain record, checked. A cursor
// this step does not take (not checked, changed, moved, in a group skip, on the
// terminator) goes to the general walk as it stands, and so do a record that must be
// checked and a header beyond the memory. Every way out is a jump, so that the step
// keeps no registers of its caller. Taken where the one-record step below stops short:
// deleted records ahead, or the memory's edge.
[[gnu::noinline]] uint8_t NextRecordEveryInMemoryOn() {
  const RecordPosition* const pos = g_Sel.position;
  const RecordBufferDesc* const d = g_Sel.current;
  const uint8_t* const data = g_Sel.data;
  const CurrentRecord& cur = g_Cur;
  if (!d || !data || cur.dirty) return NextRecordOn(252, 1, EveryRecordWalk::Untouched);
  const int32_t end = pos->end;
  const int32_t limit = d->memoryLimit;
  // A cursor not checked since it was loaded has a checked limit no buffer has.
  if (cur.address != pos->current || end < cur.checkedEnd || limit != cur.checkedLimit ||
      cur.header.type == REC_TERMINATOR || Host()->GroupSkipMode != 0)
    return NextRecordOn(252, 1, EveryRecordWalk::Untouched);
  // A header read in place starts at most here: inside the memory and below the maximum
  // address, the first one no step may reach.
  const int64_t lastHeader = std::min<int64_t>(
      static_cast<int64_t>(std::min(limit, d->memoryCapacity)) - static_cast<int64_t>(sizeof(GrafikRecord)),
      static_cast<int64_t>(MaximumAddress()) - 1);
  // A record whose header lies in memory is sound when it ends at or before both the
  // terminator's end and the limit.
  const int64_t recordEnd = std::min<int64_t>(static_cast<int64_t>(end) + GRAFIK_RECORD_OVERHEAD, limit);
  int64_t current = cur.address;
  int64_t length = cur.header.length;
  for (;;) {
    const int64_t next = current + length;
    if (next > lastHeader) return NextRecordAtMemoryEdge(current, next);
    const uint8_t* header = data + next;
    uint8_t type;
    current = next;
    if (!SoundPlainHeader(header, next, recordEnd, &length, &type)) {
      CursorInMemoryOn(static_cast<int32_t>(next), header);
      CursorNotChecked(g_Cur);
      return NextRecordFull(252, 1, true);
    }
    if (header[offsetof(GrafikRecord, live)]) {
      // Found sound against the end address now and the limit it was checked against.
      CursorInMemoryOn(static_cast<int32_t>(next), header);
      g_Cur.checkedEnd = end;
      return type;
    }
  }
}

// next_record forward over every record in memory, one record at a time: from a clean,
// checked cursor in memory onto the next record where it is live, plain and sound, its
// header inside the memory and below the maximum address, each bound tested as it
// stands. Anything else goes to the walk above or the general walk, the cursor as it
// stands. A cursor stands in memory only on a record of the buffer selected when it got
// there, and every change of the selection resets the cursor: the buffer's position,
// descriptor and bytes are there.
inline uint8_t NextRecordEveryInMemory() {
  const RecordPosition* const pos = g_Sel.position;
  const RecordBufferDesc* const d = g_Sel.current;
  const uint8_t* const data = g_Sel.data;
  const CurrentRecord& cur = g_Cur;
  if (cur.dirty) return NextRecordOn(252, 1, EveryRecordWalk::Untouched);
  const int64_t end = pos->end;
  const int64_t limit = d->memoryLimit;
  // A cursor not checked since it was loaded has a checked limit no buffer has.
  if (cur.address != pos->current || end < cur.checkedEnd || limit != cur.checkedLimit ||
      Host()->GroupSkipMode != 0)
    return NextRecordOn(252, 1, EveryRecordWalk::Untouched);
  const int64_t next = static_cast<int64_t>(cur.address) + cur.header.length;
  // The header inside the memory and below the maximum address.
  const int64_t headerEnd = next + static_cast<int64_t>(sizeof(GrafikRecord));
  if (headerEnd > limit || headerEnd > d->memoryCapacity || AtOrBeyondMaximum(next)) return NextRecordEveryInMemoryOn();
  const uint8_t* const header = data + next;
  __builtin_prefetch(header + kPrefetchAhead);
  int16_t stored;
  std::memcpy(&stored, header + offsetof(GrafikRecord, length), sizeof stored);
  const int64_t recordEnd = next + stored;
  const uint8_t type = header[offsetof(GrafikRecord, type)];
  // Sound: at least 13 bytes, ending at or before both the terminator's end and the limit.
  if (stored < GRAFIK_RECORD_OVERHEAD || recordEnd > end + GRAFIK_RECORD_OVERHEAD || recordEnd > limit ||
      !IsPlainRecord(type) || !header[offsetof(GrafikRecord, live)])
    return NextRecordEveryInMemoryOn();
  // CursorInMemoryOn, the record's bytes where its header was read.
  g_Sel.position->current = static_cast<int32_t>(next);
  g_Cur.address = static_cast<int32_t>(next);
  g_Cur.bytes = const_cast<uint8_t*>(header);
  std::memcpy(&g_Cur.header, header, sizeof(GrafikRecord));
  // Found sound against the end address now and the limit it was checked against.
  g_Cur.checkedEnd = end;
  return type;
}

}  // namespace

TARVO_EXPORT uint8_t next_record(int32_t filter, int32_t direction) {
  // The walk reads only the low byte of the filter. The walk in the spill file goes
  // first, before anything the walk in memory keeps registers for.
  if (g_Cur.place == 2) return NextRecordInSpill(filter, direction);
  if (g_Cur.place == 1 && direction == 1 && (filter & 0xFF) == 252) return NextRecordEveryInMemory();
  return NextRecordOn(filter, direction, EveryRecordWalk::Untouched);
}

TARVO_EXPORT uint8_t get_record_type(int32_t address) {
  set_record_adress(address);
  return g_Cur.valid ? g_Cur.header.type : 0;
}

TARVO_EXPORT uint8_t get_record_sign(int32_t address) {
  set_record_adress(address);
  return g_Cur.valid ? g_Cur.header.live : 0;
}

TARVO_EXPORT uint8_t get_record_layer(void) { return g_Cur.header.layer; }

TARVO_EXPORT int32_t GetGrafikType(void) { return g_Cur.header.grafikType; }

TARVO_EXPORT void* set_record_sign(int32_t sign, int32_t address) {
  const int32_t s = sign & 0xFF;
  if (s != 0 && s != 1 && s != 255) return nullptr;
  uint8_t* payload = set_record_adress(address);
  if (!payload || !HeaderIsSound(address, g_Cur.header)) return nullptr;
  UndoNotePending(address);
  g_Cur.header.live = s == 255 ? (g_Cur.header.live ? 0 : 1) : static_cast<uint8_t>(s);
  g_Sel.position->changed = 1;
  g_Cur.dirty = true;
  return payload;
}

TARVO_EXPORT void SetRecordElemType(int32_t graphicType, int32_t address) {
  if (address > 0) set_record_adress(address);
  if (!g_Cur.valid || !g_Sel.position) return;
  g_Cur.header.grafikType = graphicType;
  g_Sel.position->changed = 1;
  g_Cur.dirty = true;
}

TARVO_EXPORT int32_t GetRecordOffset(int32_t type, uint8_t* out90) {
  if (!out90) return 0;
  std::memset(out90, 0, STAMP_BLOCK_SIZE);
  if (!g_Cur.valid || g_Cur.header.stampSize != STAMP_BLOCK_SIZE || type == REC_GROUP_END ||
      type == REC_EMPTY)
    return 0;
  if (g_Cur.header.length < GRAFIK_RECORD_OVERHEAD + STAMP_BLOCK_SIZE) return 0;
  return ReadAt(g_Cur.address + 11, out90, STAMP_BLOCK_SIZE) ? 1 : 0;
}

TARVO_EXPORT void SetDbElemHosszEllFlag(int32_t flag) { g_Diag.groupLengthCheck = flag; }
