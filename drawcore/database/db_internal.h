// Internal state of the drawing database shared by its units (not exported): the host
// record and base state in use, the buffer selection, the current record, the write
// context, the walk diagnostics and the base's messages.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "../base/base_messages.h"
#include "../base/context.h"
#include "database.h"
#include "drawing_scale.h"
#include "grafik_record.h"
#include "record_api.h"
#include "undo.h"

// Everything declared here lives in Drawcore32 itself: known as hidden where it is used,
// its state is reached directly, not through the table of the library's addresses.
#pragma GCC visibility push(hidden)

namespace drawdb {

// Buffer selection.
struct Selection {
  RecordBufferDesc* current = nullptr;   // limit, capacity and spill file in use
  uint8_t* data = nullptr;
  RecordPosition* position = nullptr;
  UndoBuffer* undo = nullptr;
  RecordBufferDesc* drawing = nullptr;
  RecordBufferDesc* paste = nullptr;
  RecordBufferDesc* pasteWorking = nullptr;
  // The buffer in use has its descriptor, position and bytes: the selection that sets the
  // three (nothing else changes them) sets this too, so that an append tests one flag.
  bool whole = false;
};
extern Selection g_Sel;
extern RecordBufferDesc g_DrawingDesc;
extern RecordBufferDesc g_PasteDesc;
extern RecordPosition g_DrawingPosition;
extern RecordPosition g_PastePosition;

// The record I/O buffer (records read from or written to a spill file) and its size.
extern uint8_t* g_RecordIo;
extern int32_t g_RecordIoSize;
// Size of the group header buffer (the second record buffer).
extern int32_t g_GroupHeaderSize;

// The current record and its cached header.
struct CurrentRecord {
  int32_t address = 0;
  uint8_t* bytes = nullptr;     // in memory, or the record I/O buffer
  GrafikRecord header{};
  bool valid = false;           // header loaded from a place that holds a record
  bool dirty = false;
  int place = 0;                // 0 none, 1 memory, 2 spill file
  int32_t spillOffset = 0;
  // The memory limit and end address the header was found sound against by the walk:
  // while the buffer keeps that limit and has not shrunk below that end, a step from it
  // needs no second check. A header not checked since it was loaded has
  // kLimitNotChecked, whatever its end: the limit is kept wider than a buffer's, so that
  // the mark is no limit a module can write into the buffer (-1 as any other), and
  // every step takes it for a limit changed since. A cursor on a terminator is never
  // checked (a walk that ends on a record takes it as not checked again), so that no
  // step tests the type it stands on. (Next to the place and the spill offset: an
  // append sets the three with one store. The end as wide as the step holds it.)
  int64_t checkedLimit = kLimitNotChecked;
  int64_t checkedEnd = -1;
  static constexpr int64_t kLimitNotChecked = int64_t{INT32_MIN} - 1;
};
extern CurrentRecord g_Cur;
// The cursor's header taken as not checked since it was loaded.
inline void CursorNotChecked(CurrentRecord& cur) { cur.checkedLimit = CurrentRecord::kLimitNotChecked; }
// The cursor from its header's live flag on as an append leaves it on the terminator: a
// live record without stamp, valid, clean, in memory at no spill offset, not checked. The
// fields lie side by side and are set with two stores (field by field they take six, two
// of them for the limit's mark, wider than an immediate).
inline void CursorOnAppendedTerminator(CurrentRecord& cur) {
  constexpr size_t kFrom = offsetof(CurrentRecord, header) + offsetof(GrafikRecord, live);
  struct Rest {
    uint64_t flags;  // live, the stamp's size, valid, clean
    int32_t place, spillOffset;
    int64_t checkedLimit;
  };
  static_assert(offsetof(CurrentRecord, valid) == kFrom + 3 && offsetof(CurrentRecord, dirty) == kFrom + 4 &&
                offsetof(CurrentRecord, place) == kFrom + offsetof(Rest, place) &&
                offsetof(CurrentRecord, spillOffset) == kFrom + offsetof(Rest, spillOffset) &&
                offsetof(CurrentRecord, checkedLimit) == kFrom + offsetof(Rest, checkedLimit) && sizeof(Rest) == 24);
  static constexpr Rest kRest{1 | uint64_t{1} << 24, 1, 0, CurrentRecord::kLimitNotChecked};
  std::memcpy(reinterpret_cast<uint8_t*>(&cur) + kFrom, &kRest, sizeof kRest);
}

// Write context of new records.
struct WriteContext {
  uint8_t layer = 1;
  int32_t grafikType = 0;
  StampBlock stamp{};
  int16_t stampSize = 0;
  bool compacting = false;
};
extern WriteContext g_Write;

// Walk diagnostics and group checks.
struct WalkDiagnostics {
  int32_t counter = 0;
  int32_t limit = 1;
  bool on = true;
  int32_t groupLengthCheck = 0;
  bool systemStarting = false;
  bool inCompaction = false;
};
extern WalkDiagnostics g_Diag;

// The base state, for what runs at every record.
inline BaseState& StateRef() { return drawbase::State(); }

// Record placement helpers.
inline int32_t MaximumAddress() {
  const int32_t max = StateRef().MaximumAddress;
  return max > 0 ? max : MAXIMUM_RECORD_ADDRESS;
}
// address >= MaximumAddress(), the default tested only where the field does not hold
// the address off (the default lies above every field that is not positive): one test
// of the field at every record.
inline bool AtOrBeyondMaximum(int64_t address) {
  const int32_t max = StateRef().MaximumAddress;
  return address >= max && (max > 0 || address >= MAXIMUM_RECORD_ADDRESS);
}
// Writes the cached header of the current record back where it came from once it was
// changed; inline because every step of a walk passes here.
void HeaderWriteBackDirty();
inline void HeaderWriteBack() {
  if (g_Cur.dirty) HeaderWriteBackDirty();
}
bool ReadAt(int32_t address, void* out, int32_t count);
// ReadAt of one record header (11 bytes), quicker where the spill window holds it.
bool ReadHeaderAt(int32_t address, uint8_t* out);

// The spill file's window: a piece of one spill file kept in memory, so that walks and
// compaction of a spilled buffer read the file in large pieces instead of record by
// record (its rules in record_buffer.cpp).
constexpr int32_t kWindowAlign = 256 << 10;
constexpr int32_t kWindowSize = 2 * kWindowAlign;  // a read of up to kWindowAlign bytes fits
// The window's bytes start on a page, and so does every piece of the file loaded into
// them: the kernel copies a piece whose two ends share their alignment twice as fast.
constexpr int32_t kWindowPage = 4096;
struct SpillWindow {
  HANDLE file = INVALID_HANDLE_VALUE;
  int32_t start = 0;   // file offset of bytes[0]
  int32_t length = 0;
  // How many offsets a whole header can start at, 0 where none fits: one unsigned
  // comparison holds an offset to both ends.
  int64_t headerStarts = 0;
  alignas(kWindowPage) uint8_t bytes[kWindowSize];
};
extern SpillWindow g_SpillWindow;
// The window's length, and what follows from it.
inline void SpillWindowLength(SpillWindow& w, int32_t length) {
  w.length = length;
  w.headerStarts = std::max<int64_t>(0, static_cast<int64_t>(length) - static_cast<int64_t>(sizeof(GrafikRecord)) + 1);
}

// What the spill window of the current buffer holds, as buffer addresses: the bytes
// of [*first, *last) lie at *bytes until the next read or write of the buffer; false
// when it holds nothing of the buffer's spill file. Inline: the walk in the spill file
// takes it at every step.
inline bool SpillWindowView(const uint8_t** bytes, int64_t* first, int64_t* last) {
  const RecordBufferDesc* d = g_Sel.current;
  const SpillWindow& w = g_SpillWindow;
  if (!d || !d->spillOpen || w.file != d->spillHandle) return false;
  *bytes = w.bytes;
  *first = static_cast<int64_t>(d->memoryLimit) + w.start;
  *last = *first + w.length;
  return true;
}
bool WriteAt(int32_t address, const void* in, int32_t count);
// Writes what is kept behind of the spill files to them, before anything reads a file by
// its handle; false when it could not be written (it stays kept).
bool SpillSettle();
int32_t RecordSpaceCheck(int32_t payloadSize);
int32_t RecordEndAdvance(int32_t length);
// Appends one complete record (header to trailing length) at the end address and
// writes the terminator behind it: 1, or -1 when the buffer or spill file refuses.
int32_t AppendRawRecord(const uint8_t* record, int32_t length, bool logUndo);
// The two halves of an append, for a record made in place: where a record of length
// bytes is to be laid out (behind it room for the terminator), or null when the buffer
// or spill file refuses; then the terminator, the write where the place was not the
// buffer itself, the new end address and the undo entry: 1, or -1.
uint8_t* AppendTarget(int32_t length);
int32_t AppendCommit(uint8_t* record, int32_t length, bool logUndo);
// The common case of an append, inline because every record written passes here: the
// record and the terminator behind it fit in memory below the limit (at the limit the
// spill file would be made) and below the maximum address. Where the record goes, or
// null when the append must take AppendTarget.
struct AppendPlace {
  uint8_t* record = nullptr;  // where the record goes, null when the append must take AppendTarget
  RecordPosition* position = nullptr;
  int32_t end = 0;  // the end address before the append
  bool fits = false;  // record is not null: said by itself, so that nothing tests the address
};
inline AppendPlace AppendFitAt(int32_t length) {
  if (!g_Sel.whole) return {};
  const RecordBufferDesc* d = g_Sel.current;
  RecordPosition* pos = g_Sel.position;
  const int32_t end = pos->end;
  // The end of the terminator behind the record, held to each bound on its own.
  const int64_t last = static_cast<int64_t>(end) + length + GRAFIK_RECORD_OVERHEAD;
  if (length < GRAFIK_RECORD_OVERHEAD || AtOrBeyondMaximum(last) || last > d->memoryCapacity ||
      last > static_cast<int64_t>(d->memoryLimit) - (d->spillOpen ? 0 : 1))
    return {};
  return {g_Sel.data + end, pos, end, true};
}
inline uint8_t* AppendFitInMemory(int32_t length) { return AppendFitAt(length).record; }
// AppendFitInMemory, the cursor's header written back where the record fits.
inline uint8_t* AppendTargetInMemory(int32_t length) {
  uint8_t* record = AppendFitInMemory(length);
  if (record) HeaderWriteBack();
  return record;
}
void WriteTerminator();
// The memory of a record buffer that comes zeroed from its allocation: its first clear
// zeroes only what records use by then. Forgotten when the memory is given back, so that
// a later block at the same address is not taken for clean.
void RecordMemoryZeroed(const uint8_t* data);
void RecordMemoryForget(const uint8_t* data);
// Reads the complete record at an address into out (at least its length in bytes);
// false when the header does not describe a record that lies inside the buffer.
bool ReadWholeRecord(int32_t address, uint8_t* out, int32_t outSize);
// A header that can be followed: length at least 13 and the record inside the buffer.
// Inline: the walk checks every record it steps over and every record it stops on.
inline bool HeaderIsSound(int32_t address, const GrafikRecord& h) {
  const RecordBufferDesc* d = g_Sel.current;
  if (!d || !g_Sel.position || address < 0) return false;
  if (h.length < GRAFIK_RECORD_OVERHEAD) return false;
  const int64_t last = static_cast<int64_t>(address) + h.length;
  // Nothing lies behind the terminator at the end address.
  if (last > static_cast<int64_t>(g_Sel.position->end) + GRAFIK_RECORD_OVERHEAD) return false;
  if (address < d->memoryLimit && last > d->memoryLimit) return false;
  return true;
}

// Layer states and the active layer, as the walk filters and layer clears see them.
int32_t ActiveLayer();
void SetActiveLayer(int32_t layer);
// Removes one layer from the layer table, moving the layers above it down.
void LayerTableRemove(int32_t layer);
// The active layer's choice list: layer index of each entry, and the entry chosen.
const int32_t* ActiveLayerEntries(int32_t* count, int32_t* selected);
// The active row of the layer dialogs' working copy.
int32_t LayerDlgActiveRow();


// Undo hooks of the record functions.
void UndoNotePending(int32_t address);
void UndoForget();

// A count held to [0, most] as std::clamp holds it, with one comparison where it lies
// inside, as the counts modules hand in do.
inline int32_t CountWithin(int32_t count, int32_t most) {
  if (static_cast<uint32_t>(count) <= static_cast<uint32_t>(most)) [[likely]]
    return count;
  return count < 0 ? 0 : most;
}

// Copies a few bytes (the characters of a text) without the start-up cost the compiler's
// inline block move has for a short count.
inline void SmallCopy(void* to, const void* from, size_t count) {
  auto* o = static_cast<uint8_t*>(to);
  const auto* i = static_cast<const uint8_t*>(from);
  for (; count >= 16; count -= 16, o += 16, i += 16) std::memcpy(o, i, 16);
  if (count >= 8) {
    std::memcpy(o, i, 8);
    o += 8, i += 8, count -= 8;
  }
  for (; count > 0; --count) *o++ = *i++;
}

// Copies points (pairs of doubles, 16 bytes each) eight bytes at a time: the points and
// positions handed to the work area have just been stored one double at a time, by the
// caller and then by the work area, and a wider load over two such stores waits until
// both have landed.
inline void PointsCopy(void* to, const void* from, size_t points) {
  auto* o = static_cast<uint8_t*>(to);
  const auto* i = static_cast<const uint8_t*>(from);
  const size_t bytes = points * 16;
  for (size_t k = 0; k < bytes; k += 16) {
    uint64_t x, y;
    std::memcpy(&x, i + k, 8);
    std::memcpy(&y, i + k + 8, 8);
    asm("" : "+r"(x), "+r"(y));  // kept words: the compiler would otherwise widen the loop again
    std::memcpy(o + k, &x, 8);
    std::memcpy(o + k + 8, &y, 8);
  }
}

// Writes a record header field by field straight to its place (a header put together
// first and copied whole would be read back before its narrow stores have landed).
inline void StoreHeader(uint8_t* out, int16_t length, uint8_t layer, uint8_t type, int32_t grafikType,
                        uint8_t live, int16_t stampSize) {
  std::memcpy(out + offsetof(GrafikRecord, length), &length, sizeof length);
  out[offsetof(GrafikRecord, layer)] = layer;
  out[offsetof(GrafikRecord, type)] = type;
  std::memcpy(out + offsetof(GrafikRecord, grafikType), &grafikType, sizeof grafikType);
  out[offsetof(GrafikRecord, live)] = live;
  std::memcpy(out + offsetof(GrafikRecord, stampSize), &stampSize, sizeof stampSize);
}

// The first eight bytes of a record header (length, layer, type, graphic type) as one
// little-endian word put together in registers: one store where the fields take four.
// Its layer and graphic type alone, which a record and the terminator behind it share:
inline uint64_t LayerAndGrafikTypeWord(uint8_t layer, int32_t grafikType) {
  static_assert(offsetof(GrafikRecord, grafikType) == 4 && offsetof(GrafikRecord, live) == 8);
  return static_cast<uint64_t>(layer) << 16 | static_cast<uint64_t>(static_cast<uint32_t>(grafikType)) << 32;
}
// and the whole word from those two bits of it.
inline uint64_t HeadWordOf(uint64_t layerAndGrafikType, int16_t length, uint8_t type) {
  return layerAndGrafikType | static_cast<uint64_t>(type) << 24 | static_cast<uint16_t>(length);
}
inline uint64_t HeaderHeadWord(int16_t length, uint8_t layer, uint8_t type, int32_t grafikType) {
  return HeadWordOf(LayerAndGrafikTypeWord(layer, grafikType), length, type);
}

// A 13-byte record without payload from its head word; the 13 bytes are the header and
// the trailing length, nothing to clear. Two stores of eight bytes that overlap by three:
// the head word, then the graphic type's upper bytes, live, no stamp and the trailing
// length.
inline void StoreBareRecordHead(uint8_t* out, uint64_t bareHead) {
  constexpr uint64_t kLength = GRAFIK_RECORD_OVERHEAD;
  static_assert(kLength == 13 && sizeof(GrafikRecord) + 2 == kLength);
  const uint64_t tail = bareHead >> 40 | uint64_t{1} << 24 | kLength << 48;
  std::memcpy(out, &bareHead, sizeof bareHead);
  std::memcpy(out + 5, &tail, sizeof tail);
}

// A 13-byte record without payload in a layer and graphic type.
inline void StoreBareRecordIn(uint8_t* out, uint8_t type, uint8_t layer, int32_t grafikType) {
  StoreBareRecordHead(out, HeaderHeadWord(GRAFIK_RECORD_OVERHEAD, layer, type, grafikType));
}
// The same in the write context's layer and graphic type.
inline void StoreBareRecord(uint8_t* out, uint8_t type) { StoreBareRecordIn(out, type, g_Write.layer, g_Write.grafikType); }

// The undo entry of a record appended at an address, and the command's arrow: 1, what
// the append gives.
int32_t UndoNoteAppend(int32_t address);

// AppendCommit of a record laid out in place in memory (see AppendTargetInMemory),
// inline because every record written passes here: the terminator behind it, the new
// end address, the undo entry once the record exists (an entry for a refused append
// would later toggle whatever record is written at that address), and the cursor on the
// terminator, known without reading it back. The record ends below the limit and the
// maximum address, so the end moves without more checks. 1.
// AppendCommitInPlace at the place AppendFitAt gave, in the layer and graphic type the
// caller laid out the record in (LayerAndGrafikTypeWord, read from the write context before).
// Its first half, the terminator and the cursor, which may come before the record's
// payload is laid out (nothing reads either in between); then its undo entry.
inline void AppendCursorAt(const AppendPlace& at, int32_t length, uint64_t layerAndGrafikType) {
  RecordPosition* pos = at.position;
  const int32_t end = at.end;
  const int32_t newEnd = end + length;
  uint8_t* record = at.record;
  const uint64_t terminator = HeadWordOf(layerAndGrafikType, GRAFIK_RECORD_OVERHEAD, REC_TERMINATOR);
  StoreBareRecordHead(record + length, terminator);
  pos->changed = 1;
  pos->end = newEnd;
  // The whole cursor is written, each field with what LoadCurrent would read there: a
  // few stores cost less than finding out which of them the last append left right.
  pos->current = newEnd;
  g_Cur.address = newEnd;
  g_Cur.bytes = record + length;
  static_assert(offsetof(GrafikRecord, live) == sizeof terminator);
  std::memcpy(&g_Cur.header, &terminator, sizeof terminator);
  CursorOnAppendedTerminator(g_Cur);
}
inline int32_t AppendUndoAt(const AppendPlace& at, bool logUndo) {
  return logUndo && g_Sel.undo ? UndoNoteAppend(at.end) : 1;
}
// The undo log, which never reads the cursor, comes last.
inline int32_t AppendCommitAt(const AppendPlace& at, int32_t length, bool logUndo, uint64_t layerAndGrafikType) {
  AppendCursorAt(at, length, layerAndGrafikType);
  return AppendUndoAt(at, logUndo);
}
inline int32_t AppendCommitInPlace(uint8_t* record, int32_t length, bool logUndo) {
  RecordPosition* pos = g_Sel.position;
  return AppendCommitAt({record, pos, pos->end, true}, length, logUndo,
                        LayerAndGrafikTypeWord(g_Write.layer, g_Write.grafikType));
}

// Lays out a record of h.length bytes in out: the header, the first h.stampSize bytes of
// stamp, a zeroed payload and the trailing copy of the length. Where the payload starts.
uint8_t* RecordLayOut(uint8_t* out, const GrafikRecord& h, const void* stamp);
// The stamp bytes a stored record carries: none for the types that never carry one, and
// a stamp size above 90 taken as 90.
int32_t RecordStampSize(const GrafikRecord& h);
// The total length word of the group header buffer (0 when there is none).
int32_t GroupLengthInHeaderBuffer();

// The current form of an old short picture record (record length at most 134) into out:
// the same header and stamp around the picture converted as reading converts it. Its
// length, or 0 when the record is not such a record or out has no room for it.
int32_t PictureRecordUpgrade(const uint8_t* record, uint8_t* out, int32_t outSize);

// Stamps.
void StampRenew();
// The moment stamps are made at: the system clock unless TARVO_STAMP_EPOCH fixes it.
void StampClockNow(SYSTEMTIME* now, FILETIME* nowFile);

// Empties the translation settings of the drawing; the marking colours start as the
// background colour.
void TranslationSettingsReset();

// Characteristic buffer of the host record, made on first use.
int32_t CharacteristicBufferEnsure();

}  // namespace drawdb

#pragma GCC visibility pop
