// The picture memory: pictures loaded from their compressed work files into the 128
// slots of the host record, held in strips of rows so that no allocation exceeds the
// strip size limit, and drawn from cached monochrome screen bitmaps.
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "db_internal.h"
#include "huffman_file.h"
#include "picture.h"
#include "qv_expand.h"
#include "win32.h"

using drawbase::BaseBox;
using drawbase::Host;
using drawbase::State;

namespace drawdb {
namespace {

constexpr int32_t kSlotCount = 128;
// Spare bytes at the end of each strip's block. They count against the strip size limit, so the
// split into strips and the allocation must both include them.
constexpr int32_t kStripSpare = 8;
constexpr int32_t kRowPiece = 16384;
constexpr int32_t kGapPiece = 100;
// Picture sections of earlier versions left out the last two bytes of every work file,
// which hold at most this many bytes of the picture's last row: such a picture still
// loads with those bytes zero.
constexpr int64_t kLostTailAccepted = 16;

// Written through the pointer that IdentSearchPoint hands out and read by PictureFrameHit: x
// first, then y.
double g_SearchPoint[2] = {};

void BitmapErrorBox(int number) {
  char text[32];
  wsprintfA(text, "[%03d] Bitmap error!", number);
  BaseBox(GetFocus(), text, "Error:", MB_OK);
}

// Reads exactly count bytes of the open expander stream in pieces; false when the
// data end first.
bool ExpandRead(void* out, int64_t count, int32_t piece) {
  auto* p = static_cast<uint8_t*>(out);
  while (count > 0) {
    const int32_t want = static_cast<int32_t>(count < piece ? count : piece);
    const int got = QvExpRead(p, want);
    // The expander may hand over less than was asked, so the loop goes on from where the piece
    // ended. Zero or a negative result means that nothing more will come.
    if (got <= 0) return false;
    p += got;
    count -= got;
  }
  return true;
}

// Reads the rows of one strip; a stream that ends early leaves zeros behind, which are
// counted in missing.
void ExpandReadRows(void* out, int64_t count, int64_t* missing) {
  auto* p = static_cast<uint8_t*>(out);
  while (count > 0) {
    const int32_t want = static_cast<int32_t>(count < kRowPiece ? count : kRowPiece);
    const int got = QvExpRead(p, want);
    if (got <= 0) break;
    p += got;
    count -= got;
  }
  if (count <= 0) return;
  // At this point p stands behind the last byte that arrived and count is what is still owed, so
  // only the unfilled tail is cleared. The block comes from GlobalAlloc without zeroing and would
  // otherwise show stray memory as pixels.
  std::memset(p, 0, static_cast<size_t>(count));
  *missing += count;
}

// Moves the expander stream forward by reading into a scratch buffer and dropping the bytes; false
// when the data end inside the gap.
bool ExpandSkip(int64_t count) {
  uint8_t scratch[kGapPiece];
  while (count > 0) {
    const int32_t want = static_cast<int32_t>(count < kGapPiece ? count : kGapPiece);
    const int got = QvExpRead(scratch, want);
    if (got <= 0) return false;
    count -= got;
  }
  return true;
}

// The length of the expanded data that a QvHuf file announces, or -1.
int64_t ExpandedLength(const char* path) {
  // The header is read through a handle of its own, so the position of the expander stream that is
  // already open on the same file is not disturbed.
  const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                                  FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return -1;
  HuffmanFile header{};
  DWORD got = 0;
  const bool ok = ReadFile(file, &header, sizeof header, &got, nullptr) && got == sizeof header;
  CloseHandle(file);
  return ok ? static_cast<int64_t>(header.length) : -1;
}

int32_t BitCount(const BITMAPINFOHEADER* header) {
  // A header of 12 bytes is the core form, whose width and height are 16 bits wide. Its bit count
  // therefore lies at offset 10 and not where the long header keeps biBitCount.
  if (header->biSize == 12) {
    uint16_t bits = 0;
    std::memcpy(&bits, reinterpret_cast<const uint8_t*>(header) + 10, 2);
    return bits;
  }
  return header->biBitCount;
}

// The colour table length behind a header, in 64 bits so that a damaged header cannot
// wrap it.
int64_t ColourTableLength(const BITMAPINFOHEADER* header) {
  const int32_t bits = BitCount(header);
  // Up to 8 bits per pixel the table holds one entry for each pixel value, for example 256 entries
  // at 8 bits. Pictures of 24 bits and more index no table.
  const int64_t entries = bits >= 24 || bits < 0 ? 0 : (int64_t{1} << (bits > 32 ? 32 : bits));
  if (header->biSize == 12) return 3 * entries;
  // biClrUsed ends at byte 36 of the header, so a shorter header does not contain it and the full
  // table is assumed. Core tables take 3 bytes an entry, the others 4.
  if (header->biSize >= 36 && header->biClrUsed != 0) return 4 * int64_t{header->biClrUsed};
  return 4 * entries;
}

// Works on a half-filled table too: the table block is zeroed when allocated, so strips that were
// not reached hold a null handle. Handles are cleared after the free, which makes a second call
// harmless.
void FreeStrips(BitmapStripTable* table) {
  for (int32_t i = 0; i < table->stripCount; ++i) {
    if (table->strips[i].rows) GlobalFree(table->strips[i].rows);
    table->strips[i].rows = nullptr;
  }
}

// Gives up all that a loaded slot owns: the info block, the strips, the screen bitmaps and the
// file in the work folder that bears the slot's name. The slot must hold an info handle. The strip
// table's handle is kept only in the info block, so it is fetched before that block is freed.
void FreeSlot(BitmapMemSlot& slot) {
  auto* info = static_cast<BitmapInfoBlock*>(GlobalLock(slot.InfoHandle));
  HGLOBAL tableHandle = info ? info->stripTable : nullptr;
  GlobalUnlock(slot.InfoHandle);
  GlobalFree(slot.InfoHandle);
  slot.InfoHandle = nullptr;
  slot.Cleared = 0;
  char path[MAX_PATH];
  if (PictureNameIsSafe(slot.PictureName, sizeof slot.PictureName) &&
      WorkFolderPath(slot.PictureName, path, sizeof path))
    DeleteFileA(path);
  std::memset(slot.PictureName, 0, sizeof slot.PictureName);
  if (!tableHandle) return;
  auto* table = static_cast<BitmapStripTable*>(GlobalLock(tableHandle));
  if (table) {
    FreeStrips(table);
    BitmapScreenCacheFree(table);
  }
  GlobalUnlock(tableHandle);
  GlobalFree(tableHandle);
}

// Owns what BitmapMemLoad has gathered so far and releases it on every early return. Strips go
// before the table that holds their handles. Screen bitmaps need no release here, because they are
// made after the last step that can fail. On success the loader sets the handles to null, which
// passes ownership to the slot.
struct LoadParts {
  HGLOBAL info = nullptr;
  HGLOBAL table = nullptr;
  bool streamOpen = false;
  ~LoadParts() {
    if (table) {
      auto* t = static_cast<BitmapStripTable*>(GlobalLock(table));
      if (t) FreeStrips(t);
      GlobalUnlock(table);
      GlobalFree(table);
    }
    if (info) {
      GlobalUnlock(info);
      GlobalFree(info);
    }
    if (streamOpen) QvExpClose();
  }
};

int32_t Fail(LoadParts& parts, int number) {
  // The stream is closed before the box so that a picture drawn meanwhile can load.
  if (parts.streamOpen) QvExpClose();
  // Keeps the destructor of the parts from closing the stream a second time.
  parts.streamOpen = false;
  BitmapErrorBox(number);
  return 0;
}

}  // namespace

double* IdentSearchPoint() { return g_SearchPoint; }

}  // namespace drawdb

