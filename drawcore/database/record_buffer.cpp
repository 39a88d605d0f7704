// Record buffers: selection of the current buffer, module page buffers, the spill file
// that holds a buffer's tail beyond its memory, clearing and compaction. Addresses
// below a buffer's memory limit lie in memory; an address a at or above it lies in the
// spill file at offset a - limit.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <iterator>

#include "db_internal.h"
#include "page_memory_ext.h"
#include "win32.h"

using drawbase::BaseBox;
using drawbase::BaseString;
using drawbase::Host;

namespace drawdb {

Selection g_Sel;
RecordBufferDesc g_DrawingDesc{};
RecordBufferDesc g_PasteDesc{};
RecordPosition g_DrawingPosition{};
RecordPosition g_PastePosition{};
uint8_t* g_RecordIo = nullptr;
int32_t g_RecordIoSize = 0;
int32_t g_GroupHeaderSize = 0;
CurrentRecord g_Cur;
SpillWindow g_SpillWindow;
WriteContext g_Write;
WalkDiagnostics g_Diag;

namespace {

bool FileSeek(HANDLE file, int32_t offset) {
  return SetFilePointer(file, offset, nullptr, FILE_BEGIN) != INVALID_SET_FILE_POINTER;
}

bool SpillSeek(RecordBufferDesc* d, int32_t offset) { return FileSeek(d->spillHandle, offset); }

// Positioned transfers: one call each, and the file pointer ends behind the bytes
// moved, as a seek before them would have left it.
OVERLAPPED At(int32_t offset) {
  OVERLAPPED at{};
  at.Offset = static_cast<DWORD>(offset);
  return at;
}

bool FileRead(HANDLE file, int32_t offset, void* out, int32_t count, int32_t* got) {
  DWORD n = 0;
  if (offset < 0) return false;
  OVERLAPPED at = At(offset);
  bool ok = ReadFile(file, out, static_cast<DWORD>(count), &n, &at);
  if (!ok && GetLastError() == ERROR_HANDLE_EOF) ok = true;  // nothing at the offset
  *got = static_cast<int32_t>(n);
  return ok;
}

bool FileWrite(HANDLE file, int32_t offset, const void* in, int32_t count) {
  DWORD put = 0;
  if (offset < 0) return false;
  OVERLAPPED at = At(offset);
  return WriteFile(file, in, static_cast<DWORD>(count), &put, &at) && put == static_cast<DWORD>(count);
}

// A spill file grows in whole pieces of kSpillGrowth bytes, zeroed ahead of the records
// that will fill them. Appends write it a record at a time, and the kernel keeps a file
// written in pieces that small in the page cache in pages of its own, which it copies
// out at half the speed of the large folios a file written in large pieces lies in;
// every walk, compaction and save of a spilled buffer reads the file. Nothing reads the
// bytes behind a buffer's end address as records, so the zeros change nothing a reader
// sees. The file's size is asked again whenever a write reaches beyond the size noted,
// so that what was written by its handle (the clipboard, the load of a drawing) is
// never zeroed.
constexpr int64_t kSpillGrowth = 1 << 20;
uint8_t g_SpillZeros[kSpillGrowth];  // never written: its pages stay unmapped

struct SpillGrown {
  HANDLE file = INVALID_HANDLE_VALUE;
  int64_t size = 0;  // the file holds at least this many bytes
};
SpillGrown g_Grown[4];
size_t g_GrownNext = 0;  // the entry a newly grown file takes

SpillGrown* GrownOf(HANDLE file) {
  for (SpillGrown& g : g_Grown)
    if (g.file == file) return &g;
  return nullptr;
}

// Makes the file hold at least `needed` bytes, the part beyond its size zeroed up to the
// next multiple of kSpillGrowth. A file that cannot grow so keeps its size: the write
// that needs the bytes extends it as it always did.
void SpillGrow(HANDLE file, int64_t needed) {
  SpillGrown* g = GrownOf(file);
  if (g && needed <= g->size) return;
  DWORD high = 0;
  const DWORD low = GetFileSize(file, &high);
  if (low == INVALID_FILE_SIZE && GetLastError() != NO_ERROR) return;
  int64_t size = static_cast<int64_t>((static_cast<uint64_t>(high) << 32) | low);
  const int64_t target = (needed + kSpillGrowth - 1) / kSpillGrowth * kSpillGrowth;
  while (size < target && target <= INT32_MAX) {
    const int64_t piece = std::min(target - size, kSpillGrowth - size % kSpillGrowth);
    if (!FileWrite(file, static_cast<int32_t>(size), g_SpillZeros, static_cast<int32_t>(piece))) break;
    size += piece;
  }
  if (!g) {
    g = &g_Grown[g_GrownNext];
    g_GrownNext = (g_GrownNext + 1) % std::size(g_Grown);
    g->file = file;
  }
  g->size = size;
}

bool SpillFileWrite(HANDLE file, int32_t offset, const void* in, int32_t count) {
  SpillGrow(file, static_cast<int64_t>(offset) + count);
  return FileWrite(file, offset, in, count);
}

// The spill file's window (db_internal.h) always holds what the file holds once every
// write has reached it: a write updates the bytes of the window it covers, and extends
// the window when it continues it. Writes are kept behind: writes that follow each other
// (the appends of a spilled buffer, a compaction) are gathered and written as one piece
// when the piece is full, before any write that does not continue them, before the window
// is loaded anew, and whenever anything else may read the file by its handle: a buffer
// selected (the clipboards read the file of the buffer they select), a drawing saved.
// A piece that cannot be written stays kept, and the write or read that needed it
// fails; creating and closing a spill file forget what was kept of it. Inside a batch a
// failed write is also remembered for the batch's end.
constexpr int32_t kPendingSize = 256 << 10;
constexpr int32_t kWindowLoad = 64 << 10;

struct SpillPending {
  HANDLE file = INVALID_HANDLE_VALUE;
  int32_t start = 0;
  int32_t length = 0;
  uint8_t bytes[kPendingSize];
};

SpillPending g_Pending;
int32_t g_BatchDepth = 0;
bool g_BatchFailed = false;

// A piece that does not reach the file whole stays kept whole, to be written again: the
// window goes on showing the bytes the buffer holds, and no record is lost or left half
// in the file behind a failure.
bool PendingFlush() {
  if (g_Pending.length == 0) return true;
  if (!SpillFileWrite(g_Pending.file, g_Pending.start, g_Pending.bytes, g_Pending.length)) {
    if (GetLastError() == ERROR_INVALID_HANDLE) {
      // The file was closed by its handle (a buffer given back by its owner): nobody can
      // read it any more, and the piece must not hold up the writes to other files.
      if (g_SpillWindow.file == g_Pending.file) g_SpillWindow.file = INVALID_HANDLE_VALUE;
      g_Pending.length = 0;
      return true;
    }
    g_BatchFailed = true;
    return false;
  }
  g_Pending.length = 0;
  return true;
}

void SpillForget(HANDLE file) {
  if (g_SpillWindow.file == file) g_SpillWindow.file = INVALID_HANDLE_VALUE;
  if (g_Pending.file == file) g_Pending.length = 0;
  if (SpillGrown* g = GrownOf(file)) *g = SpillGrown{};
}

void WindowUpdate(HANDLE file, int32_t offset, const uint8_t* in, int32_t count) {
  SpillWindow& w = g_SpillWindow;
  if (w.file != file) return;
  const int64_t end = static_cast<int64_t>(offset) + count;
  const int64_t held = static_cast<int64_t>(w.start) + w.length;
  // A write that continues the window's bytes extends it as far as it has room.
  const int64_t newHeld = offset <= held ? std::min<int64_t>(std::max(end, held), w.start + kWindowSize) : held;
  const int64_t from = std::max<int64_t>(offset, w.start);
  const int64_t to = std::min(end, newHeld);
  if (from < to)
    std::memcpy(w.bytes + (from - w.start), in + (from - offset), static_cast<size_t>(to - from));
  SpillWindowLength(w, static_cast<int32_t>(newHeld - w.start));
}

bool SpillRead(HANDLE file, int32_t offset, void* out, int32_t count) {
  SpillWindow& w = g_SpillWindow;
  if (w.file == file && offset >= w.start && static_cast<int64_t>(offset) + count <= static_cast<int64_t>(w.start) + w.length) {
    std::memcpy(out, w.bytes + (offset - w.start), static_cast<size_t>(count));
    return true;
  }
  // Whatever is loaded from the file must have reached it first.
  if (!PendingFlush()) return false;
  int32_t got = 0;
  if (count > kWindowAlign) return FileRead(file, offset, out, count, &got) && got == count;
  // A walk forward reads on from where the window ends, a walk backward up to where it
  // begins: the window is loaded from the record asked for on, or up to it, so that a
  // walk reads each byte of the file once. Any other read loads the piece around it.
  const int64_t held = static_cast<int64_t>(w.start) + w.length;
  const bool sameFile = w.file == file && w.length > 0;
  int32_t start = offset - offset % kWindowAlign;
  int32_t piece = kWindowLoad;
  if (sameFile && offset >= held - kWindowAlign && offset < held + kWindowAlign) {
    // A walk forward takes the whole window at a time: every load costs it a call into
    // the system and a step out of the walk in the window, and what it loads it reads.
    start = offset - offset % kWindowPage;
    piece = kWindowSize;
  } else if (sameFile && offset < w.start && offset >= w.start - kWindowAlign) {
    // Up to the next page: the window still reaches behind the bytes asked for.
    const int64_t from = std::max<int64_t>(0, static_cast<int64_t>(offset) + count - kWindowSize);
    start = static_cast<int32_t>((from + kWindowPage - 1) / kWindowPage * kWindowPage);
  }
  // Any other load takes the pieces that hold the bytes asked for, at least one, so that
  // a read here and there does not load the whole window.
  const int64_t needed = static_cast<int64_t>(offset) + count - start;
  const int32_t load = static_cast<int32_t>(
      std::min<int64_t>(kWindowSize, (needed + piece - 1) / piece * piece));
  w.file = INVALID_HANDLE_VALUE;
  if (!FileRead(file, start, w.bytes, load, &got)) return false;
  w.file = file;
  w.start = start;
  SpillWindowLength(w, got);
  if (static_cast<int64_t>(offset) + count > static_cast<int64_t>(start) + got) return false;
  std::memcpy(out, w.bytes + (offset - start), static_cast<size_t>(count));
  return true;
}

bool SpillWrite(HANDLE file, int32_t offset, const void* in, int32_t count) {
  const auto* bytes = static_cast<const uint8_t*>(in);
  SpillPending& p = g_Pending;
  if (count <= kPendingSize && offset >= 0) {
    const bool continues = p.length > 0 && p.file == file && offset >= p.start &&
                           offset <= p.start + p.length &&
                           static_cast<int64_t>(offset) + count <= static_cast<int64_t>(p.start) + kPendingSize;
    if (!continues) {
      if (!PendingFlush()) return false;
      p.file = file;
      p.start = offset;
    }
    std::memcpy(p.bytes + (offset - p.start), bytes, static_cast<size_t>(count));
    p.length = std::max(p.length, offset + count - p.start);
    WindowUpdate(file, offset, bytes, count);
    return true;
  }
  if (!PendingFlush()) return false;
  if (!SpillFileWrite(file, offset, bytes, count)) {
    // What reached the file of this write is unknown: the window must not claim it.
    if (g_SpillWindow.file == file) g_SpillWindow.file = INVALID_HANDLE_VALUE;
    return false;
  }
  WindowUpdate(file, offset, bytes, count);
  return true;
}

// Gathers the spill writes of one operation; false at its end when any of them failed.
class SpillBatch {
 public:
  SpillBatch() {
    if (g_BatchDepth++ == 0) g_BatchFailed = false;
  }
  ~SpillBatch() { End(); }
  bool End() {
    if (ended_) return !g_BatchFailed;
    ended_ = true;
    if (--g_BatchDepth == 0) PendingFlush();
    return !g_BatchFailed;
  }

