// Pictures: the 128-slot picture memory of the host record, pictures loaded from their
// compressed ".bm_" work files into strips of rows with cached monochrome screen
// bitmaps, and the picture section that drawing and block files carry.
#pragma once

#include <cstddef>
#include <cstdint>

#include "appl_dll_vez_mu.h"
#include "win32.h"

#pragma pack(push, 1)

// One entry header of the picture section; the entry's data follow it.
struct [[gnu::packed]] BmPictureFile {
  char tag[13];            // "BITMAP_FILEV" and a zero
  uint8_t unused[3];
  char name[21];           // zero-terminated
  int16_t zero;
  int32_t length;          // bytes of data that follow
};
static_assert(sizeof(BmPictureFile) == 43);
static_assert(offsetof(BmPictureFile, name) == 16);
static_assert(offsetof(BmPictureFile, zero) == 37);
static_assert(offsetof(BmPictureFile, length) == 39);

// The earlier entry header, still read.
struct [[gnu::packed]] BmPictureFileOld {
  char tag[12];            // "BITMAP_FILE" and a zero
  uint8_t unused[4];
  char name[16];
  int32_t length;
};
static_assert(sizeof(BmPictureFileOld) == 36);
static_assert(offsetof(BmPictureFileOld, name) == 16);
static_assert(offsetof(BmPictureFileOld, length) == 32);

#pragma pack(pop)

// One cached screen bitmap of a picture: index 0 full size, 1 reduced.
struct BitmapScreenCacheRec {
  int32_t valid;
  HDC dc;
  HBITMAP bitmap;
  double reduction;
  HBITMAP previousBitmap;
  HBRUSH previousBrush;
};

struct BitmapStrip {
  HGLOBAL rows;            // rowCount rows of the picture, 8 spare bytes behind them
  int32_t rowCount;
};

// The strip table (movable global memory): the two cache records, then stripCount
// strips in the bitmap's own row order.
struct BitmapStripTable {
  BitmapScreenCacheRec cache[2];
  int32_t stripCount;
  BitmapStrip strips[1];
};

// The info block (movable global memory): the strip table's handle, an int32 0, then
// the bitmap info header with its colour table.
struct BitmapInfoBlock {
  HGLOBAL stripTable;
  int32_t zero;
  BITMAPINFOHEADER header;
};

TARVO_EXPORT int32_t BitmapMemInd(int32_t load);
TARVO_EXPORT void BitmapMemSize(int32_t slot, int32_t* outWidth, int32_t* outHeight);
TARVO_EXPORT int32_t BitmapMemInfo(int32_t slot, int32_t* outXPelsPerMeter, int32_t* outYPelsPerMeter);
TARVO_EXPORT int32_t GetBmihdLen(const BITMAPINFOHEADER* header);
TARVO_EXPORT void* DibColourTable(BITMAPINFOHEADER* header, int32_t* outLength);
TARVO_EXPORT void* DibBits(BITMAPINFOHEADER* header);
TARVO_EXPORT int32_t BitmapMemLoad(char* name, BitmapMemSlot* slot);
TARVO_EXPORT void BmpMemAdatTorol_NevSzerint(char* name, int32_t deleteWorkFile);
TARVO_EXPORT void BitmapMemFreeAll(void);
TARVO_EXPORT void BitmapMemShutdown(void);
TARVO_EXPORT int32_t BitmapFilesAppend(HANDLE file);
TARVO_EXPORT int32_t BitmapFilesExtract(HANDLE file);
TARVO_EXPORT void BitmapScreenCache(BitmapStripTable* strips, BitmapInfoBlock* info, int32_t index);
TARVO_EXPORT void BitmapScreenCacheFree(BitmapStripTable* strips);
TARVO_EXPORT int32_t PictureFrameHit(void);

// Internal to Drawcore32.