using namespace drawdb;

// Length of the info header together with its colour table. A 40-byte header with 8 bits per pixel
// and biClrUsed 0 gives 40 + 4 * 256 = 1064. Lengths beyond 32 bits are capped at INT32_MAX, which
// the loader then refuses as larger than the data.
TARVO_EXPORT int32_t GetBmihdLen(const BITMAPINFOHEADER* header) {
  if (!header) return 0;
  const int64_t length = int64_t{header->biSize} + ColourTableLength(header);
  return length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
}

TARVO_EXPORT void* DibColourTable(BITMAPINFOHEADER* header, int32_t* outLength) {
  if (!header) return nullptr;
  const int64_t length = ColourTableLength(header);
  if (outLength) *outLength = length > INT32_MAX ? INT32_MAX : static_cast<int32_t>(length);
  return reinterpret_cast<uint8_t*>(header) + header->biSize;
}

// Valid only for a packed bitmap, where the pixels follow the colour table directly. The pictures
// held in the slots are not of this kind, as their rows lie in separate strips.
TARVO_EXPORT void* DibBits(BITMAPINFOHEADER* header) {
  if (!header) return nullptr;
  return reinterpret_cast<uint8_t*>(header) + GetBmihdLen(header);
}

// Loads one picture into the given slot and returns 1, or 0 on failure. The slot must be empty,
// since its old handle is overwritten without being freed. The sizes in the headers are checked
// against each other before the blocks are allocated, and the slot counts as occupied only once
// InfoHandle is set near the end.
TARVO_EXPORT int32_t BitmapMemLoad(char* name, BitmapMemSlot* slot) {
  if (!name || !slot) return 0;
  char picture[22] = {};
  std::memcpy(picture, name, strnlen(name, 21));
  // A name from a damaged drawing must not lead the loader outside the work folder.
  if (!PictureNameIsSafe(picture, sizeof picture)) return 0;
  const size_t nameLength = std::strlen(picture);
  // The work file carries the picture's name with the last letter replaced: "plan.bmp" is read
  // from "plan.bm_". The name check above has refused an empty name, so the index cannot fall
  // below zero.
  picture[nameLength - 1] = '_';
  char path[MAX_PATH];
  if (!WorkFolderPath(picture, path, sizeof path)) return 0;

  QvExpIni();
  if (QvExpOpen(path) == -1) return 0;
  LoadParts parts;
  parts.streamOpen = true;
  // A length of -1 merely leaves out the comparison with the announced size further down; the load
  // goes on.
  const int64_t expanded = ExpandedLength(path);

  BITMAPFILEHEADER fileHeader{};
  if (!ExpandRead(&fileHeader, sizeof fileHeader, kRowPiece)) return Fail(parts, 8);
  std::memcpy(slot->FileHeader, &fileHeader, sizeof fileHeader);
  // Everything behind the 14-byte file header: info header, colour table and pixel rows together,
  // not the pixels alone.
  slot->BitsSize = static_cast<int32_t>(fileHeader.bfSize - 14);

  BITMAPINFOHEADER header{};
  if (!ExpandRead(&header, sizeof header, kRowPiece)) return Fail(parts, 8);
  // Only the long headers are read here: a core header or a size beyond what the data
  // hold would make the table and row arithmetic read past the blocks.
  const int64_t tableLength = int64_t{GetBmihdLen(&header)};
  const int64_t bitsSize = slot->BitsSize;
  if (header.biSize < sizeof header || tableLength > bitsSize ||
      (expanded >= 0 && bitsSize + 14 > expanded))
    return Fail(parts, 4);

  parts.info = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                           offsetof(BitmapInfoBlock, header) + static_cast<SIZE_T>(tableLength) + 8);
  if (!parts.info) return Fail(parts, 1);
  auto* info = static_cast<BitmapInfoBlock*>(GlobalLock(parts.info));
  if (!info) return Fail(parts, 2);
  info->stripTable = nullptr;
  info->zero = 0;
  std::memcpy(&info->header, &header, sizeof header);
  // The fixed part of the header has been consumed from the stream already, so what is read here
  // is the rest of a longer header and the colour table, placed directly behind it.
  if (!ExpandRead(reinterpret_cast<uint8_t*>(&info->header) + sizeof header,
                  tableLength - static_cast<int64_t>(sizeof header), kRowPiece))
    return Fail(parts, 8);

  // A negative height marks a top-down picture; the row arithmetic needs the plain count.
  const int64_t rows = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
  if (rows == 0) return Fail(parts, 3);
  // The row length follows from the data size and is then held against the width. With 100 x 50
  // pixels at 8 bits and a size of 6064, (6064 - 1064) / 50 gives 100 bytes, and the stride is
  // (831 / 32) * 4 = 100.
  const int64_t rowLength = (bitsSize - tableLength) / rows;
  const int64_t stride = ((int64_t{header.biWidth} * BitCount(&header) + 31) / 32) * 4;
  // Bitmap rows are padded to 4 bytes, so any other length means that header and data do not
  // belong together.
  if (rowLength % 4 != 0) return Fail(parts, 4);
  if (header.biWidth <= 0 || rowLength < stride || rowLength == 0) return Fail(parts, 4);

  const int64_t limit = Host()->BitmapSliceSize;
  const int64_t pixelBytes = rows * rowLength;
  int64_t rowsPerStrip = rows;
  // A picture that fits the limit stays in one strip. Otherwise, with a limit of 1000 and rows of
  // 100 bytes, (1000 - 8) / 100 gives 9 rows a strip, and 50 rows make 6 strips, the last with 5
  // rows. A limit below a single row ends the load, which also keeps rowsPerStrip from becoming
  // zero.
  if (limit < pixelBytes + kStripSpare) {
    if (limit < rowLength + kStripSpare) return Fail(parts, 5);
    rowsPerStrip = (limit - kStripSpare) / rowLength;
  }
  const int64_t stripCount = (rows + rowsPerStrip - 1) / rowsPerStrip;

  parts.table = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT,
                            offsetof(BitmapStripTable, strips) +
                                static_cast<SIZE_T>(stripCount) * sizeof(BitmapStrip));
  if (!parts.table) return Fail(parts, 8);
  auto* table = static_cast<BitmapStripTable*>(GlobalLock(parts.table));
  if (!table) return Fail(parts, 8);
  std::memset(table->cache, 0, sizeof table->cache);
  // Set before the first strip is allocated, because FreeStrips goes by this count when the load
  // fails halfway.
  table->stripCount = static_cast<int32_t>(stripCount);
  // bfOffBits counts from the start of the file, while the stream already stands behind the file
  // header and the colour table. An offset of 1080 with a table length of 1064 leaves 2 bytes to
  // skip; a zero or negative gap skips nothing.
  const int64_t gap = int64_t{fileHeader.bfOffBits} - tableLength - 14;
  if (gap > 0 && !ExpandSkip(gap)) return Fail(parts, 8);

  int64_t rowsLeft = rows;
  int64_t missing = 0;
  for (int64_t i = 0; i < stripCount; ++i) {
    const int64_t count = rowsLeft < rowsPerStrip ? rowsLeft : rowsPerStrip;
    rowsLeft -= count;
    BitmapStrip& strip = table->strips[i];
    strip.rowCount = static_cast<int32_t>(count);
    strip.rows = GlobalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(count * rowLength + kStripSpare));
    if (!strip.rows) return Fail(parts, 6);
    void* bits = GlobalLock(strip.rows);
    if (!bits) return Fail(parts, 7);
    // The missing bytes add up over all strips, so the accepted tail applies to the picture as a
    // whole.
    ExpandReadRows(bits, count * rowLength, &missing);
    GlobalUnlock(strip.rows);
    // Beyond the tail that earlier sections cut off, missing rows end the load: such a
    // picture is damaged, and its size must not make us allocate what the file lacks.
    if (missing > kLostTailAccepted) return Fail(parts, 8);
  }

  QvExpClose();
  parts.streamOpen = false;
  info->stripTable = parts.table;
  // Index 0 is the bitmap in full size, made only when the host asks for it; index 1 is the
  // reduced one, which BitmapScreenCache itself may decide not to make. A cache that cannot be
  // made does not fail the load.
  if (Host()->GyorsBmp) BitmapScreenCache(table, info, 0);
  BitmapScreenCache(table, info, 1);
  GlobalUnlock(parts.table);
  GlobalUnlock(parts.info);
  slot->InfoHandle = parts.info;
  slot->Cleared = 0;
  std::memset(slot->PictureName, 0, sizeof slot->PictureName);
  // The name is stored as the caller gave it, not with the changed last letter, since BitmapMemInd
  // compares it with the name in the picture record.
  std::memcpy(slot->PictureName, name, strnlen(name, sizeof slot->PictureName));
  parts.info = nullptr;
  parts.table = nullptr;
  return 1;
}