 private:
  bool ended_ = false;
};

// How far the memory of each recently cleared buffer may hold bytes written since its
// clear, so that the next clear zeroes that part instead of the whole memory: a drawing
// buffer is often hundreds of megabytes where the drawing takes a few. Nothing but an
// append or a load writes beyond a buffer's end, and both move the end behind what they
// wrote, so the end is noted wherever it can move back (a buffer left for another, a
// compaction). A buffer not noted here is cleared whole.
struct UsedExtent {
  const uint8_t* data = nullptr;
  int32_t used = 0;
};
UsedExtent g_Used[8];
size_t g_UsedNext = 0;  // the entry a newly noted buffer takes

UsedExtent* UsedOf(const uint8_t* data) {
  for (UsedExtent& u : g_Used)
    if (u.data == data) return &u;
  return nullptr;
}

// Notes that the memory of the current buffer holds bytes up to its terminator.
void NoteEndUsed() {
  if (!g_Sel.data || !g_Sel.position) return;
  UsedExtent* u = UsedOf(g_Sel.data);
  if (!u) return;  // cleared whole next time anyway
  const int64_t used = static_cast<int64_t>(g_Sel.position->end) + GRAFIK_RECORD_OVERHEAD;
  u->used = static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(u->used, used), INT32_MAX));
}