// Finds the slot of the current picture element, or -1. All slots are searched for the name before
// an empty one is used, so a picture already held is not loaded twice. With load set to 0 nothing
// is changed.
TARVO_EXPORT int32_t BitmapMemInd(int32_t load) {
  ApplDllVezMu* host = Host();
  char name[22] = {};
  const PictureBlock picture = State().Picture;
  std::memcpy(name, picture.name, sizeof picture.name);
  for (int32_t i = 0; i < kSlotCount; ++i) {
    const BitmapMemSlot& slot = host->BitmapMemTable[i];
    if (slot.InfoHandle && std::strncmp(slot.PictureName, name, 21) == 0) return i;
  }
  if (!load) return -1;
  for (int32_t i = 0; i < kSlotCount; ++i) {
    if (host->BitmapMemTable[i].InfoHandle) continue;
    // Only the first empty slot is tried: a load that fails there would fail in the next one for
    // the same file.
    return BitmapMemLoad(name, &host->BitmapMemTable[i]) ? i : -1;
  }
  return -1;
}

namespace {

// A non-null result leaves the info block locked, and the caller must unlock the handle once the
// header has been read. A null result, for a bad index or an empty slot, holds no lock.
const BITMAPINFOHEADER* SlotHeader(int32_t slot, BitmapInfoBlock** locked, HGLOBAL* handle) {
  if (slot < 0 || slot >= kSlotCount) return nullptr;
  *handle = Host()->BitmapMemTable[slot].InfoHandle;
  if (!*handle) return nullptr;
  *locked = static_cast<BitmapInfoBlock*>(GlobalLock(*handle));
  return *locked ? &(*locked)->header : nullptr;
}

}  // namespace