// An entry for a buffer: a free one (a buffer given back leaves its entry free), else
// the next in turn, whose buffer is then cleared whole next time.
UsedExtent* UsedTake(const uint8_t* data) {
  UsedExtent* u = UsedOf(nullptr);
  if (!u) {
    u = &g_Used[g_UsedNext];
    g_UsedNext = (g_UsedNext + 1) % std::size(g_Used);
  }
  u->data = data;
  u->used = 0;
  return u;
}

// The part of the current buffer's memory a clear must zero, and from now on the
// buffer's entry, noted as empty.
int32_t UsedToClear(int32_t memory) {
  UsedExtent* u = UsedOf(g_Sel.data);
  int64_t used = memory;
  if (u) used = std::max<int64_t>(u->used, static_cast<int64_t>(g_Sel.position->end) + GRAFIK_RECORD_OVERHEAD);
  if (!u) u = UsedTake(g_Sel.data);
  u->used = 0;
  return static_cast<int32_t>(std::clamp<int64_t>(used, 0, memory));
}

}  // namespace

void RecordMemoryZeroed(const uint8_t* data) {
  if (!data) return;
  UsedExtent* u = UsedOf(data);
  if (!u) u = UsedTake(data);
  u->used = 0;
}

void RecordMemoryForget(const uint8_t* data) {
  if (UsedExtent* u = data ? UsedOf(data) : nullptr) *u = UsedExtent{};
}