TARVO_EXPORT void BitmapMemSize(int32_t slot, int32_t* outWidth, int32_t* outHeight) {
  BitmapInfoBlock* info = nullptr;
  HGLOBAL handle = nullptr;
  const BITMAPINFOHEADER* h = SlotHeader(slot, &info, &handle);
  if (outWidth) *outWidth = h ? h->biWidth : 0;
  // Passed on with its sign, so a top-down picture reports a negative height.
  if (outHeight) *outHeight = h ? h->biHeight : 0;
  if (h) GlobalUnlock(handle);
}

TARVO_EXPORT int32_t BitmapMemInfo(int32_t slot, int32_t* outXPelsPerMeter, int32_t* outYPelsPerMeter) {
  BitmapInfoBlock* info = nullptr;
  HGLOBAL handle = nullptr;
  const BITMAPINFOHEADER* h = SlotHeader(slot, &info, &handle);
  if (outXPelsPerMeter) *outXPelsPerMeter = h ? h->biXPelsPerMeter : 0;
  if (outYPelsPerMeter) *outYPelsPerMeter = h ? h->biYPelsPerMeter : 0;
  const int32_t bits = h ? h->biBitCount : 0;
  if (h) GlobalUnlock(handle);
  return bits;
}

TARVO_EXPORT void BmpMemAdatTorol_NevSzerint(char* name, int32_t deleteWorkFile) {
  if (!name) return;
  char given[22] = {};
  // The name is copied first, because FreeSlot clears the slot's name and the caller's pointer
  // could lie in that very slot.
  std::memcpy(given, name, strnlen(name, 21));
  for (auto& slot : Host()->BitmapMemTable)
    if (slot.InfoHandle && std::strncmp(slot.PictureName, given, 21) == 0) FreeSlot(slot);
  if (!deleteWorkFile || !PictureNameIsSafe(given, sizeof given)) return;
  const size_t length = std::strlen(given);
  // Turns "plan.bmp" into its work file "plan.bm_"; a name with another last letter is looked up
  // as it stands.
  if (given[length - 1] == 'p') given[length - 1] = '_';
  char path[MAX_PATH];
  if (WorkFolderPath(given, path, sizeof path) && GetFileAttributesA(path) != INVALID_FILE_ATTRIBUTES)
    DeleteFileA(path);
}