namespace {

void MakeCurrent(RecordBufferDesc* d) {
  g_Sel.current = d;
  g_Sel.data = d->data;
  g_Sel.position = d->position;
  g_Sel.undo = d->undo;
  g_Sel.whole = g_Sel.data && g_Sel.position;
}

// The cursor of a newly selected buffer: its header is loaded again, so that a walk
// does not step with the length of a record of the previous buffer.
void ReloadCursor() {
  g_Cur = CurrentRecord{};
  if (g_Sel.position && g_Sel.position->end > 0) set_record_adress(g_Sel.position->current);
}

// A 13-byte record without payload (the empty record, a terminator, the spill file's
// placeholder) in the write context's layer and graphic type.
void FillBareRecord(uint8_t* out, uint8_t type) { StoreBareRecord(out, type); }

// A staging copy of one record; records never exceed the int16 length.
uint8_t g_Staging[32768 + 64];
// A moved record in its current form.
uint8_t g_Upgraded[GRAFIK_RECORD_OVERHEAD + STAMP_BLOCK_SIZE + sizeof(PictureBlock)];
// A record being appended with its terminator.
uint8_t g_Append[32768 + 64 + GRAFIK_RECORD_OVERHEAD];

}  // namespace

bool ReadAt(int32_t address, void* out, int32_t count) {
  RecordBufferDesc* d = g_Sel.current;
  if (!d || address < 0 || count < 0) return false;
  const int64_t last = static_cast<int64_t>(address) + count;
  if (last <= d->memoryLimit) {
    if (!g_Sel.data || last > d->memoryCapacity) return false;
    std::memcpy(out, g_Sel.data + address, static_cast<size_t>(count));
    return true;
  }
  if (address < d->memoryLimit || !d->spillOpen) return false;
  return SpillRead(d->spillHandle, address - d->memoryLimit, out, count);
}

bool ReadHeaderAt(int32_t address, uint8_t* out) {
  // The walk's case: a spilled header inside the window, copied at a fixed size.
  const RecordBufferDesc* d = g_Sel.current;
  const SpillWindow& w = g_SpillWindow;
  if (d && d->spillOpen && address >= d->memoryLimit && w.file == d->spillHandle) {
    const int64_t offset = static_cast<int64_t>(address) - d->memoryLimit;
    if (offset >= w.start && offset + static_cast<int64_t>(sizeof(GrafikRecord)) <= static_cast<int64_t>(w.start) + w.length) {
      std::memcpy(out, w.bytes + (offset - w.start), sizeof(GrafikRecord));
      return true;
    }
  }
  return ReadAt(address, out, sizeof(GrafikRecord));
}