TARVO_EXPORT void BitmapMemFreeAll(void) {
  for (auto& slot : Host()->BitmapMemTable)
    if (slot.InfoHandle) FreeSlot(slot);
}

// Besides freeing the slots, this removes every compressed work file in the work folder, including
// those of pictures that were not loaded.
TARVO_EXPORT void BitmapMemShutdown(void) {
  BitmapMemFreeAll();
  char pattern[MAX_PATH];
  if (!WorkFolderPath("*.bm_", pattern, sizeof pattern)) return;
  WIN32_FIND_DATAA found{};
  const HANDLE search = FindFirstFileA(pattern, &found);
  if (search == INVALID_HANDLE_VALUE) return;
  do {
    char path[MAX_PATH];
    if (WorkFolderPath(found.cFileName, path, sizeof path)) DeleteFileA(path);
  } while (FindNextFileA(search, &found));
  FindClose(search);
}

// Draws the strips into one memory bitmap and records it in the cache entry of the given index. On
// an early return the entry stays as it was. An entry already in use must be freed first, as its
// handles are overwritten.
TARVO_EXPORT void BitmapScreenCache(BitmapStripTable* strips, BitmapInfoBlock* info, int32_t index) {
  if (!strips || !info || index < 0 || index > 1) return;
  const BITMAPINFOHEADER& header = info->header;
  const int32_t width = header.biWidth;
  const int64_t height = header.biHeight < 0 ? -int64_t{header.biHeight} : header.biHeight;
  if (width <= 0 || height <= 0) return;
  double reduction = 1.0;
  int32_t targetWidth = width;
  int32_t targetHeight = static_cast<int32_t>(height);
  if (index == 1) {
    const RECT& area = Host()->WorkAreaRect;
    // A window of no width counts as one pixel wide rather than dividing by zero.
    const int32_t windowWidth = area.right - area.left > 0 ? area.right - area.left : 1;
    const double ratio = static_cast<double>(width) / windowWidth;
    // The picture is reduced by the root of the ratio, not by the ratio itself. A width of 4000 in
    // a window of 1000 gives ratio 4 and reduction 2, hence a bitmap 2000 wide. Below the host's
    // threshold no reduced bitmap is made.
    if (ratio < Host()->BmpNeed) return;
    reduction = std::sqrt(ratio);
    targetWidth = static_cast<int32_t>(std::lround(width / reduction));
    targetHeight = static_cast<int32_t>(std::lround(static_cast<double>(height) / reduction));
    if (targetWidth < 1) targetWidth = 1;
    if (targetHeight < 1) targetHeight = 1;
  }

  HWND main = Host()->MainWindowHandle;
  HDC windowDc = GetDC(main);
  HDC dc = CreateCompatibleDC(windowDc);
  ReleaseDC(main, windowDc);
  // A fresh memory DC holds a one-pixel monochrome bitmap, so a bitmap compatible with it is
  // monochrome as well. Passing the window DC here would give a colour bitmap of many times the
  // size.
  HBITMAP bitmap = dc ? CreateCompatibleBitmap(dc, targetWidth, targetHeight) : nullptr;
  if (!bitmap) {
    if (dc) DeleteDC(dc);
    char text[256];
    wsprintfA(text, "%s", PictureText(125));
    BaseBox(main, text, "TarvoCAD V10.1", MB_OK | MB_ICONSTOP);
    return;
  }
  BitmapScreenCacheRec& rec = strips->cache[index];
  rec.previousBitmap = static_cast<HBITMAP>(SelectObject(dc, bitmap));
  rec.previousBrush = static_cast<HBRUSH>(SelectObject(dc, GetStockObject(WHITE_BRUSH)));
  PatBlt(dc, 0, 0, targetWidth, targetHeight, PATCOPY);
  // Shrinking in this mode combines dropped pixels with the kept ones in favour of black, so thin
  // dark lines survive the reduction.
  SetStretchBltMode(dc, BLACKONWHITE);

  // Each strip is drawn through a copy of the bitmap info that describes only its rows.
  const int32_t infoLength = GetBmihdLen(&header);
  std::vector<uint8_t> stripInfo(static_cast<size_t>(infoLength));
  std::memcpy(stripInfo.data(), &header, stripInfo.size());
  auto* stripHeader = reinterpret_cast<BITMAPINFOHEADER*>(stripInfo.data());
  // Bottom-up pictures fill the bitmap from the bottom, top-down ones from the top.
  const bool topDown = header.biHeight < 0;
  int64_t remaining = height;
  for (int32_t i = 0; i < strips->stripCount; ++i) {
    const BitmapStrip& strip = strips->strips[i];
    const int32_t rows = strip.rowCount;
    // With 50 rows in strips of 9, the first strip of a bottom-up picture covers 41 to 50 and the
    // last one 0 to 5; a top-down picture starts at 0 to 9.
    const int64_t from = topDown ? height - remaining : remaining - rows;
    const int32_t top = static_cast<int32_t>(std::lround(from / reduction));
    // Both edges are rounded from picture rows, so the edge shared by neighbouring strips lands on
    // the same pixel and no white seam appears. A strip reduced to no height is not drawn.
    const int32_t bottom = static_cast<int32_t>(std::lround((from + rows) / reduction));
    remaining -= rows;
    if (!strip.rows || rows <= 0) continue;
    // The sign is kept so that the rows inside the strip run the same way as in the whole picture.
    stripHeader->biHeight = header.biHeight < 0 ? -rows : rows;
    stripHeader->biSizeImage = 0;
    const void* bits = GlobalLock(strip.rows);
    if (bits && bottom > top)
      StretchDIBits(dc, 0, top, targetWidth, bottom - top, 0, 0, width, rows, bits,
                    reinterpret_cast<const BITMAPINFO*>(stripHeader), DIB_RGB_COLORS, SRCCOPY);
    GlobalUnlock(strip.rows);
  }
  rec.valid = 1;
  rec.dc = dc;
  rec.bitmap = bitmap;
  rec.reduction = reduction;
}

TARVO_EXPORT void BitmapScreenCacheFree(BitmapStripTable* strips) {
  if (!strips) return;
  for (auto& rec : strips->cache) {
    if (!rec.valid) continue;
    // A bitmap still selected into a DC cannot be deleted, so the DC's earlier objects go back in
    // first. The white brush is a stock object and needs no deletion.
    SelectObject(rec.dc, rec.previousBitmap);
    SelectObject(rec.dc, rec.previousBrush);
    DeleteObject(rec.bitmap);
    DeleteDC(rec.dc);
    // Clears valid along with the handles, so freeing the same table again passes over this entry.
    rec = BitmapScreenCacheRec{};
  }
}

TARVO_EXPORT int32_t PictureFrameHit(void) {
  const PictureBlock picture = State().Picture;
  const double x = g_SearchPoint[0];
  const double y = g_SearchPoint[1];
  const double x1 = picture.refX;
  const double y1 = picture.refY;
  const double x2 = x1 + picture.width;
  const double y2 = y1 + picture.height;
  // Both orders are tested because a picture may have a negative width or height. From refX 10
  // with width -4 the frame runs from 6 to 10, and points on the edge count as hits.
  const bool inX = (x >= x1 && x <= x2) || (x >= x2 && x <= x1);
  const bool inY = (y >= y1 && y <= y2) || (y >= y2 && y <= y1);
  return inX && inY ? 1 : 0;
}