bool SpillSettle() { return PendingFlush(); }

bool WriteAt(int32_t address, const void* in, int32_t count) {
  RecordBufferDesc* d = g_Sel.current;
  if (!d || address < 0 || count < 0) return false;
  const int64_t last = static_cast<int64_t>(address) + count;
  if (last <= d->memoryLimit) {
    if (!g_Sel.data || last > d->memoryCapacity) return false;
    std::memmove(g_Sel.data + address, in, static_cast<size_t>(count));
    return true;
  }
  if (address < d->memoryLimit || !d->spillOpen) return false;
  return SpillWrite(d->spillHandle, address - d->memoryLimit, in, count);
}

bool ReadWholeRecord(int32_t address, uint8_t* out, int32_t outSize) {
  GrafikRecord h{};
  if (!ReadAt(address, &h, sizeof(h)) || !HeaderIsSound(address, h) || h.length > outSize)
    return false;
  return ReadAt(address, out, h.length);
}

int32_t RecordSpaceCheck(int32_t payloadSize) {
  RecordBufferDesc* d = g_Sel.current;
  const int32_t end = g_Sel.position->end;
  const int64_t need = static_cast<int64_t>(end) + payloadSize + 26;
  if (need >= MaximumAddress()) {
    BaseBox(Host()->MainWindowHandle, BaseString(54), "TarvoCAD V10.1", MB_ICONINFORMATION);
    return -1;
  }
  if (!d->spillOpen && need >= d->memoryLimit) {
    d->memoryLimit = end;
    CreateTmpFile();
  }
  return 0;
}

int32_t RecordEndAdvance(int32_t length) {
  RecordBufferDesc* d = g_Sel.current;
  RecordPosition* pos = g_Sel.position;
  const int64_t newEnd = static_cast<int64_t>(pos->end) + length;
  if (newEnd >= MaximumAddress()) return -1;
  if (newEnd >= d->memoryLimit && !d->spillOpen) {
    if (CreateTmpFile() < 0) return -1;
    d->memoryLimit = pos->end;
  }
  pos->end = static_cast<int32_t>(newEnd);
  return 0;
}

void WriteTerminator() {
  uint8_t t[GRAFIK_RECORD_OVERHEAD];
  FillBareRecord(t, REC_TERMINATOR);
  HeaderWriteBack();
  const int32_t end = g_Sel.position->end;
  WriteAt(end, t, sizeof(t));
  set_record_adress(end);
}

uint8_t* AppendTarget(int32_t length) {
  RecordBufferDesc* d = g_Sel.current;
  RecordPosition* pos = g_Sel.position;
  if (!d || !pos || length < GRAFIK_RECORD_OVERHEAD) return nullptr;
  if (uint8_t* inMemory = AppendTargetInMemory(length)) return inMemory;
  if (RecordSpaceCheck(length - GRAFIK_RECORD_OVERHEAD) < 0) return nullptr;
  HeaderWriteBack();
  const int32_t end = pos->end;
  if (end >= d->memoryLimit && !d->spillOpen) return nullptr;  // the spill file could not be made
  // A record that fits in memory with the terminator behind it is laid out in place:
  // the bytes are written once, where they stay.
  const int64_t last = static_cast<int64_t>(end) + length + GRAFIK_RECORD_OVERHEAD;
  if (g_Sel.data && last <= d->memoryLimit && last <= d->memoryCapacity) return g_Sel.data + end;
  return g_Append;
}

int32_t AppendCommit(uint8_t* record, int32_t length, bool logUndo) {
  RecordPosition* pos = g_Sel.position;
  const int32_t end = pos->end;
  if (record == g_Sel.data + end) return AppendCommitInPlace(record, length, logUndo);
  // The record goes in together with the terminator behind it: one write to a spill
  // file instead of two.
  StoreBareRecord(record + length, REC_TERMINATOR);
  if (!WriteAt(end, record, length + GRAFIK_RECORD_OVERHEAD)) return -1;
  pos->changed = 1;
  if (RecordEndAdvance(length) < 0) return -1;
  if (logUndo && g_Sel.undo) UndoNoteAppend(end);
  set_record_adress(pos->end);
  return 1;
}

int32_t UndoNoteAppend(int32_t address) {
  UndoNotePending(address);
  set_command_arrow();
  return 1;
}

int32_t AppendRawRecord(const uint8_t* record, int32_t length, bool logUndo) {
  uint8_t* target = AppendTarget(length);
  if (!target) return -1;
  std::memmove(target, record, static_cast<size_t>(length));
  return AppendCommit(target, length, logUndo);
}

}  // namespace drawdb

using namespace drawdb;

TARVO_EXPORT RecordBufferDesc* DrawingDataAdressExt(RecordBufferDesc* desc, int32_t asDrawing) {
  HeaderWriteBack();
  SpillSettle();
  RecordBufferDesc* previous = g_Sel.current;
  if (!desc) return previous;
  NoteEndUsed();
  MakeCurrent(desc);
  if (asDrawing) g_Sel.drawing = desc;
  ReloadCursor();
  return previous;
}

TARVO_EXPORT RecordBufferDesc* DrawingDataAdress(int32_t which) {
  return DrawingDataAdressExt(which ? g_Sel.drawing : g_Sel.paste, 0);
}

TARVO_EXPORT RecordBufferDesc* GetPasteDataAdress(void) { return g_Sel.paste; }

TARVO_EXPORT RecordBufferDesc* PasteDataAdressExt(RecordBufferDesc* desc, int32_t asPaste) {
  HeaderWriteBack();
  SpillSettle();
  RecordBufferDesc* previous = g_Sel.pasteWorking;
  if (!desc) return previous;
  NoteEndUsed();
  g_Sel.pasteWorking = desc;
  if (asPaste) g_Sel.paste = desc;
  g_Sel.data = desc->data;
  g_Sel.position = desc->position;
  g_Sel.undo = desc->undo;
  g_Sel.whole = g_Sel.current && g_Sel.data && g_Sel.position;
  g_Cur = CurrentRecord{};
  return previous;
}

TARVO_EXPORT int32_t LockPageMemoryAllExt(RecordBufferDesc* desc, const char* prefix, int32_t number,
                                          int32_t bytes, int32_t withUndo, const char* allocText,
                                          const char* lockText) {
  if (!desc) return 1;
  *desc = RecordBufferDesc{};
  desc->spillHandle = INVALID_HANDLE_VALUE;
  std::snprintf(desc->spillName, sizeof(desc->spillName), "%s%i.Tmp", prefix ? prefix : "",
                number);
  if (bytes < 0) bytes = 0;
  desc->memoryLimit = bytes;
  desc->memoryCapacity = bytes;
  // Zeroed by the allocation, so that untouched pages stay unmapped until records use
  // them; the clears after it zero only what was used.
  desc->memoryHandle = GlobalAlloc(GMEM_FIXED | GMEM_ZEROINIT, static_cast<SIZE_T>(bytes));
  if (!desc->memoryHandle) {
    BaseBox(GetFocus(), allocText, "ERROR", MB_ICONSTOP);
    return 1;
  }
  desc->lockedMemory = static_cast<uint8_t*>(GlobalLock(desc->memoryHandle));
  if (!desc->lockedMemory) {
    BaseBox(GetFocus(), lockText, "ERROR", MB_ICONSTOP);
    GlobalFree(desc->memoryHandle);
    desc->memoryHandle = nullptr;
    return 1;
  }
  RecordMemoryZeroed(desc->lockedMemory);
  desc->size = bytes;
  if (withUndo) {
    desc->ownedUndo = CreateUndoBuffer();
    if (!desc->ownedUndo || desc->ownedUndo->tag != UNDO_BUFFER_TAG) {
      ReleaseUndoBuffer(desc->ownedUndo);
      desc->ownedUndo = nullptr;
      // The area is given back: the caller keeps no descriptor of a refused buffer.
      UnLockPageMemoryAll(desc);
      return 1;
    }
    desc->undo = desc->ownedUndo;
  }
  desc->data = desc->lockedMemory;
  desc->position = &desc->cursor;
  return 0;
}

TARVO_EXPORT int32_t LockPageMemoryAll(RecordBufferDesc* desc, const char* prefix, int32_t number,
                                       int32_t bytes, int32_t withUndo) {
  return LockPageMemoryAllExt(desc, prefix, number, bytes, withUndo, "Page Memory Alloc 01",
                              "Page Memory Lock 02");
}

TARVO_EXPORT void UnLockPageMemoryAll(RecordBufferDesc* desc) {
  if (!desc || !desc->memoryHandle) return;
  RecordMemoryForget(desc->lockedMemory);
  if (desc->spillOpen) SpillForget(desc->spillHandle);
  GlobalUnlock(desc->memoryHandle);
  GlobalFree(desc->memoryHandle);
  desc->memoryHandle = nullptr;
  desc->lockedMemory = nullptr;
  ReleaseUndoBuffer(desc->ownedUndo);
  desc->ownedUndo = nullptr;
  desc->undo = nullptr;
}

TARVO_EXPORT int32_t LockDrawMemory(HGLOBAL* outHandle, void** outPointer) {
  constexpr SIZE_T kDrawMemorySize = 15488;
  HGLOBAL h = GlobalAlloc(GMEM_FIXED, kDrawMemorySize);
  if (!h) {
    BaseBox(GetFocus(), "Draw Memory Alloc 03", "ERROR", MB_ICONSTOP);
    return 1;
  }
  void* p = GlobalLock(h);
  if (!p) {
    BaseBox(GetFocus(), "Draw Memory Lock 04", "ERROR", MB_ICONSTOP);
    GlobalFree(h);
    return 1;
  }
  std::memset(p, 0, kDrawMemorySize);
  if (outHandle) *outHandle = h;
  if (outPointer) *outPointer = p;
  return 0;
}

TARVO_EXPORT void UnLockDrawMemory(HGLOBAL* inoutHandle, void** outPointer) {
  if (!inoutHandle || !*inoutHandle) return;
  GlobalUnlock(*inoutHandle);
  GlobalFree(*inoutHandle);
  *inoutHandle = nullptr;
  if (outPointer) *outPointer = nullptr;
}

TARVO_EXPORT int32_t CreateTmpFile(void) {
  RecordBufferDesc* d = g_Sel.current;
  if (!d) return -1;
  CloseTmpFile();
  char path[MAX_PATH];
  const int n = std::snprintf(path, sizeof(path), "%s%s", Host()->WorkFolderPrefix, d->spillName);
  if (n < 0 || n >= static_cast<int>(sizeof(path))) return -1;
  HANDLE h = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                         nullptr, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) return -1;
  SpillForget(h);  // a handle value may come again after its file was closed
  d->spillHandle = h;
  d->spillOpen = 1;
  SpillGrow(h, GRAFIK_RECORD_OVERHEAD);
  SpillSeek(d, 0);
  uint8_t placeholder[GRAFIK_RECORD_OVERHEAD];
  FillBareRecord(placeholder, REC_TERMINATOR);
  DWORD put = 0;
  WriteFile(h, placeholder, sizeof(placeholder), &put, nullptr);
  SpillSeek(d, 0);
  return 1;
}

TARVO_EXPORT int32_t CloseTmpFile(void) {
  RecordBufferDesc* d = g_Sel.current;
  if (!d) return 1;
  if (d->spillOpen && d->spillHandle != INVALID_HANDLE_VALUE) {
    SpillForget(d->spillHandle);
    CloseHandle(d->spillHandle);
  }
  d->spillHandle = INVALID_HANDLE_VALUE;
  d->spillOpen = 0;
  return 1;
}

TARVO_EXPORT void grafik_layers_clear(void) {
  RecordBufferDesc* d = g_Sel.current;
  RecordPosition* pos = g_Sel.position;
  if (!d || !pos) return;
  g_Cur = CurrentRecord{};
  d->memoryLimit = d->memoryCapacity;
  if (g_Sel.data) std::memset(g_Sel.data, 0, static_cast<size_t>(UsedToClear(d->memoryLimit)));
  pos->current = 0;
  pos->end = 0;
  pos->changed = 1;
  all_command_arrow_clear();
  CloseTmpFile();
  if (!g_Sel.data || d->memoryCapacity < 2 * GRAFIK_RECORD_OVERHEAD) return;
  FillBareRecord(g_Sel.data, REC_EMPTY);
  pos->end = GRAFIK_RECORD_OVERHEAD;
  WriteTerminator();
  set_record_adress(0);
}

TARVO_EXPORT void all_grafik_layers_clear(void) { grafik_layers_clear(); }

namespace {

// Whether the records from 0 chain up to the end address: a buffer whose lengths do not
// lead to its end is not compacted, so that nothing is moved over a damaged record.
bool ChainIsSound() {
  const int32_t end = g_Sel.position->end;
  int32_t a = 0;
  while (a < end) {
    GrafikRecord h{};
    if (!ReadAt(a, &h, sizeof(h)) || !HeaderIsSound(a, h) || h.type == REC_TERMINATOR)
      return false;
    int16_t trailer = 0;
    if (!ReadAt(a + h.length - 2, &trailer, 2) || trailer != h.length) return false;
    a += h.length;
  }
  return a == end;
}

}  // namespace

TARVO_EXPORT void grafik_data_order(void) {
  RecordBufferDesc* d = g_Sel.current;
  RecordPosition* pos = g_Sel.position;
  if (!d || !pos || !g_Sel.data || !pos->changed) return;
  HeaderWriteBack();
  if (pos->end < GRAFIK_RECORD_OVERHEAD || !ChainIsSound()) return;

  g_Write.compacting = true;
  NoteEndUsed();  // the end moves back over what stays written behind it
  SpillBatch batch;
  const int32_t stop = pos->end;
  const int32_t oldLimit = d->memoryLimit;
  int32_t newLimit = -1;  // where the spill part of the compacted buffer starts
  // The walks begin behind the record at address 0, the buffer's head, and so does the
  // compaction, whatever its length: a buffer filled from address 0 with a stored
  // drawing has a record of the drawing there, not the 13-byte empty one.
  GrafikRecord head{};
  ReadAt(0, &head, sizeof(head));
  int32_t p = head.length;
  int32_t c = head.length;
  bool ok = true;
  bool rewritten = false;  // a record changed its length
  while (c < stop && ok) {
    GrafikRecord h{};
    d->memoryLimit = oldLimit;
    ReadAt(c, &h, sizeof(h));
    const int32_t len = h.length;
    if (h.live == 0) {
      c += len;
      continue;
    }
    if (p == c && newLimit < 0 && c + len <= oldLimit) {
      p += len;
      c += len;
      continue;
    }
    // The record is read whole before anything is written over it; destinations never
    // lie behind their sources.
    d->memoryLimit = oldLimit;
    ok = ReadAt(c, g_Staging, len);
    // A moved record is written in its current form: an old short picture record grows
    // into the full picture block, where the room freed before it takes the growth.
    const int32_t upgraded = ok ? PictureRecordUpgrade(g_Staging, g_Upgraded, sizeof g_Upgraded) : 0;
    const uint8_t* out = g_Staging;
    int32_t outLen = len;
    auto takeUpgrade = [&](bool fits) {
      if (upgraded <= 0 || !fits) return;
      out = g_Upgraded;
      outLen = upgraded;
    };
    const bool sourceInMemory = c + len <= oldLimit;
    if (ok && newLimit < 0 &&
        (sourceInMemory || static_cast<int64_t>(p) + len + GRAFIK_RECORD_OVERHEAD < d->memoryCapacity)) {
      const int64_t upgradedEnd = static_cast<int64_t>(p) + upgraded;
      takeUpgrade(sourceInMemory ? upgradedEnd <= c + len
                                 : upgradedEnd + GRAFIK_RECORD_OVERHEAD < d->memoryCapacity);
      d->memoryLimit = d->memoryCapacity;
      ok = WriteAt(p, out, outLen);
    } else if (ok) {
      if (newLimit < 0) newLimit = p;
      if (p - newLimit != c - oldLimit) {
        takeUpgrade(p - newLimit + upgraded <= c - oldLimit + len);
        d->memoryLimit = newLimit;
        ok = WriteAt(p, out, outLen);
      }
    }
    if (outLen != len) rewritten = true;
    p += outLen;
    c += len;
  }
  if (!batch.End()) ok = false;
  d->memoryLimit = newLimit >= 0 ? newLimit : d->memoryCapacity;
  if (!ok) {
    // A spill file that fails half way leaves the records where they were read from.
    d->memoryLimit = oldLimit;
    g_Write.compacting = false;
    return;
  }
  g_Write.compacting = false;
  g_Cur = CurrentRecord{};
  if (p != stop || d->memoryLimit != oldLimit || rewritten) {
    pos->end = p;
    if (newLimit < 0) CloseTmpFile();
    all_command_arrow_clear();
    WriteTerminator();
  }
  pos->current = 0;
  set_record_adress(0);
}
